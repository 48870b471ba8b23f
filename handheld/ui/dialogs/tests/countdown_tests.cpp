/*
 * Tests the countdown pop-up CTipTimerDlg, FormatTestDuration and the time-information dialog
 * CViewTimeInfoDlg. CountdownTest installs a VirtualClock for each test and removes it afterwards,
 * so the dialog's time follows advance() rather than the wall clock. whenModal runs its callback
 * on the dialog once it is modal, and DoModal's result is checked after it returns. TimeInfoTest
 * points the app home at a temporary folder, creates the database there, stores records and reads
 * what the dialog shows for g_viewedRecordName.
 */
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "app_home.h"
#include "clock.h"
#include "dialog_timers.h"
#include "globals.h"
#include "time_info_dlg.h"
#include "tip_timer_dlg.h"
#include "ui_test_util.h"

#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until cond holds or ms of real time have passed.
bool waitUntil(const std::function<bool()>& cond, int ms = 5000)
{
    // The deadline is in real time. cond is checked once more after the loop, so the result
    // matches the final state.
    QDeadlineTimer deadline(ms);
    while (!cond() && !deadline.hasExpired())
        QTest::qWait(5);
    return cond();
}

class CountdownTest : public ::testing::Test {
  protected:
    void SetUp() override { qv::setClock(&clock_); }
    void TearDown() override { qv::setClock(nullptr); }

    QString timeText(CTipTimerDlg& d) const { return d.GetDlgItemText(CTipTimerDlg::kCurrentTimeId); }

    // The clock starts five seconds before preset_: 08:04:10 against 08:04:15.
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 4, 10))};
    const TimeRecord preset_{2024, 5, 7, 8, 4, 15};
};

} // namespace

TEST_F(CountdownTest, EndsWithOneWhenTheDelayHasPassed)
{
    CTipTimerDlg dlg(preset_, 5);
    bool early = true;
    whenModal<CTipTimerDlg>([&](CTipTimerDlg& d) {
        EXPECT_EQ(d.GetDlgItemText(CTipTimerDlg::kPresetTimeId), QStringLiteral("2024.05.07 08:04:15"));
        EXPECT_EQ(timeText(d), QStringLiteral("2024.05.07 08:04:10"));
        // (0, 33) is kPopupX and kPopupY.
        EXPECT_EQ(d.pos(), QPoint(0, 33));
        // The current-time line follows the clock once a second.
        clock_.advance(std::chrono::seconds(1));
        EXPECT_TRUE(waitUntil([&] { return timeText(d) == QStringLiteral("2024.05.07 08:04:11"); }));
        // After 1 s and then 3.99 s, the clock reads 08:04:14.99. That is still before the preset,
        // so the display shows 08:04:14.
        clock_.advance(std::chrono::milliseconds(3990));
        EXPECT_TRUE(waitUntil([&] { return timeText(d) == QStringLiteral("2024.05.07 08:04:14"); }));
        QTest::qWait(3 * DialogTimers::kPollMs);
        // early is true only if the dialog closed before the clock reached the preset. The 10 ms
        // step below then lands exactly on 08:04:15.
        early = !d.isVisible();
        clock_.advance(std::chrono::milliseconds(10));
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_FALSE(early);
}

TEST_F(CountdownTest, CancelEndsWithTwo)
{
    CTipTimerDlg dlg(preset_, 5);
    whenModal<CTipTimerDlg>(
        [](CTipTimerDlg& d) { QTest::mouseClick(d.Item<CSkinButton>(IDCANCEL), Qt::LeftButton); });
    EXPECT_EQ(dlg.DoModal(), 2);
    // The start timer died with the wait: later time changes nothing.
    clock_.advance(std::chrono::seconds(10));
    QTest::qWait(3 * DialogTimers::kPollMs);
    EXPECT_EQ(dlg.result(), 2);
}

TEST(TestDuration, DaysHoursMinutesSecondsWithTheirLetters)
{
    struct Case {
        std::uint32_t seconds;
        const char* text;
    };
    // 90061 = 86400 + 3600 + 60 + 1. The days field grows past two digits: 4294967295 is 49710
    // days (4294944000 s) plus 23295 s, which is 6 h 28 min 15 s.
    const Case cases[] = {
        {0, "Время:   00D00H00M00S\r\n"},
        {90061, "Время:   01D01H01M01S\r\n"},
        {99 * 86400 + 23 * 3600 + 59 * 60 + 59, "Время:   99D23H59M59S\r\n"},
        {100 * 86400, "Время:   100D00H00M00S\r\n"},
        {300 * 86400 + 7, "Время:   300D00H00M07S\r\n"}, // not cut to 8 bits
        {4294967295u, "Время:   49710D06H28M15S\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTestDuration(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

namespace {

class TimeInfoTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The real home is restored in TearDown. Each test sees only the temporary folder.
        savedHome_ = qv::appHome();
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
    }
    void TearDown() override
    {
        // Cleared so that a later test does not view this test's record.
        g_viewedRecordName.clear();
        qv::setAppHome(savedHome_);
    }

    void createDatabase()
    {
        QString error;
        ASSERT_TRUE(CreateDatabaseFile(qv::homePath(g_databaseFileName), &error)) << qPrintable(error);
    }
    void storeRecord(const QString& name, RecordDateTime start, RecordDateTime stop, std::uint32_t seconds)
    {
        RecordSummary r;
        r.FunctionType = kFuncTerminal;
        r.start = start;
        r.stop = stop;
        r.TestTime = seconds;
        CDbAccess& db = CDbAccess::GetInstance();
        ASSERT_EQ(db.Open(), 1);
        EXPECT_EQ(db.InsertStorgeResult(r, name), 1) << qPrintable(CDbAccess::LastError());
        db.Close();
    }
    // Opens the dialog, reads what it shows and closes it with "Закрыть".
    QString shownText(int* result = nullptr)
    {
        QString shown, title;
        CViewTimeInfoDlg dlg;
        whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& d) {
            shown = d.Item<QPlainTextEdit>(CViewTimeInfoDlg::kTextId)->toPlainText();
            title = d.GetDlgItemText(CViewTimeInfoDlg::kTitleId);
            QTest::mouseClick(d.Item<CSkinButton>(IDOK), Qt::LeftButton);
        });
        const int r = dlg.DoModal();
        if (result)
            *result = r;
        EXPECT_EQ(title, QStringLiteral("информация о времени"));
        // The dialog's Text uses "\r\n" line ends while the edit shows "\n", so the two are
        // compared after converting.
        EXPECT_EQ(dlg.Text(), QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        return dlg.Text();
    }

    QTemporaryDir home_;
    QString savedHome_;
};

} // namespace

TEST_F(TimeInfoTest, ShowsStartStopAndDurationOfTheViewedRecord)
{
    createDatabase();
    storeRecord(QStringLiteral("линия 1"), {2024, 5, 7, 8, 9, 10}, {2024, 5, 8, 9, 10, 11}, 90061);
    // A second record that must not show, since only the record named in g_viewedRecordName is
    // read.
    storeRecord(QStringLiteral("другая"), {2023, 1, 2, 3, 4, 5}, {2023, 1, 2, 3, 4, 6}, 1);
    g_viewedRecordName = QStringLiteral("линия 1");
    int result = 0;
    EXPECT_EQ(shownText(&result), QStringLiteral("Запуск: 2024.05.07 08:09:10\r\n"
                                                 "конец тестов:   2024.05.08 09:10:11\r\n"
                                                 "Время:   01D01H01M01S\r\n"));
    EXPECT_EQ(result, 1);
}

TEST_F(TimeInfoTest, UnknownRecordShowsZeros)
{
    createDatabase();
    g_viewedRecordName = QStringLiteral("нет такой");
    MessageBoxRecorder boxes;
    // An unknown name gives zero fields, with the date in dotted form, and no message box.
    EXPECT_EQ(shownText(), QStringLiteral("Запуск: 00.00.00 00:00:00\r\n"
                                          "конец тестов:   00.00.00 00:00:00\r\n"
                                          "Время:   00D00H00M00S\r\n"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TimeInfoTest, MissingDatabaseIsReportedAndZerosShown)
{
    // No createDatabase here, so the database file is missing. That must give exactly one error
    // box, with icon kind 3, naming the file.
    g_viewedRecordName = QStringLiteral("линия 1");
    MessageBoxRecorder boxes;
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("Запуск: 00.00.00 00:00:00\r\n")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("DATABASE.DB")))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown[0].iconKind, 3);
}
