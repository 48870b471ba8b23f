#pragma once
// The board set-up the E1-side functions share on start: the value ANDed into
// register 0x903 and the clock synthesizer's E1 rate.
#include <cstdint>

inline constexpr std::uint8_t kSetUp903 = 0xE5;
inline constexpr std::uint32_t kSynthHz = 2048000;
