#include "pulse_result_rows.h"

#include "popup_choices.h"
#include "printf_text.h"
#include "string_table.h"

#include <array>

namespace {

// Verdict codes 0..7 of the pulse analysis. 6 is the width ratio's failure
// and 7 the amplitude ratio's, so each shows the text of its own measure.
constexpr std::array<int, 8> kVerdictIds{403, 402, 404, 405, 406, 407, 409, 408};

// The table's labels, rows 1 to 9.
constexpr std::array<int, 9> kLabelIds{527, 528, 529, 530, 531, 532, 533, 534, 535};

// A row of the choice's pop-up, so that page and pop-up read alike.
QString rowText(const PopupChoices& choices, int index)
{
    return index >= 0 && index < choices.rows.size() ? choices.rows[index].text : QString();
}

QString percent(float v)
{
    return PrintfText("%.2f%%", static_cast<double>(v));
}

QString nanoseconds(std::uint16_t v)
{
    return PrintfText("%u ns", static_cast<unsigned>(v));
}

} // namespace

int PulseInterfaceIndex(std::uint8_t lineInterface1, std::uint8_t lineInterface2)
{
    return lineInterface1 == 2 && lineInterface2 == 1 ? 3 : lineInterface1;
}

QString PulseInterfaceText(int index)
{
    return rowText(popups::SetInterfaceEx(), index);
}

QString PulsePolarityText(int polarity)
{
    return rowText(popups::SetVP(), polarity);
}

QString PulseVerdictText(std::uint8_t verdict)
{
    return verdict < kVerdictIds.size() ? LoadStringById(kVerdictIds[verdict]) : QString();
}

void PulseGraphTexts::Show(std::uint8_t verdict, std::uint8_t polarity)
{
    const QString v = PulseVerdictText(verdict);
    if (!v.isEmpty())
        verdict_ = v;
    const QString p = PulsePolarityText(polarity);
    if (!p.isEmpty())
        polarity_ = p;
}

PulseTableRows::PulseTableRows()
{
    for (int id : kLabelIds)
        AddRow({LoadStringById(id), QStringLiteral("0")});
}

void PulseTableRows::Show(const PulseValues& v)
{
    // Only the ratios are scaled here, in single precision.
    SetCell(0, 1, percent(v.widthRatio * 100.0f));
    SetCell(1, 1, percent(v.amplitudeRatio * 100.0f));
    SetCell(2, 1, nanoseconds(v.width));
    SetCell(3, 1, nanoseconds(v.riseTime));
    SetCell(4, 1, nanoseconds(v.fallTime));
    SetCell(5, 1, percent(v.overshoot));
    SetCell(6, 1, percent(v.undershoot));
    SetCell(7, 1, PrintfText("%.2f dB", static_cast<double>(v.levelDb)));
    SetCell(8, 1, PrintfText("%.2f V", static_cast<double>(v.levelVolts)));
}
