// The item-text record, the alias and impedance exchanges against a scripted
// VF tester (serial on a pseudo-terminal pair, TCP on loopback) and the two
// windows offscreen.
#include "app_home.h"
#include "gbk.h"
#include "message_box.h"
#include "transfer_test_support.h"
#include "u_Alias.h"
#include "u_SetRFrm.h"
#include "u_item_exchange.h"
#include "u_namelist.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace transfertest;
using linktest::hex;
using linktest::spaced;

namespace {

// MachineType is set to this in SetUp and the fake instruments answer the identify request with
// it, so the model check passes; one case answers kVf + 1 to make it fail.
constexpr std::uint8_t kVf = 17;

// Stands in for the window: it records edits by index, counts SetEditText calls, keeps each
// message box as one string, and logs button state and progress values.
struct Host : TItemHost {
    QString EditText(int index) const override { return edits.value(index); }
    void SetEditText(int index, const QString& text) override
    {
        edits[index] = text;
        ++sets;
    }
    void ShowMessage(const QString& text, const QString& caption, unsigned) override
    {
        // Joining caption and text lets one string check both; an empty caption leaves just the
        // text.
        boxes << (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text);
    }
    void SetButtons(bool on) override { buttons = on; }
    void SetProgress(int percent) override { progress.push_back(percent); }

    QMap<int, QString> edits;
    int sets = 0;
    QStringList boxes;
    bool buttons = true;
    std::vector<int> progress;
};

// Texts the fake instrument holds per item code.
QByteArray FakeText(std::uint8_t code)
{
    // Decimal code after a T: code 43 gives T43, which the serial test expects in edit 21.
    return QByteArray("T") + QByteArray::number(code);
}

// The bytes of one item record as an instrument sends them: the code byte, then the text laid out
// by ToBytes, with the text taken as GBK.
QByteArray Record(std::uint8_t code, const QByteArray& text)
{
    return ItemTextRecord::Make(code, qv::fromGbk(text)).ToBytes();
}

class ItemLinkTest : public ::testing::Test {
  protected:
    // The link globals are set before each test, and ResetLinkState in TearDown puts them back so
    // no test leaks state into the next.
    void SetUp() override
    {
        MachineType = kVf;
        ProtocolType = 32;
        LinkState = 1;
    }
    void TearDown() override { ResetLinkState(); }

    // The timing checks read the driver's clock, and each RunUntil wait is bounded by a number of
    // that clock's milliseconds.
    ClockDriver driver;
    Host host;
};

} // namespace

TEST(ItemTextRecord, SerialWriteFrameAndForty)
{
    ASSERT_TRUE(PrepareItemWrite(ItemTextRecord::Make(17, QStringLiteral("AB"))));
    // The serial frame is read back from the shared SendBuf and FrameLen that PrepareItemWrite
    // fills.
    const QByteArray frame(reinterpret_cast<const char*>(SendBuf.data()), FrameLen);
    ASSERT_EQ(frame.size(), 50);
    // Byte 6 is the command, 0x27 (39) for a write, and byte 7 is the item code 0x11 (17); the
    // text AB follows as 41 42.
    EXPECT_EQ(spaced(frame.left(10)), "FD FF 00 00 00 32 27 11 41 42");
    // The text field is padded with zeros to 40 bytes, 2 text bytes plus 38 zeros, so 8 + 40 + 2 =
    // 50.
    EXPECT_EQ(frame.mid(10, 38), QByteArray(38, '\0'));
    // The frame ends in 0xFE, the byte NextFrame below uses to find the end of a frame on the
    // wire.
    EXPECT_EQ(spaced(frame.mid(48)), "EC FE");
    // WireText is the form sent on the line, and Unwire turns it back into the frame.
    EXPECT_EQ(WireText.size(), 97);
    EXPECT_EQ(Unwire(WireText), frame);

    // A 40-character ASCII text fits exactly: the record is the code byte plus all 40 bytes, and
    // the text survives a round trip.
    const QString forty(40, QLatin1Char('x'));
    const ItemTextRecord r = ItemTextRecord::Make(33, forty);
    EXPECT_EQ(r.ToBytes(), QByteArray(1, char(33)) + QByteArray(40, 'x'));
    EXPECT_EQ(ItemTextRecord::FromBytes(r.ToBytes()).TextString(), forty);
}

TEST(ItemTextRecord, TextsAreCutAtWholeCharacters)
{
    // 电 takes two bytes in GBK, which the byte counts below rely on.
    const QString zh = QStringLiteral("电");
    struct Case {
        QString text;
        int bytes;
    } const cases[] = {
        {zh.repeated(21), 40},                       // 42 bytes: the 21st character goes
        {QStringLiteral("A") + zh.repeated(20), 39}, // 41 bytes: never half a character
        {QString(41, QLatin1Char('a')), 40},
        {QStringLiteral("ab"), 2},
    };
    // Worked cases: 21 × 2 = 42 bytes drops to 20 characters and 40 bytes. 1 + 20 × 2 = 41 loses
    // its last 电 and comes to 39 bytes. 41 ASCII bytes lose one.
    for (const Case& c : cases) {
        const QByteArray bytes = GbkWithin(c.text);
        EXPECT_EQ(bytes.size(), c.bytes) << c.text.toStdString();
        EXPECT_TRUE(c.text.startsWith(qv::fromGbk(bytes)));
        // Make applies the same cut, so a record never holds more than GbkWithin would keep.
        EXPECT_EQ(ItemTextRecord::Make(1, c.text).TextString(), qv::fromGbk(bytes));
    }
}

TEST(ItemTextRecord, ExchangeIndexAndCodes)
{
    for (int i = 0; i < kAliasCount; ++i)
        EXPECT_EQ(AliasIndex(AliasCode(i)), i);
    // Indexes 0 to 10 map to codes 17 to 27, and indexes 11 to 21 map to codes 33 to 43; codes in
    // the gap 28 to 32 or outside both runs give -1.
    EXPECT_EQ(AliasCode(0), 17);
    EXPECT_EQ(AliasCode(10), 27);
    EXPECT_EQ(AliasCode(11), 33);
    EXPECT_EQ(AliasCode(21), 43);
    for (int code : {0, 16, 28, 32, 44, 255})
        EXPECT_EQ(AliasIndex(std::uint8_t(code)), -1);
    // EditIndex maps an item character to its edit, '3' to 2 and 'B' to 5, while '5' has no edit.
    EXPECT_EQ(TSetRExchange::EditIndex('3'), 2);
    EXPECT_EQ(TSetRExchange::EditIndex('B'), 5);
    EXPECT_EQ(TSetRExchange::EditIndex('5'), -1);
}

// ---- TCP -------------------------------------------------------------------

TEST_F(ItemLinkTest, TcpReadAllAliasesPacedAndSegmented)
{
    // Virtual time at which the fake instrument received each body, used to check request pacing.
    std::vector<qint64> at;
    TcpHandheld vf([&](const QByteArray& body) -> std::vector<QByteArray> {
        at.push_back(driver.Clock().monotonicMs());
        // Type 8 is identify: the reply carries the model byte after 08 00 01.
        if (body[0] == 8)
            return {QByteArray("\x08\x00\x01", 3) + char(kVf)};
        // Type 4 reads one item; body[2] is its code, and the reply is 04 00 followed by the item
        // record.
        if (body[0] == 4) {
            const auto code = std::uint8_t(body[2]);
            const QByteArray reply = QByteArray("\x04\x00", 2) + Record(code, FakeText(code));
            // Some replies come in pieces.
            if (code % 3 == 0)
                return {reply.left(2), reply.mid(2, 1), reply.mid(3)};
            return {reply};
        }
        return {};
    });
    TAliasExchange ex(host);
    ex.StartTcp(TAliasExchange::Mode::Read, QStringLiteral("127.0.0.1"), vf.Port());
    // The success box can come before the last body arrives, so the bodies are awaited separately.
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 10000));
    EXPECT_EQ(host.boxes, QStringList{"Приглашение: 读取选项别名成功！"});
    ASSERT_TRUE(driver.RunUntil([&] { return vf.bodies.size() >= 24; }, 1000));
    // 24 bodies: one identify, one read for each of the 22 aliases, and the closing FE 01.
    ASSERT_EQ(vf.bodies.size(), 24u);
    EXPECT_EQ(spaced(vf.bodies[0]), "08 00");
    for (int i = 0; i < kAliasCount; ++i) {
        EXPECT_EQ(vf.bodies[std::size_t(i + 1)], QByteArray("\x04\x00", 2) + char(AliasCode(i)));
        if (i > 0) {
            // Consecutive item requests must be about 100 ms apart, within 20 ms.
            EXPECT_NEAR(at[std::size_t(i + 1)] - at[std::size_t(i)], 100, 20) << i;
        }
    }
    EXPECT_EQ(spaced(vf.bodies[23]), "FE 01");
    for (int i = 0; i < kAliasCount; ++i)
        EXPECT_EQ(host.edits.value(i), QString::fromLatin1(FakeText(AliasCode(i)))) << i;
    EXPECT_TRUE(host.buttons);
    EXPECT_FALSE(ex.Busy());
    EXPECT_FALSE(ex.ErrorFlag());
}

TEST_F(ItemLinkTest, TcpWriteSendsTextsAndFailuresEndTheExchange)
{
    // Edits hold n0 to n21 so each write can be matched to its index.
    for (int i = 0; i < kAliasCount; ++i)
        host.edits[i] = QStringLiteral("n%1").arg(i);
    bool fail = false;
    TcpHandheld vf([&](const QByteArray& body) -> std::vector<QByteArray> {
        if (body[0] == 8)
            return {QByteArray("\x08\x00\x01", 3) + char(kVf)};
        // Type 5 writes one item. The normal reply echoes 05 00 and the code; FF 00 is a failure
        // reply, sent for code 20 once fail is set.
        if (body[0] == 5)
            return {fail && body[2] == char(20) ? QByteArray("\xFF\x00", 2)
                                                : QByteArray("\x05\x00", 2) + body[2]};
        return {};
    });
    TAliasExchange ex(host);
    ex.StartTcp(TAliasExchange::Mode::Write, QStringLiteral("127.0.0.1"), vf.Port());
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 10000));
    EXPECT_EQ(host.boxes, QStringList{"Приглашение: Успех"});
    ASSERT_GE(vf.bodies.size(), 23u);
    const QByteArray first = vf.bodies[1];
    // 43 bytes: 05 00, code 0x11 for index 0, then the 40-byte text field of n0 plus 38 zeros.
    EXPECT_EQ(first.size(), 43);
    EXPECT_EQ(first.left(3), QByteArray("\x05\x00\x11", 3));
    EXPECT_EQ(first.mid(3), QByteArray("n0") + QByteArray(38, '\0'));

    // A failure reply stops the requests; the flag stays for the window's life.
    host.boxes.clear();
    // Code 20 is index 3 (17 + 3), so the second run fails partway through the list.
    fail = true;
    ex.StartTcp(TAliasExchange::Mode::Write, QStringLiteral("127.0.0.1"), vf.Port());
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 10000));
    EXPECT_EQ(host.boxes, QStringList{"错误: Сбой"});
    EXPECT_TRUE(ex.ErrorFlag());
    EXPECT_TRUE(host.buttons);
    EXPECT_FALSE(ex.Busy());
}

TEST_F(ItemLinkTest, TcpOtherModelAndSilenceGiveTheWindowBack)
{
    // One instrument reports the wrong model and the other never answers identify; both must end
    // the exchange and give the buttons back.
    struct Case {
        bool answerIdentify;
        QString box;
    } const cases[] = {
        {true, "错误: Неверная модель ПО прибора, сотрите часть ссылок!"},
        {false, "Подсказка: Прибор не отвечает!"},
    };
    for (const Case& c : cases) {
        // Host is reset so each case sees only its own box.
        host = Host{};
        TcpHandheld vf([&](const QByteArray& body) -> std::vector<QByteArray> {
            if (body[0] == 8 && c.answerIdentify)
                return {QByteArray("\x08\x00\x01", 3) + char(kVf + 1)};
            return {};
        });
        TAliasExchange ex(host);
        ex.StartTcp(TAliasExchange::Mode::Read, QStringLiteral("127.0.0.1"), vf.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 10000));
        EXPECT_EQ(host.boxes, QStringList{c.box});
        EXPECT_TRUE(host.buttons);
        EXPECT_FALSE(ex.Busy());
        if (c.answerIdentify) {
            // After the model error the client still sends FE 01 and then closes the socket.
            ASSERT_TRUE(driver.RunUntil([&] { return vf.bodies.size() >= 2; }, 1000));
            EXPECT_EQ(spaced(vf.bodies[1]), "FE 01");
            ASSERT_TRUE(driver.RunUntil([&] { return vf.closed; }, 1000));
        }
    }
}

// ---- Serial ------------------------------------------------------------------

namespace {
class SerialItemTest : public ItemLinkTest {
  protected:
    void SetUp() override
    {
        ItemLinkTest::SetUp();
        // Without a pseudo-terminal pair the serial tests cannot run, so SetUp stops here.
        ASSERT_TRUE(pty.ok());
    }
    // The exchange's port opens the slave side, while the test reads requests from and writes
    // replies to the master side.
    void Attach(qv::SerialPort& port) { port.setDevicePath(pty.slavePath()); }
    QByteArray NextFrame(int virtualMs = 20000)
    {
        char buf[4096];
        const bool got = driver.RunUntil(
            [&] {
                // Bytes from the master side gather in pending across calls, so a frame split over
                // several reads is joined.
                const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
                if (n > 0)
                    pending.append(buf, n);
                return pending.contains(char(0xFE));
            },
            virtualMs);
        // An empty result means no complete frame arrived within virtualMs.
        if (!got)
            return {};
        // Only the first frame is taken; bytes after its 0xFE stay in pending for the next call.
        const int end = pending.indexOf(char(0xFE));
        const QByteArray f = pending.left(end + 1);
        pending.remove(0, end + 1);
        return Unwire(f);
    }

    linktest::PtyPair pty;
    QByteArray pending;
};
} // namespace

TEST_F(SerialItemTest, ReadAndWriteAllAliases)
{
    TAliasExchange ex(host);
    Attach(ex.Port);
    ex.StartSerial(TAliasExchange::Mode::Read);
    // Byte 6 of the first frame is 2, the start request; the reply 02 00 plus the model lets the
    // item requests begin.
    EXPECT_EQ(NextFrame()[6], char(2));
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kVf)));
    for (int i = 0; i < kAliasCount; ++i) {
        const QByteArray req = NextFrame();
        // Each read request is 10 bytes, with command 38 at byte 6 and the item code at byte 7.
        ASSERT_EQ(req.size(), 10) << i;
        EXPECT_EQ(req[6], char(38));
        EXPECT_EQ(std::uint8_t(req[7]), AliasCode(i));
        // Item 3 gets a full 40-byte text to check that no byte of it is lost.
        const QByteArray text = i == 3 ? QByteArray(40, 'z') : FakeText(AliasCode(i));
        const QByteArray reply = SerialReply(char(38) + Record(AliasCode(i), text));
        // One reply in two reads: the first leaves the frame incomplete.
        pty.write(reply.left(20));
        // 100 ms pass between the two halves of the reply, yet the read still succeeds.
        driver.RunUntil([] { return false; }, 100);
        pty.write(reply.mid(20));
    }
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }));
    EXPECT_EQ(host.boxes, QStringList{"Приглашение: 读取选项别名成功！"});
    EXPECT_EQ(host.edits.value(3), QString(40, QLatin1Char('z')));
    // Index 21 is code 43, whose fake text is T43.
    EXPECT_EQ(host.edits.value(21), QStringLiteral("T43"));
    EXPECT_TRUE(host.buttons);

    host.boxes.clear();
    host.edits[0] = QStringLiteral("AB");
    ex.StartSerial(TAliasExchange::Mode::Write);
    // Writing repeats the start request and the model reply before any item.
    EXPECT_EQ(NextFrame()[6], char(2));
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kVf)));
    for (int i = 0; i < kAliasCount; ++i) {
        const QByteArray req = NextFrame();
        // Write frames are 50 bytes; edit 0 set to AB gives the same first frame as in
        // SerialWriteFrameAndForty.
        ASSERT_EQ(req.size(), 50) << i;
        if (i == 0) {
            EXPECT_EQ(spaced(req.left(10)), "FD FF 00 00 00 32 27 11 41 42");
        }
        // A single byte 39, the write command, acknowledges each item.
        pty.write(SerialReply(QByteArray(1, char(39))));
    }
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }));
    EXPECT_EQ(host.boxes, QStringList{"Приглашение: Успех"});
}

TEST_F(SerialItemTest, ThreeResendsEveryExchangeAndBadChecksumEnds)
{
    TAliasExchange ex(host);
    Attach(ex.Port);
    // Runs twice so a second exchange on the same object also gets its three resends.
    for (int run = 0; run < 2; ++run) {
        host.boxes.clear();
        ex.StartSerial(TAliasExchange::Mode::Read);
        const QByteArray first = NextFrame();
        const qint64 t0 = driver.Clock().monotonicMs();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(NextFrame(), first) << run << i;
        // Three resends 800 ms apart end 3 × 800 = 2,400 ms after the first frame, within 40 ms.
        EXPECT_NEAR(driver.Clock().monotonicMs() - t0, 3 * 800, 40);
        ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 2000));
        EXPECT_EQ(host.boxes, QStringList{"Подсказка: Прибор не отвечает!"}) << run;
        // No frame follows the no-answer box.
        EXPECT_TRUE(NextFrame(1000).isEmpty());
        EXPECT_TRUE(host.buttons);
    }
    host.boxes.clear();
    ex.StartSerial(TAliasExchange::Mode::Read);
    NextFrame();
    // The false argument makes the reply fail its checksum; the exchange ends at once with the
    // checksum box and sends nothing more.
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kVf), false));
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 2000));
    EXPECT_EQ(host.boxes, QStringList{"Ошибка: Ошибка в контрольной сумме принятого пакета!"});
    EXPECT_FALSE(ex.Busy());
    EXPECT_TRUE(NextFrame(2000).isEmpty());
}

// ---- Impedance -----------------------------------------------------------------

TEST_F(SerialItemTest, ImpedanceReadWriteErrorAndTimeout)
{
    TSetRExchange ex(host);
    Attach(ex.Port);
    // Edits hold E1 to E7, and sets is zeroed so only the SetEditText calls made by the exchange
    // are counted.
    for (int i = 0; i < 7; ++i)
        host.edits[i] = QStringLiteral("E%1").arg(i + 1);
    host.sets = 0;

    // 'B' selects edit 5.
    ex.Selected = 'B';
    ex.Read();
    EXPECT_EQ(NextFrame()[6], char(2));
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kVf)));
    const QByteArray read = NextFrame();
    // 26 42: the read command 38 and 'B', the selected item.
    EXPECT_EQ(spaced(read.mid(6, 2)), "26 42");
    pty.write(SerialReply(char(38) + Record('B', "600")));
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 2000));
    EXPECT_EQ(host.boxes, QStringList{"OK"});
    EXPECT_EQ(host.sets, 1);
    // Exactly one SetEditText, on edit 5.
    EXPECT_EQ(host.edits.value(5), QStringLiteral("600"));

    host.boxes.clear();
    ex.Selected = '3';
    ex.Write();
    NextFrame();
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kVf)));
    const QByteArray write = NextFrame();
    ASSERT_EQ(write.size(), 50);
    // Bytes 4 to 7 are 00 32, the write command 0x27 and '3' (0x33); the text of edit 2, E3,
    // follows, padded to 40 bytes.
    EXPECT_EQ(spaced(write.mid(4, 4)), "00 32 27 33");
    EXPECT_EQ(write.mid(8, 40), QByteArray("E3") + QByteArray(38, '\0'));
    pty.write(SerialReply(QByteArray(1, char(39))));
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 2000));
    EXPECT_EQ(host.boxes, QStringList{"OK"});

    host.boxes.clear();
    host.sets = 0;
    ex.Read();
    NextFrame();
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kVf)));
    NextFrame();
    // The reply carries code '9' while 'B' is selected, so the exchange reports Error and writes
    // no edit.
    pty.write(SerialReply(char(38) + Record('9', "x")));
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 2000));
    // Two more seconds confirm that no later box or edit arrives.
    driver.RunUntil([] { return false; }, 2000);
    EXPECT_EQ(host.boxes, QStringList{"Error"});
    EXPECT_EQ(host.sets, 0);

    // Unanswered: the start request and the item request alike.
    for (bool answerStart : {false, true}) {
        host.boxes.clear();
        ex.Read();
        NextFrame();
        // t0 is taken after the start request; in both cases the timeout box comes about 1,500 ms
        // later, within 60 ms.
        const qint64 t0 = driver.Clock().monotonicMs();
        if (answerStart) {
            pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kVf)));
            NextFrame();
        }
        ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 5000));
        EXPECT_EQ(host.boxes, QStringList{"timeout"});
        EXPECT_NEAR(driver.Clock().monotonicMs() - t0, 1500, 60);
    }
}

TEST_F(ItemLinkTest, ImpedanceOverTcp)
{
    bool answer = true;
    // Over TCP there is no identify step: the write is the first and only body.
    TcpHandheld vf([&](const QByteArray& body) -> std::vector<QByteArray> {
        if (!answer)
            return {};
        if (body[0] == 4) {
            const QByteArray reply = QByteArray("\x04\x00", 2) + Record(std::uint8_t(body[2]), "75");
            // Read replies arrive in two pieces.
            return {reply.left(2), reply.mid(2)};
        }
        if (body[0] == 5)
            return {QByteArray("\x05\x00", 2) + body[2]};
        return {};
    });
    for (int i = 0; i < 7; ++i)
        host.edits[i] = QStringLiteral("E%1").arg(i + 1);
    TSetRExchange ex(host);
    // The socket is opened first, and the test waits for the connection before sending any
    // request.
    ex.OpenTcp(QStringLiteral("127.0.0.1"), vf.Port());
    ASSERT_TRUE(
        driver.RunUntil([&] { return ex.Socket().state() == QAbstractSocket::ConnectedState; }, 2000));

    ex.Selected = '3';
    ex.Write();
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 2000));
    EXPECT_EQ(host.boxes, QStringList{"OK"});
    ASSERT_EQ(vf.bodies.size(), 1u);
    EXPECT_EQ(vf.bodies[0], QByteArray("\x05\x00\x33", 3) + "E3" + QByteArray(38, '\0'));

    host.boxes.clear();
    ex.Selected = 'B';
    ex.Read();
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 2000));
    EXPECT_EQ(host.boxes, QStringList{"OK"});
    EXPECT_EQ(host.edits.value(5), QStringLiteral("75"));
    // Edit 4 keeps E5, because only the selected edit changes.
    EXPECT_EQ(host.edits.value(4), QStringLiteral("E5"));

    host.boxes.clear();
    // With the instrument silent, the read ends with the timeout box about 1,500 ms later.
    answer = false;
    ex.Read();
    const qint64 t0 = driver.Clock().monotonicMs();
    ASSERT_TRUE(driver.RunUntil([&] { return !host.boxes.isEmpty(); }, 5000));
    EXPECT_EQ(host.boxes, QStringList{"timeout"});
    EXPECT_NEAR(driver.Clock().monotonicMs() - t0, 1500, 60);
}

// ---- Windows -------------------------------------------------------------------

TEST(AliasWindow, OkSavesTheNamesAndKeepsOtherSections)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString keep = qv::appHome();
    // The app home points at a temporary directory so basic.ini is written there; the old home is
    // restored at the end.
    qv::setAppHome(dir.path());
    const QString ini = dir.filePath(QStringLiteral("basic.ini"));
    qv::MessageRecorder boxes;
    // First with no basic.ini at all, then with one that holds another section and an old English
    // name.
    for (bool exists : {false, true}) {
        if (exists) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[OTHER]\r\nKEY=1\r\n[TERM]\r\nTERM_3_EN=old\r\n");
        }
        // With no link, read and sync stay disabled while OK works; model 17 hides the group-delay
        // rows 9, 10, 20 and 21.
        LinkState = 0;
        MachineType = 17;
        TFrm_Alias w;
        EXPECT_FALSE(w.btnread->isEnabled());
        EXPECT_FALSE(w.btnsyn->isEnabled());
        EXPECT_TRUE(w.btnOK->isEnabled());
        EXPECT_TRUE(w.Edits[9]->isHidden());
        EXPECT_TRUE(w.Edits[21]->isHidden());
        EXPECT_FALSE(w.Edits[8]->isHidden());
        if (exists) {
            // TERM_3_EN is edit 14 (11 + 3).
            EXPECT_EQ(w.Edits[14]->text(), QStringLiteral("old"));
        }
        // Clicking a disabled button emits nothing, so no exchange starts.
        w.btnread->click(); // disabled: nothing happens
        EXPECT_FALSE(w.Exchange.Busy());
        w.Edits[0]->setText(QStringLiteral("电平甲"));
        // Hidden edits can still be set, and they are saved too.
        w.Edits[21]->setText(QStringLiteral("GD distortion"));
        w.btnOK->click();
        TNameList names;
        ASSERT_TRUE(names.LoadFromFile(ini));
        EXPECT_EQ(names.TERM_0_CN, QStringLiteral("电平甲"));
        EXPECT_EQ(names.TERM_10_EN, QStringLiteral("GD distortion"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file is written in GBK.
        EXPECT_TRUE(bytes.contains(qv::toGbk(QStringLiteral("TERM_0_CN=电平甲")).value()));
        // Other sections survive only when the file already had them.
        EXPECT_EQ(bytes.contains("[OTHER]"), exists);
        EXPECT_EQ(bytes.contains("KEY=1"), exists);
    }
    // Neither run shows a box, so a missing file is not reported as an error.
    EXPECT_TRUE(boxes.shown.empty());
    qv::setAppHome(keep);
    ResetLinkState();
}

TEST(AliasWindow, EditsHoldAtMostFortyBytes)
{
    LinkState = 0;
    TFrm_Alias w;
    // 25 × 2 = 50 GBK bytes is cut to 20 characters, 40 bytes.
    w.Edits[0]->setText(QStringLiteral("电").repeated(25));
    EXPECT_EQ(w.Edits[0]->text(), QStringLiteral("电").repeated(20));
    TfrmSetR r;
    // The impedance window's edits apply the same 40-byte limit.
    r.Edits[2]->setText(QString(50, QLatin1Char('1')));
    EXPECT_EQ(r.Edits[2]->text().size(), 40);
    // Radio button 5 selects item 'B', matching EditIndex('B') == 5.
    r.RadioButtons[5]->click();
    EXPECT_EQ(r.Exchange.Selected, 'B');
    ResetLinkState();
}
