// Finished report sheets: every label and value whole in its cell or merged
// block (measured in the cell's own font), in the PDF too, and one label rule
// for the sheet tabs.
#include "../templated/tests/templated_fixture.h"
#include "DataFunc.h"
#include "adsl2_report.h"
#include "adsl_report.h"
#include "e1_monitor_pages.h"
#include "e1_pages.h"
#include "e1_terminal_report.h"
#include "link_globals.h"
#include "report_4740.h"
#include "report_fit_checks.h"
#include "report_sheets.h"
#include "sheet_painter.h"

#include <functional>
#include <string>

namespace {

using namespace qv::reports;

// A long record name with spaces, digits, commas and brackets; record() stores it as record_name,
// so any cell that shows the record name has to be widened or wrapped before CutTexts and the PDF
// check pass.
const char* const kLongName = "Линия 2М Север-Восток, участок 14 (резервный канал связи)";

// Each test builds a finished workbook in the base fixture's cell and checks it through the
// reportfit helpers: CutTexts for the sheet, PdfText and TextsMissingFrom for the export.
class ReportFitTest : public TemplatedReportTest {
  protected:
    void SetUp() override
    {
        TemplatedReportTest::SetUp();
        // Every test here starts from Russian texts; EverySheetTakesTheOneLabelRuleOfTheLanguage
        // switches the language per case afterwards.
        LanguageName = QStringLiteral("RUSSIAN");
        // MachineType is a global that the E1 cases overwrite, so it is saved here and restored in
        // TearDown for later tests.
        savedMachine_ = MachineType;
        dv::ClearRecord(TWanrnSecond);
        dv::ClearRecord(TG821Analyse);
        dv::ClearRecord(TG826Analyse);
        dv::ClearRecord(TM2100Analyse);
        dv::ClearRecord(TQv4730_setinnfo);
        dv::ClearRecord(TStr_4740_result);
        // Both result records are cleared through one pointer loop, so no value left by an earlier
        // test reaches a report.
        for (auto* r : {&MainResult, &SlaveResult})
            dv::ClearRecord(*r);
    }
    void TearDown() override
    {
        MachineType = savedMachine_;
        TemplatedReportTest::TearDown();
    }
    // A record with the long Russian texts a user types and the instrument stores.
    void record(int machineType, const char* model, const char* function)
    {
        // The workbook is cleared and every Master_Result row is deleted before openRecord inserts
        // one, so each case within a test starts from one stored record and an empty sheet set.
        cell.Clear();
        dm.cnnQuorvanePro.execScript(QStringLiteral("delete from Master_Result;"));
        openRecord(QStringLiteral("20240507123"), machineType);
        TPublicInfo.model_name = QString::fromLatin1(model);
        TPublicInfo.record_name = S(kLongName);
        TPublicInfo.start_time = QStringLiteral("2024-05-07 08:00:00");
        TPublicInfo.stop_time = QStringLiteral("2024-05-07 09:30:00");
        TPublicInfo.test_duration = QStringLiteral("0 дн. 01:30:00");
        auto& s = TSetInfo;
        s.function_type = S(function);
        s.line_interface1 = S("Симметричный 120 Ом");
        s.line_interface2 = S("HDB3");
        s.frame_type = S("PCM31CRC");
        s.pattern = S("2^15-1");
        s.tx_clk_type = S("Синхронизация от приемника");
        s.insert_error_type = S("Битовые ошибки");
        s.insert_error_mode = S("Однократная вставка");
        s.statistics_interval = S("Без ограничения");
        s.slot_mode = S("Выбранные таймслоты");
        // One character per time slot, 32 in all, so the slot map line can be checked against the
        // 32 slot numbers 0 to 31.
        s.tx_slot = QString(32, QLatin1Char('*'));
        s.rx_slot = QString(32, QLatin1Char('*'));
        s.DTE_DCE_mode = S("DCE");
        s.sync_async_mode = S("Синхронный");
        s.line_interface3 = S("V.35");
        TSignalAnalyse.Line_frq = QStringLiteral("2048000 Hz");
        TEventRecord.Event_sum = QStringLiteral("12");
        TQv4730_setinnfo.function_type = S(function);
        TQv4730_setinnfo.adsl_stand = S("G.992.5 (ADSL2+) Приложение A");
    }
    // Runs the page steps in the same order the E1 window uses (reset, new sheets of `columns` by
    // 40 rows, fill, footers). PageFooters reads SheetCount only after FillPages, so the footers
    // number every page FillPages made. FinishReportSheets then runs last.
    void buildE1(TReport& report, int columns)
    {
        report.ResetSheets();
        report.NewSheets(columns, 40, 0, 0);
        report.FillPages();
        report.PageFooters(0, report.SheetCount - 1, report.SheetCount);
        FinishReportSheets(cell);
    }
    template <class Report> void runSheetReport(int machineType, int functionCode)
    {
        Report report(&cell);
        report.Run(machineType, functionCode);
        FinishReportSheets(cell);
    }

    // Adds one failure for each cut text instead of stopping at the first, so a single run lists
    // every cell that still needs room.
    void expectWhole(const std::string& what)
    {
        for (const std::string& cut : reportfit::CutTexts(cell))
            ADD_FAILURE() << what << ": " << cut;
    }
    QString pdfText() { return reportfit::PdfText(cell, dir.filePath(QStringLiteral("fit.pdf"))); }
    void expectPdfHoldsEveryText(const std::string& what)
    {
        // A missing pdftotext fails the test instead of skipping it, so the PDF check can never
        // pass silently.
        if (!reportfit::HavePdfToText())
            GTEST_FAIL() << "pdftotext is not installed (scripts/setup installs it)";
        const QString pdf = pdfText();
        // PdfText returns empty when the export or pdftotext fails. Checking every text against an
        // empty string would only flood the output, so the test stops here.
        ASSERT_FALSE(pdf.isEmpty()) << what;
        for (const std::string& missing : reportfit::TextsMissingFrom(pdf, cell))
            ADD_FAILURE() << what << ": " << missing;
    }

  private:
    int savedMachine_ = 0;
};

TEST_F(ReportFitTest, E1PagesKeepEveryTextWholeOnTheSheetAndInThePdf)
{
    const struct {
        int machineType;
        const char* model;
        const char* function;
        int frameType;
        // The factory receives the fixture's cell, so the report writes straight into the workbook
        // that the checks read.
        std::function<std::unique_ptr<TReport>(TCell*)> make;
        // Passed to NewSheets: 7 for the two terminal builders, 9 for the monitoring and data
        // builders.
        int columns;
    } cases[] = {
        {34, "QV4830", "Е1 ПРД/ПРМ", 2, [](TCell* c) { return std::make_unique<TReport_terminal_4830>(c); },
         7},
        {13, "QV4820", "Е1 ПРД/ПРМ", 0, [](TCell* c) { return std::make_unique<TReport_terminal_4820>(c); },
         7},
        {13, "QV4820", "Мониторинг Е1", 2, [](TCell* c) { return std::make_unique<TReport_HIZ_4820>(c); }, 9},
        {34, "QV4830", "Мониторинг Е1", 2, [](TCell* c) { return std::make_unique<TReport_HIZMS_4830>(c); },
         9},
        {34, "QV4830", "ДАТАКОМ", 0, [](TCell* c) { return std::make_unique<TReport_data_4830>(c); }, 9},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.model) + " " + c.function;
        record(c.machineType, c.model, c.function);
        TSetInfo.frame_type_code = c.frameType;
        MachineType = c.machineType;
        auto report = c.make(&cell);
        buildE1(*report, c.columns);
        expectWhole(what);
        expectPdfHoldsEveryText(what);
        // Only the QV4830 terminal case (7 columns, frame type 2) gets the slot check; the QV4820
        // terminal case has frame type 0.
        if (c.columns == 7 && c.frameType != 0) {
            // The time-slot lines: all 32 numbers, each map character under its number.
            const QString numbers = cell.cellText(2, 11, 0);
            // Each number is followed by a blank, so the line ends "30 31 ".
            EXPECT_TRUE(numbers.endsWith(QStringLiteral("30 31 ")));
            // Equal lengths mean the map line has one character position for each position of the
            // number line.
            EXPECT_EQ(numbers.size(), cell.cellText(2, 12, 0).size());
            QString digits;
            for (int slot = 0; slot < 32; ++slot)
                digits += QString::number(slot);
            // PdfText strips every blank, so "0 1 2 … 31" appears in it as the run "012…31" built
            // here.
            EXPECT_TRUE(pdfText().contains(digits)) << what;
        }
    }
}

TEST_F(ReportFitTest, LineTesterPagesKeepEveryTextWhole)
{
    record(16, "QV4730", "Тестирование линии ADSL");
    runSheetReport<TReport_ADSL>(16, 0);
    expectWhole("QV4730");
    expectPdfHoldsEveryText("QV4730");

    record(20, "QV4720", "Тестирование линии ADSL2+");
    runSheetReport<TReport_ADSL2z>(20, 0);
    expectWhole("QV4720");
    expectPdfHoldsEveryText("QV4720");

    record(23, "QV4740", "Параметры линии");
    // The QV4740 report reads its own result record, so that record gets the function and standard
    // that record() gives only to TQv4730_setinnfo.
    TStr_4740_result.function_type = S("Параметры линии");
    TStr_4740_result.adsl_stand = S("G.992.5 (ADSL2+) Приложение A");
    runSheetReport<TReport4740>(23, 0);
    expectWhole("QV4740");
    expectPdfHoldsEveryText("QV4740");
}

// Four 40-pixel columns: a short text at (0,0), a label merged over columns 1–2 of row 0, and a
// label in 16-point type at (3,1).
TEST_F(ReportFitTest, FittingOnlyWidensWhereATextIsCut)
{
    cell.SetColumnCount(4, 0);
    cell.SetRowCount(2, 0);
    for (int col = 0; col < 4; ++col)
        cell.SetColumnWidth(1, 40, col, 0);
    cell.SetCellText(0, 0, 0, QStringLiteral("ok"));
    // Merges columns 1 to 2 of row 0; the merged label starts at column 1.
    cell.MergeCells(1, 0, 2, 0);
    cell.SetCellText(1, 0, 0, S("Продолжительность:"));
    cell.SetCellText(3, 1, 0, S("Название отчета:"));
    cell.SetCellFontSize(3, 1, 0, 16);
    qv::wb::fitColumnsToTexts(cell, 0);
    EXPECT_EQ(cell.GetColumnWidth(0, 0), 40); // a short text leaves its column
    EXPECT_EQ(cell.GetColumnWidth(1, 0), 40); // a merge grows at its last column
    EXPECT_GT(cell.GetColumnWidth(2, 0), 40);
    EXPECT_GT(cell.GetColumnWidth(3, 0), 40);
    expectWhole("grid");
    // Fitting again changes nothing.
    const QString before = cell.dump();
    qv::wb::fitColumnsToTexts(cell, 0);
    EXPECT_EQ(cell.dump(), before);
}

TEST_F(ReportFitTest, EverySheetTakesTheOneLabelRuleOfTheLanguage)
{
    // Adds two sheets after the first, giving the three sheets the loop below checks.
    cell.InsertSheets(1, 2);
    const struct {
        const char* language;
        const char* labels[3];
    } cases[] = {
        {"RUSSIAN", {"第 1 页", "第 2 页", "第 3 页"}},
        {"CHINESE", {"第 1 页", "第 2 页", "第 3 页"}},
        {"ENGLISH", {"sheet1", "sheet2", "sheet3"}},
    };
    for (const auto& c : cases) {
        LanguageName = QString::fromLatin1(c.language);
        FinishReportSheets(cell);
        for (int sheet = 0; sheet < 3; ++sheet) {
            EXPECT_EQ(cell.GetSheetLabel(sheet), S(c.labels[sheet])) << c.language;
            // ReportSheetLabel must give for each index exactly the label FinishReportSheets
            // wrote, so code that labels a single sheet stays in step with the full pass.
            EXPECT_EQ(ReportSheetLabel(sheet), S(c.labels[sheet])) << c.language;
        }
    }
}

} // namespace
