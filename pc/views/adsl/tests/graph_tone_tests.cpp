/*
 * Tests for TGraph_tone, which fits a chart's value and tone axes to one tone trace, draws every
 * tone as a four-point bar plus a two-point guide line, moves the cursor and window one step at a
 * time, and pulls scrolled axes back into range. Fake axis, series and chart types record what
 * TGraph_tone sets, so these rules are checked without widgets; one test repeats them on a real
 * qv::Chart. The last test covers UsesAdsl2Layout, both with explicit arguments and through the
 * record globals.
 */
#include "adsl_layout.h"
#include "chart.h"
#include "graph_tone.h"
#include "u_display_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Starts at -1000..1000 with increment -1, so a test can tell whether a call touched the axis.
class FakeAxis final : public TToneAxis {
  public:
    double Minimum() const override { return min; }
    double Maximum() const override { return max; }
    void SetMinimum(double value) override { min = value; }
    void SetMaximum(double value) override { max = value; }
    void SetIncrement(double step) override { increment = step; }
    double min = -1000;
    double max = 1000;
    double increment = -1;
};

// Only appends; tests clear points between draws themselves.
class FakeSeries final : public TToneSeries {
  public:
    void AddPoints(const std::vector<TTonePoint>& added) override
    {
        points.insert(points.end(), added.begin(), added.end());
    }
    std::vector<TTonePoint> points;
};

class FakeChart final : public TToneChart {
  public:
    TToneAxis& ValueAxis() override { return value; }
    TToneAxis& ToneAxis() override { return tone; }
    FakeAxis value;
    FakeAxis tone;
};

// The view a chart page starts with: window 0..100, step 10, cursor 10.
TToneView PageView(int trace, bool tones512 = true)
{
    TToneView v;
    v.is_512 = tones512 ? 1 : 0;
    v.trace = static_cast<std::uint8_t>(trace);
    v.window_end = 100;
    v.prev_end = 110;
    v.x_step = 10;
    v.window_width = 100;
    v.cursor = 10;
    v.y_top = 100;
    // The bits trace (2) gets a 22.5 span and a step of 5; SNR and Hlog get a 90 span and no fixed
    // step.
    v.y_span = trace == 2 ? 22.5f : 90;
    v.y_step = trace == 2 ? 5 : 0;
    return v;
}

struct GraphToneTest : ::testing::Test {
    FakeChart chart;
    FakeSeries trace;
    FakeSeries guide;
    // The graph holds the fixture's fake chart and both series for its whole life.
    TGraph_tone graph{chart, trace, guide};
    dv::TGraph values;
};

TEST_F(GraphToneTest, ValueAxisIsFittedToTheDataAndWidenedToTens)
{
    // Filler values that neither lower the minimum nor raise the maximum.
    const struct {
        int trace;
        float extreme;
        float filler;
        double low, high, span;
    } cases[] = {
        {0, 3.2f, 40, 0, 90, 90},     {0, -23.7f, 40, -30, 60, 90}, {0, -20.4f, 40, -20, 70, 90},
        {0, 0, 40, 0, 90, 90},        {1, -3.5f, -50, -90, 0, 90},  {1, 7, -50, -80, 10, 90},
        {1, 20, -50, -70, 20, 90},    {2, 15, 3, 0, 22.5, 22.5},    {2, 30, 3, 0, 30, 30},
        {2, 22.9f, 3, 0, 22.5, 22.5}, {2, 23.9f, 3, 0, 23, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "trace " << c.trace << " extreme " << c.extreme);
        auto& array = c.trace == 0   ? values.snr_values
                      : c.trace == 1 ? values.hlog_values
                                     : values.bits_values;
        array.fill(c.filler);
        array[200] = c.extreme;
        TToneView v = PageView(c.trace);
        // The tone axis comes from the window: end 110 minus width 100 gives 10..110, stepped by
        // x_step 10.
        v.window_end = 110;
        // SNR has its own routine; Hlog and bits go through SetTraceRange.
        if (c.trace == 0)
            graph.SetSnrRange(v, values);
        else
            graph.SetTraceRange(v, values);
        EXPECT_DOUBLE_EQ(chart.value.min, c.low);
        EXPECT_DOUBLE_EQ(chart.value.max, c.high);
        EXPECT_FLOAT_EQ(v.y_top, static_cast<float>(c.high));
        EXPECT_FLOAT_EQ(v.y_span, static_cast<float>(c.span));
        EXPECT_DOUBLE_EQ(chart.value.increment, c.trace == 2 ? 5 : 0);
        EXPECT_DOUBLE_EQ(chart.tone.min, 10);
        EXPECT_DOUBLE_EQ(chart.tone.max, 110);
        EXPECT_DOUBLE_EQ(chart.tone.increment, 10);
    }
}

// In 256-tone mode tone 300 is not scanned; with 512 tones its -35 gives -34.5, truncated to -34,
// floored to -40, top 50.
TEST_F(GraphToneTest, RangesScanOnlyTheTonesOfTheMode)
{
    values.snr_values.fill(5);
    values.snr_values[300] = -35; // beyond tone 255
    TToneView v = PageView(0, false);
    graph.SetSnrRange(v, values);
    EXPECT_DOUBLE_EQ(chart.value.min, 0);
    EXPECT_DOUBLE_EQ(chart.value.max, 90);

    v.is_512 = 1;
    graph.SetSnrRange(v, values);
    EXPECT_DOUBLE_EQ(chart.value.min, -40);
    EXPECT_DOUBLE_EQ(chart.value.max, 50);
}

// SetTraceRange leaves the axes at the fake defaults and the view untouched for the SNR trace.
TEST_F(GraphToneTest, SnrTraceSetsNothingThroughTheTraceRange)
{
    TToneView v = PageView(0);
    graph.SetTraceRange(v, values);
    EXPECT_DOUBLE_EQ(chart.value.min, -1000);
    EXPECT_DOUBLE_EQ(chart.tone.max, 1000);
    EXPECT_FLOAT_EQ(v.y_top, 100);
}

// Bars run from tone - 0.5 to tone + 0.5, so neighbours share an edge. SNR and Hlog add 0.5 and
// truncate (12.4 gives 12, -12.7 gives -12, 3.5 gives 4); bits are only truncated (12.9 gives 12).
TEST_F(GraphToneTest, EachToneIsOneRedBarStandingOnZero)
{
    values.snr_values[0] = 12.5f;
    values.snr_values[1] = 12.4f;
    values.hlog_values[0] = -12.7f;
    values.hlog_values[1] = 3.5f;
    values.bits_values[0] = 12.9f;
    values.bits_values[1] = 2;
    const struct {
        int trace;
        double bar0, bar1;
    } cases[] = {{0, 13, 12}, {1, -12, 4}, {2, 12, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        trace.points.clear();
        guide.points.clear();
        graph.DrawTrace(PageView(c.trace), values);

        // The guide is two transparent points at height 0 from tone 0 to 520.
        ASSERT_EQ(guide.points.size(), 2u);
        EXPECT_EQ(guide.points[0].x, 0);
        EXPECT_EQ(guide.points[0].y, 0);
        EXPECT_EQ(guide.points[1].x, 520);
        EXPECT_EQ(guide.points[1].y, 0);
        EXPECT_EQ(guide.points[0].colour.alpha(), 0);
        EXPECT_EQ(guide.points[1].colour.alpha(), 0);

        ASSERT_EQ(trace.points.size(), 512u * 4);
        const double expected[][2] = {{-0.5, 0}, {-0.5, c.bar0}, {0.5, c.bar0}, {0.5, 0},
                                      {0.5, 0},  {0.5, c.bar1},  {1.5, c.bar1}, {1.5, 0}};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(trace.points[i].x, expected[i][0]) << i;
            EXPECT_EQ(trace.points[i].y, expected[i][1]) << i;
        }
        EXPECT_EQ(trace.points.back().x, 511.5);
        for (const TTonePoint& p : trace.points)
            ASSERT_EQ(p.colour, QColor(255, 0, 0));
    }
}

// 256 tones give 1024 points, and the guide ends at 260.
TEST_F(GraphToneTest, A256ToneTraceEndsAtTone255AndTheGuideAt260)
{
    graph.DrawTrace(PageView(0, false), values);
    ASSERT_EQ(trace.points.size(), 256u * 4);
    EXPECT_EQ(trace.points.back().x, 255.5);
    ASSERT_EQ(guide.points.size(), 2u);
    EXPECT_EQ(guide.points[1].x, 260);
}

// NaN at tone 3 and infinity at tone 4 give bars of height 0 across points 12 to 19.
TEST_F(GraphToneTest, DamagedValuesDrawFlatBars)
{
    values.snr_values[3] = std::numeric_limits<float>::quiet_NaN();
    values.snr_values[4] = std::numeric_limits<float>::infinity();
    graph.DrawTrace(PageView(0), values);
    for (std::size_t i = 12; i < 20; ++i)
        EXPECT_EQ(trace.points[i].y, 0) << i;
}

// Forward past the window end shifts the window by x_step and stores the old end in prev_end; past
// the last tone (511 or 255) the cursor wraps to 0 and the window to 0..100. Backward from tone 0
// wraps to the last tone and the full-range end; backward at the window start shifts left by
// x_step. The end never passes 520 (510 + 10 stops there). A cursor outside the window or past the
// last tone stays put, and the width never changes.
TEST(GraphToneStep, CursorAndWindowMoveAsTheTableSays)
{
    const struct {
        const char* name;
        int is512;
        int end;
        float cursor;
        int back;
        int wantEnd;
        float wantCursor;
        int wantPrevEnd;
    } cases[] = {
        {"inside forward", 1, 100, 10, 0, 100, 11, 7},
        {"inside backward", 1, 100, 10, 1, 100, 9, 7},
        {"right edge forward", 1, 100, 100, 0, 110, 101, 100},
        {"right edge backward", 1, 100, 100, 1, 100, 99, 7},
        {"last tone forward", 1, 520, 511, 0, 100, 0, 520},
        {"last tone forward, 256", 0, 260, 255, 0, 100, 0, 260},
        {"above the last tone", 1, 520, 515, 0, 520, 515, 7},
        {"left edge forward", 1, 100, 0, 0, 100, 1, 7},
        {"first tone backward", 1, 100, 0, 1, 520, 511, 100},
        {"first tone backward, 256", 0, 100, 0, 1, 260, 255, 100},
        {"left edge backward", 1, 150, 50, 1, 140, 49, 150},
        {"right end of the range", 1, 520, 520, 0, 520, 520, 7},
        {"right end, 256", 0, 260, 260, 0, 260, 260, 7},
        {"step reaching the limit", 1, 510, 510, 0, 520, 511, 510},
        {"outside the window", 1, 100, 300, 0, 100, 300, 7},
        {"outside, backward", 1, 200, 50, 1, 200, 50, 7},
    };
    for (const auto& c : cases) {
        TToneView v;
        v.is_512 = c.is512;
        v.window_end = c.end;
        v.window_width = 100;
        v.x_step = 10;
        v.cursor = c.cursor;
        v.step_back = c.back;
        // Set to 7 so any case that writes prev_end shows it.
        v.prev_end = 7;
        TGraph_tone::StepWindow(v);
        EXPECT_EQ(v.window_end, c.wantEnd) << c.name;
        EXPECT_EQ(v.cursor, c.wantCursor) << c.name;
        EXPECT_EQ(v.prev_end, c.wantPrevEnd) << c.name;
        EXPECT_EQ(v.window_width, 100) << c.name;
    }
}

// A tone window past 520 snaps to 0..100 and one below 0 to the last window 420..520, the right
// end checked first (-5..530 gives 0..100). A value window that has moved is put back to y_top -
// y_span..y_top, here -30..60.
TEST_F(GraphToneTest, ScrollingStaysInsideTheToneRangeAndTheValueSpan)
{
    TToneView v = PageView(0);
    v.y_top = 60;
    v.y_span = 90;
    const struct {
        double toneMin, toneMax, wantMin, wantMax;
    } tones[] = {
        {425, 525, 0, 100}, {-3, 97, 420, 520}, {420, 520, 420, 520}, {0, 100, 0, 100}, {-5, 530, 0, 100},
    };
    for (const auto& t : tones) {
        chart.tone.min = t.toneMin;
        chart.tone.max = t.toneMax;
        chart.value.min = -30;
        chart.value.max = 60;
        graph.ClampScroll(v);
        EXPECT_EQ(chart.tone.min, t.wantMin) << t.toneMin;
        EXPECT_EQ(chart.tone.max, t.wantMax) << t.toneMin;
        EXPECT_EQ(chart.value.min, -30);
        EXPECT_EQ(chart.value.max, 60);
    }
    // Clamping changes only the chart axes, not the view's window.
    EXPECT_EQ(v.window_end, 100); // the view keeps its window

    for (auto [lo, hi] : {std::pair{-25.0, 65.0}, {-35.0, 55.0}}) {
        chart.value.min = lo;
        chart.value.max = hi;
        graph.ClampScroll(v);
        EXPECT_EQ(chart.value.min, -30) << lo;
        EXPECT_EQ(chart.value.max, 60) << lo;
    }

    // In 256-tone mode the limit is 260: overshoot gives 0..100, undershoot 160..260.
    v.is_512 = 0;
    chart.tone.min = 170;
    chart.tone.max = 270;
    graph.ClampScroll(v);
    EXPECT_EQ(chart.tone.min, 0);
    EXPECT_EQ(chart.tone.max, 100);
    chart.tone.min = -1;
    chart.tone.max = 99;
    graph.ClampScroll(v);
    EXPECT_EQ(chart.tone.min, 160);
    EXPECT_EQ(chart.tone.max, 260);
}

TEST(GraphToneChart, DrivesTheChartLayersAxesAndSeries)
{
    qv::Chart chart;
    chart.resize(800, 400);
    qv::ChartSeries& bars = chart.addSeries(qv::SeriesKind::Line, QStringLiteral("Series_SNR"));
    qv::ChartSeries& guide = chart.addSeries(qv::SeriesKind::Line, QStringLiteral("y_snr"));
    bars.setColour(QColor(255, 0, 0));
    dv::TGraph values;
    values.snr_values.fill(20);
    values.snr_values[7] = -23.7f;

    TGraph_tone graph(chart, bars, guide);
    TToneView v = PageView(0);
    graph.SetSnrRange(v, values);
    graph.DrawTrace(v, values);
    chart.sync();

    // Fitting switches both axes off automatic scaling.
    EXPECT_FALSE(chart.leftAxis().automatic());
    EXPECT_FALSE(chart.bottomAxis().automatic());
    EXPECT_DOUBLE_EQ(chart.leftAxis().minimum(), -30);
    EXPECT_DOUBLE_EQ(chart.leftAxis().maximum(), 60);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 100);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().increment(), 10);
    ASSERT_EQ(bars.count(), 2048);
    EXPECT_EQ(bars.points()[29].y, -23); // tone 7: -23.7 + 0.5 cut toward zero
    ASSERT_EQ(guide.count(), 2);
    EXPECT_EQ(guide.points()[1].x, 520);
    // The guide's two points are invisible, and so is the line through them.
    EXPECT_FALSE(guide.visible());
    EXPECT_TRUE(bars.visible());

    // A second draw after the caller cleared only the trace appends to the guide.
    bars.clear();
    graph.DrawTrace(v, values);
    EXPECT_EQ(bars.count(), 2048);
    EXPECT_EQ(guide.count(), 4);

    // 430..530 runs past 520, so the window snaps back to 0..100.
    chart.bottomAxis().setMinMax(430, 530);
    graph.ClampScroll(v);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 100);
}

// The cases show ADSL2 modes matched case-sensitively at the start of the mode, and "--" counting
// as ADSL2 only, exactly, with standard 1 or 2.
TEST(Adsl2Layout, ChannelRowGoesForAdsl2Lines)
{
    const struct {
        int standard;
        const char* mode;
        bool adsl2;
    } cases[] = {
        {0, "ADSL2+", true},   {0, "ADSL2", true},  {5, "ADSL2 Annex M", true}, {0, "adsl2+", false},
        {0, " ADSL2+", false}, {0, "G.DMT", false}, {1, "G.DMT", false},        {1, "--", true},
        {2, "--", true},       {0, "--", false},    {3, "--", false},           {1, "-- ", false},
        {1, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsesAdsl2Layout(c.standard, QString::fromUtf8(c.mode)), c.adsl2)
            << c.standard << " " << c.mode;

    // The overload without arguments reads the standard code and line mode from the globals.
    TQv4730_setinnfo.adsl_stand_code = 1;
    TLine_basic_analysis.line_mode = QStringLiteral("--");
    EXPECT_TRUE(UsesAdsl2Layout());
    TQv4730_setinnfo.adsl_stand_code = 0;
    EXPECT_FALSE(UsesAdsl2Layout());
    // No fixture resets these globals here, so the test clears them itself.
    dv::ClearRecord(TQv4730_setinnfo);
    dv::ClearRecord(TLine_basic_analysis);
}

} // namespace
