/*
 * Drives THandheldTransfer end to end against simulated handhelds: a local TCP peer whose replies
 * come from a callback, and a pseudo-terminal pair for the serial path. A ClockDriver advances
 * events and driven time until a condition holds, so timeouts are measured in driven milliseconds
 * rather than wall time. Each test checks the bodies or frames the handheld received, the boxes,
 * statuses and closes a RecordingHost saw, and that ReplyTimer and the port are left stopped.
 * Fixture SetUp fixes MachineType and ProtocolType before any transfer is built, and TearDown
 * resets the shared link state so one test's globals do not reach the next.
 */
#include "transfer_test_support.h"

#include <gtest/gtest.h>

using namespace transfertest;
using linktest::hex;
using linktest::spaced;

namespace {

// The model that both the fixture's MachineType and the cooperative peers report; the wrong-model
// case answers with kModel + 1 instead.
constexpr std::uint8_t kModel = 28;

class TransferTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MachineType = kModel;
        ProtocolType = 32;
    }
    void TearDown() override { ResetLinkState(); }

    THandheldFile File(const QString& name, int size)
    {
        // Writes a file of the given size into the temporary directory and pairs its path with the
        // name as Latin-1 bytes, type 1 and 500 as the last field.
        return {WriteFile(dir, name, size), name.toLatin1(), 1, QString(), 500};
    }

    QTemporaryDir dir;
    ClockDriver driver;
    RecordingHost host;
};

TEST_F(TransferTest, TcpSendsHeaderAndPiecesAndEnds)
{
    struct Case {
        int size;
        std::vector<std::pair<int, int>> pieces; // length, last flag
    };
    // Sizes around the 2048-byte piece: 4096 splits evenly, 2049 leaves a one-byte last piece, and
    // 0 sends a header but no piece at all.
    const Case cases[] = {{4096, {{2048, 0}, {2048, 1}}}, {2049, {{2048, 0}, {1, 1}}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // A fresh host per case so closes and boxes count only this case.
        RecordingHost h;
        TcpHandheld peer([](const QByteArray& b) { return Cooperative(b, kModel); });
        THandheldTransfer t(h, UpdateTransferVariant());
        t.StartTcp({File("a.bin", c.size)}, QStringLiteral("127.0.0.1"), peer.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return h.closes == 1 && peer.closed; }));
        const auto& b = peer.bodies;
        // Two bodies before the header, one per piece and two after, so a zero-length file gives
        // exactly 5.
        ASSERT_EQ(b.size(), 3 + c.pieces.size() + 2);
        EXPECT_EQ(spaced(b[0]), "08 00");
        EXPECT_EQ(spaced(b[1]), "01 00");
        // The size goes little-endian in two bytes followed by two zero bytes; for 2049 (0x0801)
        // that is 01 08 00 00, then the name padded with 26 zeros and a final 1.
        QByteArray header = hex("09 00 00 00") + char(c.size & 0xFF) + char(c.size >> 8) + QByteArray(2, '\0') +
                            QByteArray("a.bin") + QByteArray(26, '\0') + char(1);
        EXPECT_EQ(spaced(b[2]), spaced(header));
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const QByteArray& p = b[3 + i];
            // Every piece body is 2054 bytes whatever its data length, so the one-byte last piece
            // is padded too; the last-piece flag sits at offset 2052.
            ASSERT_EQ(p.size(), 2054);
            EXPECT_EQ(spaced(p.left(4)), spaced(QByteArray("\x0A\x00", 2) + char(c.pieces[i].first & 0xFF) +
                                                char(c.pieces[i].first >> 8)));
            EXPECT_EQ(int(p[2052]), c.pieces[i].second);
            // The first data byte follows the file pattern at offset 2048 * i; for i = 1, 14336 *
            // 7 + 3 = 100355, whose low byte is 3.
            EXPECT_EQ(p[4], char(((2048 * int(i)) * 7 + 3) & 0xFF));
        }
        EXPECT_EQ(spaced(b[b.size() - 2]), "01 01");
        EXPECT_EQ(spaced(b.back()), "FE 01");
        EXPECT_EQ(h.boxes, QStringList{"Приглашение: Обновление удачно завершено."});
        EXPECT_FALSE(t.Failed());
        EXPECT_FALSE(t.ReplyTimer.isActive());
    }
}

TEST_F(TransferTest, TcpRepliesTakenWholeHoweverSegmented)
{
    // Every reply byte by byte, acknowledgements doubled: one piece per acknowledgement still.
    TcpHandheld* peerPtr = nullptr;
    TcpHandheld peer([&](const QByteArray& b) {
        std::vector<QByteArray> out;
        for (const QByteArray& r : Cooperative(b, kModel)) {
            for (char c : r)
                out.push_back(QByteArray(1, c));
            // An extra acknowledgement after each piece reply; the transfer must not move on twice
            // for one piece.
            if (r[0] == 10)
                out.push_back(QByteArray("\x0A\x00", 2));
        }
        return out;
    });
    peerPtr = &peer;
    THandheldTransfer t(host, UpdateTransferVariant());
    t.StartTcp({File("b.bin", 5000)}, QStringLiteral("127.0.0.1"), peer.Port());
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }));
    int pieces = 0;
    for (const QByteArray& b : peerPtr->bodies)
        pieces += b[0] == 10;
    // 5000 bytes make 2048 + 2048 + 904, so three pieces despite the doubled acknowledgements and
    // the split replies.
    EXPECT_EQ(pieces, 3);
}

TEST_F(TransferTest, TcpHeaderUnansweredGivesNoAnswer)
{
    TcpHandheld peer([](const QByteArray& b) {
        // Silence only for the header; the two opening exchanges still succeed, so three bodies
        // arrive before the wait is measured.
        return b[0] == 9 ? std::vector<QByteArray>{} : Cooperative(b, kModel);
    });
    THandheldTransfer t(host, UpdateTransferVariant());
    t.StartTcp({File("c.bin", 100)}, QStringLiteral("127.0.0.1"), peer.Port());
    ASSERT_TRUE(driver.RunUntil([&] { return peer.bodies.size() == 3; }));
    const qint64 sent = driver.Clock().monotonicMs();
    ASSERT_TRUE(driver.RunUntil([&] { return !t.Busy(); }));
    // The reply timeout fires about 2.5 s of driven time after the header, within 100 ms either
    // way.
    EXPECT_GE(driver.Clock().monotonicMs() - sent, 2400);
    EXPECT_LE(driver.Clock().monotonicMs() - sent, 2600);
    // Even after a failure the peer receives the final body before the connection closes.
    ASSERT_TRUE(driver.RunUntil([&] { return peer.closed; }));
    EXPECT_EQ(spaced(peer.bodies.back()), "FE 01");
    EXPECT_TRUE(host.statuses.contains("Отключено"));
    EXPECT_EQ(host.boxes, QStringList{"Подсказка: Прибор не отвечает!"});
    EXPECT_TRUE(t.Failed());
    // A failed transfer is not reported to the host as a close.
    EXPECT_EQ(host.closes, 0);
}

TEST_F(TransferTest, TcpFailureReplyAndWrongModel)
{
    {
        RecordingHost h;
        TcpHandheld peer([](const QByteArray& b) {
            // A reply starting FF answers the header; the transfer ends and sends only the final
            // body, four bodies in all.
            return b[0] == 9 ? std::vector<QByteArray>{QByteArray("\xFF\x01\x09\x00", 4)} : Cooperative(b, kModel);
        });
        THandheldTransfer t(h, UpdateTransferVariant());
        t.StartTcp({File("d.bin", 10)}, QStringLiteral("127.0.0.1"), peer.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return !t.Busy(); }));
        ASSERT_TRUE(driver.RunUntil([&] { return peer.bodies.size() == 4; }));
        EXPECT_EQ(spaced(peer.bodies.back()), "FE 01");
        EXPECT_TRUE(t.Failed());
    }
    {
        RecordingHost h;
        TcpHandheld peer([](const QByteArray& b) { return Cooperative(b, kModel + 1); });
        THandheldTransfer t(h, UpdateTransferVariant());
        t.StartTcp({File("e.bin", 10)}, QStringLiteral("127.0.0.1"), peer.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return !t.Busy(); }));
        // A wrong model stops the transfer after the first body, without even the final one.
        EXPECT_EQ(peer.bodies.size(), 1u);
        EXPECT_EQ(h.boxes, QStringList{"错误: Неверная модель ПО прибора, сотрите часть ссылок!"});
    }
}

TEST_F(TransferTest, HandheldNames)
{
    // The second argument caps the length: 15 characters pass at a cap of 15, 16 do not.
    EXPECT_EQ(HandheldFileName("dmm.dll", 15), QByteArray("dmm.dll"));
    // Cyrillic letters become one byte each; a name with characters that have no such byte, a
    // slash or no characters gives no name.
    EXPECT_EQ(HandheldFileName(QString::fromUtf8("Файл.dat"), 31), QByteArray("\xD4\xE0\xE9\xEB.dat"));
    EXPECT_EQ(HandheldFileName("123456789012345", 15), QByteArray("123456789012345"));
    EXPECT_FALSE(HandheldFileName("1234567890123456", 15));
    EXPECT_FALSE(HandheldFileName(QString::fromUtf8("文件.dat"), 31));
    EXPECT_FALSE(HandheldFileName("a/b.dat", 31));
    EXPECT_FALSE(HandheldFileName("", 31));
}

// ---- Serial ------------------------------------------------------------------

class SerialTransferTest : public TransferTest {
  protected:
    void SetUp() override
    {
        // Runs the base SetUp first so MachineType and ProtocolType are set before the port is
        // pointed at the pty's slave side.
        TransferTest::SetUp();
        ASSERT_TRUE(pty.ok());
        transfer.Port.setDevicePath(pty.slavePath());
        transfer.Port.setSettings(QStringLiteral("19200,N,8,1"));
    }
    // The next whole wire frame the PC sent.
    QByteArray NextFrame() { return NextWireFrame(driver, pty, pending); }

    linktest::PtyPair pty;
    // Built with the fixture, so every serial test works on one transfer object and the host that
    // records its reports.
    THandheldTransfer transfer{host, UpdateTransferVariant()};
    // Bytes read from the pty past the last whole frame, kept for the next NextFrame call.
    QByteArray pending;
};

TEST_F(SerialTransferTest, PiecesAndFinish)
{
    transfer.StartSerial({File("s.bin", 1025)});
    // Byte 6 of the unwired frame is 2 for the first request and 16 for the one sent after the
    // model reply.
    EXPECT_EQ(Unwire(NextFrame())[6], char(2));
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kModel)));
    EXPECT_EQ(Unwire(NextFrame())[6], char(16));
    pty.write(SerialReply(hex("10 10 10")));
    const QByteArray w0 = NextFrame();
    // The first piece of the 1025-byte file travels as a 2103-byte wire frame that unwires to 1053
    // bytes.
    EXPECT_EQ(w0.size(), 2103);
    const QByteArray p0 = Unwire(w0);
    ASSERT_EQ(p0.size(), 1053);
    EXPECT_EQ(spaced(p0.mid(4, 3)), "04 1D 29");
    EXPECT_EQ(p0.mid(7, 15), QByteArray("s.bin") + QByteArray(10, '\0'));
    EXPECT_EQ(spaced(p0.mid(22, 5)), "00 00 00 00 04");
    // The acknowledgement, then an empty notification and the same echo again: one next piece.
    const QByteArray ack0 = SerialReply(char(41) + p0.mid(7, 18));
    // The acknowledgement echoes 18 bytes of the piece from offset 7 and arrives in two writes
    // split at 100 bytes, so the reader must join partial frames.
    pty.write(ack0.left(100));
    pty.write(ack0.mid(100));
    const QByteArray w1 = NextFrame();
    EXPECT_EQ(w1.size(), 2103);
    const QByteArray p1 = Unwire(w1);
    EXPECT_EQ(spaced(p1.mid(22, 5)), "01 01 00 01 00");
    // The same acknowledgement again after the second piece went out must not start another piece;
    // the 500 ms wait would let a stray frame through to NextFrame.
    pty.write(ack0);
    driver.RunUntil([] { return false; }, 500);
    pty.write(SerialReply(char(41) + p1.mid(7, 18)));
    EXPECT_EQ(spaced(NextFrame()), "FD FF 00 00 00 00 00 00 00 03 03 00 03 00 03 00 09 02 FE");
    // No bytes remain after the closing frame, so nothing more was sent.
    EXPECT_TRUE(pending.isEmpty());
    pty.write(SerialReply(hex("30 30 30")));
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }));
    EXPECT_EQ(host.boxes, QStringList{"Приглашение: Обновление удачно завершено."});
    EXPECT_FALSE(transfer.ReplyTimer.isActive());
    // Success closes the port and stops the reply timer.
    EXPECT_FALSE(transfer.Port.isOpen());
}

TEST_F(SerialTransferTest, ThreeResendsThenNoAnswer)
{
    transfer.StartSerial({File("t.bin", 10)});
    const QByteArray first = NextFrame();
    // Without a reply the first frame is resent three times unchanged, then the transfer gives up
    // within 5 s.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NextFrame(), first) << i;
    ASSERT_TRUE(driver.RunUntil([&] { return !transfer.Busy(); }, 5000));
    EXPECT_EQ(host.boxes, QStringList{"Подсказка: Прибор не отвечает!"});
    EXPECT_TRUE(transfer.Failed());
}

TEST_F(SerialTransferTest, UnknownReplyAndBadFramesEnd)
{
    transfer.StartSerial({File("u.bin", 10)});
    NextFrame();
    // A reply the transfer does not know ends it at once with its own box.
    pty.write(SerialReply(hex("01 05")));
    ASSERT_TRUE(driver.RunUntil([&] { return !transfer.Busy(); }, 5000));
    EXPECT_EQ(host.boxes, QStringList{"Подсказка: Неизвестная команда!"});

    // The same transfer object starts again after having ended.
    transfer.StartSerial({File("u.bin", 10)});
    NextFrame();
    for (int i = 0; i < 3; ++i) {
        // Replies built with false; each raises one status, and the loop waits for it so the three
        // are counted separately.
        pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kModel), false));
        driver.RunUntil([&] { return host.statuses.size() > i; }, 1000);
    }
    ASSERT_TRUE(driver.RunUntil([&] { return !transfer.Busy(); }, 5000));
    // The third such reply in a row ends the transfer with this status.
    EXPECT_EQ(host.statuses.back(),
              "Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!");
}

TEST_F(SerialTransferTest, StopMidTransferLeavesNothingRunning)
{
    transfer.StartSerial({File("v.bin", 3000)});
    NextFrame();
    // Stop right after the first frame stops the timer and closes the port at once, and 10 s of
    // driven time later no box has appeared.
    transfer.Stop();
    EXPECT_FALSE(transfer.ReplyTimer.isActive());
    EXPECT_FALSE(transfer.Port.isOpen());
    driver.RunUntil([] { return false; }, 10000);
    EXPECT_TRUE(host.boxes.isEmpty());
}

} // namespace
