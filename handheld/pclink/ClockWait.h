#pragma once
// Waits on descriptors whose time-out runs on the program clock, so that a
// test's virtual clock drives the link's time-outs: poll() in short slices
// until a descriptor is ready or the clock reaches the deadline.
#include <QtGlobal>

#include <poll.h>

// The program clock's monotonic milliseconds.
qint64 ClockNowMs();
// poll() until one of the descriptors is ready (its result, above 0), the
// program clock reaches deadlineMs (0) or poll fails other than by a signal (-1).
int PollUntil(pollfd* fds, nfds_t count, qint64 deadlineMs);
