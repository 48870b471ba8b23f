/*
 * Keeps six date and time fields in step with qv::clock() until one is typed, then sets the clock
 * from them. values_ holds the numbers, captions_ what the buttons show, and texts_ the keypad's
 * starting text. Open fills all three, Tick refreshes only the fields that changed, OnButton edits
 * one field and stops the ticking, and Confirm checks the date and writes the clock. milliseconds_
 * carries the sub-second part of the last read into the time that is set.
 */
#include "system_date_model.h"

#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "clock.h"
#include "global_functions.h"
#include "globals.h"
#include "modal_runner.h"
#include "schedule_models.h"
#include "string_table.h"

namespace {

constexpr int kStrDateErrorCaption = 417;
constexpr int kStrBadDate = 453;
constexpr int kDateErrorIconKind = 3;

struct FieldInput {
    int promptId;
    int inputKind;
};

// By field: the keypad's prompt (string id) and input kind.
constexpr std::array<FieldInput, SystemDateModel::kFieldCount> kInputs{{
    {450, 5}, // год, 2009 to 2099
    {451, 6}, // месяц, 1 to 12
    {452, 7}, // день, 1 to 31
    {298, 2}, // Часы, 0 to 23
    {299, 3}, // Минута, 0 to 59
    {300, 4}, // Секунда, 0 to 59
}};

} // namespace

// Splits t in Field order, so index Year holds the year and index Seconds the second.
std::array<int, SystemDateModel::kFieldCount> SystemDateModel::valuesOf(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return {d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()};
}

// A linear search of kButtonIds, whose index is the Field: 1177 gives Month (1), and an unlisted
// id gives -1.
int SystemDateModel::FieldOf(int buttonId)
{
    for (int f = 0; f < kFieldCount; ++f)
        if (kButtonIds[static_cast<std::size_t>(f)] == buttonId)
            return f;
    return -1;
}

void SystemDateModel::Open()
{
    const QDateTime now = qv::clock().now();
    values_ = valuesOf(now);
    milliseconds_ = now.time().msec();
    for (std::size_t f = 0; f < values_.size(); ++f)
        texts_[f] = captions_[f] = QString::asprintf("%d", values_[f]);
    edited_ = false;
}

// Once edited_ is set, every tick returns empty until Open clears the flag. Only fields whose
// number moved are rewritten, so when the seconds roll from 59 to 0 the list holds Minutes and
// Seconds.
std::vector<int> SystemDateModel::Tick()
{
    std::vector<int> changed;
    if (edited_)
        return changed;
    const QDateTime now = qv::clock().now();
    const auto fresh = valuesOf(now);
    milliseconds_ = now.time().msec();
    for (std::size_t f = 0; f < fresh.size(); ++f) {
        if (fresh[f] == values_[f])
            continue;
        values_[f] = fresh[f];
        texts_[f] = captions_[f] = QString::asprintf("%d", fresh[f]);
        changed.push_back(static_cast<int>(f));
    }
    return changed;
}

bool SystemDateModel::OnButton(int buttonId)
{
    const int field = FieldOf(buttonId);
    if (field < 0)
        return false;
    const auto f = static_cast<std::size_t>(field);
    const std::optional<QString> typed =
        RunKeypad({LoadStringById(kInputs[f].promptId), kInputs[f].inputKind, texts_[f], Keypad::Numbers});
    if (!typed)
        return false;
    captions_[f] = *typed;
    values_[f] = TextToInt(*typed);
    edited_ = true;
    return true;
}

// IsCalendarDate runs before the clock is touched, so day 31 in month 4 is refused with the
// bad-date box. A failure of setLocalTime shows its own reason text. The main window's clock label
// is refreshed only when it is a CMainDlg, and true is returned either way.
bool SystemDateModel::Confirm()
{
    const int year = values_[Year], month = values_[Month], day = values_[Day];
    if (!IsCalendarDate(year, month, day)) {
        DoMessageBox(LoadStringById(kStrDateErrorCaption), LoadStringById(kStrBadDate), 1,
                     kDateErrorIconKind);
        return false;
    }
    const QDateTime wall(QDate(year, month, day),
                         QTime(values_[Hours], values_[Minutes], values_[Seconds], milliseconds_));
    QString why;
    if (!qv::clock().setLocalTime(wall, &why)) {
        DoMessageBox(LoadStringById(kStrDateErrorCaption), why, 1, kDateErrorIconKind);
        return false;
    }
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->UpdateClock();
    return true;
}
