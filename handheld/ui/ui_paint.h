#pragma once
// Drawing steps shared by the own controls.
#include "sys_colors.h"

#include <QRect>

class QPainter;

// A one-pixel 3-D edge along the outside of r: top and left lines in one
// colour, bottom and right lines in the other.
void DrawEdge3D(QPainter& p, const QRect& r, COLORREF topLeft, COLORREF bottomRight);
