#include "clock_event.h"

#include "clock.h"

namespace qv {

void AutoResetEvent::set()
{
    signalled_.store(true);
    clock().wake();
}

bool AutoResetEvent::wait(std::int64_t timeoutMs)
{
    const std::atomic<bool> never{false};
    return wait(timeoutMs, never);
}

bool AutoResetEvent::wait(std::int64_t timeoutMs, const std::atomic<bool>& stop)
{
    Clock& c = clock();
    const std::int64_t deadline = c.monotonicMs() + timeoutMs;
    for (;;) {
        // The ticket before the look: a set() after the look ends the wait.
        const Clock::WaitTicket ticket = c.waitTicket();
        if (signalled_.exchange(false))
            return true;
        if (stop.load() || c.monotonicMs() >= deadline)
            return false;
        c.waitUntil(deadline, ticket);
    }
}

} // namespace qv
