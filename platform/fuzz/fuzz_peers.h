#pragma once
// Fake peers for the fuzz targets that run a whole link state machine: a
// pseudo-terminal whose master is the fake instrument's end, a count of the
// bytes a socket has not yet handed over, and the loop that runs a state
// machine on a virtual clock until it ends.
//
// The loop moves the clock only when nothing else can happen (no request in
// flight, no reply undelivered), in steps, and fires the timers whose time has
// come at once (`fireDue`: the program's timers live above the platform). The machine must end: when it is still running long after the
// peer's replies ran out, that is a finding.
#include "fuzz_support.h"

#include "clock.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qvfuzz {

// A well-formed serial frame around the payload (command first), as an
// instrument sends it: start, address, two address bytes, length, payload,
// checksum, every byte after the address split into nibbles, end.
inline QByteArray SerialReplyFrame(char address, const QByteArray& payload)
{
    QByteArray logical;
    logical.append('\xFD').append('\xFF').append(address).append(address);
    logical.append(char(payload.size() >> 8)).append(char(payload.size() & 0xFF));
    logical.append(payload);
    unsigned sum = 0;
    for (qsizetype i = 1; i < logical.size(); ++i)
        sum += std::uint8_t(logical[i]);
    logical.append(char(sum));
    QByteArray wire = logical.left(2);
    for (qsizetype i = 2; i < logical.size(); ++i)
        wire.append(char(std::uint8_t(logical[i]) >> 4)).append(char(logical[i] & 0x0F));
    wire.append('\xFE');
    return wire;
}

inline QByteArray SerialReplyFrame(const QByteArray& payload)
{
    return SerialReplyFrame('\0', payload);
}

// The nibble pairs after the start of a serial wire frame joined back into
// the bytes they split (the end byte left out).
inline QByteArray JoinNibbles(const QByteArray& wire)
{
    QByteArray joined;
    for (qsizetype i = 2; i + 1 < wire.size() - 1; i += 2)
        joined.append(char((std::uint8_t(wire[i]) << 4) | (std::uint8_t(wire[i + 1]) & 0x0F)));
    return joined;
}

// The next whole serial request (through its end byte 0xFE), taken from the
// front of what a fake instrument has received; none while it is incomplete.
inline std::optional<QByteArray> TakeSerialRequest(QByteArray& received)
{
    const qsizetype end = received.indexOf('\xFE');
    if (end < 0)
        return std::nullopt;
    QByteArray wire = received.left(end + 1);
    received.remove(0, end + 1);
    return wire;
}

// The body of the next whole TCP request (a 4-byte little-endian length, then
// the body), taken from the front of what was received; none while incomplete.
inline std::optional<QByteArray> TakeTcpRequest(QByteArray& received)
{
    if (received.size() < 4)
        return std::nullopt;
    const quint32 length = quint8(received[0]) | quint8(received[1]) << 8 | quint8(received[2]) << 16 |
                           quint32(quint8(received[3])) << 24;
    if (quint32(received.size()) - 4 < length)
        return std::nullopt;
    QByteArray body = received.mid(4, qsizetype(length));
    received.remove(0, 4 + qsizetype(length));
    return body;
}

enum class Pumped { Nothing, Bytes, Replied };

// Runs until `ended` holds. `pump` moves bytes between the machine and the
// fake peer and says what happened; `settled` says whether every byte sent
// has been taken by the other side. After the last reply the machine may go
// on for quietBoundMs of the clock at most.
inline void RunUntilEnded(qv::VirtualClock& clock, std::chrono::milliseconds step, qint64 quietBoundMs,
                          const std::function<void()>& fireDue, const std::function<bool()>& ended, const std::function<Pumped()>& pump,
                          const std::function<bool()>& settled)
{
    qint64 lastActivity = clock.monotonicMs();
    int unsettled = 0;
    for (long steps = 0;; ++steps) {
        require(steps < 1000000, "the run loop is bounded");
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const Pumped p = pump();
        if (p == Pumped::Replied)
            lastActivity = clock.monotonicMs();
        if (p != Pumped::Nothing)
            continue;
        // Bytes in flight are given a moment to arrive; a side that does not
        // read (a full buffer, a closed port) does not hold the clock for ever.
        if (!settled() && ++unsettled < 20) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            continue;
        }
        unsettled = 0;
        if (ended())
            return;
        require(clock.monotonicMs() - lastActivity < quietBoundMs, "the run ends after the peer stops answering");
        clock.advance(step);
        fireDue();
    }
}

// Bytes the socket has received but not handed over, and bytes it has not
// sent or the kernel holds back unsent (the virtual clock must not run past them).
inline int Pending(const QAbstractSocket& s)
{
    int in = 0, out = 0;
    if (s.socketDescriptor() >= 0) {
        ::ioctl(static_cast<int>(s.socketDescriptor()), FIONREAD, &in);
        ::ioctl(static_cast<int>(s.socketDescriptor()), SIOCOUTQNSD, &out);
    }
    return in + out + static_cast<int>(s.bytesToWrite());
}

// The pseudo-terminal: the master is the instrument's end; a second handle on
// the slave only tells how many bytes wait for the port.
class Pty {
  public:
    Pty()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        require(master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0, "a pseudo-terminal");
        slavePath_ = QString::fromLocal8Bit(::ptsname(master_));
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        probe_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_NONBLOCK);
        require(probe_ >= 0, "the slave side");
        termios t{};
        ::tcgetattr(probe_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(probe_, TCSANOW, &t);
    }
    const QString& SlavePath() const { return slavePath_; }
    void Flush()
    {
        ::tcflush(probe_, TCIOFLUSH);
        char buf[4096];
        while (::read(master_, buf, sizeof buf) > 0) {
        }
    }
    QByteArray Read()
    {
        QByteArray out;
        char buf[4096];
        for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0;)
            out.append(buf, n);
        return out;
    }
    void Write(const QByteArray& b)
    {
        qsizetype at = 0;
        for (int tries = 0; at < b.size() && tries < 50; ++tries) {
            const ssize_t n = ::write(master_, b.constData() + at, static_cast<size_t>(b.size() - at));
            if (n > 0) {
                at += n;
                continue;
            }
            if (n < 0 && errno != EAGAIN)
                return;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1); // the port reads meanwhile
        }
    }
    // Bytes written by the instrument that the port has not read, and bytes
    // the port wrote that the instrument has not read.
    int Waiting() const
    {
        int toPort = 0, toInstrument = 0;
        ::ioctl(probe_, FIONREAD, &toPort);
        ::ioctl(master_, FIONREAD, &toInstrument);
        return toPort + toInstrument;
    }

  private:
    int master_ = -1;
    int probe_ = -1;
    QString slavePath_;
};

} // namespace qvfuzz
