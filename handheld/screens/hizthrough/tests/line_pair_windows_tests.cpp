// The monitoring and through result windows offscreen over the simulated
// board and the real engines on a virtual clock: page sets, paging by arrows
// and keys, the once-a-second refresh of what the lines carry, the review of
// a stored record, the settings list, the start and end of a run, and the
// launcher's registrations.
#include "CBaseAnalysis.h"
#include "CColorLabel.h"
#include "CE1Line.h"
#include "CE1LinePairFunction.h"
#include "CE1ReceiveChannel.h"
#include "CErrorRateStat.h"
#include "CEventLogAnalysis.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "dialog_timers.h"
#include "globals.h"
#include "hizthrough_result_pages.h"
#include "key_driver.h"
#include "line_pair_result_dlg.h"
#include "list_ctrl.h"
#include "modal_runner.h"
#include "module_registry.h"
#include "printf_text.h"
#include "recording_engine.h"
#include "shell_messages.h"
#include "slot_sources.h"
#include "start_settings.h"
#include "time_info_dlg.h"
#include "ui_test_util.h"
#include "view_set_dlg.h"
#include "view_set_engines.h"

#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using qv::sim::E1Impairments;
using qv::sim::E1Source;
using P = LinePairPage;

// Forwards to the engine and notes when Start and Stop came.
class TimedRun final : public TestRunEngine {
  public:
    // Forwards to the wrapped run, stamping each Start and Stop with the virtual monotonic time
    // first. Tests can then measure the delay from opening the window to the start or the stop.
    TimedRun(std::unique_ptr<TestRunEngine> inner, qv::VirtualClock& clock)
        : inner_(std::move(inner)), clock_(clock)
    {
    }
    void Start() override
    {
        starts.push_back(clock_.monotonicMs());
        inner_->Start();
    }
    void Stop() override
    {
        stops.push_back(clock_.monotonicMs());
        inner_->Stop();
    }
    ActiveEngine& Results() override { return inner_->Results(); }

    // One entry per call, so the size counts the calls.
    std::vector<std::int64_t> starts;
    std::vector<std::int64_t> stops;

  private:
    std::unique_ptr<TestRunEngine> inner_;
    qv::VirtualClock& clock_;
};

// Starts and stops nothing: the run's own timing alone.
class IdleRun final : public TestRunEngine {
  public:
    // Keeps only a reference, so the results engine must outlive this run.
    explicit IdleRun(ActiveEngine& results) : results_(results) {}
    void Start() override {}
    void Stop() override {}
    ActiveEngine& Results() override { return results_; }

  private:
    ActiveEngine& results_;
};

class LinePairWindowTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        // Each test gets a fresh manager built with the program's engine factory.
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
    }
    void TearDown() override
    {
        // The window goes first and pending posted events are handled while the engines still
        // exist; only then is the manager dropped. Clearing the globals lets the next test start
        // idle with nothing unsaved.
        window_.reset();
        QCoreApplication::sendPostedEvents();
        manager_.reset();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }

    CHizThroughFunction& monitoring()
    {
        // Activating through the module manager makes this engine the active one.
        auto* e = dynamic_cast<CHizThroughFunction*>(manager_->SelectModuleManager().ActivateHizThrough());
        EXPECT_NE(e, nullptr);
        return *e;
    }
    CThroughFunction& through()
    {
        auto* e = dynamic_cast<CThroughFunction*>(manager_->SelectModuleManager().ActivateThrough());
        EXPECT_NE(e, nullptr);
        return *e;
    }
    void source(int line, std::uint8_t framing)
    {
        E1Source s;
        s.kind = E1Source::Kind::External;
        s.framing = framing;
        board().setE1Source(line, s);
    }

    // The window made and initialised; its run (or fill) follows at once.
    template <class Window> Window& open(LinePairResultDlg::Setup setup)
    {
        // The run from the setup is wrapped in TimedRun so its calls are stamped. run_ keeps a raw
        // pointer while the window owns the run.
        auto run = std::make_unique<TimedRun>(std::move(setup.run), clock());
        run_ = run.get();
        setup.run = std::move(run);
        // Stamped before the window is built, so a start made during Create or the first events
        // counts from the opening.
        openedAt_ = now();
        auto* w = new Window(std::move(setup));
        // window_ owns the new window; any window held before is destroyed here.
        window_.reset(w);
        w->Create();
        w->show();
        // A short real wait plus the posted events let the window's first actions happen before it
        // is returned.
        QTest::qWait(1);
        QCoreApplication::sendPostedEvents();
        return *w;
    }
    // Virtual time passes; then real time for the window timer to look.
    void advance(std::int64_t ms)
    {
        // Virtual time first, then two poll periods of real time, so the dialog's polling timer
        // looks at the new state at least once.
        run(ms);
        QCoreApplication::sendPostedEvents();
        QTest::qWait(2 * DialogTimers::kPollMs);
    }
    static bool waitUntil(const std::function<bool()>& cond)
    {
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }

    static HhListCtrl* list(const LinePairResultDlg& w, P page)
    {
        // The static cast holds only for list pages; callers pass list pages only.
        return static_cast<CResultListPage*>(w.Page(page))->GetList();
    }
    // The cell of the row whose label is given.
    static QString cell(const LinePairResultDlg& w, P page, const QString& label, int col)
    {
        HhListCtrl* l = list(w, page);
        for (int r = 0; r < l->GetItemCount(); ++r)
            if (l->GetItemText(r, 0) == label)
                return l->GetItemText(r, col);
        return QStringLiteral("<no row %1>").arg(label);
    }
    static QString title(const LinePairResultDlg& w)
    {
        return w.Item<CColorLabel>(LinePairResultDlg::kTitleId)->text();
    }
    static P shown(const LinePairResultDlg& w)
    {
        // Returns the first visible page; when none is visible it falls back to Slots.
        for (int i = 0; i < kLinePairPageCount; ++i)
            if (w.Page(static_cast<P>(i))->isVisible())
                return static_cast<P>(i);
        return P::Slots;
    }
    static void key(LinePairResultDlg& w, int code)
    {
        // Every page key must return -1, which the test takes as the key being handled.
        EXPECT_EQ(qv::sendMessage(&w, WM_PAGE_KEY, static_cast<qv::WPARAM>(code), 0), qv::LRESULT(-1));
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    std::unique_ptr<LinePairResultDlg> window_;
    TimedRun* run_ = nullptr;
    std::int64_t openedAt_ = 0;
};

} // namespace

// Unframed on both lines gives four pages. Left from page 1 wraps to the events page 4/4, and
// Right returns to page 1. The Next and Prev buttons page the same way as the keys.
TEST_F(LinePairWindowTest, UnframedMonitoringPagesFourWithArrowsAndKeys)
{
    source(0, CE1Line::kUnframed);
    source(1, CE1Line::kUnframed);
    CHizThroughFunction& m = monitoring();
    m.SetFrameType(CE1Line::kUnframed);
    auto& w = open<CHizThroughResultDlg>(HizThroughWindowSetup(&m, 0, 1));
    EXPECT_EQ(title(w), QStringLiteral("Кол-во ошибок(1/4)"));
    EXPECT_EQ(shown(w), P::Error);
    key(w, qv::KeyLeft);
    EXPECT_EQ(title(w), QStringLiteral("Записи о событиях(4/4)"));
    EXPECT_EQ(shown(w), P::Events);
    key(w, qv::KeyRight);
    EXPECT_EQ(title(w), QStringLiteral("Кол-во ошибок(1/4)"));
    QTest::mouseClick(w.Item<CSkinButton>(LinePairResultDlg::kNextId), Qt::LeftButton);
    EXPECT_EQ(title(w), QStringLiteral("Сек. с ошибками(2/4)"));
    EXPECT_EQ(shown(w), P::AlarmSeconds);
    QTest::mouseClick(w.Item<CSkinButton>(LinePairResultDlg::kPrevId), Qt::LeftButton);
    EXPECT_EQ(shown(w), P::Error);
    // Other keys leave the page.
    key(w, qv::KeyUp);
    EXPECT_EQ(shown(w), P::Error);

    // The unframed rows of both lines.
    EXPECT_EQ(list(w, P::Error)->GetItemCount(), 2);
    EXPECT_EQ(list(w, P::AlarmSeconds)->GetItemCount(), 4);
    EXPECT_EQ(w.GetDlgItemText(LinePairResultDlg::kStartStopId), QStringLiteral("Стоп"));
    EXPECT_FALSE(w.GetDlgItem(LinePairResultDlg::kSaveId)->isEnabled());
}

TEST_F(LinePairWindowTest, MonitoringShowsEachLinesErrorsOnTheTick)
{
    source(0, CE1Line::kPcm30);
    source(1, CE1Line::kPcm30);
    CHizThroughFunction& m = monitoring();
    // Both lines, PCM30 on each. The receivers get 3 s to settle before the window opens.
    m.SetDualStatus(1);
    m.SetFrameType(CE1Line::kPcm30);
    m.SetPeriodMode(0);
    run(3000);
    auto& w = open<CHizThroughResultDlg>(HizThroughWindowSetup(&m, CE1Line::kPcm30, 1));
    // A manual start waits 100 ms.
    ASSERT_EQ(run_->starts.size(), 1u);
    // With a manual start the monitoring window starts 100 ms after opening.
    EXPECT_EQ(run_->starts[0] - openedAt_, 100);
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(title(w), QStringLiteral("Кол-во ошибок(1/6)"));
    EXPECT_EQ(list(w, P::Error)->GetItemCount(), 4);
    EXPECT_EQ(list(w, P::AlarmSeconds)->GetItemCount(), 12);

    // After 1.5 s, line B gets FAS errors for 5 s. The expected count 150 is 30 × 5.
    advance(1500);
    E1Impairments fas;
    fas.fasErrors = 30;
    board().setE1Impairments(1, fas);
    run(5000);
    board().setE1Impairments(1, E1Impairments{});
    advance(1000);
    ASSERT_TRUE(waitUntil([&] { return cell(w, P::Error, "FAS(B)", 1) == "150"; }))
        << cell(w, P::Error, "FAS(B)", 1).toStdString();
    EXPECT_EQ(cell(w, P::Error, "FAS(A)", 1), QStringLiteral("0"));
    EXPECT_EQ(cell(w, P::Error, "Кодирование(A)", 2), QStringLiteral("0.00e+00"));
    // The live ratio is the running average of line B.
    const CErrorRateStat& fasB = m.GetChannelB()->GetBaseAnalysis()->GetFasErrors();
    // The live ratio cell is the %.2e form of line B's running average, read from the same stat
    // the window reads.
    EXPECT_EQ(cell(w, P::Error, "FAS(B)", 2),
              PrintfText("%.2e", static_cast<double>(fasB.GetAverageRatio())));
    // Five severely errored seconds land in line B's Rx column, one per impaired second, and none
    // in line A's.
    EXPECT_EQ(cell(w, P::M2100, "SES(B)", 2), QStringLiteral("5"));
    EXPECT_EQ(cell(w, P::M2100, "SES(A)", 2), QStringLiteral("0"));
    EXPECT_EQ(cell(w, P::Signal, "Лин. скорость прием.(A)", 1), QStringLiteral("2048000 Hz"));
    // The elapsed seconds of channel A.
    EXPECT_EQ(w.GetDlgItemText(LinePairResultDlg::kElapsedId),
              QStringLiteral("начало тестов          ") +
                  PrintfText("00D00H00M%02uS", static_cast<unsigned>(m.GetChannelA()->GetElapsedSeconds())));
    // Above five seconds but under a minute, so the fixed zero day, hour and minute fields in the
    // expected text hold.
    EXPECT_GT(m.GetChannelA()->GetElapsedSeconds(), 5u);
}

TEST_F(LinePairWindowTest, ATimedRunEndsWithTheMarginOfItsWindow)
{
    struct Case {
        bool monitoringWindow;
        std::int64_t endMs;
    };
    CThroughFunction& t = through();
    // A monitoring window ends a timed run 1.5 s after the set length, at 6500 ms; a through
    // window ends it at exactly 5000 ms.
    for (const Case& c : {Case{true, 5'000 + 1'500}, Case{false, 5'000}}) {
        SCOPED_TRACE(c.monitoringWindow ? "monitoring" : "through");
        HizThroughStartType = kTimedStart;
        HizThroughTestLength = 5;
        auto setup = c.monitoringWindow ? HizThroughWindowSetup(&t, CE1Line::kPcm31, 1)
                                        : ThroughWindowSetup(&t, 0, CE1Line::kPcm31, 1);
        // IdleRun starts and stops nothing, so only the window's own timing decides when Stop is
        // called.
        setup.run = std::make_unique<IdleRun>(t);
        if (c.monitoringWindow)
            open<CHizThroughResultDlg>(std::move(setup));
        else
            open<CThroughResultDlg>(std::move(setup));
        ASSERT_EQ(run_->starts.size(), 1u);
        // A timed start begins at opening, with no 100 ms pause.
        EXPECT_EQ(run_->starts[0], openedAt_);
        // One millisecond before the end no stop has come; at the end exactly one has.
        advance(c.endMs - 1);
        EXPECT_TRUE(run_->stops.empty());
        advance(1);
        ASSERT_EQ(run_->stops.size(), 1u);
        EXPECT_EQ(run_->stops[0] - openedAt_, c.endMs);
        EXPECT_TRUE(window_->GetDlgItem(LinePairResultDlg::kSaveId)->isEnabled());
        EXPECT_EQ(window_->GetDlgItemText(LinePairResultDlg::kStartStopId), QStringLiteral("Старт"));
        // Once a timed run ends, the start type falls back to manual.
        EXPECT_EQ(HizThroughStartType, kManualStart);
        // A restart, the result discarded, is manual: no end is armed, and
        // the monitoring window waits its 100 ms again.
        MessageBoxRecorder no(IDCANCEL);
        const std::int64_t pressedAt = now();
        QTest::mouseClick(window_->Item<CSkinButton>(LinePairResultDlg::kStartStopId), Qt::LeftButton);
        EXPECT_EQ(no.shown.size(), 1u);
        ASSERT_EQ(run_->starts.size(), 2u);
        EXPECT_EQ(run_->starts[1] - pressedAt, c.monitoringWindow ? 100 : 0);
        // An end timer id of -1 means no end is armed.
        EXPECT_EQ(window_->RunControl()->EndTimerId(), -1);
        EXPECT_EQ(window_->GetDlgItemText(LinePairResultDlg::kStartStopId), QStringLiteral("Стоп"));
        EXPECT_FALSE(window_->GetDlgItem(LinePairResultDlg::kSaveId)->isEnabled());
        // The window and the globals are reset inside the loop so the second case starts clean.
        window_.reset();
        g_testRunning = 0;
        g_resultUnsaved = 0;
    }
}

TEST_F(LinePairWindowTest, ThroughShowsChannelOneAndSavesARecord)
{
    source(0, CE1Line::kPcm31);
    CThroughFunction& t = through();
    t.SetFrameType(CE1Line::kPcm31);
    run(2000);
    // Channel 1 only, PCM31. The window starts the run at opening and shows six pages.
    auto& w = open<CThroughResultDlg>(ThroughWindowSetup(&t, 0, CE1Line::kPcm31, 1));
    // No pause before the start.
    ASSERT_EQ(run_->starts.size(), 1u);
    EXPECT_EQ(run_->starts[0], openedAt_);
    EXPECT_EQ(title(w), QStringLiteral("Кол-во ошибок(1/6)"));
    advance(3000);
    ASSERT_TRUE(waitUntil([&] { return cell(w, P::Signal, "Лин. скорость прием.", 1) == "2048000 Hz"; }))
        << cell(w, P::Signal, "Лин. скорость прием.", 1).toStdString();
    EXPECT_EQ(cell(w, P::Error, "Кодирование", 1), QStringLiteral("0"));
    EXPECT_EQ(cell(w, P::Error, "FAS", 1), QStringLiteral("0"));
    // Coding and FAS make this frame type's two error rows on channel one.
    EXPECT_EQ(list(w, P::Error)->GetItemCount(), 2);
    // The frame-loss row keeps "(A)" on channel one.
    EXPECT_EQ(cell(w, P::AlarmSeconds, "Потеря кадров(A)", 1), QStringLiteral("0"));

    {
        MessageBoxRecorder yes;
        QTest::mouseClick(w.Item<CSkinButton>(LinePairResultDlg::kStartStopId), Qt::LeftButton);
    }
    ASSERT_EQ(run_->stops.size(), 1u);
    EXPECT_TRUE(w.GetDlgItem(LinePairResultDlg::kSaveId)->isEnabled());
    KeypadRecorder keypad;
    keypad.answers.push_back(QStringLiteral("TH1"));
    QTest::mouseClick(w.Item<CSkinButton>(LinePairResultDlg::kSaveId), Qt::LeftButton);
    EXPECT_FALSE(w.GetDlgItem(LinePairResultDlg::kSaveId)->isEnabled());
    // A through record is stored with function type 2.
    EXPECT_EQ(cli("SELECT FunctionType FROM StorgeResult WHERE NAME='TH1'"), QStringLiteral("2"));
}

TEST_F(LinePairWindowTest, AStoredMonitoringRecordIsShownOnceWithItsStoredRatios)
{
    source(0, CE1Line::kPcm30Crc);
    source(1, CE1Line::kPcm30Crc);
    CHizThroughFunction& m = monitoring();
    m.SetDualStatus(1);
    m.SetFrameType(CE1Line::kPcm30Crc);
    run(3000);
    // The record is made by the engine alone: 4 s with code errors on line A, saved as R1.
    m.Start();
    E1Impairments code;
    code.codeErrors = 1000;
    board().setE1Impairments(0, code);
    run(4000);
    m.Stop();
    ASSERT_EQ(m.SaveResult(QStringLiteral("R1")), 1);
    // The frame type is changed before loading, so the assertion proves the record restored it.
    m.SetFrameType(CE1Line::kUnframed);
    m.LoadResult(QStringLiteral("R1"));
    const int frameType = m.GetFrameType();
    ASSERT_EQ(frameType, CE1Line::kPcm30Crc);

    // A review window (live 0) has five pages and no Slots page; nothing is started and nothing
    // refreshes.
    auto& w = open<CHizThroughResultDlg>(HizThroughWindowSetup(&m, frameType, 0));
    EXPECT_EQ(title(w), QStringLiteral("Кол-во ошибок(1/5)"));
    EXPECT_FALSE(w.Pages().Contains(P::Slots));
    key(w, qv::KeyLeft);
    EXPECT_EQ(title(w), QStringLiteral("Записи о событиях(5/5)"));
    EXPECT_TRUE(run_->starts.empty());
    EXPECT_FALSE(w.RunControl()->Refreshing());
    // The review layout.
    EXPECT_TRUE(w.GetDlgItem(LinePairResultDlg::kSaveId)->isHidden());
    // In review the settings and start/stop buttons become the two info buttons, side by side in
    // the bottom strip.
    EXPECT_EQ(w.GetDlgItemText(LinePairResultDlg::kSettingsId), QStringLiteral("информация \nо настройках"));
    EXPECT_EQ(w.GetDlgItemText(LinePairResultDlg::kStartStopId), QStringLiteral("информация \nо времени"));
    EXPECT_EQ(w.GetDlgItem(LinePairResultDlg::kSettingsId)->geometry(),
              QRect(QPoint(2, 301), QPoint(134, 348)));
    EXPECT_EQ(w.GetDlgItem(LinePairResultDlg::kStartStopId)->geometry(),
              QRect(QPoint(136, 301), QPoint(268, 348)));
    // The stored averages, as the record keeps them.
    const CErrorRateStat& codeA = m.GetChannelA()->GetBaseAnalysis()->GetCodeErrors();
    EXPECT_NE(cell(w, P::Error, "Кодирование(A)", 1), QStringLiteral("0"));
    // The ratio cell shows the stored average of line A's code errors, not the running one.
    EXPECT_EQ(cell(w, P::Error, "Кодирование(A)", 2),
              PrintfText("%.2e", static_cast<double>(codeA.GetStoredAvgRatio())));
    // Four error measures on two lines give eight rows.
    EXPECT_EQ(list(w, P::Error)->GetItemCount(), 8);
    EXPECT_EQ(w.GetDlgItemText(LinePairResultDlg::kElapsedId).left(5), QStringLiteral("Время"));
    // Nothing changes later.
    const QString before = cell(w, P::Error, "Кодирование(A)", 1);
    // Two more seconds pass and the review still shows the same counts.
    advance(2000);
    EXPECT_EQ(cell(w, P::Error, "Кодирование(A)", 1), before);

    bool timeShown = false;
    // In review the start/stop button opens the time-info dialog.
    whenModal<CViewTimeInfoDlg>([&](CViewTimeInfoDlg& d) {
        timeShown = true;
        d.EndDialog(IDOK);
    });
    QTest::mouseClick(w.Item<CSkinButton>(LinePairResultDlg::kStartStopId), Qt::LeftButton);
    EXPECT_TRUE(timeShown);
}

TEST_F(LinePairWindowTest, SettingsListReadsChannelOneWithTheTestTypeOfTheEngine)
{
    struct Case {
        bool monitoringEngine;
        bool monitoringWindow;
        int testType;
    };
    // The function type follows the engine's kind, not the window's: the monitoring engine gives 1
    // even in the through window. The line settings report channel 1's frame type.
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 1}, Case{false, false, 2}}) {
        source(0, CE1Line::kPcm31Crc);
        CE1LinePairFunction* engine = c.monitoringEngine ? static_cast<CE1LinePairFunction*>(&monitoring())
                                                         : static_cast<CE1LinePairFunction*>(&through());
        engine->SetFrameType(CE1Line::kPcm31Crc);
        HizThroughStartType = kScheduledStart; // a past time: nothing runs
        MessageBoxRecorder boxes;
        LinePairResultDlg* w = nullptr;
        if (c.monitoringWindow)
            w = &open<CHizThroughResultDlg>(HizThroughWindowSetup(engine, CE1Line::kPcm31Crc, 1));
        else
            w = &open<CThroughResultDlg>(
                ThroughWindowSetup(engine, c.monitoringEngine ? 1 : 0, CE1Line::kPcm31Crc, 1));
        std::optional<std::pair<int, int>> seen;
        whenModal<CViewSetDlg>([&](CViewSetDlg& d) {
            auto* line = dynamic_cast<E1LineSettings*>(d.GetEngine());
            // -1 when the dialog's engine is not line settings, so that case fails on the frame
            // type.
            seen = std::make_pair(d.GetFunctionType(), line ? static_cast<int>(line->GetFrameType()) : -1);
            d.EndDialog(IDOK);
        });
        QTest::mouseClick(w->Item<CSkinButton>(LinePairResultDlg::kSettingsId), Qt::LeftButton);
        EXPECT_EQ(seen, std::make_pair(c.testType, static_cast<int>(CE1Line::kPcm31Crc)));
        window_.reset();
        ResetStartSettings();
    }
}

TEST_F(LinePairWindowTest, TheFlagChoosesTheEngineClassAndTheLauncherOpensTheWindows)
{
    CHizThroughFunction& m = monitoring();
    CThroughFunction& t = through();
    // LinePairEngine returns the engine only when the flag matches its class, and null otherwise.
    EXPECT_EQ(LinePairEngine(&m, 1), &m);
    EXPECT_EQ(LinePairEngine(&t, 0), &t);
    EXPECT_EQ(LinePairEngine(&m, 0), nullptr);
    EXPECT_EQ(LinePairEngine(&t, 1), nullptr);
    // An engine of the other kind reads no line.
    EXPECT_EQ(EngineLines(&t, 1)->Line(0).base, nullptr);
    EXPECT_EQ(EngineLines(&m, 1)->Line(1).base, m.GetChannelB()->GetBaseAnalysis());
    EXPECT_EQ(EngineLines(&t, 0)->Line(0).m2100, t.GetChannelA()->GetM2100Analysis());
    // Line B's analyses come from channel B; its frames come from the shared live slot-frame
    // analysis with index 1.
    const LineAnalyses b = EngineLines(&m, 1)->Line(1);
    EXPECT_EQ(b.frames, &LiveSlotFrameAnalysis(1));
    EXPECT_EQ(b.events, &m.GetChannelB()->GetEventLog()->GetLog());
    EXPECT_EQ(b.alarms, m.GetChannelB()->GetAlarmStat());
    EXPECT_EQ(b.signal, m.GetChannelB()->GetSignalAnalysis());
    EXPECT_EQ(EngineLines(&m, 1)->Line(0).frames, &LiveSlotFrameAnalysis(0));

    ModuleRegistry modules;
    RegisterHizThroughResultPages(modules);
    ASSERT_TRUE(modules.HasPage(PageKind::CHizThroughResultDlg));
    ASSERT_TRUE(modules.HasPage(PageKind::CThroughResultDlg));
    struct Case {
        PageKind kind;
        ActiveEngine* engine;
        int mode;
        bool opens;
    };
    // The monitoring page opens only on the monitoring engine. The through page opens on the
    // through engine with mode 0 or on the monitoring engine with mode 1, but not on the
    // monitoring engine with mode 0.
    const Case cases[] = {
        {PageKind::CHizThroughResultDlg, &m, 1, true}, {PageKind::CHizThroughResultDlg, &t, 1, false},
        {PageKind::CThroughResultDlg, &t, 0, true},    {PageKind::CThroughResultDlg, &m, 1, true},
        {PageKind::CThroughResultDlg, &m, 0, false},
    };
    for (const Case& c : cases) {
        // Review: nothing runs.
        std::unique_ptr<HhDialog> page(modules.CreatePage(c.kind, {c.engine, {c.mode, 2, 0}, {}}));
        EXPECT_EQ(page != nullptr, c.opens) << PageKindName(c.kind) << c.mode;
        if (!page)
            continue;
        auto* w = dynamic_cast<LinePairResultDlg*>(page.get());
        ASSERT_NE(w, nullptr);
        // Both windows use template 254.
        EXPECT_EQ(w->TemplateId(), 254);
        EXPECT_EQ(w->FrameType(), 2);
        EXPECT_EQ(w->Live(), 0);
        EXPECT_EQ(dynamic_cast<CHizThroughResultDlg*>(w) != nullptr,
                  c.kind == PageKind::CHizThroughResultDlg);
    }
}

TEST_F(LinePairWindowTest, EveryListPageKeepsItsRowCaptionsApart)
{
    struct Case {
        const char* window;
        bool through;
        std::uint8_t frameType;
    };
    const Case cases[] = {
        {"monitoring, PCM30CRC", false, CE1Line::kPcm30Crc},
        {"monitoring, unframed", false, CE1Line::kUnframed},
        {"through, PCM31CRC", true, CE1Line::kPcm31Crc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        window_.reset();
        QCoreApplication::sendPostedEvents();
        LinePairResultDlg* w = nullptr;
        if (c.through) {
            CThroughFunction& t = through();
            t.SetFrameType(c.frameType);
            w = &open<CThroughResultDlg>(ThroughWindowSetup(&t, 0, c.frameType, 0));
        } else {
            CHizThroughFunction& m = monitoring();
            m.SetDualStatus(1);
            m.SetFrameType(c.frameType);
            w = &open<CHizThroughResultDlg>(HizThroughWindowSetup(&m, c.frameType, 0));
        }
        int lists = 0;
        // Takes PageCount steps to the right from the first page, so each page is visited once
        // before paging wraps.
        for (int i = 0; i < w->Pages().PageCount(); ++i) {
            const P page = shown(*w);
            if (auto* listPage = dynamic_cast<CResultListPage*>(w->Page(page))) {
                ++lists;
                const HhListCtrl* l = listPage->GetList();
                for (int a = 0; a < l->GetItemCount(); ++a) {
                    for (int b = a + 1; b < l->GetItemCount(); ++b) {
                        // Rows sharing a label are skipped; any two different labels must also be
                        // displayed differently.
                        if (l->GetItemText(a, 0) == l->GetItemText(b, 0))
                            continue;
                        EXPECT_NE(l->DisplayedText(a, 0), l->DisplayedText(b, 0))
                            << "page " << static_cast<int>(page) << ": " << l->GetItemText(a, 0).toStdString()
                            << " / " << l->GetItemText(b, 0).toStdString();
                    }
                }
            }
            key(*w, qv::KeyRight);
        }
        // Each window must have at least two list pages.
        EXPECT_GE(lists, 2);
    }
}

TEST_F(LinePairWindowTest, TheFramedAlarmSecondsPageScrollsByTouch)
{
    CHizThroughFunction& m = monitoring();
    m.SetDualStatus(1);
    m.SetFrameType(CE1Line::kPcm30Crc);
    auto& w = open<CHizThroughResultDlg>(HizThroughWindowSetup(&m, CE1Line::kPcm30Crc, 0));
    while (shown(w) != P::AlarmSeconds)
        key(w, qv::KeyRight);
    HhListCtrl* l = list(w, P::AlarmSeconds);
    QCoreApplication::processEvents();
    // PCM30CRC on both lines gives 14 alarm rows, more than the list shows at once.
    ASSERT_EQ(l->GetItemCount(), 14);
    ASSERT_LT(l->GetCountPerPage(), 14) << "the rows run past the list";
    // A scroll bar, whole on the page, for the finger.
    const QScrollBar* bar = l->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The bar's rectangle is mapped into window coordinates so that it can be checked against the
    // page area.
    const QRect barOnPage(bar->mapTo(&w, QPoint(0, 0)), bar->size());
    EXPECT_TRUE(w.GetDlgItem(LinePairResultDlg::kPageAreaId)->geometry().contains(barOnPage));
    // A finger drawn up over the rows brings the last row into view.
    QWidget* rows = l->viewport();
    // Dragging from near the bottom to near the top in 10-pixel steps scrolls the list until the
    // last row, index 13, lies fully in view.
    QTest::mousePress(rows, Qt::LeftButton, {}, QPoint(60, rows->height() - 5));
    for (int y = rows->height() - 5; y >= 5; y -= 10)
        QTest::mouseMove(rows, QPoint(60, y));
    QTest::mouseRelease(rows, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_GT(l->GetTopIndex(), 0);
    EXPECT_TRUE(rows->rect().contains(l->visualItemRect(l->topLevelItem(13))));
    // And down again.
    QTest::mousePress(rows, Qt::LeftButton, {}, QPoint(60, 5));
    // A single move back down returns the top row to index 0.
    QTest::mouseMove(rows, QPoint(60, rows->height() - 5));
    QTest::mouseRelease(rows, Qt::LeftButton, {}, QPoint(60, rows->height() - 5));
    EXPECT_EQ(l->GetTopIndex(), 0);
}
