// ICMP messages as they come off a socket, and one real echo over loopback.
#include "echo_packet.h"
#include "fake_icmp.h"
#include "icmp.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the parts in order; the tests use it to put an IP header, or a quoted request, after an
// ICMP header.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Builds a 20-byte IPv4 header plus options. The first byte packs version 4 and the length in
// 32-bit words: 4 option bytes give len 24 and 0x46. Only the low byte of the total length is set,
// so len plus payload must stay under 256. The protocol is 1 and the checksum is left zero.
Bytes ipHeader(std::size_t payload, const Bytes& options = {}, std::uint8_t ttl = 64)
{
    const std::size_t len = 20 + options.size();
    Bytes h{std::uint8_t(0x40 | len / 4), 0, 0, std::uint8_t(len + payload), 0, 0, 0, 0, ttl, 1, 0, 0,
            127, 0, 0, 1, 127, 0, 0, 1};
    h.insert(h.end(), options.begin(), options.end());
    return h;
}

TEST(EchoPacket, RequestCarriesIdSequenceDataAndAValidChecksum)
{
    const Bytes data{'a', 'b', 'c'};
    const Bytes v4 = qv::BuildEchoRequest(false, 0x1234, 7, data);
    // Checksum bytes 2 and 3 are taken from the result itself. The id 0x1234 and sequence 7
    // follow, high byte first, then the data.
    EXPECT_EQ(v4, (Bytes{8, 0, v4[2], v4[3], 0x12, 0x34, 0, 7, 'a', 'b', 'c'}));
    // Summing a packet whose checksum field is right gives zero, which is how the built checksum
    // is checked.
    EXPECT_EQ(qv::InternetChecksum(v4.data(), v4.size()), 0);
    const Bytes v6 = qv::BuildEchoRequest(true, 1, 2, data);
    // The v6 request is type 128, and its checksum bytes are expected to stay zero.
    EXPECT_EQ(v6, (Bytes{128, 0, 0, 0, 0, 1, 0, 2, 'a', 'b', 'c'}));
}

TEST(EchoPacket, DecodesRepliesAndErrorsAndRefusesWhatDoesNotFit)
{
    const Bytes reply{0, 0, 0, 0, 0x12, 0x34, 0, 5, 'x', 'y'};
    // This is what an error message quotes: our request's IP header and its first 8 bytes, with id
    // 0x1234 and sequence 6.
    const Bytes quotedRequest = concat({ipHeader(8), {8, 0, 0, 0, 0x12, 0x34, 0, 6}});
    struct Case {
        const char* name;
        Bytes bytes;
        bool v6, withIp;
        int status; // -1: refused
        std::string reasonOrData;
    };
    // withIp means the buffer begins with an IP header. Refused cases pin the exact reason text.
    // For 0x4F, the low four bits give 15 words, which is 60 bytes, against 20 present.
    const std::vector<Case> cases{
        {"datagram reply", reply, false, false, 0, "xy"},
        {"raw reply", concat({ipHeader(reply.size()), reply}), false, true, 0, "xy"},
        {"v6 reply", {129, 0, 0, 0, 0x12, 0x34, 0, 5, 'x', 'y'}, true, false, 0, "xy"},
        {"unreachable", concat({ipHeader(8 + quotedRequest.size()), {3, 1, 0, 0, 0, 0, 0, 0}, quotedRequest}),
         false, true, qv::kIcmpHostUnreachable, ""},
        {"ttl expired", concat({{11, 0, 0, 0, 0, 0, 0, 0}, quotedRequest}), false, false, qv::kIcmpTtlExpired, ""},
        {"short message", {0, 0, 0}, false, false, -1, "ICMP message: 3 bytes, needs 8"},
        {"short IP header", {0x45, 0, 0}, false, true, -1, "IP header: 3 bytes, needs 20"},
        {"header length past the end", concat({{0x4F}, Bytes(19, 0)}), false, true, -1,
         "IP header: version 4, length 60 of 20"},
        {"own request", {8, 0, 0, 0, 0, 1, 0, 1}, false, false, -1, "ICMP type 8 is no echo reply"},
        {"error quoting something else", concat({{3, 1, 0, 0, 0, 0, 0, 0}, ipHeader(8), Bytes(8, 0)}), false,
         false, -1, "the quoted message is no echo request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = qv::DecodeEchoMessage(c.bytes.data(), c.bytes.size(), c.v6, c.withIp);
        if (c.status < 0) {
            EXPECT_FALSE(out.echo);
            EXPECT_EQ(out.reason, c.reasonOrData);
            continue;
        }
        // ASSERT returns from the whole test, so a failure here skips the cases after it.
        ASSERT_TRUE(out.echo) << out.reason;
        EXPECT_EQ(out.echo->status, c.status);
        // Every accepted case has id 0x1234, either in the reply itself or in the quoted request.
        EXPECT_EQ(out.echo->id, 0x1234);
        EXPECT_EQ(std::string(out.echo->data.begin(), out.echo->data.end()), c.reasonOrData);
    }
}

TEST(EchoPacket, ErrorTypesAndCodesMapToTheConsoleStatus)
{
    struct Case {
        bool v6;
        std::uint8_t type, code;
        int status;
    };
    // Each row maps family, type and code to a status. For example, v4 3/13 gives the same 11003
    // as 3/1, and v4 type 5 and v6 type 137 both give 11050.
    const std::vector<Case> cases{
        {false, 11, 0, 11013}, {false, 11, 1, 11014}, {false, 3, 0, 11002}, {false, 3, 1, 11003},
        {false, 3, 2, 11004},  {false, 3, 3, 11005},  {false, 3, 4, 11009}, {false, 3, 5, 11012},
        {false, 3, 13, 11003}, {false, 12, 0, 11015}, {false, 4, 0, 11016}, {false, 5, 0, 11050},
        {true, 3, 0, 11013},   {true, 3, 1, 11014},   {true, 1, 0, 11002},  {true, 1, 4, 11005},
        {true, 1, 3, 11003},   {true, 2, 0, 11009},   {true, 4, 2, 11015},  {true, 137, 0, 11050},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::IcmpErrorStatus(c.v6, c.type, c.code), c.status)
            << (c.v6 ? "v6 " : "v4 ") << int(c.type) << "/" << int(c.code);

    // Parameter problem and source quench about our request decode too.
    const Bytes quoted = concat({ipHeader(8), {8, 0, 0, 0, 0x12, 0x34, 0, 6}});
    // The statuses match the table rows 12/0 and 4/0, and the sequence comes from the quoted
    // request.
    for (std::uint8_t type : {std::uint8_t(12), std::uint8_t(4)}) {
        const Bytes m = concat({{type, 0, 0, 0, 0, 0, 0, 0}, quoted});
        const auto out = qv::DecodeEchoMessage(m.data(), m.size(), false, false);
        ASSERT_TRUE(out.echo) << out.reason;
        EXPECT_EQ(out.echo->status, type == 12 ? 11015 : 11016);
        EXPECT_EQ(out.echo->seq, 6);
    }
}

TEST(EchoPacket, QueuedRequestGivesItsSequenceOrIsRefused)
{
    const Bytes request = qv::BuildEchoRequest(false, 0x0102, 9, Bytes(4, 0));
    // The status follows the same mapping as the table (11/0 gives 11013), and the sequence comes
    // from the request. The data comes back empty even though the request carried 4 bytes.
    const auto out = qv::DecodeQueuedRequest(request.data(), request.size(), false, 11, 0);
    ASSERT_TRUE(out.echo);
    EXPECT_EQ(out.echo->status, 11013);
    EXPECT_EQ(out.echo->seq, 9);
    EXPECT_TRUE(out.echo->data.empty());
    const Bytes v6 = qv::BuildEchoRequest(true, 1, 3, {});
    EXPECT_EQ(qv::DecodeQueuedRequest(v6.data(), v6.size(), true, 1, 4).echo->status, 11005);
    // A message too short to be one is refused, and so is a type 0 message that is not a request.
    for (const Bytes& bad : {Bytes{8, 0, 0}, Bytes{0, 0, 0, 0, 0, 1, 0, 9}}) {
        const auto refused = qv::DecodeQueuedRequest(bad.data(), bad.size(), false, 11, 0);
        EXPECT_FALSE(refused.echo);
        EXPECT_EQ(refused.reason, "the queued message is no echo request");
    }
}

TEST(EchoPacket, RawReplyGivesTtlAndOptionsAndMatchesOnlyItsRequest)
{
    const Bytes reply{0, 0, 0, 0, 0x12, 0x34, 0, 5};
    const Bytes options{7, 3, 4, 0};
    const Bytes bytes = concat({ipHeader(reply.size(), options, 57), reply});
    const auto out = qv::DecodeEchoMessage(bytes.data(), bytes.size(), false, true);
    ASSERT_TRUE(out.echo);
    EXPECT_EQ(out.echo->ttl, 57);
    EXPECT_EQ(out.echo->options, options);
    // With the last argument true the id must match. With it false a different id still matches,
    // but a different sequence does not.
    EXPECT_TRUE(qv::AnswersRequest(*out.echo, 0x1234, 5, true));
    EXPECT_FALSE(qv::AnswersRequest(*out.echo, 0x1235, 5, true));
    EXPECT_TRUE(qv::AnswersRequest(*out.echo, 0x1235, 5, false));
    EXPECT_FALSE(qv::AnswersRequest(*out.echo, 0x1234, 6, false));
}

TEST(IcmpLayer, NumericAddressesResolveWithoutALookUp)
{
    qv::SystemIcmpLayer layer;
    const auto v4 = layer.Resolve("127.0.0.1");
    ASSERT_TRUE(v4.ok);
    EXPECT_TRUE(v4.numeric);
    // A numeric address is taken as given and marked numeric.
    EXPECT_EQ(v4.addresses.at(0), qv::IpAddress::V4(127, 0, 0, 1));
    const auto v6 = layer.Resolve("fe80::1");
    ASSERT_TRUE(v6.ok);
    // A link-local address without a "%" suffix keeps scope 0 and prints back exactly as given.
    EXPECT_TRUE(v6.addresses.at(0).IsLinkLocalV6());
    EXPECT_EQ(v6.addresses.at(0).scopeId, 0u);
    EXPECT_EQ(v6.addresses.at(0).ToString(), "fe80::1");
}

// The one real echo: loopback only, skipped where the system opens no socket.
TEST(IcmpLayer, RealEchoOfLoopback)
{
    qv::SystemIcmpLayer layer;
    auto open = layer.Open(qv::IpAddress::Family::V4);
    // Opening fails without the permission named in the skip message. open.error is then an errno
    // value.
    if (!open.channel)
        GTEST_SKIP() << "no ICMP socket: " << std::strerror(open.error)
                     << " (widen net.ipv4.ping_group_range or give CAP_NET_RAW)";
    qv::EchoRequest request{qv::IpAddress::V4(127, 0, 0, 1), 32, 1000, {'a', 'b', 'c', 'd'}};
    // stop is never set, so each Echo runs its course.
    const std::atomic<bool> stop{false};
    // A second Echo on the same channel must again bring exactly one reply.
    for (int i = 0; i < 2; ++i) {
        const auto replies = open.channel->Echo(request, stop);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].status, 0);
        EXPECT_EQ(replies[0].data, request.data);
        EXPECT_GT(replies[0].ttl, 0);
        // The reply must come from the loopback target and carry back the same four data bytes.
        EXPECT_EQ(replies[0].from, request.target);
    }
}

} // namespace
