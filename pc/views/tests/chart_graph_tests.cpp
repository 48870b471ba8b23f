/*
 * Tests the tone-chart helpers (item splitting, number reading, value-axis extent and increment,
 * scrolled ranges) and TChartGraph, which drives a qv::Chart through its first two FastLine
 * series: the bar curve and the cursor line. A typical path is LoadTones to store values and scale
 * the value axis, then Draw to build the outlined bars and the cursor line and open the detail
 * view. After that, CursorAt, StepCursor and SetZoom move the cursor and the tone axes.
 * ChartFixture supplies a chart of fixed size, so a tone maps to the same pixel in every test.
 */
#include "chart.h"
#include "u_chart_oper.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

using namespace tone_chart;

namespace {

// n items of the same text, each followed by ",".
QString repeatItems(const QString& item, int n)
{
    QString text;
    // Each item adds its own length plus one, so repeatItems("1", 255) is 510 characters, one
    // short of what LoadTones accepts.
    for (int i = 0; i < n; ++i)
        text += item + ',';
    return text;
}

// 256 items "1.000", with the largest (or smallest) value at tone 100.
QString toneText(double extreme, int items = 256)
{
    // Items are joined without a trailing separator. 256 items of at least five characters plus
    // 255 commas come to over 1500 characters, well past the 511 that LoadTones needs.
    QStringList parts;
    for (int i = 0; i < items; ++i)
        parts << (i == 100 ? QString::number(extreme, 'f', 3) : QStringLiteral("1.000"));
    return parts.join(',');
}

// The series are added in this order because TChartGraph draws the curve into series 0 and the
// cursor line into series 1. The fixed 1400 × 400 size keeps pixelOf and the pixels given to
// CursorAt consistent.
struct ChartFixture {
    ChartFixture()
    {
        chart.resize(1400, 400);
        chart.addSeries(qv::SeriesKind::FastLine, "curve");
        chart.addSeries(qv::SeriesKind::FastLine, "cursor");
    }
    qv::Chart chart;
    qv::ChartAxis& tones() { return chart.bottomAxis(); }
    qv::ChartAxis& top() { return chart.topAxis(); }
    qv::ChartAxis& values() { return chart.leftAxis(); }
    const std::vector<qv::ChartPoint>& curve() { return chart.series(0).points(); }
    const std::vector<qv::ChartPoint>& cursorLine() { return chart.series(1).points(); }
    // A pixel in the middle of a tone's bar.
    int pixelOfTone(int t) { return int(std::lround(tones().pixelOf(t + 0.5))); }
};

} // namespace

TEST(ToneText, SplitsLikeTheInstrumentTextsAreWritten)
{
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {"1,2;3", {"1", "2", "3"}},
        {",,1,,;2;", {"1", "2"}},
        {"1\r\n2\n\n3\r4", {"1", "2", "3", "4"}},
        {" 1 , 2", {" 1 ", " 2"}},
        {"'1,5';\"a;b\",x'y,z'w", {"'1,5'", "\"a;b\"", "x'y,z'w"}},
        {"\"it's\",2", {"\"it's\"", "2"}},
        {"'open,ended", {"'open,ended"}},
        {QString("1,2") + QChar(0) + ",3", {"1", "2"}},
        {"", {}},
    };
    // The cases show that commas, semicolons and any kind of line break split items and that empty
    // items are dropped while spaces are kept. A quoted run anywhere in an item shields
    // separators, an unclosed quote runs to the end, and a NUL character ends the text.
    for (const auto& c : cases)
        EXPECT_EQ(splitItems(c.text), c.items) << c.text.toStdString();
}

TEST(ToneText, ItemsReadAsNumbersWithADot)
{
    // The running locale must not matter.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale may overwrite the string it returned on the next call, so the name is copied
    // before the locale is changed.
    const std::string saved = previous ? previous : "C";
    // If this locale is not installed, setlocale returns null and the numeric locale stays as it
    // was.
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    const struct {
        const char* item;
        double value;
    } cases[] = {
        {"1.5", 1.5}, {"-50", -50}, {"+2", 2},   {" 3.25 ", 3.25}, {"1e3", 1000}, {"-.5", -0.5},
        {"7.", 7},    {"1.5.1", 0}, {"abc", 0},  {"", 0},          {"'2.5'", 0},  {"1e999", 0},
        {"inf", 0},   {"nan", 0},   {"0x10", 0}, {"1 2", 0},       {"١", 0},      {"15.000", 15},
    };
    // Only a complete finite decimal, with surrounding spaces allowed, reads as a number. Extra
    // dots, quotes, overflow, inf, nan, hex, an inner space and non-ASCII digits all give 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(itemValue(QString::fromUtf8(c.item)), c.value) << c.item;
    std::setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(QLocale::c());
}

TEST(ToneText, ExtentAndIncrementOfTheValueAxis)
{
    const struct {
        double extreme;
        int kind;
        double extent;
        double increment;
    } cases[] = {
        {15, 2, 16.5, 2},                                         // Trunc(2.475) div 10 x 10 = 0, raised to 2
        {19, 2, 20, 2},                                           // 20.9 capped
        {19, 0, 20.9, 2},                                         // only kind 2 is capped
        {60, 0, 66, 2},                                           // Trunc(9.9) = 9 -> 0
        {100, 0, 110, 10},                                        // Trunc(16.5) = 16 -> 10
        {200, 0, 220, 10},                                        // 30 is above 15
        {-50, 1, -55, 2},  {0, 0, 0, 2}, {1e300, 0, 1.1e300, 10}, // far past 64 bits
    };
    // The extent is the extreme times 1.1, and for kind 2 it is capped at 20. The increment is
    // Trunc(extent × 0.15) cut down to a multiple of 10; a result below 2 becomes 2 and one above
    // 15 becomes 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extreme);
        const double extent = valueExtent(c.extreme, c.kind);
        EXPECT_DOUBLE_EQ(extent, c.extent);
        EXPECT_DOUBLE_EQ(valueIncrement(extent), c.increment);
    }
}

TEST(ToneText, ScrolledRangesStayWithinTheToneAxis)
{
    const struct {
        AxisRange from;
        double percent;
        double end;
        AxisRange to;
    } cases[] = {
        {{-1, 100}, 10, 260, {9.1, 110.1}}, {{9.1, 110.1}, -10, 260, {-1, 100}},
        {{-1, 100}, -10, 260, {-1, 89.9}}, // the low end clamped by itself
        {{-1, 260}, 10, 260, {25.1, 260}}, // the span shrinks at the end
        {{-1, 520}, 10, 520, {51.1, 520}},
    };
    // A range moves by the percent of its span, so 101 × 10 % = 10.1 here. An end that would pass
    // -1 or the axis end is clamped on its own, which makes the span shrink instead of moving the
    // other end.
    for (const auto& c : cases) {
        const AxisRange r = scrolledRange(c.from, c.percent, c.end);
        EXPECT_NEAR(r.min, c.to.min, 1e-12);
        EXPECT_NEAR(r.max, c.to.max, 1e-12);
    }
}

TEST(ChartGraph, OnlyTwoFastLineSeriesAreAccepted)
{
    // Each list either has fewer than two series or lacks a FastLine in the first or second place,
    // and the constructor rejects each one, as it does a null chart.
    for (auto kinds : std::vector<std::vector<qv::SeriesKind>>{
             {qv::SeriesKind::FastLine},
             {qv::SeriesKind::Line, qv::SeriesKind::FastLine},
             {qv::SeriesKind::FastLine, qv::SeriesKind::Point},
         }) {
        qv::Chart chart;
        for (auto k : kinds)
            chart.addSeries(k);
        EXPECT_THROW(TChartGraph{&chart}, std::invalid_argument);
    }
    EXPECT_THROW(TChartGraph{nullptr}, std::invalid_argument);

    // Once accepted, the graph takes manual control of both axes, starts in the full view with the
    // cursor at tone 0, and colours the curve red and the cursor line blue.
    ChartFixture f;
    f.chart.addSeries(qv::SeriesKind::Point); // a third series of any kind is fine
    TChartGraph graph(&f.chart);
    EXPECT_FALSE(f.tones().automatic());
    EXPECT_FALSE(f.values().automatic());
    EXPECT_TRUE(graph.FullView());
    EXPECT_EQ(graph.Cursor(), 0);
    EXPECT_EQ(f.chart.series(0).colour(), QColor(255, 0, 0));
    EXPECT_EQ(f.chart.series(1).colour(), QColor(0, 0, 255));
}

TEST(ChartGraph, LoadTonesNeeds511CharactersAndKeeps513Values)
{
    ChartFixture f;
    TChartGraph graph(&f.chart);

    // 510 characters change nothing, 511 load.
    const QString short510 = repeatItems("1", 255);
    ASSERT_EQ(short510.size(), 510);
    // A rejected text returns false and leaves the values and the extent at their initial 0.
    EXPECT_FALSE(graph.LoadTones(short510, 0, 0));
    EXPECT_EQ(graph.Values()[0], 0);
    EXPECT_EQ(graph.YExtent(), 0);
    const QString long511 = short510 + "2";
    ASSERT_EQ(long511.size(), 511);
    // The extra "2" lands at tone 255, and the extent becomes 2 × 1.1 = 2.2.
    EXPECT_TRUE(graph.LoadTones(long511, 0, 0));
    EXPECT_EQ(graph.Values()[0], 1);
    EXPECT_EQ(graph.Values()[255], 2);
    EXPECT_DOUBLE_EQ(graph.YExtent(), 2.2);
    graph.Draw();
    // A rejected load leaves the earlier values, extent and axis maximum in place even when a
    // different wide flag and kind are passed.
    EXPECT_FALSE(graph.LoadTones(repeatItems("9", 255), 1, 2));
    EXPECT_EQ(graph.Values()[0], 1);
    EXPECT_DOUBLE_EQ(graph.YExtent(), 2.2);
    EXPECT_DOUBLE_EQ(f.values().maximum(), 2.2);

    // 600 items: 513 stored, the rest neither stored nor in the extent.
    QStringList items;
    // Only items 0 to 512 are stored. The 1000s after them neither enter Values nor raise the
    // extent, so the extent stays at 49 × 1.1.
    for (int i = 0; i < 600; ++i)
        items << (i < 513 ? QString::number(i % 50) : QStringLiteral("1000"));
    EXPECT_TRUE(graph.LoadTones(items.join(';'), 1, 0));
    EXPECT_EQ(graph.Values()[512], 512 % 50);
    EXPECT_EQ(graph.Values()[49], 49);
    EXPECT_DOUBLE_EQ(graph.YExtent(), 49 + 4.9);
}

TEST(ChartGraph, LoadTonesScalesTheValueAxisByKind)
{
    const struct {
        double extreme;
        int kind;
        double extent;
        double axisMin, axisMax;
        bool inverted;
    } cases[] = {
        {15, 2, 16.5, 0, 16.5, false},
        {19, 2, 20, 0, 20, false},
        {-50, 1, -55, -55, 0, true},
        {-3, 0, 0, 0, 0, false}, // all values negative with kind 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extreme);
        ChartFixture f;
        TChartGraph graph(&f.chart);
        // Every all-negative kind-0 case uses 256 "-3.000" items, 1792 characters in all; the
        // other cases get toneText plus a trailing comma.
        QString text = c.extreme < 0 && c.kind == 0 ? repeatItems("-3.000", 256) : toneText(c.extreme) + ",";
        graph.LoadTones(text, 0, c.kind);
        EXPECT_EQ(graph.Kind(), c.kind);
        // With wide 0 the last tone is 255, and the tone axis runs to 260.
        EXPECT_EQ(graph.LastTone(), 255);
        EXPECT_EQ(graph.AxisEnd(), 260);
        EXPECT_DOUBLE_EQ(graph.YExtent(), c.extent);
        EXPECT_DOUBLE_EQ(f.values().increment(), 2);
        // Only the kind-1 case, with its negative extreme, inverts the value axis; Draw then sets
        // it from -55 to 0.
        EXPECT_EQ(f.values().inverted(), c.inverted);
        graph.Draw();
        EXPECT_DOUBLE_EQ(f.values().minimum(), c.axisMin);
        EXPECT_DOUBLE_EQ(f.values().maximum(), c.axisMax);
        // 256 values: tone 255 loaded, tone 256 left at 0.
        EXPECT_NE(graph.Values()[255], 0);
        // Slots past the loaded count stay zero, so a shorter text leaves tone 256 at 0.
        EXPECT_EQ(graph.Values()[256], 0);
    }
}

TEST(ChartGraph, DrawOutlinesBarsAndOpensTheDetailView)
{
    for (int wide : {0, 1}) {
        SCOPED_TRACE(wide);
        ChartFixture f;
        TChartGraph graph(&f.chart);
        const int tones = wide == 1 ? 512 : 256;
        QStringList items;
        for (int i = 0; i < tones; ++i)
            items << QString::number(i % 7);
        // The trailing blank item lifts the text past 511 characters even for the 256-tone case.
        items << QString(600, ' '); // long enough whatever the count
        graph.LoadTones(items.join(','), wide, 0);
        graph.Draw();

        // The curve has one starting point plus three per tone: left top, right top and right
        // bottom. For tone 0 with value 0 and tone 1 with value 1, that gives the six points
        // below, and it ends on the baseline at tones − 0.5.
        ASSERT_EQ(f.curve().size(), wide == 1 ? 1537u : 769u);
        const qv::ChartPoint expectedStart[] = {{-0.5, 0, {}}, {-0.5, 0, {}}, {0.5, 0, {}},
                                                {0.5, 0, {}},  {0.5, 1, {}},  {1.5, 1, {}}};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(f.curve()[i].x, expectedStart[i].x) << i;
            EXPECT_EQ(f.curve()[i].y, expectedStart[i].y) << i;
            EXPECT_EQ(f.curve()[i].colour, QColor(255, 0, 0));
        }
        const qv::ChartPoint& last = f.curve().back();
        EXPECT_EQ(last.x, tones - 0.5);
        EXPECT_EQ(last.y, 0);
        const qv::ChartPoint& lastTop = f.curve()[f.curve().size() - 2];
        EXPECT_EQ(lastTop.x, tones - 0.5);
        EXPECT_EQ(lastTop.y, (tones - 1) % 7);
        // The cursor line is a vertical pair at the cursor tone, from 0 up to YExtent, which is 6
        // × 1.1 = 6.6 here.
        ASSERT_EQ(f.cursorLine().size(), 2u);
        EXPECT_EQ(f.cursorLine()[0].x, 0);
        EXPECT_EQ(f.cursorLine()[0].y, 0);
        EXPECT_DOUBLE_EQ(f.cursorLine()[1].y, 6.6);
        EXPECT_EQ(f.cursorLine()[1].colour, QColor(0, 0, 255));

        // Draw switches to the detail view, with tones from -1 to 100 in steps of 10.
        EXPECT_FALSE(graph.FullView());
        EXPECT_DOUBLE_EQ(f.tones().minimum(), -1);
        EXPECT_DOUBLE_EQ(f.tones().maximum(), 100);
        EXPECT_DOUBLE_EQ(f.tones().increment(), 10);
        f.tones().setMinMax(3, 50); // a pan; the detail view again changes nothing
        graph.SetZoom(false);
        EXPECT_DOUBLE_EQ(f.tones().minimum(), 3);
        // The full view restores -1 to AxisEnd (260 or 520) with an increment of 20, and going
        // back to detail restores the maximum of 100 and an increment of 10.
        graph.SetZoom(true);
        EXPECT_TRUE(graph.FullView());
        EXPECT_DOUBLE_EQ(f.tones().minimum(), -1);
        EXPECT_DOUBLE_EQ(f.tones().maximum(), wide == 1 ? 520 : 260);
        EXPECT_DOUBLE_EQ(f.tones().increment(), 20);
        graph.SetZoom(false);
        EXPECT_DOUBLE_EQ(f.tones().maximum(), 100);
        EXPECT_DOUBLE_EQ(f.tones().increment(), 10);
    }
}

TEST(ChartGraph, CursorFollowsTheMouseOnlyInsideTheVisibleTones)
{
    ChartFixture f;
    TChartGraph graph(&f.chart);
    QStringList items;
    for (int i = 0; i < 512; ++i)
        items << QString::number(i * 0.5);
    graph.LoadTones(items.join(','), 1, 0);
    graph.Draw();
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        graph.SetZoom(full);
        const int visibleEnd = full ? 520 : 100;
        for (int t = 0; t <= 511; ++t) {
            const int before = graph.Cursor();
            graph.CursorAt(f.pixelOfTone(t));
            // A pixel moves the cursor only when its tone lies above -1 and below the visible end;
            // otherwise the cursor keeps its previous tone.
            const bool inside = -1 < t && t < visibleEnd;
            ASSERT_EQ(graph.Cursor(), inside ? t : before) << t;
        }
    }
    graph.SetZoom(false);
    graph.CursorAt(f.pixelOfTone(42));
    EXPECT_EQ(graph.Cursor(), 42);
    EXPECT_EQ(f.cursorLine()[0].x, 42);
    EXPECT_EQ(f.cursorLine()[1].x, 42);
    EXPECT_DOUBLE_EQ(f.cursorLine()[1].y, 255.5 * 1.1);
    const TCursorPoint p = graph.GetCursorPoint();
    EXPECT_EQ(p.Tone, 42);
    EXPECT_EQ(p.Value, 21);
    // Left of tone -1 and far outside the chart: nothing.
    graph.CursorAt(int(std::lround(f.tones().pixelOf(-1.5))));
    graph.CursorAt(-100000);
    graph.CursorAt(100000);
    EXPECT_EQ(graph.Cursor(), 42);
    // The tone is the value truncated towards 0: -0.6 is tone 0.
    graph.CursorAt(int(std::lround(f.tones().pixelOf(-0.6))));
    EXPECT_EQ(graph.Cursor(), 0);
}

TEST(ChartGraph, StepCursorScrollsBothToneAxesAtTheEdges)
{
    ChartFixture f;
    TChartGraph graph(&f.chart);
    graph.LoadTones(repeatItems("3", 512), 1, 0);
    graph.Draw();

    // A step below tone 0 is ignored.
    graph.StepCursor(-1);
    EXPECT_EQ(graph.Cursor(), 0) << "no tone below 0";
    for (int t = 1; t <= 98; ++t)
        graph.StepCursor(+1);
    EXPECT_EQ(graph.Cursor(), 98);
    EXPECT_DOUBLE_EQ(f.tones().minimum(), -1);
    EXPECT_DOUBLE_EQ(f.tones().maximum(), 100);
    // Reaching 99 next to the visible maximum of 100 scrolls the bottom and top tone axes together
    // by 10 % of 101, to 9.1 to 110.1.
    graph.StepCursor(+1);
    EXPECT_EQ(graph.Cursor(), 99);
    for (qv::ChartAxis* axis : {&f.tones(), &f.top()}) {
        EXPECT_NEAR(axis->minimum(), 9.1, 1e-12);
        EXPECT_NEAR(axis->maximum(), 110.1, 1e-12);
    }
    EXPECT_EQ(f.cursorLine()[0].x, 99);

    // Stepping down keeps that view until the cursor reaches 10, next to the minimum of 9.1. The
    // view then scrolls back by 10 % to -1 to 100.
    while (graph.Cursor() > 11) {
        graph.StepCursor(-1);
        EXPECT_NEAR(f.tones().minimum(), 9.1, 1e-12) << graph.Cursor();
    }
    graph.StepCursor(-1);
    EXPECT_EQ(graph.Cursor(), 10);
    for (qv::ChartAxis* axis : {&f.tones(), &f.top()}) {
        EXPECT_DOUBLE_EQ(axis->minimum(), -1);
        EXPECT_DOUBLE_EQ(axis->maximum(), 100);
    }

    // At the last tone a step up does nothing, the view included.
    graph.SetZoom(true);
    // In the full view, tone 511 is visible, so the cursor can reach it directly.
    graph.CursorAt(f.pixelOfTone(511));
    ASSERT_EQ(graph.Cursor(), 511);
    graph.StepCursor(+1);
    EXPECT_EQ(graph.Cursor(), 511);
    EXPECT_DOUBLE_EQ(f.tones().maximum(), 520);
    EXPECT_DOUBLE_EQ(f.tones().minimum(), -1);
    EXPECT_EQ(graph.GetCursorPoint().Value, 3);
}
