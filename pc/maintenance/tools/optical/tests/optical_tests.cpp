// The optical power meter's record upload, thresholds, calibration and
// record deletion against a scripted meter on a pseudo-terminal pair, on the
// virtual clock, and the two windows offscreen.
#include "DataFunc.h"
#include "bootloader_fake.h"
#include "forms_fixture.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "serial_ports.h"
#include "sql_query.h"
#include "u_USB.h"
#include "u_optical_adjust.h"
#include "u_ray_upload.h"
#include "u_set_adjust.h"
#include "u_upload_ray_result.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

using bootfake::FakeBootLoader;
using linktest::hex;
using linktest::spaced;
using transfertest::ClockDriver;
using transfertest::SerialReply;

namespace {

// Serial port number mapped to the meter's pseudo-terminal in SetUp; ComPortNo is set to it, so
// opening that port reaches the scripted meter.
constexpr int kCom = 5;

// A meter holding `total` records; record k carries index k and the name k + 1.
struct MeterStore {
    // Returned after the command in the reply to command 3. Tests set it to 45 while MachineType
    // stays 42 to make the models disagree.
    std::uint8_t model = 42;
    // Sent big-endian in the reply to command 32, so 300 goes out as 01 2C.
    int total = 3;
    // Requests (in order of arrival, from 0) that get no answer.
    std::set<int> silentAt;
    // Requests answered by a frame with a wrong checksum.
    std::set<int> badAt;
    // Answers a record request with this index in place of the one asked for.
    std::function<int(int asked)> indexOf = [](int asked) { return asked; };
    // Counts every request, including short and silent ones, so the positions in silentAt and
    // badAt count from the first frame received. Tests reset it to 0 before reusing those sets for
    // a new upload.
    int requests = 0;

    // Builds a 40-byte record: the name (index + 1) as four little-endian bytes, six bytes whose
    // last two follow the index, six fixed bytes, then 24 bytes of 0x11. For index 75 the name
    // bytes are 4C 00 00 00 and the two varying bytes are 1 and 15 (75 / 60 % 60 and 75 % 60).
    static QByteArray Record(int index)
    {
        QByteArray r;
        const std::uint32_t name = std::uint32_t(index) + 1;
        for (int i = 0; i < 4; ++i)
            r.append(char((name >> (8 * i)) & 0xFF));
        const std::uint8_t start[6] = {24, 5, 7, 8, std::uint8_t(index / 60 % 60), std::uint8_t(index % 60)};
        for (std::uint8_t b : start)
            r.append(char(b));
        r.append(char(24)).append(char(5)).append(char(7)).append(char(9)).append(char(0)).append(char(0));
        r.append(QByteArray(24, char(0x11)));
        return r;
    }

    // Takes the request as its logical frame, where byte 6 is the command and bytes 7-8 a
    // big-endian record index. It returns the reply: the command echoed, followed by that
    // command's data. An empty result leaves the request unanswered.
    QByteArray Answer(const QByteArray& logical)
    {
        // Numbered before any check, so a too-short frame still uses up a position.
        const int n = requests++;
        if (logical.size() < 7 || silentAt.count(n))
            return {};
        const auto command = std::uint8_t(logical[6]);
        QByteArray body(1, char(command));
        switch (command) {
        case 3:
            body.append(char(model));
            break;
        case 4:
            body.append(char(0x17));
            break;
        case 32:
            body.append(char(total >> 8)).append(char(total & 0xFF));
            break;
        case 50: {
            // indexOf may replace the asked index. The reply then carries the replaced index, and
            // the upload takes its next request from that.
            const int index = indexOf(std::uint8_t(logical[7]) * 256 + std::uint8_t(logical[8]));
            body.append(char(index >> 8)).append(char(index & 0xFF)).append(Record(index));
            break;
        }
        default:
            break; // 51..55: the command alone
        }
        // The second argument chooses a correct checksum, so requests listed in badAt get a frame
        // that fails the check.
        return SerialReply(body, !badAt.count(n));
    }
};

// Fixture shared by the tests here: puts the link globals into a connected state for model 42 on
// protocol 32, scripts the fake meter from store and points port kCom at the meter's terminal.
// TearDown undoes each step, so later tests start from the reset link state.
class OpticalTest : public FormsTest {
  protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        LanguageName = QStringLiteral("RUSSIAN");
        ResetLinkState();
        MachineType = 42;
        ProtocolType = 32;
        LinkState = 1;
        ConnectType = 0;
        // Stops the test if the pseudo-terminal pair could not be opened, before any port table
        // points at it.
        ASSERT_TRUE(meter.ok());
        // The script captures this, so it reads store as the test changes it. Tests that replace
        // the script install this same lambda again to return to the store.
        meter.SetScript([this](const QByteArray& logical) { return store.Answer(logical); });
        qv::setSerialPortTable(std::map<int, QString>{{kCom, meter.Path()}});
        ComPortNo = kCom;
    }
    void TearDown() override
    {
        // Clears any main-window callbacks a test installed; their lambdas capture that test's
        // locals.
        MainWindowCommands() = {};
        qv::setSerialPortTable(std::nullopt);
        ResetLinkState();
        LanguageName.clear();
        FormsTest::TearDown();
    }
    // Counts a table's rows through the application's database connection, to see how many records
    // an upload stored.
    int Rows(const char* table)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("select count(*) as n from ") + QLatin1String(table));
        q.open();
        return q.value(QStringLiteral("n")).toInt();
    }
    // The record indexes asked for, in order.
    std::vector<int> RecordRequests() const
    {
        std::vector<int> out;
        // Frames are the logical frames the meter received. A command 50 frame carries the asked
        // index in bytes 7-8, e.g. 01 00 for 256.
        for (const QByteArray& f : meter.frames)
            if (f.size() > 8 && std::uint8_t(f[6]) == 50)
                out.push_back(std::uint8_t(f[7]) * 256 + std::uint8_t(f[8]));
        return out;
    }
    // The texts of all message boxes shown so far, in order.
    QStringList Texts() const
    {
        QStringList out;
        for (const qv::MessageRequest& m : boxes.shown)
            out << m.text;
        return out;
    }

    // The virtual clock every wait here runs on; RunUntil advances it until its predicate holds or
    // the given virtual time runs out.
    ClockDriver driver;
    MeterStore store;
    // Declared after store, so it is destroyed first; its script refers to store.
    FakeBootLoader meter;
};

// Host that records what the upload reports: every status line and message, the last progress,
// button state and cursor, and how often the window was closed. ShowMessage always answers 1.
struct UploadHost : TRayUploadHost {
    void SetStatus(const QString& text) override { statuses << text; }
    void SetProgress(int percent) override { progress = percent; }
    void SetButtonsEnabled(bool enabled) override { buttons = enabled; }
    void SetIndicatorsEnabled(bool) override {}
    void SetCursor(Cursor c) override { cursor = c; }
    int ShowMessage(const QString& text, const QString&, unsigned) override
    {
        messages << text;
        return 1;
    }
    void CloseWindow() override { ++closes; }

    QStringList statuses;
    QStringList messages;
    // Stays -1 until the upload reports progress, so a test can tell "never set" from 0.
    int progress = -1;
    bool buttons = true;
    Cursor cursor = Cursor::Default;
    int closes = 0;
};

// Drives TRayUpload directly through UploadHost, without its window.
class RayUploadTest : public OpticalTest {
  protected:
    void SetUp() override
    {
        OpticalTest::SetUp();
        // Runs after the base SetUp, so the port table and link globals are already in place.
        upload.Configure();
    }
    void TearDown() override
    {
        // Stops the upload before the base TearDown removes the port table and resets the globals.
        upload.Stop();
        OpticalTest::TearDown();
    }
    // True when the upload stops within virtualMs of virtual time; the default allows two virtual
    // minutes.
    bool RunToIdle(int virtualMs = 120000)
    {
        return driver.RunUntil([&] { return !upload.Running(); }, virtualMs);
    }

    UploadHost host;
    // Declared after host, which it holds by reference, so host outlives it.
    TRayUpload upload{host};
};

} // namespace

// ---- Frames and checks ----------------------------------------------------------------------

TEST(OpticalFrames, ThresholdsOfTheDefaultGridAndTheMeterFrames)
{
    // Fills every cell with its column's default, row by row, as the window's grid starts out.
    QStringList cells;
    for (int row = 1; row <= kThresholdRows; ++row)
        for (int column = 1; column <= kThresholdColumns; ++column)
            cells << QString::number(ThresholdDefault(column));
    const TThresholdCheck check = CheckThresholds(cells);
    ASSERT_TRUE(check.Ok);
    // Ten rows of nine columns give one signed byte per cell.
    ASSERT_EQ(check.Data.size(), 90);
    // The defaults 10, -20, -40 and 25 as signed bytes are 0A, EC, D8 and 19, so each row reads
    // the same nine bytes.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(spaced(check.Data.mid(row * 9, 9)), "0A EC D8 0A EC D8 19 EC D8") << row;

    // The frame is 7 header bytes, 90 data bytes, the checksum and FE. In the header, 00 2A is
    // model 42 and 00 5B is 91: the command byte plus 90 data bytes.
    const QByteArray frame = OpticalFrame(kSetThresholds, 42, check.Data);
    ASSERT_EQ(frame.size(), 99);
    EXPECT_EQ(spaced(frame.left(7)), "FD FF 00 2A 00 5B 33");
    EXPECT_EQ(frame.mid(7, 90), check.Data);
    EXPECT_EQ(std::uint8_t(frame[98]), 0xFE);
    EXPECT_TRUE(TMscomm_global::CheckFrame(reinterpret_cast<const std::uint8_t*>(frame.constData()), 99));
    // The wire form keeps FD FF and FE and splits each of the other 96 bytes in two, so 99 bytes
    // become 195.
    EXPECT_EQ(OpticalWire(frame).size(), 2 * 99 - 3);

    // The delete frame for model 42 is FD FF 00 2A 00 01 37 61 FE. Its six middle bytes split into
    // the twelve shown, giving 15 wire bytes.
    EXPECT_EQ(spaced(OpticalWire(OpticalFrame(kDeleteRecords, 42, {}))),
              "FD FF 00 00 02 0A 00 00 00 01 03 07 06 01 FE");
    // An image keeps FF in the model bytes, the data and the checksum; 00 05 counts the command
    // and four data bytes.
    EXPECT_EQ(spaced(OpticalCommandImage(kCalibrate1490)), "FD FF FF FF 00 05 35 FF FF FF FF FF FE");
    // 50 has no image in the table, so it yields nothing.
    EXPECT_TRUE(OpticalCommandImage(50).isEmpty());
    // A calibration frame has room for four data bytes only, so five are refused.
    EXPECT_TRUE(OpticalFrame(kCalibrate1310, 42, QByteArray(5, 'x')).isEmpty());
}

TEST(OpticalFrames, GridCellsOutsideTheirColumnAreRefused)
{
    // Each case puts one value into row 5 of an all-zero grid. Both ends of each column's range
    // pass, and one step beyond either end fails with that column's range text.
    struct Case {
        int column;
        QString text;
        QString message; // empty: accepted
        bool lineFeed;
    } const cases[] = {
        {1, "-40", "", false},
        {6, "10", "", false},
        {7, "25", "", false},
        {9, "-40", "", false},
        {1, "-41", "输入参数范围[-40, 10]", false},
        {3, "11", "输入参数范围[-40, 10]", false},
        {6, "11", "输入参数范围[-40, 10]", false},
        {7, "26", "输入参数范围[-40, 25]", false},
        {9, "-41", "输入参数范围[-40, 25]", false},
        {2, "1.5", "请输入数字", true},
        {8, "", "请输入数字", true},
        {4, "abc", "请输入数字", true},
    };
    for (const Case& c : cases) {
        QStringList cells;
        for (int i = 0; i < 90; ++i)
            cells << QStringLiteral("0");
        // Cells are row-major, nine to a row, so row 5 starts at index 36.
        cells[4 * 9 + c.column - 1] = c.text; // row 5
        const TThresholdCheck check = CheckThresholds(cells);
        EXPECT_EQ(check.Ok, c.message.isEmpty()) << c.column << " " << c.text.toStdString();
        EXPECT_EQ(check.Message, c.message) << c.column << " " << c.text.toStdString();
        if (!check.Ok) {
            EXPECT_EQ(check.Row, 5);
            EXPECT_EQ(check.Column, c.column);
            // Only a value that is not a number sets NotANumber; in the window such a cell ends up
            // holding a line feed, as BadInputNeverReachesTheMeter shows.
            EXPECT_EQ(check.NotANumber, c.lineFeed);
        } else {
            // An accepted value is stored as a signed byte, so -40 reads back as -40.
            EXPECT_EQ(std::int8_t(check.Data[4 * 9 + c.column - 1]), c.text.toInt());
        }
    }
}

TEST(OpticalFrames, CalibrationValues)
{
    // An accepted value becomes the four little-endian bytes of a float: -12.5 is 0xC1480000, sent
    // as 00 00 48 C1. Only wavelength 2 allows up to 25.
    struct Case {
        QString text;
        int wavelength;
        const char* bytes; // empty: refused
        QString message;
        bool clears;
    } const cases[] = {
        {"-12.5", 0, "00 00 48 C1", "", false},
        {"10", 1, "00 00 20 41", "", false},
        {"25.00", 2, "00 00 C8 41", "", false},
        {"-40", 2, "00 00 20 C2", "", false},
        {"-40.000", 0, "", "输入参数范围[-40.00, 10.00]", false},
        {"10.01", 1, "", "输入参数范围[-40.00, 10.00]", false},
        {"25.5", 2, "", "输入参数范围[-40.00, 25.00]", false},
        {"-41", 2, "", "输入参数范围[-40.00, 25.00]", false},
        {"", 0, "", "请输入数字", true},
        {"1,5", 0, "", "请输入数字", true},
        {"nan", 2, "", "请输入数字", true},
    };
    for (const Case& c : cases) {
        // "-40.000" is in range but has seven characters, over the six allowed, so it gets the
        // range message. Only values that are not numbers ask for the edit to be cleared.
        const TCalibrationCheck check = CheckCalibration(c.text, c.wavelength);
        EXPECT_EQ(spaced(check.Data), QString::fromLatin1(c.bytes)) << c.text.toStdString();
        EXPECT_EQ(check.Ok, c.message.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(check.Message, c.message) << c.text.toStdString();
        EXPECT_EQ(check.ClearEdit, c.clears) << c.text.toStdString();
    }
}

// ---- Upload ---------------------------------------------------------------------------------

TEST_F(RayUploadTest, ThreeHundredRecordsPassIndex255)
{
    // 300 records need indexes above 255, so the high byte of the asked index has to move from 00
    // to 01.
    store.total = 300;
    upload.Start();
    // Ten virtual minutes cover the 303 request-reply rounds.
    ASSERT_TRUE(RunToIdle(600000));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    std::vector<int> expected(300);
    for (int i = 0; i < 300; ++i)
        expected[std::size_t(i)] = i;
    EXPECT_EQ(RecordRequests(), expected);
    // The first three frames are commands 3, 4 and 32, so record k is frame 3 + k. Index 256 goes
    // out as 01 00 after command 0x32.
    EXPECT_EQ(spaced(meter.frames[3 + 256].mid(6, 3)), "32 01 00");
    EXPECT_EQ(Rows("Detail_QV5610_Struct"), 300);
    EXPECT_EQ(Rows("Master_Result"), 300);
    EXPECT_EQ(host.statuses.last(), "Все отчеты получены, обработка успешно завершена!");
    EXPECT_EQ(host.progress, 100);
    EXPECT_TRUE(host.buttons);
    // No resend timer is left running after a complete upload.
    EXPECT_FALSE(upload.timer_com_resend.isActive());
}

TEST_F(RayUploadTest, TheNextIndexFollowsTheReplyAndSmallStoresEnd)
{
    // With jump, the reply for index 0 carries 7, so the next request asks for 8. The upload still
    // stops after total records, here 3.
    struct Case {
        int total;
        bool jump; // the first record reply carries index 7
        std::vector<int> requests;
        int rows;
        QString message;
    } const cases[] = {
        {1, false, {0}, 1, ""},
        {3, true, {0, 8, 9}, 3, ""},
        {0, false, {}, 0, "В памяти приборов не сохранено отчетов о тестах!"},
    };
    for (const Case& c : cases) {
        // Each case starts from empty result tables, so Rows counts only this upload.
        dm.cnnQuorvanePro.execScript(
            QStringLiteral("delete from Detail_QV5610_Struct; delete from Master_Result;"));
        meter.frames.clear();
        host.messages.clear();
        store.total = c.total;
        // Captures jump by value, so the lambda keeps no reference into the loop's case.
        store.indexOf = [jump = c.jump](int asked) { return jump && asked == 0 ? 7 : asked; };
        upload.Start();
        ASSERT_TRUE(RunToIdle()) << c.total;
        EXPECT_EQ(RecordRequests(), c.requests) << c.total;
        EXPECT_EQ(Rows("Detail_QV5610_Struct"), c.rows) << c.total;
        EXPECT_EQ(host.messages.join('|'), c.message) << c.total;
        EXPECT_TRUE(host.buttons);
    }
    // Frames were cleared per case, so these are the last case's: even with no records stored, the
    // upload began with command 3.
    EXPECT_EQ(meter.Commands().front(), 3);
}

TEST_F(RayUploadTest, ThreeBadFramesEndTheUploadAndTheNextStartsAfresh)
{
    store.badAt = {0, 1, 2}; // identify, then its two resends
    upload.Start();
    ASSERT_TRUE(RunToIdle());
    const QString text =
        "Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!";
    EXPECT_EQ(host.messages, QStringList{text});
    EXPECT_EQ(host.statuses.last(), text);
    EXPECT_TRUE(host.buttons);
    // Only the first request and its two resends went out; the third bad frame in a row ended the
    // upload.
    const std::size_t sent = meter.frames.size();
    EXPECT_EQ(sent, 3u);
    // A predicate that never holds lets 20 virtual seconds pass, long enough for any resend timer
    // to fire.
    driver.RunUntil([] { return false; }, 20000);
    EXPECT_EQ(meter.frames.size(), sent) << "nothing more is sent";

    // A new upload survives its first bad frame: the request goes again.
    store.requests = 0;
    // With requests back at 0, only the new upload's first request gets a bad frame. It is resent,
    // and all three records are stored.
    store.badAt = {0};
    host.messages.clear();
    upload.Start();
    ASSERT_TRUE(RunToIdle());
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    EXPECT_EQ(Rows("Detail_QV5610_Struct"), 3);
}

TEST_F(RayUploadTest, ALostRecordReplyIsResentThenTheSilentMeterIsReported)
{
    // Nine records, so the record requests run through indexes 0 to 8.
    store.total = 9;
    // Requests 0-2 are 3, 4 and 32; 7 is the fifth record request, whose
    // resend is answered; from the ninth record request on the meter is silent.
    store.silentAt = {7};
    // Arrival 12 is the first request for index 8, so it and every resend after it go unanswered.
    for (int n = 12; n < 40; ++n)
        store.silentAt.insert(n);
    upload.Start();
    ASSERT_TRUE(RunToIdle());
    // Index 4 appears twice (lost reply, then a resend) and index 8 four times (the request and
    // three resends) before the upload gives up.
    EXPECT_EQ(RecordRequests(), (std::vector<int>{0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 8, 8}));
    EXPECT_EQ(host.messages, QStringList{"Прибор не отвечает!"});
    EXPECT_EQ(host.statuses.last(), "Прибор не отвечает!");
    EXPECT_TRUE(host.statuses.contains("Отправка3раз направлен запрос на анализатор!"));
    // Records 0 to 7 arrived before the meter fell silent, and the failure keeps them.
    EXPECT_EQ(Rows("Detail_QV5610_Struct"), 8) << "the records before stay";
    EXPECT_TRUE(host.buttons);
    // The port is closed once the upload gives up.
    EXPECT_FALSE(upload.MSCom_upload.isOpen());
}

TEST_F(RayUploadTest, ErrorReplyAndAnotherModelEndTheUpload)
{
    // Every request is answered with the body 01 02 instead of its command's echo.
    meter.SetScript([](const QByteArray&) { return SerialReply(hex("01 02")); });
    upload.Start();
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(boxes.shown.size(), 1u) << "the meter's error is shown";
    EXPECT_EQ(host.statuses.last(), "Ошибка при приеме данных, отправлен запрос на повторную посылку!");
    EXPECT_TRUE(host.buttons);
    EXPECT_FALSE(upload.timer_com_resend.isActive());
    // A late reply after the end starts nothing again.
    meter.Send(SerialReply(hex("04 17")));
    // After six virtual seconds only the single command 3 has ever been sent, so the late 04 17
    // reply did not restart the ended upload.
    driver.RunUntil([] { return false; }, 6000);
    EXPECT_EQ(meter.Commands(), std::vector<int>{3});
    EXPECT_FALSE(upload.timer_com_resend.isActive());

    meter.frames.clear();
    // The meter now reports model 45 while MachineType is still 42. The upload stops after command
    // 3 with a message.
    store.model = 45;
    meter.SetScript([this](const QByteArray& logical) { return store.Answer(logical); });
    upload.Start();
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(host.messages,
              QStringList{"Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!"});
    EXPECT_EQ(meter.Commands(), std::vector<int>{3});
}

TEST_F(RayUploadTest, AnIncompleteReplyKeepsTheRequestTimed)
{
    // A single record keeps the run short.
    store.total = 1;
    // The first version request gets half a reply after 3000 ms and never
    // the rest; the timer it re-armed sends the request again.
    ClockTimer half;
    // Fires 3000 virtual ms after the first version request.
    half.setInterval(3000);
    int versions = 0;
    // Only the first command 4 is held back; every other request, including the resent command 4,
    // gets store's normal answer.
    meter.SetScript([&](const QByteArray& logical) {
        const QByteArray reply = store.Answer(logical);
        if (std::uint8_t(logical[6]) != 4 || ++versions > 1)
            return reply;
        // The lambda captures half, meter and versions by reference, and RunToIdle finishes while
        // they still live.
        QObject::connect(&half, &ClockTimer::timeout, &meter, [&, piece = reply.left(5)] {
            half.stop();
            meter.Send(piece);
        });
        half.start();
        // Returning nothing leaves the request unanswered until half fires.
        return QByteArray();
    });
    upload.Start();
    ASSERT_TRUE(RunToIdle());
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    // Command 4 appears twice because the five bytes did not complete a frame, so the request
    // timed out again and was resent.
    EXPECT_EQ(meter.Commands(), (std::vector<int>{3, 4, 4, 32, 50}));
    EXPECT_EQ(Rows("Detail_QV5610_Struct"), 1);
}

// ---- Thresholds, calibration, deletion ------------------------------------------------------

namespace {
// Builds the threshold and calibration window against a fake device list holding the meter's
// terminal and one USB device, and waits on the virtual clock for message boxes.
class SetAdjustTest : public OpticalTest {
  protected:
    std::unique_ptr<Tfrm_set_adjust> Window()
    {
        auto devices = std::make_unique<qv::FakeDeviceSource>();
        // The window owns the device source; fake keeps a pointer to it so tests can remove
        // devices while the window lives.
        fake = devices.get();
        fake->add(qv::DeviceKind::SerialPort, meter.Path());
        fake->add(qv::DeviceKind::UsbDevice, QStringLiteral("1-1.2"));
        return std::make_unique<Tfrm_set_adjust>(nullptr, std::move(devices));
    }
    bool Reply(int count = 1)
    {
        // Waits up to ten virtual seconds for at least count message boxes in all; each finished
        // exchange with the meter ends in one.
        return driver.RunUntil([&] { return int(boxes.shown.size()) >= count; }, 10000);
    }
    qv::FakeDeviceSource* fake = nullptr;
};
} // namespace

TEST_F(SetAdjustTest, ThresholdsCalibrationAndDeletionReachTheMeter)
{
    auto w = Window();
    w->show();
    EXPECT_EQ(w->windowTitle(), "阈值设置和校准");
    EXPECT_EQ(w->StringGrid_adjust->item(0, 7)->text(), "1550nm通过[-40,25]");
    // The whole grid shows without scrolling, the 1550 nm columns at its right included.
    QApplication::processEvents();
    const QTableWidget& grid = *w->StringGrid_adjust;
    // Row 0 holds the headers, so (kThresholdRows, kThresholdColumns) is the last data cell.
    const QRect lastCell = grid.visualRect(grid.model()->index(kThresholdRows, kThresholdColumns));
    EXPECT_TRUE(grid.viewport()->rect().contains(lastCell))
        << lastCell.right() << " " << grid.viewport()->width();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    // The grid still holds its defaults, so this frame carries the same data as the default grid
    // in the frame test.
    w->btn_threshold->click();
    ASSERT_TRUE(Reply());
    ASSERT_EQ(meter.frames.size(), 1u);
    EXPECT_EQ(meter.frames[0].size(), 99);
    EXPECT_EQ(spaced(meter.frames[0].mid(2, 5)), "00 2A 00 5B 33");
    // Bytes 88 to 96 hold the tenth row.
    EXPECT_EQ(spaced(meter.frames[0].mid(7 + 81, 9)), "0A EC D8 0A EC D8 19 EC D8");
    EXPECT_EQ(boxes.shown[0].text, "设置成功");

    w->edt_1310->setText(QStringLiteral("-12.5"));
    w->btn_1310->click();
    ASSERT_TRUE(Reply(2));
    // Command byte 34, then -12.5 as a little-endian float.
    EXPECT_EQ(spaced(meter.frames[1].mid(6, 5)), "34 00 00 48 C1");
    EXPECT_EQ(boxes.shown[1].text, "设置成功");

    // Deletion only after OK.
    boxes.answers = {qv::IdCancel};
    // The Cancel answer means this click sends nothing; the 200 virtual ms that follow confirm it.
    w->btn_delete->click();
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[2].text, "是否要删除仪表中的所有记录？");
    EXPECT_EQ(boxes.shown[2].caption, "Подсказка");
    EXPECT_EQ(boxes.shown[2].buttons, qv::MsgButtons::OkCancel);
    driver.RunUntil([] { return false; }, 200);
    EXPECT_EQ(meter.frames.size(), 2u);
    w->btn_delete->click();
    // Five boxes: the threshold and calibration results, the cancelled question, the second
    // question and the delete result.
    ASSERT_TRUE(Reply(5));
    ASSERT_EQ(meter.frames.size(), 3u);
    // The nine-byte delete frame goes out as 15 wire bytes (2 × 9 − 3).
    EXPECT_EQ(meter.wireSizes[2], 15);
    EXPECT_EQ(spaced(meter.frames[2]), "FD FF 00 2A 00 01 37 61 FE");
    EXPECT_EQ(boxes.shown[4].text, "删除成功");
}

TEST_F(SetAdjustTest, BadInputNeverReachesTheMeter)
{
    auto w = Window();
    // "1.5" is not a whole number, so the threshold check refuses the grid.
    w->StringGrid_adjust->item(3, 2)->setText(QStringLiteral("1.5"));
    w->btn_threshold->click();
    w->edt_1550->setText(QStringLiteral("abc"));
    w->btn_1550->click();
    w->edt_1490->setText(QStringLiteral("-40.000"));
    w->btn_1490->click();
    EXPECT_EQ(Texts(), (QStringList{"请输入数字", "请输入数字", "输入参数范围[-40.00, 10.00]"}));
    // The refused grid cell now holds a line feed and the 1550 edit is cleared, while the range
    // refusal leaves the 1490 text as typed.
    EXPECT_EQ(w->StringGrid_adjust->item(3, 2)->text(), QString(QChar(10)));
    EXPECT_TRUE(w->edt_1550->text().isEmpty());
    EXPECT_EQ(w->edt_1490->text(), "-40.000");
    driver.RunUntil([] { return false; }, 200);
    // None of the three refused inputs sent a frame.
    EXPECT_TRUE(meter.frames.empty());
}

TEST_F(SetAdjustTest, Model45CalibratesOnly)
{
    // Set before the window is built; its controls are checked straight after construction.
    MachineType = 45;
    auto w = Window();
    EXPECT_FALSE(w->StringGrid_adjust->isEnabled());
    EXPECT_FALSE(w->btn_threshold->isEnabled());
    EXPECT_FALSE(w->btn_delete->isEnabled());
    EXPECT_TRUE(w->btn_1310->isEnabled());
    w->edt_1550->setText(QStringLiteral("25"));
    w->btn_1550->click();
    ASSERT_TRUE(Reply());
    // 00 2D is model 45, 00 05 the command plus four data bytes, 36 the command, then 25.0 as a
    // float.
    EXPECT_EQ(spaced(meter.frames[0].mid(2, 9)), "00 2D 00 05 36 00 00 C8 41");
}

TEST_F(SetAdjustTest, ASilentMeterGetsThreeResendsInEveryRequest)
{
    // An empty script leaves every request unanswered.
    meter.SetScript({});
    auto w = Window();
    std::vector<qint64> at;
    for (int request = 0; request < 2; ++request) {
        const std::size_t before = meter.frames.size();
        w->edt_1310->setText(QStringLiteral("1"));
        // Time comes from the virtual clock, so the bounds below count timer periods, not wall
        // time.
        const qint64 start = driver.Clock().monotonicMs();
        w->btn_1310->click();
        ASSERT_TRUE(Reply(request + 1));
        EXPECT_EQ(boxes.shown.back().text, "Прибор не отвечает!");
        EXPECT_EQ(boxes.shown.back().caption, "Подсказка");
        // The request plus three resends.
        EXPECT_EQ(meter.frames.size() - before, 4u) << "request " << request;
        const qint64 took = driver.Clock().monotonicMs() - start;
        // The box comes after four resend periods plus at most a small margin.
        EXPECT_GE(took, 4000);
        EXPECT_LT(took, 4200);
        EXPECT_FALSE(w->Exchange.MSCom_adjust.isOpen());
    }
    // A frame that fails the check keeps the request timed.
    store.badAt = {0};
    // Counting restarts, so badAt's 0 is this click's first request. The bad frame keeps the
    // request timed, the resend is answered, and two requests arrive in all.
    store.requests = 0;
    meter.SetScript([this](const QByteArray& logical) { return store.Answer(logical); });
    w->btn_1310->click();
    ASSERT_TRUE(Reply(3));
    EXPECT_EQ(boxes.shown.back().text, "设置成功");
    EXPECT_EQ(store.requests, 2);
}

TEST_F(SetAdjustTest, OnlyTheRemovalOfThePortInUseClosesTheWindow)
{
    std::vector<QString> calls;
    // Each callback logs its call, so the order of the main-window changes can be checked.
    MainWindowCommands().SetUploadEnabled = [&](bool on) {
        calls.push_back(on ? "upload on" : "upload off");
    };
    MainWindowCommands().SetUpdateCommandEnabled = [&](bool on) {
        calls.push_back(on ? "update on" : "update off");
    };
    MainWindowCommands().SetAdjustMenuVisible = [&](bool on) {
        calls.push_back(on ? "set shown" : "set hidden");
    };
    auto w = Window();
    w->show();
    // Removing a device other than the port in use leaves the window open and shows nothing.
    fake->remove(qv::DeviceKind::UsbDevice, QStringLiteral("1-1.2"));
    driver.RunUntil([] { return false; }, 2000);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(w->isVisible());

    const QString path = meter.Path();
    meter.pty.closeMaster(); // the adapter goes, and its device node with it
    fake->remove(qv::DeviceKind::SerialPort, path);
    // Losing the port in use shows one box, disables upload and update, hides the adjust menu in
    // that order, and closes the window.
    ASSERT_TRUE(Reply());
    EXPECT_EQ(boxes.shown[0].text, "USB порт не подключен!");
    EXPECT_EQ(boxes.shown[0].caption, "错误");
    EXPECT_EQ(boxes.shown[0].flags, 0x40010u);
    EXPECT_EQ(calls, (std::vector<QString>{"upload off", "update off", "set hidden"}));
    EXPECT_FALSE(w->isVisible());
}

// ---- The upload window ----------------------------------------------------------------------

TEST_F(OpticalTest, TheUploadWindowStoresWhatTheMeterHolds)
{
    // The fixture's meter holds three records, which the window should store.
    Tfrm_upload_ray_result w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "测试记录上传窗口");
    EXPECT_EQ(w.panel_com_state->text(), "数据处理还未开始");
    EXPECT_EQ(w.btn_Upload->text(), "上传(&U)");
    // The close button stays disabled while the upload runs and is enabled again when it ends.
    w.btn_Upload->click();
    EXPECT_FALSE(w.btn_close->isEnabled());
    ASSERT_TRUE(driver.RunUntil([&] { return !w.Upload.Running(); }));
    EXPECT_TRUE(w.btn_close->isEnabled());
    EXPECT_EQ(w.progrs_upload->value(), 100);
    EXPECT_EQ(w.panel_com_state->text(), "Все отчеты получены, обработка успешно завершена!");
    EXPECT_EQ(Rows("Detail_QV5610_Struct"), 3);
    w.btn_close->click();
    EXPECT_FALSE(w.isVisible());
    // Closing the window also closes the upload's port.
    EXPECT_FALSE(w.Upload.MSCom_upload.isOpen());
}
