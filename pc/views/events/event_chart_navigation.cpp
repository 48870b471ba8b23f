// The time axes of the event timeline window: the first views, the
// navigation and zoom buttons and the zoom track bar. The ranges come from
// event_chart_zoom; the window only reads its charts and sets their axes.
#include "DEvent_QV4830_Chart.h"
#include "chart.h"
#include "u_display_records.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

using namespace event_chart;

// Wires the eight navigation and zoom buttons, found by object name under panel, to their click
// handlers, and keeps the two zoom buttons so they can be enabled and disabled later. The track
// bar gets this window as its event filter, so that focus and key presses reach TrackBarEnter and
// TrackBarKeyDown.
void TAncestorEventFrm::connectNavigation(QWidget* panel)
{
    auto button = [panel](const char* name) { return panel->findChild<QToolButton*>(QLatin1String(name)); };
    const std::pair<const char*, void (TAncestorEventFrm::*)()> clicks[] = {
        {"btnFirst", &TAncestorEventFrm::btnFirstClick},
        {"btnLeftMove", &TAncestorEventFrm::btnLeftMoveClick},
        {"btnRightMove", &TAncestorEventFrm::btnRightMoveClick},
        {"btnLast", &TAncestorEventFrm::btnLastClick},
        {"btnZoomAll", &TAncestorEventFrm::btnZoomAllClick},
        {"btnZoomBest", &TAncestorEventFrm::btnZoomBestClick},
        {"btnZoomIn", &TAncestorEventFrm::btnZoomInClick},
        {"btnZoomOut", &TAncestorEventFrm::btnZoomOutClick},
    };
    for (const auto& [name, handler] : clicks)
        connect(button(name), &QToolButton::clicked, this, handler);
    btnZoomIn = button("btnZoomIn");
    btnZoomOut = button("btnZoomOut");
    connect(TrackBar, &QSlider::valueChanged, this, &TAncestorEventFrm::TrackBarChange);
    TrackBar->installEventFilter(this);
    connect(PageControl, &QTabWidget::currentChanged, this, &TAncestorEventFrm::PageControlChange);
}

// Only the track bar's focus-in and key-press events are handled here. Every event is still passed
// on to QDialog's filter, so the slider handles the key itself after TrackBarKeyDown has run.
bool TAncestorEventFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TrackBar) {
        if (event->type() == QEvent::FocusIn)
            TrackBarEnter();
        else if (event->type() == QEvent::KeyPress)
            TrackBarKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the error spans from what the chart holds now: each bar's start becomes x and its y
// becomes the height. A hidden series is marked as not shown, so GetStartPos and GetStopPos skip
// it.
std::array<SeriesSpan, kErrorSeriesCount> TAncestorEventFrm::errorSpans() const
{
    std::array<SeriesSpan, kErrorSeriesCount> spans;
    for (int i = 0; i < kErrorSeriesCount; ++i) {
        const qv::ChartSeries* s = ErrorSeries[size_t(i)];
        std::vector<ErrorBar> bars;
        for (const qv::ChartBar& b : s->bars())
            bars.push_back({b.start, b.y});
        spans[size_t(i)] = SpanOf(s->visible(), bars);
    }
    return spans;
}

double TAncestorEventFrm::GetStartPos() const
{
    return event_chart::GetStartPos(errorSpans(), TSetInfo.statistics_interval_code);
}

double TAncestorEventFrm::GetStopPos() const
{
    return event_chart::GetStopPos(errorSpans(), TSetInfo.statistics_interval_code);
}

// Rebuilt on every call, so the ranges follow the bars and the visibility the charts have at that
// moment.
TimelineData TAncestorEventFrm::timelineData() const
{
    TimelineData d;
    d.code = TSetInfo.statistics_interval_code;
    SetAlarmSpan(d, warns_, MarkerCount);
    d.startPos = GetStartPos();
    d.stopPos = GetStopPos();
    d.errorMin = ErrorMin;
    return d;
}

TimelineChart TAncestorEventFrm::activeKind() const
{
    // Tab index 1 is the error chart; every other tab counts as the alarm chart.
    return PageControl->currentIndex() == 1 ? TimelineChart::Error : TimelineChart::Warn;
}

// The level lives in the process-wide settings, not in this window, so a write through this
// reference is seen by every reader of AncestorEventFrm.
std::int32_t& TAncestorEventFrm::activeLevel()
{
    return activeKind() == TimelineChart::Error ? AncestorEventFrm.ErrorZoomLevel
                                                : AncestorEventFrm.AlarmZoomLevel;
}

void TAncestorEventFrm::setView(qv::Chart* chart, const std::optional<Range>& range)
{
    if (range)
        chart->bottomAxis().setMinMax(range->min, range->max);
}

// The alarm buttons are set for a whole view first. UpdateZoomButtons then overrides them from the
// active chart's level whenever the interval code is 0 to 2.
void TAncestorEventFrm::ShowFirstViews()
{
    const FirstViews v =
        MakeFirstViews(timelineData(), AncestorEventFrm.AlarmZoomLevel, AncestorEventFrm.ErrorZoomLevel);
    setView(ChartWarn, v.alarm);
    if (v.alarmShownWhole) {
        btnZoomIn->setEnabled(true);
        btnZoomOut->setEnabled(false);
    }
    setView(ChartError, v.error);
    UpdateZoomButtons();
    SyncTrackBar();
}

void TAncestorEventFrm::MoveView(const QString& word)
{
    qv::Chart* chart = activeChart();
    const Range current{chart->bottomAxis().minimum(), chart->bottomAxis().maximum()};
    setView(chart, event_chart::MoveView(word, activeKind(), current, timelineData()));
}

void TAncestorEventFrm::SetZoomWindow()
{
    setView(activeChart(), ZoomRange(activeKind(), timelineData(), activeLevel()));
}

// ZOOMIN lowers the level by one and any other word raises it. The slider shows the negated level,
// so level -1 puts it at position 1. The returned flag tells the caller whether the level is
// within bounds and the zoom should be applied.
bool TAncestorEventFrm::StepZoom(const QString& word)
{
    std::int32_t& level = activeLevel();
    level += word == QLatin1String("ZOOMIN") ? -1 : 1;
    TrackBar->setValue(-level); // runs TrackBarChange when the position moves
    UpdateZoomButtons();
    return LevelApplies(TSetInfo.statistics_interval_code, activeLevel());
}

bool TAncestorEventFrm::TrackBarToZoom()
{
    UpdateZoomButtons();
    return LevelApplies(TSetInfo.statistics_interval_code, activeLevel());
}

void TAncestorEventFrm::UpdateZoomButtons()
{
    if (const auto b = ZoomButtonsFor(TSetInfo.statistics_interval_code, activeLevel())) {
        btnZoomIn->setEnabled(b->zoomIn);
        btnZoomOut->setEnabled(b->zoomOut);
    }
}

void TAncestorEventFrm::SyncTrackBar()
{
    TrackBar->setValue(-activeLevel());
}

void TAncestorEventFrm::InitTrackBar()
{
    if (const auto range = TrackBarRange(TSetInfo.statistics_interval_code)) {
        TrackBar->setRange(range->first, range->second);
        TrackBar->setValue(0);
    }
}

void TAncestorEventFrm::UpdateTrackBarHint()
{
    TrackBar->setToolTip(TrackBarHint(TrackBar->value()));
}

void TAncestorEventFrm::btnFirstClick()
{
    MoveView(QStringLiteral("FIRST"));
}

void TAncestorEventFrm::btnLeftMoveClick()
{
    MoveView(QStringLiteral("LEFT"));
}

void TAncestorEventFrm::btnRightMoveClick()
{
    MoveView(QStringLiteral("RIGHT"));
}

void TAncestorEventFrm::btnLastClick()
{
    MoveView(QStringLiteral("LAST"));
}

// ALL shows the widest view, so Zoom in is enabled and Zoom out disabled whatever the level.
void TAncestorEventFrm::btnZoomAllClick()
{
    MoveView(QStringLiteral("ALL"));
    btnZoomIn->setEnabled(true);
    btnZoomOut->setEnabled(false);
}

// TrackBarChange is called directly because setValue(0) emits nothing when the slider is already
// at 0, and the zoom must still be applied.
void TAncestorEventFrm::btnZoomBestClick()
{
    activeLevel() = 0;
    TrackBar->setValue(0);
    UpdateZoomButtons();
    TrackBarChange();
    TrackBar->setValue(0);
}

void TAncestorEventFrm::btnZoomInClick()
{
    if (StepZoom(QStringLiteral("ZOOMIN")))
        ApplyZoom(QString());
}

void TAncestorEventFrm::btnZoomOutClick()
{
    if (StepZoom(QStringLiteral("ZOOMOUT")))
        ApplyZoom(QString());
}

// A level out of bounds changes neither the view nor the hint.
void TAncestorEventFrm::TrackBarChange()
{
    activeLevel() = -TrackBar->value();
    if (TrackBarToZoom()) {
        ApplyZoom(QString());
        UpdateTrackBarHint();
    }
}

void TAncestorEventFrm::TrackBarEnter()
{
    UpdateTrackBarHint();
}

// The arrow keys also run the change before the track bar moves.
void TAncestorEventFrm::TrackBarKeyDown(int key)
{
    if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
        TrackBarChange();
}

// Each chart has its own level, so after a tab switch the buttons and the slider are set from the
// newly active chart's level.
void TAncestorEventFrm::PageControlChange()
{
    UpdateZoomButtons();
    SyncTrackBar();
}
