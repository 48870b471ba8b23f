/*
 * Places button controls over rows of a report list and routes their clicks. Each placed button
 * sends WM_COMMAND to the list itself; event hands every WM_COMMAND to OnCommand, which passes it
 * to the parent only when it comes from a control remembered for rows 5 to 9. The mouse handlers
 * accept each event without calling the base, so taps on the rows neither select nor move the
 * focus.
 */
#include "list_ctrl_ex.h"

#include "hh_dialog.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

CListCtrlEx::CListCtrlEx(QWidget* parent) : HhListCtrl(parent) {}

void CListCtrlEx::PlaceRowControl(QWidget* control, int row)
{
    if (!control)
        return;
    const int w0 = GetColumnWidth(0), w1 = GetColumnWidth(1), w2 = GetColumnWidth(2);
    const QRect label = GetItemRect(row, LVIR_LABEL);
    // Example: with columns of 60, 80 and 100 px, the control's left edge is at 60 + 80 + 50 = 190
    // in viewport coordinates.
    const int left = w0 + w1 + w2 / 2;
    // Sets all overlay bits of the row.
    SetItemState(row, LVIS_OVERLAYMASK, LVIS_OVERLAYMASK);
    control->setParent(viewport());
    // The control sits one pixel in from the row's top and bottom; a row under 2 px high gives
    // height 0 rather than a negative one.
    control->setGeometry(left, label.top() + 1, kRowControlWidth, std::max(0, label.height() - 2));
    control->show();

    // Like any child window, a placed button tells the list of its clicks.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        disconnect(button, &QAbstractButton::clicked, this, nullptr); // placed once more
        connect(button, &QAbstractButton::clicked, this, [this, control] {
            // wParam carries only the low 16 bits of the id, and lParam carries the control's
            // pointer.
            qv::sendMessage(this, WM_COMMAND, static_cast<qv::WPARAM>(GetDlgCtrlID(control) & 0xFFFF),
                            reinterpret_cast<qv::LPARAM>(control));
        });
    }
    if (row >= kFirstForwardedRow && row < kFirstForwardedRow + kForwardedRows)
        rowControls_[static_cast<std::size_t>(row - kFirstForwardedRow)] = control;
}

QWidget* CListCtrlEx::RowControl(int row) const
{
    if (row < kFirstForwardedRow || row >= kFirstForwardedRow + kForwardedRows)
        return nullptr;
    return rowControls_[static_cast<std::size_t>(row - kFirstForwardedRow)];
}

bool CListCtrlEx::OnCommand(qv::WPARAM wParam, qv::LPARAM lParam)
{
    bool forwarded = false;
    // Each remembered slot that matches both the id and the pointer forwards once; a guarded
    // pointer to a deleted control reads null and is skipped.
    for (const QPointer<QWidget>& control : rowControls_) {
        if (!control || wParam != static_cast<qv::WPARAM>(GetDlgCtrlID(control)) ||
            lParam != reinterpret_cast<qv::LPARAM>(control.data()))
            continue;
        qv::sendMessage(parentWidget(), WM_COMMAND, wParam, lParam);
        forwarded = true;
    }
    return forwarded;
}

bool CListCtrlEx::event(QEvent* e)
{
    if (qv::MessageEvent* m = qv::asMessage(e); m && m->message == WM_COMMAND) {
        OnCommand(m->wParam, m->lParam);
        // Every WM_COMMAND is consumed here, forwarded or not, so none reaches the base handler.
        return true;
    }
    return HhListCtrl::event(e);
}

int CListCtrlEx::HitTestCell(const QPoint& p, int* column) const
{
    // The list is always a report list: the cell is found row by row.
    if (column)
        *column = 0;
    // Looks no further than one page below the top row, and never past the last row.
    const int last = std::min(GetTopIndex() + GetCountPerPage(), GetItemCount() - 1);
    for (int r = GetTopIndex(); r <= last; ++r) {
        const QRect bounds = GetItemRect(r, LVIR_BOUNDS);
        if (!bounds.contains(p))
            continue;
        int left = bounds.left();
        for (int c = 0; c < header()->count(); ++c) {
            const int width = GetColumnWidth(c);
            // Example with widths 60, 80 and 100: x = 70 fails column 0 (0 to 60) and matches
            // column 1 (60 to 140).
            if (p.x() >= left && p.x() <= left + width) {
                if (column)
                    *column = c;
                return r;
            }
            left += width;
        }
    }
    return -1;
}

// A tap only finds the cell; the list keeps its selection as it is.
void CListCtrlEx::mousePressEvent(QMouseEvent* e)
{
    HitTestCell(e->position().toPoint(), nullptr);
    // The event is accepted without the base handler, so neither the selection nor the current row
    // changes on a tap.
    e->accept();
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}

void CListCtrlEx::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
}
