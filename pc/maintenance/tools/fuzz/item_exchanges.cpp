// The alias and impedance exchanges fed arbitrary replies: a fake VF tester,
// on a loopback server (TCP) or on the master side of a pseudo-terminal
// (serial), answers each whole request with the next reply of the input's
// script (silence, raw bytes, a reply or frame of any code around input
// bytes, the tester's usual answer, or a closed connection), cut into
// input-chosen segments, then stays silent. On a virtual clock the exchange
// must end: nothing busy, no timer left to fire.
#include "fuzz_peers.h"

#include "clock_timer.h"
#include "link_globals.h"
#include "u_item_exchange.h"

#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <memory>

using qvfuzz::Pumped;
using qvfuzz::require;

namespace {

// Stands in for the window. Edits read back as "v<index>"; writes, progress and messages are only
// checked, so a bad edit index, a text over 40 characters or a negative percent ends the run with
// a failure.
class NullHost : public TItemHost {
  public:
    QString EditText(int index) const override { return QStringLiteral("v%1").arg(index); }
    void SetEditText(int index, const QString& text) override
    {
        require(index >= 0 && index < kAliasCount, "an edit of the window");
        require(text.size() <= 40, "at most 40 characters");
    }
    void ShowMessage(const QString&, const QString&, unsigned) override {}
    void SetProgress(int percent) override { require(percent >= 0, "progress from 0"); }
};

// One scripted answer: What is its kind, Data its bytes, and Cuts the offsets where Data is split
// into separate writes.
struct Reply {
    enum Kind { Silent, Bytes, Usual, Close } What = Silent;
    QByteArray Data;
    std::vector<qsizetype> Cuts;
};

std::deque<Reply> script(qvfuzz::Input& in, bool serial)
{
    std::deque<Reply> out;
    while (!in.empty()) {
        Reply r;
        // Each reply costs one selector byte taken mod 6. Cases 3 and 4 both give the usual
        // answer, so it comes up twice as often as the others; case 0 keeps the default Silent.
        switch (in.u8() % 6) {
        case 0:
            break;
        case 1:
            r.What = Reply::Bytes;
            // Raw bytes, as many as the next byte asks for (0 to 255).
            r.Data = in.take(in.u8());
            break;
        case 2: {
            r.What = Reply::Bytes;
            const std::uint8_t code = in.u8();
            // On serial, the code plus up to 47 input bytes, wrapped by SerialReplyFrame.
            if (serial) {
                QByteArray p(1, char(code));
                p.append(in.take(in.u8() % 48));
                r.Data = qvfuzz::SerialReplyFrame(p);
            } else {
                r.Data.append(char(code));
                // On TCP, the code byte followed by exactly 1 + RemainderLength(code) bytes. When
                // the input runs short, resize pads the rest with zero bytes, so the reply keeps
                // that full length.
                const int n = 1 + TNetReplyReader::RemainderLength(code);
                QByteArray rest = in.take(n);
                rest.resize(n, '\0');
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
        // Zero to three cut offsets follow, one byte each, so a reply is never cut beyond byte
        // 255.
        for (int n = in.u8() % 4; n > 0; --n)
            r.Cuts.push_back(in.u8());
        out.push_back(r);
    }
    return out;
}

QByteArray record(std::uint8_t code)
{
    return ItemTextRecord::Make(code, QStringLiteral("t%1").arg(code)).ToBytes();
}

// Canned TCP answers keyed on the command in body[0], with body[2] as the item code. For example,
// the body 04 xx 07 gets 04 00 followed by record(7); command 8 gets the model and command 5 has
// the code echoed. Any other command gets an empty answer, which is never sent.
QByteArray usualTcp(const QByteArray& body, std::uint8_t model)
{
    const auto c = body.isEmpty() ? 0 : std::uint8_t(body[0]);
    const std::uint8_t code = body.size() > 2 ? std::uint8_t(body[2]) : 0;
    if (c == 8)
        return QByteArray("\x08\x00\x01", 3) + char(model);
    if (c == 4)
        return QByteArray("\x04\x00", 2) + record(code);
    if (c == 5)
        return QByteArray("\x05\x00", 2) + char(code);
    return {};
}

// The serial request is rebuilt from nibbles first, and fewer than 6 bytes gets no answer.
// Otherwise f[4] is the command and f[5] the record index.
QByteArray usualSerial(const QByteArray& wire, std::uint8_t model)
{
    const QByteArray f = qvfuzz::JoinNibbles(wire);
    if (f.size() < 6)
        return {};
    const auto command = std::uint8_t(f[4]);
    if (command == 2)
        return qvfuzz::SerialReplyFrame(QByteArray("\x02\x00", 2) + char(model));
    if (command == 38)
        return qvfuzz::SerialReplyFrame(char(38) + record(std::uint8_t(f[5])));
    if (command == 39)
        return qvfuzz::SerialReplyFrame(QByteArray(1, char(39)));
    return {};
}

// Built once per process: it creates the application and installs the virtual clock, which starts
// at a fixed time so that runs repeat.
struct Desk {
    Desk()
    {
        qvfuzz::application<QApplication>();
        qv::setClock(&clock);
    }
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
};

constexpr auto kStep = std::chrono::milliseconds(50);
constexpr qint64 kQuietBoundMs = 60 * 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // These objects live across inputs: the server listens once, on a port the system picks, and
    // the pseudo-terminal is reused. Each input must therefore leave them empty.
    static Desk desk;
    static NullHost host;
    static QTcpServer server;
    static qvfuzz::Pty pty;
    if (!server.isListening())
        require(server.listen(QHostAddress::LocalHost, 0), "a loopback server");

    qvfuzz::Input in(data, size);
    // Bit 0 picks serial, bit 1 write, bit 2 the SetR exchange, bits 3 and 4 together ProtocolType
    // 8, and bit 5 a model byte from the input. For example, 0x1D gives a serial SetR read under
    // protocol 8, with model 17.
    const std::uint8_t mode = in.u8();
    const bool serial = mode & 1;
    const bool write = mode & 2;
    const bool alias = !(mode & 4);
    ResetLinkState();
    MachineType = 17;
    LinkState = 1;
    ProtocolType = (mode & 0x18) == 0x18 ? 8 : 32;
    const std::uint8_t model = (mode & 0x20) ? in.u8() : MachineType;
    const std::uint8_t selected = in.u8();
    std::deque<Reply> replies = script(in, serial);

    auto aliasEx = std::make_unique<TAliasExchange>(host);
    auto setR = std::make_unique<TSetRExchange>(host);
    setR->Selected = selected;
    std::unique_ptr<QTcpSocket> peer;
    QByteArray requests;
    bool closed = false;

    // Writes Data in pieces at cuts that rise strictly and lie inside the data; other cuts are
    // skipped. For example, 10 bytes with Cuts {4, 2, 7} are written as [0,4), [4,7) and [7,10).
    const auto send = [&](const Reply& r, const std::function<void(const QByteArray&)>& out,
                          const std::function<bool()>& settled) {
        qsizetype at = 0;
        for (const qsizetype cut : r.Cuts) {
            if (cut <= at || cut >= r.Data.size())
                continue;
            out(r.Data.mid(at, cut - at));
            // Between pieces, events are pumped up to 20 times, until settled reports that nothing
            // is left pending.
            for (int i = 0; i < 20 && !settled(); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            at = cut;
        }
        out(r.Data.mid(at));
    };

    QTcpSocket* own = nullptr;
    if (serial) {
        // Flush drops whatever the previous input left in the terminal. Both exchanges point at
        // the slave side, though only one of them is started.
        pty.Flush();
        aliasEx->Port.setDevicePath(pty.SlavePath());
        setR->Port.setDevicePath(pty.SlavePath());
        if (alias)
            aliasEx->StartSerial(write ? TAliasExchange::Mode::Write : TAliasExchange::Mode::Read);
        else
            write ? setR->Write() : setR->Read();
    } else if (alias) {
        // own is set only on TCP; on serial ownPending always reports 0.
        own = &aliasEx->Socket();
        aliasEx->StartTcp(write ? TAliasExchange::Mode::Write : TAliasExchange::Mode::Read,
                          QStringLiteral("127.0.0.1"), server.serverPort());
    } else {
        own = &setR->Socket();
        setR->OpenTcp(QStringLiteral("127.0.0.1"), server.serverPort());
        write ? setR->Write() : setR->Read();
    }

    const auto ownPending = [&] { return own ? qvfuzz::Pending(*own) : 0; };
    const auto tcpSettled = [&] { return (!peer || qvfuzz::Pending(*peer) == 0) && ownPending() == 0; };
    const auto serialSettled = [&] { return pty.Waiting() == 0; };
    const auto ended = [&] {
        // The alias exchange has ended when it is not busy and tmr_Alias has stopped; for SetR
        // only Timer1 counts.
        return alias ? !aliasEx->Busy() && !aliasEx->tmr_Alias.isActive() : !setR->Timer1.isActive();
    };

    qvfuzz::RunUntilEnded(
        desk.clock, kStep, kQuietBoundMs, [] { ClockTimer::FireDue(); }, ended,
        [&] {
            if (serial) {
                const QByteArray got = pty.Read();
                if (got.isEmpty())
                    return Pumped::Nothing;
                requests.append(got);
                bool replied = false;
                // Each whole request uses up one reply. Once the script is empty, requests are
                // taken but not answered; Silent and Close replies send nothing on serial.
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
                // Bytes means input arrived but no reply was due.
                return replied ? Pumped::Replied : Pumped::Bytes;
            }
            // A new connection replaces the peer and starts a fresh request buffer, even after a
            // Close reply, so an exchange that reconnects meets the rest of the script.
            if (QTcpSocket* s = server.nextPendingConnection()) {
                peer.reset(s);
                peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                requests.clear();
                closed = false;
                return Pumped::Bytes;
            }
            if (!peer || closed || peer->bytesAvailable() == 0)
                return Pumped::Nothing;
            requests.append(peer->readAll());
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
                // Close disconnects at once and leaves any later requests in the buffer
                // unanswered.
                if (r.What == Reply::Close) {
                    peer->disconnectFromHost();
                    closed = true;
                    break;
                }
                if (r.What == Reply::Usual)
                    r.Data = usualTcp(body, model);
                // An empty usual answer or an empty Bytes reply sends nothing, but it still used
                // up its place in the script.
                if (!r.Data.isEmpty())
                    send(
                        r,
                        [&](const QByteArray& b) {
                            peer->write(b);
                            peer->flush();
                        },
                        [&] { return qvfuzz::Pending(*peer) + ownPending() == 0; });
            }
            return replied ? Pumped::Replied : Pumped::Bytes;
        },
        serial ? std::function<bool()>(serialSettled) : std::function<bool()>(tcpSettled));
    // The exchanges are destroyed first, and events are then pumped so that whatever their
    // teardown queued runs before the next input.
    aliasEx.reset();
    setR.reset();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    peer.reset();
    // Connections still queued on the server are deleted, so the next input starts with none
    // pending.
    while (QTcpSocket* s = server.nextPendingConnection())
        delete s;
    return 0;
}
