// The trace-route engine headless: what it prints for a scripted path on the
// program's (virtual) clock, how it paces its probes, and how it ends.
// Nothing reaches the network.
#include "clock.h"
#include "fake_icmp.h"
#include "net_console.h"
#include "popup_choices.h"
#include "trace_route.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace {

using Replies = std::vector<qv::EchoReply>;

// Builds a reply from another address with a status and round trip but no data, the way a router
// answers a probe.
qv::EchoReply from(const qv::IpAddress& address, int status, std::uint32_t ms)
{
    qv::EchoReply r;
    r.status = status;
    r.roundTripMs = ms;
    r.from = address;
    return r;
}

const qv::IpAddress kLoopback = qv::IpAddress::V4(127, 0, 0, 1);
const qv::IpAddress kRouter = qv::IpAddress::V4(10, 0, 0, 1);
const qv::IpAddress kRouter9 = qv::IpAddress::V4(10, 0, 0, 9);
// The per-probe columns are nine characters wide: kLess for a reply under 1 ms, kStar for a silent
// probe. kHeader is the one-line header used when the target has no name.
const QString kLess = QStringLiteral("  <1 ms  ");
const QString kStar = QStringLiteral("   *     ");
const QString kEnd = QStringLiteral("\r\nTrace complete.\r\n");
const QString kHeader = QStringLiteral("\r\nTracing route to 127.0.0.1 over a maximum of 30 hops\r\n\r\n");

class TraceRouteTest : public ::testing::Test {
  protected:
    void SetUp() override { qv::setClock(&clock_); }
    void TearDown() override
    {
        qv::setClock(nullptr);
        NetConsoleClear();
    }
    // Unlike the ping fixture, no start time is kept here; tests that time a run read the clock
    // themselves.
    QString run(const QString& target = QStringLiteral("127.0.0.1"), int timeoutMs = 1000)
    {
        TraceRoute(target, timeoutMs, fake_, stop_);
        return NetConsoleSnapshot();
    }

    qv::VirtualClock clock_;
    qv::FakeIcmpLayer fake_;
    std::atomic<bool> stop_{false};
};

TEST_F(TraceRouteTest, TargetAnsweringAtOnceGivesOneHopLineWithItsName)
{
    // The reverse look-up gives "localhost", which switches to the two-line header and to the
    // "name [address]" hop text.
    fake_.SetHostName(kLoopback, "localhost");
    EXPECT_EQ(run(), QStringLiteral(
                         "\r\nTracing route to localhost [127.0.0.1]\r\nover a maximum of 30 hops:\r\n\r\n"
                         "  1  ") +
                         kLess + kLess + kLess + QStringLiteral("localhost [127.0.0.1] \r\n") + kEnd);
    const auto sent = fake_.SentRequests();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& s : sent) {
        EXPECT_EQ(s.request.ttl, 1);
        EXPECT_EQ(s.request.timeoutMs, 1000);
        // Each probe carries 64 zero bytes at TTL 1, with the time-out passed to TraceRoute.
        EXPECT_EQ(s.request.data, std::vector<std::uint8_t>(64, 0));
        EXPECT_EQ(s.request.target, kLoopback);
    }

    // No name for the address: the short header and the bare address.
    qv::FakeIcmpLayer unnamed;
    // TraceRoute clears the console itself, so this snapshot holds only the second run.
    TraceRoute(QStringLiteral("127.0.0.1"), 1000, unnamed, stop_);
    EXPECT_EQ(NetConsoleSnapshot(), kHeader + QStringLiteral("  1  ") + kLess + kLess + kLess +
                                        QStringLiteral("127.0.0.1 \r\n") + kEnd);
    // A name target: its canonical name in the header.
    unnamed.AddName("gateway", {kRouter}, "gw.example");
    TraceRoute(QStringLiteral("gateway"), 1000, unnamed, stop_);
    // A name target takes the canonical name from its resolution, not a reverse look-up.
    EXPECT_TRUE(NetConsoleSnapshot().startsWith(
        QStringLiteral("\r\nTracing route to gw.example [10.0.0.1]\r\nover a maximum of 30 hops:\r\n\r\n")));
}

TEST_F(TraceRouteTest, RoutersSilentHopsAndAHalfAnsweredHop)
{
    // Hop 1: a router 12 ms away; hop 2 silent; hop 3 answers twice, then
    // not; hop 4 is the target.
    fake_.SetScript([](const qv::EchoRequest& r, int i) -> Replies {
        // Here i counts requests across the whole run. Hop 3 owns requests 6, 7 and 8, and 8 % 3
        // == 2 makes its third probe silent.
        switch (r.ttl) {
        case 1:
            return {from(kRouter, qv::kIcmpTtlExpired, 12)};
        case 2:
            return {};
        case 3:
            return i % 3 == 2 ? Replies{} : Replies{from(kRouter9, qv::kIcmpTtlExpired, 5)};
        default:
            return {qv::FakeIcmpLayer::EchoOf(r, 1)};
        }
    });
    const QString twelve = QStringLiteral("  12 ms  ");
    const QString five = QStringLiteral("   5 ms  ");
    const QString one = QStringLiteral("   1 ms  ");
    // Hop 3 prints 5, 5 and a star, then the address remembered from its answered probes. Hop 4's
    // success ends the trace after 12 requests.
    EXPECT_EQ(run(), kHeader + QStringLiteral("  1  ") + twelve + twelve + twelve +
                         QStringLiteral("10.0.0.1 \r\n") + QStringLiteral("  2  ") + kStar + kStar + kStar +
                         QStringLiteral("Request timed out.\r\n") + QStringLiteral("  3  ") + five + five +
                         kStar + QStringLiteral("10.0.0.9 \r\n") + QStringLiteral("  4  ") + one + one + one +
                         QStringLiteral("127.0.0.1 \r\n") + kEnd);
    const auto sent = fake_.SentRequests();
    ASSERT_EQ(sent.size(), 12u);
    // The third answer of a router's hop is followed by the rest of a second.
    EXPECT_EQ(sent[1].atMs - sent[0].atMs, 12);
    // The third router answer takes 12 ms, then the engine waits 1000 - 12 = 988 ms before the
    // next hop.
    EXPECT_EQ(sent[3].atMs - sent[2].atMs, 12 + 988);
    // A silent probe waits its time-out; a hop ending in one goes on at once.
    EXPECT_EQ(sent[6].atMs - sent[5].atMs, 1000);
    // Request 8 is hop 3's silent last probe: its full 1000 ms time-out passes and hop 4 begins
    // with no extra pause.
    EXPECT_EQ(sent[9].atMs - sent[8].atMs, 1000);
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].request.ttl, int(i / 3) + 1);
}

TEST_F(TraceRouteTest, ErrorsEndTheTraceWithTheirLine)
{
    const QString tooLong(150, QLatin1Char('a'));
    struct Case {
        const char* name;
        QString target;
        qv::FakeIcmpLayer::Script script;
        int openError;
        bool failNumeric;
        QString expected;
    };
    const std::vector<Case> cases{
        {"router reports unreachable at hop 3", "127.0.0.1",
         [](const qv::EchoRequest& r, int) -> Replies {
             // Hops 1 and 2 expire at the router, and hop 3 gets 11003. The trace then prints the
             // reporter, " reports: " and the error text. The double space comes from the
             // address's own trailing space.
             return {r.ttl < 3 ? from(kRouter, qv::kIcmpTtlExpired, 0) : from(kRouter, 11003, 0)};
         },
         0, false,
         kHeader + "  1  " + kLess + kLess + kLess + "10.0.0.1 \r\n" + "  2  " + kLess + kLess + kLess +
             "10.0.0.1 \r\n" + "  3  10.0.0.1  reports: Destination host unreachable.\r\n" + kEnd},
        {"port unreachable", "127.0.0.1",
         [](const qv::EchoRequest&, int) -> Replies { return {from(kLoopback, 11005, 0)}; }, 0, false,
         kHeader + "  1  127.0.0.1  reports: Destination port unreachable.\r\n" + kEnd},
        {"transmit error", "127.0.0.1",
         [](const qv::EchoRequest&, int) -> Replies { return {from(kLoopback, 42, 0)}; }, 0, false,
         kHeader + "  1  Transmit error: code 42.\r\n" + kEnd},
        {"no socket", "127.0.0.1", nullptr, EACCES, false,
         "Unable to contact IP driver. Error code 13.\r\n"
         "ICMP not permitted: widen net.ipv4.ping_group_range or give CAP_NET_RAW.\r\n"},
        {"no socket, other errno", "127.0.0.1", nullptr, EMFILE, false,
         "Unable to contact IP driver. Error code 24.\r\n"},
        {"unknown name", "nowhere", nullptr, 0, false, "Unable to resolve target system name nowhere.\r\n"},
        {"target over 99 characters", tooLong, nullptr, 0, false,
         "Unable to resolve target system name " + tooLong + ".\r\n"},
        {"numeric text cannot be formed", "127.0.0.1", nullptr, 0, true,
         kHeader + "  1  " + kLess + kLess + kLess + "No resources.\r\n" + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::FakeIcmpLayer layer;
        // The long name is known: it is refused for its length, not as unknown.
        layer.AddName(std::string(150, 'a'), {kLoopback});
        layer.SetScript(c.script);
        layer.SetOpenError(c.openError);
        layer.FailNumericText(c.failNumeric);
        const qint64 start = clock_.monotonicMs();
        TraceRoute(c.target, 1000, layer, stop_);
        EXPECT_EQ(NetConsoleSnapshot(), c.expected);
        // Every run ends with half a second's pause.
        EXPECT_GE(clock_.monotonicMs() - start, 500);
    }
    // At 99 characters the target is taken.
    qv::FakeIcmpLayer layer;
    // 99 characters pass while 150 fail, so the length limit is at least 99.
    layer.AddName(std::string(99, 'b'), {kLoopback});
    TraceRoute(QString(99, QLatin1Char('b')), 1000, layer, stop_);
    EXPECT_TRUE(NetConsoleSnapshot().endsWith(kEnd));
}

TEST_F(TraceRouteTest, ASilentTargetGivesThirtyHopLinesAndWaitsEachTimeOut)
{
    fake_.SetScript([](const qv::EchoRequest&, int) { return Replies{}; });
    const qint64 start = clock_.monotonicMs();
    // TraceTimeoutOf(4) is 5000 ms. 30 hops of 3 silent probes make 90 sends and 90 × 5000 =
    // 450000 ms, plus the 500 ms end pause.
    const QString out = run(QStringLiteral("127.0.0.1"), TraceTimeoutOf(4));
    QString expected = kHeader;
    for (int hop = 1; hop <= 30; ++hop)
        expected += QStringLiteral("%1  ").arg(hop, 3) + kStar + kStar + kStar +
                    QStringLiteral("Request timed out.\r\n");
    EXPECT_EQ(out, expected + kEnd);
    EXPECT_EQ(fake_.SentRequests().size(), 90u);
    EXPECT_EQ(clock_.monotonicMs() - start, 450'000 + 500);
}

TEST_F(TraceRouteTest, StopInsideAFiveSecondProbeEndsWithinASecond)
{
    // The real clock is used so that Echo truly blocks in its 5000 ms wait and stop must cut it
    // short.
    qv::setClock(nullptr); // real waits here
    fake_.SetScript([](const qv::EchoRequest&, int) { return Replies{}; });
    std::thread worker([this] { TraceRoute(QStringLiteral("127.0.0.1"), 5000, fake_, stop_); });
    while (fake_.SentRequests().empty())
        std::this_thread::yield();
    QElapsedTimer took;
    took.start();
    stop_.store(true);
    worker.join();
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_EQ(fake_.SentRequests().size(), 1u);
    // A stop returns without "Trace complete" and without the final pause.
    EXPECT_FALSE(NetConsoleSnapshot().contains(QStringLiteral("Trace complete")));
}

TEST(TraceTexts, TimeOutTableErrorTextsAndPicker)
{
    const std::vector<std::pair<int, QString>> timeouts{
        {-1, ""}, {0, "1000ms"}, {1, "2000ms"}, {2, "3000ms"}, {3, "4000ms"}, {4, "5000ms"}, {5, ""}};
    for (const auto& [index, text] : timeouts) {
        EXPECT_EQ(TraceTimeoutText(index), text) << index;
        // Indices 0 to 4 give 1000 to 5000 ms, and both -1 and 5 give 0 ms with empty text.
        EXPECT_EQ(TraceTimeoutOf(index), text.isEmpty() ? 0 : (index + 1) * 1000) << index;
    }
    const std::vector<std::pair<int, const char*>> errors{
        {11001, "General failure.\r\n"},         {11005, "Destination port unreachable.\r\n"},
        {11010, "Request timed out.\r\n"},       {11013, "TTL expired in transit.\r\n"},
        {11032, "Negotiating IP Security.\r\n"}, {11099, "General failure.\r\n"},
        {11019, "General failure.\r\n"},         {0, "General failure.\r\n"}};
    for (const auto& [code, text] : errors)
        EXPECT_STREQ(IcmpErrorTexts(code), text) << code;

    const PopupChoices picker = popups::SetOverTime();
    EXPECT_EQ(picker.title, QStringLiteral("таймаут"));
    EXPECT_EQ(picker.RowTexts(), (QStringList{"1000ms", "2000ms", "3000ms", "4000ms", "5000ms"}));
    // OK with no row focused keeps the index, never 0 ms.
    EXPECT_EQ(picker.ValueAtOk(-1, 4), 4);
    EXPECT_EQ(picker.ValueAtOk(1, 4), 1);
}

} // namespace
