/*
 * Maps the lead-state port's numbered-circuit calls onto the control-line object's per-circuit
 * getters and setters. Numbers outside the handled ranges fall to defaults rather than failing.
 */
#include "datacom_lines_port.h"

#include "CDatacomLines.h"

std::uint8_t DatacomLinesAdapter::GetInterfaceA()
{
    return lines_.GetInterfaceA();
}

std::uint8_t DatacomLinesAdapter::GetInterfaceB()
{
    return lines_.GetInterfaceB();
}

std::uint8_t DatacomLinesAdapter::GetDteDce()
{
    // IsDce's result becomes a byte, so a DCE reads 1 and a DTE 0, as the port defines.
    return lines_.IsDce();
}

std::uint8_t DatacomLinesAdapter::GetLine(int number)
{
    switch (number) {
    case 4:
        return lines_.GetLine4();
    case 5:
        return lines_.GetLine5();
    case 6:
        return lines_.GetLine6();
    case 7:
        return lines_.GetLine7();
    case 8:
        return lines_.GetLine8();
    case 9:
        return lines_.GetLine9();
    case 10:
        return lines_.GetLine10();
    case 11:
        return lines_.GetLine11();
    case 12:
        return lines_.GetLine12();
    case 13:
        return lines_.GetLine13();
    // Any number outside 4-13, such as 3 or 14, reads as not applicable.
    default:
        return CDatacomLines::kNotApplicable;
    }
}

void DatacomLinesAdapter::SetLine(int number, std::uint8_t state)
{
    switch (number) {
    case 6:
        lines_.SetLine6(state);
        return;
    case 7:
        lines_.SetLine7(state);
        return;
    case 8:
        lines_.SetLine8(state);
        return;
    case 9:
        lines_.SetLine9(state);
        return;
    case 10:
        lines_.SetLine10(state);
        return;
    // Circuits other than 6-10 cannot be driven, so such calls are dropped silently.
    default:
        return;
    }
}
