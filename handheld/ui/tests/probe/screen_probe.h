#pragma once
// What the screen probe shows, shared with the tests that look at its screen.
#include <QColor>
#include <QRect>
#include <QSize>

inline constexpr QSize kProbeScreen(272, 480);
// The pop-up: not at an edge, so that both unpainted corners lie over the backdrop.
inline constexpr QRect kProbePopup(36, 100, 200, 150);
// Ends by itself after this long if nobody closes its input.
inline constexpr int kProbeLifeMs = 60000;

// Every backdrop pixel differs from its neighbours and from the pop-up's colours.
inline QRgb ProbeBackdropPixel(int x, int y)
{
    return qRgb(x % 256, y % 256, 0xA5);
}
