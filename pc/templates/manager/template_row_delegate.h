#pragma once
// The manager's own drawing of a list row: a background by position and
// selection, the texts on one line cut with an ellipsis, nothing of the
// style's own row drawing.
#include <QColor>
#include <QStyledItemDelegate>

// The fill of a row: a selected row light blue, or the colour of inactive
// caption gradients while it has the focus; others white and light grey by
// turns from the first row (position 0) on.
QColor TemplateRowBackground(int row, bool selected, bool focused);

class TTemplateRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
