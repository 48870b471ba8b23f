#pragma once
// The board the program runs on, as the settings file "Board.ini" beside the
// program says: [Board] Type = simulated (the default) or devmem, with the
// simulated board's knobs in [Simulator] and the instrument's physical
// addresses in [Board]. docs/simulated-board.md lists every key with its
// range and default; a key that is given must hold a number in range.
// Setting the time sets the system clock on the devmem board only; over the
// simulated board it moves the program's own clock.
// The simulated board takes the board variant word read at start-up.
// A simulated board passes its key presses on as front-panel keys.
#include <QString>

#include <memory>
#include <vector>

namespace qv {
class Board;
}
class NetworkAdapter;

inline constexpr const char* kBoardSettingsFile = "Board.ini";

// A key of the settings file and its section.
struct BoardSettingKey {
    const char* section;
    const char* key;
};
// Every key the program reads from the settings file (docs/simulated-board.md
// lists the same).
std::vector<BoardSettingKey> BoardSettingKeys();

// The calibration program of the settings file; empty when none is named.
QString ReadTouchCalibrateProgram();

// nullptr with a plain reason when the settings are wrong or the instrument's
// memory cannot be mapped. A key the program does not read is named on the
// console and otherwise ignored.
std::unique_ptr<qv::Board> OpenBoardFromSettings(QString* error);

// The Ethernet adapter of that board (network_adapter.h); nullptr with a
// plain reason when its settings are wrong.
std::unique_ptr<NetworkAdapter> OpenNetworkAdapterFromSettings(QString* error);
