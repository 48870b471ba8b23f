/*
 * Tests the Intel HEX reader and the Tfrm_updatesoft8 flash update against Isp51Target, a
 * simulated target on a serial device that records each request it receives, the baud rates it was
 * synchronised at and its flash contents. The reader tests check ReadIntelHex results, the exact
 * refusal messages, the checksum and read-back record builders, the read-back line parser, and
 * that files made by objcopy and srec_cat read back as their source bytes. The window tests feed a
 * HEX file through ChooseFile, the write page and the start button, then let a ClockDriver run
 * until the window hides or a box appears. The fixture resets the window's shared State, the link
 * state and MainWindowCommands around each test, and lists two serial ports through a fake device
 * source so that port removal can be exercised.
 */
#include "isp51_target.h"
#include "u_intel_hex.h"
#include "u_updatesoft8.h"

#include "DataFunc.h"
#include "app_home.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "u_dm_comm.h"

#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>

#include <gtest/gtest.h>

using isp51::Isp51Target;
using transfertest::ClockDriver;
using transfertest::kUnusable;

namespace {

const QString kVerifyFailed = QStringLiteral("仪表FLASH文件校验失败，请重新进行升级");

// A small program: three bytes at 0, a gap, five bytes at 0x30.
const QStringList kProgram = {":020000040000FA", ":03000000020030CB", ":0500300075816080FEF7", ":00000001FF"};

// The test's own view of where DeviceDetect1 looks: a list the test changes.
struct SharedSource : qv::DeviceSource {
    // Points at the fixture's fake without owning it, so the window can own its source while the
    // test keeps adding and removing devices.
    explicit SharedSource(qv::FakeDeviceSource* f) : fake(f) {}
    std::vector<qv::DeviceEntry> present() const override { return fake->present(); }
    qv::FakeDeviceSource* fake;
};

QByteArray Hex(const QByteArray& bytes)
{
    // Upper-case hex text of the bytes, the form ExpectedImageText uses.
    return bytes.toHex().toUpper();
}

class Updatesoft8Test : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(target.ok());
        qv::setAppHome(dir.path());
        // The data module is created before its pointer is published in dm_comm, and TearDown
        // clears the pointer before dm is destroyed.
        dm.DataModuleCreate();
        dm_comm = &dm;
        LanguageName = QStringLiteral("RUSSIAN");
        ProtocolType = 32;
        OemFactoryNo = 0;
        // State is shared across windows, so it is reset here and seeded with model QV4720 for
        // tests that skip identification.
        Tfrm_updatesoft8::State() = {};
        Tfrm_updatesoft8::State().ModelId = QStringLiteral("QV4720");
        MainWindowCommands().SetUpdateCommandEnabled = [this](bool on) { updateCommand = on; };
        // An unrelated port is listed beside the target's so that removing it can be shown to
        // change nothing.
        devices.add(qv::DeviceKind::SerialPort, QStringLiteral("/dev/ttyUSB7"));
        devices.add(qv::DeviceKind::SerialPort, target.Path());
    }
    void TearDown() override
    {
        MainWindowCommands() = {};
        ResetLinkState();
        LanguageName.clear();
        dm_comm = nullptr;
    }
    std::unique_ptr<Tfrm_updatesoft8> Window(int linkState)
    {
        // The tests use 1 with the target in normal operation and 2 with it already in its loader.
        LinkState = linkState;
        auto w = std::make_unique<Tfrm_updatesoft8>(nullptr, std::make_unique<SharedSource>(&devices));
        // The port is pointed at the simulated target whatever the window picked.
        w->MSCom_updatesoft.setDevicePath(target.Path());
        w->show();
        return w;
    }
    QString WriteHex(const QString& name, const QStringList& lines, const char* lineEnd = "\r\n")
    {
        QFile f(dir.filePath(name));
        // The default line end is CR LF; one test writes bare LF to show both are read.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& l : lines)
            f.write(l.toLatin1() + lineEnd);
        return f.fileName();
    }
    void Start(Tfrm_updatesoft8& w, const QString& path)
    {
        // Choosing the file first means a refused file stops the test here, before anything is
        // sent.
        ASSERT_TRUE(w.ChooseFile(path));
        w.ShowPage(QStringLiteral("writeflash_page"));
        w.Btn_start_updateClick();
    }
    QStringList Boxes() const
    {
        QStringList out;
        for (const qv::MessageRequest& m : boxes.shown)
            out << m.text;
        return out;
    }
    QString OperState(const Tfrm_updatesoft8& w) const { return w.Redt_oper_state->toPlainText(); }
    bool Sent(const char* record) const { return target.received.contains(QLatin1String(record)); }

    QTemporaryDir dir;
    Tdm_comm dm;
    ClockDriver driver;
    Isp51Target target;
    qv::FakeDeviceSource devices;
    qv::MessageRecorder boxes;
    std::optional<bool> updateCommand;
};

// ---- The HEX reader ----------------------------------------------------------------

TEST(IntelHexReader, RecordsSentAndTheExpectedImage)
{
    // Lines joined with LF, with one after the last.
    const THexReadResult r = ReadIntelHex(kProgram.join(QLatin1Char('\n')).toLatin1() + "\n");
    ASSERT_TRUE(r.Image) << r.Error.toStdString();
    // The address record is not sent; the end record is.
    EXPECT_EQ(r.Image->HexLines, QStringList({":03000000020030CB", ":0500300075816080FEF7", ":00000001FF"}));
    // TotalChars counts the characters of the sent lines only: 17 + 21 + 11 = 49.
    EXPECT_EQ(r.Image->TotalChars, 17 + 21 + 11);
    const QByteArray& e = r.Image->ExpectedImageText;
    // Two hex characters for each of the 65536 addresses.
    ASSERT_EQ(e.size(), 131072);
    // Uncovered addresses up to character 81 read as 'F' and further gaps as zero bytes, so 0x03
    // to 0x2F gives 75 'F' then 15 zeros before the data at character 96 = 2 * 0x30.
    EXPECT_EQ(e.left(81), "020030" + QByteArray(75, 'F'));
    EXPECT_EQ(e.mid(81, 15), QByteArray(15, '\0'));
    EXPECT_EQ(e.mid(96, 10), "75816080FE");
    EXPECT_EQ(e.mid(106), QByteArray(131072 - 106, '\0'));
    // ImageLength is one past the last data address: 0x30 + 5 = 0x35.
    EXPECT_EQ(r.Image->ImageLength, 0x35);

    // Lower-case digits and no final line end; data that ends at the last address.
    const THexReadResult top = ReadIntelHex(":02fffe00aabb9c\n:00000001FF");
    ASSERT_TRUE(top.Image) << top.Error.toStdString();
    EXPECT_EQ(top.Image->HexLines.first(), ":02fffe00aabb9c");
    EXPECT_EQ(top.Image->ExpectedImageText.right(4), "AABB");
    // Data ending at 0xFFFF gives a length of 0x10000.
    EXPECT_EQ(top.Image->ImageLength, 0x10000);

    // No data at all: the "F" fill alone is read back.
    const THexReadResult none = ReadIntelHex(":00000001FF\n");
    ASSERT_TRUE(none.Image);
    EXPECT_EQ(none.Image->ImageLength, 41);
}

TEST(IntelHexReader, RefusedFiles)
{
    // Each case pairs a file with its exact refusal text: a bad checksum, data past 64 KiB,
    // unsupported record types, a nonzero base in an address record, a missing or early end
    // record, a blank line, a bad digit and lengths that do not match.
    struct Case {
        const char* file;
        const char* why;
    } const cases[] = {
        {":03000000020030CC\n:00000001FF\n", "line 1: checksum 0xCC, expected 0xCB"},
        {":01FFFF00AA57\n:02FFFF00AABB9B\n:00000001FF\n", "line 2: data up to 0x10000, past 64 KiB"},
        {":0100000307F5\n:00000001FF\n", "line 1: record type 03"},
        {":0400000500000000F7\n:00000001FF\n", "line 1: record type 05"},
        {":020000040001F9\n:00000001FF\n", "line 1: address record of type 4 with a base other than 0"},
        {":03000000020030CB\n", "no end record"},
        {":00000001FF\n:03000000020030CB\n", "line 2: after the end record"},
        {":00000001FF\n\n", "line 2: after the end record"},
        {":03000000020030CB\n\n:00000001FF\n", "line 2: no record (no \":\" first)"},
        {":0300000002003GCB\n:00000001FF\n", "line 1: no hex digits at 13"},
        {":04000000020030CB\n:00000001FF\n", "line 1: length 17, the record says 19"},
        {":0000\n", "line 1: length 5 is no record's"},
        {"", "no end record"},
    };
    // Each refusal yields no Image and an Error that must match word for word, with lines counted
    // from 1; empty input reports no end record.
    for (const Case& c : cases) {
        const THexReadResult r = ReadIntelHex(QByteArray(c.file));
        EXPECT_FALSE(r.Image) << c.file;
        EXPECT_EQ(r.Error, QString::fromUtf8(c.why)) << c.file;
    }
}

TEST(IntelHexReader, ChecksumsAndReadBackRecords)
{
    // The appended byte is the two's complement of the sum of the record's bytes: 01 + 00 + 00 +
    // 03 + 07 = 0x0B gives 0xF5.
    EXPECT_EQ(AppendHexChecksum(":050000040010001F00"), ":050000040010001F00C8");
    EXPECT_EQ(AppendHexChecksum(":0100000307"), ":0100000307F5");
    EXPECT_EQ(AppendHexChecksum(":00000001"), ":00000001FF");
    // A read-back request is a five-byte type 04 record holding the start address, the end address
    // and a zero: 0000, 000F, 00, then checksum E8.
    EXPECT_EQ(ReadBackRequest(0, 15), ":050000040000000F00E8");
    EXPECT_EQ(ReadBackRequest(0xFFF0, 0xFFFF), ":05000004FFF0FFFF000A");

    // A read-back line is CR LF, four hex address digits, '=', the data digits and CR; what
    // follows the data is not part of the digits.
    const auto line = ParseReadBackLine("\r\n00A0=0102FF\r\n.");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Address, 0xA0);
    EXPECT_EQ(line->Digits, "0102FF");
    // A ':' for '=', a non-hex address digit or a line cut short are refused.
    EXPECT_FALSE(ParseReadBackLine("\r\n00A0:0102\r"));
    EXPECT_FALSE(ParseReadBackLine("\r\n0G00=0102\r"));
    EXPECT_FALSE(ParseReadBackLine("\r\n00A"));
}

// Files written by the two usual tools give the source's bytes as hex text.
TEST(IntelHexReader, FilesOfObjcopyAndSrecCat)
{
    QTemporaryDir dir;
    QByteArray source;
    // 300 bytes of varied values, so a misplaced byte shows.
    for (int i = 0; i < 300; ++i)
        source.append(char((i * 37 + 11) & 0xFF));
    QFile bin(dir.filePath("image.bin"));
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    bin.write(source);
    bin.close();
    struct Tool {
        const char* program;
        QStringList args;
        QString out;
        int offset;
    } const tools[] = {
        {"objcopy",
         {"-I", "binary", "-O", "ihex", bin.fileName(), dir.filePath("o.hex")},
         dir.filePath("o.hex"),
         0},
        {"srec_cat",
         {bin.fileName(), "-binary", "-o", dir.filePath("s.hex"), "-intel"},
         dir.filePath("s.hex"),
         0},
        {"srec_cat",
         {bin.fileName(), "-binary", "-offset", "0x20", "-o", dir.filePath("t.hex"), "-intel"},
         dir.filePath("t.hex"),
         0x20},
    };
    for (const Tool& t : tools) {
        // Both tools must be installed; without them the test fails rather than being skipped.
        ASSERT_FALSE(QStandardPaths::findExecutable(t.program).isEmpty()) << t.program << " (scripts/setup)";
        ASSERT_EQ(QProcess::execute(t.program, t.args), 0) << t.program;
        QFile hex(t.out);
        ASSERT_TRUE(hex.open(QIODevice::ReadOnly));
        const QByteArray text = hex.readAll();
        if (QLatin1String(t.program) == QLatin1String("srec_cat"))
            ASSERT_TRUE(text.startsWith(":020000040000FA")) << text.left(40).toStdString();
        const THexReadResult r = ReadIntelHex(text);
        ASSERT_TRUE(r.Image) << t.program << ": " << r.Error.toStdString();
        // Addresses below the offset read as 'F', two characters per byte, so an offset of 0x20
        // gives 64.
        QByteArray expected = QByteArray(2 * t.offset, 'F') + Hex(source);
        EXPECT_EQ(r.Image->ExpectedImageText.left(expected.size()), expected) << t.program;
        EXPECT_EQ(r.Image->ExpectedImageText.mid(expected.size()), QByteArray(131072 - expected.size(), '\0'))
            << t.program;
        // The length is the offset plus the 300 data bytes.
        EXPECT_EQ(r.Image->ImageLength, t.offset + 300) << t.program;
    }
}

// ---- The update against the simulated target ------------------------------------------------

TEST_F(Updatesoft8Test, ASessionFromNormalOperationProgramsAndChecksTheFlash)
{
    // Cleared so the model comes from identification rather than from SetUp.
    Tfrm_updatesoft8::State() = {};
    auto w = Window(1);
    // Identified first: model 20 over the framed requests 2 and 4.
    w->Btn_obtain_infoClick();
    // Next becomes enabled once the model is known.
    ASSERT_TRUE(driver.RunUntil([&] { return w->Btn_next->isEnabled(); }, 5000));
    EXPECT_EQ(w->Edt_machine_name->text(), "QV4720");
    EXPECT_EQ(Tfrm_updatesoft8::State().ModelId, "QV4720");
    w->Btn_nextClick();
    Start(*w, WriteHex("QV4720_V12.hex", kProgram));
    ASSERT_TRUE(driver.RunUntil([&] { return !w->isVisible(); }, 60000));
    // The two identification requests, request 16 and "U", then the records; the file's address
    // record is absent, and the read-back walks 16-byte blocks from 0 to 0x4F with its first block
    // sent twice.
    EXPECT_EQ(target.received, QStringList({"#2",
                                            "#4",
                                            "#16",
                                            "U",
                                            ":010000020BF2",
                                            ":0100000307F5",
                                            ":03000000020030CB",
                                            ":0500300075816080FEF7",
                                            ":00000001FF",
                                            ":050000040000000F00E8",
                                            ":050000040000000F00E8",
                                            ":050000040010001F00C8",
                                            ":050000040020002F00A8",
                                            ":050000040030003F0088",
                                            ":050000040040004F0068",
                                            ":020000030400F7",
                                            ":020000050002F7",
                                            ":030000030601FCF7",
                                            ":020000030500F6",
                                            ":020000030501F5",
                                            ":020000030502F4",
                                            ":02000005800178C2"}));
    // A single synchronisation at 19200 sufficed.
    EXPECT_EQ(target.syncBauds, std::vector<int>{19200});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "升级成功结束");
    EXPECT_EQ(boxes.shown[0].caption, "Приглашение");
    EXPECT_EQ(boxes.shown[0].flags, 0x2040u);
    EXPECT_TRUE(boxes.shown[0].systemStyle);
    EXPECT_EQ(OperState(*w), "升级成功结束");
    // Success releases the mouse lock, closes the port and resets LinkState to 0.
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_FALSE(w->MSCom_updatesoft.isOpen());
    EXPECT_EQ(LinkState, 0);
    // The flash holds the file's data and nothing else.
    QByteArray flash(0x10000, '\xFF');
    flash.replace(0, 3, QByteArray::fromHex("020030"));
    flash.replace(0x30, 5, QByteArray::fromHex("75816080FE"));
    EXPECT_EQ(target.flash, flash);
}

TEST_F(Updatesoft8Test, ARecordTakesItsEchoAndTheDotAndTheEraseFillsTheGauge)
{
    // Boot mode: straight to "U".
    target.StartLoader();
    auto w = Window(2);
    QStringList lines{":10000000000102030405060708090A0B0C0D0E0F78", ":00000001FF"};
    Start(*w, WriteHex("ANY_V1.hex", lines, "\n"));
    EXPECT_EQ(Tfrm_updatesoft8::State().UpdateStep, 2);
    // With the target already in its loader the update is at step 2 right after start and reaches
    // step 5 within 5 s.
    ASSERT_TRUE(driver.RunUntil([&] { return Tfrm_updatesoft8::State().UpdateStep == 5; }, 5000));
    EXPECT_TRUE(w->MouseLock.Installed());
    EXPECT_FALSE(w->Panel1->isEnabled());
    EXPECT_EQ(OperState(*w), "Стираю секцию кода инструмента...");
    // The gauge grows by 2 every 300 ms while the loader erases.
    driver.RunUntil([] { return false; }, 900);
    EXPECT_NEAR(w->progrs_update_state->value(), 6, 2);
    ASSERT_TRUE(driver.RunUntil([&] { return !w->isVisible(); }, 60000));
    // The 16 data bytes are written and the next address stays 0xFF.
    EXPECT_EQ(target.flash.left(17), QByteArray::fromHex("000102030405060708090A0B0C0D0E0F") + '\xFF');
    EXPECT_EQ(Boxes(), QStringList{"升级成功结束"});
}

TEST_F(Updatesoft8Test, ASpoiledReadBackByteStopsBeforeTheClosingRecords)
{
    struct Case {
        const char* language;
        int address; // 0x32 lies after the gap in the data
        const char* state;
        const char* box;
    } const cases[] = {
        {"RUSSIAN", 0x01, "仪表FLASH文件校验失败，请重新进行升级", "仪表FLASH文件校验失败，请重新进行升级"},
        {"RUSSIAN", 0x32, "仪表FLASH文件校验失败，请重新进行升级", "仪表FLASH文件校验失败，请重新进行升级"},
        {"ENGLISH", 0x32, "Failed!", "Failed!Try it again."},
    };
    for (const Case& c : cases) {
        // A fresh target per case, with the window's port pointed at it.
        Isp51Target t(true);
        t.corruptAddress = c.address;
        LanguageName = QString::fromLatin1(c.language);
        boxes.shown.clear();
        auto w = Window(2);
        w->MSCom_updatesoft.setDevicePath(t.Path());
        Start(*w, WriteHex("ANY_V1.hex", kProgram));
        ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 60000)) << c.address;
        EXPECT_EQ(Boxes(), QStringList{QString::fromUtf8(c.box)}) << c.address;
        EXPECT_EQ(boxes.shown[0].caption, "错误");
        EXPECT_EQ(boxes.shown[0].flags, 0x2010u);
        EXPECT_EQ(OperState(*w), QString::fromUtf8(c.state));
        // Even a spoiled byte at 0x01 lets the read-back reach the 0x30 block, so the whole range
        // is read before comparing, and the records after it are never sent.
        EXPECT_FALSE(t.received.contains(":020000030400F7")) << c.address;
        EXPECT_TRUE(t.received.contains(":050000040030003F0088")) << c.address;
        // Unlocked, and the window stays for another try.
        EXPECT_FALSE(w->MouseLock.Installed());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->Btn_start_update->isEnabled());
        // Three more seconds bring no second box.
        driver.RunUntil([] { return false; }, 3000);
        EXPECT_EQ(boxes.shown.size(), 1u) << "nothing follows";
    }
}

TEST_F(Updatesoft8Test, UnansweredSynchronisationFallsBackTo9600)
{
    // Synchronisation at 4800 means the PC's tries are never answered.
    target.baud = 4800; // never answered
    auto w = Window(1);
    Start(*w, WriteHex("QV4720_V12.hex", kProgram));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 30000));
    // Five tries at 19200, then five at 9600, then the error.
    std::vector<int> bauds(5, 19200);
    bauds.insert(bauds.end(), 5, 9600);
    EXPECT_EQ(target.syncBauds, bauds);
    // Without identification the first request the target sees is 16.
    EXPECT_EQ(target.received.first(), "#16");
    EXPECT_EQ(Boxes(), QStringList{"PC机与仪表协商波特率出错，请检查PC机和仪表的串口连接状况。"});
    EXPECT_EQ(boxes.shown[0].caption, "错误");
    EXPECT_EQ(boxes.shown[0].flags, 0x2010u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Btn_start_update->isEnabled());
    EXPECT_FALSE(w->MouseLock.Installed());

    // Another try starts at 19200 again, and a target in its loader that
    // ignores request 16 is reached through "U".
    target.baud = 19200;
    target.answer16 = false;
    boxes.shown.clear();
    // The retry starts from normal operation again.
    LinkState = 1;
    w->Btn_start_updateClick();
    ASSERT_TRUE(driver.RunUntil([&] { return !w->isVisible(); }, 60000));
    EXPECT_EQ(Boxes(), QStringList{"升级成功结束"});
    EXPECT_EQ(target.syncBauds.back(), 19200);
}

TEST_F(Updatesoft8Test, ASilentLoaderAfterTheSynchronisationEndsTheUpdateAndClosesTheWindow)
{
    struct Case {
        int eraseMs;
        int recordMs;
        const char* state;
        int sends; // of the record unanswered
        const char* record;
    } const cases[] = {
        // The erase: 40 s, the erase record again, its echo is no ".".
        {1000000, 30, "Выход по тайм ауту произошел5фаза", 2, ":0100000307F5"},
        // A line: five sends a second apart.
        {1500, 1000000, "Выход по тайм ауту произошел6фаза", 5, ":03000000020030CB"},
    };
    for (const Case& c : cases) {
        Isp51Target t(true);
        t.eraseMs = c.eraseMs;
        boxes.shown.clear();
        auto w = Window(2);
        w->MSCom_updatesoft.setDevicePath(t.Path());
        Start(*w, WriteHex("ANY_V1.hex", kProgram));
        // recordMs changes only once step 5 is reached, so synchronisation and the start of the
        // erase proceed normally.
        ASSERT_TRUE(driver.RunUntil([&] { return Tfrm_updatesoft8::State().UpdateStep >= 5; }, 5000));
        t.recordMs = c.recordMs;
        ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 60000)) << c.state;
        EXPECT_EQ(Boxes(),
                  QStringList{"Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!"});
        EXPECT_EQ(boxes.shown[0].flags, 0x2010u);
        EXPECT_EQ(OperState(*w), QString::fromUtf8(c.state));
        // How often the unanswered record went out: twice for the erase, five times for a data
        // line.
        EXPECT_EQ(t.received.count(QLatin1String(c.record)), c.sends) << c.state;
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->MouseLock.Installed());
        EXPECT_EQ(LinkState, 0);
        // The window hides, unlocks, resets LinkState and clears the gauge.
        EXPECT_EQ(w->progrs_update_state->value(), 0);
    }
}

TEST_F(Updatesoft8Test, BadFilesAreRefusedAtChoiceAndNothingIsSent)
{
    const QStringList bad[] = {
        {":03000000020030CC", ":00000001FF"},
        {":01FFFF00AA57", ":02FFFF00AABB9B", ":00000001FF"},
        {":0100000307F5", ":00000001FF"},
    };
    auto w = Window(1);
    for (const QStringList& lines : bad) {
        boxes.shown.clear();
        // Each file fails at ChooseFile with the unusable box and leaves no file name, no image
        // and Next disabled.
        EXPECT_FALSE(w->ChooseFile(WriteHex("QV4720_V12.hex", lines))) << lines.first().toStdString();
        EXPECT_EQ(Boxes(), QStringList{kUnusable});
        EXPECT_TRUE(w->Edt_filename->text().isEmpty());
        EXPECT_FALSE(w->Btn_next->isEnabled());
        EXPECT_FALSE(w->Image());
    }
    w->ShowPage(QStringLiteral("writeflash_page"));
    boxes.shown.clear();
    // Start without an accepted file sends nothing and shows the same box again.
    w->Btn_start_updateClick();
    driver.RunUntil([] { return false; }, 2000);
    EXPECT_TRUE(target.received.isEmpty());
    EXPECT_EQ(Boxes(), QStringList{kUnusable});
    EXPECT_TRUE(w->Btn_start_update->isEnabled());
    EXPECT_FALSE(w->MouseLock.Installed());
}

TEST_F(Updatesoft8Test, OnlyTheRemovalOfItsOwnPortEndsTheUpdate)
{
    target.StartLoader();
    auto w = Window(2);
    Start(*w, WriteHex("ANY_V1.hex", kProgram));
    ASSERT_TRUE(driver.RunUntil([&] { return Tfrm_updatesoft8::State().UpdateStep == 6; }, 10000));
    // Slower records keep the update running through the next checks.
    target.recordMs = 800; // slower records: the programming goes on meanwhile
    // Removing the port not in use brings no box and leaves the update locked and running for the
    // next second.
    devices.remove(qv::DeviceKind::SerialPort, QStringLiteral("/dev/ttyUSB7"));
    driver.RunUntil([] { return false; }, 1000);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->MouseLock.Installed());

    // The port in use goes.
    const int step = Tfrm_updatesoft8::State().UpdateStep;
    EXPECT_GE(step, 6);
    // The target is unplugged and its own path removed; the update ends within 2 s with the USB
    // box, whose flags differ from the other errors'.
    target.Unplug();
    devices.remove(qv::DeviceKind::SerialPort, target.Path());
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 2000));
    EXPECT_EQ(Boxes(), QStringList{"USB порт не подключен!"});
    EXPECT_EQ(boxes.shown[0].caption, "错误");
    EXPECT_EQ(boxes.shown[0].flags, 0x40010u);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_EQ(LinkState, 0);
}

} // namespace
