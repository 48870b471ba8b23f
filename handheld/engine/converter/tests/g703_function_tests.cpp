// The G.703 co-directional engine on the simulated board: a looped port
// counted bit by bit, the port's alarms through the status reader, the event
// kinds, the pattern search, presets and a stored result's settings, and the
// activation that always downloads the DSP program.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CErrorInsertion.h"
#include "CEventLogAnalysis.h"
#include "CG703Function.h"
#include "CG821Analysis.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "CTestFunctionManager.h"
#include "recording_engine.h"

#include <memory>
#include <vector>

using qv::BusBlock;
using qv::sim::G703Port;

namespace {

class G703FunctionTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        engine_ = std::make_unique<CG703Function>();
        // The port's bits follow the simulated port from now on.
        board().setG703Port(G703Port{});
    }
    void TearDown() override
    {
        engine_.reset();
        StoredEngineTest::TearDown();
    }
    CG703Function& engine() { return *engine_; }
    // Hardware first, then the current settings; the event-kind test skips this because OnStart
    // alone chooses the kinds.
    void activate()
    {
        engine().SetupHardware();
        engine().LoadCurrentConfig();
    }
    // The kinds the event log has enabled.
    static std::vector<int> enabledKinds()
    {
        const CEventLog& log = CEventLogAnalysis::GetInstance1().GetLog();
        std::vector<int> kinds;
        for (int k = 1; k <= CEventLog::kKindFlagCount; ++k)
            if (log.GetKindFlag(k))
                kinds.push_back(k);
        return kinds;
    }

  private:
    std::unique_ptr<CG703Function> engine_;
};

} // namespace

TEST_F(G703FunctionTest, ALoopedPortCountsSixtyFourKilobitsWithoutErrors)
{
    activate();
    engine().SetPattern(4, 0); // 2^9-1
    engine().SetPolarity(0);
    engine().SetErrorMode(CErrorInsertion::kSingle);
    engine().StartMonitor();
    engine().Start();
    run(6000);
    const CBitErrorStat& bits = CBaseAnalysis::GetInstance1().GetBitErrors();
    ASSERT_GE(bits.GetElapsedSeconds(), 5u);
    // A co-directional port carries 64000 bit/s, so each second counts 64000 units and the total
    // is 64000 times the elapsed seconds; 5 seconds, for example, give 320000.
    EXPECT_EQ(bits.GetUnits(), 64000u);
    EXPECT_EQ(bits.GetTotalUnits(), 64000u * bits.GetElapsedSeconds());
    EXPECT_EQ(bits.GetTotalErrors(), 0u);
    EXPECT_EQ(CG821Analysis::GetInstance().GetES(), 0u);
    EXPECT_EQ(CSignalAnalysis::GetInstance1().GetFrequency(), 64000u);
    EXPECT_EQ(CSignalAnalysis::GetInstance1().GetNominalFrequency(), 64000u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetSignalLossSeconds(), 0u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetPatternLossSeconds(), 0u);

    // The single-error key: one bit error, one errored second.
    engine().InsertSingleError();
    run(3000);
    engine().Stop();
    engine().StopMonitor();
    EXPECT_EQ(bits.GetTotalErrors(), 1u);
    EXPECT_EQ(CG821Analysis::GetInstance().GetES(), 1u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetErrorsSeconds(), 1u);
}

TEST_F(G703FunctionTest, ThePortsConditionsReachTheStatusReader)
{
    activate();
    // Octet timing on, so the octet-loss case gets reported.
    engine().SetOctet(1);
    CLineStatus& status = CLineStatus::GetLineA();
    struct Case {
        const char* name;
        G703Port port;
        std::uint32_t signalLoss, ais, octetLoss, patternLoss;
    };
    G703Port noSignal, ais, noOctets, farEnd;
    noSignal.signal = false;
    ais.ais = true;
    noOctets.octetTiming = false;
    farEnd.looped = false;
    farEnd.farPattern = qv::sim::listPattern(3, false); // not the 2^23-1 sent
    // Each case swaps the port, runs two seconds and then ticks UpdateStatus; pattern loss is
    // compared as an exact value, the other conditions only as set or clear.
    const Case cases[] = {
        {"looped", G703Port{}, 0, 0, 0, 0},
        // Signal loss hides everything else.
        {"no signal", noSignal, 1, 0, 0, 0},
        {"AIS", ais, 0, 1, 0, 0},
        {"octet timing lost", noOctets, 0, 0, 1, 0},
        {"another pattern", farEnd, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        board().setG703Port(c.port);
        run(2000);
        engine().UpdateStatus();
        EXPECT_EQ(status.GetSignalLoss() != 0, c.signalLoss != 0) << c.name;
        EXPECT_EQ(status.GetAis() != 0, c.ais != 0) << c.name;
        EXPECT_EQ(status.GetOctetLoss() != 0, c.octetLoss != 0) << c.name;
        EXPECT_EQ(status.GetPatternLoss(), c.patternLoss) << c.name;
    }
    // Octet timing off: its loss is never reported.
    engine().SetOctet(0);
    board().setG703Port(noOctets);
    // There is no run before this tick: with timing off the octet loss stays clear even though the
    // port has lost it.
    engine().UpdateStatus();
    EXPECT_EQ(status.GetOctetLoss(), 0u);
    // The clock slips the DSP counts, low 16 bits.
    board().setG703Port(G703Port{});
    // Three slips from the simulated DSP show unchanged after two seconds.
    board().setClockSlips(3);
    run(2000);
    engine().UpdateStatus();
    EXPECT_EQ(status.GetClockSlip(), 3u);
}

TEST_F(G703FunctionTest, OctetLossIsAnEventKindOnlyWithOctetTiming)
{
    // No activate here: OnStart alone must choose the kinds from the octet flag.
    for (const std::uint8_t octet : {0, 1}) {
        engine().SetOctet(octet);
        engine().OnStart();
        // Without octet timing the kinds are 1, 3, 4, 5 and 16; with it kind 6 is added.
        std::vector<int> expected = {1, 3, 4, 5, 16};
        if (octet)
            expected = {1, 3, 4, 5, 6, 16};
        EXPECT_EQ(enabledKinds(), expected) << "octet " << int(octet);
    }
}

TEST_F(G703FunctionTest, ThePatternIsSearchedOnlyWithASignal)
{
    activate();
    engine().SetPattern(2, 0);
    engine().StartMonitor();
    G703Port noSignal;
    noSignal.signal = false;
    board().setG703Port(noSignal);
    // 1.5 seconds, so line A's status shows the signal loss before the search is asked for.
    run(1500);
    ASSERT_NE(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    board().clearTrace();
    // Under signal loss the search returns 0 at once: no DSP command, no probe of 0x902, the
    // monitor still running and the pattern left at 2.
    EXPECT_EQ(engine().AutoDetectPattern(), 0);
    EXPECT_TRUE(engine().IsMonitorRunning());
    EXPECT_TRUE(board().eventsOf<qv::DspCommand>().empty()) << "nothing searched";
    EXPECT_TRUE(board().writesTo(BusBlock::Page, 0x902).empty()) << "octet timing not probed";
    EXPECT_EQ(engine().GetPattern(), 2);

    // With the signal back the looped pattern is found, octet timing kept.
    board().setG703Port(G703Port{});
    run(1500);
    // With the signal back the looped pattern is found and octet timing ends on; two more seconds
    // then show no pattern loss.
    EXPECT_EQ(engine().AutoDetectPattern(), 1);
    EXPECT_TRUE(engine().IsMonitorRunning());
    EXPECT_EQ(engine().GetOctet(), 1);
    run(2000);
    EXPECT_EQ(CLineStatus::GetLineA().GetPatternLoss(), 0u);
    engine().StopMonitor();
}

TEST_F(G703FunctionTest, EveryActivationDownloadsTheDspProgram)
{
    CTestFunctionManager manager(MakeProgramEngine);
    // Two activations in a row, and each must download DSP program 0 exactly once; the second does
    // not rely on the first one's download.
    for (int i = 0; i < 2; ++i) {
        board().clearTrace();
        CTestFunction* g703 = manager.ActivateG703();
        ASSERT_NE(g703, nullptr);
        EXPECT_EQ(g703->GetFunctionType(), 10);
        EXPECT_TRUE(g703->IsMonitorRunning());
        const auto downloads = board().eventsOf<qv::DspDownload>();
        ASSERT_EQ(downloads.size(), 1u) << "activation " << i;
        EXPECT_EQ(downloads.front().program, 0);
        // Each activation sets routing 1, 0x903 bit 5 and 0x901 bit 7.
        EXPECT_EQ(board().stored(BusBlock::Page, 0x900) & 0x0F, 1u);
        EXPECT_EQ(board().stored(BusBlock::Page, 0x903) & 0x20, 0x20u) << "the G.703 port in use";
        EXPECT_EQ(board().stored(BusBlock::Page, 0x901) & 0x80, 0x80u);
        manager.DeactivateAll();
    }
}

TEST_F(G703FunctionTest, PresetsRoundTripAndAStoredResultsSettingsTouchNoRegister)
{
    activate();
    engine().SetOctet(1);
    engine().SetTxClock(1);
    engine().SetPattern(8, 0x1234ABCD);
    engine().SetPolarity(1);
    engine().SetErrorMode(CErrorInsertion::kRate);
    engine().SetErrorRatio(3);
    const G703SetParamRow saved = engine().MakeRow();
    ASSERT_EQ(engine().SaveConfig("Mine", 1), 1);
    EXPECT_EQ(engine().ConfigExists("Mine"), 1);
    EXPECT_EQ(engine().IsConfigChanged("Mine"), 0);
    // Default differs from Mine, and a name with no row reads as changed.
    EXPECT_EQ(engine().IsConfigChanged("Default"), 1);
    EXPECT_EQ(engine().IsConfigChanged("None"), 1);
    QStringList names;
    engine().ListConfigNames(names);
    EXPECT_TRUE(names.contains("Mine"));
    engine().ApplyConfig("Default");
    // Default has octet timing off, so this shows the preset was applied.
    EXPECT_EQ(engine().GetOctet(), 0);
    engine().ApplyConfig("Mine");
    EXPECT_EQ(engine().MakeRow(), saved);
    board().clearTrace();
    engine().ApplyConfig("None");
    EXPECT_TRUE(board().trace().empty()) << "no preset of that name: nothing written";
    EXPECT_EQ(engine().MakeRow(), saved);

    G703SetParamRow stored;
    stored.Octet = 0;
    stored.TxClock = 0;
    stored.Pattern = 3;
    stored.Polarity = 0;
    stored.Pattern16bit = 0x55;
    stored.ErrorMode = CErrorInsertion::kOff;
    // Values unlike Mine's, stored with flag 0 as a result's settings.
    stored.ErrorRatio = 5;
    {
        CDbAccess& db = CDbAccess::GetInstance();
        ASSERT_TRUE(db.Open());
        ASSERT_EQ(db.InsertG703SetParam(stored, "Result", 0), 1);
        db.Close();
    }
    board().clearTrace();
    // Loading it changes only the engine's settings, with an empty trace; a name with no row
    // leaves them as they are.
    engine().LoadResultSettings("Result");
    EXPECT_TRUE(board().trace().empty()) << traceText();
    EXPECT_EQ(engine().MakeRow(), stored);
    engine().LoadResultSettings("Other");
    EXPECT_EQ(engine().MakeRow(), stored) << "no stored row: nothing changes";

    // Overwrite stores the present settings, now the result's, over Mine: one row remains, with
    // Pattern 3.
    EXPECT_EQ(engine().OverwriteConfig("Mine", 1), 1);
    EXPECT_EQ(cli("SELECT COUNT(*), Pattern FROM G703SetParam WHERE NAME='Mine'"), "1|3");
    EXPECT_EQ(engine().DeleteConfig("Mine"), 1);
    EXPECT_EQ(engine().ConfigExists("Mine"), 0);
}
