/*
 * The edges are one-pixel fillRect strips. Bottom and right are drawn last, so they own the
 * top-right and bottom-left corner pixels.
 */
#include "ui_paint.h"

#include <QPainter>

void DrawEdge3D(QPainter& p, const QRect& r, COLORREF topLeft, COLORREF bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), ToQColor(topLeft));
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), ToQColor(topLeft));
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ToQColor(bottomRight));
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), ToQColor(bottomRight));
}
