#pragma once
// Dialog templates are given in dialog units, which scale with the template's
// font: x units of a quarter of the font's average character width, y units of
// an eighth of its cell height (rounded up, so that adjacent controls meet).
// Tahoma 11 (15-pixel characters) has 8 x 18-pixel cells: x times 2, y times
// 2.25, and a 136 x 213-unit page fills the 272 x 480-pixel screen. Tahoma 10
// (13-pixel characters) has 7 x 16-pixel cells: x times 1.75, y times 2, and a
// 155 x 239-unit page fills the screen.
#include <QRect>

struct DialogFontUnits {
    int charWidth;  // pixels per 4 x units
    int cellHeight; // pixels per 8 y units
};

inline constexpr DialogFontUnits kTahoma11Units{8, 18};
inline constexpr DialogFontUnits kTahoma10Units{7, 16};

// The units of a "Tahoma" template font of this point size (10 or 11; any
// other size takes the 11-point units, the templates' usual font).
constexpr DialogFontUnits DialogUnitsOfPoints(int points)
{
    return points == 10 ? kTahoma10Units : kTahoma11Units;
}

// The character height in pixels of a template font of this point size.
constexpr int DialogFontPixels(int points)
{
    return (points * 96 + 36) / 72;
}

constexpr int DluToPixels(int units, int perUnits, int pixels)
{
    return units >= 0 ? (units * pixels + perUnits - 1) / perUnits : -((-units * pixels) / perUnits);
}
constexpr int DluToPixelsX(int x, DialogFontUnits u = kTahoma11Units)
{
    return DluToPixels(x, 4, u.charWidth);
}
constexpr int DluToPixelsY(int y, DialogFontUnits u = kTahoma11Units)
{
    return DluToPixels(y, 8, u.cellHeight);
}

// Pixel rectangle of a control at (x, y) of size w x h dialog units.
inline QRect DluRect(int x, int y, int w, int h, DialogFontUnits u = kTahoma11Units)
{
    const int left = DluToPixelsX(x, u), top = DluToPixelsY(y, u);
    return QRect(left, top, DluToPixelsX(x + w, u) - left, DluToPixelsY(y + h, u) - top);
}

// The handheld's screen in pixels.
constexpr int kScreenWidth = 272;
constexpr int kScreenHeight = 480;
