#pragma once
// Helpers of the link tests: hex texts, bounded waits and a pseudo-terminal pair.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace linktest {

// "FD FF 00" -> bytes.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline std::vector<std::uint8_t> bytes(const char* text)
{
    const QByteArray b = hex(text);
    return {b.begin(), b.end()};
}

inline QString spaced(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

// Runs the event loop until the condition holds or the bound passes.
template <typename Cond> bool waitFor(Cond cond, int msecs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > msecs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The master end stays with the test; the slave's path is what a port opens.
class PtyPair
{
  public:
    PtyPair()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            if (const char* name = ::ptsname(master_))
                slave_ = QString::fromLocal8Bit(name);
        if (master_ >= 0)
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() { closeMaster(); }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0 && !slave_.isEmpty(); }
    const QString& slavePath() const { return slave_; }
    int masterFd() const { return master_; }
    void closeMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

    bool write(const QByteArray& b)
    {
        return ::write(master_, b.constData(), static_cast<size_t>(b.size())) == b.size();
    }
    // Reads until count bytes arrived or the bound passed, running the event
    // loop meanwhile so that the port can send.
    QByteArray read(int count, int msecs = 5000)
    {
        QByteArray out;
        waitFor(
            [&] {
                char buf[4096];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0)
                    out.append(buf, n);
                return out.size() >= count;
            },
            msecs);
        return out;
    }

  private:
    int master_ = -1;
    QString slave_;
};

} // namespace linktest
