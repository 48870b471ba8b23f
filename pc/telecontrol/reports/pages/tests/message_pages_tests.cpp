/*
 * Checks the message page layouts that BuildMessagePages writes. It covers line and page counts
 * per view and protocol, which protocols share a page set, the caption text of each page role, and
 * whether the shipped template files match MakePageTemplate's output. It also checks how lines
 * spread across the first, middle and end sheets, what happens at the page limit, and what happens
 * when templates are missing. The PagesTest fixture gives each build a temporary home holding the
 * shipped templates, a virtual clock, and recorded progress and message boxes. Tests that build
 * twice call cell.Clear() in between because the workbook is shared.
 */
#include "page_templates.h"
#include "page_test_support.h"
#include "res_strings.h"
#include "workbook_file.h"

#include <QDir>
#include <QFile>

using namespace qv::tc;

namespace {

const QString kEnd = QStringLiteral("【报 表 结 束】");

// Builds n CRLF-terminated copies of line, so CountLines and CountPages see exactly n lines.
QString Lines(int n, const char* line = " 10 49 01 4A 16")
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

TEST(MessagePages, CountLinesAndPages)
{
    // Only CRLF pairs count as lines. The unterminated " c", the lone \r and the lone \n are
    // ignored, and empty text gives 0.
    EXPECT_EQ(CountLines(QStringLiteral("a\r\nb\r\n c")), 2);
    EXPECT_EQ(CountLines(std::string_view("a\r\n\r\r\n\n")), 2);
    EXPECT_EQ(CountLines(QString()), 0);

    struct Case {
        const char* view;
        const char* protocol;
        int lines;
        int pages;
    };
    // Each set's boundaries: BW IEC101 holds 26 lines on its only page and 73 over its first and
    // end pages. Each middle page adds 46, so 74 to 119 lines make three pages and 120 make four.
    // Zero lines still make one page.
    const Case cases[] = {
        {"BW", "IEC101", 26, 1},  {"BW", "IEC101", 27, 2},  {"BW", "IEC101", 73, 2}, {"BW", "IEC101", 74, 3},
        {"BW", "IEC101", 119, 3}, {"BW", "IEC101", 120, 4}, {"BW", "CDT", 27, 1},    {"BW", "CDT", 28, 2},
        {"FZ", "IEC101", 23, 1},  {"FZ", "IEC101", 24, 2},  {"FZ", "无规约", 27, 1}, {"FZ", "无规约", 28, 2},
        {"BW", "IEC101", 0, 1},
    };
    for (const Case& c : cases) {
        const PageSet* set = FindPageSet(QString::fromUtf8(c.view), QString::fromUtf8(c.protocol));
        ASSERT_TRUE(set) << c.view << c.protocol;
        // Reads a role's row count from the set's rows array, indexed by the PageRole value.
        const auto count = [set](PageRole r) { return set->rows[static_cast<std::size_t>(r)].count(); };
        EXPECT_EQ(CountPages(count(PageRole::OnlyOne), count(PageRole::First), count(PageRole::Middle),
                             count(PageRole::End), Lines(c.lines)),
                  c.pages)
            << c.view << " " << c.protocol << " " << c.lines;
    }
}

TEST(MessagePages, GroupsOfProtocols)
{
    // Each of these names maps to the 101 group. Names are matched exactly, so lowercase iec101,
    // the 104 protocols and the empty name get no group.
    for (const char* p :
         {"IEC101", "国标101", "华东101", "广东101", "IEC102", "SC1801", "DNP", "IEC103", "南方103", "N4F"})
        EXPECT_EQ(ProtocolPageGroup(QString::fromUtf8(p)), PageGroup::G101) << p;
    for (const char* p : {"CDT", "DISA", "CDT-D709", "XT9702"})
        EXPECT_EQ(ProtocolPageGroup(QString::fromUtf8(p)), PageGroup::Cdt) << p;
    EXPECT_EQ(ProtocolPageGroup(QStringLiteral("无规约")), PageGroup::None);
    for (const char* p : {"IEC104", "广东104", "iec101", ""})
        EXPECT_EQ(ProtocolPageGroup(QString::fromUtf8(p)), std::nullopt) << p;
    // FindPageSet gives null both for an unknown view and for a protocol without a group.
    EXPECT_EQ(FindPageSet(QStringLiteral("fsk_async"), QStringLiteral("IEC101")), nullptr);
    EXPECT_EQ(FindPageSet(QStringLiteral("FZ"), QStringLiteral("IEC104")), nullptr);
}

TEST(MessagePages, CaptionsWithTheThreeExceptions)
{
    struct Case {
        const char* view;
        const char* protocol;
        PageRole role;
        const char* caption;
    };
    // Captions for page 3 of 12. Only-one and end pages lead with the end mark. Three 无规约 roles
    // (BW only-one, FZ first, FZ end) put a space between the two brackets and differ in trailing
    // spaces.
    const Case cases[] = {
        {"BW", "IEC101", PageRole::OnlyOne, "【报 表 结 束】  【第 3 页】【共 12 页】    "},
        {"BW", "IEC101", PageRole::First, "【第 3 页】【共 12 页】    "},
        {"FZ", "CDT", PageRole::Middle, "【第 3 页】【共 12 页】    "},
        {"FZ", "CDT", PageRole::End, "【报 表 结 束】  【第 3 页】【共 12 页】    "},
        {"BW", "无规约", PageRole::OnlyOne, "【报 表 结 束】  【第 3 页】 【共 12 页】  "},
        {"BW", "无规约", PageRole::End, "【报 表 结 束】  【第 3 页】【共 12 页】    "},
        {"FZ", "无规约", PageRole::First, "【第 3 页】 【共 12 页】    "},
        {"FZ", "无规约", PageRole::Middle, "【第 3 页】【共 12 页】    "},
        {"FZ", "无规约", PageRole::End, "【报 表 结 束】  【第 3 页】 【共 12 页】    "},
        {"FZ", "无规约", PageRole::OnlyOne, "【报 表 结 束】  【第 3 页】【共 12 页】    "},
    };
    for (const Case& c : cases) {
        const PageSet* set = FindPageSet(QString::fromUtf8(c.view), QString::fromUtf8(c.protocol));
        ASSERT_TRUE(set);
        EXPECT_EQ(PageCaption(*set, c.role, 3, 12), QString::fromUtf8(c.caption))
            << c.view << c.protocol << int(c.role);
    }
    // The tab label by the description key, as every report's.
    const QString saved = LanguageName;
    for (const auto& [language, label] : {std::pair{"CHINESE", "第12页"}, std::pair{"ENGLISH", "sheet12"}}) {
        LanguageName = QString::fromLatin1(language);
        EXPECT_EQ(PageSheetLabel(12), QString::fromUtf8(label)) << language;
    }
    LanguageName = saved;
}

// The shipped templates are the tool's output, and each has the rows and
// the 37 columns its geometry needs.
TEST(MessagePages, ShippedTemplatesMatchTheGeometry)
{
    // Both workbooks are reused: each iteration overwrites made and reopens shipped.
    TCell made;
    TCell shipped;
    for (const PageSet& set : PageSets()) {
        for (int r = 0; r < 4; ++r) {
            const auto role = static_cast<PageRole>(r);
            const QString name = QString::fromLatin1(set.files[std::size_t(r)].data(),
                                                     qsizetype(set.files[std::size_t(r)].size()));
            MakePageTemplate(made, set, role);
            QFile file(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Bin/") + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            // The shipped file must equal the serialized generated book byte for byte.
            EXPECT_EQ(file.readAll(), qv::wb::serializeBook(made.book()))
                << name.toStdString()
                << " differs from the tool's output; run tc_make_page_templates data/pc/home/Bin";
            ASSERT_EQ(shipped.OpenFile(file.fileName()), qv::wb::StatusDone);
            const PageRows rows = set.rows[std::size_t(r)];
            EXPECT_EQ(shipped.GetColumnCount(0), kTemplateColumns);
            EXPECT_GT(shipped.GetRowCount(0), rows.caption);
            // The caption block found at column 1 of the caption row must end two columns short of
            // the template width.
            EXPECT_EQ(shipped.blockAt(1, rows.caption, 0).right(), kTemplateColumns - 2)
                << name.toStdString();
            EXPECT_EQ(shipped.GetCurrentSheet(), 0);
        }
    }
}

// 26 lines fill rows 15 to 40 of the only page, and the caption sits at row 48. The progress
// window was shown once and closed.
TEST_F(PagesTest, OnePageWhenTheLinesFit)
{
    build(QStringLiteral("BW"), Iec101Lines(26), QStringLiteral("IEC101"));
    ASSERT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(filledRows(2, 15, 40, 0), 26);
    EXPECT_EQ(cell.cellText(1, 48, 0), QStringLiteral("【报 表 结 束】  【第 1 页】【共 1 页】    "));
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(progress.shows, 1);
}

TEST_F(PagesTest, FirstAndEmptyEndPage)
{
    // 27 lines exceed the only page's 26. The first page takes all 27 in rows 15 to 41, and the
    // appended end page carries only the end caption at row 50.
    build(QStringLiteral("BW"), Iec101Lines(27), QStringLiteral("IEC101"));
    ASSERT_EQ(cell.GetSheetCount(), 2);
    EXPECT_EQ(filledRows(2, 15, 41, 0), 27);
    EXPECT_EQ(cell.cellText(1, 49, 0), QStringLiteral("【第 1 页】【共 2 页】    "));
    EXPECT_EQ(cell.GetSheetLabel(1), QStringLiteral("第2页"));
    EXPECT_EQ(filledRows(2, 4, 42, 1), 0);
    EXPECT_EQ(cell.cellText(1, 50, 1), QStringLiteral("【报 表 结 束】  【第 2 页】【共 2 页】    "));
    // The later page's header; the first page's is the window's to write.
    EXPECT_EQ(cell.cellText(5, 2, 1), QStringLiteral("2024-05-07 08:09:10"));
    EXPECT_EQ(cell.cellText(1, 1, 1), QStringLiteral("QV4750 报文监视测试报表 "));
    EXPECT_EQ(cell.cellText(16, 2, 1), QStringLiteral("20240507001"));
    EXPECT_EQ(cell.cellText(29, 2, 1), QStringLiteral("站A"));
    // Added pages get the same sheet switches that WritePageHeader sets.
    EXPECT_EQ(cell.book().sheets[1].switches, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(cell.cellText(5, 2, 0), QString());
    EXPECT_EQ(cell.GetCurrentSheet(), 0);
    EXPECT_FALSE(progress.shown);
}

TEST_F(PagesTest, MiddlePagesTakeWhatTheFirstLeaves)
{
    // 74 lines make three pages. The first page's rows 15 to 48 take 34, the middle page takes the
    // remaining 40, and the end page stays empty.
    build(QStringLiteral("BW"), Iec101Lines(74), QStringLiteral("IEC101"));
    ASSERT_EQ(cell.GetSheetCount(), 3);
    EXPECT_EQ(filledRows(2, 15, 48, 0), 34);
    EXPECT_EQ(filledRows(2, 4, 49, 1), 40);
    EXPECT_EQ(filledRows(2, 4, 42, 2), 0);
    EXPECT_EQ(cell.cellText(1, 50, 1), QStringLiteral("【第 2 页】【共 3 页】    "));
    EXPECT_EQ(cell.cellText(1, 50, 2), QStringLiteral("【报 表 结 束】  【第 3 页】【共 3 页】    "));

    // The workbook is cleared so the second build starts from one sheet. With 73 lines the end
    // page takes the 39 left after the first page's 34.
    cell.Clear();
    build(QStringLiteral("BW"), Iec101Lines(73), QStringLiteral("IEC101"));
    ASSERT_EQ(cell.GetSheetCount(), 2);
    EXPECT_EQ(filledRows(2, 4, 42, 1), 39);
}

TEST_F(PagesTest, SimulationCdtFirstCaptionRow)
{
    // FZ CDT with 31 lines gives two pages. The first page's last message is at row 47, just above
    // its caption at row 48. The second page starts at row 4 and has its caption at row 49.
    build(QStringLiteral("FZ"), Lines(31, " EB 90 EB 90 EB 90 71 61 03 00 01 2C"), QStringLiteral("CDT"));
    ASSERT_EQ(cell.GetSheetCount(), 2);
    EXPECT_EQ(cell.cellText(1, 48, 0), QStringLiteral("【第 1 页】【共 2 页】    "));
    EXPECT_EQ(cell.cellText(1, 47, 0), QStringLiteral(" EB 90 EB 90 EB 90"));
    EXPECT_EQ(cell.cellText(1, 4, 1), QStringLiteral(" EB 90 EB 90 EB 90"));
    EXPECT_EQ(cell.cellText(1, 49, 1), QStringLiteral("【报 表 结 束】  【第 2 页】【共 2 页】    "));
}

TEST_F(PagesTest, NoProtocolPagesCarryTheirOwnCaptions)
{
    // BW 无规约 with 26 lines fits one page: the last message is at row 40 of column 2, and the
    // caption with its own spacing is at row 48.
    build(QStringLiteral("BW"), Lines(26, " 41 42"), QStringLiteral("无规约"));
    EXPECT_EQ(cell.cellText(1, 48, 0), QStringLiteral("【报 表 结 束】  【第 1 页】 【共 1 页】  "));
    EXPECT_EQ(cell.cellText(2, 40, 0), QStringLiteral(" 41 42"));

    cell.Clear();
    // 40 lines exceed the FZ 无规约 only page (27). The first page takes 36 through row 49 with the
    // caption at row 50, and the end page takes the other 4.
    build(QStringLiteral("FZ"), Lines(40, " 41 42"), QStringLiteral("无规约"));
    ASSERT_EQ(cell.GetSheetCount(), 2);
    EXPECT_EQ(cell.cellText(1, 50, 0), QStringLiteral("【第 1 页】 【共 2 页】    "));
    EXPECT_EQ(cell.cellText(2, 49, 0), QStringLiteral(" 41 42"));
    EXPECT_EQ(cell.cellText(1, 49, 1), QStringLiteral("【报 表 结 束】  【第 2 页】 【共 2 页】    "));
    EXPECT_EQ(filledRows(2, 4, 41, 1), 4);
}

TEST_F(PagesTest, NoPagesForOtherProtocolsAndViews)
{
    cell.Clear();
    // Neither an ungrouped protocol nor an unknown view may change the workbook, yet each build
    // still shows and closes the progress window once.
    const QString before = cell.dump();
    build(QStringLiteral("BW"), Iec101Lines(27), QStringLiteral("IEC104"));
    build(QStringLiteral("fsk_async"), Iec101Lines(27), QStringLiteral("IEC101"));
    EXPECT_EQ(cell.dump(), before);
    EXPECT_EQ(progress.shows, 2);
    EXPECT_FALSE(progress.shown);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PagesTest, PageLimitStopsWithTheMessageAndNoEndPage)
{
    struct Case {
        const char* view;
        const char* protocol;
        const char* line;
    };
    // The CDT and None sets stop at the same limit as the 101 sets.
    const Case cases[] = {
        {"BW", "IEC101", " 10 49 01 4A 16"},
        {"FZ", "无规约", " 41 42"},
    };
    for (const Case& c : cases) {
        cell.Clear();
        messages.shown.clear();
        // 34 + 46 * 260 = 11994 lines need more pages than the limit allows. The build stops at
        // kPageLimit sheets: the last sheet has a plain page-256 caption and no end caption,
        // exactly one message box is shown with flags 65, and progress is left at 100 and closed.
        build(QString::fromUtf8(c.view), Lines(34 + 46 * 260, c.line), QString::fromUtf8(c.protocol));
        EXPECT_EQ(cell.GetSheetCount(), kPageLimit) << c.protocol;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, PageLimitText());
        EXPECT_EQ(messages.shown[0].caption, qv::ResString(65153));
        EXPECT_EQ(messages.shown[0].flags, 65u);
        EXPECT_TRUE(cell.cellText(1, 50, kPageLimit - 1).startsWith(QStringLiteral("【第 256 页】")));
        EXPECT_EQ(progress.position, 100);
        EXPECT_FALSE(progress.shown);
    }
    EXPECT_EQ(PageLimitText(),
              QStringLiteral("    抱歉，由于Cell报表的限制，报表最多不能超过256页！\r\n\r\n"
                             "若需打印剩下的报文，请直接使用本系统明细页面提供的打印功能！"));
}

TEST_F(PagesTest, BlankLineEndsTheMiddlePages)
{
    // 34 lines on the first page, 46 and 20 on the middle ones up to the
    // blank line, then a middle page that takes none, and the end page.
    const QString text = Lines(100) + QStringLiteral("   \r\n") + Lines(400);
    build(QStringLiteral("BW"), text, QStringLiteral("IEC101"));
    ASSERT_EQ(cell.GetSheetCount(), 5);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(filledRows(2, 4, 49, 1), 46);
    EXPECT_EQ(filledRows(2, 4, 49, 2), 20);
    EXPECT_EQ(filledRows(2, 4, 49, 3), 0);
    EXPECT_EQ(filledRows(2, 4, 42, 4), 0);
    // The captions count the pages there are (the text alone counts 12).
    EXPECT_EQ(cell.cellText(1, 49, 0), QStringLiteral("【第 1 页】【共 5 页】    "));
    EXPECT_EQ(cell.cellText(1, 50, 2), QStringLiteral("【第 3 页】【共 5 页】    "));
    EXPECT_EQ(cell.cellText(1, 50, 4), QStringLiteral("【报 表 结 束】  【第 5 页】【共 5 页】    "));
}

TEST_F(PagesTest, FirstPageHeaderOnlyWithTheFlag)
{
    // The build leaves the first page's header empty; WriteFirstPageHeader fills it only when its
    // flag is true.
    build(QStringLiteral("BW"), Iec101Lines(3), QStringLiteral("IEC101"));
    WriteFirstPageHeader(cell, false);
    EXPECT_EQ(cell.cellText(16, 2, 0), QString());
    WriteFirstPageHeader(cell, true);
    EXPECT_EQ(cell.cellText(16, 2, 0), QStringLiteral("20240507001"));
    EXPECT_EQ(cell.cellText(5, 2, 0), QStringLiteral("2024-05-07 08:09:10"));
}

} // namespace

namespace {

TEST_F(PagesTest, MissingTemplates)
{
    // Without the first page's template the lines land on the same cells of
    // the workbook as it is.
    QFile::remove(dir.filePath(QStringLiteral("Bin/QV4750_FZCDT_OnlyOne.BPL")));
    build(QStringLiteral("FZ"), Lines(2, " EB 90 EB 90 EB 90 71"), QStringLiteral("CDT"));
    // Without the template, sheet 0 is widened to the template width and the two lines start at
    // row 19.
    EXPECT_EQ(cell.GetColumnCount(0), kTemplateColumns);
    EXPECT_EQ(cell.cellText(1, 19, 0), QStringLiteral(" EB 90 EB 90 EB 90"));
    EXPECT_EQ(cell.cellText(1, 48, 0), QStringLiteral("【报 表 结 束】  【第 1 页】【共 1 页】    "));
    EXPECT_TRUE(messages.shown.empty());

    // The workbook as it is holds two sheets: the end page goes behind them.
    QFile::remove(dir.filePath(QStringLiteral("Bin/QV4750_BW_101_First.BPL")));
    cell.Clear();
    // InsertSheets gives the cleared workbook a second sheet before the build.
    cell.InsertSheets(1, 1);
    build(QStringLiteral("BW"), Iec101Lines(27), QStringLiteral("IEC101"));
    ASSERT_EQ(cell.GetSheetCount(), 3);
    EXPECT_EQ(cell.cellText(1, 49, 0), QStringLiteral("【第 1 页】【共 2 页】    "));
    EXPECT_EQ(cell.GetSheetLabel(2), QStringLiteral("第2页"));
    EXPECT_EQ(cell.cellText(1, 50, 2), QStringLiteral("【报 表 结 束】  【第 2 页】【共 2 页】    "));

    // A page that cannot be added stops the build with the reason.
    const QString middle = dir.filePath(QStringLiteral("Bin/QV4750_BW_101_Middle.BPL"));
    QFile::remove(middle);
    cell.Clear();
    // 90 lines need a middle page, since more than 73 lines do not fit a first and end page. The
    // middle template is missing, so AddPage fails: the build stays on one sheet and shows one
    // error box with flags 16.
    build(QStringLiteral("BW"), Iec101Lines(90), QStringLiteral("IEC101"));
    EXPECT_EQ(cell.GetSheetCount(), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("Не удалось добавить страницу отчета из файла ") + middle))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].flags, 16u);
    EXPECT_EQ(messages.shown[0].caption, qv::ResString(65153));
    EXPECT_FALSE(progress.shown);
}

} // namespace
