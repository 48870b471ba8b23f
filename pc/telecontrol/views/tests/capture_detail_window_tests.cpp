// The QV4750 monitoring and simulation detail windows over a filled current
// record and a temporary database, offscreen: what they show, colour, leave
// for the report, save, print and copy.
#include "Detail_QV4750_BW.h"
#include "Detail_QV4750_FZ.h"

#include "DataFunc.h"
#include "U_ShowStatus.h"
#include "app_home.h"
#include "capture_box_files.h"
#include "capture_detail_texts.h"
#include "capture_render.h"
#include "gbk.h"
#include "link_globals.h"
#include "message_box.h"
#include "sql_query.h"
#include "telecontrol_report_hook.h"
#include "u_104Parse.h"
#include "u_display_records.h"
#include "u_dm_comm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The record number shared by the expected captions, the save names and the Master_Result row.
const QString kBianh = QStringLiteral("20050430001");
// Function-type texts stored in the record; each reappears in its window's title before 明细.
const QString kMonitoringCaption = QStringLiteral("报文监测");
const QString kSimulationCaption = QStringLiteral("仿真主站");
const std::string kFixedFrame = "107B017C16";
const std::string kVariable = "680909680801640106010000148916";

// Concatenates n copies; an n of zero or less gives an empty string.
std::string times(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// Renders the way the windows are expected to, with the protocol converted to GBK. The command
// length is passed as the count of hex characters, the same value the simulation test stores in
// msg_data_tmplen. The result is GBK text with CRLF line ends.
std::string render(const std::string& capture, const QString& protocol, int width, std::string_view view,
                   const std::string& command = {})
{
    return qv::tc::RenderCaptureText(capture, tcview::GbkText(protocol), width, view, command,
                                     int(command.size()));
}

// Converts rendered GBK back to QString so that expectations compare with widget text.
QString unicode(const std::string& gbk)
{
    return tcview::FromGbkText(gbk);
}

// The colour of the character at a document position.
QColor colourAt(QTextDocument& document, int position)
{
    QTextCursor cursor(&document);
    // QTextCursor::charFormat reports the format of the character before the cursor, hence
    // position + 1 to read the character at position.
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 30 seconds; a tool that does not finish yields an empty string, so the contains
    // checks fail instead of hanging.
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// unrtf writes characters past ASCII as numeric entities.
QString decodeEntities(QString html)
{
    static const QRegularExpression entity(QStringLiteral("&#(\\d+);"));
    // Each replacement changes the text, so the search restarts from the beginning until no entity
    // is left; each code becomes a single QChar.
    for (QRegularExpressionMatch m = entity.match(html); m.hasMatch(); m = entity.match(html))
        html.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
    return html;
}

// Each test gets a fresh temporary home with its own database and a shown status window. Tests
// change the global current record and machine type, and the fixture restores the machine type and
// language afterwards.
class CaptureDetail : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A temporary directory that could not be made stops the test before any global points at
        // it.
        ASSERT_TRUE(home.isValid());
        qv::setAppHome(home.path());
        savedLanguage = LanguageName;
        // The captions expected throughout are the ones shown under LanguageName CHINESE;
        // MachineType 12 stays unless a test sets another before opening a window.
        LanguageName = QStringLiteral("CHINESE");
        savedMachine = MachineType;
        MachineType = 12;
        // The windows reach the database through the global dm_comm, so it points at the fixture's
        // connection, opened inside the temporary home.
        dm_comm = &dm;
        dm.openFile(home.filePath(QStringLiteral("ManageDB.db")));
        // Clears the shared current record so that one test's fields cannot leak into the next.
        dv::ClearRecord(TPublicInfo);
        dv::ClearRecord(TSetInfo);
        dv::ClearRecord(TBaoWeng);
        // A shown status window lets tests check that opening a detail window hides it.
        status = std::make_unique<TShowStatusFrm>();
        ShowStatusFrm = status.get();
        status->show();
    }
    void TearDown() override
    {
        // Clears the global pointer before the window is destroyed and resets the save, printer
        // and report hooks that tests replace. It then closes the database before dropping dm_comm
        // and restores the saved globals.
        ShowStatusFrm = nullptr;
        status.reset();
        tcview::SetSaveNameAsker({});
        tcview::SetPrinterFactory({});
        SetTelecontrolReportRoutine(TelecontrolReport::QV4750, {});
        dm.close();
        dm_comm = nullptr;
        MachineType = savedMachine;
        LanguageName = savedLanguage;
    }

    void storeMaster(const QString& hardwareVer)
    {
        // Machine_type here is always 12; captions follow the MachineType global instead, as the
        // tests that set 21 and 22 show. The hardware version decides whether a monitoring window
        // recounts the capture ($BWJST) or shows the stored statistics.
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("insert into Master_Result (Bianh, Machine_type, Hardware_ver) "
                                      "values (:Bianh, 12, :Hw)"));
        q.bind(QStringLiteral("Bianh"), kBianh).bind(QStringLiteral("Hw"), hardwareVer).exec();
    }
    void fill(const QString& function, const QString& protocol, const std::string& capture)
    {
        // Sets RS232, parity 无 and stored statistics of 5 frames, 1 error, 20.000%, 0 invalid, 2
        // lost and 40.000%; these are the values the windows show when they do not recount.
        TPublicInfo.Bianh = kBianh;
        TPublicInfo.record_name = QStringLiteral("REC");
        TSetInfo.function_type = function;
        TSetInfo.Interface_type = QStringLiteral("RS232");
        TSetInfo.msg_rule_type = protocol;
        TSetInfo.pkt_parity = QStringLiteral("无");
        TBaoWeng.msg_data = QString::fromLatin1(capture.c_str());
        TBaoWeng.total_r_msgs = QStringLiteral("5");
        TBaoWeng.error_msgs = QStringLiteral("1");
        TBaoWeng.msg_error_rate = QStringLiteral("20.000%");
        TBaoWeng.invalid_mags = QStringLiteral("0");
        TBaoWeng.lost_msgs = QStringLiteral("2");
        TBaoWeng.msg_lost_rate = QStringLiteral("40.000%");
    }
    template <class W> std::unique_ptr<W> open()
    {
        // Shown before returning, because the visibility and geometry checks need a shown window.
        auto window = std::make_unique<W>();
        window->show();
        return window;
    }

    QTemporaryDir home;
    Tdm_comm dm;
    QString savedLanguage;
    std::uint8_t savedMachine = 0;
    std::unique_ptr<TShowStatusFrm> status;
};

} // namespace

TEST_F(CaptureDetail, MonitoringShowsTheRecordColouredAndLeavesTheReportText)
{
    // MachineType 21 gives the QV4755 caption while the stored row stays type 12.
    MachineType = 21;
    storeMaster(QStringLiteral("V1.0"));
    const std::string capture = kFixedFrame + kVariable;
    fill(kMonitoringCaption, QStringLiteral("IEC101"), capture);
    const auto w = open<TDetail_QV4750_BWFrm>();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4755 报文监测明细[20050430001]"));
    EXPECT_EQ(w->size(), QSize(629, 535));
    // The items fill the grid in reading order from the second slot of row 2.
    EXPECT_EQ(w->settingLabels[7]->text(), QStringLiteral("规约类型：IEC101"));
    // With RS232 the items after kFixed are function, interface, byte order, protocol, baud,
    // length, start, stop and parity, so protocol lands at 4 + 3 = 7 and parity at 12. The label
    // named lbls_pkt_parity stays empty.
    EXPECT_EQ(w->settingLabels[12]->text(), QStringLiteral("奇偶校验：无"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbls_pkt_parity"))->text(), QString());
    // Not saved by the live console: the stored statistics.
    EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("5"));
    EXPECT_EQ(w->txtr_msg_error_rate->text(), QStringLiteral("20.000%"));
    EXPECT_EQ(w->lblr_invalid_mags->text(), QStringLiteral("无效帧数：0"));
    // With a protocol the statistics box stays visible and the capture box is 218 high.
    EXPECT_TRUE(w->gbxbw->isVisibleTo(w.get()));
    EXPECT_EQ(w->edtbaoweng->height(), 218);

    // The box shows the capture at display width 44, while the report gets the wider 50. QTextEdit
    // plain text uses LF, so the CRLF of the rendered text is replaced before comparing.
    EXPECT_EQ(w->edtbaoweng->toPlainText(), unicode(render(capture, QStringLiteral("IEC101"), 44, "BW"))
                                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(TBaoWeng.CaptureReportText, unicode(render(capture, QStringLiteral("IEC101"), 50, "BW")));
    QTextDocument& document = *w->edtbaoweng->document();
    const QString text = document.toPlainText();
    // indexOf takes the first occurrence of each marker: "10" and "68" must be red and "16" blue.
    EXPECT_EQ(colourAt(document, int(text.indexOf(QStringLiteral("10")))), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(document, int(text.indexOf(QStringLiteral("68")))), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(document, int(text.indexOf(QStringLiteral("16")))), QColor(0, 0, 255));
    // Opening the window must hide the status window shown in SetUp.
    EXPECT_FALSE(status->isVisible());
}

TEST_F(CaptureDetail, MonitoringWithoutProtocolHasNoStatisticsAndAWiderBox)
{
    storeMaster(QStringLiteral("V1.0"));
    const std::string capture = times(kFixedFrame, 5);
    fill(kMonitoringCaption, QStringLiteral("无规约"), capture);
    const auto w = open<TDetail_QV4750_BWFrm>();
    // Without a protocol the statistics box is hidden and the group moves to (4, 24) at 286 high.
    // The edit box starts at y 18 with height 267 instead of 218, and the report width becomes 80.
    EXPECT_FALSE(w->gbxbw->isVisibleTo(w.get()));
    EXPECT_EQ(w->gbxbwlr->geometry(), QRect(4, 24, w->gbxbwlr->width(), 286));
    EXPECT_EQ(w->edtbaoweng->y(), 18);
    EXPECT_EQ(w->edtbaoweng->height(), 267);
    EXPECT_EQ(TBaoWeng.CaptureReportText, unicode(render(capture, QStringLiteral("无规约"), 80, "BW")));
    EXPECT_FALSE(status->isVisible());
}

TEST_F(CaptureDetail, LiveConsoleRecordsAreRecounted)
{
    // 10 correct frames, 2 with a wrong sum, 3 acknowledgements and a lone start byte.
    const std::string capture = times(kFixedFrame, 10) + times("E5107B017D16", 2) + "E568";
    struct Case {
        const char* hardwareVer;
        const char* capture;
        const char* total;
        const char* errors;
        const char* invalid;
        const char* rate;
    };
    // $BWJST recounts the capture to 16 frames, 2 errors, 1 invalid and 3 of 16 = 18.750%, and an
    // empty capture recounts to zeros and 0%. V2.1 shows the stored 5, 1, 0 and 20.000% from fill.
    const Case cases[] = {
        {"$BWJST", capture.c_str(), "16", "2", "无效帧数：1", "18.750%"},
        {"$BWJST", "", "0", "0", "无效帧数：0", "0%"},
        {"V2.1", capture.c_str(), "5", "1", "无效帧数：0", "20.000%"},
    };
    for (const Case& c : cases) {
        // Deletes the previous case's row so the window reads only this case's hardware version.
        qv::SqlQuery(dm.cnnQuorvanePro, QStringLiteral("delete from Master_Result")).exec();
        storeMaster(QString::fromLatin1(c.hardwareVer));
        fill(kMonitoringCaption, QStringLiteral("华东101"), c.capture);
        const auto w = open<TDetail_QV4750_BWFrm>();
        // Streaming the version and capture names the failing case.
        EXPECT_EQ(w->txtr_total_r_msgs->text(), QString::fromUtf8(c.total)) << c.hardwareVer << c.capture;
        EXPECT_EQ(w->txtr_error_msgs->text(), QString::fromUtf8(c.errors)) << c.hardwareVer << c.capture;
        EXPECT_EQ(w->lblr_invalid_mags->text(), QString::fromUtf8(c.invalid)) << c.hardwareVer << c.capture;
        EXPECT_EQ(w->txtr_msg_error_rate->text(), QString::fromUtf8(c.rate)) << c.hardwareVer << c.capture;
    }
}

// 南方103 is shown as the stream text of Iec104StreamText, not as the width-based rendering.
TEST_F(CaptureDetail, South103MonitoringShowsTheStreamWithEveryStartByteRed)
{
    storeMaster(QStringLiteral("V1.0"));
    const std::string capture = "680E00000000"
                                "64010600010000000014"
                                "680400000000";
    fill(kMonitoringCaption, QStringLiteral("南方103"), capture);
    const auto w = open<TDetail_QV4750_BWFrm>();
    std::string stream;
    qv::tc::Iec104StreamText(capture, stream);
    const QString shown = w->edtbaoweng->toPlainText();
    EXPECT_EQ(shown, unicode(stream).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QString expectedReport;
    // In the report, each non-empty stream line gets a leading space and a CRLF end, so empty
    // stream lines are dropped.
    for (const QString& line : unicode(stream).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        expectedReport += QLatin1Char(' ') + line + QStringLiteral("\r\n");
    EXPECT_EQ(TBaoWeng.CaptureReportText, expectedReport);
    int found = 0;
    // Checks every occurrence of "68" in the shown text. At least two are required, since two of
    // the three pieces of the capture begin with 68.
    for (qsizetype at = shown.indexOf(QStringLiteral("68")); at >= 0;
         at = shown.indexOf(QStringLiteral("68"), at + 1)) {
        EXPECT_EQ(colourAt(*w->edtbaoweng->document(), int(at)), QColor(255, 0, 0)) << at;
        ++found;
    }
    EXPECT_GE(found, 2);
    EXPECT_FALSE(status->isVisible());
}

TEST_F(CaptureDetail, SavedRichTextKeepsTheMarkerColours)
{
    // Skips rather than fails where unrtf is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    MachineType = 21;
    storeMaster(QStringLiteral("V1.0"));
    fill(kMonitoringCaption, QStringLiteral("IEC101"), kFixedFrame + kVariable);
    const auto w = open<TDetail_QV4750_BWFrm>();
    QString proposed;
    const QString path = home.filePath(QStringLiteral("saved.doc"));
    // The asker records the name the window proposes and answers with a path in the temporary
    // home.
    tcview::SetSaveNameAsker([&](QWidget*, const QString& name) {
        proposed = name;
        return path;
    });
    w->btnsave->click();
    EXPECT_EQ(proposed, QStringLiteral("QV4755_BW_20050430001"));
    // Lowercasing makes the colour attributes compare as lowercase hex, and decoding the entities
    // lets the Chinese result text be searched.
    const QString html =
        decodeEntities(runTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path}).toLower());
    EXPECT_TRUE(html.contains(QStringLiteral("color=\"#ff0000\">68"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("color=\"#0000ff\">16"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("结果：报文正确"))) << html.toStdString();

    // A file that cannot be written is reported with its name; a cancel writes nothing.
    qv::MessageRecorder messages;
    // The parent folders do not exist, so the write fails, and exactly one message must name the
    // path.
    const QString unwritable = home.filePath(QStringLiteral("missing/folder/x.doc"));
    tcview::SetSaveNameAsker([&](QWidget*, const QString&) { return unwritable; });
    w->menuSave->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(unwritable));
    // An empty answer counts as a cancel: nothing is written and the message count stays at one.
    tcview::SetSaveNameAsker([](QWidget*, const QString&) { return QString(); });
    w->btnsave->click();
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(CaptureDetail, PrintAsksFirstAndPrintsTheBoxAsAJobTitledBlank)
{
    storeMaster(QStringLiteral("V1.0"));
    fill(kMonitoringCaption, QStringLiteral("IEC101"), kFixedFrame + kVariable);
    const auto w = open<TDetail_QV4750_BWFrm>();
    const QString pdf = home.filePath(QStringLiteral("print.pdf"));
    QString jobName = QStringLiteral("unset");
    int printers = 0;
    // The factory hook counts printers made and sends output to a PDF in the temporary home.
    tcview::SetPrinterFactory([&] {
        ++printers;
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    // The recorder answers Cancel to the confirmation, so no printer may be made. Flags 33 and the
    // caption are compared exactly as the window passes them.
    qv::MessageRecorder messages(qv::IdCancel);
    w->btnpringbaoweng->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("确实要打印报文吗？"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Напришивается подсказка"));
    EXPECT_EQ(messages.shown[0].flags, 33u);
    EXPECT_EQ(printers, 0);

    // With OK, the menu action prints once; the PDF text is checked only where pdftotext exists,
    // after the printer count.
    messages.defaultAnswer = qv::IdOk;
    w->menuPrint->trigger();
    EXPECT_EQ(printers, 1);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("结果：报文正确")));
}

TEST_F(CaptureDetail, SelectAllAndCopyPutTheWholeBoxOnTheClipboard)
{
    storeMaster(QStringLiteral("V1.0"));
    fill(kMonitoringCaption, QStringLiteral("IEC101"), kFixedFrame);
    const auto w = open<TDetail_QV4750_BWFrm>();
    // Presetting the clipboard means a copy that does nothing cannot pass.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    w->menuSelectAll->trigger();
    w->menuCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), w->edtbaoweng->toPlainText());
    EXPECT_EQ(w->menuCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
}

TEST_F(CaptureDetail, ReportButtonRunsTheFilledInReportWithTheWindowAsOwner)
{
    storeMaster(QStringLiteral("V1.0"));
    fill(kSimulationCaption, QStringLiteral("IEC101"), kFixedFrame);
    // With no report routine registered, the report button is disabled; this window is a
    // temporary, destroyed at the end of the statement.
    EXPECT_FALSE(open<TDetail_QV4750_FZFrm>()->ToolButton7->isEnabled());
    QWidget* owner = nullptr;
    // The routine records the widget it is given, which must be the window itself.
    SetTelecontrolReportRoutine(TelecontrolReport::QV4750, [&](QWidget* w) { owner = w; });
    const auto w = open<TDetail_QV4750_FZFrm>();
    ASSERT_TRUE(w->ToolButton7->isEnabled());
    w->ToolButton7->click();
    EXPECT_EQ(owner, w.get());
}

TEST_F(CaptureDetail, SimulationShowsItsSettingsStoredStatisticsAndReportText)
{
    // MachineType 22 gives the QV4760 caption. The $BWJST version would make a monitoring window
    // recount, but the simulation window keeps the stored statistics.
    MachineType = 22;
    storeMaster(QStringLiteral("$BWJST"));
    // 30 command bytes; the capture holds the command and a reply.
    const std::string command = "10490102031004050607080910111213141516171819202122232425262716";
    const std::string capture = kFixedFrame + kVariable;
    struct Case {
        const char* protocol;
        int reportWidth;
    };
    // Each case refills the record and opens its own window; FSK with mode 1 gives the longest
    // item list.
    for (const Case c : {Case{"IEC101", 56}, Case{"DNP", 54}, Case{"无规约", 84}}) {
        const QString protocol = QString::fromUtf8(c.protocol);
        fill(kSimulationCaption, protocol, capture);
        TSetInfo.Interface_type = QStringLiteral("FSK");
        TSetInfo.transmit_mode_code = 1;
        TBaoWeng.msg_data_con = QString::fromLatin1(command.c_str());
        // The length is the count of hex characters, the same value render passes.
        TBaoWeng.msg_data_tmplen = int(command.size());
        const auto w = open<TDetail_QV4750_FZFrm>();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4760 仿真主站明细[20050430001]"));
        EXPECT_EQ(w->size(), QSize(648, 523));
        EXPECT_EQ(TBaoWeng.CaptureReportText,
                  unicode(render(capture, protocol, c.reportWidth, "FZ", command)))
            << c.protocol;
        EXPECT_EQ(w->edtwwwfsk->toPlainText(),
                  unicode(render(capture, protocol, tcview::DisplayWidth(protocol), "FZ", command))
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            << c.protocol;
        // FSK with mode 1 lists 18 items without a protocol and 20 with SRC and AIM. Parity, the
        // last item, therefore sits at 4 + 17 = 21 or 4 + 19 = 23, and the command item at 8 or
        // 10.
        EXPECT_EQ(w->settingLabels[tcview::IsNoProtocol(protocol) ? 21 : 23]->text(),
                  QStringLiteral("奇偶校验：无"));
        const int commandSlot = tcview::IsNoProtocol(protocol) ? 8 : 10;
        // Shows the first 20 characters of the spaced command, seven bytes, then "...".
        EXPECT_EQ(w->settingLabels[commandSlot]->text(), QStringLiteral("命令编辑：10 49 01 02 03 10 04..."));
        EXPECT_FALSE(status->isVisible());
        // Without a protocol the statistics box is hidden and the capture box is 224 high; the
        // lost-frame checks apply only with a protocol.
        if (tcview::IsNoProtocol(protocol)) {
            EXPECT_FALSE(w->gbxbw->isVisibleTo(w.get()));
            EXPECT_EQ(w->edtwwwfsk->height(), 224);
            continue;
        }
        // Stored, never recounted.
        EXPECT_EQ(w->txtr_total_r_msgs->text(), QStringLiteral("5"));
        EXPECT_EQ(w->lblr_invalid_mags->text(), QStringLiteral("无效帧数：0"));
        EXPECT_EQ(w->lblr_lost_msgs->text(), QStringLiteral("丢  帧  数：2"));
        EXPECT_EQ(w->lblr_msg_lost_rate->text(), QStringLiteral("丢  帧  率：40.000%"));
        // With the statistics box shown at y 206, the capture box shrinks to 159.
        EXPECT_EQ(w->edtwwwfsk->height(), 159);
        EXPECT_EQ(w->gbxbw->y(), 206);
    }
}

TEST_F(CaptureDetail, EscapeClosesBothWindowsFromAnyControl)
{
    storeMaster(QStringLiteral("V1.0"));
    fill(kMonitoringCaption, QStringLiteral("IEC101"), kFixedFrame);
    const auto bw = open<TDetail_QV4750_BWFrm>();
    // Activation and focus send the key to the edit box, while the second window gets Escape on a
    // button, so both windows must close from whichever control has the key.
    bw->activateWindow();
    bw->edtbaoweng->setFocus();
    QTest::keyClick(bw->edtbaoweng, Qt::Key_Escape);
    EXPECT_FALSE(bw->isVisible());
    fill(kSimulationCaption, QStringLiteral("IEC101"), kFixedFrame);
    const auto fz = open<TDetail_QV4750_FZFrm>();
    QTest::keyClick(fz->btnzzz, Qt::Key_Escape);
    EXPECT_FALSE(fz->isVisible());
}
