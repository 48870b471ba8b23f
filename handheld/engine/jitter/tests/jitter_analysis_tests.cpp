// The jitter analysis one second at a time on the simulated board: the rate
// window, the settling, the correction table it downloads, the handshake and
// the results it takes from the DSP.
#include "CDspMailbox.h"
#include "CJitterAnalysis.h"
#include "engine_fixture.h"

#include <cmath>
#include <thread>

namespace {

// The analysis is one instance shared by every test, so each test starts with Reset and a hit
// threshold of 15.
class JitterAnalysisTest : public EngineTest {
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        a().Reset();
        a().SetHitThreshold(15);
    }
    CJitterAnalysis& a() { return CJitterAnalysis::GetInstance(); }
    // One second with the counter reading `count` Hz.
    void second(std::uint32_t count = 2048000)
    {
        board().setFrequencyCount(0, count);
        a().OnSecond();
    }
    // The four settling seconds and the discarded first reading.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            second();
        ASSERT_EQ(a().HasResult(), 1);
    }
    // The DSP's reading in the second buffer (no handshake).
    void reading(std::uint16_t peak, std::uint16_t filtered)
    {
        // 0x3BFF holds the peak-to-peak word and 0x3C00 the filtered one; as the later tests show,
        // a word of 96 reads back as 100.
        board().setDspWord(0x3BFF, peak);
        board().setDspWord(0x3C00, filtered);
    }
};

TEST_F(JitterAnalysisTest, TheRateWindowIs999HzEitherSide)
{
    struct Case {
        std::uint32_t count; // after four seconds at nominal
        std::uint32_t estimate;
        bool accepted;
    };
    // The estimate is the midpoint of the nominal rate and the count. (2048000 + 2049998) / 2 =
    // 2048999 is 999 Hz off and is taken. 2050000 gives 2049000, which is 1000 off, so it is
    // refused and the estimate stays nominal; the same holds below nominal.
    for (const Case c : {Case{2049998, 2048999, true}, Case{2050000, 2049000, false},
                         Case{2046002, 2047001, true}, Case{2046000, 2047000, false}}) {
        a().Reset();
        for (int i = 0; i < 4; ++i)
            second();
        second(c.count);
        EXPECT_EQ(a().HasResult(), c.accepted ? 1 : 0) << c.count;
        EXPECT_EQ(a().GetRateEstimate(), c.accepted ? c.estimate : CJitterAnalysis::kNominalRate) << c.count;
    }
}

TEST_F(JitterAnalysisTest, ValuesAppearInTheSixthCountedSecond)
{
    reading(96, 48);
    for (int i = 1; i <= 5; ++i) {
        second();
        EXPECT_EQ(a().GetCurPeakPeak(), 0) << i;
        EXPECT_EQ(a().GetTotalHitFreeSecs() + a().GetTotalHitSecs(), 0u) << i;
    }
    second();
    // Words are scaled by 100 / 96 and truncated, so 96 gives 100 and 48 gives 50.
    EXPECT_EQ(a().GetCurPeakPeak(), 100);
    EXPECT_EQ(a().GetCurPlusPeak(), 50);
    EXPECT_EQ(a().GetTotalPeakPeak(), 100);
}

TEST_F(JitterAnalysisTest, SignalLossDrivesTheEstimateOutAndResets)
{
    settle();
    reading(96, 48);
    second();
    ASSERT_EQ(a().GetTotalHitFreeSecs(), 1u);
    second(0);
    EXPECT_EQ(a().HasResult(), 0) << "a count of 0 leaves the window at once";
    EXPECT_EQ(a().GetTotalHitFreeSecs(), 0u);
    EXPECT_EQ(a().GetTotalPeakPeak(), 0);
}

TEST_F(JitterAnalysisTest, HitSecondsAreThoseAboveTheThreshold)
{
    a().SetHitThreshold(15);
    settle();
    reading(149, 0); // 155: 155 / 10 = 15 is not above 15
    second();
    EXPECT_EQ(a().GetCurPeakPeak(), 155);
    EXPECT_EQ(a().GetTotalHitFreeSecs(), 1u);
    EXPECT_EQ(a().GetTotalHitSecs(), 0u);
    // 154 x 100 / 96 = 160.4, so the reading is 160; 160 / 10 = 16 is above 15 and makes a hit
    // second.
    reading(154, 0); // 160
    second();
    EXPECT_EQ(a().GetCurPeakPeak(), 160);
    EXPECT_EQ(a().GetTotalHitSecs(), 1u);
    reading(20, 0);
    second();
    EXPECT_EQ(a().GetTotalPeakPeak(), 160) << "the maximum stays";
    EXPECT_EQ(a().GetTotalHitFreeSecs(), 2u);
}

TEST_F(JitterAnalysisTest, ANegativeWordIsNoJitter)
{
    settle();
    reading(96, 96);
    second();
    // 0xFFA0 has bit 15 set and reads as 0, while the maxima keep the earlier 100.
    reading(0xFFA0, 0xFFA0);
    second();
    EXPECT_EQ(a().GetCurPeakPeak(), 0);
    EXPECT_EQ(a().GetCurPlusPeak(), 0);
    EXPECT_EQ(a().GetTotalPeakPeak(), 100);
    EXPECT_EQ(a().GetTotalPlusPeak(), 100);
    EXPECT_EQ(a().GetTotalHitSecs(), 0u);
    EXPECT_EQ(a().GetTotalHitFreeSecs(), 2u);
    // 0x7FFF x 100 / 96 = 34132.3, which truncates to the largest possible reading.
    EXPECT_EQ(DecodeJitterWord(0x8000), 0);
    EXPECT_EQ(DecodeJitterWord(0x7FFF), 34132);
}

TEST_F(JitterAnalysisTest, TheHandshakeSelectsTheBufferAndIsCleared)
{
    settle();
    board().setDspWord(0x38FF, 96);
    board().setDspWord(0x3900, 192);
    reading(48, 24);
    struct Case {
        std::uint16_t handshake;
        std::uint16_t peak;
    };
    // Only 0x55AA selects the first buffer at 0x38FF/0x3900, where 96 reads 100. Zero and the near
    // values fall to the second buffer, where 48 reads 50. The handshake word is cleared each
    // second.
    for (const Case c : {Case{0x55AA, 100}, Case{0, 50}, Case{0xAA55, 50}, Case{0x55AB, 50}}) {
        board().setDspWord(0x38F1, c.handshake);
        second();
        EXPECT_EQ(a().GetCurPeakPeak(), c.peak) << std::hex << c.handshake;
        EXPECT_EQ(board().dspWord(0x38F1), 0) << std::hex << c.handshake;
    }
}

TEST_F(JitterAnalysisTest, TheCorrectionTableFollowsTheRateOffset)
{
    for (int i = 0; i < 4; ++i)
        second();
    for (std::uint16_t addr = 0x3000; addr <= 0x37FF; ++addr)
        board().setDspWord(addr, 0x1234);
    second();
    // The 2048 words 0x3000-0x37FF are the correction table, and at the nominal rate each is
    // written as 0.
    for (std::uint16_t addr = 0x3000; addr <= 0x37FF; ++addr)
        ASSERT_EQ(board().dspWord(addr), 0) << std::hex << addr << ": nominal rate, no correction";
    EXPECT_EQ(board().dspWord(0x2FFF), 0) << "nothing before the table";

    // 2048999 Hz: every bit a little shorter than 96 steps.
    second(2049998);
    ASSERT_EQ(a().GetRateEstimate(), 2048999u);
    // 196608000 is 96 x 2048000, so b is the per-bit shortfall from 96 steps scaled by 262144 = 8
    // x 32768. Entry k is b x 8 x k, rounded by adding 16384 and dividing by 32768. The entry is
    // read as signed because it is negative above the nominal rate.
    const double b = std::trunc((196608000.0 / 2048999 - 96) * 262144);
    EXPECT_EQ(board().dspWord(0x3000), 0);
    for (int k : {1, 1000, 2047}) {
        const double expected = std::floor((b * 8 * k + 16384) / 32768);
        EXPECT_NEAR(static_cast<std::int16_t>(board().dspWord(0x3000 + k)), expected, 2) << k;
    }
}

// The analysis's host-port sequences on the timer thread and the UI thread's
// mailbox batches never interleave.
TEST_F(JitterAnalysisTest, TableDownloadsAndMailboxBatchesDoNotInterleave)
{
    board().setFrequencyCount(0, 2048700);
    bool tablesIntact = true;
    // The timer thread checks the whole table after each second once the estimate has left
    // nominal, while the main thread sends mailbox batches. Any word that differs from the formula
    // clears tablesIntact, which only this thread writes and which is read only after join.
    std::thread timerThread([&] {
        for (int s = 0; s < 64; ++s) {
            a().OnSecond();
            const std::uint32_t rate = a().GetRateEstimate();
            if (s < 4 || rate == CJitterAnalysis::kNominalRate)
                continue;
            // This is the same table formula computed in float, with >> 15 in place of the
            // division by 32768.
            const float ratio = 196608000.0f / static_cast<float>(rate);
            const auto b = static_cast<std::int32_t>((ratio - 96.0f) * 8.0f * 32768.0f);
            for (int k = 0; k < 2048; ++k)
                if (board().dspWord(static_cast<std::uint16_t>(0x3000 + k)) !=
                    static_cast<std::uint16_t>((b * 8 * k + 16384) >> 15))
                    tablesIntact = false;
        }
    });
    for (int batch = 0; batch < 60; ++batch) {
        {
            CCommandBatch framer(1);
            for (std::uint8_t reg = 60; reg < 70; ++reg)
                framer.Add(reg, static_cast<std::uint8_t>(batch * 7 + reg), 0);
        }
        for (std::uint8_t reg = 60; reg < 70; ++reg)
            EXPECT_EQ(board().dspRegister(1, reg), static_cast<std::uint8_t>(batch * 7 + reg))
                << "batch " << batch << " register " << int(reg);
    }
    timerThread.join();
    EXPECT_TRUE(tablesIntact);
    EXPECT_EQ(a().HasResult(), 1);
}

} // namespace
