#pragma once
// Colours of the handheld's look. Colours are COLORREF values 0x00BBGGRR (red
// in the low byte), as the dialogs give them.
#include <QColor>

using COLORREF = quint32;

// The system colours the UI kit uses, by their index.
enum SysColorIndex : int {
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
};

// Callers may pass an index with this flag set, as the device's own calls do.
constexpr int SYS_COLOR_INDEX_FLAG = 0x40000000;

// The fixed value of a system colour; 0 (black) for an index not in the table.
COLORREF GetSysColor(int index);

constexpr COLORREF MakeColorRef(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
QColor ToQColor(COLORREF c);
COLORREF ToColorRef(const QColor& c);

// Title bars: white text on 0x996633 (#336699).
constexpr COLORREF kTitleTextColor = 0xFFFFFF;
constexpr COLORREF kTitleBkColor = 0x996633;
// Outline of the pop-up panels.
constexpr COLORREF kPanelOutlineColor = 0x404040;
