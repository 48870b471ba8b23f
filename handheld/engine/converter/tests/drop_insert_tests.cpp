// The drop and insert engine on the simulated board: the tributary's N x 64
// rate from the receive timeslots, the routing of each mode and tributary,
// the inputs each mode watches, the Octet column's two meanings, and presets.
#include "CAuxPortCtl.h"
#include "CBaseAnalysis.h"
#include "CDatacomLines.h"
#include "CDatacomPort.h"
#include "CDropInsertFunction.h"
#include "CE1Line.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "CTestFunctionManager.h"
#include "recording_engine.h"

#include <memory>
#include <vector>

using qv::BusBlock;
using qv::sim::E1Source;
using qv::sim::G703Port;

namespace {

class DropInsertTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        engine_ = std::make_unique<CDropInsertFunction>();
        // Every test starts with the default simulated G.703 port, which has a signal, so a G.703
        // tributary sees signal unless a test changes the port.
        board().setG703Port(G703Port{});
    }
    void TearDown() override
    {
        engine_.reset();
        StoredEngineTest::TearDown();
    }
    CDropInsertFunction& engine() { return *engine_; }
    void activate()
    {
        engine().SetupHardware();
        engine().LoadCurrentConfig();
    }
    // Packs the four words in SetSlots order, transmit low and high, then receive low and high;
    // bit n of a low word is timeslot n, so 0x0002 is timeslot 1.
    void setMasks(std::uint16_t txLow, std::uint16_t txHigh, std::uint16_t rxLow, std::uint16_t rxHigh)
    {
        const std::uint16_t masks[4] = {txLow, txHigh, rxLow, rxHigh};
        engine().SetSlots(masks);
    }
    // The status after one monitor second.
    const CLineStatus& statusNow()
    {
        // 1.1 seconds, so at least one monitor second has passed before UpdateStatus reads the
        // board.
        run(1100);
        engine().UpdateStatus();
        return CLineStatus::GetLineA();
    }

  private:
    std::unique_ptr<CDropInsertFunction> engine_;
};

} // namespace

TEST_F(DropInsertTest, TheTributaryRunsAtNTimes64FromTheReceiveTimeslots)
{
    activate();
    engine().SetTxRxType(CDatacomPort::kV35);
    engine().SetFrameType(CE1Line::kPcm31);
    CDatacomPort& port = CDatacomPort::GetInstance();
    // Receive mask 0x001E holds four timeslots, so N = 4 and serial register 6 holds N - 1 = 3;
    // the single transmit timeslot plays no part in the rate.
    setMasks(0x0002, 0, 0x001E, 0); // receive timeslots 1-4
    EXPECT_EQ(port.GetSyncTxRate(), CDatacomPort::kNx64);
    EXPECT_EQ(port.GetSpeedN(), 4);
    EXPECT_EQ(board().serialRegister(6), 3);

    // With no timeslot selected, timeslot 1 is put in its place: N drops to 1 and the receive low
    // word reads 0x0002.
    setMasks(0, 0, 0, 0);
    EXPECT_EQ(port.GetSpeedN(), 1) << "timeslot 1 selected";
    std::uint16_t masks[4];
    engine().GetSlots(masks);
    EXPECT_EQ(masks[2], 0x0002);
    std::uint8_t tx = 0, rx = 0;
    // Both outputs read 1 once the empty masks have been filled with timeslot 1.
    engine().EnsureTimeslotSelected(&tx, &rx);
    EXPECT_EQ(tx, 1);
    EXPECT_EQ(rx, 1);
}

TEST_F(DropInsertTest, EachModeAndTributaryHasItsRouting)
{
    activate();
    struct Case {
        std::uint8_t mode, tributary;
        std::uint8_t routing, bits903;
        int g703InUse; // 0x903 bit 5
        std::uint32_t nominal;
    };
    // Insert and Drop and Insert route 15, Drop routes 14. A G.703 tributary sets 0x903 bit 4 in
    // Insert, bit 3 in Drop and bits 4, 3 and 1 (0x1A) in Drop and Insert; a datacom tributary
    // sets only bit 1, and only in Drop and Insert. Bit 5 is set in each Insert case and otherwise
    // only with G.703; the nominal is 2048000 only in Drop.
    const Case cases[] = {
        {CDropInsertFunction::kInsert, 9, 15, 0x10, 1, 64000},
        {CDropInsertFunction::kInsert, 1, 15, 0x00, 1, 64000},
        {CDropInsertFunction::kDrop, 9, 14, 0x08, 1, 2048000},
        {CDropInsertFunction::kDrop, 1, 14, 0x00, 0, 2048000},
        {CDropInsertFunction::kDropAndInsert, 9, 15, 0x1A, 1, 64000},
        {CDropInsertFunction::kDropAndInsert, 1, 15, 0x02, 0, 64000},
    };
    for (const Case& c : cases) {
        // The tributary is set before the trace is cleared, so only SetMode's writes are counted.
        engine().SetTxRxType(c.tributary);
        board().clearTrace();
        engine().SetMode(c.mode);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " tributary " + std::to_string(c.tributary));
        // First bits 0, 2, 5, 6, 7 set and 1, 3, 4 cleared (AND 0xE5, OR 0xE5).
        const auto writes903 = board().writesTo(BusBlock::Page, 0x903);
        ASSERT_GE(writes903.size(), 2u);
        EXPECT_EQ(writes903[1] & 0xFF, 0xE5u);
        EXPECT_EQ(board().stored(BusBlock::Page, 0x900) & 0x0F, c.routing);
        EXPECT_EQ(board().stored(BusBlock::Page, 0x903) & 0x1A, c.bits903);
        EXPECT_EQ((board().stored(BusBlock::Page, 0x903) & 0x20) != 0, c.g703InUse != 0);
        EXPECT_EQ(CSignalAnalysis::GetInstance1().GetNominalFrequency(), c.nominal);
        // The counter measures the input of the mode: the tributary at 64 kHz,
        // the E1 line in Drop.
        engine().GetSignalAnalysis().OnSecond();
        EXPECT_EQ(CSignalAnalysis::GetInstance1().GetFrequency(),
                  c.mode == CDropInsertFunction::kDrop ? 2048000u : 64000u);
    }
    // Another mode: only the 0xE5 write.
    board().clearTrace();
    // Mode 3 is none of the three modes: 0x903 is still written, but the routing in 0x900 is left
    // alone.
    engine().SetMode(3);
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0x900).size(), 0u);
}

TEST_F(DropInsertTest, TheTimeslotMapShowsWhatTheLineCarriesAndDropInsertsNothing)
{
    activate();
    engine().SetTxRxType(CDatacomPort::kV35);
    engine().SetFrameType(CE1Line::kPcm31);
    setMasks(0x0002, 0, 0x0018, 0); // insert timeslot 1, drop 3 and 4
    // Runs one frame-analysis second and returns the timeslots whose state is nonzero, in
    // ascending order.
    auto active = [&] {
        CFrameAnalysis& frames = engine().GetFrameAnalysis();
        frames.OnSecond();
        std::uint8_t states[CFrameAnalysis::kTimeslots] = {};
        CFrameAnalysis::GetSlotStates(frames, states);
        std::vector<int> lit;
        for (int t = 0; t < CFrameAnalysis::kTimeslots; ++t)
            if (states[t])
                lit.push_back(t);
        return lit;
    };
    // Looped back, line A hears its own transmitter: in Drop nothing is
    // inserted, so the insert timeslot carries no traffic either.
    engine().SetMode(CDropInsertFunction::kDrop);
    EXPECT_EQ(active(), std::vector<int>{});
    // Drop and Insert puts the tributary's data into it.
    engine().SetMode(CDropInsertFunction::kDropAndInsert);
    EXPECT_EQ(active(), std::vector<int>{1});
    // A line whose far end sends traffic in timeslots 3 and 4: those are lit.
    E1Source far;
    far.kind = E1Source::Kind::External;
    far.framing = CE1Line::kPcm31;
    // Payload 0x18 uses the mask layout: timeslots 3 and 4, the same two the drop mask selects.
    far.payload = 0x18;
    board().setE1Source(0, far);
    engine().SetMode(CDropInsertFunction::kDrop);
    EXPECT_EQ(active(), (std::vector<int>{3, 4}));
}

TEST_F(DropInsertTest, InsertWatchesOnlyTheTributary)
{
    activate();
    // A default source gives line A no E1 signal; Insert reads only the tributary, so no E1 loss
    // may show.
    board().setE1Source(0, E1Source{}); // no E1 signal
    engine().SetTxRxType(9);
    // Octet timing on, so the G.703 port's octet loss can be reported further down.
    engine().SetOctet(1);
    engine().SetMode(CDropInsertFunction::kInsert);
    const CLineStatus* s = &statusNow();
    EXPECT_EQ(s->GetSignalLoss(), 0u) << "the E1 side is not read";
    EXPECT_EQ(s->GetFrameLoss(), 0u);
    EXPECT_EQ(s->GetAis(), 0u);

    G703Port lost;
    lost.signal = false;
    board().setG703Port(lost);
    s = &statusNow();
    EXPECT_NE(s->GetSignalLoss(), 0u) << "the tributary's loss";
    // The signal is back but octet timing is lost: the report moves from signal loss to octet
    // loss.
    G703Port noOctets;
    noOctets.octetTiming = false;
    board().setG703Port(noOctets);
    s = &statusNow();
    EXPECT_EQ(s->GetSignalLoss(), 0u);
    EXPECT_NE(s->GetOctetLoss(), 0u);

    // A datacom tributary: its received-data activity (0x904 bit 4, active low).
    engine().SetTxRxType(CDatacomPort::kV35);
    board().setDatacomLeads({false, true, true, 0});
    s = &statusNow();
    EXPECT_NE(s->GetSignalLoss(), 0u);
    EXPECT_EQ(s->GetOctetLoss(), 0u);
}

TEST_F(DropInsertTest, DropAndInsertWatchesTheE1LineFirstAndThenTheTributary)
{
    activate();
    engine().SetTxRxType(9);
    engine().SetOctet(1);
    engine().SetMode(CDropInsertFunction::kDropAndInsert);
    G703Port noOctets;
    noOctets.octetTiming = false;
    board().setG703Port(noOctets);
    // The E1 line looped back: the G.703 port's octet loss shows.
    const CLineStatus* s = &statusNow();
    EXPECT_EQ(s->GetSignalLoss(), 0u);
    EXPECT_NE(s->GetOctetLoss(), 0u);

    // E1 signal loss: shown, and it hides the octet loss read from the port.
    board().setE1Source(0, E1Source{});
    // The count of 0x904 reads is taken before the tick, to show that the port is still read under
    // an E1 signal loss.
    const std::uint64_t reads904 = board().readCount(BusBlock::Page, 0x904);
    s = &statusNow();
    EXPECT_NE(s->GetSignalLoss(), 0u);
    EXPECT_EQ(s->GetOctetLoss(), 0u) << "masked by the signal loss";
    EXPECT_GT(board().readCount(BusBlock::Page, 0x904), reads904) << "the G.703 port is read";

    // The E1 line back, the tributary without signal: the tributary's loss.
    E1Source looped;
    // Kind LineA loops the line again, so line A hears its own transmitter.
    looped.kind = E1Source::Kind::LineA;
    board().setE1Source(0, looped);
    G703Port lost;
    lost.signal = false;
    board().setG703Port(lost);
    s = &statusNow();
    EXPECT_NE(s->GetSignalLoss(), 0u);

    // Drop: only the E1 line.
    engine().SetMode(CDropInsertFunction::kDrop);
    // Drop ignores the tributary, so the G.703 port without signal leaves no loss.
    s = &statusNow();
    EXPECT_EQ(s->GetSignalLoss(), 0u);
}

TEST_F(DropInsertTest, TheOctetColumnFollowsTheTributary)
{
    activate();
    engine().SetTxRxType(9);
    engine().SetOctet(1);
    // Receive clock mode 0, so for G.703 the Octet column comes only from the octet flag.
    engine().SetDataRxClkMode(0);
    EXPECT_EQ(engine().FillSettingsRecord().Octet, 1);
    ASSERT_EQ(engine().SaveConfig("G703", 1), 1);

    engine().SetTxRxType(CDatacomPort::kX21);
    engine().SetOctet(0);
    engine().SetDataRxClkMode(1);
    // With a datacom tributary the column takes the receive clock mode: 1 here though the octet
    // flag is 0, and 0 below though the flag is 1.
    EXPECT_EQ(engine().FillSettingsRecord().Octet, 1) << "RxClkMode";
    engine().SetDataRxClkMode(0);
    engine().SetOctet(1);
    EXPECT_EQ(engine().FillSettingsRecord().Octet, 0);

    // Applied back: 1 is octet timing for G.703, the receive clock mode otherwise.
    engine().SetOctet(0);
    // Applying the G.703 preset turns column value 1 back into the octet flag, and the port's
    // G.703 tributary flag reads 1.
    engine().ApplyConfig("G703");
    EXPECT_EQ(engine().GetTxRxType(), 9);
    EXPECT_EQ(engine().GetOctet(), 1);
    EXPECT_EQ(CDatacomPort::GetInstance().GetG703TributaryFlag(), 1u);
    EXPECT_EQ(engine().IsConfigChanged("G703"), 0);
    // The same row with a V.36 tributary, written directly; its Octet value 1 has to come back as
    // receive clock mode 1.
    DropInsertSetParamRow datacom = engine().FillSettingsRecord();
    datacom.TxRxType = CDatacomPort::kV36;
    {
        CDbAccess& db = CDbAccess::GetInstance();
        ASSERT_TRUE(db.Open());
        ASSERT_EQ(db.InsertDropInsertSetParam(datacom, "Datacom", 1), 1);
        db.Close();
    }
    engine().SetOctet(0);
    engine().ApplyConfig("Datacom");
    EXPECT_EQ(engine().GetDataRxClkMode(), 1);
    EXPECT_EQ(engine().GetOctet(), 0) << "the G.703 flag untouched";
    EXPECT_EQ(CDatacomPort::GetInstance().GetG703TributaryFlag(), 0u);
    EXPECT_EQ(engine().GetControlLines().GetInterfaceA(), CDatacomPort::kV36);
}

TEST_F(DropInsertTest, PresetsRoundTripAndMissingOnesChangeNothing)
{
    activate();
    engine().SetTxRxType(CDatacomPort::kV35);
    engine().SetMode(CDropInsertFunction::kDrop);
    engine().SetFrameType(CE1Line::kPcm30);
    setMasks(0x000E, 0, 0x000E, 0);
    engine().SetLineInterface1(1);
    engine().SetHDB3AIM(1);
    engine().SetTxClkOutEdge(1);
    engine().SetRxClkEdge(1);
    engine().SetE1TxClk(1);
    // The row is taken after the line and clock setters, so the round trip covers those columns
    // too.
    const DropInsertSetParamRow saved = engine().FillSettingsRecord();
    ASSERT_EQ(engine().SaveConfig("Mine", 1), 1);
    EXPECT_EQ(engine().ConfigExists("Mine"), 1);
    EXPECT_EQ(engine().IsConfigChanged("Mine"), 0);
    EXPECT_EQ(engine().IsConfigChanged("None"), 1);
    engine().ApplyConfig("Default");
    // Default is Insert, so the saved Drop preset now reads as changed.
    EXPECT_EQ(engine().GetMode(), CDropInsertFunction::kInsert);
    EXPECT_EQ(engine().IsConfigChanged("Mine"), 1);
    engine().ApplyConfig("Mine");
    EXPECT_EQ(engine().FillSettingsRecord(), saved);
    // Applying the preset also carries the PCM30 framing into the basic analysis.
    EXPECT_EQ(CBaseAnalysis::GetInstance1().GetFrameType(), CE1Line::kPcm30);
    board().clearTrace();
    engine().ApplyConfig("None");
    EXPECT_TRUE(board().trace().empty());
    EXPECT_EQ(engine().FillSettingsRecord(), saved);
    QStringList names;
    engine().ListConfigNames(names);
    EXPECT_TRUE(names.contains("Mine"));
    EXPECT_EQ(engine().OverwriteConfig("Mine", 1), 1);
    // The overwrite keeps one row, with Mode 1 for the saved Drop and E1TxClk 1.
    EXPECT_EQ(cli("SELECT COUNT(*), Mode, E1TxClk FROM DropInsertSetParam WHERE NAME='Mine'"), "1|1|1");
    EXPECT_EQ(engine().DeleteConfig("Mine"), 1);
    EXPECT_EQ(engine().ConfigExists("Mine"), 0);
}

TEST_F(DropInsertTest, TheManagerActivatesDropAndInsert)
{
    CTestFunctionManager manager(MakeProgramEngine);
    CTestFunction* engine = manager.ActivateDropInsert();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetFunctionType(), 13);
    EXPECT_TRUE(engine->IsMonitorRunning());
    // Activation loads FPGA image 4 and puts the datacom port in drop-insert and DCE mode.
    EXPECT_EQ(board().fpgaImage(), 4);
    EXPECT_EQ(CDatacomPort::GetInstance().GetDropInsertFlag(), 1u);
    EXPECT_EQ(CDatacomPort::GetInstance().GetDTEDCEMode(), CDatacomPort::kDce);
    // The Default preset: Insert with a V.24 tributary.
    EXPECT_EQ(board().stored(BusBlock::Page, 0x900) & 0x0F, 15u);
    manager.DeactivateAll();
}
