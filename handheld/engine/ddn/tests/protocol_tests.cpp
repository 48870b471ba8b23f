// PPP, Cisco HDLC, the loop probe and the ICMP echo, against the routers of
// the simulated line or single frames handed to OnFrame.
#include "Checksums.h"
#include "ddn_fixture.h"

#include <set>

using namespace ddn;

namespace {

bool IsLcp(const Bytes& f, std::uint8_t code)
{
    // Checks the protocol at bytes 2–3 and the code at byte 4; the size check keeps those reads
    // inside the frame.
    return f.size() >= 8 && f[2] == 0xC0 && f[3] == 0x21 && f[4] == code;
}

// An echo reply to the request `request` (FCS included), as the target sends it.
Bytes ReplyTo(Bytes request)
{
    // The FCS is dropped and added again afterwards, over the changed bytes.
    request.resize(request.size() - 2);
    // Source and destination (bytes 16–19 and 20–23) change places. Swapping them leaves the ones'
    // complement sum unchanged, so the IP header checksum still holds.
    std::swap_ranges(request.begin() + 16, request.begin() + 20, request.begin() + 20);
    // Type 0 replaces the request's 8 at byte 24.
    request[24] = 0;
    // The checksum field must be zero while the ICMP checksum is computed over bytes 24 to the
    // end.
    request[26] = request[27] = 0;
    const std::uint16_t sum = CalcIpChecksum(request.data() + 24, request.size() - 24);
    // Stored low byte first, in the byte order CalcIpChecksum returns it.
    request[26] = static_cast<std::uint8_t>(sum);
    request[27] = static_cast<std::uint8_t>(sum >> 8);
    return qv::sim::WithFcs(request);
}

// Each test installs a simulated PPP router with the given settings before starting the link.
class PppTest : public DdnLinkTest {
  protected:
    void startWith(qv::sim::DdnRouterSettings settings)
    {
        board().setDdnPeer(std::make_unique<qv::sim::DdnPppPeer>(std::move(settings)));
        start();
    }
};

TEST_F(PppTest, APppRouterTakesTheLinkThroughItsStatesToUp)
{
    startWith({});
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateStarting);
    std::vector<int> states{link().GetLinkState()};
    // Stepping 1 ms at a time records every state change in order, up to 2 s.
    for (int ms = 0; ms < 2000 && link().GetLinkState() != CPppLink::kStateUp; ++ms) {
        step();
        if (link().GetLinkState() != states.back())
            states.push_back(link().GetLinkState());
    }
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 5, 7}));
    EXPECT_TRUE(link().IsLinkUp());

    // The own synchronous LCP Configure-Request.
    Bytes own;
    for (const Bytes& f : sentFrames())
        if (IsLcp(f, 1))
            own = f;
    // 20 bytes: 2 address and control, 2 protocol, 14 of LCP and 2 FCS.
    ASSERT_EQ(own.size(), 20u);
    EXPECT_EQ(Bytes(own.begin(), own.begin() + 5), (Bytes{0xFF, 0x03, 0xC0, 0x21, 0x01}));
    // Length 0x000E = 14 covers the 4-byte header, the 4-byte option giving 0x05DC = 1500 and the
    // 6-byte magic-number option whose value follows.
    EXPECT_EQ(Bytes(own.begin() + 6, own.begin() + 14),
              (Bytes{0x00, 0x0E, 0x01, 0x04, 0x05, 0xDC, 0x05, 0x06}));
    EXPECT_EQ(GetU32(own.data() + 14), link().GetMagicNumber());
    // 0xF0B8 is the FCS-16 residue of a frame with a correct FCS.
    EXPECT_EQ(CalcFcs16(own.data(), own.size()), 0xF0B8);

    // The router's keepalives keep it up; each is answered with our magic
    // number and followed by an own Echo-Request, which the router answers.
    run(25000);
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateUp);
    int replies = 0;
    for (const Bytes& f : sentFrames())
        if (IsLcp(f, 10)) {
            ++replies;
            EXPECT_EQ(GetU32(f.data() + 8), link().GetMagicNumber());
        }
    // Two keepalives in 25 s, each answered and each matched by one own Echo-Request.
    EXPECT_EQ(replies, 2);
    int routerReplies = 0;
    board().withDdnPeer([&](qv::sim::DdnPeer& p) {
        routerReplies = static_cast<qv::sim::DdnPppPeer&>(p).echoRepliesReceived();
    });
    EXPECT_EQ(routerReplies, 2);
}

TEST_F(PppTest, WithoutKeepalivesFor30SecondsAnUpLinkFallsBackToStarting)
{
    qv::sim::DdnRouterSettings quiet;
    // 0 makes the router send no keepalives, so the link ages out once it is up.
    quiet.keepaliveMs = 0;
    startWith(quiet);
    ASSERT_TRUE(runUntil([&] { return link().GetLinkState() == CPppLink::kStateUp; }, 2000));
    const std::int64_t up = now();
    ASSERT_TRUE(runUntil([&] { return link().GetLinkState() != CPppLink::kStateUp; }, 31000));
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateStarting);
    // The fall back comes 30 s after Up, within 2 ms.
    EXPECT_GE(now() - up, 30000);
    EXPECT_LE(now() - up, 30002);
}

TEST_F(PppTest, AnAuthenticationOptionGetsAConfigureRejectOfItAlone)
{
    qv::sim::DdnRouterSettings withPap;
    // An authentication option naming 0xC023.
    withPap.extraLcpOptions = {0x03, 0x04, 0xC0, 0x23};
    startWith(withPap);
    ASSERT_TRUE(runUntil([&] { return link().IsLinkUp(); }, 5000)) << "up once the router gave it up";
    Bytes reject;
    for (const Bytes& f : sentFrames())
        if (IsLcp(f, 4))
            reject = f;
    // 14 = 4 framing bytes + 4-byte LCP header + the 4-byte option + 2 FCS.
    ASSERT_EQ(reject.size(), 14u);
    // The reject's Length 8 covers only its header and the rejected option.
    EXPECT_EQ(Bytes(reject.begin() + 6, reject.begin() + 12), (Bytes{0x00, 0x08, 0x03, 0x04, 0xC0, 0x23}));
    board().withDdnPeer([&](qv::sim::DdnPeer& p) {
        EXPECT_EQ(static_cast<qv::sim::DdnPppPeer&>(p).rejectedOptions(), (Bytes{0x03, 0x04, 0xC0, 0x23}));
    });
}

TEST_F(DdnLinkTest, ConfigureRequestsBeyondTheThirdAndMalformedOnesAreIgnored)
{
    start();
    // Configure-Request with identifier 7 and a magic-number option.
    const Bytes request = framed({0xFF, 0x03, 0xC0, 0x21, 1, 7, 0x00, 0x0A, 0x05, 0x06, 1, 2, 3, 4});
    receive(request);
    auto sent = take(link().TxQueueForChecks());
    ASSERT_EQ(sent.size(), 2u) << "the Configure-Ack and the own request";
    EXPECT_TRUE(IsLcp(sent[0], 2));
    // The Ack copies everything from the identifier to the FCS, so the peer's options come back
    // unchanged.
    EXPECT_EQ(Bytes(sent[0].begin() + 5, sent[0].end() - 2), Bytes(request.begin() + 5, request.end() - 2));
    EXPECT_TRUE(IsLcp(sent[1], 1));
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStatePeerAcked);
    receive(request);
    receive(request);
    // The second and third requests are each acked, and no own request follows them.
    EXPECT_EQ(take(link().TxQueueForChecks()).size(), 2u) << "acknowledged; no second own request";
    receive(request);
    EXPECT_TRUE(take(link().TxQueueForChecks()).empty()) << "a fourth is ignored";

    // Restarting clears the request count and state for the malformed cases.
    link().Stop();
    start();
    // An option running past the packet, a Length past the frame, and an
    // Echo-Request with no room for the magic number: dropped.
    receive(framed({0xFF, 0x03, 0xC0, 0x21, 1, 7, 0x00, 0x0A, 0x05, 0x09, 1, 2, 3, 4}));
    // Length 0x40 = 64 claims more than the frame holds.
    receive(framed({0xFF, 0x03, 0xC0, 0x21, 1, 7, 0x00, 0x40, 0x05, 0x06, 1, 2, 3, 4}));
    receive(framed({0xFF, 0x03, 0x80, 0x21, 2, 1, 0x00, 0x04})); // IPCP Ack: state 7
    // Length 4 is only the header, with no room for the magic number.
    receive(framed({0xFF, 0x03, 0xC0, 0x21, 9, 1, 0x00, 0x04}));
    EXPECT_EQ(link().GetTxQueueCount(), 0);
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateUp);
    // A Terminate-Request takes an Up link to Down and is answered with a Terminate-Ack (code 6).
    receive(framed({0xFF, 0x03, 0xC0, 0x21, 5, 2, 0x00, 0x04}));
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateDown);
    sent = take(link().TxQueueForChecks());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(IsLcp(sent[0], 6));
}

TEST_F(DdnLinkTest, ACiscoKeepaliveBringsTheLinkUpAndIsAnswered)
{
    link().SetProtocol(CPppLink::kCiscoHdlc);
    board().setDdnPeer(std::make_unique<qv::sim::DdnCiscoPeer>(qv::sim::DdnRouterSettings{}));
    start();
    // The first router keepalive is enough to bring the link up within 100 ms.
    ASSERT_TRUE(runUntil([&] { return link().GetLinkState() == CPppLink::kStateUp; }, 100));
    run(5);
    const auto frames = sentFrames();
    ASSERT_FALSE(frames.empty());
    const Bytes& reply = frames.front();
    ASSERT_EQ(reply.size(), 24u);
    // Bytes 8–11 carry our sequence 1 and bytes 12–15 the router's; the later check on bytes 12–15
    // shows that field follows the router.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 18),
              (Bytes{0x8F, 0x00, 0x80, 0x35, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0xFF, 0xFF}));
    EXPECT_EQ(CalcFcs16(reply.data(), reply.size()), 0xF0B8);
    // The router's next keepalive carries our sequence back; ours goes on.
    run(10000);
    board().withDdnPeer(
        [&](qv::sim::DdnPeer& p) { EXPECT_EQ(static_cast<qv::sim::DdnCiscoPeer&>(p).yourSequence(), 2u); });
    EXPECT_EQ(GetU32(sentFrames().back().data() + 12), 2u) << "the router's second sequence";
}

TEST_F(DdnLinkTest, EchoRequestsCarryTheirLayout)
{
    start();
    struct Case {
        std::uint16_t frameLength;
        bool fast;
        std::size_t length;
    };
    // A frame length of 20 is raised to the 64-byte minimum, and a fast request is always 64
    // bytes.
    const Case cases[] = {{64, false, 64}, {1500, false, 1500}, {20, false, 64}, {1500, true, 64}};
    std::uint16_t sequence = 0;
    for (const Case& c : cases) {
        link().SetFrameLength(c.frameLength);
        if (c.fast)
            link().SendFastEchoRequest();
        else
            link().SendEchoRequest();
        ++sequence;
        const auto queued = take(link().TxQueueForChecks());
        ASSERT_EQ(queued.size(), 1u);
        const Bytes& f = queued[0];
        ASSERT_EQ(f.size(), c.length);
        EXPECT_EQ(Bytes(f.begin(), f.begin() + 4), (Bytes{0xFF, 0x03, 0x00, 0x21}));
        // The IP Length leaves out the 4 bytes before the header and the 2 FCS bytes: 64 gives 58.
        EXPECT_EQ(GetU16(f.data() + 6), c.length - 6);
        EXPECT_EQ(f[12], 0x80);
        EXPECT_EQ(f[13], 1);
        EXPECT_EQ(GetIp(f.data() + 16), kLocal);
        EXPECT_EQ(GetIp(f.data() + 20), kTarget);
        // A valid header sums to 0 with its checksum included.
        EXPECT_EQ(CalcIpChecksum(f.data() + 4, 20), 0) << "IP header checksum";
        // The ICMP part runs from byte 24 to just before the FCS.
        EXPECT_EQ(CalcIpChecksum(f.data() + 24, c.length - 26), 0) << "ICMP checksum";
        EXPECT_EQ(f[24], 8);
        EXPECT_EQ(Bytes(f.begin() + 28, f.begin() + 32),
                  (Bytes{0x02, 0x00, static_cast<std::uint8_t>(sequence), 0x00}));
        // The padding fills from byte 36 to the FCS: a 64-byte request carries 26 bytes of 0x61.
        EXPECT_EQ(static_cast<std::size_t>(std::count(f.begin() + 36, f.end() - 2, 0x61)), c.length - 38);
        EXPECT_EQ(CalcFcs16(f.data(), f.size()), 0xF0B8);
    }
    EXPECT_EQ(link().GetRequestCount(), 4u);
    link().SetProtocol(CPppLink::kCiscoHdlc);
    link().SendEchoRequest();
    const Bytes cisco = take(link().TxQueueForChecks())[0];
    EXPECT_EQ(Bytes(cisco.begin(), cisco.begin() + 4), (Bytes{0x0F, 0x00, 0x08, 0x00}));
}

TEST_F(DdnLinkTest, OnlyRepliesFromTheTargetToOurRequestCount)
{
    start();
    link().SetFrameLength(64);
    link().SendEchoRequest();
    const Bytes request = take(link().TxQueueForChecks())[0];
    const Bytes reply = ReplyTo(request);

    Bytes otherSource = reply;
    // Changes the last byte of the source address, so the reply no longer comes from the target.
    otherSource[19] ^= 1;
    Bytes otherId = reply;
    otherId[28] = 3;
    Bytes badChecksum = reply;
    // Byte 40 lies in the padding, so only the ICMP checksum breaks.
    badChecksum[40] ^= 1;
    // A correct reply, but to sequence 9 rather than the one sent.
    Bytes otherSequence = ReplyTo([&] {
        Bytes r = request;
        r[30] = 9;
        return r;
    }());
    for (const Bytes* f : {&otherSource, &otherId, &badChecksum, &otherSequence}) {
        const Bytes again = framed(Bytes(f->begin(), f->end() - 2)); // FCS of the change
        receive(again);
    }
    EXPECT_EQ(link().GetReplyCount(), 0u);
    // The reply arrives 7 virtual ms after the request.
    clock().advance(std::chrono::milliseconds(7));
    receive(reply);
    EXPECT_EQ(link().GetReplyCount(), 1u);
    EXPECT_EQ(link().GetLastResponseTime(), 7u);
    receive(reply);
    EXPECT_EQ(link().GetReplyCount(), 1u) << "never more replies than requests";
    // WaitReply(0) reports the reply already in.
    EXPECT_EQ(link().WaitReply(0), 1);

    // Fast mode does not look at the sequence.
    link().SetFastMode(1);
    link().SendFastEchoRequest();
    take(link().TxQueueForChecks());
    // The reply with the wrong sequence that was refused above now counts.
    receive(framed(Bytes(otherSequence.begin(), otherSequence.end() - 2)));
    EXPECT_EQ(link().GetReplyCount(), 2u);

    // A reply in the same millisecond counts 1 ms.
    link().SetFastMode(0);
    link().SendEchoRequest();
    receive(ReplyTo(take(link().TxQueueForChecks())[0]));
    EXPECT_EQ(link().GetLastResponseTime(), 1u);
    EXPECT_EQ(link().GetReplyCount(), 3u);
}

TEST_F(DdnLinkTest, ADamagedReplyIsOnlyCountedAsSalvaged)
{
    link().SetProtocol(CPppLink::kCiscoHdlc);
    start();
    // A Cisco keepalive frame brings the link up so that the echo test runs on an Up link.
    receive(framed({0x8F, 0x00, 0x80, 0x35, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 1, 0xFF, 0xFF, 0, 0, 0, 0}));
    ASSERT_EQ(link().GetLinkState(), CPppLink::kStateUp);
    // The Cisco IP header and some padding, with a broken FCS: it fails acceptance but looks like
    // part of a reply.
    Bytes damaged{0x0F, 0x00, 0x08, 0x00, 0x45, 0x61, 0x61, 0x61, 0x61, 0x61, 0x12, 0x34};
    link().AcceptFrame(damaged.data(), damaged.size());
    EXPECT_EQ(link().GetSalvagedCount(), 0u) << "no request outstanding";
    link().SendEchoRequest();
    link().AcceptFrame(damaged.data(), damaged.size());
    // With a request outstanding it counts as salvaged, but never as a reply, so WaitReply still
    // sees none.
    EXPECT_EQ(link().GetSalvagedCount(), 1u);
    EXPECT_EQ(link().GetReplyCount(), 0u);
    EXPECT_EQ(link().WaitReply(0), 0);
}

TEST_F(DdnLinkTest, TheLoopProbeOnALoopedLineMakesTheLinkUpAndLoopedRequestsCountOnlyToOurselves)
{
    link().SetFrameLength(64);
    start();
    // The probe comes back over the looped line; the link reads as up while its state stays
    // Starting.
    link().SendLoopProbe();
    EXPECT_FALSE(link().IsLinkUp());
    ASSERT_TRUE(runUntil([&] { return link().IsLinkUp(); }, 50));
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateStarting);

    link().SendEchoRequest();
    run(50);
    // The request comes back addressed to the target, not to us, so it is not a reply.
    EXPECT_EQ(link().GetReplyCount(), 0u) << "our request to another address came back";
    // With the target set to our own address, the looped request counts as the reply.
    link().SetTargetIp(kLocal);
    link().SendEchoRequest();
    run(50);
    EXPECT_EQ(link().GetReplyCount(), 1u);
}

TEST_F(DdnLinkTest, TheRouterAnswersEchoRequestsAfterItsLatency)
{
    link().SetProtocol(CPppLink::kCiscoHdlc);
    qv::sim::DdnRouterSettings router;
    router.latencyMs = 20;
    board().setDdnPeer(std::make_unique<qv::sim::DdnCiscoPeer>(router));
    link().SetFrameLength(64);
    start();
    ASSERT_TRUE(runUntil([&] { return link().IsLinkUp(); }, 100));
    link().SendEchoRequest();
    ASSERT_TRUE(runUntil([&] { return link().GetReplyCount() == 1; }, 200));
    // 20 ms at the router and the frames' time on the 64 kbit/s line both ways.
    EXPECT_GE(link().GetLastResponseTime(), 35u);
    EXPECT_LE(link().GetLastResponseTime(), 45u);
}

} // namespace
