// The live capture console over a pseudo-terminal as the instrument, a
// temporary database and config.ini, and the virtual clock.
#include "../../../link/tests/link_test_support.h"
#include "u_BWJST.h"

#include "DataFunc.h"
#include "IPEdit.h"
#include "serial_port.h"
#include "app_home.h"
#include "clock.h"
#include "clock_timer.h"
#include "link_globals.h"
#include "message_box.h"
#include "serial_ports.h"
#include "sql_query.h"
#include "u_dm_comm.h"
#include "u_link_config.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Gives each test a temporary home, a virtual clock, Chinese language, machine type 22, a database
// file inside the home, and an empty serial port table, then shows the console. TearDown undoes
// these and restores the globals saved in SetUp.
class CaptureConsole : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qv::setAppHome(home.path());
        qv::setClock(&clock);
        savedLanguage = LanguageName;
        LanguageName = QStringLiteral("CHINESE");
        savedMachine = MachineType;
        MachineType = 22;
        dm_comm = &dm;
        dm.openFile(home.filePath(QStringLiteral("ManageDB.db")));
        // With an empty table no port can be found, so tests that need one map a pty slave.
        qv::setSerialPortTable(std::map<int, QString>{});
        frm = std::make_unique<TBWJSTFrm>();
        frm->FormShow();
    }
    void TearDown() override
    {
        // The form is destroyed first, while the database and port table it was created with are
        // still in place.
        frm.reset();
        qv::setSerialPortTable(std::nullopt);
        dm.close();
        dm_comm = nullptr;
        MachineType = savedMachine;
        LanguageName = savedLanguage;
        qv::setClock(nullptr);
    }

    QString pane() const { return frm->edtbaoweng->toPlainText(); }
    // The SQL passed in must take a :Bianh parameter and name its count column n.
    qint64 count(const QString& sql, const QString& bianh)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro, sql);
        q.bind(QStringLiteral("Bianh"), bianh).open();
        return q.toInt(QStringLiteral("n"));
    }
    QString field(const QString& table, const QString& column, const QString& bianh)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("select %1 as v from %2 where Bianh=:Bianh").arg(column, table));
        q.bind(QStringLiteral("Bianh"), bianh).open();
        // Returns an empty string when no row has that Bianh.
        return q.eof() ? QString() : q.value(QStringLiteral("v")).toString();
    }
    void selectProtocol(const char* name)
    {
        // The protocol is set on both combo boxes, the txts_ one and the edts_ one.
        frm->txts_msg_rule_type->setCurrentText(QString::fromUtf8(name));
        frm->edts_msg_rule_type->setCurrentText(QString::fromUtf8(name));
    }

    QTemporaryDir home;
    qv::VirtualClock clock{QDateTime(QDate(2026, 3, 9), QTime(10, 0))};
    Tdm_comm dm;
    std::unique_ptr<TBWJSTFrm> frm;
    qv::MessageRecorder messages;
    QString savedLanguage;
    std::uint8_t savedMachine = 0;
};

TEST_F(CaptureConsole, FirstByteOnTheFoundPortStartsTheCapture)
{
    linktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qv::setSerialPortTable(std::map<int, QString>{{3, pty.slavePath()}});
    frm->btnplayClick();
    ASSERT_EQ(frm->CurrentPort, 3);
    ASSERT_TRUE(pty.write(QByteArray::fromHex("68")));
    ASSERT_TRUE(linktest::waitFor([&] { return frm->Receiving; }));
    EXPECT_EQ(ReadCurrentUartNum(), 3);
    // The expected Bianh is the virtual clock's date, 2026-03-09, followed by 001.
    EXPECT_EQ(frm->edtBianh->text(), QStringLiteral("20260309001"));
    EXPECT_EQ(frm->edtRecordName->text(), frm->edtBianh->text());
    EXPECT_EQ(frm->btnplay->text(), QStringLiteral("停止接收(&S)"));
    // CaptureText keeps the raw bytes as uppercase hex without spaces, while the pane shows them
    // spaced.
    EXPECT_EQ(frm->CaptureText, QStringLiteral("68"));
}

TEST_F(CaptureConsole, SyncWordsVanishOnlyFromSc1801AndN4f)
{
    const QByteArray first = QByteArray::fromHex("EB90EB");
    // Combined with first, the bytes form EB 90 repeated four times, with the pattern split across
    // two receive calls.
    const QByteArray second = QByteArray::fromHex("90EB90EB90" "71610201028D");
    for (const char* protocol : {"SC1801", "N4F", "IEC101"}) {
        // CaptureText is expected to hold only this iteration's bytes, so FormShow must start each
        // protocol from an empty capture.
        frm->FormShow();
        selectProtocol(protocol);
        frm->ReceiveBytes(first);
        frm->ReceiveBytes(second);
        const bool filtered = QString::fromUtf8(protocol) != QLatin1String("IEC101");
        // SC1801 and N4F drop the sync run from the pane, IEC101 keeps it, and CaptureText keeps
        // every byte in all three cases.
        EXPECT_EQ(pane().contains(QStringLiteral("EB 90 EB 90 EB 90")), !filtered) << protocol;
        EXPECT_EQ(frm->CaptureText, QStringLiteral("EB90EB90EB90EB9071610201028D")) << protocol;
    }
}

TEST_F(CaptureConsole, PausedDisplayCatchesUpOnResume)
{
    selectProtocol("IEC101");
    frm->ReceiveBytes(QByteArray::fromHex("6801"));
    frm->btnpauseClick();
    EXPECT_EQ(frm->btnpause->text(), QStringLiteral("继续显示(&C)"));
    frm->ReceiveBytes(QByteArray::fromHex("0203"));
    // While paused, the pane stays as it was but CaptureText still grows. After resume, the held
    // bytes appear before the new 16.
    EXPECT_EQ(pane(), QStringLiteral("68 01 "));
    EXPECT_EQ(frm->CaptureText, QStringLiteral("68010203"));
    frm->btnpauseClick();
    frm->ReceiveBytes(QByteArray::fromHex("16"));
    EXPECT_EQ(pane(), QStringLiteral("68 01 02 03 16 "));
}

TEST_F(CaptureConsole, EthernetShowsOnlyThePayloads)
{
    frm->edts_interface_type->setCurrentIndex(4);
    frm->edts_interface_typeClick();
    // The layout used here is three 7B bytes, four bytes before the payload, the payload, two
    // bytes after it, and a three-byte B7 trailer sent in a separate call.
    frm->ReceiveBytes(QByteArray::fromHex("7B7B7B" "01020304" "680400" "AABB"));
    frm->ReceiveBytes(QByteArray::fromHex("B7B7B7"));
    EXPECT_EQ(pane(), QStringLiteral("68 04 00 "));
}

TEST_F(CaptureConsole, SavingReplacesTheRecordAndBindsEveryText)
{
    // The first save has no data, so it shows one message and stores nothing.
    frm->btnsaveClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("没有要保存的信息"));

    frm->edts_interface_type->setCurrentIndex(1);
    frm->edts_interface_typeClick();
    selectProtocol("南方103");
    frm->ReceiveBytes(QByteArray::fromHex("680A"));
    const QString bianh = frm->edtBianh->text();
    // The name contains a quote, so it must reach the database bound as a parameter.
    frm->edtRecordName->setText(QStringLiteral("a'b"));
    ASSERT_TRUE(frm->btnsaveClick());
    // Saving twice must replace the record, leaving one master row and one detail row.
    ASSERT_TRUE(frm->btnsaveClick());
    const QString m = QStringLiteral("select count(*) as n from Master_Result where Bianh=:Bianh");
    const QString d = QStringLiteral("select count(*) as n from Detail_QV4750_Struct where Bianh=:Bianh");
    EXPECT_EQ(count(m, bianh), 1);
    EXPECT_EQ(count(d, bianh), 1);
    EXPECT_EQ(field(QStringLiteral("Master_Result"), QStringLiteral("record_Name"), bianh), QStringLiteral("a'b"));
    EXPECT_EQ(field(QStringLiteral("Master_Result"), QStringLiteral("Record_Label"), bianh), QStringLiteral("上传PC"));
    EXPECT_EQ(field(QStringLiteral("Master_Result"), QStringLiteral("s_function_type"), bianh),
              QStringLiteral("报文监测"));
    EXPECT_EQ(field(QStringLiteral("Master_Result"), QStringLiteral("Hardware_ver"), bianh), QStringLiteral("$BWJST"));
    EXPECT_EQ(field(QStringLiteral("Detail_QV4750_Struct"), QStringLiteral("s_msg_rule_type"), bianh),
              QStringLiteral("15"));
    EXPECT_EQ(field(QStringLiteral("Detail_QV4750_Struct"), QStringLiteral("r_msg_data"), bianh),
              QStringLiteral("680A"));

    // The Ethernet page: protocol 16 and the addresses as numbers.
    frm->edts_interface_type->setCurrentIndex(4);
    frm->cbb_RuleType->setCurrentIndex(1);
    frm->ipdtower->setIPAddress(QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(frm->btnsaveClick());
    EXPECT_EQ(field(QStringLiteral("Detail_QV4750_Struct"), QStringLiteral("s_msg_rule_type"), bianh),
              QStringLiteral("16"));
    EXPECT_EQ(field(QStringLiteral("Detail_QV4750_Struct"), QStringLiteral("s_OwerIP"), bianh),
              QString::number(0x0A000007));
    // Even after a third save there is still one detail row.
    EXPECT_EQ(count(d, bianh), 1);
}

TEST_F(CaptureConsole, AFailedSaveKeepsTheEarlierRecord)
{
    frm->ReceiveBytes(QByteArray::fromHex("680A"));
    const QString bianh = frm->edtBianh->text();
    ASSERT_TRUE(frm->btnsaveClick());
    // The trigger aborts every detail insert, so the next save fails partway through.
    qv::SqlQuery(dm.cnnQuorvanePro,
                 QStringLiteral("create trigger fail_detail before insert on Detail_QV4750_Struct "
                                "begin select raise(abort, 'forced failure'); end"))
        .exec();
    frm->ReceiveBytes(QByteArray::fromHex("16"));
    frm->edtRecordName->setText(QStringLiteral("second"));
    EXPECT_FALSE(frm->btnsaveClick());
    // The master row still carries the earlier name, which defaulted to the Bianh. The failed save
    // therefore left the master and detail rows as they were.
    EXPECT_EQ(field(QStringLiteral("Master_Result"), QStringLiteral("record_Name"), bianh), bianh);
    EXPECT_EQ(field(QStringLiteral("Detail_QV4750_Struct"), QStringLiteral("r_msg_data"), bianh),
              QStringLiteral("680A"));
    ASSERT_FALSE(messages.shown.empty());
    // The second-to-last message carries the database error, and the last one announces the failed
    // save.
    EXPECT_TRUE(messages.shown[messages.shown.size() - 2].text.contains(QStringLiteral("forced failure")));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Сохранение неудачно"));
}

TEST_F(CaptureConsole, QuietLineEndsTheCaptureOnTheSeventySecondTick)
{
    selectProtocol("SC1801");
    frm->ReceiveBytes(QByteArray::fromHex("68010203040506"));
    // Each tick advances the virtual clock by 100 ms and fires every ClockTimer that is due.
    const auto tick = [this] {
        clock.advance(std::chrono::milliseconds(100));
        ClockTimer::FireDue();
    };
    tick(); // sees the new data
    // These 71 quiet ticks keep the capture running; the 72nd quiet tick below ends it with one
    // message.
    for (int quiet = 1; quiet < 72; ++quiet)
        tick();
    EXPECT_TRUE(frm->Receiving);
    EXPECT_TRUE(messages.shown.empty());
    tick();
    EXPECT_FALSE(frm->Receiving);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Напришивается подсказка"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("无法接收到上传的报文,其原因可能如下：\r\n\r\n1、")));
    EXPECT_EQ(pane(), QStringLiteral("68 01 02 03 04 05 06 "));
}

TEST_F(CaptureConsole, WithoutDataTheWatchdogReopensTheConfiguredPortThenRescans)
{
    // With no port at all, Play leaves the TimerBuffer watchdog running.
    frm->btnplayClick(); // no port at all: the watchdog takes over
    EXPECT_TRUE(frm->TimerBuffer->isActive());
    linktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qv::setSerialPortTable(std::map<int, QString>{{1, pty.slavePath()}});
    // Once port 1 exists, a single tick opens it and shows the waiting text.
    frm->TimerBufferTimer();
    EXPECT_EQ(frm->CurrentPort, 1);
    EXPECT_TRUE(frm->MSCom_BW->isOpen());
    EXPECT_EQ(pane(), QStringLiteral("正在等待数据，请稍候......"));
    for (int tick = 1; tick < 25; ++tick)
        frm->TimerBufferTimer();
    // After 25 calls in all, RetryRound is still 1; the 26th call starts round 2 and the connect
    // timer.
    EXPECT_EQ(frm->RetryRound, 1);
    frm->TimerBufferTimer();
    EXPECT_EQ(frm->RetryRound, 2);
    EXPECT_EQ(pane(), QStringLiteral("正在重试通讯连接，请稍候......"));
    EXPECT_TRUE(frm->timer_BW_connect->isActive());
}

TEST_F(CaptureConsole, EthernetCaptureOfModel22NeverEndsByItself)
{
    frm->edts_interface_type->setCurrentIndex(4);
    frm->ReceiveBytes(QByteArray::fromHex("7B7B7B"));
    // With machine type 22 on the Ethernet interface, 200 watchdog ticks after a header byte must
    // neither stop the capture nor show a message.
    for (int tick = 0; tick < 200; ++tick)
        frm->TimerBufferTimer();
    EXPECT_TRUE(frm->Receiving);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CaptureConsole, ClosingAsksAboutTheCapture)
{
    frm->ReceiveBytes(QByteArray::fromHex("680A"));
    // Closing is refused while Receiving is set. Once it is cleared, the unsaved-record prompt
    // appears, and the queued No answer lets the form close.
    EXPECT_FALSE(frm->FormCloseQuery());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("仍在接收上传的报文，请先停止接收！"));
    frm->Receiving = false;
    messages.answers.push_back(qv::IdNo);
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("当前记录未保存,需要保存吗？"));
}

TEST_F(CaptureConsole, WatchingForMoreDataKeepsTheEventLoopRunning)
{
    linktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qv::setSerialPortTable(std::map<int, QString>{{1, pty.slavePath()}});
    ASSERT_TRUE(WriteCurrentUartNum(1));
    frm->btnplayClick();
    ASSERT_EQ(frm->CurrentPort, 1);
    // With nothing waiting, the read must schedule a later look and not block. A zero-delay single
    // shot still has to run within waitFor's limit of 100.
    frm->MSCom_BWComm(qv::SerialReceive); // nothing waits: looks again later
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    EXPECT_TRUE(linktest::waitFor([&] { return ran; }, 100));
}

} // namespace
