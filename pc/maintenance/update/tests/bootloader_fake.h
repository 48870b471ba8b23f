#pragma once
// The instrument's boot loader as the framed updater sees it, on the master
// side of a pseudo-terminal pair: every request frame the PC sends (up to its
// FE) is joined back into its logical form, kept, and answered by the script
// (empty: silence). The usual answers: identity, version, and the echo of the
// command byte of 16, 17, 18 and 19.
#include "link_test_support.h"
#include "transfer_test_support.h"

#include <QSocketNotifier>

#include <functional>
#include <vector>

#include <fcntl.h>
#include <termios.h>

namespace bootfake {

class FakeBootLoader : public QObject {
  public:
    using Script = std::function<QByteArray(const QByteArray& logical)>;

    explicit FakeBootLoader(Script script = Usual) : script_(std::move(script))
    {
        // Held open, raw, so that nothing is echoed while the PC's port is closed.
        if (pty.ok())
            slave_ = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios raw{};
        if (slave_ >= 0 && ::tcgetattr(slave_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(slave_, TCSANOW, &raw);
        }
        notifier_ = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { OnRead(); });
    }
    ~FakeBootLoader() override
    {
        if (slave_ >= 0)
            ::close(slave_);
    }
    bool ok() const { return pty.ok() && slave_ >= 0; }
    QString Path() const { return pty.slavePath(); }
    void SetScript(Script script) { script_ = std::move(script); }
    void Send(const QByteArray& wire) { pty.write(wire); }
    // Command bytes of the requests so far.
    std::vector<int> Commands() const
    {
        std::vector<int> out;
        for (const QByteArray& f : frames)
            out.push_back(f.size() > 6 ? std::uint8_t(f[6]) : -1);
        return out;
    }

    // Model 14 (QV4830 in the seed rows), version 2.3, and every update step acknowledged.
    static QByteArray Usual(const QByteArray& logical)
    {
        if (logical.size() < 7)
            return {};
        const auto command = std::uint8_t(logical[6]);
        switch (command) {
        case 2:
            return transfertest::SerialReply(QByteArray("\x02\x00\x0E", 3));
        case 4:
            return transfertest::SerialReply(QByteArray("\x04\x17", 2));
        case 16:
        case 17:
        case 18:
        case 19:
            return transfertest::SerialReply(QByteArray(1, char(command)));
        default:
            return {};
        }
    }

    linktest::PtyPair pty;
    std::vector<QByteArray> frames; // logical
    std::vector<int> wireSizes;

  private:
    void OnRead()
    {
        char buf[8192];
        const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
        if (n <= 0)
            return;
        pending_.append(buf, n);
        for (qsizetype end = pending_.indexOf('\xFE'); end >= 0; end = pending_.indexOf('\xFE')) {
            const QByteArray wire = pending_.left(end + 1);
            pending_.remove(0, end + 1);
            frames.push_back(transfertest::Unwire(wire));
            wireSizes.push_back(int(wire.size()));
            if (script_) {
                const QByteArray reply = script_(frames.back());
                if (!reply.isEmpty())
                    pty.write(reply);
            }
        }
    }

    Script script_;
    QSocketNotifier* notifier_;
    QByteArray pending_;
    int slave_ = -1;
};

} // namespace bootfake
