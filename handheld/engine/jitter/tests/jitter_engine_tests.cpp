// The jitter test end to end on the simulated board and a virtual clock:
// activated through the module manager, the generator's jitter on a looped
// line A comes back through DSP program 3 into the jitter analysis; the start
// pulse and the DSP commands; the stored result and its settings.
#include "CE1Line.h"
#include "CJitterAnalysis.h"
#include "CJitterFunction.h"
#include "CJitterGenerator.h"
#include "CLineStatus.h"
#include "CTestFunctionManager.h"
#include "SettingsRows.h"
#include "recording_engine.h"

#include <memory>

using qv::DspCommand;

namespace {

// Each test gets a fresh manager with the jitter function activated on an HDB3 line. TearDown
// drops the manager before the base fixture's own teardown runs.
class JitterEngineTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        jitter_ = static_cast<CJitterFunction*>(manager_->SelectModuleManager().ActivateJitter());
        ASSERT_NE(jitter_, nullptr);
        j().SetHDB3AIM(0); // HDB3
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CJitterFunction& j() { return *jitter_; }
    CJitterAnalysis& analysis() { return *j().GetJitterAnalysis(); }
    // The frequency is set first and the amplitude second. Each setter runs Apply, so the second
    // call writes the table with both new values.
    void generate(double hz, double ui)
    {
        j().GetGenerator()->SetFrequency(hz);
        j().GetGenerator()->SetAmplitude(ui);
    }
    // Counts the recorded DSP commands of one kind over the whole run, not only since a mark.
    int commandsOf(std::uint16_t kind)
    {
        int n = 0;
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            n += c.kind == kind ? 1 : 0;
        return n;
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CJitterFunction* jitter_ = nullptr;
};

TEST_F(JitterEngineTest, ActivationLoadsTheJitterProgram)
{
    EXPECT_EQ(board().dspProgram(), 3);
    EXPECT_EQ(board().dspWord(0x3A00), 5);
    EXPECT_EQ(manager_->GetActiveFunctionType(), 7);
}

TEST_F(JitterEngineTest, TheGeneratorsJitterComesBackOnTheLoop)
{
    // At 50 kHz, mask A's 40000-100000 band allows 0.6 UI, so a stored amplitude at or below that
    // is left unchanged and 1 is returned.
    ASSERT_EQ(j().GetGenerator()->ClampAmplitudeMaskA(50000), 1) << "0.6 UI allowed at 50 kHz";
    generate(50000, 0.5);
    j().SetHitThreshold(15);
    j().Start();
    // 8500 ms of virtual time covers the settling seconds and a few readings.
    run(8500);
    ASSERT_EQ(analysis().HasResult(), 1);
    // 0.5 UI peak-to-peak reads about 50, since 96 steps read 100. 50 / 10 = 5 is not above the
    // threshold of 15, so there is no hit second.
    EXPECT_NEAR(analysis().GetCurPeakPeak(), 50, 3);
    EXPECT_NEAR(analysis().GetCurPlusPeak(), 50, 8);
    EXPECT_EQ(analysis().GetTotalHitSecs(), 0u);
    EXPECT_GT(analysis().GetTotalHitFreeSecs(), 0u);
    j().Stop();

    generate(2000, 0.5);
    j().Start();
    run(8500);
    ASSERT_EQ(analysis().HasResult(), 1);
    EXPECT_NEAR(analysis().GetCurPeakPeak(), 50, 3);
    EXPECT_LT(analysis().GetCurPlusPeak(), 10) << "below the 18 kHz filter edge";
    j().Stop();
}

TEST_F(JitterEngineTest, StartPulsesBeforeCommandSixOnce)
{
    const std::size_t mark = board().events().size();
    j().Start();
    std::int64_t pulseOn = -1;
    std::int64_t pulseOff = -1;
    const auto events = board().events();
    // Bit 0x08 of page register 0x906 is the start pulse. The first write that sets it marks the
    // start, and the first later write that clears it marks the end, 50 ms on.
    for (std::size_t i = mark; i < events.size(); ++i)
        if (const auto* w = std::get_if<qv::BusWrite>(&events[i]);
            w && w->block == qv::BusBlock::Page && w->offset == 0x906) {
            if ((w->value & 0x08) != 0 && pulseOn < 0)
                pulseOn = w->atMs;
            else if ((w->value & 0x08) == 0 && pulseOn >= 0 && pulseOff < 0)
                pulseOff = w->atMs;
        }
    ASSERT_GE(pulseOn, 0) << traceText();
    ASSERT_GE(pulseOff, 0) << traceText();
    EXPECT_EQ(pulseOff - pulseOn, 50);
    const auto commands = board().eventsOf<DspCommand>();
    ASSERT_EQ(commandsOf(6), 1);
    // Command 6 must not go out before the pulse has ended.
    for (const DspCommand& c : commands)
        if (c.kind == 6)
            EXPECT_GE(c.atMs, pulseOff);
    j().Start();
    EXPECT_EQ(commandsOf(6), 1) << "a second Start sends nothing";
    j().Stop();
    // Like Start, a repeated Stop sends nothing more.
    j().Stop();
    EXPECT_EQ(commandsOf(7), 1);
    EXPECT_FALSE(j().IsStarted());
}

TEST_F(JitterEngineTest, SignalLossReachesTheStatus)
{
    // A default-constructed source leaves line A without a signal. The line status reports this,
    // and the analysis has no result.
    qv::sim::E1Source none;
    board().setE1Source(0, none);
    j().Start();
    run(3000);
    EXPECT_NE(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    EXPECT_EQ(analysis().HasResult(), 0);
    j().Stop();
}

TEST_F(JitterEngineTest, SavedResultKeepsItsSettingsAndLoadsThemWithoutRegisters)
{
    generate(50000, 0.5);
    j().SetHitThreshold(15);
    j().Start();
    run(8500);
    j().Stop();
    ASSERT_EQ(j().SaveResult(QStringLiteral("J1")), 1);
    EXPECT_EQ(cli("SELECT COUNT(*) FROM JitterAnalysisResult WHERE NAME='J1'"), QStringLiteral("1"));
    // The stored settings row keeps the generator's 50000 Hz and the threshold of 15, with IsSet
    // 0.
    EXPECT_EQ(cli("SELECT Freq, HitThreshold, IsSet FROM JitterSetParam WHERE NAME='J1'"),
              QStringLiteral("50000|15|0"));
    const std::uint16_t peak = analysis().GetTotalPeakPeak();
    ASSERT_GT(peak, 0);

    // Other settings and a reset analysis are put in place, so the loads below have something to
    // restore.
    generate(3000, 1);
    analysis().Reset();
    const std::size_t mark = board().events().size();
    j().LoadResultSettings(QStringLiteral("J1"));
    j().LoadResult(QStringLiteral("J1"));
    EXPECT_DOUBLE_EQ(j().GetGenerator()->GetFrequency(), 50000);
    EXPECT_DOUBLE_EQ(j().GetGenerator()->GetAmplitude(), 0.5);
    EXPECT_EQ(j().GetHitThreshold(), 15);
    EXPECT_EQ(analysis().GetTotalPeakPeak(), peak);
    const auto events = board().events();
    // Loading must restore the values without touching the board, so no bus write may follow the
    // mark.
    for (std::size_t i = mark; i < events.size(); ++i)
        EXPECT_FALSE(std::holds_alternative<qv::BusWrite>(events[i]))
            << "no register written: " << traceText();
}

TEST_F(JitterEngineTest, PresetsRoundTripAndLeaveOutTheIdleWord)
{
    generate(8000, 2);
    j().SetHitThreshold(30);
    ASSERT_EQ(j().SaveConfig(QStringLiteral("P"), 1), 1);
    EXPECT_EQ(j().ConfigExists(QStringLiteral("P")), 1);
    // IsConfigChanged returns 0 while the live settings match the preset, and 1 once the frequency
    // differs.
    EXPECT_EQ(j().IsConfigChanged(QStringLiteral("P")), 0);
    generate(9000, 2);
    EXPECT_EQ(j().IsConfigChanged(QStringLiteral("P")), 1);
    j().ApplyConfig(QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(j().GetGenerator()->GetFrequency(), 8000);
    EXPECT_EQ(j().IsConfigChanged(QStringLiteral("P")), 0);
    // TxIdleWord is left out of the comparison, so changing it in the row alone still reads as
    // unchanged.
    cli("UPDATE JitterSetParam SET TxIdleWord=77 WHERE NAME='P'");
    EXPECT_EQ(j().IsConfigChanged(QStringLiteral("P")), 0);
    // A preset without a frequency switches the output off.
    cli("UPDATE JitterSetParam SET Freq=NULL WHERE NAME='P'");
    const std::size_t mark = board().events().size();
    j().ApplyConfig(QStringLiteral("P"));
    EXPECT_EQ(j().GetGenerator()->GetFrequency(), 0.0);
    const auto events = board().events();
    bool off = false;
    // off ends up as the state of bit 1 in the last 0x807 write, the output enable that Apply
    // clears when the frequency is 0.
    for (std::size_t i = mark; i < events.size(); ++i)
        if (const auto* w = std::get_if<qv::BusWrite>(&events[i]); w && w->offset == 0x807)
            off = (w->value & 0x02) == 0;
    EXPECT_TRUE(off);
    EXPECT_EQ(j().DeleteConfig(QStringLiteral("P")), 1);
    EXPECT_EQ(j().ConfigExists(QStringLiteral("P")), 0);
}

} // namespace
