// The terminal, data, G.703 and single-channel HIZ pages, cell by cell, from
// a current-record view filled here.
#include "e1_pages.h"
#include "e1_terminal_report.h"
#include "report_fixture.h"

#include <memory>
#include <string>

namespace {

using namespace qv::reports;

// Fixture for the E1 report page builders: fill writes a current record with a distinct text in
// each printed field, build runs a builder the way its window does, and expectCells and rowOf read
// the result back from the shared cell control.
class E1PagesTest : public ReportTest {
  protected:
    void SetUp() override
    {
        // The base setup runs first. The four analysis records are then emptied, so any field that
        // fill never writes starts blank in every test instead of keeping what an earlier test
        // left there.
        ReportTest::SetUp();
        dv::ClearRecord(TWanrnSecond);
        dv::ClearRecord(TG821Analyse);
        dv::ClearRecord(TG826Analyse);
        dv::ClearRecord(TM2100Analyse);
    }
    // A record of the machine type, with a distinct text in every field the pages print.
    void fill(int machineType, const char* model)
    {
        // The loop tests call fill once per case. Emptying the table first leaves the record
        // opened on the next line as the only row.
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        // This record number is what the header prints at column 4 of row 3 on each page.
        openRecord(QStringLiteral("20240507009"), machineType);
        // The page title joins this model name with function_type, so model "QV4820" and function
        // "FUNC" give the title "QV4820 FUNC …" at column 1, row 1.
        TPublicInfo.model_name = QString::fromLatin1(model);
        TPublicInfo.record_name = QStringLiteral("rec9");
        // Each field gets its own short text, so an expected cell shows which field the page
        // printed there. For example, "IF2" at column 6, row 6 of the terminal page means
        // line_interface2 is printed, not interface 1 or 3.
        auto& s = TSetInfo;
        s.function_type = QStringLiteral("FUNC");
        s.line_interface1 = QStringLiteral("IF1");
        s.line_interface2 = QStringLiteral("IF2");
        s.line_interface3 = QStringLiteral("IF3");
        s.frame_type = QStringLiteral("FRAME");
        s.pattern = QStringLiteral("PAT");
        s.pattern_16bit = QStringLiteral("P16");
        s.pattern_32bit = QStringLiteral("P32");
        s.polarity = QStringLiteral("POL");
        s.insert_error_type = QStringLiteral("ETYPE");
        s.insert_error_mode = QStringLiteral("EMODE");
        s.insert_error_rate = QStringLiteral("ERATE");
        s.tx_clk_type = QStringLiteral("TXCLK");
        s.Tx_clk_dif = QStringLiteral("TXDIF");
        s.PRBS_Stand = QStringLiteral("PRBS");
        s.statistics_interval = QStringLiteral("STAT");
        s.slot_mode = QStringLiteral("SLOTMODE");
        // One character per timeslot, 32 in all. Transmit slots are all '*' and receive slots are
        // all '.', so the two slot map rows of a framed terminal page differ only in their marks.
        s.tx_slot = QString(32, QLatin1Char('*'));
        s.rx_slot = QString(32, QLatin1Char('.'));
        s.DTE_DCE_mode = QStringLiteral("DCE");
        s.sync_async_mode = QStringLiteral("MODE");
        s.block_len = QStringLiteral("BLK");
        s.pkt_data_len = QStringLiteral("DLEN");
        s.pkt_start_bit = QStringLiteral("START");
        s.pkt_stop_bit = QStringLiteral("STOP");
        s.pkt_parity = QStringLiteral("PARITY");
        s.pkt_tx_rate = QStringLiteral("BAUD");
        s.tx_clk_mode = QStringLiteral("TXMODE");
        s.tx_clk_out_edge = QStringLiteral("TXOUT");
        s.tx_clk_edge = QStringLiteral("TXEDGE");
        s.rx_clk_mode = QStringLiteral("RXMODE");
        s.rx_clk_edge = QStringLiteral("RXEDGE");
        s.sync_tx_rate = QStringLiteral("TXRATE");
        s.byte_8t = QStringLiteral("OCTET");
        // The basic analysis texts feed the error, EB/BBE, EFS and EBR cells of every page type
        // below.
        auto& b = TBasicAnalyse;
        b.Total_errors_BT = QStringLiteral("eBT");
        b.Efs_BT = QStringLiteral("fBT");
        b.Avg_error_rate_BT = QStringLiteral("rBT");
        b.Total_errors_CODE = QStringLiteral("eCODE");
        b.Total_errors_FAS = QStringLiteral("eFAS");
        b.Total_errors_CRC4 = QStringLiteral("eCRC4");
        b.Total_errors_EBIT = QStringLiteral("eEBIT");
        b.Eb = QStringLiteral("EB1");
        b.Bbe = QStringLiteral("BBE1");
        b.Bai_efs_BT = QStringLiteral("EFSP");
        b.Blockcount = QStringLiteral("BLOCKS");
        b.Block_avg_er = QStringLiteral("EBR1");
        FillWarningSeconds();
        TG821Analyse.es821 = QStringLiteral("ES821");
        TG821Analyse.Unava821 = QStringLiteral("UAS821");
        TG826Analyse.Baies826 = QStringLiteral("ESP826");
        TM2100Analyse.Tx_es = QStringLiteral("TXES");
        TM2100Analyse.Rx_unava = QStringLiteral("RXUAS");
        TSignalAnalyse.Line_frq = QStringLiteral("2048000 Hz");
        TSignalAnalyse.Line_frq_dif = QStringLiteral("DIF");
        TSignalAnalyse.signal_level = QStringLiteral("LEVEL");
        // The event count "7" is expected in the event log row: column 3 on the terminal pages and
        // column 4 on the data page.
        TEventRecord.Event_sum = QStringLiteral("7");
    }
    // Runs a builder as its report window does.
    void build(TReport& report, int columns)
    {
        report.ResetSheets();
        report.NewSheets(columns, 40, 0, 0);
        report.FillPages();
        report.PageFooters(0, report.SheetCount - 1, report.SheetCount);
    }
    // One expected cell: column, row, and the exact text it must hold.
    struct Expect {
        int col, row;
        const char* text;
    };
    // Checks every listed cell on one sheet, sheet 0 by default. The failure message names the
    // coordinates and the expected text, so a shifted layout shows which cell moved.
    void expectCells(std::initializer_list<Expect> cells, int sheet = 0)
    {
        for (const Expect& e : cells)
            EXPECT_EQ(text(e.col, e.row, sheet), S(e.text)) << "(" << e.col << "," << e.row << ") " << e.text;
    }
    // Row of the first cell holding the text, -1 when none.
    int rowOf(const char* label, int sheet = 0) const { return find(S(label), sheet).y(); }
};

// ---- Terminal -------------------------------------------------------------

TEST_F(E1PagesTest, TerminalUnframedPages)
{
    // Machine type 13 with frame type code 0 (unframed) and pattern code 3 gives the plain
    // terminal layout, where the results fill page 1 and the notes area goes to page 2.
    fill(13, "QV4820");
    TSetInfo.frame_type_code = 0;
    TSetInfo.pattern_code = 3;
    TReport_terminal_4820 report(&cell);
    build(report, 7);

    // SheetCount is the builder's own count; GetSheetCount is what the control actually holds. The
    // test checks both.
    EXPECT_EQ(report.SheetCount, 2);
    ASSERT_EQ(cell.GetSheetCount(), 2);
    expectCells({
        {1, 1, "QV4820 FUNC Тест Отчет"},
        {1, 3, "Время печати:"},
        {2, 3, "2024-05-07 08:09:10"},
        {4, 3, "20240507009"},
        {6, 3, "rec9"},
        {1, 4, "Настройки:"},
        {1, 6, "Функция:"},
        {6, 6, "IF2"},
        {1, 7, "Фрейминг:"},
        {5, 7, "Полярность:"},
        {6, 7, "POL"},
        {1, 9, "Синхронизацияпередатчика:"},
        {3, 9, "Смещение часов:"},
        {4, 9, "TXDIF"},
        {1, 10, "Разрешение:"},
        {2, 10, "STAT"},
        {3, 10, ""},
        {1, 11, "Результаты:"},
        {1, 12, "Основной анализ:"},
        {1, 13, "БИТ:"},
        {1, 14, "Ошибки:"},
        {2, 14, "eBT"},
        {5, 14, "Средняя скорость:"},
        {6, 14, "rBT"},
        {1, 15, "EB:"},
        {2, 15, "EB1"},
        {3, 15, "BBE:"},
        {4, 15, "BBE1"},
        {1, 16, "КОД"},
        {2, 17, "eCODE"},
        {1, 18, "Анализ по G.821:"},
        {2, 19, "ES821"},
        {1, 21, "UAS:"},
        {2, 21, "UAS821"},
        {1, 22, "Анализ по G.826:"},
        {1, 24, "误块秒%："},
        {2, 24, "ESP826"},
        {1, 26, "Анализ сигнала:"},
        {2, 27, "2048000 Hz"},
        {5, 27, "Уровень сигналаприемника:"},
        {6, 27, "LEVEL"},
        {1, 28, "Секунды с сигналами об авариях:"},
        {1, 29, "Потеря сигнала:"},
        {3, 29, "AIS："},
        {5, 29, "Потеря последовательности:"},
        {6, 29, "wPAT"},
        {1, 30, "Проскальзываниечасов:"},
        {2, 30, "wSLIP"},
        {1, 31, "Журнал событий:"},
        {1, 32, "Суммарное количество записей о событиях:"},
        {3, 32, "7"},
        {1, 39, "Страница 1  из 2"},
    });
    // block gives the merged range that covers a cell, and span gives the expected corners. Here
    // the empty cell after the resolution value runs from column 3 to column 6.
    EXPECT_EQ(block(3, 10), span(3, 10, 6, 10));
    EXPECT_EQ(block(1, 13), span(1, 13, 6, 13));
    // Font sizes by level: 12 for section titles such as the results title, 10 for subsections
    // such as the basic analysis, and 9 for the group row under them.
    EXPECT_EQ(at(1, 13).fontSize, 9);
    EXPECT_EQ(at(1, 11).fontSize, 12);
    EXPECT_EQ(at(1, 12).fontSize, 10);
    EXPECT_EQ(at(1, 3).fontSize, 10);
    EXPECT_EQ(at(1, 3).alignment, 32);
    EXPECT_EQ(block(5, 15), span(5, 15, 6, 15));
    EXPECT_EQ(block(3, 30), span(3, 30, 6, 30));
    EXPECT_EQ(block(1, 32), span(1, 32, 2, 32));
    EXPECT_EQ(block(4, 32), span(4, 32, 6, 32));
    // Rows 33 to 38 of page 1 are merged into one empty block, because the notes and sign-off rows
    // are placed on page 2.
    EXPECT_EQ(block(1, 33), span(1, 33, 6, 38)); // rest of page 1
    // The unframed page has no M.2100 section and no timeslot rows, and it keeps the project-name
    // row off page 1.
    EXPECT_FALSE(has(S("Анализ по M.2100:")));
    EXPECT_FALSE(has(S("Номертаймслота:")));
    EXPECT_FALSE(has(S("Имя проекта:")));

    // Page 2: header, notes area, sign-off block.
    expectCells(
        {
            {1, 1, "QV4820 FUNC Тест Отчет"},
            {1, 3, "Время печати:"},
            {3, 3, "Номер записи:"},
            {4, 3, "20240507009"},
            {6, 3, "rec9"},
            {1, 33, "Имя проекта:"},
            {1, 35, "Информация о результатах теста:"},
            {1, 38, "Подпись. Дата.:"},
            {1, 39, "Страница 2  из 2"},
        },
        1);
    // On page 2 the title takes two rows, and rows 4 to 32 are one empty block between the header
    // and the notes area.
    EXPECT_EQ(block(1, 1, 1), span(1, 1, 6, 2));
    EXPECT_EQ(block(1, 4, 1), span(1, 4, 6, 32));
    // Rows 33 to 38 of page 2 share one shape: a size-11 label merged over columns 1–2 and an
    // input area merged over columns 3–6.
    for (int row = 33; row <= 38; ++row) {
        EXPECT_EQ(block(1, row, 1), span(1, row, 2, row));
        EXPECT_EQ(block(3, row, 1), span(3, row, 6, row));
        EXPECT_EQ(at(1, row, 1).fontSize, 11);
        EXPECT_EQ(at(3, row, 1).styleCode, 0);
    }
    // The result row's input cell carries a drop list: two choices separated by newlines, with a
    // leading and a trailing newline.
    EXPECT_EQ(at(3, 35, 1).dropList, S("\nУспешно\nнеудачно\n"));
    EXPECT_EQ(at(3, 38, 1).decoration, 3);
    EXPECT_EQ(block(1, 39, 1), span(1, 39, 6, 39));

    // Pattern code 5 has no clock-slip row; the event log moves up.
    cell.Clear();
    TSetInfo.pattern_code = 5;
    TReport_terminal_4820 again(&cell);
    build(again, 7);
    // Without the clock-slip row at 30, the event log title moves up from row 31 to row 30.
    EXPECT_FALSE(has(S("Проскальзываниечасов:")));
    EXPECT_EQ(rowOf("Журнал событий:"), 30);
}

TEST_F(E1PagesTest, TerminalFrameType2PutsAlarmsOnPage2)
{
    // Machine type 34 with frame type code 2 and pattern code 8. The timeslot rows 11–13 push the
    // results down to row 14, and the alarm seconds no longer fit on page 1.
    fill(34, "QV4830");
    TSetInfo.frame_type_code = 2;
    TSetInfo.pattern_code = 8;
    TReport_terminal_4830 report(&cell);
    build(report, 7);

    // Page 1 has M.2100 in place of G.826 and adds the FAS, CRC4 and E-BIT error pairs. The row
    // under the signal title is left blank at column 5 for this model.
    EXPECT_EQ(report.SheetCount, 2);
    expectCells({
        {5, 7, "Изменить:"},
        {6, 7, "P32"},
        {3, 10, "Выбор таймслота:"},
        {4, 10, "SLOTMODE"},
        {1, 11, "Номертаймслота:"},
        {1, 12, "Таймслотпередатчика:"},
        {1, 13, "Таймслотприемника:"},
        {1, 14, "Результаты:"},
        {0, 16, "БИТ:"},
        {1, 18, "КОД"},
        {1, 20, "FAS:"},
        {2, 21, "eFAS"},
        {1, 22, "CRC4："},
        {2, 23, "eCRC4"},
        {1, 24, "E-BIT："},
        {2, 25, "eEBIT"},
        {1, 26, "Анализ по G.821:"},
        {1, 30, "Анализ по M.2100:"},
        {1, 31, "Направление передатчика:"},
        {2, 32, "TXES"},
        {1, 33, "Направление приемника:"},
        {6, 34, "RXUAS"},
        {1, 35, "Анализ сигнала:"},
        {5, 36, ""}, // no receive level on the QV4830
        {1, 39, "Страница 1  из 2"},
    });
    // In this layout the BIT group title starts one column further left than on the unframed page.
    EXPECT_EQ(block(1, 16), span(0, 16, 6, 16)); // the framed BIT title starts at column 0
    // The text belongs to the top-left cell of the merge, so that cell must not be covered.
    EXPECT_FALSE(cell.isCovered(0, 16, 0));      // and its text is in the cell that shows
    EXPECT_EQ(at(0, 16).fontStyle, qv::wb::FontBold);
    EXPECT_EQ(block(1, 18), span(1, 18, 6, 18));
    EXPECT_EQ(at(1, 31).fontSize, 9);
    EXPECT_EQ(block(5, 10), span(5, 10, 6, 10));
    EXPECT_EQ(block(5, 36), span(5, 36, 6, 36));
    EXPECT_EQ(block(1, 37), span(1, 37, 6, 38));
    EXPECT_FALSE(has(S("Анализ по G.826:")));
    EXPECT_FALSE(has(S("EB:")));
    EXPECT_FALSE(has(S("Секунды с сигналами об авариях:")));

    // The time-slot lines: fixed-pitch, noted.
    EXPECT_EQ(block(2, 11), span(2, 11, 6, 11));
    // The note on the slot map rows explains the '*' and '.' marks. Row 11, the plain slot-number
    // line, has no note.
    const QString note = S("\"*\": Выбранные тайм слоты \".\": Невыбранные тайм слоты\"");
    for (int row = 11; row <= 13; ++row) {
        EXPECT_EQ(fontOf(2, row), QStringLiteral("Courier New"));
        EXPECT_EQ(at(2, row).fontSize, 8);
        EXPECT_EQ(at(2, row).note, row == 11 ? QString() : note);
    }
    // Slot 0 prints as "F ". Slots 1–9 take two characters each ("* ") and slots 10–31 take three
    // ("*  "), so each mark sits under its number in SlotNumberLine. With frame type 2, slot 16
    // prints "S  " instead of its mark: 1 + 9 + 6 + 1 + 15 = 32 slots.
    EXPECT_EQ(text(2, 12),
              S("F ") + S("* ").repeated(9) + S("*  ").repeated(6) + S("S  ") + S("*  ").repeated(15));
    EXPECT_EQ(text(2, 13),
              S("F ") + S(". ").repeated(9) + S(".  ").repeated(6) + S("S  ") + S(".  ").repeated(15));

    // Page 2 from row 4: the alarm seconds, the event count, then the notes area.
    expectCells(
        {
            {1, 4, "Секунды с сигналами об авариях:"},
            {1, 5, "Потеря сигнала:"},
            {4, 5, "wAIS"},
            {1, 6, "Удаленная ошибка:"},
            {5, 6, "Потеря CAS MF:"},
            {6, 6, "wCAS"},
            {1, 7, "Удаленнаяошибка суперкадра:"},
            {3, 7, "Ошибка CRC MF:"},
            {4, 7, "wCRC"},
            {1, 8, "Журнал событий:"},
            {3, 9, "7"},
            {1, 33, "Имя проекта:"},
            {1, 39, "Страница 2  из 2"},
        },
        1);
    // On page 2 the alarm title spans the width of row 4. The alarm rows and the event count
    // follow, and rows 10–32 form one empty block before the notes area.
    EXPECT_EQ(block(1, 4, 1), span(1, 4, 6, 4));
    EXPECT_EQ(block(5, 7, 1), span(5, 7, 6, 7));
    EXPECT_EQ(block(1, 10, 1), span(1, 10, 6, 32));
}

TEST_F(E1PagesTest, TerminalSlotLines)
{
    // Each number from 0 to 31 is followed by one space, so one-digit numbers take two characters
    // and two-digit numbers take three. SlotMapLine spaces its marks to match.
    EXPECT_EQ(TReport_terminal::SlotNumberLine(),
              S("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "));
    const QString used(32, QLatin1Char('*'));
    const QString withSignalling =
        S("F ") + S("* ").repeated(9) + S("*  ").repeated(6) + S("S  ") + S("*  ").repeated(15);
    const QString allUsed = S("F ") + S("* ").repeated(9) + S("*  ").repeated(22);
    // Frame types 1 and 2 replace slot 16 with "S". Types 3 and 0 print slot 16 like any other
    // used slot.
    EXPECT_EQ(TReport_terminal::SlotMapLine(used, 1), withSignalling);
    EXPECT_EQ(TReport_terminal::SlotMapLine(used, 2), withSignalling);
    EXPECT_EQ(TReport_terminal::SlotMapLine(used, 3), allUsed);
    EXPECT_EQ(TReport_terminal::SlotMapLine(used, 0), allUsed);
    // Slot 16 of a frame type 3 record shows its own mark; any other character is ".".
    QString map = used;
    map[16] = QLatin1Char('.');
    map[1] = QLatin1Char('x');
    map[31] = QLatin1Char('.');
    EXPECT_EQ(TReport_terminal::SlotMapLine(map, 3), S("F . ") + S("* ").repeated(8) + S("*  ").repeated(6) +
                                                         S(".  ") + S("*  ").repeated(14) + S(".  "));
    // A short map shows its missing slots as free.
    EXPECT_EQ(TReport_terminal::SlotMapLine(QString(), 4),
              S("F ") + S(". ").repeated(9) + S(".  ").repeated(22));
}

TEST_F(E1PagesTest, TerminalPatternCellByMachineType)
{
    // Each case sets a machine type and a pattern code and gives the expected label and value at
    // columns 5–6 of row 7. In these cases, types 34, 35 and 39 with code 8 show the 32-bit
    // pattern, types 13 and 14 with code 7 show the 16-bit pattern, and every other pair shows
    // polarity.
    const struct {
        int machineType;
        int patternCode;
        const char* label;
        const char* value;
    } cases[] = {
        {34, 8, "Изменить:", "P32"},   {35, 8, "Изменить:", "P32"},   {39, 8, "Изменить:", "P32"},
        {14, 8, "Полярность:", "POL"}, {14, 7, "Изменить:", "P16"},   {13, 7, "Изменить:", "P16"},
        {34, 7, "Полярность:", "POL"}, {13, 8, "Полярность:", "POL"},
    };
    for (const auto& c : cases) {
        // The trace joins the two keys, so machine type 34 with pattern code 8 reads as 3408.
        SCOPED_TRACE(c.machineType * 100 + c.patternCode);
        cell.Clear();
        // The model text stays the same in every case, so any difference in the pattern cell comes
        // from the machine type and pattern code alone.
        fill(c.machineType, "QV4830");
        TSetInfo.frame_type_code = 1;
        TSetInfo.pattern_code = c.patternCode;
        TReport_terminal report(&cell);
        build(report, 7);
        EXPECT_EQ(text(5, 7), S(c.label));
        EXPECT_EQ(text(6, 7), S(c.value));
    }
}

TEST_F(E1PagesTest, TerminalFrameTypes1And4KeepAlarmsOnPage1)
{
    // Frame types 1 and 4 keep the alarm seconds on page 1 starting at row 33, but with different
    // alarm rows. The event log title therefore lands at row 37 for type 1 and at row 36 for type
    // 4.
    const struct {
        int code;
        std::initializer_list<Expect> cells;
        int eventRow;
    } cases[] = {
        {1,
         {{1, 33, "Секунды с сигналами об авариях:"},
          {1, 35, "Удаленная ошибка:"},
          {6, 35, "wCAS"},
          {1, 36, "Удаленнаяошибка суперкадра:"},
          {2, 36, "wRMMF"}},
         37},
        {4,
         {{1, 33, "Секунды с сигналами об авариях:"},
          {1, 35, "Удаленная ошибка:"},
          {3, 35, "Потеря кадров:"}},
         36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        cell.Clear();
        fill(13, "QV4820");
        TSetInfo.frame_type_code = c.code;
        TReport_terminal_4820 report(&cell);
        build(report, 7);
        EXPECT_EQ(report.SheetCount, 2);
        expectCells(c.cells);
        EXPECT_EQ(rowOf("Журнал событий:"), c.eventRow);
        EXPECT_EQ(text(1, 33, 1), S("Имя проекта:"));
        EXPECT_EQ(block(1, 4, 1), span(1, 4, 6, 32));
    }
    // Run after the loop, these checks see the layout of the last case, frame type 4. Its second
    // alarm row at 35 merges columns 5–6, and the event count at 37 leaves row 38 as the closing
    // block.
    EXPECT_EQ(block(5, 35), span(5, 35, 6, 35)); // code 4's second alarm row
    EXPECT_EQ(block(1, 38), span(1, 38, 6, 38));
}

TEST_F(E1PagesTest, TerminalUnknownFrameTypeStaysOnePage)
{
    // Frame type code 7 matches none of the layouts above. The page keeps the slot and M.2100
    // sections, drops the BIT, signal, alarm and event sections, and puts the notes area on page
    // 1, so a single sheet results.
    fill(13, "QV4820");
    TSetInfo.frame_type_code = 7;
    TReport_terminal_4820 report(&cell);
    build(report, 7);
    EXPECT_EQ(report.SheetCount, 1);
    EXPECT_EQ(cell.GetSheetCount(), 1);
    EXPECT_TRUE(has(S("Анализ по M.2100:")));
    EXPECT_FALSE(has(S("Анализ сигнала:")));
    EXPECT_FALSE(has(S("Секунды с сигналами об авариях:")));
    EXPECT_FALSE(has(S("Журнал событий:")));
    EXPECT_FALSE(has(S("БИТ:")));
    EXPECT_EQ(text(1, 33), S("Имя проекта:"));
    EXPECT_EQ(block(3, 37), span(3, 37, 6, 37));
    EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
    // The slot map is built with no "S" at slot 16, the same as frame types 3, 0 and 4 in the slot
    // line test.
    EXPECT_EQ(text(2, 12), S("F ") + S("* ").repeated(9) + S("*  ").repeated(22));

    // Rebuilt as frame type 2 on the same control: two sheets; back to 7: one.
    TSetInfo.frame_type_code = 2;
    build(report, 7);
    EXPECT_EQ(cell.GetSheetCount(), 2);
    TSetInfo.frame_type_code = 7;
    build(report, 7);
    EXPECT_EQ(cell.GetSheetCount(), 1);
    EXPECT_FALSE(has(S("Журнал событий:")));
}

// ---- Data -----------------------------------------------------------------

TEST_F(E1PagesTest, DataSyncPage)
{
    // Sync mode code 0 with transmit clock mode code 0 gives the clock rows (10–11) in place of
    // the packet rows. Pattern code 3 keeps the clock-slip row at 19.
    fill(13, "QV4820");
    TSetInfo.sync_async_mode_code = 0;
    TSetInfo.pattern_code = 3;
    TSetInfo.tx_clk_mode_code = 0;
    TReport_data_4820 report(&cell);
    build(report, 9);

    // The data page uses nine columns and keeps everything, including the notes area at row 33, on
    // one sheet.
    EXPECT_EQ(report.SheetCount, 1);
    EXPECT_EQ(cell.GetSheetCount(), 1);
    expectCells({
        {1, 6, "Функция:"},
        {4, 6, "Разрешение:"},
        {7, 6, "Интерфейс:"},
        {8, 6, "IF3"},
        {1, 7, "DTE/DCE:"},
        {2, 7, "DCE"},
        {4, 7, "Режим передачи:"},
        {8, 7, "PAT"},
        {1, 8, "Полярность:"},
        {2, 8, "POL"},
        {4, 8, "Стандартная ПСП:"},
        {8, 8, "EMODE"},
        {1, 9, "Скорость ошибок:"},
        {2, 9, "ERATE"},
        {4, 9, "Длина блока:"},
        {1, 10, "Тактовая частотапередатчика:"},
        {2, 10, "TXMODE"},
        {3, 10, "Фронт синхроимпульса передатчика:"},
        {5, 10, "TXOUT"},
        {6, 10, "Фронт синхроимпульса:"},
        {8, 10, "Нет"},
        {1, 11, "Тактовая частота приемника:"},
        {3, 11, "Фронт синхроимпульса приемника:"},
        {5, 11, "RXEDGE"},
        {6, 11, "Скорость передатчика:"},
        {8, 11, "TXRATE"},
        {1, 12, "Результаты:"},
        {1, 13, "Основной анализ:"},
        {2, 14, "eBT"},
        {1, 15, "EFS%:"},
        {5, 15, "BLOCKS"},
        {8, 15, "EB1"},
        {1, 16, "EBR: "},
        {2, 16, "EBR1"},
        {1, 17, "Секунды с сигналами об авариях:"},
        {4, 18, "Потеря последовательности:"},
        {7, 18, "Сбой синхронизации:"},
        {8, 18, "wCLK"},
        {1, 19, "Проскальзываниечасов:"},
        {2, 19, "wSLIP"},
        {1, 20, "Анализ по G.821:"},
        {2, 21, "ES821"},
        {1, 22, "UAS:"},
        {1, 23, "DM%:"},
        {1, 24, "Анализ сигнала:"},
        {1, 25, "Скорость линиина приеме:"},
        {2, 25, "2048000 Hz"},
        {1, 26, "Журнал событий:"},
        {4, 27, "7"},
        {1, 33, "Имя проекта:"},
        {1, 39, "Страница 1  из 1"},
    });
    EXPECT_EQ(block(7, 9), span(7, 9, 8, 9));
    EXPECT_EQ(block(3, 10), span(3, 10, 4, 10));
    EXPECT_EQ(block(6, 11), span(6, 11, 7, 11));
    // The transmit clock mode value at column 2 of row 10 is a single unmerged cell. The
    // neighbouring labels and values are merged in pairs.
    EXPECT_EQ(block(2, 10), span(2, 10, 2, 10));
    EXPECT_EQ(block(4, 16), span(4, 16, 8, 16));
    EXPECT_EQ(block(4, 19), span(4, 19, 8, 19));
    EXPECT_EQ(block(7, 23), span(7, 23, 8, 23));
    EXPECT_EQ(block(4, 25), span(4, 25, 8, 25));
    EXPECT_EQ(block(1, 28), span(1, 28, 8, 32));
    // Heights are indexed by row. The settings, results and alarm title rows (4, 12, 17) are 28,
    // basic row 14 is 24, and the footer row 39 is 32.
    const auto& heights = cell.sheet(0)->heights;
    EXPECT_EQ(heights[4], 28);
    EXPECT_EQ(heights[12], 28);
    EXPECT_EQ(heights[17], 28);
    EXPECT_EQ(heights[14], 24);
    EXPECT_EQ(heights[39], 32);
    EXPECT_EQ(at(1, 12).fontSize, 12);
    EXPECT_EQ(at(1, 13).fontSize, 10);
    // The view keeps its texts for the detail window.
    EXPECT_EQ(TSetInfo.tx_clk_edge, QStringLiteral("TXEDGE"));
    EXPECT_EQ(TSetInfo.sync_tx_rate, QStringLiteral("TXRATE"));

    // With a TX clock, the TX rate is the one shown as "Нет"; pattern code 5 has no clock slip.
    cell.Clear();
    TSetInfo.tx_clk_mode_code = 1;
    TSetInfo.pattern_code = 5;
    build(report, 9);
    EXPECT_EQ(text(8, 10), S("TXEDGE"));
    EXPECT_EQ(text(8, 11), S("Нет"));
    EXPECT_EQ(TSetInfo.sync_tx_rate, QStringLiteral("TXRATE"));
    EXPECT_FALSE(has(S("Проскальзываниечасов:")));
    // Pattern code 5 drops the clock-slip row, so the G.821 title moves up from row 20 to row 19.
    EXPECT_EQ(rowOf("Анализ по G.821:"), 19);
}

TEST_F(E1PagesTest, DataAsyncAndBitModePages)
{
    fill(13, "QV4820");
    // Async mode code 2 replaces the clock rows with the packet data, start, stop, parity and baud
    // cells. The signal section and the clock-slip row are dropped, and the alarm row keeps only
    // the sequence-loss pair, with column 7 left blank.
    TSetInfo.sync_async_mode_code = 2;
    TSetInfo.pattern_code = 3;
    TReport_data_4820 report(&cell);
    build(report, 9);
    expectCells({
        {1, 10, "Длина данных:"},
        {2, 10, "DLEN"},
        {4, 10, "Сартовый бит:"},
        {8, 10, "STOP"},
        {1, 11, "Бит четности:"},
        {5, 11, "BAUD"},
        {1, 17, "Секунды с сигналами об авариях:"},
        {4, 18, "Потеря последовательности:"},
        {5, 18, "wPAT"},
        {7, 18, ""},
        {1, 19, "Анализ по G.821:"},
        {1, 23, "Журнал событий:"},
    });
    EXPECT_EQ(block(7, 11), span(7, 11, 8, 11));
    EXPECT_EQ(block(7, 18), span(7, 18, 8, 18));
    EXPECT_FALSE(has(S("Тактовая частотапередатчика:")));
    EXPECT_FALSE(has(S("Анализ сигнала:")));
    EXPECT_FALSE(has(S("Проскальзываниечасов:")));

    // Bit mode: "БИТ" as the error rate, one basic row, the G.821 title alone.
    cell.Clear();
    // Mode code 1 with pattern code 9 puts "БИТ" as the error rate and keeps one basic row (the
    // error count). The alarm title moves up to row 15, and the G.821 title stands alone at row 17
    // with no ES rows, so the event log follows at row 18.
    TSetInfo.sync_async_mode_code = 1;
    TSetInfo.pattern_code = 9;
    build(report, 9);
    EXPECT_EQ(text(2, 9), S("БИТ"));
    EXPECT_EQ(text(1, 14), S("Ошибки:"));
    EXPECT_EQ(text(1, 15), S("Секунды с сигналами об авариях:"));
    EXPECT_FALSE(has(S("EFS%:")));
    EXPECT_FALSE(has(S("EBR: ")));
    EXPECT_EQ(rowOf("Анализ по G.821:"), 17);
    EXPECT_EQ(rowOf("Журнал событий:"), 18);
    EXPECT_FALSE(has(S("ES:")));
}

TEST_F(E1PagesTest, DataPatternCellByMachineType)
{
    // The data page checks its pattern cell at columns 1–2 of row 8. In these cases, unlike the
    // terminal page, machine type 13 with pattern code 8 shows the 16-bit pattern, and type 13
    // with code 7 shows polarity.
    const struct {
        int machineType;
        int patternCode;
        const char* label;
        const char* value;
    } cases[] = {
        {39, 8, "Изменить:", "P32"},   {35, 8, "Изменить:", "P32"},   {13, 8, "Изменить:", "P16"},
        {13, 7, "Полярность:", "POL"}, {39, 3, "Полярность:", "POL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType * 100 + c.patternCode);
        cell.Clear();
        fill(c.machineType, "QV4830");
        TSetInfo.pattern_code = c.patternCode;
        TReport_data_4830 report(&cell);
        build(report, 9);
        EXPECT_EQ(text(1, 8), S(c.label));
        EXPECT_EQ(text(2, 8), S(c.value));
    }
}

// ---- G.703 ----------------------------------------------------------------

TEST_F(E1PagesTest, G703Page)
{
    // Pattern code 2 with octet timing code 1 gives the fullest row under the alarm seconds: clock
    // slip at column 1 and octet-timing loss at columns 4–6.
    fill(13, "QV4820");
    TSetInfo.pattern_code = 2;
    TSetInfo.byte_8t_code = 1;
    TReport_G703_4820 report(&cell);
    build(report, 9);
    expectCells({
        {1, 6, "Функция:"},
        {4, 6, "Тактовая частотапередатчика:"},
        {5, 6, "TXCLK"},
        {7, 6, "Разрешение:"},
        {1, 7, "Последовательность:"},
        {4, 7, "Полярность:"},
        {7, 7, "Стандартная ПСП:"},
        {1, 8, "Тип ошибок:"},
        {8, 8, "ERATE"},
        {1, 9, "Октет времени"},
        {2, 9, "OCTET"},
        {1, 10, "Результаты:"},
        {1, 11, "Основной анализ:"},
        {1, 13, "EFS%:"},
        {1, 14, "EBR: "},
        {1, 15, "Секунды с сигналами об авариях:"},
        {4, 16, "AIS："},
        {5, 16, "wAIS"},
        {7, 16, "Потеря последовательности:"},
        {1, 17, "Проскальзываниечасов:"},
        {2, 17, "wSLIP"},
        {4, 17, "Потеря октета времени:"},
        {6, 17, "wOCT"},
        {1, 18, "Анализ по G.821:"},
        {1, 22, "Анализ сигнала:"},
        {4, 23, "Сдвиг частотыприемника:"},
        {5, 23, "DIF"},
        {1, 24, "Журнал событий:"},
        {1, 33, "Имя проекта:"},
        {1, 39, "Страница 1  из 1"},
    });
    // Rows 26–32 form one empty block after the event count, so the whole G.703 page fits on one
    // sheet.
    EXPECT_EQ(block(7, 9), span(7, 9, 8, 9));
    EXPECT_EQ(block(4, 17), span(4, 17, 5, 17));
    EXPECT_EQ(block(7, 17), span(7, 17, 8, 17));
    EXPECT_EQ(block(7, 23), span(7, 23, 8, 23));
    EXPECT_EQ(block(1, 26), span(1, 26, 8, 32));
    EXPECT_EQ(cell.sheet(0)->heights[39], 32);
    EXPECT_EQ(cell.GetSheetCount(), 1);

    // The row under the alarm seconds by pattern code and octet timing.
    // The row under the alarm seconds by pattern code and octet timing:
    // its cells, and the blocks of columns 1 and 4.
    const struct {
        int patternCode;
        int octet;
        std::initializer_list<Expect> cells;
        QRect first;
        QRect fourth;
    } cases[] = {
        {2, 0, {{1, 17, "Проскальзываниечасов:"}, {4, 17, ""}}, span(1, 17, 1, 17), span(4, 17, 8, 17)},
        {4, 1, {{4, 17, "Потеря октета времени:"}, {6, 17, "wOCT"}}, span(1, 17, 1, 17), span(4, 17, 5, 17)},
        {9, 1, {{1, 17, "Потеря октета времени:"}, {3, 17, "wOCT"}}, span(1, 17, 2, 17), span(4, 17, 8, 17)},
        {9, 0, {{1, 17, "Анализ по G.821:"}}, span(1, 17, 8, 17), span(1, 17, 8, 17)},
        {5, 0, {{1, 17, "Анализ по G.821:"}}, span(1, 17, 8, 17), span(1, 17, 8, 17)},
    };
    for (const auto& c : cases) {
        // The trace joins pattern code and octet code, so pattern code 4 with octet code 1 reads
        // as 41.
        SCOPED_TRACE(c.patternCode * 10 + c.octet);
        cell.Clear();
        TSetInfo.pattern_code = c.patternCode;
        TSetInfo.byte_8t_code = c.octet;
        build(report, 9);
        expectCells(c.cells);
        EXPECT_EQ(block(1, 17), c.first);
        EXPECT_EQ(block(4, 17), c.fourth);
    }
    // This checks the layout of the last case, pattern code 5 with octet code 0, where neither
    // octet-loss label is printed.
    EXPECT_FALSE(has(S("Потеря октета времени:")));
}

TEST_F(E1PagesTest, G703PatternCellByMachineType)
{
    // The G.703 page keeps its pattern cell at columns 4–5 of row 7. In these cases, type 13 shows
    // the 16-bit pattern on code 7, types 35 and 39 show the 32-bit pattern on code 8, and the
    // other pairs show polarity.
    const struct {
        int machineType;
        int patternCode;
        const char* label;
        const char* value;
    } cases[] = {
        {13, 7, "Изменить:", "P16"},   {13, 8, "Полярность:", "POL"}, {39, 8, "Изменить:", "P32"},
        {39, 7, "Полярность:", "POL"}, {35, 8, "Изменить:", "P32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType * 100 + c.patternCode);
        cell.Clear();
        fill(c.machineType, "QV4830");
        TSetInfo.pattern_code = c.patternCode;
        TReport_G703_4830 report(&cell);
        build(report, 9);
        EXPECT_EQ(text(4, 7), S(c.label));
        EXPECT_EQ(text(5, 7), S(c.value));
    }
}

// ---- HIZ ------------------------------------------------------------------

TEST_F(E1PagesTest, HizUnframedPage)
{
    // Machine type 9 with frame type code 0. The single-channel HIZ page shows only the code
    // error, the loss-of-signal and AIS alarms, the signal analysis and the event log, and leaves
    // rows 17–32 empty.
    fill(9, "QV4810");
    TSetInfo.frame_type_code = 0;
    TReport_HIZ_4810 report(&cell);
    build(report, 9);
    expectCells({
        {1, 6, "Функция:"},
        {7, 6, "Фрейминг:"},
        {8, 6, "FRAME"},
        {1, 7, "Интерфейс:"},
        {4, 7, "Линейноекодирование:"},
        {5, 7, "IF2"},
        {1, 8, "Результаты:"},
        {1, 9, "误码计数："},
        {1, 10, "Ошибка КОДа:"},
        {2, 10, "eCODE"},
        {1, 11, "Секунды с сигналами об авариях:"},
        {1, 12, "Потеря сигнала:"},
        {4, 12, "AIS："},
        {1, 13, "Анализ сигнала:"},
        {5, 14, "DIF"},
        {7, 14, ""},
        {1, 15, "Журнал событий:"},
        {1, 39, "Страница 1  из 1"},
    });
    EXPECT_EQ(block(7, 7), span(7, 7, 8, 7));
    EXPECT_EQ(block(4, 10), span(4, 10, 8, 10));
    EXPECT_EQ(block(7, 12), span(7, 12, 8, 12));
    EXPECT_EQ(block(7, 14), span(7, 14, 8, 14));
    EXPECT_EQ(block(1, 17), span(1, 17, 8, 32));
    EXPECT_FALSE(has(S("Анализ по M.2100:")));
    EXPECT_FALSE(has(S("Ошибки FAS:")));
    EXPECT_EQ(cell.sheet(0)->heights[39], 32);
}

TEST_F(E1PagesTest, HizFrameType2Page)
{
    fill(13, "QV4820");
    // Frame type code 2 fills the error rows with the FAS, code, CRC4 and E-BIT pairs, adds an
    // M.2100 section at rows 12–16, and gives four alarm rows before the signal section at 21.
    TSetInfo.frame_type_code = 2;
    TReport_HIZ_4820 report(&cell);
    build(report, 9);
    expectCells({
        {1, 10, "Ошибки FAS:"},
        {4, 10, "Ошибка КОДа:"},
        {7, 10, "Ошибка CRC4"},
        {8, 10, "eCRC4"},
        {1, 11, "Ошибки E-BIT:"},
        {2, 11, "eEBIT"},
        {1, 12, "Анализ по M.2100:"},
        {1, 13, "Направление передатчика:"},
        {1, 14, "ES:"},
        {2, 14, "TXES"},
        {1, 15, "Направление приемника:"},
        {8, 16, "RXUAS"},
        {1, 17, "Секунды с сигналами об авариях:"},
        {7, 18, "Удаленная ошибка:"},
        {8, 18, "wRM"},
        {1, 19, "Удаленнаяошибка суперкадра:"},
        {4, 19, "Потеря кадров:"},
        {7, 19, "Потеря CAS MF:"},
        {1, 20, "Ошибка CRC MF:"},
        {2, 20, "wCRC"},
        {1, 21, "Анализ сигнала:"},
        {7, 22, "Уровень сигналаприемника:"},
        {8, 22, "LEVEL"},
        {1, 23, "Журнал событий:"},
        {1, 24, "Суммарное количество записей о событиях:"},
    });
    EXPECT_EQ(block(4, 11), span(4, 11, 8, 11));
    EXPECT_EQ(block(4, 20), span(4, 20, 8, 20));
    EXPECT_EQ(block(1, 25), span(1, 25, 8, 32));
    // M.2100's direction row is the size-9 group level under the size-10 section title. Its row
    // height is 28, the same as the title rows on the data page.
    EXPECT_EQ(at(1, 13).fontSize, 9);
    EXPECT_EQ(at(1, 12).fontSize, 10);
    EXPECT_EQ(at(1, 8).fontSize, 12);
    EXPECT_EQ(cell.sheet(0)->heights[13], 28);
}

TEST_F(E1PagesTest, HizOtherFrameTypes)
{
    // Each case gives a frame type code, cells that mark its layout, and the row the signal title
    // must land on. The alarm rows added or dropped by each code set how far that title moves.
    const struct {
        int code;
        const char* model;
        std::initializer_list<Expect> cells;
        int signalRow;
    } cases[] = {
        // Code 9: a blank row under the title, M.2100, no alarm rows.
        {9,
         "QV4820",
         {{1, 10, ""}, {1, 11, "Анализ по M.2100:"}, {1, 16, "Секунды с сигналами об авариях:"}},
         17},
        {1,
         "QV4820",
         {{1, 10, "Ошибки FAS:"},
          {4, 10, "Ошибка КОДа:"},
          {7, 10, ""},
          {1, 18, "Удаленнаяошибка суперкадра:"}},
         19},
        {3, "QV4820", {{7, 10, "Ошибка CRC4"}, {1, 19, "Потеря кадров:"}, {4, 19, "Ошибка CRC MF:"}}, 20},
        {4, "QV4820", {{1, 18, "Потеря кадров:"}, {2, 18, "wFRM"}, {4, 18, ""}}, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        cell.Clear();
        fill(13, c.model);
        TSetInfo.frame_type_code = c.code;
        TReport_HIZ_4820 report(&cell);
        build(report, 9);
        expectCells(c.cells);
        EXPECT_EQ(rowOf("Анализ сигнала:"), c.signalRow);
    }
    // Code 9 leaves its error row unmerged and blank.
    cell.Clear();
    TSetInfo.frame_type_code = 9;
    TReport_HIZ_4820 report(&cell);
    build(report, 9);
    EXPECT_EQ(block(1, 10), span(1, 10, 1, 10));
    EXPECT_TRUE(has(S("Уровень сигналаприемника:")));
}

} // namespace
