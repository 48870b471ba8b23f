#pragma once
// A report list that carries small controls (buttons) over some of its rows.
// A tap on the list never changes its selection; only the row controls react.
// The clicks of the controls placed on rows 5 to 9 go on to the list's parent
// as WM_COMMAND with the control's id; controls on other rows are shown but
// their clicks stop at the list.
#include "list_ctrl.h"
#include "messages.h"

#include <QPointer>

#include <array>

class CListCtrlEx : public HhListCtrl {
  public:
    explicit CListCtrlEx(QWidget* parent = nullptr);

    // Puts control over the right half of column 2 of row, 28 pixels wide, as
    // a child of the list; rows 5-9 remember it for forwarding its clicks.
    void PlaceRowControl(QWidget* control, int row);
    // Row and column under the point; -1 (column 0) when no cell is there.
    int HitTestCell(const QPoint& p, int* column) const;

    // The control remembered for row (5-9), else nullptr.
    QWidget* RowControl(int row) const;

    static constexpr int kFirstForwardedRow = 5;
    static constexpr int kForwardedRows = 5;
    static constexpr int kRowControlWidth = 28;

  protected:
    // A command from a child control: a click of a remembered control (the
    // same id and the control itself) is sent on to the parent.
    virtual bool OnCommand(qv::WPARAM wParam, qv::LPARAM lParam);

    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    std::array<QPointer<QWidget>, kForwardedRows> rowControls_{};
};
