#pragma once
// The far ends of the simulated DDN line (sim_ddn_line.h):
//
// - DdnLoopPeer: the line looped back; what was sent comes back as sent.
// - DdnPppPeer: a PPP router (RFC 1661, 1332) in HDLC-like framing. From the
//   receiver's start it sends its LCP Configure-Request every 3 s until it is
//   acknowledged, acknowledges the instrument's, then negotiates IPCP the same
//   way; once IPCP is up it sends an LCP Echo-Request every keepalive period.
//   An LCP option it is told to add (say Authentication-Protocol) is dropped
//   from its next request when the instrument rejects it.
// - DdnCiscoPeer: a Cisco HDLC router: a SLARP keepalive every keepalive
//   period from the receiver's start, carrying the instrument's last sequence.
// Both routers answer ICMP echo requests (RFC 792) to any address, from that
// address, after a latency, losing the given share of them at random.
#include "sim_ddn_line.h"

#include <cstdint>
#include <vector>

namespace qv::sim {

struct DdnRouterSettings {
    int keepaliveMs = 10000;                   // 0: no keepalives
    int latencyMs = 5;                         // of the echo answers (besides the line's time)
    double lossRatio = 0.0;                    // share of echo requests left unanswered
    std::uint32_t address = 0x0100000A;        // its IPCP address (10.0.0.1, first octet lowest)
    std::vector<std::uint8_t> extraLcpOptions; // whole options, e.g. C0 23 authentication
};

class DdnLoopPeer final : public DdnPeer {
  public:
    void received(const DdnTransmission& t, DdnSender& line) override;
};

class DdnRouter : public DdnPeer {
  public:
    explicit DdnRouter(DdnRouterSettings settings) : settings_(std::move(settings)) {}
    const DdnRouterSettings& settings() const { return settings_; }
    int echoRequestsAnswered() const { return echoesAnswered_; }

  protected:
    // An ICMP echo request in frame (no FCS; link header of 4 bytes) gets its
    // reply; false when the frame is none.
    bool answerEcho(const std::vector<std::uint8_t>& frame, std::int64_t atMs, DdnSender& line);

    DdnRouterSettings settings_;
    int echoesAnswered_ = 0;
};

class DdnPppPeer final : public DdnRouter {
  public:
    using DdnRouter::DdnRouter;
    void receiverStarted(std::int64_t nowMs, DdnSender& line) override;
    void received(const DdnTransmission& t, DdnSender& line) override;
    void advanceTo(std::int64_t nowMs, DdnSender& line) override;
    // The options of the instrument's last LCP Configure-Reject of ours.
    const std::vector<std::uint8_t>& rejectedOptions() const { return rejected_; }
    bool ipcpUp() const { return ipcpOursAcked_ && ipcpTheirsAcked_; }
    int echoRepliesReceived() const { return echoReplies_; }

  private:
    void sendConfigRequest(std::uint16_t protocol, std::int64_t atMs, DdnSender& line);
    void handleControl(std::uint16_t protocol, const std::vector<std::uint8_t>& f, std::int64_t atMs,
                       DdnSender& line);
    void maybeStartIpcp(std::int64_t atMs, DdnSender& line);

    bool started_ = false;
    bool lcpOursAcked_ = false, lcpTheirsAcked_ = false;
    bool ipcpStarted_ = false, ipcpOursAcked_ = false, ipcpTheirsAcked_ = false;
    std::int64_t nextLcpRequestMs_ = 0;
    int lcpRequests_ = 0;
    std::int64_t nextEchoMs_ = 0;
    std::uint8_t id_ = 0x40;
    std::vector<std::uint8_t> rejected_;
    int echoReplies_ = 0;
};

class DdnCiscoPeer final : public DdnRouter {
  public:
    using DdnRouter::DdnRouter;
    void receiverStarted(std::int64_t nowMs, DdnSender& line) override;
    void received(const DdnTransmission& t, DdnSender& line) override;
    void advanceTo(std::int64_t nowMs, DdnSender& line) override;
    // The instrument's sequence as its last keepalive said.
    std::uint32_t yourSequence() const { return yourSeq_; }

  private:
    bool started_ = false;
    std::int64_t nextKeepaliveMs_ = 0;
    std::uint32_t mySeq_ = 0;
    std::uint32_t yourSeq_ = 0;
};

// The far end by kind, as the simulator's settings choose it.
// A Frame Relay network (the DCE side): answers the STATUS ENQUIRY of its
// LMI variant (0 T1.617 Annex D, 1 Q.933 Annex A, 2 the LMI on DLCI 1023)
// with a STATUS listing its PVCs, answers Inverse ARP requests (RFC 2390) and
// echo requests on its PVCs; it never polls.
struct DdnFrameRelaySettings {
    int lmiVariant = 1;
    std::vector<int> dlcis{16};
    bool active = true; // the PVCs' Active bit
};

class DdnFrameRelayPeer final : public DdnRouter {
  public:
    DdnFrameRelayPeer(DdnRouterSettings router, DdnFrameRelaySettings fr)
        : DdnRouter(std::move(router)), fr_(std::move(fr))
    {
    }
    void received(const DdnTransmission& t, DdnSender& line) override;
    // A silent network answers nothing (a line cut behind the access).
    void setSilent(bool silent) { silent_ = silent; }
    int statusSent() const { return statusSent_; }
    int inarpRepliesSent() const { return inarpReplies_; }

  private:
    void answerEnquiry(const std::vector<std::uint8_t>& f, std::int64_t atMs, DdnSender& line);
    void answerInarp(const std::vector<std::uint8_t>& f, std::int64_t atMs, DdnSender& line);
    DdnFrameRelaySettings fr_;
    bool silent_ = false;
    std::uint8_t sendSeq_ = 0;
    int statusSent_ = 0;
    int inarpReplies_ = 0;
};

struct DdnFarEnd {
    enum Kind { Loop = 0, Ppp = 1, Cisco = 2, FrameRelay = 3 };
    int kind = Loop;
    DdnRouterSettings router;
    DdnFrameRelaySettings frameRelay;
};
std::unique_ptr<DdnPeer> MakeDdnPeer(const DdnFarEnd& farEnd);

} // namespace qv::sim
