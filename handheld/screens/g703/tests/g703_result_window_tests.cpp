// The G.703 result window offscreen over the program's G.703 engine on the
// simulated board (the port looped) and a virtual clock: the alarm-seconds
// page's rows, paging, the bottom row of each error-insertion mode and of a
// stored record, the timed start and its end, the restart that discards the
// result, and Save against a full record store.
#include "CErrorInsertion.h"
#include "CG703Function.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "DbAccess.h"
#include "data_res_pages.h"
#include "g703_res_warn_sec_dlg.h"
#include "g703_result_dlg.h"
#include "globals.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "time_info_dlg.h"
#include "ui_test_util.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

using W = CG703ResultDlg;
using Texts = std::vector<QString>;

// The first-column text of every row, from top to bottom.
Texts labels(const CResultListPage* page)
{
    Texts out;
    const HhListCtrl* list = page->GetList();
    for (int r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetItemText(r, 0));
    return out;
}

// Runs the program's real G.703 engine on the simulated board. SetUp sets pattern 2, octet timing
// off and error insertion off, so every test starts from the same settings.
class G703WindowTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        // The port is set before the engine is activated.
        board().setG703Port(qv::sim::G703Port{});
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        // ActivateG703 returns the base type; the assertion stops the test if it returned null.
        g703_ = static_cast<CG703Function*>(manager_->ActivateG703());
        ASSERT_NE(g703_, nullptr);
        g().SetPattern(2, 0);
        g().SetOctet(0);
        g().SetErrorMode(CErrorInsertion::kOff);
    }
    void TearDown() override
    {
        // The window holds g703_, which came from manager_, so it is closed before the manager is
        // released.
        close();
        ResetStartSettings();
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CG703Function& g() { return *g703_; }

    W& open(int live)
    {
        // live is passed on unchanged (1 running, 0 a stored result); flushing the posted events
        // lets the work queued by show() finish before the checks.
        window_ = std::make_unique<W>(g703_, live);
        window_->show();
        QCoreApplication::sendPostedEvents();
        return *window_;
    }
    void close()
    {
        window_.reset();
        // Objects scheduled with deleteLater are destroyed now, not in a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The engine is stopped only if a run is in progress; the two globals are then cleared so
        // the next window starts clean.
        if (g_testRunning)
            g().Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
    }
    QString title() const { return window_->GetDlgItemText(W::kTitleId); }
    QString startStop() const { return window_->GetDlgItemText(W::kStartStopId); }
    bool saveEnabled() const { return window_->GetDlgItem(W::kSaveId)->isEnabled(); }
    void click(int id) { window_->Item<CSkinButton>(id)->click(); }
    // Sends WM_PAGE_KEY synchronously and returns the handler's result as an int.
    int key(int k) { return static_cast<int>(qv::sendMessage(window_.get(), WM_PAGE_KEY, k, 0)); }
    // Advances the virtual clock, then delivers whatever it posted.
    void runAndPost(std::int64_t ms)
    {
        run(ms);
        QCoreApplication::sendPostedEvents();
    }
    // Clicks Start/Stop with a recorder built without an answer, as the tests do for Yes, and
    // requires exactly one confirmation with the stop question.
    void stopByHand()
    {
        MessageBoxRecorder yes;
        click(W::kStartStopId);
        ASSERT_EQ(yes.shown.size(), 1u);
        EXPECT_EQ(yes.shown[0].text, QStringLiteral("Остановить тест?"));
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CG703Function* g703_ = nullptr;
    std::unique_ptr<W> window_;
};

} // namespace

// Patterns 4-7 never show the clock-slip row; patterns 0-3 and 8 with octet timing show it; the
// octet-loss row appears only with octet timing 1. Pattern 0 with timing off gets slip without
// octet loss.
TEST_F(G703WindowTest, PatternAndOctetTimingChooseTheAlarmRows)
{
    const QString signal = QStringLiteral("Потеря сигнала"), ais = QStringLiteral("AIS"),
                  pattern = QStringLiteral("Потеря последовательности"),
                  slip = QStringLiteral("Проскальз. Часов"), octet = QStringLiteral("Потеря (октеты)");
    struct Case {
        std::uint8_t patternCode, octetTiming;
        Texts rows;
    };
    std::vector<Case> cases;
    for (std::uint8_t p : {4, 5, 6, 7}) {
        cases.push_back({p, 0, {signal, ais, pattern}});
        cases.push_back({p, 1, {signal, ais, pattern, octet}});
    }
    for (std::uint8_t p : {0, 1, 2, 3, 8})
        cases.push_back({p, 1, {signal, ais, pattern, slip, octet}});
    cases.push_back({0, 0, {signal, ais, pattern, slip}});
    for (const Case& c : cases) {
        // Labels each failure with pattern/timing, e.g. "5/1".
        SCOPED_TRACE(testing::Message() << int(c.patternCode) << "/" << int(c.octetTiming));
        // The word 0x1234 is the same in every case, so only the code and the octet timing differ.
        g().SetPattern(c.patternCode, 0x1234);
        g().SetOctet(c.octetTiming);
        W& w = open(0);
        EXPECT_EQ(labels(w.AlarmPage()), c.rows);
        // A fresh page: "0" until the refresh; the record's counts are zero too.
        for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
            EXPECT_EQ(w.AlarmPage()->GetList()->GetItemText(r, 1), QStringLiteral("0"));
        // Closed inside the loop so each case reads a freshly built page.
        close();
    }
}

// Right four times goes from page 1 to 5, and only the current page is visible; Next from 5 wraps
// to 1, Left from 1 wraps to 5, and Prev then lands on 4.
TEST_F(G703WindowTest, FivePagesWrapBothWays)
{
    const Texts titles{"Базовый анализ(1/5)", "Анализ G.821(2/5)", "Сек. с ошибками(3/5)",
                       "Анализ сигнала(4/5)", "Записи о событиях(5/5)"};
    W& w = open(1);
    EXPECT_EQ(title(), titles[0]);
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(key(qv::KeyRight), -1);
        EXPECT_EQ(title(), titles[static_cast<std::size_t>(n - 1)]);
        EXPECT_TRUE(w.GetPage(n)->isVisibleTo(&w));
        EXPECT_FALSE(w.GetPage(n - 1)->isVisibleTo(&w));
    }
    click(W::kNextId);
    EXPECT_EQ(title(), titles[0]);
    EXPECT_EQ(key(qv::KeyLeft), -1);
    EXPECT_EQ(title(), titles[4]);
    click(W::kPrevId);
    EXPECT_EQ(w.GetCurrentPage(), 4);
    // OK, Up and Down are taken (-1) but do not change the page.
    for (int k : {qv::KeyOk, qv::KeyUp, qv::KeyDown})
        EXPECT_EQ(key(k), -1);
    EXPECT_EQ(w.GetCurrentPage(), 4);
}

TEST_F(G703WindowTest, ErrorInsertionModeChoosesTheBottomRow)
{
    // In rate and off modes the single-error button is hidden and the other three share the bottom
    // row, 88 wide with 2-unit gaps: x 2, 92 (2+88+2) and 182 (92+88+2).
    for (std::uint8_t mode : {CErrorInsertion::kRate, CErrorInsertion::kOff}) {
        SCOPED_TRACE(static_cast<int>(mode));
        g().SetErrorMode(mode);
        W& w = open(1);
        EXPECT_FALSE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
        EXPECT_EQ(w.GetDlgItem(W::kSettingsId)->geometry(), QRect(2, 303, 88, 42));
        EXPECT_EQ(w.GetDlgItem(W::kSaveId)->geometry(), QRect(92, 303, 88, 42));
        EXPECT_EQ(w.GetDlgItem(W::kStartStopId)->geometry(), QRect(182, 303, 88, 42));
        close();
    }
    // In single mode the button is shown and enabled; the window is live, so Save is off and
    // Start/Stop reads Stop.
    g().SetErrorMode(CErrorInsertion::kSingle);
    W& w = open(1);
    EXPECT_TRUE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
    EXPECT_TRUE(w.GetDlgItem(W::kSingleErrorId)->isEnabled());
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(startStop(), QStringLiteral("Стоп"));
}

TEST_F(G703WindowTest, AStoredRecordShowsItsTimeAndHasNoSaveOrSingleError)
{
    g().SetErrorMode(CErrorInsertion::kSingle);
    // 86400+3600+61 seconds is 1 day, 1 hour, 1 minute, 1 second, hence "01D01H01M01S" below.
    g().SetElapsedSeconds(86400u + 3600u + 61u);
    // Opened with live 0: review state, no run started, and Settings and Start/Stop turn into
    // information buttons.
    W& w = open(0);
    EXPECT_EQ(w.RunControl()->CurrentState(), TestRunControl::State::Review);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_FALSE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
    EXPECT_FALSE(w.GetDlgItem(W::kSaveId)->isVisibleTo(&w));
    EXPECT_EQ(w.GetDlgItemText(W::kElapsedId), QStringLiteral("Время               01D01H01M01S"));
    EXPECT_EQ(w.GetDlgItemText(W::kSettingsId), QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(startStop(), QStringLiteral("информация \nо времени"));
    bool timeInfo = false;
    // Closes the time-info dialog with IDOK as soon as it opens modally and records that it
    // appeared; Start/Stop must open it and not start a run.
    whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& dlg) {
        timeInfo = true;
        dlg.EndDialog(IDOK);
    });
    click(W::kStartStopId);
    EXPECT_TRUE(timeInfo);
    EXPECT_EQ(g_testRunning.load(), 0);
}

TEST_F(G703WindowTest, ATimedTestStopsAtItsEndAndARestartDiscardsTheResult)
{
    // A timed start of 300 s.
    g_G703StartType = kTimedStart;
    g_G703TestSeconds = 300;
    W& w = open(1);
    ASSERT_EQ(g_testRunning.load(), 1);
    // Still running at 301499 ms; one more millisecond ends the run, after which the start type is
    // back to manual and no end timer remains.
    runAndPost(301499);
    EXPECT_EQ(g_testRunning.load(), 1);
    runAndPost(1);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(startStop(), QStringLiteral("Старт"));
    EXPECT_EQ(g_G703StartType, kManualStart);
    EXPECT_EQ(w.RunControl()->EndTimerId(), -1);

    // 561: No leaves the stopped result as it is.
    {
        // IDCANCEL answers No.
        MessageBoxRecorder no(IDCANCEL);
        click(W::kStartStopId);
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].caption, QStringLiteral("Внимание"));
        EXPECT_EQ(no.shown[0].text, QStringLiteral("Начать заново без сохранения результатов?"));
    }
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_TRUE(saveEnabled());
    // Yes: running again, unsaved result dropped, nothing stored, no end timer.
    {
        MessageBoxRecorder yes;
        KeypadRecorder keys;
        click(W::kStartStopId);
        // A restart asks for no record name, so the keypad is never shown.
        EXPECT_TRUE(keys.asked.empty());
    }
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(startStop(), QStringLiteral("Стоп"));
    EXPECT_EQ(w.RunControl()->EndTimerId(), -1);
    // The dropped result was not written to the store.
    EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM StorgeResult")), QStringLiteral("0"));
    // 400 s is past the old 300 s end, but the start type is now manual, so the run goes on until
    // stopped by hand.
    runAndPost(400000);
    EXPECT_EQ(g_testRunning.load(), 1);
    stopByHand();
    EXPECT_EQ(g_testRunning.load(), 0);
}

// 99 stored records leave room and the save goes through; at 100 the save is refused with one
// message and the result stays pending.
TEST_F(G703WindowTest, SaveStoresBelow100RecordsAndKeepsTheResultPendingAtThe100th)
{
    struct Case {
        int stored;
        std::vector<QString> boxes;
        bool stores;
    };
    const Case cases[] = {
        {99, {}, true},
        {100,
         {"Не удалось сохранить результаты, память переполнена. Сотрите часть записей и попробуйте еще."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared before each case so only that case's fill is counted.
        cli(QStringLiteral("DELETE FROM StorgeResult"));
        {
            CDbAccess& db = CDbAccess::GetInstance();
            CDbTransaction t;
            RecordSummary r;
            r.start = r.stop = {2024, 1, 1, 0, 0, 0};
            // Every fill row uses the same summary; only the count differs between cases.
            for (int i = 0; i < c.stored; ++i)
                db.InsertStorgeResult(r, QStringLiteral("rec%1").arg(i));
            // The test stops here if the fill was not committed.
            ASSERT_EQ(t.Commit(), 1);
        }
        open(1);
        // 2.5 s of running gives a result to stop and save.
        runAndPost(2500);
        stopByHand();
        ASSERT_TRUE(saveEnabled());
        MessageBoxRecorder boxes;
        KeypadRecorder keys;
        // The keypad answers the record-name prompt with "G1".
        keys.answers = {QStringLiteral("G1")};
        click(W::kSaveId);
        std::vector<QString> texts;
        for (const MessageBoxCall& box : boxes.shown) {
            texts.push_back(box.text);
            EXPECT_EQ(box.caption, QStringLiteral("Внимание"));
        }
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM StorgeResult WHERE NAME = 'G1'")),
                  c.stores ? QStringLiteral("1") : QStringLiteral("0"));
        // Save stays enabled, and the unsaved flag stays 1, only when the save was refused.
        EXPECT_EQ(saveEnabled(), !c.stores);
        EXPECT_EQ(g_resultUnsaved.load(), c.stores ? 0 : 1);
        close();
    }
}

// The registered page factory builds the window for the G.703 engine with the live value from the
// arguments (0 here). It returns nullptr for any other engine, and also when no live value is
// given.
TEST_F(G703WindowTest, TheLauncherOpensTheWindowOnlyForTheG703Engine)
{
    ModuleRegistry modules;
    RegisterG703Pages(modules);
    std::unique_ptr<HhDialog> page(modules.CreatePage(PageKind::CG703ResultDlg, {g703_, {0}, {}}));
    auto* window = dynamic_cast<W*>(page.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Live(), 0);
    CallLog log;
    RecordingEngine other(log, 0, nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CG703ResultDlg, {&other, {1}, {}}), nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CG703ResultDlg, {g703_, {}, {}}), nullptr);
}
