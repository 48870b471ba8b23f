#pragma once
// Dialog templates are given in dialog units. One rule for every template:
// x times 2, y times 2.25 (rounded up), so that a 136 x 213-unit page fills
// the 272 x 480-pixel screen. Edges are converted, so adjacent controls meet.
#include <QRect>

constexpr int DluToPixelsX(int x)
{
    return x * 2;
}
constexpr int DluToPixelsY(int y)
{
    return y >= 0 ? (y * 9 + 3) / 4 : -((-y * 9) / 4);
}

// Pixel rectangle of a control at (x, y) of size w x h dialog units.
inline QRect DluRect(int x, int y, int w, int h)
{
    const int left = DluToPixelsX(x), top = DluToPixelsY(y);
    return QRect(left, top, DluToPixelsX(x + w) - left, DluToPixelsY(y + h) - top);
}

// The handheld's screen in pixels.
constexpr int kScreenWidth = 272;
constexpr int kScreenHeight = 480;
