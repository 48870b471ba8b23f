/*
 * Serves one PC connection. Run reads a 4-byte header, whose first two bytes give the body length
 * in little-endian order, then reads the body. Dispatch routes on the body's first byte to a
 * handler that fills m_reply and returns its length; a length of 0 sends nothing. Time-outs run on
 * the program clock from m_lastProgressMs, the last moment any byte moved either way. After
 * kIdleTimeoutMs of silence the connection ends; once a body holds what its command needs, a pause
 * of kBodyPauseMs ends the body early. Data transfers go through m_transfer and uploads through
 * m_upload.
 */
#include "PcLinkSession.h"

#include "ClockWait.h"
#include "DbAccess.h"
#include "Reboot.h"
#include "cp1251.h"
#include "globals.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcTcp, "hh.pclink.tcp")

constexpr std::chrono::milliseconds kRebootDelay{500};

enum Command : std::uint8_t {
    kHello = 1,
    kRecordCount = 6,
    kRecordData = 7,
    kDeviceVariant = 8,
    kOpenUploadFile = 9,
    kWriteUploadFile = 10,
    kVersion = 11,
    kEventData = 12,
    kWriteSerialNumber = 13,
    kTimeslotData = 26,
    kCloseSocket = 254,
};

// Keepalive probes: a peer that vanished without closing (a cable pulled, the
// PC switched off) is found after 30 s of silence and 3 unanswered probes.
constexpr int kKeepAliveIdleS = 30;
constexpr int kKeepAliveIntervalS = 10;
constexpr int kKeepAliveProbes = 3;

// The bytes of each command's request that its handler reads or echoes: a
// body cut short of its announced length is answered only when it holds them.
// Commands outside the table are never complete before their announced length.
std::size_t completeRequestLength(std::uint8_t command)
{
    // Example: a record-data request announced as 6 bytes is dispatched once bytes 0 to 3 have
    // arrived and kBodyPauseMs then passes with nothing more.
    switch (command) {
    case kHello:
    case kRecordCount:
    case kDeviceVariant:
    case kVersion:
    case kCloseSocket:
        return 2;
    case kRecordData:
    case kEventData:
    case kTimeslotData:
        return 4;
    case kWriteSerialNumber:
        return 14;
    case kOpenUploadFile:
        return 40;
    case kWriteUploadFile:
        return 2054;
    default:
        // Unknown commands never count as complete, so their bodies wait out the full idle
        // time-out.
        return SIZE_MAX;
    }
}

constexpr std::uint8_t kSoftwareVersion = 10;
// The upload name occupies body bytes 8 to 38 and may end early at a NUL.
constexpr std::size_t kHeaderNameOffset = 8;
constexpr std::size_t kHeaderNameWidth = 31;
constexpr std::size_t kPieceLastFlagOffset = 2052;

} // namespace

CPcLinkSession::CPcLinkSession(int socket, bool ownsSocket) : m_socket(socket), m_ownsSocket(ownsSocket)
{
    // The keepalive options are set without checking their results.
    const int on = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepAliveIdleS, sizeof kKeepAliveIdleS);
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepAliveIntervalS, sizeof kKeepAliveIntervalS);
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_KEEPCNT, &kKeepAliveProbes, sizeof kKeepAliveProbes);
}

CPcLinkSession::~CPcLinkSession()
{
    // An upload still open when the connection ends is aborted, not installed.
    m_upload.Abort();
    if (m_ownsSocket && m_socket >= 0)
        ::close(m_socket);
}

bool CPcLinkSession::waitFor(short events, qint64 deadlineMs)
{
    pollfd p{m_socket, events, 0};
    const int ready = PollUntil(&p, 1, deadlineMs);
    // Only a deadline equal to the idle deadline is logged; an expired body pause is not.
    if (ready == 0 && deadlineMs == m_lastProgressMs + kIdleTimeoutMs)
        qCWarning(lcTcp) << "connection idle for" << kIdleTimeoutMs / 1000 << "s: closed";
    return ready > 0;
}

std::size_t CPcLinkSession::receiveSome(std::uint8_t* out, std::size_t count, qint64 deadlineMs)
{
    for (;;) {
        if (!waitFor(POLLIN, deadlineMs))
            return 0;
        const ssize_t n = ::recv(m_socket, out, count, MSG_DONTWAIT);
        // Even after POLLIN, a non-blocking recv can find nothing; it then waits again with the
        // same deadline.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // A 0 from recv is the peer's orderly close and is treated like an error: the caller gets
        // 0.
        if (n <= 0)
            return 0;
        m_lastProgressMs = ClockNowMs();
        return static_cast<std::size_t>(n);
    }
}

bool CPcLinkSession::receiveExact(std::uint8_t* out, std::size_t count)
{
    // However the bytes are split into segments, the whole count is collected.
    while (count > 0) {
        // The deadline moves with each received segment, so a slow but steady peer is never cut
        // off.
        const std::size_t n = receiveSome(out, count, m_lastProgressMs + kIdleTimeoutMs);
        if (n == 0)
            return false;
        out += n;
        count -= n;
    }
    return true;
}

std::size_t CPcLinkSession::receiveBody(std::size_t length)
{
    std::size_t got = 0;
    while (got < length) {
        // Before the first byte arrives, m_request[0] is 0 from the fill in Run, which falls under
        // default and so is never complete.
        const bool whole = got >= completeRequestLength(m_request[0]);
        const qint64 deadline = m_lastProgressMs + (whole ? kBodyPauseMs : kIdleTimeoutMs);
        const std::size_t n = receiveSome(m_request.data() + got, length - got, deadline);
        if (n == 0) {
            // Taken without a word: the desktop's identify request is sent so.
            if (whole && ClockNowMs() >= deadline)
                break;
            return 0;
        }
        got += n;
    }
    return got;
}

bool CPcLinkSession::discard(std::size_t count)
{
    std::uint8_t sink[4096];
    while (count > 0) {
        const std::size_t chunk = std::min(count, sizeof sink);
        if (!receiveExact(sink, chunk))
            return false;
        count -= chunk;
    }
    return true;
}

bool CPcLinkSession::sendAll(const std::uint8_t* data, std::size_t count)
{
    while (count > 0) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of SIGPIPE.
        const ssize_t n = ::send(m_socket, data, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // A peer that takes no reply is as idle as one that sends nothing.
            if (!waitFor(POLLOUT, m_lastProgressMs + kIdleTimeoutMs))
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        m_lastProgressMs = ClockNowMs();
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

void CPcLinkSession::Run()
{
    m_lastProgressMs = ClockNowMs();
    for (;;) {
        std::uint8_t header[4];
        if (!receiveExact(header, sizeof header))
            return;
        // Bytes 2 and 3 of the header are not read. Example: a header starting 06 00 announces a
        // 6-byte body.
        const std::size_t length = header[0] | std::size_t{header[1]} << 8;
        if (length == 0)
            return;
        if (length > kRequestBufferSize) {
            // Read and dropped whole, so that the next header is found where it is.
            qCWarning(lcTcp) << "request of" << length << "bytes dropped";
            // Read and dropped so that the next header is found where it starts.
            if (!discard(length))
                return;
            continue;
        }
        // Zeroed so that any byte a short body did not fill reads as 0 in the handlers.
        m_request.fill(0);
        const std::size_t got = receiveBody(length);
        if (got == 0)
            return;
        const std::size_t n = Dispatch(m_request.data(), got);
        if (m_closeRequested)
            return;
        if (n == 0)
            continue;
        // Decided before sending: a hello reply with byte 1 equal to 1 schedules a reboot, but
        // only after that reply has gone out.
        const bool restart = m_reply[0] == kHello && m_reply[1] == 1;
        if (!sendAll(m_reply.data(), n))
            return;
        if (restart)
            RequestReboot(kRebootDelay);
    }
}

std::size_t CPcLinkSession::Dispatch(const std::uint8_t* body, std::size_t length)
{
    // The body is clipped to the request buffer, and copied into m_request when it comes from
    // elsewhere, so handlers always read m_request.
    length = std::min(length, kRequestBufferSize);
    if (body != m_request.data()) {
        m_request.fill(0);
        std::memcpy(m_request.data(), body, length);
    }
    // Handlers compare this with the bytes they read, as the upload and serial-number checks do.
    m_requestLength = length;
    m_reply.fill(0);
    if (length == 0)
        return 0;
    switch (m_request[0]) {
    case kHello:
        return OnHello();
    case kRecordCount:
        return OnRecordCount();
    case kRecordData:
        return OnRecordData();
    case kDeviceVariant:
        return OnDeviceVariant();
    case kOpenUploadFile:
        return OnOpenUploadFile();
    case kWriteUploadFile:
        return OnWriteUploadFile();
    case kVersion:
        return OnVersion();
    case kEventData:
        return OnEventData();
    case kWriteSerialNumber:
        return OnWriteSerialNumber();
    case kTimeslotData:
        return OnTimeslotData();
    case kCloseSocket:
        return CloseSocket();
    default:
        return 0; // the PC's wait for an answer times out
    }
}

std::size_t CPcLinkSession::reply(std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), m_reply.begin());
    return bytes.size();
}

std::size_t CPcLinkSession::SendError(std::uint8_t code)
{
    m_reply.fill(0);
    // A failure reply is 255 and the code, then zeros up to kFailureReplySize.
    m_reply[0] = 255;
    m_reply[1] = code;
    return kFailureReplySize;
}

std::size_t CPcLinkSession::fail(const QString& why)
{
    // Every handler failure goes out as code 0, the same reply that OnRecordData sends, without a
    // log, for an index with no record.
    qCWarning(lcTcp).noquote() << "command" << m_request[0] << "failed:" << why;
    return SendError(0);
}

std::size_t CPcLinkSession::dataReply(std::size_t n, bool last)
{
    // Layout: the command, 1, request bytes 2 and 3 echoed, the data length little-endian in bytes
    // 4 and 5, the data from byte 6, and the last flag at 1030, right after 1024 data bytes.
    // Example: n 452 gives 0xC4 0x01.
    m_reply[0] = m_request[0];
    m_reply[1] = 1;
    m_reply[2] = m_request[2];
    m_reply[3] = m_request[3];
    m_reply[4] = static_cast<std::uint8_t>(n);
    m_reply[5] = static_cast<std::uint8_t>(n >> 8);
    m_reply[1030] = last ? 1 : 0;
    m_reply[1031] = 0;
    return kDataReplySize;
}

std::size_t CPcLinkSession::OnHello()
{
    // Answers 1 when request byte 1 is 1, and 2 otherwise; Run reboots after the answer 1.
    return reply({kHello, static_cast<std::uint8_t>(m_request[1] == 1 ? 1 : 2)});
}

std::size_t CPcLinkSession::OnRecordCount()
{
    CDbAccess& db = CDbAccess::GetInstance();
    CDbAccess::ClearLastError();
    int count = 0;
    if (db.Open())
        count = db.GetRecordCount();
    const QString failure = CDbAccess::LastError();
    db.Close();
    if (!failure.isEmpty())
        return fail(failure);
    return reply({kRecordCount, 1, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
}

std::size_t CPcLinkSession::OnRecordData()
{
    // A byte 3 of 0 starts a record, with byte 2 as its index from 0 to 255. A nonzero byte 3
    // takes the next piece in sequence, whatever its value.
    if (m_request[3] == 0) {
        QString error;
        switch (m_transfer.StartRecord(m_request[2], &error)) {
        case CLinkTransfer::Result::NoRecord:
            return SendError(0);
        case CLinkTransfer::Result::Failed:
            return fail(error);
        case CLinkTransfer::Result::Ok:
            break;
        }
    }
    bool last = false;
    const std::size_t n = m_transfer.NextRecordPiece(m_reply.data() + 6, last);
    return dataReply(n, last);
}

std::size_t CPcLinkSession::OnDeviceVariant()
{
    return reply(
        {kDeviceVariant, m_request[1], 1, static_cast<std::uint8_t>(ModelCodeForVariant(g_deviceVariant))});
}

std::size_t CPcLinkSession::OnOpenUploadFile()
{
    // Up to 31 bytes, ending at the first NUL, decoded with qv::fromCp1251.
    const QByteArray name(
        reinterpret_cast<const char*>(m_request.data() + kHeaderNameOffset),
        static_cast<qsizetype>(
            strnlen(reinterpret_cast<const char*>(m_request.data() + kHeaderNameOffset), kHeaderNameWidth)));
    // The announced file size, little-endian in bytes 4 to 7.
    m_uploadSize = static_cast<std::uint32_t>(m_request[4] | m_request[5] << 8 | m_request[6] << 16 |
                                              std::uint32_t{m_request[7]} << 24);
    QString error;
    if (!m_upload.Begin(qv::fromCp1251(name), &error))
        return fail(error);
    return reply({kOpenUploadFile, 2});
}

std::size_t CPcLinkSession::OnWriteUploadFile()
{
    // The data length is in bytes 2 and 3, and the data start at byte 4.
    const std::size_t n = m_request[2] | std::size_t{m_request[3]} << 8;
    if (!m_upload.IsOpen())
        return fail(QStringLiteral("no upload file is open"));
    // Example: with 3000 bytes announced and 2000 written, a 1500-byte piece is refused because
    // 3500 exceeds 3000. A refusal aborts the upload, so the PC must open the file again.
    if (n > kMaxUploadPiece || m_requestLength < 4 + n || m_upload.Written() + n > m_uploadSize) {
        const QString why = QStringLiteral("piece of %1 bytes refused (%2 of %3 bytes written)")
                                .arg(n)
                                .arg(m_upload.Written())
                                .arg(m_uploadSize);
        m_upload.Abort();
        return fail(why);
    }
    QString error;
    if (!m_upload.Write(m_request.data() + 4, n, &error))
        return fail(error);
    if (m_request[kPieceLastFlagOffset] == 1) {
        // The last piece must bring the total to exactly the announced size before the file is
        // installed.
        if (m_upload.Written() != m_uploadSize) {
            const QString why = QStringLiteral("%1 ended after %2 of its %3 bytes")
                                    .arg(m_upload.Name())
                                    .arg(m_upload.Written())
                                    .arg(m_uploadSize);
            m_upload.Abort();
            return fail(why);
        }
        if (!m_upload.Install(&error))
            return fail(error);
    }
    return reply({kWriteUploadFile, 2});
}

std::size_t CPcLinkSession::OnVersion()
{
    return reply({kVersion, m_request[1], kSoftwareVersion});
}

std::size_t CPcLinkSession::OnEventData()
{
    if (m_request[3] == 0) {
        QString error;
        // StartEvents returns only Ok or Failed; an index with no record gives Ok with empty data.
        if (m_transfer.StartEvents(m_request[2], &error) != CLinkTransfer::Result::Ok)
            return fail(error);
    }
    bool last = false;
    const std::size_t n = m_transfer.NextEventPiece(m_reply.data() + 6, last);
    return dataReply(n, last);
}

std::size_t CPcLinkSession::OnWriteSerialNumber()
{
    // The 12 characters sit at bytes 2 to 13, so at least 14 bytes must have arrived.
    if (m_requestLength < 2 + kSerialNumberLength)
        return fail(QStringLiteral("the serial number is incomplete"));
    QString error;
    const QByteArray text(reinterpret_cast<const char*>(m_request.data() + 2), kSerialNumberLength);
    if (!WriteSerialNumberText(text, &error))
        return fail(error);
    return reply({kWriteSerialNumber, 2});
}

std::size_t CPcLinkSession::OnTimeslotData()
{
    QString error;
    // A 16-bit piece number, read from bytes 2 and 3 in little-endian order.
    const int piece = m_request[2] | m_request[3] << 8;
    // Only piece 0 opens the file; every other piece reads from the file already open.
    if (piece == 0 && !m_transfer.StartTimeslot(&error))
        return fail(error);
    std::size_t n = 0;
    bool last = false;
    if (!m_transfer.NextTimeslotPiece(piece, m_reply.data() + 6, n, last, &error))
        return fail(error);
    return dataReply(n, last);
}

std::size_t CPcLinkSession::CloseSocket()
{
    // Returns 0, so nothing is sent; Run sees the flag and returns, which ends the connection.
    m_closeRequested = true;
    return 0;
}
