// The monitoring and through tests end to end on the simulated board and a
// virtual clock: activated through the module manager, the parent applies
// its settings to the channels it drives, merges their status for the LEDs,
// and stores and loads both channels' records.
#include "CBaseAnalysis.h"
#include "CE1Line.h"
#include "CE1LinePairFunction.h"
#include "CE1ReceiveChannel.h"
#include "CEventLogAnalysis.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CM2100Analysis.h"
#include "CTestFunctionManager.h"
#include "recording_engine.h"

#include <memory>
#include <string>
#include <vector>

using qv::DspCommand;
using qv::sim::E1Impairments;
using qv::sim::E1Source;

namespace {

// A source of kind External sending the given framing, for setE1Source.
E1Source external(std::uint8_t framing)
{
    E1Source s;
    s.kind = E1Source::Kind::External;
    s.framing = framing;
    return s;
}

// Each test gets a fresh module manager, which is destroyed before the base fixture tears down, in
// the reverse of SetUp's order.
class LinePairTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    // Activation goes through the module manager, and the cast checks that the active engine is
    // the monitoring kind.
    CHizThroughFunction& monitoring()
    {
        auto* e = dynamic_cast<CHizThroughFunction*>(manager_->SelectModuleManager().ActivateHizThrough());
        EXPECT_NE(e, nullptr);
        return *e;
    }
    CThroughFunction& through()
    {
        auto* e = dynamic_cast<CThroughFunction*>(manager_->SelectModuleManager().ActivateThrough());
        EXPECT_NE(e, nullptr);
        return *e;
    }
    // Both lines framed alike from an outside source.
    void sources(std::uint8_t framing)
    {
        board().setE1Source(0, external(framing));
        board().setE1Source(1, external(framing));
    }
    // Counts the DSP commands whose mailbox text starts with prefix; rfind from position 0 matches
    // only at the start.
    int count(const std::string& prefix)
    {
        int n = 0;
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            n += qv::mailboxText(c).rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // The enabled event kinds of a channel's log, in ascending order from 1 to the flag count.
    std::vector<int> kinds(CE1ReceiveChannel& c)
    {
        std::vector<int> on;
        for (int kind = 1; kind <= CEventLog::kKindFlagCount; ++kind)
            if (c.GetEventLog()->GetLog().GetKindFlag(kind))
                on.push_back(kind);
        return on;
    }

    std::unique_ptr<CTestFunctionManager> manager_;
};

} // namespace

TEST_F(LinePairTest, EachParentHoldsItsChannelsAndTheirAnalysesInOrder)
{
    CHizThroughFunction& m = monitoring();
    EXPECT_EQ(manager_->GetActiveFunctionType(), 1);
    EXPECT_EQ(m.GetFunctionType(), 1);
    // The parent's reader is the combined one, while the channels keep line A's and line B's.
    EXPECT_EQ(m.GetStatusReader(), &CLineStatus::GetCombined());
    EXPECT_TRUE(m.IsMonitorRunning());
    EXPECT_EQ(m.GetDualStatus(), 0u);
    CE1ReceiveChannel& a = *m.GetChannelA();
    CE1ReceiveChannel& b = *m.GetChannelB();
    EXPECT_EQ(&a, &CHizThroughChannelFunction::GetInstance1());
    EXPECT_EQ(&b, &CHizThroughChannelFunction::GetInstance2());
    EXPECT_EQ(a.GetFunctionType(), 1);
    EXPECT_EQ(a.GetStatusReader(), &CLineStatus::GetLineA());
    EXPECT_EQ(b.GetStatusReader(), &CLineStatus::GetLineB());
    EXPECT_EQ(a.GetLine(), &CE1Line::GetLineA());
    EXPECT_EQ(b.GetLine(), &CE1Line::GetLineB());
    EXPECT_EQ(a.GetBaseAnalysis(), &CBaseAnalysis::GetInstance1());
    EXPECT_EQ(b.GetBaseAnalysis(), &CBaseAnalysis::GetInstance2());
    EXPECT_EQ(a.GetM2100Analysis(), &CM2100Analysis::GetInstance1());
    EXPECT_EQ(b.GetM2100Analysis(), &CM2100Analysis::GetInstance2());
    EXPECT_EQ(a.GetEventLog(), &CEventLogAnalysis::GetInstance1());
    EXPECT_EQ(b.GetEventLog(), &CEventLogAnalysis::GetInstance2());
    EXPECT_EQ(a.GetFrameAnalysis(), &CFrameAnalysis::GetInstance1());
    EXPECT_EQ(b.GetFrameAnalysis(), &CFrameAnalysis::GetInstance2());
    EXPECT_EQ(board().fpgaImage(), 0);
    EXPECT_EQ(board().dspProgram(), 0);

    CThroughFunction& t = through();
    EXPECT_EQ(manager_->GetActiveFunctionType(), 2);
    // Activating the through engine stops the monitoring engine's monitor, so only one monitor
    // runs.
    EXPECT_FALSE(m.IsMonitorRunning());
    EXPECT_TRUE(t.IsMonitorRunning());
    EXPECT_EQ(t.GetFunctionType(), 2);
    EXPECT_EQ(t.GetChannelA(), &CThroughChannelFunction::GetInstance1());
    EXPECT_EQ(t.GetChannelB(), &CThroughChannelFunction::GetInstance2());
    EXPECT_EQ(t.GetChannelA()->GetFunctionType(), 2);
    // The channel 1 objects are the terminal engine's.
    EXPECT_EQ(t.GetChannelA()->GetM2100Analysis(), a.GetM2100Analysis());
}

TEST_F(LinePairTest, FramingReachesTheDrivenLinesAndTheirAnalyses)
{
    CHizThroughFunction& m = monitoring();
    // Monitoring drives both channels, so both lines and all three analyses of each take the
    // framing.
    m.SetFrameType(CE1Line::kPcm30Crc);
    for (CE1ReceiveChannel* c : {m.GetChannelA(), m.GetChannelB()}) {
        EXPECT_EQ(c->GetLine()->GetFraming(), CE1Line::kPcm30Crc);
        EXPECT_EQ(c->GetM2100Analysis()->GetFrameType(), CE1Line::kPcm30Crc);
        EXPECT_EQ(c->GetFrameAnalysis()->GetFrameType(), CE1Line::kPcm30Crc);
        EXPECT_EQ(c->GetBaseAnalysis()->GetFrameType(), CE1Line::kPcm30Crc);
    }
    m.SetHDB3AIM(1);
    // The line code reaches line B because monitoring drives both lines.
    EXPECT_EQ(CE1Line::GetLineB().GetLineCode(), 1);
    // Monitoring puts both receivers at high impedance (GPH5 line A, GPH4 line B).
    m.SetLineInterface1(0);
    EXPECT_TRUE(board().pinLevel(qv::gpioPin('H', 5)));
    EXPECT_TRUE(board().pinLevel(qv::gpioPin('H', 4)));

    CThroughFunction& t = through();
    // Through drives channel 1 only, so line A changes and line B keeps the framing set above.
    t.SetFrameType(CE1Line::kPcm31Crc);
    EXPECT_EQ(CE1Line::GetLineA().GetFraming(), CE1Line::kPcm31Crc);
    EXPECT_EQ(CE1Line::GetLineB().GetFraming(), CE1Line::kPcm30Crc) << "line B keeps its framing";
    EXPECT_EQ(t.GetFrameType(), CE1Line::kPcm31Crc);
    // With the same code 0, the through channel's line use terminates line A.
    t.SetLineInterface1(0);
    EXPECT_FALSE(board().pinLevel(qv::gpioPin('H', 5))) << "line A terminated for through";
    EXPECT_TRUE(board().pinLevel(qv::gpioPin('H', 4))) << "line B untouched";
}

TEST_F(LinePairTest, MonitoringMergesBothLinesAndThroughCopiesLineA)
{
    sources(CE1Line::kPcm30);
    CHizThroughFunction& m = monitoring();
    // Dual status on, so line B is read and its faults reach the combined status.
    m.SetDualStatus(1);
    m.SetFrameType(CE1Line::kPcm30);
    E1Impairments ais;
    ais.ais = true;
    board().setE1Impairments(0, ais);
    board().setE1Source(1, external(CE1Line::kUnframed)); // no frame alignment to find
    run(3000);
    // AIS on line A and frame loss on unframed line B each appear combined through the OR merge.
    const CLineStatus& combined = CLineStatus::GetCombined();
    EXPECT_NE(combined.GetAis(), 0u);
    EXPECT_NE(CLineStatus::GetLineB().GetFrameLoss(), 0u);
    EXPECT_NE(combined.GetFrameLoss(), 0u);

    // FAS errors on line A only: a presence flag for monitoring.
    sources(CE1Line::kPcm30);
    board().setE1Impairments(0, E1Impairments{});
    E1Impairments fas;
    fas.fasErrors = 7;
    board().setE1Impairments(0, fas);
    run(3000);
    // 7 FAS errors on line A and none on B merge into a flag of 1.
    EXPECT_EQ(CLineStatus::GetLineA().GetFasErrors(), 7);
    EXPECT_EQ(CLineStatus::GetLineB().GetFasErrors(), 0);
    EXPECT_EQ(combined.GetFasErrors(), 1);

    // Without the second line, line B stays clear whatever it receives.
    board().setE1Impairments(1, ais);
    // With dual status off, line B is cleared on each refresh; line A lost its AIS when its
    // impairments were replaced, so the combined AIS is 0.
    m.SetDualStatus(0);
    run(2000);
    EXPECT_EQ(CLineStatus::GetLineB().GetAis(), 0u);
    EXPECT_EQ(combined.GetAis(), 0u);

    // Through copies line A's count, so the combined value is 7 rather than 1.
    through().SetFrameType(CE1Line::kPcm30);
    run(3000);
    EXPECT_EQ(combined.GetFasErrors(), 7);
}

TEST_F(LinePairTest, FasErrorsOnLineBCountOnChannelTwoOnly)
{
    sources(CE1Line::kPcm30);
    CHizThroughFunction& m = monitoring();
    m.SetDualStatus(1);
    m.SetFrameType(CE1Line::kPcm30);
    // Period 0 is 60 s, so the 60 s run below closes a log record.
    m.SetPeriodMode(0);
    run(3000);
    m.Start();
    run(1500);
    E1Impairments fas;
    fas.fasErrors = 30;
    // 30 FAS errors a second, on line B only, for five seconds.
    board().setE1Impairments(1, fas);
    run(5000);
    board().setE1Impairments(1, E1Impairments{});
    run(1000);
    const CM2100Analysis& b = *m.GetChannelB()->GetM2100Analysis();
    const CM2100Analysis& a = *m.GetChannelA()->GetM2100Analysis();
    // Each of the five seconds counts as errored and severely errored on channel 2; channel 1 has
    // none.
    EXPECT_EQ(b.GetRxSES(), 5u);
    EXPECT_EQ(b.GetRxES(), 5u);
    EXPECT_EQ(a.GetRxSES() + a.GetRxES(), 0u);
    run(60000);
    m.Stop();
    ASSERT_GE(m.GetChannelB()->GetEventLog()->GetLog().GetRecordCount(), 1);
    // 30 errors a second for five seconds total 150 in the record.
    EXPECT_EQ(m.GetChannelB()->GetEventLog()->GetLog().GetFirstRecord()->GetFASError(), 150u);
    EXPECT_EQ(m.GetChannelA()->GetEventLog()->GetLog().GetRecordCount(), 0);
}

TEST_F(LinePairTest, StartSetsTheEventKindsOfTheFramingOnEachChannel)
{
    struct Case {
        std::uint8_t framing;
        std::vector<int> kinds;
    };
    // Every list is the three always-on kinds plus the framing's kinds; one channel runs the cases
    // in turn, so kinds left over from the previous case would show.
    const Case cases[] = {
        {CE1Line::kUnframed, {1, 3, 12}},
        {CE1Line::kPcm30, {1, 3, 7, 8, 10, 11, 12, 13}},
        {CE1Line::kPcm30Crc, {1, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {CE1Line::kPcm31Crc, {1, 3, 7, 9, 10, 12, 13, 14, 15}},
        {CE1Line::kPcm31, {1, 3, 7, 10, 12, 13}},
    };
    CHizThroughFunction& m = monitoring();
    for (const Case& c : cases) {
        m.SetFrameType(c.framing);
        m.Start();
        EXPECT_EQ(kinds(*m.GetChannelA()), c.kinds) << int(c.framing);
        EXPECT_EQ(kinds(*m.GetChannelB()), c.kinds) << int(c.framing);
        m.Stop();
    }
}

TEST_F(LinePairTest, AMonitoringRecordHoldsOneSettingsRowAndBothChannels)
{
    sources(CE1Line::kPcm31);
    CHizThroughFunction& m = monitoring();
    m.SetFrameType(CE1Line::kPcm31);
    m.Start();
    run(4500);
    m.Stop();
    ASSERT_EQ(m.GetChannelA()->GetElapsedSeconds(), 3u);
    ASSERT_EQ(m.SaveResult(QStringLiteral("M1")), 1);
    // One result row with function type 1 and 3 seconds, one settings row carrying PCM31's code
    // with IsSet 0, and one M2100 row per channel.
    EXPECT_EQ(cli("SELECT FunctionType, TestTime FROM StorgeResult WHERE NAME='M1'"), QStringLiteral("1|3"));
    EXPECT_EQ(cli("SELECT LineInterface1, HDB3AIM, FrameType, IsSet FROM HizThroughSetParam WHERE NAME='M1'"),
              QStringLiteral("0|0|4|0"));
    EXPECT_EQ(cli("SELECT MainCHI FROM M2100AnalysisResult WHERE NAME='M1' ORDER BY MainCHI"),
              QStringLiteral("0\n1"));

    // Loaded back after other settings: both channels' time and kinds.
    m.SetFrameType(CE1Line::kUnframed);
    m.GetChannelA()->SetElapsedSeconds(0);
    m.GetChannelB()->SetElapsedSeconds(0);
    // Loading overrides the unframed setting and the zeroed times on both channels and on the
    // parent.
    m.LoadResult(QStringLiteral("M1"));
    for (CE1ReceiveChannel* c : {m.GetChannelA(), m.GetChannelB()}) {
        EXPECT_EQ(c->GetElapsedSeconds(), 3u);
        EXPECT_EQ(c->GetFrameType(), CE1Line::kPcm31);
        EXPECT_EQ(kinds(*c), (std::vector<int>{1, 3, 7, 10, 12, 13}));
    }
    EXPECT_EQ(m.GetElapsedSeconds(), 3u);
}

TEST_F(LinePairTest, AThroughRecordHoldsChannelOneOnly)
{
    sources(CE1Line::kPcm30);
    CThroughFunction& t = through();
    t.SetFrameType(CE1Line::kPcm30);
    t.Start();
    run(3500);
    t.Stop();
    // Channel 2 never starts in a through test.
    EXPECT_FALSE(t.GetChannelB()->IsRunning());
    ASSERT_EQ(t.SaveResult(QStringLiteral("T1")), 1);
    EXPECT_EQ(cli("SELECT FunctionType, TestTime FROM StorgeResult WHERE NAME='T1'"), QStringLiteral("2|2"));
    // One settings row and a single M2100 row: channel 2's analyses are not stored.
    EXPECT_EQ(cli("SELECT COUNT(*) FROM HizThroughSetParam WHERE NAME='T1'"), QStringLiteral("1"));
    EXPECT_EQ(cli("SELECT MainCHI FROM M2100AnalysisResult WHERE NAME='T1'"), QStringLiteral("1"));
    t.GetChannelA()->SetElapsedSeconds(0);
    t.SetFrameType(CE1Line::kUnframed);
    t.LoadResult(QStringLiteral("T1"));
    EXPECT_EQ(t.GetChannelA()->GetElapsedSeconds(), 2u);
    // Loading restores PCM30's eight kinds on channel 1.
    EXPECT_EQ(kinds(*t.GetChannelA()), (std::vector<int>{1, 3, 7, 8, 10, 11, 12, 13}));
}

TEST_F(LinePairTest, PresetsAreOneRowFromChannelOne)
{
    CHizThroughFunction& m = monitoring();
    m.SetLineInterface1(1);
    m.SetFrameType(CE1Line::kPcm30Crc);
    const QString name = QStringLiteral("P");
    EXPECT_EQ(m.ConfigExists(name), 0);
    // A name with no row reads as not existing (0) and changed (1).
    EXPECT_EQ(m.IsConfigChanged(name), 1) << "a missing preset differs";
    // Saved from channel 1's settings as one row, not one per line.
    m.SaveConfig(name, 1);
    EXPECT_EQ(m.ConfigExists(name), 1);
    EXPECT_EQ(m.IsConfigChanged(name), 0);
    EXPECT_EQ(cli("SELECT COUNT(*) FROM HizThroughSetParam WHERE NAME='P'"), QStringLiteral("1"));
    m.SetFrameType(CE1Line::kPcm31);
    EXPECT_EQ(m.IsConfigChanged(name), 1);
    m.ApplyConfig(name);
    // Applying the preset reaches line B as well, and the monitor keeps running.
    EXPECT_EQ(CE1Line::GetLineB().GetFraming(), CE1Line::kPcm30Crc);
    EXPECT_EQ(CE1Line::GetLineB().GetTermination(), 1);
    EXPECT_TRUE(m.IsMonitorRunning());
    // A missing preset changes nothing.
    m.ApplyConfig(QStringLiteral("none"));
    // The missing preset leaves the PCM30 with CRC framing just applied.
    EXPECT_EQ(m.GetFrameType(), CE1Line::kPcm30Crc);
    QStringList names;
    m.ListConfigNames(names);
    EXPECT_TRUE(names.contains(name));
    EXPECT_EQ(m.DeleteConfig(name), 1);
    EXPECT_EQ(m.ConfigExists(name), 0);
}

TEST_F(LinePairTest, AutoDetectFramingSkipsALineWithoutSignal)
{
    // A default source on line A, which the status then shows as signal loss.
    board().setE1Source(0, E1Source{});
    CHizThroughFunction& m = monitoring();
    m.SetFrameType(CE1Line::kPcm31);
    // Line B's framing is set on the line directly, so the copy from channel 1 shows.
    CE1Line::GetLineB().SetFraming(CE1Line::kPcm30);
    run(2000);
    ASSERT_NE(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    board().clearTrace();
    // Signal loss makes channel 1 skip the search: the result is 0, no command with the counted
    // prefix is sent, and line B still takes channel 1's PCM31.
    EXPECT_EQ(m.AutoDetectFraming(), 0);
    EXPECT_EQ(count("R1 48"), 0) << "no framing trial: " << traceText();
    EXPECT_EQ(CE1Line::GetLineB().GetFraming(), CE1Line::kPcm31) << "channel 2 gets channel 1's framing";
    EXPECT_TRUE(m.IsMonitorRunning());
}

TEST_F(LinePairTest, AutoDetectFramingFindsTheSourcesFramingOnBothLines)
{
    // Only line A has a framed source; line B gets the found framing by copy, not by its own
    // search.
    board().setE1Source(0, external(CE1Line::kPcm31Crc));
    CHizThroughFunction& m = monitoring();
    m.SetFrameType(CE1Line::kUnframed);
    run(2000);
    // As the configuration pop-up asks for it.
    ActiveEngine& asked = m;
    // Called through the base type, as the pop-up calls it, so the override runs.
    EXPECT_EQ(asked.AutoConfigure(AutoConfigKind::HizThrough), 1);
    for (CE1ReceiveChannel* c : {m.GetChannelA(), m.GetChannelB()}) {
        EXPECT_EQ(c->GetFrameType(), CE1Line::kPcm31Crc);
        EXPECT_EQ(c->GetM2100Analysis()->GetFrameType(), CE1Line::kPcm31Crc);
    }
    EXPECT_TRUE(m.IsMonitorRunning());
}

TEST_F(LinePairTest, TheThroughSearchRunsTwice)
{
    board().setE1Source(0, external(CE1Line::kPcm30));
    CThroughFunction& t = through();
    t.SetFrameType(CE1Line::kUnframed);
    run(2000);
    board().clearTrace();
    ActiveEngine& asked = t;
    EXPECT_EQ(asked.AutoConfigure(AutoConfigKind::Through), 1);
    const int throughTrials = count("R1 48");
    EXPECT_EQ(t.GetFrameType(), CE1Line::kPcm30);

    CHizThroughFunction& m = monitoring();
    m.SetFrameType(CE1Line::kUnframed);
    run(2000);
    board().clearTrace();
    EXPECT_EQ(m.AutoDetectFraming(), 1);
    EXPECT_GT(count("R1 48"), 0) << traceText();
    // Through channels search twice and monitoring channels once, so the through count is double.
    EXPECT_EQ(throughTrials, 2 * count("R1 48")) << "the same search, twice";
}
