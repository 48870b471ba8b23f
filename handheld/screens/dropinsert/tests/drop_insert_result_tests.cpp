// The drop/insert result screens through the program's own module list and
// main dialog on the simulated board (line A hears its own transmitter) and a
// virtual clock, opened as the set-up page's Start opens them, on a running
// engine: the frame's pages and paging, the rows of each frame structure, the
// counts, ratios and rates, Stop and Start, Back, and the insert-only dialog.
#include "CBaseAnalysis.h"
#include "CDropInsertFunction.h"
#include "CE1Line.h"
#include "CErrorRateStat.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "drop_insert_pages.h"
#include "drop_insert_result_dlg.h"
#include "globals.h"
#include "insert_res_dlg.h"
#include "key_driver.h"
#include "launched_engine_test.h"
#include "list_ctrl.h"
#include "result_screen_checks.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "string_table.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using W = CDropInsertResultDlg;
using Texts = QStringList;

// Each test launches the drop/insert set-up page through the program's module list. That gives
// engine_, main_, the simulated board and the virtual clock.
class DropInsertResultTest : public LaunchedEngineTest<CDropInsertFunction> {
  protected:
    void SetUp() override { launch(PageKind::CDropInsertSetBaseDlg, &CMainDlg::ShowDropInsertSetup); }
    // As the set-up page's Start: the engine started, then the screen, past
    // its posted start.
    HhDialog* open(int mode, int frameType = CE1Line::kPcm30)
    {
        engine_->SetMode(static_cast<std::uint8_t>(mode));
        engine_->SetFrameType(static_cast<std::uint8_t>(frameType));
        engine_->Start();
        g_testRunning = 1;
        // The mode picks the screen: 0 opens the insert dialog, 1 and 2 open the frame. The final
        // 1 is the live flag passed on as the page's first value.
        EXPECT_TRUE(main_->ShowDropInsertResult(engine_, mode, 1));
        // Runs the screen's queued Open, so it is already following the running test when
        // returned.
        QCoreApplication::sendPostedEvents();
        return dynamic_cast<HhDialog*>(main_->CurrentPage());
    }
    W& openFrame(int mode, int frameType = CE1Line::kPcm30)
    {
        auto* w = dynamic_cast<W*>(open(mode, frameType));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Leaves a running screen by Back, agreeing to stop.
    void leave()
    {
        MessageBoxRecorder yes;
        main_->OnBack();
        // Destroys the closed screen now, so the next open in a loop starts from a fresh window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(g_testRunning.load(), 0);
    }
    void run(std::int64_t ms)
    {
        // Moves the virtual clock forward. The test fails if the timers cannot advance, then
        // posted refreshes are delivered.
        ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(ms)));
        QCoreApplication::sendPostedEvents();
    }
    static QString cell(const CResultListPage* page, int row, int col)
    {
        return page->GetList()->GetItemText(row, col);
    }
    static std::vector<QString> texts(const MessageBoxRecorder& boxes)
    {
        std::vector<QString> out;
        for (const MessageBoxCall& call : boxes.shown)
            out.push_back(call.caption + '|' + call.text);
        return out;
    }
};

} // namespace

TEST_F(DropInsertResultTest, FourPagesPagedByTheArrowsAndTheKeysWrapping)
{
    W& w = openFrame(CDropInsertFunction::kDropAndInsert);
    const Texts titles = {"Кол-во ошибок(1/4)", "Сек. с ошибками(2/4)", "Анализ сигнала(3/4)",
                          "Анализ цикла(4/4)"};
    // True only when page n alone is visible, the title names it with its "(n/4)", and the frame
    // reports it as current.
    auto shownIs = [&](int n) {
        for (int i = 1; i <= 4; ++i)
            if (w.GetPage(i)->isVisibleTo(&w) != (i == n))
                return false;
        return w.GetDlgItemText(W::kTitleId) == titles[n - 1] && w.GetCurrentPage() == n;
    };
    EXPECT_TRUE(shownIs(1));
    // Prev from page 1 wraps to page 4, and Next from page 4 wraps back to page 1.
    w.Item<CSkinButton>(W::kPrevId)->click();
    EXPECT_TRUE(shownIs(4));
    w.Item<CSkinButton>(W::kNextId)->click();
    EXPECT_TRUE(shownIs(1));
    for (int n : {4, 3, 2, 1}) {
        // The frame returns -1 for a paging key it handles. Left goes 1, 4, 3, 2, 1, and Right
        // then goes to 2.
        EXPECT_EQ(qv::sendMessage(&w, WM_PAGE_KEY, qv::KeyLeft, 0), -1);
        EXPECT_TRUE(shownIs(n)) << n;
    }
    EXPECT_EQ(qv::sendMessage(&w, WM_PAGE_KEY, qv::KeyRight, 0), -1);
    EXPECT_TRUE(shownIs(2));
    // No Save and no single error; the engine the set-up page started runs on.
    EXPECT_EQ(w.GetDlgItem(W::kSaveId), nullptr);
    EXPECT_EQ(w.GetDlgItem(1048), nullptr);
    EXPECT_EQ(w.GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
    EXPECT_EQ(w.GetDlgItemText(W::kSettingsId), QStringLiteral("Настройки"));
    EXPECT_TRUE(engine_->IsRunning());
    EXPECT_EQ(g_testRunning.load(), 1);
    leave();
}

TEST_F(DropInsertResultTest, FrameStructureChoosesTheErrorAndAlarmRows)
{
    const QString code = QStringLiteral("Кодирование"), fas = QStringLiteral("FAS"),
                  crc4 = QStringLiteral("CRC4"), ebit = QStringLiteral("E-BIT");
    const QString signal = QStringLiteral("Потеря сигнала"), ais = QStringLiteral("AIS"),
                  pattern = LoadStringById(311), slip = QStringLiteral("Проскальз. Часов"),
                  remote = QStringLiteral("Удал. Ошибки"), remoteMf = QStringLiteral("Удал. Ошибки MF"),
                  frame = QStringLiteral("Потеря кадров"), cas = QStringLiteral("Потеря CAS MF"),
                  crc = QStringLiteral("Потеря CRC MF");
    struct Case {
        int frameType;
        Texts errors;
        Texts alarms;
    };
    // The error rows follow the frame type: code only when unframed, plus FAS when framed, plus
    // CRC4 and E-BIT with CRC-4. Only the unframed line lists clock slips among its alarms.
    const Case cases[] = {
        {CE1Line::kUnframed, {code}, {signal, ais, pattern, slip}},
        {CE1Line::kPcm30, {code, fas}, {signal, ais, pattern, remote, remoteMf, frame, cas}},
        {CE1Line::kPcm30Crc,
         {code, fas, crc4, ebit},
         {signal, ais, pattern, remote, remoteMf, frame, cas, crc}},
        {CE1Line::kPcm31Crc, {code, fas, crc4, ebit}, {signal, ais, pattern, remote, frame, crc}},
        {CE1Line::kPcm31, {code, fas}, {signal, ais, pattern, remote, frame}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameType);
        W& w = openFrame(CDropInsertFunction::kDrop, c.frameType);
        EXPECT_EQ(ListColumn(w.ErrorPage(), 0), c.errors);
        // Before the first refresh: counts "0", ratios empty, rate "N/A".
        EXPECT_EQ(ListColumn(w.ErrorPage(), 1), Texts(c.errors.size(), QStringLiteral("0")));
        EXPECT_EQ(ListColumn(w.ErrorPage(), 2), Texts(c.errors.size(), QString()));
        EXPECT_EQ(ListColumn(w.AlarmPage(), 0), c.alarms);
        EXPECT_EQ(ListColumn(w.AlarmPage(), 1), Texts(c.alarms.size(), QStringLiteral("0")));
        // In drop mode with PCM30 the page has a rate row and an offset row. Both read "N/A"
        // before the first refresh.
        EXPECT_EQ(ListColumn(w.SignalPage(), 1), (Texts{"N/A", "N/A"}));
        leave();
    }
}

TEST_F(DropInsertResultTest, CountsRatiosAndTheReceivedRate)
{
    // Drop: the counter sees the E1 line, offset row and all.
    W& w = openFrame(CDropInsertFunction::kDrop, CE1Line::kPcm30Crc);
    EXPECT_EQ(ListColumn(w.SignalPage(), 0), (Texts{"Лин. скорость прием.", "Смещ.част.на приемн."}));
    // With 2048010 Hz on counter 0, the rate row reads "2048010 Hz". The offset is 10 / 2048000 ×
    // 10^6 ≈ 4.88 PPM, shown as "4.9 PPM".
    board().setFrequencyCount(0, 2048010);
    run(2500);
    ASSERT_TRUE(WaitUntil([&] { return cell(w.SignalPage(), 0, 1) == QStringLiteral("2048010 Hz"); }))
        << cell(w.SignalPage(), 0, 1).toStdString();
    EXPECT_EQ(cell(w.SignalPage(), 1, 1), QStringLiteral("4.9 PPM"));
    // Matches the %.2e form, for example 0.00e+00.
    const QRegularExpression ratio(QStringLiteral("^\\d\\.\\d\\de[+-]\\d\\d$"));
    for (const QString& r : ListColumn(w.ErrorPage(), 2))
        EXPECT_TRUE(ratio.match(r).hasMatch()) << r.toStdString();
    // Below 10 Hz the counter saw no signal.
    board().setFrequencyCount(0, 9);
    run(2000);
    ASSERT_TRUE(WaitUntil([&] { return cell(w.SignalPage(), 0, 1) == QStringLiteral("N/A"); }));
    EXPECT_EQ(cell(w.SignalPage(), 1, 1), QStringLiteral("N/A"));
    {
        MessageBoxRecorder yes;
        w.Item<CSkinButton>(W::kStartStopId)->click();
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    // More errors than 32 bits hold are shown whole.
    engine_->GetBaseAnalysis().GetCodeErrors().SetTotalErrors((1ull << 32) + 5);
    engine_->GetBaseAnalysis().GetEBitErrors().SetTotalErrors(1ull << 40);
    // With the test stopped, the refresh is called directly to show the new totals.
    w.ErrorPage()->ShowResult();
    EXPECT_EQ(cell(w.ErrorPage(), 0, 1), QStringLiteral("4294967301"));
    EXPECT_EQ(cell(w.ErrorPage(), 3, 1), QStringLiteral("1099511627776"));
    main_->OnBack();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Drop and insert: the counter sees the tributary; no offset row.
    W& both = openFrame(CDropInsertFunction::kDropAndInsert);
    EXPECT_EQ(ListColumn(both.SignalPage(), 0), (Texts{"Лин. скорость прием."}));
    // In this mode the rate row reads "N/A" until a count arrives.
    EXPECT_EQ(ListColumn(both.SignalPage(), 1), (Texts{"N/A"}));
    leave();
}

TEST_F(DropInsertResultTest, StopAsksStartRunsAtOnceAndBackAsksOnlyToStop)
{
    const QString stopQuestion = QStringLiteral("Внимание|Остановить тест?");
    // The Back question is built from string-table entries 270 and 586, joined the same way as
    // texts().
    const QString backQuestion = LoadStringById(270) + '|' + LoadStringById(586);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        HhDialog* w = open(mode);
        ASSERT_NE(w, nullptr);
        // Only mode 0 opens the insert dialog. Modes 1 and 2 open the frame.
        EXPECT_EQ(mode == 0, dynamic_cast<CInsertResDlg*>(w) != nullptr);
        auto* startStop = w->Item<CSkinButton>(W::kStartStopId);
        {
            // Every box is answered with 2, which the checks below show as declining to stop.
            MessageBoxRecorder no(2);
            startStop->click();
            EXPECT_EQ(texts(no), std::vector<QString>{stopQuestion});
            EXPECT_TRUE(engine_->IsRunning());
            EXPECT_EQ(g_testRunning.load(), 1);
            EXPECT_EQ(w->GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
        }
        {
            MessageBoxRecorder yes;
            startStop->click();
            EXPECT_EQ(texts(yes), std::vector<QString>{stopQuestion});
        }
        EXPECT_FALSE(engine_->IsRunning());
        EXPECT_EQ(g_testRunning.load(), 0);
        EXPECT_EQ(w->GetDlgItemText(W::kStartStopId), QStringLiteral("Старт"));
        // Nothing is left to save after a stop, since these screens keep no records.
        EXPECT_EQ(g_resultUnsaved.load(), 0);
        {
            // A new run at once, from zero.
            MessageBoxRecorder none;
            startStop->click();
            EXPECT_TRUE(none.shown.empty());
        }
        EXPECT_TRUE(engine_->IsRunning());
        // The restarted run counts from zero, not from the stopped run's time.
        EXPECT_EQ(engine_->GetElapsedSeconds(), 0u);
        EXPECT_EQ(w->GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
        {
            // Back while running: the stop question alone; No keeps the test.
            MessageBoxRecorder no(2);
            main_->OnBack();
            EXPECT_EQ(texts(no), std::vector<QString>{backQuestion});
            EXPECT_EQ(main_->CurrentPage(), w);
            EXPECT_TRUE(engine_->IsRunning());
        }
        MessageBoxRecorder yes;
        main_->OnBack();
        EXPECT_EQ(texts(yes), std::vector<QString>{backQuestion});
        EXPECT_NE(main_->CurrentPage(), w);
        EXPECT_FALSE(engine_->IsRunning());
        EXPECT_EQ(g_resultUnsaved.load(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DropInsertResultTest, TheFrameCountsTheRunningTestsTime)
{
    W& w = openFrame(CDropInsertFunction::kDropAndInsert);
    run(4500);
    ASSERT_TRUE(WaitUntil([&] { return w.GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }))
        << w.GetDlgItemText(W::kElapsedId).toStdString();
    // The whole elapsed line is the label, padded with spaces, followed by days, hours, minutes
    // and seconds.
    EXPECT_EQ(w.GetDlgItemText(W::kElapsedId), QStringLiteral("начало тестов          00D00H00M03S"));
    // The settings list of the drop/insert engine.
    const QStringList settings = SettingsListTexts(w, W::kSettingsId);
    // PCM30 is the frame type open() sets by default.
    EXPECT_TRUE(settings.contains(QStringLiteral("PCM30"))) << settings.join('|').toStdString();
    leave();
}

TEST_F(DropInsertResultTest, TheInsertDialogShowsTheRateEvenWithoutSignal)
{
    auto* w = dynamic_cast<CInsertResDlg*>(open(CDropInsertFunction::kInsert));
    ASSERT_NE(w, nullptr);
    // Nothing measured yet: 0 Hz, not "N/A".
    EXPECT_EQ(ListColumn(w, 0), (Texts{"Лин. скорость прием."}));
    // The insert dialog uses DataSignalRows and shows "0 Hz" where the frame's signal page shows
    // "N/A".
    EXPECT_EQ(ListColumn(w, 1), (Texts{"0 Hz"}));
    EXPECT_EQ(w->GetDlgItemText(CInsertResDlg::kStartStopId), QStringLiteral("Стоп"));
    EXPECT_EQ(w->GetDlgItemText(CInsertResDlg::kSettingsId), QStringLiteral("Настройки"));
    // Below 10 Hz the rate is still shown.
    board().setFrequencyCount(0, 5);
    run(2500);
    // 5 Hz is shown as it is, unlike the frame's signal page, which shows "N/A" below 10 Hz.
    ASSERT_TRUE(WaitUntil([&] { return cell(w, 0, 1) == QStringLiteral("5 Hz"); }))
        << cell(w, 0, 1).toStdString();
    board().setFrequencyCount(0, 64000);
    run(2000);
    ASSERT_TRUE(WaitUntil([&] { return cell(w, 0, 1) == QStringLiteral("64000 Hz"); }))
        << cell(w, 0, 1).toStdString();
    EXPECT_TRUE(SettingsListTexts(*w, CInsertResDlg::kSettingsId).contains(QStringLiteral("PCM30")));
    // Keys page nothing here.
    EXPECT_EQ(qv::sendMessage(w, WM_PAGE_KEY, qv::KeyLeft, 0), 0);
    leave();
}

TEST_F(DropInsertResultTest, TheLauncherOpensByModeAndOnlyForItsEngine)
{
    auto* other = modules_.Activate(EngineKind::Datacom);
    ASSERT_NE(other, nullptr);
    // The launcher's cast to CDropInsertFunction fails for the Datacom engine. No screen opens,
    // whether the mode is 1 or 0.
    EXPECT_FALSE(main_->ShowDropInsertResult(other, 1, 1));
    EXPECT_FALSE(main_->ShowDropInsertResult(other, 0, 1));
}
