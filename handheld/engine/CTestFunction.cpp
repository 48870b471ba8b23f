/*
 * Runs the lifecycle shared by all engines. Start resets the analyses, runs OnStart and arms a
 * periodic test timer. TestTick drops the first tick and then advances every registered analysis
 * one second through OnSecond. Stop clears the running flag, kills the timer and lets each
 * analysis close with OnStop. A separate monitor timer refreshes status and LEDs. StoreRecord
 * writes header, settings, analyses and engine rows in one transaction, and MakeRecordSummary
 * derives the header's start and stop time of day.
 */
#include "CTestFunction.h"

#include "CAnalysis.h"
#include "CBertUnit.h"
#include "CLineStatus.h"
#include "CMultimediaTimer.h"
#include "CVfChannelAnalysis.h"
#include "DbAccess.h"
#include "db_bracket.h"
#include "results_read_scope.h"

#include "clock.h"
#include "cp1251.h"

#include <cstring>

namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;

RecordDateTime fieldsOf(const QDate& date, int hour, int minute, int second)
{
    RecordDateTime t;
    t.year = static_cast<std::uint16_t>(date.year());
    t.month = static_cast<std::uint16_t>(date.month());
    t.day = static_cast<std::uint16_t>(date.day());
    t.hour = static_cast<std::uint16_t>(hour);
    t.minute = static_cast<std::uint16_t>(minute);
    t.second = static_cast<std::uint16_t>(second);
    return t;
}

} // namespace

CTestFunction::CTestFunction(CLineStatus* statusReader)
    : statusReader_(statusReader), timers_(&CMultimediaTimer::GetInstance())
{
    // Start and stop time come from a single read of now, so they are equal until a test sets
    // them.
    const QDateTime now = qv::clock().now();
    startTime_ = now;
    stopTime_ = now;
}

CTestFunction::~CTestFunction()
{
    StopTimers();
}

void CTestFunction::StopTimers()
{
    // exchange(0) hands each armed id to exactly one caller, so repeated or concurrent
    // StopTimers/Stop calls kill a timer at most once. Id 0 means not armed.
    if (const auto id = testTimer_.exchange(0))
        timers_->KillEvent(id);
    if (const auto id = monitorTimer_.exchange(0))
        timers_->KillEvent(id);
}

template <class Each> void CTestFunction::ForEachAnalysis(Each each)
{
    for (POSITION pos = analyses_.GetHeadPosition(); pos != nullptr;)
        each(*static_cast<CAnalysis*>(analyses_.GetNext(pos)));
}

void CTestFunction::AddAnalysis(CAnalysis* analysis)
{
    if (analysis)
        analyses_.AddTail(analysis);
}

QDateTime CTestFunction::GetStartTime() const
{
    const std::lock_guard lock(timeMutex_);
    return startTime_;
}

QDateTime CTestFunction::GetStopTime() const
{
    const std::lock_guard lock(timeMutex_);
    return stopTime_;
}

void CTestFunction::SetTestTimes(const QDateTime& start, const QDateTime& stop)
{
    const std::lock_guard lock(timeMutex_);
    startTime_ = start;
    stopTime_ = stop;
}

// --- Test and monitor ---

void CTestFunction::Start()
{
    const std::lock_guard control(controlMutex_);
    if (running_)
        return;
    // The flag is set before the timer is armed, so the first tick does not return early on a
    // cleared flag.
    running_ = true;
    ResetAnalyses();
    OnStart();
    // Elapsed count and skip count are set before SetEvent, so the first tick sees them.
    elapsedSeconds_ = 0;
    ticksToSkip_ = 1;
    {
        const std::lock_guard lock(timeMutex_);
        startTime_ = qv::clock().now();
    }
    testTimer_ = timers_->SetEvent(
        kTimerPeriodMs, kTestResolutionMs, [this] { TestTick(); }, CMultimediaTimer::Kind::Periodic);
}

void CTestFunction::Stop()
{
    const std::lock_guard control(controlMutex_);
    if (!running_)
        return;
    // The flag is cleared before the timer is killed, so a tick that starts meanwhile returns
    // without counting.
    running_ = false;
    CDspPatternCmd::GetInstance().Stop();
    {
        const std::lock_guard lock(timeMutex_);
        stopTime_ = qv::clock().now();
    }
    CVfChannelAnalysis::GetInstance().StopCapture();
    // From the UI thread this waits for a tick in progress; from a timer
    // callback (a timed stop) the tick cannot be running.
    if (const auto id = testTimer_.exchange(0))
        timers_->KillEvent(id);
    // No tick runs any more: the analyses close what the last second left open.
    ForEachAnalysis([](CAnalysis& a) { a.OnStop(); });
    // This runs after the timer is gone, so no later tick latches the alarm again.
    statusReader_->ClearLatchedAlarm();
}

void CTestFunction::StartMonitor()
{
    const std::lock_guard control(controlMutex_);
    if (monitorRunning_)
        return;
    monitorRunning_ = true;
    statusReader_->ResetLeds();
    monitorTimer_ = timers_->SetEvent(
        kTimerPeriodMs, kMonitorResolutionMs, [this] { MonitorTick(); }, CMultimediaTimer::Kind::Periodic);
}

void CTestFunction::StopMonitor()
{
    const std::lock_guard control(controlMutex_);
    if (!monitorRunning_)
        return;
    monitorRunning_ = false;
    if (const auto id = monitorTimer_.exchange(0))
        timers_->KillEvent(id);
    // This runs after the monitor timer is killed, so no MonitorTick refills the LEDs or the
    // reader.
    statusReader_->ResetLeds();
    statusReader_->Clear();
}

void CTestFunction::MonitorTick()
{
    const ResultsReadScope step;
    UpdateStatus();
    statusReader_->UpdateLeds();
}

void CTestFunction::TestTick()
{
    const ResultsReadScope step;
    // A tick that began after Stop cleared the flag counts nothing.
    if (!running_)
        return;
    // The first tick, one second after Start, is not counted.
    std::uint8_t skip = ticksToSkip_;
    // A failed compare_exchange reloads skip with the current value. With ticksToSkip_ at 1, the
    // first tick decrements it to 0 and returns. Later ticks read 0, skip the loop and count.
    while (skip > 0)
        if (ticksToSkip_.compare_exchange_weak(skip, static_cast<std::uint8_t>(skip - 1)))
            return;
    OnSecond();
    statusReader_->LatchAlarm();
}

void CTestFunction::OnSecond()
{
    // Elapsed is incremented before the analyses run, so they see a count that includes this
    // second.
    ++elapsedSeconds_;
    ForEachAnalysis([](CAnalysis& a) { a.OnSecond(); });
}

void CTestFunction::ResetAnalyses()
{
    ForEachAnalysis([](CAnalysis& a) { a.Reset(); });
}

int CTestFunction::SaveAnalyses(const QString& name)
{
    // Once an analysis fails, later ones are not saved. With no analyses registered the result is
    // 1.
    int saved = 1;
    ForEachAnalysis([&](CAnalysis& a) {
        if (saved)
            saved = a.Save(name) ? 1 : 0;
    });
    return saved;
}

void CTestFunction::LoadAnalyses(const QString& name)
{
    ForEachAnalysis([&](CAnalysis& a) { a.Load(name); });
}

// --- Stored results ---

RecordSummary CTestFunction::MakeRecordSummary(const QString& name, std::uint8_t functionType,
                                               const QDateTime& start, std::uint32_t elapsed,
                                               const QDateTime& stopDate)
{
    RecordSummary summary;
    // The name is converted to code page 1251 and cut to the field size. memcpy copies only that
    // many bytes, so a shorter name copies just its own bytes.
    const QByteArray bytes = qv::toCp1251(name).left(static_cast<qsizetype>(sizeof summary.name));
    std::memcpy(summary.name, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    summary.FunctionType = functionType;

    // The first counted second begins one second after the start; a start at
    // 23:59:59 begins it on the next day.
    const QTime s = start.time();
    // Example: a start at 23:59:59 gives second 60, minute 60 and hour 24. That selects the next
    // day and stores 00:00:00.
    int second = s.second() + 1;
    int minute = s.minute() + second / 60;
    int hour = s.hour() + minute / 60;
    const QDate startDate = hour >= 24 ? start.date().addDays(1) : start.date();
    summary.start = fieldsOf(startDate, hour % 24, minute % 60, second % 60);

    // The stop time of day: that beginning plus the elapsed seconds, on the
    // stop date (whole days are not added to the date).
    const std::uint32_t inDay = elapsed % kSecondsPerDay;
    // Example: a start of 10:20:30 with elapsed 3725 gives h 1, m 2, sec 5. Then second is 36,
    // minute 22 and hour 11, so the stop is 11:22:36, which is 10:20:31 plus 1:02:05.
    const int h = static_cast<int>(inDay / 3600);
    const int m = static_cast<int>(inDay % 3600 / 60);
    // elapsed % 60 equals inDay % 60, because 86400 is a multiple of 60.
    const int sec = static_cast<int>(elapsed % 60);
    second = sec + s.second() + 1;
    minute = s.minute() + m + second / 60;
    hour = (s.hour() + h + minute / 60) % 24;
    summary.stop = fieldsOf(stopDate.date(), hour, minute % 60, second % 60);
    summary.TestTime = elapsed;
    return summary;
}

int CTestFunction::StoreRecord(const QString& name, const QDateTime& stopDate,
                               const std::function<int()>& extra)
{
    const RecordSummary summary =
        MakeRecordSummary(name, functionType_, GetStartTime(), elapsedSeconds_, stopDate);
    CDbTransaction transaction;
    CDbAccess& db = CDbAccess::GetInstance();
    // The && chain stops at the first failing write, and extra runs only when it is given. Commit
    // is still called. The result is 1 only when every write and the commit succeed.
    const bool written = db.InsertStorgeResult(summary, name) && SaveConfig(name, 0) && SaveAnalyses(name) &&
                         (!extra || extra());
    const int committed = transaction.Commit();
    return written && committed ? 1 : 0;
}

int CTestFunction::SaveResult(const QString& name)
{
    // This uses the stop time that Stop recorded, not the present time.
    return StoreRecord(name, GetStopTime());
}

int CTestFunction::SaveResultNow(const QString& name)
{
    return StoreRecord(name, qv::clock().now());
}

void CTestFunction::LoadResult(const QString& name)
{
    {
        const DbBracket db;
        // A failed open leaves elapsed at 0. The bracket closes before the settings and analyses
        // load, and each of those opens the database itself.
        elapsedSeconds_ = db.open() ? CDbAccess::GetInstance().GetRecordTestTime(name) : 0;
    }
    LoadResultSettings(name);
    LoadAnalyses(name);
    // OnStart runs last, so the engine's preparation sees the loaded settings and analyses.
    OnStart();
}

int CTestFunction::ResultNameExists(const QString& name)
{
    const DbBracket db;
    return db.open() ? CDbAccess::GetInstance().ExistsStorgeResult(name) : 0;
}

// --- Configurations ---

int CTestFunction::ApplyPreset(const std::function<bool()>& read, const std::function<void()>& apply,
                               bool pauseMonitor)
{
    // With no read function or no preset row, this returns 0 before the monitor or settings are
    // touched.
    if (!read || !read())
        return 0;
    if (pauseMonitor)
        StopMonitor();
    if (apply)
        apply();
    // StartMonitor arms the monitor here whether or not it was running before the call.
    if (pauseMonitor)
        StartMonitor();
    return 1;
}

int CTestFunction::IsDefaultConfigName(const QString& name)
{
    return name == QLatin1String(kDefaultConfigName) ? 1 : 0;
}

QString CTestFunction::GetCurrentConfigName()
{
    QString name;
    {
        const DbBracket db;
        if (db.open())
            CDbAccess::GetInstance().GetStorgeSetName(name, functionType_);
    }
    // An empty name, which is also what a failed open leaves, falls back to the default, as does a
    // name whose preset no longer exists.
    if (name.isEmpty() || !ConfigExists(name))
        return QString::fromLatin1(kDefaultConfigName);
    return name;
}

int CTestFunction::SetCurrentConfigName(const QString& name)
{
    const DbBracket db;
    return db.open() ? CDbAccess::GetInstance().SetStorgeSetName(functionType_, name) : 0;
}

LineIndications CTestFunction::ReadStatus() const
{
    // The reader's int flags become bools by comparing with 0. rxState is passed on unchanged.
    const CLineStatus& s = *statusReader_;
    LineIndications out;
    out.latchedAlarm = s.HasLatchedAlarm() != 0;
    out.rxState = s.GetRxState();
    out.signalLoss = s.GetSignalLoss() != 0;
    out.clockLoss = s.GetClockLoss() != 0;
    out.ais = s.GetAis() != 0;
    out.patternLoss = s.GetPatternLoss() != 0;
    out.errors = s.GetErrors() != 0;
    out.clockSlip = s.GetClockSlip() != 0;
    out.octetLoss = s.GetOctetLoss() != 0;
    out.frameLoss = s.GetFrameLoss() != 0;
    out.casMfLoss = s.GetCasMfLoss() != 0;
    out.crcMfLoss = s.GetCrcMfLoss() != 0;
    out.remoteAlarm = s.GetRemoteAlarm() != 0;
    out.remoteMfAlarm = s.GetRemoteMfAlarm() != 0;
    return out;
}
