// The network upload state machine fed arbitrary replies: a fake instrument
// on a loopback server answers each whole request with the next reply of the
// input's script (silence, raw bytes, a reply of any code at its proper
// length, or a record/event/picture piece), sometimes in two segments, then
// stays silent; it closes the connection on the goodbye request, as the
// handheld does. The upload runs on a virtual clock through its headless host
// and must end. An instrument of another model leaves it Blocked, which waits
// for the user to close the dialog, not for the instrument: that counts as an
// end, and the dialog's close (Stop) follows.
#include "upload_harness.h"

#include "u_upload_net.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <memory>


using namespace uploadfuzz;

namespace {

struct NetReply {
    Reply R;
    qsizetype Split = 0; // 0: one segment
};

std::deque<NetReply> script(qvfuzz::Input& in)
{
    std::deque<NetReply> out;
    while (!in.empty()) {
        NetReply r;
        switch (in.u8() % 4) {
        case 0:
            r.R.Silent = true;
            break;
        case 1:
            r.R.Bytes = in.take(in.u16() % 4096);
            break;
        case 2: {
            const std::uint8_t code = in.u8();
            r.R.Bytes.append(char(code)).append(char(in.u8()));
            QByteArray rest = in.take(TNetReplyReader::RemainderLength(code));
            rest.resize(TNetReplyReader::RemainderLength(code), '\0');
            r.R.Bytes.append(rest);
            break;
        }
        case 3: {
            // {7, 12 or 17, 1, record, piece, length (LE), 1024 data bytes, last, 0}
            static const char kCodes[] = {7, 12, 17};
            r.R.Bytes.append(kCodes[in.u8() % 3]).append(char(1)).append(char(in.u8())).append(char(in.u8()));
            const std::uint16_t length = in.u16();
            r.R.Bytes.append(char(length & 0xFF)).append(char(length >> 8));
            r.R.Bytes.append(in.take(std::min<std::size_t>(length, 1024)));
            r.R.Bytes.resize(6 + 1024, '\0');
            r.R.Bytes.append(char(in.u8() & 1)).append('\0');
            break;
        }
        }
        if (!r.R.Silent && !r.R.Bytes.isEmpty())
            r.Split = in.u8() % r.R.Bytes.size();
        out.push_back(r);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Desk desk;
    static NullHost host;
    static QTcpServer server;
    if (!server.isListening())
        require(server.listen(QHostAddress::LocalHost, 0), "a loopback server");

    qvfuzz::Input in(data, size);
    const std::uint8_t model = in.u8();
    const std::uint8_t protocolChoice = in.u8();
    desk.ResetLink(model, protocolChoice < 250 ? 32 : protocolChoice == 250 ? 8 : 0, 2);
    InstrumentIP = QStringLiteral("127.0.0.1");
    std::deque<NetReply> replies = script(in);

    std::unique_ptr<QTcpSocket> instrument;
    QByteArray requests;
    bool closed = false;
    TNetUpload upload(host);
    upload.Port = server.serverPort();
    upload.Start(upload.ResetUpload());

    const auto send = [&](const QByteArray& bytes) {
        instrument->write(bytes);
        instrument->flush();
    };
    RunUntilEnded(
        desk.Clock(),
        [&] {
            return upload.state() == TNetUpload::State::Blocked ||
                   (!UploadBusy && upload.state() == TNetUpload::State::Idle && !upload.Pausing());
        },
        [&] {
            if (QTcpSocket* s = server.nextPendingConnection()) {
                instrument.reset(s); // a new upload connection replaces the old one
                requests.clear();
                closed = false;
                return Pumped::Bytes;
            }
            if (!instrument || closed || instrument->bytesAvailable() == 0)
                return Pumped::Nothing;
            requests.append(instrument->readAll());
            bool replied = false;
            while (requests.size() >= 4) {
                const int length = std::uint8_t(requests[0]) | std::uint8_t(requests[1]) << 8;
                if (requests.size() < 4 + length)
                    break;
                const QByteArray body = requests.mid(4, length);
                requests.remove(0, 4 + length);
                if (!body.isEmpty() && std::uint8_t(body[0]) == 254) {
                    instrument->disconnectFromHost();
                    closed = true;
                    return Pumped::Replied;
                }
                if (replies.empty())
                    continue;
                const NetReply r = replies.front();
                replies.pop_front();
                replied = true;
                if (r.R.Silent)
                    continue;
                if (r.Split > 0) {
                    send(r.R.Bytes.left(r.Split));
                    for (int i = 0; i < 20 && qvfuzz::Pending(*instrument) + qvfuzz::Pending(upload.Socket()) > 0; ++i)
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                    send(r.R.Bytes.mid(r.Split));
                } else {
                    send(r.R.Bytes);
                }
            }
            return replied ? Pumped::Replied : Pumped::Bytes;
        },
        [&] { return (!instrument || qvfuzz::Pending(*instrument) == 0) && qvfuzz::Pending(upload.Socket()) == 0; });
    upload.Stop();
    require(upload.state() == TNetUpload::State::Idle, "a stopped upload is idle");
    // Let the closes go through before the next input.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    instrument.reset();
    while (QTcpSocket* s = server.nextPendingConnection())
        delete s;
    return 0;
}
