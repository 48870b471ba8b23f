/*
 * Works out what the datacom port receives from the FPGA and rate-generator register copies and
 * the far side of its cable. asyncRateHz and rateGeneratorHz turn the register codes into bit/s.
 * datacomLine combines them with the medium: routing, framing, clocks, data activity, bit rate and
 * the leads the far side shows.
 */
#include "sim_datacom.h"

#include "sim_routing.h"

namespace qv::sim {

namespace {
constexpr std::uint32_t kAsyncRates[] = {50,   75,   150,  300,   600,   1200, 2400,
                                         4800, 7200, 9600, 19200, 38400, 57600};
constexpr std::uint8_t kModeLowRate = 22, kModeNx64 = 20, kModeNx64Tributary = 21;
constexpr std::uint32_t kLowRateStep = 2400, kLowestRate = 1200, kNx64Step = 64000;
} // namespace

std::uint32_t asyncRateHz(std::uint8_t code)
{
    // Code 9 gives 9600; any code of 13 or more has no rate and gives 0.
    return code < std::size(kAsyncRates) ? kAsyncRates[code] : 0;
}

std::uint32_t rateGeneratorHz(const std::array<std::uint8_t, 5>& regs)
{
    const std::uint8_t mode = regs[0], divider = regs[3];
    if (mode == kModeLowRate)
        return divider == 0 ? kLowestRate : kLowRateStep * divider;
    if (mode == kModeNx64 || mode == kModeNx64Tributary)
        return kNx64Step * (divider + 1u);
    return 0;
}

DatacomLine datacomLine(const DatacomPortRegs& regs, const DatacomMedium& medium)
{
    DatacomLine line;
    line.routed = routedReceiver(regs.reg900, regs.reg903) == Receiver::Datacom;
    line.sync = (regs.reg903 & 0x04) != 0;
    line.ownClockHz = rateGeneratorHz(regs.rateGenerator);
    line.looped = medium.kind == DatacomMedium::Kind::Loop;
    const bool peer = medium.kind == DatacomMedium::Kind::Peer;
    const bool dce = (regs.reg900 & 0x80) != 0;
    const bool txInternal = (regs.reg901 & 0x10) != 0;
    const bool rxInternal = (regs.reg901 & 0x20) != 0;

    // The leads the far side shows: a loop returns the instrument's own
    // (0x902 bits 2, 3 active low).
    const std::uint8_t own = static_cast<std::uint8_t>(~regs.reg902 >> 2 & 7u);
    // Own bit 0 returns as bit 0, and own bit 1 returns as both bits 1 and 2; own bit 2 is
    // dropped. reg902 = 0x08 gives own = 5 and leads = 1. An open cable leaves the leads at 0.
    if (line.looped)
        line.incomingLeads = static_cast<std::uint8_t>((own & 1u) | (own & 2u) | (own & 2u) << 1);
    else if (peer)
        line.incomingLeads = medium.peerLeads & 7u;

    const bool farSends = line.looped || (peer && medium.peerSends);
    // Asynchronous lines return here, so both clock activities stay false and rxClockHz stays 0.
    if (!line.sync) {
        line.bitsPerSecond = asyncRateHz(regs.reg801);
        line.dataActive = farSends && line.bitsPerSecond > 0;
        return line;
    }
    const std::uint32_t farClock = peer ? medium.peerClockHz : 0;
    std::uint32_t txClock = 0;
    if (dce) {
        // The DCE clocks the line; it hears the DTE's transmit clock.
        txClock = txInternal ? line.ownClockHz : (line.looped ? line.ownClockHz : farClock);
        const std::uint32_t heard = line.looped ? line.ownClockHz : farClock;
        line.clock1Active = line.clock2Active = heard > 0;
        line.rxClockHz = rxInternal ? line.ownClockHz : heard;
    } else {
        // The DTE's clocks come from the DCE; looped back, its own transmit clock returns.
        txClock = txInternal ? line.ownClockHz : farClock;
        const std::uint32_t given = line.looped ? txClock : farClock;
        line.clock1Active = line.clock2Active = given > 0;
        line.rxClockHz = given;
    }
    // Looped back, the data rides on the instrument's own transmit clock; otherwise on the receive
    // clock.
    const std::uint32_t sendClock = line.looped ? txClock : line.rxClockHz;
    line.dataActive = farSends && sendClock > 0 && line.rxClockHz > 0;
    line.bitsPerSecond = line.dataActive ? line.rxClockHz : 0;
    return line;
}

} // namespace qv::sim
