// A whole handheld transfer fed arbitrary replies: a fake handheld, on a
// loopback server (TCP) or on the master side of a pseudo-terminal (serial),
// answers each whole request with the next reply of the input's script
// (silence, raw bytes, a reply or frame of any code around input bytes, the
// handheld's usual answer, or a closed connection), cut into input-chosen
// segments, then stays silent. The transfer of one to three files runs on a
// virtual clock through a host that shows nothing and must end: Idle, with
// nothing left to fire.
#include "fuzz_peers.h"

#include "clock_timer.h"
#include "link_globals.h"
#include "u_commfun.h"
#include "u_handheld_transfer.h"

#include <QApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <deque>
#include <memory>

using qvfuzz::Pumped;
using qvfuzz::require;

namespace {

class NullHost : public THandheldTransferHost {
  public:
    void SetStatus(const QString&) override {}
    void SetProgress(int percent) override { require(percent >= 0 && percent <= 100, "progress 0..100"); }
    void SetProgressVisible(bool) override {}
    void SetBusyCursor(bool) override {}
    void ShowMessage(const QString&, const QString&, unsigned) override {}
    void TransferIdle() override { ++idles; }
    void CloseWindow() override {}
    int idles = 0;
};

// One answer of the fake handheld.
struct Reply {
    enum Kind { Silent, Bytes, Usual, Close } What = Silent;
    QByteArray Data;
    std::vector<qsizetype> Cuts; // segment ends, ascending, inside the reply
};

std::deque<Reply> script(qvfuzz::Input& in, bool serial)
{
    std::deque<Reply> out;
    while (!in.empty()) {
        Reply r;
        switch (in.u8() % 6) {
        case 0:
            break;
        case 1:
            r.What = Reply::Bytes;
            r.Data = in.take(in.u8());
            break;
        case 2: {
            // A reply or frame of any code, the rest from the input.
            r.What = Reply::Bytes;
            const std::uint8_t code = in.u8();
            if (serial) {
                QByteArray p(1, char(code));
                p.append(in.take(in.u8() % 40));
                r.Data = qvfuzz::SerialReplyFrame(p);
            } else {
                r.Data.append(char(code));
                QByteArray rest = in.take(TUpdateReplyReader::ReplyLength(code) - 1);
                rest.resize(TUpdateReplyReader::ReplyLength(code) - 1, '\0');
                r.Data.append(rest);
            }
            break;
        }
        case 3:
        case 4:
            r.What = Reply::Usual;
            break;
        case 5:
            r.What = Reply::Close;
            break;
        }
        for (int n = in.u8() % 4; n > 0; --n)
            r.Cuts.push_back(in.u8());
        out.push_back(r);
    }
    return out;
}

// What the handheld usually answers to a request body (TCP) or a logical
// request frame (serial).
QByteArray usualTcp(const QByteArray& body, std::uint8_t model)
{
    const auto c = body.isEmpty() ? 0 : std::uint8_t(body[0]);
    const char second = body.size() > 1 ? body[1] : '\0';
    if (c == 8)
        return QByteArray("\x08\x00\x01", 3) + char(model);
    if (c == 1)
        return QByteArray(1, '\x01') + (second == 0 ? '\x02' : '\x01');
    if (c == 9 || c == 10)
        return QByteArray(1, char(c)) + '\0';
    return {};
}

QByteArray usualSerial(const QByteArray& wire, std::uint8_t model)
{
    const QByteArray f = qvfuzz::JoinNibbles(wire);
    if (f.size() < 5)
        return {};
    const QByteArray payload = f.mid(4, f.size() - 5);
    if (payload.isEmpty())
        return {};
    if (payload[0] == 2)
        return qvfuzz::SerialReplyFrame(QByteArray("\x02\x00", 2) + char(model));
    if (payload[0] == 16)
        return qvfuzz::SerialReplyFrame(QByteArray("\x10\x10\x10", 3));
    return qvfuzz::SerialReplyFrame(payload);
}

class Desk {
  public:
    Desk()
    {
        qvfuzz::application<QApplication>();
        require(dir_.isValid(), "a temporary folder");
        qv::setClock(&clock_);
    }
    qv::VirtualClock& Clock() { return clock_; }
    QString File(int index, int size)
    {
        const QString path = dir_.filePath(QStringLiteral("f%1.bin").arg(index));
        QFile f(path);
        require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "a file to send");
        f.write(QByteArray(size, char(0x5A)));
        return path;
    }

  private:
    QTemporaryDir dir_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
};

// Long enough for every reply timer with its resends and every pause.
constexpr auto kStep = std::chrono::milliseconds(50);
constexpr qint64 kQuietBoundMs = 2 * 60 * 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Desk desk;
    static NullHost host;
    static QTcpServer server;
    static qvfuzz::Pty pty;
    if (!server.isListening())
        require(server.listen(QHostAddress::LocalHost, 0), "a loopback server");

    qvfuzz::Input in(data, size);
    const std::uint8_t mode = in.u8();
    const bool serial = mode & 1;
    ResetLinkState();
    MachineType = 28;
    ProtocolType = (mode & 0x0E) == 0x0E ? 8 : 32;
    const std::uint8_t model = (mode & 0x10) ? in.u8() : MachineType;
    std::vector<THandheldFile> files;
    for (int n = 1 + in.u8() % 3, i = 0; i < n; ++i) {
        const int bytes = in.u16() % 5000;
        files.push_back({desk.File(i, bytes), QByteArray("f") + QByteArray::number(i) + ".bin", 1, QString(), 500});
    }
    std::deque<Reply> replies = script(in, serial);

    host.idles = 0;
    THandheldTransfer transfer(host, UpdateTransferVariant());
    std::unique_ptr<QTcpSocket> handheld;
    QByteArray requests;
    bool closed = false;

    // Writes the reply in its segments, letting each arrive before the next.
    const auto send = [&](const Reply& r, const std::function<void(const QByteArray&)>& write,
                          const std::function<bool()>& settled) {
        qsizetype at = 0;
        for (const qsizetype cut : r.Cuts) {
            if (cut <= at || cut >= r.Data.size())
                continue;
            write(r.Data.mid(at, cut - at));
            for (int i = 0; i < 20 && !settled(); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            at = cut;
        }
        write(r.Data.mid(at));
    };

    if (serial) {
        pty.Flush();
        transfer.Port.setDevicePath(pty.SlavePath());
        transfer.Port.setSettings(QStringLiteral("19200,N,8,1"));
        transfer.StartSerial(files);
    } else {
        transfer.StartTcp(files, QStringLiteral("127.0.0.1"), server.serverPort());
    }

    // The transfer's own socket, to see what it has not read yet.
    const auto peerPending = [&] {
        const auto* s = transfer.findChild<QTcpSocket*>();
        return s ? qvfuzz::Pending(*s) : 0;
    };
    const auto tcpSettled = [&] { return (!handheld || qvfuzz::Pending(*handheld) == 0) && peerPending() == 0; };
    const auto serialSettled = [&] { return pty.Waiting() == 0 || !transfer.Port.isOpen(); };

    qvfuzz::RunUntilEnded(
        desk.Clock(), kStep, kQuietBoundMs, [] { ClockTimer::FireDue(); },
        [&] { return transfer.state() == THandheldTransfer::State::Idle; },
        [&] {
            if (serial) {
                const QByteArray got = pty.Read();
                if (got.isEmpty())
                    return Pumped::Nothing;
                requests.append(got);
                bool replied = false;
                while (const auto next = qvfuzz::TakeSerialRequest(requests)) {
                    const QByteArray wire = *next;
                    if (replies.empty())
                        continue;
                    Reply r = replies.front();
                    replies.pop_front();
                    replied = true;
                    if (r.What == Reply::Usual)
                        r.Data = usualSerial(wire, model);
                    if (r.What == Reply::Bytes || r.What == Reply::Usual)
                        send(r, [&](const QByteArray& b) { pty.Write(b); }, serialSettled);
                }
                return replied ? Pumped::Replied : Pumped::Bytes;
            }
            if (QTcpSocket* s = server.nextPendingConnection()) {
                handheld.reset(s);
                // A reply cut into segments goes out as cut: the clock runs
                // ahead of real time and must not outrun a held-back segment.
                handheld->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                requests.clear();
                closed = false;
                return Pumped::Bytes;
            }
            if (!handheld || closed || handheld->bytesAvailable() == 0)
                return Pumped::Nothing;
            requests.append(handheld->readAll());
            bool replied = false;
            while (!closed) {
                const auto next = qvfuzz::TakeTcpRequest(requests);
                if (!next)
                    break;
                const QByteArray body = *next;
                if (replies.empty())
                    continue;
                Reply r = replies.front();
                replies.pop_front();
                replied = true;
                if (r.What == Reply::Close) {
                    handheld->disconnectFromHost();
                    closed = true;
                    break;
                }
                if (r.What == Reply::Usual)
                    r.Data = usualTcp(body, model);
                if (!r.Data.isEmpty())
                    send(
                        r,
                        [&](const QByteArray& b) {
                            handheld->write(b);
                            handheld->flush();
                        },
                        [&] { return qvfuzz::Pending(*handheld) + peerPending() == 0; });
            }
            return replied ? Pumped::Replied : Pumped::Bytes;
        },
        serial ? std::function<bool()>(serialSettled) : std::function<bool()>(tcpSettled));
    require(host.idles > 0, "the window hears that the transfer ended");
    require(!transfer.ReplyTimer.isActive(), "no reply is awaited once idle");
    transfer.Stop();
    require(transfer.state() == THandheldTransfer::State::Idle, "a stopped transfer is idle");
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    handheld.reset();
    while (QTcpSocket* s = server.nextPendingConnection())
        delete s;
    return 0;
}
