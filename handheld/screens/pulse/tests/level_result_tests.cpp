// The level test through the main dialog on the simulated board and a
// virtual clock: the E1 menu's code 16, Start, the diagram's values after a
// few seconds, Stop with its question, Save, the restart with its save offer
// and the record limit, a lost signal, and the stored record shown again as
// the record browser opens it.
#include "CLevelFunction.h"
#include "CLineStatus.h"
#include "CMainDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "DbAccess.h"
#include "StorageTypes.h"
#include "chart_picture.h"
#include "e1_test_pages.h"
#include "globals.h"
#include "level_res_dlg.h"
#include "level_set_dlg.h"
#include "main_dialog_fixture.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "time_info_dlg.h"
#include "ui_test_util.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <memory>

namespace {

using W = CLevelResDlg;
using State = TestRunControl::State;

// The answer the message box recorder gives in the cases the tests call "No"; the "Yes" cases use
// IDOK.
constexpr int kNo = 2;

class LevelResultTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        RegisterAppMessages();
        // Each engine comes from MakeProgramEngine. The level engine is made only when the main
        // dialog asks for it, and is kept in level_ so TearDown can stop it.
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        RegisterE1TestPages(modules_);
        RegisterLevelPages(modules_);
        modules_.RegisterEngine(EngineKind::Level, [this]() -> ActiveEngine* {
            level_ = static_cast<CLevelFunction*>(manager_->SelectModuleManager().ActivateLevel());
            return level_;
        });
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        // The main dialog is closed before the engine is stopped. The globals are then reset,
        // because they outlive each test and would leak a running test, an unsaved result or a
        // viewed record into the next one.
        CloseMainDialog(main_);
        if (level_)
            level_->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        g_viewedRecordName.clear();
        CLineStatus::GetLineA().Clear();
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    static bool waitUntil(const std::function<bool()>& cond)
    {
        // Polls every 5 ms for up to 10 s of real time and returns the condition's final value.
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    // The E1 menu, code 16, Start: the live result window, its run started.
    W* openLive()
    {
        // Main menu item 1 and sub-menu code 16 open the level set-up page. The posted events are
        // then delivered so the page switch completes.
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
        qv::sendMessage(main_.get(), WM_SUB_MENU, 0, 16);
        QCoreApplication::sendPostedEvents();
        auto* setup = dynamic_cast<CLevelSetDlg*>(main_->CurrentPage());
        if (!setup)
            return nullptr;
        {
            // Any box Start shows, such as the save offer, is answered with cancel. The scope ends
            // the recording right after the click.
            MessageBoxRecorder no(IDCANCEL);
            setup->Item<CSkinButton>(LevelSetModel::kStart)->click();
        }
        QCoreApplication::sendPostedEvents();
        // Null if Start did not open the level result window.
        return dynamic_cast<W*>(main_->CurrentPage());
    }
    static QStringList shown(const W* w)
    {
        QStringList out;
        // Collects the picture's text steps in order: the five values, or dashes without a signal.
        const ChartPicture picture = w->Picture();
        for (const ChartStep& s : picture.Steps())
            if (s.kind == ChartStep::Text)
                out << s.text;
        return out;
    }
    // Virtual seconds pass and the window's refresh has shown them.
    bool seconds(W* w, int n)
    {
        // The refresh is detected by a change of the elapsed text. The result is false if the
        // clock cannot be advanced or the text does not change within the wait.
        const QString before = w->GetDlgItemText(W::kElapsedId);
        if (!timers().AdvanceClock(clock(), std::chrono::seconds(n)))
            return false;
        return waitUntil([&] { return w->GetDlgItemText(W::kElapsedId) != before; });
    }
    static bool enabled(W* w, int id) { return w->GetDlgItem(id)->isEnabled(); }
    static void click(W* w, int id) { w->Item<CSkinButton>(id)->click(); }
    void stop(W* w)
    {
        // Answers the stop question with OK.
        MessageBoxRecorder yes(IDOK);
        click(w, W::kStartStopId);
    }
    void fillRecords(int n)
    {
        // A recursive query inserts n records named R1 to Rn with FunctionType 8. For n = 100 that
        // is R1 to R100, which reaches the record limit.
        cli(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO StorgeResult (NAME, FunctionType) SELECT 'R' || i, 8 FROM k")
                .arg(n));
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    CLevelFunction* level_ = nullptr;
};

// The values the simulated board's signal gives, once per text.
const QStringList kNominal = {"0.00dB", "0.00dB", "0.00dB", "2.37V", "2.37V"};
const QStringList kDashes(5, QStringLiteral("--"));

} // namespace

TEST(LevelTimeTexts, ElapsedAndReviewTimes)
{
    const QString begin = QStringLiteral("начало тестов");
    // 3909 s is 1 h 5 min 9 s, shown as 00D01H05M09S. 100 days show a three-digit day field.
    EXPECT_EQ(TestRunControl::ElapsedText(3909, true), begin + QString(10, ' ') + "00D01H05M09S");
    EXPECT_EQ(TestRunControl::ElapsedText(100 * 86400, true), begin + QString(10, ' ') + "100D00H00M00S");
    EXPECT_EQ(FormatRecordTime({2024, 5, 6, 10, 11, 12}), QStringLiteral("2024.05.06 10:11:12\r\n"));
}

TEST_F(LevelResultTest, RunStopSaveAndTheRecordShownAgain)
{
    W* live = openLive();
    ASSERT_NE(live, nullptr);
    // A live window marks the test as running in the shared global.
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(live->RunControl()->CurrentState(), State::Running);
    EXPECT_FALSE(enabled(live, W::kSaveId));
    // Before any virtual time passes, the label reads the start text with a zero time.
    EXPECT_EQ(live->GetDlgItemText(W::kElapsedId), QStringLiteral("Время начала         00D00H00M00S"));

    ASSERT_TRUE(seconds(live, 3));
    EXPECT_EQ(shown(live), kNominal);
    // After a refresh the label switches to the running text. Only the prefix is checked, so the
    // last seconds digit may vary.
    EXPECT_TRUE(
        live->GetDlgItemText(W::kElapsedId).startsWith(QStringLiteral("начало тестов          00D00H00M0")));

    // "No" keeps the test and its refresh.
    {
        // Answering "No" to the stop question keeps the run and its refresh going.
        MessageBoxRecorder no(kNo);
        click(live, W::kStartStopId);
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].caption, QStringLiteral("Внимание"));
        EXPECT_EQ(no.shown[0].text, QStringLiteral("Остановить тест?"));
    }
    EXPECT_EQ(live->RunControl()->CurrentState(), State::Running);
    EXPECT_TRUE(live->RunControl()->Refreshing());
    // Stopping enables Save, turns the button back into Start, and ends the refresh.
    stop(live);
    EXPECT_TRUE(enabled(live, W::kSaveId));
    EXPECT_EQ(live->GetDlgItemText(W::kStartStopId), QStringLiteral("Старт"));
    EXPECT_FALSE(live->RunControl()->Refreshing());
    EXPECT_EQ(g_testRunning.load(), 0);

    {
        // The keypad answers the name prompt with L1. A successful save shows no message box.
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("L1")};
        MessageBoxRecorder boxes;
        click(live, W::kSaveId);
        EXPECT_TRUE(boxes.shown.empty());
    }
    // One record of type 8 plus one level row with the same name.
    EXPECT_EQ(cli(QStringLiteral("SELECT NAME, FunctionType FROM StorgeResult")), QStringLiteral("L1|8"));
    EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM LevelAnalysisResult WHERE NAME = 'L1'")),
              QStringLiteral("1"));
    // Save is disabled once the result is stored.
    EXPECT_FALSE(enabled(live, W::kSaveId));

    // As the record browser opens a record; line A now without signal,
    // which a stored record does not show.
    std::int64_t start = 0;
    // The record time is converted to its stored value and written, so the review can show it.
    ASSERT_TRUE(RecordTimeToValue({2024, 5, 6, 10, 11, 12}, start));
    cli(QStringLiteral("UPDATE StorgeResult SET StartTime = '%1' WHERE NAME = 'L1'").arg(start));
    // Opens the stored record as the browser does: load it, mark line A without signal, name the
    // viewed record, and open with the live flag 0.
    level_->LoadResult(QStringLiteral("L1"));
    CLineStatus::GetLineA().SetSignalLoss(1);
    g_viewedRecordName = QStringLiteral("L1");
    ASSERT_TRUE(main_->ShowLevelResult(level_, 0));
    auto* review = dynamic_cast<W*>(main_->CurrentPage());
    ASSERT_NE(review, nullptr);
    QCoreApplication::sendPostedEvents();
    // The review shows the stored values, not the dashes a lost signal gives live.
    EXPECT_EQ(shown(review), kNominal);
    EXPECT_EQ(review->GetDlgItemText(W::kElapsedId),
              QStringLiteral("начало тестов      2024.05.06 10:11:12\r\n"));
    EXPECT_FALSE(review->RunControl()->Refreshing());
    // In review Save is hidden, and the other two buttons become the settings and time information
    // buttons at the geometry checked here.
    EXPECT_FALSE(review->GetDlgItem(W::kSaveId)->isVisibleTo(review));
    EXPECT_EQ(review->GetDlgItem(W::kSettingsId)->geometry(), QRect(QPoint(2, 301), QPoint(133, 347)));
    EXPECT_EQ(review->GetDlgItem(W::kStartStopId)->geometry(), QRect(QPoint(136, 301), QPoint(267, 347)));
    EXPECT_EQ(review->GetDlgItemText(W::kSettingsId), QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(review->GetDlgItemText(W::kStartStopId), QStringLiteral("информация \nо времени"));
    bool timeShown = false;
    // When the time information dialog runs modally, it is noted and closed with OK.
    whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& d) {
        timeShown = true;
        d.EndDialog(IDOK);
    });
    click(review, W::kStartStopId);
    EXPECT_TRUE(timeShown);

    // A name that matches no record: the start time of zero fields.
    g_viewedRecordName = QStringLiteral("nope");
    // For an unknown name every field of the start time reads zero.
    EXPECT_EQ(LevelReviewTimeText(), QStringLiteral("начало тестов      00.00.00 00:00:00\r\n"));
}

TEST_F(LevelResultTest, RestartOffersToSaveAndTheRecordLimitKeepsTheResult)
{
    W* live = openLive();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(seconds(live, 2));
    stop(live);

    // "No" discards the result and starts again; Save waits for the next stop.
    {
        // On a restart of a stopped, unsaved run, "No" discards the result and starts again. Save
        // stays disabled and the unsaved flag is cleared.
        MessageBoxRecorder no(kNo);
        click(live, W::kStartStopId);
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("Сохранить текущие результаты и начать тесты заново?"));
    }
    EXPECT_EQ(live->RunControl()->CurrentState(), State::Running);
    EXPECT_EQ(live->GetDlgItemText(W::kStartStopId), QStringLiteral("Стоп"));
    EXPECT_FALSE(enabled(live, W::kSaveId));
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    stop(live);

    // "Yes", then the keyboard cancelled: no new run, the result kept.
    {
        // A keypad with no answers cancels the name entry. The run stays stopped and Save stays
        // enabled.
        KeypadRecorder keys;
        MessageBoxRecorder yes(IDOK);
        click(live, W::kStartStopId);
    }
    EXPECT_EQ(live->RunControl()->CurrentState(), State::Stopped);
    EXPECT_TRUE(enabled(live, W::kSaveId));

    // 100 records: refused, nothing stored, Save still enabled.
    fillRecords(100);
    {
        // With 100 records stored, the save is refused with the memory-full message. Nothing is
        // written and the result stays unsaved.
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("L2")};
        MessageBoxRecorder boxes;
        click(live, W::kSaveId);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Не удалось сохранить результаты, память переполнена. "
                                                      "Сотрите часть записей и попробуйте еще."));
    }
    EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM StorgeResult WHERE NAME = 'L2'")),
              QStringLiteral("0"));
    EXPECT_TRUE(enabled(live, W::kSaveId));
    EXPECT_EQ(g_resultUnsaved.load(), 1);

    // 99: stored once, Save disabled.
    cli(QStringLiteral("DELETE FROM StorgeResult WHERE NAME = 'R1'"));
    {
        // After R1 is deleted there are 99 records, so the same save succeeds.
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("L2")};
        MessageBoxRecorder boxes;
        click(live, W::kSaveId);
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM LevelAnalysisResult WHERE NAME = 'L2'")),
              QStringLiteral("1"));
    EXPECT_FALSE(enabled(live, W::kSaveId));

    // No signal on line A: a live test shows only dashes.
    board().setE1Source(0, qv::sim::E1Source{});
    // An empty E1 source on channel 0 removes line A's signal before the new run starts.
    click(live, W::kStartStopId);
    ASSERT_EQ(live->RunControl()->CurrentState(), State::Running);
    ASSERT_TRUE(seconds(live, 3));
    // A live run without signal shows dashes in all five texts.
    EXPECT_EQ(shown(live), kDashes);
}
