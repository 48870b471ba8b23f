// What the DDN link does with the frames it receives and which frames it
// builds: PPP (RFC 1661 LCP, RFC 1332 IPCP), Cisco HDLC (SLARP keepalive),
// the loop probe, the keepalive time-out and the ICMP echo (RFC 792) over
// IPv4 (RFC 791). The instrument is the passive side: it answers the peer's
// negotiation and keepalives and sends none of its own accord.
//
// PPP link states, with the handler behind each move:
//
//   2 starting --peer LCP Configure-Request (OnLcp)--> 3
//   3 --LCP Configure-Ack of ours (OnLcp)--> 4
//   4 --peer IPCP Configure-Request (OnIpcp)--> 5
//   5 --IPCP Configure-Ack of ours (OnIpcp)--> 6 --> 7 up
//   any --LCP/IPCP Configure-Reject, IPCP Configure-Nak--> 2
//   any --LCP Terminate-Request/-Ack--> 1 down
//   7 --no keepalive for 30 s (CheckLinkTimeout)--> 2
//
// Every handler reads and writes only bytes inside the received frame and
// drops a frame too short for what it needs.
#include "CPppLink.h"

#include "Checksums.h"
#include "clock.h"
#include "link_frames.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstring>

using namespace ddn;

namespace {

// Process-wide identifiers, each read and then incremented.
std::atomic<std::uint8_t> g_lcpConfigId{0x01};
std::atomic<std::uint8_t> g_ipcpConfigId{0x82};
std::atomic<std::uint8_t> g_lcpEchoId{0x90};
std::atomic<std::uint16_t> g_ipIdNormal{0x0602};
std::atomic<std::uint16_t> g_ipIdFast{0x82A8};

// RFC 1661 6.1, 6.2, 6.4: the LCP options the link takes unchanged.
bool IsAcceptedLcpOption(std::uint8_t type)
{
    return type == kLcpOptionMru || type == kLcpOptionAccm || type == kLcpOptionMagic;
}

} // namespace

std::uint32_t CPppLink::NowMs()
{
    return static_cast<std::uint32_t>(qv::clock().monotonicMs());
}

std::uint32_t CPppLink::DrawMagic()
{
    return QRandomGenerator::global()->generate();
}

void CPppLink::StampKeepalive()
{
    lastKeepaliveMs_.store(NowMs());
}

void CPppLink::OnFrame(const std::uint8_t* frame, std::size_t length)
{
    if (!frame || length < kLinkHeaderBytes + kFcsBytes || length > kLineBufferSize)
        return;
    // Answers are built in the frame itself: a copy the handlers may change.
    std::array<std::uint8_t, kLineBufferSize> work{};
    std::memcpy(work.data(), frame, length);
    if (protocol_.load() == kFrameRelay) {
        OnFrameRelayFrame(work.data(), length);
        return;
    }
    switch (GetU16(frame + 2)) {
    case kProtoPppIp:
    case kProtoCiscoIp:
        OnIcmp(work.data(), length);
        break;
    case kProtoLoop:
        loop_.store(1);
        break;
    case kProtoLcp:
        OnLcp(work.data(), length);
        break;
    case kProtoIpcp:
        OnIpcp(work.data(), length);
        break;
    case kProtoSlarp:
        if (length < kSlarpCodeEnd + kFcsBytes)
            return;
        StampKeepalive();
        OnSlarp(work.data(), length);
        state_.store(kStateUp);
        break;
    default:
        break;
    }
}

// --- PPP LCP ---

void CPppLink::OnLcp(std::uint8_t* frame, std::size_t length)
{
    if (length < kCpHeaderEnd + kFcsBytes)
        return;
    switch (frame[kCpCode]) {
    case kCodeConfigureRequest:
        if (lcpAnswered_.load() < kMaxAnswers)
            AnswerLcpConfigRequest(frame, length);
        break;
    case kCodeConfigureAck:
        if (state_.load() < kStateOwnAcked)
            state_.store(kStateOwnAcked);
        break;
    case kCodeConfigureNak:
        magic_.store(DrawMagic());
        SendLcpConfigRequest();
        break;
    case kCodeConfigureReject:
        ClearQueues();
        state_.store(kStateStarting);
        break;
    case kCodeTerminateRequest:
        ClearQueues();
        frame[kCpCode] = kCodeTerminateAck;
        SendFrame(frame, static_cast<std::uint16_t>(length), 0);
        state_.store(kStateDown);
        break;
    case kCodeTerminateAck:
        state_.store(kStateDown);
        break;
    case kCodeEchoRequest: {
        const std::uint8_t s = state_.load();
        // The own magic number goes into bytes 8-11.
        if ((s != kStateIpcpOwnAcked && s != kStateUp) || length < kCpHeaderEnd + 4 + kFcsBytes)
            break;
        StampKeepalive();
        frame[kCpCode] = kCodeEchoReply;
        PutU32(frame + kCpHeaderEnd, magic_.load());
        SendFrame(frame, static_cast<std::uint16_t>(length), 1);
        SendLcpEchoRequest();
        state_.store(kStateUp);
        break;
    }
    case kCodeEchoReply:
        StampKeepalive();
        break;
    default:
        break;
    }
}

void CPppLink::AnswerLcpConfigRequest(std::uint8_t* frame, std::size_t length)
{
    // RFC 1661 5.1: options up to the packet's Length field; a packet longer
    // than the frame or an option running past it is discarded.
    const std::size_t packetLength = GetU16(frame + kCpLength);
    const std::size_t end = kLinkHeaderBytes + packetLength;
    if (packetLength < kCpHeaderEnd - kLinkHeaderBytes || end > length - kFcsBytes)
        return;
    std::array<std::uint8_t, kLineBufferSize> reject{};
    std::size_t rejected = 0;
    for (std::size_t at = kCpHeaderEnd; at < end;) {
        if (end - at < 2 || frame[at + 1] < 2 || frame[at + 1] > end - at)
            return;
        const std::size_t optionLength = frame[at + 1];
        if (!IsAcceptedLcpOption(frame[at])) {
            std::memcpy(reject.data() + kCpHeaderEnd + rejected, frame + at, optionLength);
            rejected += optionLength;
        }
        at += optionLength;
    }
    if (rejected == 0) {
        frame[kCpCode] = kCodeConfigureAck;
        SendFrame(frame, static_cast<std::uint16_t>(length), 1);
        state_.store(kStatePeerAcked);
    } else {
        // RFC 1661 5.4: the Configure-Reject carries the unacceptable options only.
        std::memcpy(reject.data(), frame, kCpIdentifier + 1);
        reject[kCpCode] = kCodeConfigureReject;
        PutU16(reject.data() + kCpLength,
               static_cast<std::uint16_t>(kCpHeaderEnd - kLinkHeaderBytes + rejected));
        SendFrame(reject.data(), static_cast<std::uint16_t>(kCpHeaderEnd + rejected + kFcsBytes), 1);
    }
    SendLcpConfigRequest();
    lcpAnswered_.fetch_add(1);
}

void CPppLink::SendLcpConfigRequest()
{
    if (lcpOwnSent_.load() != 0)
        return;
    lcpOwnSent_.store(1);
    std::array<std::uint8_t, 32> f{};
    std::size_t n = 0;
    for (const std::uint8_t b : kPppLcpHeader)
        f[n++] = b;
    f[n++] = kCodeConfigureRequest;
    f[n++] = g_lcpConfigId.fetch_add(1);
    const std::size_t lengthAt = n;
    n += 2;
    f[n++] = kLcpOptionMru;
    f[n++] = 4;
    PutU16(&f[n], kOwnMru);
    n += 2;
    if (async_.load()) {
        f[n++] = kLcpOptionAccm;
        f[n++] = 6;
        PutU32(&f[n], 0xFFFFFFFFu);
        n += 4;
    }
    f[n++] = kLcpOptionMagic;
    f[n++] = 6;
    PutU32(&f[n], magic_.load());
    n += 4;
    PutU16(&f[lengthAt], static_cast<std::uint16_t>(n - kLinkHeaderBytes));
    SendFrame(f.data(), static_cast<std::uint16_t>(n + kFcsBytes), 0);
}

void CPppLink::SendLcpEchoRequest()
{
    std::array<std::uint8_t, 14> f{};
    std::memcpy(f.data(), kPppLcpHeader.data(), kLinkHeaderBytes);
    f[kCpCode] = kCodeEchoRequest;
    f[kCpIdentifier] = g_lcpEchoId.fetch_add(1);
    PutU16(&f[kCpLength], 8);
    PutU32(&f[kCpHeaderEnd], magic_.load());
    SendFrame(f.data(), static_cast<std::uint16_t>(f.size()), state_.load() == kStateUp ? 1 : 0);
}

void CPppLink::SendLcpTerminateRequest()
{
    std::array<std::uint8_t, 10> f{};
    std::memcpy(f.data(), kPppLcpHeader.data(), kLinkHeaderBytes);
    f[kCpCode] = kCodeTerminateRequest;
    f[kCpIdentifier] = 1;
    PutU16(&f[kCpLength], 4);
    SendFrame(f.data(), static_cast<std::uint16_t>(f.size()), 0);
}

// --- PPP IPCP ---

void CPppLink::OnIpcp(std::uint8_t* frame, std::size_t length)
{
    if (length < kCpHeaderEnd + kFcsBytes)
        return;
    switch (frame[kCpCode]) {
    case kCodeConfigureRequest:
        if (ipcpAnswered_.load() >= kMaxAnswers)
            break;
        frame[kCpCode] = kCodeConfigureAck;
        SendFrame(frame, static_cast<std::uint16_t>(length), 1);
        SendIpcpConfigRequest();
        ipcpAnswered_.fetch_add(1);
        if (state_.load() < kStateIpcpAcked)
            state_.store(kStateIpcpAcked);
        break;
    case kCodeConfigureAck:
        StampKeepalive();
        state_.store(kStateIpcpOwnAcked);
        state_.store(kStateUp);
        break;
    case kCodeConfigureNak:
        state_.store(kStateStarting);
        break;
    case kCodeConfigureReject:
        ClearQueues();
        state_.store(kStateStarting);
        break;
    default:
        break;
    }
}

void CPppLink::SendIpcpConfigRequest()
{
    if (ipcpOwnSent_.load() != 0)
        return;
    ipcpOwnSent_.store(1);
    std::array<std::uint8_t, 16> f{};
    std::memcpy(f.data(), kPppIpcpHeader.data(), kLinkHeaderBytes);
    f[kCpCode] = kCodeConfigureRequest;
    f[kCpIdentifier] = g_ipcpConfigId.fetch_add(1);
    PutU16(&f[kCpLength], 10);
    f[kCpHeaderEnd] = kIpcpOptionAddress;
    f[kCpHeaderEnd + 1] = 6;
    PutIp(&f[kCpHeaderEnd + 2], localIp_.load());
    SendFrame(f.data(), static_cast<std::uint16_t>(f.size()), 0);
}

// --- Cisco HDLC SLARP ---

void CPppLink::OnSlarp(const std::uint8_t* frame, std::size_t length)
{
    if (GetU32(frame + kLinkHeaderBytes) != kSlarpKeepalive || length < kSlarpSeqEnd + kFcsBytes)
        return;
    state_.store(kStateUp);
    StampKeepalive();
    std::memcpy(slarpYourSeq_.data(), frame + kSlarpCodeEnd, 4);
    SendSlarpKeepalive();
}

void CPppLink::SendSlarpKeepalive()
{
    std::array<std::uint8_t, 24> f{};
    std::memcpy(f.data(), kCiscoSlarpHeader.data(), kLinkHeaderBytes);
    PutU32(&f[4], kSlarpKeepalive);
    PutU32(&f[8], slarpMySeq_.fetch_add(1));
    std::memcpy(&f[12], slarpYourSeq_.data(), 4);
    f[16] = 0xFF;
    f[17] = 0xFF;
    PutU32(&f[18], NowMs());
    SendFrame(f.data(), static_cast<std::uint16_t>(f.size()), 1);
}

// --- Loop probe and keepalive time-out ---

void CPppLink::SendLoopProbe()
{
    loop_.store(0);
    std::array<std::uint8_t, 12> f{0xFF, 0x03, 0x66, 0x88, 0x80, 0x01, 0x00, 0x06, 0x0F, 0xF0};
    SendFrame(f.data(), static_cast<std::uint16_t>(f.size()), 0);
}

void CPppLink::CheckLinkTimeout()
{
    if (state_.load() != kStateUp)
        return;
    if (protocol_.load() == kFrameRelay) {
        if (NowMs() - lastLmiStatusMs_.load() >= kLmiTimeoutMs)
            state_.store(kStateStarting);
        return;
    }
    if (NowMs() - lastKeepaliveMs_.load() >= kKeepaliveTimeoutMs)
        state_.store(kStateStarting);
}

// --- ICMP echo ---

void CPppLink::SendEchoRequest()
{
    BuildEcho(frameLength_.load(), g_ipIdNormal.fetch_add(1));
}

void CPppLink::SendFastEchoRequest()
{
    BuildEcho(kMinFrameLength, g_ipIdFast.fetch_add(1));
}

void CPppLink::BuildEcho(std::uint16_t length, std::uint16_t identification)
{
    std::array<std::uint8_t, kMaxFrameLength> f{};
    const std::uint8_t protocol = protocol_.load();
    const auto& header = protocol == kCiscoHdlc ? kCiscoIpHeader : kPppIpHeader;
    std::memcpy(f.data(), header.data(), kLinkHeaderBytes);
    if (protocol == kFrameRelay) {
        PutU16(f.data(), ownDlci_.load());
        f[2] = 0x03;
        f[3] = 0xCC;
    }
    f[kIpStart] = 0x45;
    f[kIpStart + 1] = 0x00;
    PutU16(&f[kIpTotalLength], static_cast<std::uint16_t>(length - kLinkHeaderBytes - kFcsBytes));
    PutU16(&f[kIpIdentification], identification);
    f[kIpTtl] = 0x80;
    f[kIpProtocol] = kIpProtocolIcmp;
    PutIp(&f[kIpSource], localIp_.load());
    PutIp(&f[kIpDestination], targetIp_.load());
    PutLe16(&f[kIpChecksum], CalcIpChecksum(&f[kIpStart], kIpHeaderBytes));
    f[kIcmpType] = kIcmpEchoRequest;
    f[kIcmpType + 1] = 0;
    f[kIcmpIdentifier] = kEchoIdentifier[0];
    f[kIcmpIdentifier + 1] = kEchoIdentifier[1];
    const auto sequence = static_cast<std::uint16_t>(icmpSeq_.fetch_add(1) + 1);
    PutLe16(&f[kIcmpSequence], sequence);
    PutLe32(&f[kIcmpTimestamp], NowMs());
    std::fill(f.begin() + kIcmpFill, f.begin() + (length - kFcsBytes), kEchoFill);
    PutLe16(&f[kIcmpChecksum], CalcIpChecksum(&f[kIcmpType], length - kFcsBytes - kIcmpType));
    requests_.fetch_add(1);
    SendFrame(f.data(), length, 0);
}

void CPppLink::OnIcmp(const std::uint8_t* frame, std::size_t length)
{
    if (length < kIcmpFill || frame[kIpProtocol] != kIpProtocolIcmp)
        return;
    const std::uint32_t arrival = NowMs();
    const std::uint32_t local = localIp_.load();
    const std::uint32_t target = targetIp_.load();
    const std::uint32_t destination = GetIp(frame + kIpDestination);
    if (frame[kIcmpType] == kIcmpEchoRequest) {
        // Our own request, come back over a looped line.
        if (destination != local || target != local)
            return;
    } else if (frame[kIcmpType] == kIcmpEchoReply) {
        if (destination != local)
            return;
    } else {
        return;
    }
    // A reply of ours: from the target, with our identifier and a sound ICMP
    // message as long as the IP header says (the frame holds all of it).
    const std::size_t ipEnd = kIpStart + GetU16(frame + kIpTotalLength);
    if (GetIp(frame + kIpSource) != target || frame[kIcmpIdentifier] != kEchoIdentifier[0] ||
        frame[kIcmpIdentifier + 1] != kEchoIdentifier[1] || ipEnd < kIcmpFill || ipEnd > length - kFcsBytes ||
        CalcIpChecksum(frame + kIcmpType, ipEnd - kIcmpType) != 0)
        return;
    CountReply(frame, arrival);
}

void CPppLink::CountReply(const std::uint8_t* frame, std::uint32_t arrivalMs)
{
    if (!fast_.load()) {
        if (GetLe16(frame + kIcmpSequence) != icmpSeq_.load())
            return;
        std::uint32_t rt = arrivalMs - GetLe32(frame + kIcmpTimestamp);
        if (rt == 0)
            rt = 1;
        lastResponseMs_.store(rt);
        responseSum_.fetch_add(rt);
    }
    // Never more replies than requests.
    std::uint32_t replies = replies_.load();
    while (replies < requests_.load() && !replies_.compare_exchange_weak(replies, replies + 1)) {
    }
    replyEvent_.set();
}

void CPppLink::RecoverDamagedReply()
{
    if (state_.load() != kStateUp || replies_.load() >= requests_.load())
        return;
    const std::size_t length = std::min<std::size_t>(rxLength_, rxBuffer_.size());
    bool looksLikeReply = length >= 31 && rxBuffer_[2] == 0x00 && rxBuffer_[3] == 0x21;
    // Five fill bytes in a row, within the received bytes or from the first
    // fill byte of the buffer on.
    const std::array<std::uint8_t, 5> five{kEchoFill, kEchoFill, kEchoFill, kEchoFill, kEchoFill};
    const auto received = rxBuffer_.begin() + static_cast<std::ptrdiff_t>(length);
    looksLikeReply =
        looksLikeReply || std::search(rxBuffer_.begin(), received, five.begin(), five.end()) != received;
    const auto first = std::find(rxBuffer_.begin(), rxBuffer_.end(), kEchoFill);
    if (!looksLikeReply && first != rxBuffer_.end() && rxBuffer_.end() - first >= 5)
        looksLikeReply = std::equal(five.begin(), five.end(), first);
    // A damaged frame is no reply: its request times out; it is only counted apart.
    if (looksLikeReply)
        salvaged_.fetch_add(1);
}
