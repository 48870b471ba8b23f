/*
 * Holds the ten circuit states in one atomic array indexed by circuit number minus 4, and drives
 * only the output circuits onto 0x902 through the board control. The setters and DriveOutputs go
 * through SetLineAndDrive, which stores a state and then drives its bit; ToggleOutputs and Reset
 * change the stored states first and then call DriveOutputs. Refresh works in a fixed order: the
 * data and clock circuits come from the first matching table row, the peer's control circuits from
 * inputs D-F, and then the applicability rules, which can overwrite both. The inputs are read at
 * each use and Refresh writes no bits.
 */
#include "CDatacomLines.h"

#include "CBoardControl.h"
#include "hw_instances.h"

#include <initializer_list>
#include <memory>

namespace {

// Where a data or clock circuit's state comes from in Refresh.
enum class From : std::uint8_t { A, B, C, On, None };

// The data and clock circuits by mode, side and clock mode. Where x21 is set,
// line 11 is not applicable on X.21 (interface B) in the datacom, converter
// and drop-and-insert tests.
struct ClockRow {
    // A row matches when async and dce equal the settings and, unless anyClockMode is set,
    // clockMode equals whether the clock mode setting is nonzero.
    bool async;
    bool dce;
    bool anyClockMode;
    bool clockMode; // when not anyClockMode: clock mode not 0
    // The source of each data and clock circuit; None gives not applicable.
    From line4, line5, line11, line12, line13;
    // When set, circuit 11 becomes not applicable whenever RefreshDataAndClocks finds the X.21
    // test condition.
    bool x21;
};
// The rows cover asynchronous mode on each side, and synchronous mode on each side with each clock
// mode, so exactly one row matches any combination of the three settings.
constexpr ClockRow kClockRows[] = {
    {true, true, true, false, From::A, From::On, From::None, From::None, From::None, false},
    {true, false, true, false, From::On, From::A, From::None, From::None, From::None, false},
    {false, true, false, true, From::A, From::C, From::C, From::C, From::C, false},
    {false, true, false, false, From::A, From::On, From::C, From::On, From::On, true},
    {false, false, false, true, From::B, From::A, From::B, From::B, From::A, true},
    {false, false, false, false, From::On, From::A, From::On, From::B, From::C, true},
};

// Output circuits of each side and the 0x902 bit each drives.
constexpr int kDteOutputs[] = {6, 9};
// The two sides share bits 2 and 3, so only the current side's circuits may be driven, or the
// other side's stored states would land on those bits.
constexpr int kDceOutputs[] = {7, 8, 10};

} // namespace

CDatacomLines& CDatacomLines::GetInstance()
{
    return HwInstance<CDatacomLines>::get([] { return std::unique_ptr<CDatacomLines>(new CDatacomLines); });
}

CDatacomLines::CDatacomLines() : boardControl_(&CBoardControl::GetInstance())
{
    // These are the same starting states as Reset, but no bit is driven until SetDteDce,
    // DriveOutputs or a setter runs.
    for (int n : {4, 5, 11, 12, 13})
        Line(n) = kNotApplicable;
    for (int n = 6; n <= 10; ++n)
        Line(n) = kOn;
}

void CDatacomLines::SetLineAndDrive(int number, std::uint8_t state)
{
    Line(number) = state;
    // Active low: state 1 clears the bit, 0 and 2 set it.
    const int level = 1 - state;
    // Circuits 6 and 7 share bit 2, and 8 and 9 share bit 3. Any other number is only stored, so
    // circuits 4, 5 and 11-13 never reach the board here.
    switch (number) {
    case 6:
    case 7:
        boardControl_->Set902Bit2(level);
        break;
    case 8:
    case 9:
        boardControl_->Set902Bit3(level);
        break;
    case 10:
        boardControl_->Set902Bit4(level);
        break;
    default:
        break;
    }
}

// Each setter drives its bit whatever the current side, so setting a circuit of the other side
// also changes the bit that side shares.
void CDatacomLines::SetLine6(std::uint8_t state)
{
    SetLineAndDrive(6, state);
}
void CDatacomLines::SetLine7(std::uint8_t state)
{
    SetLineAndDrive(7, state);
}
void CDatacomLines::SetLine8(std::uint8_t state)
{
    SetLineAndDrive(8, state);
}
void CDatacomLines::SetLine9(std::uint8_t state)
{
    SetLineAndDrive(9, state);
}
void CDatacomLines::SetLine10(std::uint8_t state)
{
    SetLineAndDrive(10, state);
}

std::uint8_t CDatacomLines::GetLine4() const
{
    return LineValue(4);
}
std::uint8_t CDatacomLines::GetLine5() const
{
    return LineValue(5);
}
std::uint8_t CDatacomLines::GetLine6() const
{
    return LineValue(6);
}
std::uint8_t CDatacomLines::GetLine7() const
{
    return LineValue(7);
}
std::uint8_t CDatacomLines::GetLine8() const
{
    return LineValue(8);
}
std::uint8_t CDatacomLines::GetLine9() const
{
    return LineValue(9);
}
std::uint8_t CDatacomLines::GetLine10() const
{
    return LineValue(10);
}
std::uint8_t CDatacomLines::GetLine11() const
{
    return LineValue(11);
}
std::uint8_t CDatacomLines::GetLine12() const
{
    return LineValue(12);
}
std::uint8_t CDatacomLines::GetLine13() const
{
    return LineValue(13);
}

void CDatacomLines::SetDteDce(std::uint8_t side)
{
    dce_ = side;
    DriveOutputs();
}

void CDatacomLines::DriveOutputs()
{
    // Only the current side's outputs are redriven; the other side's stored states stay untouched.
    if (dce_) {
        for (int n : kDceOutputs)
            SetLineAndDrive(n, LineValue(n));
    } else {
        for (int n : kDteOutputs)
            SetLineAndDrive(n, LineValue(n));
    }
}

void CDatacomLines::ToggleOutputs()
{
    auto toggle = [this](int n) { Line(n) = LineValue(n) == kOn ? kOff : kOn; };
    if (dce_) {
        for (int n : kDceOutputs)
            toggle(n);
    } else {
        for (int n : kDteOutputs)
            toggle(n);
    }
    // The bits are driven only after every toggle, so each bit receives its new state once.
    DriveOutputs();
}

void CDatacomLines::Reset()
{
    for (int n : {4, 5, 11, 12, 13})
        Line(n) = kNotApplicable;
    for (int n = 6; n <= 10; ++n)
        Line(n) = kOn;
    // Unlike the constructor, Reset drives the side's outputs at once.
    DriveOutputs();
}

void CDatacomLines::SetAsyncMode(std::uint8_t flag)
{
    async_ = flag;
}
void CDatacomLines::SetClockMode(std::uint8_t flag)
{
    clockMode_ = flag;
}
void CDatacomLines::SetInterfaceA(std::uint8_t code)
{
    interfaceA_ = code;
}
void CDatacomLines::SetInterfaceB(std::uint8_t code)
{
    interfaceB_ = code;
}
void CDatacomLines::SetFunctionType(std::uint8_t code)
{
    functionType_ = code;
}
std::uint8_t CDatacomLines::IsDce() const
{
    return dce_;
}
std::uint8_t CDatacomLines::GetInterfaceA() const
{
    return interfaceA_;
}
std::uint8_t CDatacomLines::GetInterfaceB() const
{
    return interfaceB_;
}

// Inputs A-C invert 0x904 bits 4-6 because those bits are active low; D-F pass 0x905 bits 0-2
// through as they are.
std::uint8_t CDatacomLines::InputA()
{
    return boardControl_->Get904Bit4() ? 0 : 1;
}
std::uint8_t CDatacomLines::InputB()
{
    return boardControl_->Get904Bit5() ? 0 : 1;
}
std::uint8_t CDatacomLines::InputC()
{
    return boardControl_->Get904Bit6() ? 0 : 1;
}
std::uint8_t CDatacomLines::InputD()
{
    return boardControl_->Get905Bit0() ? 1 : 0;
}
std::uint8_t CDatacomLines::InputE()
{
    return boardControl_->Get905Bit1() ? 1 : 0;
}
std::uint8_t CDatacomLines::InputF()
{
    return boardControl_->Get905Bit2() ? 1 : 0;
}

void CDatacomLines::Refresh()
{
    RefreshDataAndClocks();
    RefreshIncoming();
    // Applicability runs last so its not-applicable and off states override what the first two
    // steps set.
    ApplyApplicability();
}

void CDatacomLines::RefreshDataAndClocks()
{
    // Each setting is loaded once, so one Refresh uses a single snapshot of the settings even if
    // the UI thread changes one meanwhile; the inputs are still read separately for each circuit.
    const bool async = async_ != 0, dce = dce_ != 0, clockMode = clockMode_ != 0;
    const std::uint8_t type = functionType_;
    const bool x21Test =
        interfaceB_ == kX21 && (type == kDatacom || type == kInterfaceConverter || type == kDropInsert);
    for (const ClockRow& row : kClockRows) {
        // For example, asynchronous mode with the DTE side skips the first row, where dce differs,
        // and matches the second: circuit 4 on, 5 from input A, and 11-13 not applicable.
        if (row.async != async || row.dce != dce || (!row.anyClockMode && row.clockMode != clockMode))
            continue;
        auto state = [this](From from) -> std::uint8_t {
            switch (from) {
            case From::A:
                return InputA();
            case From::B:
                return InputB();
            case From::C:
                return InputC();
            case From::On:
                return kOn;
            case From::None:
                break;
            }
            return kNotApplicable;
        };
        Line(4) = state(row.line4);
        Line(5) = state(row.line5);
        // For example, a synchronous DCE with clock mode 0 in a datacom test with interface B X.21
        // takes the fourth row, whose x21 flag is set, so circuit 11 is not applicable instead of
        // following input C.
        Line(11) = row.x21 && x21Test ? kNotApplicable : state(row.line11);
        Line(12) = state(row.line12);
        Line(13) = state(row.line13);
        return;
    }
}

void CDatacomLines::RefreshIncoming()
{
    // The peer's control circuits; the side's own outputs keep their states.
    if (dce_) {
        Line(6) = InputD(); // RTS
        Line(9) = InputE(); // DTR
    } else {
        Line(7) = InputD();  // CTS
        Line(8) = InputE();  // DSR
        Line(10) = InputF(); // DCD
    }
}

void CDatacomLines::ApplyApplicability()
{
    auto notApplicable = [this](std::initializer_list<int> lines) {
        for (int n : lines)
            Line(n) = kNotApplicable;
    };
    auto offIfNotApplicable = [this](std::initializer_list<int> lines) {
        for (int n : lines)
            if (LineValue(n) == kNotApplicable)
                Line(n) = kOff;
    };
    // Outside the converter no circuit is made not applicable here. A control circuit still not
    // applicable, for example from an earlier converter Refresh or SetLine with state 2, is shown
    // as off.
    if (functionType_ != kInterfaceConverter) {
        offIfNotApplicable({6, 7, 8, 9, 10});
        return;
    }
    const std::uint8_t a = interfaceA_, b = interfaceB_;
    // The converter's datacom port only sends (its receive side is E1 or
    // G.703), or only receives (its transmit side is).
    const bool onlySends = (b == kE1Side && a != kG703Side) || (b == kG703Side && a != kE1Side);
    // For example, a = V.35 (1) and b = E1 side (8) give onlySends true and onlyReceives false.
    // One E1 side with one G.703 side gives neither, and the states stay as computed. If both
    // flags hold, the branch below depends on onlySends alone.
    const bool onlyReceives = (a == kE1Side && b != kG703Side) || (a == kG703Side && b != kE1Side);
    if (!onlySends && !onlyReceives)
        return;
    // The circuits the port does not use on its side become not applicable.
    if (onlySends == (dce_ != 0)) {
        // Here TD, XTC, RTS and DTR become not applicable, and CTS, DSR and DCD are at least off.
        // For example, a = V.35 and b = E1 side as the DCE comes here, and as the DTE it takes the
        // other branch.
        notApplicable({4, 11, 6, 9});
        offIfNotApplicable({7, 8, 10});
    } else {
        // Here RD, TC, RC, CTS, DSR and DCD become not applicable, and RTS and DTR are at least
        // off.
        notApplicable({5, 12, 13, 7, 8, 10});
        offIfNotApplicable({6, 9});
    }
}
