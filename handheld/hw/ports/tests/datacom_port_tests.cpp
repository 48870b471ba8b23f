// The datacom port's settings as the FPGA and the rate generator receive
// them: the rate chosen for a measured clock, the generator's register pairs,
// the character format with its strobe, the clock routing of 0x901 and the
// loss conditions read from 0x904.
#include "CBertUnit.h"
#include "CDatacomPort.h"
#include "hw_fixture.h"

#include <string>
#include <utility>
#include <vector>

using qv::BusBlock;
using qv::BusWrite;
using qv::SerialPair;

namespace {

using DatacomPortTest = HwTest;

// Bits 0-5 of 0x901 hold the clock routing checked below; 0x904 holds the raw activity inputs that
// the loss getters read.
constexpr std::uint32_t kClockRouting = 0x901;
constexpr std::uint32_t kStatus904 = 0x904;

using Pairs = std::vector<std::pair<int, int>>;

// Reduces the serial-pair events to (register, value) pairs in the order sent, so that whole
// sequences can be compared with ==.
Pairs serialPairs(qv::SimulatedBoard& board)
{
    Pairs out;
    for (const SerialPair& p : board.eventsOf<SerialPair>())
        out.emplace_back(p.reg, p.value);
    return out;
}

} // namespace

TEST_F(DatacomPortTest, AMeasuredClockGivesTheNearestRate)
{
    struct Case {
        std::uint32_t hertz;
        int result, code, speedN;
    };
    const Case cases[] = {
        {64000, 1, 7, 1},    {2048000, 1, 7, 32}, {9600, 1, 4, 0},     {38900, 1, 6, 0},  {38901, 1, 7, 1},
        {50000, 1, 7, 1},    {63500, 1, 7, 1},    {63501, 1, 7, 1},    {127500, 1, 7, 1}, {127501, 1, 7, 2},
        {2047500, 1, 7, 31}, {2047501, 1, 7, 32}, {2048500, 1, 7, 32}, {701, 1, 0, 0},    {1900, 1, 0, 0},
        {1901, 1, 1, 0},     {700, 0, 3, 9},      {2048501, 0, 3, 9},  {0, 0, 3, 9},
    };
    // From 701 to 2048500 Hz the call returns 1; 700, 0 and 2048501 return 0 and keep the preset.
    // Up to 38900 Hz it picks a fixed code (1900 gives code 0, 1901 code 1, 9600 code 4). From
    // 38901 Hz it picks code 7 with N at least 1, and N steps up only within 500 Hz below the next
    // multiple of 64 kHz: 127500 gives N 1 and 127501 gives N 2.
    for (const Case& c : cases) {
        start(0);
        CDatacomPort& port = CDatacomPort::GetInstance();
        // The preset, code 3 with N 9, that the out-of-range cases must leave in place.
        port.SetSyncTxRateValue(3, 9);
        board().clearTrace();
        EXPECT_EQ(port.SetRateFromFrequency(c.hertz), c.result) << c.hertz;
        EXPECT_EQ(port.GetSyncTxRate(), c.code) << c.hertz;
        EXPECT_EQ(port.GetSpeedN(), c.speedN) << c.hertz;
        EXPECT_EQ(serialPairs(board()).size(), c.result ? 5u : 0u)
            << c.hertz << ": nothing written when out of range";
    }
}

TEST_F(DatacomPortTest, TheRateGeneratorGetsItsFiveRegistersInOrder)
{
    struct Case {
        const char* name;
        int code, speedN;
        bool tributary;
        Pairs expected;
        std::uint32_t portClockHz; // as the simulated generator decodes them
    };
    // Registers 2 and 8 are always 1 and 12. Register 0 is 20 for N x 64, 21 for N x 64 on the
    // G.703 tributary, and 22 for the fixed rates, which ignore the tributary flag. Register 4 is
    // 31 only on the tributary. Register 6 is N - 1 (N 5 gives 4), or 0, 1, 2, 3, 4, 8 and 16 for
    // codes 0-6.
    const Case cases[] = {
        {"N x 64, N 5", 7, 5, false, {{0, 20}, {2, 1}, {4, 0}, {6, 4}, {8, 12}}, 320000},
        {"N x 64 on the G.703 tributary", 7, 5, true, {{0, 21}, {2, 1}, {4, 31}, {6, 4}, {8, 12}}, 320000},
        {"N x 64, N 32", 7, 32, false, {{0, 20}, {2, 1}, {4, 0}, {6, 31}, {8, 12}}, 2048000},
        {"1.2 kbit/s", 0, 0, false, {{0, 22}, {2, 1}, {4, 0}, {6, 0}, {8, 12}}, 1200},
        {"2.4 kbit/s", 1, 0, false, {{0, 22}, {2, 1}, {4, 0}, {6, 1}, {8, 12}}, 2400},
        {"4.8 kbit/s", 2, 0, true, {{0, 22}, {2, 1}, {4, 0}, {6, 2}, {8, 12}}, 4800},
        {"7.2 kbit/s", 3, 0, false, {{0, 22}, {2, 1}, {4, 0}, {6, 3}, {8, 12}}, 7200},
        {"9.6 kbit/s", 4, 0, false, {{0, 22}, {2, 1}, {4, 0}, {6, 4}, {8, 12}}, 9600},
        {"19.2 kbit/s", 5, 0, false, {{0, 22}, {2, 1}, {4, 0}, {6, 8}, {8, 12}}, 19200},
        {"38.4 kbit/s", 6, 0, false, {{0, 22}, {2, 1}, {4, 0}, {6, 16}, {8, 12}}, 38400},
        {"a code past the table programs nothing", 8, 3, false, {}, 0},
    };
    for (const Case& c : cases) {
        start(0);
        CDatacomPort& port = CDatacomPort::GetInstance();
        port.SetG703TributaryFlag(c.tributary ? 1 : 0);
        // Code 8 is past the table: no pair is written and the simulated clock stays 0, yet the
        // code is still stored.
        port.SetSyncTxRate(static_cast<std::uint8_t>(c.code), static_cast<std::uint8_t>(c.speedN));
        EXPECT_EQ(serialPairs(board()), c.expected) << c.name;
        EXPECT_EQ(port.GetSyncTxRate(), c.code) << c.name << ": stored as given";
        // The simulated generator decodes ownClockHz from the pairs, so this checks their values
        // as well; for example, N 32 gives 2048000 Hz.
        EXPECT_EQ(board().datacomLine().ownClockHz, c.portClockHz) << c.name;
    }
}

TEST_F(DatacomPortTest, TheCharacterFormatIsWrittenWhileSelectedThenStrobed)
{
    CDatacomPort& port = CDatacomPort::GetInstance();
    // The stored length 3 and stop bit 1 feed the format that SetParity writes, so they are set
    // first.
    port.SetDataLenValue(3);
    port.SetStopBitValue(1);
    board().clearTrace();
    port.SetParity(1);
    // 0xB04 bits 2-4 = 3 around the write of 0x802, then 0xB03 bit 5 for 5 ms.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;
    // -1 stands for a strobe edge not seen. Each write to 0xB03 puts its time in the on slot or
    // the off slot, according to bit 5.
    std::int64_t strobeOn = -1, strobeOff = -1;
    for (const BusWrite& w : board().trace()) {
        if (w.block != BusBlock::Page)
            continue;
        writes.emplace_back(w.offset, w.value);
        if (w.offset == 0xB03)
            (w.value & 0x20 ? strobeOn : strobeOff) = w.atMs;
    }
    using W = std::pair<std::uint32_t, std::uint32_t>;
    // 0x0C puts 3 into 0xB04 bits 2-4, which selects the format register for the write of 0x1F to
    // 0x802. 0xB04 is then cleared twice before 0xB03 bit 5 pulses.
    EXPECT_EQ(writes, (std::vector<W>{{0xB04, 0x00},
                                      {0xB04, 0x0C},
                                      {0x802, 0x1F},
                                      {0xB04, 0x00},
                                      {0xB04, 0x00},
                                      {0xB03, 0x20},
                                      {0xB03, 0x00}}))
        << traceText();
    EXPECT_GE(strobeOff - strobeOn, 5);

    struct Case {
        int dataLen, stopBit, parity, expected;
    };
    // Bits 0-1 carry the data length, and bit 2 is set for any nonzero stop value. Bits 3-5 take
    // 1, 3, 7 and 5 for parity 0-3, and 0 for parity 4 or 9. So length 1, stop 2, parity 2 gives
    // 0x3D.
    const Case cases[] = {
        {0, 0, 0, 0x08}, {1, 2, 2, 0x3D}, {2, 0, 3, 0x2A}, {3, 0, 4, 0x03}, {3, 1, 9, 0x07}};
    for (const Case& c : cases)
        EXPECT_EQ(CDatacomPort::CharacterFormat(c.dataLen, c.stopBit, c.parity), c.expected)
            << c.dataLen << " " << c.stopBit << " " << c.parity;
}

TEST_F(DatacomPortTest, TheAsynchronousRateIsLoadedByItsStrobe)
{
    CDatacomPort& port = CDatacomPort::GetInstance();
    board().clearTrace();
    port.SetTxRate(9);
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0x801), (std::vector<std::uint32_t>{9}));
    // SetTxRate writes the rate to 0x801, then loads it with a single pulse of 0xB03 bit 5.
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0xB03), (std::vector<std::uint32_t>{0x20, 0x00}));
    // Changing to asynchronous writes the format, then the stored rate again.
    board().clearTrace();
    port.SetSyncAsyncMode(CDatacomPort::kAsync);
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0x802).size(), 1u);
    EXPECT_EQ(board().writesTo(BusBlock::Page, 0x801), (std::vector<std::uint32_t>{9}));
    EXPECT_EQ(board().stored(BusBlock::Page, 0x903) & 0x04, 0u) << "asynchronous clocking";
    // Asynchronous mode sends nothing to the rate generator.
    EXPECT_TRUE(serialPairs(board()).empty());
    // Back to synchronous with the internal clock: the rate generator again.
    port.SetSyncTxRateValue(7, 2);
    board().clearTrace();
    port.SetSyncAsyncMode(CDatacomPort::kSync);
    EXPECT_EQ(board().stored(BusBlock::Page, 0x903) & 0x04, 0x04u);
    EXPECT_EQ(serialPairs(board()), (Pairs{{0, 20}, {2, 1}, {4, 0}, {6, 1}, {8, 12}}));
    // With the transmit clock from the receive side it is left alone.
    port.SetTxClkModeValue(1);
    board().clearTrace();
    port.SetSyncAsyncMode(CDatacomPort::kSync);
    EXPECT_TRUE(serialPairs(board()).empty());
}

TEST_F(DatacomPortTest, X21TakesItsTimingPinBySide)
{
    struct Case {
        int side, code, bits67;
    };
    // Interface code 3 sets 0x903 bit 7 on side 1 and bit 6 on side 0, clearing the other bit;
    // codes 1 and 7 clear both.
    const Case cases[] = {{1, 3, 0x80}, {0, 3, 0x40}, {1, 1, 0}, {0, 7, 0}};
    for (const Case& c : cases) {
        start(0);
        board().setFpgaPowerUp(0x903, 0xC0);
        CDatacomPort& port = CDatacomPort::GetInstance();
        port.SetDTEDCEModeValue(static_cast<std::uint8_t>(c.side));
        port.SetLineInterface(static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(board().stored(BusBlock::Page, 0x903) & 0xC0, static_cast<std::uint32_t>(c.bits67))
            << c.side << " " << c.code;
    }
    // The interface type goes into 0x900 bits 4-6.
    CDatacomPort::GetInstance().SetLineInterface(CDatacomPort::kV35);
    EXPECT_EQ(board().stored(BusBlock::Page, 0x900) & 0x70, 0x40u);
}

// Each row of the routing table as written: E, O, R the three edges, D is O
// with the drop/insert flag and 1 - O without it, "E|O" means E when O is 1,
// else 1 - E.
TEST_F(DatacomPortTest, TheClockRoutingFollowsSideModesAndEdges)
{
    struct Row {
        int dce, txMode, rxMode; // rxMode -1: any
        // The strings follow the shift order in order[] below, with bits 4 and 5 first.
        const char* bits[6];     // bits 4, 5, 0, 1, 2, 3
    };
    const Row rows[] = {
        {1, 1, 1, {"0", "0", "E", "E", "R", "E|O"}},  {1, 1, 0, {"0", "1", "R", "E", "R", "E|O"}},
        {1, 0, 1, {"1", "0", "0", "0", "R", "D"}},    {1, 0, 0, {"1", "1", "R", "0", "R", "D"}},
        {0, 1, -1, {"0", "0", "E|O", "E", "R", "0"}}, {0, 0, -1, {"1", "0", "1-O", "0", "R", "0"}},
    };
    // Turns a table cell into its bit for the given edges; a plain digit is parsed as it stands.
    const auto value = [](const std::string& s, int e, int o, int r, int d) {
        if (s == "E")
            return e;
        if (s == "R")
            return r;
        if (s == "D")
            return d;
        if (s == "1-O")
            return 1 - o;
        if (s == "E|O")
            return o == 1 ? e : 1 - e;
        return std::stoi(s);
    };
    int checked = 0;
    for (const Row& row : rows)
        for (int rxMode = 0; rxMode <= 1; ++rxMode) {
            // A row with rxMode -1 holds for either receive mode, so it is checked under both.
            if (row.rxMode >= 0 && rxMode != row.rxMode)
                continue;
            for (int edges = 0; edges < 16; ++edges) {
                // The four bits of edges give every mix of E, O, R and drop/insert; for example,
                // 13 (0b1101) gives E 1, O 0, R 1 and drop/insert 1.
                const int e = edges & 1, o = edges >> 1 & 1, r = edges >> 2 & 1, dropInsert = edges >> 3 & 1;
                start(0);
                CDatacomPort& port = CDatacomPort::GetInstance();
                port.SetDropInsertFlag(dropInsert);
                port.SetDTEDCEModeValue(static_cast<std::uint8_t>(row.dce));
                port.SetTxClkModeValue(static_cast<std::uint8_t>(row.txMode));
                port.SetRxClkModeValue(static_cast<std::uint8_t>(rxMode));
                port.SetTxClkEdgeValue(static_cast<std::uint8_t>(e));
                port.SetTxClkOutEdgeValue(static_cast<std::uint8_t>(o));
                // This is the only call here without the Value suffix. It comes last, so the 0x901
                // value read below reflects all the stored settings.
                port.SetRxClkEdge(static_cast<std::uint8_t>(r));
                // D as the legend gives it: O with drop/insert, 1 - O without. So O 1 without
                // drop/insert gives D 0.
                const int d = dropInsert ? o : 1 - o;
                const int order[6] = {4, 5, 0, 1, 2, 3};
                std::uint32_t expected = 0;
                for (int i = 0; i < 6; ++i)
                    expected |= static_cast<std::uint32_t>(value(row.bits[i], e, o, r, d)) << order[i];
                EXPECT_EQ(board().stored(BusBlock::Page, kClockRouting) & 0x3F, expected)
                    << "DCE " << row.dce << " tx " << row.txMode << " rx " << rxMode << " E" << e << " O" << o
                    << " R" << r << " drop/insert " << dropInsert;
                ++checked;
            }
        }
    // Four rows run once and two rows run twice, each over 16 edge mixes: 64 + 64 = 128.
    EXPECT_EQ(checked, 4 * 16 + 2 * 2 * 16);
}

TEST_F(DatacomPortTest, TheSideAndModeSettersRewriteTheRoutingOnlyWhenSynchronous)
{
    CDatacomPort& port = CDatacomPort::GetInstance();
    port.SetSyncAsyncModeValue(CDatacomPort::kAsync);
    board().clearTrace();
    // In asynchronous mode the side setter sets 0x900 bit 7 for the DCE but leaves the routing
    // unwritten.
    port.SetDTEDCEMode(CDatacomPort::kDce);
    EXPECT_TRUE(board().writesTo(BusBlock::Page, kClockRouting).empty());
    EXPECT_EQ(board().stored(BusBlock::Page, 0x900) & 0x80, 0x80u);
    // The clock setters write it in asynchronous mode too.
    port.SetTxClkEdge(1);
    EXPECT_EQ(board().writesTo(BusBlock::Page, kClockRouting).size(), 4u) << "bit 4, bit 5, then the field";
    port.SetSyncAsyncModeValue(CDatacomPort::kSync);
    board().clearTrace();
    port.SetDTEDCEMode(CDatacomPort::kDte);
    // In synchronous mode the same side setter makes the same four routing writes as the clock
    // setter.
    EXPECT_EQ(board().writesTo(BusBlock::Page, kClockRouting).size(), 4u);
}

TEST_F(DatacomPortTest, LossConditionsReadTheActivityInputs)
{
    struct Case {
        const char* name;
        int interface, side, async, txMode, rxMode, pattern;
        std::uint32_t userWord;
        std::uint8_t status904; // bits 4-6: data, clock 1, clock 2, set when inactive
        int signal, clock, converterSignal, converterClock;
    };
    // clang-format off
    const Case cases[] = {
        {"X.21 DCE sync, all ones: no signal loss", 3, 1, 0, 0, 0, 5, 0, 0x10, 0, 0, 1, 0},
        {"X.21 DCE sync, all zeros", 3, 1, 0, 0, 1, 6, 0, 0x50, 0, 1, 1, 1},
        {"X.21 DCE sync, user word FFFF", 3, 1, 0, 0, 0, 8, 0x1234FFFF, 0x10, 0, 0, 1, 0},
        {"X.21 DCE sync, user word 0000", 3, 1, 0, 0, 0, 8, 0xABCD0000, 0x10, 0, 0, 1, 0},
        {"X.21 DCE sync, other user word", 3, 1, 0, 0, 0, 8, 0x0000FFFE, 0x10, 1, 0, 1, 0},
        {"X.21 DCE sync, PRBS", 3, 1, 0, 0, 0, 1, 0, 0x10, 1, 0, 1, 0},
        {"X.21 DTE sync needs both", 3, 0, 0, 0, 0, 5, 0, 0x10, 0, 0, 0, 0},
        {"V.35 DTE sync, data and clock 2 gone", 1, 0, 0, 0, 0, 1, 0, 0x50, 1, 1, 1, 1},
        {"V.35 DTE sync, tx clock from rx, clock 1 gone", 1, 0, 0, 1, 0, 1, 0, 0x20, 0, 1, 0, 0},
        {"V.35 DTE sync, internal clock, clock 1 gone", 1, 0, 0, 0, 0, 1, 0, 0x20, 0, 0, 0, 0},
        {"V.35 DCE sync, rx clock internal", 1, 1, 0, 0, 0, 1, 0, 0x40, 0, 0, 0, 1},
        {"V.35 DCE sync, rx clock from rx", 1, 1, 0, 0, 1, 1, 0, 0x40, 0, 1, 0, 1},
        {"async: data only, never clock", 0, 0, 1, 1, 1, 1, 0, 0x70, 1, 0, 1, 1},
        {"async, active", 0, 1, 1, 0, 0, 1, 0, 0x60, 0, 0, 0, 1},
        {"converter E1 side: no clock loss", 8, 0, 0, 0, 0, 1, 0, 0x40, 0, 1, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        start(0);
        board().setFpgaInput(kStatus904, c.status904);
        // For synchronous X.21 DCE with data inactive (0x10), the pattern decides signal loss.
        // Patterns 5 and 6, or user pattern 8 with low 16 bits FFFF or 0000, give 0; PRBS 1 and
        // the user word ending FFFE give 1.
        CBertUnit::GetInstance().SetPatternValues(static_cast<std::uint8_t>(c.pattern), c.userWord);
        CDatacomPort& port = CDatacomPort::GetInstance();
        port.SetLineInterfaceValue(static_cast<std::uint8_t>(c.interface));
        port.SetDTEDCEModeValue(static_cast<std::uint8_t>(c.side));
        port.SetSyncAsyncModeValue(static_cast<std::uint8_t>(c.async));
        port.SetTxClkModeValue(static_cast<std::uint8_t>(c.txMode));
        port.SetRxClkModeValue(static_cast<std::uint8_t>(c.rxMode));
        EXPECT_EQ(port.GetSignalLoss(), c.signal) << c.name;
        // Clock loss follows the clock in use. V.35 DTE with clock 1 gone (0x20) reports it only
        // with transmit clock mode 1, V.35 DCE with clock 2 gone reports it only with receive
        // clock mode 1, and asynchronous mode never reports it.
        EXPECT_EQ(port.GetClockLoss(), c.clock) << c.name;
        EXPECT_EQ(port.GetConverterSignalLoss(), c.converterSignal) << c.name;
        // The converter flags keep their own rules: interface 8 with clock 2 gone reports clock
        // loss 1 yet converter clock loss 0.
        EXPECT_EQ(port.GetConverterClockLoss(), c.converterClock) << c.name;
    }
}

TEST_F(DatacomPortTest, OnlyASynchronousDteOnFourInterfacesSearchesItsRate)
{
    struct Case {
        int interface, side, async, expected;
    };
    // Only interfaces 0, 1, 2 and 5, on side 0 and in synchronous mode, give 1; interface 1 on
    // side 1, or in asynchronous mode, gives 0.
    const Case cases[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {5, 0, 0, 1}, {3, 0, 0, 0},
                          {4, 0, 0, 0}, {6, 0, 0, 0}, {7, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}};
    CDatacomPort& port = CDatacomPort::GetInstance();
    for (const Case& c : cases) {
        port.SetLineInterfaceValue(static_cast<std::uint8_t>(c.interface));
        port.SetDTEDCEModeValue(static_cast<std::uint8_t>(c.side));
        port.SetSyncAsyncModeValue(static_cast<std::uint8_t>(c.async));
        EXPECT_EQ(port.CanAutoConfigure(), c.expected) << c.interface << " " << c.side << " " << c.async;
    }
}
