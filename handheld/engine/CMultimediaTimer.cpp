/*
 * Keeps armed timers in a map by id, guarded by one mutex and served by a worker thread started on
 * the first arm. SetEventWithId inserts and wakes the thread; run takes the earliest due timer and
 * calls it outside the lock while running_ names it, and KillEvent waits on changed_ until that
 * call ends. WaitIdle and AdvanceClock use the same state to step a virtual clock one due time at
 * a time.
 */
#include "CMultimediaTimer.h"

#include "clock.h"
#include "hw_instances.h"

#include <algorithm>
#include <limits>

CMultimediaTimer& CMultimediaTimer::GetInstance()
{
    return HwInstance<CMultimediaTimer>::get([] { return std::make_unique<CMultimediaTimer>(); });
}

CMultimediaTimer::CMultimediaTimer() = default;

CMultimediaTimer::~CMultimediaTimer()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        // Wakes the thread out of its clock wait so it sees stop_ and exits before the join.
        wakeThreadLocked();
    }
    if (thread_.joinable())
        thread_.join();
}

CMultimediaTimer::TimerId CMultimediaTimer::SetEvent(std::uint64_t delayMs, std::uint32_t resolutionMs,
                                                     Callback callback, Kind kind)
{
    if (!callback)
        return 0;
    return SetEventWithId(delayMs, resolutionMs,
                          IdCallback([callback = std::move(callback)](TimerId) { callback(); }), kind);
}

CMultimediaTimer::TimerId CMultimediaTimer::SetEventWithId(std::uint64_t delayMs, std::uint32_t resolutionMs,
                                                           IdCallback callback, Kind kind)
{
    (void)resolutionMs;
    // Ids start at 1, so 0 can stand for no timer.
    if (delayMs == 0 || !callback)
        return 0;
    const std::lock_guard lock(mutex_);
    // 2^64 ids are never used up: none is given twice.
    const TimerId id = nextId_++;
    const std::int64_t now = qv::clock().monotonicMs();
    // The delay is cut to what fits below the int64 maximum, so dueMs cannot overflow; periodMs
    // keeps the full delay.
    const auto room = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - now);
    const auto delay = static_cast<std::int64_t>(std::min(delayMs, room));
    timers_[id] = Timer{std::move(callback), delayMs, now + delay, kind};
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
        threadId_ = thread_.get_id();
    }
    wakeThreadLocked();
    return id;
}

int CMultimediaTimer::KillEvent(TimerId id)
{
    std::unique_lock lock(mutex_);
    const auto it = timers_.find(id);
    const bool armed = it != timers_.end();
    if (armed)
        timers_.erase(it);
    // Waits while the killed timer's callback still runs, except on the timer thread, which would
    // wait for itself.
    if (id != 0 && std::this_thread::get_id() != threadId_)
        changed_.wait(lock, [&] { return running_ != id; });
    wakeThreadLocked();
    return armed ? 1 : 0;
}

bool CMultimediaTimer::IsTimerThread() const
{
    const std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == threadId_;
}

std::size_t CMultimediaTimer::ArmedCount() const
{
    const std::lock_guard lock(mutex_);
    return timers_.size();
}

bool CMultimediaTimer::WaitIdle(std::chrono::milliseconds bound)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return idleLocked(); });
}

bool CMultimediaTimer::AdvanceClock(qv::VirtualClock& clock, std::chrono::milliseconds duration)
{
    const std::int64_t target = clock.monotonicMs() + duration.count();
    for (;;) {
        // False when the timer thread stays busy past WaitIdle's bound.
        if (!WaitIdle())
            return false;
        const std::int64_t now = clock.monotonicMs();
        if (now >= target)
            return true;
        std::int64_t next = target;
        {
            const std::lock_guard lock(mutex_);
            if (const auto it = firstDueLocked(); it != timers_.end())
                next = std::min(next, it->second.dueMs);
        }
        // At least 1 ms, so each pass moves the clock even when a due time is not ahead of it.
        clock.advance(std::chrono::milliseconds(std::max<std::int64_t>(next - now, 1)));
    }
}

std::map<CMultimediaTimer::TimerId, CMultimediaTimer::Timer>::iterator CMultimediaTimer::firstDueLocked()
{
    auto first = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (first == timers_.end() || it->second.dueMs < first->second.dueMs)
            first = it;
    return first;
}

bool CMultimediaTimer::idleLocked()
{
    if (running_ != 0)
        return false;
    const auto first = firstDueLocked();
    return first == timers_.end() || first->second.dueMs > qv::clock().monotonicMs();
}

void CMultimediaTimer::wakeThreadLocked()
{
    if (waitingOn_)
        waitingOn_->wake();
}

void CMultimediaTimer::run()
{
    std::unique_lock lock(mutex_);
    while (!stop_) {
        qv::Clock& clock = qv::clock();
        waitingOn_ = &clock;
        lock.unlock();
        // The ticket comes before the look, so that a change after the look
        // ends the wait at once.
        const qv::Clock::WaitTicket ticket = clock.waitTicket();
        lock.lock();
        if (stop_)
            break;
        const auto first = firstDueLocked();
        if (first != timers_.end() && first->second.dueMs <= clock.monotonicMs()) {
            const TimerId id = first->first;
            // Copied, because KillEvent may erase the entry while the call runs unlocked.
            IdCallback callback = first->second.callback;
            if (first->second.kind == Kind::Periodic)
                first->second.dueMs += static_cast<std::int64_t>(first->second.periodMs);
            else
                timers_.erase(first);
            running_ = id;
            lock.unlock();
            callback(id);
            lock.lock();
            running_ = 0;
            changed_.notify_all();
            continue;
        }
        const std::int64_t deadline = first == timers_.end() ? qv::Clock::kNoDeadline : first->second.dueMs;
        // Nothing is due, so waiters in WaitIdle and KillEvent are woken before the thread sleeps.
        changed_.notify_all();
        lock.unlock();
        clock.waitUntil(deadline, ticket);
        lock.lock();
    }
    waitingOn_ = nullptr;
}
