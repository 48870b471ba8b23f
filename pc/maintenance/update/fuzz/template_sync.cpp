// The template synchronisation fed arbitrary replies: a fake instrument on a
// loopback server (TCP) or on the master side of a pseudo-terminal (serial)
// answers each whole request with the next reply of the input's script
// (silence, raw bytes, a reply or frame of any code around input bytes, the
// usual answer with an equal or a differing signature, or a closed
// connection), then stays silent. On a virtual clock the comparison and the
// sending must end: the window closed, or nothing left to fire.
#include "fuzz_peers.h"

#include "app_home.h"
#include "clock_timer.h"
#include "link_globals.h"
#include "u_RWTemplate.h"
#include "u_Synchronize.h"
#include "u_upload_net.h"

#include <QApplication>
#include <QDir>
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

// Shows nothing, but aborts the run on any progress outside 0..100 and counts CloseWindow calls,
// which end the run; closes is reset before each input.
class NullHost : public THandheldTransferHost {
  public:
    void SetStatus(const QString&) override {}
    void SetProgress(int percent) override { require(percent >= 0 && percent <= 100, "progress 0..100"); }
    void SetProgressVisible(bool) override {}
    void SetBusyCursor(bool) override {}
    void ShowMessage(const QString&, const QString&, unsigned) override {}
    void TransferIdle() override {}
    void CloseWindow() override { ++closes; }
    int closes = 0;
};

// One scripted reply; Usual and Differing get their data only when answered, built from the
// request they meet.
struct Reply {
    enum Kind { Silent, Bytes, Usual, Differing, Close } What = Silent;
    QByteArray Data;
};

// Reads replies until the input is spent, the selector taken modulo 7; unlike cut answers
// elsewhere, these replies are written whole.
std::deque<Reply> script(qvfuzz::Input& in, bool serial)
{
    std::deque<Reply> out;
    while (!in.empty()) {
        Reply r;
        switch (in.u8() % 7) {
        case 0:
            break;
        case 1:
            r.What = Reply::Bytes;
            r.Data = in.take(in.u8());
            break;
        case 2: {
            r.What = Reply::Bytes;
            const std::uint8_t code = in.u8();
            if (serial) {
                QByteArray p(1, char(code));
                // Serial: the code byte plus up to 47 input bytes, wrapped by SerialReplyFrame.
                p.append(in.take(in.u8() % 48));
                r.Data = qvfuzz::SerialReplyFrame(p);
            } else {
                // TCP: the code is followed by 1 + RemainderLength(code) bytes, zero-padded when
                // the input runs short, so the length is fixed by the code; if RemainderLength
                // gives 2, the reply is 4 bytes.
                const int rest = 1 + TNetReplyReader::RemainderLength(code);
                r.Data = QByteArray(1, char(code)) + in.take(rest);
                r.Data.resize(1 + rest, '\0');
            }
            break;
        }
        case 3:
        case 4:
            r.What = Reply::Usual;
            break;
        case 5:
            r.What = Reply::Differing;
            break;
        case 6:
            r.What = Reply::Close;
            break;
        }
        out.push_back(r);
    }
    return out;
}

// The equal case uses the signature of the template file for the code; the differing case uses
// "0". Both are padded with zeros or cut to kSyncSignatureBytes.
QByteArray signature(int code, bool differing)
{
    QByteArray s = differing ? QByteArray("0") : TemplateSignature(TemplateFileName(code)).toLatin1();
    s.resize(kSyncSignatureBytes, '\0');
    return s;
}

// The instrument's usual answer to a request body (TCP).
QByteArray usualTcp(const QByteArray& body, std::uint8_t model, bool differing)
{
    const auto c = body.isEmpty() ? 0 : std::uint8_t(body[0]);
    if (c == 8)
        return QByteArray("\x08\x00\x01", 3) + char(model);
    // Code 4 with a three-byte body echoes the code and body[1], a zero, then the signature of the
    // template body[2] names.
    if (c == 4 && body.size() == 3)
        return QByteArray(1, 4) + body[1] + '\0' + signature(body[2], differing);
    if (c == 9 || c == 10)
        return QByteArray(1, char(c)) + '\0';
    // Any other request, including an empty body read as code 0, gets nothing, which the caller
    // treats like silence.
    return {};
}

// ... and to a wire frame (serial).
QByteArray usualSerial(const QByteArray& wire, std::uint8_t model, bool differing)
{
    // The frame joined from nibbles must hold at least 5 bytes; the payload lies between its first
    // 4 bytes and its last, so a 7-byte frame gives a 2-byte payload.
    const QByteArray f = qvfuzz::JoinNibbles(wire);
    if (f.size() < 5)
        return {};
    const QByteArray payload = f.mid(4, f.size() - 5);
    if (payload.isEmpty())
        return {};
    // Code 2 gets 2, 0 and the model; 38 with a second byte gets those two bytes and a signature;
    // 41 gets its first 19 bytes back; anything else is echoed whole.
    if (payload[0] == 2)
        return qvfuzz::SerialReplyFrame(QByteArray("\x02\x00", 2) + char(model));
    if (payload[0] == 38 && payload.size() > 1)
        return qvfuzz::SerialReplyFrame(payload.left(2) + signature(payload[1], differing));
    if (payload[0] == 41)
        return qvfuzz::SerialReplyFrame(payload.left(19));
    return qvfuzz::SerialReplyFrame(payload);
}

// Built once per process: copies every shipped template 1 to kSyncTemplates into a temporary
// Template folder, aborting if one is missing, makes that folder the app home and installs the
// virtual clock.
class Desk {
  public:
    Desk()
    {
        qvfuzz::application<QApplication>();
        require(dir_.isValid(), "a temporary folder");
        QDir().mkpath(dir_.filePath(QStringLiteral("Template")));
        for (int slot = 1; slot <= kSyncTemplates; ++slot) {
            const QString name = QStringLiteral("Template/Template%1.ini").arg(slot);
            require(QFile::copy(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/") + name, dir_.filePath(name)),
                    "a shipped template");
        }
        qv::setAppHome(dir_.path());
        qv::setClock(&clock_);
    }
    qv::VirtualClock& Clock() { return clock_; }

  private:
    QTemporaryDir dir_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
};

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
    // Bit 0 picks serial; bits 1 to 3 all set choose protocol 8, else 32; bit 4 takes the reported
    // model from the next byte instead of MachineType 17. Mode 0x1F: serial, protocol 8, model
    // from input.
    const std::uint8_t mode = in.u8();
    const bool serial = mode & 1;
    ResetLinkState();
    MachineType = 17;
    ProtocolType = (mode & 0x0E) == 0x0E ? 8 : 32;
    const std::uint8_t model = (mode & 0x10) ? in.u8() : MachineType;
    std::deque<Reply> replies = script(in, serial);

    host.closes = 0;
    // On the heap so it can be destroyed after Close and before events are pumped and the socket
    // is released.
    auto sync = std::make_unique<TTemplateSync>(host);
    std::unique_ptr<QTcpSocket> instrument;
    QByteArray requests;
    bool closed = false;

    if (serial) {
        pty.Flush();
        sync->Transfer.Port.setDevicePath(pty.SlavePath());
        sync->Transfer.Port.setSettings(QStringLiteral("19200,N,8,1"));
    }
    sync->Start(!serial, QStringLiteral("127.0.0.1"), server.serverPort());

    // Takes the reply by copy, so filling Data leaves the script untouched; Silent and Bytes pass
    // through as scripted.
    const auto answer = [&](Reply r, const QByteArray& request) {
        if (r.What == Reply::Usual || r.What == Reply::Differing) {
            const bool differing = r.What == Reply::Differing;
            r.Data = serial ? usualSerial(request, model, differing) : usualTcp(request, model, differing);
        }
        return r.Data;
    };
    // Serial counts as settled when the terminal holds nothing or the port is closed; TCP when
    // there is no instrument yet or nothing pending on it.
    const auto settled = [&] {
        if (serial)
            return pty.Waiting() == 0 || !sync->Transfer.Port.isOpen();
        return !instrument || qvfuzz::Pending(*instrument) == 0;
    };

    qvfuzz::RunUntilEnded(
        desk.Clock(), kStep, kQuietBoundMs, [] { ClockTimer::FireDue(); },
        [&] { return host.closes > 0 || !sync->Busy(); },
        [&] {
            bool replied = false;
            if (serial) {
                const QByteArray got = pty.Read();
                if (got.isEmpty())
                    return Pumped::Nothing;
                requests.append(got);
                // Each whole request uses one reply; on serial a Close reply has no data and so
                // stays silent, and once the script is spent requests are taken unanswered.
                while (const auto next = qvfuzz::TakeSerialRequest(requests)) {
                    const QByteArray wire = *next;
                    if (replies.empty())
                        continue;
                    const Reply r = replies.front();
                    replies.pop_front();
                    replied = true;
                    const QByteArray b = answer(r, wire);
                    if (!b.isEmpty())
                        pty.Write(b);
                }
                return replied ? Pumped::Replied : Pumped::Bytes;
            }
            if (QTcpSocket* s = server.nextPendingConnection()) {
                instrument.reset(s);
                requests.clear();
                closed = false;
                return Pumped::Bytes;
            }
            if (!instrument || closed || instrument->bytesAvailable() == 0)
                return Pumped::Nothing;
            requests.append(instrument->readAll());
            while (!closed) {
                const auto next = qvfuzz::TakeTcpRequest(requests);
                if (!next)
                    break;
                const QByteArray body = *next;
                if (replies.empty())
                    continue;
                const Reply r = replies.front();
                replies.pop_front();
                replied = true;
                // Requests still buffered after a close wait unanswered until a new connection
                // clears them.
                if (r.What == Reply::Close) {
                    instrument->disconnectFromHost();
                    closed = true;
                    break;
                }
                const QByteArray b = answer(r, body);
                // Empty answers, from Silent or from requests the usual answer does not cover,
                // write nothing.
                if (!b.isEmpty()) {
                    instrument->write(b);
                    instrument->flush();
                }
            }
            return replied ? Pumped::Replied : Pumped::Bytes;
        },
        settled);
    // Close is called however the run ended, including after the window already asked to close.
    sync->Close();
    require(!sync->Busy(), "nothing left to fire once closed");
    sync.reset();
    // Lets queued events run after the sync is gone, then drops the instrument and any connection
    // never picked up.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    instrument.reset();
    while (QTcpSocket* s = server.nextPendingConnection())
        delete s;
    return 0;
}
