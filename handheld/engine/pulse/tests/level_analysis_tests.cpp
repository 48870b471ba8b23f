// The level analysis second by second on the simulated line.
#include "CLevelAnalysis.h"
#include "CE1Line.h"
#include "CLineStatus.h"
#include "ResultRows.h"
#include "engine_fixture.h"
#include "sim_pulse_line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LevelAnalysisTest : public EngineTest {
  protected:
    CLevelAnalysis level_;
};

TEST_F(LevelAnalysisTest, FullMarksReadZeroDecibels)
{
    // Three seconds in a row show that the readings hold steady from one OnSecond to the next.
    for (int second = 0; second < 3; ++second) {
        level_.OnSecond();
        // On the default line a full mark reads 237, equal to the standard level, which gives 0
        // dB.
        EXPECT_EQ(level_.GetPlusLevel(), 237);
        EXPECT_EQ(level_.GetNegaLevel(), 237);
        EXPECT_EQ(level_.GetLevelStand(), 237);
        EXPECT_NEAR(level_.GetLeveldb(), 0.0, 1e-6);
        EXPECT_NEAR(level_.GetPlusLeveldb(), 0.0, 1e-6);
        EXPECT_NEAR(level_.GetNegaLeveldb(), 0.0, 1e-6);
    }
}

TEST_F(LevelAnalysisTest, HalfNegativeMarksAtOneHundredTwentyOhm)
{
    CE1Line::GetLineA().SetTerminationValue(1);
    board().setPulseLine({.ohm120 = true, .negativePercent = 50});
    level_.OnSecond();
    EXPECT_EQ(level_.GetPlusLevel(), 300);
    // The negative marks are at half height, 150 of 300, and 20·log10(0.5) ≈ -6.02 dB.
    EXPECT_EQ(level_.GetNegaLevel(), 150);
    EXPECT_NEAR(level_.GetPlusLeveldb(), 0.0, 0.01);
    EXPECT_NEAR(level_.GetNegaLeveldb(), -6.02, 0.01);
    // The overall level fits the mean of 300 and 150, which is 225, against 300: 20·log10(0.75) ≈
    // -2.50 dB.
    EXPECT_NEAR(level_.GetLeveldb(), -2.50, 0.01);
    // 150 counts read as 1.5 V.
    EXPECT_FLOAT_EQ(level_.GetNegaLevelVolts(), 1.5f);
}

TEST_F(LevelAnalysisTest, SignalLossResetsEverySecond)
{
    level_.OnSecond();
    board().setPulseLine({.signal = false});
    // The reset follows line A's signal-loss flag. Each second under loss stores 0.001 dB and zero
    // levels.
    CLineStatus::GetLineA().SetSignalLoss(1);
    for (int second = 0; second < 2; ++second) {
        level_.OnSecond();
        EXPECT_FLOAT_EQ(level_.GetLeveldb(), 0.001f);
        EXPECT_FLOAT_EQ(level_.GetPlusLeveldb(), 0.001f);
        EXPECT_EQ(level_.GetPlusLevel(), 0);
        EXPECT_EQ(level_.GetNegaLevel(), 0);
    }
    // No marks but no signal loss either: the last values stay.
    board().setPulseLine({});
    CLineStatus::GetLineA().SetSignalLoss(0);
    level_.OnSecond();
    board().setPulseLine({.signal = false});
    // This second has flat marks but no loss flag, so the 237 and 0 dB from the previous second
    // are kept.
    level_.OnSecond();
    EXPECT_EQ(level_.GetPlusLevel(), 237);
    EXPECT_NEAR(level_.GetLeveldb(), 0.0, 1e-6);
}

TEST_F(LevelAnalysisTest, MissingNegativeMarksStoreNoInfiniteLevel)
{
    board().setPulseLine({.negativeMissing = true});
    level_.OnSecond();
    EXPECT_EQ(level_.GetPlusLevel(), 237);
    EXPECT_EQ(level_.GetNegaLevel(), 0);
    // With no negative marks the level stays at 0.001 dB rather than the logarithm of zero.
    EXPECT_FLOAT_EQ(level_.GetNegaLeveldb(), 0.001f);
    EXPECT_FLOAT_EQ(level_.GetLeveldb(), 0.001f);
    EXPECT_TRUE(std::isfinite(level_.GetLeveldb()));
}

} // namespace
