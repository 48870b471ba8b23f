#pragma once
// The register sequences the application drives on the processor's GPIO
// block itself: the pin set-up at start, the power pin at power-off and the
// beeper.
#include "board.h"

#include <cstdint>

namespace shell_gpio {
constexpr std::uint32_t kPortBControl = 0x10;
constexpr std::uint32_t kPortBData = 0x14;
constexpr std::uint32_t kPortEControl = 0x40;
constexpr std::uint32_t kPortEData = 0x44;
constexpr std::uint32_t kPortEPullUp = 0x48;
} // namespace shell_gpio

// Port E pins 14 and 15: pull-ups off, function 2 (the other pins keep theirs).
void SetupGpio(qv::Board& board);
// Port E pin 12 becomes an output driven low: the device's power goes off.
void PowerOffGpio(qv::Board& board);
// Port B pin 2 (the beeper line, active low): an output driven low, or high.
void BeeperOnGpio(qv::Board& board);
void BeeperOffGpio(qv::Board& board);
