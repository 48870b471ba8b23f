/*
 * Checks LayMonitorLines and LaySimulationLines on a workbook of 37-column, 60-row sheets. Each
 * test lays CR LF message lines into a row range of one sheet, with protocol names and verdict
 * texts given as GBK. It then inspects the written texts, joined blocks, palette colours and font
 * styles. The returned optional carries the lines left unlaid, or an empty string when everything
 * fit, and is empty for protocols the layouts have no rules for. One TFrameGroup lives across the
 * calls of a test, so a verdict laid on a later sheet can colour a frame head laid on an earlier
 * one.
 */
#include "cell_model.h"
#include "gbk.h"
#include "message_layout.h"

#include <QRect>

#include <gtest/gtest.h>

using qv::tc::LayMonitorLines;
using qv::tc::LaySimulationLines;
using qv::tc::TFrameGroup;

namespace {

// Palette values as 0xRRGGBB, compared with the book's colour table through a cell's colour index.
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlack = 0x000000;
constexpr int kRows = 60;
// This is kTemplateColumns - 2, where every joined message range ends.
constexpr int kLastJoined = 35; // 37 columns

// Protocol names and verdict texts reach the layouts as GBK bytes in a std::string.
std::string G(const QString& text)
{
    return qv::toGbk(text).value().toStdString();
}

// A workbook of `sheets` sheets of 37 columns, sheet 0 current.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { makeSheets(1); }
    // Rebuilds the workbook from scratch, so each case starts from default cells with no joins,
    // and leaves sheet 0 current.
    void makeSheets(int count)
    {
        cell.Clear();
        if (count > 1)
            cell.InsertSheets(1, count - 1);
        for (int s = 0; s < count; ++s) {
            cell.SetColumnCount(37, s);
            cell.SetRowCount(kRows, s);
        }
        cell.SetCurrentSheet(0);
    }
    std::optional<std::string> lay(bool monitoring, const std::string& text, int first, int last, int sheet,
                                   const QString& protocol)
    {
        // The sheet is made current as well as passed to the call; monitoring picks
        // LayMonitorLines, otherwise LaySimulationLines is used.
        cell.SetCurrentSheet(sheet);
        return monitoring ? LayMonitorLines(cell, group, text, first, last, sheet, G(protocol))
                          : LaySimulationLines(cell, group, text, first, last, sheet, G(protocol));
    }
    QString written(int col, int row, int sheet = 0) const { return cell.cellText(col, row, sheet); }
    unsigned colour(int col, int row, int sheet = 0) const
    {
        // Looks up the book's palette with at() to turn a cell's colour index into its 0xRRGGBB
        // value.
        return cell.book().colors.at(static_cast<std::size_t>(cell.cell(col, row, sheet).textColor));
    }
    bool red(int col, int row, int sheet = 0) const
    {
        // Red needs both the red palette entry and font style 2; black needs the black entry,
        // style 0 and a non-negative colour index.
        return colour(col, row, sheet) == kRed && cell.cell(col, row, sheet).fontStyle == 2;
    }
    bool black(int col, int row, int sheet = 0) const
    {
        return colour(col, row, sheet) == kBlack && cell.cell(col, row, sheet).fontStyle == 0 &&
               cell.cell(col, row, sheet).textColor >= 0;
    }
    bool untouched(int col, int row, int sheet = 0) const
    {
        // A cell counts as untouched only when it keeps default attributes and is not inside a
        // joined block wider than one column.
        return cell.cell(col, row, sheet).isDefault() && cell.blockAt(col, row, sheet).width() == 1;
    }
    static QRect span(int col1, int col2, int row) { return QRect(QPoint(col1, row), QPoint(col2, row)); }

    TCell cell;
    TFrameGroup group;
};

// One CDT line of twelve bytes; the layout splits each line into two six-byte halves at columns 1
// and 8.
const std::string kCdtFrame = " EB 90 EB 90 EB 90 71 61 03 00 01 2C\r\n";

TEST_F(LayoutTest, CdtMonitoringFillsEveryRowOfTheRange)
{
    // A short half is padded: " 08" plus 15 spaces gives 18 characters. Monitoring keeps filling
    // after the last line, so rows 18-41 get 18 spaces in column 1 and an empty column 8, while
    // row 42 past the range stays untouched.
    const std::string text = kCdtFrame + " 01 02 03 04 05 06 07\r\n 08\r\n";
    EXPECT_EQ(lay(true, text, 15, 41, 0, "CDT"), std::string());
    EXPECT_EQ(written(1, 15), QStringLiteral(" EB 90 EB 90 EB 90"));
    EXPECT_EQ(written(8, 15), QStringLiteral(" 71 61 03 00 01 2C"));
    EXPECT_TRUE(red(1, 15));
    EXPECT_EQ(written(1, 16), QStringLiteral(" 01 02 03 04 05 06"));
    EXPECT_EQ(written(8, 16), QStringLiteral(" 07"));
    EXPECT_EQ(written(1, 17), QStringLiteral(" 08") + QString(15, QLatin1Char(' ')));
    EXPECT_EQ(written(8, 17), QString());
    for (int row = 16; row <= 41; ++row)
        EXPECT_TRUE(black(1, row)) << row;
    for (int row = 18; row <= 41; ++row) {
        EXPECT_EQ(written(1, row), QString(18, QLatin1Char(' '))) << row;
        EXPECT_EQ(written(8, row), QString()) << row;
    }
    EXPECT_TRUE(untouched(1, 42));
}

TEST_F(LayoutTest, CdtSimulationStopsAfterTheLastLineAndPadsShortTails)
{
    // The trailing " " has no CR LF, so it is not a complete line and comes back as the rest.
    // Simulation stops after row 17, pads the empty second half with 15 spaces and leaves row 18
    // untouched.
    const std::string text = kCdtFrame + " 01 02 03 04 05 06 07\r\n 08\r\n ";
    EXPECT_EQ(lay(false, text, 15, 41, 0, "DISA"), std::string(" "));
    EXPECT_EQ(written(8, 17), QString(15, QLatin1Char(' ')));
    EXPECT_TRUE(untouched(1, 18));
    // More lines than rows: the rest keeps the lines not laid out.
    makeSheets(1);
    // Two rows take the first two lines, so the third line and the tail come back.
    EXPECT_EQ(lay(false, text, 15, 16, 0, "XT9702"), std::string(" 08\r\n "));
}

TEST_F(LayoutTest, CdtSyncHeadsByProtocol)
{
    struct Case {
        const char* protocol;
        std::string line;
        bool red;
    };
    // A line is red when its bytes, with the spaces removed, are the protocol's sync pattern or a
    // prefix of it. CDT and CDT-D709 accept different heads, and XT9702 colours none of these
    // lines.
    const Case cases[] = {
        {"CDT", " EB 90 EB 90 EB 90 71", true},
        {"CDT", " EB 90 EB", true}, // compacts to EB90EB, a prefix of the sync word
        {"CDT", " EB 91", false},
        {"CDT", " EB", true},
        {"CDT", " D7 09 D7 09 D7 09 71", false},
        {"CDT-D709", " D7 09 D7 09 D7 09 71", true},
        {"CDT-D709", " D7 09 D7", true},
        {"CDT-D709", " EB 90 EB 90 EB 90 71", false},
        {"XT9702", " 90 EB 90", false},
    };
    for (const Case& c : cases) {
        // Each case lays one line into row 4 of a fresh sheet, which must come out either red or
        // black.
        makeSheets(1);
        lay(true, c.line + "\r\n", 4, 4, 0, QString::fromUtf8(c.protocol));
        EXPECT_EQ(red(1, 4), c.red) << c.protocol << " '" << c.line << "'";
        EXPECT_EQ(black(1, 4), !c.red) << c.protocol << " '" << c.line << "'";
    }
}

TEST_F(LayoutTest, Iec101RowsJoinedHeadsColouredAndVerdictsIndentedBySheet)
{
    makeSheets(2);
    // Two frames, each followed by a verdict line; the same text is laid on sheets 0 and 1 because
    // the verdict indent depends on the sheet.
    const std::string text = " 68 09 09 68 08 01 64 01\r\n 06 01 00 00 14 89 16\r\n " +
                             G(QStringLiteral("结果：报文正确")) + "\r\n 10 49 01 4A 16\r\n " +
                             G(QStringLiteral("连接短帧")) + "\r\n";
    for (int sheet : {0, 1}) {
        EXPECT_EQ(lay(true, text, 4, 20, sheet, "IEC101"), std::string()) << sheet;
        EXPECT_EQ(written(2, 4, sheet), QStringLiteral(" 68"));
        EXPECT_EQ(written(5, 4, sheet), QStringLiteral(" 09 09 68 08 01 64 01"));
        // The 101 rule joins the head byte into columns 2-4 and the rest of the line into 5-35,
        // with different alignment codes for the two blocks.
        EXPECT_EQ(cell.blockAt(2, 4, sheet), span(2, 4, 4));
        EXPECT_EQ(cell.blockAt(5, 4, sheet), span(5, kLastJoined, 4));
        EXPECT_EQ(cell.cell(2, 4, sheet).alignment, 2);
        EXPECT_EQ(cell.cell(5, 4, sheet).alignment, 1);
        EXPECT_TRUE(red(2, 4, sheet));
        EXPECT_TRUE(black(2, 5, sheet));
        // Verdict lines are indented 8 spaces on sheet 0 and 5 on sheet 1, and span columns 2-35.
        const QString indent(sheet == 0 ? 8 : 5, QLatin1Char(' '));
        EXPECT_EQ(written(2, 6, sheet), indent + QStringLiteral("结果：报文正确"));
        EXPECT_EQ(cell.blockAt(2, 6, sheet), span(2, kLastJoined, 6));
        EXPECT_EQ(cell.cell(2, 6, sheet).alignment, 1);
        EXPECT_TRUE(black(2, 6, sheet));
        EXPECT_TRUE(red(2, 7, sheet));
        EXPECT_EQ(written(2, 8, sheet), indent + QStringLiteral("连接短帧"));
        EXPECT_TRUE(untouched(2, 9, sheet));
    }
    // The joined row's first cell: message font, size 10, white, style 5.
    const qv::wb::Cell& first = cell.cell(5, 4, 1);
    EXPECT_EQ(cell.book().fonts.at(first.font), QStringLiteral("Courier New CE"));
    EXPECT_EQ(first.fontSize, 10);
    EXPECT_EQ(cell.book().colors.at(static_cast<std::size_t>(first.backColor)), 0xFFFFFFu);
    EXPECT_EQ(first.styleCode, 5);
}

TEST_F(LayoutTest, BlankLineEndsTheFillAndStaysInTheRest)
{
    // The middle line holds only spaces and ends the fill. It and everything after it return as
    // the rest, and row 5 stays untouched, for each of the three protocols.
    const std::string text = " 10 49 01 4A 16\r\n   \r\n 10 49 01 4A 16\r\n";
    for (const char* protocol : {"IEC102", "华东101", "SC1801"}) {
        makeSheets(1);
        EXPECT_EQ(lay(true, text, 4, 20, 0, QString::fromUtf8(protocol)),
                  std::string("   \r\n 10 49 01 4A 16\r\n"))
            << protocol;
        EXPECT_TRUE(untouched(2, 5)) << protocol;
    }
}

TEST_F(LayoutTest, Sc1801GroupHeadColouredWhenItsVerdictComesOnTheNextSheet)
{
    makeSheets(2);
    const std::string text =
        " 71 61 03\r\n 00 01 2C\r\n " + G(QStringLiteral("结果：报文错误")) + "\r\n EB 90\r\n";
    // Rows 47-48 take the two frame lines and the verdict returns in the rest. The group stays
    // open with its head at row 47 of sheet 0, still uncoloured.
    const auto rest = lay(false, text, 47, 48, 0, "SC1801");
    ASSERT_TRUE(rest);
    EXPECT_TRUE(group.FrameGroupOpen);
    EXPECT_EQ(group.GroupFirstRow, 47);
    EXPECT_EQ(group.GroupFirstSheet, 0);
    EXPECT_TRUE(cell.cell(2, 47, 0).textColor == 0 && cell.cell(2, 47, 0).fontStyle == 0); // not yet coloured

    // Laying the rest on sheet 1 puts the verdict at row 4, which turns the head waiting on sheet
    // 0 red; the second frame row and the verdict itself are not red.
    EXPECT_EQ(lay(false, *rest, 4, 49, 1, "SC1801"), std::string());
    EXPECT_TRUE(red(2, 47, 0));
    EXPECT_FALSE(red(2, 48, 0));
    EXPECT_EQ(written(2, 4, 1), QStringLiteral("     结果：报文错误"));
    EXPECT_FALSE(red(2, 4, 1));
    // The next group begins on sheet 1.
    EXPECT_TRUE(group.FrameGroupOpen);
    EXPECT_EQ(group.GroupFirstSheet, 1);
    EXPECT_EQ(group.GroupFirstRow, 5);
    EXPECT_EQ(written(2, 5, 1), QStringLiteral(" EB"));
    EXPECT_EQ(written(5, 5, 1), QStringLiteral(" 90"));

    // A verdict with no group waiting colours no head.
    makeSheets(1);
    // Resetting the group drops any waiting head, so the verdict below has nothing to colour and
    // row 0 stays default.
    group = {};
    EXPECT_EQ(lay(true, " " + G(QStringLiteral("连接短帧")) + "\r\n", 4, 10, 0, "N4F"), std::string());
    // On sheet 0 the N4F verdict takes the same 8-space indent.
    EXPECT_EQ(written(2, 4), QStringLiteral("        连接短帧"));
    EXPECT_TRUE(untouched(2, 0));
}

TEST_F(LayoutTest, Iec103HeadNeedsBothStartBytes)
{
    const std::string verdict = " " + G(QStringLiteral("结果：报文无效")) + "\r\n";
    // Characters 2-3 and 17-18: "68" and "68", then "68" and "16".
    const std::string text = " 68 0A 0A 00 00 68 73\r\n 68 0A 0A 00 00 16 73\r\n" + verdict;
    for (bool monitoring : {true, false}) {
        makeSheets(1);
        // The body goes to column 4 when monitoring and column 5 in simulation. Either way the
        // head "68" sits in column 2 without its leading space.
        const int body = monitoring ? 4 : 5;
        EXPECT_EQ(lay(monitoring, text, 4, 10, 0, "IEC103"), std::string());
        EXPECT_TRUE(red(2, 4));
        EXPECT_TRUE(black(2, 5));
        EXPECT_EQ(written(2, 4), QStringLiteral("68"));
        EXPECT_EQ(written(body, 4), QStringLiteral(" 0A 0A 00 00 68 73"));
        EXPECT_EQ(cell.blockAt(body, 4, 0), span(body, kLastJoined, 4));
        // The verdict goes into the body column with a four-space indent.
        EXPECT_EQ(written(body, 6), QStringLiteral("    结果：报文无效"));
        EXPECT_EQ(cell.cell(2, 6, 0).alignment, 1);
        EXPECT_TRUE(black(2, 6));
    }
}

TEST_F(LayoutTest, South103OnlyInMonitoring)
{
    const std::string text = " 68 0A 0A 68\r\n 16\r\n";
    // Monitoring puts the head "68" in column 2 and the full line in column 4.
    EXPECT_EQ(lay(true, text, 4, 10, 0, "南方103"), std::string());
    EXPECT_EQ(written(2, 4), QStringLiteral("68"));
    EXPECT_EQ(written(4, 4), QStringLiteral(" 68 0A 0A 68"));
    EXPECT_TRUE(red(2, 4));
    EXPECT_TRUE(black(2, 5));

    makeSheets(1);
    // Simulation with 南方103 and every call for the other three names return nullopt. The dump
    // comparison shows that none of them changed the workbook.
    const QString before = cell.dump();
    for (const char* protocol : {"南方103", "IEC104", "广东104", "OTHER"})
        EXPECT_EQ(lay(false, text, 4, 10, 0, QString::fromUtf8(protocol)), std::nullopt) << protocol;
    EXPECT_EQ(lay(true, text, 4, 10, 0, "IEC104"), std::nullopt);
    EXPECT_EQ(cell.dump(), before);
}

TEST_F(LayoutTest, DnpColumnsByViewAndSheet)
{
    makeSheets(3);
    const std::string text = " 05 64 0A 44 01 00\r\n " + G(QStringLiteral("结果：报文正确")) + "\r\n";
    struct Case {
        bool monitoring;
        int sheet;
        int body;
        QString head;
    };
    // Monitoring writes the head as "  05 64", with the body in column 5 on sheet 0 but column 6
    // on sheet 2. Simulation writes "05 64" with the body in column 5 on both sheets.
    const Case cases[] = {
        {true, 0, 5, QStringLiteral("  05 64")},
        {true, 2, 6, QStringLiteral("  05 64")},
        {false, 0, 5, QStringLiteral("05 64")},
        {false, 2, 5, QStringLiteral("05 64")},
    };
    for (const Case& c : cases) {
        makeSheets(3);
        EXPECT_EQ(lay(c.monitoring, text, 4, 10, c.sheet, "DNP"), std::string());
        EXPECT_EQ(written(2, 4, c.sheet), c.head);
        EXPECT_EQ(written(c.body, 4, c.sheet), QStringLiteral("0A 44 01 00"));
        EXPECT_EQ(written(c.body, 5, c.sheet), QStringLiteral("    结果：报文正确"));
        EXPECT_EQ(cell.blockAt(c.body, 5, c.sheet), span(c.body, kLastJoined, 5));
        // Only monitoring joins the verdict row's columns from 2 up to the column before the body.
        if (c.monitoring) {
            EXPECT_EQ(cell.blockAt(2, 5, c.sheet), span(2, c.body - 1, 5));
        }
        EXPECT_TRUE(red(2, 4, c.sheet));
        EXPECT_TRUE(black(2, 5, c.sheet));
    }
}

TEST_F(LayoutTest, NoProtocolWritesWholeLinesUnformatted)
{
    const std::string text = " 41 42 43 44\r\n 45\r\n ";
    // Whole lines go into column 2 with colour index 0 and no join; the trailing " " without CR LF
    // comes back as the rest.
    EXPECT_EQ(lay(true, text, 14, 49, 0, "无规约"), std::string(" "));
    EXPECT_EQ(written(2, 14), QStringLiteral(" 41 42 43 44"));
    EXPECT_EQ(written(2, 15), QStringLiteral(" 45"));
    EXPECT_EQ(cell.cell(2, 14, 0).textColor, 0);
    EXPECT_EQ(cell.blockAt(2, 14, 0).width(), 1);
    EXPECT_TRUE(untouched(2, 16));
}

} // namespace
