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
    std::lock_guard lock(mutex_);
    elapsedMs_ += duration.count();
}

void VirtualClock::setNow(const QDateTime& wall)
{
    std::lock_guard lock(mutex_);
    start_ = wall.addMSecs(-elapsedMs_);
}

namespace {
RealClock g_realClock;
std::atomic<Clock*> g_clock{&g_realClock};
} // namespace

Clock& clock() { return *g_clock.load(); }

void setClock(Clock* c) { g_clock.store(c ? c : &g_realClock); }

} // namespace qv
