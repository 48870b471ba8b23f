#pragma once
// The board the program runs on, as the settings file "Board.ini" beside the
// program says:
//   [Board]     Type = simulated (the default) or devmem
//               Device = the memory device (default /dev/mem)
//               Page, Gpio, Adc, Iic, Bus = physical addresses of the blocks
//               (Page defaults to 0x08000000, or 0x10000000 on a board of a
//               non-zero variant; the others must be given)
//               TouchCalibrate = the touch-screen calibration program, run
//               without a shell and without arguments (none: not offered)
//   [Simulator] Battery = the battery's ADC reading (default 650, full)
//               Mains = 1 while external power is present (default 0)
//               Seed = seed of the simulator's random source
//               FrequencyCount0, FrequencyCount1 = the frequency counter's
//               count (Hz) on its inputs 0 and 1 (default: under routing 0
//               the receive clock of line A or B, else 2048000)
//               LineASource, LineBSource = what the line's receiver hears:
//               0 no signal, 1 line A's transmitter, 2 line B's, 3 a generator
//               (default: its own transmitter); the generator's LineXFraming
//               (0-4), LineXPattern (0-7), LineXInverted, LineXPayload
//               (timeslot bits), LineXIdle, LineXOffsetPpm (-1000..1000); and
//               LineXAis, LineXRai, LineXMfRai, LineXCodeErrors,
//               LineXFasErrors, LineXCrc4Errors, LineXEbitErrors (per second)
//               Fpga904, Fpga905 = the FPGA's status input bytes (default 0)
//               G703Signal, G703OctetTiming = the G.703 port hears a signal,
//               with octet timing (default 1 each; once one is given the
//               port drives 0x904 bits 2 and 3); G703Ais = it hears AIS,
//               G703Looped = what it sends comes back (default 1; 0: a far
//               end's 2^15-1)
//               DatacomDataActivity, DatacomClockActivity1,
//               DatacomClockActivity2 = activity on the datacom port's data
//               and clock inputs (default 1 each), DatacomPeerLeads = the
//               peer's control leads (0-7, 0x905 bits 0-2); once one is given
//               they drive 0x904 bits 4-6 and 0x905 bits 0-2
//               FpgaPowerUp = "0x906:0xFF ..." FPGA register contents at power-up
//               LedNoAck = 1: the LED controller acknowledges nothing
//               TraceLimit = trace entries the simulator keeps (default 200000)
//               DhcpLease = the IPv4 address DHCP gives the Ethernet adapter
//               (empty, the default: none)
//   [Network]   Rebind = on a devmem board, the program that applies the
//               Ethernet settings when the adapter is rebound (none: nothing)
//               (a key that is given must hold a number in range)
// Setting the time sets the system clock on the devmem board only; over the
// simulated board it moves the program's own clock.
// The simulated board takes the board variant word read at start-up.
// A simulated board passes its key presses on as front-panel keys.
#include <QString>

#include <memory>

namespace qv {
class Board;
}
class NetworkAdapter;

inline constexpr const char* kBoardSettingsFile = "Board.ini";

// The calibration program of the settings file; empty when none is named.
QString ReadTouchCalibrateProgram();

// nullptr with a plain reason when the settings are wrong or the instrument's
// memory cannot be mapped.
std::unique_ptr<qv::Board> OpenBoardFromSettings(QString* error);

// The Ethernet adapter of that board (network_adapter.h); nullptr with a
// plain reason when its settings are wrong.
std::unique_ptr<NetworkAdapter> OpenNetworkAdapterFromSettings(QString* error);
