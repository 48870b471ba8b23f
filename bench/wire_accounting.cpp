/*
 * Works out the bytes of a network upload, times them over a loopback TCP connection, and accounts
 * for a serial upload from the framed bytes and read times of a pseudo-terminal cable.
 * NetExchanges builds request and reply sizes from the filled areas, and Bytes sums them.
 * TimeLoopbackExchanges replays those sizes between the calling thread and a thread that answers
 * each request. AccountSerial splits each direction into FD…FE frames with FrameSpans and reads
 * each frame's command byte with FrameByte. It times frames through ReadMs and counts pieces,
 * pieces given up, resends and their time-outs.
 */
#include "wire_accounting.h"

#include "upload_support.h"

#include <QElapsedTimer>

#include <algorithm>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {
namespace {

// Each TCP message carries this many length bytes ahead of its body, so every request size below
// adds it.
constexpr int kLengthPrefix = 4;
// Also the size of both loopback buffers, so no request or reply in an exchange list may be larger
// than this.
constexpr int kPieceReply = 2 + 1030;
constexpr int kRecordPackage = 984; // the handheld's record package
// Records and event data are cut into pieces of at most this many bytes.
constexpr int kPieceData = 1024;

// Ceiling division with a floor of one piece: 0 bytes gives 1, 984 gives 1, 1024 gives 1, 1025
// gives 2.
int Pieces(std::size_t length)
{
    return std::max(1, static_cast<int>((length + kPieceData - 1) / kPieceData));
}

// Loops because send may write fewer bytes than asked. MSG_NOSIGNAL turns a closed peer into a
// failed call instead of SIGPIPE. An error or a zero-byte write returns false; n of 0 returns true
// at once.
bool SendAll(int fd, const char* data, int n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, data, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        data += w;
        n -= static_cast<int>(w);
    }
    return true;
}

bool ReceiveAll(int fd, char* data, int n)
{
    while (n > 0) {
        const ssize_t r = ::recv(fd, data, static_cast<size_t>(n), 0);
        // A return of 0 means the peer closed; it fails like an error, so a short reply is never
        // taken as whole.
        if (r <= 0)
            return false;
        data += r;
        n -= static_cast<int>(r);
    }
    return true;
}

// Wire frame: FD FF, then every byte from offset 2 on as two nibbles, then FE.
// The byte at a frame offset (2 or more), or -1 when the frame is too short.
int FrameByte(const QByteArray& frame, int offset)
{
    // Offset 6 gives at = 10: the byte is built from the low nibbles of frame[10] and frame[11],
    // so the frame needs at least 12 bytes.
    const int at = 2 + 2 * (offset - 2);
    if (frame.size() < at + 2)
        return -1;
    return ((static_cast<unsigned char>(frame[at]) & 0x0F) << 4) |
           (static_cast<unsigned char>(frame[at + 1]) & 0x0F);
}

// A frame's place in the bytes: its start byte and its end byte.
struct Span {
    // Index of the 0xFD byte; end is the index of the 0xFE byte, both inclusive, so a frame is end
    // - start + 1 bytes.
    qsizetype start = 0;
    qsizetype end = 0;
};

// Bytes before the first FD, or between an FE and the next FD, are skipped. An FD before a frame's
// FE does not start a new frame. A final FD with no FE after it yields no span.
std::vector<Span> FrameSpans(const QByteArray& bytes)
{
    std::vector<Span> spans;
    qsizetype start = bytes.indexOf('\xFD');
    while (start >= 0) {
        const qsizetype end = bytes.indexOf('\xFE', start);
        if (end < 0)
            break;
        spans.push_back({start, end});
        start = bytes.indexOf('\xFD', end);
    }
    return spans;
}

// When the cable read the byte at this offset, in milliseconds; 0 when unknown.
double ReadMs(const std::vector<e2e::PtyCable::Read>& reads, qsizetype offset)
{
    // Needs reads in ascending order of end, which is exclusive: the first read ending past the
    // offset carried it. For reads ending at 10 and 25, offset 10 falls in the second. An offset
    // past every read gives 0.
    const auto it = std::upper_bound(reads.begin(), reads.end(), offset,
                                     [](qsizetype at, const e2e::PtyCable::Read& r) { return at < r.end; });
    return it == reads.end() ? 0 : static_cast<double>(it->ns) / 1e6;
}

double TransferMs(const std::vector<e2e::PtyCable::Read>& reads, const Span& s)
{
    // From the read that carried the first byte to the one that carried the last; a frame read in
    // one piece costs 0.
    return ReadMs(reads, s.end) - ReadMs(reads, s.start);
}

// The reply time-out of a request to a model-34 instrument.
double TimeoutMs(const QByteArray& request)
{
    // The command byte at frame offset 6 picks the time-out; a short frame gives -1 and so 0.
    switch (FrameByte(request, 6)) {
    case 3:
        return 5000; // the first request: the long first time-out
    case 4:
    case 32:
        return 400;
    case 33:
        // Command 33 waits 3000 ms only when both bytes 7 and 8 are zero, else 2000 ms.
        return FrameByte(request, 7) == 0 && FrameByte(request, 8) == 0 ? 3000 : 2000;
    case 34:
        return 4000;
    default:
        return 0;
    }
}

} // namespace

// Requires areas.graphs->Lengths to hold at least areas.count entries. For two areas of 100 and
// 2048 bytes: 3 opening exchanges, 2 record pieces, 1 + 2 event pieces and the goodbye, 9 in all.
std::vector<Exchange> NetExchanges(const UploadedSlots& areas)
{
    const int shortRequest = kLengthPrefix + 2;
    const int pieceRequest = kLengthPrefix + 4;
    std::vector<Exchange> out{{shortRequest, 4}, {shortRequest, 3}, {shortRequest, 4}};
    for (std::size_t k = 0; k < areas.count; ++k)
        for (int p = 0; p < Pieces(kRecordPackage); ++p)
            out.push_back({pieceRequest, kPieceReply});
    for (std::size_t k = 0; k < areas.count; ++k)
        for (int p = 0; p < Pieces(areas.graphs->Lengths[k]); ++p)
            out.push_back({pieceRequest, kPieceReply});
    // A reply of 0 makes both sides' ReceiveAll and SendAll return at once, so the list ends
    // cleanly.
    out.push_back({shortRequest, 0}); // goodbye
    return out;
}

long Bytes(const std::vector<Exchange>& exchanges)
{
    long n = 0;
    for (const Exchange& e : exchanges)
        n += e.request + e.reply;
    return n;
}

double TimeLoopbackExchanges(const std::vector<Exchange>& exchanges)
{
    // Binding to port 0 (addr is zeroed) lets the system pick a free port; getsockname writes it
    // back into addr for connect.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    // The thread reads each request whole before replying, in the same order and sizes as the loop
    // below, so the two sides stay in step. It uses exchanges by reference, which the join keeps
    // valid.
    std::thread instrument([listener, &exchanges] {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
            return;
        std::vector<char> buffer(kPieceReply, 'x');
        for (const Exchange& e : exchanges)
            if (!ReceiveAll(fd, buffer.data(), e.request) || !SendAll(fd, buffer.data(), e.reply))
                break;
        ::close(fd);
    });
    const int pc = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool ok = pc >= 0 && ::connect(pc, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // Started after connect, so connection set-up is not timed.
    QElapsedTimer t;
    t.start();
    std::vector<char> buffer(kPieceReply, 'r');
    for (const Exchange& e : exchanges) {
        if (!ok)
            break;
        ok = SendAll(pc, buffer.data(), e.request) && ReceiveAll(pc, buffer.data(), e.reply);
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    if (pc >= 0)
        ::close(pc);
    instrument.join();
    ::close(listener);
    return ok ? seconds : -1;
}

SerialAccount AccountSerial(const QByteArray& requests, const std::vector<e2e::PtyCable::Read>& requestReads,
                            const QByteArray& replies, const std::vector<e2e::PtyCable::Read>& replyReads)
{
    SerialAccount a;
    a.bytes = requests.size() + replies.size();
    for (const Span& s : FrameSpans(replies)) {
        const QByteArray reply = replies.mid(s.start, s.end - s.start + 1);
        const int command = FrameByte(reply, 6);
        const double ms = TransferMs(replyReads, s);
        if (command == 33 || command == 34) {
            ++a.pieces;
            a.recordPieces += command == 33 ? 1 : 0;
            a.pieceBytes += reply.size();
            // A piece that took kGatherMs or longer is left out of transferMs, because WaitsMs
            // charges it a full kGatherMs instead.
            if (ms >= kGatherMs) {
                ++a.givenUp; // counted as a wait
                continue;
            }
        }
        a.transferMs += ms;
    }
    QByteArray last;
    bool events = false;
    for (const Span& s : FrameSpans(requests)) {
        const QByteArray request = requests.mid(s.start, s.end - s.start + 1);
        a.transferMs += TransferMs(requestReads, s);
        // A request byte-for-byte equal to the one just before it counts as a resend after that
        // request's time-out.
        if (request == last) {
            ++a.resends;
            a.timeoutsMs += TimeoutMs(request);
        }
        if (FrameByte(request, 6) == 34)
            events = true;
        last = request;
    }
    // One pause at most, however many command-34 requests were sent.
    a.pauses = events ? 1 : 0;
    return a;
}

} // namespace bench
