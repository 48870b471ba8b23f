/*
 * Builds the time information text of the record being viewed. ReadViewedRecordSummary opens the
 * database, reads the summary and closes it. The Format functions turn start, stop and test time
 * into three lines ending in "\r\n", and FillText keeps that text and shows it in the box set up
 * by OnInitDialog.
 */
#include "time_info_dlg.h"

#include "CQVMessageBox.h"
#include "DbAccess.h"
#include "globals.h"
#include "string_table.h"

namespace {

constexpr int kTitleString = 571;    // "информация о времени"
constexpr int kStartString = 218;    // "Запуск"
constexpr int kStopString = 572;     // "конец тестов"
constexpr int kDurationString = 570; // "Время"
constexpr int kDayString = 487;
constexpr int kHourString = 488;
constexpr int kMinuteString = 489;
constexpr int kSecondString = 490;
constexpr int kTimeInfoErrorCaption = 417;
constexpr int kReadFailedString = 9161;

// Tens, then units: two digits below 100, all of them above.
QString twoDigits(std::uint32_t v)
{
    // The tens are printed in full, then the units digit: 7 gives "07", and 256 gives "256".
    return QString::asprintf("%1u%u", v / 10, v % 10);
}

} // namespace

QString FormatRecordTime(const RecordDateTime& t)
{
    return QString::asprintf("%02d.%02d.%02d %02d:%02d:%02d\r\n", t.year, t.month, t.day, t.hour, t.minute,
                             t.second);
}

QString FormatDurationText(std::uint32_t s)
{
    // 90061 s splits into 1 day and 3661 s left, which is 1 hour, 1 minute and 1 second; each is
    // printed as "01" before its unit string.
    const std::uint32_t days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60, seconds = s % 60;
    return twoDigits(days) + LoadStringById(kDayString) + twoDigits(hours) + LoadStringById(kHourString) +
           twoDigits(minutes) + LoadStringById(kMinuteString) + twoDigits(seconds) +
           LoadStringById(kSecondString);
}

QString FormatTestDuration(std::uint32_t s)
{
    return LoadStringById(kDurationString) + QStringLiteral(":   ") + FormatDurationText(s) +
           QStringLiteral("\r\n");
}

QString FormatTimeInfo(const RecordSummary& record)
{
    return LoadStringById(kStartString) + QStringLiteral(": ") + FormatRecordTime(record.start) +
           LoadStringById(kStopString) + QStringLiteral(":   ") + FormatRecordTime(record.stop) +
           FormatTestDuration(record.TestTime);
}

CViewTimeInfoDlg::CViewTimeInfoDlg(QWidget* parent) : TextBoxDlg(parent) {}

bool CViewTimeInfoDlg::OnInitDialog()
{
    InitLook(LoadStringById(kTitleString), false);
    FillText();
    return true;
}

RecordSummary ReadViewedRecordSummary()
{
    RecordSummary record;
    CDbAccess& db = CDbAccess::GetInstance();
    // An Open result of 1 means the database is open, and only then is the summary read.
    const bool open = db.Open() == 1;
    // A name that matches no record leaves the record zero: zeros are shown.
    if (open)
        db.GetRecordSummary(record, g_viewedRecordName);
    // The reason is taken before Close runs.
    const QString reason = open ? QString() : CDbAccess::LastError();
    db.Close();
    if (!open)
        DoMessageBox(LoadStringById(kTimeInfoErrorCaption),
                     LoadStringById(kReadFailedString) + QLatin1Char('\n') + reason, 1, 3);
    return record;
}

void CViewTimeInfoDlg::FillText()
{
    text_ = FormatTimeInfo(ReadViewedRecordSummary());
    SetBoxText(text_);
}
