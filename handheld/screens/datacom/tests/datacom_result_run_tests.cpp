// A whole datacom test through the program's own module list and main dialog
// on the simulated board (the datacom line looped) and a virtual clock: the
// engine made active by its launcher row, the result window opened live,
// a few seconds of results with and without bit errors, Stop, Save, and the
// stored record shown again by a review window as the record browser opens it.
#include "CDatacomFunction.h"
#include "CDatacomPort.h"
#include "CErrorInsertion.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTesterApp.h"
#include "data_res_pages.h"
#include "datacom_result_dlg.h"
#include "globals.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "program_modules.h"
#include "recording_engine.h"
#include "start_settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using W = CDataResultDlg;

// Before each test, runs the program's startup over a fresh module registry and opens the main
// dialog; engine_ stays null until a test activates the datacom engine.
class DatacomRunTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        // The main dialog closes first. Then a test left running is stopped, and the running flag,
        // the unsaved flag and the start settings are reset so that the next test starts idle.
        CloseMainDialog(main_);
        if (engine_ && g_testRunning)
            engine_->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
    static bool waitUntil(const std::function<bool()>& cond)
    {
        // Polls the condition every 5 ms for up to 10 s of real time, then returns its final
        // value, so a condition that turns true late in the wait still counts.
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    static QString cell(const CResultListPage* page, int row, int col)
    {
        return page->GetList()->GetItemText(row, col);
    }
    // Label and value columns of every row of a page.
    static QStringList rows(const CResultListPage* page, int valueColumns)
    {
        // Each row reads as label=value, with one =value part per value column.
        const HhListCtrl* l = page->GetList();
        QStringList out;
        for (int r = 0; r < l->GetItemCount(); ++r) {
            QString row = l->GetItemText(r, 0);
            for (int c = 1; c <= valueColumns; ++c)
                row += '=' + l->GetItemText(r, c);
            out << row;
        }
        return out;
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    CDatacomFunction* engine_ = nullptr;
};

} // namespace

TEST_F(DatacomRunTest, FromTheLauncherToAStoredRecordShownAgain)
{
    engine_ = dynamic_cast<CDatacomFunction*>(modules_.Activate(EngineKind::Datacom));
    ASSERT_NE(engine_, nullptr);
    // V.35 as DTE, synchronous on its own clock at 4 x 64 kbit/s, 2^15-1.
    engine_->SetLineInterface(CDatacomPort::kV35);
    engine_->SetDTEDCEMode(CDatacomPort::kDte);
    engine_->SetSyncAsyncMode(CDatacomPort::kSync);
    engine_->SetTxClkMode(0);
    // Four 64 kbit/s channels, so the signal page shows 4 x 64000 = 256000 Hz.
    engine_->SetSyncTxRate(CDatacomPort::kNx64, 4);
    engine_->SetPattern(1, 0);
    engine_->SetErrorMode(CErrorInsertion::kOff);

    // The flags 0, 0, 1 mean bit pattern, synchronous and live, which gives the five-page layout.
    ASSERT_TRUE(main_->ShowDatacomResult(engine_, 0, 0, 1));
    auto* live = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(live, nullptr);
    // The run starts from a posted event, so that event must be handled before the running flag is
    // checked.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(live->GetDlgItemText(W::kTitleId), QStringLiteral("Базовый анализ(1/5)"));

    // Advances the virtual clock by 4.5 s; the display then shows 3 s elapsed, which is what the
    // wait below looks for.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(4500)));
    ASSERT_TRUE(waitUntil([&] { return live->GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }))
        << live->GetDlgItemText(W::kElapsedId).toStdString();
    EXPECT_EQ(live->GetDlgItemText(W::kElapsedId), QStringLiteral("начало тестов          00D00H00M03S"));
    EXPECT_EQ(cell(live->SignalPage(), 0, 1), QStringLiteral("256000 Hz"));
    EXPECT_EQ(cell(live->BasePage(), 0, 1), QStringLiteral("0"));

    // Bit errors on the line: the count grows from one second to the next.
    board().setBitErrorRate(1e-4);
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(2000)));
    ASSERT_TRUE(waitUntil([&] { return cell(live->BasePage(), 0, 1).toULongLong() > 0; }));
    const qulonglong before = cell(live->BasePage(), 0, 1).toULongLong();
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(2000)));
    ASSERT_TRUE(waitUntil([&] { return cell(live->BasePage(), 0, 1).toULongLong() > before; }))
        << cell(live->BasePage(), 0, 1).toStdString();

    {
        // The recorder's default answer confirms the stop, and exactly one box must ask.
        MessageBoxRecorder yes;
        live->Item<CSkinButton>(W::kStartStopId)->click();
        ASSERT_EQ(yes.shown.size(), 1u);
    }
    ASSERT_EQ(g_testRunning.load(), 0);
    ASSERT_TRUE(live->GetDlgItem(W::kSaveId)->isEnabled());
    const QString errors = cell(live->BasePage(), 0, 1);
    const QString efs = cell(live->BasePage(), 1, 1);
    const QStringList g821 = rows(live->G821Page(), 2);
    const QStringList alarms = rows(live->AlarmPage(), 1);
    // The last 12 characters are the days-hours-minutes-seconds count, which the review window
    // shows after a different prefix.
    const QString elapsed = live->GetDlgItemText(W::kElapsedId).right(12);
    {
        KeypadRecorder keys;
        // The keypad answers D1 as the record name; saving under a free name shows no box.
        keys.answers = {QStringLiteral("D1")};
        MessageBoxRecorder boxes;
        live->Item<CSkinButton>(W::kSaveId)->click();
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_FALSE(live->GetDlgItem(W::kSaveId)->isEnabled());
    // The record is stored under the name D1 with function type 9.
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("D1|9"));

    // As the record browser opens it.
    engine_->LoadResult(QStringLiteral("D1"));
    ASSERT_TRUE(main_->ShowDatacomResult(engine_, 0, 0, 0));
    auto* review = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(review->Live(), 0);
    EXPECT_EQ(cell(review->BasePage(), 0, 1), errors);
    EXPECT_EQ(cell(review->BasePage(), 1, 1), efs);
    // The review G.821 page has one value column, so section keeps each live row's label and first
    // value for the comparison.
    EXPECT_EQ(rows(review->G821Page(), 1), [&] {
        QStringList counts;
        for (const QString& row : g821)
            counts << row.section('=', 0, 1);
        return counts;
    }());
    EXPECT_EQ(rows(review->AlarmPage(), 1), alarms);
    EXPECT_EQ(cell(review->SignalPage(), 0, 1), QStringLiteral("256000 Hz"));
    EXPECT_EQ(review->GetDlgItemText(W::kElapsedId), QStringLiteral("Время          ") + elapsed);
    EXPECT_EQ(g_testRunning.load(), 0);
}
