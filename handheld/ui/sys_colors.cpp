/*
 * Answers system-colour queries from a fixed table and converts between COLORREF and QColor.
 */
#include "sys_colors.h"

#include <array>
#include <utility>

namespace {

// The classic grey scheme of the device: one table, fixed values.
constexpr std::array<std::pair<int, COLORREF>, 7> kSysColors{{
    {COLOR_HIGHLIGHT, MakeColorRef(0, 0, 128)},
    {COLOR_HIGHLIGHTTEXT, MakeColorRef(255, 255, 255)},
    {COLOR_BTNFACE, MakeColorRef(192, 192, 192)},
    {COLOR_BTNSHADOW, MakeColorRef(128, 128, 128)},
    {COLOR_GRAYTEXT, MakeColorRef(128, 128, 128)},
    {COLOR_BTNTEXT, MakeColorRef(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, MakeColorRef(255, 255, 255)},
}};

} // namespace

COLORREF GetSysColor(int index)
{
    // Clearing the flag lets a flagged index match the table.
    index &= ~SYS_COLOR_INDEX_FLAG;
    for (const auto& [i, colour] : kSysColors)
        if (i == index)
            return colour;
    return 0;
}

QColor ToQColor(COLORREF c)
{
    // Example: 0x996633 gives red 0x33, green 0x66, blue 0x99.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

COLORREF ToColorRef(const QColor& c)
{
    return MakeColorRef(c.red(), c.green(), c.blue());
}
