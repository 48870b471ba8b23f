/*
 * Exercises TDetailReport against the fixture's sheet object cell, checking cell text, merged
 * blocks, format fields and the cursors after single writer calls or a whole Run. Record data
 * comes from openRecord and the fixture's record structures (TPublicInfo, TSetInfo and others),
 * and each test fills these before it builds the report and calls WriteHeader or Run. Positions
 * are column then row, with an optional sheet index, and span(first column, first row, last
 * column, last row) is what block is expected to give for a cell. Loops over cases clear the sheet
 * and the Master_Result table first, so one case's output cannot show up in the next.
 */
#include "report_fixture.h"
#include "sheet_report.h"

#include <QImage>

namespace {

using qv::reports::TDetailReport;

// Note expected on every cell of the transmit and receive rows of the slot map.
const QString kSlotNote = QStringLiteral("\"*\": Выбранные тайм слоты \".\": Невыбранные тайм слоты\"");

// A fresh report already formats the whole 37 by 40 grid; the corner cells (0,0) and (36,39) and
// the middle cell (17,20) are sampled for the uniform format of border 2 on all four sides, white
// background, style 5, type 2 and no text.
TEST_F(ReportTest, NewReportLaysOutSheetZeroAsTheGrid)
{
    TDetailReport report(&cell);
    ASSERT_EQ(cell.GetSheetCount(), 1);
    EXPECT_EQ(cell.GetColumnCount(0), 37);
    EXPECT_EQ(cell.GetRowCount(0), 40);
    for (int c = 0; c < 37; ++c)
        EXPECT_EQ(cell.GetColumnWidth(c, 0), 18) << c;
    for (int r = 0; r < 40; ++r)
        EXPECT_EQ(cell.sheet(0)->heights[static_cast<std::size_t>(r)], 25) << r;
    for (auto [c, r] : {std::pair{0, 0}, {36, 39}, {17, 20}}) {
        const auto& x = at(c, r);
        EXPECT_EQ(x.border, (std::array<int, 4>{2, 2, 2, 2})) << c << "," << r;
        EXPECT_EQ(colorOf(x.backColor), 0xFFFFFFu);
        EXPECT_EQ(x.styleCode, 5);
        EXPECT_EQ(x.typeCode, 2);
        EXPECT_TRUE(x.text.isEmpty());
    }
    // Writing starts at column 1, row 1, so column 0 and row 0 are formatted but not written by
    // the writers; the page count is 1 before any NewSheet.
    EXPECT_EQ(report.RowCursor(), 1);
    EXPECT_EQ(report.ColumnCursor(), 1);
    EXPECT_EQ(report.PageCount(), 1);
}

// The title joins the model name, the function type and fixed words, merged over columns 1-36 and
// rows 1-2; row 3 holds six label and value zones whose first columns (1, 6, 13, 18, 25, 30) are
// the same zones WritePairRow uses.
TEST_F(ReportTest, HeaderTitleAndPrintRow)
{
    // The first argument is the record number that reappears in the header's record zone on row 3.
    openRecord(QStringLiteral("20240507003"), 34);
    TPublicInfo.model_name = QStringLiteral("QV4830");
    TPublicInfo.record_name = QStringLiteral("Линия 7");
    TSetInfo.function_type = QStringLiteral("Джиттер Е1");
    TDetailReport report(&cell);
    report.WriteHeader();

    EXPECT_EQ(text(1, 1), QStringLiteral("QV4830 Джиттер Е1 Тест Отчет"));
    EXPECT_EQ(block(1, 1), span(1, 1, 36, 2));
    const auto& title = at(1, 1);
    EXPECT_EQ(title.fontSize, 18);
    EXPECT_EQ(title.fontStyle, 2);
    EXPECT_EQ(title.alignment, 36);
    EXPECT_EQ(title.styleCode, 1);
    EXPECT_EQ(fontOf(1, 1), QStringLiteral("Arial Unicode MS"));

    const struct {
        int first, last;
        const char* text;
    } row3[] = {
        {1, 5, "Время печати:"}, {6, 12, "2024-05-07 08:09:10"}, {13, 17, "Номер записи:"},
        {18, 24, "20240507003"}, {25, 29, "Название отчета:"},   {30, 36, "Линия 7"},
    };
    for (const auto& z : row3) {
        EXPECT_EQ(text(z.first, 3), QString::fromUtf8(z.text));
        EXPECT_EQ(block(z.first, 3), span(z.first, 3, z.last, 3)) << z.text;
        EXPECT_EQ(at(z.first, 3).fontSize, 9);
        EXPECT_EQ(at(z.first, 3).alignment, 33);
    }
    // WriteHeader leaves the row cursor on row 4, the first free row under the print row, with the
    // column back at 1.
    EXPECT_EQ(report.RowCursor(), 4);
    EXPECT_EQ(report.ColumnCursor(), 1);
}

// The sign-off block goes onto sheet 0 before the extra sheets exist; each NewSheet makes the new
// sheet current with the same 37-column grid, and WritePageFooters writes the page footer merged
// over row 39 of every sheet, then returns to sheet 0 with the selection on column 10, row 33, the
// first value cell of the sign-off block.
TEST_F(ReportTest, ThreeSheetsAreNumberedAndSheetZeroLeftCurrent)
{
    TDetailReport report(&cell);
    report.WriteSignOffBlock(0);
    report.NewSheet();
    report.NewSheet();
    EXPECT_EQ(report.CurrentSheet(), 2);
    EXPECT_EQ(cell.GetCurrentSheet(), 2);
    ASSERT_EQ(cell.GetSheetCount(), 3);
    EXPECT_EQ(cell.GetColumnCount(2), 37);
    EXPECT_EQ(cell.GetColumnWidth(20, 2), 18);
    report.WritePageFooters();

    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(text(1, 39, s), QStringLiteral("Страница %1  из 3").arg(s + 1));
        EXPECT_EQ(block(1, 39, s), span(1, 39, 36, 39)) << s;
        EXPECT_EQ(at(1, 39, s).fontSize, 9);
        EXPECT_EQ(at(1, 39, s).alignment, 34);
    }
    EXPECT_EQ(cell.GetCurrentSheet(), 0);
    EXPECT_EQ(cell.selectedColumn(), 10);
    EXPECT_EQ(cell.selectedRow(), 33);

    // The six sign-off rows 33-38 each merge a bold 12-point label over columns 1-9 and a value
    // cell over columns 10-36; column 3 lies inside the label merge, and its style code differs
    // per row as listed below.
    const char* labels[] = {"Имя проекта:",   "Имя цепи:",         "Информация о результатах теста:",
                            "Раздел тестов:", "Имя пользователя:", "Подпись. Дата.:"};
    const int codesOnColumn3[] = {5, 5, 4, 3, 3, 3};
    for (int i = 0; i < 6; ++i) {
        const int row = 33 + i;
        EXPECT_EQ(text(1, row), QString::fromUtf8(labels[i]));
        EXPECT_EQ(block(1, row), span(1, row, 9, row));
        EXPECT_EQ(block(10, row), span(10, row, 36, row));
        EXPECT_EQ(at(1, row).fontSize, 12);
        EXPECT_EQ(at(1, row).fontStyle, 2);
        EXPECT_EQ(at(10, row).styleCode, 1);
        EXPECT_EQ(at(3, row).styleCode, codesOnColumn3[i]);
    }
    // The test results row (35) offers a drop list with its two choices between newlines; the
    // signature and date row (38) carries decoration 3 with black text.
    EXPECT_EQ(at(10, 35).dropList, QStringLiteral("\nУспешно\nнеудачно\n"));
    EXPECT_EQ(at(10, 38).decoration, 3);
    EXPECT_EQ(colorOf(at(10, 38).textColor), 0x000000u);
}

// Title, subtitle and pair rows each take one row, so the pair row lands on row 6 and leaves the
// row cursor at 7.
TEST_F(ReportTest, RowWritersMoveTheCursors)
{
    TDetailReport report(&cell);
    report.WriteHeader();
    report.WriteSectionTitle(QStringLiteral("Настройки:"));
    EXPECT_EQ(block(1, 4), span(1, 4, 36, 4));
    EXPECT_EQ(at(1, 4).fontSize, 12);
    EXPECT_EQ(at(1, 4).fontStyle, 2);
    report.WriteSubTitle(QStringLiteral("Под"));
    EXPECT_EQ(at(1, 5).fontSize, 10);
    report.WritePairRow("a", "b", "c", "d", "e", "f");
    const int zoneFirst[] = {1, 6, 13, 18, 25, 30};
    const char* texts[] = {"a", "b", "c", "d", "e", "f"};
    for (int z = 0; z < 6; ++z)
        EXPECT_EQ(text(zoneFirst[z], 6), QString::fromLatin1(texts[z]));
    EXPECT_EQ(block(30, 6), span(30, 6, 36, 6));
    EXPECT_EQ(report.RowCursor(), 7);

    // WriteZone and WriteZoneStyled put text into one of the six row zones by number without
    // moving either cursor: zone 4 starts at column 18, zone 5 covers columns 25-29, and zone 7
    // lies beyond the six zones, so nothing is written.
    report.WriteZone("x", 4);
    report.WriteZone("never", 7);
    report.WriteZoneStyled("strong", 5, true);
    EXPECT_EQ(text(18, 7), QStringLiteral("x"));
    EXPECT_EQ(at(25, 7).fontStyle, 2);
    EXPECT_EQ(block(25, 7), span(25, 7, 29, 7));
    EXPECT_FALSE(has(QStringLiteral("never")));
    EXPECT_EQ(report.RowCursor(), 7);
    EXPECT_EQ(report.ColumnCursor(), 1);

    // The third argument of WriteSpan is the width in columns, and the column cursor moves past
    // it: s1 covers 1-4, s2 covers 5-7, leaving the cursor at 8; a second argument of 0 writes
    // nothing and the cursor stays at 8.
    report.WriteSpan("s1", 1, 4);
    report.WriteSpan("s2", 2, 3);
    report.WriteSpan("none", 0, 3);
    EXPECT_EQ(text(1, 7), QStringLiteral("s1"));
    EXPECT_EQ(block(5, 7), span(5, 7, 7, 7));
    EXPECT_EQ(report.ColumnCursor(), 8);
    EXPECT_FALSE(has(QStringLiteral("none")));
}

// A jitter record of the QV4830 family: frame code and machine type decide the settings rows.
class JitterPageTest : public ReportTest {
  protected:
    // Fills the record for a jitter page, then runs function 7 on a report that lives only for
    // this call; the written cells stay in cell after the report goes out of scope.
    void run(int machineType, int frameCode, const QString& txMask = {}, const QString& rxMask = {})
    {
        openRecord(QStringLiteral("20240507001"), machineType);
        TPublicInfo.model_name = QStringLiteral("QV4830");
        TSetInfo.function_type = QStringLiteral("Джиттер Е1");
        TSetInfo.frame_type_code = frameCode;
        TSetInfo.statistics_interval = QStringLiteral("1 сек");
        TSetInfo.jitter_freq = QStringLiteral("2.4 кГц");
        TSetInfo.jitter_ampl = QStringLiteral("0.5 UI");
        TSetInfo.tx_slot = txMask;
        TSetInfo.rx_slot = rxMask;
        TJITTER_PULSE.total_peak_peak = QStringLiteral("0.12 UI");
        TSignalAnalyse.Line_frq = QStringLiteral("2048000 Hz");
        TDetailReport report(&cell);
        report.Run(machineType, 7);
    }
};

// Frame code 0 gives no slot map. Types 38 and 14 show resolution, statistics interval and basic
// analysis; types 40, 35, 34 and 39 show frequency and amplitude instead. The extra row on row 9
// merges columns 25-36 on the generating types and 13-36 on the others, and the peak-to-peak
// result sits in column 6 in every case.
TEST_F(JitterPageTest, UnframedSettingsDependOnTheModel)
{
    const struct {
        int machineType;
        bool generates; // frequency and amplitude, no basic analysis
    } cases[] = {{38, false}, {14, false}, {40, true}, {35, true}, {34, true}, {39, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType);
        cell.Clear();
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        run(c.machineType, 0);
        EXPECT_EQ(has(QStringLiteral("Частота:")), c.generates);
        EXPECT_EQ(has(QStringLiteral("Амплитуда:")), c.generates);
        EXPECT_EQ(has(QStringLiteral("2.4 кГц")), c.generates);
        EXPECT_EQ(has(QStringLiteral("Разрешение:")), !c.generates);
        EXPECT_EQ(has(QStringLiteral("1 сек")), !c.generates);
        EXPECT_EQ(has(QStringLiteral("Основной анализ:")), !c.generates);
        EXPECT_FALSE(has(QStringLiteral("Номертаймслота:")));
        // Row 9 (after three settings rows and the PRBS row) holds the extra zone row.
        const QPoint label = find(c.generates ? QStringLiteral("Частота:") : QStringLiteral("Разрешение:"));
        EXPECT_EQ(label, QPoint(1, 9));
        if (c.generates)
            EXPECT_EQ(block(25, 9), span(25, 9, 36, 9));
        else
            EXPECT_EQ(block(13, 9), span(13, 9, 36, 9));
        EXPECT_EQ(text(1, 39), QStringLiteral("Страница 1  из 1"));
        EXPECT_EQ(text(1, 33), QStringLiteral("Имя проекта:"));
        EXPECT_EQ(find(QStringLiteral("0.12 UI")).x(), 6);
    }
}

// Slot t sits in column 5 + t, so with the masks below slot 2 marks column 7, slots 19 and 20
// columns 24 and 25, and receive slot 3 column 8. Slot 0 (column 5) shows F for every frame code,
// and slot 16 (column 21) shows S for frame codes 1 and 2 but stays "." for 3 and 4.
TEST_F(JitterPageTest, SlotMapMarksFramingAndSignallingSlots)
{
    // Sending: slots 2, 19 and 20-31 chosen (32 characters). Receiving: slot 3 of a
    // 20-character mask, which covers slots 0-19 only.
    const QString tx = QStringLiteral("..*................*");
    const QString rx = QStringLiteral("...*................");
    const struct {
        int frameCode;
        bool signalling;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameCode);
        cell.Clear();
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        run(38, c.frameCode, tx + QStringLiteral("************"), rx);
        const QPoint numbers = find(QStringLiteral("Номертаймслота:"));
        ASSERT_EQ(numbers.x(), 1);
        const int r = numbers.y();
        EXPECT_EQ(text(1, r + 1), QStringLiteral("Таймслотпередатчика:"));
        EXPECT_EQ(text(1, r + 2), QStringLiteral("Таймслотприемника:"));
        EXPECT_EQ(block(1, r), span(1, r, 4, r));
        for (int t = 0; t < 32; ++t)
            EXPECT_EQ(text(5 + t, r), QString::number(t));
        for (int row : {r + 1, r + 2}) {
            EXPECT_EQ(text(5, row), QStringLiteral("F"));
            EXPECT_EQ(text(21, row), c.signalling ? QStringLiteral("S") : QStringLiteral("."));
            for (int col = 5; col <= 36; ++col) {
                EXPECT_EQ(at(col, row).note, kSlotNote) << col;
                // Map cells get border 1, except that the third border entry keeps the grid's
                // default 2 at column 36, the last grid column.
                EXPECT_EQ(at(col, row).border[0], 1);
                EXPECT_EQ(at(col, row).border[2], col == 36 ? 2 : 1) << col;
            }
        }
        EXPECT_EQ(text(7, r + 1), QStringLiteral("*"));
        EXPECT_EQ(text(24, r + 1), QStringLiteral("*"));
        EXPECT_EQ(text(25, r + 1), QStringLiteral("*"));
        EXPECT_EQ(text(8, r + 2), QStringLiteral("*"));
        EXPECT_EQ(text(7, r + 2), QStringLiteral("."));
        // The receive mask has 20 characters: slots 20-31 keep ".".
        for (int col = 25; col <= 36; ++col)
            EXPECT_EQ(text(col, r + 2), QStringLiteral(".")) << col;
        // Type 38 has the idle-slot word and resolution rows, then the basic analysis.
        EXPECT_TRUE(has(QStringLiteral("空闲时隙编码：")));
        EXPECT_TRUE(has(QStringLiteral("Основной анализ:")));
        // The results label comes on the row directly after the receive row.
        EXPECT_EQ(text(1, r + 3), QStringLiteral("Результаты:"));
    }
}

// Type 35 with frame code 1: frequency and amplitude fill zone 3 of rows 8 and 9, the slot
// selection label takes zone 5 of row 9, and the slot map starts at row 10, so its transmit row 11
// carries S in column 21.
TEST_F(JitterPageTest, FramedRowsOfTheGeneratingModels)
{
    run(35, 1, QStringLiteral("*"), QStringLiteral("*"));
    // Two pair rows after the three settings rows: frequency in zone 3, amplitude in zone 3 of the next.
    EXPECT_EQ(find(QStringLiteral("Частота:")), QPoint(13, 8));
    EXPECT_EQ(find(QStringLiteral("Амплитуда:")), QPoint(13, 9));
    EXPECT_EQ(find(QStringLiteral("Выбор таймслота:")), QPoint(25, 9));
    EXPECT_EQ(find(QStringLiteral("Номертаймслота:")), QPoint(1, 10));
    EXPECT_FALSE(has(QStringLiteral("Основной анализ:")));
    EXPECT_FALSE(has(QStringLiteral("空闲时隙编码：")));
    EXPECT_EQ(text(21, 11), QStringLiteral("S"));
}

// A 40 by 30 bitmap saved in the fixture's directory feeds the level page (type 34, function 8).
// With the file present the book holds one image, index 0, on cell (1,8) with placement 7; with a
// missing file no image is added and the cell's index is -1. The layout is the same in both cases:
// results label at (1,7), merged picture areas on rows 8-17 and 18-32, and the sign-off block from
// row 33.
TEST_F(ReportTest, LevelPagePicture)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = dir.filePath(QStringLiteral("level.bmp"));
    ASSERT_TRUE(picture.save(file));
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        cell.Clear();
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        openRecord(QStringLiteral("20240507002"), 34);
        TLevel.level_graph_file = present ? file : dir.filePath(QStringLiteral("missing.bmp"));
        TDetailReport report(&cell);
        report.Run(34, 8);
        EXPECT_EQ(text(25, 6), QStringLiteral("Ссылка:"));
        const QPoint results = find(QStringLiteral("Результаты:"));
        ASSERT_EQ(results, QPoint(1, 7));
        EXPECT_EQ(block(1, 8), span(1, 8, 36, 17));
        EXPECT_EQ(block(1, 18), span(1, 18, 36, 32));
        if (present) {
            ASSERT_EQ(cell.book().images.size(), 1u);
            EXPECT_EQ(at(1, 8).image, 0);
            EXPECT_EQ(at(1, 8).placement, 7);
        } else {
            EXPECT_TRUE(cell.book().images.empty());
            EXPECT_EQ(at(1, 8).image, -1);
        }
        EXPECT_EQ(text(1, 33), QStringLiteral("Имя проекта:"));
    }
}

// These pairings (type 34 with function 9, type 16 with functions 7 and 8, type 13 with 7) still
// get header and footer, but rows 4-38 stay empty in every column. The trace value is type times
// 100 plus function, e.g. 1608 for type 16, function 8.
TEST_F(ReportTest, OtherFunctionsAndModelsGiveAnEmptyBody)
{
    const struct {
        int machineType;
        int functionCode;
    } cases[] = {{34, 9}, {16, 7}, {16, 8}, {13, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType * 100 + c.functionCode);
        cell.Clear();
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        openRecord(QStringLiteral("20240507004"), c.machineType);
        TPublicInfo.model_name = QStringLiteral("QV4830");
        TDetailReport report(&cell);
        report.Run(c.machineType, c.functionCode);
        EXPECT_EQ(text(1, 3), QStringLiteral("Время печати:"));
        EXPECT_EQ(text(1, 39), QStringLiteral("Страница 1  из 1"));
        for (int r = 4; r < 39; ++r)
            for (int col = 0; col < 37; ++col)
                EXPECT_TRUE(text(col, r).isEmpty()) << col << "," << r;
    }
}

} // namespace
