#include "ClockWait.h"

#include "clock.h"

#include <algorithm>
#include <cerrno>

namespace {

// How long one poll() waits at most: a virtual clock advanced by a test is
// seen within this much real time.
constexpr qint64 kSliceMs = 1000;

} // namespace

qint64 ClockNowMs()
{
    return qv::clock().monotonicMs();
}

int PollUntil(pollfd* fds, nfds_t count, qint64 deadlineMs)
{
    for (;;) {
        const qint64 left = deadlineMs - ClockNowMs();
        if (left <= 0)
            return 0;
        const int ready = ::poll(fds, count, static_cast<int>(std::min(left, kSliceMs)));
        if (ready > 0)
            return ready;
        if (ready < 0 && errno != EINTR)
            return -1;
    }
}
