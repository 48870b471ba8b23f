#pragma once
// The named colours of the original forms that the detail windows paint with.
#include <QColor>

inline const QColor kSkyBlue(166, 202, 240);
inline const QColor kMoneyGreen(192, 220, 192);
inline const QColor kNavy(0, 0, 128);
