/*
 * Tests TTemplateSync, which compares the six template signatures kept on the PC with those the
 * instrument reports and sends only the templates that differ, over TCP and over a serial
 * pseudo-terminal. The SyncTest fixture copies the shipped templates into a temporary home,
 * records each copy's signature and points the application at that home. Answer plays the
 * instrument over TCP: it answers the identify with a model, each signature question with the PC's
 * own signature unless `instrument` overrides it, and acknowledges file headers and pieces.
 * SerialSyncTest reads the PC's wire frames from the pty master and answers them in Serve,
 * collecting the files the PC sends.
 */
#include "app_home.h"
#include "transfer_test_support.h"
#include "u_RWTemplate.h"
#include "u_Synchronize.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace transfertest;
using linktest::hex;
using linktest::spaced;

namespace {

// The model the fake instrument reports; SetUp puts the same value in MachineType so the model
// check passes, and answering kSyncModel + 1 takes the mismatch path.
constexpr std::uint8_t kSyncModel = 17;
const QString kShipped = QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Template");

// 40 bytes of signature text, zero-filled.
QByteArray SignatureField(const QString& text)
{
    // Text longer than the field is cut here, and shorter text is zero-padded by the resize; for
    // example "00" becomes two characters followed by zeros.
    QByteArray b = text.toLatin1().left(kSyncSignatureBytes);
    b.resize(kSyncSignatureBytes, '\0');
    return b;
}

class SyncTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The directory is made first so the copies below have somewhere to go.
        QDir().mkpath(home.filePath(QStringLiteral("Template")));
        for (int slot = 1; slot <= kSyncTemplates; ++slot) {
            const QString name = QStringLiteral("Template/Template%1.ini").arg(slot);
            ASSERT_TRUE(QFile::copy(kShipped + QStringLiteral("/Template%1.ini").arg(slot), home.filePath(name)));
            // Signatures come from the copied files, so with no override in `instrument` the fake
            // answers exactly what the PC holds and every template compares equal.
            signatures[slot] = TemplateSignature(home.filePath(name));
        }
        // Set only after the copies exist, so the sync reads the temporary templates rather than
        // the shipped ones.
        qv::setAppHome(home.path());
        MachineType = kSyncModel;
        ProtocolType = 32;
    }
    void TearDown() override { ResetLinkState(); }

    // The instrument's side of the comparison and the transfer over TCP.
    std::vector<QByteArray> Answer(const QByteArray& b, std::uint8_t model = kSyncModel)
    {
        // The first body byte is the command.
        const auto c = std::uint8_t(b[0]);
        if (c == 8)
            return {QByteArray("\x08\x00\x01", 3) + char(model)};
        // A signature question is 04, a last-question flag and the template code; the reply echoes
        // that flag in byte 1, which is why clearing it leaves the window waiting.
        if (c == 4 && b.size() == 3) {
            const int code = b[2];
            return {QByteArray(1, 4) + b[1] + char(0) + SignatureField(instrument.count(code) ? instrument[code]
                                                                                              : signatures[code])};
        }
        if (c == 9)
            return {QByteArray("\x09\x00", 2)};
        if (c == 10)
            return {QByteArray("\x0A\x00", 2)};
        // Anything else, such as the closing FE 01, gets no reply.
        return {};
    }

    QTemporaryDir home;
    std::map<int, QString> signatures;
    // Keyed by template code; a code absent here answers with the PC's own signature.
    std::map<int, QString> instrument; // where the instrument's signature differs
    // Installs the virtual clock on construction and removes it on destruction, so it lives as
    // long as each test.
    ClockDriver driver;
    RecordingHost host;
};

TEST_F(SyncTest, TcpComparesSixAndSendsOnlyTheDiffering)
{
    struct Case {
        const char* name;
        std::map<int, QString> instrument;
        std::vector<int> sent;
    };
    // A signature that differs only in letter case is not sent, so the comparison ignores case;
    // "two differ" expects templates 2 and 6 in that order.
    const Case cases[] = {
        {"all equal", {}, {}},
        {"letter case only", {{3, signatures[3].toLower()}}, {}},
        {"two differ", {{2, QStringLiteral("00")}, {6, QString()}}, {2, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        instrument = c.instrument;
        // A fresh host per case, so `closes` counts from zero each time.
        RecordingHost h;
        TcpHandheld peer([this](const QByteArray& b) { return Answer(b); });
        TTemplateSync sync(h);
        sync.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return h.closes == 1 && peer.closed; }));
        const auto& b = peer.bodies;
        ASSERT_GE(b.size(), 8u);
        EXPECT_EQ(spaced(b[0]), "08 00");
        // Questions 1 to 5 carry flag 00; only the sixth carries 01.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(spaced(b[std::size_t(i)]), spaced(hex("04 00") + char(i)));
        EXPECT_EQ(spaced(b[6]), "04 01 06");
        std::vector<int> sent;
        for (const QByteArray& body : b)
            if (body[0] == 9)
                sent.push_back(body.mid(8, 9).back() - '0');
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(spaced(b.back()), "FE 01");
        EXPECT_EQ(h.boxes, QStringList{"Приглашение: Закончить"});
        // After a normal finish Close returns false; after the failure in
        // TcpNoAnswerFailureAndOtherModel it returns true.
        EXPECT_FALSE(sync.Close());
    }
}

TEST_F(SyncTest, TcpSendsTheTemplateInPiecesOfAKilobyte)
{
    // Only template 2 differs, so exactly one file is sent.
    instrument[2] = QStringLiteral("0123");
    // Every piece acknowledged twice: the extra acknowledgement releases nothing.
    TcpHandheld peer([this](const QByteArray& b) {
        // The doubled 0A 00 must not release a second piece early, or the reassembled file below
        // would not match.
        auto out = Answer(b);
        if (b[0] == 10)
            out.push_back(QByteArray("\x0A\x00", 2));
        return out;
    });
    TTemplateSync sync(host);
    sync.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1 && peer.closed; }));
    const QByteArray file = ReadAll(home.filePath(QStringLiteral("Template/Template2.ini")));
    std::vector<QByteArray> headers;
    QByteArray received;
    int lastFlags = 0;
    for (const QByteArray& b : peer.bodies) {
        if (b[0] == 9)
            headers.push_back(b);
        if (b[0] != 10)
            continue;
        ASSERT_EQ(b.size(), 2054);
        // Little-endian piece length, for example bytes 00 04 give 1024.
        const int n = quint8(b[2]) | quint8(b[3]) << 8;
        ASSERT_LE(n, 1024);
        received += b.mid(4, n);
        lastFlags += b[2052];
        // The flag at 2052 is 1 only on the piece that completes the file; summing it in lastFlags
        // shows it appears once.
        EXPECT_EQ(int(b[2052]), received.size() == file.size() ? 1 : 0);
    }
    ASSERT_EQ(headers.size(), 1u);
    // 24-bit little-endian file size from header bytes 4 to 6.
    const quint32 size = quint8(headers[0][4]) | quint8(headers[0][5]) << 8 | quint8(headers[0][6]) << 16;
    EXPECT_EQ(size, quint32(file.size()));
    // A 31-byte name field: the 13 characters of "Template2.ini" then 18 zeros.
    EXPECT_EQ(headers[0].mid(8, 31), QByteArray("Template2.ini") + QByteArray(18, '\0'));
    EXPECT_EQ(int(headers[0][39]), 5);
    EXPECT_EQ(received, file);
    EXPECT_EQ(lastFlags, 1);
    EXPECT_EQ(spaced(peer.bodies.back()), "FE 01");
}

TEST_F(SyncTest, ATemplateThatIsNotItsSignaturesStopsBeforeAnyConnection)
{
    QFile f(home.filePath(QStringLiteral("Template/Template4.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // DA2L_down_point_num=0 becomes 1.
    const auto at = bytes.indexOf("DA2L_down_point_num=0") + 20;
    ASSERT_GT(at, 20);
    bytes[at] = '1';
    // The same number of bytes is written back, so the file is overwritten in place.
    f.seek(0);
    f.write(bytes);
    f.close();

    TcpHandheld peer([this](const QByteArray& b) { return Answer(b); });
    TTemplateSync sync(host);
    sync.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
    // The error box appears inside Start, before any clock runs.
    EXPECT_EQ(host.boxes, QStringList{": Invalid INI file"});
    driver.RunUntil([&] { return host.closes == 1; }, 30);
    // The window closes only after a delay: not within 30 virtual ms, but within the next 100.
    EXPECT_EQ(host.closes, 0);
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }, 100));
    driver.RunUntil([] { return false; }, 500);
    EXPECT_EQ(peer.connections, 0);

    // A template that cannot be read: the error, and the window stays idle.
    RecordingHost h;
    // With the file gone, Start reports one error and leaves the window open without connecting.
    ASSERT_TRUE(QFile::remove(home.filePath(QStringLiteral("Template/Template4.ini"))));
    TTemplateSync idle(h);
    idle.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
    driver.RunUntil([] { return false; }, 500);
    EXPECT_EQ(h.boxes.size(), 1);
    EXPECT_EQ(h.closes, 0);
    EXPECT_EQ(peer.connections, 0);
}

TEST_F(SyncTest, TcpNoAnswerFailureAndOtherModel)
{
    {
        // Silent after the identify: no answer 2000 ms after the first question.
        TcpHandheld peer([this](const QByteArray& b) {
            // Only the identify is answered, so the first signature question goes unanswered.
            return b[0] == 8 ? Answer(b) : std::vector<QByteArray>{};
        });
        TTemplateSync sync(host);
        sync.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return peer.bodies.size() == 2; }));
        const qint64 asked = driver.Clock().monotonicMs();
        ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }));
        // The 2000 ms time-out is measured from the first question, not from the connection.
        EXPECT_NEAR(driver.Clock().monotonicMs() - asked, 2000, 100);
        ASSERT_TRUE(driver.RunUntil([&] { return peer.closed; }));
        EXPECT_EQ(host.boxes, QStringList{"Подсказка: Прибор не отвечает!"});
        EXPECT_EQ(spaced(peer.bodies.back()), "FE 01");
        driver.RunUntil([] { return false; }, 5000);
        // Identify, one question and FE 01: over TCP nothing is resent.
        EXPECT_EQ(peer.bodies.size(), 3u);
        EXPECT_FALSE(sync.Close());
    }
    {
        RecordingHost h;
        TcpHandheld peer([this](const QByteArray& b) {
            // A failure reply to the signature question gives the failure box, and Close then
            // returns true.
            return b[0] == 4 ? std::vector<QByteArray>{QByteArray("\xFF\x01", 2)} : Answer(b);
        });
        TTemplateSync sync(h);
        sync.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return h.closes == 1 && peer.closed; }));
        EXPECT_EQ(spaced(peer.bodies.back()), "FE 01");
        EXPECT_TRUE(sync.Close());
        EXPECT_EQ(h.boxes, QStringList{"错误: Не удалось провести синхронизацию!"});
    }
    {
        RecordingHost h;
        // A wrong model over TCP shows a box but leaves the window open and sends nothing past the
        // identify.
        TcpHandheld peer([this](const QByteArray& b) { return Answer(b, kSyncModel + 1); });
        TTemplateSync sync(h);
        sync.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
        ASSERT_TRUE(driver.RunUntil([&] { return !h.boxes.isEmpty(); }));
        driver.RunUntil([] { return false; }, 5000);
        EXPECT_EQ(h.boxes, QStringList{"错误: Неверная модель ПО прибора, сотрите часть ссылок!"});
        EXPECT_EQ(h.closes, 0);
        EXPECT_EQ(peer.bodies.size(), 1u);
    }
}

TEST_F(SyncTest, TcpSixthAnswerWithoutTheLastFlagLeavesTheWindowWaiting)
{
    TcpHandheld peer([this](const QByteArray& b) {
        auto out = Answer(b);
        // Byte 1 of the reply to the sixth question is the echoed last-question flag.
        if (b[0] == 4 && b[2] == 6)
            out[0][1] = 0;
        return out;
    });
    TTemplateSync sync(host);
    sync.Start(true, QStringLiteral("127.0.0.1"), peer.Port());
    // TemplateNo reaches 7 once the sixth answer is taken, yet without the flag no FE 01 is sent
    // and the window stays open.
    ASSERT_TRUE(driver.RunUntil([&] { return sync.TemplateNo == 7; }));
    driver.RunUntil([] { return false; }, 5000);
    EXPECT_EQ(peer.bodies.size(), 7u);
    EXPECT_EQ(host.closes, 0);
    EXPECT_TRUE(host.boxes.isEmpty());
}

// ---- Serial ------------------------------------------------------------------

class SerialSyncTest : public SyncTest {
  protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the templates and app home exist before the port is set
        // up.
        SyncTest::SetUp();
        ASSERT_TRUE(pty.ok());
        sync.Transfer.Port.setDevicePath(pty.slavePath());
        sync.Transfer.Port.setSettings(QStringLiteral("19200,N,8,1"));
    }
    QByteArray NextFrame(int virtualMs = 20000)
    {
        char buf[4096];
        driver.RunUntil(
            [&] {
                const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
                if (n > 0)
                    pending.append(buf, n);
                // In the nibble-split frames SerialReply builds, every byte after FD FF is below
                // 0x10, so FE only ends a frame.
                return pending.contains(char(0xFE));
            },
            virtualMs);
        const int end = pending.indexOf(char(0xFE));
        if (end < 0)
            return {};
        // Bytes after the FE stay in `pending` for the next call.
        const QByteArray f = pending.left(end + 1);
        pending.remove(0, end + 1);
        return f;
    }
    // Answers as the instrument until the window closes; the files it took.
    std::map<QByteArray, QByteArray> Serve(std::vector<int>* commands)
    {
        std::map<QByteArray, QByteArray> files;
        // Stops when the window closes, or after 5000 virtual ms with no frame.
        while (host.closes == 0) {
            const QByteArray wire = NextFrame(5000);
            if (wire.isEmpty())
                break;
            const QByteArray f = Unwire(wire);
            // In the joined frame, bytes 4 and 5 are the length and byte 6 is the command.
            const int command = f[6];
            commands->push_back(command);
            if (command == 2) {
                pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kSyncModel)));
            } else if (command == 38) {
                const int code = f[7];
                pty.write(SerialReply(QByteArray(1, 38) + char(code) +
                                      SignatureField(instrument.count(code) ? instrument[code] : signatures[code])));
            } else if (command == 41) {
                // A 15-byte zero-terminated name at byte 7, a little-endian length at 25 and 26,
                // and data from 27; pieces append under their name, and the acknowledgement echoes
                // the 18 bytes from 7.
                const QByteArray name = f.mid(7, 15);
                const int n = quint8(f[25]) | quint8(f[26]) << 8;
                files[name.left(name.indexOf('\0'))] += f.mid(27, n);
                pty.write(SerialReply(char(41) + f.mid(7, 18)));
            }
        }
        return files;
    }

    linktest::PtyPair pty;
    // Base-class members are built before these, so `host` exists when `sync` takes it.
    TTemplateSync sync{host};
    QByteArray pending;
};

TEST_F(SerialSyncTest, QuestionsOnTheWireAndADifferingTemplateArrivesWhole)
{
    instrument[1] = QStringLiteral("ABC");
    sync.Start(false, QString(), 0);
    EXPECT_EQ(Unwire(NextFrame())[6], char(2));
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kSyncModel)));
    const QByteArray question = NextFrame();
    EXPECT_EQ(spaced(question), "FD FF 00 00 00 00 00 00 00 02 02 06 00 01 02 08 FE");
    // Worked checksum: FF + 00 + 00 + 00 + 02 + 26 + 01 = 0x128, kept as 28, the sum of every byte
    // after FD.
    EXPECT_EQ(spaced(Unwire(question)), "FD FF 00 00 00 02 26 01 28 FE");
    // The first question was already read above, so it is answered here; Serve handles the rest.
    pty.write(SerialReply(QByteArray(1, 38) + char(1) + SignatureField(instrument[1])));
    std::vector<int> commands;
    const auto files = Serve(&commands);
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, QByteArray("Template1.ini"));
    EXPECT_EQ(files.begin()->second, ReadAll(home.filePath(QStringLiteral("Template/Template1.ini"))));
    // Questions 2 to 6 reach Serve, so five 38s are counted there.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 38), 5);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 48), 0);
    EXPECT_EQ(host.boxes, QStringList{"Приглашение: Закончить"});
    EXPECT_TRUE(host.statuses.contains("Синхронизация файла:Template1.ini"));
    driver.RunUntil([] { return false; }, 5000);
    // Nothing more goes on the wire after the window closes.
    EXPECT_TRUE(NextFrame(100).isEmpty());
    EXPECT_FALSE(sync.Close());
}

TEST_F(SerialSyncTest, AllEqualEndsAfterTheSixthAnswer)
{
    sync.Start(false, QString(), 0);
    std::vector<int> commands;
    EXPECT_TRUE(Serve(&commands).empty());
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }));
    // The identify and six questions, with no file pieces when everything matches.
    EXPECT_EQ(commands, (std::vector<int>{2, 38, 38, 38, 38, 38, 38}));
    EXPECT_EQ(host.boxes, QStringList{"Приглашение: Закончить"});
    EXPECT_FALSE(sync.Transfer.Port.isOpen());
}

TEST_F(SerialSyncTest, SilentInstrumentGetsThreeResendsThenNoAnswer)
{
    sync.Start(false, QString(), 0);
    NextFrame();
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kSyncModel)));
    const QByteArray question = NextFrame();
    ASSERT_FALSE(question.isEmpty());
    qint64 last = driver.Clock().monotonicMs();
    // The unanswered question is resent byte for byte three times, about 800 virtual ms apart,
    // before the no-answer close.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NextFrame(), question) << i;
        EXPECT_NEAR(driver.Clock().monotonicMs() - last, 800, 30) << i;
        last = driver.Clock().monotonicMs();
    }
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }, 2000));
    EXPECT_EQ(host.boxes, QStringList{"Подсказка: Прибор не отвечает!"});
    driver.RunUntil([] { return false; }, 5000);
    EXPECT_TRUE(NextFrame(100).isEmpty());
    EXPECT_FALSE(sync.Close());
}

TEST_F(SerialSyncTest, OtherModelAndUnknownReplyClose)
{
    sync.Start(false, QString(), 0);
    NextFrame();
    pty.write(SerialReply(QByteArray("\x02\x00", 2) + char(kSyncModel + 1)));
    // Over serial a wrong model closes the window, unlike over TCP, and leaves LinkState at 0.
    ASSERT_TRUE(driver.RunUntil([&] { return host.closes == 1; }, 2000));
    EXPECT_EQ(host.boxes,
              QStringList{"Подсказка: Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!"});
    EXPECT_EQ(LinkState, 0);
    sync.Close();

    RecordingHost h;
    TTemplateSync other(h);
    other.Transfer.Port.setDevicePath(pty.slavePath());
    other.Start(false, QString(), 0);
    NextFrame();
    // A reply with an unexpected command after the identify closes the window with the
    // unknown-command box.
    pty.write(SerialReply(hex("05 00")));
    ASSERT_TRUE(driver.RunUntil([&] { return h.closes == 1; }, 2000));
    EXPECT_EQ(h.boxes, QStringList{"Подсказка: Неизвестная команда!"});
}

} // namespace

namespace {

TEST_F(SyncTest, WindowClosesItselfWhenTheConnectionFails)
{
    // An address that does not resolve: a socket error, and the window closes.
    ConnectType = 2;
    InstrumentIP = QStringLiteral("instrument.invalid");
    Tfrm_Synchronize frm;
    frm.show();
    // The window hides itself once the connection fails, and the sync then reports itself no
    // longer busy.
    ASSERT_TRUE(driver.RunUntil([&] { return !frm.isVisible(); }));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("同步配置文件"));
    EXPECT_FALSE(frm.Sync.Busy());
}

} // namespace
