// Frame Relay on the DDN link: the LMI (Q.933 Annex A, T1.617 Annex D and the
// LMI on DLCI 1023) and Inverse ARP (RFC 2390) over RFC 1490 encapsulation.
// The instrument does not know the line's DLCI or LMI variant: it probes in
// all three formats, takes both from the first full STATUS that lists an
// active PVC, announces itself with Inverse ARP and counts the link as up
// after an Inverse ARP exchange. It answers enquiries as the network side, so
// that it works back to back with a router in the DTE role.
//
// Every handler reads only bytes inside the received frame; answers are built
// in buffers of their own.
#include "CPppLink.h"

#include "clock.h"
#include "link_frames.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

using namespace ddn;

namespace {

std::atomic<std::uint32_t> g_lmiPollIntervalMs{CPppLink::kLmiProbeIntervalMs};

constexpr std::uint8_t kMsgStatus = 0x7D;
constexpr std::uint8_t kMsgStatusEnquiry = 0x75;
constexpr std::uint8_t kReportFull = 0;
constexpr std::uint8_t kReportLinkIntegrity = 1;
constexpr std::size_t kPvcElementBytes = 5;
constexpr std::uint8_t kPvcActive = 0x02;

// The two LMI layouts: where the fields lie (frame offsets, FCS included in
// the length) and the PVC status element's identifier.
struct LmiLayout {
    std::size_t message; // bytes before the first PVC status element
    std::size_t reportType;
    std::size_t sendSeq;
    std::size_t recvSeq;
    std::uint8_t pvcElement;
};
constexpr LmiLayout kLayoutA{13, 8, 11, 12, 0x57};
constexpr LmiLayout kLayoutB{14, 9, 12, 13, 0x07};

// Inverse ARP frame: the SNAP header, then the ARP fields.
constexpr std::size_t kInarpLength = 32;
constexpr std::size_t kArpOperation = 16;
constexpr std::size_t kArpSenderHw = 18;
constexpr std::size_t kArpSenderIp = 20;
constexpr std::size_t kArpTargetHw = 24;
constexpr std::size_t kArpTargetIp = 26;
constexpr std::uint16_t kInarpRequest = 0x0008;
constexpr std::uint16_t kInarpReply = 0x0009;

bool IsLmiAddress(const std::uint8_t* f)
{
    return (f[0] == 0x00 && f[1] == 0x01) || (f[0] == 0xFC && f[1] == 0xF1);
}

} // namespace

std::uint32_t CPppLink::GetLmiPollInterval()
{
    return g_lmiPollIntervalMs.load();
}

std::uint16_t CPppLink::DlciAddress(unsigned dlci)
{
    const auto high = static_cast<std::uint8_t>(((dlci >> 4) & 0x3F) << 2);
    const auto low = static_cast<std::uint8_t>(((dlci & 0x0F) << 4) | 0x01);
    return static_cast<std::uint16_t>(high << 8 | low);
}

void CPppLink::ResetFrameRelay()
{
    ownDlci_ = DlciAddress(100 + QRandomGenerator::global()->bounded(800u));
    lmiDlci_ = 0;
    lmiRecvSeq_ = 0;
    lmiSendSeq_ = 1;
    lmiType_ = kLmiUnknown;
    lastLmiStatusMs_ = NowMs();
    lastLmiPollMs_ = 0;
    lmiPolled_ = false;
}

void CPppLink::OnFrameRelayFrame(std::uint8_t* frame, std::size_t length)
{
    if (!frame || length < kLinkHeaderBytes + kFcsBytes)
        return;
    if (IsLmiAddress(frame)) {
        OnLmi(frame, length);
        return;
    }
    if (GetU16(frame) != ownDlci_.load())
        return;
    const std::uint16_t encapsulation = GetU16(frame + 2);
    if (encapsulation == 0x0800 || encapsulation == 0x03CC) {
        OnIcmp(frame, length);
        return;
    }
    if (length >= 10 && frame[8] == 0x08 && frame[9] == 0x06)
        OnInarp(frame, length);
}

void CPppLink::OnLmi(const std::uint8_t* frame, std::size_t length)
{
    // The differences are unsigned 32-bit values, as the line's LMI peers
    // count them.
    const auto overA = static_cast<std::uint32_t>(length - 15);
    const auto overB = static_cast<std::uint32_t>(length - 16);
    const std::uint8_t type = lmiType_.load();
    bool layoutA = false;
    if (type == kLmiAnnexA || length == 15 || overA % kPvcElementBytes == 0)
        layoutA = true;
    else if (!(type == kLmiAnnexD || type == kLmiDlci1023 || length == 16 || overB % kPvcElementBytes == 0))
        return;
    const LmiLayout& layout = layoutA ? kLayoutA : kLayoutB;
    // A frame shorter than its fixed message holds no sound LMI message.
    if (length < layout.message + kFcsBytes)
        return;
    const std::uint8_t detected = layoutA ? kLmiAnnexA : (frame[0] != 0 ? kLmiDlci1023 : kLmiAnnexD);

    if (frame[5] == kMsgStatus) {
        lastLmiStatusMs_ = NowMs();
        lmiRecvSeq_.fetch_add(1);
        if (type != kLmiUnknown || frame[layout.reportType] != kReportFull)
            return;
        // Only elements wholly inside the frame (before its FCS) are read.
        const std::size_t byLength = (layoutA ? overA : overB) / kPvcElementBytes;
        const std::size_t inside = (length - kFcsBytes - layout.message) / kPvcElementBytes;
        const std::size_t count = std::min(byLength, inside);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* e = frame + layout.message + i * kPvcElementBytes;
            if (!(e[4] & kPvcActive))
                continue;
            lmiDlci_ =
                static_cast<std::uint16_t>(((e[2] & 0x3F) << 2) << 8 | ((((e[3] >> 3) & 0x0F) << 4) + 1));
            ownDlci_ = lmiDlci_;
            qv::clock().sleepFor(std::chrono::milliseconds(kInarpDelayMs));
            SendInarpRequest();
            lmiType_ = detected;
        }
        return;
    }
    if (frame[5] != kMsgStatusEnquiry)
        return;
    if (type == kLmiUnknown)
        lmiType_ = detected;
    // The answer is longer than an enquiry: built apart from it.
    std::array<std::uint8_t, 24> answer{};
    std::memcpy(answer.data(), frame, layout.message);
    answer[5] = kMsgStatus;
    answer[layout.sendSeq] = static_cast<std::uint8_t>(frame[layout.recvSeq] + 1);
    answer[layout.recvSeq] = frame[layout.sendSeq];
    std::size_t answerLength = 0;
    if (frame[layout.reportType] == kReportFull) {
        const std::uint16_t own = ownDlci_.load();
        std::uint8_t* e = answer.data() + layout.message;
        e[0] = layout.pvcElement;
        e[1] = 0x03;
        e[2] = static_cast<std::uint8_t>((own >> 8) >> 2 & 0x3F);
        e[3] = static_cast<std::uint8_t>(0x80 | (((own & 0xFF) >> 4) << 3));
        e[4] = 0x82;
        answerLength = layout.message + kPvcElementBytes + kFcsBytes;
    } else if (frame[layout.reportType] == kReportLinkIntegrity) {
        answerLength = layout.message + kFcsBytes;
    } else {
        return;
    }
    SendFrame(answer.data(), static_cast<std::uint16_t>(answerLength), 0);
    lastLmiStatusMs_ = NowMs();
}

void CPppLink::OnInarp(std::uint8_t* frame, std::size_t length)
{
    if (length != kInarpLength)
        return;
    const std::uint16_t operation = GetU16(frame + kArpOperation);
    if (operation == kInarpRequest) {
        const std::uint16_t own = ownDlci_.load();
        PutU16(frame + kArpOperation, kInarpReply);
        PutU16(frame, own);
        std::memcpy(frame + kArpTargetIp, frame + kArpSenderIp, 4);
        PutIp(frame + kArpSenderIp, localIp_.load());
        PutU16(frame + kArpSenderHw, own);
        PutU16(frame + kArpTargetHw, 0);
        SendFrame(frame, kInarpLength, 0);
        state_ = kStateUp;
    } else if (operation == kInarpReply && GetIp(frame + kArpTargetIp) == localIp_.load()) {
        state_ = kStateUp;
    }
}

void CPppLink::SendLmiEnquiry(std::uint8_t type, std::uint8_t reportType, std::uint8_t sendSeq)
{
    const std::uint8_t recvSeq = lmiRecvSeq_.load();
    std::array<std::uint8_t, 16> f{};
    std::uint16_t length = 16;
    switch (type) {
    case kLmiAnnexA:
        f = {0x00, 0x01, 0x03, 0x08, 0x00, 0x75, 0x51, 0x01, reportType, 0x53, 0x02, sendSeq, recvSeq};
        length = 15;
        break;
    case kLmiDlci1023:
        f = {0xFC, 0xF1, 0x03, 0x09, 0x00, 0x75, 0x95, 0x01, 0x01, reportType, 0x03, 0x02, sendSeq, recvSeq};
        break;
    default:
        f = {0x00, 0x01, 0x03, 0x08, 0x00, 0x75, 0x95, 0x01, 0x01, reportType, 0x03, 0x02, sendSeq, recvSeq};
        break;
    }
    SendFrame(f.data(), length, 0);
}

void CPppLink::SendLmiStatusEnquiry()
{
    const std::uint8_t type = lmiType_.load();
    if (type == kLmiUnknown)
        return;
    const std::uint8_t sendSeq = lmiSendSeq_.fetch_add(1);
    const auto next = static_cast<std::uint8_t>(sendSeq + 1);
    SendLmiEnquiry(type, next % 6 == 1 ? kReportFull : kReportLinkIntegrity, sendSeq);
}

void CPppLink::SendLmiProbe()
{
    const std::uint8_t sendSeq = lmiSendSeq_.load();
    for (const std::uint8_t type : {kLmiAnnexA, kLmiDlci1023, kLmiAnnexD})
        SendLmiEnquiry(type, kReportFull, sendSeq);
    lmiSendSeq_.fetch_add(1);
}

void CPppLink::SendInarpRequest()
{
    const std::uint16_t own = ownDlci_.load();
    std::array<std::uint8_t, kInarpLength> f{0,    0,    0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x08, 0x06,
                                             0x00, 0x0F, 0x08, 0x00, 0x02, 0x04, 0x00, 0x08, 0x00, 0x00};
    PutU16(f.data(), own);
    PutIp(&f[kArpSenderIp], localIp_.load());
    PutU16(&f[kArpTargetHw], own);
    SendFrame(f.data(), kInarpLength, 0);
}

void CPppLink::PollLmi()
{
    if (protocol_.load() != kFrameRelay || dteDce_.load() != 0 || stop_.load())
        return;
    const std::uint32_t now = NowMs();
    if (!lmiPolled_) {
        // The first pass after Start.
        SendLmiProbe();
        g_lmiPollIntervalMs = kLmiProbeIntervalMs;
        lmiPolled_ = true;
        lastLmiPollMs_ = now;
        return;
    }
    if (now - lastLmiPollMs_ < g_lmiPollIntervalMs.load())
        return;
    if (state_.load() == kStateUp) {
        SendLmiStatusEnquiry();
        g_lmiPollIntervalMs = kLmiPollIntervalMs;
    } else {
        SendLmiProbe();
        g_lmiPollIntervalMs = kLmiProbeIntervalMs;
    }
    lastLmiPollMs_ = now;
}
