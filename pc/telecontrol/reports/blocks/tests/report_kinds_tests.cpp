// Whole reports of the four kinds built headless from the shipped templates.
#include "blocks_test_support.h"
#include "kind_templates.h"
#include "page_test_support.h"
#include "report_kinds.h"

#include <QProcess>
#include <QRegularExpression>

using namespace qv::tc;

namespace {

QString expectedPath(const char* name)
{
    // QV_SOURCE_DIR is a compile-time string, so the expected dumps are read from the source tree,
    // not from the build directory.
    return QStringLiteral(QV_SOURCE_DIR "/pc/telecontrol/reports/blocks/tests/expected/") +
           QString::fromLatin1(name);
}

// The dump equals the checked-in file; QV_UPDATE_EXPECTED=1 writes it anew.
void expectDump(const TCell& cell, const char* name)
{
    const QString path = expectedPath(name);
    const QByteArray dump = cell.dump().toUtf8();
    // With the variable set to a non-zero number, the dump is rewritten and nothing is compared,
    // so that run always passes.
    if (qEnvironmentVariableIntValue("QV_UPDATE_EXPECTED")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(dump);
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(in.readAll()), QString::fromUtf8(dump)) << name;
}

class KindReportTest : public PagesTest {
  protected:
    // An FSK or data-channel record; the values not set here stay empty.
    void errorTestRecord(int code, const char* mode)
    {
        TSetInfo.function_type_code = code;
        TSetInfo.function_type = S(code == 1 ? "FSK误码测试" : "数据通道测试");
        TSetInfo.Interface_type = S("FSK");
        TSetInfo.sync_async_mode = S(mode);
        TSetInfo.Baud = S("1200");
        TSetInfo.pkt_data_len = S("8");
        TSetInfo.pkt_stop_bit = S("1");
        TSetInfo.pkt_parity = S("无");
        TPublicInfo.start_time = S("2024-05-07 08:00:00");
        dv::ClearRecord(TBaoWeng);
        dv::ClearRecord(TBasicAnalyse);
        TBasicAnalyse.Total_errors = S("12");
        dv::ClearRecord(TWanrnSecond);
        TWanrnSecond.signal_loss = S("3");
        dv::ClearRecord(TG821Analyse);
        TG821Analyse.Unava_Rate = S("0.000%");
        dv::ClearRecord(TDianPing);
        TDianPing.Level = S("-10.5dBm");
    }
    // Only the capture text and one statistic are set; the caller picks the kind, interface and
    // protocol.
    void messageRecord(int code, const char* interfaceText, const char* protocol, const QString& text)
    {
        TSetInfo.function_type_code = code;
        TSetInfo.function_type = S(code == 3 ? "报文监测" : "仿真主站");
        TSetInfo.Interface_type = S(interfaceText);
        TSetInfo.msg_rule_type = S(protocol);
        dv::ClearRecord(TBaoWeng);
        TBaoWeng.CaptureReportText = text;
        TBaoWeng.total_r_msgs = S("14");
    }
};

} // namespace

TEST(KindReports, KindsByFunctionTypeCode)
{
    struct Row {
        std::int64_t code;
        const char* name;
        const char* singlePage;
        const char* view;
    } rows[] = {{1, "fsk_async", "QV4750_FSK_Async.BPL", ""},
                {2, "datatd_async", "QV4750_datatd_Async.bpl", ""},
                {3, "baoweng_fsk", "", "BW"},
                {4, "WWW_FSK", "", "FZ"}};
    for (const Row& r : rows) {
        const ReportKindRow* kind = FindReportKind(r.code);
        ASSERT_NE(kind, nullptr) << r.code;
        EXPECT_EQ(kind->name, r.name);
        EXPECT_EQ(kind->singlePage, r.singlePage);
        EXPECT_EQ(kind->messageView, r.view);
    }
    // 0, 5 and -1 fall outside the table and find no kind.
    for (std::int64_t code : {0, 5, -1})
        EXPECT_EQ(FindReportKind(code), nullptr) << code;
}

TEST(KindReports, ShippedTemplatesAreTheGeneratedOnes)
{
    for (const auto& [kind, file] :
         {std::pair(kFskKind, kFskTemplate), std::pair(kDataChannelKind, kDataChannelTemplate)}) {
        TCell made, shipped;
        // Each shipped template in data/pc/home/Bin must dump exactly like the workbook
        // MakeKindTemplate generates. A kind without a template makes MakeKindTemplate return
        // false.
        ASSERT_TRUE(MakeKindTemplate(made, kind));
        ASSERT_EQ(shipped.OpenFile(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Bin/") +
                                   QString::fromLatin1(file.data(), qsizetype(file.size()))),
                  qv::wb::StatusDone)
            << shipped.lastError().toStdString();
        EXPECT_EQ(shipped.dump(), made.dump()) << file;
    }
    TCell none;
    EXPECT_FALSE(MakeKindTemplate(none, "baoweng_fsk"));
}

TEST_F(KindReportTest, FskPageOfAnAsynchronousRecord)
{
    errorTestRecord(1, "异步");
    ASSERT_TRUE(BuildKindReport(cell, group, 1));
    // The title joins model, function type and report title without spaces.
    EXPECT_EQ(cell.cellText(1, 1, 0), S("QV4750FSK误码测试测试报表 "));
    EXPECT_EQ(cell.cellText(2, 2, 0), S("2024-05-07 08:09:10"));
    EXPECT_EQ(cell.cellText(5, 2, 0), S("20240507001"));
    EXPECT_EQ(cell.cellText(8, 2, 0), S("站A"));
    // An asynchronous record keeps row 10 visible and filled, and hides no row at all.
    EXPECT_EQ(cell.cellText(2, 10, 0), S("1"));
    EXPECT_EQ(cell.cellText(5, 9, 0), S("8"));
    EXPECT_TRUE(hiddenRows(cell).empty());
    // The progress window ran and closed; no page was built.
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(cell.GetSheetCount(), 1);
    expectDump(cell, "fsk_async.dump");
}

TEST_F(KindReportTest, SynchronousRecordsLoseTheirAsynchronousRows)
{
    errorTestRecord(1, "同步");
    ASSERT_TRUE(BuildKindReport(cell, group, 1));
    // A synchronous FSK record hides row 10 and clears the asynchronous cells of rows 9 and 10,
    // while keeping the baud rate in row 9.
    EXPECT_EQ(hiddenRows(cell), (std::vector<int>{10}));
    for (const QPoint at :
         {QPoint(4, 9), QPoint(5, 9), QPoint(7, 9), QPoint(1, 10), QPoint(4, 10), QPoint(7, 10)})
        EXPECT_EQ(cell.cellText(at.x(), at.y(), 0), QString()) << at.x() << "," << at.y();
    EXPECT_EQ(cell.cellText(2, 9, 0), S("1200"));
    EXPECT_EQ(cell.cellText(1, 9, 0), S("波 特 率："));
    EXPECT_EQ(cell.cellText(2, 13, 0), S("12"));
    EXPECT_EQ(cell.cellText(2, 22, 0), S("-10.5dBm"));

    errorTestRecord(2, "同步");
    TCell channel;
    ASSERT_TRUE(BuildKindReport(channel, group, 2));
    // The data-channel template hides rows 8 and 9 instead, and its baud rate sits at column 8,
    // row 7.
    EXPECT_EQ(hiddenRows(channel), (std::vector<int>{8, 9}));
    for (const QPoint at : {QPoint(1, 9), QPoint(1, 8), QPoint(4, 8), QPoint(7, 8)})
        EXPECT_EQ(channel.cellText(at.x(), at.y(), 0), QString()) << at.x() << "," << at.y();
    EXPECT_EQ(channel.cellText(8, 7, 0), S("1200"));
    expectDump(channel, "datatd_sync.dump");
}

TEST_F(KindReportTest, OtherCodesBuildNothing)
{
    // Unknown codes must return false before touching the workbook, so its dump stays as it
    // started.
    const QString empty = cell.dump();
    for (int code : {0, 5}) {
        TSetInfo.function_type_code = code;
        EXPECT_FALSE(BuildKindReport(cell, group, code));
        EXPECT_EQ(cell.dump(), empty) << code;
    }
}

// 27 IEC101 lines do not fit the OnlyOne page: a First page with the blocks
// and the lines, and an empty End page.
TEST_F(KindReportTest, MonitoringReportOfTwoSheetsWithItsBlocks)
{
    messageRecord(3, "FSK", "IEC101", Iec101Lines(27));
    TSetInfo.msg_data_logic_t = S("正极性");
    ASSERT_TRUE(BuildKindReport(cell, group, 3));
    ASSERT_EQ(cell.GetSheetCount(), 2);
    EXPECT_EQ(cell.GetCurrentSheet(), 0);
    // The first-page header of message reports puts a space after the model, unlike the
    // single-page title.
    EXPECT_EQ(cell.cellText(1, 1, 0), S("QV4750 报文监测测试报表 "));
    EXPECT_EQ(cell.cellText(1, 5, 0), S("功能类型："));
    // The polarity set in msg_data_logic_t lands in the third value cell of row 5, as the FSK
    // monitoring block places it.
    EXPECT_EQ(cell.cellText(29, 5, 0), S("正极性"));
    EXPECT_EQ(cell.cellText(5, 12, 0), S("14"));
    EXPECT_EQ(cell.cellText(30, 49, 0), S("第 1 页"));
    EXPECT_EQ(cell.cellText(1, 49, 0), S("【第 1 页】【共 2 页】    "));
    EXPECT_EQ(cell.cellText(1, 50, 1), S("【报 表 结 束】  【第 2 页】【共 2 页】    "));
    EXPECT_TRUE(hiddenRows(cell).empty());
    expectDump(cell, "baoweng_fsk_iec101.dump");
}

// Without a protocol the statistics rows go, from the PDF too.
TEST_F(KindReportTest, MonitoringWithoutProtocolHidesItsStatisticsEverywhere)
{
    messageRecord(3, "RS232", "无规约", S(" 68 01 02\r\n"));
    ASSERT_TRUE(BuildKindReport(cell, group, 3));
    EXPECT_EQ(hiddenRows(cell), (std::vector<int>{8, 9, 11, 12, 13}));
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    // Exporting and reading the PDF text checks that the hidden statistics label is left out of
    // the export as well as hidden on the sheet.
    ASSERT_EQ(cell.ExportPdf(pdf, -1, 0, 0), qv::wb::StatusDone) << cell.lastError().toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(S("测试报表"))) << out.toStdString();
    EXPECT_TRUE(out.contains(S("功能类型："))) << out.toStdString();
    EXPECT_FALSE(out.contains(S("接收总帧数："))) << out.toStdString();
}

TEST_F(KindReportTest, SimulationReportWithItsBlocks)
{
    messageRecord(4, "RS232", "无规约", S(" 68 01 02\r\n"));
    TSetInfo.transmit_mode_code = 0;
    TBaoWeng.msg_data_con = S("680C0C6853014001020304");
    ASSERT_TRUE(BuildKindReport(cell, group, 4));
    EXPECT_EQ(cell.cellText(12, 6, 0), S("命令编辑："));
    // The command's first seven bytes are shown spaced, then "...". Row 8 ends after two pairs and
    // rows 9 to 11 are hidden, as in the RS232, no-protocol, mode 0 block case.
    EXPECT_EQ(cell.cellText(16, 6, 0), S("68 0C 0C 68 53 01 40..."));
    EXPECT_EQ(cell.cellText(1, 8, 0), S("停 止 位："));
    EXPECT_EQ(cell.cellText(24, 8, 0), QString());
    EXPECT_EQ(hiddenRows(cell), (std::vector<int>{9, 10, 11}));
}
