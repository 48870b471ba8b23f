/*
 * Carries out TestRunControl's state machine, the run parameters of each result window, and the
 * engine adapter over CTestFunction. Every state change goes through enter, which accepts only the
 * moves listed in kMoves and logs any other. Besides the two buttons, two timer paths reach the
 * control. Multimedia one-shots post their id to mailbox_, where onTimerMessage matches it against
 * endTimer_ or startTimer_. DialogTimers on the same mailbox deliver the refresh and go-back
 * ticks. The globals g_testRunning and g_resultUnsaved are shared with the main dialog, so each
 * entry point first calls adoptShellStop to follow a stop made there.
 */
#include "test_run_control.h"

#include "CMultimediaTimer.h"
#include "CQVMessageBox.h"
#include "CTestFunction.h"
#include "clock.h"
#include "dialog_timers.h"
#include "globals.h"
#include "messages.h"
#include "results_read_scope.h"
#include "save_prompts.h"
#include "string_table.h"
#include "time_info_dlg.h"
#include "tip_timer_dlg.h"

#include <QLoggingCategory>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <climits>
#include <iterator>

Q_LOGGING_CATEGORY(lcRun, "hh.screens.run")

namespace {

// Ids of texts in the string table, loaded through LoadStringById.
constexpr int kStrAttention = 252;
constexpr int kStrBadStartTime = 253;
constexpr int kStrStart = 254;
constexpr int kStrStop = 258;
constexpr int kStrTestBegin = 559;
constexpr int kStrStopTest = 560;
constexpr int kStrTime = 570;
constexpr int kStrSaveAndRestart = 589;
constexpr int kStrRestartUnsaved = 561;

// The button-set and icon arguments of DoMessageBox.
constexpr int kOkOnly = 1;
constexpr int kYesNo = 0;
constexpr int kIconInfo = 0;
constexpr int kIconQuestion = 1;

// The message a fired one-shot posts to the mailbox, its id in wParam.
constexpr unsigned kTimerFiredMessage = qv::WM_USER + 1;

using State = TestRunControl::State;

struct Move {
    State from;
    State to;
};
// The only moves enter accepts. Leaving and Review have no outgoing move, so a window that reaches
// either stays there.
constexpr Move kMoves[] = {
    {State::Opening, State::Running}, {State::Opening, State::Waiting}, {State::Opening, State::NotStarted},
    {State::Opening, State::Review},  {State::Waiting, State::Running}, {State::Waiting, State::Leaving},
    {State::Running, State::Stopped}, {State::Running, State::Saved},   {State::Stopped, State::Saved},
    {State::Stopped, State::Running}, {State::Saved, State::Running},   {State::NotStarted, State::Running},
};

// Only IDOK from the yes/no box counts as Yes; any other return is No.
bool askYes(int textId)
{
    return DoMessageBox(LoadStringById(kStrAttention), LoadStringById(textId), kYesNo, kIconQuestion) == IDOK;
}

} // namespace

// --- Engines and parameters ---

void TestFunctionRun::Start()
{
    engine_.Start();
}

void TestFunctionRun::Stop()
{
    engine_.Stop();
}

ActiveEngine& TestFunctionRun::Results()
{
    return engine_;
}

TestRunParams TerminalRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    // The aggregate order is start settings, end margin, manual-start pause, then the
    // elapsed-seconds source. Here the margin is 1500 ms and there is no pause.
    return {TerminalStartSettings(), kEndMarginMs, 0, std::move(elapsedSeconds)};
}

TestRunParams HizThroughRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    // The only factory here with a manual-start pause, 100 ms before the engine starts by hand.
    return {HizThroughStartSettings(), kEndMarginMs, kMonitoringStartPauseMs, std::move(elapsedSeconds)};
}

TestRunParams ThroughRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    // The through test ends after exactly its length.
    return {HizThroughStartSettings(), 0, 0, std::move(elapsedSeconds)};
}

TestRunParams DatacomRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    return {DatacomStartSettings(), kEndMarginMs, 0, std::move(elapsedSeconds)};
}

TestRunParams PcmRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    // The fifth field is noRecords, so a PCM window has no Save and runs again at once after a
    // stop.
    return {PcmStartSettings(), kEndMarginMs, 0, std::move(elapsedSeconds), true};
}

TestRunParams G703RunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    TestRunParams params{G703StartSettings(), kEndMarginMs, 0, std::move(elapsedSeconds)};
    // Start after an unsaved stop asks whether to discard instead of offering to save. A stored
    // record's time is padded with 15 spaces.
    params.restart = TestRunParams::Restart::Discard;
    params.reviewTimePad = 15;
    return params;
}

namespace {

// A window that opens on the test its set-up page started.
TestRunParams startedTestParams(std::function<std::uint32_t()> elapsedSeconds, bool noRecords)
{
    // No page sets them: they stay as they are here.
    static std::uint8_t startType = kManualStart;
    // Static, because StartSettings keeps pointers to these variables and they must outlive the
    // returned params. Every window built here shares the same three variables.
    static std::uint32_t testLength = kDefaultTestLength;
    static TimeRecord startTime;
    // Reset on each call, so Open always takes the manual branch and arms no end timer.
    startType = kManualStart;
    return {{&startType, &testLength, &startTime}, 0, 0, std::move(elapsedSeconds), noRecords};
}

} // namespace

TestRunParams DropInsertRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    return startedTestParams(std::move(elapsedSeconds), true);
}

TestRunParams JitterRunParams(std::function<std::uint32_t()> elapsedSeconds)
{
    return startedTestParams(std::move(elapsedSeconds), false);
}

int RunStartCountdown(const TimeRecord& start, int delaySeconds, QWidget* parent)
{
    // Modal. The control compares the result with IDCANCEL.
    CTipTimerDlg wait(start, delaySeconds, parent);
    return wait.DoModal();
}

// --- States ---

const char* TestRunControl::StateName(State state)
{
    static const char* const kNames[] = {"Opening", "Waiting", "NotStarted", "Running",
                                         "Stopped", "Saved",   "Leaving",    "Review"};
    // Indexes by the enum's order, so these names must follow State's declaration. A value outside
    // the table gives "?".
    const auto i = static_cast<std::size_t>(state);
    return i < std::size(kNames) ? kNames[i] : "?";
}

bool TestRunControl::Declared(State from, State to)
{
    // A linear search over the twelve declared moves.
    return std::any_of(std::begin(kMoves), std::end(kMoves),
                       [&](const Move& m) { return m.from == from && m.to == to; });
}

bool TestRunControl::enter(State next)
{
    // A refused move leaves state_ unchanged. Callers such as onScheduledStart use the false
    // return to skip their work.
    if (!Declared(state_, next)) {
        qCWarning(lcRun) << "refused:" << StateName(state_) << "->" << StateName(next);
        return false;
    }
    qCDebug(lcRun) << StateName(state_) << "->" << StateName(next);
    state_ = next;
    return true;
}

// --- Life ---

TestRunControl::TestRunControl(TestRunWindow& window, TestRunEngine& engine, TestRunParams params)
    : window_(window), engine_(engine), params_(std::move(params)), mailbox_(std::make_unique<QObject>())
{
    qv::onMessage(mailbox_.get(), kTimerFiredMessage, [this](qv::WPARAM id, qv::LPARAM) {
        onTimerMessage(static_cast<std::uint64_t>(id));
        return qv::LRESULT(1);
    });
    // The refresh and go-back ticks arrive through onWindowTimer.
    timers_ = new DialogTimers(mailbox_.get(), [this](int id) { onWindowTimer(id); });
}

TestRunControl::~TestRunControl()
{
    // After these kills no callback runs or will run; posts already queued
    // die with the mailbox.
    kill(endTimer_);
    // kill ignores an id that is already -1, so both calls are harmless when nothing is armed.
    kill(startTimer_);
}

bool TestRunControl::Refreshing() const
{
    return timers_->IsRunning(kRefreshTimer);
}

std::int64_t TestRunControl::arm(std::int64_t delayMs)
{
    QObject* mailbox = mailbox_.get();
    // A delay of 0 would arm nothing, and the test would never end.
    const auto delay = static_cast<std::uint64_t>(std::max<std::int64_t>(delayMs, 1));
    const auto id = CMultimediaTimer::GetInstance().SetEventWithId(
        delay, kResolutionMs,
        [mailbox](CMultimediaTimer::TimerId fired) {
            // Runs on the timer's own thread. It touches only the mailbox pointer captured by
            // value, never this.
            qv::postMessage(mailbox, kTimerFiredMessage, static_cast<qv::WPARAM>(fired));
        },
        CMultimediaTimer::Kind::OneShot);
    // SetEventWithId returns 0 when nothing was armed. That is mapped to -1, the "none" value that
    // every other check uses.
    return id == 0 ? -1 : static_cast<std::int64_t>(id);
}

void TestRunControl::armEndTimer()
{
    // Widened before multiplying. A 60 s test with the 1500 ms margin arms 61500 ms; the through
    // test's zero margin arms exactly 60000 ms.
    endTimer_ = arm(static_cast<std::int64_t>(*params_.start.testLength) * 1000 + params_.endMarginMs);
}

void TestRunControl::kill(std::int64_t& id)
{
    if (id < 0)
        return;
    CMultimediaTimer::GetInstance().KillEvent(static_cast<CMultimediaTimer::TimerId>(id));
    // Resetting the id means a post of this timer that is already queued no longer matches in
    // onTimerMessage.
    id = -1;
}

void TestRunControl::onTimerMessage(std::uint64_t id)
{
    // arm never stores 0, so a post with id 0 cannot match either field.
    if (id == 0)
        return;
    if (static_cast<std::int64_t>(id) == startTimer_) {
        // The field is cleared before its handler runs, so a repeated post of the same id is
        // dropped.
        startTimer_ = -1;
        onScheduledStart();
    } else if (static_cast<std::int64_t>(id) == endTimer_) {
        endTimer_ = -1;
        onEndOfTest();
    } else {
        // Posts of killed timers end here, such as an end timer that Stop killed after its post
        // was already queued.
        qCDebug(lcRun) << "dropped the post of timer" << id;
    }
}

void TestRunControl::onWindowTimer(int id)
{
    if (id == kRefreshTimer) {
        // The main dialog may have stopped the test: that stop ends the refreshes.
        adoptShellStop();
        // After an adopted stop the state is Stopped or Saved, and the refresh timer has been
        // killed.
        if (state_ == State::Running)
            showPages(true);
    } else if (id == kGoBackTimer) {
        // Once: going back deletes the window later.
        timers_->KillTimer(kGoBackTimer);
        window_.GoBack();
    }
}

// --- Opening ---

void TestRunControl::Open(bool live)
{
    // The state check makes a second Open do nothing.
    if (state_ != State::Opening)
        return;
    if (!live) {
        enter(State::Review);
        showPages(false);
        return;
    }
    switch (*params_.start.startType) {
    // A timed start has no start pause, and its end timer is armed only after entering Running.
    case kTimedStart:
        startRun(false);
        enter(State::Running);
        armEndTimer();
        break;
    case kScheduledStart: {
        // Example: a start at 10:00:30 with the clock at 10:00:00 gives 30, so the start timer is
        // armed for 30000 ms.
        const std::int64_t delay = SecondsUntil(*params_.start.startTime);
        if (delay <= 0) {
            refuseStartTime();
            break;
        }
        // Armed before the modal countdown, so its post can be handled while the countdown is
        // open. cancelWait therefore checks the state again.
        startTimer_ = arm(delay * 1000);
        enter(State::Waiting);
        // RunStartWait takes an int, so a longer delay is shown as INT_MAX.
        const int shown = static_cast<int>(std::min<std::int64_t>(delay, INT_MAX));
        if (window_.RunStartWait(*params_.start.startTime, shown) == IDCANCEL)
            cancelWait();
        break;
    }
    default:
        // Manual and any other start type start by hand with the pause, and no end timer.
        startRun(true);
        enter(State::Running);
        break;
    }
}

std::int64_t TestRunControl::SecondsUntil(const TimeRecord& t)
{
    const QDateTime start(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    // A date or time that does not exist gives 0, which Open treats as a time already past.
    if (!start.isValid())
        return 0;
    return start.toSecsSinceEpoch() - qv::clock().now().toSecsSinceEpoch();
}

void TestRunControl::refuseStartTime()
{
    DoMessageBox(LoadStringById(kStrAttention), LoadStringById(kStrBadStartTime), kOkOnly, kIconInfo);
    window_.SetStartStopText(LoadStringById(kStrStart));
    // From NotStarted only Start leads on, through restart.
    enter(State::NotStarted);
}

void TestRunControl::cancelWait()
{
    // The start must not come while the window goes.
    kill(startTimer_);
    if (state_ == State::Waiting)
        enter(State::Leaving);
    // GoBack comes from a window-timer tick 5 ms later, not from inside Open. It runs even when
    // the start already moved the state to Running.
    timers_->SetTimer(kGoBackTimer, kGoBackMs);
}

void TestRunControl::onScheduledStart()
{
    if (!enter(State::Running))
        return;
    // The start timer has already cleared itself in onTimerMessage; only the end timer is armed
    // here.
    startRun(false);
    armEndTimer();
}

// --- Running and stopping ---

void TestRunControl::startRun(bool manual)
{
    // The refresh timer is set before the engine starts, so the first tick sees a running engine.
    timers_->SetTimer(kRefreshTimer, kRefreshMs);
    if (manual && params_.manualStartPauseMs > 0)
        qv::clock().sleepFor(std::chrono::milliseconds(params_.manualStartPauseMs));
    engine_.Start();
    // g_testRunning is cleared only by stopWindowSide or by the main dialog, and adoptShellStop
    // detects the latter.
    g_testRunning = 1;
}

void TestRunControl::stopRun()
{
    engine_.Stop();
    // Set before stopWindowSide, so EnableSave there receives true.
    if (!params_.noRecords)
        g_resultUnsaved = 1;
    stopWindowSide();
    enter(State::Stopped);
}

void TestRunControl::stopWindowSide()
{
    timers_->KillTimer(kRefreshTimer);
    g_testRunning = 0;
    // The refresh timer runs a fraction of a second behind the engine's
    // seconds: one last refresh of the stopped engine makes the screen show
    // what Save stores.
    showPages(true);
    if (!params_.noRecords)
        window_.EnableSave(g_resultUnsaved != 0);
    window_.SetStartStopText(LoadStringById(kStrStart));
    endTimedStart();
}

void TestRunControl::endTimedStart()
{
    // Writes through the pointer, so the setting it points to becomes manual as well. A manual
    // type never armed a one-shot, so it needs no kill.
    std::uint8_t& type = *params_.start.startType;
    if (type == kTimedStart) {
        kill(endTimer_);
        type = kManualStart;
    } else if (type == kScheduledStart) {
        kill(endTimer_);
        kill(startTimer_);
        type = kManualStart;
    }
}

void TestRunControl::adoptShellStop()
{
    // Acts only when the control thinks the test runs but the global says it does not.
    if (state_ != State::Running || g_testRunning)
        return;
    qCDebug(lcRun) << "the main dialog stopped the test";
    stopWindowSide();
    // Example: the main dialog cleared g_testRunning and left g_resultUnsaved at 1, so the result
    // stays pending in Stopped with Save enabled.
    enter(g_resultUnsaved || params_.noRecords ? State::Stopped : State::Saved);
}

void TestRunControl::onEndOfTest()
{
    // A stop by the main dialog is adopted first, so the engine is not stopped a second time.
    adoptShellStop();
    if (state_ == State::Running)
        stopRun();
}

void TestRunControl::restart()
{
    // restart never arms the end timer, so a restarted test runs until it is stopped.
    startRun(true);
    window_.SetStartStopText(LoadStringById(kStrStop));
    if (!params_.noRecords) {
        // Clearing the flag drops any pending result. This is reached after SaveFirst "No",
        // Discard "Yes", or a completed save.
        g_resultUnsaved = 0;
        window_.EnableSave(false);
    }
    enter(State::Running);
}

bool TestRunControl::OnStartStop()
{
    adoptShellStop();
    switch (state_) {
    case State::Running:
        // The end timer may have stopped the test while the question was open.
        if (askYes(kStrStopTest) && state_ == State::Running)
            stopRun();
        return true;
    case State::Stopped:
        if (params_.noRecords) {
            restart();
            return true;
        }
        if (params_.restart == TestRunParams::Restart::Discard) {
            // "Yes" throws the result away; "No" keeps it and the stop.
            if (askYes(kStrRestartUnsaved))
                restart();
            return true;
        }
        // "Yes" restarts only once the result is stored; "No" discards it.
        if (askYes(kStrSaveAndRestart) && !OnSave())
            return true;
        restart();
        return true;
    case State::Saved:
    case State::NotStarted:
        restart();
        return true;
    default:
        // Opening, Waiting, Leaving and Review have no Start/Stop.
        qCWarning(lcRun) << "Start/Stop refused in" << StateName(state_);
        return false;
    }
}

bool TestRunControl::OnSave()
{
    adoptShellStop();
    // Refused in any state other than Stopped, and always refused when the window keeps no
    // records.
    if (state_ != State::Stopped || params_.noRecords) {
        qCWarning(lcRun) << "Save refused in" << StateName(state_);
        return false;
    }
    // Cancelled, refused or failed, the result stays pending and Save enabled.
    if (AskAndSaveResult(engine_.Results()) != ResultSave::Saved)
        return false;
    window_.EnableSave(false);
    enter(State::Saved);
    return true;
}

// --- Showing ---

QString TestRunControl::ElapsedText(std::uint32_t seconds, bool live, int reviewPad)
{
    // Example: live with 75 s gives string 559, ten spaces, then FormatDurationText(75). A G703
    // record uses 15 spaces after string 570.
    return LoadStringById(live ? kStrTestBegin : kStrTime) +
           QString(live ? 10 : reviewPad, QLatin1Char(' ')) + FormatDurationText(seconds);
}

void TestRunControl::showPages(bool live)
{
    // One scope for every page and the time: one tick shows one second.
    std::uint32_t seconds = 0;
    {
        const ResultsReadScope scope;
        window_.RefreshPages(live);
        // The seconds are read inside the same scope as the pages, and a missing source counts as
        // 0.
        seconds = params_.elapsedSeconds ? params_.elapsedSeconds() : 0;
    }
    // The text is set after the scope has closed.
    window_.SetElapsedText(ElapsedText(seconds, live, params_.reviewTimePad));
}
