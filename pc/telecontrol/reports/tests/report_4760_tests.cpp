// The QV4760 report over the shipped templates: page counts, where the lines
// and values land, the end mark, the templates' own checks and the limits.
#include "DataFunc.h"
#include "iec104_detail_texts.h"
#include "report_4760.h"
#include "tc_report_fixture.h"
#include "workbook_file.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace qv::reports;
using tcreport::S;

// Folder of the expected dumps that ExpectWritten reads; kShippedBin is the template folder kept
// with the sources.
const QString kExpected = QStringLiteral(QV_SOURCE_DIR "/pc/telecontrol/reports/tests/expected/");
const QString kShippedBin = QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Bin/");
// All seven templates. Written drops every dump line that any of them contains, and the
// shipped-template test compares each one.
const char* const kTemplates[] = {tpl4760::kBwOnlyOne, tpl4760::kBwFirst, tpl4760::kFzOnlyOne,
                                  tpl4760::kFzFirst,   tpl4760::kMiddle,  tpl4760::kEnd,
                                  tpl4760::kPing};

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A capture of one record per frame (hex without blanks), each from the
// outstation, as the instrument stores it.
QString Capture(const QStringList& frames)
{
    // Each frame is wrapped in the same fixed record prefix and suffix, so the listing sees one
    // record per frame.
    QString capture;
    for (const QString& frame : frames)
        capture += QStringLiteral("7B7B7B02000001") + frame + QStringLiteral("0000B7B7B7");
    return capture;
}

// The frame list a detail window leaves for `frames` short frames.
QString FrameList(int frames, tcview::Iec104View view = tcview::Iec104View::Monitoring)
{
    // Goes through the detail window's own listing and joining, so the report reads the frame list
    // in the form the detail window leaves; each such frame gives two report lines.
    QStringList list;
    for (int i = 0; i < frames; ++i)
        list << QStringLiteral("680401020304");
    return tcview::JoinFrameList(tcview::ListIec104Frames(Capture(list), view).lines);
}

// Every record field gets its own tag word, so a dump or a cell check shows which field landed in
// which cell.
class Report4760Test : public tcreport::TcReportTest {
  protected:
    void SetUp() override
    {
        TcReportTest::SetUp();
        TPublicInfo.model_name = S("QV4760");
        TPublicInfo.Bianh = S("20240507001");
        TPublicInfo.record_name = S("站A");
        TPublicInfo.start_time = S("2024-05-07 07:00:00");
        TPublicInfo.stop_time = S("2024-05-07 08:00:00");
        TPublicInfo.test_duration = S("3600 s");
        TSetInfo.msg_rule_type = S("IEC104");
        auto& ip = IEC104_Struct;
        ip.OwerIP = S("own");
        ip.MaskIP = S("mask");
        ip.GatewayIP = S("gate");
        ip.HomesiteIP = S("master");
        ip.FollowsiteIP = S("slave");
        ip.PingIP = S("target");
        ip.SendCount = S("sent");
        ip.RecCount = S("received");
        ip.loss_msg_rate = S("loss");
        ip.ping_packet_len = S("length");
        ip.max_delay = S("max");
        ip.min_delay = S("min");
        ip.avg_delay = S("avg");
        TBaoWeng.total_r_msgs = S("total");
        TBaoWeng.error_msgs = S("errors");
        TBaoWeng.msg_error_rate = S("rate");
        TBaoWeng.invalid_mags = S("invalid");
        TBaoWeng.lost_msgs = S("lost");
        TBaoWeng.msg_lost_rate = S("lostrate");
    }
    // A monitoring record (code 3) with `frames` short frames; the report builds 2 × frames lines
    // from it.
    void Monitoring(int frames)
    {
        TSetInfo.function_type = S("报文监测");
        TSetInfo.function_type_code = Monitoring4760;
        TBaoWeng.FrameList = FrameList(frames);
    }
    // Builds the report; returns the builder's page count.
    int Build()
    {
        // Each call builds into the fixture's one workbook, so tests that build twice call
        // cell.Clear() first.
        T4760Report report(cell, bin(), clock.now());
        report.BuildReport(int(TSetInfo.function_type_code));
        return report.PageCount();
    }
    // What the report wrote over its templates: the dump's lines that no
    // template has, with every sheet's heading.
    QString Written() const
    {
        // A dump line equal to any template line is dropped, so a written value identical to
        // template content does not show; sheet lines are always kept so each page's part stays
        // marked.
        QSet<QString> templateLines;
        for (const char* name : kTemplates) {
            TCell t;
            EXPECT_EQ(t.OpenFile(bin() + QLatin1Char('/') + QLatin1String(name)), qv::wb::StatusDone);
            for (const QString& line : t.dump().split(QLatin1Char('\n')))
                templateLines.insert(line);
        }
        QStringList out;
        for (const QString& line : cell.dump().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("sheet")) || !templateLines.contains(line))
                out << line;
        return out.join(QLatin1Char('\n'));
    }
    // Compares with an expected file (QV_WRITE_EXPECTED=1 writes it).
    void ExpectWritten(const QString& name) const
    {
        const QString written = Written() + QLatin1Char('\n');
        const QString path = kExpected + name;
        // When the variable is set, the file is rewritten with the current output before the
        // comparison, so the check then passes by construction.
        if (qEnvironmentVariableIsSet("QV_WRITE_EXPECTED")) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(written.toUtf8());
        }
        EXPECT_EQ(QString::fromUtf8(readFile(path)), written) << "expected file " << name.toStdString();
    }
    // Rows of the sheet whose column 2 holds a frame piece or verdict.
    std::vector<int> LineRows(int sheet) const
    {
        std::vector<int> rows;
        // Rows 0 to 46 take in the message rows up to 45 and the footer row 46; the footer text is
        // in column 1, so it never counts here.
        for (int row = 0; row < 47; ++row)
            if (!cell.cellText(2, row, sheet).isEmpty())
                rows.push_back(row);
        return rows;
    }

    TCell cell;
};

TEST(ReportPageCount, PagesByLines)
{
    struct Case {
        int lines, single, first, pages;
    };
    // Worked case 67/25/32: 67 lines exceed the single page's 25. The first page takes 32 and
    // leaves 35, more than the End page's 34. A middle page of 42 takes them and an End page
    // follows, 3 pages. 108 = 32 + 42 + 34 is the most that 3 pages hold.
    for (const Case& c : {Case{0, 25, 32, 1}, Case{25, 25, 32, 1}, Case{26, 25, 32, 2}, Case{66, 25, 32, 2},
                          Case{67, 25, 32, 3}, Case{108, 25, 32, 3}, Case{109, 25, 32, 4},
                          Case{24, 24, 31, 1}, Case{25, 24, 31, 2}, Case{65, 24, 31, 2}, Case{66, 24, 31, 3}})
        EXPECT_EQ(ReportPageCount(c.lines, c.single, c.first), c.pages)
            << c.lines << " lines, " << c.single << "/" << c.first;
}

TEST_F(Report4760Test, RecordWithoutFramesIsOnePageWithTheEndMark)
{
    // With no frames the report is still one page, with the end mark in the footer and no line in
    // column 2.
    Monitoring(0);
    EXPECT_EQ(Build(), 1);
    ASSERT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(cell.cellText(1, 46, 0), S("【报 表 结 束】 【第 1 页】【共 1 页】 "));
    EXPECT_TRUE(LineRows(0).empty());
    // The single-page template's sign-off block is there.
    EXPECT_EQ(cell.cellText(1, 40, 0), S("测试结论"));
    ExpectWritten(QStringLiteral("bw_no_frames.txt"));
    EXPECT_TRUE(boxes.shown.empty());
    // A message report's progress starts at 3 and reaches 100 before the progress window closes.
    EXPECT_EQ(progress.positions.front(), 3);
    EXPECT_EQ(progress.positions.back(), 100);
    EXPECT_EQ(progress.events.back(), QStringLiteral("close"));
}

TEST_F(Report4760Test, LinesFillTheFirstMiddleAndEndPages)
{
    struct Case {
        int frames; // two report lines each
        std::vector<int> linesPerSheet;
    };
    for (const Case& c :
         {Case{13, {26, 0}}, Case{16, {32, 0}}, Case{35, {32, 38, 0}}, Case{50, {32, 42, 26}}}) {
        cell.Clear();
        Monitoring(c.frames);
        const int pages = int(c.linesPerSheet.size());
        EXPECT_EQ(Build(), pages) << c.frames;
        ASSERT_EQ(cell.GetSheetCount(), pages) << c.frames;
        for (int sheet = 0; sheet < pages; ++sheet) {
            const std::vector<int> rows = LineRows(sheet);
            // Lines start at row 14 on the first page and row 4 on each added page, and run
            // without gaps.
            const int first = sheet == 0 ? 14 : 4;
            const int count = c.linesPerSheet[std::size_t(sheet)];
            ASSERT_EQ(int(rows.size()), count) << c.frames << " frames, sheet " << sheet;
            if (count > 0) {
                EXPECT_EQ(rows.front(), first);
                EXPECT_EQ(rows.back(), first + count - 1);
            }
            const QString pageOf = S("【第 %1 页】【共 %2 页】 ").arg(sheet + 1).arg(pages);
            // Every footer gives the page and the total, and only the last page's footer carries
            // the end mark.
            EXPECT_EQ(cell.cellText(1, 46, sheet),
                      sheet + 1 < pages ? pageOf : S("【报 表 结 束】 ") + pageOf);
            if (sheet > 0)
                EXPECT_EQ(cell.GetSheetLabel(sheet), S("第%1页").arg(sheet + 1));
        }
        // The build leaves the first sheet current.
        EXPECT_EQ(cell.GetCurrentSheet(), 0);
    }
    // 26 lines in full: the End page carries its header and the end mark only.
    cell.Clear();
    Monitoring(13);
    Build();
    ExpectWritten(QStringLiteral("bw_26_lines.txt"));
}

TEST_F(Report4760Test, LongFrameIsCutIntoPiecesBeforeItsVerdict)
{
    // 67 bytes: "68", the length 65 and 65 bytes, 200 characters spaced.
    QString frame = QStringLiteral("6841");
    for (int i = 0; i < 65; ++i)
        frame += QStringLiteral("%1").arg(i == 26 ? 0x68 : 0xA0 + i % 16, 2, 16, QLatin1Char('0'));
    TSetInfo.function_type_code = Monitoring4760;
    T4760Report report(cell, bin(), clock.now());
    QStringList lines = tcview::SplitFrameList(tcview::JoinFrameList(
        tcview::ListIec104Frames(Capture({frame}), tcview::Iec104View::Monitoring).lines));
    // 67 spaced bytes make 200 characters. Cut at 84 they give pieces of 84, 84 and 32, and the
    // verdict, still ending in its @@ marker, is the fourth line.
    ASSERT_EQ(report.BuildReportLines(lines, Monitoring4760), 4);
    EXPECT_EQ(lines[0].size(), 84);
    EXPECT_EQ(lines[1].size(), 84);
    EXPECT_EQ(lines[2].size(), 32);
    EXPECT_EQ(lines[3], S("          从站：报文正确@@"));
    // The pieces joined give back the frame as lowercase hex with a single space between bytes.
    EXPECT_EQ(lines[0] + lines[1] + lines[2],
              QString(frame)
                  .replace(QRegularExpression(QStringLiteral("(..)(?!$)")), QStringLiteral("\\1 "))
                  .toLower());

    // No template is opened here, so the sheet is sized by hand before lines are written.
    cell.SetColumnCount(37, 0);
    cell.SetRowCount(47, 0);
    for (int i = 0; i < 4; ++i)
        report.WriteReportLine(20 + i, 0, lines[i]);
    const unsigned red = 0xFF0000;
    for (int i = 0; i < 3; ++i) {
        // Each piece is split: its first two characters go to column 2 and the rest to column 6,
        // both uppercased and aligned 34.
        EXPECT_EQ(cell.cellText(2, 20 + i, 0), lines[i].left(2).toUpper());
        EXPECT_EQ(cell.cellText(6, 20 + i, 0), lines[i].mid(2).toUpper());
        EXPECT_EQ(cell.cell(2, 20 + i, 0).alignment, 34);
        const bool startsWith68 = lines[i].startsWith(QLatin1String("68"));
        EXPECT_EQ(startsWith68, i == 0 || i == 1) << i; // byte 28 starts the second piece
        const qv::wb::Cell& head = cell.cell(2, 20 + i, 0);
        // Pieces starting with 68 get font style 2 and red text; the third piece gets neither.
        EXPECT_EQ(head.fontStyle, startsWith68 ? 2 : 0) << i;
        EXPECT_EQ(head.textColor == cell.FindColorIndex(red, 0), startsWith68) << i;
    }
    // The verdict is written without its @@, aligned 32 instead of 34, and merged across columns 2
    // to 35.
    EXPECT_EQ(cell.cellText(2, 23, 0), S("          从站：报文正确"));
    EXPECT_EQ(cell.cell(2, 23, 0).alignment, 32);
    EXPECT_EQ(cell.blockAt(2, 23, 0), QRect(QPoint(2, 23), QPoint(35, 23)));
}

TEST_F(Report4760Test, SimulationWithoutAutomaticSendingShowsDashes)
{
    // Manual sending (transmit mode 0) shows -- for command and interval. Mode 1, built again
    // after Clear, shows their values.
    TSetInfo.function_type = S("仿真主站");
    TSetInfo.function_type_code = Simulation4760;
    TSetInfo.transmit_mode = S("手动");
    TSetInfo.transmit_mode_code = 0;
    TSetInfo.transmit_command = S("command");
    TSetInfo.transmit_space = S("interval");
    TBaoWeng.msg_data_con = S("68 04 07 00 00 00 ...");
    TBaoWeng.FrameList = FrameList(2, tcview::Iec104View::Simulation);
    EXPECT_EQ(Build(), 1);
    EXPECT_EQ(cell.cellText(18, 9, 0), S("--"));
    EXPECT_EQ(cell.cellText(30, 9, 0), S("--"));
    EXPECT_EQ(cell.cellText(18, 7, 0), S("68 04 07 00 00 00 ..."));
    // Lines from row 15; without the direction flag the direction byte
    // counts in the frame's length.
    EXPECT_EQ(LineRows(0), (std::vector<int>{15, 16, 17, 18}));
    EXPECT_EQ(cell.cellText(2, 16, 0), S("          结果：报文错误"));
    ExpectWritten(QStringLiteral("fz_manual.txt"));

    cell.Clear();
    TSetInfo.transmit_mode_code = 1;
    Build();
    EXPECT_EQ(cell.cellText(18, 9, 0), S("command"));
    EXPECT_EQ(cell.cellText(30, 9, 0), S("interval"));
}

TEST_F(Report4760Test, PingValuesLandInTheirCells)
{
    TSetInfo.function_type = S("以太网测试");
    TSetInfo.function_type_code = Ping4760;
    // The ping report leaves the page count at 0 and writes nothing in the footer row.
    EXPECT_EQ(Build(), 0);
    struct At {
        int col, row;
        const char* text;
    };
    for (const At& a :
         {At{6, 7, "target"}, At{18, 7, "own"}, At{30, 7, "mask"}, At{6, 8, "gate"}, At{18, 8, "length"},
          At{6, 11, "max"}, At{18, 11, "min"}, At{30, 11, "avg"}, At{6, 14, "sent"}, At{18, 14, "received"},
          At{30, 14, "loss"}, At{1, 1, "QV4760 以太网测试测试报表"}, At{6, 3, "2024-05-07 08:09:10"},
          At{18, 3, "20240507001"}, At{30, 3, "站A"}, At{6, 5, "2024-05-07 07:00:00"},
          At{18, 5, "2024-05-07 08:00:00"}, At{30, 5, "3600 s"}})
        EXPECT_EQ(cell.cellText(a.col, a.row, 0), S(a.text)) << a.col << "," << a.row;
    EXPECT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(cell.cellText(1, 46, 0), QString());
    // Ping progress runs through fixed steps and reports 100 twice at the end.
    EXPECT_EQ(progress.positions, (std::vector<int>{15, 45, 60, 75, 85, 100, 100}));
}

TEST_F(Report4760Test, OtherFunctionWritesNothing)
{
    // Code 1 is none of 3, 4 or 5. The workbook dump stays the same, yet the progress window is
    // still closed.
    TSetInfo.function_type_code = 1;
    const QString before = cell.dump();
    Build();
    EXPECT_EQ(cell.dump(), before);
    EXPECT_EQ(progress.events.back(), QStringLiteral("close"));
}

TEST_F(Report4760Test, MissingFirstTemplateWritesIntoTheEmptyWorkbook)
{
    // Without the single-page template no message is shown, and the values still land at their
    // template coordinates in the empty workbook.
    ASSERT_TRUE(QFile::remove(bin() + QLatin1Char('/') + QLatin1String(tpl4760::kBwOnlyOne)));
    Monitoring(1);
    Build();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(cell.cellText(30, 6, 0), S("IEC104"));
    EXPECT_EQ(cell.cellText(30, 11, 0), S("rate"));
    EXPECT_EQ(cell.cellText(2, 14, 0), S("68"));
    EXPECT_EQ(cell.cellText(1, 46, 0), S("【报 表 结 束】 【第 1 页】【共 1 页】 "));
}

TEST_F(Report4760Test, MissingMiddleTemplateEndsTheBuildKeepingItsPages)
{
    const QString middle = bin() + QLatin1Char('/') + QLatin1String(tpl4760::kMiddle);
    // Without the middle template the build stops after the first page. A message names the path,
    // the first page keeps its 32 lines, and its footer counts the 3 pages planned, not the 1
    // made.
    ASSERT_TRUE(QFile::remove(middle));
    Monitoring(35);
    Build();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(middle)) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown[0].caption, S("Напришивается подсказка"));
    EXPECT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(LineRows(0).size(), 32u);
    EXPECT_EQ(cell.cellText(1, 46, 0), S("【第 1 页】【共 3 页】 "));
    EXPECT_EQ(progress.events.back(), QStringLiteral("close"));
}

TEST_F(Report4760Test, ReportStopsAtTheWorkbooksLastSheet)
{
    // 32 + 255 x 42 lines fill 256 pages; one frame more needs a 257th.
    Monitoring((32 + 255 * 42) / 2 + 1);
    // 10742 lines fill 256 pages. 5372 frames give 10744 lines, so the count is 257. The build
    // stops at kMaxSheets, and the last sheet holds a full middle page with no end mark.
    Build();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, S("    抱歉，由于Cell报表的限制，报表最多不能超过256页！\r\n\r\n"
                                     "若需打印剩下的报文，请直接使用本系统明细页面提供的打印功能！"));
    EXPECT_EQ(boxes.shown[0].flags, 65u);
    EXPECT_EQ(cell.GetSheetCount(), qv::wb::kMaxSheets);
    EXPECT_EQ(cell.cellText(1, 46, 255), S("【第 256 页】【共 257 页】 "));
    EXPECT_EQ(LineRows(255).size(), 42u);
}

// The shipped templates are the tool's output, installed into Bin on a first start.
TEST_F(Report4760Test, ShippedTemplatesAreTheToolsOutput)
{
    // Runs the template tool into a temporary folder. Each shipped template must be non-empty,
    // must match the tool's output byte for byte, and must equal the copy installed under the home
    // Bin folder.
    QTemporaryDir made;
    QProcess tool;
    tool.start(QStringLiteral(QV_MAKE_TC_REPORT_TEMPLATES), {made.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    for (const char* name : kTemplates) {
        const QByteArray shipped = readFile(kShippedBin + QLatin1String(name));
        EXPECT_FALSE(shipped.isEmpty()) << name;
        EXPECT_EQ(shipped, readFile(made.filePath(QLatin1String(name))))
            << name << " differs from the tool's output; run pc_make_tc_report_templates data/pc/home/Bin";
        EXPECT_EQ(readFile(qv::homePath(QStringLiteral("Bin/")) + QLatin1String(name)), shipped) << name;
    }
}

} // namespace
