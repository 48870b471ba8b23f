/*
 * Draws a pop-up panel with a shadow offset 6 pixels down and right, outlined and bevelled twice.
 * The background is translucent, so the unpainted corners beside the shadow show whatever lies
 * behind the pop-up.
 */
#include "CShadowDlg.h"

#include "sys_colors.h"
#include "ui_paint.h"

#include <QPainter>

CShadowDlg::CShadowDlg(int templateId, QWidget* parent) : HhDialog(templateId, parent)
{
    // The corners left unpainted must show what lies below the pop-up.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void CShadowDlg::PaintShadowPanel(QPainter& p, int w, int h)
{
    // For w = 100 the shadow spans x 6 to 99 and the panel x 0 to 93, so a 6-pixel band of shadow
    // shows at the right and bottom.
    p.fillRect(QRect(QPoint(6, 6), QPoint(w - 1, h - 1)), ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    QRect panel(QPoint(0, 0), QPoint(w - 7, h - 7));
    p.fillRect(panel, ToQColor(GetSysColor(COLOR_BTNFACE)));
    DrawEdge3D(p, panel, kPanelOutlineColor, kPanelOutlineColor);
    // Two bevels, each one pixel further inside the outline.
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
