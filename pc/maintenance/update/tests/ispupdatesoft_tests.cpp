/*
 * Tests the ISP updater window against a simulated LPC boot loader on a pseudo-terminal, with time
 * driven by a virtual clock. The Driver moves that clock while giving the event loop one real
 * millisecond per step, so the target's replies arrive between the window's timer firings. Each
 * update test builds a window through the fixture, starts it on an image from Pattern, and runs
 * until a message box appears. It then splits the lines the target heard with Transcript and
 * checks them against the reference Decode and Sum. Plain tests cover the UU line encoder and the
 * block-to-sector map, and the last test checks the simulator against the lpc21isp host.
 */
#include "lpc_isp_target.h"
#include "u_IspUpdatesoft.h"

#include "DataFunc.h"
#include "app_home.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "serial_ports.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextEdit>

#include <gtest/gtest.h>

using linktest::hex;
using lpcsim::LpcIspTarget;
using transfertest::kNoConnect;
using transfertest::kUnusable;

namespace {

// The virtual clock in steps of 40 ms, a millisecond of real time each for
// the terminal: a reply comes long before any time-out of the window.
class Driver {
  public:
    // As a fixture member the driver is built before the test body makes a window, and it resets
    // the clock only after that window, a local of the body, is destroyed.
    Driver() { qv::setClock(&clock_); }
    ~Driver() { qv::setClock(nullptr); }
    // The condition is checked before each step, so a condition that already holds returns true at
    // once. A budget of 400000 allows 10001 steps: spent reaches 400000 and still steps, and false
    // comes only at 400040.
    template <typename Cond> bool RunUntil(Cond cond, int virtualMs)
    {
        for (int spent = 0; !cond(); spent += kStepMs) {
            if (spent > virtualMs)
                return false;
            // One real millisecond lets the pseudo-terminal hand bytes on and the socket notifiers
            // deliver them before virtual time moves.
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
            // Advancing first and firing after runs, in this step, each ClockTimer whose due time
            // fell within these 40 ms.
            clock_.advance(std::chrono::milliseconds(kStepMs));
            ClockTimer::FireDue();
        }
        return true;
    }
    void Run(int virtualMs)
    {
        // The condition never holds, so this always spends the whole budget, and its false result
        // is dropped.
        RunUntil([] { return false; }, virtualMs);
    }

  private:
    // A 400 s budget is 10,000 steps, so at least ten real seconds of loop time.
    static constexpr int kStepMs = 40;
    qv::VirtualClock clock_;
};

// An image whose bytes differ from block to block and line to line.
QByteArray Pattern(int size)
{
    // Byte i is (31·i + 7·(i/4096) + 1) mod 256. Byte 0 is 1 and byte 4096 is 8, so blocks differ
    // at the same offset. Because 31·45 mod 256 is 115, each 45-byte line in a block differs from
    // the one before it.
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + i / 4096 * 7 + 1) & 0xFF);
    return b;
}

// One write to RAM as the target heard it: the command, the data lines
// (decoded), and the checksum lines with the count of data lines before each.
struct Write {
    // The "W" line as sent, with its line end.
    QByteArray command;
    // Kept as sent, with "\r\n"; the tests decode them.
    std::vector<QByteArray> lines;
    // Each checksum text is paired with how many data lines of this write came before it, e.g. 20,
    // 40, 60, 80, 92 for a full block.
    std::vector<std::pair<int, QByteArray>> checksums;
};

// Splits the ISP transcript into commands and writes; data lines are the
// lines of text after a "W" up to the next line that is a command.
struct Transcript {
    // One pass over the target's lines. While a write is open, a non-command line becomes a
    // checksum if it is all digits and a data line otherwise.
    explicit Transcript(const QList<QByteArray>& all)
    {
        // Set while lines after a "W" belong to that write; any other command line clears it.
        Write* w = nullptr;
        for (const QByteArray& line : all) {
            const QByteArray content = line.trimmed();
            // A line is a command when its first character is one of these letters or '1', and it
            // is one character long, has a space second, is the sync word, or starts with "11059".
            // Encoded data write zero as '`', never space, so a data line with a length character
            // such as 'E' is not taken for a command.
            const bool command = !content.isEmpty() && QByteArray("?SPEWCGUJKA1").contains(content[0]) &&
                                 (content.size() == 1 || content[1] == ' ' || content == "Synchronized" ||
                                  content.startsWith("11059"));
            // An empty line is not digits, so inside a write it is stored as a data line.
            const bool digits = !content.isEmpty() && std::all_of(content.begin(), content.end(), [](char c) {
                return c >= '0' && c <= '9';
            });
            if (w && !command) {
                if (digits)
                    w->checksums.emplace_back(int(w->lines.size()), content);
                else
                    w->lines.push_back(line);
                continue;
            }
            // With no write open, every line, command or not, is added here, and so is each "W"
            // line.
            commands << line;
            // Only a "W " line opens a write; any other command closes the one that is open.
            if (content.startsWith("W ")) {
                writes.push_back({line, {}, {}});
                w = &writes.back();
            } else {
                w = nullptr;
            }
        }
    }
    QList<QByteArray> commands;
    std::deque<Write> writes;
};

// The UU characters of a line back to bytes (the reference decoding).
QByteArray Decode(const QByteArray& line)
{
    // The length character minus 0x20, masked to six bits, is the byte count. For "!00``", n = 1,
    // the four characters give 16, 16, 0, 0, and the first byte is 16<<2 | 16>>4 = 0x41.
    const int n = (std::uint8_t(line[0]) - 0x20) & 0x3F;
    QByteArray out;
    // Each group of four characters gives three bytes, and the loop stops once n bytes are out, so
    // the line must hold that last whole group.
    for (int i = 1; out.size() < n; i += 4) {
        int w = 0;
        for (int k = 0; k < 4; ++k)
            w = w << 6 | ((std::uint8_t(line[i + k]) - 0x20) & 0x3F);
        out.append(char(w >> 16)).append(char(w >> 8)).append(char(w));
    }
    // The last group can give up to two bytes beyond n, and these are dropped.
    return out.left(n);
}

// The plain byte sum in decimal, with no modulo, as the checksum lines carry it.
QByteArray Sum(const QByteArray& bytes)
{
    unsigned s = 0;
    for (const char c : bytes)
        s += std::uint8_t(c);
    return QByteArray::number(s);
}

class IspUpdateTest : public ::testing::Test {
  protected:
    // Window maps this port number to the target's pseudo-terminal in the serial port table.
    static constexpr int kCom = 7;
    // Resets the globals, the class State and the model for each test, so tests do not depend on
    // their order; TearDown undoes what would outlive the fixture.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qv::setAppHome(dir.path());
        LanguageName = QStringLiteral("RUSSIAN");
        ProtocolType = 32;
        BootLoaderSeen = false;
        Tfrm_IspUpdatesoft::State() = {};
        Tfrm_IspUpdatesoft::State().ModelId = QStringLiteral("QV4790");
        // Holds the last enable or disable the window asked for, and stays empty if it never asks.
        MainWindowCommands().SetUpdateCommandEnabled = [this](bool on) { updateCommand = on; };
    }
    void TearDown() override
    {
        MainWindowCommands() = {};
        qv::setSerialPortTable(std::nullopt);
        ResetLinkState();
        BootLoaderSeen = false;
        LanguageName.clear();
    }
    // LinkState is set before the window is built; the tests pass 1 with a target in its
    // application and 2 with one in its loader.
    std::unique_ptr<Tfrm_IspUpdatesoft> Window(LpcIspTarget& target, int linkState,
                                               std::unique_ptr<qv::DeviceSource> devices = {})
    {
        LinkState = linkState;
        qv::setSerialPortTable(std::map<int, QString>{{kCom, target.Path()}});
        ComPortNo = kCom;
        // Without a source given, a fake one lists just the target's path as a serial port.
        if (!devices) {
            auto fake = std::make_unique<qv::FakeDeviceSource>();
            fake->add(qv::DeviceKind::SerialPort, target.Path());
            devices = std::move(fake);
        }
        return std::make_unique<Tfrm_IspUpdatesoft>(nullptr, std::move(devices));
    }
    // Each call truncates, so reusing the default name replaces the previous image.
    QString File(const QByteArray& data, const QString& name = QStringLiteral("QV4790_V12.BIN"))
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(data);
        return f.fileName();
    }
    // An ASSERT in this void helper returns only from the helper, so a refused file lets the test
    // go on without a start.
    void Start(Tfrm_IspUpdatesoft& w, const QByteArray& image)
    {
        ASSERT_TRUE(w.ChooseFile(File(image)));
        w.ShowPage(QStringLiteral("writeflash_page"));
        w.Btn_start_updateClick();
    }
    // Only the texts, in the order shown; captions and flags are read from boxes.shown.
    QStringList Boxes() const
    {
        QStringList out;
        for (const qv::MessageRequest& m : boxes.shown)
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    Driver driver;
    qv::MessageRecorder boxes;
    std::optional<bool> updateCommand;
};

// The length character is 0x20 plus the byte count, so 45 zero bytes give 'M' and 60 characters.
// Zero six-bit values are written '`'.
TEST(IspUpdateLines, UuLinesAndTheirLengthCharacter)
{
    struct Case {
        QByteArray data;
        QByteArray line;
    } const cases[] = {
        {hex("41"), "!00``"},     {QByteArray(45, '\0'), "M" + QByteArray(60, '`')},
        {hex("00 00"), "\"````"}, {hex("FF FF FF"), "#____"},
        {"Cat", "#0V%T"},         {hex("14 FB 9C 03 D9 7E"), "&%/N<`]E^"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeUuLine(c.data), c.line) << c.data.toHex().constData();
}

// Lines of 1 to 45 bytes (bounded excludes its upper end) go as hex to binascii.b2a_uu with
// backtick=True; the fixed seed makes the lines the same on every run.
TEST(IspUpdateLines, TheSameAsAnotherUuEncoderOnRandomLines)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is installed by scripts/setup";
    QRandomGenerator rng(2026);
    QByteArray input;
    std::vector<QByteArray> lines;
    for (int i = 0; i < 200; ++i) {
        QByteArray b(int(rng.bounded(1, 46)), '\0');
        for (char& c : b)
            c = char(rng.bounded(256));
        lines.push_back(b);
        input += b.toHex() + "\n";
    }
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys, binascii\n"
                                    "for l in sys.stdin:\n"
                                    "    sys.stdout.write(binascii.b2a_uu(bytes.fromhex(l.strip()), "
                                    "backtick=True).decode())\n")});
    ASSERT_TRUE(p.waitForStarted(10000));
    p.write(input);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    // The output ends with a newline, so the split gives a last empty part. The parts carry no
    // line end, as EncodeUuLine's lines have none.
    const QList<QByteArray> expected = p.readAllStandardOutput().split('\n');
    ASSERT_GE(expected.size(), 200);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(EncodeUuLine(lines[std::size_t(i)]), expected[i]) << i;
}

// Blocks 0-15 go two to a sector (0-7), blocks 16-47 sixteen to a sector (8, 9), and blocks 48-61
// two again (10-16). Anything else gives -1, and 62 blocks of 4096 bytes are 253952 bytes.
TEST(IspUpdateLines, SectorsOfBlocks)
{
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},   {2, 1},   {15, 7},  {16, 8},  {31, 8},  {32, 9},
                                         {47, 9}, {48, 10}, {49, 10}, {50, 11}, {61, 16}, {62, -1}, {-1, -1}};
    for (const auto& [block, sector] : cases)
        EXPECT_EQ(SectorOfBlock(block), sector) << block;
}

TEST_F(IspUpdateTest, TwentyThousandBytesFromNormalOperation)
{
    LpcIspTarget target(LpcIspTarget::Mode::Application);
    ASSERT_TRUE(target.ok());
    auto w = Window(target, 1);
    w->show();
    const QByteArray image = Pattern(20000);
    Start(*w, image);
    EXPECT_TRUE(w->MouseLock.Installed());
    // Ends at the first box, whether success or give-up; the checks after tell which.
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 400000));

    // Only one framed request, 16, goes out before the ISP text.
    ASSERT_EQ(target.frames.size(), 1u);
    EXPECT_EQ(linktest::spaced(target.frames[0]), "FD FF 00 00 00 03 10 10 10 32 FE");
    const Transcript t(target.Lines());
    // Sectors 0-16 are prepared and erased once. Each block is then written, its sector prepared
    // and the block copied, blocks 2, 3 and 4 first and 0 and 1 last. Block 4's write names 3616
    // bytes, but its copy names 4096.
    const QList<QByteArray> commands{"?\r\n",
                                     "Synchronized\r\n",
                                     "11059.2\r\n",
                                     "U 23130\r\n",
                                     "P 0 16\r\n",
                                     "E 0 16\r\n",
                                     "W 1073742336 4096\r\n",
                                     "P 1 1\r\n",
                                     "C 8192 1073742336 4096\r\n",
                                     "W 1073742336 4096\r\n",
                                     "P 1 1\r\n",
                                     "C 12288 1073742336 4096\r\n",
                                     "W 1073742336 3616\r\n",
                                     "P 2 2\r\n",
                                     "C 16384 1073742336 4096\r\n",
                                     "W 1073742336 4096\r\n",
                                     "P 0 0\r\n",
                                     "C 0 1073742336 4096\r\n",
                                     "W 1073742336 4096\r\n",
                                     "P 0 0\r\n",
                                     "C 4096 1073742336 4096\r\n",
                                     "G 0 A\r\n"};
    EXPECT_EQ(t.commands, commands);

    // Blocks 2, 3, 4, 0, 1: every data line, its length character and its group's sum.
    const int blocks[] = {2, 3, 4, 0, 1};
    ASSERT_EQ(t.writes.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const Write& wr = t.writes[std::size_t(k)];
        const int start = blocks[k] * 4096;
        // 20000 - 4·4096 = 3616 bytes: 80 lines of 45 and one of 16 make 81. A full block is 91
        // lines of 45 and one of a single byte, 92.
        const int lines = blocks[k] == 4 ? 81 : 92;
        ASSERT_EQ(int(wr.lines.size()), lines) << blocks[k];
        QByteArray data;
        for (const QByteArray& l : wr.lines) {
            EXPECT_TRUE(l.endsWith("\r\n"));
            data += Decode(l);
        }
        EXPECT_EQ(data, image.mid(start, blocks[k] == 4 ? 3616 : 4096)) << blocks[k];
        EXPECT_EQ(wr.lines[0][0], 'M');
        // 0x20 + 16 for block 4's last line, and '!' (one byte) for a full block's.
        EXPECT_EQ(wr.lines.back()[0], blocks[k] == 4 ? char(0x20 + 16) : '!') << blocks[k];
        // A checksum follows every 20 lines and the write's last line.
        const std::vector<int> after =
            blocks[k] == 4 ? std::vector<int>{20, 40, 60, 80, 81} : std::vector<int>{20, 40, 60, 80, 92};
        ASSERT_EQ(wr.checksums.size(), after.size()) << blocks[k];
        int from = 0;
        for (std::size_t g = 0; g < after.size(); ++g) {
            EXPECT_EQ(wr.checksums[g].first, after[g]);
            QByteArray group;
            for (int l = from; l < after[g]; ++l)
                group += Decode(wr.lines[std::size_t(l)]);
            // Each checksum covers only its own group, not the block so far.
            EXPECT_EQ(wr.checksums[g].second, Sum(group)) << blocks[k] << " group " << g;
            from = after[g];
        }
    }
    EXPECT_EQ(target.resends, 0);
    EXPECT_EQ(target.flash.left(20000), image);
    EXPECT_TRUE(target.started);
    EXPECT_EQ(Boxes(), QStringList{"Загрузка завершена!"});
    EXPECT_EQ(boxes.shown[0].flags, 0x2040u);
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(LinkState, 0); // closed after an update: connect again
    EXPECT_EQ(updateCommand, false);
}

TEST_F(IspUpdateTest, ResentGroupsAndASmallFirstBlock)
{
    // 10,000 bytes: block 2 holds 1,808 bytes (41 lines, the last of 8), and
    // its write names those bytes only. The target asks for the group after
    // line 40 of block 2 and after line 92 of block 0 again.
    LpcIspTarget target(LpcIspTarget::Mode::AutoBaud);
    target.forceResend = {{0, 40}, {1, 92}};
    auto w = Window(target, 2);
    const QByteArray image = Pattern(10000);
    Start(*w, image);
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 300000));
    EXPECT_EQ(Boxes(), QStringList{"Загрузка завершена!"});
    EXPECT_EQ(target.resends, 2);
    const Transcript t(target.Lines());
    ASSERT_EQ(t.writes.size(), 3u);
    // 10000 - 8192 = 1808 bytes, which is 40 lines of 45 and one of 8.
    EXPECT_EQ(t.writes[0].command, "W 1073742336 1808\r\n");
    // The first prepare after the erase names sector 1, block 2's sector.
    EXPECT_EQ(t.commands[7], "P 1 1\r\n");

    // Block 2: lines 1-40, RESEND, 21-40 again with a fresh sum, then 41.
    const Write& b2 = t.writes[0];
    // 41 lines plus the 20 of the resent group.
    ASSERT_EQ(b2.lines.size(), 61u);
    for (int l = 0; l < 20; ++l)
        EXPECT_EQ(b2.lines[std::size_t(40 + l)], b2.lines[std::size_t(20 + l)]) << l;
    ASSERT_EQ(b2.checksums.size(), 4u);
    // The resent group has the same bytes, so its sum equals the first one.
    EXPECT_EQ(b2.checksums[1].second, b2.checksums[2].second);
    QByteArray group;
    for (int l = 40; l < 60; ++l)
        group += Decode(b2.lines[std::size_t(l)]);
    EXPECT_EQ(b2.checksums[2].second, Sum(group));
    EXPECT_EQ(b2.lines.back()[0], char(0x20 + 8));

    // Block 0: lines 81-92 again after the checksum of line 92.
    const Write& b0 = t.writes[1];
    ASSERT_EQ(b0.lines.size(), 104u);
    for (int l = 0; l < 12; ++l)
        EXPECT_EQ(b0.lines[std::size_t(92 + l)], b0.lines[std::size_t(80 + l)]) << l;
    EXPECT_EQ(b0.checksums.back().first, 104);
    EXPECT_EQ(target.flash.left(10000), image);
}

TEST_F(IspUpdateTest, BootLoaderAlreadySynchronized)
{
    // The connection probe saw "Synchronized": the window goes on from there.
    LpcIspTarget target(LpcIspTarget::Mode::SyncWord);
    BootLoaderSeen = true;
    auto w = Window(target, 2);
    const QByteArray image = Pattern(8193);
    Start(*w, image);
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 300000));
    EXPECT_EQ(Boxes(), QStringList{"Загрузка завершена!"});
    const QList<QByteArray> lines = target.Lines();
    ASSERT_GE(lines.size(), 3);
    // With BootLoaderSeen set, the transcript starts at the sync reply, with no "?" and no framed
    // request.
    EXPECT_EQ(lines[0], "Synchronized\r\n");
    EXPECT_EQ(lines[1], "11059.2\r\n");
    const Transcript t(lines);
    // The last byte alone, made a whole word by erased-flash bytes: the
    // boot loader takes whole words only.
    EXPECT_EQ(t.writes[0].command, "W 1073742336 4\r\n");
    ASSERT_EQ(t.writes[0].lines.size(), 1u);
    EXPECT_EQ(Decode(t.writes[0].lines[0]), image.right(1) + "\xFF\xFF\xFF");
    // Byte 8192 of Pattern is (31·8192 + 7·2 + 1) mod 256 = 15, so the expected text is "780".
    EXPECT_EQ(t.writes[0].checksums[0].second, QByteArray::number(std::uint8_t(image[8192]) + 3 * 255));
    EXPECT_EQ(target.flash.left(8196), image + "\xFF\xFF\xFF");
}

TEST_F(IspUpdateTest, SynchronisationFallsBackTo9600ThenGivesUp)
{
    LpcIspTarget target(LpcIspTarget::Mode::Application);
    target.bootLoaderAnswers = false; // the running program answers; its boot loader never does
    auto w = Window(target, 1);
    Start(*w, Pattern(9000));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 60000));
    std::vector<std::pair<int, QByteArray>> isp;
    for (const auto& r : target.reads)
        if (r.second.startsWith('?'))
            isp.push_back(r);
    // Each read is recorded with the baud it came at: five "?" at 19200, then five at 9600, then
    // the give-up.
    ASSERT_EQ(isp.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(isp[i].first, i < 5 ? 19200 : 9600) << i;
        EXPECT_EQ(isp[i].second, "?\r\n") << i;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "PC机与仪表协商波特率出错，请检查PC机和仪表的串口连接状况。");
    EXPECT_EQ(boxes.shown[0].caption, "错误");
    EXPECT_EQ(boxes.shown[0].flags, 0x2010u);
    EXPECT_TRUE(boxes.shown[0].systemStyle);
    // The window stays, unlocked.
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_TRUE(w->Btn_start_update->isEnabled());
    EXPECT_TRUE(w->Panel1->isEnabled());
    EXPECT_FALSE(w->timer_resend_connect.isActive());

    // Identification again: its replies are framed, whatever the update left.
    target.mode = LpcIspTarget::Mode::Application;
    target.bootLoaderAnswers = true;
    boxes.shown.clear();
    w->ShowPage(QStringLiteral("readmachine_page"));
    w->Btn_obtain_infoClick();
    // Identification after the failed update: its box comes from the empty database, and the
    // receive handler is Framed again.
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 5000));
    EXPECT_EQ(Boxes(),
              QStringList{"Сбой базы данных прибора, свяжитесь с производителем!"}); // no database here
    EXPECT_EQ(w->ReceiveHandler(), Tfrm_IspUpdatesoft::Handler::Framed);
    w->ShowPage(QStringLiteral("writeflash_page"));

    // In English the other text.
    LanguageName = QStringLiteral("ENGLISH");
    boxes.shown.clear();
    // LinkState 2 and the settings put back to 19200 start a second update in English. It gives up
    // with this text and the caption "Error".
    LinkState = 2;
    w->MSCom_updatesoft.setSettings(QStringLiteral("19200,N,8,1"));
    w->Btn_start_updateClick();
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 60000));
    EXPECT_EQ(Boxes(), QStringList{"Не удалось подключиься к прибору,  проверьте готов ли анализатор!"});
    EXPECT_EQ(boxes.shown[0].caption, "Error");
}

TEST_F(IspUpdateTest, NoAnswerToRequestSixteenTriesTheBootLoader)
{
    // The instrument sits in its boot loader already: five frames unanswered,
    // then "?" at 19200 baud, and the update runs.
    LpcIspTarget target(LpcIspTarget::Mode::AutoBaud);
    auto w = Window(target, 1);
    const QByteArray image = Pattern(8200);
    Start(*w, image);
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 300000));
    EXPECT_EQ(Boxes(), QStringList{"Загрузка завершена!"});
    int frames = 0;
    for (const auto& r : target.reads)
        frames += int(r.second.count('\xFE'));
    // Each framed request ends in FE, so this counts five unanswered requests before the "?" sync.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(target.flash.left(8200), image);
}

TEST_F(IspUpdateTest, AnotherFramedReplyToSixteenUnlocksWithTheSystemBox)
{
    LpcIspTarget target(LpcIspTarget::Mode::Application);
    target.sixteenReply = 4;
    auto w = Window(target, 1);
    Start(*w, Pattern(9000));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 10000));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "仪表返回进入升级状态信息错误，请重启仪表，然后重新进入升级界面再升级！");
    EXPECT_EQ(boxes.shown[0].caption, "错误");
    EXPECT_EQ(boxes.shown[0].flags, 0x40010u);
    EXPECT_TRUE(boxes.shown[0].systemStyle);
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_TRUE(w->Btn_start_update->isEnabled());
    // No ISP text at all reached the target after the wrong reply.
    EXPECT_TRUE(target.text.isEmpty());
}

TEST_F(IspUpdateTest, ClosingRightAfterOpeningLeavesNoInstrumentConnected)
{
    // The window starts in step 2: closing it counts as an update left off.
    LpcIspTarget target(LpcIspTarget::Mode::Application);
    auto w = Window(target, 1);
    // The window opens at step 2 on the identification page. Closing it there still sets LinkState
    // 0 and disables the update command, with no box.
    EXPECT_EQ(Tfrm_IspUpdatesoft::State().UpdateStep, 2);
    EXPECT_EQ(w->CurrentPage(), "readmachine_page");
    EXPECT_EQ(w->ReceiveHandler(), Tfrm_IspUpdatesoft::Handler::Framed);
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(LinkState, 0);
    EXPECT_EQ(updateCommand, false);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(IspUpdateTest, ImagesOutsideTheBlocksAreRefusedBeforeAnythingIsSent)
{
    LpcIspTarget target(LpcIspTarget::Mode::Application);
    auto w = Window(target, 2);
    struct Case {
        int size;
        bool taken;
    } const cases[] = {{0, false}, {8192, false}, {8193, true}, {253952, true}, {253953, false}};
    // The edges: an image must reach past blocks 0 and 1 (8192 bytes) and fit in 62 blocks (253952
    // bytes). Each refusal shows kUnusable and clears the version text.
    for (const Case& c : cases) {
        boxes.shown.clear();
        EXPECT_EQ(w->ChooseFile(File(Pattern(c.size))), c.taken) << c.size;
        EXPECT_EQ(w->Btn_next->isEnabled(), c.taken) << c.size;
        EXPECT_EQ(w->Edt_file_version->text(), c.taken ? "1.2" : "") << c.size;
        EXPECT_EQ(Boxes(), c.taken ? QStringList{} : QStringList{kUnusable}) << c.size;
        if (!c.taken) {
            EXPECT_EQ(boxes.shown[0].flags, 0x2030u);
        }
    }
    // A refused choice leaves nothing to send: Start sends nothing and unlocks.
    boxes.shown.clear();
    // This choice is refused too, so the start that follows has nothing to send.
    w->ChooseFile(File(Pattern(8192)));
    w->ShowPage(QStringLiteral("writeflash_page"));
    w->Btn_start_updateClick();
    driver.Run(2000);
    // Nothing reached the target, not even the framed request.
    EXPECT_TRUE(target.reads.empty());
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_TRUE(w->Btn_close->isEnabled());
}

TEST_F(IspUpdateTest, AWrongAnswerToTheStartCommandEndsInTheGiveUp)
{
    LpcIspTarget target(LpcIspTarget::Mode::AutoBaud);
    // Only the start command gets a wrong answer, 15.
    target.replyFor = [](const QByteArray& line) -> std::optional<QByteArray> {
        if (line == "G 0 A")
            return QByteArray("15\r\n");
        return std::nullopt;
    };
    auto w = Window(target, 2);
    w->show();
    Start(*w, Pattern(8193));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 300000));
    // The start command is sent five times before the give-up.
    EXPECT_EQ(target.Lines().count("G 0 A\r\n"), 5);
    EXPECT_EQ(Boxes(), QStringList{kNoConnect});
    EXPECT_EQ(boxes.shown[0].flags, 0x2010u);
    EXPECT_EQ(w->Redt_oper_state->toPlainText(), "Выход по тайм ауту произошел13фаза");
    EXPECT_EQ(LinkState, 0);
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(IspUpdateTest, OnlyTheRemovalOfThePortInUseStopsTheUpdate)
{
    LpcIspTarget target(LpcIspTarget::Mode::AutoBaud);
    auto devices = std::make_unique<qv::FakeDeviceSource>();
    qv::FakeDeviceSource* fake = devices.get();
    fake->add(qv::DeviceKind::SerialPort, target.Path());
    fake->add(qv::DeviceKind::SerialPort, QStringLiteral("/dev/ttyS7"));
    fake->add(qv::DeviceKind::UsbDevice, QStringLiteral("1-1.2"));
    auto w = Window(target, 2, std::move(devices));
    w->show();
    Start(*w, Pattern(20000));
    // Step 9 is reached while blocks are being written.
    ASSERT_TRUE(driver.RunUntil([&] { return Tfrm_IspUpdatesoft::State().UpdateStep == 9; }, 60000));
    fake->remove(qv::DeviceKind::UsbDevice, QStringLiteral("1-1.2"));
    fake->remove(qv::DeviceKind::SerialPort, QStringLiteral("/dev/ttyS7"));
    // Removing another serial port and a USB device leaves the update running.
    driver.Run(2000);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->MouseLock.Installed());
    const int lines = int(target.Lines().size());
    EXPECT_GT(lines, 20); // still writing

    fake->remove(qv::DeviceKind::SerialPort, target.Path());
    // Removing the target's own port ends the update within 2000 virtual ms.
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 2000));
    EXPECT_EQ(Boxes(), QStringList{"USB порт не подключен!"});
    EXPECT_EQ(boxes.shown[0].caption, "错误");
    EXPECT_EQ(boxes.shown[0].flags, 0x40010u);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->MouseLock.Installed());
}

// The simulator against another host program: it must accept what a real
// ISP host writes and hold that image in its flash afterwards.
TEST(LpcIspTargetCheck, AnotherHostWritesAnImage)
{
    const QString host = QStandardPaths::findExecutable(QStringLiteral("lpc21isp"));
    ASSERT_FALSE(host.isEmpty()) << "lpc21isp is installed by scripts/setup";
    QTemporaryDir dir;
    QByteArray image = Pattern(20000);
    QFile f(dir.filePath(QStringLiteral("image.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(image);
    f.close();

    LpcIspTarget target(LpcIspTarget::Mode::AutoBaud);
    ASSERT_TRUE(target.ok());
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(host, {QStringLiteral("-bin"), f.fileName(), target.Path(), QStringLiteral("19200"),
                   QStringLiteral("11059")});
    ASSERT_TRUE(p.waitForStarted(10000));
    // No Driver is made in this test, so no virtual clock is installed.
    ASSERT_TRUE(linktest::waitFor([&] { return p.state() == QProcess::NotRunning; }, 120000))
        << p.readAll().toStdString();
    const QByteArray log = p.readAll();
    ASSERT_EQ(p.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(target.started);
    // By the map tested above, blocks 0-4 lie in sectors 0, 0, 1, 1 and 2.
    EXPECT_EQ(target.writes, 3) << log.toStdString(); // sectors 1, 2 and 0
    // The host writes the vectors' checksum into bytes 0x14-0x17: the first
    // eight words then sum to 0.
    std::uint32_t sum = 0;
    // Sums the first eight words as little-endian 32-bit values, wrapping mod 2^32. The top byte
    // is widened to uint32 before its shift by 24, since a byte of 0x80 or more shifted in int
    // would not fit.
    for (int i = 0; i < 32; i += 4)
        sum += std::uint8_t(target.flash[i]) | std::uint8_t(target.flash[i + 1]) << 8 |
               std::uint8_t(target.flash[i + 2]) << 16 |
               std::uint32_t(std::uint8_t(target.flash[i + 3])) << 24;
    EXPECT_EQ(sum, 0u);
    // The expected image takes over the host's checksum bytes, so every other byte must match the
    // file.
    image.replace(0x14, 4, target.flash.mid(0x14, 4));
    EXPECT_EQ(target.flash.left(20000), image);
}

} // namespace
