// The report windows (offscreen), their commands over a recording surface,
// the dispatch tables and the progress run before a report.
#include "DataFunc.h"
#include "PageFunc.h"
#include "cell_view.h"
#include "detail_report_hook.h"
#include "e1_report.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "picture_folder.h"
#include "report_commands.h"
#include "report_fixture.h"
#include "report_progress.h"
#include "report_routines.h"
#include "report_sheets.h"
#include "report_windows.h"
#include "sheet_report.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qv::reports;

// The progress window as the report code drives it, with the virtual time of each step.
struct ProgressRecorder : TReportProgress {
    // Holds the fixture's virtual clock, so every recorded time is in that clock's monotonic
    // milliseconds.
    explicit ProgressRecorder(qv::VirtualClock& c) : clock(c) {}
    void Show() override { events.push_back("show"); }
    // Position and time are pushed together, so positions[i] and times[i] always describe the same
    // step.
    void SetPosition(int p) override
    {
        positions.push_back(p);
        times.push_back(clock.monotonicMs());
    }
    void SetHourglass(bool on) override { events.push_back(on ? "hourglass" : "arrow"); }
    // Keeps the time of closing apart from the events, so a test can check how long after the last
    // step the window closed.
    void Close() override
    {
        events.push_back("close");
        closeTime = clock.monotonicMs();
    }
    qv::VirtualClock& clock;
    std::vector<std::string> events;
    std::vector<int> positions;
    std::vector<qint64> times;
    // Stays -1 until Close is called.
    qint64 closeTime = -1;
};

// An E1 page builder that records the calls the window makes.
struct RecordingBuilder : TReport {
    RecordingBuilder(TCell* cell, E1Builder kind, std::vector<std::string>& log)
        : TReport(cell, kDataLayout), kind(kind), log(log)
    {
    }
    void ResetSheets() override
    {
        log.push_back("ResetSheets");
        TReport::ResetSheets();
    }
    void NewSheets(int columns, int rows, int first, int last) override
    {
        log.push_back("NewSheets(" + std::to_string(columns) + "," + std::to_string(rows) + "," +
                      std::to_string(first) + "," + std::to_string(last) + ")");
        TReport::NewSheets(columns, rows, first, last);
    }
    // Does not call the base FillPages. It makes three sheets, leaves sheet 2 current and selects
    // (4,4), so the window test can see that the window moves back to the first page and sets its
    // own selection afterwards.
    void FillPages() override
    {
        log.push_back("FillPages " + std::to_string(static_cast<int>(kind)));
        // Three pages, the last one current, another cell selected.
        Cell->InsertSheets(1, 2);
        // The window reads SheetCount for its PageFooters call, so setting 3 here makes that call
        // (0,2,3).
        SheetCount = 3;
        Cell->SetCurrentSheet(2);
        Cell->SelectCell(4, 4);
    }
    // Only logs the call; no footer text is written.
    void PageFooters(int first, int last, int total) override
    {
        log.push_back("PageFooters(" + std::to_string(first) + "," + std::to_string(last) + "," +
                      std::to_string(total) + ")");
    }
    E1Builder kind;
    std::vector<std::string>& log;
};

// A sheet report that records its run; it may write a page and then fail.
struct RecordingReport : TDetailReport {
    RecordingReport(TCell* cell, std::vector<std::string>& log, const char* failure)
        : TDetailReport(cell), log(log), failure(failure)
    {
    }
    // On failure it first adds a second sheet with text, then throws, so the window test can check
    // that pages written before the error are kept.
    void Run(int machineType, int functionCode) override
    {
        log.push_back("Run(" + std::to_string(machineType) + "," + std::to_string(functionCode) + ")");
        if (failure) {
            cell_->InsertSheets(1, 1);
            cell_->SetCellText(1, 1, 1, QStringLiteral("page 2"));
            throw std::runtime_error(failure);
        }
    }
    std::vector<std::string>& log;
    const char* failure;
};

// Short names for the builder kinds. E1Builder::None, and any value the switch does not list,
// gives "-", which the tables below use for "no builder".
std::string builderName(E1Builder b)
{
    switch (b) {
    case E1Builder::Terminal:
        return "terminal";
    case E1Builder::Data:
        return "data";
    case E1Builder::G703:
        return "G.703";
    case E1Builder::Conver:
        return "converter";
    case E1Builder::HIZ:
        return "HIZ";
    case E1Builder::HIZMS:
        return "HIZMS";
    case E1Builder::JitterLevel:
        return "jitter/level";
    case E1Builder::Pulse:
        return "pulse";
    case E1Builder::None:
        break;
    }
    return "-";
}

class ReportWindowTest : public ReportTest {
  protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // LanguageName is global; it is saved so TearDown can restore the value found before this
        // test.
        savedLanguage = LanguageName;
        LanguageName = QStringLiteral("RUSSIAN");
        // Routes every progress call the report code makes to the recorder, so tests can read its
        // events, positions and times.
        SetReportProgress(&progress);
        dv::ClearRecord(TQv4730_setinnfo);
        dv::ClearRecord(TStr_4720_result);
        dv::ClearRecord(TStr_4710_result);
        dv::ClearRecord(TStr_4740_result);
        dv::ClearRecord(TStr_6620_result);
        dv::ClearRecord(TStr_4740A_result);
        dv::ClearRecord(TStr_8810_result);
        // Ignores the window kind and makes a RecordingBuilder for the chosen builder, so the log
        // shows which builder kind a window asked for.
        catalog.e1Builder = [this](ReportWindowKind, E1Builder b) -> PageBuilderFactory {
            return [this, b](TCell* c) { return std::make_unique<RecordingBuilder>(c, b, log); };
        };
        // The jitter and level report never fails, so every show logs exactly one Run.
        catalog.jitterLevel = [this](TCell* c) { return std::make_unique<RecordingReport>(c, log, nullptr); };
        // Logs the class when the factory is called, before Run. It reads `failure` through `this`
        // at that moment, so a test can set the failure after SetUp.
        catalog.generic = [this](GenericReportClass k) -> SheetReportFactory {
            return [this, k](TCell* c) {
                log.push_back("class " + std::to_string(static_cast<int>(k)));
                return std::make_unique<RecordingReport>(c, log, failure);
            };
        };
    }
    void TearDown() override
    {
        // Removes the shower set by RoutinesOpenTheirWindowsThroughTheReportHook, so windows
        // opened by later tests are not sent through that test's lambda.
        SetReportWindowShower({});
        SetReportProgress(nullptr);
        LanguageName = savedLanguage;
        ReportTest::TearDown();
    }
    // Only sets the current-record fields; unlike the fit tests it stores no Master_Result row.
    void record(int machineType, const char* model, const char* function = "")
    {
        TPublicInfo.machine_type = machineType;
        TPublicInfo.model_name = QString::fromLatin1(model);
        TPublicInfo.Bianh = QStringLiteral("20240507001");
        TSetInfo.function_type = S(function);
    }
    // Collects the text of each toolbar action shown as a QToolButton. Actions shown by any other
    // widget are skipped, so the list holds only button captions.
    static QStringList toolbarTexts(const TReportWindow& w)
    {
        QStringList texts;
        for (QAction* a : w.ToolBar1->actions())
            if (auto* b = qobject_cast<QToolButton*>(w.ToolBar1->widgetForAction(a)))
                texts << b->text();
        return texts;
    }

    ProgressRecorder progress{clock};
    TReportCatalog catalog;
    std::vector<std::string> log;
    const char* failure = nullptr;
    QString savedLanguage;
};

// Each row is a routine, a machine type and the window it opens; K::None means no window for that
// pair. For example, type 9 opens QV4810 only for HIZ and terminal.
TEST(ReportDispatch, WindowByRoutineAndMachineType)
{
    using K = ReportWindowKind;
    using R = ReportRoutine;
    struct Row {
        R routine;
        int code;
        K window;
    };
    const Row rows[] = {
        {R::E1Data, 9, K::None},        {R::E1G703, 9, K::None},      {R::E1HIZ, 9, K::QV4810},
        {R::E1Terminal, 9, K::QV4810},  {R::E1Conver, 9, K::None},    {R::E1HIZ, 38, K::QV4810},
        {R::E1Terminal, 38, K::QV4810}, {R::E1Jitter, 38, K::QV4830}, {R::E1Pulse, 38, K::QV4830},
        {R::E1HIZMS, 38, K::None},      {R::E1Data, 35, K::QV4830},   {R::E1HIZMS, 35, K::QV4830},
        {R::E1Jitter, 35, K::QV4830},   {R::E1Data, 13, K::QV4820},   {R::E1Terminal, 26, K::QV4820},
        {R::E1HIZMS, 13, K::None},      {R::E1Jitter, 13, K::None},   {R::E1Pulse, 25, K::None},
        {R::E1G703, 41, K::QV4830},     {R::E1Conver, 14, K::QV4830}, {R::E1HIZ, 39, K::QV4830},
        {R::E1Data, 16, K::None},       {R::Adsl, 16, K::QV4730},     {R::Adsl, 18, K::QV4730},
        {R::Adsl, 20, K::QV4720},       {R::Adsl, 36, K::QV4720},     {R::Adsl, 34, K::None},
        {R::Generic, 44, K::Generic},   {R::Generic, 0, K::Generic},  {R::E1Terminal, 0, K::None},
    };
    // The message names the routine by number and the machine type, so a failing row can be found
    // in the table.
    for (const Row& r : rows)
        EXPECT_EQ(ReportWindowFor(r.routine, r.code), r.window)
            << static_cast<int>(r.routine) << " code " << r.code;
}

TEST(ReportDispatch, GenericClassAndTestCode)
{
    using C = GenericReportClass;
    // Codes with no class (35, 44, 34, 0) must map to None. Both 17 and 100 map to Trait.
    const std::pair<int, C> classes[] = {
        {16, C::ADSL},  {18, C::ADSL},  {20, C::ADSL2z}, {36, C::ADSL2z}, {17, C::Trait}, {100, C::Trait},
        {23, C::R4740}, {24, C::R4740}, {43, C::R4740},  {30, C::R6620},  {33, C::R6620}, {40, C::R6620},
        {41, C::R6620}, {42, C::R5610}, {35, C::None},   {44, C::None},   {34, C::None},  {0, C::None},
    };
    for (auto [code, expected] : classes)
        EXPECT_EQ(GenericReportClassFor(code), expected) << code;

    // Each result record gets its own code from 1 to 8. The expected value then shows which record
    // GenericTestCode read: 43 gives 6 from the 4740A record, while 23 and 24 give 4 from the 4740
    // record.
    TQv4730_setinnfo.function_type_code = 1;
    TStr_4710_result.test_funciotn = 8;
    TStr_4720_result.function_type_code = 3;
    TStr_4740_result.function_type_code = 4;
    TStr_6620_result.function_type_code = 5;
    TStr_4740A_result.function_type_code = 6;
    TStr_8810_result.test_code = 7;
    const std::pair<int, int> codes[] = {{16, 1}, {18, 1}, {17, 8},  {100, 8}, {20, 3}, {36, 3},
                                         {23, 4}, {24, 4}, {30, 5},  {33, 5},  {40, 5}, {41, 5},
                                         {43, 6}, {44, 7}, {35, -1}, {42, -1}, {9, -1}};
    for (auto [code, expected] : codes)
        EXPECT_EQ(GenericTestCode(code), expected) << code;
    // These records are globals and a plain TEST has no fixture to clear them, so they are reset
    // here before the next test reads them.
    dv::ClearRecord(TQv4730_setinnfo);
    dv::ClearRecord(TStr_4710_result);
    dv::ClearRecord(TStr_4720_result);
    dv::ClearRecord(TStr_4740_result);
    dv::ClearRecord(TStr_6620_result);
    dv::ClearRecord(TStr_4740A_result);
    dv::ClearRecord(TStr_8810_result);
}

TEST_F(ReportWindowTest, BuilderChoiceFollowsEachWindowsOrder)
{
    using K = ReportWindowKind;
    struct Row {
        K window;
        const char* function;
        const char* builder;
    };
    // The same function name can choose different builders per window. For example, "Прозрачная
    // передача Е1" gives HIZ on QV4820 but HIZMS on QV4830, and jitter gives a builder only on
    // QV4830.
    const Row rows[] = {
        {K::QV4820, "Прозрачная передача Е1", "HIZ"},
        {K::QV4830, "Прозрачная передача Е1", "HIZMS"},
        {K::QV4810, "Мониторинг Е1", "HIZ"},
        {K::QV4830, "Мониторинг Е1", "HIZMS"},
        {K::QV4810, "ДАТАКОМ", "-"},
        {K::QV4820, "ДАТАКОМ", "data"},
        {K::QV4810, "Е1 ПРД/ПРМ", "terminal"},
        {K::QV4830, "G.703 CO", "G.703"},
        {K::QV4820, "Преобразователь протоколов", "converter"},
        {K::QV4820, "Джиттер Е1", "-"},
        {K::QV4820, "Маска импульса E1", "-"},
        {K::QV4830, "Джиттер Е1", "jitter/level"},
        {K::QV4830, "Уровень Е1", "jitter/level"},
        {K::QV4830, "Маска импульса E1", "pulse"},
        {K::QV4830, "FSK", "-"},
        {K::QV4830, "", "-"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(builderName(E1BuilderFor(r.window, S(r.function))), r.builder)
            << static_cast<int>(r.window) << " " << r.function;
    // These are the column counts the window passes to NewSheets: 7 for terminal pages, 9 for
    // HIZMS pages.
    EXPECT_EQ(E1BuilderColumns(E1Builder::Terminal), 7);
    EXPECT_EQ(E1BuilderColumns(E1Builder::HIZMS), 9);

    // The English names choose the same builders.
    LanguageName = QStringLiteral("ENGLISH");
    EXPECT_EQ(E1BuilderFor(K::QV4830, QStringLiteral("E1 THROUGH")), E1Builder::HIZMS);
    EXPECT_EQ(E1BuilderFor(K::QV4820, QStringLiteral("E1 THROUGH")), E1Builder::HIZ);
}

// Every seeded function row must carry the same texts E1FunctionName returns: its Chinese_desc
// column under RUSSIAN and its english_desc column under ENGLISH.
TEST_F(ReportWindowTest, SeededFunctionTextsEqualTheFunctionNames)
{
    qv::SqlQuery q(dm.cnnQuorvanePro,
                   QStringLiteral("select Field_Value, Chinese_desc, english_desc from Code_Def "
                                  "where Table_Name = :T and Field_Name = :F"));
    q.bind(QStringLiteral("T"), QStringLiteral("Detail_QV4830_Struct"))
        .bind(QStringLiteral("F"), QStringLiteral("S_Function_type"))
        .open();
    std::vector<int> seen;
    for (; !q.eof(); q.next()) {
        const int code = static_cast<int>(q.toInt(QStringLiteral("Field_Value")));
        seen.push_back(code);
        LanguageName = QStringLiteral("RUSSIAN");
        EXPECT_EQ(q.text(QStringLiteral("Chinese_desc")), TSpecialValue::E1FunctionName(code)) << code;
        LanguageName = QStringLiteral("ENGLISH");
        EXPECT_EQ(q.text(QStringLiteral("english_desc")), TSpecialValue::E1FunctionName(code)) << code;
    }
    // Every code a window tries is seeded.
    for (int code : {0, 1, 2, 6, 7, 8, 9, 10, 12})
        EXPECT_NE(std::find(seen.begin(), seen.end(), code), seen.end()) << code;
}

TEST_F(ReportWindowTest, CaptionsOnShowAndToolbars)
{
    record(34, "QV4830");
    Tfrm_4830_report w4830(catalog);
    // Before show the window keeps its made caption. Showing it sets the model and caption from
    // the current record.
    EXPECT_EQ(w4830.windowTitle(), S("QV4830 报表"));
    w4830.show();
    // The QV4830 and QV4820 captions have two blanks after the model; the QV4720 and generic
    // captions below have one.
    EXPECT_EQ(w4830.windowTitle(), S("QV4830  Тест Отчет"));
    EXPECT_EQ(toolbarTexts(w4830),
              QStringList({S("Печать"), S("Предварительный просмотр"), S("Настройки страницы"),
                           S("Сохранить"), S("Открыть"), S("Экспорт файла"), S("Назад")}));
    EXPECT_EQ(w4830.PdfItem->objectName(), QStringLiteral("PDFP1"));
    EXPECT_EQ(w4830.CellView()->objectName(), QStringLiteral("cell_4830"));
    QStringList menu;
    for (QAction* a : w4830.menuoutput->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({S("Текстовые файлы"), S("Файлы Excel"), S("HTML-файлы"), S("PDF Файлы")}));

    record(13, "QV4820");
    Tfrm_4820_report w4820(catalog);
    w4820.show();
    EXPECT_EQ(w4820.windowTitle(), S("QV4820  Тест Отчет"));
    // The QV4820 toolbar keeps its made captions with access keys, while the QV4830 toolbar above
    // shows the Russian texts.
    EXPECT_EQ(toolbarTexts(w4820),
              QStringList({S("打印(&P)"), S("打印预览(&V)"), S("页面设置(&G)"), S("保存(&S)"), S("打开(&O)"),
                           S("导出文件(&T)"), S("返回(&E)")}));

    record(36, "QV4720");
    Tfrm_4720_report w4720(catalog);
    w4720.show();
    EXPECT_EQ(w4720.windowTitle(), S("QV4720 Тест Отчет"));

    record(43, "QV4740A");
    Tfrm_report generic(catalog);
    EXPECT_EQ(generic.windowTitle(), S("报表"));
    generic.show();
    EXPECT_EQ(generic.windowTitle(), S("QV4740A Тест Отчет"));
    // The generic window puts "open" before "save".
    EXPECT_EQ(toolbarTexts(generic),
              QStringList({S("打印(&P)"), S("打印预览(&V)"), S("页面设置(&G)"), S("打开(&O)"), S("保存(&S)"),
                           S("导出文件(&T)"), S("返回(&E)")}));
    EXPECT_EQ(generic.NoExcel->text(), S("Excel 文件(&E)"));
    // The generic window's PDF item is named "PDF1", unlike "PDFP1" on the QV4830 window.
    EXPECT_EQ(generic.PdfItem->objectName(), QStringLiteral("PDF1"));
}

TEST_F(ReportWindowTest, E1WindowRunsTheChosenBuilderThenOpensOnTheFirstPage)
{
    record(13, "QV4820", "Прозрачная передача Е1");
    {
        Tfrm_4820_report w(catalog);
        w.show();
        // The builder's steps in order: 9 columns by 40 rows for the HIZ builder, then footers
        // (0,2,3) from the three sheets that FillPages made.
        EXPECT_EQ(log, (std::vector<std::string>{"ResetSheets", "NewSheets(9,40,0,0)", "FillPages 5",
                                                 "PageFooters(0,2,3)"}));
        // Even though FillPages left sheet 2 current with (4,4) selected, the window returns to
        // sheet 0 and selects column 1, row 39.
        EXPECT_EQ(w.Cell().GetCurrentSheet(), 0);
        EXPECT_EQ(w.Cell().selectedColumn(), 1);
        EXPECT_EQ(w.Cell().selectedRow(), 39);
    }

    log.clear();
    record(34, "QV4830", "Е1 ПРД/ПРМ");
    {
        Tfrm_4830_report w(catalog);
        w.show();
        ASSERT_FALSE(log.empty());
        // log[1] is the NewSheets entry; the terminal builder gets 7 columns.
        EXPECT_EQ(log[1], "NewSheets(7,40,0,0)");
    }

    // No builder of the QV4820 window for a jitter record: the control stays as
    // made, but for its tab's label, which follows the one rule of every report.
    log.clear();
    record(13, "QV4820", "Джиттер Е1");
    {
        Tfrm_4820_report w(catalog);
        // The tab label is set to the report rule before the dump, so the comparison ignores the
        // one thing show still changes.
        w.Cell().SetSheetLabel(0, ReportSheetLabel(0));
        const QString before = w.Cell().dump();
        w.show();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(w.Cell().dump(), before);
    }

    // A builder missing from the catalog leaves the control empty as well.
    record(34, "QV4830", "ДАТАКОМ");
    {
        // The program's catalog with only the E1 builder entry replaced by one that returns an
        // empty factory.
        TReportCatalog partial = ProgramReportCatalog();
        partial.e1Builder = [](ReportWindowKind, E1Builder) { return PageBuilderFactory{}; };
        Tfrm_4830_report w(partial);
        w.Cell().SetSheetLabel(0, ReportSheetLabel(0));
        const QString before = w.Cell().dump();
        w.show();
        EXPECT_EQ(w.Cell().dump(), before);
    }
}

// Windows built without a catalog use the program's own builders, so these are the real pages.
// Each case checks one label cell, the sheet count and the last footer.
TEST_F(ReportWindowTest, E1WindowsShowTheProgramsPages)
{
    // Window, machine type, function name, a label of its page, page count.
    const struct {
        int window;
        int machineType;
        const char* model;
        const char* function;
        const char* label;
        // Column and row of the label on sheet 0.
        QPoint at;
        int sheets;
    } cases[] = {
        {4810, 9, "QV4810", "Е1 ПРД/ПРМ", "Синхронизацияпередатчика:", {1, 9}, 2},
        {4810, 9, "QV4810", "Мониторинг Е1", "Линейноекодирование:", {4, 7}, 1},
        {4820, 13, "QV4820", "Прозрачная передача Е1", "Линейноекодирование:", {4, 7}, 1},
        {4820, 13, "QV4820", "Е1 ПРД/ПРМ", "Синхронизацияпередатчика:", {1, 9}, 2},
        {4820, 13, "QV4820", "ДАТАКОМ", "DTE/DCE:", {1, 7}, 1},
        {4820, 13, "QV4820", "G.703 CO", "Октет времени", {1, 9}, 1},
        {4830, 34, "QV4830", "Е1 ПРД/ПРМ", "Синхронизацияпередатчика:", {1, 9}, 2},
        {4830, 34, "QV4830", "ДАТАКОМ", "DTE/DCE:", {1, 7}, 1},
        {4830, 34, "QV4830", "G.703 CO", "Октет времени", {1, 9}, 1},
        {4820, 13, "QV4820", "Преобразователь протоколов", "Интерфейспередатчика:", {1, 8}, 1},
        {4830, 34, "QV4830", "Преобразователь протоколов", "Интерфейспередатчика:", {1, 8}, 1},
        {4830, 34, "QV4830", "Мониторинг Е1", "Режим мониторинга:", {4, 6}, 1},
        {4830, 34, "QV4830", "Прозрачная передача Е1", "Режим мониторинга:", {4, 6}, 1},
        {4830, 34, "QV4830", "Маска импульса E1", "Полярность импульса:", {1, 7}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.function);
        record(c.machineType, c.model, c.function);
        std::unique_ptr<TE1ReportWindow> w;
        if (c.window == 4810)
            w = std::make_unique<Tfrm_4810_report>();
        else if (c.window == 4820)
            w = std::make_unique<Tfrm_4820_report>();
        else
            w = std::make_unique<Tfrm_4830_report>();
        w->show();
        EXPECT_EQ(w->Cell().cellText(c.at.x(), c.at.y(), 0), S(c.label));
        EXPECT_EQ(w->Cell().GetSheetCount(), c.sheets);
        // Row 39, column 1 of the last sheet holds the footer; arg fills both %1 with the page
        // count, for example "Страница 2  из 2".
        EXPECT_EQ(w->Cell().cellText(1, 39, c.sheets - 1),
                  QStringLiteral("Страница %1  из %1").arg(c.sheets));
        EXPECT_EQ(w->Cell().GetCurrentSheet(), 0);
        // Shown again, the report is rebuilt on as many sheets.
        w->hide();
        w->show();
        EXPECT_EQ(w->Cell().GetSheetCount(), c.sheets);
    }
}

TEST_F(ReportWindowTest, JitterRecordRunsANewDetailReportEachShow)
{
    record(40, "QV4830", "Джиттер Е1");
    // A 64-bit code with bit 32 set and 7 in the low bits; the expected Run(40,7) shows that only
    // the low 32 bits reach the report.
    TSetInfo.function_type_code = (std::int64_t{1} << 32) | 7;
    Tfrm_4830_report w(catalog);
    w.show();
    w.hide();
    w.show();
    // One Run for each show: the detail report runs anew every time the window is shown.
    EXPECT_EQ(log, (std::vector<std::string>{"Run(40,7)", "Run(40,7)"}));

    // The program's own jitter pages land in the control.
    record(34, "QV4830", "Уровень Е1");
    TSetInfo.function_type_code = 8;
    Tfrm_4830_report real;
    real.show();
    // A shown real window must hold more content than a window that was never shown.
    EXPECT_GT(real.Cell().dump().size(), Tfrm_4830_report().Cell().dump().size());
}

TEST_F(ReportWindowTest, ClosingTheQv4830WindowDeletesThePicturesItFinds)
{
    const QString pulse = dir.filePath(QStringLiteral("TempPulseGraph.bmp"));
    const QString level = dir.filePath(QStringLiteral("TempLevelGraph.bmp"));
    const QString other = dir.filePath(QStringLiteral("Other.bmp"));
    // Three pictures on disk; only the pulse and level ones are named by the current records,
    // which is how the QV4830 window finds what to delete.
    for (const QString& f : {pulse, level, other})
        ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(f, "BMP"));
    TJITTER_PULSE.pulse_graph_file = pulse;
    TLevel.level_graph_file = level;
    record(34, "QV4830", "Маска импульса E1");
    {
        Tfrm_4830_report w(catalog);
        w.show();
        w.close();
    }
    // Closing deleted both named pictures and left the unnamed one.
    EXPECT_FALSE(QFile::exists(pulse));
    EXPECT_FALSE(QFile::exists(level));
    EXPECT_TRUE(QFile::exists(other));

    // Nothing there: closing does nothing else.
    {
        // The named files are gone now; closing through reject must still leave every other file
        // alone.
        Tfrm_4830_report w(catalog);
        w.show();
        w.reject();
    }
    EXPECT_TRUE(QFile::exists(other));

    // The other windows leave the pictures alone.
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(pulse, "BMP"));
    // Same function and the same pulse file, but on the QV4820 window, which must keep the
    // picture.
    record(13, "QV4820", "Маска импульса E1");
    {
        Tfrm_4820_report w(catalog);
        w.show();
        w.close();
    }
    EXPECT_TRUE(QFile::exists(pulse));
}

TEST_F(ReportWindowTest, WaitWithProgressStepsOnTheClock)
{
    struct Row {
        int code;
        qint64 step;
    };
    // Machine types 16 and 18 step every 30 ms; 34 and 9 step every 1 ms.
    for (const Row r : {Row{16, 30}, Row{18, 30}, Row{34, 1}, Row{9, 1}}) {
        ProgressRecorder p(clock);
        SetReportProgress(&p);
        const qint64 start = clock.monotonicMs();
        WaitWithProgress(r.code);
        SCOPED_TRACE(r.code);
        // Shown with the hourglass, the arrow restored before close.
        EXPECT_EQ(p.events, (std::vector<std::string>{"show", "hourglass", "arrow", "close"}));
        // Bar 0 once more, then 1..100 a step apart, then 100 again after 50 ms.
        ASSERT_EQ(p.positions.size(), 102u);
        EXPECT_EQ(p.positions.front(), 0);
        for (int i = 1; i <= 100; ++i) {
            EXPECT_EQ(p.positions[static_cast<std::size_t>(i)], i);
            EXPECT_EQ(p.times[static_cast<std::size_t>(i)] - start, i * r.step);
        }
        EXPECT_EQ(p.positions.back(), 100);
        EXPECT_EQ(p.times.back() - start, 100 * r.step + 50);
        EXPECT_EQ(p.closeTime - start, 100 * r.step + 50);
    }
}

TEST_F(ReportWindowTest, GenericWindowRunsTheClassOfTheMachineType)
{
    record(43, "QV4740A");
    // Different codes in the two 4740 records; Run(43,2) shows the QV4740A window takes the code
    // from the 4740A record.
    TStr_4740A_result.function_type_code = 2;
    TStr_4740_result.function_type_code = 9;
    {
        Tfrm_report w(catalog);
        w.show();
        EXPECT_EQ(log, (std::vector<std::string>{"class " + std::to_string(int(GenericReportClass::R4740)),
                                                 "Run(43,2)"}));
        // The generic window only closes the progress window; no bar steps are recorded.
        EXPECT_EQ(progress.events, std::vector<std::string>{"close"});
    }

    // QV8810 and codes without a class: one empty sheet, even over an earlier report.
    for (int code : {44, 35, 99}) {
        log.clear();
        record(code, "X");
        Tfrm_report w(catalog);
        w.Cell().InsertSheets(1, 2);
        w.Cell().SetCellText(1, 1, 0, QStringLiteral("old"));
        w.show();
        EXPECT_TRUE(log.empty()) << code;
        EXPECT_EQ(w.Cell().GetSheetCount(), 1) << code;
        EXPECT_TRUE(w.Cell().sheet(0)->cells.empty()) << code;
    }
}

TEST_F(ReportWindowTest, FailedGenericRunShowsItsReasonKeepsItsPagesAndCleansUp)
{
    const QString folder = DetailPictureFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Three detail pictures created before the run; after the failure none of the generic picture
    // names may exist.
    for (const char* name : {"Pic000.bmp", "Pic005.bmp", "Pic011.bmp"})
        ASSERT_TRUE(
            QImage(2, 2, QImage::Format_RGB32).save(DetailPicturePath(QString::fromLatin1(name)), "BMP"));
    // Makes the generic report write its second page and then throw with this text.
    failure = "Can not find file";
    record(17, "QV4710");
    qv::MessageRecorder messages;
    Tfrm_report w(catalog);
    w.show();
    // Exactly one message, holding the exception's text.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Can not find file"));
    // The page written before the throw is kept: two sheets, "page 2" at (1,1) of sheet 1.
    EXPECT_EQ(w.Cell().GetSheetCount(), 2);
    EXPECT_EQ(w.Cell().cellText(1, 1, 1), QStringLiteral("page 2"));
    EXPECT_EQ(progress.events, std::vector<std::string>{"close"});
    for (const QString& name : GenericPictureNames())
        EXPECT_FALSE(QFile::exists(DetailPicturePath(name))) << name.toStdString();
}

TEST_F(ReportWindowTest, RoutinesOpenTheirWindowsThroughTheReportHook)
{
    InstallReportRoutines();
    std::vector<std::string> opened;
    // Records each window's class name, then shows and closes it, so a routine returns without
    // blocking.
    SetReportWindowShower([&](QDialog& w) {
        opened.push_back(w.metaObject()->className());
        w.show();
        w.close();
    });
    record(9, "QV4810", "Мониторинг Е1");
    // Type 9 has no window for E1Data: the routine still returns true but opens nothing and runs
    // no progress.
    EXPECT_TRUE(RunE1Report(E1Report::Data));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(progress.positions.empty());
    EXPECT_TRUE(RunE1Report(E1Report::HIZ));
    EXPECT_EQ(opened, std::vector<std::string>{"qv::reports::Tfrm_4810_report"});
    // HIZ on type 9 opens the QV4810 window after a full progress run of 102 positions.
    EXPECT_EQ(progress.positions.size(), 102u);
    record(38, "QV4810", "Джиттер Е1");
    // Type 38 sends jitter to the QV4830 window, as the dispatch table lists.
    EXPECT_TRUE(RunE1Report(E1Report::Jitter));
    EXPECT_EQ(opened.back(), "qv::reports::Tfrm_4830_report");
    record(16, "QV4730");
    EXPECT_TRUE(RunAdslReport());
    EXPECT_EQ(opened.back(), "qv::reports::Tfrm_4730_report");
    record(36, "QV4720");
    EXPECT_TRUE(RunAdslReport());
    EXPECT_EQ(opened.back(), "qv::reports::Tfrm_4720_report");
    // Each installed routine is cleared again, so later tests start without the hook routines; the
    // loop also checks that all eight E1 routines were installed.
    SetAdslReportRoutine({});
    for (E1Report r : {E1Report::Terminal, E1Report::HIZ, E1Report::Data, E1Report::G703, E1Report::Conver,
                       E1Report::HIZMS, E1Report::Jitter, E1Report::Pulse}) {
        EXPECT_TRUE(HasE1ReportRoutine(r));
        SetE1ReportRoutine(r, {});
    }
}

// The commands over a recording surface.
struct SurfaceRecorder : TReportSurface {
    // Returns the canned answer; an empty answer plays the part of a cancelled dialog.
    QString ChooseSaveFile(const TFileDialogSpec& spec, const QString& proposed) override
    {
        specs.push_back(spec);
        this->proposed.push_back(proposed);
        return answer;
    }
    QString ChooseOpenFile(const TFileDialogSpec& spec) override
    {
        specs.push_back(spec);
        return answer;
    }
    void PrintSheet(int withDialog, int sheet) override { calls.push_back({"print", withDialog, sheet}); }
    void PreviewSheet(int withDialog, int sheet) override { calls.push_back({"preview", withDialog, sheet}); }
    void PageSetupDialog() override { calls.push_back({"setup", 0, 0}); }
    void ExportTextDialog() override { calls.push_back({"text", 0, 0}); }
    void ExportExcelDialog() override { calls.push_back({"excel", 0, 0}); }
    struct Call {
        std::string what;
        int withDialog;
        int sheet;
        // Defaulted comparison, so a whole call list can be compared with one EXPECT_EQ.
        bool operator==(const Call&) const = default;
    };
    QString answer;
    std::vector<TFileDialogSpec> specs;
    QStringList proposed;
    std::vector<Call> calls;
};

TEST_F(ReportWindowTest, CommandsSaveOpenAndExport)
{
    record(34, "QV4830");
    cell.InsertSheets(1, 2);
    cell.SetCellText(1, 1, 0, QStringLiteral("report"));
    SurfaceRecorder surface;
    // The third argument is the title of the HTML dialog, checked after NHTMLClick.
    TReportCommands commands(cell, surface, S("输出HTML文件"));
    qv::MessageRecorder messages;

    // Print and preview address the current sheet.
    cell.SetCurrentSheet(2);
    commands.btnprintClick();
    commands.btnpreviewClick();
    commands.btnsetClick();
    commands.NoTextFileClick();
    commands.NoExcelClick();
    using Call = SurfaceRecorder::Call;
    EXPECT_EQ(surface.calls,
              (std::vector<Call>{
                  {"print", 1, 2}, {"preview", 1, 2}, {"setup", 0, 0}, {"text", 0, 0}, {"excel", 0, 0}}));

    // Save proposes model name and record number; the name is used as chosen.
    const QString saved = dir.filePath(QStringLiteral("saved"));
    surface.answer = saved;
    commands.btnsaveClick();
    // The proposed name is model name and record number joined by an underscore.
    EXPECT_EQ(surface.proposed.back(), QStringLiteral("QV4830_20240507001"));
    EXPECT_EQ(surface.specs.back().filter, S("报表文件(*.cll)|*.cll|所有文件(*.*)|*.*"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(messages.shown.empty());

    // Open replaces the workbook.
    TCell other;
    SurfaceRecorder otherSurface;
    otherSurface.answer = saved;
    // A second commands object over another workbook opens the saved file, replacing that
    // workbook's contents.
    TReportCommands(other, otherSurface, {}).btnopenClick();
    EXPECT_EQ(other.GetSheetCount(), 3);
    EXPECT_EQ(other.cellText(1, 1, 0), QStringLiteral("report"));

    // HTML: the extension becomes ".html", then "Конец".
    surface.answer = dir.filePath(QStringLiteral("r.txt"));
    commands.NHTMLClick();
    EXPECT_EQ(surface.specs.back().title, S("输出HTML文件"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("r.html"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("r.txt"))));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("Конец"));

    // PDF: ".pdf" appended to a name without one.
    surface.answer = dir.filePath(QStringLiteral("r"));
    commands.PdfClick();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("r.pdf"))));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, S("Конец"));

    // Cancelled dialogs do nothing.
    surface.answer.clear();
    commands.btnsaveClick();
    commands.btnopenClick();
    commands.NHTMLClick();
    commands.PdfClick();
    // With empty answers no file command shows another message; the count stays at the two "Конец"
    // messages.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(ReportWindowTest, FailedFileCommandsNameTheFileAndNeverSayDone)
{
    cell.SetCellText(1, 1, 0, QStringLiteral("report"));
    // A folder nobody can write into: below a plain file.
    const QString blocker = dir.filePath(QStringLiteral("plain"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SurfaceRecorder surface;
    TReportCommands commands(cell, surface, {});
    qv::MessageRecorder messages;
    surface.answer = blocker + QStringLiteral("/r.txt");
    commands.NHTMLClick();
    surface.answer = blocker + QStringLiteral("/r");
    commands.PdfClick();
    surface.answer = blocker + QStringLiteral("/r.cll");
    commands.btnsaveClick();
    const QString before = cell.dump();
    surface.answer = dir.filePath(QStringLiteral("missing.cll"));
    commands.btnopenClick();
    EXPECT_EQ(cell.dump(), before);

    // Four error messages in command order, each naming the file as finally chosen: the HTML and
    // PDF names after their extensions change.
    ASSERT_EQ(messages.shown.size(), 4u);
    const QString names[] = {blocker + QStringLiteral("/r.html"), blocker + QStringLiteral("/r.pdf"),
                             blocker + QStringLiteral("/r.cll"), dir.filePath(QStringLiteral("missing.cll"))};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(messages.shown[i].text.contains(names[i])) << messages.shown[i].text.toStdString();
        EXPECT_EQ(messages.shown[i].icon, qv::MsgIcon::Error);
    }
    for (const auto& m : messages.shown)
        EXPECT_NE(m.text, S("Конец"));

    // A file that is no workbook: its reason in the program's language too.
    const QString notes = dir.filePath(QStringLiteral("notes.cll"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("meeting notes\n");
    }
    surface.answer = notes;
    commands.btnopenClick();
    ASSERT_EQ(messages.shown.size(), 5u);
    // Both %1 are filled with the file path, so the reason repeats the file name after the line
    // break.
    EXPECT_EQ(messages.shown[4].text, S("Не удалось открыть файл %1.\n%1: это не файл книги").arg(notes));
    EXPECT_EQ(cell.dump(), before);
}

TEST(ReportCommandsText, FileNamesAndFilters)
{
    // Model and record number joined by an underscore.
    EXPECT_EQ(TReportCommands::ProposedFileName(QStringLiteral("QV4830"), QStringLiteral("20240507001")),
              QStringLiteral("QV4830_20240507001"));
    // Slashes, backslashes and colons are dropped while dots are kept: "../QV/48" becomes "..QV48"
    // and "a\\b:c" becomes "abc".
    EXPECT_EQ(TReportCommands::ProposedFileName(QStringLiteral("../QV/48"), QStringLiteral("a\\b:c")),
              QStringLiteral("..QV48_abc"));
    // Only the last extension of the file name changes. A dot in a folder name ("/a.b/r") is not
    // an extension, so ".html" is appended.
    const std::pair<const char*, const char*> ext[] = {
        {"r.txt", "r.html"}, {"r", "r.html"}, {"/a.b/r", "/a.b/r.html"}, {"/a/r.x.txt", "/a/r.x.html"}};
    for (auto [in, out] : ext)
        EXPECT_EQ(TReportCommands::ChangeFileExt(QString::fromLatin1(in), QStringLiteral(".html")),
                  QString::fromLatin1(out));
    // Pipe-separated description and pattern pairs become Qt filters: each description kept,
    // joined by ";;".
    EXPECT_EQ(QtFileFilter(S("报表文件(*.cll)|*.cll|所有文件(*.*)|*.*")),
              S("报表文件(*.cll);;所有文件(*.*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("*.pdf|*.pdf")), QStringLiteral("*.pdf"));
}

} // namespace
