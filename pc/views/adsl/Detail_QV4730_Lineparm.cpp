/*
 * Builds the QV4730 line-parameter detail dialog: a settings group, then a results group whose
 * tabs hold basic line values, up and down transmission values, three per-tone charts, link
 * statistics and alarm counts. Every value is a label named from the tables below. retranslateUi
 * captions these labels by name, and on every non-spontaneous show ClearTexts empties each "txt"
 * label before ShowData refills them from the record view. The chart pages share one ToneView and
 * one graph in graphs_, which is freed and rebuilt from the shown page's series whenever a chart
 * page is shown. Save and print use replaceable static hooks and fall back to the adsl defaults
 * when the hooks are empty.
 */
#include "Detail_QV4730_Lineparm.h"

#include "DataFunc.h"
#include "chart.h"
#include "chart_export.h"
#include "chart_files.h"
#include "detail_report_hook.h"
#include "message_box.h"
#include "named_label.h"
#include "pascal_format.h"
#include "res_strings.h"
#include "u_display_records.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

// Global handle to the dialog; the destructor clears it only while it still points at this
// instance, so an instance stored there later is not lost when an older one is deleted.
TDetail_QV4730_LineparmFrm* Detail_QV4730_LineparmFrm = nullptr;

namespace {

using lineparm::Trace;
using lineparm::ValueEvent;

// Context for LineparmT and the QT_TRANSLATE_NOOP tables; it equals the class name that tr() uses.
constexpr const char* kLineparmContext = "TDetail_QV4730_LineparmFrm";

// Resource texts.
constexpr int kRecordDetails = 65043; // "Детали записи ["
constexpr int kNoPrinter = 65110;
constexpr int kPrintText = 65152;
constexpr int kLineparmHintCaption = 65153;
constexpr int kAreYouSure = 65183;

// QT_TRANSLATE_NOOP only marks the table literals for extraction, so table captions are translated
// only when they pass through here.
QString LineparmT(const char* source)
{
    return QCoreApplication::translate(kLineparmContext, source);
}

// A caption label and its text.
struct Caption {
    const char* name;
    const char* text;
};

// Settings: caption label, value label, text.
struct LineparmRow {
    const char* caption;
    const char* value;
    const char* text;
};
// buildSettings puts the first five rows in columns 0 and 1 and the sixth in columns 2 and 3, so
// the line standard must stay last.
constexpr LineparmRow kSettingRows[] = {
    {"lbl_Record_Name", "txt_Record_Name", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "记录名称：")},
    {"lbls_function_type", "txts_function_type",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "功能类型：")},
    {"lblTest_start_time", "txtTest_start_time",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "开始时间：")},
    {"lblTest_stop_time", "txtTest_stop_time", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "结束时间：")},
    {"lblr_test_seconds", "txtr_test_seconds", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "时间总计：")},
    {"Lbls_adsl_stand", "txts_adsl_stand", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "线路标准：")},
};
// Shown in columns 2 and 3, rows 2 to 4, under the "Label2" header.
constexpr LineparmRow kThresholdRows[] = {
    {"lbls_down_trans_speed_limit", "txts_down_trans_speed_limit",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "下行传输速率：")},
    {"Lbls_down_noise_admit_limit", "txts_down_noise_admit_limit",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "下行噪声容限：")},
    {"lbls_down_chunnel_admit_limit", "txts_down_chunnel_admit_limit",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "下行通道容量：")},
};
// ShowData hides the status row and recaptions the channel row for ADSL2 records.
constexpr LineparmRow kBasicRows[] = {
    {"lblr_line_mode", "txtr_line_mode", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "调制方式：")},
    {"lblr_line_channel", "txtr_line_channel", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "调制通道：")},
    {"lblr_line_status", "txtr_line_status", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "连接状态：")},
};
constexpr LineparmRow kAlarmRows[] = {
    {"lblr_down_trans_speed_count", "txtr_down_trans_speed_count",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "下行传输速率超限：")},
    {"lblr_down_noise_admit_count", "txtr_down_noise_admit_count",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "下行噪声容限超限：")},
    {"lblr_down_chunnel_admit_count", "txtr_down_chunnel_admit_count",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "下行通道容量超限：")},
};

// Transmission rows: the column stem (with "_up" and "_down") and the caption.
struct Stem {
    const char* column;
    const char* text;
};
// Each stem gives two pairs, e.g. "r_line_SNR" gives lblr_line_SNR_up and txtr_line_SNR_up in
// GroupBox2, and the matching _down pair in GroupBox3.
constexpr Stem kTransRows[] = {
    {"r_lin_bit_rates", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "实际比特率：")},
    {"r_lin_max_rates", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "最大比特率：")},
    {"r_line_capacity", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "信道利用率：")},
    {"r_line_atten", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "线路衰减：")},
    {"r_line_SNR", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "噪声容限：")},
    {"r_line_tran", QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "发送功率：")},
};

// Link-statistics rows of a sheet: a column and its caption; a stem
// (both directions) when `both`.
struct LinkRow {
    const char* column;
    bool both;
    const char* text;
};
// A row with both set gets one caption, lbl<stem>_up, and two values, txt<stem>_up and
// txt<stem>_down; a row without it gets one caption and one value.
constexpr LinkRow kBasicLinkRows[] = {
    {"r_line_LOS", false, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "信号丢失：")},
    {"r_line_LOF", false, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "帧丢失：")},
    {"r_line_ES", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "误码秒：")},
    {"r_line_SES", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "严重误码秒：")},
    {"r_line_UAS", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "不可用时间：")},
};
constexpr LinkRow kFrameLinkRows[] = {
    {"r_line_SF", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "发送帧数：")},
    {"r_line_SFErr", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "错误帧数：")},
    {"r_line_RS", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "RS码总数：")},
    {"r_line_RSCorr", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "RS误码数：")},
    {"r_line_RSUnCorr", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "非RS误码数：")},
};
// "r_line_drop_cells_down" ends in _down, so linkSheet puts its single value in the downstream
// column.
constexpr LinkRow kErrorLinkRows[] = {
    {"r_line_CRC", false, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "CRC误码：")},
    {"r_line_drop_cells_down", false, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "分出信元：")},
    {"r_line_bit_Errors", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "比特误码：")},
    {"r_line_HEC", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "HEC误码：")},
    {"r_line_OCD", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "OCD误码：")},
    {"r_line_NCD", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "NCD误码：")},
    {"r_line_totoals_cells", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "信元总数：")},
    {"r_line_data_cells", true, QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "数据信元：")},
};

// The chart pages by trace: tab name, chart, series and label stems.
struct ChartDef {
    const char* tab;
    const char* suffix;
    const char* trace;
    const char* cursor;
    const char* guide;
    const char* title;
    const char* unit;
};
// Looked up as kCharts[trace], by Trace value rather than by tab position, so its order must
// follow the lineparm Trace numbering; kPageOrder alone sets the tab order.
constexpr ChartDef kCharts[] = {
    {"Tab_SNR_graph", "SNR", "Series_SNR", "series_cusor_SNr", "y_snr",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "子信道SNR图"), "dB"},
    {"Tab_Hlog_graph", "Hlog", "Series_Hlog", "Series_cursor_Hlog", "y_Hlog",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "子信道Hlog图"), "dB"},
    {"tab_g_bit", "Bits", "Series_Bits", "series_cursor_Bits", "y_Bits",
     QT_TRANSLATE_NOOP("TDetail_QV4730_LineparmFrm", "子信道比特图"), "bit"},
};
// PageControl2's order: Hlog, SNR, bits.
constexpr Trace kPageOrder[] = {lineparm::kHlog, lineparm::kSnr, lineparm::kBits};
// The SNR and bits indexes are positions in kPageOrder; kChartSheetIndex is the third tab that
// buildResults adds to PageControl1.
constexpr int kSnrPageIndex = 1;
constexpr int kBitsPageIndex = 2;
constexpr int kChartSheetIndex = 2;

// A function-local static, so the hook exists on first use and is shared by every instance; when
// it is empty, Btn_saveClick uses adsl::AskChartSaveName.
TDetail_QV4730_LineparmFrm::SaveNameAsker& saveNameAsker()
{
    static TDetail_QV4730_LineparmFrm::SaveNameAsker asker;
    return asker;
}

// Same pattern for printing; when it is empty, Btn_printClick uses adsl::DefaultChartPrinter.
TDetail_QV4730_LineparmFrm::PrinterFactory& printerFactory()
{
    static TDetail_QV4730_LineparmFrm::PrinterFactory factory;
    return factory;
}

// For example, Lbl("r_line_LOS") gives "lblr_line_LOS" and Txt gives "txtr_line_LOS"; ClearTexts
// relies on the "txt" prefix.
QString Lbl(const char* column)
{
    return QStringLiteral("lbl") + QLatin1String(column);
}

QString Txt(const char* column)
{
    return QStringLiteral("txt") + QLatin1String(column);
}

// Caption and value rows in a grid, from row `first` on.
void addRows(QGridLayout* grid, QWidget* parent, const LineparmRow* rows, std::size_t count, int first = 0,
             int column = 0)
{
    // Caption right-aligned at `column`, value at column + 1, row first + i; with first 2 and
    // column 2, the three threshold rows land in rows 2 to 4, columns 2 and 3.
    for (std::size_t i = 0; i < count; ++i) {
        grid->addWidget(MakeNamedLabel(parent, rows[i].caption), first + int(i), column, Qt::AlignRight);
        grid->addWidget(MakeNamedLabel(parent, rows[i].value), first + int(i), column + 1);
    }
}

// A link sheet: caption, upstream value, downstream value per row.
QWidget* linkSheet(QWidget* parent, const char* name, const LinkRow* rows, std::size_t count)
{
    auto* sheet = new QWidget(parent);
    sheet->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(sheet);
    // Row 0 holds the direction headers "<sheet>_up" and "<sheet>_down" over columns 1 and 2;
    // retranslateUi captions them by these names.
    grid->addWidget(MakeNamedLabel(sheet, QStringLiteral("%1_up").arg(QLatin1String(name))), 0, 1);
    grid->addWidget(MakeNamedLabel(sheet, QStringLiteral("%1_down").arg(QLatin1String(name))), 0, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const LinkRow& r = rows[i];
        const int row = int(i) + 1;
        // A single-value row: if its column name ends in _down, the value goes to column 2,
        // otherwise to column 1.
        if (!r.both) {
            grid->addWidget(MakeNamedLabel(sheet, Lbl(r.column)), row, 0, Qt::AlignRight);
            // A downstream-only counter stands in the downstream column.
            const bool downOnly = QLatin1String(r.column).endsWith(QLatin1String("_down"));
            grid->addWidget(MakeNamedLabel(sheet, Txt(r.column)), row, downOnly ? 2 : 1);
            continue;
        }
        // A two-direction row: the caption is named after the up column, and the values fill
        // columns 1 and 2.
        const QString up = QLatin1String(r.column) + QStringLiteral("_up");
        grid->addWidget(MakeNamedLabel(sheet, QStringLiteral("lbl") + up), row, 0, Qt::AlignRight);
        grid->addWidget(MakeNamedLabel(sheet, QStringLiteral("txt") + up), row, 1);
        grid->addWidget(
            MakeNamedLabel(sheet, QStringLiteral("txt") + QLatin1String(r.column) + QStringLiteral("_down")),
            row, 2);
    }
    // The stretch row after the last row keeps the rows packed at the top, and the empty column 3
    // takes the spare width.
    grid->setRowStretch(int(count) + 1, 1);
    grid->setColumnMinimumWidth(1, 100);
    grid->setColumnMinimumWidth(2, 100);
    grid->setColumnStretch(3, 1);
    return sheet;
}

} // namespace

void TDetail_QV4730_LineparmFrm::setSaveNameAsker(SaveNameAsker asker)
{
    // Replaces the hook for every instance; an empty function restores the default.
    saveNameAsker() = std::move(asker);
}

void TDetail_QV4730_LineparmFrm::setPrinterFactory(PrinterFactory factory)
{
    printerFactory() = std::move(factory);
}

// The graphs_ factory builds a TGraph_tone over the chart, trace and guide series of the requested
// trace's page; it reads pages_ when it runs, so that page must already have been filled by
// buildChartPage.
TDetail_QV4730_LineparmFrm::TDetail_QV4730_LineparmFrm(QWidget* owner)
    : QDialog(owner), graphs_([this](Trace trace) {
          const ChartPage& p = pages_[trace];
          return std::make_unique<TGraph_tone>(*p.chart, *p.trace, *p.guide);
      })
{
    setObjectName(QStringLiteral("Detail_QV4730_LineparmFrm"));
    resize(kClientWidth, kClientHeight);
    auto* column = new QVBoxLayout(this);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto tool = [&](const char* name) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QString::fromLatin1(name));
        toolBar->addWidget(b);
        return b;
    };
    btnreport = tool("btnreport");
    btnExit = tool("btnExit");
    btnprint = tool("btnprint");
    // The toolbar comes first, then the settings group, then the results group, which takes the
    // spare height.
    column->addWidget(toolBar);
    // The report window is reached through the routine the report library
    // hands in (the views do not link it); without one, Report stays off.
    btnreport->setEnabled(HasAdslReportRoutine());
    connect(btnreport, &QToolButton::clicked, this, &TDetail_QV4730_LineparmFrm::btnreportClick);
    connect(btnExit, &QToolButton::clicked, this, &TDetail_QV4730_LineparmFrm::btnExitClick);

    auto* settings = new QGroupBox(this);
    settings->setObjectName(QStringLiteral("GroupBox1"));
    buildSettings(settings);
    column->addWidget(settings);
    auto* results = new QGroupBox(this);
    results->setObjectName(QStringLiteral("GroupBox5"));
    buildResults(results);
    column->addWidget(results, 1);
    // Runs last because it finds by name the children that were built above.
    retranslateUi();
}

// The graph is released before the base destructor deletes the child charts whose series it uses.
TDetail_QV4730_LineparmFrm::~TDetail_QV4730_LineparmFrm()
{
    // The series the graph holds go with the charts.
    graphs_.Free();
    if (Detail_QV4730_LineparmFrm == this)
        Detail_QV4730_LineparmFrm = nullptr;
}

// Searches all descendants and returns null when no label has the name; callers dereference the
// result, so names must match those built.
QLabel* TDetail_QV4730_LineparmFrm::label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void TDetail_QV4730_LineparmFrm::buildSettings(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    // Two columns of pairs: the record on the left, the standard and thresholds on the right.
    addRows(grid, box, kSettingRows, 5);
    // The line standard goes in row 0, columns 2 and 3.
    addRows(grid, box, &kSettingRows[5], 1, 0, 2);
    // "Label2" spans columns 2 and 3 in row 1 as the header over the thresholds below it.
    grid->addWidget(MakeNamedLabel(box, "Label2"), 1, 2, 1, 2);
    addRows(grid, box, kThresholdRows, std::size(kThresholdRows), 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void TDetail_QV4730_LineparmFrm::buildResults(QGroupBox* box)
{
    auto* column = new QVBoxLayout(box);
    // PageControl1 tab order is basic, transmission, charts, link statistics, alarms;
    // retranslateUi sets tab texts by these indexes.
    PageControl1 = new QTabWidget(box);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    column->addWidget(PageControl1);

    auto* basic = new QWidget(PageControl1);
    basic->setObjectName(QStringLiteral("Tab_line_basic_analysis"));
    auto* basicGrid = new QGridLayout(basic);
    addRows(basicGrid, basic, kBasicRows, std::size(kBasicRows));
    basicGrid->setRowStretch(3, 1);
    basicGrid->setColumnStretch(2, 1);
    PageControl1->addTab(basic, QString());

    auto* trans = new QWidget(PageControl1);
    trans->setObjectName(QStringLiteral("TabSheet1"));
    auto* transRow = new QHBoxLayout(trans);
    for (const char* dir : {"up", "down"}) {
        auto* group = new QGroupBox(trans);
        // GroupBox2 holds the up values and GroupBox3 the down values; retranslateUi titles them
        // by these names.
        group->setObjectName(QLatin1String(dir) == QLatin1String("up") ? QStringLiteral("GroupBox2")
                                                                       : QStringLiteral("GroupBox3"));
        auto* grid = new QGridLayout(group);
        int row = 0;
        for (const Stem& s : kTransRows) {
            const QString column = QLatin1String(s.column) + u'_' + QLatin1String(dir);
            grid->addWidget(MakeNamedLabel(group, QStringLiteral("lbl") + column), row, 0, Qt::AlignRight);
            grid->addWidget(MakeNamedLabel(group, QStringLiteral("txt") + column), row, 1);
            ++row;
        }
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(1, 1);
        transRow->addWidget(group);
    }
    PageControl1->addTab(trans, QString());

    auto* charts = new QWidget(PageControl1);
    charts->setObjectName(QStringLiteral("Tab_trans_analysis"));
    auto* chartsColumn = new QVBoxLayout(charts);
    PageControl2 = new QTabWidget(charts);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    chartsColumn->addWidget(PageControl2);
    // Tabs follow kPageOrder, while the widgets come from kCharts by Trace value.
    for (Trace t : kPageOrder)
        PageControl2->addTab(buildChartPage(t, kCharts[t].tab, kCharts[t].suffix), QString());
    PageControl1->addTab(charts, QString());

    auto* link = new QWidget(PageControl1);
    link->setObjectName(QStringLiteral("Tab_link_analysis"));
    auto* linkColumn = new QVBoxLayout(link);
    PageControl3 = new QTabWidget(link);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    linkColumn->addWidget(PageControl3);
    PageControl3->addTab(
        linkSheet(PageControl3, "Tab_basic_analysis", kBasicLinkRows, std::size(kBasicLinkRows)), QString());
    PageControl3->addTab(
        linkSheet(PageControl3, "Tab_frame_analysis", kFrameLinkRows, std::size(kFrameLinkRows)), QString());
    PageControl3->addTab(
        linkSheet(PageControl3, "Tab_err_analysis", kErrorLinkRows, std::size(kErrorLinkRows)), QString());
    PageControl1->addTab(link, QString());

    auto* alarms = new QWidget(PageControl1);
    alarms->setObjectName(QStringLiteral("Tab_alarm_analysis"));
    auto* alarmGrid = new QGridLayout(alarms);
    addRows(alarmGrid, alarms, kAlarmRows, std::size(kAlarmRows));
    alarmGrid->setRowStretch(3, 1);
    alarmGrid->setColumnStretch(2, 1);
    PageControl1->addTab(alarms, QString());

    // Opening the chart sheet always returns PageControl2 to the SNR page and draws it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kChartSheetIndex)
            Tab_trans_analysisShow();
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        // The range check drops -1, which QTabWidget reports when it has no current tab.
        if (index >= 0 && index < int(std::size(kPageOrder)))
            ChartPageShow(kPageOrder[index]);
    });
}

// Fills pages_[trace] with the tab, the cursor readout, the step arrows, the save, print and
// full-view buttons, and the chart with three series; every control is wired to a handler bound to
// this trace.
QWidget* TDetail_QV4730_LineparmFrm::buildChartPage(Trace trace, const char* tabName, const char* suffix)
{
    const ChartDef& def = kCharts[trace];
    ChartPage& p = pages_[trace];
    const QString stem = QLatin1String(suffix);
    p.tab = new QWidget(PageControl2);
    p.tab->setObjectName(QString::fromLatin1(tabName));
    auto* column = new QVBoxLayout(p.tab);

    auto* bar = new QHBoxLayout;
    p.toneLabel = MakeNamedLabel(p.tab, QStringLiteral("Label_tone_") + stem);
    p.valueLabel = MakeNamedLabel(p.tab, QStringLiteral("Label_%1_value").arg(stem));
    // Room for the last tone and a value, so the bar does not jump as the cursor moves.
    p.toneLabel->setMinimumWidth(
        p.toneLabel->fontMetrics().horizontalAdvance(lineparm::ToneLabelText(511) + u' '));
    p.valueLabel->setMinimumWidth(
        p.valueLabel->fontMetrics().horizontalAdvance(QStringLiteral(" -000.00Bits")));
    bar->addWidget(p.toneLabel);
    bar->addWidget(p.valueLabel);
    // Only non-bits pages get a unit label; retranslateUi uses the same test and dereferences the
    // lookup, so the two conditions must agree.
    if (trace != lineparm::kBits)
        bar->addWidget(MakeNamedLabel(p.tab, QStringLiteral("Label_unit_") + stem));
    auto* upDown = new QWidget(p.tab);
    upDown->setObjectName(QStringLiteral("UpDown_") + stem);
    auto* arrows = new QHBoxLayout(upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    p.upDownBack = new QToolButton(upDown);
    p.upDownBack->setObjectName(QStringLiteral("UpDown_%1_back").arg(stem));
    p.upDownBack->setArrowType(Qt::LeftArrow);
    p.upDownForward = new QToolButton(upDown);
    p.upDownForward->setObjectName(QStringLiteral("UpDown_%1_forward").arg(stem));
    p.upDownForward->setArrowType(Qt::RightArrow);
    arrows->addWidget(p.upDownBack);
    arrows->addWidget(p.upDownForward);
    bar->addWidget(upDown);
    bar->addStretch(1);
    const auto button = [&](const QString& name) {
        auto* b = new QPushButton(p.tab);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    p.save = button(QStringLiteral("Btn_save_") + stem);
    p.print = button(QStringLiteral("Btn_print_") + stem);
    p.all = button(QStringLiteral("Btn_all_") + stem);
    column->addLayout(bar);

    p.chart = new qv::Chart(p.tab);
    p.chart->setObjectName(QStringLiteral("Chart_") + stem);
    p.chart->setLegendVisible(false);
    p.chart->setZoomEnabled(false);
    p.chart->setHorizontalPanning(true);
    // Series order: the red trace the graph draws, the blue cursor line that ShowCursor replaces,
    // then the guide; the graph factory takes the trace and the guide.
    p.trace = &p.chart->addSeries(qv::SeriesKind::Line);
    p.trace->setName(QLatin1String(def.trace));
    p.trace->setColour(QColor(255, 0, 0));
    p.cursor = &p.chart->addSeries(qv::SeriesKind::Line);
    p.cursor->setName(QLatin1String(def.cursor));
    p.cursor->setColour(QColor(0, 0, 255));
    p.guide = &p.chart->addSeries(qv::SeriesKind::Line);
    p.guide->setName(QLatin1String(def.guide));
    column->addWidget(p.chart, 1);

    // Each lambda captures its trace, so one set of member slots serves all three pages.
    connect(p.upDownBack, &QToolButton::clicked, this, [this, trace] { UpDownClick(trace, true); });
    connect(p.upDownForward, &QToolButton::clicked, this, [this, trace] { UpDownClick(trace, false); });
    connect(p.all, &QPushButton::clicked, this, [this, trace] { Btn_allClick(trace); });
    connect(p.save, &QPushButton::clicked, this, [this, trace] { Btn_saveClick(trace); });
    connect(p.print, &QPushButton::clicked, this, [this, trace] { Btn_printClick(trace); });
    connect(p.chart, &qv::Chart::mouseMoved, this, [this, trace](QPoint pos) { ChartMouseMove(trace, pos); });
    connect(p.chart, &qv::Chart::mousePressed, this,
            [this, trace](Qt::MouseButton b, QPoint) { ChartMouseDown(trace, b); });
    connect(p.chart, &qv::Chart::mouseReleased, this,
            [this, trace](Qt::MouseButton b, QPoint) { ChartMouseUp(trace, b); });
    connect(p.chart, &qv::Chart::scrolled, this, [this, trace] { ChartScroll(trace); });
    return p.tab;
}

void TDetail_QV4730_LineparmFrm::retranslateUi()
{
    // Every lookup here is dereferenced without a check, so every name must exist from
    // construction.
    findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->setTitle(tr("设置信息"));
    findChild<QGroupBox*>(QStringLiteral("GroupBox5"))->setTitle(tr("结果信息"));
    findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->setTitle(tr("上行"));
    findChild<QGroupBox*>(QStringLiteral("GroupBox3"))->setTitle(tr("下行"));
    label("Label2")->setText(tr("告警门限"));
    const auto setRows = [this](const LineparmRow* rows, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            label(rows[i].caption)->setText(LineparmT(rows[i].text));
    };
    setRows(kSettingRows, std::size(kSettingRows));
    setRows(kThresholdRows, std::size(kThresholdRows));
    setRows(kBasicRows, std::size(kBasicRows));
    setRows(kAlarmRows, std::size(kAlarmRows));
    for (const Stem& s : kTransRows)
        for (const char* dir : {"_up", "_down"})
            findChild<QLabel*>(Lbl(s.column) + QLatin1String(dir))->setText(LineparmT(s.text));
    for (const char* sheet : {"Tab_basic_analysis", "Tab_frame_analysis", "Tab_err_analysis"}) {
        findChild<QLabel*>(QStringLiteral("%1_up").arg(QLatin1String(sheet)))->setText(tr("上行"));
        findChild<QLabel*>(QStringLiteral("%1_down").arg(QLatin1String(sheet)))->setText(tr("下行"));
    }
    const auto setLinkRows = [this](const LinkRow* rows, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // A two-direction row's caption is lbl<stem>_up, matching linkSheet; a single row's
            // caption is lbl<column>.
            const QString name = Lbl(rows[i].column) + (rows[i].both ? QStringLiteral("_up") : QString());
            findChild<QLabel*>(name)->setText(LineparmT(rows[i].text));
        }
    };
    setLinkRows(kBasicLinkRows, std::size(kBasicLinkRows));
    setLinkRows(kFrameLinkRows, std::size(kFrameLinkRows));
    setLinkRows(kErrorLinkRows, std::size(kErrorLinkRows));

    PageControl1->setTabText(0, tr("线路基本分析"));
    PageControl1->setTabText(1, tr("传输参数分析"));
    PageControl1->setTabText(2, tr("子信道图"));
    PageControl1->setTabText(3, tr("链路参数统计"));
    PageControl1->setTabText(4, tr("门限告警分析"));
    // Tab 0 of PageControl2 is the Hlog page, by kPageOrder.
    PageControl2->setTabText(0, tr("子信道功能特性图"));
    PageControl2->setTabText(kSnrPageIndex, tr("子信道SNR图"));
    PageControl2->setTabText(kBitsPageIndex, tr("子信道比特图"));
    PageControl3->setTabText(0, tr("基本分析"));
    PageControl3->setTabText(1, tr("帧分析"));
    PageControl3->setTabText(2, tr("误码分析"));

    btnreport->setText(tr("报表(&R)"));
    btnExit->setText(tr("返回(&B)"));
    btnprint->setText(tr("打印(&P)"));
    for (Trace t : kPageOrder) {
        ChartPage& p = pages_[t];
        const ChartDef& def = kCharts[t];
        p.chart->setTitle(LineparmT(def.title));
        p.chart->bottomAxis().setTitle(tr("子信道号"));
        p.chart->leftAxis().setTitle(QLatin1String(def.unit));
        p.save->setText(tr("保存(&S)"));
        p.print->setText(tr("打印(&P)"));
        // The full-view caption depends on ToneView's state as well as the language.
        p.all->setText(lineparm::FullViewCaption(ToneView));
        if (t != lineparm::kBits)
            findChild<QLabel*>(QStringLiteral("Label_unit_") + QLatin1String(def.suffix))
                ->setText(QStringLiteral("dB"));
    }
}

void TDetail_QV4730_LineparmFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only captions are redone; the title and the ShowData texts keep their language until the
    // next show runs FormShow.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TDetail_QV4730_LineparmFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing starts afresh: the window serves one record after another.
    if (!event->spontaneous())
        FormShow();
}

void TDetail_QV4730_LineparmFrm::FormShow()
{
    // The wait cursor is restored at the end of FormShow.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(TPublicInfo.model_name + u' ' + tr("Параметры линии") + qv::ResString(kRecordDetails) +
                   TPublicInfo.Bianh + u']');
    // The window is made at start-up, perhaps before the report routine is handed in.
    btnreport->setEnabled(HasAdslReportRoutine());
    ClearTexts();
    ShowData();
    // Each record opens on the first tab.
    PageControl1->setCurrentIndex(0);
    QString version;
    try {
        // If reading the version throws, a warning is shown and version stays empty.
        version = GetDataFunc().GetSoftwareVer(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        // Without the version the bits page cannot be trusted to hold data.
        qv::showMessage({tr("Версия ПО записи не прочитана: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    // The bits tab is shown or hidden by ShowsBitsPage(version), which also gets the empty version
    // after a failure.
    PageControl2->setTabVisible(kBitsPageIndex, lineparm::ShowsBitsPage(version));
    QGuiApplication::restoreOverrideCursor();
}

void TDetail_QV4730_LineparmFrm::ClearTexts()
{
    // Clears every label whose name begins with "txt" on every tab, hidden tabs included; captions
    // and the "Label_" cursor readouts are untouched.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("txt")))
            l->clear();
}

void TDetail_QV4730_LineparmFrm::ShowData()
{
    // Texts whose label name is not found are skipped.
    for (const adsl::LabelText& t : lineparm::RecordTexts())
        if (QLabel* l = findChild<QLabel*>(t.name))
            l->setText(t.text);
    // Whether the record is ADSL2 comes from the standard code; if it is, the status row is hidden
    // and the channel row is recaptioned.
    const lineparm::LineRows rows =
        lineparm::BasicLineRows(TQv4730_setinnfo.adsl_stand_code, TLine_basic_analysis);
    label("lblr_line_status")->setVisible(!rows.adsl2);
    label("txtr_line_status")->setVisible(!rows.adsl2);
    label("lblr_line_channel")->setText(rows.adsl2 ? tr("Состояние линии:") : tr("Каналы тестов:"));
    label("txtr_line_channel")->setText(rows.channelValue);
    if (!rows.adsl2)
        label("txtr_line_status")->setText(rows.statusValue);
}

void TDetail_QV4730_LineparmFrm::btnExitClick()
{
    close();
}

void TDetail_QV4730_LineparmFrm::btnreportClick()
{
    RunAdslReport();
}

void TDetail_QV4730_LineparmFrm::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the dialog through close() instead of the base key handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDetail_QV4730_LineparmFrm::FormClose()
{
    graphs_.Free();
}

void TDetail_QV4730_LineparmFrm::done(int result)
{
    // QDialog's close handling ends in reject and then done, so every way of ending the dialog
    // frees the graph first; showing a chart page later builds a new graph.
    FormClose();
    QDialog::done(result);
}

void TDetail_QV4730_LineparmFrm::Tab_trans_analysisShow()
{
    {
        // The blocker stops currentChanged from drawing the SNR page; the explicit call below then
        // draws it exactly once, even when the index was already 1 and no signal would fire.
        const QSignalBlocker quiet(PageControl2);
        PageControl2->setCurrentIndex(kSnrPageIndex);
    }
    Tab_SNR_graphShow();
}

void TDetail_QV4730_LineparmFrm::Tab_SNR_graphShow()
{
    ChartPageShow(lineparm::kSnr);
}

void TDetail_QV4730_LineparmFrm::Tab_Hlog_graphShow()
{
    ChartPageShow(lineparm::kHlog);
}

void TDetail_QV4730_LineparmFrm::tab_g_bitShow()
{
    ChartPageShow(lineparm::kBits);
}

void TDetail_QV4730_LineparmFrm::ChartPageShow(Trace trace)
{
    // The old graph is bound to the previously shown page's series, so it is freed before ToneView
    // is reset for this trace and line mode.
    graphs_.Free();
    ToneView = lineparm::PageReset(ToneView, trace, TLine_basic_analysis.line_mode);
    pages_[trace].all->setText(lineparm::FullViewCaption(ToneView));
    DrawPage(trace, ValueEvent::PageShow, true);
}

void TDetail_QV4730_LineparmFrm::DrawPage(Trace trace, ValueEvent event, bool ranges)
{
    ChartPage& p = pages_[trace];
    // With ranges set, the trace and guide are cleared and the range is recomputed (SNR has its
    // own) before redrawing; without ranges, only the cursor is updated.
    if (ranges) {
        p.trace->clear();
        p.guide->clear();
        TGraph_tone& graph = graphs_.GetToneGraph(ToneView);
        if (trace == lineparm::kSnr)
            graph.SetSnrRange(ToneView, TGraph);
        else
            graph.SetTraceRange(ToneView, TGraph);
        graph.DrawTrace(ToneView, TGraph);
    }
    ShowCursor(trace, event);
}

void TDetail_QV4730_LineparmFrm::ShowCursor(Trace trace, ValueEvent event)
{
    ChartPage& p = pages_[trace];
    // The readout and the cursor line both follow ToneView.cursor; the cursor series is replaced
    // whole each time.
    p.toneLabel->setText(lineparm::ToneLabelText(ToneView.cursor));
    p.valueLabel->setText(lineparm::ValueLabelText(TGraph, trace, ToneView.cursor, event));
    std::vector<qv::ChartPoint> line;
    for (const TTonePoint& pt : lineparm::CursorLine(ToneView))
        line.push_back({pt.x, pt.y, pt.colour, false});
    p.cursor->setPoints(std::move(line));
}

void TDetail_QV4730_LineparmFrm::UpDownClick(Trace trace, bool back)
{
    // step_back is 1 for the left arrow and 0 for the right; DrawPage redraws the trace only when
    // StepNeedsRedraw says the window moved.
    ToneView.step_back = back ? 1 : 0;
    TGraph_tone::StepWindow(ToneView);
    DrawPage(trace, ValueEvent::Step, lineparm::StepNeedsRedraw(ToneView));
}

void TDetail_QV4730_LineparmFrm::Btn_allClick(Trace trace)
{
    lineparm::ToggleFullView(ToneView);
    pages_[trace].all->setText(lineparm::FullViewCaption(ToneView));
    // Toggling full view changes the range, so the page is redrawn and the button caption updated.
    DrawPage(trace, ValueEvent::FullView, true);
}

void TDetail_QV4730_LineparmFrm::ChartMouseMove(Trace trace, QPoint pos)
{
    const ChartPage& p = pages_[trace];
    const int hit = p.trace->pointAt(pos);
    // A negative hit means no trace point is under the mouse, and the cursor stays where it is.
    if (hit < 0)
        return;
    // The cursor snaps to the hit point's whole x, e.g. 37.6 becomes 37.
    ToneView.cursor = float(std::trunc(p.trace->points()[std::size_t(hit)].x));
    ShowCursor(trace, ValueEvent::MouseMove);
}

void TDetail_QV4730_LineparmFrm::ChartMouseDown(Trace trace, Qt::MouseButton button)
{
    // Only the right button changes the cursor, to a horizontal-resize cursor until it is
    // released.
    if (button == Qt::RightButton)
        pages_[trace].chart->viewport()->setCursor(Qt::SizeHorCursor);
}

void TDetail_QV4730_LineparmFrm::ChartMouseUp(Trace trace, Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        pages_[trace].chart->viewport()->unsetCursor();
}

void TDetail_QV4730_LineparmFrm::ChartScroll(Trace trace)
{
    (void)trace; // the instance is bound to the page shown
    // Keeps the scroll position inside the limits that the graph for the current ToneView allows.
    graphs_.GetToneGraph(ToneView).ClampScroll(ToneView);
}

void TDetail_QV4730_LineparmFrm::Btn_printClick(Trace trace)
{
    const QString question = PascalFormat(qv::ResString(kAreYouSure), {qv::ResString(kPrintText)});
    // The print is cancelled when the confirmation returns IdCancel.
    if (ShowMessageBox(question, qv::ResString(kLineparmHintCaption), 33) == qv::IdCancel)
        return;
    std::unique_ptr<QPrinter> printer = printerFactory() ? printerFactory()() : adsl::DefaultChartPrinter();
    // A null printer and a failed print both show the same message.
    if (!printer || !qv::printChart(*pages_[trace].chart, *printer))
        ShowMessageBox(qv::ResString(kNoPrinter), qv::ResString(kLineparmHintCaption), 65);
}

void TDetail_QV4730_LineparmFrm::Btn_saveClick(Trace trace)
{
    qv::Chart& chart = *pages_[trace].chart;
    const QString proposed =
        adsl::ProposedSaveName(TPublicInfo.model_name, TPublicInfo.Bianh, chart.title(), saveFilterIndex);
    const QString path = saveNameAsker() ? saveNameAsker()(this, proposed, saveFilterIndex)
                                         : adsl::AskChartSaveName(this, proposed, saveFilterIndex);
    // An empty path means the user cancelled, so nothing is saved.
    if (path.isEmpty())
        return;
    QString error;
    // The path decides the format: bitmap when SavesAsBitmap accepts it, otherwise metafile; a
    // failure shows the error text.
    const bool saved = adsl::SavesAsBitmap(path) ? qv::saveChartBitmap(chart, path, &error)
                                                 : qv::saveChartMetafile(chart, path, &error);
    if (!saved)
        qv::showMessage({tr("Не удалось сохранить файл: %1").arg(error), windowTitle(), qv::MsgIcon::Error,
                         qv::MsgButtons::Ok});
}
