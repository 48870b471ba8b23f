/*
 * Implements the program-wide clock: a real clock that reads the host's time plus an offset kept
 * by the program (or sets the system clock when that is switched on), and a virtual clock whose
 * time moves only when advanced or set. Both share the base class's ticket: each change of time
 * and each wake() increments it under waitMutex_ and notifies waitChanged_. A waiter that took its
 * ticket before looking at its condition therefore returns as soon as the ticket differs. clock()
 * returns the installed clock, which is the real one until setClock installs another.
 */
#include "clock.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

namespace qv {

namespace {
// Milliseconds added to the host's time (the program's own setting).
std::atomic<qint64> g_realOffsetMs{0};
std::atomic<bool> g_setsSystemClock{false};
} // namespace

// The base refuses by default and fills error only when the caller passed one.
bool Clock::setLocalTime(const QDateTime&, QString* error)
{
    if (error)
        *error = QStringLiteral("This clock cannot be set");
    return false;
}

QDateTime RealClock::now() const
{
    return QDateTime::currentDateTime().addMSecs(g_realOffsetMs.load());
}

void RealClock::setSetsSystemClock(bool on)
{
    g_setsSystemClock = on;
}

bool RealClock::setLocalTime(const QDateTime& wall, QString* error)
{
    if (!wall.isValid()) {
        if (error)
            *error = QStringLiteral("Not a valid date and time");
        return false;
    }
    if (!g_setsSystemClock) {
        // The offset is the wanted wall time minus the host's time: host at 10:00:00 and wall
        // 10:05:00 give 300000 ms, which now() adds from then on.
        g_realOffsetMs = QDateTime::currentDateTime().msecsTo(wall);
        bumpTicket();
        return true;
    }
    const qint64 ms = wall.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    // Splits milliseconds into the seconds and nanoseconds timespec wants: 1234567 ms become 1234
    // s and 567000000 ns.
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    if (::clock_settime(CLOCK_REALTIME, &ts) != 0) {
        if (error)
            *error = QStringLiteral("Cannot set the system clock: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The system clock now shows the wanted time itself, so an old offset would be added on top of
    // it.
    g_realOffsetMs = 0;
    bumpTicket();
    return true;
}

qint64 RealClock::monotonicMs() const
{
    // The start is fixed on the first call, so values count from that call.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - start).count();
}

void RealClock::sleepFor(Ms duration) { std::this_thread::sleep_for(duration); }

Clock::WaitTicket Clock::waitTicket() const
{
    std::lock_guard lock(waitMutex_);
    return ticket_;
}

void Clock::wake() { bumpTicket(); }

void Clock::bumpTicket()
{
    {
        std::lock_guard lock(waitMutex_);
        ++ticket_;
    }
    // Notifying after the lock is released keeps woken threads from blocking at once on
    // waitMutex_.
    waitChanged_.notify_all();
}

void RealClock::waitUntil(qint64 deadlineMs, WaitTicket ticket)
{
    std::unique_lock lock(waitMutex_);
    // The predicate makes spurious wakeups go back to waiting until the ticket really changes.
    const auto stale = [&] { return ticket_ != ticket; };
    if (deadlineMs == kNoDeadline) {
        waitChanged_.wait(lock, stale);
        return;
    }
    // A deadline already passed returns at once; otherwise wait_for also ends at the deadline with
    // the ticket unchanged.
    const qint64 left = deadlineMs - monotonicMs();
    if (left > 0)
        waitChanged_.wait_for(lock, Ms(left), stale);
}

VirtualClock::VirtualClock(QDateTime start) : start_(std::move(start)) {}

QDateTime VirtualClock::now() const
{
    std::lock_guard lock(mutex_);
    return start_.addMSecs(elapsedMs_);
}

qint64 VirtualClock::monotonicMs() const
{
    std::lock_guard lock(mutex_);
    return elapsedMs_;
}

void VirtualClock::sleepFor(Ms duration) { advance(duration); }

void VirtualClock::advance(Ms duration)
{
    {
        std::lock_guard lock(mutex_);
        elapsedMs_ += duration.count();
    }
    bumpTicket();
}

void VirtualClock::waitUntil(qint64 deadlineMs, WaitTicket ticket)
{
    std::unique_lock lock(waitMutex_);
    // Time moves only with a new ticket, so the deadline is looked at once.
    if (ticket_ != ticket || monotonicMs() >= deadlineMs)
        return;
    // There is no time-out, because virtual time never moves by itself; advance and setNow end
    // this wait through bumpTicket.
    waitChanged_.wait(lock, [&] { return ticket_ != ticket; });
}

void VirtualClock::setNow(const QDateTime& wall)
{
    {
        std::lock_guard lock(mutex_);
        // Shifting start_ keeps elapsedMs_: with 5000 ms elapsed, start_ becomes wall minus 5 s,
        // so now() returns wall and monotonicMs() is unchanged.
        start_ = wall.addMSecs(-elapsedMs_);
    }
    bumpTicket();
}

bool VirtualClock::setLocalTime(const QDateTime& wall, QString* error)
{
    if (!wall.isValid()) {
        if (error)
            *error = QStringLiteral("Not a valid date and time");
        return false;
    }
    setNow(wall);
    return true;
}

namespace {
RealClock g_realClock;
std::atomic<Clock*> g_clock{&g_realClock};
} // namespace

Clock& clock() { return *g_clock.load(); }

// A null pointer puts the real clock back.
void setClock(Clock* c) { g_clock.store(c ? c : &g_realClock); }

} // namespace qv
