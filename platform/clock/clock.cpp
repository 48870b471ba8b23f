#include "clock.h"


#include <atomic>
#include <thread>

namespace qv {

QDateTime RealClock::now() const { return QDateTime::currentDateTime(); }

qint64 RealClock::monotonicMs() const
{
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
    waitChanged_.notify_all();
}

void RealClock::waitUntil(qint64 deadlineMs, WaitTicket ticket)
{
    std::unique_lock lock(waitMutex_);
    const auto stale = [&] { return ticket_ != ticket; };
    if (deadlineMs == kNoDeadline) {
        waitChanged_.wait(lock, stale);
        return;
    }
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
    waitChanged_.wait(lock, [&] { return ticket_ != ticket; });
}

void VirtualClock::setNow(const QDateTime& wall)
{
    {
        std::lock_guard lock(mutex_);
        start_ = wall.addMSecs(-elapsedMs_);
    }
    bumpTicket();
}

namespace {
RealClock g_realClock;
std::atomic<Clock*> g_clock{&g_realClock};
} // namespace

Clock& clock() { return *g_clock.load(); }

void setClock(Clock* c) { g_clock.store(c ? c : &g_realClock); }

} // namespace qv
