#pragma once
// The run of a test from its E1 result window (termination, monitoring,
// through), without the window: the start by the module's start type when the
// window opens, the timed end, the scheduled start with its countdown, Stop,
// the restart with its save offer, Save, and the elapsed-time text. It talks
// to the window through TestRunWindow and to the engine through TestRunEngine;
// message boxes and the name keyboard go through DoMessageBox and the keypad
// runner, whose hooks tests script.
//
// Threads. The one-shot multimedia timers (end of test, scheduled start) only
// post their id to the control's mailbox; on the UI thread a message whose id
// is not the armed one (killed, or already handled) is dropped, so every step
// below runs on the UI thread. The destructor kills both one-shots (a kill
// waits for a callback in progress), and the mailbox dies with the control, so
// nothing reaches a window that is gone. The refresh reads the analyses
// inside the results read scope; every stop (Stop, the end of the test, a
// stop by the main dialog) refreshes once more after the engine stopped and
// before Save is enabled, so that the screen shows what Save stores.
//
// States (state_), and what moves between them:
//
//   Opening --Open--> Running      manual or timed start      startRun
//           --Open--> Waiting      scheduled, time ahead      armStartTimer
//           --Open--> NotStarted   scheduled, time past (253) refuseStartTime
//           --Open--> Review       stored record              showPages
//   Waiting --start timer--> Running                          onScheduledStart
//           --countdown cancelled--> Leaving (go back 5 ms)   cancelWait
//   Running --Stop confirmed / end timer--> Stopped           stopRun
//           --stopped by the main dialog--> Stopped or Saved  adoptShellStop
//   Stopped --Save stored--> Saved                            OnSave
//           --Start, 589 "No", or "Yes" and stored--> Running restart
//           --Start, 561 "Yes" (Restart::Discard)--> Running  restart
//   Saved, NotStarted --Start--> Running                      restart
//
// Stopped is "result pending" (ResultUnsaved 1, Save enabled); a save that is
// cancelled, refused (100 records) or fails keeps it there. A window that
// keeps no records (noRecords) has no Save: its stops leave ResultUnsaved
// alone and Start after a stop runs again at once.
#include "start_settings.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class ActiveEngine;
class CTestFunction;
class DialogTimers;
class QObject;
class QWidget;

// The result window as the run control sees it.
class TestRunWindow {
  public:
    virtual ~TestRunWindow() = default;
    // Caption of the start/stop button 1017.
    virtual void SetStartStopText(const QString& text) = 0;
    // The Save button 1029.
    virtual void EnableSave(bool enabled) = 0;
    // Caption of the elapsed-time display 1015.
    virtual void SetElapsedText(const QString& text) = 0;
    // Every page reads its analysis once: live, the once-a-second refresh;
    // otherwise the one fill with a stored record. Runs inside the results
    // read scope: copy and format only, never start, stop or save.
    virtual void RefreshPages(bool live) = 0;
    // The countdown CTipTimerDlg, modal; 2 when the user cancelled.
    virtual int RunStartWait(const TimeRecord& start, int delaySeconds) = 0;
    // The main dialog goes back one page; the window is deleted later.
    virtual void GoBack() = 0;
};

// The engine as the run control drives it.
class TestRunEngine {
  public:
    virtual ~TestRunEngine() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // What the save prompt stores the result through.
    virtual ActiveEngine& Results() = 0;
};

// A test engine of the base class, driven as it is.
class TestFunctionRun final : public TestRunEngine {
  public:
    explicit TestFunctionRun(CTestFunction& engine) : engine_(engine) {}
    void Start() override;
    void Stop() override;
    ActiveEngine& Results() override;

  private:
    CTestFunction& engine_;
};

struct TestRunParams {
    StartSettings start;
    // Added to the test length of the end-of-test timer.
    std::int64_t endMarginMs = 0;
    // Wait before the engine starts by hand (at opening and on a restart).
    std::int64_t manualStartPauseMs = 0;
    // Seconds of the running test, or the stored test time of a record.
    std::function<std::uint32_t()> elapsedSeconds;
    // The window stores no results: no Save, no save offer before a restart.
    bool noRecords = false;
    // Start after a stop with the result unsaved: SaveFirst asks 589 (Yes
    // saves, then restarts; No restarts); Discard asks 561 (Yes restarts
    // without saving; No changes nothing).
    enum class Restart { SaveFirst, Discard };
    Restart restart = Restart::SaveFirst;
    // Spaces between "Время" and the time of a stored record.
    int reviewTimePad = 10;
};

// The windows' parameters.
inline constexpr std::int64_t kEndMarginMs = 1500;
inline constexpr std::int64_t kMonitoringStartPauseMs = 100;
TestRunParams TerminalRunParams(std::function<std::uint32_t()> elapsedSeconds);
TestRunParams HizThroughRunParams(std::function<std::uint32_t()> elapsedSeconds);
TestRunParams ThroughRunParams(std::function<std::uint32_t()> elapsedSeconds);
TestRunParams DatacomRunParams(std::function<std::uint32_t()> elapsedSeconds);
TestRunParams PcmRunParams(std::function<std::uint32_t()> elapsedSeconds);
TestRunParams G703RunParams(std::function<std::uint32_t()> elapsedSeconds);
// The drop/insert screens open on the test their set-up page started: the
// start type stays manual, and a start of the running engine changes nothing.
TestRunParams DropInsertRunParams(std::function<std::uint32_t()> elapsedSeconds);
// The jitter screens likewise, and the test runs until stopped; its result is
// saved.
TestRunParams JitterRunParams(std::function<std::uint32_t()> elapsedSeconds);

class TestRunControl {
  public:
    enum class State { Opening, Waiting, NotStarted, Running, Stopped, Saved, Leaving, Review };
    static const char* StateName(State state);
    // Whether the diagram above has the move.
    static bool Declared(State from, State to);

    // The window's timers: 1 the refresh, 2 the go-back.
    static constexpr int kRefreshTimer = 1;
    static constexpr int kGoBackTimer = 2;
    static constexpr std::int64_t kRefreshMs = 1000;
    static constexpr std::int64_t kGoBackMs = 5;
    static constexpr std::uint32_t kResolutionMs = 5;

    TestRunControl(TestRunWindow& window, TestRunEngine& engine, TestRunParams params);
    // Kills the armed one-shots; the engine is neither stopped nor started.
    ~TestRunControl();
    TestRunControl(const TestRunControl&) = delete;
    TestRunControl& operator=(const TestRunControl&) = delete;

    // The last step of the window's initialisation, once the window is on
    // the page stack: live, the start by the start type; otherwise the one
    // fill of the stored record. Runs once.
    void Open(bool live);
    // Button 1017 of a live window; false when refused in this state.
    bool OnStartStop();
    // Button 1029; true when the result was stored.
    bool OnSave();

    State CurrentState() const { return state_; }
    bool Refreshing() const;
    // Armed multimedia timer ids, -1 when none.
    std::int64_t EndTimerId() const { return endTimer_; }
    std::int64_t StartTimerId() const { return startTimer_; }

    // The display 1015: "начало тестов" (live) or "Время", ten spaces (or
    // reviewPad for a record), then days D hours H minutes M seconds S.
    static QString ElapsedText(std::uint32_t seconds, bool live, int reviewPad = 10);
    // Whole seconds from now to the local start time; 0 for an invalid one.
    static std::int64_t SecondsUntil(const TimeRecord& start);

  private:
    bool enter(State next);
    // The main dialog's Back may have stopped the test (its leave check)
    // while this window stayed: the window follows.
    void adoptShellStop();
    void startRun(bool manual);
    void stopRun();
    void stopWindowSide();
    void restart();
    void refuseStartTime();
    void cancelWait();
    // The pages and the elapsed time: the refresh (live) or the stored record.
    void showPages(bool live);
    void onScheduledStart();
    void onEndOfTest();
    void onTimerMessage(std::uint64_t id);
    void onWindowTimer(int id);
    std::int64_t arm(std::int64_t delayMs);
    // Test length and end margin from now.
    void armEndTimer();
    void kill(std::int64_t& id);
    // Kills the one-shots the start type armed and makes the start manual.
    void endTimedStart();

    TestRunWindow& window_;
    TestRunEngine& engine_;
    TestRunParams params_;
    State state_ = State::Opening;
    std::int64_t endTimer_ = -1;
    std::int64_t startTimer_ = -1;
    // Receives the timers' posts; the refresh and go-back timers live on it.
    std::unique_ptr<QObject> mailbox_;
    DialogTimers* timers_ = nullptr;
};

// The countdown dialog for TestRunWindow::RunStartWait.
int RunStartCountdown(const TimeRecord& start, int delaySeconds, QWidget* parent);
