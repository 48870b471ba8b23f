/*
 * Unit tests for the shared TReport building steps, run on the ReportTest fixture's cell and
 * helpers (at, text, block, span, colorOf, fontOf). They cover the grid each builder layout gives,
 * the header titles chosen by machine and function type, page footers across sheets, ResetSheets,
 * the event-log and sign-off blocks, label/value rows, and the MachineTypeIn check. TestBuilder
 * only exists so TReport can be instantiated. Each test calls the steps in the order a real
 * builder does: ResetSheets, then NewSheets, then the blocks.
 */
#include "e1_report.h"
#include "report_fixture.h"
#include "report_models.h"

#include <vector>

namespace {

using namespace qv::reports;

// A builder with a one-sheet body, as the later builders fill theirs.
class TestBuilder : public TReport {
  public:
    using TReport::TReport;
    // A minimal body so the class is concrete; the tests call each building step directly rather
    // than through FillPages.
    void FillPages() override { WriteHeaderBlock(1, 0); }
};

// Returns the sheet's column widths as a vector so a whole layout can be compared in one
// EXPECT_EQ.
std::vector<int> widthsOf(const TCell& cell, int sheet)
{
    return cell.sheet(sheet)->widths;
}

// For each layout, a one-sheet grid of 40 rows must take that layout's column count, widths, row
// height and default cell style, down to the bottom-right cell.
TEST_F(ReportTest, NewSheetsLaysOutEachBuildersGrid)
{
    const struct {
        const TBuilderLayout& layout;
        int columns;
        int rowHeight;
        std::vector<int> widths;
    } cases[] = {
        {kDataLayout, 9, 24, {1, 95, 65, 60, 105, 65, 60, 95, 105}},
        {kTwoChannelLayout, 9, 25, {1, 95, 65, 60, 105, 65, 60, 95, 105}},
        {kConverterLayout, 9, 25, {1, 95, 65, 60, 105, 65, 60, 115, 85}},
        {kTerminalLayout, 7, 25, {1, 105, 120, 105, 120, 95, 105}},
    };
    for (const auto& c : cases) {
        // The trace label is columns × 100 + last width, e.g. 9 × 100 + 105 = 1005 for kDataLayout
        // and 7 × 100 + 105 = 805 for kTerminalLayout; the data and two-channel cases share 1005
        // and differ only in row height.
        SCOPED_TRACE(c.columns * 100 + c.widths.back());
        // Clears the previous case's grid so its sheets and widths cannot satisfy this case's
        // checks.
        cell.Clear();
        TestBuilder builder(&cell, c.layout);
        builder.ResetSheets();
        EXPECT_EQ(builder.SheetCount, 1);
        // Arguments are column count, row count, first sheet and last sheet; here only sheet 0 is
        // laid out.
        builder.NewSheets(c.columns, 40, 0, 0);
        EXPECT_EQ(cell.GetColumnCount(0), c.columns);
        EXPECT_EQ(cell.GetRowCount(0), 40);
        EXPECT_EQ(widthsOf(cell, 0), c.widths);
        EXPECT_EQ(cell.sheet(0)->heights, std::vector<int>(40, c.rowHeight));
        // The bottom-right cell at (columns − 1, 39) shows that the border, font and colour
        // defaults reach the whole grid.
        const auto& x = at(c.columns - 1, 39);
        EXPECT_EQ(x.border, (std::array<int, 4>{2, 2, 2, 2}));
        EXPECT_EQ(x.fontSize, 9);
        EXPECT_EQ(x.alignment, 33);
        EXPECT_EQ(x.styleCode, 5);
        EXPECT_EQ(x.typeCode, 2);
        EXPECT_EQ(colorOf(x.backColor), 0xFFFFFFu);
        EXPECT_EQ(fontOf(0, 0), QStringLiteral("Arial Unicode MS"));
    }
    // Nothing when the last sheet comes before the first.
    cell.Clear();
    TestBuilder builder(&cell, kDataLayout);
    // With the last sheet at −1, below the first, no sheet is laid out, so the 9 requested columns
    // are never applied and the count stays at 10.
    builder.NewSheets(9, 40, 0, -1);
    EXPECT_EQ(cell.GetColumnCount(0), 10);
}

// The Mux & Demux title appears only for machine types 34, 35 and 41 with the protocol-converter
// function; type 13, or a different function on type 34, builds the title from the function text.
TEST_F(ReportTest, HeaderBlockTitles)
{
    const struct {
        int machineType;
        const char* function;
        const char* title;
    } cases[] = {
        {34, "Преобразователь протоколов", "QV4830 Mux & Demux Тест Отчет"},
        {35, "Преобразователь протоколов", "QV4830 Mux & Demux Тест Отчет"},
        {41, "Преобразователь протоколов", "QV4830 Mux & Demux Тест Отчет"},
        {13, "Преобразователь протоколов", "QV4830 Преобразователь протоколов Тест Отчет"},
        {34, "Джиттер Е1", "QV4830 Джиттер Е1 Тест Отчет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType);
        cell.Clear();
        // Each case starts from an empty result table before its own record is opened.
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        openRecord(QStringLiteral("20240507005"), c.machineType);
        TPublicInfo.model_name = QStringLiteral("QV4830");
        TPublicInfo.record_name = QStringLiteral("rec");
        TPublicInfo.start_time = QStringLiteral("2024-05-07 07:00:00");
        TSetInfo.function_type = QString::fromUtf8(c.function);
        TestBuilder builder(&cell, kConverterLayout);
        builder.ResetSheets();
        builder.NewSheets(9, 40, 0, 0);
        QString title;
        // WriteHeaderBlock returns 4 in every case and also hands back the title through the out
        // pointer.
        EXPECT_EQ(builder.WriteHeaderBlock(1, 0, &title), 4);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(text(1, 1), QString::fromUtf8(c.title));
        // The title is merged over columns 1–8 of rows 1 and 2.
        EXPECT_EQ(block(1, 1), span(1, 1, 8, 2));
        EXPECT_EQ(at(1, 1).fontSize, 16);
        EXPECT_EQ(at(1, 1).fontStyle, 2);
        EXPECT_EQ(at(1, 1).alignment, 36);
        EXPECT_EQ(at(1, 1).styleCode, 1);
    }
    // The rows under the title of the last case.
    const struct {
        // The print time 08:09:10 differs from start_time 07:00:00, so it is not taken from
        // TPublicInfo.start_time.
        int col, row;
        const char* text;
        QRect block;
    } cells[] = {
        {1, 3, "Время печати:", span(1, 3, 1, 3)},       {2, 3, "2024-05-07 08:09:10", span(2, 3, 3, 3)},
        {4, 3, "Номер записи:", span(4, 3, 4, 3)},       {5, 3, "20240507005", span(5, 3, 6, 3)},
        {7, 3, "Название отчета:", span(7, 3, 7, 3)},    {8, 3, "rec", span(8, 3, 8, 3)},
        {1, 4, "Настройки:", span(1, 4, 8, 4)},          {1, 5, "Время начала:", span(1, 5, 1, 5)},
        {2, 5, "2024-05-07 07:00:00", span(2, 5, 3, 5)}, {7, 5, "Продолжительность:", span(7, 5, 7, 5)},
    };
    // Labels take one column and values two, except the settings heading, which spans columns 1–8
    // of row 4.
    for (const auto& c : cells) {
        EXPECT_EQ(text(c.col, c.row), QString::fromUtf8(c.text));
        EXPECT_EQ(block(c.col, c.row), c.block) << c.text;
    }
    EXPECT_EQ(at(1, 4).fontSize, 12);
    EXPECT_EQ(at(1, 4).fontStyle, 2);
}

TEST_F(ReportTest, PageFootersAndResetSheets)
{
    TestBuilder builder(&cell, kDataLayout);
    builder.ResetSheets();
    builder.NewSheets(9, 40, 0, 0);
    // First sheet 0, last sheet 0, one page in total; the footer text has two spaces before the
    // total.
    builder.PageFooters(0, 0, 1);
    EXPECT_EQ(text(1, 39), QStringLiteral("Страница 1  из 1"));
    EXPECT_EQ(block(1, 39), span(1, 39, 8, 39));
    EXPECT_EQ(at(1, 39).fontSize, 10);
    EXPECT_EQ(at(1, 39).alignment, 34);
    // The data layout's footer row is 32 high, while the two-channel layout keeps 25 (checked
    // below).
    EXPECT_EQ(cell.sheet(0)->heights[39], 32); // data builders' footer row

    // A three-sheet report (as the multi-page builders make it): each footer
    // merged on its own sheet, the current sheet left alone.
    TestBuilder pulse(&cell, kTwoChannelLayout);
    // InsertSheets only changes the cell, so SheetCount is set by hand to match the three sheets.
    cell.InsertSheets(1, 2);
    pulse.SheetCount = 3;
    pulse.NewSheets(9, 40, 0, 2);
    // Footers for sheets 0 to 2 must not leave sheet 2 current; the current sheet stays 0.
    pulse.PageFooters(0, 2, 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(text(1, 39, s), QStringLiteral("Страница %1  из 3").arg(s + 1));
        EXPECT_EQ(block(1, 39, s), span(1, 39, 8, 39)) << s;
        EXPECT_EQ(cell.sheet(s)->heights[39], 25);
    }
    EXPECT_EQ(cell.GetCurrentSheet(), 0);

    // ResetSheets drops the extra sheets and SheetCount together; a second call on one sheet
    // changes nothing.
    pulse.ResetSheets();
    EXPECT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(pulse.SheetCount, 1);
    pulse.ResetSheets();
    EXPECT_EQ(cell.GetSheetCount(), 1);
}

TEST_F(ReportTest, EventLogAndSignOffBlocks)
{
    // Event_sum is written verbatim into column 4 of the block's second row.
    TEventRecord.Event_sum = QStringLiteral("12");
    TestBuilder builder(&cell, kDataLayout);
    builder.ResetSheets();
    builder.NewSheets(9, 40, 0, 0);
    // The block fills rows 20 and 21 and returns 2; columns 5–8 of row 21 are merged and left
    // empty.
    EXPECT_EQ(builder.WriteEventLogBlock(20, 0), 2);
    EXPECT_EQ(text(1, 20), QStringLiteral("Журнал событий:"));
    EXPECT_EQ(block(1, 20), span(1, 20, 8, 20));
    EXPECT_EQ(at(1, 20).fontSize, 10);
    EXPECT_EQ(at(1, 20).fontStyle, 2);
    EXPECT_EQ(text(1, 21), QStringLiteral("Суммарное количество записей о событиях:"));
    EXPECT_EQ(block(1, 21), span(1, 21, 3, 21));
    EXPECT_EQ(text(4, 21), QStringLiteral("12"));
    EXPECT_EQ(block(5, 21), span(5, 21, 8, 21));

    // The sign-off block takes no row argument; it always lands on rows 33–38 of the 40-row sheet,
    // one label per row over columns 1–3 and a value over 4–8.
    builder.WriteSignOffBlock(0);
    const char* labels[] = {"Имя проекта:",   "Имя цепи:",         "Информация о результатах теста:",
                            "Раздел тестов:", "Имя пользователя:", "Подпись. Дата.:"};
    for (int i = 0; i < 6; ++i) {
        const int row = 33 + i;
        EXPECT_EQ(text(1, row), QString::fromUtf8(labels[i]));
        EXPECT_EQ(block(1, row), span(1, row, 3, row));
        EXPECT_EQ(block(4, row), span(4, row, 8, row));
        EXPECT_EQ(at(4, row).styleCode, 0);
        EXPECT_EQ(at(1, row).fontSize, 11);
        EXPECT_EQ(at(1, row).alignment, 32);
        EXPECT_EQ(at(4, row).alignment, 33);
    }
    // The third row's value is a drop list whose leading newline gives an empty first choice.
    EXPECT_EQ(at(4, 35).dropList, QStringLiteral("\nУспешно\nнеудачно\n"));
    // Only the signature row's value carries decoration 3 and black text.
    EXPECT_EQ(at(4, 38).decoration, 3);
    EXPECT_EQ(colorOf(at(4, 38).textColor), 0x000000u);
}

// Three label/value slots: labels at columns 1, 4 and 7, values over 2–3, 5–6 and 8. Texts past
// the sixth are dropped; a lone label leaves its value slot unmerged (2..2).
TEST_F(ReportTest, LabelValueRowFillsTheSlotsInOrder)
{
    TestBuilder builder(&cell, kDataLayout);
    builder.NewSheets(9, 40, 0, 0);
    builder.WriteLabelValueRow(7, 0, {"L1", "V1", "L2", "V2", "L3", "V3", "extra"});
    builder.WriteLabelValueRow(8, 0, {"only"});
    const struct {
        int col;
        const char* text;
        QRect block;
    } cells[] = {{1, "L1", span(1, 7, 1, 7)}, {2, "V1", span(2, 7, 3, 7)}, {4, "L2", span(4, 7, 4, 7)},
                 {5, "V2", span(5, 7, 6, 7)}, {7, "L3", span(7, 7, 7, 7)}, {8, "V3", span(8, 7, 8, 7)}};
    for (const auto& c : cells) {
        EXPECT_EQ(text(c.col, 7), QString::fromLatin1(c.text));
        EXPECT_EQ(block(c.col, 7), c.block);
    }
    EXPECT_FALSE(has(QStringLiteral("extra")));
    EXPECT_EQ(text(1, 8), QStringLiteral("only"));
    EXPECT_EQ(block(2, 8), span(2, 8, 2, 8));
}

// 35 matches a list holding 34 even without 35 in it, and 40 matches directly; 13 matches neither
// list.
TEST(ReportModels, OwnHandheldAnswersLikeQv4830)
{
    EXPECT_TRUE(MachineTypeIn(35, {34, 39}));
    EXPECT_FALSE(MachineTypeIn(35, {39, 40}));
    EXPECT_TRUE(MachineTypeIn(40, {34, 39, 40, 41}));
    EXPECT_FALSE(MachineTypeIn(13, {34, 39, 40, 41}));
}

} // namespace
