#pragma once
// The board the program runs on, as the settings file "Board.ini" beside the
// program says:
//   [Board]     Type = simulated (the default) or devmem
//               Device = the memory device (default /dev/mem)
//               Page, Gpio, Adc, Iic, Bus = physical addresses of the blocks
//               (Page defaults to 0x08000000, or 0x10000000 on a board of a
//               non-zero variant; the others must be given)
//   [Simulator] Battery = the battery's ADC reading (default 650, full)
//               Mains = 1 while external power is present (default 0)
// A simulated board passes its key presses on as front-panel keys.
#include <QString>

#include <memory>

namespace qv {
class Board;
}

inline constexpr const char* kBoardSettingsFile = "Board.ini";

// nullptr with a plain reason when the settings are wrong or the instrument's
// memory cannot be mapped.
std::unique_ptr<qv::Board> OpenBoardFromSettings(QString* error);
