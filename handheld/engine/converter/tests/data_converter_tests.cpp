// The interface converter engine on the simulated board: the direction and
// signal path from the two side codes, the N x 64 rate, the framing of the
// basic analysis, the event kinds of each receiving side, presets and stored
// settings, and whole tests through a looped device under test.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CDataConverterFunction.h"
#include "CDatacomLines.h"
#include "CDatacomPort.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CEventLogAnalysis.h"
#include "CG821Analysis.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "CTestFunctionManager.h"
#include "recording_engine.h"

#include <memory>
#include <vector>

using qv::BusBlock;

namespace {

// Each test builds a fresh converter engine after the base fixture's setup and drops it before the
// base's teardown, so the engine never outlives the state the base set up.
class DataConverterTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        engine_ = std::make_unique<CDataConverterFunction>();
    }
    void TearDown() override
    {
        engine_.reset();
        StoredEngineTest::TearDown();
    }
    CDataConverterFunction& engine() { return *engine_; }
    // Sets up the hardware and then loads the current settings onto it; every test but the manager
    // test starts here, the manager test reaching the same point through activation.
    void activate()
    {
        engine().SetupHardware();
        engine().LoadCurrentConfig();
    }
    // The routing code is the low nibble of page register 0x900 as last stored; a stored 0x36, for
    // example, reads as 6.
    std::uint8_t routing() { return board().stored(BusBlock::Page, 0x900) & 0x0F; }
    // Walks kinds 1 to kKindFlagCount of channel 1's event log and returns the enabled ones in
    // ascending order, the order the expected lists are written in.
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
    std::unique_ptr<CDataConverterFunction> engine_;
};

} // namespace

TEST_F(DataConverterTest, TheSideCodesChooseTheDirectionAndItsPath)
{
    activate();
    CSignalAnalysis& signal = CSignalAnalysis::GetInstance1();
    // TxType 8 is E1 and RxType 9 is G.703, as the case comments below name them: direction
    // kE1ToG703 (2) with routing 6, and the signal counter expects 64 kHz.
    engine().SetTxType(8);
    engine().SetRxType(9);
    EXPECT_EQ(engine().GetDirection(), CDataConverterFunction::kE1ToG703);
    EXPECT_EQ(routing(), 6);
    EXPECT_EQ(signal.GetNominalFrequency(), 64000u);

    // Each case calls one setter only, so the other side keeps what the previous case left; the
    // cases depend on running in this order.
    struct Case {
        bool setTx; // SetTxType, else SetRxType
        std::uint8_t code;
        std::uint8_t direction, routing;
        std::uint32_t nominal;
        int g703InUse; // 0x903 bit 5; -1 untouched
    };
    // In every case the routing equals the direction plus 4: 1 gives 5, 3 gives 7, 0 gives 4 and 2
    // gives 6. A datacom transmitter decides alone, G.703 transmitting sets 0x903 bit 5, and only
    // a G.703 receiver sets the 64 kHz nominal.
    const Case cases[] = {
        {true, 3, 1, 5, 2048000, 0},  // X.21 transmits, whatever RxType holds (9)
        {false, 2, 1, 5, 2048000, 0}, // still transmitting datacom
        {true, 9, 3, 7, 2048000, 1},  // G.703 transmits
        {true, 8, 0, 4, 2048000, -1}, // E1 transmits, V.36 receives; the nominal stays
        {false, 9, 2, 6, 64000, -1},
    };
    // Direction, routing and nominal are checked after every single setter call, so each setter
    // has to reprogram the path at once rather than waiting for a start.
    for (const Case& c : cases) {
        if (c.setTx)
            engine().SetTxType(c.code);
        else
            engine().SetRxType(c.code);
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(engine().GetDirection(), c.direction);
        EXPECT_EQ(routing(), c.routing);
        EXPECT_EQ(signal.GetNominalFrequency(), c.nominal);
        if (c.g703InUse >= 0)
            EXPECT_EQ((board().stored(BusBlock::Page, 0x903) & 0x20) != 0, c.g703InUse != 0);
    }
    // After the cases TxType is 8 and RxType 9, and interfaces A and B of the control lines carry
    // exactly those two codes.
    EXPECT_EQ(engine().GetControlLines().GetInterfaceA(), 8);
    EXPECT_EQ(engine().GetControlLines().GetInterfaceB(), 9);
}

TEST_F(DataConverterTest, SpeedNProgramsThePortOnlyWhileItIsASide)
{
    activate();
    // Directions 2 and 3: the G.703 port is the other side.
    engine().SetTxType(8);
    // TxType 8 and then 9 against RxType 9 give directions 2 and 3, where G.703 is a side;
    // SetSpeedN must then leave the board trace empty, with no register or port write at all.
    engine().SetRxType(9);
    for (const std::uint8_t tx : {8, 9}) {
        engine().SetTxType(tx);
        board().clearTrace();
        engine().SetSpeedN(4);
        EXPECT_TRUE(board().trace().empty()) << "direction " << int(engine().GetDirection());
    }
    // Direction 0: 4 x 64 kbit/s.
    engine().SetTxType(8);
    engine().SetRxType(2);
    ASSERT_EQ(engine().GetDirection(), CDataConverterFunction::kE1ToData);
    // In direction 0 SetSpeedN(4) puts the datacom port at N x 64: serial register 0 reads 20,
    // register 6 holds N - 1 = 3, and the port's own clock is 4 x 64000 = 256000 Hz.
    engine().SetSpeedN(4);
    EXPECT_EQ(engine().GetSpeedN(), 4);
    EXPECT_EQ(CDatacomPort::GetInstance().GetSyncTxRate(), CDatacomPort::kNx64);
    EXPECT_EQ(board().serialRegister(0), 20) << "N x 64 kbit/s";
    EXPECT_EQ(board().serialRegister(6), 3) << "N - 1";
    EXPECT_EQ(board().datacomLine().ownClockHz, 256000u);
}

TEST_F(DataConverterTest, TheBasicAnalysisIsFramedOnlyWhenReceivingOnE1)
{
    activate();
    CBaseAnalysis& base = CBaseAnalysis::GetInstance1();
    engine().SetTxType(8);
    engine().SetRxType(1);
    // With TxType 8 and RxType 1 the engine keeps the framing but the basic analysis stays
    // unframed; after TxType 1 the analysis takes the engine's stored framing, and later framing
    // changes reach it at once.
    engine().SetFrameType(CE1Line::kPcm30Crc);
    EXPECT_EQ(engine().GetFrameType(), CE1Line::kPcm30Crc);
    EXPECT_EQ(base.GetFrameType(), CE1Line::kUnframed);
    engine().SetTxType(1);
    EXPECT_EQ(base.GetFrameType(), CE1Line::kPcm30Crc) << "the path takes the line's framing";
    engine().SetFrameType(CE1Line::kPcm31);
    EXPECT_EQ(base.GetFrameType(), CE1Line::kPcm31);
}

TEST_F(DataConverterTest, TheEventKindsFollowTheReceivingSide)
{
    struct Case {
        std::uint8_t tx, rx, framing;
        std::vector<int> kinds;
    };
    // A receiving E1 side (rx 8) with PCM31 enables 1, 3, 4, 7, 10, 12, 13 and 16; PCM30 adds 8
    // and 11; CRC adds 9, 14 and 15, so PCM30 CRC enables thirteen kinds. A datacom receiver (rx
    // 2) gets 1, 2, 4 and 16, a G.703 receiver (rx 9) only 1, 4 and 16.
    const Case cases[] = {
        {1, 8, CE1Line::kPcm31, {1, 3, 4, 7, 10, 12, 13, 16}},
        {9, 8, CE1Line::kPcm30, {1, 3, 4, 7, 8, 10, 11, 12, 13, 16}},
        {1, 8, CE1Line::kPcm30Crc, {1, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {1, 8, CE1Line::kPcm31Crc, {1, 3, 4, 7, 9, 10, 12, 13, 14, 15, 16}},
        {8, 2, CE1Line::kPcm30, {1, 2, 4, 16}},
        {8, 9, CE1Line::kPcm30, {1, 4, 16}},
    };
    activate();
    for (const Case& c : cases) {
        engine().SetTxType(c.tx);
        engine().SetRxType(c.rx);
        engine().SetFrameType(c.framing);
        // OnStart chooses the kinds, so it runs after all three settings of the case are in place.
        engine().OnStart();
        EXPECT_EQ(enabledKinds(), c.kinds) << int(c.tx) << " to " << int(c.rx);
    }
}

TEST_F(DataConverterTest, PresetsRoundTripAndOneTimeslotMaskCounts)
{
    activate();
    engine().SetTxType(8);
    engine().SetRxType(1);
    engine().SetOctet(1);
    engine().SetFrameType(CE1Line::kPcm31);
    // Mask words in SetSlots order: transmit low and high, then receive low and high; 0x001E
    // selects timeslots 1 to 4 on each side.
    const std::uint16_t masks[4] = {0x001E, 0x0000, 0x001E, 0x0000};
    engine().SetSlots(masks);
    engine().SetPattern(3, 0);
    engine().SetErrorMode(CErrorInsertion::kRate);
    engine().SetErrorRatio(2);
    engine().SetDTEDCEMode(CDatacomPort::kDce);
    engine().SetSpeedN(6);
    // The row is taken before saving, so later comparisons check what ApplyConfig restores against
    // what the setters themselves produced.
    const DataConverterSetParamRow saved = engine().MakeRow();
    // SaveConfig returns 1 on success; a preset just saved reads as unchanged, while a name with
    // no stored row reads as changed.
    ASSERT_EQ(engine().SaveConfig("Mine", 1), 1);
    EXPECT_EQ(engine().IsConfigChanged("Mine"), 0);
    EXPECT_EQ(engine().IsConfigChanged("None"), 1);

    // Only Slots3 differs.
    DataConverterSetParamRow other = saved;
    // A single differing field, the fourth mask word, must be enough for IsConfigChanged to report
    // a change, so the comparison has to cover every mask word.
    other.Slots3 = 0x0100;
    {
        CDbAccess& db = CDbAccess::GetInstance();
        ASSERT_TRUE(db.Open());
        // Written straight through the database with flag 1, the flag SaveConfig was given for a
        // preset above.
        ASSERT_EQ(db.InsertDataConverterSetParam(other, "Other", 1), 1);
        db.Close();
    }
    EXPECT_EQ(engine().IsConfigChanged("Other"), 1);

    // The Default preset switches to kDataToE1; applying Mine must then bring back the saved row
    // exactly and direction kE1ToData.
    engine().ApplyConfig("Default");
    EXPECT_EQ(engine().GetDirection(), CDataConverterFunction::kDataToE1);
    engine().ApplyConfig("Mine");
    EXPECT_EQ(engine().MakeRow(), saved);
    EXPECT_EQ(engine().GetDirection(), CDataConverterFunction::kE1ToData);
    board().clearTrace();
    // An unknown name writes nothing to the board and keeps every setting as it was.
    engine().ApplyConfig("None");
    EXPECT_TRUE(board().trace().empty()) << "no preset of that name: nothing written";
    EXPECT_EQ(engine().MakeRow(), saved);
    QStringList names;
    engine().ListConfigNames(names);
    EXPECT_TRUE(names.contains("Mine") && names.contains("Other"));
    // Overwriting an existing name replaces its row rather than adding one: the count stays 1 and
    // SpeedN still reads 6.
    EXPECT_EQ(engine().OverwriteConfig("Mine", 1), 1);
    EXPECT_EQ(cli("SELECT COUNT(*), SpeedN FROM DataConverterSetParam WHERE NAME='Mine'"), "1|6");
    EXPECT_EQ(engine().DeleteConfig("Mine"), 1);
    EXPECT_EQ(engine().ConfigExists("Mine"), 0);
}

TEST_F(DataConverterTest, AStoredResultsSettingsKeepTheDirectionAndTouchNoRegister)
{
    activate();
    engine().SetTxType(1);
    // Every column is filled by hand, so MakeRow's equality below proves that each column was
    // taken from the stored row.
    DataConverterSetParamRow row;
    row.TxType = 8;
    row.RxType = 9;
    row.Octet = 1;
    row.Pattern = 4;
    row.Polarity = 1;
    row.Pattern16bit = 0xF0F0;
    row.ErrorMode = 1;
    row.ErrorRatio = 4;
    row.LineInterface1 = 1;
    row.HDB3AIM = 1;
    row.FrameType = 3;
    row.Slots0 = 0x0006;
    row.Slots1 = 0x0100;
    row.Slots2 = 0x0006;
    row.Slots3 = 0x0200;
    row.DTEDCEMode = 1;
    row.TxClkMode = 1;
    row.TxClkEdge = 1;
    row.RxClkMode = 1;
    row.RxClkEdge = 1;
    row.SpeedN = 12;
    {
        CDbAccess& db = CDbAccess::GetInstance();
        ASSERT_TRUE(db.Open());
        // Stored with flag 0, the row that LoadResultSettings reads back below.
        ASSERT_EQ(db.InsertDataConverterSetParam(row, "Result", 0), 1);
        db.Close();
    }
    board().clearTrace();
    // Loading a result's settings writes no register, and the direction stays kDataToE1 from the
    // earlier TxType 1, although sides 8 and 9 set through the setters would give kE1ToG703.
    engine().LoadResultSettings("Result");
    EXPECT_TRUE(board().trace().empty()) << traceText();
    EXPECT_EQ(engine().MakeRow(), row);
    EXPECT_EQ(engine().GetDirection(), CDataConverterFunction::kDataToE1);
    // The enabled list equals the PCM31 CRC case with an E1 receiver in the kinds test above, so
    // the stored framing decides the kinds while the direction in force chooses which side's kinds
    // apply.
    engine().OnStart();
    EXPECT_EQ(enabledKinds(), (std::vector<int>{1, 3, 4, 7, 9, 10, 12, 13, 14, 15, 16}))
        << "the kinds of the direction in force, with the stored framing";
}

TEST_F(DataConverterTest, ALoopedDeviceCarriesTheE1PatternToTheDatacomPort)
{
    activate();
    engine().SetTxType(8);
    engine().SetRxType(CDatacomPort::kV35);
    engine().SetDTEDCEMode(CDatacomPort::kDte);
    engine().SetTxClkMode(0);
    // N = 2 puts the datacom side at 2 x 64000 = 128000 bit/s, so the bit statistics count 128000
    // units a second and the measured frequency reads 128000 Hz.
    engine().SetSpeedN(2);
    engine().SetPattern(1, 0); // 2^15-1
    engine().SetPolarity(0);
    engine().SetErrorMode(CErrorInsertion::kSingle);
    engine().StartMonitor();
    engine().Start();
    // Six simulated seconds, enough for at least five elapsed analysis seconds before the counts
    // are checked.
    run(6000);
    const CBitErrorStat& bits = CBaseAnalysis::GetInstance1().GetBitErrors();
    ASSERT_GE(bits.GetElapsedSeconds(), 5u);
    EXPECT_EQ(bits.GetUnits(), 128000u);
    EXPECT_EQ(bits.GetTotalErrors(), 0u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetSignalLossSeconds(), 0u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetClockLossSeconds(), 0u);
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetPatternLossSeconds(), 0u);
    EXPECT_EQ(CSignalAnalysis::GetInstance1().GetFrequency(), 128000u);
    // One inserted error, then three more seconds before stopping, so the error is counted: one
    // bit error and one G.821 errored second.
    engine().InsertSingleError();
    run(3000);
    engine().Stop();
    engine().StopMonitor();
    EXPECT_EQ(bits.GetTotalErrors(), 1u);
    EXPECT_EQ(CG821Analysis::GetInstance().GetES(), 1u);
}

TEST_F(DataConverterTest, ReceivingOnG703ReadsThePortsSignalAndErrors)
{
    board().setG703Port(qv::sim::G703Port{});
    activate();
    engine().SetTxType(8);
    engine().SetRxType(9);
    engine().SetPattern(3, 0);
    engine().SetErrorMode(CErrorInsertion::kSingle);
    engine().StartMonitor();
    engine().Start();
    run(3000);
    const CLineStatus& status = CLineStatus::GetLineA();
    EXPECT_EQ(status.GetSignalLoss(), 0u);
    // With G.703 receiving, the bit statistics count 64000 units a second.
    EXPECT_EQ(CBaseAnalysis::GetInstance1().GetBitErrors().GetUnits(), 64000u);

    // The signal is taken away for two seconds: line A shows signal loss and at least one
    // signal-loss second is counted.
    qv::sim::G703Port removed;
    removed.signal = false;
    board().setG703Port(removed);
    run(2000);
    EXPECT_NE(status.GetSignalLoss(), 0u);
    EXPECT_GE(CAlarmStat::GetMainInstance().GetSignalLossSeconds(), 1u);

    board().setG703Port(qv::sim::G703Port{});
    run(2000);
    EXPECT_EQ(status.GetSignalLoss(), 0u);
    // With the default port back the loss clears and no errored second has been counted yet, so
    // the single error below must give exactly one.
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetErrorsSeconds(), 0u);
    engine().InsertSingleError();
    run(3000);
    engine().Stop();
    engine().StopMonitor();
    EXPECT_EQ(CAlarmStat::GetMainInstance().GetErrorsSeconds(), 1u);
    EXPECT_EQ(CBaseAnalysis::GetInstance1().GetBitErrors().GetTotalErrors(), 1u);
    const CEventLog& log = CEventLogAnalysis::GetInstance1().GetLog();
    EXPECT_EQ(log.GetKindFlag(3), 1) << "AIS enabled by the status tick";
    EXPECT_EQ(log.GetKindFlag(6), 0) << "octet timing off";
}

TEST_F(DataConverterTest, TheManagerActivatesTheConverter)
{
    // Activation through the manager sets up the converter with the Default preset and leaves its
    // monitor running; DeactivateAll must stop it.
    CTestFunctionManager manager(MakeProgramEngine);
    CTestFunction* converter = manager.ActivateDataConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter, manager.GetDataConverterFunction());
    EXPECT_EQ(converter->GetFunctionType(), 12);
    EXPECT_TRUE(converter->IsMonitorRunning());
    // The Default preset transmits on V.24 and receives on E1.
    EXPECT_EQ(routing(), 5);
    EXPECT_EQ(dynamic_cast<CDataConverterFunction&>(*converter).GetDirection(),
              CDataConverterFunction::kDataToE1);
    manager.DeactivateAll();
    EXPECT_FALSE(converter->IsMonitorRunning());
}
