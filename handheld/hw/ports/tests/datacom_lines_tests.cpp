// The datacom port's interchange circuits: the control leads the instrument
// drives on each side, and the states Refresh derives from the simulated
// port's activity inputs and the peer's control leads.
#include "CDatacomLines.h"
#include "hw_fixture.h"

#include <array>
#include <string>

using qv::BusBlock;
using qv::sim::DatacomLeads;

namespace {

using DatacomLinesTest = HwTest;

constexpr std::uint32_t kDatacomPortControl = 0x902;

// Lines 4-13 in order.
using States = std::array<int, 10>;

States statesOf(const CDatacomLines& lines)
{
    return {lines.GetLine4(), lines.GetLine5(),  lines.GetLine6(),  lines.GetLine7(),  lines.GetLine8(),
            lines.GetLine9(), lines.GetLine10(), lines.GetLine11(), lines.GetLine12(), lines.GetLine13()};
}

// 0x902 bits 2, 3, 4 as "234" with '1' for a set bit.
std::string leadBits(qv::SimulatedBoard& board)
{
    const std::uint8_t v = board.page().read8(kDatacomPortControl);
    std::string out;
    for (int bit = 2; bit <= 4; ++bit)
        out += (v >> bit) & 1u ? '1' : '0';
    return out;
}

} // namespace

TEST_F(DatacomLinesTest, EachSideDrivesItsControlLeadsActiveLow)
{
    CDatacomLines& lines = CDatacomLines::GetInstance();
    EXPECT_EQ(statesOf(lines), (States{2, 2, 1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_TRUE(board().writesTo(BusBlock::Page, kDatacomPortControl).empty())
        << "made without driving anything";

    // Reset on the DTE side: RTS and DTR on (bits 2, 3 clear); DCD's bit 4 stays.
    for (const std::uint8_t dcd : {0, 1}) {
        lines.SetLine10(dcd);
        lines.Reset();
        EXPECT_EQ(leadBits(board()), dcd ? "000" : "001") << "DCD " << int(dcd);
    }
    // As the DCE: CTS, DSR and DCD on.
    lines.SetLine10(0);
    lines.Reset();
    lines.SetDteDce(1);
    EXPECT_EQ(leadBits(board()), "000");
    EXPECT_EQ(lines.IsDce(), 1);
    // Not applicable drives the lead inactive.
    lines.SetLine7(2);
    EXPECT_EQ(leadBits(board()), "100");
    EXPECT_EQ(lines.GetLine7(), 2);

    // Toggling on the DCE side: CTS 1, DSR 0, DCD 2 become 0, 1, 1.
    lines.SetLine7(1);
    lines.SetLine8(0);
    lines.SetLine10(2);
    lines.ToggleOutputs();
    EXPECT_EQ(lines.GetLine7(), 0);
    EXPECT_EQ(lines.GetLine8(), 1);
    EXPECT_EQ(lines.GetLine10(), 1);
    EXPECT_EQ(leadBits(board()), "100");
    // The peer sees RTS/CTS off, DTR/DSR and DCD on.
    EXPECT_EQ(board().datacomPeerInputs(), 0b110);

    // Back to the DTE side: RTS and DTR toggle; the DCE's leads are not driven.
    lines.SetDteDce(0);
    lines.ToggleOutputs();
    EXPECT_EQ(lines.GetLine6(), 0);
    EXPECT_EQ(lines.GetLine9(), 0);
    EXPECT_EQ(leadBits(board()), "110");
}

TEST_F(DatacomLinesTest, RefreshDerivesTheCircuitsFromTheInputsByModeSideAndInterface)
{
    struct Case {
        const char* name;
        std::uint8_t dce, async, clockMode, interfaceA, interfaceB, functionType;
        DatacomLeads inputs; // data activity, clock activities 1 and 2, peer leads
        States expected;     // lines 4-13
        int line6Before = 1;
    };
    using L = CDatacomLines;
    // clang-format off
    const Case cases[] = {
        {"async DTE, data active", 0, 1, 0, L::kV24, L::kV24, L::kDatacom, {true, false, false, 0b101},
         {1, 1, 1, 1, 0, 1, 1, 2, 2, 2}},
        {"async DCE, no data", 1, 1, 1, L::kV24, L::kV24, L::kDatacom, {false, true, true, 0b011},
         {0, 1, 1, 1, 1, 1, 1, 2, 2, 2}},
        {"sync DCE, clock mode 0, X.21 datacom", 1, 0, 0, L::kX21, L::kX21, L::kDatacom, {false, true, true, 0b010},
         {0, 1, 0, 1, 1, 1, 1, 2, 1, 1}},
        {"sync DCE, clock mode 0, V.35", 1, 0, 0, L::kV35, L::kV35, L::kDatacom, {false, true, true, 0b010},
         {0, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
        {"sync DCE, clock mode 1, X.21 has no rule", 1, 0, 1, L::kX21, L::kX21, L::kDatacom,
         {true, false, false, 0}, {1, 0, 0, 1, 1, 0, 1, 0, 0, 0}},
        {"sync DTE, clock mode 1, X.21 drop and insert", 0, 0, 1, L::kX21, L::kX21, L::kDropInsert,
         {false, true, false, 0b111}, {1, 0, 1, 1, 1, 1, 1, 2, 1, 0}},
        {"sync DTE, clock mode 1, V.36", 0, 0, 1, L::kV36, L::kV36, L::kDatacom, {false, true, false, 0b111},
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"sync DTE, clock mode 0, V.24", 0, 0, 0, L::kV24, L::kV24, L::kDatacom, {true, false, true, 0},
         {1, 1, 1, 0, 0, 1, 0, 1, 0, 1}},
        {"converter V.36 to E1, DTE: sends only", 0, 0, 0, L::kV36, L::kE1Side, L::kInterfaceConverter,
         {true, true, true, 0}, {1, 2, 1, 2, 2, 1, 2, 1, 2, 2}},
        {"converter V.36 to G.703, DCE: sends only", 1, 0, 0, L::kV36, L::kG703Side, L::kInterfaceConverter,
         {true, true, true, 0b011}, {2, 1, 2, 1, 1, 2, 1, 2, 1, 1}},
        {"converter E1 to V.35, async DTE: receives only", 0, 1, 0, L::kE1Side, L::kV35, L::kInterfaceConverter,
         {false, true, true, 0}, {2, 0, 2, 0, 0, 2, 0, 2, 2, 2}},
        {"converter G.703 to V.24, DCE: receives only", 1, 0, 1, L::kG703Side, L::kV24, L::kInterfaceConverter,
         {true, true, false, 0b001}, {1, 2, 1, 2, 2, 0, 2, 0, 2, 2}},
        {"converter E1 to G.703 keeps a lead not applicable", 0, 0, 0, L::kE1Side, L::kG703Side,
         L::kInterfaceConverter, {true, true, true, 0}, {1, 1, 2, 0, 0, 1, 0, 1, 1, 1}, 2},
        {"datacom turns a lead not applicable off", 0, 0, 0, L::kV24, L::kV24, L::kDatacom, {true, true, true, 0},
         {1, 1, 0, 0, 0, 1, 0, 1, 1, 1}, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        start(0);
        board().setDatacomLeads(c.inputs);
        CDatacomLines& lines = CDatacomLines::GetInstance();
        lines.SetDteDce(c.dce);
        lines.Reset();
        lines.SetAsyncMode(c.async);
        lines.SetClockMode(c.clockMode);
        lines.SetInterfaceA(c.interfaceA);
        lines.SetInterfaceB(c.interfaceB);
        lines.SetFunctionType(c.functionType);
        lines.SetLine6(static_cast<std::uint8_t>(c.line6Before));
        const std::string before = leadBits(board());
        lines.Refresh();
        EXPECT_EQ(statesOf(lines), c.expected) << c.name;
        EXPECT_EQ(leadBits(board()), before) << c.name << ": Refresh drives nothing";
    }
}

TEST_F(DatacomLinesTest, InputsComeFromTheRawStatusBytesUntilTheLeadsAreSimulated)
{
    // 0x904 bit 4 low: data activity; 0x905 bits 0-2: the peer's leads.
    CDatacomLines& lines = CDatacomLines::GetInstance();
    lines.Reset();
    lines.SetAsyncMode(1);
    lines.SetFunctionType(CDatacomLines::kDatacom);
    board().setFpgaInput(0x904, 0xEF);
    board().setFpgaInput(0x905, 0x06);
    lines.Refresh();
    EXPECT_EQ(statesOf(lines), (States{1, 1, 1, 0, 1, 1, 1, 2, 2, 2}));
    board().setFpgaInput(0x904, 0xFF);
    board().setFpgaInput(0x905, 0x01);
    lines.Refresh();
    EXPECT_EQ(statesOf(lines), (States{1, 0, 1, 1, 0, 1, 0, 2, 2, 2}));
}
