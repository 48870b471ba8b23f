#pragma once
// The choice list inside every setting pop-up: one full-width column without
// a header, drawn by itself. The current choice is the focused row (not the
// selected one); a tapped row is reported to the parent window as message
// kChoiceClickedMessage with the row in lParam. A text too wide for its cell
// is shortened with "...".
#include "list_ctrl.h"
#include "messages.h"
#include "sys_colors.h"

class QFontMetrics;

// Sent (not posted) to the list's parent for a tapped row: wParam 0, lParam the row.
constexpr unsigned kChoiceClickedMessage = qv::WM_USER + 5;

class CChoiceList : public HhListCtrl {
  public:
    explicit CChoiceList(QWidget* parent = nullptr);

    // The focused row, -1 when none.
    int GetCurSel() const;
    void SetCurSel(int row);

    // The text a cell shows in its rectangle (shortened to fit).
    QString DisplayedText(int row, int col) const;
    bool CellWhole(int row, int col) const override
    {
        return DisplayedText(row, col) == GetItemText(row, col);
    }
    // text, or its first n - 1, n - 2 ... characters followed by "..." until
    // that fits in width pixels ("..." alone at the least).
    static QString FitText(const QFontMetrics& fm, const QString& text, int width);

    COLORREF SelectedTextColor() const { return selText_; }
    COLORREF SelectedBkColor() const { return selBk_; }
    COLORREF NormalBkColor() const { return normBk_; }

  protected:
    // A tapped row, before the parent is told; result is what the list answers.
    virtual void OnItemClicked(int row, qv::LRESULT* result);

    void drawRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

  private:
    void onClicked(const QModelIndex& index);
    // The rectangle the text of a cell is drawn in.
    QRect textRect(int row, int col) const;
    int spaceOffset() const;
    void drawCellText(QPainter& p, const QString& text, QRect r, bool selected, int flags) const;

    COLORREF selText_;
    COLORREF normText_;
    COLORREF normBk_;
    COLORREF selBk_;
};
