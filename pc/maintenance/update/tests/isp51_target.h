#pragma once
// An 80C51 target as the ISP updater sees it, on the master side of a
// pseudo-terminal pair. Running its application it answers the framed
// requests 2, 4 and 16 (16 enters the loader). In the loader:
//   "U"        answered "U" when the line runs at the target's baud rate;
//   a record   (":" LL AAAA TT data CC, no line end) echoed at once, then
//              ".\r\n" after its work (the erase takes longer), so that an
//              answer of echo and "." splits where the updater's thresholds do;
//   type 00    programs the 64 KiB flash; type 03 with 07 erases it to FF;
//   type 04    the read-back of [first, last]: its first send is only echoed,
//              a repeat or a following read-back is answered by the line
//              "\r\n" AAAA "=" hex digits "\r\n." (42 characters);
//   other characters are echoed as they come (the two after the last record).
// A record with a wrong checksum is echoed and answered "X\r\n". One read-back
// byte can be spoiled on request. Every unit received is kept, in order.
#include "transfer_test_support.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <optional>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace isp51 {

class Isp51Target : public QObject {
  public:
    explicit Isp51Target(bool inLoader = false) : loader_(inLoader)
    {
        flash = QByteArray(0x10000, '\xFF');
        if (pty.ok())
            slave_ = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios raw{};
        if (slave_ >= 0 && ::tcgetattr(slave_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(slave_, TCSANOW, &raw);
        }
        notifier_ = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { OnRead(); });
        pace_.setInterval(10);
        connect(&pace_, &ClockTimer::timeout, this, [this] { Pace(); });
        pace_.start();
    }
    ~Isp51Target() override
    {
        if (slave_ >= 0)
            ::close(slave_);
    }
    bool ok() const { return pty.ok() && slave_ >= 0; }
    QString Path() const { return pty.slavePath(); }
    bool InLoader() const { return loader_; }
    // As found in boot mode: the loader runs.
    void StartLoader() { loader_ = true; }
    // The line goes away as a removed adapter would.
    void Unplug()
    {
        delete notifier_;
        notifier_ = nullptr;
        if (slave_ >= 0)
            ::close(slave_);
        slave_ = -1;
        pty.closeMaster();
    }
    // Received units: "#16" for a framed request, "U", or a record's text.
    QStringList received;
    // The baud rate of each "U" received.
    std::vector<int> syncBauds;
    QByteArray flash;
    int baud = 19200;     // the rate the loader synchronises at
    bool answer16 = true; // the application answers request 16
    std::optional<int> corruptAddress;
    int eraseMs = 1500;
    int recordMs = 30;
    linktest::PtyPair pty;

  private:
    int LineBaud() const
    {
        termios t{};
        if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0)
            return 0;
        switch (::cfgetispeed(&t)) {
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        default:
            return 1;
        }
    }

    void OnRead()
    {
        char buf[8192];
        const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            loader_ ? LoaderByte(buf[i]) : FramedByte(buf[i]);
    }

    void FramedByte(char c)
    {
        framed_.append(c);
        if (c != '\xFE')
            return;
        const QByteArray logical = transfertest::Unwire(framed_);
        framed_.clear();
        if (logical.size() < 7)
            return;
        const auto command = std::uint8_t(logical[6]);
        received << QStringLiteral("#%1").arg(command);
        if (command == 2)
            pty.write(transfertest::SerialReply(QByteArray("\x02\x00\x14", 3)));
        else if (command == 4)
            pty.write(transfertest::SerialReply(QByteArray("\x04\x17", 2)));
        else if (command == 16 && answer16) {
            pty.write(transfertest::SerialReply(QByteArray(1, char(16))));
            loader_ = true;
        }
    }

    static int Hex(const QByteArray& text, int at) { return text.mid(at, 2).toInt(nullptr, 16); }

    void LoaderByte(char c)
    {
        if (record_.isEmpty() && c != ':') {
            if (c == 'U') {
                received << QStringLiteral("U");
                syncBauds.push_back(LineBaud());
                if (LineBaud() == baud)
                    pty.write("U");
                return;
            }
            pty.write(QByteArray(1, c));
            if (!received.isEmpty())
                received.last() += QLatin1Char(c);
            return;
        }
        record_.append(c);
        if (record_.size() < 3 || record_.size() < 11 + 2 * Hex(record_, 1))
            return;
        const QByteArray r = record_;
        record_.clear();
        Record(r);
    }

    void Record(const QByteArray& r)
    {
        received << QString::fromLatin1(r);
        const int length = Hex(r, 1);
        const int address = Hex(r, 3) * 256 + Hex(r, 5);
        const int type = Hex(r, 7);
        int sum = 0;
        for (int i = 1; i + 1 < r.size(); i += 2)
            sum += Hex(r, i);
        const bool readBack = type == 4 && sum % 256 == 0;
        const bool answerLine = readBack && (r == lastRecord_ || lastType_ == 4);
        lastRecord_ = r;
        lastType_ = type;
        if (answerLine) {
            const int first = Hex(r, 9) * 256 + Hex(r, 11);
            const int last = Hex(r, 13) * 256 + Hex(r, 15);
            QByteArray line = "\r\n" + QByteArray::number(first, 16).rightJustified(4, '0').toUpper() + '=';
            for (int a = first; a <= last && a <= 0xFFFF && a < first + 16; ++a) {
                auto b = std::uint8_t(flash[a]);
                if (corruptAddress == a)
                    b ^= 0x01;
                line += QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
            }
            pty.write(line + "\r\n.");
            return;
        }
        pty.write(r); // the echo
        if (readBack)
            return;
        if (sum % 256 != 0) {
            Answer("X\r\n", recordMs);
            return;
        }
        if (type == 0)
            for (int i = 0; i < length && address + i <= 0xFFFF; ++i)
                flash[address + i] = char(Hex(r, 9 + 2 * i));
        const bool erase = type == 3 && length == 1 && Hex(r, 9) == 7;
        if (erase)
            flash.fill('\xFF');
        Answer(".\r\n", erase ? eraseMs : recordMs);
    }

    // Sent once the work time passed on the program clock, and never sooner
    // than a moment of real time after the echo: the terminal hands bytes on
    // asynchronously, and an echo the updater takes alone must reach it alone.
    void Answer(const QByteArray& bytes, int ms)
    {
        pending_ = bytes;
        due_ = qv::clock().monotonicMs() + ms;
        sinceEcho_.start();
    }
    void Pace()
    {
        if (!pending_.isEmpty() && qv::clock().monotonicMs() >= due_ && sinceEcho_.elapsed() >= 20 &&
            slave_ >= 0)
            pty.write(std::exchange(pending_, {}));
    }

    bool loader_;
    int slave_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray framed_;
    QByteArray record_;
    QByteArray lastRecord_;
    int lastType_ = -1;
    QByteArray pending_;
    qint64 due_ = 0;
    QElapsedTimer sinceEcho_;
    ClockTimer pace_;
};

} // namespace isp51
