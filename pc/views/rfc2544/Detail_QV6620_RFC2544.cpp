/*
 * Builds and fills the RFC 2544 detail window of a QV6620 record. It has four tabs: throughput,
 * frame loss (with one inner tab per standard frame size), latency and back-to-back. Each tab
 * holds a settings box of caption/value label pairs and a results box with a list beside a chart.
 * The constructor builds the widgets, retranslateUi gives them their default captions, and
 * FormCreate reads the record and hides the tabs and labels it does not use. ShowData fills the
 * labels, lists and charts from what the rfc2544 functions compute from that record. The results
 * are refilled on a unit change and, once filled, on a language change; PrepareReport saves the
 * charts the record asks for as BMP pictures.
 */
#include "Detail_QV6620_RFC2544.h"

#include "chart.h"
#include "named_label.h"
#include "picture_folder.h"
#include "res_strings.h"
#include "rfc2544_results.h"
#include "u_display_records.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

// Unit index of the throughput results, kept at file scope; ShowResults overwrites it only when
// the result tables report a non-negative unit, otherwise the earlier value stays.
std::int32_t ThroughputUnit = 0;

namespace {

// Translation context for the caption tables, whose texts QT_TRANSLATE_NOOP only marks;
// retranslateUi passes this context to QCoreApplication::translate at run time.
constexpr const char* kRfc2544Context = "TDetail_QV6620_RFC2544Frm";

// A caption label and its value label on a settings pane; hidden pairs show
// only when the record asks for them.
struct PairDef {
    // The tab the pair sits on, in buildPage's numbering. Labels are later looked up by object
    // name, so each caption and value name has to be unique across the table.
    int page; // 1..4
    const char* caption;
    const char* text;
    const char* value;
    // Hidden pairs still take a grid cell in buildPage, so they keep their place if ShowSettings
    // later makes them visible.
    bool hidden;
};

// Within a page, table order is grid order: buildPage puts three pairs on each row.
constexpr PairDef kPairs[] = {
    {1, "lbl_iRecordName1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "记录名称："), "lbl_RecordName1",
     false},
    {1, "lbl_iFunctionType1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "功能类型："),
     "lbl_FunctionType1", false},
    {1, "lbl_iStartTime1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "开始时间："), "lbl_StartTime1",
     false},
    {1, "lbl_iStopTime1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "结束时间："), "lbl_StopTime1",
     false},
    {1, "lbl_iTotalTime1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试时长："), "lbl_TotalTime1",
     false},
    {1, "lbl_iLayer1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试层："), "lbl_Layer1", false},
    {1, "lbl_iFrameLength1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "帧长："), "lbl_FrameLength1",
     false},
    {1, "lbl_iDuration1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "持续时间："), "lbl_Duration1",
     false},
    {1, "lbl_fMaxDataRate", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "最大速率："), "lbl_MaxDataRate1",
     false},
    {1, "lbl_wSingleRate1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "帧速率："), "lbl_SingleRate1",
     true},
    {1, "lbl_iDestAddr1", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "目的地址： "), "lbl_DestAddr1",
     true},
    {2, "lbl_iRecordName2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "记录名称："), "lbl_RecordName2",
     false},
    {2, "lbl_iFunctionType2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "功能类型："),
     "lbl_FunctionType2", false},
    {2, "lbl_iStartTime2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "开始时间："), "lbl_StartTime2",
     false},
    {2, "lbl_iStopTime2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "结束时间："), "lbl_StopTime2",
     false},
    {2, "lbl_iTotalTime2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试时长："), "lbl_TotalTime2",
     false},
    {2, "lbl_iLayer2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试层："), "lbl_Layer2", false},
    {2, "lbl_iFrameLength2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "帧长："), "lbl_FrameLength2",
     false},
    {2, "lbl_iDuration2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "持续时间："), "lbl_Duration2",
     false},
    {2, "Label15", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "最大速率："), "lbl_MaxDataRate2", false},
    {2, "lbl_wSingleRate2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "帧速率："), "lbl_SingleRate2",
     true},
    {2, "lbl_iStep2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "步长(%)："), "lbl_Step2", false},
    {2, "lbl_iDestAddr2", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "目的地址： "), "lbl_DestAddr2",
     true},
    {3, "lbl_iRecordName3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "记录名称："), "lbl_RecordName3",
     false},
    {3, "lbl_iFunctionType3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "功能类型："),
     "lbl_FunctionType3", false},
    {3, "lbl_iStartTime3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "开始时间："), "lbl_StartTime3",
     false},
    {3, "lbl_iStopTime3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "结束时间："), "lbl_StopTime3",
     false},
    {3, "lbl_iTotalTime3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试时长："), "lbl_TotalTime3",
     false},
    {3, "lbl_iLayer3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试层："), "lbl_Layer3", false},
    {3, "lbl_iFrameLength3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "帧长："), "lbl_FrameLength3",
     false},
    {3, "lbl_iIterations3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "重复次数："), "lbl_Iterations3",
     false},
    {3, "lbl_iStreamUtil", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "流量利用率："), "lbl_StreamUtil3",
     false},
    {3, "lbl_iDestAddr3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "目的地址： "), "lbl_DestAddr3",
     true},
    {4, "lbl_iRecordName4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "记录名称："), "lbl_RecordName4",
     false},
    {4, "lbl_iFunctionType4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "功能类型："),
     "lbl_FunctionType4", false},
    {4, "lbl_iStartTime4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "开始时间："), "lbl_StartTime4",
     false},
    {4, "lbl_iStopTime4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "结束时间："), "lbl_StopTime4",
     false},
    {4, "lbl_iTotalTime4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试时长："), "lbl_TotalTime4",
     false},
    {4, "lbl_iLayer4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "测试层："), "lbl_Layer4", false},
    {4, "lbl_iFrameLength4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "帧长："), "lbl_FrameLength4",
     false},
    {4, "lbl_iMaxFrameRate4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "最大速率："),
     "lbl_MaxFrameRate4", false},
    {4, "lbl_iIterations4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "重复次数："), "lbl_Iterations4",
     false},
    {4, "Label3", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "突发时间："), "lbl_iDuration4", false},
    {4, "lbl_iDestAddr4", QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "目的地址： "), "lbl_DestAddr4",
     true},
};

// Object names of the outer tabs, indexed by page - 1.
constexpr const char* kPageNames[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
// Chart names in charts_ order: 0 is throughput, 1 to kSizeCount are the frame-loss charts, then
// latency (kLatencyChart) and back-to-back (10).
constexpr const char* kChartNames[] = {"cht_throughput", "cht_64",      "cht_128",       "cht_256",
                                       "cht_512",        "cht_768",     "cht_1024",      "cht_1280",
                                       "cht_1518",       "cht_latency", "cht_BackToBack"};

// Series of a result chart, in this order: up points and line, down points
// and line, threshold points and line; the latency chart has minimum,
// maximum and average instead of up and down. Series 0 carries the hint.
constexpr int kUpPoint = 0, kUpLine = 1, kDownPoint = 2, kDownLine = 3, kThresholdPoint = 4, kThresholdLine = 5;
// The latency chart has its own eight series, so its indices differ from the six above.
constexpr int kMinPoint = 0, kMinLine = 1, kMaxPoint = 2, kMaxLine = 3, kAvgPoint = 4, kAvgLine = 5,
              kLatThresholdPoint = 6, kLatThresholdLine = 7;
constexpr int kLatencyChart = 9;

// Appends a point series and then a line series, so each call takes the next two series indices;
// points are 3×3 circles filled with `fill` and outlined with `line`.
void addPair(qv::Chart* chart, const QColor& line, const QColor& fill)
{
    qv::ChartSeries& points = chart->addSeries(qv::SeriesKind::Point);
    points.setColour(fill);
    points.setOutline(line);
    points.setPointStyle(qv::PointStyle::Circle, 3, 3);
    chart->addSeries(qv::SeriesKind::Line).setColour(line);
}

// The series' names, in the order above.
QStringList seriesNames(int index)
{
    // Throughput chart: six names, one per series rfc2544SetupChart adds for it.
    if (index == 0)
        return {"Seriespoint",  "Seriesline",     "Seriespoint10",
                "Seriesline10", "ThresholdPoint", "ThresholdLine"};
    // Latency chart: eight names, one for each of its four pairs.
    if (index == kLatencyChart)
        return {"SeriesMinPoint", "SeriesMinLine", "SeriesMaxPoint",  "SeriesMaxLine",
                "SeriesAvgPoint", "SeriesAvgLine", "ThresholdPoint9", "ThresholdLine9"};
    // The frame-loss charts are 1..8; the back-to-back chart takes 9 (and 19) after them.
    const QString n = QString::number(index < kLatencyChart ? index : 9);
    const QString t = QString::number(index);
    // Example: index 3 gives SeriesPoint3, SeriesLine3, SeriesPoint13, SeriesLine13,
    // ThresholdPoint3, ThresholdLine3; index 10 gives SeriesPoint9 and SeriesPoint19 but
    // ThresholdPoint10.
    return {"SeriesPoint" + n, "SeriesLine" + n,     "SeriesPoint1" + n,
            "SeriesLine1" + n, "ThresholdPoint" + t, "ThresholdLine" + t};
}

void rfc2544SetupChart(qv::Chart* chart, int index)
{
    chart->setLegendVisible(false);
    chart->setBackgroundColour(QColor(0xA6, 0xCA, 0xF0)); // sky blue
    chart->setBackWallColour(Qt::white);
    // Latency gets three pairs before the red threshold pair (eight series,
    // kMinPoint..kLatThresholdLine); every other chart gets two (six series,
    // kUpPoint..kThresholdLine).
    if (index == kLatencyChart) {
        addPair(chart, Qt::yellow, Qt::yellow);
        // Only the minimum points have an outline that differs from their fill.
        chart->series(kMinPoint).setOutline(Qt::red);
        addPair(chart, Qt::green, Qt::green);
        addPair(chart, Qt::blue, Qt::blue);
    } else {
        addPair(chart, Qt::green, Qt::green);
        addPair(chart, Qt::blue, Qt::blue);
    }
    addPair(chart, Qt::red, Qt::red);
    // The name list has exactly seriesCount entries, since the pair count above and seriesNames
    // branch on the same index cases.
    const QStringList names = seriesNames(index);
    for (int i = 0; i < chart->seriesCount(); ++i)
        chart->series(i).setName(names[i]);

    // Sizes, loads, rates and bursts start at 0 whatever the points.
    const auto fromZero = [](qv::ChartAxis& axis) {
        axis.setAutomaticMinimum(false);
        axis.setMinimum(0);
    };
    fromZero(chart->bottomAxis());
    // Frame-loss charts plot percentages on a fixed -2..102 range, so points at 0 and 100 are not
    // clipped at the edge; the latency chart keeps an automatic left axis.
    if (index >= 1 && index <= rfc2544::kSizeCount)
        chart->leftAxis().setMinMax(-2, 102);
    else if (index != kLatencyChart)
        fromZero(chart->leftAxis());
    // The latency chart holds still; the others zoom and pan.
    chart->setZoomEnabled(index != kLatencyChart);
    chart->setHorizontalPanning(index != kLatencyChart);
}

// Each string list becomes one top-level row, which the list owns through the parent constructor.
void setRows(QTreeWidget* list, const std::vector<QStringList>& rows)
{
    for (const QStringList& row : rows)
        new QTreeWidgetItem(list, row);
}

// Plots each value twice, once as a marker and once as a line vertex, each in its own series'
// colour; the two series are expected to be a pair from addPair.
void rfc2544AddPoints(qv::ChartSeries& points, qv::ChartSeries& line,
                      const std::vector<rfc2544::Point>& values)
{
    for (const rfc2544::Point& p : values) {
        points.addPoint(p.x, p.y, points.colour());
        line.addPoint(p.x, p.y, line.colour());
    }
}

// Empties every series so that a refill replaces the old points instead of adding to them.
void clearSeries(qv::Chart* chart)
{
    for (int i = 0; i < chart->seriesCount(); ++i)
        chart->series(i).clear();
}

// A width of 0 keeps the column's default width; with {0, 70, 90}, column 0 stays default and
// columns 1 and 2 get 70 and 90. With rightAligned, every header but the first is right-aligned,
// and ShowResults copies that alignment to the rows.
void setHeader(QTreeWidget* list, const QStringList& captions, std::initializer_list<int> widths,
               bool rightAligned)
{
    list->setHeaderLabels(captions);
    int column = 0;
    for (int width : widths) {
        if (width > 0)
            list->setColumnWidth(column, width);
        if (rightAligned && column > 0)
            list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        ++column;
    }
}

// A flat list: no root decoration, one row selectable at a time.
QTreeWidget* makeList(QWidget* parent, const QString& name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

TDetail_QV6620_RFC2544Frm::TDetail_QV6620_RFC2544Frm(QWidget* owner) : TfrmDetailTemplate(owner)
{
    setObjectName(QStringLiteral("Detail_QV6620_RFC2544Frm"));
    SetClientSize(kClientWidth, kClientHeight);

    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PanelLayout()->addWidget(PageControl1, 1);

    // Page k's boxes are stored at boxes_[2(k-1)] for settings and boxes_[2(k-1)+1] for results,
    // so page 3 uses 4 and 5. Tabs start with empty text; retranslateUi names them.
    for (int page = 1; page <= 4; ++page) {
        QGroupBox* settings = nullptr;
        QGroupBox* results = nullptr;
        QWidget* sheet = buildPage(page, settings, results);
        boxes_[std::size_t(page - 1) * 2] = settings;
        boxes_[std::size_t(page - 1) * 2 + 1] = results;
        PageControl1->addTab(sheet, QString());
    }
    // retranslateUi looks up every label, list and chart, so it can run only after all four pages
    // exist. FormCreate then reads the record and hides what the record does not use.
    retranslateUi();
    FormCreate();
}

QWidget* TDetail_QV6620_RFC2544Frm::buildPage(int page, QGroupBox*& settings, QGroupBox*& results)
{
    auto* sheet = new QWidget(PageControl1);
    sheet->setObjectName(QString::fromLatin1(kPageNames[page - 1]));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(2, 2, 2, 2);

    settings = new QGroupBox(sheet);
    auto* grid = new QGridLayout(settings);
    grid->setVerticalSpacing(1);
    int cell = 0;
    for (const PairDef& p : kPairs) {
        if (p.page != page)
            continue;
        QLabel* caption = MakeNamedLabel(settings, p.caption);
        QLabel* value = MakeNamedLabel(settings, p.value);
        // Hidden pairs still advance `cell`, so the grid positions are the same whether they show
        // or not.
        caption->setVisible(!p.hidden);
        value->setVisible(!p.hidden);
        // Three pairs per row, with the caption in an even column and its value in the next; cell
        // 4 lands on row 1, columns 2 and 3.
        const int row = cell / 3;
        const int col = (cell % 3) * 2;
        grid->addWidget(caption, row, col, Qt::AlignRight);
        grid->addWidget(value, row, col + 1);
        ++cell;
    }
    column->addWidget(settings);

    results = new QGroupBox(sheet);
    auto* body = new QVBoxLayout(results);
    // Puts a list beside a chart (stretch 2 to 3) in the given box layout and stores the chart at
    // charts_[chartIndex]. Every chart, not only throughput, sends its mouse moves to
    // cht_throughputMouseMove for the point hint.
    const auto listAndChart = [this](QWidget* parent, QLayout* into, const QString& listName,
                                     int chartIndex) {
        QTreeWidget* list = makeList(parent, listName);
        auto* chart = new qv::Chart(parent);
        chart->setObjectName(QString::fromLatin1(kChartNames[chartIndex]));
        rfc2544SetupChart(chart, chartIndex);
        connect(chart, &qv::Chart::mouseMoved, this,
                [this, chart](QPoint pos) { cht_throughputMouseMove(chart, pos); });
        charts_[std::size_t(chartIndex)] = chart;
        auto* row = new QHBoxLayout;
        row->addWidget(list, 2);
        row->addWidget(chart, 3);
        // Each call below passes a QVBoxLayout, so the cast to QBoxLayout holds.
        static_cast<QBoxLayout*>(into)->addLayout(row, 1);
        return list;
    };
    switch (page) {
    case 1: {
        Comb_UnitChange = new QComboBox(results);
        Comb_UnitChange->setObjectName(QStringLiteral("Comb_UnitChange"));
        Comb_UnitChange->addItems({QStringLiteral("FPS"), QStringLiteral("kbps"), QStringLiteral("Mbps")});
        body->addWidget(Comb_UnitChange, 0, Qt::AlignLeft);
        ListView1 = listAndChart(results, body, QStringLiteral("ListView1"), 0);
        // Each index change (0 FPS, 1 kbps, 2 Mbps, as added above) reruns ShowResults in that
        // unit.
        connect(Comb_UnitChange, &QComboBox::currentIndexChanged, this,
                &TDetail_QV6620_RFC2544Frm::Comb_UnitChangeChange);
        break;
    }
    case 2: {
        PageControl3 = new QTabWidget(results);
        PageControl3->setObjectName(QStringLiteral("PageControl3"));
        // Size i gets inner tab TabSheet(5+i), list lv(i+1) and chart 1+i; for example, i = 0
        // gives TabSheet5, lv1 and cht_64.
        for (int i = 0; i < rfc2544::kSizeCount; ++i) {
            auto* sizePage = new QWidget(PageControl3);
            sizePage->setObjectName(QStringLiteral("TabSheet%1").arg(5 + i));
            auto* layout = new QVBoxLayout(sizePage);
            lossLists[std::size_t(i)] =
                listAndChart(sizePage, layout, QStringLiteral("lv%1").arg(i + 1), 1 + i);
            PageControl3->addTab(sizePage, QString());
        }
        body->addWidget(PageControl3);
        break;
    }
    case 3:
        ListView2 = listAndChart(results, body, QStringLiteral("ListView2"), 9);
        break;
    default:
        ListView3 = listAndChart(results, body, QStringLiteral("ListView3"), 10);
        break;
    }
    column->addWidget(results, 1);
    return sheet;
}

void TDetail_QV6620_RFC2544Frm::retranslateUi()
{
    static const char* const kPageCaptions[] = {
        QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "吞吐量"),
        QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "丢帧率"),
        QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "时延"),
        QT_TRANSLATE_NOOP("TDetail_QV6620_RFC2544Frm", "背靠背"),
    };
    for (int i = 0; i < 4; ++i) {
        PageControl1->setTabText(i, QCoreApplication::translate(kRfc2544Context, kPageCaptions[i]));
        // Every page uses the same two box titles.
        boxes_[std::size_t(i) * 2]->setTitle(tr("设置信息"));
        boxes_[std::size_t(i) * 2 + 1]->setTitle(tr("结果信息"));
    }
    for (int i = 0; i < rfc2544::kSizeCount; ++i)
        PageControl3->setTabText(i, QString::number(rfc2544::kStandardSizes[std::size_t(i)]) + tr("字节"));
    // Captions only; the value labels keep whatever ShowSettings put in them.
    for (const PairDef& p : kPairs)
        findChild<QLabel*>(QString::fromLatin1(p.caption))
            ->setText(QCoreApplication::translate(kRfc2544Context, p.text));

    const QString frameLength = tr("帧长度");
    const QString sizeAxis = tr("帧长 (字节)");
    setHeader(ListView1, {QStringLiteral("     #"), frameLength, tr("吞吐量")}, {0, 70, 90}, true);
    charts_[0]->setTitle(tr("吞吐量图"));
    charts_[0]->bottomAxis().setTitle(sizeAxis);
    charts_[0]->leftAxis().setTitle(tr("吞吐量"));
    // Each frame-loss list and chart is captioned the same way, apart from the size in the chart
    // title.
    for (int i = 0; i < rfc2544::kSizeCount; ++i) {
        setHeader(lossLists[std::size_t(i)], {QStringLiteral("#"), tr("步长%"), tr("丢帧率%")}, {0, 65, 80}, true);
        qv::Chart* chart = charts_[std::size_t(1 + i)];
        chart->setTitle(QString::number(rfc2544::kStandardSizes[std::size_t(i)]) + qv::ResString(64546));
        chart->bottomAxis().setTitle(tr("步长%"));
        chart->leftAxis().setTitle(tr("丢帧率%"));
    }
    // The latency list sets widths for all five columns and leaves headers left-aligned; its rows
    // are filled without copying alignment.
    setHeader(ListView2,
              {QStringLiteral("#"), frameLength, tr("最小时延变化值"), tr("最大时延变化值"), tr("时延变化平均值")},
              {25, 65, 100, 100, 100}, false);
    charts_[kLatencyChart]->setTitle(tr("时延图"));
    charts_[kLatencyChart]->bottomAxis().setTitle(sizeAxis);
    charts_[kLatencyChart]->leftAxis().setTitle(tr("时间 (us)"));
    setHeader(ListView3, {QStringLiteral("#"), frameLength, tr("突发量")}, {0, 70, 80}, true);
    charts_[10]->setTitle(tr("背靠背图"));
    charts_[10]->bottomAxis().setTitle(sizeAxis);
    charts_[10]->leftAxis().setTitle(tr("突发量"));
}

void TDetail_QV6620_RFC2544Frm::changeEvent(QEvent* event)
{
    TfrmDetailTemplate::changeEvent(event);
    // retranslateUi puts the default captions back, so a window that is already filled is refilled
    // to restore the record's own captions and texts in the new language.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (filled_) { // the captions the record chose follow the language too
            ShowSettings();
            ShowResults();
        }
    }
}

void TDetail_QV6620_RFC2544Frm::FormCreate()
{
    // All later fills work from record_, which is read only here.
    record_ = rfc2544::ReadRecord(TStr_6620_result);
    const rfc2544::Pages pages = rfc2544::PageVisibility(record_);
    // Hides both the caption and the value of the destination address on all four pages.
    if (pages.hideAddressLabels)
        for (const char* name : {"lbl_iDestAddr1", "lbl_iDestAddr2", "lbl_iDestAddr3", "lbl_iDestAddr4",
                                 "lbl_DestAddr1", "lbl_DestAddr2", "lbl_DestAddr3", "lbl_DestAddr4"})
            findChild<QLabel*>(QString::fromLatin1(name))->setVisible(false);
    // Outer tabs show or hide according to the record; the unit reset sits between them but does
    // not depend on their order.
    PageControl1->setTabVisible(0, pages.throughput);
    if (pages.unitToFps) {
        const QSignalBlocker quiet(Comb_UnitChange); // nothing is filled yet
        Comb_UnitChange->setCurrentIndex(0);
    }
    PageControl1->setTabVisible(1, pages.loss);
    PageControl1->setTabVisible(2, pages.latency);
    PageControl1->setTabVisible(3, pages.backToBack);
    // The frame-loss size pages show once their results are filled in.
    for (int i = 0; i < rfc2544::kSizeCount; ++i) {
        PageControl3->setTabVisible(i, false);
        // Lists and charts hide as well. ShowResults later shows the tab and list of a shown page
        // and sets each chart's visibility from its page.
        lossLists[std::size_t(i)]->setVisible(false);
        charts_[std::size_t(1 + i)]->setVisible(false);
    }
}

void TDetail_QV6620_RFC2544Frm::ClearValues()
{
    // Clears only the value labels named in kPairs; captions and visibility stay as they are.
    for (const PairDef& p : kPairs)
        findChild<QLabel*>(QString::fromLatin1(p.value))->clear();
}

void TDetail_QV6620_RFC2544Frm::ShowSettings()
{
    // Default captions come back first, so overrides from an earlier fill do not linger;
    // ClearValues then empties values that the new texts may not cover.
    retranslateUi();
    ClearValues();
    for (const rfc2544::LabelText& t :
         rfc2544::SettingsTexts(record_, TPublicInfo, TStr_6620_result.function_type)) {
        // Names not found in this window are skipped. A text or visibility that SettingsTexts
        // leaves unset keeps the label as it is.
        QLabel* label = findChild<QLabel*>(t.name);
        if (!label)
            continue;
        if (t.text)
            label->setText(*t.text);
        if (t.visible)
            label->setVisible(*t.visible);
    }
}

void TDetail_QV6620_RFC2544Frm::ShowData()
{
    ShowSettings();
    ShowResults();
    // Set last, so a language change before the first fill only retranslates.
    filled_ = true;
}

void TDetail_QV6620_RFC2544Frm::ShowResults()
{
    // Tables are computed in the unit of the combo's current index; each unit change recomputes
    // them all from record_.
    const rfc2544::Results results = rfc2544::ResultTables(record_, Comb_UnitChange->currentIndex());
    if (results.throughputUnit >= 0)
        ThroughputUnit = results.throughputUnit;

    // Numbers line up as their column's caption does.
    const auto fill = [](QTreeWidget* list, qv::Chart* chart, const rfc2544::ResultPage& page) {
        list->clear();
        clearSeries(chart);
        chart->setVisible(page.chartVisible);
        setRows(list, page.rows);
        // Copies each header's alignment to its cells from column 1 onward, so right-aligned
        // headers give right-aligned numbers.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            for (int c = 1; c < list->columnCount(); ++c)
                list->topLevelItem(i)->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
        rfc2544AddPoints(chart->series(kUpPoint), chart->series(kUpLine), page.up);
        rfc2544AddPoints(chart->series(kDownPoint), chart->series(kDownLine), page.down);
        rfc2544AddPoints(chart->series(kThresholdPoint), chart->series(kThresholdLine), page.threshold);
    };
    if (results.throughput.filled)
        fill(ListView1, charts_[0], results.throughput);

    for (int i = 0; i < rfc2544::kSizeCount; ++i) {
        const rfc2544::ResultPage& page = results.loss[std::size_t(i)];
        if (!page.filled)
            continue;
        QTreeWidget* list = lossLists[std::size_t(i)];
        qv::Chart* chart = charts_[std::size_t(1 + i)];
        // Shown pages are only made visible here, never hidden again; FormCreate did the hiding.
        if (page.shown) {
            PageControl3->setTabVisible(i, true);
            list->setVisible(true);
        }
        if (!page.pageCaption.isEmpty())
            PageControl3->setTabText(i, page.pageCaption);
        if (!page.chartTitle.isEmpty())
            chart->setTitle(page.chartTitle);
        // Replaces the caption of header column 1; fill does not touch headers, so the override
        // stays.
        if (!page.rateColumn.isEmpty())
            list->headerItem()->setText(1, page.rateColumn);
        fill(list, chart, page);
    }

    // Filled separately because latency uses four point groups at its own series indices and keeps
    // default cell alignment.
    if (results.latency.filled) {
        const rfc2544::ResultPage& page = results.latency;
        qv::Chart* chart = charts_[kLatencyChart];
        ListView2->clear();
        clearSeries(chart);
        chart->setVisible(page.chartVisible);
        setRows(ListView2, page.rows);
        rfc2544AddPoints(chart->series(kMinPoint), chart->series(kMinLine), page.minimum);
        rfc2544AddPoints(chart->series(kMaxPoint), chart->series(kMaxLine), page.maximum);
        rfc2544AddPoints(chart->series(kAvgPoint), chart->series(kAvgLine), page.average);
        rfc2544AddPoints(chart->series(kLatThresholdPoint), chart->series(kLatThresholdLine), page.threshold);
    }
    if (results.backToBack.filled)
        fill(ListView3, charts_[10], results.backToBack);
}

void TDetail_QV6620_RFC2544Frm::Comb_UnitChangeChange()
{
    ShowResults();
}

void TDetail_QV6620_RFC2544Frm::cht_throughputMouseMove(qv::Chart* chart, QPoint pos)
{
    // Hit-tests only series 0 (up points, or minimum points on the latency chart); a chart with no
    // series counts as a miss.
    const int index = chart->seriesCount() > 0 ? chart->series(0).pointAt(pos) : -1;
    // On a miss the cursor, the stored tooltip and any visible tip are all reset.
    if (index < 0) {
        chart->unsetCursor();
        chart->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    const qv::ChartPoint& p = chart->series(0).points()[std::size_t(index)];
    // The hint text is built from the point's own coordinates.
    const QString hint = rfc2544::PointHint(p.x, p.y);
    chart->setCursor(Qt::PointingHandCursor);
    chart->setToolTip(hint);
    QToolTip::showText(chart->mapToGlobal(pos), hint, chart);
}

void TDetail_QV6620_RFC2544Frm::PrepareReport()
{
    TfrmDetailTemplate::PrepareReport();
    // Records which size tabs are visible and passes that, with record_, to ReportPictures.
    std::array<bool, rfc2544::kSizeCount> lossPages{};
    for (int i = 0; i < rfc2544::kSizeCount; ++i)
        lossPages[std::size_t(i)] = PageControl3->isTabVisible(i);
    for (const rfc2544::Picture& picture : rfc2544::ReportPictures(record_, lossPages)) {
        const QString path = DetailPicturePath(picture.fileName);
        // Each picture is saved as BMP to its detail picture path. An empty path or a failed save
        // throws, so the report stops at the first picture that cannot be written.
        if (path.isEmpty() || !chart(picture.chart)->picture().save(path, "BMP"))
            throw std::runtime_error(
                tr("Не удалось записать рисунок %1").arg(picture.fileName).toStdString());
    }
}

void TDetail_QV6620_RFC2544Frm::FormClose()
{
    // The base close runs before the throughput, latency and back-to-back lists are emptied.
    TfrmDetailTemplate::FormClose();
    ListView1->clear();
    ListView2->clear();
    ListView3->clear();
}
