// The datacom test engine on the simulated board: its settings through the
// port, the pattern unit and the character checker, presets and stored
// settings, the per-second status, the event kinds, single errors in their
// three forms, and whole tests over a looped line or a simulated peer.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CDatacomFunction.h"
#include "CDatacomPort.h"
#include "CErrorInsertion.h"
#include "CEventLogAnalysis.h"
#include "CG821Analysis.h"
#include "CLineStatus.h"
#include "CPatternChecker.h"
#include "CSignalAnalysis.h"
#include "CTestFunctionManager.h"
#include "recording_engine.h"

#include <functional>
#include <memory>
#include <vector>

using qv::BusBlock;
using qv::DspCommand;

namespace {

// Each test gets a fresh engine over StoredEngineTest's simulated board and database. The engine
// is destroyed before the base tear-down runs.
class DatacomFunctionTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        engine_ = std::make_unique<CDatacomFunction>();
    }
    void TearDown() override
    {
        engine_.reset();
        StoredEngineTest::TearDown();
    }
    CDatacomFunction& engine() { return *engine_; }
    // Set up and configured as an activation does, without the monitor.
    void activate()
    {
        engine().SetupHardware();
        engine().LoadCurrentConfig();
    }
    // 0xB03 bit 7 of each write of 0xB03.
    std::vector<int> b03Bit7()
    {
        std::vector<int> out;
        // Each write's bit 7 becomes 1 or 0, so a pulse reads as {1, 0}.
        for (const std::uint32_t v : board().writesTo(BusBlock::Page, 0xB03))
            out.push_back(v & 0x80 ? 1 : 0);
        return out;
    }
    // Mailbox commands to the pattern bank.
    std::vector<DspCommand> bankCommands()
    {
        std::vector<DspCommand> out;
        for (const DspCommand& c : board().eventsOf<DspCommand>())
            if (c.device == 0)
                out.push_back(c);
        return out;
    }

  private:
    std::unique_ptr<CDatacomFunction> engine_;
};

// Register and value of a mailbox record.
constexpr std::uint16_t record(std::uint8_t reg, std::uint8_t value)
{
    // The value goes in the high byte and the register in the low byte: record(7, 0x08) is 0x0807
    // and record(7, 0xF7) is 0xF707.
    return static_cast<std::uint16_t>(value << 8 | reg);
}

} // namespace

TEST_F(DatacomFunctionTest, ACharacterPatternLeavesThePatternUnitAlone)
{
    activate();
    engine().SetSyncAsyncMode(CDatacomPort::kAsync);
    CBertUnit& bert = CBertUnit::GetInstance();
    const std::uint8_t patternBefore = bert.GetPattern();
    const std::uint8_t inversionBefore = bert.GetInvert();
    board().clearTrace();
    // Code 10 is at or above kFirstCharacterPattern. Nothing goes to the pattern bank, the unit
    // keeps its pattern and inversion, the data length becomes 3 and polarity reads kNoPolarity.
    engine().SetPattern(10, 0x12345678);
    EXPECT_TRUE(bankCommands().empty()) << traceText();
    EXPECT_EQ(bert.GetPattern(), patternBefore);
    EXPECT_EQ(engine().GetPattern(), 10);
    EXPECT_EQ(engine().GetDataLen(), 3) << "8-bit characters";
    EXPECT_EQ(CPatternChecker::GetInstance().GetKind(), 1);
    EXPECT_EQ(engine().GetPolarity(), CDatacomFunction::kNoPolarity);
    engine().SetPolarity(2);
    EXPECT_TRUE(bankCommands().empty());
    EXPECT_EQ(bert.GetInvert(), inversionBefore);
    // A bit pattern goes to the pattern unit's datacom list again.
    engine().SetPattern(1, 0);
    // Code 1 is below kFirstCharacterPattern, so it reaches the pattern unit, and polarity reads
    // the unit's inversion again.
    EXPECT_EQ(bert.GetPattern(), 1);
    EXPECT_FALSE(bankCommands().empty());
    EXPECT_EQ(engine().GetPolarity(), bert.GetInvert());
    engine().SetPolarity(1);
    EXPECT_EQ(engine().GetPolarity(), 1);
}

TEST_F(DatacomFunctionTest, TheEventKindsFollowTheClocking)
{
    struct Case {
        std::uint8_t mode;
        std::vector<int> kinds;
    };
    const Case cases[] = {{CDatacomPort::kAsync, {1, 4, 16}}, {CDatacomPort::kSync, {1, 2, 4, 5, 16}}};
    CEventLog& log = CEventLogAnalysis::GetInstance1().GetLog();
    for (const Case& c : cases) {
        // Every kind flag is set first to show that OnStart clears them: only 1, 4 and 16 survive
        // asynchronously, plus 2 and 5 synchronously.
        for (int k = 1; k <= CEventLog::kKindFlagCount; ++k)
            log.SetKindFlag(k, 1);
        // The mode is set on the port directly, because OnStart reads it from there.
        CDatacomPort::GetInstance().SetSyncAsyncModeValue(c.mode);
        engine().OnStart();
        std::vector<int> kinds;
        for (int k = 1; k <= CEventLog::kKindFlagCount; ++k)
            if (log.GetKindFlag(k))
                kinds.push_back(k);
        EXPECT_EQ(kinds, c.kinds) << "mode " << int(c.mode);
    }
}

TEST_F(DatacomFunctionTest, ASingleErrorTakesTheFormTheModeAndRateAllow)
{
    activate();
    CErrorInsertion::GetInstance().SetMode(CErrorInsertion::kSingle);
    // Asynchronous at 9600 bit/s with a character pattern: 0xB03 bit 7 pulsed.
    engine().SetSyncAsyncMode(CDatacomPort::kAsync);
    // Rate code 9 is above kTxRate150 and pattern 9 is a character pattern; either one sends the
    // error through 0xB03.
    engine().SetTxRate(9);
    engine().SetPattern(9, 0);
    board().clearTrace();
    engine().InsertSingleError();
    EXPECT_EQ(b03Bit7(), (std::vector<int>{1, 0})) << traceText();
    EXPECT_TRUE(bankCommands().empty());

    // At 150 bit/s with a bit pattern: register 7 OR 0x08, 300 ms, AND 0xF7.
    engine().SetTxRate(2);
    engine().SetPattern(1, 0);
    board().clearTrace();
    engine().InsertSingleError();
    const std::vector<DspCommand> commands = bankCommands();
    ASSERT_EQ(commands.size(), 2u) << traceText();
    EXPECT_EQ(commands[0].kind, 2);
    EXPECT_EQ(commands[0].words, (std::vector<std::uint16_t>{record(7, 0x08)}));
    EXPECT_EQ(commands[1].kind, 3);
    EXPECT_EQ(commands[1].words, (std::vector<std::uint16_t>{record(7, 0xF7)}));
    // The gap comes from kSlowErrorHold. The OR with 0x08 and the AND with 0xF7 set and then clear
    // register 7 bit 3.
    EXPECT_GE(commands[1].atMs - commands[0].atMs, 300);
    EXPECT_TRUE(board().writesTo(BusBlock::Page, 0xB03).empty());

    // At 300 bit/s with a bit pattern the FPGA makes it.
    engine().SetTxRate(3);
    board().clearTrace();
    engine().InsertSingleError();
    EXPECT_EQ(b03Bit7(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(bankCommands().empty());

    // Synchronous: the error insertion's single bit error.
    engine().SetSyncAsyncMode(CDatacomPort::kSync);
    board().clearTrace();
    engine().InsertSingleError();
    // The error insertion's single error shows as two pattern-bank commands and no 0xB03 write.
    EXPECT_EQ(bankCommands().size(), 2u) << traceText();
    EXPECT_TRUE(board().writesTo(BusBlock::Page, 0xB03).empty());
}

TEST_F(DatacomFunctionTest, ACharacterLoopCountsCharactersWithoutErrors)
{
    activate();
    engine().SetSyncAsyncMode(CDatacomPort::kAsync);
    engine().SetTxRate(9); // 9600 bit/s
    engine().SetParity(4);
    engine().SetStopBit(0);
    engine().SetPattern(9, 0);
    engine().StartMonitor();
    engine().Start();
    run(5000);
    engine().Stop();
    engine().StopMonitor();
    CBaseAnalysis& base = CBaseAnalysis::GetInstance1();
    const CBitErrorStat& bits = base.GetBitErrors();
    EXPECT_EQ(bits.IsUsePatternChecker(), 1);
    // 10 bits a character (start, 8 data, stop): 960 a second.
    EXPECT_GE(bits.GetTotalUnits(), 3u * 900);
    EXPECT_EQ(bits.GetTotalErrors(), 0u);
    EXPECT_EQ(CLineStatus::GetLineA().GetPatternLoss(), 0u);
    EXPECT_EQ(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    EXPECT_EQ(CLineStatus::GetLineA().GetClockLoss(), 0u) << "no clock in asynchronous mode";
}

TEST_F(DatacomFunctionTest, PresetsRoundTripAndMissingOnesChangeNothing)
{
    activate();
    engine().SetLineInterface(CDatacomPort::kV36);
    engine().SetDTEDCEMode(CDatacomPort::kDce);
    engine().SetSyncTxRate(7, 12);
    engine().SetTxClkEdge(1);
    engine().SetPattern(8, 0xABCD1234);
    engine().SetPolarity(1);
    engine().SetErrorMode(CErrorInsertion::kRate);
    engine().SetErrorRatio(4);
    // This snapshot, taken before saving, is the reference for the round trip.
    const DatacomSetParamRow saved = engine().MakeRow();
    ASSERT_EQ(engine().SaveConfig("Mine", 1), 1);
    EXPECT_EQ(engine().ConfigExists("Mine"), 1);
    EXPECT_EQ(engine().IsConfigChanged("Mine"), 0);
    EXPECT_EQ(engine().IsConfigChanged("Default"), 1);
    EXPECT_EQ(engine().IsConfigChanged("None"), 1) << "a missing preset counts as changed";
    QStringList names;
    engine().ListConfigNames(names);
    EXPECT_TRUE(names.contains("Mine"));

    // Default differs from Mine, so applying it makes Mine read as changed.
    engine().ApplyConfig("Default");
    EXPECT_EQ(engine().GetLineInterface(), CDatacomPort::kV24);
    EXPECT_EQ(engine().GetSpeedN(), 1) << "the shipped preset's n";
    EXPECT_EQ(engine().GetRxClkMode(), 1) << "a DTE's receive clock from the line";
    EXPECT_EQ(engine().IsConfigChanged("Mine"), 1);
    engine().ApplyConfig("Mine");
    EXPECT_EQ(engine().MakeRow(), saved);
    EXPECT_EQ(CBertUnit::GetInstance().GetPattern(), 8);
    EXPECT_EQ(CBertUnit::GetInstance().GetInvert(), 1) << "the stored polarity after the pattern's own";

    board().clearTrace();
    engine().ApplyConfig("None");
    EXPECT_TRUE(board().trace().empty()) << "no preset of that name: nothing written";
    EXPECT_EQ(engine().MakeRow(), saved);

    // Overwrite and delete.
    engine().SetErrorRatio(1);
    EXPECT_EQ(engine().OverwriteConfig("Mine", 1), 1);
    // Pattern16bit reads back as a signed 32-bit value: 0xABCD1234 (2882343476) becomes
    // -1412623820. ErrorRatio shows the overwritten 1, and COUNT stays 1.
    EXPECT_EQ(cli("SELECT COUNT(*), ErrorRatio, Pattern16bit FROM DatacomSetParam WHERE NAME='Mine'"),
              QString("1|1|%1").arg(static_cast<std::int32_t>(0xABCD1234)));
    EXPECT_EQ(engine().DeleteConfig("Mine"), 1);
    EXPECT_EQ(engine().ConfigExists("Mine"), 0);
}

TEST_F(DatacomFunctionTest, AStoredResultsSettingsAreShownWithoutTouchingTheHardware)
{
    activate();
    DatacomSetParamRow row;
    row.LineInterface = 3;
    row.DTEDCEMode = 1;
    row.SyncAsyncMode = 1;
    row.DataLen = 2;
    row.StopBit = 1;
    row.Parity = 9; // codes outside the tables are kept as they are
    row.TxRate = 11;
    row.TxClkMode = 1;
    row.TxClkEdge = 1;
    row.TxClkOutEdge = 1;
    row.RxClkMode = 1;
    row.RxClkEdge = 1;
    row.SyncTxRate = 7;
    row.SpeedN = 30;
    row.Pattern = 11;
    row.Polarity = 2;
    row.Pattern16bit = 0x0F0F;
    row.ErrorMode = 1;
    row.ErrorRatio = 5;
    {
        CDbAccess& db = CDbAccess::GetInstance();
        ASSERT_TRUE(db.Open());
        // The row is inserted straight through CDbAccess, so out-of-table codes such as Parity 9
        // reach LoadResultSettings unchanged.
        ASSERT_EQ(db.InsertDatacomSetParam(row, "Result", 0), 1);
        db.Close();
    }
    board().clearTrace();
    engine().LoadResultSettings("Result");
    EXPECT_TRUE(board().trace().empty()) << traceText();
    // Pattern 11 is a character pattern, so MakeRow's polarity reads kNoPolarity (2), which
    // matches the stored row.
    EXPECT_EQ(engine().MakeRow(), row);
    // No stored row: nothing changes.
    engine().LoadResultSettings("Other");
    EXPECT_EQ(engine().MakeRow(), row);
}

TEST_F(DatacomFunctionTest, TheManagerActivatesTheDatacomEngine)
{
    // The manager builds, sets up and starts the engine. The register checks below match
    // SetupHardware and the Default preset.
    CTestFunctionManager manager(MakeProgramEngine);
    CTestFunction* datacom = manager.ActivateDatacom();
    ASSERT_NE(datacom, nullptr);
    EXPECT_EQ(datacom, manager.GetDatacomFunction());
    EXPECT_EQ(datacom->GetFunctionType(), 9);
    EXPECT_EQ(manager.GetActiveFunctionType(), 9);
    EXPECT_TRUE(datacom->IsMonitorRunning());
    // Set up for the datacom port: 0x903 bit 5 clear, routing synchronous
    // from the Default preset, 0x901 bit 7 set.
    EXPECT_EQ(board().stored(BusBlock::Page, 0x903) & 0x20, 0u);
    // Low nibble 3 is kRoutingSync, set when Default's synchronous mode goes in.
    EXPECT_EQ(board().stored(BusBlock::Page, 0x900) & 0x0F, 3u);
    EXPECT_EQ(board().stored(BusBlock::Page, 0x901) & 0x80, 0x80u);
    manager.DeactivateAll();
    EXPECT_FALSE(datacom->IsMonitorRunning());
}

namespace {

// V.35, the instrument as the DTE, synchronous on its own clock at N x 64 kbit/s.
void setUpV35Dte(CDatacomFunction& e, std::uint8_t speedN)
{
    e.SetLineInterface(CDatacomPort::kV35);
    e.SetDTEDCEMode(CDatacomPort::kDte);
    e.SetSyncAsyncMode(CDatacomPort::kSync);
    e.SetTxClkMode(0);
    // With kNx64 the bit rate is speedN x 64000: 4 gives 256000, 2 gives 128000 and 1 gives 64000.
    e.SetSyncTxRate(CDatacomPort::kNx64, speedN);
}

qv::sim::DatacomMedium peer(std::uint32_t clockHz, bool sends)
{
    qv::sim::DatacomMedium m;
    m.kind = qv::sim::DatacomMedium::Kind::Peer;
    // A clockHz of 0 makes a peer without a clock; sends set to false makes a clock without data.
    m.peerClockHz = clockHz;
    m.peerSends = sends;
    m.peerPattern = qv::sim::listPattern(2, false); // 2^15-1
    return m;
}

} // namespace

TEST_F(DatacomFunctionTest, ASynchronousLoopCountsEveryBitWithoutErrors)
{
    activate();
    setUpV35Dte(engine(), 4);
    engine().SetPattern(1, 0); // 2^15-1
    engine().SetPolarity(0);
    engine().StartMonitor();
    engine().Start();
    run(6000);
    engine().Stop();
    engine().StopMonitor();
    const CBitErrorStat& bits = CBaseAnalysis::GetInstance1().GetBitErrors();
    ASSERT_GE(bits.GetElapsedSeconds(), 5u);
    // At n = 4, 256000 bits are counted each second. The total equals that times the elapsed
    // seconds, with no errored or unavailable second.
    EXPECT_EQ(bits.GetUnits(), 256000u);
    EXPECT_EQ(bits.GetTotalUnits(), 256000u * bits.GetElapsedSeconds());
    EXPECT_EQ(bits.GetTotalErrors(), 0u);
    EXPECT_EQ(CG821Analysis::GetInstance().GetES(), 0u);
    EXPECT_EQ(CG821Analysis::GetInstance().GetAvailableTime(), bits.GetElapsedSeconds());
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetSignalLossSeconds(), 0u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetClockLossSeconds(), 0u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetPatternLossSeconds(), 0u);
}

TEST_F(DatacomFunctionTest, TheReceivedClockIsJudgedAgainstTheConfiguredRate)
{
    activate();
    setUpV35Dte(engine(), 2);
    engine().SetPattern(1, 0);
    engine().SetPolarity(0);
    engine().StartMonitor();
    engine().Start();
    run(4000);
    engine().Stop();
    engine().StopMonitor();
    const CSignalAnalysis& signal = CSignalAnalysis::GetInstance1();
    // At n = 2 the measured and nominal frequencies are both 128000 Hz with zero offset, and they
    // are stored as 128000|0.0.
    EXPECT_EQ(signal.GetFrequency(), 128000u);
    EXPECT_EQ(signal.GetNominalFrequency(), 128000u);
    EXPECT_EQ(signal.GetFrequencyOffset(), 0.0f);
    ASSERT_EQ(engine().SaveResult(QStringLiteral("D128")), 1);
    EXPECT_EQ(cli(QStringLiteral("SELECT Freq, FreqDif FROM SignalAnalysisResult WHERE NAME = 'D128'")),
              QStringLiteral("128000|0.0"));

    // Every way the rate changes moves the nominal frequency with it.
    struct Case {
        const char* what;
        std::function<void(CDatacomFunction&)> set;
        std::uint32_t nominal;
    };
    // The asynchronous case sets TxRate 12 before switching mode, so the switch itself must pick
    // up the new rate. The last case returns to the 32 x 64 rate the port kept.
    const Case cases[] = {
        {"9.6 kbit/s", [](CDatacomFunction& e) { e.SetSyncTxRate(4, 0); }, 9600},
        {"32 x 64", [](CDatacomFunction& e) { e.SetSyncTxRate(CDatacomPort::kNx64, 32); }, 2048000},
        {"asynchronous at its 57.6 kbit/s",
         [](CDatacomFunction& e) {
             e.SetTxRate(12);
             e.SetSyncAsyncMode(CDatacomPort::kAsync);
         },
         57600},
        {"asynchronous rate", [](CDatacomFunction& e) { e.SetTxRate(9); }, 9600},
        {"back to synchronous at 32 x 64",
         [](CDatacomFunction& e) { e.SetSyncAsyncMode(CDatacomPort::kSync); }, 2048000},
    };
    for (const Case& c : cases) {
        c.set(engine());
        EXPECT_EQ(signal.GetNominalFrequency(), c.nominal) << c.what;
    }
}

TEST_F(DatacomFunctionTest, TheRateAndPatternAreFoundFromAPeersClock)
{
    activate();
    setUpV35Dte(engine(), 1);
    engine().SetPattern(3, 0);
    // The peer clocks at 256000 Hz and sends data. The search should land on rate code 7 with n =
    // 4 and detect pattern 1, starting from pattern 3.
    board().setDatacomMedium(peer(256000, true));
    engine().StartMonitor();
    run(1500);
    ASSERT_EQ(engine().CanAutoConfigure(), 1);
    // As the configuration pop-up asks for it.
    ActiveEngine& asked = engine();
    // Calling through the base-class reference exercises the override, which forwards Datacom to
    // AutoConfigure().
    EXPECT_EQ(asked.AutoConfigure(AutoConfigKind::Datacom), 1) << traceText();
    EXPECT_EQ(engine().GetSyncTxRate(), 7);
    EXPECT_EQ(engine().GetSpeedN(), 4);
    EXPECT_EQ(engine().GetPattern(), 1);
    EXPECT_EQ(CSignalAnalysis::GetInstance1().GetNominalFrequency(), 256000u) << "the rate found";
    EXPECT_TRUE(engine().IsMonitorRunning());
    // From now on the peer's bits arrive without errors.
    engine().Start();
    run(4000);
    engine().Stop();
    const CBitErrorStat& bits = CBaseAnalysis::GetInstance1().GetBitErrors();
    EXPECT_EQ(bits.GetUnits(), 256000u);
    EXPECT_EQ(bits.GetTotalErrors(), 0u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetPatternLossSeconds(), 0u);
}

TEST_F(DatacomFunctionTest, NoRateIsSearchedWithoutSignalOrClockAndNoPatternWithoutData)
{
    activate();
    setUpV35Dte(engine(), 1);
    engine().SetPattern(3, 0);
    // A peer without a clock: signal and clock loss, nothing measured.
    board().setDatacomMedium(peer(0, true));
    engine().StartMonitor();
    run(1500);
    EXPECT_NE(CLineStatus::GetLineA().GetClockLoss(), 0u);
    board().clearTrace();
    // With no peer clock, AutoConfigure returns before stopping the monitor. There are no serial
    // events, n stays 1 and the counter is never read.
    EXPECT_EQ(engine().AutoConfigure(), 0);
    EXPECT_TRUE(board().eventsOf<qv::SerialPair>().empty());
    EXPECT_EQ(engine().GetSpeedN(), 1);
    EXPECT_EQ(board().readCount(BusBlock::Page, 0xB00), 0u) << "the counter is not read";

    // A peer that clocks 128 kHz but sends nothing: the rate found stays.
    board().setDatacomMedium(peer(128000, false));
    run(1500);
    EXPECT_EQ(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    EXPECT_EQ(engine().AutoConfigure(), 0);
    // 128000 Hz is 2 x 64000, so n becomes 2. With no data the pattern search fails and pattern 3
    // stays.
    EXPECT_EQ(engine().GetSyncTxRate(), 7);
    EXPECT_EQ(engine().GetSpeedN(), 2);
    EXPECT_EQ(engine().GetPattern(), 3);
    EXPECT_TRUE(engine().IsMonitorRunning());
}

TEST_F(DatacomFunctionTest, CharactersStopWhenTheLineIsNotLoopedBack)
{
    activate();
    engine().SetSyncAsyncMode(CDatacomPort::kAsync);
    engine().SetTxRate(9);
    engine().SetPattern(9, 0);
    qv::sim::DatacomMedium open;
    open.kind = qv::sim::DatacomMedium::Kind::Open;
    board().setDatacomMedium(open);
    engine().StartMonitor();
    run(3000);
    CLineStatus& status = CLineStatus::GetLineA();
    // An open line gives signal loss but, being asynchronous, no clock loss, and the checker
    // counts no characters.
    EXPECT_NE(status.GetSignalLoss(), 0u) << "no data on the line";
    EXPECT_EQ(status.GetClockLoss(), 0u);
    EXPECT_EQ(CPatternChecker::GetInstance().GetCharsThisSecond(), 0u);
    // Looped back again, the row comes back and nothing is lost.
    board().setDatacomMedium({});
    run(3000);
    EXPECT_EQ(status.GetSignalLoss(), 0u);
    EXPECT_EQ(status.GetPatternLoss(), 0u);
    // 9600 / 11 is about 872.7 characters a second. Integer division by 10 maps any count from 870
    // to 879 to 87.
    EXPECT_EQ(CPatternChecker::GetInstance().GetCharsThisSecond() / 10, 87u)
        << "9600 bit/s, 11 bits a character";
    EXPECT_EQ(CPatternChecker::GetInstance().GetErrorsThisSecond(), 0u);
}
