/*
 * Carries PC requests over a serial line in frames: a 0xFD start byte and a raw 0xFF, then every
 * logical byte (two 0xFF, a big-endian payload length, the payload and an 8-bit sum) as two
 * nibbles, then a 0xFE end byte. OnReceive collects bytes into m_rx up to an end byte, and
 * frameEnded drops the frame or decodes it in place. Dispatch then hands the bytes after the
 * command code to that command's handler, which answers with SendFrame or a NAK frame. Record,
 * event and timeslot data are paged through m_transfer, and file pieces go to m_upload in order.
 */
#include "SerialLinkProtocol.h"

#include "DbAccess.h"
#include "Reboot.h"
#include "cp1251.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>

namespace {

Q_LOGGING_CATEGORY(lcLink, "hh.pclink.serial")

constexpr std::uint8_t kStart = 0xFD;
constexpr std::uint8_t kEnd = 0xFE;
// The start byte, the raw 0xFF and the four header bytes, so the command code sits at logical
// offset 6.
constexpr std::size_t kHeaderSize = 6;      // logical bytes before the payload
// Two raw bytes, 2*(4 header + 1 command + 1 sum) nibbles and the end byte: 2 + 12 + 1 = 15.
constexpr std::size_t kMinRequestWire = 15; // a frame with a command code and no data
constexpr std::chrono::milliseconds kSerialRebootDelay{1500};

struct SerialCommand {
    enum : std::uint8_t {
        kNak = 1,
        kQueryModel = 2,
        kQueryModelShort = 3,
        kIdentify = 4,
        kWriteSerialNumber = 7,
        kReadSerialNumber = 8,
        kCloseDatabase = 16,
        kRecordCount = 32,
        kRecordData = 33,
        kEventData = 34,
        kFileUpload = 41,
        kFinishUpdate = 48,
        kTimeslotData = 49,
    };
};

// The file piece of command 41, in its data.
constexpr std::size_t kPieceNameWidth = 15;
constexpr std::size_t kPieceLastFlag = 15;
constexpr std::size_t kPieceNumber = 16;
constexpr std::size_t kPieceLength = 18;
constexpr std::size_t kPieceData = 20;

} // namespace

CSerialLinkProtocol::CSerialLinkProtocol() = default;

CSerialLinkProtocol::~CSerialLinkProtocol()
{
    Close(); // before the receive operation is gone
}

// ---------------------------------------------------------------------------
// Frames

std::size_t CSerialLinkProtocol::EncodeFrame(std::uint8_t* out, const std::uint8_t* payload, std::size_t n)
{
    // A payload of n bytes takes 2n + 13 wire bytes; returning 0 tells SendFrame that it was too
    // long.
    if (n > kMaxPayload)
        return 0;
    std::size_t at = 0;
    // The sum starts from the raw byte 1 and adds every logical byte after it, modulo 256, which
    // is how DecodeFrame checks it.
    std::uint8_t sum = 0xFF; // byte 1
    const auto nibbles = [&](std::uint8_t b) {
        out[at++] = b >> 4;
        out[at++] = b & 0x0F;
    };
    out[at++] = kStart;
    out[at++] = 0xFF;
    // For example, n = 3 gives the header FF FF 00 03, sent as 0F 0F 0F 0F 00 00 00 03.
    const std::uint8_t head[] = {0xFF, 0xFF, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
    for (std::uint8_t b : head) {
        sum = static_cast<std::uint8_t>(sum + b);
        nibbles(b);
    }
    for (std::size_t i = 0; i < n; ++i) {
        sum = static_cast<std::uint8_t>(sum + payload[i]);
        nibbles(payload[i]);
    }
    nibbles(sum);
    out[at++] = kEnd;
    return at;
}

int CSerialLinkProtocol::SendFrame(const std::uint8_t* payload, std::size_t n)
{
    const std::size_t length = EncodeFrame(m_tx.data(), payload, n);
    if (length < 1) {
        qCWarning(lcLink) << "a reply of" << n << "bytes is too long to send";
        return 0;
    }
    return Send(m_tx.data(), length);
}

void CSerialLinkProtocol::SendNak(std::uint8_t code)
{
    const std::uint8_t payload[] = {SerialCommand::kNak, code};
    SendFrame(payload, sizeof payload);
}

std::size_t CSerialLinkProtocol::DecodeFrame(std::uint8_t* bytes, std::size_t k)
{
    if (k < kMinRequestWire || bytes[k - 1] != kEnd || bytes[0] != kStart || bytes[1] != 0xFF) {
        SendNak(kNakBadFrame);
        return 0;
    }
    // Decodes in place: logical byte i comes from wire bytes 2i-2 and 2i-1, which lie at or after
    // i, so no pair is overwritten before it is read. For k = 15, p = 6, and logical bytes 2-5 are
    // the header, 6 the command and 7 the checksum.
    const std::size_t p = (k - 3) / 2; // nibble pairs
    for (std::size_t i = 2; i <= p + 1; ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes[2 * i - 2] << 4 | bytes[2 * i - 1]);
    // Sums byte 1 through payload byte p, as EncodeFrame did.
    std::uint8_t sum = bytes[1];
    for (std::size_t i = 2; i <= p; ++i)
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    if (sum != bytes[p + 1]) {
        SendNak(kNakChecksum);
        return 0;
    }
    // The end byte moves to p + 2 and the leftover nibble bytes are zeroed; the returned length is
    // the offset of that end byte.
    bytes[p + 2] = kEnd;
    std::fill(bytes + p + 3, bytes + k, 0);
    return p + 2;
}

void CSerialLinkProtocol::OnReceive(const std::uint8_t* bytes, std::size_t count)
{
    // A frame may come in several blocks, and a block may end one frame and
    // start the next: every end byte closes the frame collected so far. A
    // start byte only ever begins a frame, so it drops whatever came before
    // it (line noise, a frame cut short when the PC gave up on it).
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t b = bytes[i];
        if (b == kStart) {
            m_discarding = false;
            m_rxCount = 0;
        } else if (m_discarding) {
            // The rest of an overlong frame is skipped up to its end.
            m_discarding = b != kEnd;
            continue;
        }
        // A frame that fills m_rx without an end byte is refused, and its remaining bytes are
        // skipped up to an end byte or a new start byte.
        if (m_rxCount == m_rx.size()) {
            qCWarning(lcLink) << "a frame overran the receive buffer";
            m_rxCount = 0;
            SendNak(kNakBadFrame);
            m_discarding = b != kEnd; // b is no start byte: that began a new frame above
            continue;
        }
        // Each frame starts from a cleared buffer, so nothing of an earlier, longer frame remains
        // after it.
        if (m_rxCount == 0)
            m_rx.fill(0);
        m_rx[m_rxCount++] = b;
        if (b == kEnd)
            frameEnded();
    }
}

void CSerialLinkProtocol::frameEnded()
{
    const std::size_t k = std::exchange(m_rxCount, 0);
    if (QueuedWrites() >= kMaxQueuedWrites) {
        // The PC reads none of the replies: this request goes unanswered, as
        // if lost on the line, and the PC repeats it once it reads again.
        if (m_droppedRequests.fetch_add(1) % 1000 == 0)
            qCWarning(lcLink) << "the PC reads no replies:" << m_droppedRequests.load()
                              << "requests dropped so far";
        return;
    }
    if (k > kMaxRequestWire) {
        SendNak(kNakBadFrame);
        return;
    }
    const std::size_t length = DecodeFrame(m_rx.data(), k);
    if (length != 0)
        Dispatch(m_rx.data(), length);
}

int CSerialLinkProtocol::Dispatch(const std::uint8_t* frame, std::size_t length)
{
    // length is the offset of the end byte; the checksum sits just before it.
    const Request r{frame + kHeaderSize + 1, length - kHeaderSize - 2};
    // Returns 1 for a known command, whose handler sends its own reply or NAK, and 0 after
    // refusing an unknown one.
    switch (frame[kHeaderSize]) {
    case SerialCommand::kQueryModel:
        OnQueryModel(r);
        return 1;
    case SerialCommand::kQueryModelShort:
        OnQueryModelShort(r);
        return 1;
    case SerialCommand::kIdentify:
        OnIdentify(r);
        return 1;
    case SerialCommand::kWriteSerialNumber:
        OnWriteSerialNumber(r);
        return 1;
    case SerialCommand::kReadSerialNumber:
        OnReadSerialNumber(r);
        return 1;
    case SerialCommand::kCloseDatabase:
        OnCloseDatabase(r);
        return 1;
    case SerialCommand::kRecordCount:
        OnRecordCount(r);
        return 1;
    case SerialCommand::kRecordData:
        OnRecordData(r);
        return 1;
    case SerialCommand::kEventData:
        OnEventData(r);
        return 1;
    case SerialCommand::kFileUpload:
        OnFileUpload(r);
        return 1;
    case SerialCommand::kFinishUpdate:
        OnFinishUpdate(r);
        return 1;
    case SerialCommand::kTimeslotData:
        OnTimeslotData(r);
        return 1;
    default:
        SendNak(kNakBadFrame);
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Hexadecimal texts of the serial number

int CSerialLinkProtocol::HexDigitValue(char& c)
{
    // Turns c in place into its value 0-15 and returns 1; any other character is left unchanged
    // and gives 0.
    if (c >= '0' && c <= '9')
        c = static_cast<char>(c - '0');
    else if (c >= 'A' && c <= 'F')
        c = static_cast<char>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
        c = static_cast<char>(c - 'a' + 10);
    else
        return 0;
    return 1;
}

std::uint32_t CSerialLinkProtocol::HexTextToValue(const QByteArray& text)
{
    const QByteArray digits = text.size() > 8 ? text.right(8) : text;
    const auto length = static_cast<int>(digits.size());
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) {
        char c = digits[i];
        if (!HexDigitValue(c))
            break;
        // Each digit is weighted by its place in the whole text, and the first non-hex character
        // ends the loop: "1A" gives 1*16 + 10 = 26, and "1G" gives 16.
        value += static_cast<std::uint32_t>(c) << (4 * (length - 1 - i));
    }
    return value;
}

// ---------------------------------------------------------------------------
// Commands

void CSerialLinkProtocol::reply(std::initializer_list<std::uint8_t> bytes)
{
    SendFrame(bytes.begin(), bytes.size());
}

void CSerialLinkProtocol::refuse(const QString& why)
{
    qCWarning(lcLink).noquote() << "request refused:" << why;
    SendNak(kNakBadFrame);
}

void CSerialLinkProtocol::sendData(std::array<std::uint8_t, kDataReplySize>& payload, const Request& r,
                                   std::size_t n, bool last)
{
    // Bytes 1-2 echo the request's first two data bytes (0 where it had fewer), byte 3 flags the
    // last piece and bytes 4-5 hold n, high byte first. The full kDataReplySize payload is sent
    // whatever n is.
    payload[1] = r.size > 0 ? r.data[0] : 0;
    payload[2] = r.size > 1 ? r.data[1] : 0;
    payload[3] = last ? 1 : 0;
    payload[4] = static_cast<std::uint8_t>(n >> 8);
    payload[5] = static_cast<std::uint8_t>(n);
    SendFrame(payload.data(), payload.size());
}

void CSerialLinkProtocol::OnQueryModel(const Request&)
{
    int model = 0;
    QString error;
    if (!ReadControlIdModel(model, &error))
        return refuse(error);
    // The model goes out as one byte, so only its low 8 bits reach the PC.
    reply({SerialCommand::kQueryModel, 1, static_cast<std::uint8_t>(model)});
}

void CSerialLinkProtocol::OnQueryModelShort(const Request&)
{
    int model = 0;
    QString error;
    if (!ReadControlIdModel(model, &error))
        return refuse(error);
    reply({SerialCommand::kQueryModelShort, static_cast<std::uint8_t>(model)});
}

void CSerialLinkProtocol::OnIdentify(const Request&)
{
    reply({SerialCommand::kIdentify, 0, 1, 0, 0});
}

void CSerialLinkProtocol::OnWriteSerialNumber(const Request& r)
{
    // The serial number's bytes begin at data byte 2, so 2 + 6 = 8 bytes are needed.
    if (r.size < 8)
        return refuse(QStringLiteral("the serial number is incomplete"));
    // Six bytes as twelve lower-case hexadecimal digits.
    const QByteArray text =
        QByteArray(reinterpret_cast<const char*>(r.data + 2), kSerialNumberLength / 2).toHex();
    QString error;
    if (!WriteSerialNumberText(text, &error))
        return refuse(error);
    reply({SerialCommand::kWriteSerialNumber});
}

void CSerialLinkProtocol::OnReadSerialNumber(const Request&)
{
    QByteArray text;
    QString error;
    if (!ReadSerialNumberText(text, &error))
        return refuse(error);
    // The reply is command 8, two zero bytes, then six bytes, each made from two hex characters of
    // the stored text ("0a" gives 10); a pair missing from a short text gives 0.
    std::uint8_t payload[9] = {SerialCommand::kReadSerialNumber, 0, 0};
    for (int i = 0; i < 6; ++i)
        payload[3 + i] = static_cast<std::uint8_t>(HexTextToValue(text.mid(2 * i, 2)));
    SendFrame(payload, sizeof payload);
}

void CSerialLinkProtocol::OnCloseDatabase(const Request& r)
{
    // The command code sent twice as data confirms the close; anything else gets the confirmation
    // NAK.
    if (r.size < 2 || r.data[0] != SerialCommand::kCloseDatabase ||
        r.data[1] != SerialCommand::kCloseDatabase)
        return SendNak(kNakConfirmation);
    // The database is opened for each use: this thread holds nothing, and a
    // lone Close never ends another task's use. The link's session ends here,
    // so that the file is closed.
    m_transfer.EndSession();
    CDbAccess::GetInstance().Close();
    reply({SerialCommand::kCloseDatabase});
}

void CSerialLinkProtocol::OnRecordCount(const Request&)
{
    CDbAccess& db = CDbAccess::GetInstance();
    // The thread's error text is cleared so that only a failure of this open or count is reported,
    // and the database is closed before either reply.
    CDbAccess::ClearLastError();
    int count = 0;
    if (db.Open())
        count = db.GetRecordCount();
    const QString failure = CDbAccess::LastError();
    db.Close();
    if (!failure.isEmpty())
        return refuse(failure);
    reply({SerialCommand::kRecordCount, static_cast<std::uint8_t>(std::min(count, 255))});
}

void CSerialLinkProtocol::OnRecordData(const Request& r)
{
    if (r.size < 2)
        return refuse(QStringLiteral("record request without index and piece"));
    // Piece 0 starts the record at index data[0]. Any other piece number continues the current
    // transfer with its next piece, and the number is only echoed back.
    if (r.data[1] == 0) {
        QString error;
        switch (m_transfer.StartRecord(r.data[0], &error)) {
        case CLinkTransfer::Result::NoRecord:
            return refuse(QStringLiteral("no record at index %1").arg(r.data[0]));
        case CLinkTransfer::Result::Failed:
            return refuse(error);
        case CLinkTransfer::Result::Ok:
            break;
        }
    }
    // Aggregate initialization puts the command in byte 0 and zeroes the rest; the data is written
    // from offset 6.
    std::array<std::uint8_t, kDataReplySize> payload{SerialCommand::kRecordData};
    bool last = false;
    const std::size_t n = m_transfer.NextRecordPiece(payload.data() + 6, last);
    sendData(payload, r, n, last);
}

void CSerialLinkProtocol::OnEventData(const Request& r)
{
    if (r.size < 2)
        return refuse(QStringLiteral("event request without index and piece"));
    QString error;
    // Any start result other than Ok, a missing record included, is refused with the returned
    // error text.
    if (r.data[1] == 0 && m_transfer.StartEvents(r.data[0], &error) != CLinkTransfer::Result::Ok)
        return refuse(error);
    std::array<std::uint8_t, kDataReplySize> payload{SerialCommand::kEventData};
    bool last = false;
    const std::size_t n = m_transfer.NextEventPiece(payload.data() + 6, last);
    sendData(payload, r, n, last);
}

void CSerialLinkProtocol::OnTimeslotData(const Request& r)
{
    if (r.size < 2)
        return refuse(QStringLiteral("timeslot request without a piece number"));
    // Here the piece number spans both bytes (0x01 0x02 is piece 258) and is passed on to choose
    // the piece.
    const int piece = r.data[0] << 8 | r.data[1]; // high byte first
    QString error;
    if (piece == 0 && !m_transfer.StartTimeslot(&error))
        return refuse(error);
    std::array<std::uint8_t, kDataReplySize> payload{SerialCommand::kTimeslotData};
    std::size_t n = 0;
    bool last = false;
    if (!m_transfer.NextTimeslotPiece(piece, payload.data() + 6, n, last, &error))
        return refuse(error);
    sendData(payload, r, n, last);
}

void CSerialLinkProtocol::OnFileUpload(const Request& r)
{
    if (r.size < kPieceData)
        return refuse(QStringLiteral("file piece without its header"));
    // Bytes 0-14 of the data hold the file name in CP1251, cut at the first zero byte. Byte 15 is
    // the last-piece flag, set only by 1. Bytes 16-17 hold the piece number and 18-19 the byte
    // count, both low byte first (0x00 0x08 is 2048), and the file bytes start at 20.
    const auto* nameBytes = reinterpret_cast<const char*>(r.data);
    const QString name =
        qv::fromCp1251(QByteArray(nameBytes, static_cast<qsizetype>(strnlen(nameBytes, kPieceNameWidth))));
    const bool last = r.data[kPieceLastFlag] == 1;
    const int piece = r.data[kPieceNumber] | r.data[kPieceNumber + 1] << 8;
    const std::size_t m = r.data[kPieceLength] | std::size_t{r.data[kPieceLength + 1]} << 8;
    // The echo is the command and the first 18 data bytes (name, flag and piece number), leaving
    // out the byte count.
    std::uint8_t echo[1 + kPieceData - 2] = {SerialCommand::kFileUpload};
    std::memcpy(echo + 1, r.data, kPieceData - 2);

    const bool sameFile = m_upload.IsOpen() && m_upload.Name() == name;
    // A repeat is either the piece just stored in the open file or, when nothing is open, the
    // final piece of the file last installed.
    const bool repeated = (sameFile && piece == m_nextPiece - 1) ||
                          (!m_upload.IsOpen() && name == m_installedName && piece == m_installedPiece);
    // A piece of another file arriving while one is open aborts that upload as well.
    if (m > kMaxUploadPiece || r.size < kPieceData + m || (m_upload.IsOpen() && !sameFile)) {
        m_upload.Abort();
        return refuse(QStringLiteral("file piece %1 of %2 (%3 bytes) refused").arg(piece).arg(name).arg(m));
    }
    if (repeated) { // the PC lost the echo: the piece is stored already
        SendFrame(echo, sizeof echo);
        return;
    }
    m_installedName.clear();
    m_installedPiece = -1;
    QString error;
    // Piece 0 of the open file starts it over, except straight after piece 0 was stored, which
    // counts as a repeat above.
    if (!sameFile || piece == 0) {
        if (piece != 0)
            return refuse(QStringLiteral("%1 does not start with piece 0").arg(name));
        if (!m_upload.Begin(name, &error))
            return refuse(error);
        m_nextPiece = 0;
    }
    if (piece != m_nextPiece) {
        m_upload.Abort();
        return refuse(
            QStringLiteral("piece %1 of %2 came instead of piece %3").arg(piece).arg(name).arg(m_nextPiece));
    }
    if (!m_upload.Write(r.data + kPieceData, m, &error))
        return refuse(error);
    ++m_nextPiece;
    // After a successful install the name and piece are kept, so a repeat of this last piece is
    // echoed without being written again.
    if (last) {
        if (!m_upload.Install(&error))
            return refuse(error);
        m_installedName = name;
        m_installedPiece = piece;
    }
    // The echo only once the piece is stored.
    SendFrame(echo, sizeof echo);
}

void CSerialLinkProtocol::OnFinishUpdate(const Request& r)
{
    if (r.size < 2 || r.data[0] != SerialCommand::kFinishUpdate || r.data[1] != SerialCommand::kFinishUpdate)
        return SendNak(kNakConfirmation);
    // The reply is queued first, and RequestReboot then waits 1.5 s so that it can leave before
    // the restart.
    reply({SerialCommand::kFinishUpdate});
    RequestReboot(kSerialRebootDelay);
}
