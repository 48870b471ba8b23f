// The time axes of the event timeline: windows, first views, navigation and
// the zoom limits headless, then the buttons and the track bar on the window
// offscreen.
#include "DEvent_QV4830_Chart.h"
#include "DataFunc.h"
#include "chart.h"
#include "e1_record_fixture.h"
#include "event_chart_zoom.h"
#include "utf8_text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

using namespace event_chart;

namespace {

// 2024-05-07 10:00:00 as a day value.
constexpr double kTen = 45419 + 10.0 / 24;
// Times are day fractions: a minute is 1/1440 of a day and a second is a sixtieth of that.
constexpr double kMin = 1.0 / 1440;
constexpr double kSec = kMin / 60;
constexpr double kTol = 1e-4 * kSec;

// Minutes from 10:00:00.
double M(double days)
{
    // Converts a day value to minutes from kTen. For example, kTen + 5 * kMin gives 5, which lets
    // expectations be written in minutes.
    return (days - kTen) / kMin;
}

SeriesSpan span(double first, double last, bool shown = true)
{
    // Builds a series span from the shown flag, the constant 1, and the first and last x values.
    return {shown, 1, first, last};
}

// A record with start markers at 10:00 and the given alarm bars.
TimelineData alarms(int code, std::vector<std::pair<double, double>> bars, int markers = 2)
{
    // Markers are zero-length bars at kTen in rows 0 to markers-1, followed by the real bars in
    // row 0. SetAlarmSpan is given the marker count so it can tell the markers apart from the
    // bars.
    std::vector<GanttBar> warns;
    for (int i = 0; i < markers; ++i)
        warns.push_back({kTen, kTen, i, Qt::red, QString()});
    for (auto [s, e] : bars)
        warns.push_back({s, e, 0, Qt::red, QString()});
    TimelineData d;
    d.code = code;
    SetAlarmSpan(d, warns, markers);
    return d;
}

void expectRange(const std::optional<Range>& r, double fromMinutes, double toMinutes, const char* what)
{
    // Asserts presence before dereferencing, then compares both ends in minutes.
    ASSERT_TRUE(r.has_value()) << what;
    EXPECT_NEAR(M(r->min), fromMinutes, 1e-6) << what;
    EXPECT_NEAR(M(r->max), toMinutes, 1e-6) << what;
}

} // namespace

TEST(EventZoom, WindowsLevelsButtonsAndTrackBarRangeByInterval)
{
    struct Case {
        int code, level;
        double minutes;
        bool applies;
    };
    // These cases trace to a window of base plus level times step. Code 0 uses 30 + level minutes
    // (29 gives 59), code 1 uses 450 + 15*level (-29 gives 15), and code 2 uses 1800 + 60*level
    // (-9 gives 1260). Levels apply only within ±29 for codes 0 and 1 and ±9 for code 2. Codes 3
    // and -1 have a zero window and never apply.
    const Case cases[] = {
        {0, 0, 30, true},   {0, -29, 1, true},   {0, 29, 59, true},    {0, 30, 60, false}, {1, 0, 450, true},
        {1, -29, 15, true}, {1, 29, 885, true},  {1, -30, 0, false},   {2, 0, 1800, true}, {2, 1, 1860, true},
        {2, 9, 2340, true}, {2, -9, 1260, true}, {2, 10, 2400, false}, {3, 0, 0, false},   {-1, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ZoomWindow(c.code, c.level) / kMin, c.minutes, 1e-9) << c.code << " " << c.level;
        EXPECT_EQ(LevelApplies(c.code, c.level), c.applies) << c.code << " " << c.level;
    }
    // Margins are 1, 15 and 60 minutes for codes 0, 1 and 2, and 0 for any other code.
    for (auto [code, minutes] : {std::pair{0, 1.0}, {1, 15.0}, {2, 60.0}, {3, 0.0}})
        EXPECT_NEAR(GetMargin(code) / kMin, minutes, 1e-9) << code;

    struct Buttons {
        int code, level;
        std::optional<ZoomButtons> buttons;
    };
    // ZoomButtons is {in, out}. Zoom in turns off at the lowest level (the narrowest window) and
    // zoom out at the highest. A level or code outside the range gives no button state.
    const Buttons buttons[] = {
        {0, -29, ZoomButtons{false, true}},
        {0, 29, ZoomButtons{true, false}},
        {1, 0, ZoomButtons{true, true}},
        {0, 30, std::nullopt},
        {2, -9, ZoomButtons{false, true}},
        {2, 9, ZoomButtons{true, false}},
        {2, 8, ZoomButtons{true, true}},
        {2, 10, std::nullopt},
        {4, 0, std::nullopt},
    };
    for (const Buttons& b : buttons)
        EXPECT_EQ(ZoomButtonsFor(b.code, b.level), b.buttons) << b.code << " " << b.level;

    // The track bar range matches the level bounds of each zoomable interval. Code 3 has none.
    EXPECT_EQ(TrackBarRange(0), (std::pair{-29, 29}));
    EXPECT_EQ(TrackBarRange(1), (std::pair{-29, 29}));
    EXPECT_EQ(TrackBarRange(2), (std::pair{-9, 9}));
    EXPECT_FALSE(TrackBarRange(3).has_value());
}

TEST(EventZoom, TrackBarHints)
{
    // A positive value, a negative value shown by its magnitude, and zero each produce their own
    // text.
    EXPECT_EQ(TrackBarHint(5), S("Увеличить 5 Множественный"));
    EXPECT_EQ(TrackBarHint(-3), S("Уменьшить 3 Множественный"));
    EXPECT_EQ(TrackBarHint(0), S("Наиболее подходящее"));
}

TEST(EventZoom, ErrorPositionsOverTheShownSeries)
{
    std::array<SeriesSpan, kErrorSeriesCount> s{};
    // With no series shown both positions are -1.
    EXPECT_EQ(GetStartPos(s, 0), -1);
    EXPECT_EQ(GetStopPos(s, 0), -1);

    s[Series_BT] = span(kTen, kTen);
    // One instant at 10:00 with code 0 is widened by the 1-minute margin to -1 and +1.
    EXPECT_NEAR(M(GetStartPos(s, 0)), -1, 1e-6);
    EXPECT_NEAR(M(GetStopPos(s, 0)), 1, 1e-6);

    // A later series raises the stop, an earlier one lowers the start; hidden
    // series and a zero x count for nothing.
    s[Series_CRC4] = span(kTen + 5 * kMin, kTen + 40 * kMin);
    s[Series_FAS] = span(kTen - 20 * kMin, kTen + 90 * kMin, false);
    s[Series_EBIT] = span(0, kTen + 2 * kMin);
    s[Series_CORD] = span(kTen - 3 * kMin, kTen);
    // Counted series are BT (0 to 0), CRC4 (5 to 40), CORD (-3 to 0) and EBIT's stop at 2. That
    // gives -3 to 40. Code 1's 15-minute margin then turns this into -18 and 55.
    EXPECT_NEAR(M(GetStartPos(s, 1)), -18, 1e-6);
    EXPECT_NEAR(M(GetStopPos(s, 1)), 55, 1e-6);
    // Another interval: no margins.
    EXPECT_NEAR(M(GetStartPos(s, 7)), -3, 1e-6);
    EXPECT_NEAR(M(GetStopPos(s, 7)), 40, 1e-6);
}

TEST(EventZoom, FirstViewsOfBothCharts)
{
    // Bars from 10:05 to 11:30 beside the markers at 10:00: the first 30 minutes.
    TimelineData d = alarms(0, {{kTen + 5 * kMin, kTen + 6 * kMin}, {kTen + 89 * kMin, kTen + 90 * kMin}});
    // One error bar at 10:00: 09:59..10:01 is not short; 09:59 + 30 minutes, shifted by 3.
    std::array<SeriesSpan, kErrorSeriesCount> s{};
    s[Series_BT] = span(kTen, kTen);
    // From the single BT instant, startPos is -1 and stopPos is +1 minute.
    d.startPos = GetStartPos(s, 0);
    d.stopPos = GetStopPos(s, 0);
    d.errorMin = kTen;
    FirstViews v = MakeFirstViews(d, 0, 0);
    // The alarm window begins at the first marker, 0, and at level 0 spans 30 minutes. The bars
    // reach minute 90, so they are not shown whole.
    expectRange(v.alarm, 0, 30, "alarm");
    EXPECT_FALSE(v.alarmShownWhole);
    // The error window runs from startPos -1 for 30 minutes and is moved back by a tenth of its
    // width, 3 minutes, giving -4 to 26.
    expectRange(v.error, -4, 26, "error");
    // The error chart's own level.
    expectRange(MakeFirstViews(d, 0, 4).error, -1 - 3.4, 33 - 3.4, "error at 4");

    // Bars spanning 40 seconds are shown whole; 45 seconds are not.
    v = MakeFirstViews(alarms(0, {{kTen + 10 * kSec, kTen + 40 * kSec}}), 0, 0);
    // The 40-second case spans from the marker at 0 to 40 s, so the range is exactly that span and
    // no window is used.
    expectRange(v.alarm, 0, 40.0 / 60, "40 s");
    EXPECT_TRUE(v.alarmShownWhole);
    v = MakeFirstViews(alarms(0, {{kTen, kTen + 45 * kSec}}), 0, 0);
    expectRange(v.alarm, 0, 30, "45 s");
    EXPECT_FALSE(v.alarmShownWhole);

    // Only start markers, shown whole: one interval centred on them.
    v = MakeFirstViews(alarms(1, {}), 0, 0);
    // With only markers and code 1, one 15-minute interval is centred on the markers at 0, giving
    // -7.5 to 7.5.
    expectRange(v.alarm, -7.5, 7.5, "markers only");
    // No error bars: the error chart stays as it is.
    EXPECT_FALSE(v.error.has_value());
    // No alarm bars at all: the alarm chart too.
    EXPECT_FALSE(MakeFirstViews(alarms(0, {}, 0), 0, 0).alarm.has_value());

    // Another interval: nothing is short and no window applies.
    d.code = 3;
    // Code 3 has no window and no short-span rule, so neither chart gets a first view.
    v = MakeFirstViews(d, 0, 0);
    EXPECT_FALSE(v.alarm.has_value());
    EXPECT_FALSE(v.error.has_value());
}

TEST(EventZoom, ZoomWindowsNeedBarsBeyondTheMarkersAndKeepToTheLevelBounds)
{
    TimelineData d = alarms(2, {{kTen + 5 * kMin, kTen + 6 * kMin}});
    d.startPos = kTen - 60 * kMin;
    d.stopPos = kTen + 60 * kMin;
    d.errorMin = kTen;
    // Code 2 at level 1 gives a 1860-minute window (31 hours) from the first marker at 0.
    expectRange(ZoomRange(TimelineChart::Warn, d, 1), 0, 31 * 60, "warn");
    // Level -8 gives 1320 minutes from startPos -60, so the range ends at 1260.
    expectRange(ZoomRange(TimelineChart::Error, d, -8), -60, 22 * 60 - 60, "error");
    // A level kept from a minute record is held to the hourly bounds.
    expectRange(ZoomRange(TimelineChart::Error, d, 20), -60, 39 * 60 - 60, "beyond");
    expectRange(ZoomRange(TimelineChart::Error, d, -100), -60, 21 * 60 - 60, "far beyond");

    // Two markers with no real bar produce no alarm range.
    EXPECT_FALSE(ZoomRange(TimelineChart::Warn, alarms(0, {}), 0).has_value());
    d.errorMin = 0;
    // An errorMin of 0 means there are no error bars, so no error range is made.
    EXPECT_FALSE(ZoomRange(TimelineChart::Error, d, 0).has_value());
    d.errorMin = kTen;
    d.code = 3;
    EXPECT_FALSE(ZoomRange(TimelineChart::Warn, d, 0).has_value());
}

TEST(EventZoom, NavigationWords)
{
    TimelineData d = alarms(0, {{kTen + 5 * kMin, kTen + 90 * kMin}});
    std::array<SeriesSpan, kErrorSeriesCount> s{};
    s[Series_FAS] = span(kTen + 10 * kMin, kTen + 50 * kMin);
    d.startPos = GetStartPos(s, 0);
    d.stopPos = GetStopPos(s, 0);
    d.errorMin = kTen + 10 * kMin;
    // The view is 30 minutes wide, so each shift is 3 minutes. "RIGHT" lowers both ends by 3 and
    // "LEFT" raises them by 3.
    const Range view{kTen + 20 * kMin, kTen + 50 * kMin};

    struct Case {
        const char* word;
        TimelineChart chart;
        double from, to;
    };
    // Warn ranges start from the first marker at 0 and end at the last bar end, 90. Error ranges
    // use startPos 9 and stopPos 51, which are the FAS span 10 to 50 with 1-minute margins. FIRST
    // and LAST keep the 30-minute width.
    const Case cases[] = {
        {"RIGHT", TimelineChart::Warn, 17, 47}, {"LEFT", TimelineChart::Warn, 23, 53},
        {"FIRST", TimelineChart::Warn, 0, 30},  {"LAST", TimelineChart::Warn, 60, 90},
        {"ALL", TimelineChart::Warn, 0, 90},    {"RIGHT", TimelineChart::Error, 17, 47},
        {"FIRST", TimelineChart::Error, 9, 39}, {"LAST", TimelineChart::Error, 21, 51},
        {"ALL", TimelineChart::Error, 9, 51},
    };
    for (const Case& c : cases)
        expectRange(MoveView(QLatin1String(c.word), c.chart, view, d), c.from, c.to, c.word);

    // "LEFT" restores what "RIGHT" moved.
    const auto right = MoveView(QStringLiteral("RIGHT"), TimelineChart::Warn, {kTen, kTen + 30 * kMin}, d);
    expectRange(right, -3, 27, "right");
    // With width and shift unchanged, "LEFT" exactly undoes "RIGHT": -3 to 27 back to 0 to 30.
    expectRange(MoveView(QStringLiteral("LEFT"), TimelineChart::Warn, *right, d), 0, 30, "back");

    // A word that is not a navigation word gives no range.
    EXPECT_FALSE(MoveView(QStringLiteral("ZOOMIN"), TimelineChart::Warn, view, d).has_value());

    // Without error bars the error chart keeps its view; the shifts still move it.
    d.startPos = d.stopPos = -1;
    d.errorMin = 0;
    // With no error positions the jumps have nothing to aim at and give no range, while the shifts
    // still work from the view alone.
    for (const char* word : {"FIRST", "LAST", "ALL"})
        EXPECT_FALSE(MoveView(QLatin1String(word), TimelineChart::Error, view, d).has_value()) << word;
    expectRange(MoveView(QStringLiteral("LEFT"), TimelineChart::Error, view, d), 23, 53, "left");

    // Another interval: no margins.
    d.code = 9;
    // Code 9 has zero margins, so the positions are the raw FAS span, 10 to 50.
    d.startPos = GetStartPos(s, 9);
    d.stopPos = GetStopPos(s, 9);
    expectRange(MoveView(QStringLiteral("ALL"), TimelineChart::Error, view, d), 10, 50, "all, code 9");
    // A view of zero width is widened: one minute when there is no interval.
    expectRange(MoveView(QStringLiteral("FIRST"), TimelineChart::Error, {kTen, kTen}, d), 9.5, 10.5, "zero");
}

// ------------------------------------------------------------------ the window

namespace {

// The window reads the global AncestorEventFrm, so SetUp fills it before any open(). It gets the
// event table, mode "-1", two error kinds, and three active slots named after their Slots()
// columns. Only signal loss gets row 0 and a caption.
class ZoomWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        LanguageName = QStringLiteral("RUSSIAN");
        AncestorEventFrm = TAncestorEventSettings{};
        AncestorEventFrm.SetEventTable(QStringLiteral("Event_QV4830_Struct"));
        AncestorEventFrm.SetEventMode(QStringLiteral("-1"));
        AncestorEventFrm.SetErrorKindCount(2);
        for (EventSlot s : {signal_loss_event, Error_count_event, Fas_event}) {
            TEvent& e = AncestorEventFrm.slot(s);
            e.Active = true;
            e.FieldName = QLatin1String(Slots()[s].column);
        }
        AncestorEventFrm.slot(signal_loss_event).Row = 0;
        AncestorEventFrm.slot(signal_loss_event).Caption = QStringLiteral("LOS");
        TPublicInfo.Bianh = QStringLiteral("17");
        TPublicInfo.model_name = QStringLiteral("QV4830");
        TPublicInfo.start_time = QStringLiteral("2024-05-07 10:00:00");
        TSetInfo.statistics_interval_code = 0;
    }
    void TearDown() override
    {
        // Resets the shared settings and clears the view, so the next test's window starts fresh.
        AncestorEventFrm = TAncestorEventSettings{};
        e1_fixture::ClearView();
    }

    // One event row; times as "hh:mm:ss" on 2024-05-07.
    void addRow(const char* start, const char* stop, int alarm, int errors)
    {
        // Each row belongs to record "17" on channel 11, with an alarm flag, an error count and
        // FAS fixed at 0.
        qv::SqlQuery q(
            dm_comm->cnnQuorvanePro,
            QStringLiteral("insert into Event_QV4830_Struct(bianh, event_start_time, event_stop_time, "
                           "signal_loss_event, Error_count_event, Fas_event, Is_reslut_main) "
                           "values ('17', :S, :E, :L, :C, 0, 11)"));
        q.bind(QStringLiteral("S"), QStringLiteral("2024-05-07 ") + QLatin1String(start))
            .bind(QStringLiteral("E"), QStringLiteral("2024-05-07 ") + QLatin1String(stop))
            .bind(QStringLiteral("L"), alarm)
            .bind(QStringLiteral("C"), errors)
            .exec();
    }
    std::unique_ptr<TFrmEvent_QV4830_Chart> open()
    {
        auto w = std::make_unique<TFrmEvent_QV4830_Chart>();
        // The first views are checked right after show(), so the window is shown before it is
        // returned.
        w->show();
        return w;
    }
    static void click(TAncestorEventFrm* w, const char* name)
    {
        // The button is looked up by object name and clicked at once. The name must exist on the
        // window.
        w->findChild<QToolButton*>(QLatin1String(name))->click();
    }
    static std::pair<double, double> view(qv::Chart* c)
    {
        return {M(c->bottomAxis().minimum()), M(c->bottomAxis().maximum())};
    }
    static void expectView(qv::Chart* c, double from, double to, const char* what)
    {
        // A non-automatic axis means the view was set explicitly, not left to fit the data.
        EXPECT_FALSE(c->bottomAxis().automatic()) << what;
        EXPECT_NEAR(view(c).first, from, 1e-4) << what;
        EXPECT_NEAR(view(c).second, to, 1e-4) << what;
    }
    static void expectButtons(TAncestorEventFrm* w, bool in, bool out, const char* what)
    {
        EXPECT_EQ(w->btnZoomIn->isEnabled(), in) << what;
        EXPECT_EQ(w->btnZoomOut->isEnabled(), out) << what;
    }

    e1_fixture::TempDatabase db;
};

} // namespace

TEST_F(ZoomWindow, OpensOnTheFirstHalfHourAndZoomsStepByStep)
{
    addRow("10:05:00", "10:06:00", 1, 0);
    addRow("11:29:00", "11:30:00", 1, 0);
    addRow("10:00:00", "10:01:00", 0, 5);
    auto w = open();
    // The same data as the headless first-view test, read back from the live charts: alarm 0 to
    // 30, error -4 to 26.
    expectView(w->ChartWarn, 0, 30, "alarm at show");
    expectView(w->ChartError, -4, 26, "error at show");
    EXPECT_NEAR(M(w->GetStartPos()), -1, 1e-4);
    EXPECT_NEAR(M(w->GetStopPos()), 1, 1e-4);
    expectButtons(w.get(), true, true, "level 0");
    EXPECT_EQ(w->TrackBar->minimum(), -29);
    EXPECT_EQ(w->TrackBar->maximum(), 29);
    EXPECT_EQ(w->TrackBar->value(), 0);

    // Each arrow shifts by a tenth of the 30-minute width. LAST ends at the last bar, minute 90.
    click(w.get(), "btnRightMove");
    expectView(w->ChartWarn, -3, 27, "right");
    click(w.get(), "btnLeftMove");
    expectView(w->ChartWarn, 0, 30, "left");
    click(w.get(), "btnLast");
    expectView(w->ChartWarn, 60, 90, "last");
    click(w.get(), "btnFirst");
    expectView(w->ChartWarn, 0, 30, "first");

    // Each zoom-in click lowers the level by one. After 29 clicks the level is -29, the window is
    // 1 minute, and the track bar shows the negated level, 29.
    for (int i = 0; i < 29; ++i)
        click(w.get(), "btnZoomIn");
    EXPECT_EQ(AncestorEventFrm.AlarmZoomLevel, -29);
    EXPECT_EQ(w->TrackBar->value(), 29);
    expectView(w->ChartWarn, 0, 1, "level -29");
    expectButtons(w.get(), false, true, "level -29");
    EXPECT_EQ(w->TrackBar->toolTip(), S("Увеличить 29 Множественный"));

    click(w.get(), "btnZoomBest");
    EXPECT_EQ(AncestorEventFrm.AlarmZoomLevel, 0);
    EXPECT_EQ(w->TrackBar->value(), 0);
    expectView(w->ChartWarn, 0, 30, "best fit");
    EXPECT_EQ(w->TrackBar->toolTip(), S("Наиболее подходящее"));

    // The track bar value is the negated level. Value 5 means level -5 (a 25-minute window), and
    // value -3 means level 3 (33 minutes).
    w->TrackBar->setValue(5);
    expectView(w->ChartWarn, 0, 25, "+5");
    EXPECT_EQ(w->TrackBar->toolTip(), S("Увеличить 5 Множественный"));
    w->TrackBar->setValue(-3);
    expectView(w->ChartWarn, 0, 33, "-3");
    EXPECT_EQ(AncestorEventFrm.AlarmZoomLevel, 3);
    EXPECT_EQ(w->TrackBar->toolTip(), S("Уменьшить 3 Множественный"));

    // Showing everything gives 0 to 90 and turns zoom out off, but the stored level stays at 3.
    click(w.get(), "btnZoomAll");
    expectView(w->ChartWarn, 0, 90, "all");
    expectButtons(w.get(), true, false, "all");
    EXPECT_EQ(AncestorEventFrm.AlarmZoomLevel, 3);
    // The error chart did not move meanwhile.
    expectView(w->ChartError, -4, 26, "error untouched");
}

TEST_F(ZoomWindow, ShortAlarmsAreShownWholeAndTheButtonsFollowTheLevel)
{
    addRow("10:00:10", "10:00:40", 1, 0);
    // The stored alarm level is overwritten with 0 on every show.
    AncestorEventFrm.AlarmZoomLevel = 7; // reset at every show
    auto w = open();
    EXPECT_EQ(AncestorEventFrm.AlarmZoomLevel, 0);
    expectView(w->ChartWarn, 0, 40.0 / 60, "40 s");
    expectButtons(w.get(), true, true, "after show");
    click(w.get(), "btnZoomAll");
    expectButtons(w.get(), true, false, "after all");
}

TEST_F(ZoomWindow, EachTabKeepsItsLevelAndTheErrorLevelOutlivesTheWindow)
{
    addRow("10:05:00", "10:06:00", 1, 0);
    addRow("11:29:00", "11:30:00", 1, 0);
    addRow("10:00:00", "10:01:00", 0, 5);
    // The error level is set before opening, so the first error view already uses level 4.
    AncestorEventFrm.ErrorZoomLevel = 4;
    {
        auto w = open();
        expectView(w->ChartError, -1 - 3.4, 33 - 3.4, "error at level 4");
        w->PageControl->setCurrentIndex(1);
        EXPECT_EQ(w->TrackBar->value(), -4);
        // The tab change moves the track bar to -4 and reapplies the level-4 window from startPos,
        // this time without the 3.4 shift.
        expectView(w->ChartError, -1, 33, "error window on the tab change");
        expectView(w->ChartWarn, 0, 30, "alarm untouched");
        click(w.get(), "btnZoomIn");
        EXPECT_EQ(AncestorEventFrm.ErrorZoomLevel, 3);
        expectView(w->ChartError, -1, 32, "error zoomed");
        w->PageControl->setCurrentIndex(0);
        // Back on the alarm tab the track bar shows the alarm level again, 0, and the alarm window
        // is reapplied.
        EXPECT_EQ(w->TrackBar->value(), 0);
        expectView(w->ChartWarn, 0, 30, "alarm window on the way back");
    }
    auto next = open();
    EXPECT_EQ(AncestorEventFrm.ErrorZoomLevel, 3);
    // The new window reads error level 3 from the shared settings, giving 33 minutes shifted by
    // 3.3.
    expectView(next->ChartError, -1 - 3.3, 32 - 3.3, "next window");
    // Without the tab change nothing moves: equal levels.
    AncestorEventFrm.ErrorZoomLevel = 0;
    auto same = open();
    const auto before = view(same->ChartError);
    same->PageControl->setCurrentIndex(1);
    // With both levels at 0, the tab change leaves the error view exactly where it was.
    EXPECT_EQ(view(same->ChartError), before);
}

TEST_F(ZoomWindow, WithoutErrorBarsTheErrorChartStaysAsItIs)
{
    addRow("10:05:00", "10:06:00", 1, 0);
    auto w = open();
    w->PageControl->setCurrentIndex(1);
    // With only an alarm row the error positions stay at -1, and no button takes the error axis
    // out of automatic.
    EXPECT_EQ(w->GetStartPos(), -1);
    EXPECT_EQ(w->GetStopPos(), -1);
    for (const char* b : {"btnFirst", "btnLast", "btnZoomAll", "btnZoomIn", "btnZoomBest", "btnZoomOut"}) {
        click(w.get(), b);
        EXPECT_TRUE(w->ChartError->bottomAxis().automatic()) << b;
    }
}

TEST_F(ZoomWindow, AnotherIntervalZoomsNothingButStillNavigates)
{
    // Interval code 5 has no zoom window. The alarm axis stays automatic after show, after the
    // zoom buttons and after the track bar, and the buttons keep their state.
    TSetInfo.statistics_interval_code = 5;
    addRow("10:05:00", "10:06:00", 1, 0);
    addRow("11:29:00", "11:30:00", 1, 0);
    addRow("10:00:00", "10:01:00", 0, 5);
    auto w = open();
    EXPECT_TRUE(w->ChartWarn->bottomAxis().automatic());
    EXPECT_EQ(w->TrackBar->minimum(), -29);
    EXPECT_EQ(w->TrackBar->maximum(), 29);
    for (const char* b : {"btnZoomIn", "btnZoomIn", "btnZoomBest", "btnZoomOut"})
        click(w.get(), b);
    w->TrackBar->setValue(4);
    EXPECT_TRUE(w->ChartWarn->bottomAxis().automatic());
    expectButtons(w.get(), true, true, "left as they are");

    click(w.get(), "btnZoomAll");
    expectView(w->ChartWarn, 0, 90, "all");
    click(w.get(), "btnRightMove");
    // The whole range spans 90 minutes, so one shift moves by 9.
    expectView(w->ChartWarn, -9, 81, "right");
    w->PageControl->setCurrentIndex(1);
    click(w.get(), "btnZoomAll");
    // Margins of 0: one bar at 10:00 is a range of zero width, widened to a minute.
    expectView(w->ChartError, -0.5, 0.5, "error all");
}

TEST_F(ZoomWindow, HourlyTrackBarAppliesItsWholeRange)
{
    // Interval code 2 is hourly. Its track bar runs from -9 to 9 and each level step is 60
    // minutes.
    TSetInfo.statistics_interval_code = 2;
    addRow("10:00:00", "11:00:00", 1, 0);
    addRow("20:00:00", "21:00:00", 1, 0);
    auto w = open();
    EXPECT_EQ(w->TrackBar->minimum(), -9);
    EXPECT_EQ(w->TrackBar->maximum(), 9);
    expectView(w->ChartWarn, 0, 30 * 60, "level 0");
    w->TrackBar->setValue(-9);
    // Value -9 is level 9, a 39-hour window, and zoom out turns off. Value 9 is level -9, 21
    // hours, and zoom in turns off.
    expectView(w->ChartWarn, 0, 39 * 60, "level 9");
    expectButtons(w.get(), true, false, "level 9");
    w->TrackBar->setValue(9);
    expectView(w->ChartWarn, 0, 21 * 60, "level -9");
    expectButtons(w.get(), false, true, "level -9");
}

TEST_F(ZoomWindow, TrackBarFocusShowsTheHintAndArrowKeysApplyTheWindowAgain)
{
    addRow("10:05:00", "10:06:00", 1, 0);
    addRow("11:29:00", "11:30:00", 1, 0);
    auto w = open();
    QFocusEvent focus(QEvent::FocusIn);
    // Focus alone shows the hint for the current value, 0.
    QCoreApplication::sendEvent(w->TrackBar, &focus);
    EXPECT_EQ(w->TrackBar->toolTip(), S("Наиболее подходящее"));

    w->TrackBar->setValue(29);
    // A pan moves the view; an arrow key at the end of the bar brings the window back.
    w->ChartWarn->bottomAxis().setMinMax(kTen + 40 * kMin, kTen + 41 * kMin);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(w->TrackBar, &right);
    // The bar is already at its maximum, so the key leaves the value at 29 and still reapplies the
    // 1-minute window from 0.
    EXPECT_EQ(w->TrackBar->value(), 29);
    expectView(w->ChartWarn, 0, 1, "after the key");
}
