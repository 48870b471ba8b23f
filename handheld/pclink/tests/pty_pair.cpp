/*
 * Drives the master end of a pseudo-terminal so that a test can act as the PC, and builds and
 * checks the serial link's frames. The master descriptor is non-blocking: write falls back to poll
 * when the terminal is full, and the readers poll against a deadline. readFrame and readFor share
 * m_pending: readFrame keeps any bytes after the first end byte there for the next call, readFor
 * hands them out first, and quiet treats them as data that has already arrived. pcFrame and
 * payloadOf mirror the wire format, in which each logical byte after the two start bytes travels
 * as two nibbles.
 */
#include "pty_pair.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // On any failure the descriptor is closed and m_master is left at -1, which makes valid()
    // false and leaves m_path empty.
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(::ptsname(m_master));
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyPair::write(const Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // On a non-blocking descriptor, a full terminal makes write return -1 instead of blocking,
        // so the loop waits for POLLOUT and then tries again.
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        pollfd p{m_master, POLLOUT, 0};
        // Both a poll error and a 5 s timeout end the write as a failure, with part of the bytes
        // possibly already sent.
        if (::poll(&p, 1, 5000) <= 0)
            return false;
    }
    return true;
}

Bytes PtyPair::readFor(int timeoutMs)
{
    Bytes out;
    // Bytes that readFrame buffered beyond a frame are returned first, so nothing read earlier is
    // lost.
    std::swap(out, m_pending);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        pollfd p{m_master, POLLIN, 0};
        // The time left is computed again each round, so the whole call stays within timeoutMs
        // however many reads it takes.
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            return out;
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return out;
        out.insert(out.end(), buffer, buffer + n);
    }
}

Bytes PtyPair::readFrame(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            // The frame runs up to and including the first end byte, and everything after it stays
            // buffered.
            if (m_pending[i] == 0xFE) {
                Bytes frame(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(i + 1));
                m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(i + 1));
                return frame;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        pollfd p{m_master, POLLIN, 0};
        // On a timeout a partial frame stays in m_pending, and a later call can complete it.
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            return {};
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return {};
        m_pending.insert(m_pending.end(), buffer, buffer + n);
    }
}

bool PtyPair::quiet(int timeoutMs)
{
    // Buffered bytes count as arrived data, so quiet returns false without polling.
    if (!m_pending.empty())
        return false;
    pollfd p{m_master, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) == 0;
}

Bytes pcFrame(const Bytes& payload)
{
    // For payload {32}, the logical frame is FD FF 00 00 00 01 20 followed by a checksum of 20
    // (the sum of every byte after FD, mod 256).
    Bytes logical{0xFD,
                  0xFF,
                  0x00,
                  0x00,
                  static_cast<std::uint8_t>(payload.size() >> 8),
                  static_cast<std::uint8_t>(payload.size())};
    logical.insert(logical.end(), payload.begin(), payload.end());
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < logical.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + logical[i]);
    logical.push_back(sum);
    Bytes wire{0xFD, 0xFF};
    // The start bytes stay whole. For example, logical byte 0x20 goes out as 02 00, so {32}
    // becomes 15 wire bytes: FD FF 00 00 00 00 00 00 00 01 02 00 02 00 FE.
    for (std::size_t i = 2; i < logical.size(); ++i) {
        wire.push_back(logical[i] >> 4);
        wire.push_back(logical[i] & 0x0F);
    }
    wire.push_back(0xFE);
    return wire;
}

Bytes payloadOf(const Bytes& frame)
{
    // 15 bytes is the smallest frame, the one for a one-byte payload. Because every logical byte
    // after the start adds two wire bytes, a frame with an even size cannot be whole.
    if (frame.size() < 15 || frame.size() % 2 == 0 || frame[0] != 0xFD || frame[1] != 0xFF ||
        frame.back() != 0xFE)
        return {};
    Bytes logical{0xFD, 0xFF};
    for (std::size_t i = 2; i + 1 < frame.size(); i += 2)
        logical.push_back(static_cast<std::uint8_t>(frame[i] << 4 | frame[i + 1]));
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i + 1 < logical.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + logical[i]);
    // The logical frame is 2 start bytes, 2 further header bytes, 2 length bytes, n payload bytes
    // and 1 checksum byte, so its size must be n + 7.
    const std::size_t n = logical[4] << 8 | logical[5];
    if (sum != logical.back() || n + 7 != logical.size())
        return {};
    // Bytes 2 and 3 are not checked, so replies carrying FF FF there decode the same way as
    // requests carrying 00 00.
    return Bytes(logical.begin() + 6, logical.end() - 1);
}
