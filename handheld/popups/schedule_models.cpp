/*
 * Holds the values of the start-time, test-length and data-rate editors and answers taps without a
 * window. NumberFieldsModel keeps an ordered field list. Its Init snapshots each field's number as
 * text and puts it on the field's button; OnTap runs the numeric keypad from that snapshot and
 * writes the typed text back through the subclass's SetValue by field index. The start-time and
 * test-length models map those indexes onto their members in constructor order, and the start time
 * is checked with IsCalendarDate on OK. TxRateEditorModel instead tracks a radio choice and an N
 * text that reaches nText only in Ok.
 */
#include "schedule_models.h"

#include "CQVMessageBox.h"
#include "modal_runner.h"
#include "string_table.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kStrErrorCaption = 417;
constexpr int kStrBadDate = 453;
constexpr int kErrorIconKind = 3;

// Keypad input kinds of the numeric keypad.
constexpr int kKindDays = 1;    // 0 to 99
constexpr int kKindHours = 2;   // 0 to 23
constexpr int kKindMinutes = 3; // 0 to 59
constexpr int kKindSeconds = 4; // 0 to 59
constexpr int kKindYear = 5;    // 2009 to 2099
constexpr int kKindMonth = 6;   // 1 to 12
constexpr int kKindDay = 7;     // 1 to 31
constexpr int kKindN32 = 27;    // 1 to 32
constexpr int kKindN2 = 28;     // 1 to 2

// Example: 2000 is a leap year (divisible by 400), 1900 is not (divisible by 100 only).
bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

bool IsCalendarDate(int year, int month, int day)
{
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month is checked before it indexes kDaysIn, so month 0 or 13 never reads outside the table.
    if (month < 1 || month > 12 || day < 1)
        return false;
    // Example: month 4 gives a last day of 30, so day 31 is false; February of a leap year gives
    // 29.
    const int last = kDaysIn[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= last;
}

// --- NumberFieldsModel ---

NumberFieldsModel::NumberFieldsModel(std::vector<Field> fields) : fields_(std::move(fields))
{
    for (const Field& f : fields_)
        controls_[f.buttonId];
}

void NumberFieldsModel::Init()
{
    // Cleared and refilled, so each Init snapshots the current values again and openingTexts_ ends
    // up the same length as fields_.
    openingTexts_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        openingTexts_.push_back(QString::number(Value(i)));
        controls_.SetText(fields_[i].buttonId, openingTexts_.back());
    }
}

void NumberFieldsModel::OnTap(int id)
{
    const auto it =
        std::find_if(fields_.begin(), fields_.end(), [id](const Field& f) { return f.buttonId == id; });
    // Ids that are not field buttons are ignored, as is any tap before Init has filled
    // openingTexts_.
    if (it == fields_.end() || openingTexts_.size() != fields_.size())
        return;
    // The field's index in constructor order, which Value and SetValue use.
    const auto i = static_cast<std::size_t>(it - fields_.begin());
    const std::optional<QString> text =
        RunKeypad({LoadStringById(it->promptId), it->inputKind, openingTexts_[i], Keypad::Numbers});
    // A cancelled keypad leaves both the button text and the value as they were.
    if (!text)
        return;
    controls_.SetText(id, *text);
    SetValue(i, TextToInt(*text));
}

// --- StartTimeEditorModel ---

StartTimeEditorModel::StartTimeEditorModel()
    : NumberFieldsModel({{kYear, 450, kKindYear},
                         {kMonth, 451, kKindMonth},
                         {kDay, 452, kKindDay},
                         {kHour, 298, kKindHours},
                         {kMinute, 299, kKindMinutes},
                         {kSecond, 300, kKindSeconds}})
{
}

std::int32_t StartTimeEditorModel::Value(std::size_t field) const
{
    const std::uint16_t values[] = {start.year, start.month,  start.day,
                                    start.hour, start.minute, start.second};
    // Index order must match the constructor's field list, from 0 for year to 5 for second; any
    // other index reads 0.
    return field < std::size(values) ? values[field] : 0;
}

void StartTimeEditorModel::SetValue(std::size_t field, std::int32_t value)
{
    std::uint16_t* values[] = {&start.year, &start.month,  &start.day,
                               &start.hour, &start.minute, &start.second};
    // Uses the same order as Value; out-of-range indexes are ignored.
    if (field < std::size(values))
        *values[field] = static_cast<std::uint16_t>(value);
}

bool StartTimeEditorModel::Ok()
{
    // Only year, month and day are checked; hour, minute and second pass as entered.
    if (IsCalendarDate(start.year, start.month, start.day))
        return true;
    DoMessageBox(LoadStringById(kStrErrorCaption), LoadStringById(kStrBadDate), 1, kErrorIconKind);
    return false;
}

// --- TestLengthEditorModel ---

TestLengthEditorModel::TestLengthEditorModel()
    : NumberFieldsModel({{kDays, 297, kKindDays},
                         {kHours, 298, kKindHours},
                         {kMinutes, 299, kKindMinutes},
                         {kSeconds, 300, kKindSeconds}})
{
}

std::int32_t TestLengthEditorModel::Value(std::size_t field) const
{
    const std::uint32_t values[] = {days, hours, minutes, seconds};
    // The order is days, hours, minutes, seconds, as in the constructor.
    return field < std::size(values) ? static_cast<std::int32_t>(values[field]) : 0;
}

void TestLengthEditorModel::SetValue(std::size_t field, std::int32_t value)
{
    std::uint32_t* values[] = {&days, &hours, &minutes, &seconds};
    if (field < std::size(values))
        *values[field] = static_cast<std::uint32_t>(value);
}

// --- TxRateEditorModel ---

TxRateEditorModel::TxRateEditorModel(std::uint8_t nRange) : nRange(nRange)
{
    // The eight rate radios form one group; the N label and button stand outside it.
    controls_.AddGroup({std::begin(kRateIds), std::end(kRateIds)});
    for (int id : kRateIds)
        controls_[id];
    controls_[kNLabel];
    // The N button reads 1 until Init puts nText on it for the N x 64 rate.
    controls_.SetText(kNButton, QStringLiteral("1"));
}

void TxRateEditorModel::Init()
{
    // Every radio is cleared and N disabled first, so a reopened editor shows only the current
    // code. Example: rateCode 3 checks the fourth radio and leaves N off; rateCode 7 checks the
    // last radio, enables N and shows nText.
    for (int id : kRateIds)
        controls_.SetCheck(id, false);
    controls_.Enable(kNLabel, false);
    controls_.Enable(kNButton, false);
    if (rateCode >= 0 && rateCode < kNx64) {
        controls_.SetCheck(kRateIds[rateCode], true);
    } else if (rateCode == kNx64) {
        controls_.SetCheck(kRateIds[kNx64], true);
        EnableN(true);
        controls_.SetText(kNButton, nText);
    }
}

// N can be entered exactly while N x 64 kbit/s is chosen.
void TxRateEditorModel::EnableN(bool on)
{
    controls_.Enable(kNLabel, on);
    controls_.Enable(kNButton, on);
    nEnabled = on ? 1 : 0;
}

void TxRateEditorModel::OnTap(int id)
{
    if (id == kNButton) {
        EnterN();
        return;
    }
    const auto it = std::find(std::begin(kRateIds), std::end(kRateIds), id);
    if (it == std::end(kRateIds))
        return;
    // The rate code is the radio's position in kRateIds, 0 to 7.
    rateCode = static_cast<std::int32_t>(it - std::begin(kRateIds));
    // Leaving N x 64 disables N only if it was on; the typed N text stays on the button.
    if (rateCode == kNx64)
        EnableN(true);
    else if (nEnabled == 1)
        EnableN(false);
}

void TxRateEditorModel::EnterN()
{
    // nRange picks both the prompt and the keypad kind, kKindN32 or kKindN2.
    const bool wide = nRange != 0;
    // The keypad starts from the caller's N until OK, whatever was entered since.
    const std::optional<QString> text =
        RunKeypad({wide ? QStringLiteral("N[1,32]") : QStringLiteral("N[1,2]"), wide ? kKindN32 : kKindN2,
                   nText, Keypad::Numbers});
    // An accepted entry only changes the button text; nText is written only in Ok, so an editor
    // closed without OK reports the caller's N.
    if (text)
        controls_.SetText(kNButton, *text);
}

void TxRateEditorModel::Ok()
{
    nText = controls_.At(kNButton).text;
}
