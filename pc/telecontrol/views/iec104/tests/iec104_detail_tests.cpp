// The IEC 104 monitoring and simulation windows and the ping window over a
// filled current record and a temporary database, offscreen, and what they
// compute of it headless.
#include "Detail_QV4760_BW104.h"
#include "Detail_QV4760_FZ104.h"
#include "Detail_QV4760_PING.h"

#include "capture_box_files.h"
#include "iec104_detail_texts.h"
#include "tc_detail_fixture.h"
#include "u_104Parse.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <string>

namespace {

// Appended to every record below.
const std::string kTrailer = "0000b7b7b7";
// One record per line class of the monitoring view (direction byte counted).
const std::string kOutstationWrong = "7b7b7b02000001680501020304" + kTrailer; // 2
const std::string kMasterWrong = "7b7b7b020000ff680501020304" + kTrailer;     // 3
const std::string kOutstationRight = "7b7b7b02000001680401020304" + kTrailer; // 4
const std::string kMasterRight = "7b7b7b02000000680401020304" + kTrailer;     // 5
// And of the simulation view (no direction byte).
const std::string kLengthWrong = "7b7b7b0300006804010203" + kTrailer;   // 0
const std::string kLengthRight = "7b7b7b030000680401020304" + kTrailer; // 1
// Lines without a start marker, classes 0 and 1 whatever the direction flag.
const std::string kBareWrong = "006804010203" + kTrailer;
const std::string kBareRight = "00680401020304" + kTrailer;

QString latin(const std::string& text)
{
    return QString::fromLatin1(text.c_str());
}

// The colour of the character at a document position.
QColor colourAt(QTextDocument& document, int position)
{
    QTextCursor cursor(&document);
    // A cursor's charFormat is that of the character before it, so the cursor goes one past the
    // position being checked.
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

// Every "68" of the box is red, and there is at least one.
void expectEvery68Red(QTextEdit& box)
{
    QTextDocument& document = *box.document();
    const QString text = document.toPlainText();
    int found = 0;
    for (qsizetype at = text.indexOf(QStringLiteral("68")); at >= 0;
         at = text.indexOf(QStringLiteral("68"), at + 2)) {
        ++found;
        EXPECT_EQ(colourAt(document, int(at)), QColor(Qt::red)) << at;
        EXPECT_EQ(colourAt(document, int(at) + 1), QColor(Qt::red)) << at;
    }
    EXPECT_GT(found, 0);
}

class Iec104Detail : public tctest::DetailRecordTest {
  protected:
    // Sets the stored statistics to 9, 4 and 44.444%, so a test can tell the window's recount (7,
    // 2 and 28.571% for kSevenRecords) from values it kept.
    void fill(const QString& function, const std::string& capture)
    {
        TPublicInfo.record_name = QStringLiteral("REC");
        TPublicInfo.start_time = QStringLiteral("2005-04-30 10:00:00");
        TSetInfo.function_type = function;
        TSetInfo.msg_rule_type = QStringLiteral("IEC104");
        TBaoWeng.msg_data = latin(capture);
        TBaoWeng.total_r_msgs = QStringLiteral("9");
        TBaoWeng.error_msgs = QStringLiteral("4");
        TBaoWeng.msg_error_rate = QStringLiteral("44.444%");
        IEC104_Struct.OwerIP = QStringLiteral("192.168.0.2");
        IEC104_Struct.HomesiteIP = QStringLiteral("192.168.0.1");
        IEC104_Struct.FollowsiteIP = QStringLiteral("192.168.0.9");
    }
    QString label(QWidget& w, const char* name)
    {
        // The label must exist under that name, as findChild's result is dereferenced.
        return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

const QString kMonitoring = QStringLiteral("报文监测");
const QString kSimulation = QStringLiteral("仿真主站");
// A console capture of seven records, two of them wrong.
const std::string kSevenRecords = kOutstationWrong + kMasterWrong + kOutstationRight + kMasterRight +
                                  kOutstationRight + kMasterRight + kOutstationRight;

} // namespace

TEST(Iec104Texts, ListsTheLinesOfTheViewsClasses)
{
    const std::vector<std::string> seven{kOutstationWrong, kMasterWrong, kOutstationRight, kMasterRight,
                                         kBareWrong,       kBareRight,   kOutstationRight};
    // Monitoring lists all seven records but shows only the five of classes 2 to 5. The two bare
    // lines fall in classes 0 and 1, which only simulation shows, so the box has ten lines and two
    // errors.
    const tcview::Iec104Listing monitoring = tcview::ListIec104Lines(seven, tcview::Iec104View::Monitoring);
    ASSERT_EQ(monitoring.total(), 7);
    const QStringList shown{QStringLiteral(" 68 05 01 02 03 04"), QStringLiteral(" 从站：报文错误"),
                            QStringLiteral(" 68 05 01 02 03 04"), QStringLiteral(" 主站：报文错误"),
                            QStringLiteral(" 68 04 01 02 03 04"), QStringLiteral(" 从站：报文正确"),
                            QStringLiteral(" 68 04 01 02 03 04"), QStringLiteral(" 主站：报文正确"),
                            QStringLiteral(" 68 04 01 02 03 04"), QStringLiteral(" 从站：报文正确")};
    EXPECT_EQ(monitoring.boxLines, shown);
    EXPECT_EQ(monitoring.errors, 2);

    // Three lines give positions round(1 × 40 / 3) + 15 = 28, round(2 × 40 / 3) + 15 = 42 and 40 +
    // 15 = 55.
    std::vector<int> progress;
    const tcview::Iec104Listing simulation =
        tcview::ListIec104Lines({kLengthWrong, kLengthRight, "680501020304"}, tcview::Iec104View::Simulation,
                                [&](int position) { progress.push_back(position); });
    EXPECT_EQ(simulation.boxLines,
              (QStringList{QStringLiteral(" 68 04 01 02 03"), QStringLiteral(" 结果：报文错误"),
                           QStringLiteral(" 68 04 01 02 03 04"), QStringLiteral(" 结果：报文正确"),
                           QStringLiteral(" 68 05 01 02 03 04"), QStringLiteral(" 结果：报文错误")}));
    EXPECT_EQ(simulation.errors, 2);
    EXPECT_EQ(progress, (std::vector<int>{28, 42, 55}));

    // The frame list gives back the lines; no start marker, no lines.
    EXPECT_EQ(tcview::SplitFrameList(tcview::JoinFrameList(monitoring.lines)), monitoring.lines);
    EXPECT_EQ(tcview::ListIec104Frames(latin(kSevenRecords), tcview::Iec104View::Monitoring).errors, 2);
    // A capture with no start marker cuts into no records, so nothing is listed.
    EXPECT_EQ(
        tcview::ListIec104Frames(QStringLiteral("680401020304"), tcview::Iec104View::Monitoring).total(), 0);
}

TEST(Iec104Texts, RatesModelWordsAndSaveNames)
{
    // 2 × 100 / 7 = 28.5714, which formats as "28.571%".
    EXPECT_EQ(tcview::Iec104ErrorRate(2, 7), QStringLiteral("28.571%"));
    EXPECT_EQ(tcview::Iec104ErrorRate(0, 0), QStringLiteral("0%"));
    EXPECT_EQ(tcview::Iec104ErrorRate(1, 3), QStringLiteral("33.333%"));
    struct Case {
        int machineType;
        const char* iec104;
        const char* ping;
    };
    // Types other than 37 give "QV4760 " for IEC 104. The ping word is empty for 12 and 0 and
    // "QV4755 " for 21.
    for (const Case& c : {Case{37, "QV4750 ", "QV4750 "}, Case{21, "QV4760 ", "QV4755 "},
                          Case{22, "QV4760 ", "QV4760 "}, Case{12, "QV4760 ", ""}, Case{0, "QV4760 ", ""}}) {
        EXPECT_EQ(tcview::Iec104ModelWord(c.machineType), QString::fromUtf8(c.iec104)) << c.machineType;
        EXPECT_EQ(tcview::PingModelWord(c.machineType), QString::fromUtf8(c.ping)) << c.machineType;
    }
    EXPECT_EQ(tcview::Iec104SaveName(tcview::Iec104View::Monitoring, 37, QStringLiteral("7")),
              QStringLiteral("QV4750_BW_7"));
    // The slash is dropped from the record number, giving "QV4760_FZ_ab".
    EXPECT_EQ(tcview::Iec104SaveName(tcview::Iec104View::Simulation, 21, QStringLiteral("a/b")),
              QStringLiteral("QV4760_FZ_ab"));
}

TEST_F(Iec104Detail, MonitoringOfAConsoleRecordRecounts)
{
    // With this stored master row the monitoring view recounts, replacing fill's 9, 4 and 44.444%
    // with 7, 2 and 28.571%.
    storeMaster(37, QStringLiteral("$BWJST"));
    fill(kMonitoring, kSevenRecords);
    const auto w = open<TDetail_QV4760_BW104Frm>();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4750 报文监测明细[20050430001]"));
    EXPECT_EQ(label(*w, "lbls_function_type"), QStringLiteral("功能类型：报文监测"));
    EXPECT_EQ(label(*w, "lbls_msg_rule_type"), QStringLiteral("规约类型：IEC104"));
    EXPECT_EQ(label(*w, "lbl_zzIP"), QStringLiteral("主 站 IP：192.168.0.1"));
    EXPECT_EQ(label(*w, "lbl_gatewayIP"), QStringLiteral("网 关 IP："));
    // Seven shown records give fourteen box lines, a frame and a verdict each.
    EXPECT_EQ(w->edtbaoweng->toPlainText().split(QLatin1Char('\n')).size(), 14);
    EXPECT_TRUE(
        w->edtbaoweng->toPlainText().startsWith(QStringLiteral(" 68 05 01 02 03 04\n 从站：报文错误\n")));
    EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("7"));
    EXPECT_EQ(w->txtr_error_msgs->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtr_msg_error_rate->text(), QStringLiteral("28.571%"));
    EXPECT_EQ(TBaoWeng.msg_error_rate, QStringLiteral("28.571%"));
    expectEvery68Red(*w->edtbaoweng);
    // The frame list rebuilds exactly the classified lines.
    std::vector<std::string> lines;
    qv::tc::ExtractIec104Records(kSevenRecords, lines);
    QStringList expected;
    for (const std::string& line : lines)
        expected << latin(line);
    EXPECT_EQ(tcview::SplitFrameList(TBaoWeng.FrameList), expected);
    // Seven lines are joined by six CR LF pairs.
    EXPECT_EQ(TBaoWeng.FrameList.count(QStringLiteral("\r\n")), 6);
    EXPECT_FALSE(status->isVisible());
    // FormShow leaves the status window hidden with its progress at 100.
    EXPECT_EQ(status->ProgressBar->value(), 100);
    EXPECT_FALSE(w->ToolButton4->isEnabled());

    // Esc closes it.
    QTest::keyClick(w->edtbaoweng, Qt::Key_Escape);
    // Escape pressed inside the box still reaches the dialog's key handling and closes it.
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Iec104Detail, MonitoringKeepsStoredTextsAndProposesTheModelsName)
{
    struct Case {
        int storedType; // 0: no Master_Result row
        const char* hardware;
        const char* capture;
        const char* caption;
        const char* name;
        const char* total;
        const char* rate;
    };
    // The 21 "V1.0" row and the missing row both keep the stored 9 and 44.444% even over seven
    // records. The 37 "$BWJST" row recounts an empty capture to 0 and "0%". All three cases
    // propose a save name from the model word.
    const Case cases[] = {
        {21, "V1.0", "seven", "QV4760 报文监测明细[20050430001]", "QV4760_BW_20050430001", "9", "44.444%"},
        {0, "", "seven", "QV4760 报文监测明细[20050430001]", "QV4760_BW_20050430001", "9", "44.444%"},
        {37, "$BWJST", "", "QV4750 报文监测明细[20050430001]", "QV4750_BW_20050430001", "0", "0%"},
    };
    for (const Case& c : cases) {
        // Each case starts with no Master_Result row, so only its own row counts.
        qv::SqlQuery(dm.cnnQuorvanePro, QStringLiteral("delete from Master_Result")).exec();
        if (c.storedType != 0)
            storeMaster(c.storedType, QString::fromLatin1(c.hardware));
        fill(kMonitoring, std::string(c.capture) == "seven" ? kSevenRecords : std::string());
        QString proposed;
        // The asker records the proposed name and returns an empty one.
        tcview::SetSaveNameAsker([&](QWidget*, const QString& name) {
            proposed = name;
            return QString();
        });
        const auto w = open<TDetail_QV4760_BW104Frm>();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption)) << c.storedType;
        EXPECT_EQ(w->txtr_total_r_msgs->text(), QString::fromUtf8(c.total)) << c.storedType;
        EXPECT_EQ(w->txtr_msg_error_rate->text(), QString::fromUtf8(c.rate)) << c.storedType;
        w->btnsave->click();
        EXPECT_EQ(proposed, QString::fromUtf8(c.name)) << c.storedType;
        // Restores the default asker for later tests.
        tcview::SetSaveNameAsker({});
    }
}

TEST_F(Iec104Detail, SimulationShowsItsClassesAndTheShortCommand)
{
    // The simulation view recounts whatever the stored row, so this 37 "V1.0" record shows its own
    // counts.
    storeMaster(37, QStringLiteral("V1.0"));
    // Without the flag a type 02 record's direction byte is read as payload.
    fill(kSimulation, kLengthWrong + kOutstationWrong + kOutstationRight);
    // A stored command "6804" is shown spaced as "68 04 ...", and the spaced text is written back
    // into TBaoWeng.
    TBaoWeng.msg_data_con = QStringLiteral("6804");
    TSetInfo.transmit_mode = QStringLiteral("手动");
    // Manual mode (code 0) shows "--" for both the command and the interval; the next test sets
    // code 1 and sees both values.
    TSetInfo.transmit_mode_code = 0;
    TSetInfo.transmit_command = QStringLiteral("X");
    TSetInfo.transmit_space = QStringLiteral("10s");
    QString proposed;
    tcview::SetSaveNameAsker([&](QWidget*, const QString& name) {
        proposed = name;
        return QString();
    });
    const auto w = open<TDetail_QV4760_FZ104Frm>();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4750 仿真主站明细[20050430001]"));
    EXPECT_EQ(label(*w, "lbls_msg_data_con"), QStringLiteral("命令编辑：68 04 ..."));
    EXPECT_EQ(TBaoWeng.msg_data_con, QStringLiteral("68 04 ..."));
    EXPECT_EQ(label(*w, "lbls_transmit_mode"), QStringLiteral("发送方式：手动"));
    EXPECT_EQ(label(*w, "lbls_transmit_command"), QStringLiteral("发送报文：--"));
    EXPECT_EQ(label(*w, "lbls_transmit_space"), QStringLiteral("发送间隔：--"));
    EXPECT_EQ(label(*w, "lbls_test_type"), QStringLiteral("测试类型：报文测试"));
    EXPECT_EQ(label(*w, "lbl_followsiteIP"), QStringLiteral("从 站 IP：192.168.0.9"));
    // Recounted though not from the console: 3 lines, 2 errors.
    EXPECT_EQ(w->edtwwwfsk->toPlainText(),
              QStringLiteral(" 68 04 01 02 03\n 结果：报文错误\n 01 68 05 01 02 03 04\n 结果：报文正确\n"
                             " 01 68 04 01 02 03 04\n 结果：报文错误"));
    // Three lines with two errors give 2 × 100 / 3 = 66.667%.
    EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("3"));
    EXPECT_EQ(w->txtr_error_msgs->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtr_msg_error_rate->text(), QStringLiteral("66.667%"));
    expectEvery68Red(*w->edtwwwfsk);
    // Each classified line goes into the frame list, so it holds three.
    EXPECT_EQ(tcview::SplitFrameList(TBaoWeng.FrameList).size(), 3);
    // Clicking btnzzz asks for a save name built from the simulation view, type 37 and the record
    // number.
    w->btnzzz->click();
    EXPECT_EQ(proposed, QStringLiteral("QV4750_FZ_20050430001"));
    // The box's menu items do nothing.
    const QList<QAction*> items = w->PopupMenu->actions();
    // Six items, with separators at 1 and 4; triggering each one leaves the window open.
    ASSERT_EQ(items.size(), 6);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[4]->isSeparator());
    for (QAction* item : items)
        item->trigger();
    EXPECT_TRUE(w->isVisible());
    // Copy takes the selection.
    w->edtwwwfsk->selectAll();
    // ToolButton10 copies the selection, so the clipboard begins with the first frame line.
    w->ToolButton10->click();
    EXPECT_EQ(QApplication::clipboard()->text().left(15), QStringLiteral(" 68 04 01 02 03"));
    // ToolButton16 closes the window.
    w->ToolButton16->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Iec104Detail, SimulationWithAnEmptyCommandAndTransmitModeSet)
{
    // Type 22 with no hardware text; the empty capture recounts to 0 lines and "0%".
    storeMaster(22, QString());
    fill(kSimulation, std::string());
    TSetInfo.transmit_mode = QStringLiteral("自动");
    // With code 1, the command and the interval are shown as stored.
    TSetInfo.transmit_mode_code = 1;
    TSetInfo.transmit_command = QStringLiteral("总召唤");
    TSetInfo.transmit_space = QStringLiteral("10s");
    const auto w = open<TDetail_QV4760_FZ104Frm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4760 仿真主站明细[20050430001]"));
    EXPECT_EQ(label(*w, "lbls_msg_data_con"), QStringLiteral("命令编辑：..."));
    EXPECT_EQ(label(*w, "lbls_transmit_command"), QStringLiteral("发送报文：总召唤"));
    EXPECT_EQ(label(*w, "lbls_transmit_space"), QStringLiteral("发送间隔：10s"));
    EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtr_msg_error_rate->text(), QStringLiteral("0%"));
}

TEST_F(Iec104Detail, PingShowsTheLoadersTexts)
{
    bool reported = false;
    // Registering a routine lets the report button call it with the window as owner.
    SetTelecontrolReportRoutine(TelecontrolReport::QV4760,
                                [&](QWidget* owner) { reported = owner != nullptr; });
    TSetInfo.function_type = QStringLiteral("以太网测试");
    IEC104_Struct.PingIP = QStringLiteral("10.0.0.1");
    IEC104_Struct.ping_packet_len = QStringLiteral("64 bytes");
    IEC104_Struct.SendCount = QStringLiteral("10");
    IEC104_Struct.RecCount = QStringLiteral("9");
    IEC104_Struct.loss_msg_rate = QStringLiteral("10.000%");
    IEC104_Struct.max_delay = QStringLiteral("****");
    IEC104_Struct.min_delay = QStringLiteral("****");
    IEC104_Struct.avg_delay = QStringLiteral("3 ms");
    // Type 12 has no ping model word, so its title starts with the function type; type 21 gives
    // "QV4755 ".
    for (int machine : {12, 21}) {
        MachineType = std::uint8_t(machine);
        const auto w = open<TDetail_QV4760_PINGFrm>();
        EXPECT_EQ(w->windowTitle(), (machine == 12 ? QString() : QStringLiteral("QV4755 ")) +
                                        QStringLiteral("以太网测试明细[20050430001]"));
        EXPECT_EQ(label(*w, "lbls_soruceIP"), QStringLiteral("目 标 IP：10.0.0.1"));
        EXPECT_EQ(label(*w, "lbl_packet_len"), QStringLiteral("包 长 度：64 bytes"));
        EXPECT_EQ(w->lbl_max_delay->text(), QStringLiteral("****"));
        EXPECT_EQ(w->lbl_avg_delay->text(), QStringLiteral("3 ms"));
        EXPECT_EQ(w->lbl_rec_count->text(), QStringLiteral("9"));
        EXPECT_EQ(w->lbl_error_rate->text(), QStringLiteral("10.000%"));
        EXPECT_FALSE(status->isVisible());
        // The print button has no action, so the window stays open.
        w->btnprint->click();
        EXPECT_TRUE(w->isVisible());
        w->btnreport->click();
        EXPECT_TRUE(reported);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        // The status window is shown again so the next window's ShowRecord has one to close.
        status->show();
    }
}
