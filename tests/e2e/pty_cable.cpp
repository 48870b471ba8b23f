/*
 * Joins two pseudo-terminal pairs so that bytes written on one slave end can be read on the other.
 * The constructor opens a stop pipe, then both pairs, setting each slave end to raw mode and each
 * master to non-blocking. Only when all of that succeeds does it start the relay thread. That
 * thread polls both masters and the stop pipe, and buffers what it reads from one master until the
 * other master accepts it. Keep, Taken and Reads share the kept copies with the relay thread under
 * keptMutex_. The destructor stops and joins the thread before it closes any descriptor.
 */
#include "pty_cable.h"

#include <QByteArray>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace e2e {
namespace {

// What one direction holds when the far end does not read; more is dropped,
// as a line without a reader drops it.
constexpr qsizetype kMaxPending = 1 << 20;

// Resets the slot to -1, so the destructor can close every slot whatever point construction
// reached, and a second close is skipped.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

PtyCable::PtyCable()
{
    // The relay polls the read end of this pipe, and the destructor writes one byte to the write
    // end to stop it.
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
        why_ = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // On failure openEnd has already set why_; ok_ stays false and no thread is started.
    if (!openEnd(0) || !openEnd(1))
        return;
    ok_ = true;
    thread_ = std::thread([this] { relay(); });
}

PtyCable::~PtyCable()
{
    if (thread_.joinable()) {
        // Any byte wakes poll in relay; joining before the closes below keeps the thread from
        // using closed descriptors.
        const char stop = 1;
        [[maybe_unused]] const ssize_t n = ::write(stop_[1], &stop, 1);
        thread_.join();
    }
    for (int i = 0; i < 2; ++i) {
        closeFd(terminal_[static_cast<std::size_t>(i)]);
        closeFd(master_[static_cast<std::size_t>(i)]);
        closeFd(stop_[i]);
    }
}

void PtyCable::Keep(bool on)
{
    std::lock_guard lock(keptMutex_);
    keep_ = on;
    // Turning keeping on empties both copies, so offsets in reads_ start again from 0; turning it
    // off leaves the copies readable.
    if (on) {
        kept_ = {};
        reads_ = {};
    }
}

QByteArray PtyCable::Taken(int i) const
{
    std::lock_guard lock(keptMutex_);
    return kept_[static_cast<std::size_t>(i)];
}

std::vector<PtyCable::Read> PtyCable::Reads(int i) const
{
    std::lock_guard lock(keptMutex_);
    return reads_[static_cast<std::size_t>(i)];
}

bool PtyCable::openEnd(int i)
{
    const auto k = static_cast<std::size_t>(i);
    const auto fail = [&](const char* what) {
        why_ =
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    master_[k] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_[k] < 0 || ::grantpt(master_[k]) != 0 || ::unlockpt(master_[k]) != 0)
        return fail("posix_openpt");
    const char* name = ::ptsname(master_[k]);
    if (!name)
        return fail("ptsname");
    paths_[k] = QString::fromLocal8Bit(name);
    ::fcntl(master_[k], F_SETFL, ::fcntl(master_[k], F_GETFL) | O_NONBLOCK);
    // Raw, so that nothing is echoed or held for a line before a program sets the line up.
    terminal_[k] = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_[k] < 0)
        return fail("open terminal");
    termios raw{};
    if (::tcgetattr(terminal_[k], &raw) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&raw);
    if (::tcsetattr(terminal_[k], TCSANOW, &raw) != 0)
        return fail("tcsetattr");
    return true;
}

void PtyCable::relay()
{
    std::array<QByteArray, 2> pending; // bytes read from end i, not yet written to the other
    for (;;) {
        // POLLOUT is asked of the far master only while bytes wait for it; asking it of an idle
        // master would wake poll again and again.
        pollfd fds[3] = {{master_[0], POLLIN, 0}, {master_[1], POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (std::size_t i = 0; i < 2; ++i)
            if (!pending[i].isEmpty())
                fds[1 - i].events |= POLLOUT;
        // An infinite timeout; EINTR retries, and any other error ends the relay silently.
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[2].revents != 0)
            return;
        for (std::size_t i = 0; i < 2; ++i) {
            if (fds[i].revents & POLLIN) {
                char buf[4096];
                const ssize_t n = ::read(master_[i], buf, sizeof buf);
                // Once a direction holds kMaxPending bytes, further reads are still taken from the
                // master but are discarded and not counted. The check comes before the append, so
                // the buffer can exceed the limit by up to one read of 4095 bytes.
                if (n > 0 && pending[i].size() < kMaxPending) {
                    pending[i].append(buf, n);
                    carried_[i] += n;
                    std::lock_guard lock(keptMutex_);
                    if (keep_) {
                        kept_[i].append(buf, n);
                        const auto now = std::chrono::steady_clock::now().time_since_epoch();
                        // end is the kept size after this read: reads of 10 then 5 bytes give ends
                        // 10 and 15.
                        reads_[i].push_back(
                            {kept_[i].size(),
                             std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()});
                    }
                }
            }
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (pending[i].isEmpty())
                continue;
            // The non-blocking write may take only part, or nothing (EAGAIN); only what was
            // written is removed, and the rest waits for the next POLLOUT.
            const ssize_t n =
                ::write(master_[1 - i], pending[i].constData(), static_cast<size_t>(pending[i].size()));
            if (n > 0)
                pending[i].remove(0, n);
        }
    }
}

} // namespace e2e
