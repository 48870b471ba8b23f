// A whole time-slot data fetch fed arbitrary answers: a fake handheld, on a
// loopback server (TCP) or on the master side of a pseudo-terminal (serial),
// answers each whole request with the next answer of the input's script
// (silence, raw bytes, a piece with input-chosen count, last flag and data,
// or a closed connection), cut into input-chosen segments, then stays silent.
// The fetch runs on a virtual clock through a host that shows nothing and
// must end: idle, the output file closed, nothing left to fire.
#include "fuzz_peers.h"

#include "clock_timer.h"
#include "link_globals.h"
#include "u_slotdata.h"

#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <deque>
#include <memory>

using qvfuzz::Pumped;
using qvfuzz::require;

namespace {

// Discards everything the fetch reports except its end: each FetchIdle call bumps idles, which is
// reset to zero before every input, so a count above zero after the run means this fetch went
// idle.
class NullHost : public TSlotDataHost {
  public:
    void SetStatus(const QString&) override {}
    void SetBusyCursor(bool) override {}
    void ShowMessage(const QString&, const QString&, unsigned) override {}
    void FetchIdle() override { ++idles; }
    int idles = 0;
};

// One scripted answer. Silent and Close carry no data; on the serial side only Bytes is written,
// so a Close there behaves like silence.
struct Answer {
    enum Kind { Silent, Bytes, Close } What = Silent;
    QByteArray Data;
    std::vector<qsizetype> Cuts; // segment ends, ascending, inside the answer
};

// A piece: count from the input (often beyond what follows), last flag, some data.
QByteArray piece(qvfuzz::Input& in, bool serial)
{
    // The count runs 0 to 1099, so it can claim more than the at most 1024 data bytes the piece
    // carries.
    const std::uint16_t count = in.u16() % 1100;
    const bool last = in.u8() % 4 == 0;
    const QByteArray data = in.take(in.u8() * 5);
    if (serial) {
        QByteArray p;
        // Serial payload: byte 49, two input bytes, the last flag, the count high byte first, then
        // at most 1024 data bytes; SerialReplyFrame wraps it.
        p.append(char(49)).append(char(in.u8())).append(char(in.u8())).append(char(last ? 1 : 0));
        p.append(char(count >> 8)).append(char(count & 0xFF)).append(data.left(1024));
        return qvfuzz::SerialReplyFrame(p);
    }
    // The TCP piece is always 1032 bytes: byte 0 is 26, the count sits low byte first at 4 and 5,
    // data from 6 zero-padded, the last flag at 1030. A count of 300 gives 0x2C then 0x01.
    QByteArray p(1032, '\0');
    p[0] = 26;
    p[4] = char(count & 0xFF);
    p[5] = char(count >> 8);
    std::memcpy(p.data() + 6, data.constData(), std::size_t(std::min<qsizetype>(data.size(), 1024)));
    p[1030] = last ? 1 : 0;
    return p;
}

// Reads answers until the input is spent; the selector is taken modulo 6, so half the choices give
// a piece, and every answer then reads up to three cuts.
std::deque<Answer> script(qvfuzz::Input& in, bool serial)
{
    std::deque<Answer> out;
    while (!in.empty()) {
        Answer a;
        switch (in.u8() % 6) {
        case 0:
            break;
        case 1:
            a.What = Answer::Bytes;
            a.Data = in.take(in.u8());
            break;
        case 2:
        case 3:
        case 4:
            a.What = Answer::Bytes;
            a.Data = piece(in, serial);
            break;
        case 5:
            a.What = Answer::Close;
            break;
        }
        // Each cut is 0 to 1199 and is neither sorted nor bounded by the answer's size; send skips
        // those that do not fit.
        for (int n = in.u8() % 4; n > 0; --n)
            a.Cuts.push_back(qsizetype(in.u16() % 1200));
        out.push_back(a);
    }
    return out;
}

// Built once per process as a static: starts the application, holds the temporary folder for the
// output file and installs the virtual clock through qv::setClock.
class Desk {
  public:
    Desk()
    {
        qvfuzz::application<QApplication>();
        require(dir_.isValid(), "a temporary folder");
        qv::setClock(&clock_);
    }
    qv::VirtualClock& Clock() { return clock_; }
    QString Output() const { return dir_.filePath(QStringLiteral("slot.dat")); }

  private:
    QTemporaryDir dir_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
};

constexpr auto kStep = std::chrono::milliseconds(50);
// A serial piece waits 60 s, three times repeated.
constexpr qint64 kQuietBoundMs = 5 * 60 * 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // These outlive each input: one application, one loopback server on a system-chosen port, one
    // pseudo-terminal; per-input state is rebuilt below.
    static Desk desk;
    static NullHost host;
    static QTcpServer server;
    static qvfuzz::Pty pty;
    if (!server.isListening())
        require(server.listen(QHostAddress::LocalHost, 0), "a loopback server");

    qvfuzz::Input in(data, size);
    const bool serial = in.u8() & 1;
    ResetLinkState();
    std::deque<Answer> answers = script(in, serial);

    host.idles = 0;
    TSlotDataFetch fetch(host);
    std::unique_ptr<QTcpSocket> handheld;
    QByteArray requests;
    bool closed = false;

    // Writes an answer cut by cut, pumping events up to 20 times between segments until settled
    // reports nothing in flight, so each segment arrives apart from the next.
    const auto send = [&](const Answer& a, const std::function<void(const QByteArray&)>& write,
                          const std::function<bool()>& settled) {
        qsizetype at = 0;
        for (const qsizetype cut : a.Cuts) {
            // Cuts that do not advance or reach the end are skipped: cuts 300, 100, 500 on 400
            // bytes write 0..300, skip 100 and 500, then the last write sends 300..400.
            if (cut <= at || cut >= a.Data.size())
                continue;
            write(a.Data.mid(at, cut - at));
            for (int i = 0; i < 20 && !settled(); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            at = cut;
        }
        write(a.Data.mid(at));
    };

    bool started = false;
    if (serial) {
        pty.Flush();
        fetch.Port.setDevicePath(pty.SlavePath());
        fetch.Port.setSettings(QStringLiteral("19200,N,8,1"));
        started = fetch.StartSerial(desk.Output());
    } else {
        started = fetch.StartTcp(desk.Output(), QStringLiteral("127.0.0.1"), server.serverPort());
    }
    require(started, "the fetch starts");

    // The fetch's own socket, found as its child, to count bytes it has not read yet.
    const auto peerPending = [&] {
        const auto* s = fetch.findChild<QTcpSocket*>();
        return s ? qvfuzz::Pending(*s) : 0;
    };
    const auto tcpSettled = [&] { return (!handheld || qvfuzz::Pending(*handheld) == 0) && peerPending() == 0; };
    const auto serialSettled = [&] { return pty.Waiting() == 0 || !fetch.Port.isOpen(); };

    qvfuzz::RunUntilEnded(
        desk.Clock(), kStep, kQuietBoundMs, [] { ClockTimer::FireDue(); }, [&] { return !fetch.Busy(); },
        [&] {
            // Requests build up across pumps; each whole one taken consumes one answer, and once
            // the script is spent requests are still taken but get no reply.
            if (serial) {
                const QByteArray got = pty.Read();
                if (got.isEmpty())
                    return Pumped::Nothing;
                requests.append(got);
                bool replied = false;
                while (qvfuzz::TakeSerialRequest(requests)) {
                    if (answers.empty())
                        continue;
                    const Answer a = answers.front();
                    answers.pop_front();
                    replied = true;
                    if (a.What == Answer::Bytes)
                        send(a, [&](const QByteArray& b) { pty.Write(b); }, serialSettled);
                }
                return replied ? Pumped::Replied : Pumped::Bytes;
            }
            // A new connection replaces the old handheld and clears the half-read requests and the
            // closed flag.
            if (QTcpSocket* s = server.nextPendingConnection()) {
                handheld.reset(s);
                // Turns off send coalescing so each cut segment leaves as written.
                handheld->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                requests.clear();
                closed = false;
                return Pumped::Bytes;
            }
            if (!handheld || closed || handheld->bytesAvailable() == 0)
                return Pumped::Nothing;
            requests.append(handheld->readAll());
            bool replied = false;
            while (!closed && qvfuzz::TakeTcpRequest(requests)) {
                if (answers.empty())
                    continue;
                const Answer a = answers.front();
                answers.pop_front();
                replied = true;
                if (a.What == Answer::Close) {
                    handheld->disconnectFromHost();
                    closed = true;
                    break;
                }
                // Silent answers have no data: they use up a request and send nothing.
                if (!a.Data.isEmpty())
                    send(
                        a,
                        [&](const QByteArray& b) {
                            handheld->write(b);
                            handheld->flush();
                        },
                        [&] { return qvfuzz::Pending(*handheld) + peerPending() == 0; });
            }
            return replied ? Pumped::Replied : Pumped::Bytes;
        },
        serial ? std::function<bool()>(serialSettled) : std::function<bool()>(tcpSettled));
    require(host.idles > 0, "the window hears that the fetch ended");
    require(!fetch.OutputOpen(), "the output file is closed once the fetch ends");
    require(!fetch.ReplyTimer.isActive(), "no reply is awaited once idle");
    fetch.Stop();
    require(!fetch.Busy(), "a stopped fetch is idle");
    // Lets queued events run before the fetch goes out of scope and the next input reuses the
    // server and terminal.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Drops this input's handheld and any connection never picked up, so the next input's first
    // pending connection is its own.
    handheld.reset();
    while (QTcpSocket* s = server.nextPendingConnection())
        delete s;
    return 0;
}
