#include "clock_timer.h"

#include "clock.h"

#include <algorithm>

namespace {
// Longest real wait between looks at the clock; a virtual clock moves only
// when a test advances it, so it must be looked at often.
constexpr int kPollMs = 20;
} // namespace

ClockTimer::ClockTimer(QObject* parent) : QObject(parent)
{
    poll_.setSingleShot(true);
    connect(&poll_, &QTimer::timeout, this, &ClockTimer::check);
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
