#pragma once
// The datacom port's line on the simulated board: what is on the far side of
// its cable (nothing, a loop back, or a peer DTE or DCE with its clock, its
// test pattern and its control leads) and what the port then sees, from the
// port's settings as the FPGA and the rate generator hold them:
//
//   0x900 bits 0-3  routing: the port is the receiver in test under 2
//                   (asynchronous), 3 (synchronous) and the routings of
//                   the converter and the tributary (sim_routing.h)
//   0x900 bit 7     side: 1 the instrument is the DCE
//   0x901 bit 4     transmit clock internal (clear: from the receive side)
//   0x901 bit 5     on the DCE: receive clock internal (clear: from the DTE)
//   0x801           asynchronous rate code (50-57,600 bit/s)
//   rate generator  the serial device's registers 0, 2, 4, 6, 8: register 0
//                   22 gives 1200 bit/s for register 6 = 0, else 2400 x
//                   register 6; 20 or 21 gives (register 6 + 1) x 64 kbit/s
//
// Synchronous: a DTE's clocks come from the DCE (a peer's clock; looped back,
// the instrument's own transmit clock), a DCE gives its own and hears the
// DTE's transmit clock. Received data is active while its clock runs and the
// far side sends. Asynchronous: no clock; data is active while the far side
// sends. Looped back, the instrument's control leads come back (RTS to CTS,
// DTR to DSR and DCD).
#include "sim_e1.h"

#include <array>
#include <cstdint>

namespace qv::sim {

struct DatacomMedium {
    enum class Kind : std::uint8_t { Open, Loop, Peer };
    Kind kind = Kind::Loop;
    // Peer: the clock it gives as the DCE, or its transmit clock as the DTE (Hz; 0 none).
    std::uint32_t peerClockHz = 64000;
    bool peerSends = true;
    TestPattern peerPattern;       // 2^15-1 unless told
    std::uint8_t peerLeads = 0x07; // its control leads, bits 0-2 as 0x905 shows them
};

// The port's settings as the board holds them.
struct DatacomPortRegs {
    std::uint8_t reg900 = 0, reg901 = 0, reg902 = 0, reg903 = 0, reg801 = 0;
    std::array<std::uint8_t, 5> rateGenerator{}; // serial registers 0, 2, 4, 6, 8
};

struct DatacomLine {
    bool routed = false; // the routing makes the port the receiver in test
    bool sync = false;
    std::uint32_t ownClockHz = 0;    // the rate generator's
    std::uint32_t rxClockHz = 0;     // the receive clock (synchronous)
    std::uint32_t bitsPerSecond = 0; // received data: the receive clock, or the asynchronous rate
    bool dataActive = false, clock1Active = false, clock2Active = false;
    std::uint8_t incomingLeads = 0; // 0x905 bits 0-2
    bool looped = false;            // what is received is what the port sends
};

// Bit/s of an asynchronous rate code of 0x801; 0 for a code without a rate.
std::uint32_t asyncRateHz(std::uint8_t code);
// The rate generator's clock (Hz); 0 while it is not programmed.
std::uint32_t rateGeneratorHz(const std::array<std::uint8_t, 5>& regs);
DatacomLine datacomLine(const DatacomPortRegs& regs, const DatacomMedium& medium);

} // namespace qv::sim
