// The G.703 co-directional port's control: its settings' bits, its status
// against the simulated port, the octet-timing probe and the serial line
// device's preset.
#include "CAuxPortCtl.h"
#include "CBoardControl.h"
#include "hw_fixture.h"

#include <vector>

using qv::BusBlock;
using qv::SerialPair;
using qv::sim::G703Port;

namespace {

using AuxPortTest = HwTest;

// Both registers are in the page block, and each bit named here is active low: a cleared bit turns
// its function on and a set bit turns it off.
constexpr std::uint32_t kPortControl = 0x902, kClockControl = 0x901;
constexpr std::uint8_t kOctetTimingOff = 0x20; // 0x902 bit 5
constexpr std::uint8_t kTxClockOff = 0x40;     // 0x901 bit 6

} // namespace

TEST_F(AuxPortTest, SettersDriveTheirActiveLowBitsAndValueSettersOnlyStore)
{
    CAuxPortCtl& port = CAuxPortCtl::GetInstance();
    EXPECT_EQ(port.GetEnableA(), 0);
    EXPECT_EQ(port.GetEnableB(), 0);
    board().clearTrace();

    port.SetEnableA(1);
    EXPECT_EQ(board().page().read8(kPortControl) & kOctetTimingOff, 0);
    port.SetEnableB(1);
    EXPECT_EQ(board().page().read8(kClockControl) & kTxClockOff, 0);
    port.SetEnableB(0);
    EXPECT_EQ(board().page().read8(kClockControl) & kTxClockOff, kTxClockOff);

    // The write count before the two value setters. It must not grow, because those setters only
    // store the flags that the getters then return.
    const std::size_t writes = board().trace().size();
    port.SetEnableAValue(0);
    port.SetEnableBValue(1);
    EXPECT_EQ(port.GetEnableA(), 0);
    EXPECT_EQ(port.GetEnableB(), 1);
    EXPECT_EQ(board().trace().size(), writes) << "a stored result's settings touch no register";
    EXPECT_EQ(board().page().read8(kPortControl) & kOctetTimingOff, 0)
        << "bit 5 waits for the next SetEnableA";
    EXPECT_EQ(board().page().read8(kClockControl) & kTxClockOff, kTxClockOff);
}

TEST_F(AuxPortTest, OctetLossCountsOnlyWhileOctetTimingIsOn)
{
    CAuxPortCtl& port = CAuxPortCtl::GetInstance();
    struct Case {
        std::uint8_t raw904;
        std::uint8_t flagA;
        int status2;
        int status3Clear;
    };
    // Raw status inputs: bit 2 octet timing lost, bit 3 signal present.
    const Case cases[] = {
        {0x04, 0, 0, 1}, {0x0C, 0, 0, 0}, {0x04, 1, 4, 1}, {0x08, 1, 0, 0}, {0xFF, 1, 4, 0}, {0xFB, 0, 0, 0},
    };
    // Status2 is 4 only when 0x904 bit 2 is set and flag A is 1. IsStatus3Clear is 1 only when bit
    // 3 is clear, whatever the flag. For example, 0xFF with flag 1 gives 4 and 0.
    for (const Case& c : cases) {
        board().setFpgaInput(0x904, c.raw904);
        port.SetEnableA(c.flagA);
        EXPECT_EQ(port.GetStatus2(), c.status2) << "0x904 " << int(c.raw904) << " flag A " << int(c.flagA);
        EXPECT_EQ(port.IsStatus3Clear(), c.status3Clear) << "0x904 " << int(c.raw904);
    }
}

TEST_F(AuxPortTest, TheProbeKeepsOctetTimingOnlyWhereTheSignalHasIt)
{
    struct Case {
        G703Port signal;
        std::uint8_t flagA;
        std::uint8_t bit5;
        int signalLoss;
    };
    const Case cases[] = {
        {{.signal = true, .octetTiming = true}, 1, 0, 0},
        {{.signal = true, .octetTiming = false}, 0, kOctetTimingOff, 0},
        {{.signal = false, .octetTiming = false}, 0, kOctetTimingOff, 1},
    };
    for (const Case& c : cases) {
        start(0);
        board().setG703Port(c.signal);
        CAuxPortCtl& port = CAuxPortCtl::GetInstance();
        const std::int64_t t0 = now();
        EXPECT_EQ(port.ProbeEnableA(), 1);
        SCOPED_TRACE("signal " + std::to_string(c.signal.signal) + " octet timing " +
                     std::to_string(c.signal.octetTiming));
        // The probe must spend exactly 20 ms of simulated time, measured with now() before and
        // after the call.
        EXPECT_EQ(now() - t0, 20);
        // Flag A ends as 1, with bit 5 clear, only when the signal carries octet timing; otherwise
        // bit 5 is set again.
        EXPECT_EQ(port.GetEnableA(), c.flagA);
        EXPECT_EQ(board().page().read8(kPortControl) & kOctetTimingOff, c.bit5);
        EXPECT_EQ(port.GetStatus2(), 0) << "octet timing off, or found";
        // IsStatus3Clear reports signal loss here, so it is 1 only in the case with no signal at
        // all.
        EXPECT_EQ(port.IsStatus3Clear(), c.signalLoss);
        // Octet timing was on for the 20 ms, whatever came of it.
        const auto writes = board().writesTo(BusBlock::Page, kPortControl);
        ASSERT_FALSE(writes.empty());
        // The first write to 0x902 clears bit 5, so octet timing is on before the probe judges it,
        // even in the cases that end with it off.
        EXPECT_EQ(writes.front() & kOctetTimingOff, 0u);
    }
}

TEST_F(AuxPortTest, ThePresetGoesToTheSerialLineDeviceInOrder)
{
    CAuxPortCtl::GetInstance().LoadPresetA();
    // Only serial-pair events are kept, in the order they were sent: registers 0 to 8 in steps of
    // 2.
    const auto pairs = board().eventsOf<SerialPair>();
    const std::vector<std::pair<int, int>> expected = {{0, 31}, {2, 0}, {4, 31}, {6, 31}, {8, 12}};
    ASSERT_EQ(pairs.size(), expected.size()) << traceText().substr(0, 3000);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pairs[i].reg, expected[i].first) << i;
        EXPECT_EQ(pairs[i].value, expected[i].second) << i;
    }
    // After the sequence, the simulated device must also hold the last value, 12 in register 8.
    EXPECT_EQ(board().serialRegister(8), 12);
}
