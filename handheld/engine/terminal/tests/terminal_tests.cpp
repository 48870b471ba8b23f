// The terminal test end to end on the simulated board and a virtual clock:
// activated through the module manager, its settings reach line A, the
// pattern unit, the error insertion and the transmit clock, and the eight
// analyses count what the looped line or an external source gives.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CEventLogAnalysis.h"
#include "CFrameAnalysis.h"
#include "CG821Analysis.h"
#include "CG826Analysis.h"
#include "CLineStatus.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "CTerminalFunction.h"
#include "CTestFunctionManager.h"
#include "CTxClock.h"
#include "SettingsRows.h"
#include "recording_engine.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using qv::DspCommand;
using qv::sim::E1Source;

namespace {

using Masks = std::array<std::uint16_t, 4>;

// The shipped "Default" preset: all zero but timeslot 1 chosen both ways.
TerminalSetParamRow shippedDefault()
{
    // A value of 2 sets bit 1 of the low transmit and receive masks, which selects timeslot 1 in
    // each direction.
    TerminalSetParamRow row;
    row.Slots0 = 2;
    row.Slots2 = 2;
    return row;
}

class TerminalTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        // The manager creates its engines with MakeProgramEngine. ActivateTerminal's result is
        // cast to the terminal engine.
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        terminal_ = static_cast<CTerminalFunction*>(manager_->SelectModuleManager().ActivateTerminal());
        // If activation returns null, SetUp fails here and the test body never runs.
        ASSERT_NE(terminal_, nullptr);
    }
    void TearDown() override
    {
        // The manager, and the engine it holds, is released before the base class tears down.
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CTerminalFunction& t() { return *terminal_; }

    // The loop of the first case: PCM31, timeslots 1-31 both ways, 2^15-1,
    // no error insertion, internal clock.
    void loopPcm31()
    {
        // Pattern 2 is the 2^15-1 sequence; the user word is unused and set to 0.
        t().SetPattern(2, 0);
        t().SetErrorMode(CErrorInsertion::kOff);
        // 0xFFFE leaves out timeslot 0 (bit 0), and 0xFFFF takes all of 16-31, which gives 31
        // timeslots in each direction.
        const Masks all = {0xFFFE, 0xFFFF, 0xFFFE, 0xFFFF};
        t().SetSlots(all.data());
        // The framing goes last, so ApplyFrameType reapplies the masks under PCM31, where timeslot
        // 16 stays selected.
        t().SetFrameType(CE1Line::kPcm31);
    }
    // Starts a test and lets `seconds` counted seconds pass (the first
    // second after the start is not counted), mid-second afterwards.
    void runTest(int seconds)
    {
        t().Start();
        // For example, seconds = 10 gives 11500 ms: one uncounted second, ten counted ones and
        // half a second to spare.
        run(1000 * seconds + 1500);
        ASSERT_EQ(t().GetElapsedSeconds(), static_cast<std::uint32_t>(seconds));
    }
    std::vector<std::string> commands()
    {
        std::vector<std::string> out;
        // Each DSP command in the board's trace is turned into its mailbox text so it can be
        // compared as a string.
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            out.push_back(qv::mailboxText(c));
        return out;
    }
    int count(const std::string& command)
    {
        // Only exact matches of the whole command text are counted.
        int n = 0;
        for (const std::string& c : commands())
            n += c == command ? 1 : 0;
        return n;
    }
    Masks timeslotMasks()
    {
        Masks m{};
        t().GetSlots(m.data());
        return m;
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CTerminalFunction* terminal_ = nullptr;
};

} // namespace

TEST_F(TerminalTest, IsTheManagersEngineZeroWithItsAnalysesInOrder)
{
    EXPECT_EQ(manager_->GetActiveFunctionType(), 0);
    EXPECT_EQ(manager_->GetFunction(0), terminal_);
    EXPECT_EQ(t().GetFunctionType(), 0);
    EXPECT_TRUE(t().IsMonitorRunning());
    EXPECT_EQ(t().GetStatusReader(), &CLineStatus::GetLineA());
    EXPECT_EQ(t().GetBaseAnalysis(), &CBaseAnalysis::GetInstance1());
    EXPECT_EQ(t().GetM2100Analysis(), &CM2100Analysis::GetInstance1());
    EXPECT_EQ(t().GetAlarmStat(), &CAlarmStat::GetMainInstance());
    EXPECT_EQ(t().GetSignalAnalysis(), &CSignalAnalysis::GetInstance1());
    EXPECT_EQ(t().GetEventLog(), &CEventLogAnalysis::GetInstance1());
    EXPECT_EQ(t().GetFrameAnalysis(), &CFrameAnalysis::GetInstance1());
    // Set up on FPGA image 0 and DSP program 0; the "Default" preset applied.
    EXPECT_EQ(board().fpgaImage(), 0);
    EXPECT_EQ(board().dspProgram(), 0);
    // The nominal frequency equals the E1 line rate.
    EXPECT_EQ(CSignalAnalysis::GetInstance1().GetNominalFrequency(), 2048000u);
    EXPECT_EQ(t().MakeRow(), shippedDefault());
}

TEST_F(TerminalTest, LoopedPcm31CountsEveryBitWithoutErrors)
{
    loopPcm31();
    runTest(10);
    t().Stop();
    const CBitErrorStat& bits = t().GetBaseAnalysis()->GetBitErrors();
    // PCM31 carries 31 of 32 timeslots: 2048000 × 31 / 32 = 1984000 bits per second, times 10
    // seconds.
    EXPECT_EQ(bits.GetTotalUnits(), 10u * 1984000u);
    EXPECT_EQ(bits.GetTotalErrors(), 0u);
    EXPECT_EQ(t().GetG821Analysis()->GetES(), 0u);
    EXPECT_EQ(t().GetG821Analysis()->GetSES(), 0u);
    EXPECT_EQ(t().GetG821Analysis()->GetUnavailTime(), 0u);
    const CAlarmStat& a = *t().GetAlarmStat();
    const std::uint32_t alarmSeconds[] = {
        a.GetSignalLossSeconds(),  a.GetClockLossSeconds(),   a.GetAisSeconds(),
        a.GetPatternLossSeconds(), a.GetErrorsSeconds(),      a.GetClockSlipSeconds(),
        a.GetOctetLossSeconds(),   a.GetFrameLossSeconds(),   a.GetCrcMfLossSeconds(),
        a.GetCasMfLossSeconds(),   a.GetRemoteAlarmSeconds(), a.GetRemoteMfAlarmSeconds()};
    // Every alarm counter must stay at zero on a clean loop.
    for (std::uint32_t s : alarmSeconds)
        EXPECT_EQ(s, 0u);
    const CM2100Analysis& m = *t().GetM2100Analysis();
    // The six M.2100 counters are summed, so any nonzero one makes the test fail.
    EXPECT_EQ(m.GetRxES() + m.GetRxSES() + m.GetRxUnavailTime() + m.GetTxES() + m.GetTxSES() +
                  m.GetTxUnavailTime(),
              0u);
    EXPECT_EQ(t().GetEventLog()->GetLog().GetRecordCount(), 0);
}

TEST_F(TerminalTest, UnframedBitErrorsAtOneInTenThousandMakeEveryCountedSecondDegraded)
{
    t().SetPattern(2, 0);
    t().SetFrameType(CE1Line::kUnframed);
    t().SetErrorType(CErrorInsertion::kBit);
    // With ratio 3 and 10 × 2048000 bits, about 204.8 errors are expected, with a margin of ±2.
    t().SetErrorRatio(3);
    t().SetErrorMode(CErrorInsertion::kRate);
    runTest(10);
    t().Stop();
    const CBitErrorStat& bits = t().GetBaseAnalysis()->GetBitErrors();
    // Unframed carries the full 2048000 bits per second.
    EXPECT_EQ(bits.GetTotalUnits(), 10u * 2048000u);
    EXPECT_NEAR(static_cast<double>(bits.GetTotalErrors()), 204.8, 2.0);
    const CG821Analysis& g = *t().GetG821Analysis();
    // About 20 errors land in each second, which makes each second errored and degraded but none
    // severe.
    EXPECT_EQ(g.GetES(), 10u);
    EXPECT_EQ(g.GetDegradedSeconds(), 10u);
    EXPECT_EQ(g.GetSES(), 0u);
}

TEST_F(TerminalTest, CodeErrorsOfTheFirstCountedSecondCountAgainstTheNominalRate)
{
    loopPcm31();
    qv::sim::E1Impairments impairments;
    // Three code errors per second over 12 counted seconds gives 36 in total.
    impairments.codeErrors = 3;
    board().setE1Impairments(0, impairments);
    constexpr int kSeconds = 12;
    runTest(kSeconds);
    t().Stop();
    const CCodeErrorStat& code = t().GetBaseAnalysis()->GetCodeErrors();
    EXPECT_EQ(code.GetTotalErrors(), 3u * kSeconds);
    EXPECT_EQ(code.GetErrorFreeSeconds(), 0u) << "no second of the test was free of code errors";
    // The ratio is 36 / (2048000 × 12), about 1.46e-6, measured against the nominal rate and not
    // the PCM31 payload.
    const double expected = 3.0 * kSeconds / (2048000.0 * kSeconds);
    EXPECT_NEAR(code.GetAverageRatio(), expected, expected * 0.01);
}

TEST_F(TerminalTest, AnUnpluggedLineIsUnavailableTimeNotSevereSeconds)
{
    loopPcm31();
    t().Start();
    // 1.5 s, then 12 s unplugged, then 20 s looped gives 33.5 s. Without the first uncounted
    // second, that is 32 counted seconds.
    run(1500);
    board().setE1Source(0, E1Source{});
    run(12000);
    E1Source looped;
    looped.kind = E1Source::Kind::LineA;
    board().setE1Source(0, looped);
    run(20000);
    t().Stop();
    ASSERT_EQ(t().GetElapsedSeconds(), 32u);
    // All 12 unplugged seconds count as signal loss and as unavailable time, and none as severely
    // errored.
    EXPECT_EQ(t().GetAlarmStat()->GetSignalLossSeconds(), 12u);
    EXPECT_EQ(t().GetG821Analysis()->GetUnavailTime(), 12u);
    EXPECT_EQ(t().GetG821Analysis()->GetSES(), 0u);
}

TEST_F(TerminalTest, TheClockOffsetShowsInTheSignalAnalysis)
{
    loopPcm31();
    t().SetTxClkDif(50);
    EXPECT_EQ(t().GetTxClkDif(), 50);
    runTest(2);
    // A 50 ppm offset on 2048000 is 102.4 Hz. The whole-hertz reading 2048102 gives 102 / 2048000,
    // which is 49.8 ppm.
    EXPECT_EQ(t().GetSignalAnalysis()->GetFrequency(), 2048102u);
    EXPECT_NEAR(t().GetSignalAnalysis()->GetFrequencyOffset(), 49.8, 0.01);
}

TEST_F(TerminalTest, AMissingExternalClockIsAClockLossEverySecond)
{
    loopPcm31();
    // The transmit clock is then taken from line B as an HDB3 signal, and line B has no source.
    board().setE1Source(1, E1Source{}); // nothing on line B
    t().SetTxClkType(CTxClock::kExternal);
    t().SetTxExternClk(CTxClock::kExternHdb3);
    board().clearTrace();
    runTest(5);
    t().Stop();
    EXPECT_EQ(t().GetAlarmStat()->GetClockLossSeconds(), 5u);
    // Every monitor second moved the transmitter to the fallback timing.
    EXPECT_GE(count("A1 112=FD 121=EF"), 6) << traceText();
    // Every move to the fallback timing is matched by a move back.
    EXPECT_EQ(count("A1 112=FD 121=EF"), count("O1 112=04"));
    // The other types never look at the clock.
    t().SetTxClkType(CTxClock::kInternal);
    board().clearTrace();
    run(3000);
    // After switching to the internal clock, this command must not appear at all during 3 s of
    // running.
    EXPECT_EQ(count("R2 22"), 0);
}

TEST_F(TerminalTest, FramingDropsTheErrorInsertionItCannotCarry)
{
    struct Case {
        std::uint8_t from, to, errorType;
        bool reset;
    };
    // The cases follow errorsDoNotFit. For example, PCM30 CRC to PCM31 CRC keeps kCrc4, while
    // PCM31 CRC to PCM31 drops it.
    const Case cases[] = {
        {CE1Line::kPcm30Crc, CE1Line::kUnframed, CErrorInsertion::kFas, true},
        {CE1Line::kPcm30Crc, CE1Line::kUnframed, CErrorInsertion::kBit, false},
        {CE1Line::kPcm30Crc, CE1Line::kPcm31Crc, CErrorInsertion::kCrc4, false},
        {CE1Line::kPcm30Crc, CE1Line::kPcm30, CErrorInsertion::kEbit, true},
        {CE1Line::kPcm31Crc, CE1Line::kPcm31, CErrorInsertion::kCrc4, true},
        {CE1Line::kPcm30, CE1Line::kPcm31, CErrorInsertion::kFas, false},
        {CE1Line::kPcm30, CE1Line::kPcm30Crc, CErrorInsertion::kCode, false},
    };
    // Each case starts from its own framing, so a reset in an earlier case cannot affect this one.
    for (const Case& c : cases) {
        t().SetFrameType(c.from);
        t().SetErrorType(c.errorType);
        t().SetErrorMode(CErrorInsertion::kRate);
        t().SetErrorRatio(4);
        t().SetFrameType(c.to);
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " with type " +
                     std::to_string(c.errorType));
        EXPECT_EQ(t().GetFrameType(), c.to);
        // After a reset, the type must read 0, the mode off and the ratio 0.
        EXPECT_EQ(t().GetErrorType(), c.reset ? 0 : c.errorType);
        EXPECT_EQ(t().GetErrorMode(), c.reset ? CErrorInsertion::kOff : CErrorInsertion::kRate);
        EXPECT_EQ(t().GetErrorRatio(), c.reset ? 0 : 4);
        // The framing reaches the analyses.
        EXPECT_EQ(t().GetG826Analysis()->GetFrameType(), c.to);
        EXPECT_EQ(t().GetM2100Analysis()->GetFrameType(), c.to);
        EXPECT_EQ(t().GetFrameAnalysis()->GetFrameType(), c.to);
        EXPECT_EQ(t().GetBaseAnalysis()->GetFrameType(), c.to);
        EXPECT_TRUE(t().IsMonitorRunning());
    }
}

TEST_F(TerminalTest, TheEventKindsFollowTheFraming)
{
    struct Case {
        std::uint8_t framing, pattern;
        std::vector<int> kinds;
    };
    // Patterns 5 and 3 fall on either side of the slip limit of 4, so only the pattern-3 list
    // gains one extra kind.
    const Case cases[] = {
        {CE1Line::kUnframed, 5, {1, 3, 4, 12, 16}},
        {CE1Line::kUnframed, 3, {1, 3, 4, 5, 12, 16}},
        {CE1Line::kPcm30, 0, {1, 3, 4, 7, 8, 10, 11, 12, 13, 16}},
        {CE1Line::kPcm30Crc, 0, {1, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {CE1Line::kPcm31Crc, 0, {1, 3, 4, 7, 9, 10, 12, 13, 14, 15, 16}},
        {CE1Line::kPcm31, 0, {1, 3, 4, 7, 10, 12, 13, 16}},
    };
    CEventLog& log = t().GetEventLog()->GetLog();
    for (const Case& c : cases) {
        t().SetFrameType(c.framing);
        t().SetPattern(c.pattern, 0);
        // OnStart is called directly, without starting a test, so only the flags it sets are
        // checked.
        t().OnStart();
        std::vector<int> on;
        // Kinds are scanned in ascending order, so each expected list is written sorted.
        for (int kind = 1; kind <= CEventLog::kKindFlagCount; ++kind)
            if (log.GetKindFlag(kind))
                on.push_back(kind);
        EXPECT_EQ(on, c.kinds) << "framing " << int(c.framing) << ", pattern " << int(c.pattern);
    }
}

TEST_F(TerminalTest, SlotCountsSelectTimeslotOneOnAnEmptySide)
{
    t().SetFrameType(CE1Line::kPcm31);
    const Masks none = {0, 0, 0, 0};
    t().SetSlots(none.data());
    board().clearTrace();
    std::uint8_t tx = 0, rx = 0;
    t().GetSlotCounts(&tx, &rx);
    EXPECT_EQ(tx, 1);
    EXPECT_EQ(rx, 1);
    // Timeslot 1 is bit 1, so 0x0002 appears in the low transmit and receive masks.
    EXPECT_EQ(timeslotMasks(), (Masks{0x0002, 0, 0x0002, 0}));
    // Exactly one mask write is expected after the trace was cleared.
    EXPECT_EQ(count("W1 140=FD 141=FF 142=FF 143=FF 136=FD 137=FF 138=FF 139=FF 129=FF 131=FF"), 1)
        << traceText();
}

TEST_F(TerminalTest, AutoConfigureTakesOverAnExternalSourcesFramingTimeslotsAndPattern)
{
    E1Source external;
    external.kind = E1Source::Kind::External;
    external.framing = CE1Line::kPcm30Crc;
    external.pattern = 1; // 2^20-1
    external.payload = 0x0000FFFE;
    board().setE1Source(0, external);
    // Two seconds let the monitor see the signal, so AutoConfigure does not stop at its
    // signal-loss check.
    run(2000);
    ASSERT_EQ(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    // Through the active engine interface (the configuration-set dialog),
    // which runs the detection for the terminal's kind only.
    ActiveEngine& active = t();
    board().clearTrace();
    // A Datacom request returns 0 and sends no DSP command.
    EXPECT_EQ(active.AutoConfigure(AutoConfigKind::Datacom), 0);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(active.AutoConfigure(AutoConfigKind::Terminal), 1);
    EXPECT_EQ(t().GetFrameType(), CE1Line::kPcm30Crc);
    // The detected masks match the source's payload word on both sides.
    EXPECT_EQ(timeslotMasks(), (Masks{0xFFFE, 0x0000, 0xFFFE, 0x0000}));
    EXPECT_EQ(t().GetPattern(), 1);
    EXPECT_EQ(t().GetBaseAnalysis()->GetFrameType(), CE1Line::kPcm30Crc);
    EXPECT_TRUE(t().IsMonitorRunning());
}

TEST_F(TerminalTest, AutoConfigureWithoutASignalChangesNothing)
{
    board().setE1Source(0, E1Source{});
    run(2000);
    ASSERT_NE(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    board().clearTrace();
    // The virtual time must not move, because the early return skips every sleep.
    const std::int64_t before = now();
    EXPECT_EQ(t().AutoConfigure(), 0);
    EXPECT_TRUE(commands().empty()) << traceText();
    EXPECT_EQ(now(), before) << "no wait";
    EXPECT_TRUE(t().IsMonitorRunning());
    EXPECT_EQ(CLineStatus::GetLineA().GetSignalLoss(), 0x08u)
        << "the monitor was never stopped (which clears it)";
}

TEST_F(TerminalTest, SaveResultStoresTheRecordWithItsSettingsAndAnalyses)
{
    loopPcm31();
    t().SetErrorType(CErrorInsertion::kFas);
    runTest(3);
    t().Stop();
    ASSERT_EQ(t().SaveResult(QStringLiteral("T1")), 1);
    // TestTime 3 matches the three counted seconds of runTest(3).
    EXPECT_EQ(cli("SELECT FunctionType, TestTime FROM StorgeResult WHERE NAME='T1'"), QStringLiteral("0|3"));
    // 65534 and 65535 are the 0xFFFE and 0xFFFF masks. IsSet 0 marks the stored settings of a
    // record, as opposed to a preset.
    EXPECT_EQ(cli("SELECT FrameType, Slots0, Slots1, Pattern, ErrorType, IsSet FROM TerminalSetParam WHERE "
                  "NAME='T1'"),
              QStringLiteral("4|65534|65535|2|1|0"));
    for (const char* table : {"BaseAnalysisResult", "G821AnalysisResult", "G826AnalysisResult",
                              "M2100AnalysisResult", "AlarmStatResult", "SignalAnalysisResult"})
        EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NAME='T1'").arg(QLatin1String(table))),
                  QStringLiteral("1"))
            << table;
}

// Each table of the record failing in turn: nothing of the record is kept.
TEST_F(TerminalTest, AFailedWriteLeavesNoRowOfTheRecord)
{
    loopPcm31();
    runTest(2);
    t().Stop();
    const QStringList tables{QStringLiteral("StorgeResult"),       QStringLiteral("TerminalSetParam"),
                             QStringLiteral("BaseAnalysisResult"), QStringLiteral("G821AnalysisResult"),
                             QStringLiteral("G826AnalysisResult"), QStringLiteral("M2100AnalysisResult"),
                             QStringLiteral("AlarmStatResult"),    QStringLiteral("SignalAnalysisResult")};
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NAME='T2'");
    for (const QString& failing : tables) {
        SCOPED_TRACE(failing.toStdString());
        // The trigger aborts every insert into the table under test, so SaveResult must fail
        // partway through.
        cli(QStringLiteral("create trigger fail before insert on %1 begin select raise(abort, 'forced'); end")
                .arg(failing));
        EXPECT_EQ(t().SaveResult(QStringLiteral("T2")), 0);
        // The trigger is dropped before the next table, and all eight tables must then still be
        // without T2.
        cli(QStringLiteral("drop trigger fail"));
        for (const QString& table : tables)
            EXPECT_EQ(cli(count.arg(table)), QStringLiteral("0")) << table.toStdString();
    }
    // The final save must succeed. Any row left behind by an earlier failed save would push a
    // count above 1.
    ASSERT_EQ(t().SaveResult(QStringLiteral("T2")), 1);
    for (const QString& table : tables)
        EXPECT_EQ(cli(count.arg(table)), QStringLiteral("1")) << table.toStdString();
}

TEST_F(TerminalTest, APresetIsUnchangedRightAfterItIsAppliedAndChangedByASetter)
{
    loopPcm31();
    t().SetErrorType(CErrorInsertion::kFas);
    t().SetErrorMode(CErrorInsertion::kRate);
    t().SaveConfig(QStringLiteral("P31"), 1);
    t().SetFrameType(CE1Line::kPcm30Crc);
    t().SetErrorType(CErrorInsertion::kCrc4);
    // Changing the framing and the error type after saving makes the preset differ from the
    // present settings.
    EXPECT_EQ(t().IsConfigChanged(QStringLiteral("P31")), 1);

    t().ApplyConfig(QStringLiteral("P31"));
    EXPECT_EQ(t().GetFrameType(), CE1Line::kPcm31);
    EXPECT_EQ(t().GetErrorType(), CErrorInsertion::kFas);
    // ApplyRow writes the preset's own masks, so timeslot 16 is selected again even though PCM30
    // CRC had dropped it.
    EXPECT_EQ(timeslotMasks(), (Masks{0xFFFE, 0xFFFF, 0xFFFE, 0xFFFF})) << "timeslot 16 back after PCM30CRC";
    EXPECT_EQ(t().IsConfigChanged(QStringLiteral("P31")), 0);
    t().SetTxClkDif(-7);
    EXPECT_EQ(t().IsConfigChanged(QStringLiteral("P31")), 1);
    // A name with no stored row counts as changed.
    EXPECT_EQ(t().IsConfigChanged(QStringLiteral("none")), 1);

    QStringList names;
    t().ListConfigNames(names);
    // The shipped Default preset is listed ahead of P31.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Default"), QStringLiteral("P31")}));
    EXPECT_EQ(t().ConfigExists(QStringLiteral("P31")), 1);
    EXPECT_EQ(t().DeleteConfig(QStringLiteral("P31")), 1);
    EXPECT_EQ(t().ConfigExists(QStringLiteral("P31")), 0);
}

TEST_F(TerminalTest, LoadResultSettingsChangesTheGettersAndWritesNoRegister)
{
    loopPcm31();
    t().SetTxClkDif(12);
    t().SetErrorType(CErrorInsertion::kFas);
    // isSet 0 stores the settings the way a saved result keeps them.
    ASSERT_EQ(t().SaveConfig(QStringLiteral("R1"), 0), 1);
    const TerminalSetParamRow stored = t().MakeRow();
    t().ApplyConfig(QStringLiteral("Default"));
    ASSERT_EQ(t().MakeRow(), shippedDefault());

    // The monitor is stopped so that only LoadResultSettings could add anything to the trace.
    t().StopMonitor();
    board().clearTrace();
    t().LoadResultSettings(QStringLiteral("R1"));
    EXPECT_EQ(t().MakeRow(), stored);
    // No register write and no DSP command may appear, even though every getter changed.
    EXPECT_TRUE(board().trace().empty()) << traceText();
    EXPECT_TRUE(commands().empty());
    // A record without settings changes nothing.
    t().LoadResultSettings(QStringLiteral("missing"));
    EXPECT_EQ(t().MakeRow(), stored);
}
