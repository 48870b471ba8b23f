// What the datacom port sees of the far side of its cable, by side, clocking
// and what is connected.
#include "sim_datacom.h"

#include <gtest/gtest.h>

using namespace qv::sim;

namespace {

using Kind = DatacomMedium::Kind;
using Rates = std::array<std::uint8_t, 5>;
// Five rate-generator bytes as rateGeneratorHz reads them; the first test pins their decodings at
// 256000, 9600 and 0 Hz.
constexpr Rates kNx64Times4{20, 1, 0, 3, 12};
constexpr Rates k9600{22, 1, 0, 4, 12};
constexpr Rates kNone{};

} // namespace

TEST(SimDatacom, TheRateGeneratorDecodesIntoThePortClock)
{
    EXPECT_EQ(rateGeneratorHz(kNx64Times4), 256000u);
    EXPECT_EQ(rateGeneratorHz({21, 1, 31, 31, 12}), 2048000u);
    EXPECT_EQ(rateGeneratorHz(k9600), 9600u);
    EXPECT_EQ(rateGeneratorHz({22, 1, 0, 0, 12}), 1200u);
    EXPECT_EQ(rateGeneratorHz(kNone), 0u);
    // asyncRateHz indexes a table running from 50 at index 0 to 57600 at index 12; any index past
    // the table reads 0.
    EXPECT_EQ(asyncRateHz(0), 50u);
    EXPECT_EQ(asyncRateHz(12), 57600u);
    EXPECT_EQ(asyncRateHz(13), 0u);
}

TEST(SimDatacom, TheLineFollowsSideClockingAndFarSide)
{
    // Each case sets the far side and the port's side and clocking, then gives the expected
    // receive clock, the bit rate, and whether data and both clock leads are active.
    struct Case {
        const char* name;
        Kind kind;
        std::uint32_t peerClock;
        bool peerSends;
        bool dce, sync, txInternal, rxInternal;
        Rates rates;
        std::uint32_t rxClock, bitsPerSecond;
        bool data, clocks;
    };
    // clang-format off
    const Case cases[] = {
        {"DTE looped on its own clock", Kind::Loop, 0, false, false, true, true, false, kNx64Times4, 256000, 256000, true, true},
        {"DTE looped, clock from the receive side", Kind::Loop, 0, false, false, true, false, false, kNx64Times4, 0, 0, false, false},
        {"DTE on a DCE peer", Kind::Peer, 128000, true, false, true, true, false, kNx64Times4, 128000, 128000, true, true},
        {"DTE on a peer without clock", Kind::Peer, 0, true, false, true, true, false, kNx64Times4, 0, 0, false, false},
        {"DTE on a silent peer", Kind::Peer, 128000, false, false, true, true, false, kNx64Times4, 128000, 0, false, true},
        {"DTE on nothing", Kind::Open, 0, false, false, true, true, false, kNx64Times4, 0, 0, false, false},
        {"DCE clocking a DTE peer", Kind::Peer, 64000, true, true, true, true, true, k9600, 9600, 9600, true, true},
        {"DCE receiving on the DTE's clock", Kind::Peer, 64000, true, true, true, true, false, k9600, 64000, 64000, true, true},
        {"DCE, DTE peer without its own clock", Kind::Peer, 0, true, true, true, true, true, k9600, 9600, 9600, true, false},
        {"asynchronous loop at 9600", Kind::Loop, 0, false, false, false, true, false, kNone, 0, 9600, true, false},
        {"asynchronous, nothing connected", Kind::Open, 0, false, true, false, true, false, kNone, 0, 9600, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        DatacomMedium m;
        m.kind = c.kind;
        m.peerClockHz = c.peerClock;
        m.peerSends = c.peerSends;
        DatacomPortRegs regs;
        // Routing 3 (synchronous) or 2 (asynchronous) goes in the low bits, both of them datacom
        // routings, with bit 7 set for the DCE side; only the synchronous cases set bit 2 of
        // 0x903.
        regs.reg900 = static_cast<std::uint8_t>((c.sync ? 3 : 2) | (c.dce ? 0x80 : 0));
        regs.reg903 = c.sync ? 0x04 : 0;
        // Bit 4 is set when the case takes the transmit clock from inside, and bit 5 when it takes
        // the receive clock from inside.
        regs.reg901 = static_cast<std::uint8_t>((c.txInternal ? 0x10 : 0) | (c.rxInternal ? 0x20 : 0));
        regs.reg801 = 9;
        regs.rateGenerator = c.rates;
        // The asynchronous cases expect 9600 bit/s with an all-zero rate generator, so that rate
        // does not come from the rate bytes.
        const DatacomLine line = datacomLine(regs, m);
        EXPECT_TRUE(line.routed) << c.name;
        EXPECT_EQ(line.sync, c.sync) << c.name;
        EXPECT_EQ(line.rxClockHz, c.rxClock) << c.name;
        EXPECT_EQ(line.bitsPerSecond, c.bitsPerSecond) << c.name;
        EXPECT_EQ(line.dataActive, c.data) << c.name;
        EXPECT_EQ(line.clock1Active, c.clocks) << c.name;
        EXPECT_EQ(line.clock2Active, c.clocks) << c.name;
        // Only a loop reports the line as looped.
        EXPECT_EQ(line.looped, c.kind == Kind::Loop) << c.name;
    }
    // Outside datacom routing the line is not the port's.
    DatacomPortRegs e1;
    // A default-built register set is not a datacom routing.
    EXPECT_FALSE(datacomLine(e1, DatacomMedium{}).routed);
}

TEST(SimDatacom, ALoopReturnsTheInstrumentsLeadsAndAPeerShowsItsOwn)
{
    DatacomPortRegs regs;
    // A loop returns leads derived from 0x902, so switching the lead groups on or off flips the
    // incoming bits. A peer shows its own peerLeads whatever 0x902 holds, and an open cable shows
    // none.
    regs.reg902 = 0x04; // RTS/CTS off, DTR/DSR and DCD on
    EXPECT_EQ(datacomLine(regs, DatacomMedium{}).incomingLeads, 0b110);
    regs.reg902 = 0x18; // RTS/CTS on, the others off
    EXPECT_EQ(datacomLine(regs, DatacomMedium{}).incomingLeads, 0b001);
    DatacomMedium peer;
    peer.kind = Kind::Peer;
    peer.peerLeads = 0b101;
    EXPECT_EQ(datacomLine(regs, peer).incomingLeads, 0b101);
    peer.kind = Kind::Open;
    EXPECT_EQ(datacomLine(regs, peer).incomingLeads, 0);
}
