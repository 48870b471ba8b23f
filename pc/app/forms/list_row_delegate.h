#pragma once
// The own drawing of a list row shared by the program's report-style lists: a
// background by position and selection, the texts on one line cut with an
// ellipsis, nothing of the style's own row drawing.
#include <QColor>
#include <QStyledItemDelegate>

// The fill of a row: a selected row light blue, or `focusedSelection` while
// the list has the focus; others white and light grey by turns from the first
// row (position 0) on.
QColor ListRowBackground(int row, bool selected, bool focused, const QColor& focusedSelection);

class TListRowDelegate : public QStyledItemDelegate {
  public:
    TListRowDelegate(const QColor& focusedSelection, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    QColor focusedSelection_;
};
