/*
 * Drives TSerialConnect's COM-port probe against fake instruments, and the tests control time: the
 * 800 ms probe timer fires only when a test calls advance. Each test maps COM numbers to
 * FakeInstrument paths through ports() and calls Start. It then waits for the probe to reach
 * Ended, or inspects what each instrument received. Results are read from globals such as
 * LinkState, MachineType and ComPortNo, from the host's panels and from the boxes shown. The
 * serial object is reused, so tests that probe more than once reset the globals or call
 * CloseSerialProbe in between.
 */
#include "main_test_support.h"

#include "u_connect_serial.h"

#include <gtest/gtest.h>

using namespace maintest;
using State = TSerialConnect::State;

namespace {

// The query the PC writes when a read holds no usable answer; tests count it to show when the
// probe asked again and when it waited for more bytes.
const QByteArray kQuery = QByteArrayLiteral("?\r\n");
// Expected text of both the box and the progress panel whenever the instrument turns out to be in
// update mode.
const QString kUpdateMode = QStringLiteral("Идет обновление ПО прибора. Пожалуйста, доведите его до конца!");
// Progress-panel text after a probe ends without a connection, and also after a refusal.
const QString kFailed = QStringLiteral("Не удалось подключиться к прибору!");

class SerialConnect : public ConnectTest {
  protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        // Every test starts from model 14; UnknownModelIsRefused relies on it to show that an
        // unknown model leaves MachineType untouched, and ModelsWithABootLoader overrides it with
        // 20 to get the 'U' pass.
        MachineType = 14;
    }
    // COM numbers of the instruments in the order given.
    void ports(std::initializer_list<std::pair<int, FakeInstrument*>> list)
    {
        // std::map keys the table by COM number, so the probe meets the ports in ascending number
        // whatever order the list has; a repeated number keeps the last instrument given.
        std::map<int, QString> table;
        for (const auto& [number, instrument] : list) {
            // A fatal failure here returns only from ports(), not from the test, so the test goes
            // on with whatever table was built so far.
            ASSERT_TRUE(instrument->ok());
            table[number] = instrument->path();
        }
        qv::setSerialPortTable(table);
    }
    bool ended()
    {
        // True once the probe reports Ended within waitFor's limit; tests that need the end wrap
        // it in ASSERT_TRUE.
        return waitFor([&] { return serial.state() == State::Ended; });
    }

    // Declared before serial, so host is built first, is already usable when serial is constructed
    // from it, and is destroyed after serial.
    FakeHost host;
    TSerialConnect serial{host};
};

// Answers the identify request with {2, 1, model}.
FakeInstrument::Script answersModel(std::uint8_t model)
{
    // The model goes third among the bytes passed to replyFrame; any other message, such as the
    // query, gets no answer at all.
    return [model](const QByteArray& m) {
        return m == kIdentifyRequest ? replyFrame({2, 1, model}) : QByteArray();
    };
}

// Timeline: identify requests go to COM1 at 0, 800 and 1600 ms, and the check at 799 ms proves the
// interval is not shorter. At 2400 ms the probe moves to COM2, whose first request is answered, so
// COM1 saw three requests and COM2 one.
TEST_F(SerialConnect, SilentPortIsProbedThreeTimes800msApartBeforeTheNext)
{
    FakeInstrument silent;
    FakeInstrument handheld(answersModel(34));
    ports({{1, &silent}, {2, &handheld}});

    serial.Start();
    ASSERT_TRUE(waitFor([&] { return silent.messages.size() == 1; }));
    EXPECT_EQ(ComPortNo, 1);
    advance(799);
    EXPECT_EQ(silent.messages.size(), 1u);
    advance(1);
    ASSERT_TRUE(waitFor([&] { return silent.messages.size() == 2; }));
    // After the second attempt, the progress panel counts the attempts on the current port.
    EXPECT_EQ(host.panels[kProgressPanel],
              QStringLiteral("ПК присоединен к прибору с помощью СОМ-порта 1 для 2 раз "));
    advance(800);
    ASSERT_TRUE(waitFor([&] { return silent.messages.size() == 3; }));
    EXPECT_TRUE(handheld.messages.empty());
    advance(800);
    ASSERT_TRUE(ended());
    EXPECT_EQ(silent.count(kIdentifyRequest), 3);
    EXPECT_EQ(handheld.count(kIdentifyRequest), 1);
    EXPECT_EQ(ComPortNo, 2);
    EXPECT_EQ(LinkState, 1);
    EXPECT_EQ(MachineType, 34);
    // Once the instrument is identified and the probe has ended, the port is closed.
    EXPECT_FALSE(serial.Mscom_connect.isOpen());
}

TEST_F(SerialConnect, TheOpticalPowerMetersAreIdentified)
{
    // Both models must be accepted. Each pass resets the box list and the globals, because serial
    // is reused and the previous pass left LinkState 1 and its model behind.
    for (const std::uint8_t model : {42, 45}) {
        SCOPED_TRACE(model);
        boxes.shown.clear();
        MachineType = 14;
        LinkState = 0;
        FakeInstrument meter(answersModel(model));
        ports({{1, &meter}});
        serial.Start();
        ASSERT_TRUE(ended());
        EXPECT_EQ(LinkState, 1);
        EXPECT_EQ(MachineType, model);
        for (const QString& text : texts())
            EXPECT_NE(text, QStringLiteral("Не опознан тип прибора!"));
    }
}

TEST_F(SerialConnect, ModelsWithABootLoaderGetASecondPassWithU)
{
    // Starting from model 20 makes the probe follow the three identify requests with three 'U'
    // bytes on the same port; six ticks of 800 ms cover both passes.
    MachineType = 20;
    FakeInstrument silent;
    ports({{1, &silent}});
    serial.Start();
    for (int tick = 0; tick < 6; ++tick)
        advance(800);
    ASSERT_TRUE(ended());
    const std::vector<QByteArray> expected{
        kIdentifyRequest, kIdentifyRequest, kIdentifyRequest, "U", "U", "U"};
    EXPECT_EQ(silent.messages, expected);
    // ComProbeState 1 and a single failure box mark a probe that found nothing.
    EXPECT_EQ(ComProbeState, 1);
    EXPECT_EQ(LinkState, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, ConnectFailureMessage());
    EXPECT_EQ(host.panels[kProgressPanel], kFailed);
}

TEST_F(SerialConnect, NoSerialPortAtAll)
{
    // With no port table, the probe ends inside Start itself, so no waiting is needed before
    // checking the state.
    serial.Start();
    EXPECT_EQ(serial.state(), State::Ended);
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Не обнаружен СОМ-порт!")});
    EXPECT_EQ(host.panels[kProgressPanel], kFailed);
    EXPECT_EQ(host.shownLinkState, -1);
}

TEST_F(SerialConnect, AnswerUMeansUpdateMode)
{
    // A bare 'U' answer to any message counts as update mode (LinkState 2), and the port is
    // released.
    FakeInstrument boot([](const QByteArray&) { return QByteArrayLiteral("U"); });
    ports({{1, &boot}});
    serial.Start();
    ASSERT_TRUE(ended());
    EXPECT_EQ(LinkState, 2);
    EXPECT_EQ(texts(), std::vector<QString>{kUpdateMode});
    EXPECT_EQ(host.panels[kProgressPanel], kUpdateMode);
    EXPECT_FALSE(serial.Mscom_connect.isOpen());
}

TEST_F(SerialConnect, UpdateModeFrameKeepsThePortAndDropsWhatFollows)
{
    // A frame {2, 0} also means update mode. The garbage sent afterwards checks that the probe no
    // longer reacts to the port: no query and no second box.
    FakeInstrument boot([](const QByteArray&) { return replyFrame({2, 0}); });
    ports({{1, &boot}});
    serial.Start();
    ASSERT_TRUE(ended());
    EXPECT_EQ(LinkState, 2);
    EXPECT_EQ(host.connectEnabled, 1);
    EXPECT_EQ(texts(), std::vector<QString>{kUpdateMode});
    boot.send(QByteArrayLiteral("garbage"));
    settle(100);
    EXPECT_EQ(boot.count(kQuery), 0);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(SerialConnect, SynchronizedInTwoReadsIsTheLpcBootLoader)
{
    // Only the identify request gets 'Synchro'. The test sends the rest of the line only after
    // checking that the partial text caused no query, so the two reads must be joined before the
    // answer is recognised.
    FakeInstrument lpc([](const QByteArray& m) {
        return m == kIdentifyRequest ? QByteArrayLiteral("Synchro") : QByteArray();
    });
    ports({{1, &lpc}});
    serial.Start();
    ASSERT_TRUE(waitFor([&] { return RecvText == "Synchro"; }));
    settle();
    EXPECT_EQ(lpc.count(kQuery), 0) << "the start of the answer is no reason to ask again";
    EXPECT_EQ(serial.QueryProbeCount, 0);
    lpc.send(QByteArrayLiteral("nized\r\n"));
    ASSERT_TRUE(ended());
    // The joined answer sets model 42 and update mode, and records BootLoaderSeen.
    EXPECT_EQ(MachineType, 42);
    EXPECT_EQ(LinkState, 2);
    EXPECT_TRUE(BootLoaderSeen);
    EXPECT_EQ(texts(), std::vector<QString>{kUpdateMode});
    EXPECT_EQ(lpc.count(kQuery), 0);
}

TEST_F(SerialConnect, AnIdentifyReplyInSeveralReadsIsAwaitedNotQueried)
{
    const QByteArray reply = replyFrame({2, 1, 34});
    // Each reply is cut into 1, 3 or 14 pieces to show that the probe waits for the rest of a
    // frame instead of querying.
    for (const int reads : {1, 3, 14}) {
        SCOPED_TRACE(reads);
        FakeInstrument handheld; // answers nothing itself; the test sends the reply in pieces
        ports({{1, &handheld}});
        MachineType = 14;
        LinkState = 0;
        serial.Start();
        ASSERT_TRUE(waitFor([&] { return handheld.count(kIdentifyRequest) == 1; }));
        qsizetype sent = 0;
        for (int i = 0; i < reads; ++i) {
            // Piece ends are spread by integer division: a 10-byte frame in 3 reads ends at 3, 6
            // and 10, giving pieces of 3, 3 and 4 bytes.
            const qsizetype next = reply.size() * (i + 1) / reads;
            handheld.send(reply.mid(sent, next - sent));
            sent = next;
            // Waiting until RawCount equals the bytes sent keeps the pieces in separate reads. The
            // final piece completes the frame and ends the probe, so it is not waited on.
            if (sent < reply.size()) { // the PC has read this piece on its own
                ASSERT_TRUE(waitFor([&] { return RawCount == sent; }));
            }
        }
        ASSERT_TRUE(ended());
        EXPECT_EQ(handheld.count(kQuery), 0) << "no query written into the middle of the reply";
        EXPECT_EQ(serial.QueryProbeCount, 0);
        EXPECT_EQ(LinkState, 1);
        EXPECT_EQ(MachineType, 34);
        EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Прибор успешно подключен к ПК!")});
        boxes.shown.clear();
        // Closing the probe returns serial to Idle, so the next iteration's Start begins afresh.
        serial.CloseSerialProbe();
    }
}

TEST_F(SerialConnect, GarbageGetsThirteenQueriesThenTheFailureMessage)
{
    // Every answer is unusable, so each one costs a query; after the thirteenth, the probe gives
    // up with an error box and re-enables connecting.
    FakeInstrument noisy([](const QByteArray&) { return QByteArrayLiteral("~garbage~"); });
    ports({{1, &noisy}});
    serial.Start();
    ASSERT_TRUE(ended());
    EXPECT_EQ(noisy.count(kQuery), 13);
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral(
                           "Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!")});
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Error);
    EXPECT_EQ(host.panels[kProgressPanel], kFailed);
    EXPECT_EQ(host.connectEnabled, 1);
    // What still comes is no longer answered.
    noisy.send(QByteArrayLiteral("more"));
    settle(100);
    EXPECT_EQ(noisy.count(kQuery), 13);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(SerialConnect, FramesThatAreNoAnswerUseUpTheSameBudget)
{
    // Ends with FE, so it is taken as a frame, but it starts with neither FD nor 'U'.
    FakeInstrument odd([](const QByteArray&) { return hex("01 02 FE"); });
    ports({{1, &odd}});
    serial.Start();
    ASSERT_TRUE(ended());
    // Frames that are no answer draw on the same count of 13 queries as plain garbage, and the
    // port is closed at the end.
    EXPECT_EQ(odd.count(kQuery), 13);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(host.connectEnabled, 1);
    EXPECT_FALSE(serial.Mscom_connect.isOpen());
}

TEST_F(SerialConnect, QueryWithoutAnAnswerDoesNotStallTheProbe)
{
    // 'x' answers only the identify request, so the query that follows goes unanswered.
    FakeInstrument once(
        [](const QByteArray& m) { return m == kIdentifyRequest ? QByteArrayLiteral("x") : QByteArray(); });
    ports({{1, &once}});
    serial.Start();
    ASSERT_TRUE(waitFor([&] { return once.count(kQuery) == 1; }));
    // The 800 ms timer still fires and resends the identify request, even though the query was
    // never answered.
    advance(800);
    ASSERT_TRUE(waitFor([&] { return once.count(kIdentifyRequest) == 2; }));
}

TEST_F(SerialConnect, BadChecksumsAreAskedAgain)
{
    // Decodes to bytes 3 and 5 = 0F and byte 9 = FE: the identify request is sent again.
    const QByteArray resend = hex("FD FF 00 00 00 0F 00 00 00 0F 00 02 00 01 02 02 FE");
    // Three replies are served in turn: the resend frame makes the PC repeat the identify request,
    // the corrupted frame makes it send the query, and the good frame connects.
    QByteArray bad = replyFrame({2, 1, 34});
    bad[bad.size() - 2] = static_cast<char>(bad[bad.size() - 2] ^ 1); // checksum off by one
    std::vector<QByteArray> replies{resend, bad, replyFrame({2, 1, 34})};
    // replies and next are declared before inst, whose script captures them by reference, so they
    // outlive it.
    std::size_t next = 0;
    FakeInstrument inst(
        [&](const QByteArray&) { return next < replies.size() ? replies[next++] : QByteArray(); });
    ports({{1, &inst}});
    serial.Start();
    ASSERT_TRUE(ended());
    const std::vector<QByteArray> expected{kIdentifyRequest, kIdentifyRequest, kQuery};
    EXPECT_EQ(inst.messages, expected);
    EXPECT_EQ(LinkState, 1);
}

TEST_F(SerialConnect, RefusalKeepsProbing)
{
    // A {1, 0} frame is a refusal. The host is told and the panel shows the failure, but the probe
    // stays in FramePass and asks again on the next tick.
    FakeInstrument refusing([](const QByteArray&) { return replyFrame({1, 0}); });
    ports({{1, &refusing}});
    serial.Start();
    ASSERT_TRUE(waitFor([&] { return host.shownLinkState == -1; }));
    EXPECT_EQ(host.panels[kProgressPanel], kFailed);
    EXPECT_EQ(serial.state(), State::FramePass);
    advance(800);
    ASSERT_TRUE(waitFor([&] { return refusing.count(kIdentifyRequest) == 2; }));
}

TEST_F(SerialConnect, UnknownModelIsRefused)
{
    FakeInstrument inst(answersModel(99));
    ports({{1, &inst}});
    // Seeded so the test can see the probe clear the panel.
    host.panels[kProgressPanel] = QStringLiteral("before");
    serial.Start();
    ASSERT_TRUE(waitFor([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Не опознан тип прибора!")});
    EXPECT_EQ(LinkState, 0);
    // MachineType keeps the starting 14; the unknown model 99 is not stored.
    EXPECT_EQ(MachineType, 14);
    EXPECT_EQ(host.panels[kProgressPanel], QString());
    EXPECT_EQ(host.connectEnabled, 1);
    EXPECT_FALSE(serial.Mscom_connect.isOpen());
    // The probe goes on with 'U' on the following ports; there are none.
    EXPECT_EQ(serial.state(), State::UPass);
    // No further ports exist, so the next tick ends the 'U' pass.
    advance(800);
    EXPECT_EQ(serial.state(), State::Ended);
}

TEST_F(SerialConnect, IdentificationWithoutADatabaseIsAConnectionError)
{
    FakeInstrument inst(answersModel(34));
    ports({{1, &inst}});
    // With the test database closed, an answered identification ends as a connection error: a
    // panel text, shownLinkState 5 and LinkState 0.
    dm.close();
    serial.Start();
    ASSERT_TRUE(ended());
    EXPECT_EQ(host.panels[kProgressPanel], QStringLiteral("Ошибка подключения!"));
    EXPECT_EQ(host.shownLinkState, 5);
    EXPECT_EQ(LinkState, 0);
}

TEST_F(SerialConnect, ProtocolWidthOtherThan32DoesNotProbe)
{
    FakeInstrument inst(answersModel(34));
    ports({{1, &inst}});
    // Width 8 and then width 0 each show their own box and send nothing to the instrument; the
    // state stays Idle after both.
    ProtocolType = 8;
    serial.Start();
    ProtocolType = 0;
    serial.Start();
    settle();
    EXPECT_TRUE(inst.messages.empty());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("ПО используется только для 32-хбитных приборов!\n\r")));
    EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Ошибки в записях о типах протоколов")));
    EXPECT_EQ(serial.state(), State::Idle);
}

TEST_F(SerialConnect, EventsOutsideAProbeAreRefused)
{
    FakeInstrument inst;
    ports({{1, &inst}});
    // Timer and receive events arrive while Idle, and both must be ignored without writing or
    // showing anything.
    serial.timer_com_connectTimer();
    serial.Mscom_connectComm(qv::SerialReceive);
    settle();
    EXPECT_EQ(serial.state(), State::Idle);
    EXPECT_TRUE(inst.messages.empty());
    EXPECT_TRUE(boxes.shown.empty());
    // Declared must not list these transitions of the state machine.
    EXPECT_FALSE(TSerialConnect::Declared(State::Idle, State::UPass));
    EXPECT_FALSE(TSerialConnect::Declared(State::Ended, State::UPass));
    EXPECT_FALSE(TSerialConnect::Declared(State::Idle, State::Ended));

    // Closing the probe stops it where it stands.
    serial.Start();
    ASSERT_TRUE(waitFor([&] { return inst.messages.size() == 1; }));
    // Stopping mid-probe: the next tick sends nothing and the state returns to Idle.
    serial.CloseSerialProbe();
    advance(800);
    EXPECT_EQ(inst.messages.size(), 1u);
    EXPECT_EQ(serial.state(), State::Idle);
}

} // namespace
