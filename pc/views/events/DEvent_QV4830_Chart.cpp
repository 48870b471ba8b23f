/*
 * Shows a record's events as a fixed-size dialog: a tool bar and track bar sit above two tabs, a
 * Gantt chart of warnings and a bar chart of error series on a logarithmic axis. On its first
 * show, FormShow resets the charts, sets up the track bar, fills the series, finds the error range
 * and shows the first views, then reports any database error once. Each step that needs the event
 * rows runs the query again through OpenEventQuery and clears the rows once it has used them.
 * Mouse moves over a chart are turned into read-out texts and a colour swatch by the event_chart
 * hover functions. Export and print take a file name or printer from static hooks, falling back to
 * a file dialog and the default printer.
 */
#include "DEvent_QV4830_Chart.h"

#include "DataFunc.h"
#include "chart.h"
#include "chart_export.h"
#include "e1_detail_widgets.h"
#include "message_box.h"
#include "pascal_format.h"
#include "res_strings.h"
#include "u_display_records.h"
#include "u_dm_comm.h"
#include "view_colours.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace event_chart;

namespace {

// This is the same context that the QT_TRANSLATE_NOOP marks use, so the texts marked below are
// found when EventChartT looks them up.
const char* const kEventChartContext = "TFrmEvent_QV4830_Chart";
// The dialog's fixed size, also used below to place the overlay labels.
constexpr int kEventChartClientWidth = 746;
constexpr int kEventChartClientHeight = 510;
// One minute as a fraction of a day, since the bottom axis holds day values (1440 minutes per
// day).
constexpr double kMinute = 1.0 / 1440;

// The name finds the button again in buildToolBar and retranslateUi. Caption and hint hold
// untranslated sources that retranslateUi translates.
struct ButtonDef {
    const char* name;
    const char* caption;
    const char* hint;
    const char* picture; // in :/pc/icons (a freely licensed theme's, see COPYING there)
};
// The tool bar, left to right.
constexpr ButtonDef kButtons[] = {
    {"btnPrint", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&P)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "打印"), "document-print"},
    {"btnExport", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&S)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "保存"), "document-save"},
    {"btnExit", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&C)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "返回"), "application-exit"},
    {"btnFirst", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&F)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "到图形开始"), "go-first"},
    {"btnLeftMove", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&L)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "左移"), "go-previous"},
    {"btnRightMove", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&R)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "右移"), "go-next"},
    {"btnLast", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&E)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "到图形结束"), "go-last"},
    {"btnZoomAll", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&Q)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "显示全貌"), "zoom-original"},
    {"btnZoomBest", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&B)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "以最佳比例显示"), "zoom-fit-best"},
    {"btnZoomIn", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&O)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "放大显示"), "zoom-in"},
    {"btnZoomOut", QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "(&I)"),
     QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "缩小显示"), "zoom-out"},
};

// Callers pass sources marked with QT_TRANSLATE_NOOP in the same context.
QString EventChartT(const char* source)
{
    return QCoreApplication::translate(kEventChartContext, source);
}

// A function-local static shared by every dialog. While it is empty, export asks through
// askSaveName.
TAncestorEventFrm::SaveNameAsker& eventChartSaveNameAsker()
{
    static TAncestorEventFrm::SaveNameAsker asker;
    return asker;
}

// Shared in the same way. While it is empty, printing uses defaultPrinter.
TAncestorEventFrm::PrinterFactory& eventChartPrinterFactory()
{
    static TAncestorEventFrm::PrinterFactory factory;
    return factory;
}

// Returns an empty string on cancel or when no file is chosen, and btnExportClick treats that as
// giving up. Each filter label is translated and followed by a fixed pattern, and BMP is added to
// a name typed without a suffix.
QString askSaveName(QWidget* parent, const QString& proposed)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("BMP"));
    dialog.setNameFilters(
        {EventChartT(QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "位图文件(*.bmp)")) +
             QStringLiteral(" (*.BMP *.bmp)"),
         EventChartT(QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "元文件(*.EMF)")) +
             QStringLiteral(" (*.EMF *.emf)"),
         EventChartT(QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "所有文件(*.*)")) + QStringLiteral(" (*)")});
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// With no default printer this returns null, which btnPrintClick reports as a failed print.
std::unique_ptr<QPrinter> defaultPrinter()
{
    if (QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// The parent is not used. The warning goes through qv::showMessage with a resource caption.
void showNotice(QWidget*, const QString& text)
{
    qv::MessageRequest r;
    r.text = text;
    r.caption = qv::ResString(65153);
    r.icon = qv::MsgIcon::Warning;
    qv::showMessage(r);
}

// The labels let mouse events through, so hovering and right-drag panning still reach the chart
// underneath. The WindowText colour sets their text colour.
QLabel* overlayLabel(QWidget* parent, const char* name, const QColor& colour)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

} // namespace

// ---------------------------------------------------------------- TEventShape

TEventShape::TEventShape(QWidget* parent) : QWidget(parent), colour_(IdleShapeColour())
{
    // The swatch also lets mouse events through, for the same reason as the overlay labels.
    setFixedSize(20, 20);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TEventShape::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void TEventShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(QBrush(colour_, Qt::DiagCrossPattern));
    // The half-pixel inset keeps the antialiased outline inside the 20 by 20 widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---------------------------------------------------------- TAncestorEventFrm

TAncestorEventFrm::TAncestorEventFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmEvent_QV4830_Chart"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kEventChartClientWidth, kEventChartClientHeight); // never resized
    setSizeGripEnabled(false);

    // A 34-pixel title panel carries the tool bar, and the tab widget below takes all the
    // remaining height.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelTitle"));
    panel->setFixedHeight(34);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    panel->setPalette(pal);
    outer->addWidget(panel);
    // retranslateUi comes after buildCharts because it sets tab texts and series titles through
    // ErrorSeries, which only buildCharts fills.
    buildToolBar(panel);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    outer->addWidget(PageControl, 1);
    buildCharts();
    connectNavigation(panel);
    retranslateUi();
    e1_frame::CentreOnScreen(this);
}

TAncestorEventFrm::~TAncestorEventFrm() = default;

void TAncestorEventFrm::setSaveNameAsker(SaveNameAsker asker)
{
    // Replaces the hook for every dialog. Passing an empty asker brings back the file dialog.
    eventChartSaveNameAsker() = std::move(asker);
}

void TAncestorEventFrm::setPrinterFactory(PrinterFactory factory)
{
    eventChartPrinterFactory() = std::move(factory);
}

void TAncestorEventFrm::buildToolBar(QWidget* panel)
{
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(0);
    // Buttons are made in kButtons order and get their texts later from retranslateUi.
    for (const ButtonDef& def : kButtons) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(def.name));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(
            QIcon(QStringLiteral(":/pc/icons/") + QLatin1String(def.picture) + QStringLiteral(".png")));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
    }
    TrackBar = new QSlider(Qt::Horizontal, panel);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setFixedWidth(225);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setTickInterval(1);
    // The track bar runs symmetrically about its starting value of 0, with a tick at every step.
    TrackBar->setRange(-kTrackBarBound, kTrackBarBound);
    TrackBar->setValue(0);
    bar->addWidget(TrackBar);
    bar->addStretch(1);

    // The buttons are found by their kButtons names. Only exit, export and print are connected
    // here.
    connect(panel->findChild<QToolButton*>(QStringLiteral("btnExit")), &QToolButton::clicked, this,
            &TAncestorEventFrm::btnExitClick);
    connect(panel->findChild<QToolButton*>(QStringLiteral("btnExport")), &QToolButton::clicked, this,
            &TAncestorEventFrm::btnExportClick);
    connect(panel->findChild<QToolButton*>(QStringLiteral("btnPrint")), &QToolButton::clicked, this,
            &TAncestorEventFrm::btnPrintClick);
}

void TAncestorEventFrm::buildCharts()
{
    // Tabs are added in call order, so the warning chart is tab 0 and the error chart tab 1, which
    // activeChart relies on.
    auto makeChart = [this](const char* tabName, const char* chartName) {
        auto* tab = new QWidget;
        tab->setObjectName(QLatin1String(tabName));
        auto* lay = new QVBoxLayout(tab);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* chart = new qv::Chart(tab);
        chart->setObjectName(QLatin1String(chartName));
        lay->addWidget(chart);
        PageControl->addTab(tab, QString());
        chart->setBackgroundGradient(QColor(128, 128, 192), Qt::white, qv::GradientDirection::FromCentre);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(13);
        chart->chart()->setTitleFont(font);
        chart->chart()->setTitleBrush(Qt::blue);
        chart->setHorizontalPanning(true);
        for (qv::AxisSide side : {qv::AxisSide::Left, qv::AxisSide::Bottom})
            chart->axis(side).setLabelColour(Qt::blue);
        chart->bottomAxis().setLabelAngle(90);
        // The value is cut to four decimals, and BottomAxisLabel may also change the label colour.
        chart->bottomAxis().setLabelFormat(QStringLiteral("%.4f"));
        // The chart writes day values; the labels turn them into times and dates.
        chart->bottomAxis().setLabelHook(
            [](const qv::ChartAxis&, double value, QString& text, QColor& colour) {
                text = BottomAxisLabel(FourDecimals(value), colour);
            });
        // The lambdas capture their chart, so each handler knows which chart's cursor to change.
        connect(chart, &qv::Chart::mousePressed, this,
                [this, chart](Qt::MouseButton b, QPoint) { ChartMouseDown(chart, b); });
        connect(chart, &qv::Chart::mouseReleased, this,
                [this, chart](Qt::MouseButton b, QPoint) { ChartMouseUp(chart, b); });
        return chart;
    };

    ChartWarn = makeChart("tbsWarns", "ChartWarn");
    ChartWarn->setLegendVisible(false);
    // The row axis runs downward with a label at every whole row.
    ChartWarn->leftAxis().setInverted(true);
    ChartWarn->leftAxis().setIncrement(1);
    ChartWarn->leftAxis().setLabelHook([this](const qv::ChartAxis&, double value, QString& text, QColor&) {
        text.clear();
        // A row takes the caption of the first warning bar on it, and a row with no bar gets no
        // label. warns_ is filled by fill and cleared by InitCharts.
        for (const GanttBar& b : warns_)
            if (b.row == value) {
                text = b.caption;
                break;
            }
    });
    Series_Warns = &ChartWarn->addSeries(qv::SeriesKind::Gantt, QStringLiteral("Series_Warns"));
    Series_Warns->setOutline(Qt::white);
    connect(ChartWarn, &qv::Chart::mouseMoved, this, &TAncestorEventFrm::ChartWarnMouseMove);

    ChartError = makeChart("tbsErrors", "ChartError");
    ChartError->setLegendVisible(true);
    ChartError->chart()->legend()->setLabelColor(Qt::black);
    ChartError->leftAxis().setLogarithmic(true);
    ChartError->leftAxis().setLabelHook(
        [](const qv::ChartAxis&, double value, QString& text, QColor&) { text = ErrorAxisLabel(value); });
    // Index i ties ErrorSeries[i] to entry i of ErrorSeriesDefs, and also to the plan, fill and
    // title entries with the same index.
    for (int i = 0; i < kErrorSeriesCount; ++i) {
        const ErrorSeriesDef& def = ErrorSeriesDefs()[size_t(i)];
        qv::ChartSeries& s = ChartError->addSeries(qv::SeriesKind::Bar);
        s.setColour(def.bars);
        s.setBarWidthPercent(10);
        s.setMarks(true, def.marks);
        ErrorSeries[size_t(i)] = &s;
    }
    connect(ChartError, &qv::Chart::mouseMoved, this, &TAncestorEventFrm::ChartErrorMouseMove);

    // Read-outs at the bottom left and the notice at the top middle, over the charts.
    Shape1 = new TEventShape(ChartWarn);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Label_start = overlayLabel(ChartWarn, "Label_start", QColor(0, 255, 0));
    Label_end = overlayLabel(ChartWarn, "Label_end", QColor(0, 255, 0));
    lblAlarm = overlayLabel(ChartWarn, "lblAlarm", Qt::red);
    Shape_bar = new TEventShape(ChartError);
    Shape_bar->setObjectName(QStringLiteral("Shape_bar"));
    label_bar_heigh = overlayLabel(ChartError, "label_bar_heigh", QColor(0, 255, 0));
    Label_bar_time = overlayLabel(ChartError, "Label_bar_time", QColor(0, 255, 0));
    lblError = overlayLabel(ChartError, "lblError", Qt::red);
    const int bottom = kEventChartClientHeight - 34 - 30; // about the charts' height
    for (auto [shape, first, second] : {std::tuple{Shape1, Label_start, Label_end},
                                        std::tuple{Shape_bar, label_bar_heigh, Label_bar_time}}) {
        // With bottom = 510 − 34 − 30 = 446, the swatch sits at y 400 and the two labels at 396
        // and 412, the same on both charts.
        shape->move(8, bottom - 46);
        first->setGeometry(32, bottom - 50, 420, 16);
        second->setGeometry(32, bottom - 34, 420, 16);
    }
    for (QLabel* l : {lblAlarm, lblError}) {
        // The notices are centred: 746 / 2 − 200 = 173, and they are 400 pixels wide.
        l->setGeometry(kEventChartClientWidth / 2 - 200, 30, 400, 18);
        l->setAlignment(Qt::AlignCenter);
    }
}

void TAncestorEventFrm::retranslateUi()
{
    for (const ButtonDef& def : kButtons) {
        // A button missing from the panel is skipped rather than dereferenced.
        if (auto* b = findChild<QToolButton*>(QLatin1String(def.name))) {
            b->setText(EventChartT(def.caption));
            b->setToolTip(EventChartT(def.hint));
        }
    }
    PageControl->setTabText(
        0, EventChartT(QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "График появления ошибок")));
    PageControl->setTabText(
        1, EventChartT(QT_TRANSLATE_NOOP("TFrmEvent_QV4830_Chart", "График частоты появления ошибок")));
    for (int i = 0; i < kErrorSeriesCount; ++i)
        ErrorSeries[size_t(i)]->setTitle(EventChartT(ErrorSeriesDefs()[size_t(i)].title));
}

void TAncestorEventFrm::changeEvent(QEvent* event)
{
    // Texts are set again on a language change, and the base class still handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TAncestorEventFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // shown_ makes FormShow run on the first show only, not each time the dialog is shown again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TAncestorEventFrm::closeEvent(QCloseEvent* event)
{
    EventQuery.clear(); // closing is always allowed
    event->accept();
}

double TAncestorEventFrm::recordStart() const
{
    // Start-time text that cannot be parsed gives -1 instead of throwing to fill and the hover
    // code. Only invalid_argument is caught.
    try {
        return ToDays(TDataFunc::TextToDateTime(TPublicInfo.start_time.trimmed()));
    } catch (const std::invalid_argument&) {
        return -1;
    }
}

void TAncestorEventFrm::FormShow()
{
    // CalcErrorRange reads the bars that PrepareSeries adds, so it must follow it. The database
    // notice comes last, once every query has run.
    hover.HoverWarmup = 1;
    InitCharts();
    InitTrackBar();
    PrepareSeries();
    CalcErrorRange();
    AncestorEventFrm.AlarmZoomLevel = 0;
    ShowFirstViews();
    reportDatabaseError();
}

void TAncestorEventFrm::InitCharts()
{
    for (qv::Chart* chart : {ChartWarn, ChartError}) {
        // Codes 0, 1 and 2 step the time axis by 1, 15 and 60 minutes. Any other code leaves the
        // step as it was.
        switch (TSetInfo.statistics_interval_code) {
        case 0:
            chart->bottomAxis().setIncrement(kMinute);
            break;
        case 1:
            chart->bottomAxis().setIncrement(15 * kMinute);
            break;
        case 2:
            chart->bottomAxis().setIncrement(60 * kMinute);
            break;
        default:
            break;
        }
    }
    Series_Warns->clear();
    for (qv::ChartSeries* s : ErrorSeries)
        s->clear();
    // warns_ is cleared along with the series, so the row labels cannot name bars from an earlier
    // fill.
    warns_.clear();
    for (QLabel* l : {Label_start, Label_end, label_bar_heigh, Label_bar_time})
        l->clear();
    SetTitles();
    // The dialog always opens on the warning tab.
    PageControl->setCurrentIndex(0);
}

bool TAncestorEventFrm::OpenEventQuery()
{
    // The rows are dropped first, so a failed query leaves none behind.
    EventQuery.clear();
    if (!dm_comm) {
        queryError_ = tr("База данных не открыта.");
        return false;
    }
    // A query error is kept for reportDatabaseError, but any rows returned are still taken. The
    // result is true only when there are rows.
    QueryResult r = RunEventQuery(dm_comm->cnnQuorvanePro, AncestorEventFrm, TPublicInfo.Bianh);
    if (!r.error.isEmpty())
        queryError_ = r.error;
    EventQuery = std::move(r.rows);
    return !EventQuery.empty();
}

void TAncestorEventFrm::reportDatabaseError()
{
    // queryErrorShown_ limits the notice to once per dialog.
    if (queryError_.isEmpty() || queryErrorShown_)
        return;
    queryErrorShown_ = true;
    showNotice(this, tr("Не удалось прочитать события записи: %1").arg(queryError_));
}

void TAncestorEventFrm::PrepareSeries()
{
    // The first query only decides each series' visibility and legend entry. A plan entry changes
    // a setting only where its set flag is on, and otherwise the series keeps its current state.
    OpenEventQuery();
    const Presence presence = ScanEvents(EventQuery, AncestorEventFrm);
    const auto plan = PlanSeries(presence, AncestorEventFrm);
    for (int i = 0; i < kErrorSeriesCount; ++i) {
        if (plan[size_t(i)].setVisible)
            ErrorSeries[size_t(i)]->setVisible(plan[size_t(i)].visible);
        if (plan[size_t(i)].setInLegend)
            ErrorSeries[size_t(i)]->setShowInLegend(plan[size_t(i)].inLegend);
    }
    // With no rows the charts are still filled, but the axes are hidden afterwards.
    if (OpenEventQuery())
        FillCharts();
    else
        FillChartsNoAxes();
}

void TAncestorEventFrm::FillCharts()
{
    fill(true);
}

void TAncestorEventFrm::FillChartsNoAxes()
{
    fill(false);
}

void TAncestorEventFrm::ApplyZoom(const QString&)
{
    SetZoomWindow();
}

void TAncestorEventFrm::setAxesVisible(bool on)
{
    for (qv::Chart* chart : {ChartWarn, ChartError})
        for (qv::AxisSide side : {qv::AxisSide::Left, qv::AxisSide::Bottom})
            chart->axis(side).setVisible(on);
}

void TAncestorEventFrm::fill(bool axes)
{
    MarkerCount = 0;
    OpenEventQuery();
    const Presence presence = ScanEvents(EventQuery, AncestorEventFrm);
    if (axes)
        setAxesVisible(true);
    // fill runs the query again and builds the bars from those rows and the record's start in
    // days.
    const ChartFill f = event_chart::FillCharts(EventQuery, AncestorEventFrm, presence, recordStart());
    for (const GanttBar& b : f.warns)
        Series_Warns->addGanttBar(b.start, b.end, b.row, b.colour, b.caption);
    // The warnings are appended, not replaced, for the row-axis labels. InitCharts is what empties
    // the list.
    warns_.insert(warns_.end(), f.warns.begin(), f.warns.end());
    for (int i = 0; i < kErrorSeriesCount; ++i)
        for (const ErrorBar& b : f.errors[size_t(i)])
            ErrorSeries[size_t(i)]->addBar(b.x, b.height);
    MarkerCount = std::uint8_t(MarkerCount + f.markerCount);
    // The rows are released once the bars are drawn.
    EventQuery.clear();
    if (!axes)
        setAxesVisible(false);
}

void TAncestorEventFrm::CalcErrorRange()
{
    std::array<std::vector<ErrorBar>, kErrorSeriesCount> bars;
    // The bars are read back from the chart series, so the range covers exactly what was drawn.
    // ErrorMin is later used by ErrorHover.
    for (int i = 0; i < kErrorSeriesCount; ++i)
        for (const qv::ChartBar& b : ErrorSeries[size_t(i)]->bars())
            bars[size_t(i)].push_back({b.start, b.y});
    ErrorMin = event_chart::CalcErrorRange(bars);
}

void TAncestorEventFrm::SetTitles()
{
    lblAlarm->clear();
    lblError->clear();
    // The titles need their own query for the presence scan, and its rows are cleared straight
    // after.
    OpenEventQuery();
    const Titles t = MakeTitles(TPublicInfo.model_name, TSetInfo.function_type, TPublicInfo.Bianh,
                                ScanEvents(EventQuery, AncestorEventFrm));
    EventQuery.clear();
    setWindowTitle(t.caption);
    ChartWarn->setTitle(t.warnTitle);
    ChartError->setTitle(t.errorTitle);
    lblAlarm->setText(t.lblAlarm);
    lblError->setText(t.lblError);
}

void TAncestorEventFrm::ChartWarnMouseMove(QPoint pos)
{
    // When hover.pass() is false, no hit test runs and the mouse counts as over no bar.
    const int index = hover.pass() ? Series_Warns->barAt(pos) : -1;
    const GanttBar* bar = nullptr;
    GanttBar hit;
    if (index >= 0) {
        const qv::ChartBar& b = Series_Warns->bars()[size_t(index)];
        hit = {b.start, b.end, int(b.y), Series_Warns->barColour(index), b.label};
        bar = &hit;
    }
    // WarnHover gets the current texts and colour and may keep or replace them. Whatever it leaves
    // is written back.
    WarnReadout r{Label_start->text(), Label_end->text(), Shape1->colour()};
    WarnHover(r, bar, recordStart(), Series_Warns->count(), MarkerCount);
    Label_start->setText(r.start);
    Label_end->setText(r.end);
    Shape1->setColour(r.shape);
}

void TAncestorEventFrm::ChartErrorMouseMove(QPoint pos)
{
    std::vector<ErrorHit> hits;
    for (qv::ChartSeries* s : ErrorSeries) {
        // Hidden series are skipped, so only visible bars can be read out.
        if (!s->visible())
            continue;
        const int index = hover.pass() ? s->barAt(pos) : -1;
        if (index >= 0) {
            const qv::ChartBar& b = s->bars()[size_t(index)];
            hits.push_back({{b.start, b.y}, s->barColour(index)});
        }
    }
    ErrorReadout r{label_bar_heigh->text(), Label_bar_time->text(), Shape_bar->colour()};
    ErrorHover(r, hits, ErrorMin);
    label_bar_heigh->setText(r.height);
    Label_bar_time->setText(r.time);
    Shape_bar->setColour(r.shape);
}

// A right-button drag pans the chart; the arrows show while it lasts.
void TAncestorEventFrm::ChartMouseDown(qv::Chart* chart, Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        chart->viewport()->setCursor(Qt::SizeHorCursor);
}

void TAncestorEventFrm::ChartMouseUp(qv::Chart* chart, Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        chart->viewport()->unsetCursor();
}

qv::Chart* TAncestorEventFrm::activeChart() const
{
    // Tab 1 is the error chart, and any other index means the warning chart.
    return PageControl->currentIndex() == 1 ? ChartError : ChartWarn;
}

void TAncestorEventFrm::btnExitClick()
{
    close();
}

void TAncestorEventFrm::btnExportClick()
{
    qv::Chart* chart = activeChart();
    // The name offered is based on the title of the chart on the current tab.
    const QString proposed = ProposedExportName(chart->title());
    const QString path =
        eventChartSaveNameAsker() ? eventChartSaveNameAsker()(this, proposed) : askSaveName(this, proposed);
    if (path.isEmpty())
        return;
    QString error;
    // The format follows the chosen path, and only bitmap and metafile paths are saved. Any other
    // path gets a notice and no file.
    switch (ExportFormatOf(path)) {
    case ExportFormat::Bitmap:
        if (!qv::saveChartBitmap(*chart, path, &error))
            showNotice(this, tr("Не удалось сохранить файл: %1").arg(error));
        break;
    case ExportFormat::Metafile:
        if (!qv::saveChartMetafile(*chart, path, &error))
            showNotice(this, tr("Не удалось сохранить файл: %1").arg(error));
        break;
    case ExportFormat::None:
        showNotice(this, tr("Файл не сохранен: рисунок сохраняется только в файлы BMP и EMF."));
        break;
    }
}

void TAncestorEventFrm::btnPrintClick()
{
    const QString question = PascalFormat(qv::ResString(65183), {qv::ResString(65152)});
    // Printing goes ahead only when the question is answered with OK.
    if (ShowMessageBox(question, qv::ResString(65153), 33) != qv::IdOk)
        return;
    std::unique_ptr<QPrinter> printer =
        eventChartPrinterFactory() ? eventChartPrinterFactory()() : defaultPrinter();
    // Having no printer and a failed print give the same message.
    if (!printer || !qv::printChart(*activeChart(), *printer))
        ShowMessageBox(qv::ResString(65110), qv::ResString(65153), 65);
}

// ----------------------------------------------------- TFrmEvent_QV4830_Chart

TFrmEvent_QV4830_Chart::TFrmEvent_QV4830_Chart(QWidget* owner) : TAncestorEventFrm(owner)
{
    // Button face shows around the tabs.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(pal);
    // Without autofill, the Window colour set above would not be painted behind the dialog.
    setAutoFillBackground(true);
}
