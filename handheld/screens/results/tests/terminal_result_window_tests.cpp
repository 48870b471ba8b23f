// The termination result window offscreen over the program's termination
// engine on the simulated board (line A looped) and a virtual clock: its page
// sets and paging, the bottom row of each error-insertion mode and of a stored
// record, the once-a-second refresh of hidden pages, the G.821 and event
// pages, and the launcher's factory.
#include "CBaseAnalysis.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CG821Analysis.h"
#include "CG826Analysis.h"
#include "CSkinButton.h"
#include "CTerminalFunction.h"
#include "CTerminalResAnalysisDlgs.h"
#include "CTerminalResBaseDlg.h"
#include "CTestFunctionManager.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "data_res_pages.h"
#include "event_chart_pages.h"
#include "globals.h"
#include "key_driver.h"
#include "list_ctrl.h"
#include "module_registry.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "start_settings.h"
#include "terminal_result_dlg.h"
#include "time_info_dlg.h"
#include "ui_test_util.h"
#include "view_set_dlg.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

namespace {

using P = TerminalPage;
using W = CTerminalResultDlg;

// A null list yields an empty string, so a missing page fails the comparison instead of crashing.
QString cell(const HhListCtrl* list, int row, int col)
{
    return list ? list->GetItemText(row, col) : QString();
}

// Works on the termination engine directly, with no main dialog. Each test builds the window
// itself through open(), and TearDown destroys it.
class TerminalWindowTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        terminal_ = static_cast<CTerminalFunction*>(manager_->SelectModuleManager().ActivateTerminal());
        ASSERT_NE(terminal_, nullptr);
        // PCM31 over timeslots 1-31 both ways, 2^15-1, looped.
        t().SetPattern(2, 0);
        t().SetErrorMode(CErrorInsertion::kOff);
        const std::array<std::uint16_t, 4> all = {0xFFFE, 0xFFFF, 0xFFFE, 0xFFFF};
        t().SetSlots(all.data());
        t().SetFrameType(CE1Line::kPcm31);
    }
    void TearDown() override
    {
        // The window is destroyed and its pending deferred deletions are processed before the
        // engine is stopped and the manager released.
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (g_testRunning)
            t().Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CTerminalFunction& t() { return *terminal_; }

    // The window as the launcher opens it, past its posted start.
    W& open(int frameType, int live)
    {
        window_ = std::make_unique<W>(terminal_, frameType, live);
        window_->show();
        // Flushing posted events runs the window's start. For a live window, g_testRunning is
        // already 1 on return, as the tests assert.
        QCoreApplication::sendPostedEvents();
        return *window_;
    }
    QString title() const { return window_->GetDlgItemText(W::kTitleId); }
    // The one page shown, Count for none or several.
    P shownPage() const
    {
        // Scans every page below P::Count. The first visible one is kept, a second visible page
        // returns Count at once, and none visible leaves Count.
        P shown = P::Count;
        for (int i = 0; i < static_cast<int>(P::Count); ++i) {
            // Visibility is measured relative to the window, so the result does not depend on the
            // window being on screen.
            if (window_->GetPage(static_cast<P>(i))->isVisibleTo(window_.get())) {
                if (shown != P::Count)
                    return P::Count;
                shown = static_cast<P>(i);
            }
        }
        return shown;
    }
    void click(int id) { window_->Item<CSkinButton>(id)->click(); }
    // Returns the page-key handler's result; the tests expect -1 for a key that was handled.
    int key(int k) { return static_cast<int>(qv::sendMessage(window_.get(), WM_PAGE_KEY, k, 0)); }
    // Virtual time passes; the window timers look at the clock in real time.
    static bool waitUntil(const std::function<bool()>& cond)
    {
        // Same poll as in the run test: a 5 ms real-time step with a 10 s limit.
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }
    const HhListCtrl* g821List() const { return window_->G821Page()->GetList(); }
    const HhListCtrl* g826List() const
    {
        // G.826 has no typed accessor, so its page is taken from GetPage and cast.
        return static_cast<CTerminalResG826Dlg*>(window_->GetPage(P::G826))->GetList();
    }
    const HhListCtrl* signalList() const { return window_->SignalPage()->GetList(); }
    // Sub page 0 of the base page holds the list whose first row the tests read as the bit errors.
    const HhListCtrl* bitList() const { return window_->BasePage()->GetSubPage(0)->GetList(); }

    std::unique_ptr<CTestFunctionManager> manager_;
    CTerminalFunction* terminal_ = nullptr;
    std::unique_ptr<W> window_;
};

} // namespace

// Frame type 4 stands for framed in this file, with the same page sets as the model's framed
// cases.
TEST_F(TerminalWindowTest, PagesTitlesAndPagingOfEachMode)
{
    struct Case {
        const char* name;
        int frameType, live;
        std::vector<P> pages;
        QString first, last;
    };
    const Case cases[] = {
        {"unframed live",
         0,
         1,
         {P::Base, P::G826, P::G821, P::AlarmSeconds, P::Signal, P::Events},
         "Базовый анализ(1/6)",
         "Записи о событиях(6/6)"},
        {"framed live",
         4,
         1,
         {P::Base, P::G821, P::M2100, P::AlarmSeconds, P::Signal, P::Frame, P::Events},
         "Базовый анализ(1/7)",
         "Записи о событиях(7/7)"},
        {"framed review",
         4,
         0,
         {P::Base, P::M2100, P::G821, P::AlarmSeconds, P::Signal, P::Events},
         "Базовый анализ(1/6)",
         "Записи о событиях(6/6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.frameType, c.live);
        EXPECT_EQ(title(), c.first);
        EXPECT_EQ(shownPage(), P::Base);
        // Right through the set by key, then round to 1.
        for (std::size_t i = 1; i < c.pages.size(); ++i) {
            // Each Right press moves one page. After pages.size()-1 presses, the last page is
            // shown.
            EXPECT_EQ(key(qv::KeyRight), -1);
            EXPECT_EQ(shownPage(), c.pages[i]) << i;
        }
        EXPECT_EQ(title(), c.last);
        // One more Right wraps to page 1.
        EXPECT_EQ(key(qv::KeyRight), -1);
        EXPECT_EQ(window_->GetCurrentPage(), 1);
        // Left on 1 goes to the last page, by the arrow button too.
        EXPECT_EQ(key(qv::KeyLeft), -1);
        EXPECT_EQ(title(), c.last);
        click(W::kNextId);
        EXPECT_EQ(title(), c.first);
        click(W::kPrevId);
        EXPECT_EQ(shownPage(), c.pages.back());
        // Other keys are taken and change nothing.
        for (int k : {qv::KeyOk, qv::KeyUp, qv::KeyDown})
            EXPECT_EQ(key(k), -1);
        EXPECT_EQ(shownPage(), c.pages.back());
        // Each case ends by destroying the window and stopping the run it started, so the next
        // open begins idle.
        window_.reset();
        if (g_testRunning)
            t().Stop();
        g_testRunning = 0;
    }
}

TEST_F(TerminalWindowTest, ErrorInsertionModeChoosesTheBottomRow)
{
    // Rate or no insertion: three equal buttons, no single-error button.
    for (std::uint8_t mode : {CErrorInsertion::kRate, CErrorInsertion::kOff}) {
        // Traces the mode by number, since it is a byte.
        SCOPED_TRACE(static_cast<int>(mode));
        t().SetErrorMode(mode);
        open(4, 1);
        EXPECT_FALSE(window_->GetDlgItem(W::kSingleErrorId)->isVisibleTo(window_.get()));
        // Three 88-wide buttons at x 2, 92 and 182, each 2 px after the one before (2+88+2=92,
        // 92+88+2=182).
        EXPECT_EQ(window_->GetDlgItem(W::kSettingsId)->geometry(), QRect(2, 303, 88, 42));
        EXPECT_EQ(window_->GetDlgItem(W::kSaveId)->geometry(), QRect(92, 303, 88, 42));
        EXPECT_EQ(window_->GetDlgItem(W::kStartStopId)->geometry(), QRect(182, 303, 88, 42));
        window_.reset();
        // A live open starts the engine, so it is stopped before the next mode is tried.
        t().Stop();
        g_testRunning = 0;
    }
    // Single errors: the template row, and 1048 inserts one bit error.
    t().SetErrorType(CErrorInsertion::kBit);
    t().SetErrorMode(CErrorInsertion::kSingle);
    W& w = open(4, 1);
    // A temporary review window (live 0) gives the reference geometry. The single-error window's
    // Save must sit in the same place.
    const QRect templateSave = W(terminal_, 4, 0).GetDlgItem(W::kSaveId)->geometry();
    EXPECT_EQ(w.GetDlgItem(W::kSaveId)->geometry(), templateSave);
    ASSERT_TRUE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
    EXPECT_TRUE(w.GetDlgItem(W::kSingleErrorId)->isEnabled());
    // While the run goes on, the single-error button is enabled and Save is not.
    EXPECT_FALSE(w.GetDlgItem(W::kSaveId)->isEnabled());
    // Time is run before and after the click, so the insertion lands in counted seconds. The
    // bit-error total must then be exactly 1.
    run(1500);
    click(W::kSingleErrorId);
    run(2000);
    EXPECT_EQ(t().GetBaseAnalysis()->GetBitErrors().GetTotalErrors(), 1u);
}

TEST_F(TerminalWindowTest, EveryTickRefreshesHiddenPagesAndTheTime)
{
    W& w = open(4, 1);
    ASSERT_EQ(g_testRunning.load(), 1);
    // Straight after the start, the elapsed button reads zero with the start prefix.
    EXPECT_EQ(w.GetDlgItemText(W::kElapsedId), QStringLiteral("Время начала          00D00H00M00S"));
    // The time display stays checked when touched.
    click(W::kElapsedId);
    // The elapsed button is a check button, and a click leaves it checked (1).
    EXPECT_EQ(w.Item<CSkinButton>(W::kElapsedId)->GetCheck(), 1);
    EXPECT_EQ(cell(signalList(), 0, 1), QStringLiteral("0"));
    // The first second after the start is not counted.
    run(4500);
    // Page 1 shown; the signal and G.821 pages hidden are refreshed too.
    ASSERT_TRUE(waitUntil([&] { return w.GetDlgItemText(W::kElapsedId).endsWith("00D00H00M03S"); }))
        << qPrintable(w.GetDlgItemText(W::kElapsedId));
    // After the counted seconds, the prefix differs from the one shown at the start.
    EXPECT_EQ(w.GetDlgItemText(W::kElapsedId), QStringLiteral("начало тестов          00D00H00M03S"));
    EXPECT_EQ(shownPage(), P::Base);
    // Both lists belong to hidden pages, yet they carry measured values after the ticks.
    EXPECT_EQ(cell(signalList(), 0, 1), QStringLiteral("2048000 Hz"));
    EXPECT_EQ(cell(g821List(), 0, 2), QStringLiteral("0.0%"));
    EXPECT_EQ(cell(bitList(), 0, 1), QStringLiteral("0"));
}

TEST_F(TerminalWindowTest, AStoredRecordFillsOnceWithItsStoredRatios)
{
    // Ratios are stored as fractions and shown times 100 with one decimal: 0.25 becomes "25.0%"
    // and 0.125 becomes "12.5%".
    G821AnalysisResultRow g821;
    g821.ES = 5;
    g821.ESPercent = 0.25f;
    G826AnalysisResultRow g826;
    g826.ES = 3;
    g826.ESPercent = 0.125f;
    CDbAccess& db = CDbAccess::GetInstance();
    ASSERT_EQ(db.Open(), 1);
    ASSERT_EQ(db.InsertG821AnalysisResult(g821, QStringLiteral("rec")), 1);
    ASSERT_EQ(db.InsertG826AnalysisResult(g826, QStringLiteral("rec")), 1);
    db.Close();
    // Both analyses load record "rec" before the window opens, so the review shows these rows.
    CG821Analysis::GetInstance().Load(QStringLiteral("rec"));
    CG826Analysis::GetInstance().Load(QStringLiteral("rec"));
    // 3723 s is 1 h 2 min 3 s, the "00D01H02M03S" expected below.
    t().SetElapsedSeconds(3723);

    W& w = open(0, 0);
    // A review neither starts a run nor keeps refreshing.
    EXPECT_EQ(w.RunControl()->CurrentState(), TestRunControl::State::Review);
    EXPECT_FALSE(w.RunControl()->Refreshing());
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_FALSE(w.GetDlgItem(W::kSingleErrorId)->isVisibleTo(&w));
    EXPECT_FALSE(w.GetDlgItem(W::kSaveId)->isVisibleTo(&w));
    // The review row holds two 132-wide buttons at x 2 and 136 (2+132+2), 47 high at y 301. They
    // are relabelled as the settings and time information buttons.
    EXPECT_EQ(w.GetDlgItem(W::kSettingsId)->geometry(), QRect(2, 301, 132, 47));
    EXPECT_EQ(w.GetDlgItemText(W::kSettingsId), QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(w.GetDlgItem(W::kStartStopId)->geometry(), QRect(136, 301, 132, 47));
    EXPECT_EQ(w.GetDlgItemText(W::kStartStopId), QStringLiteral("информация \nо времени"));
    // The ratios as stored (the live ones would be 0: no available time).
    EXPECT_EQ(cell(g821List(), 0, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(g821List(), 0, 2), QStringLiteral("25.0%"));
    EXPECT_EQ(cell(g826List(), 0, 1), QStringLiteral("3"));
    EXPECT_EQ(cell(g826List(), 0, 2), QStringLiteral("12.5%"));
    EXPECT_EQ(w.GetDlgItemText(W::kElapsedId), QStringLiteral("Время          00D01H02M03S"));

    // The bottom row opens the time information and the settings list.
    bool timeInfo = false;
    // The lambda records that the time dialog opened and ends it with IDOK, so the click returns.
    whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& d) {
        timeInfo = true;
        d.EndDialog(IDOK);
    });
    click(W::kStartStopId);
    EXPECT_TRUE(timeInfo);
    int settingRows = 0;
    // Counts the rows of the settings list before closing the dialog.
    whenModal<CViewSetDlg>([&](CViewSetDlg& d) {
        settingRows = d.Item<HhListCtrl>(CViewSetDlg::kListId)->GetItemCount();
        d.EndDialog(IDOK);
    });
    click(W::kSettingsId);
    EXPECT_GT(settingRows, 0);
    // Opening both dialogs leaves the window in review.
    EXPECT_EQ(w.RunControl()->CurrentState(), TestRunControl::State::Review);
}

TEST_F(TerminalWindowTest, TheEventPageOpensBothChartsOnTheEngineLog)
{
    // An unframed live window; its event page is the one under test.
    W& w = open(0, 1);
    struct Case {
        int button;
        QString caption;
        bool errorChart;
    };
    // The occurrence button opens a plain chart, and the count button opens a CEventErrorChartDlg.
    const Case cases[] = {
        {CDataResEventDlg::kOccurrenceId, "График появления ошибок", false},
        {CDataResEventDlg::kCountId, "График счетчика ошибок", true},
    };
    for (const Case& c : cases) {
        QString caption;
        int channel = -1;
        bool errorChart = false;
        whenModal<EventChartPage>([&](EventChartPage& page) {
            caption = page.GetCaption();
            channel = page.GetChannel();
            // The cast on the shown page tells the two chart kinds apart.
            errorChart = dynamic_cast<CEventErrorChartDlg*>(&page) != nullptr;
            page.EndDialog(IDOK);
        });
        w.EventPage()->Item<CSkinButton>(c.button)->click();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(errorChart, c.errorChart);
        // The live flag, as the chart's channel.
        EXPECT_EQ(channel, 1);
    }
}

TEST_F(TerminalWindowTest, TheLauncherOpensTheWindowOnlyForTheTerminationEngine)
{
    ModuleRegistry modules;
    RegisterTerminalResultPage(modules);
    ASSERT_TRUE(modules.HasPage(PageKind::CTerminalResultDlg));
    // Frame type 4 with live 0 gives the six-page framed review, as the title shows.
    std::unique_ptr<HhDialog> page(modules.CreatePage(PageKind::CTerminalResultDlg, {terminal_, {4, 0}, {}}));
    auto* window = dynamic_cast<W*>(page.get());
    ASSERT_NE(window, nullptr);
    page->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->GetDlgItemText(W::kTitleId), QStringLiteral("Базовый анализ(1/6)"));
    CallLog log;
    // A recording engine of another kind, and a null engine, both get nullptr from the factory.
    RecordingEngine other(log, 5, nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CTerminalResultDlg, {&other, {0, 1}, {}}), nullptr);
    EXPECT_EQ(modules.CreatePage(PageKind::CTerminalResultDlg, {nullptr, {0, 1}, {}}), nullptr);
}
