// The run control of the E1 result windows on a virtual clock: starts by
// start type, the timed end, the scheduled start and its countdown, Stop,
// restart and Save, with a window and an engine that record what they were
// asked and on which thread.
#include "CMultimediaTimer.h"
#include "CQVMessageBox.h"
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "active_engine.h"
#include "app_home.h"
#include "fresh_hardware.h"
#include "globals.h"
#include "modal_runner.h"
#include "results_read_scope.h"
#include "start_settings.h"
#include "string_table.h"
#include "test_run_control.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// gtest names a state in a failure.
void PrintTo(TestRunControl::State state, std::ostream* os)
{
    *os << TestRunControl::StateName(state);
}

namespace {

using State = TestRunControl::State;

// Stands in for a result window: each call TestRunControl makes on it is stored instead of drawn,
// so a test can read back the caption, the Save state, the elapsed text, each refresh, each wait
// request and each GoBack. The two hooks let a test act at the moment a refresh or a GoBack
// happens.
class RecordingWindow final : public TestRunWindow {
  public:
    // While a scheduled test waits, no SetStartStopText may come, so tests that expect "Стоп" then
    // depend on this starting value.
    QString startStop = QStringLiteral("Стоп"); // the template's caption
    // Left as std::nullopt when EnableSave is never called, which tests expect of windows that
    // keep no records.
    std::optional<bool> saveEnabled;            // last EnableSave
    QString elapsed;
    std::vector<bool> refreshes; // live flag of each, all inside the read scope
    // Sticky: once any refresh runs without ResultsReadScope held, a later refresh inside the
    // scope does not clear it.
    bool outsideScope = false;
    // One entry per RunStartWait call: the scheduled start time and the delay in seconds that the
    // control passed.
    std::vector<std::pair<TimeRecord, int>> waits;
    // RunStartWait returns this value at once. IDOK lets the scheduled start go ahead on the
    // clock; IDCANCEL makes the control leave the window.
    int waitAnswer = IDOK;
    int goBacks = 0;
    std::function<void()> onGoBack;
    std::function<void()> onRefresh;

    void SetStartStopText(const QString& text) override { startStop = text; }
    void EnableSave(bool enabled) override { saveEnabled = enabled; }
    void SetElapsedText(const QString& text) override { elapsed = text; }
    void RefreshPages(bool live) override
    {
        // The live flag is appended in call order, so refreshes.back() is the flag of the latest
        // refresh.
        refreshes.push_back(live);
        outsideScope = outsideScope || !ResultsReadScope::Held();
        if (onRefresh)
            onRefresh();
    }
    // Nothing modal runs here. The scheduled start comes only from the control's one-shot timer,
    // which the tests fire by advancing the clock.
    int RunStartWait(const TimeRecord& start, int delaySeconds) override
    {
        waits.emplace_back(start, delaySeconds);
        return waitAnswer;
    }
    void GoBack() override
    {
        // GoBack is counted before the hook runs, so goBacks already reads 1 inside onGoBack.
        ++goBacks;
        if (onGoBack)
            onGoBack();
    }
};

// Start and Stop with the clock time and thread of each; saves write the
// record's index row unless told to fail.
class RecordingEngine final : public TestRunEngine, public ActiveEngine {
  public:
    // One engine call: its name, the virtual clock's monotonic milliseconds, and the calling
    // thread, which tests compare with the fixture's ui_ thread.
    struct Call {
        std::string what;
        std::int64_t atMs;
        std::thread::id thread;
    };
    std::vector<Call> calls;
    std::vector<QString> saved;
    // 0 makes SaveResult fail without touching the database. Any other value stores an index row
    // and returns the database's answer.
    int saveAnswer = 1;

    // Counts calls of one name. For example, after a confirmed Stop and a restart, count("Start")
    // is 2 and count("Stop") is 1.
    int count(const std::string& what) const
    {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
    }

    void Start() override { note("Start"); }
    void Stop() override { note("Stop"); }
    // The engine is its own ActiveEngine, so the results that the control reads come from this
    // object.
    ActiveEngine& Results() override { return *this; }

    int SaveResult(const QString& name) override
    {
        // Each name is recorded before the answer is checked. The "database refuses" case
        // therefore expects {"new"} here while no row is added.
        saved.push_back(name);
        if (!saveAnswer)
            return 0;
        RecordSummary s;
        // All rows share one fixed time. Only the name tells them apart, which the taken-name
        // check and recordCount rely on.
        s.start = s.stop = {2024, 1, 1, 0, 0, 0};
        // The insert's result is passed back as is, so the control sees whether the row was
        // stored.
        return CDbAccess::GetInstance().InsertStorgeResult(s, name);
    }
    LineIndications ReadStatus() const override { return {}; }
    int SaveResultNow(const QString& name) override { return SaveResult(name); }
    QString GetCurrentConfigName() override { return QString::fromLatin1(kDefaultConfigName); }
    int SetCurrentConfigName(const QString&) override { return 1; }
    int ConfigExists(const QString&) override { return 0; }
    // No preset is ever reported as changed, so no keep-changes question can add to the boxes a
    // test records.
    int IsConfigChanged(const QString&) override { return 0; }
    int SaveConfig(const QString&, int) override { return 1; }
    int OverwriteConfig(const QString&, int) override { return 1; }
    void ListConfigNames(QStringList&) override {}
    int DeleteConfig(const QString&) override { return 1; }

  private:
    void note(std::string what)
    {
        // The time comes from the virtual clock, which is what makes expected times such as
        // 301'500 ms exact.
        calls.push_back({std::move(what), qv::clock().monotonicMs(), std::this_thread::get_id()});
    }
};

// Turns the recorded boxes into the ids of the listed strings their texts match, in the order
// shown. A box whose text matches none of the ids is dropped, so a test compares only the sequence
// of these questions.
std::vector<int> textIds(const MessageBoxRecorder& boxes)
{
    std::vector<int> ids;
    for (const MessageBoxCall& call : boxes.shown)
        for (int id : {252, 253, 257, 543, 560, 589, 1601})
            if (call.text == LoadStringById(id))
                ids.push_back(id);
    return ids;
}

// Gives every case a temporary home directory, a fresh database, a virtual clock with its timer
// service, and a recording window and engine for TestRunControl to drive.
class RunControlTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Every file below is created under this temporary directory, so it must exist.
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        // Must run before fresh(), which builds the database path from g_databaseFileName.
        SetDataFileNames(0);
        fresh();
    }
    void TearDown() override
    {
        // The control goes first, so its armed one-shots die with it (see
        // TheOneShotsDieWithTheWindow) before the hardware and its clock are released.
        control_.reset();
        // Events that the control posted are handled while window_ and engine_ still exist.
        QCoreApplication::sendPostedEvents();
        hw_.reset();
        // These flags and the start settings are process-wide, so each case must put them back as
        // at start-up.
        g_testRunning = 0;
        g_resultUnsaved = 0;
        ResetStartSettings();
    }
    // Each case of a table starts afresh: an empty database, a new clock and
    // timer service, no window, the flags and start settings as at start-up.
    void fresh()
    {
        // Releases the previous case's control, which was built on window_ and engine_, before
        // those two objects are replaced below.
        TearDown();
        // Assigning new objects clears every recorded call, box answer and hook of the previous
        // case.
        engine_ = RecordingEngine();
        window_ = RecordingWindow();
        const QString db = qv::homePath(g_databaseFileName);
        // The database is removed first, so CreateDatabaseFile starts empty and storeRecords alone
        // sets the record count.
        QFile::remove(db);
        QString error;
        ASSERT_TRUE(CreateDatabaseFile(db, &error)) << qPrintable(error);
        // A new hardware object brings a new clock. Tests expect engine calls at times counted
        // from 0 ms, such as a manual Start at atMs 0.
        hw_ = std::make_unique<FreshHardware>(0);
    }

    qv::VirtualClock& clock() { return hw_->clock(); }
    std::int64_t now() { return clock().monotonicMs(); }
    CMultimediaTimer& timers() { return CMultimediaTimer::GetInstance(); }

    // Opens a control on the recording window and engine. live=false opens the Review state used
    // for stored results.
    TestRunControl& open(TestRunParams params, bool live = true)
    {
        // When the case gives no elapsed-seconds source, the control reads elapsed_, so a test
        // chooses the shown time by setting that field.
        if (!params.elapsedSeconds)
            params.elapsedSeconds = [this] { return elapsed_; };
        // Assigning control_ destroys any previous control, and its one-shots with it.
        control_ = std::make_unique<TestRunControl>(window_, engine_, std::move(params));
        control_->Open(live);
        return *control_;
    }
    TestRunParams terminal() { return TerminalRunParams({}); }

    // Virtual time passes with every one-shot firing at its time; then the
    // UI thread handles what they posted.
    void advance(std::int64_t ms)
    {
        // AdvanceClock fires every one-shot that falls due, on the timer service's side. The
        // posted work, such as the end-of-test Stop, runs only after sendPostedEvents below.
        ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(ms)));
        QCoreApplication::sendPostedEvents();
    }
    // The window timers poll the clock: real time for them to look.
    static bool waitUntil(const std::function<bool()>& cond)
    {
        // Polls every 5 ms for up to 10 s of real time and returns the condition's final value, so
        // a timeout shows up as false.
        QDeadlineTimer deadline(10000);
        while (!cond() && !deadline.hasExpired())
            QTest::qWait(5);
        return cond();
    }

    // Runs a manual termination test and stops it by the button.
    void runAndStop()
    {
        open(terminal());
        // The recorder's default answer accepts the stop question, so the test ends Stopped with a
        // result pending.
        MessageBoxRecorder yes;
        ASSERT_TRUE(control_->OnStartStop());
        ASSERT_EQ(control_->CurrentState(), State::Stopped);
    }
    static void storeRecords(int n)
    {
        CDbAccess& db = CDbAccess::GetInstance();
        // All inserts go in one transaction, and Commit must return 1 for the stored count to be
        // as the case expects.
        CDbTransaction t;
        RecordSummary s;
        s.start = s.stop = {2024, 1, 1, 0, 0, 0};
        for (int i = 0; i < n; ++i)
            db.InsertStorgeResult(s, QStringLiteral("rec%1").arg(i));
        ASSERT_EQ(t.Commit(), 1);
    }
    static int recordCount()
    {
        CDbAccess& db = CDbAccess::GetInstance();
        // The database is opened only around the count and closed again, so it is not left open
        // for the control under test.
        db.Open();
        const int n = db.GetRecordCount();
        db.Close();
        return n;
    }

    QTemporaryDir home_;
    std::unique_ptr<FreshHardware> hw_;
    RecordingWindow window_;
    RecordingEngine engine_;
    std::unique_ptr<TestRunControl> control_;
    // The elapsed seconds that the control reads through open()'s default source.
    std::uint32_t elapsed_ = 0;
    // The thread that runs the fixture. Tests compare engine calls with it to check that Stop and
    // the scheduled Start run on the UI thread.
    const std::thread::id ui_ = std::this_thread::get_id();
};

// Seconds on the clock's wall time from now.
TimeRecord wallIn(qv::VirtualClock& clock, int seconds)
{
    // Uses the clock's wall time, so wallIn(clock(), 10) gives a start time that the control sees
    // as 10 s ahead; waits[0].second checks exactly that.
    const QDateTime t = clock.now().addSecs(seconds);
    auto u = [](int v) { return static_cast<std::uint16_t>(v); };
    return {u(t.date().year()), u(t.date().month()),  u(t.date().day()),
            u(t.time().hour()), u(t.time().minute()), u(t.time().second())};
}

} // namespace

// Checks the label, ten spaces, and the zero-padded days, hours, minutes and seconds.
TEST_F(RunControlTest, ElapsedTextHasTheLabelTenSpacesAndEveryDay)
{
    const QString ten(10, QLatin1Char(' '));
    struct Case {
        std::uint32_t seconds;
        bool live;
        QString text;
    };
    // For example, 90061 s is 86400 + 3600 + 60 + 1, giving 01D01H01M01S. 300 days shows three day
    // digits, and live=false switches the label.
    const Case cases[] = {
        {3723, true, QStringLiteral("начало тестов") + ten + QStringLiteral("00D01H02M03S")},
        {90061, true, QStringLiteral("начало тестов") + ten + QStringLiteral("01D01H01M01S")},
        {3909, true, QStringLiteral("начало тестов") + ten + QStringLiteral("00D01H05M09S")},
        {300u * 86400u, true, QStringLiteral("начало тестов") + ten + QStringLiteral("300D00H00M00S")},
        {59, false, QStringLiteral("Время") + ten + QStringLiteral("00D00H00M59S")},
        // Days are not cut to 8 bits.
        {256u * 86400u, true, QStringLiteral("начало тестов") + ten + QStringLiteral("256D00H00M00S")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestRunControl::ElapsedText(c.seconds, c.live), c.text) << c.seconds;
}

TEST_F(RunControlTest, ReviewFillsOnceInsideTheReadScopeAndRunsNothing)
{
    // 90061 s is one day, one hour, one minute and one second.
    elapsed_ = 90061;
    open(terminal(), false);
    EXPECT_EQ(control_->CurrentState(), State::Review);
    // Review fills the pages exactly once, with live false, and starts no periodic refresh.
    EXPECT_EQ(window_.refreshes, std::vector<bool>{false});
    EXPECT_FALSE(window_.outsideScope);
    EXPECT_EQ(window_.elapsed, QStringLiteral("Время          01D01H01M01S"));
    EXPECT_TRUE(engine_.calls.empty());
    EXPECT_FALSE(control_->Refreshing());
    // Its buttons run nothing of the live window.
    MessageBoxRecorder boxes;
    // In Review, Start/Stop and Save both return false without showing a box.
    EXPECT_FALSE(control_->OnStartStop());
    EXPECT_FALSE(control_->OnSave());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RunControlTest, ManualStartRefreshesEverySecondInsideTheReadScope)
{
    open(terminal());
    ASSERT_EQ(engine_.count("Start"), 1);
    // A manual start calls the engine on opening, at virtual 0 ms, and arms no end timer.
    EXPECT_EQ(engine_.calls[0].atMs, 0);
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(control_->CurrentState(), State::Running);
    EXPECT_EQ(control_->EndTimerId(), -1);
    EXPECT_TRUE(control_->Refreshing());
    // No refresh yet: the first one comes only after a second passes.
    EXPECT_TRUE(window_.refreshes.empty());
    elapsed_ = 3723;
    // Only the clock moves here, with no timer firing. The refresh comes from a window timer that
    // polls the clock in real time, hence the wait below.
    clock().advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(waitUntil([&] { return !window_.refreshes.empty(); }));
    EXPECT_EQ(window_.refreshes, std::vector<bool>{true});
    EXPECT_FALSE(window_.outsideScope);
    EXPECT_EQ(window_.elapsed, QStringLiteral("начало тестов          00D01H02M03S"));
}

TEST_F(RunControlTest, TheMonitoringWindowStartsByHand100MsAfterOpening)
{
    open(HizThroughRunParams({}));
    ASSERT_EQ(engine_.count("Start"), 1);
    // The monitoring window's manual start comes 100 ms after opening, not at once.
    EXPECT_EQ(engine_.calls[0].atMs, 100);
    EXPECT_EQ(g_testRunning.load(), 1);
}

TEST_F(RunControlTest, ATimedTestStopsOnceOnTheUiThreadAtItsEnd)
{
    struct Case {
        const char* window;
        TestRunParams params;
        std::uint32_t length;
        std::int64_t endMs;
    };
    // Ends are counted from a start at 0 ms. A 300 s termination ends at 301'500 ms, the length
    // plus 1500 ms, while the through window ends at exactly 300'000 ms. For 50 days,
    // 4'320'000'000 + 1500 ms lies past 2^32 = 4'294'967'296 ms, so the end time must not be held
    // in 32 bits.
    const Case cases[] = {
        {"termination", TerminalRunParams({}), 300, 301'500},
        {"monitoring", HizThroughRunParams({}), 300, 301'500},
        {"through", ThroughRunParams({}), 300, 300'000},
        // 50 days: past 2^32 ms.
        {"termination, 50 days", TerminalRunParams({}), 50 * 86400, 4'320'001'500},
        {"VF channel", PcmRunParams({}), 300, 301'500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        fresh();
        *c.params.start.startType = kTimedStart;
        *c.params.start.testLength = c.length;
        open(c.params);
        ASSERT_EQ(engine_.count("Start"), 1);
        // The timed start does not wait, not even on the monitoring window.
        EXPECT_EQ(engine_.calls[0].atMs, 0);
        EXPECT_NE(control_->EndTimerId(), -1);
        // One millisecond early nothing stops; the final millisecond must bring exactly one Stop
        // on the UI thread, at the expected time.
        advance(c.endMs - 1);
        EXPECT_EQ(engine_.count("Stop"), 0);
        advance(1);
        ASSERT_EQ(engine_.count("Stop"), 1);
        EXPECT_EQ(engine_.calls.back().atMs, c.endMs);
        EXPECT_EQ(engine_.calls.back().thread, ui_);
        EXPECT_EQ(g_testRunning.load(), 0);
        // The VF-channel window keeps no records: nothing pending, no Save.
        const bool records = !c.params.noRecords;
        // Only windows that keep records leave a result pending and enable Save.
        EXPECT_EQ(g_resultUnsaved.load(), records ? 1 : 0);
        EXPECT_EQ(window_.saveEnabled, records ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(window_.startStop, QStringLiteral("Старт"));
        // A timed run that has ended puts its start type back to manual.
        EXPECT_EQ(*c.params.start.startType, kManualStart);
        EXPECT_FALSE(control_->Refreshing());
        EXPECT_EQ(control_->EndTimerId(), -1);
        EXPECT_EQ(control_->CurrentState(), State::Stopped);
        // A further 10 s brings no second Stop, so the end one-shot fires once.
        advance(10'000);
        EXPECT_EQ(engine_.count("Stop"), 1);
    }
}

TEST_F(RunControlTest, ARestartArmsNoOneShot)
{
    // A first timed run, ended by its one-shot at 301'500 ms.
    TerminalStartType = kTimedStart;
    open(terminal());
    advance(301'500);
    ASSERT_EQ(control_->CurrentState(), State::Stopped);
    // A timed start type set again meanwhile does not make the restart timed.
    TerminalStartType = kTimedStart;
    // Answer 2 declines storing the pending result, so the restart goes ahead.
    MessageBoxRecorder no(2);
    ASSERT_TRUE(control_->OnStartStop());
    EXPECT_EQ(engine_.count("Start"), 2);
    EXPECT_EQ(control_->EndTimerId(), -1);
    // The restart arms no one-shot, so 400 s later there is still only the first Stop.
    EXPECT_EQ(timers().ArmedCount(), 0u);
    advance(400'000);
    EXPECT_EQ(engine_.count("Stop"), 1);
}

TEST_F(RunControlTest, AScheduledTestWaitsStartsAndEndsAfterItsLength)
{
    TerminalStartType = kScheduledStart;
    // 10 s ahead on wall time: the window is asked to wait once, with a 10 s delay, and the
    // control stays in Waiting.
    TerminalStartTime = wallIn(clock(), 10);
    open(terminal());
    ASSERT_EQ(window_.waits.size(), 1u);
    EXPECT_EQ(window_.waits[0].first, TerminalStartTime);
    EXPECT_EQ(window_.waits[0].second, 10);
    EXPECT_EQ(control_->CurrentState(), State::Waiting);
    EXPECT_EQ(window_.startStop, QStringLiteral("Стоп"));
    EXPECT_EQ(g_testRunning.load(), 0);
    // 9'999 ms bring no start; the next millisecond starts the engine on the UI thread at 10'000
    // ms.
    advance(9'999);
    EXPECT_EQ(engine_.count("Start"), 0);
    advance(1);
    ASSERT_EQ(engine_.count("Start"), 1);
    EXPECT_EQ(engine_.calls[0].atMs, 10'000);
    EXPECT_EQ(engine_.calls[0].thread, ui_);
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_TRUE(control_->Refreshing());
    EXPECT_EQ(control_->StartTimerId(), -1);
    // The end comes 301'500 ms after the scheduled start, not after opening.
    advance(301'500);
    ASSERT_EQ(engine_.count("Stop"), 1);
    EXPECT_EQ(engine_.calls.back().atMs, 10'000 + 301'500);
    EXPECT_EQ(TerminalStartType, kManualStart);
}

TEST_F(RunControlTest, AStartTimeNotAheadIsRefusedAndAManualStartFollows)
{
    // A start time 0 s or 1 s in the past is refused with a single one-button box. No wait runs
    // and no timer is armed, and the window stays NotStarted with the "Старт" caption.
    for (int ahead : {0, -1}) {
        SCOPED_TRACE(ahead);
        fresh();
        TerminalStartType = kScheduledStart;
        TerminalStartTime = wallIn(clock(), ahead);
        MessageBoxRecorder boxes;
        open(terminal());
        ASSERT_EQ(textIds(boxes), std::vector<int>{253});
        EXPECT_EQ(boxes.shown[0].caption, LoadStringById(252));
        EXPECT_EQ(boxes.shown[0].oneButton, 1);
        EXPECT_EQ(boxes.shown[0].iconKind, 0);
        EXPECT_EQ(window_.startStop, QStringLiteral("Старт"));
        EXPECT_EQ(g_testRunning.load(), 0);
        EXPECT_TRUE(window_.waits.empty());
        EXPECT_EQ(timers().ArmedCount(), 0u);
        EXPECT_FALSE(control_->Refreshing());
        EXPECT_EQ(control_->CurrentState(), State::NotStarted);
        // After a refusal, Start/Stop starts by hand at once, with no end timer.
        ASSERT_TRUE(control_->OnStartStop());
        EXPECT_EQ(engine_.count("Start"), 1);
        EXPECT_EQ(window_.startStop, QStringLiteral("Стоп"));
        EXPECT_EQ(control_->EndTimerId(), -1);
    }
    // The all-zero time of a fresh program is no time at all.
    EXPECT_LE(TestRunControl::SecondsUntil(TimeRecord{}), 0);
}

TEST_F(RunControlTest, ACancelledWaitGoesBackAndTheEngineNeverStarts)
{
    TerminalStartType = kScheduledStart;
    TerminalStartTime = wallIn(clock(), 10);
    // Cancelling the wait makes the control leave instead of starting.
    window_.waitAnswer = IDCANCEL;
    // Going back deletes the window once the event loop runs again.
    window_.onGoBack = [this] {
        // Deletion is queued rather than done inside GoBack, so the control is not destroyed while
        // its own call to GoBack is still running.
        QMetaObject::invokeMethod(
            qApp, [this] { control_.reset(); }, Qt::QueuedConnection);
    };
    open(terminal());
    // Leaving disarms the start one-shot at once, so nothing is left to start the engine later.
    EXPECT_EQ(control_->CurrentState(), State::Leaving);
    // The start timer is killed at once.
    EXPECT_EQ(control_->StartTimerId(), -1);
    EXPECT_EQ(timers().ArmedCount(), 0u);
    // After 4 ms of virtual time and 150 ms of real polling, GoBack has still not run.
    clock().advance(std::chrono::milliseconds(4));
    QTest::qWait(3 * 50);
    EXPECT_EQ(window_.goBacks, 0);
    // The fifth millisecond brings GoBack, whose queued reset then deletes the control.
    clock().advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitUntil([&] { return control_ == nullptr; }));
    EXPECT_EQ(window_.goBacks, 1);
    // With the control gone, even 20 s more start nothing.
    advance(20'000);
    EXPECT_TRUE(engine_.calls.empty());
    EXPECT_EQ(g_testRunning.load(), 0);
}

TEST_F(RunControlTest, TheOneShotsDieWithTheWindow)
{
    TerminalStartType = kTimedStart;
    open(terminal());
    // A timed start arms exactly one one-shot, its end.
    ASSERT_EQ(timers().ArmedCount(), 1u);
    control_.reset();
    // Destroying the control disarms it, so 400 s later the engine is never stopped.
    EXPECT_EQ(timers().ArmedCount(), 0u);
    advance(400'000);
    EXPECT_EQ(engine_.count("Stop"), 0);
}

TEST_F(RunControlTest, TheEndOfAStoppedRunDoesNotStopTheNextOne)
{
    TerminalStartType = kTimedStart;
    open(terminal());
    // The end timer fires and posts, but the UI thread is busy with Stop and
    // a restart before it looks.
    ASSERT_TRUE(timers().AdvanceClock(clock(), std::chrono::milliseconds(301'500)));
    {
        MessageBoxRecorder boxes;
        // The first press answers the stop question, the second declines storing before
        // restarting; textIds checks that both questions came in that order.
        boxes.answers = {IDOK, 2}; // stop: yes; save and restart: no
        ASSERT_TRUE(control_->OnStartStop());
        ASSERT_TRUE(control_->OnStartStop());
        EXPECT_EQ(textIds(boxes), (std::vector<int>{560, 589}));
    }
    // Only now does the stale end event reach the UI thread. It must not stop the new run, so Stop
    // stays at one and the test keeps running.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(engine_.count("Stop"), 1);
    EXPECT_EQ(engine_.count("Start"), 2);
    EXPECT_EQ(g_testRunning.load(), 1);
    EXPECT_EQ(control_->CurrentState(), State::Running);
}

TEST_F(RunControlTest, StopAsksFirstAndNoChangesNothing)
{
    open(terminal());
    // Answer 2 declines the stop question: the engine keeps running and nothing is pending.
    MessageBoxRecorder boxes(2);
    ASSERT_TRUE(control_->OnStartStop());
    ASSERT_EQ(textIds(boxes), std::vector<int>{560});
    EXPECT_EQ(boxes.shown[0].caption, LoadStringById(252));
    // The stop question has two buttons and an icon kind of 1, unlike the one-button refusal of a
    // past start time.
    EXPECT_EQ(boxes.shown[0].oneButton, 0);
    EXPECT_EQ(boxes.shown[0].iconKind, 1);
    EXPECT_EQ(engine_.count("Stop"), 0);
    EXPECT_EQ(g_testRunning.load(), 1);
    // The same recorder now accepts, so the second press stops the engine, shows "Старт", enables
    // Save and leaves the result pending.
    boxes.defaultAnswer = IDOK;
    ASSERT_TRUE(control_->OnStartStop());
    EXPECT_EQ(engine_.count("Stop"), 1);
    EXPECT_EQ(window_.startStop, QStringLiteral("Старт"));
    EXPECT_EQ(window_.saveEnabled, true);
    EXPECT_EQ(g_resultUnsaved.load(), 1);
}

TEST_F(RunControlTest, SaveStoresOnlyAFreeNameBelowTheLimit)
{
    using Answers = std::deque<std::optional<QString>>;
    struct Case {
        const char* what;
        int stored;
        Answers names;
        int engineAnswer;
        std::vector<int> boxes;
        std::vector<QString> saved;
        bool stores;
    };
    // 99 stored records still allow a save. With 100, the name is asked and then refused. A taken
    // name ("rec0" comes from storeRecords) is refused and asked again. A cancelled keypad shows
    // no box, and a refusing database shows a box after the engine got the name.
    const Case cases[] = {
        {"99 stored", 99, {QStringLiteral("new")}, 1, {}, {QStringLiteral("new")}, true},
        {"100 stored", 100, {QStringLiteral("new")}, 1, {543}, {}, false},
        {"a taken name",
         1,
         {QStringLiteral("rec0"), QStringLiteral("new")},
         1,
         {257},
         {QStringLiteral("new")},
         true},
        {"cancelled", 0, {std::nullopt}, 1, {}, {}, false},
        {"the database refuses", 0, {QStringLiteral("new")}, 0, {1601}, {QStringLiteral("new")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        storeRecords(c.stored);
        runAndStop();
        engine_.saveAnswer = c.engineAnswer;
        MessageBoxRecorder boxes;
        KeypadRecorder names;
        names.answers = c.names;
        EXPECT_EQ(control_->OnSave(), c.stores);
        EXPECT_EQ(textIds(boxes), c.boxes);
        for (const MessageBoxCall& box : boxes.shown)
            EXPECT_EQ(box.caption, LoadStringById(252));
        // The keypad is asked once per scripted answer, so a refusal after the name was entered
        // still counts one request.
        EXPECT_EQ(names.asked.size(), c.names.size());
        for (const KeypadRequest& asked : names.asked) {
            EXPECT_EQ(asked.prompt, LoadStringById(255));
            EXPECT_EQ(asked.inputKind, 19);
        }
        EXPECT_EQ(engine_.saved, c.saved);
        // The database gains a row only when the save succeeds.
        EXPECT_EQ(recordCount(), c.stored + (c.stores ? 1 : 0));
        EXPECT_EQ(g_resultUnsaved.load(), c.stores ? 0 : 1);
        // Save stays enabled, and the state stays Stopped, whenever nothing was stored.
        EXPECT_EQ(window_.saveEnabled, !c.stores);
        EXPECT_EQ(control_->CurrentState(), c.stores ? State::Saved : State::Stopped);
    }
}

TEST_F(RunControlTest, APendingResultIsDiscardedOrStoredBeforeARestart)
{
    using Answers = std::deque<std::optional<QString>>;
    struct Case {
        const char* what;
        int answer; // to 589
        Answers names;
        bool restarts;
    };
    // Answer 2 restarts and drops the result. Yes followed by a cancelled keypad keeps it pending
    // and does not restart. Yes with a name stores it first and then restarts.
    const Case cases[] = {
        {"no", 2, {}, true},
        {"yes, keyboard cancelled", IDOK, {std::nullopt}, false},
        {"yes, stored", IDOK, {QStringLiteral("kept")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        runAndStop();
        MessageBoxRecorder boxes;
        boxes.answers = {c.answer};
        KeypadRecorder names;
        names.answers = c.names;
        ASSERT_TRUE(control_->OnStartStop());
        ASSERT_EQ(textIds(boxes), std::vector<int>{589});
        EXPECT_EQ(boxes.shown[0].oneButton, 0);
        EXPECT_EQ(boxes.shown[0].iconKind, 1);
        EXPECT_EQ(engine_.count("Start"), c.restarts ? 2 : 1);
        EXPECT_EQ(g_testRunning.load(), c.restarts ? 1 : 0);
        EXPECT_EQ(g_resultUnsaved.load(), c.restarts ? 0 : 1);
        // A restart disables Save again, because the new run has no result yet.
        EXPECT_EQ(window_.saveEnabled, !c.restarts);
        EXPECT_EQ(window_.startStop, c.restarts ? QStringLiteral("Стоп") : QStringLiteral("Старт"));
        EXPECT_EQ(control_->CurrentState(), c.restarts ? State::Running : State::Stopped);
    }
}

TEST_F(RunControlTest, WindowsWithoutRecordsStopAndStartAgainWithoutSaving)
{
    struct Case {
        const char* window;
        TestRunParams params;
    };
    // Neither window keeps records: stopping leaves nothing pending and Save does nothing.
    const Case cases[] = {
        {"VF channel", PcmRunParams({})},
        {"drop/insert", DropInsertRunParams({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        fresh();
        open(c.params);
        ASSERT_EQ(control_->CurrentState(), State::Running);
        {
            // The stop question is asked as on other windows; answer 2 leaves the engine running,
            // then IDOK stops it.
            MessageBoxRecorder boxes(2);
            ASSERT_TRUE(control_->OnStartStop());
            EXPECT_EQ(textIds(boxes), std::vector<int>{560});
            EXPECT_EQ(engine_.count("Stop"), 0);
            boxes.defaultAnswer = IDOK;
            ASSERT_TRUE(control_->OnStartStop());
        }
        EXPECT_EQ(engine_.count("Stop"), 1);
        EXPECT_EQ(control_->CurrentState(), State::Stopped);
        EXPECT_EQ(g_resultUnsaved.load(), 0);
        EXPECT_EQ(window_.startStop, QStringLiteral("Старт"));
        // Without records Save is refused, and the control remains Stopped.
        EXPECT_FALSE(control_->OnSave());
        // Start runs again at once: no 589, no keyboard.
        MessageBoxRecorder boxes;
        KeypadRecorder names;
        ASSERT_TRUE(control_->OnStartStop());
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_TRUE(names.asked.empty());
        EXPECT_EQ(engine_.count("Start"), 2);
        EXPECT_EQ(g_testRunning.load(), 1);
        EXPECT_EQ(g_resultUnsaved.load(), 0);
        EXPECT_EQ(window_.startStop, QStringLiteral("Стоп"));
        // EnableSave is never called on these windows.
        EXPECT_FALSE(window_.saveEnabled.has_value());
        EXPECT_EQ(control_->CurrentState(), State::Running);
        // Back stopped the test while the window stayed: it follows, and
        // Start runs again without a question.
        g_testRunning = 0;
        // The cleared g_testRunning is followed: Start runs again without a box.
        ASSERT_TRUE(control_->OnStartStop());
        EXPECT_EQ(engine_.count("Start"), 3);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(RunControlTest, ATimedVfTestStoppedByHandStopsNoMore)
{
    // A timed VF-channel test stopped by hand at 100 s drops its end one-shot and its timed start
    // type.
    PcmStartType = kTimedStart;
    open(PcmRunParams({}));
    ASSERT_NE(control_->EndTimerId(), -1);
    advance(100'000);
    MessageBoxRecorder yes;
    ASSERT_TRUE(control_->OnStartStop());
    EXPECT_EQ(control_->EndTimerId(), -1);
    EXPECT_EQ(PcmStartType, kManualStart);
    // The end of the 300 s length passes, and still only the hand Stop has happened.
    advance(300'000);
    EXPECT_EQ(engine_.count("Stop"), 1);
}

TEST_F(RunControlTest, TheDropInsertStartTypeStaysManual)
{
    // Opened on the running test: a manual start, whatever was opened before.
    for (int i = 0; i < 2; ++i) {
        fresh();
        TestRunParams params = DropInsertRunParams({});
        // The drop/insert start type is manual whatever the earlier run used, so each opening
        // starts at once, with no timers and no wait.
        EXPECT_EQ(*params.start.startType, kManualStart);
        open(std::move(params));
        EXPECT_EQ(engine_.count("Start"), 1);
        EXPECT_EQ(control_->EndTimerId(), -1);
        EXPECT_EQ(control_->StartTimerId(), -1);
        EXPECT_TRUE(window_.waits.empty());
    }
}

TEST_F(RunControlTest, AStopByTheMainDialogIsFollowed)
{
    TerminalStartType = kTimedStart;
    open(terminal());
    // Back stopped the test and its save was refused: the window stayed.
    g_testRunning = 0;
    g_resultUnsaved = 1;
    MessageBoxRecorder boxes(2);
    ASSERT_TRUE(control_->OnStartStop());
    EXPECT_EQ(textIds(boxes), std::vector<int>{589});
    EXPECT_EQ(window_.startStop, QStringLiteral("Стоп")); // restarted
    EXPECT_EQ(control_->EndTimerId(), -1);
    EXPECT_EQ(TerminalStartType, kManualStart);
    // The control does not stop the engine again; it restarts manually and drops the end one-shot.
    EXPECT_EQ(engine_.count("Stop"), 0);
}

TEST_F(RunControlTest, EveryStopShowsTheStoppedEnginesLastSecondBeforeSaveIsEnabled)
{
    struct Case {
        const char* how;
        TestRunParams params;
        bool timed;
        // The main dialog stops the engine itself, not through the window.
        bool byShell;
        std::function<void()> stop;
    };
    // Three ways a run ends. A confirmed Stop. A timed monitoring end at 16'500 ms, which is the
    // 15 s length plus 1500 ms. A stop by the main dialog, which the window notices only when its
    // timer polls the clock, hence the real-time wait.
    const Case cases[] = {
        {"confirmed Stop", TerminalRunParams({}), false, false,
         [&] {
             MessageBoxRecorder yes;
             ASSERT_TRUE(control_->OnStartStop());
         }},
        {"end of a timed test", HizThroughRunParams({}), true, false, [&] { advance(16'500); }},
        {"stopped by the main dialog", ThroughRunParams({}), false, true,
         [&] {
             g_testRunning = 0;
             g_resultUnsaved = 1;
             clock().advance(std::chrono::milliseconds(1000));
             ASSERT_TRUE(waitUntil([&] { return control_->CurrentState() == State::Stopped; }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fresh();
        TestRunParams params = c.params;
        *params.start.startType = c.timed ? kTimedStart : kManualStart;
        *params.start.testLength = 15;
        open(params);
        // The screen's last tick showed 15 s; the engine counted one more before it stopped.
        elapsed_ = 16;
        // onRefresh records, at each refresh, how many Stops the engine had and what the Save
        // state was, so the order of stop, last refresh and EnableSave can be checked.
        int stopsAtLastRefresh = -1;
        std::optional<bool> saveAtLastRefresh;
        window_.onRefresh = [&] {
            stopsAtLastRefresh = engine_.count("Stop");
            saveAtLastRefresh = window_.saveEnabled;
        };
        c.stop();
        ASSERT_EQ(control_->CurrentState(), State::Stopped);
        ASSERT_FALSE(window_.refreshes.empty());
        EXPECT_TRUE(window_.refreshes.back());
        EXPECT_FALSE(window_.outsideScope);
        // The last refresh shows the 16 s that the engine counted, not the 15 s of the previous
        // tick.
        EXPECT_EQ(window_.elapsed, QStringLiteral("начало тестов          00D00H00M16S"));
        // In the main-dialog case the engine is stopped outside this control, so no Stop call is
        // recorded here.
        if (!c.byShell) {
            EXPECT_EQ(stopsAtLastRefresh, 1) << "refreshed after the engine stopped";
        }
        // Passes for std::nullopt or false: the last refresh came before Save was enabled.
        EXPECT_NE(saveAtLastRefresh, true) << "refreshed before Save was enabled";
        EXPECT_EQ(window_.saveEnabled, true);
        const std::size_t shown = window_.refreshes.size();
        // Three more seconds bring no further refresh once the run has stopped.
        clock().advance(std::chrono::milliseconds(3000));
        QTest::qWait(50);
        EXPECT_EQ(window_.refreshes.size(), shown) << "no refresh after the stop";
    }
}

TEST_F(RunControlTest, EventsOutsideTheDiagramAreRefused)
{
    // Declared tells whether the state diagram has a transition from one state to another. Leaving
    // and Review never lead back to Running.
    EXPECT_TRUE(TestRunControl::Declared(State::Running, State::Stopped));
    EXPECT_FALSE(TestRunControl::Declared(State::Running, State::Waiting));
    EXPECT_FALSE(TestRunControl::Declared(State::Leaving, State::Running));
    EXPECT_FALSE(TestRunControl::Declared(State::Review, State::Running));
    open(terminal());
    MessageBoxRecorder boxes;
    KeypadRecorder names;
    // Save while Running is refused: no keypad, no box, and the state is unchanged.
    EXPECT_FALSE(control_->OnSave());
    EXPECT_TRUE(names.asked.empty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(control_->CurrentState(), State::Running);
}
