// The transmit clock: what each setting writes to the framer, the FPGA and
// the synthesizer, and the per-second check of the external clock against the
// simulated lines.
#include "CBoardControl.h"
#include "CE1Line.h"
#include "CTxClock.h"
#include "hw_fixture.h"

#include <string>
#include <vector>

using qv::BusBlock;
using qv::DspCommand;
using qv::SynthWord;
using qv::sim::E1Source;

namespace {

using Commands = std::vector<std::string>;

// The one synthesizer word expected whenever the offset is dropped.
constexpr std::uint16_t kSynthReset = 0x20F8;

// These helpers read back what the code under test wrote, from the simulated board's trace and
// stored registers.
class TxClockTest : public HwTest {
  protected:
    // Framer mailbox commands as text, in the order they were sent.
    Commands commands()
    {
        Commands out;
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            out.push_back(qv::mailboxText(c));
        return out;
    }
    std::vector<std::uint16_t> synthWords()
    {
        std::vector<std::uint16_t> out;
        for (const SynthWord& w : board().eventsOf<SynthWord>())
            out.push_back(w.word);
        return out;
    }
    // The last value stored at an FPGA page offset, cut to a byte.
    std::uint8_t fpga(std::uint32_t offset)
    {
        return static_cast<std::uint8_t>(board().stored(BusBlock::Page, offset));
    }
    // The number of writes, so a test can show that a setter wrote nothing at all.
    std::size_t fpgaWrites(std::uint32_t offset) { return board().writesTo(BusBlock::Page, offset).size(); }
    static CTxClock& clk() { return CTxClock::GetInstance(); }
};

} // namespace

// Before each type is set, bits 6-7 of 0x902 start at 0xC0. Type 0 clears them, type 1 leaves
// 0x40, and types 2 and 7 leave 0xC0. Type 7 sends only the O1 command.
TEST_F(TxClockTest, EachTypeQueuesTheFramerTimingAndSetsTheClockSelectBits)
{
    struct Case {
        std::uint8_t type;
        std::uint8_t bits902; // bits 6-7 after the call, from 0xC0
        Commands framer;
    };
    const Case cases[] = {
        {0, 0x00, {"A1 112=F9", "O1 121=10"}},
        {1, 0x40, {"A1 112=F9", "O1 121=10"}},
        {2, 0xC0, {"A1 112=F9", "O1 121=10"}}, // 0x902 follows the external input
        {7, 0xC0, {"O1 121=10"}},
    };
    for (const Case& c : cases) {
        start(0);
        // The starting value 0xC0 makes any type that leaves the bits alone show as 0xC0.
        CBoardControl::GetInstance().Set902Bits6And7(1, 1);
        // The trace is cleared after the setup write, so that only SetClockType's commands are
        // compared.
        board().clearTrace();
        clk().SetClockType(c.type);
        SCOPED_TRACE("type " + std::to_string(c.type));
        EXPECT_EQ(clk().GetClockType(), c.type);
        EXPECT_EQ(fpga(0x902) & 0xC0, c.bits902);
        EXPECT_EQ(commands(), c.framer);
    }
}

// The internal type with an offset sets bit 7 of 0x500 and a nonzero synthesizer word. Switching
// to the receiver's clock zeroes the offset, clears the bit and sends exactly one reset word, and
// that word comes before the first framer command.
TEST_F(TxClockTest, TheReceiversClockDropsTheOffset)
{
    clk().SetClockType(CTxClock::kInternal);
    clk().SetClockOffset(10);
    EXPECT_EQ(fpga(0x500) & 0x80, 0x80);
    EXPECT_NE(board().synthFrequencyWord(), 0u);
    board().clearTrace();

    clk().SetClockType(CTxClock::kFromReceiver);
    EXPECT_EQ(clk().GetClockOffset(), 0);
    EXPECT_EQ(fpga(0x500) & 0x80, 0);
    EXPECT_EQ(synthWords(), std::vector<std::uint16_t>{kSynthReset});
    // The synthesizer is reset before the framer's batch goes out.
    const std::vector<qv::TraceEntry> trace = board().events();
    // trace.size() stands for "not found". A missing reset word therefore makes EXPECT_LT fail,
    // because the reset index can then never be below the batch index.
    std::size_t reset = trace.size(), batch = trace.size();
    for (std::size_t i = 0; i < trace.size(); ++i) {
        // The size check keeps only the first synthesizer word and the first command.
        if (std::holds_alternative<SynthWord>(trace[i]) && reset == trace.size())
            reset = i;
        if (std::holds_alternative<DspCommand>(trace[i]) && batch == trace.size())
            batch = i;
    }
    EXPECT_LT(reset, batch) << traceText();
}

// With offset 50, the counter reads 2048102 Hz, 102 Hz above the 2048000 Hz it reads once the
// offset is back at 0.
TEST_F(TxClockTest, AnOffsetMovesLineAsTransmitClock)
{
    // This is the setting the loss test below calls line A looped and transmitting, so the counter
    // sees line A's transmit clock.
    CE1Line::GetLineA().SetReg120Bit0(1);
    CBoardControl& board_ = CBoardControl::GetInstance();
    clk().SetClockOffset(50);
    board_.SelectCounterInput(0);
    EXPECT_EQ(board_.ReadFrequencyCounter(), 2048102u);

    // Offset 0 goes back to the oscillator, whatever the type.
    board().clearTrace();
    clk().SetClockOffset(0);
    EXPECT_EQ(synthWords(), std::vector<std::uint16_t>{kSynthReset});
    EXPECT_EQ(board_.ReadFrequencyCounter(), 2048000u);
}

TEST_F(TxClockTest, TheExternalInputReachesTheBoardOnlyUnderTheExternalType)
{
    // Starting from 00 shows that 0x80 and 0xC0 later come from SetExternClock alone.
    CBoardControl::GetInstance().Set902Bits6And7(0, 0);
    const std::size_t before = fpgaWrites(0x902);
    clk().SetExternClock(CTxClock::kExternTtl);
    EXPECT_EQ(clk().GetExternClock(), CTxClock::kExternTtl);
    EXPECT_EQ(fpgaWrites(0x902), before) << "stored only under the internal clock";

    // Setting the external type writes nothing into bits 6-7. The external input's own setter is
    // what sets them: TTL gives 0x80 and HDB3 gives 0xC0.
    clk().SetClockType(CTxClock::kExternal);
    EXPECT_EQ(fpga(0x902) & 0xC0, 0x00) << "the type leaves the bits as they were";
    clk().SetExternClock(CTxClock::kExternTtl);
    EXPECT_EQ(fpga(0x902) & 0xC0, 0x80);
    clk().SetExternClock(CTxClock::kExternHdb3);
    EXPECT_EQ(fpga(0x902) & 0xC0, 0xC0);
}

TEST_F(TxClockTest, StoredValuesWriteNothing)
{
    clk(); // made first: making it sets the pins up
    // The trace is cleared after the instance exists, so the pin setup done while making it is not
    // counted.
    board().clearTrace();
    clk().SetClockTypeValue(2);
    clk().SetClockOffsetValue(-25);
    clk().SetExternClockValue(1);
    EXPECT_EQ(clk().GetClockType(), 2);
    EXPECT_EQ(clk().GetClockOffset(), -25);
    EXPECT_EQ(clk().GetExternClock(), 1);
    EXPECT_TRUE(board().events().empty()) << traceText();
}

// Under the internal and receiver types, IsClockLoss answers 0 and touches no board register.
TEST_F(TxClockTest, OnlyTheExternalClockIsCheckedForLoss)
{
    for (std::uint8_t type : {CTxClock::kInternal, CTxClock::kFromReceiver}) {
        clk().SetClockType(type);
        board().clearTrace();
        EXPECT_EQ(clk().IsClockLoss(), 0);
        EXPECT_TRUE(board().events().empty()) << traceText();
    }
}

// In each second without a clock, IsClockLoss writes and reads register 22 on framer 2, then sends
// the fallback timing. When the clock comes back, the same check sends the normal external timing
// of A1 112=F9 and O1 121=10.
TEST_F(TxClockTest, AMissingHdb3ClockSwitchesToTheFallbackTimingEverySecond)
{
    // Line A looped and transmitting; line B hears nothing.
    CE1Line::GetLineA().SetReg120Bit0(1);
    // A default E1Source on source 1 gives line B no signal, which is what the HDB3 check reads.
    board().setE1Source(1, E1Source{});
    clk().SetClockType(CTxClock::kExternal);
    clk().SetExternClock(CTxClock::kExternHdb3);
    for (int second = 0; second < 3; ++second) {
        board().clearTrace();
        EXPECT_EQ(clk().IsClockLoss(), 1);
        EXPECT_EQ(commands(), (Commands{"W2 22=FF", "R2 22", "A1 112=FD 121=EF", "O1 112=04"}));
        // Advancing the virtual clock by one second makes the next call a new second's check, so
        // the same four commands are expected again.
        clock().sleepFor(std::chrono::milliseconds(1000));
    }
    // The fallback timing sends no AIS.
    CE1Line& lineA = CE1Line::GetLineA();
    // Line A's status is read after the fallback, to show that it sends no AIS.
    lineA.ReadStatus();
    EXPECT_EQ(lineA.IsAis(), 0);

    // The clock is back: external timing again in the same second.
    E1Source external;
    external.kind = E1Source::Kind::External;
    board().setE1Source(1, external);
    board().clearTrace();
    EXPECT_EQ(clk().IsClockLoss(), 0);
    EXPECT_EQ(commands(), (Commands{"W2 22=FF", "R2 22", "A1 112=F9", "O1 121=10"}));
}

// For TTL, the check writes and reads register 26 on framer 1. The single queued read of 0x10
// reports a loss once. The next check gets the board's default read and reports none.
TEST_F(TxClockTest, TheTtlClockIsWatchedOnLineAsRegister26)
{
    clk().SetClockType(CTxClock::kExternal);
    clk().SetExternClock(CTxClock::kExternTtl);
    board().queueFramerReads(1, 26, {0x10});
    board().clearTrace();
    EXPECT_EQ(clk().IsClockLoss(), 1);
    EXPECT_EQ(commands(), (Commands{"W1 26=10", "R1 26", "A1 112=FD 121=EF", "O1 112=04"}));
    EXPECT_EQ(clk().IsClockLoss(), 0);
}
