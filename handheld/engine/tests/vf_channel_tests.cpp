// The VF channel analysis: the tone table it loads into the FPGA, and the
// frequency and level it measures from the capture FIFO of the simulated
// board, drained on its 100 ms timer.
#include "CBoardControl.h"
#include "CVfChannelAnalysis.h"
#include "engine_fixture.h"

#include <vector>

using qv::BusWrite;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The digital milliwatt: 1000 Hz at 0 dBm in eight A-law bytes.
const Bytes kDigitalMilliwatt{0x34, 0x21, 0x21, 0x34, 0xB4, 0xA1, 0xA1, 0xB4};

// Fixture over the engine test board: each test drives the analysis through the instance from
// GetInstance and checks what the simulated board saw on its bus trace.
class VfChannelTest : public EngineTest {
  protected:
    CVfChannelAnalysis& vf() { return CVfChannelAnalysis::GetInstance(); }
    // Collects the Page block writes to one offset in trace order, so a test can check both the
    // order of a register's values and the time between them.
    std::vector<BusWrite> pageWrites(std::uint32_t offset)
    {
        std::vector<BusWrite> out;
        for (const BusWrite& w : board().trace())
            if (w.block == qv::BusBlock::Page && w.offset == offset)
                out.push_back(w);
        return out;
    }
    // Sets the signal that the simulated board feeds to capture source 0; the byte list defaults
    // to empty for kinds that carry no bytes of their own.
    void receive(qv::sim::CaptureSignal::Kind kind, Bytes bytes = {})
    {
        board().setCaptureSignal(0, qv::sim::CaptureSignal{kind, std::move(bytes)});
    }
};

} // namespace

// The table must equal kDigitalMilliwatt turned by four entries, so that it starts on its positive
// half; every entry i is checked against eight[i % 8], over the whole table.
TEST(VfToneTable, A1000HzToneAt0DbmIsTheDigitalMilliwattFromItsPositiveHalf)
{
    const auto table = CVfChannelAnalysis::BuildToneTable(1000, 0.0f);
    // Entry 0: 1.09585 x sin(pi/8) V, magnitude 1091, positive: 0xB4.
    EXPECT_EQ(table[0], 0xB4);
    const Bytes eight{0xB4, 0xA1, 0xA1, 0xB4, 0x34, 0x21, 0x21, 0x34};
    for (std::size_t i = 0; i < table.size(); ++i)
        ASSERT_EQ(table[i], eight[i % 8]) << "entry " << i;
}

// SetTxFreq pulses bit 2 of 0xB03 high and then low, at least 5 ms apart. All 800 writes to the
// table port 0x600 must land at or after the low edge. SetTxLevel rewrites the whole table again.
TEST_F(VfChannelTest, ASettingLoadsTheTableAfterAResetPulse)
{
    // Built before clearTrace, so the writes made while constructing the instance are not counted.
    vf();
    board().clearTrace();
    vf().SetTxFreq(1000);
    const auto b03 = pageWrites(0xB03);
    ASSERT_EQ(b03.size(), 2u) << traceText();
    EXPECT_NE(b03[0].value & 0x04, 0u);
    EXPECT_EQ(b03[1].value & 0x04, 0u);
    EXPECT_GE(b03[1].atMs - b03[0].atMs, 5);
    std::vector<BusWrite> table;
    std::size_t afterPulse = 0;
    for (const BusWrite& w : board().trace()) {
        if (w.block != qv::BusBlock::Page || w.offset != 0x600)
            continue;
        table.push_back(w);
        if (w.atMs >= b03[1].atMs)
            ++afterPulse;
    }
    EXPECT_EQ(table.size(), 800u);
    // Equal to the table size only if no table write came before the reset pulse ended.
    EXPECT_EQ(afterPulse, 800u);
    EXPECT_EQ(table.front().value, 0xB4u);
    const auto built = vf().GetToneTable();
    EXPECT_EQ(board().toneTable(), Bytes(built.begin(), built.end()));
    EXPECT_EQ(vf().GetTxFreq(), 1000);

    board().clearTrace();
    vf().SetTxLevel(-10.0f);
    EXPECT_EQ(pageWrites(0x600).size(), 800u);
    EXPECT_EQ(vf().GetTxLevel(), -10.0f);
}

TEST_F(VfChannelTest, MeasuresTheLoopedToneTheMilliwattAndSilence)
{
    struct Case {
        const char* what;
        qv::sim::CaptureSignal::Kind kind;
        Bytes bytes;
        int freq;
        float level;
    };
    using K = qv::sim::CaptureSignal;
    // LoopedTable returns the table that the Tx settings below load, so the first case expects the
    // 1020 Hz, -10 dBm set by them.
    const Case cases[] = {
        {"looped 1020 Hz at -10 dBm", K::LoopedTable, {}, 1020, -10.0f},
        {"digital milliwatt", K::Bytes, kDigitalMilliwatt, 1000, 0.0f},
        {"silence", K::Silence, {}, 0, -66.1f},
    };
    vf().SetTxFreq(1020);
    vf().SetTxLevel(-10.0f);
    for (const Case& c : cases) {
        receive(c.kind, c.bytes);
        // Reset clears the results and starts the capture. Over one second, ten 100 ms drains fill
        // the buffer before OnSecond measures it.
        vf().Reset();
        run(1000);
        vf().OnSecond();
        EXPECT_NEAR(vf().GetRxFreq(), c.freq, 5) << c.what;
        EXPECT_NEAR(vf().GetRxLevel(), c.level, 0.2) << c.what;
        // A measured frequency always comes out as a multiple of 5 Hz, silence included, which
        // reads 0.
        EXPECT_EQ(vf().GetRxFreq() % 5, 0) << c.what;
        // Each case ends idle, so the next Reset starts the capture from the beginning.
        vf().StopCapture();
    }
}

TEST_F(VfChannelTest, TheFifoIsAlwaysEmptiedAndBytesPast4200AreDropped)
{
    receive(qv::sim::CaptureSignal::Bytes, kDigitalMilliwatt);
    vf().StartCapture();
    run(1000);
    // Ten ticks of 800 bytes each were read, 4200 of them kept.
    EXPECT_EQ(board().readCount(qv::BusBlock::Page, 0xB05), 8000u);
    vf().OnSecond();
    EXPECT_EQ(vf().GetRxFreq(), 1000);
    // Nothing was kept beyond the buffer: the next second has nothing new.
    vf().OnSecond();
    EXPECT_EQ(vf().GetRxFreq(), 0);
}

TEST_F(VfChannelTest, UnderEightHundredBytesStayForTheNextSecond)
{
    receive(qv::sim::CaptureSignal::Bytes, kDigitalMilliwatt);
    vf().StartCapture();
    // The capture started at 5 ms and its first tick is due at 105 ms: let
    // only its last 5 ms of bytes into the FIFO.
    run(95);
    // Bit 0 up and then down is the same reset pulse that StartCapture sends. It empties the FIFO,
    // so the tick due at 105 ms finds only the 40 bytes (5 ms at 8 bytes per ms) that arrive after
    // it.
    CBoardControl::GetInstance().SetB03Bit0(1);
    CBoardControl::GetInstance().SetB03Bit0(0);
    run(10);
    EXPECT_EQ(board().readCount(qv::BusBlock::Page, 0xB05), 40u);
    vf().OnSecond();
    // 40 bytes are below the 800 needed, so no frequency yet; the bytes are kept and one more
    // tick's worth completes them.
    EXPECT_EQ(vf().GetRxFreq(), 0);
    run(100);
    vf().OnSecond();
    EXPECT_EQ(vf().GetRxFreq(), 1000);
}

// StopCapture while idle writes nothing, and a second StartCapture arms no second timer. In 0xB03
// the low two bits go 1, then 0 at least 5 ms later, then 2. Bit 5 of 0xB04 stays clear here,
// while the timeslot store sets it. Stopping clears enable bit 1 and disarms the timer.
TEST_F(VfChannelTest, StartingTwiceArmsOneTimerAndStoppingWhenIdleDoesNothing)
{
    vf();
    board().clearTrace();
    vf().StopCapture();
    EXPECT_TRUE(board().trace().empty()) << traceText();
    vf().StartCapture();
    vf().StartCapture();
    EXPECT_EQ(timers().ArmedCount(), 1u);
    EXPECT_TRUE(vf().IsCapturing());
    // One reset pulse, source 0, then the enable.
    const auto b03 = pageWrites(0xB03);
    ASSERT_EQ(b03.size(), 3u) << traceText();
    EXPECT_EQ(b03[0].value & 0x03, 0x01u);
    EXPECT_EQ(b03[1].value & 0x03, 0x00u);
    EXPECT_EQ(b03[2].value & 0x03, 0x02u);
    EXPECT_GE(b03[1].atMs - b03[0].atMs, 5);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0xB04) & 0x20, 0u);
    vf().StopCapture();
    EXPECT_EQ(timers().ArmedCount(), 0u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0xB03) & 0x02, 0u);
    EXPECT_FALSE(vf().IsCapturing());
}

TEST_F(VfChannelTest, ResetClearsTheResultsAndStartsTheCapture)
{
    receive(qv::sim::CaptureSignal::Bytes, kDigitalMilliwatt);
    vf().StartCapture();
    run(1000);
    vf().OnSecond();
    ASSERT_EQ(vf().GetRxFreq(), 1000);
    vf().StopCapture();
    // Reset after a stop zeroes the frequency and level and leaves the capture running again.
    vf().Reset();
    EXPECT_EQ(vf().GetRxFreq(), 0);
    EXPECT_EQ(vf().GetRxLevel(), 0.0f);
    EXPECT_TRUE(vf().IsCapturing());
}
