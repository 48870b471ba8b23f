/*
 * Exercises TTcpConnect against a FakeServer on the loopback address. start() connects and waits
 * until the identify request arrives, after which the server's script or the test writes the
 * reply. The replies decide between a connected model, update mode, a refusal answered with the
 * goodbye request, an unknown model and a time-out. The 1000 ms time-out fires only when the test
 * advances time. Outcomes are read from LinkState, MachineType, the host's panels, the boxes, the
 * server's received bytes and disconnects, and tcp.state().
 */
#include "main_test_support.h"

#include "u_NetData.h"
#include "u_connect_tcp.h"

#include <gtest/gtest.h>

using namespace maintest;
using TcpState = TTcpConnect::State;

namespace {

// The exact bytes the instrument receives as the identify request; start() waits for them and
// answers() matches them.
const QByteArray kIdentify = hex("04 00 00 00 08 01");
// Bytes expected after kIdentify whenever the PC says goodbye before closing.
const QByteArray kGoodbye = hex("02 00 00 00 FE 01");

class TcpConnect : public ConnectTest {
  protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        MachineType = 14;
    }
    void start(FakeServer& server)
    {
        tcp.Start(QStringLiteral("127.0.0.1"), server.port());
        // Connecting is asynchronous; start() returns only once the identify request has reached
        // the server.
        ASSERT_TRUE(waitFor([&] { return server.received.startsWith(kIdentify); }));
    }

    // host precedes tcp, so it is built before tcp is constructed from it and destroyed after tcp.
    FakeHost host;
    TTcpConnect tcp{host};
};

// Answers the identify request with the given bytes.
FakeServer::Script answers(const QByteArray& reply)
{
    // Any other bytes, including the goodbye, get no answer.
    return [reply](const QByteArray& r) { return r == kIdentify ? reply : QByteArray(); };
}

TEST(NetData, RequestsCarryTheirLengthLittleEndian)
{
    const std::uint8_t request[] = {7, 0, 1, 2};
    // Length 4 becomes 04 00 00 00, low byte first, ahead of the unchanged request bytes.
    EXPECT_EQ(spaced(WithLengthPrefix(request, 4)), QStringLiteral("04 00 00 00 07 00 01 02"));
    std::vector<std::uint8_t> big(0x0102, 0xAB);
    // 0x0102 = 258 bytes gives the prefix 02 01 00 00, again low byte first; only the four prefix
    // bytes are compared.
    EXPECT_EQ(spaced(WithLengthPrefix(big.data(), 0x0102).left(4)), QStringLiteral("02 01 00 00"));
}

TEST_F(TcpConnect, ModelIsIdentified)
{
    // The last reply byte, 0x27, is 39, the model expected below. The third byte 01 is the status
    // for connected; StatusOtherThanOneIsUpdateMode sends 00 instead.
    FakeServer server(answers(hex("08 01 01 27")));
    start(server);
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    EXPECT_EQ(server.received, kIdentify);
    EXPECT_EQ(MachineType, 39);
    // The identified model is also written to the config under OPTION/machine_type.
    EXPECT_EQ(configValue(QStringLiteral("OPTION"), QStringLiteral("machine_type")), 39);
    EXPECT_EQ(host.panels[kModelPanel], QStringLiteral("Прибор:VYRK-7340"));
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Соединение успешно установлено"));
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Прибор успешно подключен к ПК!")});
    EXPECT_EQ(host.shownLinkState, -1);
    EXPECT_EQ(tcp.state(), TcpState::Connected);
    // The time-out no longer applies.
    advance(2000);
    EXPECT_EQ(LinkState, 1);
    EXPECT_TRUE(tcp.IsActive());
}

TEST_F(TcpConnect, ReplyInPiecesIsPutTogether)
{
    FakeServer server;
    start(server);
    // The first byte alone must not change LinkState; the other three complete the reply, whose
    // last byte 0x22 is 34.
    server.client->write(hex("08"));
    settle();
    EXPECT_EQ(LinkState, 0);
    server.client->write(hex("01 01 22"));
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    EXPECT_EQ(MachineType, 34);
}

TEST_F(TcpConnect, NoAnswerWithinOneSecondFails)
{
    FakeServer server;
    LinkState = 1; // a previous instrument
    start(server);
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Идет подключение..."));
    // At 999 ms nothing is shown yet; the failure comes at exactly 1000 ms.
    advance(999);
    EXPECT_TRUE(boxes.shown.empty());
    advance(1);
    ASSERT_TRUE(waitFor([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(texts(), std::vector<QString>{ConnectFailureMessage()});
    // The earlier LinkState 1 is reset to 0, and the socket is closed, which the server sees as
    // one disconnect.
    EXPECT_EQ(LinkState, 0);
    EXPECT_EQ(host.shownLinkState, -1);
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Не удалось подключиться к прибору!"));
    EXPECT_FALSE(tcp.IsActive());
    EXPECT_EQ(tcp.state(), TcpState::Idle);
    ASSERT_TRUE(waitFor([&] { return server.disconnects == 1; }));
}

TEST_F(TcpConnect, AnswerThatIsNoReplyDoesNotStopTheTimeOut)
{
    // '05 05' is read but is no identify reply, so the 1000 ms time-out still ends the attempt.
    FakeServer server(answers(hex("05 05")));
    start(server);
    settle();
    advance(1000);
    ASSERT_TRUE(waitFor([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(texts(), std::vector<QString>{ConnectFailureMessage()});
}

TEST_F(TcpConnect, FailureReplyIsAnsweredWithTheCloseRequest)
{
    struct Case {
        const char* reply;
        std::vector<QString> messages;
    };
    // Both failure replies start with FF. Only FF 06 shows a box, but each makes the PC send the
    // goodbye after the identify request.
    const Case cases[] = {
        {"FF 06", {QStringLiteral("мониторинг!")}},
        {"FF 00", {}},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        // Cleared, so that -1 afterwards proves the host was told again in this case.
        host.shownLinkState = 0;
        FakeServer server(answers(hex(c.reply)));
        start(server);
        ASSERT_TRUE(waitFor([&] { return server.received == kIdentify + kGoodbye; })) << c.reply;
        settle();
        EXPECT_EQ(texts(), c.messages) << c.reply;
        if (!c.messages.empty()) {
            EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Приглашение"));
        }
        EXPECT_EQ(LinkState, 0);
        EXPECT_EQ(host.shownLinkState, -1) << "the connect entries come back";
        // Resets tcp before the next case's server starts.
        tcp.Deactivate();
    }
}

TEST_F(TcpConnect, UnknownModelClosesTheSocket)
{
    // 0x63 is 99, a model that is refused, leaving MachineType at 14.
    FakeServer server(answers(hex("08 01 01 63")));
    host.panels[kProgressPanel] = QStringLiteral("before");
    start(server);
    ASSERT_TRUE(waitFor([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Не опознан тип прибора!")});
    EXPECT_EQ(LinkState, 0);
    EXPECT_EQ(MachineType, 14);
    EXPECT_EQ(ComProbeState, 1);
    EXPECT_EQ(host.panels[kProgressPanel], QString());
    EXPECT_EQ(host.shownLinkState, -1);
    EXPECT_FALSE(tcp.IsActive());
    ASSERT_TRUE(waitFor([&] { return server.disconnects == 1; }));
}

TEST_F(TcpConnect, StatusOtherThanOneIsUpdateMode)
{
    // Third byte 00 instead of 01 selects update mode: LinkState 2, the model left at 14, and no
    // box.
    FakeServer server(answers(hex("08 01 00 27")));
    start(server);
    ASSERT_TRUE(waitFor([&] { return LinkState == 2; }));
    EXPECT_EQ(MachineType, 14);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TcpConnect, RefusedConnectionShowsTheSocketError)
{
    // The server goes out of scope before the connect, so its port is closed and the connection is
    // refused.
    quint16 port = 0;
    {
        FakeServer closed;
        port = closed.port();
    }
    tcp.Start(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(waitFor([&] { return tcp.state() == TcpState::Idle; }));
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Socket:#10061 (в подключении отказано)"));
    EXPECT_EQ(host.shownLinkState, -1);
    EXPECT_EQ(LinkState, 0);
    EXPECT_TRUE(boxes.shown.empty()); // nothing was connected before
}

TEST_F(TcpConnect, InstrumentClosingTheSessionIsADisconnect)
{
    FakeServer server(answers(hex("08 01 01 27")));
    start(server);
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    boxes.shown.clear();
    ASSERT_EQ(host.panels[kModelPanel], QStringLiteral("Прибор:VYRK-7340"));
    // The instrument side closes the session after a successful connect.
    server.client->disconnectFromHost();
    ASSERT_TRUE(waitFor([&] { return LinkState == 0; }));
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Отключено"));
    // The model panel no longer says that an instrument is connected.
    EXPECT_EQ(host.panels[kModelPanel], QString());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(tcp.state(), TcpState::Idle);
}

TEST_F(TcpConnect, GoodbyeGoesOutBeforeTheSocketCloses)
{
    FakeServer server(answers(hex("08 01 01 27")));
    start(server);
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    // IsActive turns false at once, yet the goodbye still reaches the server before it sees the
    // disconnect.
    tcp.SendGoodbyeAndClose();
    EXPECT_FALSE(tcp.IsActive());
    ASSERT_TRUE(waitFor([&] { return server.disconnects == 1; }));
    EXPECT_EQ(server.received, kIdentify + kGoodbye);
    EXPECT_EQ(LinkState, 0);
}

TEST_F(TcpConnect, EventsOutsideTheirStatesAreRefused)
{
    // A timer tick while Idle is ignored: no box and no change of state.
    tcp.tmrTCPTimer();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(tcp.state(), TcpState::Idle);
    EXPECT_FALSE(TTcpConnect::Declared(TcpState::Idle, TcpState::Connected));
    EXPECT_FALSE(TTcpConnect::Declared(TcpState::Connected, TcpState::Identifying));
    EXPECT_FALSE(TTcpConnect::Declared(TcpState::Idle, TcpState::Identifying));
}

} // namespace
