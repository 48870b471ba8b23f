#pragma once
// What the update and transfer windows share: their message-box flags and the
// language check.
#include "DataFunc.h"

#include <QLatin1String>

// An information box, task-modal (MB_TASKMODAL | MB_ICONINFORMATION).
inline constexpr unsigned kInfoFlags = 0x2040;
// An error box over every window (MB_TOPMOST | MB_ICONERROR).
inline constexpr unsigned kTopmostError = 0x40010;

inline bool Chinese()
{
    return DescKey() == QLatin1String("simple_chinese");
}
