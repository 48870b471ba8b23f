#include "clock_timer.h"

#include "clock.h"

#include <algorithm>
#include <vector>

namespace {
// Longest real wait between looks at the clock; a virtual clock moves only
// when a test advances it, so it must be looked at often.
constexpr int kPollMs = 20;

// The live timers of each thread, for FireDue.
thread_local std::vector<ClockTimer*> t_timers;
} // namespace

ClockTimer::ClockTimer(QObject* parent) : QObject(parent)
{
    poll_.setSingleShot(true);
    connect(&poll_, &QTimer::timeout, this, &ClockTimer::check);
    t_timers.push_back(this);
}

ClockTimer::~ClockTimer()
{
    std::erase(t_timers, this);
}

void ClockTimer::FireDue()
{
    // A handler may start, stop, create or delete timers: each is looked up again.
    const std::vector<ClockTimer*> timers = t_timers;
    for (ClockTimer* t : timers)
        if (std::find(t_timers.begin(), t_timers.end(), t) != t_timers.end() && t->isActive() &&
            qv::clock().monotonicMs() >= t->due_)
            t->check();
}

void ClockTimer::start()
{
    due_ = qv::clock().monotonicMs() + interval_;
    schedule();
}

void ClockTimer::stop()
{
    poll_.stop();
}

void ClockTimer::schedule()
{
    const qint64 left = due_ - qv::clock().monotonicMs();
    poll_.start(static_cast<int>(std::clamp<qint64>(left, 0, kPollMs)));
}

void ClockTimer::check()
{
    // Every interval that has passed gives one tick; a handler may stop the timer.
    while (qv::clock().monotonicMs() >= due_) {
        due_ += interval_;
        poll_.start(kPollMs); // marks the timer active while the handler runs
        emit timeout();
        if (!poll_.isActive())
            return;
    }
    schedule();
}
