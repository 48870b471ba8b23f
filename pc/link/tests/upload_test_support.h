#pragma once
// Helpers of the upload tests: a scripted handheld that answers the serial
// framed link on a pseudo-terminal and the network link on a loopback server,
// and a fixture with the upload dialog on a fresh database and a virtual clock.
#include "link_test_support.h"
#include "parse_test_support.h"

#include "message_box.h"
#include "serial_ports.h"
#include "u_commfun.h"
#include "u_upload_areas.h"
#include "u_upload_net.h"
#include "u_upload_result.h"
#include "u_upload_serial.h"

#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace uploadtest {

// Stands in for the desktop's viewer: keeps the addresses it is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    Q_INVOKABLE void open(const QUrl& url) { urls << url; }
    QList<QUrl> urls;
};

using Bytes = std::vector<std::uint8_t>;

// The bytes a text of hexadecimal digits spells ("680C0C68").
inline Bytes HexBytes(std::string_view hex)
{
    const QByteArray b = QByteArray::fromHex(QByteArray(hex.data(), static_cast<qsizetype>(hex.size())));
    return {b.begin(), b.end()};
}

// The records and event lists a handheld holds, and how it cuts them into pieces.
struct Handheld {
    std::uint8_t model = 34;
    std::vector<Bytes> records;
    std::vector<Bytes> events;

    // Piece `piece` of a buffer: at most 1024 bytes, and whether it is the last.
    static std::pair<Bytes, bool> Piece(const Bytes& buffer, int piece)
    {
        const std::size_t from = std::min(buffer.size(), static_cast<std::size_t>(piece) * 1024);
        const std::size_t to = std::min(buffer.size(), from + 1024);
        return {Bytes(buffer.begin() + static_cast<long>(from), buffer.begin() + static_cast<long>(to)),
                to == buffer.size()};
    }
};

// Three handheld records named "Line 1".."Line 3", each with an event list;
// the second one's is longer than one piece.
inline Handheld ThreeRecords(std::uint8_t model = 34)
{
    Handheld h;
    h.model = model;
    for (int i = 1; i <= 3; ++i) {
        h.records.push_back(
            parsetest::handheldRecord(QByteArray("Line ") + QByteArray::number(i), 0, std::uint8_t(i))
                .bytes());
        parsetest::EventList list;
        const int entries = i == 2 ? 120 : i; // 120 entries of 10 bytes need two pieces
        for (int e = 0; e < entries; ++e)
            list.entry(0xFE, {11, 3, 5, 12, std::uint8_t(e % 60), std::uint8_t(e / 60)}, 0, 0, 0);
        h.events.push_back(list.bytes());
    }
    return h;
}

// ---- Serial link ----

// One logical frame as the handheld sends it (bytes 2-3 FF FF), in wire form.
inline QByteArray SerialFrame(const Bytes& commandAndData, bool goodChecksum = true)
{
    Bytes f = {0xFD,
               0xFF,
               0xFF,
               0xFF,
               std::uint8_t(commandAndData.size() >> 8),
               std::uint8_t(commandAndData.size() & 0xFF)};
    f.insert(f.end(), commandAndData.begin(), commandAndData.end());
    unsigned sum = 0;
    for (std::size_t i = 1; i < f.size(); ++i)
        sum += f[i];
    f.push_back(std::uint8_t(sum + (goodChecksum ? 0 : 1)));
    QByteArray wire;
    wire.append(char(f[0])).append(char(f[1]));
    for (std::size_t i = 2; i < f.size(); ++i)
        wire.append(char(f[i] >> 4)).append(char(f[i] & 0x0F));
    wire.append(char(0xFE));
    return wire;
}

// A piece reply of command 33 or 34: {cmd, record, piece, last, length (BE), 1024 data bytes}.
inline QByteArray SerialPiece(std::uint8_t command, std::uint8_t record, std::uint8_t piece,
                              const Bytes& data, bool last,
                              std::optional<std::uint16_t> claimedLength = std::nullopt)
{
    const std::uint16_t length = claimedLength.value_or(std::uint16_t(data.size()));
    Bytes body = {command,
                  record,
                  piece,
                  std::uint8_t(last ? 1 : 0),
                  std::uint8_t(length >> 8),
                  std::uint8_t(length & 0xFF)};
    body.insert(body.end(), data.begin(), data.end());
    body.resize(6 + 1024, 0);
    return SerialFrame(body);
}

struct SerialRequest {
    std::uint8_t command = 0;
    std::uint8_t record = 0; // offset 7
    std::uint8_t piece = 0;  // offset 8
};

// A handheld on the master side of a pseudo-terminal. `answer` may replace
// the handheld's own replies: it returns the wire bytes to send, an empty
// array to stay silent, or nullopt to answer as the handheld does.
class SerialInstrument {
  public:
    using Answer = std::function<std::optional<QByteArray>(const SerialRequest&, int index)>;

    linktest::PtyPair pty;
    Handheld data;
    std::vector<SerialRequest> requests;
    Answer answer;

    // Reads what the PC sent and answers every whole request.
    void Pump()
    {
        buffer_.append(pty.read(1 << 20, 0));
        for (qsizetype end; (end = buffer_.indexOf(char(0xFE))) >= 0;) {
            const QByteArray wire = buffer_.left(end + 1);
            buffer_.remove(0, end + 1);
            if (wire.size() < 11 || std::uint8_t(wire[0]) != 0xFD)
                continue;
            // Offsets 2.. travel as nibble pairs; 6 is the command, 7 and 8 its first data bytes.
            auto at = [&](int k) {
                const int i = 2 + 2 * (k - 2);
                return i + 1 < wire.size() ? std::uint8_t((wire[i] << 4) | (wire[i + 1] & 0x0F))
                                           : std::uint8_t(0);
            };
            const SerialRequest r{at(6), at(7), at(8)};
            requests.push_back(r);
            std::optional<QByteArray> reply;
            if (answer)
                reply = answer(r, int(requests.size()) - 1);
            if (!reply)
                reply = Reply(r);
            if (!reply->isEmpty())
                pty.write(*reply);
        }
    }

    QByteArray Reply(const SerialRequest& r) const
    {
        switch (r.command) {
        case 3:
            return SerialFrame({3, data.model});
        case 4:
            return SerialFrame({4, 0, 1, 0, 0});
        case 32:
            return SerialFrame({32, std::uint8_t(data.records.size())});
        case 33:
        case 34: {
            const auto& buffers = r.command == 33 ? data.records : data.events;
            if (r.record >= buffers.size())
                return SerialFrame({1, 0});
            const auto [piece, last] = Handheld::Piece(buffers[r.record], r.piece);
            return SerialPiece(r.command, r.record, r.piece, piece, last);
        }
        default:
            return SerialFrame({1, 0});
        }
    }

    // "3 4 32 33:0:0 ..." of the requests so far.
    QString Log() const
    {
        QStringList parts;
        for (const SerialRequest& r : requests)
            parts << (r.command == 33 || r.command == 34
                          ? QStringLiteral("%1:%2:%3").arg(r.command).arg(r.record).arg(r.piece)
                          : QString::number(r.command));
        return parts.join(' ');
    }

  private:
    QByteArray buffer_;
};

// ---- Network link ----

// A handheld's TCP server on a free loopback port. `answer` may replace the
// handheld's replies with segments of its own (empty: stay silent).
class NetInstrument {
  public:
    using Answer = std::function<std::optional<std::vector<QByteArray>>(const QByteArray& body, int index)>;

    Handheld data;
    // Every request as it arrived, length prefix included.
    std::vector<QByteArray> requests;
    Answer answer;
    // Cuts every reply into this many segments (the first holds one byte).
    int segments = 1;
    bool closeOnGoodbye = true;

    NetInstrument()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // Small segments go out at once instead of waiting to be joined.
                s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                client_.reset(s);
            }
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    bool Connected() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }
    void Close()
    {
        if (client_)
            client_->disconnectFromHost();
    }

    // Reads whole requests and answers them; sends at most one queued segment
    // per call, so that each arrives on its own.
    void Pump()
    {
        if (client_ && client_->bytesAvailable() > 0)
            buffer_.append(client_->readAll());
        while (buffer_.size() >= 4) {
            const int length = std::uint8_t(buffer_[0]) | std::uint8_t(buffer_[1]) << 8;
            if (buffer_.size() < 4 + length)
                break;
            const QByteArray request = buffer_.left(4 + length);
            buffer_.remove(0, 4 + length);
            requests.push_back(request);
            Respond(request.mid(4));
        }
        if (!queue_.empty() && client_) {
            client_->write(queue_.front());
            client_->flush();
            queue_.pop_front();
        }
    }

    QByteArray Reply(const QByteArray& body) const
    {
        const auto b = [](std::initializer_list<int> v) {
            QByteArray out;
            for (int x : v)
                out.append(char(x));
            return out;
        };
        const std::uint8_t command = std::uint8_t(body[0]);
        switch (command) {
        case 8:
            return b({8, body[1], 1, data.model});
        case 11:
            return b({11, body[1], 10});
        case 6:
            return b({6, 1, int(data.records.size() & 0xFF), int(data.records.size() >> 8)});
        case 7:
        case 12:
            return Piece(command, std::uint8_t(body[2]), std::uint8_t(body[3]));
        default:
            return b({255, 0}) + QByteArray(41, '\0');
        }
    }

    QByteArray Piece(std::uint8_t command, std::uint8_t record, std::uint8_t piece,
                     std::optional<std::uint16_t> claimedLength = std::nullopt) const
    {
        const auto& buffers = command == 7 ? data.records : data.events;
        const auto [bytes, last] = Handheld::Piece(buffers.at(record), piece);
        const std::uint16_t length = claimedLength.value_or(std::uint16_t(bytes.size()));
        QByteArray out;
        out.append(char(command)).append(char(1)).append(char(record)).append(char(piece));
        out.append(char(length & 0xFF)).append(char(length >> 8));
        out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        out.append(QByteArray(1024 - qsizetype(bytes.size()), '\0'));
        out.append(char(last ? 1 : 0)).append('\0');
        return out;
    }

    // The requests as spaced hex, joined by " | ".
    QString Log() const
    {
        QStringList out;
        for (const QByteArray& r : requests)
            out << linktest::spaced(r);
        return out.join(QStringLiteral(" | "));
    }
    QString LastRequest() const { return requests.empty() ? QString() : linktest::spaced(requests.back()); }
    // Whether bytes of a request that Pump has not taken yet are here, or come within `ms`.
    bool RequestArrives(int ms)
    {
        return client_ && (client_->bytesAvailable() > 0 || client_->waitForReadyRead(ms));
    }

  private:
    void Respond(const QByteArray& body)
    {
        std::optional<std::vector<QByteArray>> reply;
        if (answer)
            reply = answer(body, int(requests.size()) - 1);
        if (!reply) {
            if (std::uint8_t(body[0]) == 254) {
                if (closeOnGoodbye)
                    Close();
                return;
            }
            reply = Split(Reply(body));
        }
        for (const QByteArray& s : *reply)
            queue_.push_back(s);
    }

    std::vector<QByteArray> Split(const QByteArray& reply) const
    {
        if (segments <= 1 || reply.size() < 2)
            return {reply};
        std::vector<QByteArray> out{reply.left(1)};
        const qsizetype rest = reply.size() - 1,
                        step = std::max<qsizetype>(1, (rest + segments - 2) / (segments - 1));
        for (qsizetype at = 1; at < reply.size(); at += step)
            out.push_back(reply.mid(at, step));
        return out;
    }

    QTcpServer server_;
    std::unique_ptr<QTcpSocket> client_;
    QByteArray buffer_;
    std::deque<QByteArray> queue_;
};

// ---- Fixture ----

// The upload dialog on a fresh database, connected to a handheld of model 34.
class UploadTest : public parsetest::ParseTest {
  protected:
    void SetUp() override
    {
        ParseTest::SetUp();
        ASSERT_TRUE(serial.pty.ok());
        ProtocolType = 32;
        OemFactoryNo = 0;
        ComPortNo = 3;
        ConnectType = 0;
        InstrumentIP = QStringLiteral("127.0.0.1");
        ByteOrder = 0;
        qv::setSerialPortTable(std::map<int, QString>{{3, serial.pty.slavePath()}});
        TMscomm_global::ResetReceive();
    }
    void TearDown() override
    {
        form.reset();
        qv::setSerialPortTable(std::nullopt);
        RecordSlots.Reset();
        GraphSlots.Reset();
        UploadBusy = false;
        ProtocolType = 0;
        ConnectType = 0;
        InstrumentIP.clear();
        LinkState = 0;
        ParseTest::TearDown();
    }

    Tfrm_upload_result& Form()
    {
        if (!form)
            form = std::make_unique<Tfrm_upload_result>(nullptr, net.Port());
        return *form;
    }

    // Runs the event loop and both instruments until the condition holds. The
    // virtual clock moves only during the upload's pauses, or always when
    // time-outs are wanted.
    template <typename Cond> bool RunUntil(Cond cond, bool letTimeOut = false)
    {
        return linktest::waitFor(
            [&] {
                serial.Pump();
                net.Pump();
                if (cond())
                    return true;
                const bool pausing = form && (form->Serial->Pausing() || form->Net->Pausing());
                if (letTimeOut || pausing)
                    clock.advance(std::chrono::milliseconds(pausing ? 100 : 50));
                return false;
            },
            20000);
    }
    // Starts an upload and runs it until the dialog is no longer busy.
    bool Upload(bool letTimeOut = false)
    {
        Form().btn_Upload->click();
        if (!RunUntil([&] { return !UploadBusy && form->btn_Upload->isEnabled(); }, letTimeOut))
            return false;
        // The instrument has read everything once the connection is closed.
        return ConnectType != 2 || RunUntil([&] { return !net.Connected(); });
    }
    QStringList Memo() { return Form().mem_save_result->toPlainText().split('\n', Qt::SkipEmptyParts); }
    // The record names the dialog lists, in its order.
    QStringList Listed()
    {
        QStringList out;
        if (QTreeWidgetItem* root = Form().TreeV_Show_name->topLevelItem(0))
            for (int i = 0; i < root->childCount(); ++i)
                out << root->child(i)->text(0);
        return out;
    }
    QStringList Boxes() const
    {
        QStringList out;
        for (const qv::MessageRequest& m : boxes.shown)
            out << m.text;
        return out;
    }

    SerialInstrument serial;
    NetInstrument net;
    qv::MessageRecorder boxes;
    std::unique_ptr<Tfrm_upload_result> form;
};

} // namespace uploadtest
