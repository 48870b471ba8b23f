/*
 * Builds and fills the QV4740 line-parameter detail window on top of TfrmDetailTemplate.
 * Construction creates a settings group (record times, names, threshold panel) and a results tab
 * widget with basic state, transmission values with verdict pictures, link counters,
 * threshold-alarm counts and a sheet with SNR and bit charts; every label is made by name and
 * found again by name, from the tables below and adsl::kQuantities. FormCreate makes the two chart
 * graphs and reads the machine type, which decides whether ShowData builds view_ from the QV4740A
 * or the QV4740 result. ShowSettings, ShowResults and ShowCharts then write view_ out, and the
 * chart handlers always work on the graph of the current chart tab.
 */
#include "Detail_QV4740_Param.h"

#include "DataFunc.h"
#include "U_ShowStatus.h"
#include "adsl_detail_frame.h"
#include "chart.h"
#include "chart_export.h"
#include "chart_files.h"
#include "message_box.h"
#include "named_label.h"
#include "pascal_format.h"
#include "res_strings.h"
#include "u_chart_oper.h"
#include "u_display_records.h"
#include "view_colours.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Has to equal the context string in the QT_TRANSLATE_NOOP calls below, since ParamT translates
// the table texts under this name.
constexpr const char* kParamContext = "TDetail_QV4740_ParamFrm";

QString ParamT(const char* source)
{
    return QCoreApplication::translate(kParamContext, source);
}

// A label and the form's own text of it.
struct ParamCaption {
    const char* name;
    const char* text;
};

// Settings: caption label, its text, value label; three pairs a row.
constexpr ParamCaption kSettingCaptions[] = {
    {"lblc_start_time", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "开始时间：")},
    {"lblc_stop_time", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "结束时间：")},
    {"lblc_test_seconds", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "时间总计：")},
    {"lblc_Record_Name", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "记录名称：")},
    {"lblc_function_type", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "功能类型：")},
    {"lblc_adsl_stand", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "线路标准：")},
};
// Index-aligned with kSettingCaptions; buildSettings pairs entry i of both and loops exactly six
// times, so both arrays need six entries.
constexpr const char* kSettingValues[] = {"lbl_start_time",  "lbl_stop_time",     "lbl_test_seconds",
                                          "lbl_Record_Name", "lbl_function_type", "lbl_adsl_stand"};

// The threshold panel's columns, in the design's order, by quantity (adsl::kQuantities).
struct ThresholdColumn {
    const char* name;
    const char* text;
    // Index into adsl::kQuantities; for example the first column uses quantity 3, whose up and
    // down range labels go into rows 1 and 2 of that column.
    int quantity;
};
// The panel's column order differs from the quantity order, which is why each column carries its
// quantity.
constexpr ThresholdColumn kThresholdColumns[] = {
    {"lblc_rate_range", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "实际速率"), 3},
    {"lblc_atten_range", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "线路衰减"), 2},
    {"lblc_maxrate_range", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "最大速率"), 4},
    {"lblc_power_range", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "发送功率"), 1},
    {"lblc_snr_range", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "噪声容限"), 0},
};

// The transmission sheet's rows, by quantity (-1: capacity, no verdict).
constexpr ThresholdColumn kParamTransRows[] = {
    {"lblc_rate", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "实际速率"), 3},
    {"lblc_maxrate", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "最大速率"), 4},
    {"lblc_snr", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "噪声容限"), 0},
    {"lblc_atten", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "线路衰减"), 2},
    {"lblc_pwr", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "发送功率"), 1},
    {"lblc_capacity", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "信道利用率"), -1},
};

// The alarm sheet's rows, in the report's order: rate, maximum rate, SNR, attenuation, power.
constexpr ThresholdColumn kParamAlarmRows[] = {
    {"lbl_rate_err", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "实际速率超限"), 3},
    {"lbl_max_err", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "最大速率超限"), 4},
    {"lbl_snr_err", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "噪声容限超限"), 0},
    {"lbl_attn_err", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "线路衰减超限"), 2},
    {"lbl_pwr_err", QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "发送功率超限"), 1},
};

// The link-statistics rows: caption up, value up, caption down, value down
// (no downstream OCD).
struct ParamLinkRow {
    // A null downCaption (the OCD row) means the row is left out of the downstream group and its
    // downstream caption is never translated.
    const char* upCaption;
    const char* upValue;
    const char* downCaption;
    const char* downValue;
    const char* text;
};
// PrepareReport reads exactly seven rows from here and downstream values only for the first six,
// so this order and count must stay.
constexpr ParamLinkRow kLinkRows[] = {
    {"lbl_los", "lbl_los_up", "lblr_line_los_down", "lbl_los_down",
     QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "信号丢失：")},
    {"lbl_NCD", "lbl_NCD_up", "lblr_line_NCD_down", "lbl_NCD_down",
     QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "NCD误码：")},
    {"lbl_CRC", "lbl_CRC_up", "Label26", "lbl_CRC_down",
     QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "CRC误码：")},
    {"lbl_SEF", "lbl_SEF_up", "lblr_line_bit_Errors_down", "lbl_SEF_down",
     QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "严重错误帧：")},
    {"lbl_HEC", "lbl_HEC_up", "lblr_line_HEC_down", "lbl_HEC_down",
     QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "HEC误码：")},
    {"lbl_RS", "lbl_RS_up", "Label28", "lbl_RS_down",
     QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "RS误码：")},
    {"lbl_OCD", "lbl_OCD_up", nullptr, nullptr, QT_TRANSLATE_NOOP("TDetail_QV4740_ParamFrm", "OCD误码：")},
};

// One hook for the whole process, shared by every instance; while it is empty the adsl default
// dialog is used.
TDetail_QV4740_ParamFrm::SaveNameAsker& paramSaveNameAsker()
{
    static TDetail_QV4740_ParamFrm::SaveNameAsker asker;
    return asker;
}

// Same pattern for the printer: empty means adsl::DefaultChartPrinter.
TDetail_QV4740_ParamFrm::PrinterFactory& paramPrinterFactory()
{
    static TDetail_QV4740_ParamFrm::PrinterFactory factory;
    return factory;
}

// Each chart gets two fast-line series and horizontal panning without zoom; TChartGraph takes the
// chart over in FormCreate.
qv::Chart* makeChart(QWidget* parent, const char* name)
{
    auto* chart = new qv::Chart(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setLegendVisible(false);
    chart->setBackgroundColour(kSkyBlue);
    chart->setZoomEnabled(false);
    chart->setHorizontalPanning(true);
    chart->addSeries(qv::SeriesKind::FastLine);
    chart->addSeries(qv::SeriesKind::FastLine);
    return chart;
}

} // namespace

// Passing an empty function restores the default dialog.
void TDetail_QV4740_ParamFrm::setSaveNameAsker(SaveNameAsker asker)
{
    paramSaveNameAsker() = std::move(asker);
}

void TDetail_QV4740_ParamFrm::setPrinterFactory(PrinterFactory factory)
{
    paramPrinterFactory() = std::move(factory);
}

TDetail_QV4740_ParamFrm::TDetail_QV4740_ParamFrm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV4740_ParamFrm"));
    SetClientSize(kClientWidth, kClientHeight);
    // Loaded before any results are shown, since ShowResults indexes il_result by verdict.
    il_result = adsl_detail::VerdictPictures();

    auto* settings = new QGroupBox(Panel1);
    settings->setObjectName(QStringLiteral("grp_settings"));
    buildSettings(settings);
    PanelLayout()->addWidget(settings);
    auto* results = new QGroupBox(Panel1);
    results->setObjectName(QStringLiteral("grp_results"));
    buildResults(results);
    // Stretch factor 1 gives the results group the remaining height.
    PanelLayout()->addWidget(results, 1);
    // Must come after both build steps: retranslateUi finds the labels, groups and charts by name
    // and dereferences them without checks.
    retranslateUi();
    // Last, because it wraps Chart_Bits and Chart_snr, which buildCharts creates.
    FormCreate();
}

TDetail_QV4740_ParamFrm::~TDetail_QV4740_ParamFrm() = default;

// Returns null for an unknown name; the callers in this file dereference it, so each name passed
// here must have been created.
QLabel* TDetail_QV4740_ParamFrm::label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

// Unlike label(), an unknown name is skipped quietly, which suits names coming from the rules
// tables.
void TDetail_QV4740_ParamFrm::setLabel(const QString& name, const QString& text)
{
    if (QLabel* l = findChild<QLabel*>(name))
        l->setText(text);
}

void TDetail_QV4740_ParamFrm::buildSettings(QGroupBox* box)
{
    auto* column = new QVBoxLayout(box);
    auto* pairs = new QGridLayout;
    // Three pairs per row: entry i goes to row i/3, caption in column (i%3)*2 and value just right
    // of it, so i = 4 lands in row 1, columns 2 and 3.
    for (int i = 0; i < 6; ++i) {
        pairs->addWidget(MakeNamedLabel(box, kSettingCaptions[i].name), i / 3, (i % 3) * 2, Qt::AlignRight);
        pairs->addWidget(MakeNamedLabel(box, kSettingValues[i]), i / 3, (i % 3) * 2 + 1);
    }
    column->addLayout(pairs);
    auto* panel = new QGridLayout;
    panel->addWidget(MakeNamedLabel(box, "lblc_thresholds"), 0, 0);
    panel->addWidget(MakeNamedLabel(box, "lblc_threshold_up"), 1, 0);
    panel->addWidget(MakeNamedLabel(box, "lblc_threshold_down"), 2, 0);
    // Column 0 holds the row captions, so threshold columns start at 1; rows 1 and 2 take the
    // upstream and downstream range labels.
    int col = 1;
    for (const ThresholdColumn& c : kThresholdColumns) {
        panel->addWidget(MakeNamedLabel(box, c.name), 0, col);
        for (int dir = 0; dir < 2; ++dir)
            panel->addWidget(MakeNamedLabel(box, adsl::kQuantities[c.quantity].rangeLabel[dir]), 1 + dir,
                             col);
        ++col;
    }
    column->addLayout(panel);
}

void TDetail_QV4740_ParamFrm::buildResults(QGroupBox* box)
{
    auto* column = new QVBoxLayout(box);
    PageControl1 = new QTabWidget(box);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    column->addWidget(PageControl1);

    // Basic state.
    auto* basic = new QWidget(PageControl1);
    basic->setObjectName(QStringLiteral("Tab_line_basic_analysis"));
    auto* basicGrid = new QGridLayout(basic);
    const char* basicNames[][2] = {{"lblc_line_mode", "lbl_line_mode"},
                                   {"lblc_line_channels", "lbl_line_channels"},
                                   {"lblc_line_status", "lbl_line_status"}};
    for (int i = 0; i < 3; ++i) {
        basicGrid->addWidget(MakeNamedLabel(basic, basicNames[i][0]), i, 0, Qt::AlignRight);
        basicGrid->addWidget(MakeNamedLabel(basic, basicNames[i][1]), i, 1);
    }
    basicGrid->setRowStretch(3, 1);
    PageControl1->addTab(basic, QString());

    // Transmission values with their verdict pictures.
    auto* trans = new QWidget(PageControl1);
    trans->setObjectName(QStringLiteral("TabSheet1"));
    auto* transGrid = new QGridLayout(trans);
    transGrid->addWidget(MakeNamedLabel(trans, "lblc_trans_up"), 0, 1);
    transGrid->addWidget(MakeNamedLabel(trans, "lblc_trans_down"), 0, 3);
    int row = 1;
    for (const ThresholdColumn& r : kParamTransRows) {
        transGrid->addWidget(MakeNamedLabel(trans, r.name), row, 0);
        for (int dir = 0; dir < 2; ++dir) {
            // The capacity row has no quantity, so it takes its value names from kCapacityLabels
            // and gets no verdict picture.
            const char* value =
                r.quantity < 0 ? adsl::kCapacityLabels[dir] : adsl::kQuantities[r.quantity].valueLabel[dir];
            transGrid->addWidget(MakeNamedLabel(trans, value), row, 1 + 2 * dir);
            if (r.quantity >= 0) {
                QLabel* image = MakeNamedLabel(trans, adsl::kQuantities[r.quantity].image[dir]);
                image->setFixedSize(16, 16);
                transGrid->addWidget(image, row, 2 + 2 * dir);
            }
        }
        ++row;
    }
    transGrid->setRowStretch(row, 1);
    transGrid->setColumnStretch(5, 1); // each picture beside its value
    PageControl1->addTab(trans, QString());

    // Link counters.
    auto* link = new QWidget(PageControl1);
    link->setObjectName(QStringLiteral("Tab_link_analysis"));
    auto* linkColumn = new QVBoxLayout(link);
    for (int dir = 0; dir < 2; ++dir) {
        auto* group = new QGroupBox(link);
        group->setObjectName(dir == 0 ? QStringLiteral("grp_link_up") : QStringLiteral("grp_link_down"));
        auto* grid = new QGridLayout(group);
        int cell = 0;
        for (const ParamLinkRow& r : kLinkRows) {
            const char* caption = dir == 0 ? r.upCaption : r.downCaption;
            // Skipped rows leave no gap, so the downstream group packs six cells; cell 6 of the
            // upstream group falls in row 2, column 0.
            if (!caption)
                continue;
            QLabel* value = MakeNamedLabel(group, dir == 0 ? r.upValue : r.downValue);
            // Counters read 0 until a connected record replaces them.
            value->setText(QStringLiteral("0"));
            grid->addWidget(MakeNamedLabel(group, caption), cell / 3, (cell % 3) * 2, Qt::AlignRight);
            grid->addWidget(value, cell / 3, (cell % 3) * 2 + 1);
            ++cell;
        }
        linkColumn->addWidget(group);
    }
    linkColumn->addStretch(1);
    PageControl1->addTab(link, QString());

    // Threshold-alarm counts.
    auto* alarms = new QWidget(PageControl1);
    alarms->setObjectName(QStringLiteral("Tab_alarm_analysis"));
    auto* alarmGrid = new QGridLayout(alarms);
    alarmGrid->addWidget(MakeNamedLabel(alarms, "lblc_alarm_up"), 0, 1);
    alarmGrid->addWidget(MakeNamedLabel(alarms, "lblc_alarm_down"), 0, 2);
    row = 1;
    for (const ThresholdColumn& r : kParamAlarmRows) {
        alarmGrid->addWidget(MakeNamedLabel(alarms, r.name), row, 0);
        for (int dir = 0; dir < 2; ++dir) {
            QLabel* count = MakeNamedLabel(alarms, adsl::kQuantities[r.quantity].countLabel[dir]);
            count->setText(QStringLiteral("0"));
            alarmGrid->addWidget(count, row, 1 + dir);
        }
        ++row;
    }
    alarmGrid->setRowStretch(row, 1);
    alarmGrid->setColumnStretch(3, 1);
    PageControl1->addTab(alarms, QString());

    // The chart sheet becomes tab 4, matching the tab texts set in retranslateUi.
    PageControl1->addTab(buildCharts(), QString());
}

QWidget* TDetail_QV4740_ParamFrm::buildCharts()
{
    auto* sheet = new QWidget(PageControl1);
    sheet->setObjectName(QStringLiteral("Tab_trans_analysis"));
    auto* column = new QVBoxLayout(sheet);
    pgc_graph = new QTabWidget(sheet);
    pgc_graph->setObjectName(QStringLiteral("pgc_graph"));
    column->addWidget(pgc_graph, 1);
    // The chart pointer is taken by reference so that the member passed in is assigned.
    const auto page = [this](const char* name, qv::Chart*& chart, const char* chartName) {
        auto* w = new QWidget(pgc_graph);
        w->setObjectName(QString::fromLatin1(name));
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        chart = makeChart(w, chartName);
        layout->addWidget(chart);
        pgc_graph->addTab(w, QString());
    };
    // SNR is added first and bits second; activeGraph and activeChart depend on index 0 meaning
    // SNR.
    page("Tab_SNR_graph", Chart_snr, "Chart_snr");
    page("tab_g_bit", Chart_Bits, "Chart_Bits");

    auto* bar = new QHBoxLayout;
    UpDownPrev = new QToolButton(sheet);
    UpDownPrev->setObjectName(QStringLiteral("UpDownPrev"));
    UpDownPrev->setArrowType(Qt::LeftArrow);
    UpDownNext = new QToolButton(sheet);
    UpDownNext->setObjectName(QStringLiteral("UpDownNext"));
    UpDownNext->setArrowType(Qt::RightArrow);
    bar->addWidget(UpDownPrev);
    bar->addWidget(UpDownNext);
    for (const char* name : {"lbl_tone", "lbl_tone_value", "lblDB"})
        bar->addWidget(MakeNamedLabel(sheet, name));
    bar->addStretch(1);
    btn_save_graph = new QPushButton(sheet);
    btn_save_graph->setObjectName(QStringLiteral("btn_save_graph"));
    btn_print = new QPushButton(sheet);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    btn_all = new QPushButton(sheet);
    btn_all->setObjectName(QStringLiteral("btn_all"));
    for (QPushButton* b : {btn_save_graph, btn_print, btn_all})
        bar->addWidget(b);
    column->addLayout(bar);

    connect(UpDownPrev, &QToolButton::clicked, this, [this] { UpDownClick(false); });
    connect(UpDownNext, &QToolButton::clicked, this, [this] { UpDownClick(true); });
    connect(btn_all, &QPushButton::clicked, this, &TDetail_QV4740_ParamFrm::btn_allClick);
    connect(btn_print, &QPushButton::clicked, this, &TDetail_QV4740_ParamFrm::Btn_printClick);
    connect(btn_save_graph, &QPushButton::clicked, this, &TDetail_QV4740_ParamFrm::Btn_save_graphClick);
    // Index 0 is the SNR tab; any other index is treated as the bit tab.
    connect(pgc_graph, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            Tab_SNR_graphShow();
        else
            tab_g_bitShow();
    });
    for (qv::Chart* chart : {Chart_snr, Chart_Bits}) {
        // Both charts share one handler, which moves the cursor of the current tab's graph rather
        // than the sender's.
        connect(chart, &qv::Chart::mouseMoved, this, &TDetail_QV4740_ParamFrm::Chart_SNRMouseMove);
        connect(chart, &qv::Chart::mousePressed, this,
                [this, chart](Qt::MouseButton button, QPoint) { Chart_BitsMouseDown(button, chart); });
        connect(chart, &qv::Chart::mouseReleased, this,
                [this, chart](Qt::MouseButton button, QPoint) { Chart_BitsMouseUp(button, chart); });
        // Every scroll request on either chart passes through Chart_SNRAllowScroll, which can
        // refuse it.
        chart->setAllowScroll([this](qv::ChartAxis&, double newMin, double newMax) {
            return Chart_SNRAllowScroll(newMin, newMax);
        });
    }
    return sheet;
}

void TDetail_QV4740_ParamFrm::retranslateUi()
{
    findChild<QGroupBox*>(QStringLiteral("grp_settings"))->setTitle(tr("设置信息"));
    findChild<QGroupBox*>(QStringLiteral("grp_results"))->setTitle(tr("结果信息"));
    for (const ParamCaption& c : kSettingCaptions)
        label(c.name)->setText(ParamT(c.text));
    label("lblc_thresholds")->setText(tr("告警门限"));
    for (const char* name : {"lblc_threshold_up", "lblc_trans_up", "lblc_alarm_up"})
        label(name)->setText(tr("上行"));
    for (const char* name : {"lblc_threshold_down", "lblc_trans_down", "lblc_alarm_down"})
        label(name)->setText(tr("下行"));
    for (const ThresholdColumn& c : kThresholdColumns)
        label(c.name)->setText(ParamT(c.text));
    for (const ThresholdColumn& c : kParamTransRows)
        label(c.name)->setText(ParamT(c.text));
    for (const ThresholdColumn& c : kParamAlarmRows)
        label(c.name)->setText(ParamT(c.text));
    label("lblc_line_mode")->setText(tr("调制方式："));
    label("lblc_line_channels")->setText(tr("测试通道："));
    label("lblc_line_status")->setText(tr("连接状态："));
    findChild<QGroupBox*>(QStringLiteral("grp_link_up"))->setTitle(tr("上行"));
    findChild<QGroupBox*>(QStringLiteral("grp_link_down"))->setTitle(tr("下行"));
    for (const ParamLinkRow& r : kLinkRows) {
        label(r.upCaption)->setText(ParamT(r.text));
        if (r.downCaption)
            label(r.downCaption)->setText(ParamT(r.text));
    }
    PageControl1->setTabText(0, tr("线路基本分析"));
    PageControl1->setTabText(1, tr("传输参数分析"));
    PageControl1->setTabText(2, tr("链路参数统计"));
    PageControl1->setTabText(3, tr("门限告警分析"));
    PageControl1->setTabText(4, tr("子信道图"));
    const QString snrTitle = tr("子信道SNR图");
    const QString bitTitle = tr("子信道比特图");
    pgc_graph->setTabText(0, snrTitle);
    pgc_graph->setTabText(1, bitTitle);
    // The chart titles equal the tab texts; Btn_save_graphClick builds the proposed file name from
    // the chart title.
    Chart_snr->setTitle(snrTitle);
    Chart_Bits->setTitle(bitTitle);
    for (qv::Chart* chart : {Chart_snr, Chart_Bits})
        chart->bottomAxis().setTitle(tr("子信道号"));
    Chart_snr->leftAxis().setTitle(QStringLiteral("dB"));
    Chart_Bits->leftAxis().setTitle(QStringLiteral("bit"));
    btn_save_graph->setText(tr("保存(&S)"));
    btn_print->setText(tr("打印(&P)"));
    btn_all->setText(tr("全貌(&Q)"));
    // Placeholder texts; ShowCursor replaces both once the cursor moves.
    label("lbl_tone")->setText(tr("子信道号[512]："));
    label("lbl_tone_value")->setText(tr("信道值"));
    label("lblDB")->setText(QStringLiteral("dB"));
}

void TDetail_QV4740_ParamFrm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        RelabelLinkRows(); // the QV4740A's captions follow the language too
        // shown_ is set only by ShowData, so before a record is loaded there is nothing to refill;
        // SetViewCaption is needed because retranslateUi always writes the "(&Q)" caption on
        // btn_all, whatever the zoom state.
        if (shown_) {
            ShowSettings();
            ShowResults();
            SetViewCaption();
        }
    }
}

void TDetail_QV4740_ParamFrm::FormCreate()
{
    bitGraph_ = std::make_unique<TChartGraph>(Chart_Bits);
    snrGraph_ = std::make_unique<TChartGraph>(Chart_snr);
    // On failure the message is shown and construction goes on; machineType_ keeps the value it
    // already had.
    try {
        machineType_ = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    // The design shows the bit sheet.
    {
        // The blocker keeps currentChanged from running tab_g_bitShow here, so the next lines hide
        // lblDB directly.
        const QSignalBlocker quiet(pgc_graph);
        pgc_graph->setCurrentIndex(1);
    }
    label("lblDB")->setVisible(false);
    RelabelLinkRows();
}

void TDetail_QV4740_ParamFrm::RelabelLinkRows()
{
    // Only the QV4740A model gets the relabelling; for others the table captions stay.
    if (!isQV4740A())
        return;
    // The QV4740A counts FEC, OCD, HEC and (downstream) CRC in the rows of the others.
    for (const adsl::Relabel& r : adsl::kQV4740ARelabel) {
        QLabel* l = label(r.label);
        // A resource number of 0 hides the label; any other number replaces its text with that
        // resource string.
        if (r.resource == 0)
            l->setVisible(false);
        else
            l->setText(qv::ResString(r.resource));
    }
    label("lbl_SEF")->setFixedWidth(60);
    label("lblr_line_bit_Errors_down")->setFixedWidth(60);
}

void TDetail_QV4740_ParamFrm::SetDetailCaption()
{
    TfrmDetailTemplate::SetDetailCaption();
    // setLabel skips any name from ZeroTexts that is not found on this form.
    for (const adsl::LabelText& t : adsl::ZeroTexts())
        setLabel(t.name, t.text);
}

void TDetail_QV4740_ParamFrm::ShowData()
{
    // The QV4740A check comes first; a machine type that is neither QV4740 nor its twin leaves a
    // default-constructed view.
    if (isQV4740A())
        view_ = adsl::FromQV4740A(TStr_4740A_result);
    else if (machineType_ == adsl::kQV4740 || machineType_ == adsl::kQV4740Twin)
        view_ = adsl::FromQV4740(TStr_4740_result);
    else
        view_ = {};
    ShowSettings();
    ShowResults();
    ShowCharts();
    // Marks that view_ now holds data, which enables the language-change refill.
    shown_ = true;
}

void TDetail_QV4740_ParamFrm::ShowSettings()
{
    setLabel(QStringLiteral("lbl_start_time"), TPublicInfo.start_time);
    setLabel(QStringLiteral("lbl_stop_time"), TPublicInfo.stop_time);
    setLabel(QStringLiteral("lbl_test_seconds"), TPublicInfo.test_duration);
    setLabel(QStringLiteral("lbl_Record_Name"), TPublicInfo.record_name);
    setLabel(QStringLiteral("lbl_function_type"), view_.function);
    // Without a standard the label keeps whatever text it already had.
    if (view_.standard)
        setLabel(QStringLiteral("lbl_adsl_stand"), *view_.standard);
    // Entries are laid out quantity by quantity, up then down: i = 5 is quantity 2, downstream,
    // with its text at view_.ranges[5].
    for (int i = 0; i < adsl::kCheckCount; ++i)
        setLabel(QString::fromLatin1(adsl::kQuantities[i / 2].rangeLabel[i % 2]),
                 view_.ranges[std::size_t(i)]);
    StepProgress(30);
}

void TDetail_QV4740_ParamFrm::ShowResults()
{
    if (view_.mode)
        setLabel(QStringLiteral("lbl_line_mode"), *view_.mode);
    if (view_.channels)
        setLabel(QStringLiteral("lbl_line_channels"), *view_.channels);
    if (view_.status)
        setLabel(QStringLiteral("lbl_line_status"), *view_.status);
    StepProgress(35);
    // For an unconnected line the values, pictures, alarm counts, capacity and counters are left
    // as they are.
    if (!view_.connected)
        return;
    for (int i = 0; i < adsl::kCheckCount; ++i) {
        const adsl::QuantityDef& q = adsl::kQuantities[i / 2];
        QLabel* value = label(q.valueLabel[i % 2]);
        value->setText(view_.values[std::size_t(i)]);
        const adsl::Verdict verdict = view_.verdicts[std::size_t(i)];
        QLabel* image = label(q.image[i % 2]);
        image->setPixmap(il_result[verdict]);
        // Stored so that pictureOf can later tell which picture the label shows.
        image->setProperty("picture", int(verdict));
        // A value outside its threshold is drawn in red.
        if (verdict == adsl::kOutside) {
            QPalette p = value->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            value->setPalette(p);
        }
        label(q.countLabel[i % 2])->setText(view_.alarmCounts[std::size_t(i)]);
    }
    for (int dir = 0; dir < 2; ++dir)
        label(adsl::kCapacityLabels[dir])->setText(view_.capacity[std::size_t(dir)]);
    // Writes the verdicts back into the record structure that matches the model.
    if (isQV4740A())
        adsl::StoreVerdicts(view_, QV4740AVerdicts);
    else
        adsl::StoreVerdicts(view_, TStr_4740_result);
    StepProgress(45);
    for (const adsl::LabelText& t : view_.counters)
        setLabel(t.name, t.text);
    StepProgress(50);
}

void TDetail_QV4740_ParamFrm::ShowCharts()
{
    bitGraph_->LoadTones(view_.bitText, view_.wide, 2);
    StepProgress(55);
    snrGraph_->LoadTones(view_.snrText, view_.wide, 0);
    StepProgress(65);
    bitGraph_->Draw();
    StepProgress(80);
    snrGraph_->Draw();
    StepProgress(95);
    upDownMax_ = view_.toneMaximum;
    // Keeps the position inside the new range: a previous position of 400 with a new maximum of
    // 255 becomes 255.
    upDownPosition_ = std::min(upDownPosition_, upDownMax_);
    SetViewCaption();
    StepProgress(101);
}

// Returns -1 for a label that has never had a verdict picture set.
int TDetail_QV4740_ParamFrm::pictureOf(const QLabel* image)
{
    const QVariant v = image->property("picture");
    return v.isValid() ? v.toInt() : -1;
}

TChartGraph* TDetail_QV4740_ParamFrm::activeGraph() const
{
    return pgc_graph->currentIndex() == 0 ? snrGraph_.get() : bitGraph_.get();
}

qv::Chart* TDetail_QV4740_ParamFrm::activeChart() const
{
    return pgc_graph->currentIndex() == 0 ? Chart_snr : Chart_Bits;
}

// The tone label gets a resource caption with the tone in brackets, and the position counter
// follows the cursor's tone, truncated to an integer.
void TDetail_QV4740_ParamFrm::ShowCursor()
{
    const TCursorPoint p = activeGraph()->GetCursorPoint();
    label("lbl_tone")
        ->setText(qv::ResString(64830) + u'[' + adsl::GeneralFloat(p.Tone) + QStringLiteral("]:"));
    label("lbl_tone_value")->setText(adsl::GeneralFloat(p.Value));
    upDownPosition_ = int(p.Tone);
}

// Only the horizontal pixel position is passed; the graph finds the tone under it.
void TDetail_QV4740_ParamFrm::Chart_SNRMouseMove(QPoint pos)
{
    activeGraph()->CursorAt(pos.x());
    ShowCursor();
}

// Moves one tone per click, forward for Next and back for Prev.
void TDetail_QV4740_ParamFrm::UpDownClick(bool next)
{
    activeGraph()->StepCursor(next ? 1 : -1);
    ShowCursor();
}

void TDetail_QV4740_ParamFrm::Chart_BitsMouseDown(Qt::MouseButton button, qv::Chart* chart)
{
    // While the right button is held, the horizontal-resize cursor is shown; Chart_BitsMouseUp
    // restores it.
    if (button == Qt::RightButton)
        chart->viewport()->setCursor(Qt::SizeHorCursor);
}

void TDetail_QV4740_ParamFrm::Chart_BitsMouseUp(Qt::MouseButton button, qv::Chart* chart)
{
    if (button == Qt::RightButton)
        chart->viewport()->unsetCursor();
}

// Refuses a scroll that would pass the graph's axis end or start below -1: with AxisEnd 255, the
// range [-1, 255] is allowed and [-2, 254] refused.
bool TDetail_QV4740_ParamFrm::Chart_SNRAllowScroll(double newMin, double newMax) const
{
    return newMax <= activeGraph()->AxisEnd() && newMin >= -1;
}

void TDetail_QV4740_ParamFrm::SetViewCaption()
{
    // The caption reflects the current graph's zoom state: one resource with "(&B)" in full view,
    // another with "(&Q)" otherwise.
    btn_all->setText(activeGraph()->FullView() ? qv::ResString(64829) + QStringLiteral("(&B)")
                                               : qv::ResString(64828) + QStringLiteral("(&Q)"));
}

void TDetail_QV4740_ParamFrm::btn_allClick()
{
    TChartGraph* graph = activeGraph();
    // Toggles between full view and zoom for the current tab's graph only; the other graph keeps
    // its own state.
    graph->SetZoom(!graph->FullView());
    SetViewCaption();
}

void TDetail_QV4740_ParamFrm::Tab_SNR_graphShow()
{
    SetViewCaption();
    // The dB unit applies only to SNR values, so it is shown on the SNR tab and hidden on the bit
    // tab.
    label("lblDB")->setVisible(true);
}

void TDetail_QV4740_ParamFrm::tab_g_bitShow()
{
    SetViewCaption();
    label("lblDB")->setVisible(false);
}

void TDetail_QV4740_ParamFrm::Btn_printClick()
{
    const QString question = PascalFormat(qv::ResString(65183), {qv::ResString(65152)});
    // Cancel in the confirmation stops the print.
    if (ShowMessageBox(question, qv::ResString(65153), 33) == qv::IdCancel)
        return;
    // The test hook, when set, replaces the default printer.
    std::unique_ptr<QPrinter> printer =
        paramPrinterFactory() ? paramPrinterFactory()() : adsl::DefaultChartPrinter();
    // A null printer and a failed print both end in the same error message.
    if (!printer || !qv::printChart(*activeChart(), *printer))
        ShowMessageBox(qv::ResString(65110), qv::ResString(65153), 65);
}

void TDetail_QV4740_ParamFrm::Btn_save_graphClick()
{
    qv::Chart* chart = activeChart();
    const QString proposed =
        adsl::ProposedSaveName(TPublicInfo.model_name, TPublicInfo.Bianh, chart->title(), saveFilterIndex);
    const QString path = paramSaveNameAsker() ? paramSaveNameAsker()(this, proposed, saveFilterIndex)
                                              : adsl::AskChartSaveName(this, proposed, saveFilterIndex);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    // The path decides the format: a bitmap or a metafile.
    const bool saved = adsl::SavesAsBitmap(path) ? qv::saveChartBitmap(*chart, path, &error)
                                                 : qv::saveChartMetafile(*chart, path, &error);
    if (!saved)
        qv::showMessage({tr("Не удалось сохранить файл: %1").arg(error), windowTitle(), qv::MsgIcon::Error,
                         qv::MsgButtons::Ok});
}

void TDetail_QV4740_ParamFrm::PrepareReport()
{
    TfrmDetailTemplate::PrepareReport();
    // The base report is always prepared; the link and alarm texts are added only for a plain
    // QV4740 or its twin.
    if (isQV4740A() || !(machineType_ == adsl::kQV4740 || machineType_ == adsl::kQV4740Twin))
        return;
    adsl::ReportInput in;
    // Row r places its upstream value at 2r and its downstream value at 2r+1, so row 3 fills slots
    // 6 and 7; the OCD row (6) leaves slot 13 at its default.
    for (std::size_t row = 0; row < 7; ++row) {
        const ParamLinkRow& r = kLinkRows[row];
        in.linkCaptions[row] = label(r.upCaption)->text();
        in.linkValues[2 * row] = label(r.upValue)->text();
        if (row < 6)
            in.linkValues[2 * row + 1] = label(r.downValue)->text();
    }
    // The five alarm rows follow the same layout: up count at 2r, down count at 2r+1.
    for (std::size_t row = 0; row < 5; ++row) {
        const ThresholdColumn& r = kParamAlarmRows[row];
        in.alarmCaptions[row] = label(r.name)->text();
        in.alarmCounts[2 * row] = label(adsl::kQuantities[r.quantity].countLabel[0])->text();
        in.alarmCounts[2 * row + 1] = label(adsl::kQuantities[r.quantity].countLabel[1])->text();
    }
    const auto texts = adsl::ReportTexts(in);
    // Copied by index, so TShareData.texts must have at least as many entries as ReportTexts
    // returns.
    for (std::size_t i = 0; i < texts.size(); ++i)
        TShareData.texts[i] = texts[i];
}
