/*
 * Tests the shell's start-up path piece by piece and as a whole program: reading the product name
 * and device variant files, installing and upgrading the program folder, turning Board.ini into a
 * board, parsing the command line, and running the start-up sequence. Most tests use the
 * `ShellTest` fixture, so each gets its own temporary program folder, virtual clock and simulated
 * board. `OpenBoardFromSettings` is fed hand-written Board.ini text, and the returned board is
 * checked through its registers, pins and model getters. The `Program` tests run the built binary
 * with an offscreen screen and judge it only by its exit code, standard error and output.
 */
#include "CBatteryMonitor.h"
#include "CMessageWnd.h"
#include "CQVMessageBox.h"
#include "CppSQLite3.h"
#include "DatabaseFiles.h"
#include "app_files.h"
#include "board_setup.h"
#include "shell_fixture.h"
#include "shell_options.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace {

using StartupFiles = ShellTest;

// Trailing CR, LF, spaces and tabs are dropped, a NUL ends the text, and at most 51 characters are
// kept.
TEST(ProductName, IsTheTextWithoutTrailingWhiteSpaceUpToItsBufferSize)
{
    EXPECT_EQ(ProductNameFromBytes("VYRK-7340\r\n"), QStringLiteral("VYRK-7340"));
    // The bytes above 0x7F decode to the expected text, and the trailing space and tab are
    // removed.
    EXPECT_EQ(ProductNameFromBytes("\xC0\xED\xE0\xEB\xE8\xE7\xE0\xF2\xEE\xF0 E1 \t"),
              QStringLiteral("Анализатор E1"));
    EXPECT_EQ(ProductNameFromBytes(QByteArray("name\0rest", 9)), QStringLiteral("name"));
    // Sixty bytes come back as 51 characters, so the buffer limit cuts the name before any
    // trimming.
    EXPECT_EQ(ProductNameFromBytes(QByteArray(60, 'x')), QString(51, QLatin1Char('x')));
    EXPECT_EQ(ProductNameFromBytes(QByteArray()), QString());
}

// Bit 15 decides first and gives 2 whatever bit 0 is. Otherwise bit 0 gives 1: 0x0003 gives 1, and
// 0x7FFE, with both bits clear, gives 0.
TEST(DeviceVariant, ComesFromBits15And0OfTheControlIdWord)
{
    EXPECT_EQ(DeviceVariantFromWord(0x8001), 2);
    EXPECT_EQ(DeviceVariantFromWord(0x8000), 2);
    EXPECT_EQ(DeviceVariantFromWord(0x0003), 1);
    EXPECT_EQ(DeviceVariantFromWord(0x0000), 0);
    EXPECT_EQ(DeviceVariantFromWord(0x7FFE), 0);
}

TEST_F(StartupFiles, TheControlIdAndNameFilesAreTheVariantsOnes)
{
    QString note;
    // With no ControlID.txt the result is 0, and the note says that this was assumed.
    EXPECT_EQ(ReadDeviceVariant(&note), 0) << "no file";
    EXPECT_TRUE(
        note.endsWith(QStringLiteral("ControlID.txt: no control-ID file, device variant 0 is assumed")))
        << qPrintable(note);
    // A single byte is shorter than the two-byte word, so it is treated like a missing file.
    writeHomeFile(QStringLiteral("ControlID.txt"), QByteArray("\x01", 1));
    note.clear();
    EXPECT_EQ(ReadDeviceVariant(&note), 0) << "shorter than the word";
    EXPECT_TRUE(note.contains(QStringLiteral("device variant 0 is assumed"))) << qPrintable(note);
    // The word is read low byte first, so 00 80 is 0x8000, and bit 15 gives variant 2 with an
    // empty note.
    writeHomeFile(QStringLiteral("ControlID.txt"), QByteArray("\x00\x80", 2));
    note.clear();
    EXPECT_EQ(ReadDeviceVariant(&note), 2);
    EXPECT_TRUE(note.isEmpty()) << qPrintable(note);
    // Only the first two bytes count: 01 80 is 0x8001, which is still 2. The _4870 files hold
    // 0x0003 and another name, and they are not read until the file names are switched.
    writeHomeFile(QStringLiteral("ControlID.txt"), QByteArray("\x01\x80\x00", 3));
    writeHomeFile(QStringLiteral("ControlID_4870.txt"), QByteArray("\x03\x00", 2));
    writeHomeFile(QStringLiteral("Name_4870.txt"), "Other\r\n");
    EXPECT_EQ(ReadDeviceVariant(), 2);
    // Name.txt is absent in this folder, so the product name is empty.
    EXPECT_EQ(ReadProductName(), QString());
    // Switching the data file names to set 1 makes both readers use the _4870 files: 0x0003 gives
    // variant 1, and "Other" loses its CR and LF.
    SetDataFileNames(1);
    EXPECT_EQ(ReadDeviceVariant(), 1);
    EXPECT_EQ(ReadProductName(), QStringLiteral("Other"));
}

TEST_F(StartupFiles, AFirstStartPutsWhatIsMissingAndKeepsWhatIsThere)
{
    // A Name.txt written first must survive the install untouched.
    writeHomeFile(QStringLiteral("Name.txt"), "Mine");
    QString error;
    ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
    for (const char* name :
         {"logo.bmp", "goodbye.bmp", "Name_4870.txt", "Board.ini", "DATABASE.DB", "backup/DATABASE.DB"})
        EXPECT_TRUE(QFileInfo::exists(qv::homePath(QString::fromLatin1(name)))) << name;
    QString why;
    // The factory copy in backup/ must be a database that passes the same check as the live one.
    EXPECT_TRUE(CheckDatabaseFile(qv::homePath(QStringLiteral("backup/DATABASE.DB")), &why)) << qPrintable(why);
    EXPECT_EQ(ReadProductName(), QStringLiteral("Mine"));
    // The temporary .new file used while creating the database must not be left behind.
    EXPECT_FALSE(QFileInfo::exists(qv::homePath(QStringLiteral("DATABASE.DB.new"))));
    CDbAccess& db = CDbAccess::GetInstance();
    ASSERT_EQ(db.Open(), 1);
    EXPECT_EQ(db.GetRecordCount(), 0);
    db.Close();

    // A database of an earlier version gets the later schema steps on the next
    // start, its rows kept.
    const auto count = [](const char* sql) {
        // Opens the live database directly and returns one count, so each check sees the file as
        // it is on disk.
        CppSQLite3DB file;
        file.open(qv::homePath(QStringLiteral("DATABASE.DB")));
        const int n = file.execScalar(QString::fromLatin1(sql));
        file.close();
        return n;
    };
    {
        // Dropping an index and a table makes the file look like an earlier schema, and the
        // inserted row shows whether the upgrade keeps data.
        CppSQLite3DB file;
        file.open(qv::homePath(QStringLiteral("DATABASE.DB")));
        file.execDML(QStringLiteral("DROP INDEX PulseResultName"));
        file.execDML(QStringLiteral("DROP TABLE QvDataFiles"));
        file.execDML(QStringLiteral("INSERT INTO StorgeResult (NAME) VALUES ('kept')"));
        file.close();
    }
    // A factory copy that is there is kept as it is.
    writeHomeFile(QStringLiteral("backup/DATABASE.DB"), "mine");
    // The second install runs the later schema steps on the existing file instead of replacing it.
    ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
    // The dropped index exists again, and the one inserted row is still there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'PulseResultName'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StorgeResult"), 1);
    QFile backup(qv::homePath(QStringLiteral("backup/DATABASE.DB")));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // The hand-written backup still holds exactly "mine", so an existing backup is never
    // overwritten.
    EXPECT_EQ(backup.readAll(), QByteArray("mine"));
}

// --- Board settings ---

TEST_F(StartupFiles, TheSimulatedBoardTakesItsInputsFromTheSettings)
{
    // Battery and Mains become the ADC reading and the mains-present bit of GPIO port H.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nBattery=610\r\nMains=1\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    EXPECT_NE(sim->gpio().read32(qv::sim::kGpioPortHData) & qv::sim::kMainsPresentBit, 0u);
    // After this control write, the data register gives back the Battery setting, 610.
    sim->adc().write32(qv::sim::kAdcControl, 3u << 3 | 1u);
    EXPECT_EQ(sim->adc().read32(qv::sim::kAdcData), 610u);
}

TEST_F(StartupFiles, TheSimulatorsKnobsComeFromTheSettingsAndTheVariantFromTheVariantWord)
{
    // The simulator's variant comes from this global, not from Board.ini.
    g_boardVariant = 1;
    // FpgaPowerUp takes comma-separated register:value pairs, and each is applied on top of
    // Fpga904.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nFrequencyCount1=1544000\r\nFpga904=0x08\r\n"
                                               "FpgaPowerUp=0x906:0xFF, 0x903:1\r\nLedNoAck=1\r\nSeed=7\r\n"
                                               "TraceLimit=3\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    EXPECT_EQ(sim->variant(), 1);
    EXPECT_EQ(sim->page().read8(0x904), 0x08);
    EXPECT_EQ(sim->page().read8(0x906), 0xFF);
    EXPECT_EQ(sim->page().read8(0x903), 0x01);
    // The counter's input 1, shifted out on GPH4 as the second pin set has it.
    sim->page().write8(0x500, 0x40);
    std::uint32_t count = 0;
    for (int bit = 23; bit >= 0; --bit) {
        sim->page().read8(0xB00);
        count |= static_cast<std::uint32_t>(sim->pinLevel(qv::gpioPin('H', 4))) << bit;
    }
    EXPECT_EQ(count, 1544000u);
    // The LED controller does not acknowledge its address.
    sim->iic().write32(0xC, 0x70);
    sim->iic().write32(0x4, 0xF0);
    EXPECT_EQ(sim->iic().read32(0x0) & 0x10, 0u);
    // TraceLimit=3 caps the recorded trace at three entries.
    EXPECT_EQ(sim->trace().size(), 3u);
}

TEST_F(StartupFiles, TheLineModelsKnobsComeFromTheSettings)
{
    // On variant 0 the counter's bits come out on GPE7, not on GPH4 as on variant 1.
    g_boardVariant = 0;
    writeHomeFile(QStringLiteral("Board.ini"),
                  "[Simulator]\r\nLineBSource=3\r\nLineBFraming=2\r\nLineBPayload=0x0001001E\r\n"
                  "LineBIdle=0x7F\r\nLineBOffsetPpm=-50\r\nLineBFasErrors=3\r\nLineAAis=1\r\n"
                  "LineASource=0\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    // LineBSource=3 makes line B an external source carrying the framing, payload, idle byte and
    // offset given in the settings. LineASource=0 gives line A no source, while its AIS knob still
    // applies.
    const qv::sim::E1Source b = sim->e1Source(1);
    EXPECT_EQ(b.kind, qv::sim::E1Source::Kind::External);
    EXPECT_EQ(b.framing, 2);
    EXPECT_EQ(b.payload, 0x0001001Eu);
    EXPECT_EQ(b.idle, 0x7F);
    EXPECT_EQ(b.offsetPpm, -50.0);
    EXPECT_EQ(sim->e1Impairments(1).fasErrors, 3.0);
    EXPECT_EQ(sim->e1Source(0).kind, qv::sim::E1Source::Kind::None);
    EXPECT_TRUE(sim->e1Impairments(0).ais);
    // Line B's receive clock on the counter's input 1: 2,048,000 - 102.4 Hz.
    sim->page().write8(0x500, 0x40);
    std::uint32_t count = 0;
    for (int bit = 23; bit >= 0; --bit) {
        sim->page().read8(0xB00);
        count |= static_cast<std::uint32_t>(sim->pinLevel(qv::gpioPin('E', 7))) << bit;
    }
    EXPECT_EQ(count, 2047898u);
}

TEST_F(StartupFiles, TheDspAndFpgaConfigurationKnobsComeFromTheSettings)
{
    g_boardVariant = 0;
    writeHomeFile(QStringLiteral("Board.ini"),
                  "[Simulator]\r\nDspStatus=3\r\nDspBusyMs=20\r\nFpgaInitStuck=1\r\nFpgaDoneLow=1\r\n"
                  "BitErrorRate=2.5e-6\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    // The mailbox status word 0x3A01, read through the host port.
    sim->page().write8(0xC04, 0x3A);
    sim->page().write8(0xC05, 0x01);
    const std::uint8_t high = sim->page().read8(0xC0E);
    EXPECT_EQ(high << 8 | sim->page().read8(0xC0F), 3);
    // PROGRAM (GPE5) pulsed: INIT (GPE7) stays low.
    sim->gpio().write32(0x44, 1u << 5);
    sim->gpio().write32(0x40, 1u << 10);
    sim->gpio().write32(0x44, 0);
    sim->gpio().write32(0x44, 1u << 5);
    EXPECT_FALSE(sim->pinLevel(qv::gpioPin('E', 7)));
    EXPECT_EQ(sim->eventsOf<qv::FpgaLoad>().size(), 0u);
    // A fractional rate in exponent notation is accepted as long as it stays within the allowed
    // range.
    EXPECT_DOUBLE_EQ(sim->bitErrorRate(), 2.5e-6);
}

TEST_F(StartupFiles, TheDdnLineKnobsComeFromTheSettingsInAnyOrder)
{
    g_boardVariant = 0;
    // DdnPeer=2 picks the router far end. Its latency, loss and keepalive knobs apply even though
    // they come after the peer key, as do the line's bit rate and async flag.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nDdnPeer=2\r\nDdnAsync=1\r\nDdnBitRate=9600\r\n"
                                               "DdnLatencyMs=40\r\nDdnLoss=0.5\r\nDdnKeepaliveMs=5000\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    EXPECT_TRUE(sim->ddnLine().async);
    EXPECT_EQ(sim->ddnLine().bitsPerSecond, 9600);
    EXPECT_EQ(sim->ddnFarEnd().kind, qv::sim::DdnFarEnd::Cisco);
    EXPECT_EQ(sim->ddnFarEnd().router.latencyMs, 40);
    EXPECT_EQ(sim->ddnFarEnd().router.keepaliveMs, 5000);
    EXPECT_DOUBLE_EQ(sim->ddnFarEnd().router.lossRatio, 0.5);
    bool cisco = false;
    // The peer object actually built is checked as well, not only the stored far-end kind.
    sim->withDdnPeer(
        [&](qv::sim::DdnPeer& p) { cisco = dynamic_cast<qv::sim::DdnCiscoPeer*>(&p) != nullptr; });
    EXPECT_TRUE(cisco);
}

TEST_F(StartupFiles, TheFrameRelayNetworkComesFromTheSettings)
{
    g_boardVariant = 0;
    // DdnPeer=3 picks the frame relay network. DdnDlci gives its single DLCI, and DdnPvcActive=0
    // leaves that PVC inactive.
    writeHomeFile(QStringLiteral("Board.ini"),
                  "[Simulator]\r\nDdnLmiVariant=2\r\nDdnPeer=3\r\nDdnDlci=300\r\nDdnPvcActive=0\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    const qv::sim::DdnFarEnd farEnd = sim->ddnFarEnd();
    EXPECT_EQ(farEnd.kind, qv::sim::DdnFarEnd::FrameRelay);
    EXPECT_EQ(farEnd.frameRelay.lmiVariant, 2);
    EXPECT_EQ(farEnd.frameRelay.dlcis, std::vector<int>{300});
    EXPECT_FALSE(farEnd.frameRelay.active);
    bool network = false;
    sim->withDdnPeer(
        [&](qv::sim::DdnPeer& p) { network = dynamic_cast<qv::sim::DdnFrameRelayPeer*>(&p) != nullptr; });
    EXPECT_TRUE(network);
    // LMI variant 3 is outside the accepted values, so the whole board is refused.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nDdnLmiVariant=3\r\n");
    EXPECT_FALSE(OpenBoardFromSettings(&error)) << "variant 3 is none";
}

TEST_F(StartupFiles, TheG703AndDatacomKnobsComeFromTheSettings)
{
    g_boardVariant = 0;
    // With every bit of Fpga904 set, only bits 0, 1 and 7 pass through unchanged. The G703 and
    // datacom knobs decide the rest of 0x904, and DatacomPeerLeads sets 0x905.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nFpga904=0xFF\r\nG703Signal=1\r\n"
                                               "G703OctetTiming=0\r\nDatacomClockActivity2=0\r\n"
                                               "DatacomPeerLeads=5\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    EXPECT_TRUE(sim->g703Port().signal);
    EXPECT_FALSE(sim->g703Port().octetTiming);
    EXPECT_TRUE(sim->datacomLeads().dataActivity);
    EXPECT_FALSE(sim->datacomLeads().clockActivity2);
    // Bits 0, 1 and 7 raw; signal present, octet timing lost (0x902 bit 5
    // low), data and clock 1 active, clock 2 not.
    EXPECT_EQ(sim->page().read8(0x904), 0xCF);
    EXPECT_EQ(sim->page().read8(0x905), 0x05);
}

TEST_F(StartupFiles, TheDatacomLineComesFromTheSettings)
{
    g_boardVariant = 0;
    // DatacomLine=2 makes the far side a peer with its own clock. DatacomPeerSends=0 keeps its
    // data quiet, and pattern 3 is the 2^11-1 sequence.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nDatacomClockActivity2=0\r\nDatacomLine=2\r\n"
                                               "DatacomPeerClock=256000\r\nDatacomPeerSends=0\r\n"
                                               "DatacomPeerPattern=3\r\n");
    QString error;
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    const qv::sim::DatacomMedium medium = sim->datacomMedium();
    EXPECT_EQ(medium.kind, qv::sim::DatacomMedium::Kind::Peer);
    EXPECT_EQ(medium.peerClockHz, 256000u);
    EXPECT_FALSE(medium.peerSends);
    EXPECT_EQ(medium.peerPattern.length, 11) << "2^11-1";
    // Synchronous DTE routing: the peer's clocks run, its data does not;
    // the line stands in for the activity knob.
    sim->page().write8(0x900, 0x03);
    sim->page().write8(0x903, 0x04);
    // Of bits 4 to 6, only bit 4 is set: 0x10. This is the value the line produces for running
    // clocks and silent data.
    EXPECT_EQ(sim->page().read8(0x904) & 0x70, 0x10);
}

TEST_F(StartupFiles, WrongBoardSettingsAreRefusedWithTheReason)
{
    struct Case {
        const char* ini;
        const char* error;
    };
    // Each case is written into a fresh Board.ini and must be refused with this exact text, which
    // names the file, the section, the key and the offending value. The Type value is matched
    // without regard to case. A devmem board needs an address for each block, so a missing Adc is
    // reported with an empty value.
    for (const Case c : {Case{"[Board]\r\nType=fpga\r\n",
                              "Board.ini: [Board] Type must be simulated or devmem, not \"fpga\""},
                         Case{"[Board]\r\nType=devmem\r\nGpio=0x56000000\r\n",
                              "Board.ini: [Board] Adc is not a physical address: \"\""},
                         Case{"[Board]\r\nType=DevMem\r\nPage=zero\r\n",
                              "Board.ini: [Board] Page is not a physical address: \"zero\""},
                         Case{"[Simulator]\r\nFpga904=256\r\n",
                              "Board.ini: [Simulator] Fpga904 is not a number in range: \"256\""},
                         Case{"[Simulator]\r\nDspStatus=4\r\n",
                              "Board.ini: [Simulator] DspStatus is not a number in range: \"4\""},
                         Case{"[Simulator]\r\nDatacomPeerLeads=8\r\n",
                              "Board.ini: [Simulator] DatacomPeerLeads is not a number in range: \"8\""},
                         Case{"[Simulator]\r\nDatacomLine=3\r\n",
                              "Board.ini: [Simulator] DatacomLine is not a number in range: \"3\""},
                         Case{"[Simulator]\r\nLineAOffsetPpm=-1001\r\n",
                              "Board.ini: [Simulator] LineAOffsetPpm is not a number in range: \"-1001\""},
                         Case{"[Simulator]\r\nDdnPeer=4\r\n",
                              "Board.ini: [Simulator] DdnPeer is not a number in range: \"4\""},
                         Case{"[Simulator]\r\nLineBSource=4\r\n",
                              "Board.ini: [Simulator] LineBSource is not a number in range: \"4\""},
                         Case{"[Simulator]\r\nBitErrorRate=1.5\r\n",
                              "Board.ini: [Simulator] BitErrorRate is not a number in range: \"1.5\""},
                         Case{"[Simulator]\r\nBitErrorRate=nan\r\n",
                              "Board.ini: [Simulator] BitErrorRate is not a number in range: \"nan\""},
                         Case{"[Simulator]\r\nFrequencyCount0=2 MHz\r\n",
                              "Board.ini: [Simulator] FrequencyCount0 is not a number in range: \"2 MHz\""},
                         Case{"[Simulator]\r\nFpgaPowerUp=0x906:0xFF 0x400:1\r\n",
                              "Board.ini: [Simulator] FpgaPowerUp is not a register 0x500-0xB07 and a byte "
                              "value: \"0x400:1\""}}) {
        // Writing over Board.ini each time keeps the cases independent of one another.
        writeHomeFile(QStringLiteral("Board.ini"), c.ini);
        QString error;
        EXPECT_FALSE(OpenBoardFromSettings(&error));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// The warnings written while `body` runs.
QStringList warningsDuring(const std::function<void()>& body)
{
    // A message handler must be a plain function pointer, so the lambda cannot capture anything.
    // This static pointer carries the list to it instead and is cleared once `body` returns.
    static QStringList* sink = nullptr;
    QStringList said;
    sink = &said;
    // The previous handler is saved, and put back after `body` runs. Messages that are not
    // warnings are dropped while `body` runs.
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg && sink)
                sink->append(text);
        });
    body();
    qInstallMessageHandler(before);
    sink = nullptr;
    return said;
}

TEST_F(StartupFiles, AKeyTheProgramDoesNotReadIsNamedOnTheConsoleAndIgnored)
{
    g_boardVariant = 0;
    // Section names and key names are matched without regard to case. A key the board does not
    // read is named once as a warning, in file order, and the board still opens. A misspelt
    // section has each of its keys named.
    writeHomeFile(QStringLiteral("Board.ini"), "[board]\r\ntype=simulated\r\nKind=fpga\r\n"
                                               "[Simulator]\r\nLineACodeError=10\r\nlineacodeerrors=3\r\n"
                                               "[Simulater]\r\nSeed=7\r\n");
    std::unique_ptr<qv::Board> board;
    QString error;
    const QStringList said = warningsDuring([&] { board = OpenBoardFromSettings(&error); });
    ASSERT_TRUE(board) << qPrintable(error);
    EXPECT_EQ(said,
              (QStringList{QStringLiteral("Board.ini: [board] Kind is not a setting of the board; ignored"),
                           QStringLiteral("Board.ini: [Simulator] LineACodeError is not a setting of the "
                                          "board; ignored"),
                           QStringLiteral("Board.ini: [Simulater] Seed is not a setting of the board; "
                                          "ignored")}));
    auto* sim = dynamic_cast<qv::SimulatedBoard*>(board.get());
    ASSERT_TRUE(sim);
    // The plural key in lower case is the one read, so line A gets 3 code errors, while the
    // singular key was only warned about.
    EXPECT_EQ(sim->e1Impairments(0).codeErrors, 3.0) << "the key in another case is read";
}

TEST_F(StartupFiles, WithoutG703KeysThePortHearsItsOwnSignalAndFpga904AloneSetsItsBits)
{
    g_boardVariant = 0;
    // As a first start puts it there.
    QFile::remove(qv::homePath(QStringLiteral("Board.ini")));
    QString error;
    ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
    auto board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    // Signal present (bit 3), octet timing not lost (bit 2) with octet timing on.
    board->page().write8(0x902, 0x00);
    EXPECT_EQ(board->page().read8(0x904) & 0x0C, 0x08);

    // Without any G703 keys, Fpga904 alone makes 0x904 read exactly its value, 0x04.
    writeHomeFile(QStringLiteral("Board.ini"), "[Simulator]\r\nFpga904=0x04\r\n");
    board = OpenBoardFromSettings(&error);
    ASSERT_TRUE(board) << qPrintable(error);
    board->page().write8(0x902, 0x00);
    EXPECT_EQ(board->page().read8(0x904), 0x04);
}

TEST(ShellArguments, AnUnknownArgumentIsRefusedWithTheUsage)
{
    ShellOptions options;
    QString error;
    // An empty argument list is accepted.
    EXPECT_TRUE(ParseShellArguments({}, options, &error));
    EXPECT_FALSE(ParseShellArguments({QStringLiteral("--frobnicate")}, options, &error));
    // The error starts by naming the argument and then gives the usage text.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Unknown argument \"--frobnicate\"\nusage: vyrk7340")))
        << qPrintable(error);
}

TEST(ShellArguments, TheLinkOptionsAndTheirValues)
{
    struct Case {
        QStringList args;
        bool ok;
        std::optional<std::uint16_t> port;
        const char* address;
        const char* serial;
    };
    // Each row gives the arguments, whether they parse, and the port, address and serial device
    // expected. The port is stored only when one is given. The address comes only from the
    // address:port form. Failures include a missing value, 65536, which does not fit in 16 bits, a
    // non-number, an empty address before the colon and an empty serial device.
    const Case cases[] = {
        {{"--tcp-port", "10860"}, true, 10860, "", ""},
        {{"--tcp-port=127.0.0.1:0"}, true, 0, "127.0.0.1", ""},
        {{"--serial", "/dev/pts/3", "--tcp-port", "65535"}, true, 65535, "", "/dev/pts/3"},
        {{"--serial=/dev/ttyGS0"}, true, std::nullopt, "", "/dev/ttyGS0"},
        {{"--tcp-port"}, false, std::nullopt, "", ""},
        {{"--tcp-port", "65536"}, false, std::nullopt, "", ""},
        {{"--tcp-port", "port"}, false, std::nullopt, "", ""},
        {{"--tcp-port", ":80"}, false, std::nullopt, "", ""},
        {{"--serial="}, false, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        ShellOptions options;
        QString error;
        EXPECT_EQ(ParseShellArguments(c.args, options, &error), c.ok) << qPrintable(c.args.join(' '));
        // Every refusal includes the usage text, whichever argument was wrong.
        if (!c.ok) {
            EXPECT_TRUE(error.contains(QLatin1String("usage: vyrk7340"))) << qPrintable(error);
            continue;
        }
        EXPECT_EQ(options.tcpPort, c.port) << qPrintable(c.args.join(' '));
        EXPECT_EQ(options.tcpAddress, QLatin1String(c.address));
        EXPECT_EQ(options.serialDevice, QLatin1String(c.serial));
    }
}

// --- The start-up sequence ---

struct StartCase {
    // Case label. The variant file is written only when this is not null. The remaining fields are
    // the board variant, beep flag, database file name and splash state expected after start-up.
    const char* what;
    QByteArray variantFile; // null: none
    std::uint16_t boardVariant;
    std::uint8_t beep;
    const char* database;
    bool splash;
};

// Parameterised over the variant file so the same start-up runs under the fixture's program
// folder.
class StartUpTest : public ShellTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpTest, ReadsTheVariantFileShowsTheSplashOrNotAndRunsTheMainDialog)
{
    const StartCase& c = GetParam();
    if (!c.variantFile.isNull())
        writeHomeFile(QString::fromLatin1(kVariantFileName), c.variantFile);
    // The name file is written so start-up finds a product name.
    writeHomeFile(QStringLiteral("Name.txt"), "VYRK-7340\r\n");
    // The dialog's own timers run here: the battery shows full and no box waits for an answer.
    for (int i = 0; i < CBatteryMonitor::kRingSize; ++i)
        CBatteryMonitor::GetInstance().GetBatteryLevel();
    // Records every message box instead of waiting for an answer, so a box that appears fails the
    // test rather than blocking it.
    MessageBoxRecorder boxes;
    CTesterApp app;
    // The power-off sequence ends the program by closing the main dialog, which makes InitInstance
    // return.
    app.SetEndProgram([] {
        if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
            main->EndDialog(0);
    });
    // The test system is built once the GPIO lines are set up, before the main dialog.
    int testSystemStarts = 0;
    bool testSystemAfterGpio = false;
    // The GPIO configuration register must already have pins 14 and 15 in function 2, with no main
    // window yet, when the test system is started.
    app.SetTestSystemStart([&] {
        ++testSystemStarts;
        testSystemAfterGpio =
            GetMainWnd() == nullptr && (qv::board().gpio().read32(0x40) & 0xF0000000) == 0xA0000000;
    });
    bool splashAtStart = false;
    qint64 splashMs = -1;
    bool mainShown = false;
    QElapsedTimer started;
    started.start();
    // Looks once the main dialog's loop runs (the splash lets events run while
    // it waits to be painted, before the main dialog exists).
    QTimer mainLoop;
    // Polls every 5 ms until the main dialog is the active modal widget, so the check runs inside
    // the dialog's own loop and not during the splash.
    QObject::connect(&mainLoop, &QTimer::timeout, [&] {
        auto* main = dynamic_cast<CMainDlg*>(GetMainWnd());
        if (!main || QApplication::activeModalWidget() != main)
            return;
        mainLoop.stop();
        mainShown = main->isVisible() && main->TopIndex() == 0;
        splashAtStart = OpenMessageWnd() != nullptr;
        // The splash's lifetime is measured from before InitInstance, and the wait is given up
        // after 5 s.
        if (splashAtStart && c.splash && QTest::qWaitFor([] { return OpenMessageWnd() == nullptr; }, 5000))
            splashMs = started.elapsed();
        // The power-off message ends the run, so InitInstance returns once the checks are done.
        qv::postMessage(main, g_powerOffMessage);
    });
    mainLoop.start(5);
    EXPECT_EQ(app.InitInstance(), 0);

    EXPECT_TRUE(mainShown);
    EXPECT_EQ(testSystemStarts, 1);
    EXPECT_TRUE(testSystemAfterGpio);
    EXPECT_TRUE(boxes.shown.empty());
    // The variant file sets the board variant and the beep flag, and any variant file switches the
    // database to the _4870 name.
    EXPECT_EQ(g_boardVariant, c.boardVariant);
    EXPECT_EQ(g_beepOnError, c.beep);
    EXPECT_EQ(g_databaseFileName, QLatin1String(c.database));
    EXPECT_TRUE(QFileInfo::exists(qv::homePath(g_databaseFileName)));
    EXPECT_EQ(splashAtStart, c.splash);
    if (c.splash) {
        // 1900 leaves 100 ms of slack below the splash's 2000 ms.
        EXPECT_GE(splashMs, 1900) << "the splash stays 2000 ms";
    }
    EXPECT_TRUE(app.PoweredOff());
    EXPECT_EQ(GetMainWnd(), nullptr) << "the main dialog is gone when InitInstance returns";
    // The board the settings chose was set up: pins 14 and 15 in function 2.
    EXPECT_EQ(qv::board().gpio().read32(0x40) & 0xF0000000, 0xA0000000);
    // Frees the splash if it is still open. Deleting a null pointer does nothing.
    delete OpenMessageWnd();
}

// The first two bytes of the variant file, low byte first, give the board variant, and a third
// byte gives the beep flag. "01 00 01" gives variant 1 with beep, and "02 00" gives variant 2
// without beep. With no file, the variant is 0, DATABASE.DB is used and the splash shows.
INSTANTIATE_TEST_SUITE_P(Variants, StartUpTest,
                         ::testing::Values(StartCase{"board 1, beep", QByteArray("\x01\x00\x01", 3), 1, 1,
                                                     "DATABASE_4870.DB", false},
                                           StartCase{"two bytes", QByteArray("\x02\x00", 2), 2, 0,
                                                     "DATABASE_4870.DB", false},
                                           StartCase{"no file", QByteArray(), 0, 0, "DATABASE.DB", true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- The program itself ---

TEST(Program, StartsOffscreenAndEndsThroughThePowerOffSequenceOnSigterm)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess p;
    // Runs the built program with the offscreen platform and an empty temporary program folder.
    p.setProgram(QStringLiteral(QV_BINARY_DIR "/bin/vyrk7340"));
    p.setArguments(
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--home"), home.path()});
    p.start();
    ASSERT_TRUE(p.waitForStarted(10000));
    // The database is put in place after the power key is watched and before
    // the main dialog runs; a signal that comes before the loop waits for it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(home.filePath(QStringLiteral("DATABASE.DB"))); }, 20000));
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000)) << "the power-off sequence ends the program";
    // A normal exit with code 0 shows SIGTERM went through the power-off sequence and did not kill
    // the process.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    const QByteArray said = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << said.constData();
    // The empty folder has no control-ID file, so the program reports variant 0 on standard error.
    EXPECT_TRUE(said.contains("ControlID.txt: no control-ID file, device variant 0 is assumed"))
        << said.constData();
}

TEST(Program, ALinkOfTheCommandLineThatCannotStartEndsItWith2)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess p;
    // The TCP link on loopback port 0 could start, but the serial device cannot be opened. The
    // program must then exit with 2 and start neither link.
    p.start(QStringLiteral(QV_BINARY_DIR "/bin/vyrk7340"),
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--home"), home.path(),
             QStringLiteral("--tcp-port"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--serial"),
             QStringLiteral("/nonexistent/tty")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    const QByteArray said = p.readAllStandardError();
    EXPECT_TRUE(said.contains("/nonexistent/tty")) << said.constData();
    EXPECT_FALSE(p.readAllStandardOutput().contains("serves the PC link")) << "neither link runs";
}

TEST(Program, ARefusedBoardIniEndsItWithoutAScreenWithTheReasonOnTheConsole)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile ini(home.filePath(QStringLiteral("Board.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // One unknown key and one value out of range: the unknown key is only warned about, and the
    // bad value refuses the board.
    ini.write("[Simulator]\r\nLineACodeError=10\r\nFpga904=256\r\n");
    ini.close();
    QProcess p;
    p.start(
        QStringLiteral(QV_BINARY_DIR "/bin/vyrk7340"),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--home"), home.path()});
    // The offscreen platform has no one to answer a message box, so finishing at all shows the
    // refusal goes to the console only.
    ASSERT_TRUE(p.waitForFinished(60000)) << "no box waits for an answer nobody can give";
    const QByteArray said = p.readAllStandardError();
    // A refused Board.ini ends the program with 1, unlike a command-line error, which gives 2.
    EXPECT_EQ(p.exitCode(), 1) << said.constData();
    EXPECT_TRUE(said.contains("Board.ini: [Simulator] Fpga904 is not a number in range: \"256\""))
        << said.constData();
    EXPECT_TRUE(said.contains("Board.ini: [Simulator] LineACodeError is not a setting of the board; ignored"))
        << said.constData();
}

TEST(Program, RefusesAnUnknownArgument)
{
    QProcess p;
    // No --home is given, since the argument is refused with 2 before the program folder is used.
    p.start(QStringLiteral(QV_BINARY_DIR "/bin/vyrk7340"),
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("Unknown argument \"--bogus\""));
}

} // namespace
