/*
 * Wraps one periodic timer of the shared service with a running flag, so the owner's hardware
 * start and stop run once per arm and kill.
 */
#include "CFifoDrain.h"

CFifoDrain::CFifoDrain(std::uint32_t periodMs, std::uint32_t resolutionMs, std::function<void()> tick)
    : timers_(CMultimediaTimer::GetInstance()), periodMs_(periodMs), resolutionMs_(resolutionMs),
      tick_(std::move(tick))
{
}

CFifoDrain::~CFifoDrain()
{
    if (running_.exchange(false))
        timers_.KillEvent(timer_.exchange(0));
}

bool CFifoDrain::Start(const std::function<void()>& startHardware)
{
    const std::lock_guard lock(control_);
    if (running_)
        return false;
    if (startHardware)
        startHardware();
    timer_ = timers_.SetEvent(periodMs_, resolutionMs_, tick_, CMultimediaTimer::Kind::Periodic);
    running_ = true;
    return true;
}

bool CFifoDrain::Stop(const std::function<void()>& stopHardware)
{
    const std::lock_guard lock(control_);
    // Clearing the flag first makes a concurrent StopFromTick do nothing, and KillEvent waits out
    // any tick, so stopHardware runs with no tick left.
    if (!running_.exchange(false))
        return false;
    timers_.KillEvent(timer_.exchange(0));
    if (stopHardware)
        stopHardware();
    return true;
}

void CFifoDrain::StopFromTick()
{
    if (running_.exchange(false))
        timers_.KillEvent(timer_.exchange(0));
}
