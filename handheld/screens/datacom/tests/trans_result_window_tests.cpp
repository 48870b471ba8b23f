// The converter result windows offscreen over the program's converter engine
// on the simulated board (the device under test looped) and a virtual clock:
// each receiving side's pages, titles and paging, the clock-slip row of the
// fixed patterns, the bottom row of each error-insertion mode and of a stored
// record, the elapsed time, the timed and scheduled starts by the converter
// start settings, the full store, the settings list and the launchers'
// factories.
#include "CDataConverterFunction.h"
#include "CDatacomPort.h"
#include "CErrorInsertion.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTerminalResBaseDlg.h"
#include "CTestFunctionManager.h"
#include "DbAccess.h"
#include "clock.h"
#include "data_res_pages.h"
#include "g703_res_warn_sec_dlg.h"
#include "globals.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "tip_timer_dlg.h"
#include "trans_result_dlg.h"
#include "trans_set_base_dlg.h"
#include "ui_test_util.h"
#include "view_set_dlg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QTest>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

using R = TransReceiver;
using Texts = std::vector<QString>;

// Collects the column-0 text of each row of a result list page, top to bottom. The page must be a
// CResultListPage, because the cast result is used without a null check.
Texts labels(const QWidget* page)
{
    Texts out;
    const HhListCtrl* list = dynamic_cast<const CResultListPage*>(page)->GetList();
    for (int r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetItemText(r, 0));
    return out;
}

// Packs a date-time into a TimeRecord in the order year, month, day, hour, minute, second, each
// narrowed to uint16_t. Milliseconds are dropped, so a start time built from it is only
// whole-second exact.
TimeRecord timeRecord(const QDateTime& t)
{
    return {static_cast<std::uint16_t>(t.date().year()),   static_cast<std::uint16_t>(t.date().month()),
            static_cast<std::uint16_t>(t.date().day()),    static_cast<std::uint16_t>(t.time().hour()),
            static_cast<std::uint16_t>(t.time().minute()), static_cast<std::uint16_t>(t.time().second())};
}

// Each test gets a fresh manager and converter engine with one baseline configuration. window_
// holds at most one result window at a time, and close() returns the shared running and unsaved
// flags to zero between cases.
class TransWindowTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        // The cast assumes the activated function is the converter engine; the assertion only
        // catches a null result.
        engine_ = static_cast<CDataConverterFunction*>(manager_->ActivateDataConverter());
        ASSERT_NE(engine_, nullptr);
        // E1 to V.35 at 2 x 64 kbit/s, 2^15-1, looped.
        e().SetTxType(8);
        e().SetRxType(CDatacomPort::kV35);
        e().SetDTEDCEMode(CDatacomPort::kDte);
        e().SetSpeedN(2);
        e().SetPattern(1, 0);
        // Single-error insertion is the baseline; the tests that check other modes set their own
        // and restore it afterwards.
        e().SetErrorMode(CErrorInsertion::kSingle);
    }
    void TearDown() override
    {
        // The window goes before the manager because it was built on engine_, which the manager
        // supplies; the start settings are reset so the next test starts manually.
        close();
        ResetStartSettings();
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CDataConverterFunction& e() { return *engine_; }

    // The window as its launcher opens it; its start is posted.
    CTransResultDlg& create(R receiver, int live, int frameType = 1)
    {
        // Only the E1 side takes a frame type; the other two ignore the frameType argument.
        switch (receiver) {
        case R::Data:
            window_ = std::make_unique<CTransResultToDataDlg>(engine_, live);
            break;
        case R::E1:
            window_ = std::make_unique<CTransResultToE1Dlg>(engine_, frameType, live);
            break;
        case R::G703:
            window_ = std::make_unique<CTransResultToG703Dlg>(engine_, live);
            break;
        }
        window_->show();
        return *window_;
    }
    // Past its posted start.
    CTransResultDlg& open(R receiver, int live, int frameType = 1)
    {
        create(receiver, live, frameType);
        // Delivers the start that show() posted, so a live window is already running when open()
        // returns.
        QCoreApplication::sendPostedEvents();
        return *window_;
    }
    void close()
    {
        // Deleting the window can queue deferred deletions; flushing them now keeps stale objects
        // from surviving into the next case.
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Stops the engine only if a test is still running, then clears both flags so the next
        // case starts idle with nothing unsaved.
        if (g_testRunning)
            e().Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
    }
    QString title() const { return window_->GetDlgItemText(CTransResultDlg::kTitleId); }
    QString startStop() const { return window_->GetDlgItemText(CTransResultDlg::kStartStopId); }
    QString elapsed() const { return window_->GetDlgItemText(CTransResultDlg::kElapsedId); }
    bool saveEnabled() const { return window_->GetDlgItem(CTransResultDlg::kSaveId)->isEnabled(); }
    // Visibility is checked relative to the window, so it holds even though the window is never
    // really shown on screen.
    bool shown(int id) const { return window_->GetDlgItem(id)->isVisibleTo(window_.get()); }
    QRect rect(int id) const { return window_->GetDlgItem(id)->geometry(); }
    // The one page shown, 0 for none or several.
    int shownPage() const
    {
        // Pages are numbered from 1. n takes the first visible page's number, and any second
        // visible page sets it to -1 for good. For example, if pages 2 and 4 are visible, n
        // becomes 2, then -1, and 0 is returned.
        int n = 0;
        for (int i = 1; i <= window_->Pages().PageCount(); ++i)
            if (window_->GetPage(i)->isVisibleTo(window_.get()))
                n = n ? -1 : i;
        return n < 0 ? 0 : n;
    }
    void click(int id) { window_->Item<CSkinButton>(id)->click(); }
    // Sends the page key synchronously and returns the handler's result as an int.
    int key(int k) { return static_cast<int>(qv::sendMessage(window_.get(), WM_PAGE_KEY, k, 0)); }
    void runAndPost(std::int64_t ms)
    {
        // Advances the virtual clock, then delivers the events posted by the timers that fired
        // during it.
        run(ms);
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CDataConverterFunction* engine_ = nullptr;
    std::unique_ptr<CTransResultDlg> window_;
};

} // namespace

TEST_F(TransWindowTest, EachReceivingSideStacksItsPagesAndPagesWithLeftAndRight)
{
    struct Case {
        const char* name;
        R receiver;
        std::vector<const std::type_info*> pages;
        Texts titles;
    };
    // Each case lists the page classes in order and the title each page shows. The titles carry
    // the page number over the total, so the two lists must be the same length.
    const Case cases[] = {
        {"to data",
         R::Data,
         {&typeid(CDataResBaseDlg), &typeid(CDataResG821Dlg), &typeid(CDataResWarnSecDlg),
          &typeid(CDataResSignalDlg), &typeid(CDataResEventDlg)},
         {"Базовый анализ(1/5)", "Анализ G.821(2/5)", "Сек. с ошибками(3/5)", "Анализ сигнала(4/5)",
          "Записи о событиях(5/5)"}},
        {"to E1",
         R::E1,
         {&typeid(CTerminalResBaseDlg), &typeid(CDataResG821Dlg), &typeid(CTerminalResM2100Dlg),
          &typeid(CTerminalResWarnSecDlg), &typeid(CTerminalResSignalDlg), &typeid(CDataResEventDlg)},
         {"Базовый анализ(1/6)", "Анализ G.821(2/6)", "Анализ M2100(3/6)", "Сек. с ошибками(4/6)",
          "Анализ сигнала(5/6)", "Записи о событиях(6/6)"}},
        {"to G.703",
         R::G703,
         {&typeid(CDataResBaseDlg), &typeid(CDataResG821Dlg), &typeid(CG703ResWarnSecDlg),
          &typeid(CTerminalResSignalDlg), &typeid(CDataResEventDlg)},
         {"Базовый анализ(1/5)", "Анализ G.821(2/5)", "Сек. с ошибками(3/5)", "Анализ сигнала(4/5)",
          "Записи о событиях(5/5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTransResultDlg& w = open(c.receiver, 1);
        // Page count is asserted before the loop, so the loop's indexes stay within the window's
        // pages.
        ASSERT_EQ(w.Pages().PageCount(), static_cast<int>(c.pages.size()));
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            const auto& page = *w.GetPage(static_cast<int>(i) + 1);
            EXPECT_EQ(typeid(page), *c.pages[i]) << i + 1;
        }
        EXPECT_EQ(title(), c.titles.front());
        EXPECT_EQ(shownPage(), 1);
        // Left on page 1 shows the last page, Right on the last page 1.
        EXPECT_EQ(key(qv::KeyLeft), -1);
        EXPECT_EQ(title(), c.titles.back());
        EXPECT_EQ(shownPage(), w.Pages().PageCount());
        // Up, Down and OK must leave the shown page where it is.
        for (int k : {qv::KeyUp, qv::KeyDown, qv::KeyOk})
            EXPECT_EQ(key(k), -1);
        EXPECT_EQ(shownPage(), w.Pages().PageCount());
        // Right on the last page wraps to page 1. The loop then steps Next up to the last page,
        // checking each title and page in turn.
        EXPECT_EQ(key(qv::KeyRight), -1);
        for (std::size_t i = 1; i < c.titles.size(); ++i) {
            click(CTransResultDlg::kNextId);
            EXPECT_EQ(title(), c.titles[i]);
            EXPECT_EQ(shownPage(), static_cast<int>(i) + 1);
        }
        // Next on the last page wraps to 1, and Prev on page 1 wraps back to the last.
        click(CTransResultDlg::kNextId);
        EXPECT_EQ(w.GetCurrentPage(), 1);
        click(CTransResultDlg::kPrevId);
        EXPECT_EQ(title(), c.titles.back());
        close();
    }
}

TEST_F(TransWindowTest, TheFixedPatternsDropTheClockSlipRow)
{
    const QString slip = QStringLiteral("Проскальз. Часов");
    struct Case {
        R receiver;
        std::uint8_t pattern;
        int alarmsPage;
        bool slipRow;
    };
    // The E1 page takes no pattern: unframed, it counts clock slips whatever
    // the pattern.
    const Case cases[] = {{R::Data, 5, 3, false}, {R::Data, 0, 3, true}, {R::Data, 7, 3, false},
                          {R::G703, 4, 3, false}, {R::G703, 3, 3, true}, {R::E1, 5, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("receiver %1 pattern %2").arg(int(c.receiver)).arg(c.pattern).toStdString());
        e().SetPattern(c.pattern, 0);
        // Frame type 0 only matters for the E1 case.
        CTransResultDlg& w = open(c.receiver, 1, 0);
        const Texts rows = labels(w.GetPage(c.alarmsPage));
        // On failure, every row label is printed joined by '|'.
        EXPECT_EQ(std::find(rows.begin(), rows.end(), slip) != rows.end(), c.slipRow)
            << QStringList(rows.begin(), rows.end()).join('|').toStdString();
        close();
    }
}

TEST_F(TransWindowTest, ErrorInsertionByRateOrOffLeavesThreeButtonsInTheRow)
{
    for (std::uint8_t mode : {CErrorInsertion::kRate, CErrorInsertion::kOff}) {
        SCOPED_TRACE(static_cast<int>(mode));
        e().SetErrorMode(mode);
        open(R::E1, 1);
        EXPECT_FALSE(shown(CTransResultDlg::kSingleErrorId));
        // Three 88-wide buttons sit 2 px apart: 2+88+2 gives 92, and 92+88+2 gives 182.
        EXPECT_EQ(rect(CTransResultDlg::kSettingsId), QRect(2, 303, 88, 42));
        EXPECT_EQ(rect(CTransResultDlg::kSaveId), QRect(92, 303, 88, 42));
        EXPECT_EQ(rect(CTransResultDlg::kStartStopId), QRect(182, 303, 88, 42));
        close();
    }
    e().SetErrorMode(CErrorInsertion::kSingle);
    // A live window in single-error mode, past its posted start, is running. It shows Stop, keeps
    // Save disabled and leaves the start type manual.
    CTransResultDlg& w = open(R::Data, 1);
    ASSERT_TRUE(shown(CTransResultDlg::kSingleErrorId));
    EXPECT_TRUE(w.GetDlgItem(CTransResultDlg::kSingleErrorId)->isEnabled());
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(startStop(), QStringLiteral("Стоп"));
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(ConverterStartType, kManualStart);
}

TEST_F(TransWindowTest, AStoredRecordShowsItsTimeAndOffersSettingsAndTimeInformation)
{
    // The count is set before the stored window opens. 900 s is 15 minutes, shown as 00D00H15M00S.
    e().SetElapsedSeconds(900);
    CTransResultDlg& w = open(R::G703, 0);
    EXPECT_EQ(w.RunControl()->CurrentState(), TestRunControl::State::Review);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_FALSE(shown(CTransResultDlg::kSingleErrorId));
    EXPECT_FALSE(shown(CTransResultDlg::kSaveId));
    // The review layout has two wider buttons: 2+132+2 gives the second one's x of 136.
    EXPECT_EQ(rect(CTransResultDlg::kSettingsId), QRect(2, 301, 132, 47));
    EXPECT_EQ(w.GetDlgItemText(CTransResultDlg::kSettingsId), QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(rect(CTransResultDlg::kStartStopId), QRect(136, 301, 132, 47));
    EXPECT_EQ(startStop(), QStringLiteral("информация \nо времени"));
    EXPECT_EQ(elapsed(), QStringLiteral("Время          00D00H15M00S"));

    // The settings list of the converter.
    QString listTitle;
    int rows = 0;
    // The handler must be registered before the click that opens the settings list. It runs inside
    // that dialog's modal loop, reads the row count and closes it with IDOK.
    whenModal<CViewSetDlg>([&](CViewSetDlg& dlg) {
        rows = dlg.Item<HhListCtrl>(CViewSetDlg::kListId)->GetItemCount();
        dlg.EndDialog(IDOK);
    });
    click(CTransResultDlg::kSettingsId);
    EXPECT_GT(rows, 0);
    // Three virtual seconds later, a stored record still runs nothing and its time does not move.
    runAndPost(3000);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(elapsed(), QStringLiteral("Время          00D00H15M00S"));
}

TEST_F(TransWindowTest, TheLiveElapsedTimeCountsDaysHoursMinutesAndSeconds)
{
    open(R::Data, 1);
    ASSERT_EQ(g_testRunning.load(), 1);
    // A refresh falls due; the engine's second has passed, so the refresh
    // shows the count as set.
    run(1000);
    // 3723 s is 1 h 2 min 3 s, hence the 01H02M03S suffix.
    e().SetElapsedSeconds(3723);
    QDeadlineTimer deadline(5000);
    // The refresh arrives asynchronously, so real time is polled in 5 ms steps until the suffix
    // appears or 5 s pass.
    while (!elapsed().endsWith("01H02M03S") && !deadline.hasExpired())
        QTest::qWait(5);
    EXPECT_EQ(elapsed().toStdString(), "начало тестов          00D01H02M03S");
}

TEST_F(TransWindowTest, AnAutomaticTestStopsItselfAfterItsLengthAndAHalfSecond)
{
    ConverterStartType = kTimedStart;
    ConverterTestLength = 60;
    open(R::E1, 1);
    ASSERT_EQ(g_testRunning.load(), 1);
    // With a 60 s length the stop falls at 60 s + 500 ms = 61500 ms. At 61499 ms the test is still
    // running, and one more millisecond stops it.
    runAndPost(61499);
    EXPECT_EQ(g_testRunning.load(), 1);
    runAndPost(1);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(startStop(), QStringLiteral("Старт"));
    EXPECT_TRUE(saveEnabled());
    // After the timed stop the start type returns to manual and the end timer id reads -1. A
    // restart is therefore open-ended.
    EXPECT_EQ(ConverterStartType, kManualStart);
    EXPECT_EQ(window_->RunControl()->EndTimerId(), -1);

    // Started again by hand (the result not kept): open-ended.
    {
        // Declining the prompt to keep the results still restarts the test. With no end timer, it
        // is still running 120 s later.
        MessageBoxRecorder no(IDCANCEL);
        click(CTransResultDlg::kStartStopId);
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, QStringLiteral("Сохранить текущие результаты и начать тесты заново?"));
    }
    runAndPost(120000);
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(startStop(), QStringLiteral("Стоп"));
}

TEST_F(TransWindowTest, AScheduledTestStartsAtItsTimeOrIsRefusedWhenTheTimeHasPassed)
{
    ConverterStartType = kScheduledStart;
    ConverterTestLength = 60;
    // The start is set 60 s ahead on the virtual clock.
    ConverterStartTime = timeRecord(qv::clock().now().addSecs(60));
    // create() leaves the posted start undelivered, so the wait dialog opens when the events are
    // flushed below.
    create(R::Data, 1);
    int runningWhileWaiting = -1;
    whenModal<CTipTimerDlg>([&](CTipTimerDlg& wait) {
        runningWhileWaiting = g_testRunning.load();
        // Inside the wait dialog's loop, nothing runs 1 ms before the start time; the last
        // millisecond reaches it before the dialog closes.
        run(59999);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(g_testRunning.load(), 0);
        run(1);
        wait.EndDialog(IDOK);
    });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(runningWhileWaiting, 0);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(g_testRunning.load(), 1);
    // Stops 61.5 s after the start, 121.5 s after opening.
    runAndPost(61499);
    EXPECT_EQ(g_testRunning.load(), 1);
    runAndPost(1);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(ConverterStartType, kManualStart);
    close();

    // The start time now: 253 under 252, nothing runs, Start offered.
    ConverterStartType = kScheduledStart;
    // A start time equal to now is rejected when the window opens. A single warning is shown,
    // Start is offered, and the scheduled setting is kept rather than reset to manual.
    ConverterStartTime = timeRecord(qv::clock().now());
    MessageBoxRecorder boxes;
    open(R::Data, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Внимание"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Неправильное время тестирования"));
    EXPECT_EQ(startStop(), QStringLiteral("Старт"));
    runAndPost(5000);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(ConverterStartType, kScheduledStart);
}

TEST_F(TransWindowTest, AFullStoreKeepsTheResultUnsaved)
{
    {
        CDbAccess& db = CDbAccess::GetInstance();
        // One transaction inserts 100 records, rec0 to rec99. Commit must return 1 before the
        // window opens.
        CDbTransaction t;
        RecordSummary r;
        r.start = r.stop = {2024, 1, 1, 0, 0, 0};
        for (int i = 0; i < 100; ++i)
            db.InsertStorgeResult(r, QStringLiteral("rec%1").arg(i));
        ASSERT_EQ(t.Commit(), 1);
    }
    open(R::Data, 1);
    runAndPost(2500);
    {
        MessageBoxRecorder yes;
        // Stopping the test must raise exactly one prompt.
        click(CTransResultDlg::kStartStopId);
        ASSERT_EQ(yes.shown.size(), 1u);
        EXPECT_EQ(yes.shown[0].text, QStringLiteral("Остановить тест?"));
    }
    MessageBoxRecorder boxes;
    // The keypad supplies the name C1. The query then confirms no record of that name was written,
    // and Save stays enabled with the result still marked unsaved.
    KeypadRecorder keys;
    keys.answers = {QStringLiteral("C1")};
    click(CTransResultDlg::kSaveId);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Не удалось сохранить результаты, память переполнена. Сотрите "
                             "часть записей и попробуйте еще."));
    EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM StorgeResult WHERE NAME = 'C1'")),
              QStringLiteral("0"));
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(g_resultUnsaved.load(), 1);
}

TEST_F(TransWindowTest, TheLaunchersOpenTheWindowsOnlyForTheConverterEngine)
{
    ModuleRegistry modules;
    RegisterTransPages(modules);
    // All four converter page kinds must be registered.
    for (PageKind kind : {PageKind::CTransSetBaseDlg, PageKind::CTransResultToDataDlg,
                          PageKind::CTransResultToE1Dlg, PageKind::CTransResultToG703Dlg})
        EXPECT_TRUE(modules.HasPage(kind));
    // For the E1 window the int list gives frame type, then live flag: {3, 0} yields FrameType 3
    // and Live 0.
    std::unique_ptr<HhDialog> e1(modules.CreatePage(PageKind::CTransResultToE1Dlg, {engine_, {3, 0}, {}}));
    auto* toE1 = dynamic_cast<CTransResultToE1Dlg*>(e1.get());
    ASSERT_NE(toE1, nullptr);
    EXPECT_EQ(toE1->FrameType(), 3);
    EXPECT_EQ(toE1->Live(), 0);
    std::unique_ptr<HhDialog> data(modules.CreatePage(PageKind::CTransResultToDataDlg, {engine_, {1}, {}}));
    EXPECT_NE(dynamic_cast<CTransResultToDataDlg*>(data.get()), nullptr);
    std::unique_ptr<HhDialog> g703(modules.CreatePage(PageKind::CTransResultToG703Dlg, {engine_, {0}, {}}));
    EXPECT_NE(dynamic_cast<CTransResultToG703Dlg*>(g703.get()), nullptr);
    std::unique_ptr<HhDialog> setup(modules.CreatePage(PageKind::CTransSetBaseDlg, {engine_, {}, {}}));
    EXPECT_NE(dynamic_cast<CTransSetBaseDlg*>(setup.get()), nullptr);

    CallLog log;
    // Factories given an engine that is not the converter return null.
    RecordingEngine other(log, 0, nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CTransResultToDataDlg, {&other, {1}, {}}), nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CTransSetBaseDlg, {&other, {}, {}}), nullptr);
    // The E1 factory also returns null when given only one int instead of frame type and live
    // flag.
    EXPECT_EQ(modules.CreatePage(PageKind::CTransResultToE1Dlg, {engine_, {1}, {}}), nullptr);
}
