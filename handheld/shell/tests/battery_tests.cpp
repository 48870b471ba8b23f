/*
 * Checks CBatteryMonitor against the simulated board. It covers the level thresholds, the
 * averaging ring of twenty readings and the skipped conversion on external power. It also checks
 * the ADC register writes of one conversion and the bounded wait when a conversion never ends.
 */
#include "CBatteryMonitor.h"
#include "shell_fixture.h"

namespace {

using BatteryTest = ShellTest;

TEST(BatteryLevel, FollowsTheThresholds)
{
    struct Case {
        unsigned average;
        int level;
    };
    // Each band starts at its first value: below 605 is 1, 605 to 619 is 2, 620 to 629 is 3, 630
    // to 637 is 4, and 638 and up is 5.
    for (const Case c : {Case{0, 1}, Case{604, 1}, Case{605, 2}, Case{619, 2}, Case{620, 3}, Case{629, 3},
                         Case{630, 4}, Case{637, 4}, Case{638, 5}, Case{1023, 5}})
        EXPECT_EQ(CBatteryMonitor::LevelOfAverage(c.average), c.level) << c.average;
}

TEST_F(BatteryTest, TheSimulatedReadingGivesTheLevelOfItsAverage)
{
    struct Case {
        unsigned reading;
        int level;
    };
    for (const Case c : {Case{604, 1}, Case{605, 2}, Case{637, 4}, Case{638, 5}}) {
        board_.setBatteryReading(c.reading);
        CBatteryMonitor monitor; // the ring starts full of this reading
        EXPECT_EQ(monitor.Average(), c.reading);
        EXPECT_EQ(monitor.GetBatteryLevel(), c.level) << c.reading;
    }
}

TEST_F(BatteryTest, ExternalPowerGivesZeroAndLeavesTheRingAlone)
{
    board_.setBatteryReading(640);
    CBatteryMonitor monitor;
    board_.setMainsPresent(true);
    board_.setBatteryReading(500);
    board_.clearTrace();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(monitor.GetBatteryLevel(), 0);
    EXPECT_TRUE(board_.trace().empty()) << "no conversion on external power";
    board_.setMainsPresent(false);
    // The first average after the charger still holds the old readings.
    EXPECT_EQ(monitor.GetBatteryLevel(), 4);
    // One reading of 500 replaced one of the twenty 640s: (19*640 + 500)/20 = 633, which is level
    // 4.
    EXPECT_EQ(monitor.Average(), (19 * 640 + 500) / 20);
}

TEST_F(BatteryTest, TheAverageMovesATwentiethPerReading)
{
    board_.setBatteryReading(640);
    CBatteryMonitor monitor;
    board_.setBatteryReading(240); // one load spike
    EXPECT_EQ(monitor.GetBatteryLevel(), 3);
    // (19*640 + 240)/20 = 620, which is level 3.
    EXPECT_EQ(monitor.Average(), 620u);
    board_.setBatteryReading(640);
    for (int i = 0; i < 19; ++i)
        monitor.GetBatteryLevel();
    EXPECT_EQ(monitor.Average(), 620u); // the spike is still in the ring
    // The twentieth new reading replaces the spike itself, and the average returns to 640.
    EXPECT_EQ(monitor.GetBatteryLevel(), 5);
    EXPECT_EQ(monitor.Average(), 640u);
}

TEST_F(BatteryTest, AConversionSetsUpChannelThreeAndRestoresTheControlRegister)
{
    CBatteryMonitor monitor;
    board_.adc().write32(qv::sim::kAdcControl, 0x0123 << 1); // someone else's set-up, not started
    board_.adc().write32(qv::sim::kAdcTouchControl, 0x1FF);
    board_.clearTrace();
    board_.setBatteryReading(0x7FF);
    EXPECT_EQ(monitor.ReadBatteryAdc(), 0x3FF);
    const auto control = board_.writesTo(qv::BusBlock::Adc, qv::sim::kAdcControl);
    // Bit 15 (end of conversion) is read-only; what a write carries there does not count.
    ASSERT_EQ(control.size(), 3u);
    // The two set-up writes differ only in bit 0; the third puts back the control value that was
    // there before.
    EXPECT_EQ(control[0], 0x44D8u);
    EXPECT_EQ(control[1] & 0x7FFF, 0x44D9u);
    EXPECT_EQ(control[2] & 0x7FFF, 0x0123u << 1);
    // The touch control register gets exactly one write, 0xFB, in place of its earlier 0x1FF.
    EXPECT_EQ(board_.writesTo(qv::BusBlock::Adc, qv::sim::kAdcTouchControl),
              std::vector<std::uint32_t>{0xFB});
}

TEST_F(BatteryTest, AConversionThatNeverEndsGivesTheLastAverage)
{
    board_.setBatteryReading(630);
    CBatteryMonitor monitor;
    board_.setAdcStuck(true);
    board_.setBatteryReading(100);
    const qint64 before = clock_.monotonicMs();
    // With the conversion stuck, the previous average, 630, is returned in place of the new
    // reading of 100.
    EXPECT_EQ(monitor.ReadBatteryAdc(), 630);
    EXPECT_LE(clock_.monotonicMs() - before, 50) << "the wait is bounded";
    EXPECT_EQ(monitor.GetBatteryLevel(), 4);
    EXPECT_EQ(board_.adc().read32(qv::sim::kAdcControl) & 0x7FFF, 0u) << "control restored";
}

} // namespace
