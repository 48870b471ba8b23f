// Frame Relay on the DDN link: LMI detection, the network-side answers, the
// DTE side's polls and Inverse ARP, with single frames handed in.
#include "Checksums.h"
#include "ddn_fixture.h"

#include <memory>

using namespace ddn;

namespace {

// One full STATUS with the PVC status element 57/07 03 01 80 82 (DLCI 16, active).
Bytes AnnexAFullStatus()
{
    // Byte 8 holds the report type: 0x00 here asks for or gives the full status, while
    // LinkIntegrityEnquiryA writes 0x01 there, and the enquiry test sets it back to 0x00 to get a
    // full answer.
    return {0x00, 0x01, 0x03, 0x08, 0x00, 0x7D, 0x51, 0x01, 0x00,
            0x53, 0x02, 0x01, 0x01, 0x57, 0x03, 0x01, 0x80, 0x82};
}
// The same body serves two cases, told apart only by the address bytes: 00 01 reads as Annex D and
// FC F1 as the DLCI 1023 variant, per the cases in the detection test. Layout B has one byte more
// than Annex A, so its report type sits at index 9.
Bytes AnnexDFullStatus(std::uint8_t a0, std::uint8_t a1)
{
    return {a0,   a1,   0x03, 0x08, 0x00, 0x7D, 0x95, 0x01, 0x01, 0x00,
            0x03, 0x02, 0x01, 0x01, 0x07, 0x03, 0x01, 0x80, 0x82};
}
// ss and rr are the enquiry's send and receive sequence numbers. The answers the tests expect echo
// ss as their receive sequence and carry rr + 1 as their own send sequence.
Bytes LinkIntegrityEnquiryA(std::uint8_t ss, std::uint8_t rr)
{
    return {0x00, 0x01, 0x03, 0x08, 0x00, 0x75, 0x51, 0x01, 0x01, 0x53, 0x02, ss, rr};
}

} // namespace

// Each test runs with Frame Relay chosen before start(). queued() drains the transmit queue, so
// each call returns only what was sent since the previous one.
class FrameRelayTest : public DdnLinkTest {
  protected:
    void SetUp() override
    {
        DdnLinkTest::SetUp();
        // This runs after the base SetUp, so every test's first start() already uses Frame Relay
        // framing.
        link().SetProtocol(CPppLink::kFrameRelay);
    }
    // The queued frames, without the FCS check the fixture's framing does.
    std::vector<Bytes> queued() { return take(link().TxQueueForChecks()); }
    // Starts, lets the first probe out and learns DLCI 16 in Annex A.
    void startOnDlci16()
    {
        // A DCE sends no probes, so the only frame the learned PVC produces is the Inverse ARP
        // that the next lines discard.
        link().SetDteDce(1);
        start();
        receive(framed(AnnexAFullStatus()));
        // Drains that Inverse ARP so that tests begin with an empty transmit queue and a known
        // Annex A type.
        queued();
    }
};

TEST_F(FrameRelayTest, StartDrawsADlciBetween100And899)
{
    start();
    const std::uint16_t a = link().GetOwnDlciAddress();
    // The DLCI comes from the high six bits and bits 4–7 of the address. For 0x0401: (0x0401 >>
    // 10) << 4 = 16 and (0x0401 & 0xF0) >> 4 = 0, giving DLCI 16.
    const unsigned dlci = (a >> 10) << 4 | ((a & 0xF0) >> 4);
    EXPECT_GE(dlci, 100u);
    EXPECT_LE(dlci, 899u);
    // Every bit outside the two DLCI fields must match 0x0001, the same pattern the learned
    // address 0x0401 shows.
    EXPECT_EQ(a & 0x030F, 0x0001);
    EXPECT_EQ(link().GetLmiType(), CPppLink::kLmiUnknown);
}

TEST_F(FrameRelayTest, AFullStatusWithAnActivePvcSetsTypeAndDlciThenInverseArp)
{
    struct Case {
        Bytes status;
        std::uint8_t type;
    };
    const Case cases[] = {{AnnexAFullStatus(), CPppLink::kLmiAnnexA},
                          {AnnexDFullStatus(0x00, 0x01), CPppLink::kLmiAnnexD},
                          {AnnexDFullStatus(0xFC, 0xF1), CPppLink::kLmiDlci1023}};
    // Each case starts a fresh link so that the LMI type is learned anew, since a known type makes
    // later full statuses change nothing.
    for (const Case& c : cases) {
        link().SetDteDce(1);
        start();
        const std::int64_t before = now();
        receive(framed(c.status));
        EXPECT_EQ(link().GetLmiType(), c.type);
        EXPECT_EQ(link().GetOwnDlciAddress(), 0x0401);
        // Handling the full status moves the virtual clock by exactly 500 ms before the Inverse
        // ARP is queued, and the case with an already known type shows no such wait.
        EXPECT_EQ(now() - before, 500);
        const auto sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        const Bytes& inarp = sent[0];
        // 32 bytes: the 30 bytes compared below plus a 2-byte FCS, which is checked over the whole
        // frame.
        ASSERT_EQ(inarp.size(), 32u);
        const Bytes head{0x04, 0x01, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x08, 0x06,
                         0x00, 0x0F, 0x08, 0x00, 0x02, 0x04, 0x00, 0x08, 0x00, 0x00,
                         192,  168,  1,    2,    0x04, 0x01, 0x00, 0x00, 0x00, 0x00};
        EXPECT_EQ(Bytes(inarp.begin(), inarp.begin() + 30), head);
        EXPECT_EQ(CalcFcs16(inarp.data(), inarp.size()), kFcs16Good);
        // Stop resets the learned type; without it the next case's status would be ignored and its
        // type check would fail.
        link().Stop();
    }
}

TEST_F(FrameRelayTest, OnceTheTypeIsKnownALaterFullStatusChangesNothing)
{
    startOnDlci16();
    Bytes other = AnnexAFullStatus();
    other[15] = 0x02; // DLCI 32
    const std::int64_t before = now();
    receive(framed(other));
    EXPECT_EQ(link().GetOwnDlciAddress(), 0x0401);
    // No 500 ms wait and no Inverse ARP: the DLCI of the second status is not taken.
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(queued().empty());
    // The second status still counts as a sound message, so the receive sequence goes from 1 to 2
    // even though nothing else changed.
    EXPECT_EQ(link().GetLmiReceiveSequence(), 2);
}

TEST_F(FrameRelayTest, EnquiriesAreAnsweredAsTheNetworkSide)
{
    startOnDlci16();
    receive(framed(LinkIntegrityEnquiryA(5, 9)));
    auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 15u);
    // 0x7D at byte 5 marks a STATUS, as in AnnexAFullStatus; the enquiries carry 0x75 there.
    EXPECT_EQ(sent[0][5], 0x7D);
    // For ss 5 and rr 9 the answer sends 9 + 1 = 0x0A as its own sequence and echoes 5.
    EXPECT_EQ(sent[0][11], 0x0A);
    EXPECT_EQ(sent[0][12], 0x05);

    Bytes full = LinkIntegrityEnquiryA(5, 9);
    // Setting the report type to full turns the answer into 20 bytes: the 15 of the link-integrity
    // answer plus the 5-byte PVC element for DLCI 16.
    full[8] = 0x00;
    receive(framed(full));
    sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 20u);
    EXPECT_EQ(Bytes(sent[0].begin() + 13, sent[0].begin() + 18), (Bytes{0x57, 0x03, 0x01, 0x80, 0x82}));
    EXPECT_EQ(CalcFcs16(sent[0].data(), sent[0].size()), kFcs16Good);

    // Layout B (Annex D) answers are one byte longer; other report types get none.
    Bytes d{0x00, 0x01, 0x03, 0x08, 0x00, 0x75, 0x95, 0x01, 0x01, 0x00, 0x03, 0x02, 0x07, 0x03};
    link().Stop();
    // A fresh start with an unknown type lets the Annex D enquiry set the type, which an enquiry
    // does as well as a STATUS.
    start();
    receive(framed(d));
    EXPECT_EQ(link().GetLmiType(), CPppLink::kLmiAnnexD);
    sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 21u);
    // Same rule as in Annex A: rr 3 gives own sequence 4 and ss 7 is echoed, and byte 14 opens the
    // Annex D PVC element.
    EXPECT_EQ(sent[0][12], 0x04);
    EXPECT_EQ(sent[0][13], 0x07);
    EXPECT_EQ(sent[0][14], 0x07);
    // Report type 2 in layout B is neither full status nor link integrity, so no answer is queued.
    d[9] = 0x02;
    receive(framed(d));
    EXPECT_TRUE(queued().empty());
}

TEST_F(FrameRelayTest, OwnEnquiriesAskFullStatusEverySixth)
{
    startOnDlci16();
    // The own sequence after the probe went out: 1 (DCE sends no probe).
    for (int seq = 1; seq <= 12; ++seq) {
        // The sequence runs 1 to 12. Byte 8 is 0 (full status) at 6 and 12 and 1 (link integrity)
        // otherwise.
        link().SendLmiStatusEnquiry();
        const auto sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].size(), 15u);
        EXPECT_EQ(sent[0][11], seq);
        EXPECT_EQ(sent[0][8], seq % 6 == 0 ? 0 : 1) << seq;
    }
}

TEST_F(FrameRelayTest, TheDteProbesThenPollsAndTimesOutWithoutStatus)
{
    // A network that says nothing (a looped line would answer the enquiries).
    auto network = std::make_unique<qv::sim::DdnFrameRelayPeer>(qv::sim::DdnRouterSettings{},
                                                                qv::sim::DdnFrameRelaySettings{});
    // Silent, the peer answers nothing, so the link stays in the probing phase throughout the
    // first part.
    network->setSilent(true);
    board().setDdnPeer(std::move(network));
    start();
    // One step sends a probe in each of the three variants at once.
    step();
    auto sent = queued();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].size(), 15u); // Annex A
    EXPECT_EQ(sent[1][0], 0xFC);    // DLCI 1023
    EXPECT_EQ(sent[2].size(), 16u); // Annex D
    // Every probe asks for full status: the report type sits at index 8 in the 15-byte layout and
    // at index 9 in the longer layout B frames.
    for (const Bytes& f : sent)
        EXPECT_EQ(f[f.size() == 15 ? 8 : 9], 0x00);
    // Nothing within 4999 ms; the next millisecond sends the next round of three, so probes repeat
    // every 5000 ms.
    run(4999);
    EXPECT_TRUE(queued().empty());
    step();
    EXPECT_EQ(queued().size(), 3u);
    EXPECT_EQ(link().GetLmiSendSequence(), 3);

    // Learn the PVC; the peer's Inverse ARP request brings the link up.
    receive(framed(AnnexAFullStatus()));
    queued();
    Bytes request{0x04, 0x01, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x08, 0x06, 0x00, 0x0F, 0x08, 0x00, 0x02,
                  0x04, 0x00, 0x08, 0x04, 0x01, 192,  168,  1,    1,    0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    receive(framed(request));
    // It is this exchange, not the LMI status, that brings the link to Up.
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateUp);
    sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    // The answer has 0x09 at byte 17 and carries the own address at bytes 20–23 and the peer's at
    // 26–29.
    EXPECT_EQ(sent[0][17], 0x09);
    EXPECT_EQ(Bytes(sent[0].begin() + 20, sent[0].begin() + 30),
              (Bytes{192, 168, 1, 2, 0x00, 0x00, 192, 168, 1, 1}));

    // Up: enquiries every 9 s; 60 s after the last STATUS the link falls back.
    std::uint8_t seq = link().GetLmiSendSequence();
    ASSERT_TRUE(runUntil([&] { return link().GetLmiSendSequence() != seq; }, 10000));
    EXPECT_EQ(CPppLink::GetLmiPollInterval(), 9000u);
    // The peer stays silent, so no STATUS arrives and the link falls back to Starting within 60 s
    // of the last one.
    ASSERT_TRUE(runUntil([&] { return link().GetLinkState() != CPppLink::kStateUp; }, 60000));
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateStarting);
    seq = link().GetLmiSendSequence();
    ASSERT_TRUE(runUntil([&] { return link().GetLmiSendSequence() != seq; }, 10000));
    // Back in Starting, polling returns to the 5 s probe interval.
    EXPECT_EQ(CPppLink::GetLmiPollInterval(), 5000u);
}

TEST_F(FrameRelayTest, ADceNeverPollsButAnswers)
{
    link().SetDteDce(1);
    start();
    // 20 s covers several 5 s probe periods, yet a DCE queues nothing.
    run(20000);
    EXPECT_TRUE(queued().empty());
    receive(framed(LinkIntegrityEnquiryA(1, 0)));
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(FrameRelayTest, FramesOnOtherDlcisOrOfOtherShapesAreIgnored)
{
    startOnDlci16();
    // framed adds a 2-byte FCS: the first request has address 0x0411, which decodes to DLCI 17,
    // and the second is one byte short of the 32 a well-formed request has.
    const Bytes ignored[] = {
        // another DLCI, an Inverse ARP request of 31 bytes, an unknown encapsulation
        {0x04, 0x11, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x08, 0x06, 0x00, 0x0F, 0x08, 0x00, 0x02,
         0x04, 0x00, 0x08, 0x04, 0x01, 1,    2,    3,    4,    0,    0,    0,    0,    0,    0},
        {0x04, 0x01, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x08, 0x06, 0x00, 0x0F, 0x08, 0x00, 0x02,
         0x04, 0x00, 0x08, 0x04, 0x01, 1,    2,    3,    4,    0,    0,    0,    0,    0},
        {0x04, 0x01, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x0F},
        // an LMI message of another type
        {0x00, 0x01, 0x03, 0x08, 0x00, 0x7A, 0x51, 0x01, 0x01, 0x53, 0x02, 0x01, 0x01},
    };
    for (const Bytes& f : ignored) {
        receive(framed(f));
        EXPECT_TRUE(queued().empty());
        // None of these frames reaches the Inverse ARP handling, so the state never becomes Up.
        EXPECT_EQ(link().GetLinkState(), CPppLink::kStateStarting);
    }
}

TEST_F(FrameRelayTest, ShortOrCutStatusFramesReadNothingPastTheirEnd)
{
    // Handed in as exactly sized blocks, so that a read past the end shows.
    struct Case {
        std::size_t length;
        bool counted; // a sound message, whatever its elements
    };
    // Lengths below 15 cut the message too short to count; from 15 up it counts whatever follows.
    const Case cases[] = {{10, false}, {14, false}, {15, true}, {16, true}, {20, true}, {45, true}};
    for (const Case& c : cases) {
        start();
        Bytes f = AnnexAFullStatus();
        // Resizing cuts the 18-byte status or pads it with 0x82 bytes, so the 20- and 45-byte
        // cases carry trailing bytes the element parser must bound.
        f.resize(c.length, 0x82);
        auto block = std::make_unique<std::uint8_t[]>(c.length);
        std::copy(f.begin(), f.end(), block.get());
        link().OnFrameRelayFrame(block.get(), c.length);
        // A counted message sets the receive sequence to 1 on a freshly started link.
        EXPECT_EQ(link().GetLmiReceiveSequence(), c.counted ? 1 : 0) << c.length;
        link().Stop();
    }
}

TEST_F(FrameRelayTest, AgainstANetworkWithOneActivePvcTheLinkComesUpAndFallsBackWhenItGoesSilent)
{
    // Variants 0, 1 and 2 of the simulated network speak Annex D, Annex A and the DLCI 1023
    // variant, as the type check below expects.
    for (const int variant : {0, 1, 2}) {
        qv::sim::DdnFrameRelaySettings fr;
        fr.lmiVariant = variant;
        fr.dlcis = {16};
        board().setDdnPeer(std::make_unique<qv::sim::DdnFrameRelayPeer>(qv::sim::DdnRouterSettings{}, fr));
        start();
        ASSERT_TRUE(runUntil([&] { return link().GetLinkState() == CPppLink::kStateUp; }, 3000)) << variant;
        EXPECT_EQ(link().GetLmiType(), variant == 0   ? CPppLink::kLmiAnnexD
                                       : variant == 1 ? CPppLink::kLmiAnnexA
                                                      : CPppLink::kLmiDlci1023);
        EXPECT_EQ(link().GetOwnDlciAddress(), 0x0401);
        // Polled every 9 s, the network keeps the link up.
        run(30000);
        EXPECT_EQ(link().GetLinkState(), CPppLink::kStateUp);
        link().Stop();
    }

    board().withDdnPeer(
        [](qv::sim::DdnPeer& p) { static_cast<qv::sim::DdnFrameRelayPeer&>(p).setSilent(true); });
    start();
    run(3000);
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateStarting);
    board().withDdnPeer(
        [](qv::sim::DdnPeer& p) { static_cast<qv::sim::DdnFrameRelayPeer&>(p).setSilent(false); });
    // Once the peer answers again, the next 5 s probe gets a STATUS and the link comes up.
    ASSERT_TRUE(runUntil([&] { return link().GetLinkState() == CPppLink::kStateUp; }, 6000));
    board().withDdnPeer(
        [](qv::sim::DdnPeer& p) { static_cast<qv::sim::DdnFrameRelayPeer&>(p).setSilent(true); });
    const std::int64_t silentFrom = now();
    ASSERT_TRUE(runUntil([&] { return link().GetLinkState() != CPppLink::kStateUp; }, 70000));
    // 51000 = 60000 − 9000.
    EXPECT_GE(now() - silentFrom, 51000); // the last STATUS came up to 9 s before
    EXPECT_EQ(link().GetLinkState(), CPppLink::kStateStarting);
    // Probing again, every 5 s.
    std::uint8_t seq = link().GetLmiSendSequence();
    ASSERT_TRUE(runUntil([&] { return link().GetLmiSendSequence() != seq; }, 10000));
    const std::int64_t firstProbe = now();
    seq = link().GetLmiSendSequence();
    ASSERT_TRUE(runUntil([&] { return link().GetLmiSendSequence() != seq; }, 10000));
    // Exactly 5000 ms between two probes once the link has fallen back.
    EXPECT_EQ(now() - firstProbe, 5000);
    EXPECT_EQ(CPppLink::GetLmiPollInterval(), 5000u);
}
