// The network test console and the Ethernet ping engine, headless: what the
// console keeps, and what PingHost prints for scripted replies on the
// program's (virtual) clock. Nothing reaches the network.
#include "clock.h"
#include "fake_icmp.h"
#include "net_console.h"
#include "ping_host.h"
#include "popup_choices.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The wide print's snapshot begins with "\r\n", but its return of 1 counts only the formatted "a";
// the narrow print appends its text alone.
TEST(NetConsole, PrintsAppendAndTheSnapshotTrimsPast5000)
{
    NetConsoleClear();
    EXPECT_EQ(NetWprintf(L"a"), 1);
    EXPECT_EQ(NetConsoleSnapshot(), QStringLiteral("\r\na"));
    NetConsoleClear();
    EXPECT_EQ(NetPrintf("a"), 1);
    EXPECT_EQ(NetConsoleSnapshot(), QStringLiteral("a"));
    // A format that is no text appends nothing.
    EXPECT_EQ(NetPrintf("\xff%d", 1), 0);
    // The failed print returns 0 and leaves the earlier "a" untouched, so a bad format never
    // clears the console.
    EXPECT_EQ(NetConsoleSnapshot(), QStringLiteral("a"));

    // A print is whole, however long.
    NetConsoleClear();
    const std::wstring longText(300, L'x');
    // 300 'x' characters, the '|' and the digit 7 make 302; the leading "\r\n" of the wide print
    // is again not counted.
    EXPECT_EQ(NetWprintf(L"%ls|%d", longText.c_str(), 7), 302);
    EXPECT_EQ(NetConsoleSnapshot(), QStringLiteral("\r\n") + QString(300, QLatin1Char('x')) + QStringLiteral("|7"));

    // Exactly 5000 characters come back whole, but 5001 come back as only the last 2000. The
    // second snapshot must match the first, so taking a snapshot does not trim any further.
    for (int size : {5000, 5001}) {
        SCOPED_TRACE(size);
        NetConsoleClear();
        QString text;
        for (int i = 0; i < size; ++i)
            text += QChar(u'a' + i % 26);
        NetPrintf("%s", text.toUtf8().constData());
        const QString snapshot = NetConsoleSnapshot();
        EXPECT_EQ(snapshot, size == 5000 ? text : text.right(2000));
        EXPECT_EQ(NetConsoleSnapshot(), snapshot);
    }
    // Cleared again so the next test does not start with this one's 5001 characters.
    NetConsoleClear();
}

TEST(PingCount, TableOfTheCountPicker)
{
    // Rows 0 to 2 give 5, 10 and 15 packets, row 3 gives 10000 with its own text, and any index
    // outside 0 to 3 gives count 0 and empty text.
    const std::vector<std::tuple<int, int, QString>> rows{
        {0, 5, "5"}, {1, 10, "10"}, {2, 15, "15"}, {3, 10000, "постоянно"}, {4, 0, ""}, {-1, 0, ""}};
    for (const auto& [index, count, text] : rows) {
        EXPECT_EQ(PingCountOf(index), count) << index;
        EXPECT_EQ(PingCountText(index), text) << index;
    }
    // The picker: its rows, and OK with no row focused keeps the index.
    const PopupChoices picker = popups::SetPingCount();
    EXPECT_EQ(picker.title, QStringLiteral("количество пакетов"));
    EXPECT_EQ(picker.RowTexts(), (QStringList{"5", "10", "15", "постоянно"}));
    // A focused row of -1 returns the current index 2, while a focused row 3 wins over the current
    // index 0.
    EXPECT_EQ(picker.ValueAtOk(-1, 2), 2);
    EXPECT_EQ(picker.ValueAtOk(3, 0), 3);
}

TEST(IpOptions, PiecesOfRouteAndTimestampOptionsAndWhereTheWalkStops)
{
    using B = std::vector<std::uint8_t>;
    const QString rr = QStringLiteral("Invalid RR option\r\n");
    const QString ts = QStringLiteral("Invalid TS Option\r\n");
    struct Case {
        const char* name;
        B bytes;
        QStringList pieces;
    };
    // Each case pairs raw option bytes with the exact printed pieces. In the first case the length
    // 0x0B covers three header bytes plus two four-byte addresses, so two routes print. The second
    // uses 0x07 and 0x83 kinds, and the route that follows the invalid one still prints. In "route
    // past the end" the length 0x20 runs past the nine bytes given, so only the invalid line
    // appears. The timestamp cases show bytes 1,0,0,0 printed as 1 and 0x10,0,0,0 printed as 16,
    // so the first byte is the low one.
    const std::vector<Case> cases{
        {"record route, two addresses",
         {0x07, 0x0B, 0x0C, 10, 0, 0, 1, 10, 0, 0, 2},
         {"Route Header --- \r\n", "Route 10.0.0.1 ", "\r\n", "\r\n", "Route Header2 --\r\n", "Route 10.0.0.2 ",
          "\r\n"}},
        {"pointer 3 skips the option", {0x07, 0x07, 0x03, 1, 2, 3, 4, 0x83, 0x07, 0x08, 9, 9, 9, 9},
         {rr, "Route Header --- \r\n", "Route 9.9.9.9 ", "\r\n"}},
        {"route past the end stops", {0x07, 0x20, 0x04, 1, 2, 3, 4, 0x89, 7}, {rr}},
        {"no-ops, skips and end of list", {0x01, 0x88, 0, 0, 0, 0x00, 0x07, 0x07}, {}},
        {"unknown of length 0 stops", {0x01, 0x05, 0x00, 0x07, 0x07, 0x04, 1, 2, 3, 4}, {}},
        {"timestamps only",
         {0x44, 0x0C, 0x0D, 0x00, 1, 0, 0, 0, 2, 0, 0, 0},
         {"\tTimestamp:\t", "TimeStamp 1 ", "\r\n\t\t\t", "\r\n", "Timestamp Hd2 \r\n", "TimeStamp 2 ", "\r\n"}},
        {"address and time pairs", {0x44, 0x0C, 0x0D, 0x01, 10, 0, 0, 1, 0x10, 0, 0, 0},
         {"\tTimestamp:\t", "TS 10.0.0.1 ", "TimeStamp 16 ", "\r\n"}},
        {"timestamp pointer below 5", {0x44, 0x04, 0x04, 0x00}, {ts}},
        {"timestamp too short", {0x44, 0x0C, 0x0D}, {ts}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole piece list is compared, so the order of pieces and any extra or missing piece
        // both count.
        EXPECT_EQ(IpOptionPieces(c.bytes), c.pieces);
    }
}

class PingHostTest : public ::testing::Test {
  protected:
    // With the virtual clock installed, the engine's waits move clock_ forward instead of
    // sleeping. That is why the timings below are exact.
    void SetUp() override { qv::setClock(&clock_); }
    void TearDown() override
    {
        qv::setClock(nullptr);
        // Removing the clock and clearing the console keeps one test's time and output from
        // leaking into the next.
        NetConsoleClear();
    }
    QString run(const QString& target, int length = 64, int count = 5) { return run(fake_, target, length, count); }
    QString run(qv::FakeIcmpLayer& layer, const QString& target, int length = 64, int count = 5)
    {
        // Sends and the run's total length are measured from this point.
        start_ = clock_.monotonicMs();
        PingHost(target, length, count, layer, stop_);
        return NetConsoleSnapshot();
    }

    qv::VirtualClock clock_;
    qv::FakeIcmpLayer fake_;
    std::atomic<bool> stop_{false};
    qint64 start_ = 0;
};

TEST_F(PingHostTest, DefaultRunSendsTheRequestsOnceASecondAndSumsUp)
{
    fake_.SetScript([](const qv::EchoRequest& r, int i) {
        // The second request (i == 1) gets a 20 ms round trip and the others 0 ms, which print as
        // "time<1ms". That gives Minimum 0, Maximum 20 and Average (0+20+0+0+0)/5 = 4.
        return std::vector<qv::EchoReply>{qv::FakeIcmpLayer::EchoOf(r, i == 1 ? 20 : 0, 64)};
    });
    const QString reply = QStringLiteral("\r\nReply from 127.0.0.1: bytes=64 time<1ms TTL=64\r\n");
    EXPECT_EQ(run(QStringLiteral("127.0.0.1")),
              QStringLiteral("\r\nPinging Host 127.0.0.1\r\n") + reply +
                  QStringLiteral("\r\nReply from 127.0.0.1: bytes=64 time=20ms TTL=64\r\n") + reply + reply + reply +
                  QStringLiteral("\r\nPing statistics for 127.0.0.1:\r\n"
                                 "    Packets: Sent = 5, Received = 5, Lost = 0 (0% loss),\r\n"
                                 "\r\nApproximate round trip times in milli-seconds:\r\n"
                                 "    Minimum = 0ms, Maximum = 20ms, Average = 4ms\r\n"));
    const auto sent = fake_.SentRequests();
    ASSERT_EQ(sent.size(), 5u);
    const std::string pattern = "abcdefghijklmnopqrstuvw";
    // The 23-letter pattern twice plus its first 18 letters makes the 64 data bytes of the default
    // length.
    const std::string data = pattern + pattern + pattern.substr(0, 18);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].request.ttl, 32);
        EXPECT_EQ(sent[i].request.timeoutMs, 1000);
        EXPECT_EQ(std::string(sent[i].request.data.begin(), sent[i].request.data.end()), data);
        // Requests go out at 0, 1000, 2000, 3000 and 4000 ms after the start.
        EXPECT_EQ(sent[i].atMs - start_, qint64(i) * 1000);
    }
    // The run ends half a second after its last reply.
    EXPECT_EQ(clock_.monotonicMs() - start_, 4500);
}

TEST_F(PingHostTest, RepliesTimeOutsAndErrorsAsTheConsoleShowsThem)
{
    using Script = qv::FakeIcmpLayer::Script;
    struct Case {
        const char* name;
        Script script;
        QString target;
        QStringList once;   // each exactly once
        QString repeated;   // this many times
        int times;
        QStringList absent;
    };
    const auto silent = [](const qv::EchoRequest&, int) { return std::vector<qv::EchoReply>{}; };
    // A bare status with no data still counts as received: "Received = 5" with no round-trip
    // block. The two-address name pings each address 5 times, so Sent = 10. Its header uses the
    // canonical "two.example" while its statistics use the entered "two.test".
    const std::vector<Case> cases{
        {"all timed out", silent, "127.0.0.1", {"Sent = 5, Received = 0, Lost = 5 (100% loss),"},
         "\r\nRequest timed out.", 5, {"Approximate", "Reply"}},
        {"third byte differs",
         [](const qv::EchoRequest& r, int i) {
             auto e = qv::FakeIcmpLayer::EchoOf(r);
             if (i == 0)
                 e.data[2] = 'X';
             return std::vector<qv::EchoReply>{e};
         },
         "127.0.0.1", {"bytes=64 - MISCOMPARE at offset 2 - time<1ms "}, "MISCOMPARE", 1, {}},
        {"short reply",
         [](const qv::EchoRequest& r, int) {
             auto e = qv::FakeIcmpLayer::EchoOf(r);
             // Cutting the reply to 60 bytes is reported as "(sent 64)" and not as a miscompare,
             // since the bytes that are present still match.
             e.data.resize(60);
             return std::vector<qv::EchoReply>{e};
         },
         "127.0.0.1", {}, "bytes=60 (sent 64) time<1ms TTL=64", 5, {"MISCOMPARE"}},
        {"error status only",
         [](const qv::EchoRequest&, int) {
             qv::EchoReply e;
             e.status = qv::kIcmpHostUnreachable;
             return std::vector<qv::EchoReply>{e};
         },
         "127.0.0.1", {"Sent = 5, Received = 5, Lost = 0 (0% loss),"},
         "\r\nReply from 127.0.0.1: Error 11003\r\n", 5, {"Approximate", "Minimum"}},
        {"two addresses, the first silent",
         [](const qv::EchoRequest& r, int) {
             return r.target == qv::IpAddress::V4(10, 0, 0, 1) ? std::vector<qv::EchoReply>{}
                                                               : std::vector<qv::EchoReply>{qv::FakeIcmpLayer::EchoOf(r)};
         },
         "two.test",
         {"\r\nPinging Host two.example [10.0.0.1]\r\n", "\r\nPinging Host two.example [10.0.0.2]\r\n",
          "Ping statistics for two.test:", "Sent = 10, Received = 5, Lost = 5 (50% loss),"},
         "Reply from 10.0.0.2: bytes=64", 5, {}},
        {"reply options",
         [](const qv::EchoRequest& r, int) {
             auto e = qv::FakeIcmpLayer::EchoOf(r);
             e.options = {0x07, 0x07, 0x08, 10, 0, 0, 9};
             return std::vector<qv::EchoReply>{e};
         },
         "127.0.0.1", {}, "TTL=64\r\n\r\nRoute Header --- \r\n\r\nRoute 10.0.0.9 \r\n\r\n\r\n", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh layer per case keeps scripts and recorded sends apart. The two-address name is
        // added every time but only one case uses it.
        qv::FakeIcmpLayer fake;
        fake.AddName("two.test", {qv::IpAddress::V4(10, 0, 0, 1), qv::IpAddress::V4(10, 0, 0, 2)}, "two.example");
        fake.SetScript(c.script);
        const QString out = run(fake, c.target);
        for (const QString& s : c.once)
            EXPECT_EQ(out.count(s), 1) << qPrintable(s) << "\n" << qPrintable(out);
        EXPECT_EQ(out.count(c.repeated), c.times) << qPrintable(out);
        for (const QString& s : c.absent)
            EXPECT_FALSE(out.contains(s)) << qPrintable(s);
    }
}

// Every failure prints only its own lines, and the clock check shows the run returns without any
// wait. Across all six cases no request is ever sent. Only EACCES adds the permission hint.
TEST_F(PingHostTest, FailuresEndTheRunWithTheirLine)
{
    struct Case {
        const char* name;
        QString target;
        int length, count, openError;
        QString console;
    };
    const std::vector<Case> cases{
        {"count 0", "127.0.0.1", 64, 0, 0, "\r\nCount Error!\r\n"},
        {"length 0", "127.0.0.1", 0, 5, 0, "\r\nSendSize Error!\r\n"},
        {"no such name", "t", 64, 5, 0, "\r\nBad IP address t.\r\n"},
        {"link-local without scope", "fe80::1", 64, 5, 0,
         "\r\nScope Id must be specified for link local address.\r\n"},
        {"no permission", "127.0.0.1", 64, 5, EACCES,
         QStringLiteral("\r\nUnable to contact IP driver. Error code %1.\r\n"
                        "\r\nICMP not permitted: widen net.ipv4.ping_group_range or give CAP_NET_RAW.\r\n")
             .arg(EACCES)},
        {"no socket", "127.0.0.1", 64, 5, EMFILE,
         QStringLiteral("\r\nUnable to contact IP driver. Error code %1.\r\n").arg(EMFILE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The open error stays set on fake_ between cases, so each case sets it explicitly, 0
        // included.
        fake_.SetOpenError(c.openError);
        EXPECT_EQ(run(c.target, c.length, c.count), c.console);
        EXPECT_EQ(clock_.monotonicMs(), start_) << "returns at once";
    }
    EXPECT_TRUE(fake_.SentRequests().empty());
}

TEST_F(PingHostTest, StopEndsTheRunBetweenRequestsWithoutStatistics)
{
    // Stop is set while the third request (i == 2) is answered, so that reply is never printed.
    // This leaves 2 "Reply from" lines against 3 requests sent.
    fake_.SetScript([this](const qv::EchoRequest& r, int i) {
        if (i == 2)
            stop_.store(true);
        return std::vector<qv::EchoReply>{qv::FakeIcmpLayer::EchoOf(r)};
    });
    // A count of 10000 is the picker's last row, so only the stop flag ends this run.
    const QString out = run(QStringLiteral("127.0.0.1"), 64, 10000);
    EXPECT_EQ(out.count(QStringLiteral("Reply from")), 2);
    EXPECT_FALSE(out.contains(QStringLiteral("statistics")));
    EXPECT_EQ(fake_.SentRequests().size(), 3u);
}

} // namespace
