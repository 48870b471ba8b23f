/*
 * Turns clicks on the settings page's buttons into chooser or keypad pop-ups and writes each
 * accepted value to the jitter engine at once, keeping every button caption in controls_. The E1
 * pattern editor shares controls_ and gets the first claim on each click; any id it does not take
 * goes to one handler of this page. The transmit clock and threshold are cached from the engine at
 * construction, while amplitude and frequency are read back from the engine each time they are
 * shown. Entering either generator value first asks the engine's mask for the present line code
 * whether the other value must be lowered.
 */
#include "jitter_set_ex1_model.h"

#include "global_functions.h"
#include "printf_text.h"
#include "setting_texts.h"
#include "string_table.h"

#include <algorithm>

namespace {

constexpr int kStrThresholdPrompt = 416; // "Пороговое значение"
// Highest transmit clock value that has a caption text; a larger value read from the engine leaves
// the caption as it was.
constexpr std::uint8_t kLastClockSource = 1;

QString uiText(const QString& number)
{
    return number + QStringLiteral(" UI");
}

QString hzText(const QString& number)
{
    return number + QStringLiteral(" HZ");
}

} // namespace

// Worked examples: "12.3" gives whole 12 and tenth 3, so 123; "16" has no point, so 160; "30"
// gives 300, clamped to 255; digits after the first decimal are ignored.
std::uint8_t ThresholdTenths(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const std::int32_t whole = TextToInt(point < 0 ? t : t.left(point));
    int tenth = 0;
    // The digit check makes "3." and "3.x" give tenth 0 instead of reading past the text or using
    // a non-digit.
    if (point >= 0 && point + 1 < t.size() && t[point + 1].isDigit())
        tenth = t[point + 1].digitValue();
    // The tenth takes the sign of the whole part, so "-1.5" becomes -15, which the clamp below
    // then turns into 0.
    const std::int64_t tenths = std::int64_t{whole} * 10 + (whole < 0 ? -tenth : tenth);
    // The keypad lets 0.5 to 16 through; the setting is a byte.
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(tenths, 0, 255));
}

// Member order matters here: controls_ is declared before pattern_, so it exists when the editor
// takes a reference to it, and threshold_ comes before thresholdText_, which is formatted from it
// (5 tenths gives "0.5").
JitterSetEx1Model::JitterSetEx1Model(JitterSettingsPort& engine, std::uint8_t frameType)
    : engine_(engine), pattern_(engine, controls_), frameType_(frameType), txClock_(engine.GetTxClkType()),
      threshold_(engine.GetHitThreshold()),
      thresholdText_(PrintfText("%.1f", static_cast<double>(threshold_) / 10.0))
{
}

void JitterSetEx1Model::UpdateControls()
{
    pattern_.Show();
    ShowTxClock();
    controls_.SetText(kThreshold, uiText(thresholdText_));
    ShowFrequency();
    ShowAmplitude();
}

void JitterSetEx1Model::ShowTxClock()
{
    if (txClock_ <= kLastClockSource)
        controls_.SetText(kTxClock, viewset::ClockSourceText(txClock_));
}

void JitterSetEx1Model::ShowFrequency()
{
    controls_.SetText(kFrequency, hzText(PrintfText("%.0f", engine_.GetFrequency())));
}

void JitterSetEx1Model::ShowAmplitude()
{
    controls_.SetText(kAmplitude, uiText(PrintfText("%.2f", engine_.GetAmplitude())));
}

void JitterSetEx1Model::OnCommand(int id, SetupPopups& popups)
{
    // When the pattern editor handles the id, nothing below runs; ids that neither it nor the
    // switch knows are ignored.
    if (pattern_.OnCommand(id, popups))
        return;
    switch (id) {
    case kTxClock:
        OnTxClock(popups);
        break;
    case kThreshold:
        OnThreshold(popups);
        break;
    case kAmplitude:
        OnAmplitude(popups);
        break;
    case kFrequency:
        OnFrequency(popups);
        break;
    default:
        break;
    }
}

void JitterSetEx1Model::OnTxClock(SetupPopups& popups)
{
    // The chooser opens on the current clock; a cancelled chooser returns empty and leaves both
    // the caption and the engine unchanged.
    const std::optional<int> chosen = popups.Choose({SetupChoice::TxClk, txClock_});
    if (!chosen)
        return;
    txClock_ = static_cast<std::uint8_t>(*chosen);
    ShowTxClock();
    engine_.SetTxClkType(txClock_);
}

void JitterSetEx1Model::OnThreshold(SetupPopups& popups)
{
    const std::optional<QString> typed =
        popups.Keypad({LoadStringById(kStrThresholdPrompt) + QStringLiteral("[0.5,16]UI"), kThresholdKind,
                       thresholdText_, Keypad::Numbers});
    if (!typed)
        return;
    // The typed text is kept as typed, so both the caption and the next keypad default repeat the
    // user's spelling rather than a reformatted value.
    thresholdText_ = *typed;
    controls_.SetText(kThreshold, uiText(thresholdText_));
    // From the typed digits: a float product would make 0.7 into 6 tenths.
    threshold_ = ThresholdTenths(thresholdText_);
    engine_.SetHitThreshold(threshold_);
}

bool JitterSetEx1Model::amiLine()
{
    // The engine's line code, which the base page may have changed meanwhile.
    return engine_.GetHDB3AIM() != 0;
}

void JitterSetEx1Model::OnAmplitude(SetupPopups& popups)
{
    const std::optional<QString> typed =
        popups.Keypad({QString::fromUtf8(kAmplitudeLabelText) + QStringLiteral("[0,200]UI"), kAmplitudeKind,
                       PrintfText("%.2f", engine_.GetAmplitude()), Keypad::Numbers});
    if (!typed)
        return;
    controls_.SetText(kAmplitude, uiText(*typed));
    const double ui = StringToFloat(*typed);
    // A nonzero line code selects mask B and zero selects mask A, the same choice SetHDB3AIM
    // makes.
    const int kept = amiLine() ? engine_.ClampFrequencyMaskB(ui) : engine_.ClampFrequencyMaskA(ui);
    if (kept == 0)
        ShowFrequency();
    engine_.SetAmplitude(ui);
}

void JitterSetEx1Model::OnFrequency(SetupPopups& popups)
{
    const std::optional<QString> typed =
        popups.Keypad({QString::fromUtf8(kFrequencyLabelText) + QStringLiteral("[20,100000]HZ"),
                       kFrequencyKind, PrintfText("%.0f", engine_.GetFrequency()), Keypad::Numbers});
    if (!typed)
        return;
    controls_.SetText(kFrequency, hzText(*typed));
    const double hz = StringToFloat(*typed);
    // With HDB3 at 500 Hz, typing 60 UI in OnAmplitude lowers the stored frequency to 400 Hz;
    // here, in the same way, a lowered amplitude is rewritten as "%.2f UI" while the typed
    // frequency stays verbatim.
    const int kept = amiLine() ? engine_.ClampAmplitudeMaskB(hz) : engine_.ClampAmplitudeMaskA(hz);
    if (kept == 0)
        ShowAmplitude();
    engine_.SetFrequency(hz);
}
