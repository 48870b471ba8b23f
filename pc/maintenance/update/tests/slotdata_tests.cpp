/*
 * Tests the slot-data fetch (TSlotDataFetch) over TCP and over a serial pseudo-terminal, the hex
 * text helper, and the slot-data window. Fake handhelds answer each piece request: TcpHandheld
 * through a callback, the serial tests by writing replies to the pty. A virtual clock driver
 * advances time so that timeouts of about five seconds can be measured exactly. Each test then
 * checks the requests sent, the bytes in the output file, and what the fetch reported to the host.
 */
#include "transfer_test_support.h"
#include "u_slotdata.h"

#include "DataFunc.h"
#include "message_box.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace transfertest;
using linktest::hex;
using linktest::spaced;

namespace {

// Host stub that records what the fetch reports: statuses in order, message boxes as "caption:
// text", and how often FetchIdle ran. The busy cursor is ignored.
struct SlotHost : TSlotDataHost {
    void SetStatus(const QString& text) override { statuses << text; }
    void SetBusyCursor(bool) override {}
    void ShowMessage(const QString& text, const QString& caption, unsigned) override
    {
        boxes << caption + QStringLiteral(": ") + text;
    }
    void FetchIdle() override { ++idles; }

    QStringList statuses;
    QStringList boxes;
    int idles = 0;
};

// Deterministic source bytes. The i / 1024 term shifts each 1 KiB piece so that pieces differ:
// byte 0 is 0 but byte 1024 is (31744 & 0xFF) + 1 = 1. A piece served under the wrong index would
// therefore change the file.
QByteArray Source(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + i / 1024) & 0xFF);
    return b;
}

// The handheld's TCP piece n of the source: 1032 bytes, count at 4-5, last flag at 1030.
QByteArray TcpPiece(const QByteArray& source, int n, int countOverride = -1)
{
    // Zero-padded frame with 26 (0x1A) at byte 0, a little-endian count at 4-5 and data from byte
    // 6. For a 3000-byte source, piece 2 holds 952 bytes (count bytes B8 03), and 3 * 1024 >= 3000
    // sets the last flag. countOverride lets a case state a count that does not match the data.
    QByteArray p(1032, '\0');
    p[0] = 26;
    const QByteArray data = source.mid(qsizetype(n) * 1024, 1024);
    const int count = countOverride >= 0 ? countOverride : int(data.size());
    p[4] = char(count & 0xFF);
    p[5] = char(count >> 8);
    std::memcpy(p.data() + 6, data.constData(), std::size_t(data.size()));
    p[1030] = (qsizetype(n + 1) * 1024 >= source.size()) ? 1 : 0;
    return p;
}

// Piece index little-endian from request bytes 2-3, so "1A 00 01 01" asks for 257. The first
// request, "1A 00", is too short and counts as piece 0.
int RequestedPiece(const QByteArray& body)
{
    return body.size() >= 4 ? std::uint8_t(body[2]) | std::uint8_t(body[3]) << 8 : 0;
}

// A serial piece: 49, piece high, piece low, last, count (big-endian), data.
QByteArray SerialPiece(int high, int low, bool last, const QByteArray& data, int count = -1)
{
    // Unlike the TCP piece, the count here is big-endian. An explicit count lets a case build a
    // malformed piece.
    const int n = count >= 0 ? count : int(data.size());
    return QByteArray(1, char(49)) + char(high) + char(low) + char(last ? 1 : 0) + char(n >> 8) + char(n & 0xFF) +
           data;
}

// Shared fixture: output files go to a fresh temporary directory, and ResetLinkState runs after
// every test.
class SlotDataTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { ResetLinkState(); }

    QString Out(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ClockDriver driver;
    SlotHost host;
};

TEST_F(SlotDataTest, TcpFetchesEveryPieceHoweverSegmentedAndStartsOverNextTime)
{
    // 257 KiB + 5 bytes gives 258 pieces, with a 5-byte last piece. The index passes 255, so the
    // high byte of the request is exercised.
    const QByteArray source = Source(1024 * 257 + 5);
    TcpHandheld* peerPtr = nullptr;
    // Requests not starting with 26 get no answer. Each piece is sent in three segments (1 byte,
    // 700 bytes, the rest) so that reassembly is tested.
    TcpHandheld peer([&](const QByteArray& body) -> std::vector<QByteArray> {
        if (body.isEmpty() || std::uint8_t(body[0]) != 26)
            return {};
        const QByteArray p = TcpPiece(source, RequestedPiece(body));
        return {p.left(1), p.mid(1, 700), p.mid(701)};
    });
    peerPtr = &peer;
    TSlotDataFetch fetch(host);
    // The same fetch object runs twice, and the second run must start again from the bare "1A 00"
    // request.
    for (const char* name : {"a.dat", "b.dat"}) {
        SCOPED_TRACE(name);
        peerPtr->bodies.clear();
        host.statuses.clear();
        ASSERT_TRUE(fetch.StartTcp(Out(name), QStringLiteral("127.0.0.1"), peer.Port()));
        ASSERT_TRUE(driver.RunUntil([&] { return !fetch.Busy(); }, 600000));
        const auto& b = peerPtr->bodies;
        ASSERT_EQ(b.size(), 258u);
        EXPECT_EQ(spaced(b[0]), "1A 00");
        EXPECT_EQ(spaced(b[1]), "1A 00 01 00");
        EXPECT_EQ(spaced(b[255]), "1A 00 FF 00");
        EXPECT_EQ(spaced(b[256]), "1A 00 00 01");
        EXPECT_EQ(spaced(b[257]), "1A 00 01 01");
        EXPECT_FALSE(fetch.OutputOpen());
        EXPECT_EQ(ReadAll(Out(name)), source);
        EXPECT_EQ(host.statuses.last(), SlotDataDoneText());
        EXPECT_TRUE(host.boxes.isEmpty());
        EXPECT_FALSE(fetch.ReplyTimer.isActive());
    }
}

TEST_F(SlotDataTest, TcpEndsClosedOnBadCountFailureReplyAndSilence)
{
    const QByteArray source = Source(3000);
    struct Case {
        const char* name;
        std::function<std::vector<QByteArray>(int piece)> answer;
        QString box;
        QByteArray kept;
        const char* lastBody;
    };
    // A count of 2000 on piece 1 exceeds the frame; "FF 01" is a failure reply, after which "FE
    // 01" is expected as the last request; silence never answers. Only piece 0 is kept in the
    // first two cases, and nothing in the last.
    const Case cases[] = {
        {"count 2000",
         [&](int n) { return std::vector<QByteArray>{TcpPiece(source, n, n == 1 ? 2000 : -1)}; },
         "提示！: " + SlotDataAbnormalText(), source.left(1024), "1A 00 01 00"},
        {"failure reply",
         [&](int n) {
             return n == 1 ? std::vector<QByteArray>{hex("FF 01")} : std::vector<QByteArray>{TcpPiece(source, n)};
         },
         "Подсказка: " + SlotDataFailedText(), source.left(1024), "FE 01"},
        {"silence", [](int) { return std::vector<QByteArray>{}; }, "Подсказка: Прибор не отвечает!", {}, "1A 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotHost h;
        TcpHandheld peer([&](const QByteArray& body) -> std::vector<QByteArray> {
            if (std::uint8_t(body[0]) != 26)
                return {};
            return c.answer(RequestedPiece(body));
        });
        TSlotDataFetch fetch(h);
        ASSERT_TRUE(fetch.StartTcp(Out("c.dat"), QStringLiteral("127.0.0.1"), peer.Port()));
        ASSERT_TRUE(driver.RunUntil([&] { return !peer.bodies.empty(); }));
        // Time is measured from the first request to the end of the fetch. The extra 200 ms
        // afterwards checks that no second box or idle call follows.
        const qint64 asked = driver.Clock().monotonicMs();
        ASSERT_TRUE(driver.RunUntil([&] { return !fetch.Busy(); }));
        const qint64 waited = driver.Clock().monotonicMs() - asked;
        driver.RunUntil([] { return false; }, 200);
        EXPECT_EQ(h.boxes, QStringList{c.box});
        EXPECT_EQ(h.idles, 1);
        EXPECT_FALSE(fetch.OutputOpen());
        EXPECT_EQ(ReadAll(Out("c.dat")), c.kept);
        EXPECT_EQ(spaced(peer.bodies.back()), c.lastBody);
        if (QString::fromLatin1(c.name) == "silence") {
            EXPECT_GE(waited, 4900);
            EXPECT_LE(waited, 5100);
        }
    }
}

// ---- Serial ------------------------------------------------------------------

class SerialSlotDataTest : public SlotDataTest {
  protected:
    // The fetch's port is pointed at the pty slave at 19200 8N1, so every frame it sends is read
    // on the master side.
    void SetUp() override
    {
        SlotDataTest::SetUp();
        ASSERT_TRUE(pty.ok());
        fetch.Port.setDevicePath(pty.slavePath());
        fetch.Port.setSettings(QStringLiteral("19200,N,8,1"));
    }
    // Waits up to virtualMs of virtual time for the next frame written by the fetch. The pending
    // buffer is carried between calls.
    QByteArray NextFrame(int virtualMs = 20000) { return NextWireFrame(driver, pty, pending, virtualMs); }

    linktest::PtyPair pty;
    TSlotDataFetch fetch{host};
    QByteArray pending;
};

TEST_F(SerialSlotDataTest, PiecesCountOnAcrossTheLowByte)
{
    const QByteArray a = Source(1024), b = Source(7).right(3);
    ASSERT_TRUE(fetch.StartSerial(Out("s.dat")));
    // In these request frames the piece index appears as "00 00 00 00", then "00 00 00 01", and
    // after low byte 255 as "00 01 00 00".
    EXPECT_EQ(spaced(NextFrame()), "FD FF 00 00 00 00 00 00 00 03 03 01 00 00 00 00 03 03 FE");
    // A piece whose frame comes in two reads is taken once, whole.
    const QByteArray piece = SerialReply(SerialPiece(0, 0, false, a));
    // Piece 0 arrives in two writes 100 ms apart and must still be taken once, whole.
    pty.write(piece.left(500));
    driver.RunUntil([] { return false; }, 100);
    pty.write(piece.mid(500));
    EXPECT_EQ(spaced(NextFrame()), "FD FF 00 00 00 00 00 00 00 03 03 01 00 00 00 01 03 04 FE");
    QByteArray all = a;
    for (int low = 1; low <= 255; ++low) {
        // Pieces 1-255 carry low % 5 bytes (0 to 4), so some non-last pieces are empty, and the
        // file must still grow only by what each one holds.
        const QByteArray data = Source(low % 5);
        all += data;
        pty.write(SerialReply(SerialPiece(0, low, false, data)));
        const QByteArray next = NextFrame();
        ASSERT_FALSE(next.isEmpty()) << low;
        if (low == 255)
            EXPECT_EQ(spaced(next), "FD FF 00 00 00 00 00 00 00 03 03 01 00 01 00 00 03 04 FE");
    }
    pty.write(SerialReply(SerialPiece(1, 0, true, b)));
    ASSERT_TRUE(driver.RunUntil([&] { return !fetch.Busy(); }));
    EXPECT_EQ(ReadAll(Out("s.dat")), all + b);
    EXPECT_EQ(host.statuses.last(), SlotDataDoneText());
    EXPECT_TRUE(host.boxes.isEmpty());
    EXPECT_FALSE(fetch.OutputOpen());
    EXPECT_FALSE(fetch.ReplyTimer.isActive());
}

TEST_F(SerialSlotDataTest, ALateSecondAnswerToAPieceIsWrittenOnce)
{
    const QByteArray a = Source(1024), b = Source(5);
    ASSERT_TRUE(fetch.StartSerial(Out("l.dat")));
    const QByteArray first = NextFrame();
    ASSERT_FALSE(first.isEmpty());
    // No answer in time: piece 0 is asked again, then both answers come.
    EXPECT_EQ(NextFrame(), first);
    pty.write(SerialReply(SerialPiece(0, 0, false, a)));
    EXPECT_EQ(spaced(NextFrame()), "FD FF 00 00 00 00 00 00 00 03 03 01 00 00 00 01 03 04 FE");
    // The duplicate must be dropped: the fetch stays busy with its reply timer running, the file
    // holds piece 0 once, and no new request is sent.
    pty.write(SerialReply(SerialPiece(0, 0, false, a)));
    driver.RunUntil([] { return false; }, 100);
    EXPECT_TRUE(fetch.Busy());
    EXPECT_TRUE(fetch.ReplyTimer.isActive());
    pty.write(SerialReply(SerialPiece(0, 1, true, b)));
    ASSERT_TRUE(driver.RunUntil([&] { return !fetch.Busy(); }));
    EXPECT_EQ(ReadAll(Out("l.dat")), a + b);
    EXPECT_TRUE(host.boxes.isEmpty());
    EXPECT_TRUE(NextFrame(1000).isEmpty()) << "nothing asked for the dropped answer";
}

TEST_F(SerialSlotDataTest, EmptySourceGivesEmptyFile)
{
    ASSERT_TRUE(fetch.StartSerial(Out("e.dat")));
    ASSERT_FALSE(NextFrame().isEmpty());
    // A last piece with zero bytes must still create the output file, left empty.
    pty.write(SerialReply(SerialPiece(0, 0, true, {})));
    ASSERT_TRUE(driver.RunUntil([&] { return !fetch.Busy(); }));
    EXPECT_TRUE(QFile::exists(Out("e.dat")));
    EXPECT_EQ(ReadAll(Out("e.dat")).size(), 0);
    EXPECT_EQ(host.statuses.last(), SlotDataDoneText());
}

TEST_F(SerialSlotDataTest, BadPiecesEndTheFetchWithThePiecesBefore)
{
    const QByteArray first = Source(1024);
    struct Case {
        const char* name;
        QByteArray second;
        QString box;
    };
    // Count 100 with 10 data bytes, count 1030 above 1024, a bad frame checksum, and a reply with
    // command 02. Each case must end the fetch after piece 0, with the port closed and only that
    // piece in the file.
    const Case cases[] = {
        {"count past the frame", SerialReply(SerialPiece(0, 1, false, Source(10), 100)),
         "提示！: " + SlotDataAbnormalText()},
        {"count above 1024", SerialReply(SerialPiece(0, 1, false, Source(1030), 1030)),
         "提示！: " + SlotDataAbnormalText()},
        {"bad checksum", SerialReply(SerialPiece(0, 1, false, Source(10)), false),
         "Подсказка: " + SlotDataFailedText()},
        {"other command", SerialReply(hex("02 00 1C")), "Подсказка: Неизвестная команда!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.boxes.clear();
        ASSERT_TRUE(fetch.StartSerial(Out("f.dat")));
        ASSERT_FALSE(NextFrame().isEmpty());
        pty.write(SerialReply(SerialPiece(0, 0, false, first)));
        ASSERT_FALSE(NextFrame().isEmpty());
        pty.write(c.second);
        ASSERT_TRUE(driver.RunUntil([&] { return !fetch.Busy(); }));
        EXPECT_EQ(host.boxes, QStringList{c.box});
        EXPECT_FALSE(fetch.OutputOpen());
        EXPECT_FALSE(fetch.Port.isOpen());
        EXPECT_EQ(ReadAll(Out("f.dat")), first);
        // The fetch object is reused across cases, so unread frame bytes are discarded before the
        // next case.
        pending.clear();
    }
}

TEST_F(SerialSlotDataTest, SilentInstrumentGetsThreeRepeatsThenNoAnswer)
{
    const qint64 start = driver.Clock().monotonicMs();
    ASSERT_TRUE(fetch.StartSerial(Out("q.dat")));
    std::vector<qint64> at;
    QByteArray first;
    // Four identical requests are expected: the first within 100 ms, then one about every 5 s.
    // About 5 s after the fourth, the fetch gives up with the no-answer box and sends no fifth
    // request.
    for (int i = 0; i < 4; ++i) {
        const QByteArray f = NextFrame();
        ASSERT_FALSE(f.isEmpty()) << i;
        if (i == 0)
            first = f;
        EXPECT_EQ(f, first);
        at.push_back(driver.Clock().monotonicMs() - start);
    }
    ASSERT_TRUE(driver.RunUntil([&] { return !fetch.Busy(); }));
    const qint64 end = driver.Clock().monotonicMs() - start;
    EXPECT_LE(at[0], 100);
    for (int i = 1; i < 4; ++i) {
        EXPECT_GE(at[i] - at[i - 1], 4900) << i;
        EXPECT_LE(at[i] - at[i - 1], 5100) << i;
    }
    EXPECT_GE(end - at[3], 4900);
    EXPECT_LE(end - at[3], 5100);
    EXPECT_TRUE(NextFrame(1000).isEmpty()) << "no fifth request";
    EXPECT_EQ(host.boxes, QStringList{"Подсказка: Прибор не отвечает!"});
    EXPECT_FALSE(fetch.OutputOpen());
}

// ---- Window ------------------------------------------------------------------

TEST(SlotDataHex, EveryByteWithItsBlank)
{
    // Each byte becomes "0x", two uppercase hex digits and a blank, including after the last byte.
    // The progress values expected for 4 bytes are 0, 25, 50, 75.
    EXPECT_EQ(SlotDataHexText(hex("0A FF 00")), "0x0A 0xFF 0x00 ");
    EXPECT_EQ(SlotDataHexText({}), "");
    std::vector<int> progress;
    SlotDataHexText(hex("01 02 03 04"), [&](int p) { progress.push_back(p); });
    EXPECT_EQ(progress, (std::vector<int>{0, 25, 50, 75}));
}

// Window tests run with LanguageName set to RUSSIAN, so the Russian texts are compared. The
// recorder captures each message box and supplies the answers queued in it.
class SlotDataWindowTest : public SlotDataTest {
  protected:
    void SetUp() override
    {
        SlotDataTest::SetUp();
        LanguageName = QStringLiteral("RUSSIAN");
    }
    void TearDown() override
    {
        SlotDataTest::TearDown();
        LanguageName.clear();
    }
    qv::MessageRecorder boxes;
};

TEST_F(SlotDataWindowTest, HexViewShowsOneLine)
{
    QFile f(Out("h.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(hex("0A FF 00"));
    f.close();
    Tfrm_slotdata w;
    // A 3-byte file must appear in Memo1 as its hex text, in a single block.
    ASSERT_TRUE(w.Look(Out("h.dat")));
    EXPECT_EQ(w.Memo1->toPlainText(), "0x0A 0xFF 0x00 ");
    EXPECT_EQ(w.Memo1->document()->blockCount(), 1);
}

TEST_F(SlotDataWindowTest, CloseDuringFetchAsksAndOkClosesTheFile)
{
    linktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // With LinkState 1 the upload button is enabled. ConnectType 0 together with the pty path
    // makes the fetch use the serial port.
    LinkState = 1;
    ConnectType = 0;
    Tfrm_slotdata w;
    EXPECT_TRUE(w.btn_upload->isEnabled());
    w.Fetch.Port.setDevicePath(pty.slavePath());
    w.show();
    ASSERT_TRUE(w.UploadTo(Out("w.dat")));
    EXPECT_TRUE(w.BusyFlag());
    EXPECT_FALSE(w.btn_close->isEnabled());
    // The first close is answered Cancel and must leave the fetch running with its file open.
    boxes.answers.push_back(qv::IdCancel);
    w.close();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Вы уверены в остановке загрузки?");
    EXPECT_EQ(boxes.shown[0].caption, "Подсказка");
    EXPECT_TRUE(w.Fetch.OutputOpen()) << "Cancel keeps the fetch";
    // This second close has no queued answer, and the expectations below require that it stops the
    // fetch, closes the file and stops the reply timer.
    w.close();
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(w.Fetch.OutputOpen());
    EXPECT_FALSE(w.Fetch.Busy());
    EXPECT_FALSE(w.Fetch.ReplyTimer.isActive());
}

TEST_F(SlotDataWindowTest, UploadNeedsTheLink)
{
    // With LinkState 0 the window must start with upload disabled.
    LinkState = 0;
    Tfrm_slotdata w;
    EXPECT_FALSE(w.btn_upload->isEnabled());
}

} // namespace
