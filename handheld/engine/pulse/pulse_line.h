#pragma once
// What the pulse mask and level engines share: both take the marks of E1 line
// A through the FPGA's pulse capture, on the same board routing and the same
// quiet line.
#include <cstdint>

class CE1Line;
class CLineStatus;

namespace pulse_line {

// FPGA image 0 and DSP program 0, then the board's routing for the capture;
// 0x800's low three bits differ between the two tests.
void SetupHardware(std::uint8_t reg800Low3);
// Speaker off, framer register 2, pattern unit, transmit clock and error
// insertion back to their defaults.
void LoadDefaults(CE1Line& line);
// Only signal loss is read.
void UpdateStatus(CE1Line& line, CLineStatus& status);

} // namespace pulse_line
