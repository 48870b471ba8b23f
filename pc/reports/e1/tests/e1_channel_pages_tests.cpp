// The converter, two-channel monitoring and pulse pages, cell by cell, from a
// current-record view filled here.
#include "DataFunc.h"
#include "e1_converter_report.h"
#include "e1_monitor_pages.h"
#include "link_globals.h"
#include "report_fixture.h"

#include <QImage>

#include <string>

namespace {

using namespace qv::reports;

// Fixture for the converter, two-channel monitoring and pulse pages. The reports read their data
// from globals, so each test sets the globals through fill() and the code fields afterwards, then
// builds a report on the shared cell grid and checks cells by column, row and sheet.
class E1ChannelPagesTest : public ReportTest {
  protected:
    // Each test starts with the language set to Russian and with the main and slave channel
    // records, the alarm-second record and the G.821, G.826 and M.2100 records cleared. This keeps
    // a value left by one test from showing up as a cell in another.
    void SetUp() override
    {
        ReportTest::SetUp();
        // The language and the machine type are saved before SetUp or any test changes them, so
        // TearDown can put both back.
        savedLanguage = LanguageName;
        savedMachine = MachineType;
        LanguageName = QStringLiteral("RUSSIAN");
        for (auto* r : {&MainResult, &SlaveResult})
            dv::ClearRecord(*r);
        dv::ClearRecord(TWanrnSecond);
        dv::ClearRecord(TG821Analyse);
        dv::ClearRecord(TG826Analyse);
        dv::ClearRecord(TM2100Analyse);
        // The pulse page reads this label. Only PulsePage sets it, so the other tests see it
        // empty.
        PulseAmplitudeLabel.clear();
    }
    // The globals are restored before the base teardown, in the reverse order of SetUp.
    void TearDown() override
    {
        LanguageName = savedLanguage;
        MachineType = savedMachine;
        ReportTest::TearDown();
    }
    // Rebuilds the current record for one machine type and model. The grid is emptied and the
    // Master_Result rows are deleted before the record opens, then each setting gets its own
    // marker text, so a test can tell which field lands in which cell. Tests set codes such as
    // frame_type_code after fill, because fill resets TSetInfo.
    void fill(int machineType, const char* model)
    {
        cell.Clear();
        // This runs on every call, including the second fill inside one test, so rows from the
        // earlier call are gone before openRecord runs.
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        // The record number comes back as the "Номер записи:" value in the continuation header.
        openRecord(QStringLiteral("20240507011"), machineType);
        TPublicInfo.model_name = QString::fromLatin1(model);
        TPublicInfo.record_name = QStringLiteral("rec11");
        auto& s = TSetInfo;
        // Value-initialising the settings resets every code to zero before the markers are set, so
        // a test that sets no code gets the zero case on each of them (one channel, frame type
        // code 0).
        s = {};
        s.function_type = QStringLiteral("FUNC");
        s.sync_async_mode = QStringLiteral("MODE");
        s.statistics_interval = QStringLiteral("STAT");
        s.insert_error_type = QStringLiteral("ETYPE");
        s.insert_error_mode = QStringLiteral("EMODE");
        s.insert_error_rate = QStringLiteral("ERATE");
        s.tx_interface_type = QStringLiteral("TXIF");
        s.rx_interface_type = QStringLiteral("RXIF");
        s.pattern = QStringLiteral("PAT");
        s.pattern_16bit = QStringLiteral("P16");
        s.pattern_32bit = QStringLiteral("P32");
        s.polarity = QStringLiteral("POL");
        s.frame_type = QStringLiteral("FRAME");
        s.frame_type_slave = QStringLiteral("FRAMES");
        s.line_interface1 = QStringLiteral("IF1");
        s.line_interface2 = QStringLiteral("IF2");
        s.line_interface1_slave = QStringLiteral("IF1S");
        s.line_interface2_slave = QStringLiteral("IF2S");
        s.Tx_slot_sum = QStringLiteral("SUM");
        s.tx_clk_type = QStringLiteral("TXCLK");
        s.block_len = QStringLiteral("BLK");
        s.DTE_DCE_mode = QStringLiteral("DCE");
        s.Dc_lin_speed_N = QStringLiteral("DCRATE");
        s.rx_clk_mode = QStringLiteral("RXMODE");
        s.rx_clk_edge = QStringLiteral("RXEDGE");
        s.tx_clk_mode = QStringLiteral("TXMODE");
        s.tx_clk_out_edge = QStringLiteral("TXOUT");
        s.byte_8t = QStringLiteral("OCTET");
        s.is_double_inspect = QStringLiteral("DOUBLE");
        s.insert_signal_idle_word = QStringLiteral("IDLE");
        s.insert_signal_idle_word_slave = QStringLiteral("IDLES");
        s.pulse_polarity = QStringLiteral("PPOL");
        s.tx_slot = QString(32, QLatin1Char('*'));
        s.rx_slot = QString(32, QLatin1Char('.'));
        // Shared basic-analysis markers, read back on the converter pages, for example "eBT" at
        // (2,18) and "EBR1" at (2,17).
        auto& b = TBasicAnalyse;
        b.Total_errors_BT = QStringLiteral("eBT");
        b.Eb = QStringLiteral("EB1");
        b.Bbe = QStringLiteral("BBE1");
        b.Total_errors_EBIT = QStringLiteral("eEBIT");
        b.Block_avg_er = QStringLiteral("EBR1");
        // Fills the shared alarm seconds. The pages read them back as "wLOS", "wFRM", "wCRC",
        // "wCLK" and "wSLIP".
        FillWarningSeconds();
        TG821Analyse.Unava821 = QStringLiteral("UAS821");
        TM2100Analyse.Tx_es = QStringLiteral("TXES");
        // Read back on the unframed converter page at (2,23). The monitoring pages use each
        // channel's own "mLINE" or "sLINE".
        TSignalAnalyse.Line_frq = QStringLiteral("2048000 Hz");
        TSignalAnalyse.Line_frq_dif = QStringLiteral("DIF");
        TSignalAnalyse.signal_level = QStringLiteral("LEVEL");
        // The converter pages print this shared count. The monitoring pages print "mEVENTS" or
        // "sEVENTS" from each channel instead.
        TEventRecord.Event_sum = QStringLiteral("7");
        // Main channel values get the prefix "m" and slave channel values get "s", so a cell shows
        // which channel it came from.
        channel(MainResult, "m");
        channel(SlaveResult, "s");
    }
    // A channel's results, each text marked with the channel's prefix.
    static void channel(dv::TResult& r, const char* prefix)
    {
        // For prefix "m" and name "FAS" this gives "mFAS". A count/ratio cell then reads "mFAS /
        // mrFAS".
        const auto p = [&](const char* name) {
            return QString::fromLatin1(prefix) + QString::fromLatin1(name);
        };
        r.BasicAnalyse.Total_errors_FAS = p("FAS");
        r.BasicAnalyse.Avg_error_rate_FAS = p("rFAS");
        r.BasicAnalyse.Total_errors_CODE = p("CODE");
        r.BasicAnalyse.Avg_error_rate_CODE = p("rCODE");
        r.BasicAnalyse.Total_errors_CRC4 = p("CRC4");
        r.BasicAnalyse.Avg_error_rate_CRC4 = p("rCRC4");
        r.BasicAnalyse.Total_errors_EBIT = p("EBIT");
        r.BasicAnalyse.Avg_error_rate_EBIT = p("rEBIT");
        // Per-channel alarm seconds, shown on the monitoring pages as "mLOS", "sLOS" and so on.
        // The converter pages use the shared "w" values instead.
        r.WanrnSecond.signal_loss = p("LOS");
        r.WanrnSecond.ais = p("AIS");
        r.WanrnSecond.FRAME_LS = p("FRM");
        r.WanrnSecond.CAS_MF_LS = p("CAS");
        r.WanrnSecond.CRC_MF_LS = p("CRC");
        r.WanrnSecond.RM_ALM = p("RM");
        r.WanrnSecond.RM_MF_ALM = p("RMMF");
        r.M2100Analyse.Tx_es = p("TXES");
        r.M2100Analyse.Rx_unava = p("RXUAS");
        r.SignalAnalyse.Line_frq = p("LINE");
        r.SignalAnalyse.signal_level = p("LEVEL");
        r.EventRecord.Event_sum = p("EVENTS");
    }
    // Runs the page sequence in the order a caller runs it: the sheets are reset, the grid is made
    // with the NewSheets arguments as they stand, the pages are filled, and the footers are
    // written last.
    void build(TReport& report)
    {
        report.ResetSheets();
        report.NewSheets(9, 40, 0, 0);
        report.FillPages();
        // Footers come after FillPages because only then is the final SheetCount known. A
        // two-sheet report gets "Страница 1  из 2" on row 39 of sheet 0.
        report.PageFooters(0, report.SheetCount - 1, report.SheetCount);
    }
    struct Expect {
        int col, row;
        const char* text;
    };
    // Compares each cell on one sheet (sheet 0 by default). The failure message names the sheet,
    // the position and the expected text, so a failing cell can be found among dozens in one call.
    void expectCells(std::initializer_list<Expect> cells, int sheet = 0)
    {
        for (const Expect& e : cells)
            EXPECT_EQ(text(e.col, e.row, sheet), S(e.text))
                << "sheet " << sheet << " (" << e.col << "," << e.row << ") " << e.text;
    }
    // The continuation header of sheet 1.
    void expectContinuationHeader(const QString& title)
    {
        // The sheet 1 title is merged over (1,1)-(8,2), with font size 16, style 2 and alignment
        // 36, as pinned here. Row 3 carries the print time, the record number and the record name
        // in three label/value pairs.
        EXPECT_EQ(text(1, 1, 1), title);
        EXPECT_EQ(block(1, 1, 1), span(1, 1, 8, 2));
        EXPECT_EQ(at(1, 1, 1).fontSize, 16);
        EXPECT_EQ(at(1, 1, 1).fontStyle, 2);
        EXPECT_EQ(at(1, 1, 1).alignment, 36);
        expectCells({{1, 3, "Время печати:"},
                     {2, 3, "2024-05-07 08:09:10"},
                     {4, 3, "Номер записи:"},
                     {5, 3, "20240507011"},
                     {7, 3, "Название отчета:"},
                     {8, 3, "rec11"}},
                    1);
    }

    // Restored in TearDown, because tests change LanguageName directly and through SetUp.
    QString savedLanguage;
    // Restored in TearDown, because ConverterPatternFollowsTheRecordsModel sets MachineType
    // directly.
    std::uint8_t savedMachine = 0;
};

// ---- Converter --------------------------------------------------------------

TEST_F(E1ChannelPagesTest, ConverterDirection1Frame2TakesTwoSheets)
{
    // Direction 1 with frame type 2 fills sheet 0 down to the blank row 38. The alarm rows, the
    // event log and the sign-off block therefore move to sheet 1.
    fill(34, "QV4830");
    TSetInfo.interface_convert_type = 1;
    TSetInfo.frame_type_code = 2;
    // The function cell and the title show "Mux & Demux", not the text set here or the "FUNC"
    // marker.
    TSetInfo.function_type = S("Преобразователь протоколов");
    TReport_Conver_4830 report(&cell);
    build(report);

    // The report's count and the grid's count must agree. The ASSERT stops the test before sheet 1
    // is read if it was not made.
    EXPECT_EQ(report.SheetCount, 2);
    ASSERT_EQ(cell.GetSheetCount(), 2);
    expectCells({
        {1, 1, "QV4830 Mux & Demux Тест Отчет"},
        {1, 6, "Функция:"},
        {2, 6, "Mux & Demux"},
        {4, 6, "Режим передачи:"},
        {8, 6, "STAT"},
        {1, 7, "Тип ошибок:"},
        {1, 8, "Интерфейспередатчика:"},
        {5, 8, "RXIF"},
        {7, 8, "Последовательность:"},
        {1, 9, "Полярность:"},
        {2, 9, "POL"},
        {4, 9, "Тип кадра Е1:"},
        {7, 9, "Линейноекодирование Е1:"},
        {8, 9, "IF2"},
        {1, 10, "Общее количестводанных в Е1:"},
        {4, 10, "Длина блока Е1:"},
        {5, 10, "BLK"},
        {8, 10, "IF1"},
        {1, 11, "DTE/DCE:"},
        {4, 11, "Всего данных:"},
        {5, 11, "SUM"},
        {7, 11, "Скоростьлинии ДАТАКОМа:"},
        {8, 11, "DCRATE"},
        {1, 12, "Тактовая частотапередатчика ДАТАКОМа:"},
        {3, 12, "TXMODE"},
        {5, 12, "Фронт синхроимпульса передатчика ДАТАКОМа:"},
        {8, 12, "TXOUT"},
        {1, 13, "Номертаймслота:"},
        {1, 14, "Тайм слот Е1:"},
        {1, 15, "Результаты:"},
        {1, 16, "Основной анализ:"},
        {1, 17, "БИТ:"},
        {1, 18, "Ошибки:"},
        {2, 18, "eBT"},
        {1, 19, "FAS:"},
        {1, 21, "КОД"},
        {1, 23, "CRC4："},
        {1, 25, "E-BIT："},
        {2, 26, "eEBIT"},
        {1, 27, "Анализ по G.821:"},
        {1, 30, "UAS:"},
        {2, 30, "UAS821"},
        {1, 31, "Анализ по M.2100:"},
        {1, 32, "Направление передатчика:"},
        {2, 33, "TXES"},
        {1, 34, "Направление приемника:"},
        {1, 36, "Анализ сигнала:"},
        {1, 37, "Скорость линиина приеме:"},
        {4, 37, "Сдвиг частотыприемника:"},
        {7, 37, ""}, // no receive level on the QV4830
        {1, 38, ""},
        {1, 39, "Страница 1  из 2"},
    });
    // Row 12 pairs differ from the usual label/value layout: the label spans 1-2, the value 3-4,
    // and the second label 5-7.
    EXPECT_EQ(block(1, 12), span(1, 12, 2, 12));
    EXPECT_EQ(block(3, 12), span(3, 12, 4, 12));
    EXPECT_EQ(block(5, 12), span(5, 12, 7, 12));
    // With no receive level, (7,37) is one blank block over columns 7-8.
    // ConverterReceiveLevelByModel covers the QV4820 case, where label and value stand apart.
    EXPECT_EQ(block(7, 37), span(7, 37, 8, 37));
    EXPECT_EQ(block(1, 38), span(1, 38, 8, 38));
    EXPECT_EQ(block(1, 39), span(1, 39, 8, 39));
    // Section headings use size 12 and field labels size 9.
    EXPECT_EQ(at(1, 15).fontSize, 12);
    EXPECT_EQ(at(1, 17).fontSize, 9);
    EXPECT_EQ(cell.sheet(0)->heights[15], 25); // headings keep the grid's height
    EXPECT_EQ(cell.sheet(0)->widths[7], 115);
    EXPECT_EQ(cell.sheet(0)->widths[8], 85);

    // The slot rows: the map of the receive side, fixed-pitch and noted.
    EXPECT_EQ(block(2, 13), span(2, 13, 8, 13));
    EXPECT_EQ(block(2, 14), span(2, 14, 8, 14));
    // Each slot number is followed by one blank, the trailing one included.
    EXPECT_EQ(text(2, 13),
              S("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "));
    // Slot 0 shows "F". Slots 1-9 take a mark and one blank, and slots 10-31 take a mark and two
    // blanks, so each mark sits under the first digit of its number: "10 " and ".  " are both
    // three characters. Slot 16 shows "S" for frame type 2.
    EXPECT_EQ(text(2, 14),
              S("F ") + S(". ").repeated(9) + S(".  ").repeated(6) + S("S  ") + S(".  ").repeated(15));
    // Both rows use the same fixed-pitch font, size and alignment. With any other font the marks
    // drift away from the numbers.
    for (int row : {13, 14}) {
        EXPECT_EQ(fontOf(2, row), QStringLiteral("Courier New"));
        EXPECT_EQ(at(2, row).fontSize, 8);
        EXPECT_EQ(at(2, row).fontStyle, 0);
        EXPECT_EQ(at(2, row).alignment, 33);
    }
    // Only the map row carries the note that explains the marks.
    EXPECT_EQ(at(2, 13).note, QString());
    EXPECT_EQ(at(2, 14).note, S("\"*\": Выбранные тайм слоты \".\": Невыбранные тайм слоты\""));

    // Every alarm row on sheet 1 under the continuation header.
    EXPECT_FALSE(has(S("Секунды с сигналами об авариях:")));
    EXPECT_FALSE(has(S("Потеря сигнала:")));
    expectContinuationHeader(S("QV4830 Mux & Demux Тест Отчет"));
    // On sheet 1 the alarm heading follows the three header rows. The event log takes rows 8-9,
    // and the sign-off block starts at row 33.
    expectCells(
        {
            {1, 4, "Секунды с сигналами об авариях:"},
            {1, 5, "Потеря сигнала:"},
            {2, 5, "wLOS"},
            {4, 5, "AIS："},
            {7, 5, "Потеря последовательности:"},
            {1, 6, "Удаленная ошибка:"},
            {4, 6, "Удаленнаяошибка суперкадра:"},
            {7, 6, "Потеря кадров:"},
            {8, 6, "wFRM"},
            {1, 7, "Потеря CAS MF:"},
            {4, 7, "Ошибка CRC MF:"},
            {5, 7, "wCRC"},
            {1, 8, "Журнал событий:"},
            {1, 9, "Суммарное количество записей о событиях:"},
            {4, 9, "7"},
            {1, 33, "Имя проекта:"},
            {1, 39, "Страница 2  из 2"},
        },
        1);
    // The last alarm row ends with a blank block over 7-8 after the CRC MF pair.
    EXPECT_EQ(block(7, 7, 1), span(7, 7, 8, 7));
    // Rows 10-32 on sheet 1 form one merged notes area between the event log and the sign-off
    // block.
    EXPECT_EQ(block(1, 10, 1), span(1, 10, 8, 32));
    // Sheet 1 keeps sheet 0's column widths.
    EXPECT_EQ(cell.sheet(1)->widths[7], 115);
}

// Direction 0 unframed fits on one sheet. It has no slot rows, no M.2100 and no G.826 section, and
// it adds the clock-loss and slip alarms.
TEST_F(E1ChannelPagesTest, ConverterDirection0Unframed)
{
    fill(13, "QV4820");
    TSetInfo.interface_convert_type = 0;
    TSetInfo.frame_type_code = 0;
    TSetInfo.pattern_code = 3;
    TReport_Conver_4820 report(&cell);
    build(report);

    EXPECT_EQ(report.SheetCount, 1);
    EXPECT_EQ(cell.GetSheetCount(), 1);
    // Row 10 shows the E1 transmit sync with "TXCLK", and the block length moves to row 11, where
    // it stands alone in column 5.
    expectCells({
        {2, 6, "FUNC"},
        {1, 10, "Общее количестводанных в Е1:"},
        {4, 10, "Синхронизация передатчика Е1:"},
        {5, 10, "TXCLK"},
        {1, 11, "DTE/DCE:"},
        {2, 11, "DCE"},
        {4, 11, "Длина блока:"},
        {5, 11, "BLK"},
        {6, 11, "Скоростьлинии ДАТАКОМа:"},
        {8, 11, "DCRATE"},
        {1, 12, "Тактовая частота приемника ДАТАКОМа:"},
        {3, 12, "RXMODE"},
        {5, 12, "Фронт синхроимпульса приемника:"},
        {8, 12, "RXEDGE"},
        {1, 13, "Результаты:"},
        {1, 14, "Основной анализ:"},
        {1, 15, "Ошибки:"},
        {1, 16, "EFS%:"},
        {1, 17, "EBR: "},
        {2, 17, "EBR1"},
        {1, 18, "Анализ по G.821:"},
        {1, 22, "Анализ сигнала:"},
        {2, 23, "2048000 Hz"},
        {4, 23, ""},
        {1, 24, "Секунды с сигналами об авариях:"},
        {1, 25, "Потеря сигнала:"},
        {4, 25, "Сбой синхронизации:"},
        {5, 25, "wCLK"},
        {7, 25, "Потеря последовательности:"},
        {1, 26, "Проскальзываниечасов:"},
        {2, 26, "wSLIP"},
        {1, 27, "Журнал событий:"},
        {4, 28, "7"},
        {1, 33, "Имя проекта:"},
        {1, 39, "Страница 1  из 1"},
    });
    EXPECT_EQ(block(5, 11), span(5, 11, 5, 11)); // the block length stands alone
    EXPECT_EQ(block(6, 11), span(6, 11, 7, 11));
    // After the EBR pair, columns 4-8 of row 17 are one blank block.
    EXPECT_EQ(block(4, 17), span(4, 17, 8, 17));
    // No frequency offset is shown on this page, so (4,23) is blank over 4-8.
    EXPECT_EQ(block(4, 23), span(4, 23, 8, 23));
    // With one sheet the notes area runs from row 29 down to the sign-off block.
    EXPECT_EQ(block(1, 29), span(1, 29, 8, 32));
    EXPECT_FALSE(has(S("Номертаймслота:")));
    EXPECT_FALSE(has(S("Анализ по M.2100:")));
    EXPECT_FALSE(has(S("Анализ по G.826:")));
}

// With the language name ENGLISH, surrounding blanks included, SlotMapText gives a comma list of
// the used slots. Any other name gives the fixed-pitch map. An all-free mask gives an empty
// string.
TEST_F(E1ChannelPagesTest, ConverterSlotMapText)
{
    QString mask(32, QLatin1Char('.'));
    mask[1] = mask[2] = mask[16] = QLatin1Char('*');
    EXPECT_EQ(TReport_Conver::SlotMapText(mask, 2, QStringLiteral("ENGLISH")), QStringLiteral("1,2,16"));
    EXPECT_EQ(TReport_Conver::SlotMapText(mask, 2, QStringLiteral(" ENGLISH ")), QStringLiteral("1,2,16"));
    EXPECT_EQ(TReport_Conver::SlotMapText(QString(32, QLatin1Char('.')), 1, QStringLiteral("ENGLISH")),
              QString());
    // Slot 0 is the frame word, never listed.
    EXPECT_EQ(TReport_Conver::SlotMapText(QString(2, QLatin1Char('*')), 0, QStringLiteral("ENGLISH")),
              QStringLiteral("1"));
    // Worked case: the mask marks slots 1, 2 and 16. Frame type 1 prints "S" at slot 16 over the
    // "*", while frame type 3 keeps the "*".
    EXPECT_EQ(TReport_Conver::SlotMapText(mask, 1, QStringLiteral("RUSSIAN")),
              S("F * * . . . . . . . ") + S(".  ").repeated(6) + S("S  ") + S(".  ").repeated(15));
    EXPECT_EQ(TReport_Conver::SlotMapText(mask, 3, QStringLiteral("RUSSIAN")),
              S("F * * . . . . . . . ") + S(".  ").repeated(6) + S("*  ") + S(".  ").repeated(15));

    // In the report, with the English language name and a transmit-side map.
    fill(13, "QV4820");
    LanguageName = QStringLiteral("ENGLISH");
    TSetInfo.interface_convert_type = 2;
    TSetInfo.frame_type_code = 1;
    TSetInfo.tx_slot = mask;
    TReport_Conver_4820 report(&cell);
    build(report);
    // With direction 2 the slot label sits on row 12 and the list on row 13, one row above
    // direction 1's rows 13 and 14. The label stays Russian, and only the map's form follows the
    // language name.
    EXPECT_EQ(text(1, 12), S("Номертаймслота:"));
    EXPECT_EQ(text(2, 13), QStringLiteral("1,2,16"));
}

// The base converter class is built directly, so the model name in the record alone decides
// whether the receive level is shown.
TEST_F(E1ChannelPagesTest, ConverterReceiveLevelByModel)
{
    for (const char* model : {"QV4830", "QV4820"}) {
        SCOPED_TRACE(model);
        fill(13, model);
        TSetInfo.interface_convert_type = 1;
        TSetInfo.frame_type_code = 1;
        TReport_Conver report(&cell);
        build(report);
        // The signal heading is found by its text, because its row depends on the layout. A y of 0
        // or less means it was not found.
        const QPoint at = find(S("Анализ сигнала:"));
        ASSERT_GT(at.y(), 0);
        const bool level = QString::fromLatin1(model) == QLatin1String("QV4820");
        EXPECT_EQ(text(7, at.y() + 1), level ? S("Уровень сигналаприемника:") : QString());
        EXPECT_EQ(text(8, at.y() + 1), level ? S("LEVEL") : QString());
        // QV4820 shows the label and the value in separate cells 7 and 8. QV4830 leaves one blank
        // block over 7-8.
        EXPECT_EQ(block(7, at.y() + 1),
                  level ? span(7, at.y() + 1, 7, at.y() + 1) : span(7, at.y() + 1, 8, at.y() + 1));
    }
}

// The first pair on row 9 follows the pattern code and, for code 8, the record's machine type.
// Record 39 gives the 32-bit pattern, record 13 gives the 16-bit one, and code 7 gives the
// polarity pair.
TEST_F(E1ChannelPagesTest, ConverterPatternFollowsTheRecordsModel)
{
    const struct {
        int recordType;
        std::uint8_t connected;
        int patternCode;
        const char* label;
        const char* value;
    } cases[] = {
        {39, 13, 8, "Изменить:", "P32"}, {13, 39, 8, "Изменить:", "P16"},   {35, 13, 8, "Изменить:", "P32"},
        {41, 0, 8, "Изменить:", "P32"},  {34, 34, 7, "Полярность:", "POL"}, {13, 13, 7, "Полярность:", "POL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordType);
        fill(c.recordType, "QV4830");
        // MachineType is set to a value different from the record's type, so the cases show that
        // the record's type decides: record 13 with machine type 39 still gives "P16".
        MachineType = c.connected;
        TSetInfo.interface_convert_type = 0;
        TSetInfo.pattern_code = c.patternCode;
        TReport_Conver report(&cell);
        build(report);
        EXPECT_EQ(text(1, 9), S(c.label));
        EXPECT_EQ(text(2, 9), S(c.value));
    }
}

TEST_F(E1ChannelPagesTest, ConverterAlarmPlacementByFrameType)
{
    // Direction 1: frame types 0, 1 and 4 keep their alarm rows on sheet 0,
    // the event log on sheet 0 (0, 4) or 1 (1), and sign off on sheet 1.
    const struct {
        int frame;
        int alarmRow; // heading on sheet 0
        int eventSheet;
        int eventRow;
        int blankFrom; // on sheet 1
    } cases[] = {
        {0, 30, 0, 33, 4},
        {1, 34, 1, 4, 6},
        {4, 34, 0, 37, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        fill(13, "QV4820");
        TSetInfo.interface_convert_type = 1;
        TSetInfo.frame_type_code = c.frame;
        TSetInfo.pattern_code = 2;
        TReport_Conver_4820 report(&cell);
        build(report);
        // Each of the three frame types takes two sheets, because the sign-off block of direction
        // 1 lands on sheet 1.
        EXPECT_EQ(cell.GetSheetCount(), 2);
        EXPECT_EQ(text(1, c.alarmRow), S("Секунды с сигналами об авариях:"));
        EXPECT_EQ(text(1, c.eventRow, c.eventSheet), S("Журнал событий:"));
        // With the event log on sheet 0 the notes area starts at row 4, just below the header.
        // With the event log on sheet 1 (rows 4-5) it starts at row 6.
        EXPECT_EQ(block(1, c.blankFrom, 1), span(1, c.blankFrom, 8, 32));
        EXPECT_EQ(text(1, 33, 1), S("Имя проекта:"));
        // The sign-off block appears only once, on sheet 1.
        EXPECT_FALSE(has(S("Имя проекта:"), 0));
        expectContinuationHeader(S("QV4820 FUNC Тест Отчет"));
    }
    // Frame type 1's alarm rows and the free row below them.
    fill(13, "QV4820");
    TSetInfo.interface_convert_type = 1;
    TSetInfo.frame_type_code = 1;
    TReport_Conver_4820 report(&cell);
    build(report);
    expectCells({{1, 35, "Потеря сигнала:"},
                 {1, 36, "Удаленная ошибка:"},
                 {4, 36, "Удаленнаяошибка суперкадра:"},
                 {7, 36, "Потеря кадров:"},
                 {1, 37, "Потеря CAS MF:"},
                 {2, 37, "wCAS"}});
    // The CAS MF pair is the last alarm, so columns 4-8 of row 37 are merged blank.
    EXPECT_EQ(block(4, 37), span(4, 37, 8, 37));
    EXPECT_EQ(block(1, 38), span(1, 38, 8, 38));
}

// ---- Two-channel monitoring -------------------------------------------------

TEST_F(E1ChannelPagesTest, TwoChannelsFrame2TakesTwoSheets)
{
    // Two channels, both on frame type 2. Channel A fits on sheet 0, while channel B stops after
    // its M.2100 rows, and its alarm rows, signal analysis and event log continue on sheet 1.
    fill(34, "QV4830");
    TSetInfo.is_double_inspect_code = 1;
    TSetInfo.function_type_code = 1;
    TSetInfo.frame_type_code = 2;
    TSetInfo.frame_type_slave_code = 2;
    TReport_HIZMS_4830 report(&cell);
    build(report);

    EXPECT_EQ(report.SheetCount, 2);
    ASSERT_EQ(cell.GetSheetCount(), 2);
    expectCells({
        {1, 6, "Функция:"},
        {4, 6, "Разрешение:"},
        {7, 6, "Интерфейс:"},
        {1, 7, "Линейноекодирование:"},
        {4, 7, "Фрейминг E1"},
        {5, 7, "FRAMES"},
        {7, 7, "Режим мониторинга:"},
        {8, 7, "DOUBLE"},
        {1, 8, "Результаты:"},
        {1, 9, "канал А:"},
        {1, 10, "Количество ошибок/Скорость"},
        {1, 11, "Ошибки FAS:"},
        {2, 11, "mFAS / mrFAS"},
        {5, 11, "mCODE / mrCODE"},
        {7, 11, "Ошибка CRC4"},
        {8, 11, "mCRC4 / mrCRC4"},
        {1, 12, "Ошибки E-BIT:"},
        {2, 12, "mEBIT / mrEBIT"},
        {1, 13, "Анализ по M.2100:"},
        {2, 15, "mTXES"},
        {8, 17, "mRXUAS"},
        {1, 18, "Секунды с сигналами об авариях:"},
        {2, 19, "mLOS"},
        {7, 19, "Потеря кадров:"},
        {1, 20, "Потеря CAS MF:"},
        {4, 20, "Ошибка CRC MF:"},
        {7, 20, "Удаленная ошибка:"},
        {1, 21, "Удаленнаяошибка суперкадра:"},
        {2, 21, "mRMMF"},
        {1, 22, "Анализ сигнала:"},
        {2, 23, "mLINE"},
        {7, 23, ""},
        {1, 24, "Журнал событий:"},
        {1, 25, "Суммарное количество записей о событиях:"},
        {4, 25, "mEVENTS"},
        {1, 26, "канал В:"},
        {1, 27, "Количество ошибок/Скорость"},
        {2, 28, "sFAS / srFAS"},
        {2, 29, "sEBIT / srEBIT"},
        {2, 32, "sTXES"},
        {8, 34, "sRXUAS"},
        {1, 39, "Страница 1  из 2"},
    });
    // The font sizes step down: 11 for the channel heading, 10 for the count/rate heading, 9 for
    // field labels.
    EXPECT_EQ(at(1, 9).fontSize, 11);
    EXPECT_EQ(at(1, 10).fontSize, 10);
    EXPECT_EQ(at(1, 14).fontSize, 9);
    // The event count label spans 1-3, and after the value in column 4 a blank block covers 5-8.
    EXPECT_EQ(block(1, 25), span(1, 25, 3, 25));
    EXPECT_EQ(block(5, 25), span(5, 25, 8, 25));
    // Rows 35-38 are left as one blank block, and channel B's alarm heading starts sheet 1 at row
    // 4.
    EXPECT_EQ(block(1, 35), span(1, 35, 8, 38));
    EXPECT_EQ(cell.sheet(0)->heights[9], 25);

    expectContinuationHeader(S("QV4830 FUNC Тест Отчет"));
    expectCells(
        {
            {1, 4, "Секунды с сигналами об авариях:"},
            {2, 5, "sLOS"},
            {2, 6, "sCAS"},
            {4, 6, "Ошибка CRC MF:"},
            {2, 7, "sRMMF"},
            {1, 8, "Анализ сигнала:"},
            {2, 9, "sLINE"},
            {1, 10, "Журнал событий:"},
            {4, 11, "sEVENTS"},
            {1, 33, "Имя проекта:"},
            {1, 39, "Страница 2  из 2"},
        },
        1);
    // The notes area on sheet 1 starts below channel B's two-row event log.
    EXPECT_EQ(block(1, 12, 1), span(1, 12, 8, 32));
}

TEST_F(E1ChannelPagesTest, SecondChannelErrorRowsFollowItsOwnFraming)
{
    // M 40: "канал А:", "Ведомый канал"; the main channel with the ratio, the
    // second with the count alone; F 1 with FS 0.
    fill(40, "QV4830");
    TSetInfo.is_double_inspect_code = 1;
    TSetInfo.function_type_code = 1;
    TSetInfo.frame_type_code = 1;
    TSetInfo.frame_type_slave_code = 0;
    TReport_HIZMS_4830 report(&cell);
    build(report);
    // The slave channel's unframed block has a single code row, after its heading on row 25.
    expectCells({
        {1, 9, "канал А:"},
        {1, 10, "Количество ошибок/Скорость"},
        {1, 11, "Ошибки FAS:"},
        {2, 11, "mFAS / mrFAS"},
        {4, 11, "Ошибка КОДа:"},
        {5, 11, "mCODE / mrCODE"},
        {1, 12, "Анализ по M.2100:"},
        {1, 17, "Секунды с сигналами об авариях:"},
        {1, 19, "Потеря CAS MF:"},
        {1, 24, "Ведомый канал"},
        {1, 25, "误码计数："},
        {1, 26, "Ошибка КОДа:"},
        {2, 26, "sCODE"},
        {1, 27, "Анализ по M.2100:"},
        {2, 29, "sTXES"},
    });
    // The second channel's code row has only the count, so columns 4-8 are merged blank.
    EXPECT_EQ(block(4, 26), span(4, 26, 8, 26));
    EXPECT_EQ(find(S("Ошибки FAS:")), QPoint(1, 11)); // only the main channel's
    // The second channel's alarm rows follow F 1; with no room above the
    // sign-off rows they continue on sheet 1.
    ASSERT_EQ(cell.GetSheetCount(), 2);
    expectCells(
        {
            {1, 4, "Секунды с сигналами об авариях:"},
            {1, 5, "Потеря сигнала:"},
            {2, 5, "sLOS"},
            {1, 6, "Потеря CAS MF:"},
            {4, 6, "Удаленная ошибка:"},
            {7, 6, "Удаленнаяошибка суперкадра:"},
            {8, 6, "sRMMF"},
            {4, 10, "sEVENTS"},
            {1, 33, "Имя проекта:"},
        },
        1);
    EXPECT_EQ(text(1, 33), QString()); // nothing of the report lies under the sign-off block
    // Rows 32-38 of sheet 0 form one blank block.
    EXPECT_EQ(block(1, 32), span(1, 32, 8, 38));
}

// The machine type and the function code choose the channel headings and whether the code value is
// "count / ratio" or the count alone. Function code 2 leaves both channel headings blank.
TEST_F(E1ChannelPagesTest, ChannelHeadingsAndValueFormsByModel)
{
    const struct {
        int machineType;
        int functionCode;
        const char* main;
        const char* second;
        const char* mainHeading;
        const char* mainCode;
        const char* secondHeading;
        const char* secondCode;
    } cases[] = {
        {34, 1, "канал А:", "канал В:", "Количество ошибок/Скорость", "mCODE / mrCODE",
         "Количество ошибок/Скорость", "sCODE / srCODE"},
        {35, 1, "канал А:", "канал В:", "Количество ошибок/Скорость", "mCODE / mrCODE",
         "Количество ошибок/Скорость", "sCODE / srCODE"},
        {34, 2, "", "", "Количество ошибок/Скорость", "mCODE / mrCODE", "Количество ошибок/Скорость",
         "sCODE / srCODE"},
        {40, 1, "канал А:", "Ведомый канал", "Количество ошибок/Скорость", "mCODE / mrCODE", "误码计数：",
         "sCODE"},
        {39, 1, "канал А:", "канал В:", "误码计数：", "mCODE", "误码计数：", "sCODE"},
        {14, 1, "Основной канал:", "Ведомый канал", "误码计数：", "mCODE", "误码计数：", "sCODE"},
    };
    for (const auto& c : cases) {
        // Gives each case one number, for example machine type 34 with function 1 traces as 341.
        SCOPED_TRACE(c.machineType * 10 + c.functionCode);
        fill(c.machineType, "QV4830");
        TSetInfo.is_double_inspect_code = 1;
        TSetInfo.function_type_code = c.functionCode;
        TReport_HIZMS report(&cell);
        build(report);
        // Unframed on both channels: one sheet.
        EXPECT_EQ(cell.GetSheetCount(), 1);
        // The channel block starts on the row after "Результаты:". If the heading is missing,
        // first is 1 or below, and the ASSERT stops the case.
        const int first = find(S("Результаты:")).y() + 1;
        ASSERT_GT(first, 1);
        // In the unframed layout the second channel's heading comes nine rows after the first
        // channel's heading.
        expectCells({{1, first, c.main},
                     {1, first + 1, c.mainHeading},
                     {2, first + 2, c.mainCode},
                     {1, first + 9, c.second},
                     {1, first + 10, c.secondHeading},
                     {2, first + 11, c.secondCode}});
    }
    // The heading of the count / ratio models follows the description key.
    for (const auto& [language, heading] :
         {std::pair{"ENGLISH", "Errors count/Rate"}, std::pair{"CHINESE", "Количество ошибок/Скорость"},
          std::pair{"KLINGON", ""}}) {
        SCOPED_TRACE(language);
        fill(34, "QV4830");
        // Set after fill. With is_double_inspect_code left at zero there is one channel, so the
        // heading sits on row 9.
        LanguageName = QString::fromLatin1(language);
        TReport_HIZMS report(&cell);
        build(report);
        EXPECT_EQ(text(1, 9), S(heading)); // one channel: the heading under "Результаты:"
    }
}

// Machine type 14 shows each channel's settings on its own row (7 main, 8 slave). The idle words
// take row 9 in four two-column pairs, and the page stays on one sheet.
TEST_F(E1ChannelPagesTest, TwoChannelSettingsOfOlderModels)
{
    fill(14, "QV4830");
    TSetInfo.is_double_inspect_code = 1;
    TReport_HIZMS report(&cell);
    build(report);
    EXPECT_EQ(cell.GetSheetCount(), 1);
    expectCells({
        {1, 6, "Функция:"},
        {7, 6, "Режим мониторинга:"},
        {1, 7, "线路接口(主)："},
        {4, 7, "线路编码(主)："},
        {7, 7, "Цикловая структура E1 (M):"},
        {8, 7, "FRAME"},
        {1, 8, "线路接口(从)："},
        {2, 8, "IF1S"},
        {5, 8, "IF2S"},
        {7, 8, "Цикловая структура E1 (S):"},
        {8, 8, "FRAMES"},
        {1, 9, "Пустой шаблон (ведущий)"},
        {3, 9, "IDLE"},
        {5, 9, "Пустой шаблон (ведомый)"},
        {7, 9, "IDLES"},
        {1, 10, "Результаты:"},
        {1, 11, "Основной канал:"},
        {1, 20, "Ведомый канал"},
        {1, 23, "Секунды с сигналами об авариях:"},
        {2, 24, "sLOS"},
        {4, 28, "sEVENTS"},
        {1, 33, "Имя проекта:"},
        {1, 39, "Страница 1  из 1"},
    });
    for (int col : {1, 3, 5, 7})
        EXPECT_EQ(block(col, 9), span(col, 9, col + 1, 9));
    // The slave channel's last alarm row ends in a blank block over 4-8.
    EXPECT_EQ(block(4, 24), span(4, 24, 8, 24));
    EXPECT_EQ(block(1, 29), span(1, 29, 8, 32));
}

// One channel with frame type 4. Machine type 39 puts the resolution third on row 7. Machine type
// 13 puts the idle-slot code there and adds a resolution row 8, which moves the results one row
// down.
TEST_F(E1ChannelPagesTest, OneChannelPage)
{
    const struct {
        int machineType;
        Expect third;
        bool resolutionRow;
    } cases[] = {
        {39, {7, 7, "Разрешение:"}, false},
        {13, {7, 7, "空闲时隙编码："}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType);
        fill(c.machineType, "QV4820");
        TSetInfo.frame_type_code = 4;
        TReport_HIZMS report(&cell);
        build(report);
        EXPECT_EQ(cell.GetSheetCount(), 1);
        expectCells({{1, 6, "Функция:"},
                     {4, 6, "Режим мониторинга:"},
                     {7, 6, "Интерфейс:"},
                     {1, 7, "Линейноекодирование:"},
                     {4, 7, "Тип кадра Е1:"},
                     {5, 7, "FRAME"},
                     c.third});
        // The result rows are read from r, so both cases share one list: "Результаты:" at row 8 or
        // row 9.
        const int r = c.resolutionRow ? 9 : 8;
        if (c.resolutionRow) {
            EXPECT_EQ(text(1, 8), S("Разрешение:"));
            EXPECT_EQ(block(4, 8), span(4, 8, 8, 8));
        }
        expectCells({{1, r, "Результаты:"},
                     {1, r + 1, "误码计数："},
                     {1, r + 2, "Ошибки FAS:"},
                     {2, r + 2, "mFAS"},
                     {1, r + 3, "Анализ по M.2100:"},
                     {1, r + 8, "Секунды с сигналами об авариях:"},
                     {1, r + 9, "Потеря сигнала:"},
                     {1, r + 10, "Удаленная ошибка:"},
                     {1, r + 11, "Анализ сигнала:"},
                     {7, r + 12, "Уровень сигналаприемника:"},
                     {8, r + 12, "mLEVEL"},
                     {1, r + 13, "Журнал событий:"},
                     {4, r + 14, "mEVENTS"},
                     {1, 33, "Имя проекта:"}});
        // The remote-alarm row is the last alarm row, so columns 4-8 after its pair are merged
        // blank.
        EXPECT_EQ(block(4, r + 10), span(4, r + 10, 8, r + 10));
        EXPECT_EQ(block(1, r + 15), span(1, r + 15, 8, 32));
        // No slave channel value appears on a one-channel page.
        EXPECT_FALSE(has(S("sLOS")));
    }
}

// ---- Pulse ------------------------------------------------------------------

TEST_F(E1ChannelPagesTest, PulsePage)
{
    // A real 8x4 BMP is written to the fixture directory so the pulse page can load it. Each loop
    // pass sets the polarity code and the matching amplitude label.
    const QString picture = dir.filePath(QStringLiteral("TempPulseGraph.bmp"));
    ASSERT_TRUE(QImage(8, 4, QImage::Format_RGB32).save(picture, "BMP"));
    for (const auto& [polarity, label] : {std::pair{1, "+Vp:"}, std::pair{0, "-Vp:"}}) {
        SCOPED_TRACE(label);
        fill(34, "QV4830");
        auto& p = TJITTER_PULSE;
        p = {};
        p.pulse_graph_file = picture;
        p.mask_result = QStringLiteral("MASK");
        p.width_ratio = QStringLiteral("WRATIO");
        p.amplitude_ratio = QStringLiteral("ARATIO");
        p.width_pulse = QStringLiteral("WIDTH");
        p.rising_edge = QStringLiteral("RISE");
        p.falling_edge = QStringLiteral("FALL");
        p.over_shoot = QStringLiteral("OVER");
        p.under_shoot = QStringLiteral("UNDER");
        p.pulse_summary = QStringLiteral("2.37 V");
        TSetInfo.pulse_polarity_code = polarity;
        PulseAmplitudeLabel = QString::fromLatin1(label); // as the pulse window sets it
        TReport_pulse_4830 report(&cell);
        build(report);

        EXPECT_EQ(report.SheetCount, 1);
        EXPECT_EQ(cell.GetSheetCount(), 1);
        expectCells({
            {1, 6, "Функция:"},
            {2, 6, "FUNC"},
            {4, 6, "Интерфейс:"},
            {5, 6, "IF1"},
            {7, 6, "Показ маски:"},
            {8, 6, "IF2"},
            {1, 7, "Полярность импульса:"},
            {2, 7, "PPOL"},
            {1, 8, "Результаты:"},
            {1, 20, "Маска импульса:"},
            {2, 20, "MASK"},
            {4, 20, "Отношениеширины испульса:"},
            {5, 20, "WRATIO"},
            {6, 20, "Отношение амплитуды импульса:"},
            {8, 20, "ARATIO"},
            {1, 21, "Ширина импульса:"},
            {2, 21, "WIDTH"},
            {4, 21, "Длительностьвосходящего фронта:"},
            {5, 21, "RISE"},
            {6, 21, "Длительность нисходящего фронта:"},
            {8, 21, "FALL"},
            {1, 22, "Выброс маски импульса:"},
            {2, 22, "OVER"},
            {4, 22, "Выброс маски импульса:"},
            {5, 22, "UNDER"},
            {6, 22, label},
            {8, 22, "2.37 V"},
            {1, 33, "Имя проекта:"},
            {1, 39, "Страница 1  из 1"},
        });
        // The pulse polarity value is followed by one blank block over columns 4-8.
        EXPECT_EQ(block(4, 7), span(4, 7, 8, 7));
        EXPECT_EQ(at(1, 8).fontSize, 12);
        // The picture fills the merged rows 9-19. An image index of 0 or more means it was loaded,
        // and placement 2 is the mode pinned here.
        EXPECT_EQ(block(1, 9), span(1, 9, 8, 19));
        EXPECT_GE(at(1, 9).image, 0);
        EXPECT_EQ(at(1, 9).placement, 2);
        // Each result row has three pairs: the first value spans 2-3, the middle value stands
        // alone in column 5, and the third label spans 6-7.
        for (int row = 20; row <= 22; ++row) {
            EXPECT_EQ(block(2, row), span(2, row, 3, row));
            EXPECT_EQ(block(5, row), span(5, row, 5, row));
            EXPECT_EQ(block(6, row), span(6, row, 7, row));
        }
        // The notes area runs from below the three result rows down to the sign-off block.
        EXPECT_EQ(block(1, 23), span(1, 23, 8, 32));
        EXPECT_EQ(cell.sheet(0)->heights[20], 25);
        EXPECT_EQ(cell.sheet(0)->widths[8], 105);
    }
}

// A missing file, a file that is not an image, and an empty path each leave the picture block
// merged but empty: image index -1 and no image in the book. The rows below keep their places.
TEST_F(E1ChannelPagesTest, PulseWithoutPictureLeavesAnEmptyBlock)
{
    const QString garbage = dir.filePath(QStringLiteral("Garbage.bmp"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    for (const QString& path : {dir.filePath(QStringLiteral("Missing.bmp")), garbage, QString()}) {
        SCOPED_TRACE(path.toStdString());
        fill(34, "QV4830");
        TJITTER_PULSE = {};
        TJITTER_PULSE.pulse_graph_file = path;
        TReport_pulse report(&cell);
        build(report);
        EXPECT_EQ(block(1, 9), span(1, 9, 8, 19));
        EXPECT_EQ(at(1, 9).image, -1);
        EXPECT_TRUE(cell.book().images.empty());
        EXPECT_EQ(text(1, 20), S("Маска импульса:"));
        EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
    }
}

} // namespace
