// The datacom result window offscreen over the program's datacom engine on
// the simulated board (the datacom line looped) and a virtual clock: its three
// page layouts and their paging, the rows each layout's pages have, the
// bottom row of each error-insertion mode and of a stored record, the timed
// and scheduled starts by the datacom start settings, and the launcher's
// factory.
#include "CDatacomFunction.h"
#include "CDatacomPort.h"
#include "CErrorInsertion.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "DbAccess.h"
#include "clock.h"
#include "data_res_pages.h"
#include "datacom_result_dlg.h"
#include "globals.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "time_info_dlg.h"
#include "tip_timer_dlg.h"
#include "ui_test_util.h"
#include "view_set_dlg.h"

#include <QCoreApplication>
#include <QDateTime>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace {

using P = DatacomPage;
using W = CDataResultDlg;
using Texts = std::vector<QString>;

// Collects the first-column text of every row, from top to bottom.
Texts labels(const CResultListPage* page)
{
    Texts out;
    const HhListCtrl* list = page->GetList();
    for (int r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetItemText(r, 0));
    return out;
}

// Each test gets its own function manager, with the datacom engine active and set as the comment
// below describes; nothing here opens the main dialog.
class DatacomWindowTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        datacom_ = static_cast<CDatacomFunction*>(manager_->ActivateDatacom());
        ASSERT_NE(datacom_, nullptr);
        // V.35 as DTE, synchronous at 4 x 64 kbit/s, 2^15-1, looped.
        d().SetLineInterface(CDatacomPort::kV35);
        d().SetDTEDCEMode(CDatacomPort::kDte);
        d().SetSyncAsyncMode(CDatacomPort::kSync);
        d().SetTxClkMode(0);
        d().SetSyncTxRate(CDatacomPort::kNx64, 4);
        d().SetPattern(1, 0);
        d().SetErrorMode(CErrorInsertion::kOff);
    }
    void TearDown() override
    {
        close();
        ResetStartSettings();
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CDatacomFunction& d() { return *datacom_; }

    // The window as the launcher opens it; its start is posted.
    W& create(int characterPattern, int transmission, int live)
    {
        // The constructor's arguments match the launcher's three values. Calling show() without
        // handling posted events leaves the start pending, so a test can install modal handlers
        // first.
        window_ = std::make_unique<W>(datacom_, characterPattern, transmission, live);
        window_->show();
        return *window_;
    }
    // Past its posted start.
    W& open(int characterPattern, int transmission, int live)
    {
        create(characterPattern, transmission, live);
        QCoreApplication::sendPostedEvents();
        return *window_;
    }
    void close()
    {
        // The window goes first, then its deferred deletes are handled. A test still running is
        // then stopped and both flags are cleared, so the next case or test starts idle.
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (g_testRunning)
            d().Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
    }
    QString title() const { return window_->GetDlgItemText(W::kTitleId); }
    QString startStop() const { return window_->GetDlgItemText(W::kStartStopId); }
    bool saveEnabled() const { return window_->GetDlgItem(W::kSaveId)->isEnabled(); }
    // The one page shown, Count for none or several.
    P shownPage() const
    {
        // Returns Count when two pages are visible at once, so a check against one page also
        // proves that the others are hidden.
        P shown = P::Count;
        for (int i = 0; i < static_cast<int>(P::Count); ++i) {
            if (window_->GetPage(static_cast<P>(i))->isVisibleTo(window_.get())) {
                if (shown != P::Count)
                    return P::Count;
                shown = static_cast<P>(i);
            }
        }
        return shown;
    }
    void click(int id) { window_->Item<CSkinButton>(id)->click(); }
    // Returns the window's reply to a paging key; the tests expect -1 for every key they send.
    int key(int k) { return static_cast<int>(qv::sendMessage(window_.get(), WM_PAGE_KEY, k, 0)); }
    // Virtual time passes, then the posts of the fired one-shots are handled.
    void runAndPost(std::int64_t ms)
    {
        run(ms);
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CDatacomFunction* datacom_ = nullptr;
    std::unique_ptr<W> window_;
};

} // namespace

TEST_F(DatacomWindowTest, EachLayoutPagesThroughItsPagesAndWraps)
{
    struct Case {
        const char* name;
        int characterPattern, transmission;
        std::vector<P> pages;
        QString first, last;
    };
    const Case cases[] = {
        {"asynchronous 2^9-1",
         0,
         1,
         {P::Base, P::G821, P::AlarmSeconds, P::Events},
         "Базовый анализ(1/4)",
         "Записи о событиях(4/4)"},
        {"QBF3",
         1,
         1,
         {P::Base, P::AlarmSeconds, P::Events},
         "Базовый анализ(1/3)",
         "Записи о событиях(3/3)"},
        {"synchronous",
         0,
         0,
         {P::Base, P::G821, P::AlarmSeconds, P::Signal, P::Events},
         "Базовый анализ(1/5)",
         "Записи о событиях(5/5)"},
    };
    // Each case opens a live window, pages forward with Right to the last page, then checks both
    // wraps by key and by button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.characterPattern, c.transmission, 1);
        EXPECT_EQ(title(), c.first);
        EXPECT_EQ(shownPage(), P::Base);
        // Right is pressed one time fewer than the page count, one step for each page after the
        // first.
        for (std::size_t i = 1; i < c.pages.size(); ++i) {
            EXPECT_EQ(key(qv::KeyRight), -1);
            EXPECT_EQ(shownPage(), c.pages[i]) << i;
        }
        EXPECT_EQ(title(), c.last);
        // Right on the last page shows page 1, Left on page 1 the last.
        EXPECT_EQ(key(qv::KeyRight), -1);
        EXPECT_EQ(window_->GetCurrentPage(), 1);
        EXPECT_EQ(key(qv::KeyLeft), -1);
        EXPECT_EQ(title(), c.last);
        // The arrow buttons wrap the same way the keys do.
        click(W::kNextId);
        EXPECT_EQ(title(), c.first);
        click(W::kPrevId);
        EXPECT_EQ(shownPage(), c.pages.back());
        // OK, Up and Down are taken but leave the shown page unchanged.
        for (int k : {qv::KeyOk, qv::KeyUp, qv::KeyDown})
            EXPECT_EQ(key(k), -1);
        EXPECT_EQ(shownPage(), c.pages.back());
        // The window is closed before the next case, so each case builds its own window.
        close();
    }
}

TEST_F(DatacomWindowTest, TheTransmissionPatternAndRecordChooseThePagesRows)
{
    const QString errors = QStringLiteral("Ошибки"), efs = QStringLiteral("EFS"),
                  current = QStringLiteral("Тек.скорость ошибок"),
                  average = QStringLiteral("Ср. скорость ошибок"), block = QStringLiteral("Block"),
                  eb = QStringLiteral("EB"), ebr = QStringLiteral("EBR"),
                  signal = QStringLiteral("Потеря сигнала"), clock = QStringLiteral("Потеря синхр."),
                  pattern = QStringLiteral("Потеря последовательности"),
                  slip = QStringLiteral("Проскальз. Часов");
    struct Case {
        const char* name;
        std::uint8_t patternCode;
        int characterPattern, transmission, live;
        Texts base, alarms;
    };
    // Pattern code 1, synchronous, keeps the clock-slip row. Code 7 falls within 4 to 7 and drops
    // it. Asynchronous code 3 drops both clock loss and slip. The stored character-pattern record
    // shows only three base rows.
    const Case cases[] = {
        {"synchronous 2^15-1",
         1,
         0,
         0,
         1,
         {errors, efs, current, average, block, eb, ebr},
         {signal, clock, pattern, slip}},
        {"synchronous 1010",
         7,
         0,
         0,
         1,
         {errors, efs, current, average, block, eb, ebr},
         {signal, clock, pattern}},
        {"asynchronous 2^9-1",
         3,
         0,
         1,
         1,
         {errors, efs, current, average, block, eb, ebr},
         {signal, pattern}},
        {"stored QBF3", 11, 1, 1, 0, {errors, efs, average}, {signal, pattern}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is set before opening, because BuildPages reads the pattern code to choose
        // the alarm page's clock-slip flag.
        d().SetSyncAsyncMode(static_cast<std::uint8_t>(c.transmission));
        d().SetPattern(c.patternCode, 0);
        W& w = open(c.characterPattern, c.transmission, c.live);
        EXPECT_EQ(labels(w.BasePage()), c.base);
        EXPECT_EQ(labels(w.AlarmPage()), c.alarms);
        // The signal page is built in every layout, even where paging never reaches it, so its one
        // row is checked in each case.
        EXPECT_EQ(labels(w.SignalPage()), (Texts{"Лин. скорость прием."}));
        close();
    }
}

TEST_F(DatacomWindowTest, ErrorInsertionModeChoosesTheBottomRow)
{
    // Rate and off modes both give the three-button row: 88-pixel buttons at x 2, 92 and 182, each
    // starting 2 pixels after the previous one ends (2 + 88 + 2 = 92).
    for (std::uint8_t mode : {CErrorInsertion::kRate, CErrorInsertion::kOff}) {
        SCOPED_TRACE(static_cast<int>(mode));
        d().SetErrorMode(mode);
        W& w = open(0, 0, 1);
        EXPECT_FALSE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
        EXPECT_EQ(w.GetDlgItem(W::kSettingsId)->geometry(), QRect(2, 303, 88, 42));
        EXPECT_EQ(w.GetDlgItem(W::kSaveId)->geometry(), QRect(92, 303, 88, 42));
        EXPECT_EQ(w.GetDlgItem(W::kStartStopId)->geometry(), QRect(182, 303, 88, 42));
        close();
    }
    // Single errors: the template's row, 1048 enabled, Save not yet.
    d().SetErrorMode(CErrorInsertion::kSingle);
    W& w = open(0, 0, 1);
    ASSERT_TRUE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
    EXPECT_TRUE(w.GetDlgItem(W::kSingleErrorId)->isEnabled());
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(startStop(), QStringLiteral("Стоп"));
    // The live window is still running here; the fixture's TearDown closes it and stops the test.
    EXPECT_EQ(w.RunControl()->CurrentState(), TestRunControl::State::Running);
}

TEST_F(DatacomWindowTest, AStoredRecordOpensItsSettingsAndTimeAndRunsNothing)
{
    // 256 days in seconds: 256 x 86400 = 22118400.
    d().SetElapsedSeconds(256u * 86400u);
    W& w = open(0, 0, 0);
    // With live 0 the control is in review, so nothing refreshes and nothing runs.
    EXPECT_EQ(w.RunControl()->CurrentState(), TestRunControl::State::Review);
    EXPECT_FALSE(w.RunControl()->Refreshing());
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_FALSE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
    EXPECT_FALSE(w.GetDlgItem(W::kSaveId)->isVisibleTo(&w));
    // In review there are two 132-pixel buttons, at x 2 and 136; the settings button is relabelled
    // and Save is hidden.
    EXPECT_EQ(w.GetDlgItem(W::kSettingsId)->geometry(), QRect(2, 301, 132, 47));
    EXPECT_EQ(w.GetDlgItemText(W::kSettingsId), QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(w.GetDlgItem(W::kStartStopId)->geometry(), QRect(136, 301, 132, 47));
    EXPECT_EQ(startStop(), QStringLiteral("информация \nо времени"));
    // Days are not cut to 8 bits.
    EXPECT_EQ(w.GetDlgItemText(W::kElapsedId), QStringLiteral("Время          256D00H00M00S"));

    bool timeInfo = false;
    // The modal handlers note that their dialog opened and then close it, so each click below
    // returns.
    whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& dlg) {
        timeInfo = true;
        dlg.EndDialog(IDOK);
    });
    // In review, the start/stop button opens the time information instead of starting a test.
    click(W::kStartStopId);
    EXPECT_TRUE(timeInfo);
    int settingRows = 0;
    whenModal<CViewSetDlg>([&](CViewSetDlg& dlg) {
        settingRows = dlg.Item<HhListCtrl>(CViewSetDlg::kListId)->GetItemCount();
        dlg.EndDialog(IDOK);
    });
    click(W::kSettingsId);
    // The settings list has rows, read from the engine through the adapter.
    EXPECT_GT(settingRows, 0);
    // Neither dialog changes the review state or starts the engine.
    EXPECT_EQ(w.RunControl()->CurrentState(), TestRunControl::State::Review);
    EXPECT_EQ(g_testRunning.load(), 0);
}

TEST_F(DatacomWindowTest, ATimedTestStopsOnceAtItsEndUnlessStoppedByHand)
{
    // A timed start with a length of 60 s.
    DatacomStartType = kTimedStart;
    DatacomTestLength = 60;
    open(0, 0, 1);
    ASSERT_EQ(g_testRunning.load(), 1);
    // At 61.499 s of virtual time the test still runs; one more millisecond ends it.
    runAndPost(61499);
    EXPECT_EQ(g_testRunning.load(), 1);
    runAndPost(1);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(startStop(), QStringLiteral("Старт"));
    // The timed end sets the start type back to manual and clears the end timer id to -1.
    EXPECT_EQ(DatacomStartType, kManualStart);
    EXPECT_EQ(window_->RunControl()->EndTimerId(), -1);
    close();

    // Stopped by hand at 30 s: nothing stops the restarted test at 61.5 s.
    DatacomStartType = kTimedStart;
    open(0, 0, 1);
    // After 30 s the test is stopped through the confirmation box.
    runAndPost(30000);
    {
        MessageBoxRecorder yes;
        click(W::kStartStopId);
        ASSERT_EQ(yes.shown.size(), 1u);
        EXPECT_EQ(yes.shown[0].text, QStringLiteral("Остановить тест?"));
    }
    // Stopping by hand also resets the start type to manual, so the restart below is a manual one.
    EXPECT_EQ(DatacomStartType, kManualStart);
    {
        // Not saved: the result is discarded and the test starts again.
        MessageBoxRecorder no(IDCANCEL);
        click(W::kStartStopId);
    }
    ASSERT_EQ(g_testRunning.load(), 1);
    // 70 s after the first start the test still runs, so no end timer is left over from the timed
    // start.
    runAndPost(40000);
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(startStop(), QStringLiteral("Стоп"));
}

TEST_F(DatacomWindowTest, AScheduledTestStartsAtItsTimeAndRunsItsLength)
{
    // A start 30 s ahead on the virtual clock, with a length of 120 s.
    const QDateTime start = qv::clock().now().addSecs(30);
    DatacomStartType = kScheduledStart;
    DatacomTestLength = 120;
    DatacomStartTime = {
        static_cast<std::uint16_t>(start.date().year()),   static_cast<std::uint16_t>(start.date().month()),
        static_cast<std::uint16_t>(start.date().day()),    static_cast<std::uint16_t>(start.time().hour()),
        static_cast<std::uint16_t>(start.time().minute()), static_cast<std::uint16_t>(start.time().second())};
    // Uses create rather than open, so the count-down handler is installed before the posted start
    // runs.
    create(0, 0, 1);
    bool waited = false;
    int runningWhileWaiting = -1;
    whenModal<CTipTimerDlg>([&](CTipTimerDlg& wait) {
        waited = true;
        // Records whether the test runs during the count-down; it is expected not to.
        runningWhileWaiting = g_testRunning.load();
        // The count-down closes itself once its time has come.
        run(30000);
        wait.EndDialog(IDOK);
    });
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(waited);
    EXPECT_EQ(runningWhileWaiting, 0);
    // A second round of posted events is needed before the test is running.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(window_->RunControl()->CurrentState(), TestRunControl::State::Running);
    // As in the timed case, the 120 s length ends between 121.499 s and 121.5 s after the start.
    runAndPost(121499);
    EXPECT_EQ(g_testRunning.load(), 1);
    runAndPost(1);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(DatacomStartType, kManualStart);
    close();

    // A start time 10 s past: string 253 under 252, nothing runs.
    const QDateTime past = qv::clock().now().addSecs(-10);
    DatacomStartType = kScheduledStart;
    DatacomStartTime = {
        static_cast<std::uint16_t>(past.date().year()),   static_cast<std::uint16_t>(past.date().month()),
        static_cast<std::uint16_t>(past.date().day()),    static_cast<std::uint16_t>(past.time().hour()),
        static_cast<std::uint16_t>(past.time().minute()), static_cast<std::uint16_t>(past.time().second())};
    // With a start time in the past, the window shows one warning box, keeps the start label and
    // runs nothing, even 5 s later.
    MessageBoxRecorder boxes;
    open(0, 0, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Внимание"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Неправильное время тестирования"));
    EXPECT_EQ(startStop(), QStringLiteral("Старт"));
    runAndPost(5000);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_FALSE(window_->RunControl()->Refreshing());
}

TEST_F(DatacomWindowTest, SaveAsksAgainForATakenNameAndStoresAtMost100Records)
{
    struct Case {
        const char* what;
        int stored;
        std::deque<std::optional<QString>> names;
        std::vector<QString> boxes;
        bool stores;
    };
    // A taken name shows the retry box and the second name is used. 99 stored records still leave
    // room. At 100, the full-memory box shows and nothing is stored.
    const Case cases[] = {
        {"a taken name",
         1,
         {QStringLiteral("rec0"), QStringLiteral("D1")},
         {"Результат под таким названием уже сохранен, придумайте другое"},
         true},
        {"99 stored", 99, {QStringLiteral("D1")}, {}, true},
        {"100 stored",
         100,
         {QStringLiteral("D1")},
         {"Не удалось сохранить результаты, память переполнена. Сотрите часть записей и попробуйте еще."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is emptied in each case before that case's stored count is inserted.
        cli(QStringLiteral("DELETE FROM StorgeResult"));
        {
            CDbAccess& db = CDbAccess::GetInstance();
            // The filler records rec0, rec1 and so on are inserted in one transaction, and Commit
            // must return 1.
            CDbTransaction t;
            RecordSummary r;
            r.start = r.stop = {2024, 1, 1, 0, 0, 0};
            for (int i = 0; i < c.stored; ++i)
                db.InsertStorgeResult(r, QStringLiteral("rec%1").arg(i));
            ASSERT_EQ(t.Commit(), 1);
        }
        open(0, 0, 1);
        // The test runs for 2.5 s, then the stop is confirmed so that Save is enabled.
        runAndPost(2500);
        {
            MessageBoxRecorder yes;
            click(W::kStartStopId);
        }
        ASSERT_TRUE(saveEnabled());
        MessageBoxRecorder boxes;
        KeypadRecorder keys;
        keys.answers = c.names;
        click(W::kSaveId);
        // The keypad is asked once per answer supplied: twice for the taken name, once otherwise.
        EXPECT_EQ(keys.asked.size(), c.names.size());
        std::vector<QString> texts;
        for (const MessageBoxCall& box : boxes.shown)
            texts.push_back(box.text);
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM StorgeResult WHERE NAME = 'D1'")),
                  c.stores ? QStringLiteral("1") : QStringLiteral("0"));
        // A result not stored stays pending.
        EXPECT_EQ(saveEnabled(), !c.stores);
        // The unsaved flag stays 1 only in the case that could not store.
        EXPECT_EQ(g_resultUnsaved.load(), c.stores ? 0 : 1);
        close();
    }
}

TEST_F(DatacomWindowTest, TheLauncherOpensTheWindowOnlyForTheDatacomEngine)
{
    // A fresh registry that holds only this factory.
    ModuleRegistry modules;
    RegisterDatacomResultPage(modules);
    ASSERT_TRUE(modules.HasPage(PageKind::CDataResultDlg));
    // The values 1, 1, 0 mean character pattern, asynchronous and record, so the window has three
    // pages and no run.
    std::unique_ptr<HhDialog> page(modules.CreatePage(PageKind::CDataResultDlg, {datacom_, {1, 1, 0}, {}}));
    auto* window = dynamic_cast<W*>(page.get());
    ASSERT_NE(window, nullptr);
    page->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->GetDlgItemText(W::kTitleId), QStringLiteral("Базовый анализ(1/3)"));
    EXPECT_EQ(window->Live(), 0);
    CallLog log;
    // An engine of another kind gets no window, and neither does a list of only two values.
    RecordingEngine other(log, 0, nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CDataResultDlg, {&other, {0, 0, 1}, {}}), nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CDataResultDlg, {datacom_, {0, 0}, {}}), nullptr);
}
