#include "CShadowDlg.h"

#include "sys_colors.h"
#include "ui_paint.h"

#include <QPainter>
#include <QRegion>

namespace {

constexpr int kShadow = 6;

} // namespace

CShadowDlg::CShadowDlg(int templateId, QWidget* parent) : HhDialog(templateId, parent)
{
    // The corners must show what lies below the pop-up. A translucent window
    // would need a compositor (without one they come out black), so the
    // window is shaped instead.
    setAutoFillBackground(false);
}

QRegion CShadowDlg::Shape(QSize size)
{
    const int w = size.width(), h = size.height();
    return QRegion(0, 0, w, h) - QRegion(w - kShadow, 0, kShadow, kShadow) -
           QRegion(0, h - kShadow, kShadow, kShadow);
}

void CShadowDlg::resizeEvent(QResizeEvent* e)
{
    HhDialog::resizeEvent(e);
    setMask(Shape(size()));
}

void CShadowDlg::PaintShadowPanel(QPainter& p, int w, int h)
{
    p.fillRect(QRect(QPoint(6, 6), QPoint(w - 1, h - 1)), ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    QRect panel(QPoint(0, 0), QPoint(w - 7, h - 7));
    p.fillRect(panel, ToQColor(GetSysColor(COLOR_BTNFACE)));
    DrawEdge3D(p, panel, kPanelOutlineColor, kPanelOutlineColor);
    for (int i = 0; i < 2; ++i) {
        panel.adjust(1, 1, -1, -1);
        DrawEdge3D(p, panel, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
}

void CShadowDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintShadowPanel(p, width(), height());
}
