/*
 * Counts runs of severe and non-severe seconds, reports a transition only on a run's tenth second,
 * and divides counts into single-precision ratios.
 */
#include "error_performance.h"

CAvailability::Transition CAvailability::Track(bool severe)
{
    if (severe) {
        nonSesRun_ = 0;
        // Wrapping 11 back to 1 means only every tenth consecutive second can complete a run.
        if (++sesRun_ > kRunLength)
            sesRun_ = 1;
        return sesRun_ == kRunLength && available_ ? kEnterUnavailable : kNone;
    }
    sesRun_ = 0;
    if (++nonSesRun_ > kRunLength)
        nonSesRun_ = 1;
    return nonSesRun_ == kRunLength && !available_ ? kLeaveUnavailable : kNone;
}

void CAvailability::Reset()
{
    available_ = 1;
    nonSesRun_ = 0;
    sesRun_ = 0;
}

float PerformanceRatio(std::uint64_t part, std::uint64_t whole)
{
    return whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole);
}
