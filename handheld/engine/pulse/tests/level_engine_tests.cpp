// The level engine on the simulated board and the virtual clock: one pulse
// capture per counted second into the level analysis, presets, and the stored
// record.
#include "CE1Line.h"
#include "CLevelAnalysis.h"
#include "CLevelFunction.h"
#include "CLineStatus.h"
#include "CTestFunctionManager.h"
#include "recording_engine.h"

#include <cmath>
#include <memory>

namespace {

// Each test builds a fresh module manager and activates the level engine through it. TearDown
// drops the manager before the base fixture tears down.
class LevelEngineTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        level_ = static_cast<CLevelFunction*>(manager_->SelectModuleManager().ActivateLevel());
        // The activation result is cast to CLevelFunction, and this stops the test if activation
        // returned nothing.
        ASSERT_NE(level_, nullptr);
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CLevelFunction& l() { return *level_; }
    CLevelAnalysis& a() { return *l().GetLevelAnalysis(); }
    // Starts the test and stops mid-second after its first counted second.
    void startOneSecond()
    {
        l().Start();
        // 2500 ms of virtual time counts one second and leaves the next one half done.
        run(2500);
        ASSERT_EQ(l().GetElapsedSeconds(), 1u);
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CLevelFunction* level_ = nullptr;
};

TEST_F(LevelEngineTest, ActivationRoutesTheBoardForTheCapture)
{
    // Type 8 is the level test. Its 0x800 routing bits are 0, where the pulse engine has 1.
    EXPECT_EQ(manager_->GetActiveFunctionType(), 8);
    EXPECT_EQ(l().GetFunctionType(), 8);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x800) & 0x07, 0u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x906) & 0x02, 0u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x903), 0xE5u);
}

TEST_F(LevelEngineTest, FullMarksReadZeroDecibelsEachSecond)
{
    l().SetLineInterface1(0);
    const int captures = board().pulseCaptures();
    l().Start();
    // After 1500 ms the clock sits between counted seconds, so each later 1000 ms step crosses
    // exactly one.
    run(1500);
    for (int second = 1; second <= 3; ++second) {
        run(1000);
        ASSERT_EQ(l().GetElapsedSeconds(), static_cast<std::uint32_t>(second));
        EXPECT_EQ(a().GetPlusLevel(), 237);
        EXPECT_EQ(a().GetNegaLevel(), 237);
        EXPECT_EQ(a().GetLevelStand(), 237);
        EXPECT_NEAR(a().GetLeveldb(), 0.0, 1e-6);
        EXPECT_NEAR(a().GetPlusLeveldb(), 0.0, 1e-6);
        EXPECT_NEAR(a().GetNegaLeveldb(), 0.0, 1e-6);
    }
    l().Stop();
    // The count taken before Start shows one capture for each of the three counted seconds.
    EXPECT_EQ(board().pulseCaptures() - captures, 3) << "one capture per counted second";
}

TEST_F(LevelEngineTest, HalfNegativeMarksAtOneHundredTwentyOhm)
{
    l().SetLineInterface1(1);
    board().setPulseLine({.ohm120 = true, .negativePercent = 50});
    startOneSecond();
    l().Stop();
    EXPECT_EQ(a().GetLevelStand(), 300);
    EXPECT_EQ(a().GetPlusLevel(), 300);
    EXPECT_EQ(a().GetNegaLevel(), 150);
    EXPECT_NEAR(a().GetPlusLeveldb(), 0.0, 0.01);
    EXPECT_NEAR(a().GetNegaLeveldb(), -6.02, 0.01);
    EXPECT_NEAR(a().GetLeveldb(), -2.50, 0.01);

    // The same marks through a balanced monitor.
    l().SetLineInterface1(2);
    // Termination 2 with a balanced bridged line gives the same 300 standard as 120 ohm
    // termination.
    l().SetLineInterface2(1);
    startOneSecond();
    l().Stop();
    EXPECT_EQ(a().GetLevelStand(), 300);
    EXPECT_EQ(a().GetNegaLevel(), 150);
}

TEST_F(LevelEngineTest, SignalLossResetsEverySecond)
{
    startOneSecond();
    board().setE1Source(0, qv::sim::E1Source{});
    board().setPulseLine({.signal = false});
    // An empty E1 source and a flat pulse line. The 2000 ms wait gives line status time to report
    // the loss before the checks begin.
    run(2000); // the monitor sees the loss
    for (int second = 0; second < 3; ++second) {
        run(1000);
        ASSERT_NE(CLineStatus::GetLineA().GetSignalLoss(), 0u);
        // Every second under loss resets to 0.001 dB and zero volts, not just the first second.
        EXPECT_FLOAT_EQ(a().GetLeveldb(), 0.001f);
        EXPECT_FLOAT_EQ(a().GetPlusLeveldb(), 0.001f);
        EXPECT_FLOAT_EQ(a().GetNegaLeveldb(), 0.001f);
        EXPECT_EQ(a().GetPlusLevelVolts(), 0.0f);
        EXPECT_EQ(a().GetNegaLevelVolts(), 0.0f);
    }
    l().Stop();
}

TEST_F(LevelEngineTest, MissingNegativeMarksStoreNoInfiniteLevel)
{
    board().setPulseLine({.negativeMissing = true});
    startOneSecond();
    l().Stop();
    EXPECT_EQ(a().GetNegaLevel(), 0);
    EXPECT_FLOAT_EQ(a().GetNegaLeveldb(), 0.001f);
    EXPECT_TRUE(std::isfinite(a().GetLeveldb()));
    // The record stores function type 8 and one second of test time. The 0.001 dB values are
    // stored as they are; round() only steadies the text compare.
    ASSERT_EQ(l().SaveResult(QStringLiteral("L1")), 1);
    EXPECT_EQ(cli("SELECT FunctionType, TestTime FROM StorgeResult WHERE NAME='L1'"), QStringLiteral("8|1"));
    EXPECT_EQ(cli("SELECT round(NegaLeveldb, 6), round(Leveldb, 6), PlusLevel, NegaLevel, LevelStand "
                  "FROM LevelAnalysisResult "
                  "WHERE NAME='L1'"),
              QStringLiteral("0.001|0.001|237|0|237"));
}

TEST_F(LevelEngineTest, PresetsAndStoredSettings)
{
    l().SetLineInterface1(2);
    l().SetLineInterface2(1);
    ASSERT_EQ(l().SaveConfig(QStringLiteral("Mon"), 1), 1);
    EXPECT_EQ(cli("SELECT LineInterface1, LineInterface2 FROM LevelSetParam WHERE NAME='Mon' AND IsSet=1"),
              QStringLiteral("2|1"));
    EXPECT_EQ(l().IsConfigChanged(QStringLiteral("Mon")), 0);
    l().SetLineInterface2(0);
    EXPECT_EQ(l().IsConfigChanged(QStringLiteral("Mon")), 1);
    l().ApplyConfig(QStringLiteral("Mon"));
    EXPECT_EQ(l().GetLineInterface2(), 1);
    // A name with no stored preset counts as changed.
    EXPECT_EQ(l().IsConfigChanged(QStringLiteral("missing")), 1);

    startOneSecond();
    l().Stop();
    ASSERT_EQ(l().SaveResult(QStringLiteral("Rec")), 1);
    l().SetLineInterface1(0);
    l().SetLineInterface2(0);
    // The analysis is reset before the reload, so a standard of 300 afterwards can only come from
    // the stored record.
    a().Reset();
    const std::size_t mark = board().events().size();
    l().LoadResult(QStringLiteral("Rec"));
    // The event count does not change, so the reload writes nothing to the board.
    EXPECT_EQ(board().events().size(), mark) << "no register written: " << traceText();
    EXPECT_EQ(l().GetLineInterface1(), 2);
    EXPECT_EQ(l().GetLineInterface2(), 1);
    EXPECT_EQ(a().GetLevelStand(), 300);
    EXPECT_EQ(l().GetElapsedSeconds(), 1u);
    EXPECT_EQ(l().DeleteConfig(QStringLiteral("Mon")), 1);
}

} // namespace
