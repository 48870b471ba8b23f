#pragma once
// An LPC2000 controller's serial in-system-programming boot loader, on the
// master side of a pseudo-terminal pair, for the ISP updater's tests and for
// checking it against another host program.
//
// Running its application it answers framed requests like the framed boot
// loader's fake (identity, version) and enters the boot loader on request 16.
// The boot loader: "?" -> "Synchronized\r\n"; the line "Synchronized" and the
// frequency line are echoed and answered "OK"; every command line is echoed
// (switch: "A 0"/"A 1") and answered by a result code: "U" unlock, "P"
// prepare, "E" erase, "W" write to RAM with UU data lines and a decimal
// checksum line after every 20 lines and after the last ("OK", or "RESEND"
// when the sum is wrong or a test forces it), "C" copy RAM to flash (bits
// only cleared, as in NOR flash), "G" go, "J" part ID, "K" boot code version.
// Lines end with LF, with or without CR before it. The flash is 256 KiB of
// 17 sectors: 0-7 and 10-16 of 8 KiB, 8 and 9 of 64 KiB; RAM is 16 KiB at
// 0x40000000, of which the boot loader keeps the first 512 bytes.
#include "link_test_support.h"
#include "transfer_test_support.h"

#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <termios.h>

namespace lpcsim {

// Result codes of the boot loader.
enum Result {
    CmdSuccess = 0,
    InvalidCommand = 1,
    SrcAddrError = 2,
    DstAddrError = 3,
    SrcAddrNotMapped = 4,
    DstAddrNotMapped = 5,
    CountError = 6,
    InvalidSector = 7,
    SectorNotPrepared = 9,
    ParamError = 12,
    CmdLocked = 15,
    InvalidCode = 16,
};

inline constexpr int kFlashBytes = 256 * 1024;
inline constexpr int kSectors = 17;
inline constexpr std::uint32_t kRamStart = 0x40000000;
inline constexpr std::uint32_t kRamBytes = 16 * 1024;
inline constexpr std::uint32_t kRamUserStart = kRamStart + 0x200;
// A part with that flash layout.
inline constexpr std::uint32_t kPartId = 0x0101FF13;

inline int SectorSize(int sector)
{
    return sector == 8 || sector == 9 ? 64 * 1024 : 8 * 1024;
}
inline int SectorStart(int sector)
{
    int start = 0;
    for (int s = 0; s < sector; ++s)
        start += SectorSize(s);
    return start;
}
inline int SectorOf(int address)
{
    for (int s = 0; s < kSectors; ++s)
        if (address < SectorStart(s) + SectorSize(s))
            return s;
    return -1;
}

class LpcIspTarget : public QObject {
  public:
    enum class Mode { Application, AutoBaud, SyncWord, Frequency, Command, Data };

    explicit LpcIspTarget(Mode start = Mode::AutoBaud) : mode(start)
    {
        flash = QByteArray(kFlashBytes, char(0xA5)); // the old program
        ram = QByteArray(int(kRamBytes), '\0');
        prepared.fill(false);
        if (pty.ok())
            slave_ = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios raw{};
        if (slave_ >= 0 && ::tcgetattr(slave_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::cfsetspeed(&raw, B19200);
            ::tcsetattr(slave_, TCSANOW, &raw);
        }
        notifier_ = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { OnRead(); });
    }
    ~LpcIspTarget() override
    {
        if (slave_ >= 0)
            ::close(slave_);
    }
    bool ok() const { return pty.ok() && slave_ >= 0; }
    QString Path() const { return pty.slavePath(); }

    // The ISP text received, split after each LF.
    QList<QByteArray> Lines() const
    {
        QList<QByteArray> out;
        qsizetype from = 0;
        for (qsizetype i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', from)) {
            out << text.mid(from, i + 1 - from);
            from = i + 1;
        }
        if (from < text.size())
            out << text.mid(from);
        return out;
    }
    // The line rate the host set on its end now.
    int Baud() const
    {
        termios t{};
        if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0)
            return 0;
        switch (::cfgetospeed(&t)) {
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return -1;
        }
    }

    // Knobs.
    bool silent = false;            // hears everything, answers nothing
    bool bootLoaderAnswers = true;  // false: only the running program answers
    int answerBaud = 0;             // answers only at this line rate (0: any)
    std::uint8_t model = 42;        // identity reply of the application
    std::uint8_t sixteenReply = 16; // the application's reply to request 16 (16: it enters the boot loader)
    // RESEND for the checksum line that follows this line of that write
    // (writes counted from 0, lines of a write from 1); once each.
    std::vector<std::pair<int, int>> forceResend;
    // Replaces the result of a command line ("G 0 A"); the echo stays.
    std::function<std::optional<QByteArray>(const QByteArray& line)> replyFor;

    // What happened.
    Mode mode;
    QByteArray flash;
    QByteArray ram;
    QByteArray text;                               // every ISP byte received
    std::vector<QByteArray> frames;                // framed requests, logical
    std::vector<std::pair<int, QByteArray>> reads; // line rate and bytes of each read
    std::vector<int> results;                      // result code of each command
    int resends = 0;
    bool echo = true;
    bool unlocked = false;
    bool started = false;
    std::uint32_t startAddress = 0;
    int writes = 0;

    linktest::PtyPair pty;

  private:
    void Reply(const QByteArray& b)
    {
        if (!silent && (bootLoaderAnswers || mode == Mode::Application))
            pty.write(b);
    }

    void OnRead()
    {
        char buf[8192];
        const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
        if (n <= 0)
            return;
        const QByteArray in(buf, int(n));
        reads.emplace_back(Baud(), in);
        if (answerBaud != 0 && Baud() != answerBaud) {
            if (mode != Mode::Application)
                text.append(in); // heard as noise
            return;
        }
        for (const char c : in)
            Feed(c);
    }

    void Feed(char c)
    {
        switch (mode) {
        case Mode::Application:
            frame_.append(c);
            if (c == '\xFE') {
                frames.push_back(transfertest::Unwire(frame_));
                frame_.clear();
                Framed(frames.back());
            }
            return;
        case Mode::AutoBaud:
            text.append(c);
            if (c == '?') {
                Reply("Synchronized\r\n");
                mode = Mode::SyncWord;
                line_.clear();
            }
            return;
        default:
            text.append(c);
            line_.append(c);
            if (c == '\n') {
                const QByteArray raw = std::exchange(line_, {});
                QByteArray content = raw.chopped(1);
                if (content.endsWith('\r'))
                    content.chop(1);
                Line(raw, content);
            }
            return;
        }
    }

    void Framed(const QByteArray& f)
    {
        if (f.size() < 7)
            return;
        const auto command = std::uint8_t(f[6]);
        if (command == 2)
            Reply(transfertest::SerialReply(QByteArray("\x02\x00", 2) + char(model)));
        else if (command == 4)
            Reply(transfertest::SerialReply(QByteArray("\x04\x17", 2)));
        else if (command == 16) {
            Reply(transfertest::SerialReply(QByteArray(1, char(sixteenReply))));
            if (sixteenReply == 16)
                mode = Mode::AutoBaud;
        }
    }

    void Line(const QByteArray& raw, const QByteArray& content)
    {
        switch (mode) {
        case Mode::SyncWord:
            if (content.isEmpty())
                return; // the line end after "?"
            if (content == "?") {
                Reply("Synchronized\r\n");
            } else if (content == "Synchronized") {
                Reply(raw + "OK\r\n");
                mode = Mode::Frequency;
            } else {
                mode = Mode::AutoBaud;
            }
            return;
        case Mode::Frequency: {
            bool ok = false;
            content.toDouble(&ok);
            if (ok) {
                Reply(raw + "OK\r\n");
                mode = Mode::Command;
            }
            return;
        }
        case Mode::Data:
            Data(raw, content);
            return;
        default:
            break;
        }
        if (content.isEmpty())
            return;
        const QByteArray echoed = echo ? raw : QByteArray();
        if (replyFor) {
            if (const std::optional<QByteArray> r = replyFor(content)) {
                Reply(echoed + *r);
                return;
            }
        }
        QByteArray extra;
        const int result = Command(content, &extra);
        results.push_back(result);
        Reply(echoed + QByteArray::number(result) + "\r\n" + extra);
    }

    static bool Number(const QByteArray& t, std::uint32_t* v)
    {
        bool ok = false;
        *v = t.toUInt(&ok);
        return ok;
    }

    int Command(const QByteArray& content, QByteArray* extra)
    {
        const QList<QByteArray> p = content.split(' ');
        const QByteArray& c = p[0];
        std::array<std::uint32_t, 3> a{};
        const auto args = [&](int n) {
            if (p.size() != n + 1)
                return false;
            for (int i = 0; i < n; ++i)
                if (!Number(p[i + 1], &a[std::size_t(i)]))
                    return false;
            return true;
        };
        if (c == "J" && p.size() == 1) {
            *extra = QByteArray::number(kPartId) + "\r\n";
            return CmdSuccess;
        }
        if (c == "K" && p.size() == 1) {
            *extra = "2\r\n1\r\n";
            return CmdSuccess;
        }
        if (c == "A") {
            if (!args(1) || a[0] > 1)
                return ParamError;
            echo = a[0] == 1;
            return CmdSuccess;
        }
        if (c == "U") {
            if (!args(1))
                return ParamError;
            if (a[0] != 23130)
                return InvalidCode;
            unlocked = true;
            return CmdSuccess;
        }
        if (c == "P" || c == "E") {
            if (!args(2))
                return ParamError;
            if (a[0] > a[1] || a[1] >= std::uint32_t(kSectors))
                return InvalidSector;
            if (c == "P") {
                for (std::uint32_t s = a[0]; s <= a[1]; ++s)
                    prepared[s] = true;
                return CmdSuccess;
            }
            if (!unlocked)
                return CmdLocked;
            for (std::uint32_t s = a[0]; s <= a[1]; ++s)
                if (!prepared[s])
                    return SectorNotPrepared;
            for (std::uint32_t s = a[0]; s <= a[1]; ++s)
                flash.replace(SectorStart(int(s)), SectorSize(int(s)),
                              QByteArray(SectorSize(int(s)), char(0xFF)));
            prepared.fill(false);
            return CmdSuccess;
        }
        if (c == "W") {
            if (!args(2))
                return ParamError;
            if (a[0] % 4 != 0)
                return DstAddrError;
            if (a[1] % 4 != 0)
                return CountError;
            if (a[0] < kRamUserStart || a[1] > kRamStart + kRamBytes - a[0])
                return DstAddrNotMapped;
            dataAddress_ = a[0] - kRamStart;
            dataCount_ = int(a[1]);
            dataDone_ = 0;
            groupLines_ = 0;
            group_.clear();
            lineOfWrite_ = 0;
            mode = Mode::Data;
            ++writes;
            return CmdSuccess;
        }
        if (c == "C") {
            if (!args(3))
                return ParamError;
            if (!unlocked)
                return CmdLocked;
            if (a[0] % 256 != 0)
                return DstAddrError;
            if (a[1] % 4 != 0)
                return SrcAddrError;
            if (a[2] != 256 && a[2] != 512 && a[2] != 1024 && a[2] != 4096 && a[2] != 8192)
                return CountError;
            if (a[0] + a[2] > std::uint32_t(kFlashBytes))
                return DstAddrNotMapped;
            if (a[1] < kRamStart || a[1] - kRamStart + a[2] > kRamBytes)
                return SrcAddrNotMapped;
            for (int s = SectorOf(int(a[0])); s <= SectorOf(int(a[0] + a[2] - 1)); ++s)
                if (!prepared[std::size_t(s)])
                    return SectorNotPrepared;
            for (std::uint32_t i = 0; i < a[2]; ++i)
                flash[qsizetype(a[0] + i)] =
                    char(flash[qsizetype(a[0] + i)] & ram[qsizetype(a[1] - kRamStart + i)]);
            prepared.fill(false);
            return CmdSuccess;
        }
        if (c == "G") {
            if (p.size() != 3 || !Number(p[1], &a[0]) || (p[2] != "A" && p[2] != "T"))
                return ParamError;
            if (!unlocked)
                return CmdLocked;
            started = true;
            startAddress = a[0];
            // The new program runs (and speaks the framed protocol again)
            // once this answer is out.
            mode = Mode::Application;
            return CmdSuccess;
        }
        return InvalidCommand;
    }

    void Data(const QByteArray& raw, const QByteArray& content)
    {
        if (echo)
            Reply(raw);
        const bool checksumDue = groupLines_ == 20 || dataDone_ + group_.size() >= dataCount_;
        if (!checksumDue) {
            QByteArray bytes = Decode(content);
            bytes.truncate(dataCount_ - dataDone_ - int(group_.size()));
            group_.append(bytes);
            ++groupLines_;
            ++lineOfWrite_;
            return;
        }
        std::uint32_t sum = 0;
        for (const char b : group_)
            sum += std::uint8_t(b);
        std::uint32_t told = 0;
        const bool ok = Number(content, &told) && told == sum;
        const std::pair<int, int> here{writes - 1, lineOfWrite_};
        const auto forced = std::find(forceResend.begin(), forceResend.end(), here);
        if (!ok || forced != forceResend.end()) {
            if (forced != forceResend.end())
                forceResend.erase(forced);
            ++resends;
            lineOfWrite_ -= groupLines_;
            group_.clear();
            groupLines_ = 0;
            Reply("RESEND\r\n");
            return;
        }
        ram.replace(qsizetype(dataAddress_) + dataDone_, group_.size(), group_);
        dataDone_ += int(group_.size());
        group_.clear();
        groupLines_ = 0;
        Reply("OK\r\n");
        if (dataDone_ >= dataCount_)
            mode = Mode::Command;
    }

    static QByteArray Decode(const QByteArray& line)
    {
        QByteArray out;
        if (line.isEmpty())
            return out;
        const int n = (std::uint8_t(line[0]) - 0x20) & 0x3F;
        const auto v = [&](qsizetype i) {
            return i < line.size() ? (std::uint8_t(line[i]) - 0x20) & 0x3F : 0;
        };
        for (qsizetype i = 1; out.size() < n; i += 4) {
            const int w = v(i) << 18 | v(i + 1) << 12 | v(i + 2) << 6 | v(i + 3);
            out.append(char(w >> 16)).append(char(w >> 8)).append(char(w));
        }
        return out.left(n);
    }

    QSocketNotifier* notifier_;
    int slave_ = -1;
    QByteArray frame_;
    QByteArray line_;
    std::array<bool, kSectors> prepared{};
    std::uint32_t dataAddress_ = 0;
    int dataCount_ = 0;
    int dataDone_ = 0;
    int groupLines_ = 0;
    int lineOfWrite_ = 0;
    QByteArray group_;
};

} // namespace lpcsim
