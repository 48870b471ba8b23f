/*
 * Models the far ends of the simulated DDN line. The line passes each whole transmission to
 * received and calls advanceTo as time moves. A peer never answers at once: it hands frames or raw
 * bytes to the DdnSender with the time they should arrive, and the line queues them. DdnRouter
 * holds the ICMP echo answering that the PPP, Cisco HDLC and Frame Relay peers share, and the PPP
 * and Cisco peers send only after receiverStarted. MakeDdnPeer builds a peer from the simulator's
 * settings.
 */
#include "sim_ddn_peers.h"

#include <algorithm>

namespace qv::sim {

namespace {

constexpr std::uint16_t kLcp = 0xC021;
constexpr std::uint16_t kIpcp = 0x8021;
constexpr std::uint16_t kPppIp = 0x0021;
constexpr std::uint16_t kSlarp = 0x8035;
constexpr std::uint16_t kCiscoIp = 0x0800;
constexpr std::int64_t kRestartMs = 3000; // RFC 1661 4.6 restart timer
constexpr int kMaxConfigure = 10;         // RFC 1661 4.6 Max-Configure
constexpr std::int64_t kFirstSendMs = 10;
// The delay between a frame's arrival and the peer's answer to it.
constexpr std::int64_t kTurnaroundMs = 1;
// IPCP begins a little after LCP is open both ways.
constexpr std::int64_t kIpcpDelayMs = 20;

// Big-endian read; at + 1 must lie inside f, which GoodFrames' 6-byte minimum covers for offsets 0
// and 2.
std::uint16_t U16(const std::vector<std::uint8_t>& f, std::size_t at)
{
    return static_cast<std::uint16_t>(f[at] << 8 | f[at + 1]);
}
void Put16(std::vector<std::uint8_t>& f, std::size_t at, std::uint16_t v)
{
    f[at] = static_cast<std::uint8_t>(v >> 8);
    f[at + 1] = static_cast<std::uint8_t>(v);
}
void Put32(std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v)
{
    Put16(f, at, static_cast<std::uint16_t>(v >> 16));
    Put16(f, at + 2, static_cast<std::uint16_t>(v));
}

// RFC 1071, big-endian words; the bytes it gives are the same on any host.
std::uint16_t InternetChecksum(const std::vector<std::uint8_t>& f, std::size_t from, std::size_t to)
{
    std::uint32_t sum = 0;
    for (std::size_t i = from; i < to; i += 2)
        sum += static_cast<std::uint32_t>(f[i] << 8 | (i + 1 < to ? f[i + 1] : 0));
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// The frames of a transmission without their FCS; damaged ones left out.
std::vector<std::vector<std::uint8_t>> GoodFrames(const DdnTransmission& t)
{
    std::vector<std::vector<std::uint8_t>> good;
    for (const auto& f : t.frames)
        if (f.size() >= 6 && FcsGood(f))
            good.emplace_back(f.begin(), f.end() - 2);
    return good;
}

} // namespace

void DdnLoopPeer::received(const DdnTransmission& t, DdnSender& line)
{
    // Asynchronously the exact line bytes return, counted as AsyncLineFrames counts them, so the
    // flag-only preamble counts as a frame too.
    if (line.async()) {
        line.sendRaw(t.lineBytes, static_cast<int>(AsyncLineFrames(t.lineBytes).size()), t.arrivedMs);
        return;
    }
    // Synchronously each decoded frame returns with four flags as its own delivery, FCS and
    // damaged frames included, all at the transmission's arrival time.
    for (const auto& frame : t.frames) {
        std::vector<std::uint8_t> bytes = frame;
        bytes.insert(bytes.end(), 4, std::uint8_t{0x7E});
        line.sendRaw(bytes, 1, t.arrivedMs);
    }
}

bool DdnRouter::answerEcho(const std::vector<std::uint8_t>& frame, std::int64_t atMs, DdnSender& line)
{
    // IP is taken to follow the 4-byte link header with a 20-byte header, so ICMP starts at 24.
    // The IP protocol must be ICMP (1) and the ICMP type echo request (8).
    constexpr std::size_t kIp = 4, kIcmp = 24;
    if (frame.size() < kIcmp + 8 || frame[kIp + 9] != 1 || frame[kIcmp] != 8)
        return false;
    // The IP total length bounds the ICMP checksum, leaving out link padding; a frame shorter than
    // that length is taken as it is.
    const std::size_t end = std::min<std::size_t>(frame.size(), kIp + U16(frame, kIp + 2));
    if (end < kIcmp + 8)
        return false;
    // A lost request still returns true, so it counts as handled, but echoesAnswered_ is not
    // raised.
    if (settings_.lossRatio > 0 && std::generate_canonical<double, 32>(line.random()) < settings_.lossRatio)
        return true;
    std::vector<std::uint8_t> reply = frame;
    // Swapping source and destination answers from whatever address was asked.
    std::swap_ranges(reply.begin() + kIp + 12, reply.begin() + kIp + 16, reply.begin() + kIp + 16);
    reply[kIcmp] = 0;
    // Each checksum field must be zero while its checksum is computed. The link header and bytes
    // past end stay as received.
    Put16(reply, kIcmp + 2, 0);
    Put16(reply, kIcmp + 2, InternetChecksum(reply, kIcmp, end));
    Put16(reply, kIp + 10, 0);
    Put16(reply, kIp + 10, InternetChecksum(reply, kIp, kIp + 20));
    ++echoesAnswered_;
    line.sendFrame(reply, atMs + settings_.latencyMs);
    return true;
}

// --- PPP ---

void DdnPppPeer::receiverStarted(std::int64_t nowMs, DdnSender&)
{
    // Each receiver start restarts negotiation; id_ keeps counting across restarts.
    started_ = true;
    lcpOursAcked_ = lcpTheirsAcked_ = false;
    ipcpStarted_ = ipcpOursAcked_ = ipcpTheirsAcked_ = false;
    lcpRequests_ = 0;
    nextLcpRequestMs_ = nowMs + kFirstSendMs;
    nextEchoMs_ = 0;
}

void DdnPppPeer::sendConfigRequest(std::uint16_t protocol, std::int64_t atMs, DdnSender& line)
{
    std::vector<std::uint8_t> f{
        0xFF, 0x03, static_cast<std::uint8_t>(protocol >> 8), static_cast<std::uint8_t>(protocol), 1, id_++,
        0,    0};
    if (protocol == kLcp) {
        const std::vector<std::uint8_t> magic{0x05, 0x06, 0x5A, 0x17, 0x3C, 0x91};
        f.insert(f.end(), magic.begin(), magic.end());
        f.insert(f.end(), settings_.extraLcpOptions.begin(), settings_.extraLcpOptions.end());
    } else {
        const std::uint32_t a = settings_.address;
        f.insert(f.end(), {0x03, 0x06, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8),
                           static_cast<std::uint8_t>(a >> 16), static_cast<std::uint8_t>(a >> 24)});
    }
    // The length covers everything after the 4-byte header: an LCP request with no extra options
    // is 8 + 6 = 14 bytes, so length 10.
    Put16(f, 6, static_cast<std::uint16_t>(f.size() - 4));
    line.sendFrame(f, atMs);
}

void DdnPppPeer::maybeStartIpcp(std::int64_t atMs, DdnSender& line)
{
    // IPCP starts only once, and only when both sides' LCP requests are acknowledged.
    if (ipcpStarted_ || !lcpOursAcked_ || !lcpTheirsAcked_)
        return;
    ipcpStarted_ = true;
    sendConfigRequest(kIpcp, atMs, line);
}

void DdnPppPeer::advanceTo(std::int64_t nowMs, DdnSender& line)
{
    if (!started_)
        return;
    // Each request goes out at its scheduled time, not at nowMs, so a long gap between reads sends
    // every missed one at its own time. After kMaxConfigure of them the peer stops asking.
    while (!lcpOursAcked_ && lcpRequests_ < kMaxConfigure && nextLcpRequestMs_ <= nowMs) {
        sendConfigRequest(kLcp, nextLcpRequestMs_, line);
        ++lcpRequests_;
        nextLcpRequestMs_ += kRestartMs;
    }
    while (ipcpUp() && settings_.keepaliveMs > 0 && nextEchoMs_ <= nowMs) {
        std::vector<std::uint8_t> f{0xFF, 0x03, 0xC0, 0x21, 9, id_++, 0, 8, 0x5A, 0x17, 0x3C, 0x91};
        line.sendFrame(f, nextEchoMs_);
        nextEchoMs_ += settings_.keepaliveMs;
    }
}

void DdnPppPeer::handleControl(std::uint16_t protocol, const std::vector<std::uint8_t>& f, std::int64_t atMs,
                               DdnSender& line)
{
    if (f.size() < 8)
        return;
    const std::uint8_t code = f[4];
    const bool lcp = protocol == kLcp;
    std::vector<std::uint8_t> answer = f;
    switch (code) {
    case 1: // the instrument's Configure-Request: acknowledged as it is
        answer[4] = 2;
        line.sendFrame(answer, atMs + kTurnaroundMs);
        (lcp ? lcpTheirsAcked_ : ipcpTheirsAcked_) = true;
        break;
    // A Configure-Ack counts for ours whatever its id.
    case 2:
        (lcp ? lcpOursAcked_ : ipcpOursAcked_) = true;
        break;
    case 4: // a Configure-Reject of ours: those options go
        if (lcp) {
            // Options follow code, id and length at byte 8. All extra options are dropped, not
            // only the rejected ones, before asking again.
            rejected_.assign(f.begin() + 8, f.end());
            settings_.extraLcpOptions.clear();
            sendConfigRequest(kLcp, atMs + kTurnaroundMs, line);
        }
        break;
    case 5:
        // A Terminate-Request is acked and timed sends stop until the next receiver start;
        // received frames are still answered.
        answer[4] = 6;
        line.sendFrame(answer, atMs + kTurnaroundMs);
        started_ = false;
        break;
    case 9:
        if (lcp && f.size() >= 12) {
            answer[4] = 10;
            Put32(answer, 8, 0x5A173C91);
            line.sendFrame(answer, atMs + kTurnaroundMs);
        }
        break;
    case 10:
        ++echoReplies_;
        break;
    default:
        break;
    }
    if (lcp)
        maybeStartIpcp(atMs + kIpcpDelayMs, line);
    // Right after IPCP comes up nextEchoMs_ is behind, so the first keepalive comes one period
    // after this frame.
    if (ipcpUp() && nextEchoMs_ < atMs)
        nextEchoMs_ = atMs + settings_.keepaliveMs;
}

void DdnPppPeer::received(const DdnTransmission& t, DdnSender& line)
{
    for (const auto& f : GoodFrames(t)) {
        const std::uint16_t protocol = U16(f, 2);
        if (protocol == kLcp || protocol == kIpcp)
            handleControl(protocol, f, t.arrivedMs, line);
        else if (protocol == kPppIp)
            answerEcho(f, t.arrivedMs, line);
    }
}

// --- Cisco HDLC ---

void DdnCiscoPeer::receiverStarted(std::int64_t nowMs, DdnSender&)
{
    started_ = true;
    nextKeepaliveMs_ = nowMs + kFirstSendMs;
}

void DdnCiscoPeer::advanceTo(std::int64_t nowMs, DdnSender& line)
{
    while (started_ && settings_.keepaliveMs > 0 && nextKeepaliveMs_ <= nowMs) {
        // Address 0x8F, control 0, SLARP, code 2 in bytes 4-7, the peer's next sequence in 8-11,
        // the instrument's last in 12-15, 0xFFFF in 16-17, then the send time truncated to 32
        // bits.
        std::vector<std::uint8_t> f(22, 0);
        f[0] = 0x8F;
        Put16(f, 2, kSlarp);
        Put32(f, 4, 2);
        Put32(f, 8, ++mySeq_);
        Put32(f, 12, yourSeq_);
        Put16(f, 16, 0xFFFF);
        Put32(f, 18, static_cast<std::uint32_t>(nextKeepaliveMs_));
        line.sendFrame(f, nextKeepaliveMs_);
        nextKeepaliveMs_ += settings_.keepaliveMs;
    }
}

void DdnCiscoPeer::received(const DdnTransmission& t, DdnSender& line)
{
    for (const auto& f : GoodFrames(t)) {
        const std::uint16_t protocol = U16(f, 2);
        // Only keepalives, with 32-bit code 2, are read, and the instrument's own sequence is in
        // bytes 8-11.
        if (protocol == kSlarp && f.size() >= 12 && U16(f, 4) == 0 && U16(f, 6) == 2)
            yourSeq_ = static_cast<std::uint32_t>(U16(f, 8)) << 16 | U16(f, 10);
        else if (protocol == kCiscoIp)
            answerEcho(f, t.arrivedMs, line);
    }
}

// --- Frame Relay network ---

namespace {

// Q.922 two-byte address of a DLCI.
std::uint16_t DlciAddress(int dlci)
{
    // The upper six DLCI bits go to bits 7-2 of the first byte and the lower four to bits 7-4 of
    // the second, with the low bit set: DLCI 16 gives 0x0401, DLCI 0 0x0001 and DLCI 1023 0xFCF1.
    return static_cast<std::uint16_t>(((dlci >> 4) & 0x3F) << 10 | (dlci & 0x0F) << 4 | 0x01);
}

} // namespace

void DdnFrameRelayPeer::received(const DdnTransmission& t, DdnSender& line)
{
    // A silent network drops everything, LMI included, and counts nothing.
    if (silent_)
        return;
    for (const auto& f : GoodFrames(t)) {
        const std::uint16_t address = U16(f, 0);
        // These are the addresses of DLCI 0 and 1023; answerEnquiry then checks that the variant
        // matches.
        if (address == 0x0001 || address == 0xFCF1) {
            answerEnquiry(f, t.arrivedMs, line);
            continue;
        }
        const bool ours =
            std::any_of(fr_.dlcis.begin(), fr_.dlcis.end(), [&](int d) { return DlciAddress(d) == address; });
        if (!ours)
            continue;
        // With either 4-byte header answerEcho finds IP at byte 4. Otherwise a 30-byte frame with
        // 0x0806 in bytes 8-9 is taken for Inverse ARP.
        if (U16(f, 2) == 0x03CC || U16(f, 2) == 0x0800)
            answerEcho(f, t.arrivedMs, line);
        else if (f.size() == 30 && f[8] == 0x08 && f[9] == 0x06)
            answerInarp(f, t.arrivedMs, line);
    }
}

void DdnFrameRelayPeer::answerEnquiry(const std::vector<std::uint8_t>& f, std::int64_t atMs, DdnSender& line)
{
    // Only enquiries in its own variant: Annex A is 13 bytes, the others 14.
    const bool annexA = fr_.lmiVariant == 1;
    // Byte 5 must be the STATUS ENQUIRY message type, and the answer turns it into STATUS (0x7D).
    const std::uint16_t address = fr_.lmiVariant == 2 ? 0xFCF1 : 0x0001;
    const std::size_t message = annexA ? 13 : 14;
    if (f.size() != message || U16(f, 0) != address || f[5] != 0x75)
        return;
    const std::size_t report = annexA ? 8 : 9;
    std::vector<std::uint8_t> status(f.begin(), f.end());
    status[5] = 0x7D;
    // The last two bytes hold the send and receive sequence numbers. The reply's receive number is
    // the enquiry's send number, and its send number is the peer's next, which wraps from 255 to
    // 0.
    status[message - 1] = f[message - 2]; // receive sequence := theirs
    status[message - 2] = ++sendSeq_;
    // Report type 0 asks for full status, which adds one 5-byte element per DLCI: DLCI 16 gives
    // 0x01 and 0x80 as its DLCI bytes, then 0x82 when active.
    if (f[report] == 0) {
        for (const int dlci : fr_.dlcis)
            status.insert(status.end(), {static_cast<std::uint8_t>(annexA ? 0x57 : 0x07), 0x03,
                                         static_cast<std::uint8_t>((dlci >> 4) & 0x3F),
                                         static_cast<std::uint8_t>(0x80 | (dlci & 0x0F) << 3),
                                         static_cast<std::uint8_t>(fr_.active ? 0x82 : 0x80)});
    }
    ++statusSent_;
    line.sendFrame(status, atMs + kTurnaroundMs);
}

void DdnFrameRelayPeer::answerInarp(const std::vector<std::uint8_t>& f, std::int64_t atMs, DdnSender& line)
{
    // Only operation 8, an Inverse ARP request, is answered, turned into 9, a reply.
    if (U16(f, 16) != 0x0008)
        return;
    std::vector<std::uint8_t> reply = f;
    Put16(reply, 16, 0x0009);
    std::copy(f.begin() + 18, f.begin() + 24, reply.begin() + 24); // target := the asker
    // The sender hardware address becomes the frame's own Q.922 address, and the sender IP the
    // peer's address, first octet first.
    Put16(reply, 18, U16(f, 0));
    const std::uint32_t a = settings_.address;
    reply[20] = static_cast<std::uint8_t>(a);
    reply[21] = static_cast<std::uint8_t>(a >> 8);
    reply[22] = static_cast<std::uint8_t>(a >> 16);
    reply[23] = static_cast<std::uint8_t>(a >> 24);
    ++inarpReplies_;
    line.sendFrame(reply, atMs + kTurnaroundMs);
}

std::unique_ptr<DdnPeer> MakeDdnPeer(const DdnFarEnd& farEnd)
{
    // Any kind not listed gets the loop peer.
    switch (farEnd.kind) {
    case DdnFarEnd::FrameRelay:
        return std::make_unique<DdnFrameRelayPeer>(farEnd.router, farEnd.frameRelay);
    case DdnFarEnd::Ppp:
        return std::make_unique<DdnPppPeer>(farEnd.router);
    case DdnFarEnd::Cisco:
        return std::make_unique<DdnCiscoPeer>(farEnd.router);
    default:
        return std::make_unique<DdnLoopPeer>();
    }
}

} // namespace qv::sim
