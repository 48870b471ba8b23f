#pragma once
// CTestFunction: the base of every test engine, one engine per test module
// (FunctionType). It owns what every test shares: the registered analyses,
// the status monitor and the test timer (1000 ms each, on the multimedia-timer
// service), the elapsed seconds, the start and stop time, the stored-result
// header and the module's current configuration name (StorgeSet).
//
// An engine supplies the pure operations below (hardware set-up, status
// refresh, its settings table) and registers its analyses in its constructor;
// an engine with extra hardware overrides Start/Stop and calls the base, one
// with extra result data overrides SaveResult through StoreRecord so that the
// record stays whole.
//
// Threads: the UI thread calls everything; Start and Stop may also run in a
// one-shot timer callback (scheduled start, timed stop); MonitorTick and
// TestTick run on the timer thread. The flags and counters are atomics; Start,
// Stop and the monitor switches are serialised by one lock that no timer tick
// takes, so that killing a timer never waits on a tick waiting on that lock:
// UpdateStatus and the analyses' per-second steps must not call them (a timed
// stop is a one-shot timer of its own). Each tick holds the results read
// scope (results_read_scope.h), so a screen reading the analyses inside it
// sees whole seconds.
#include "active_engine.h"

#include "CPointerList.h"
#include "StorageTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class CAnalysis;
class CLineStatus;
class CMultimediaTimer;
template <class Row> struct SettingsTable;

class CTestFunction : public ActiveEngine {
  public:
    // FunctionType of no engine (the managers' "none active").
    static constexpr std::uint8_t kNoFunction = 20;
    static constexpr std::uint32_t kTimerPeriodMs = 1000;
    static constexpr std::uint32_t kMonitorResolutionMs = 1;
    static constexpr std::uint32_t kTestResolutionMs = 2;

    // The status reader is not owned. Start and stop time are now.
    explicit CTestFunction(CLineStatus* statusReader);
    // Disarms the timers still armed, so that no tick outlives the engine.
    ~CTestFunction() override;
    CTestFunction(const CTestFunction&) = delete;
    CTestFunction& operator=(const CTestFunction&) = delete;

    // --- The seventeen operations, in slot order (the destructor first) ---
    // The hardware into this module's state; once per activation, before
    // LoadCurrentConfig.
    virtual void SetupHardware() = 0;
    // Outputs another module may have left on off, then
    // ApplyConfig(GetCurrentConfigName()).
    virtual void LoadCurrentConfig() = 0;
    // Timer thread, once per monitor second: clear the status reader and fill
    // it from the hardware.
    virtual void UpdateStatus() = 0;
    // 1 when the module's settings table holds a preset (IsSet 1) of the name.
    int ConfigExists(const QString& name) override = 0;
    // The present settings as one row under the name and IsSet.
    int SaveConfig(const QString& name, int isSet) override = 0;
    // The preset of the name applied to the hardware objects; a name without
    // a preset row applies nothing and keeps the settings.
    virtual void ApplyConfig(const QString& name) = 0;
    // The record header, the settings (IsSet 0) and every analysis under the
    // name, whole or not at all: 1 stored, 0 rolled back.
    int SaveResult(const QString& name) override;
    // The stored record of the name back for review (elapsed seconds,
    // settings, analyses), then OnStart. Starts nothing.
    virtual void LoadResult(const QString& name);
    void ListConfigNames(QStringList& names) override = 0;
    // 0 when the present settings equal the preset, 1 when they differ or the
    // preset is missing.
    int IsConfigChanged(const QString& name) override = 0;
    // The rows of the name and IsSet deleted, then SaveConfig.
    int OverwriteConfig(const QString& name, int isSet) override = 0;
    // The preset of the name deleted: 1 / 0.
    int DeleteConfig(const QString& name) override = 0;
    // The settings row stored with the record (IsSet 0) into the engine's
    // settings (store only, for the result screens); no row changes nothing.
    virtual void LoadResultSettings(const QString& name) = 0;
    // Ends a running test; nothing when none runs.
    void Stop() override;
    // Starts a test; nothing when one runs.
    virtual void Start();
    // Per-test preparation at Start and after LoadResult.
    virtual void OnStart() {}

    // --- Non-virtual operations of the base ---
    // Arm / disarm the status monitor; each does nothing when already so.
    void StartMonitor();
    void StopMonitor();
    // Disarms the test and monitor timers, waiting for a tick in progress and
    // touching nothing else: owners call it before destroying an engine, so no
    // tick runs on a half-destroyed object.
    void StopTimers();
    // The analysis joins the per-second list (registration order); not owned.
    void AddAnalysis(CAnalysis* analysis);
    CLineStatus* GetStatusReader() const { return statusReader_; }
    std::uint8_t GetFunctionType() const { return functionType_; }
    std::uint32_t GetElapsedSeconds() const { return elapsedSeconds_; }
    void SetElapsedSeconds(std::uint32_t n) { elapsedSeconds_ = n; }
    bool IsRunning() const { return running_; }
    bool IsMonitorRunning() const { return monitorRunning_; }
    bool IsTimerArmed() const { return testTimer_ != 0 || monitorTimer_ != 0; }
    QDateTime GetStartTime() const;
    QDateTime GetStopTime() const;

    // 1 when a stored result of that name exists.
    static int ResultNameExists(const QString& name);
    // 1 for the reserved name "Default" (exact case), else 0.
    static int IsDefaultConfigName(const QString& name);
    // The module's configuration in use; "Default" when the stored name is
    // not an existing preset.
    QString GetCurrentConfigName() override;
    // Updates the module's StorgeSet row; a module without a row stores
    // nothing. The database's answer, 1 / 0.
    int SetCurrentConfigName(const QString& name) override;

    // The running test's result with now as the stop date (the low-battery
    // save): whole or not at all, 1 / 0.
    int SaveResultNow(const QString& name) override;

    // The status reader's indications, for the main dialog.
    LineIndications ReadStatus() const override;

    // The record header of a test started at `start` with `elapsed` counted
    // seconds and stopped on `stopDate`: the start is the beginning of the
    // first counted second, the stop that plus the elapsed seconds (time of
    // day) on the stop date.
    static RecordSummary MakeRecordSummary(const QString& name, std::uint8_t functionType,
                                           const QDateTime& start, std::uint32_t elapsed,
                                           const QDateTime& stopDate);

  protected:
    void SetFunctionType(std::uint8_t code) { functionType_ = code; }
    // An engine that measures without the test timer records its own times.
    void SetTestTimes(const QDateTime& start, const QDateTime& stop);
    // Writes the record (header with the stop date, settings with IsSet 0,
    // every analysis, then `extra` when given) in one transaction that joins
    // the caller's: 1 when all is stored, else 0 and nothing of it is kept.
    // An engine's own SaveResult passes its extra rows here.
    int StoreRecord(const QString& name, const QDateTime& stopDate, const std::function<int()>& extra = {});
    // ApplyConfig's frame: `read` fills the engine's copy of the preset row
    // and says whether there was one; only then are the settings written by
    // `apply`, inside a pause of the status monitor when pauseMonitor (the E1
    // engines), so that UpdateStatus reads no register being rewritten. A
    // name without a preset writes nothing. 1 applied, 0 not.
    int ApplyPreset(const std::function<bool()>& read, const std::function<void()>& apply, bool pauseMonitor);
    // ApplyPreset on the preset row of the name in the engine's settings
    // table (config_set_ops.h, which holds the definition), handed to apply.
    template <class Row, class Apply>
    int ApplyPresetRow(const SettingsTable<Row>& table, const QString& name, Apply apply, bool pauseMonitor);
    void ResetAnalyses();
    int SaveAnalyses(const QString& name);
    void LoadAnalyses(const QString& name);
    // One counted test second: elapsed + 1, every analysis in registration order.
    void OnSecond();

  private:
    void MonitorTick();
    void TestTick();
    template <class Each> void ForEachAnalysis(Each each);

    CPointerList analyses_{10};
    CLineStatus* statusReader_;
    CMultimediaTimer* timers_;
    std::atomic<std::uint64_t> monitorTimer_{0}; // CMultimediaTimer ids
    std::atomic<std::uint64_t> testTimer_{0};
    std::atomic<bool> monitorRunning_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::uint32_t> elapsedSeconds_{0};
    mutable std::mutex timeMutex_; // start and stop time
    QDateTime startTime_;
    QDateTime stopTime_;
    std::uint8_t functionType_ = kNoFunction;
    std::atomic<std::uint8_t> ticksToSkip_{0};
    // Start, Stop, StartMonitor and StopMonitor; recursive so that an
    // engine's OnStart may switch its monitor.
    std::recursive_mutex controlMutex_;
};
