/*
 * Checks the chart plans and the point-list reader against hand-worked numbers: each test builds
 * points, calls a Plan function or the parser, and compares ranges, titles, label styles and the
 * points of each series. expectPoints compares a series point by point, including the null flag.
 * maskArgs fills the shared arguments with fixed titles and a blue colour and leaves both margins
 * at 0 unless a test sets them. The locale test changes the C and Qt default locales and restores
 * each one it changed.
 */
#include "mask_chart.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

namespace {

// null defaults to false, so most expectations list only x and y.
struct P {
    double x, y;
    bool null = false;
};

// The ASSERT on size returns before the loop can index past the shorter vector; the index in each
// message names the first point that differs.
void expectPoints(const MaskSeriesPlan& s, std::vector<P> want)
{
    ASSERT_EQ(s.points.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(s.points[i].x, want[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(s.points[i].y, want[i].y) << "point " << i;
        EXPECT_EQ(s.points[i].null, want[i].null) << "point " << i;
    }
}

// The arguments run y max, y min, x max, x min, the same order as the default fields of
// MaskChartArgs.
MaskChartArgs maskArgs(double yMax, double yMin, double xMax, double xMin)
{
    MaskChartArgs a;
    a.colour = Qt::blue;
    a.leftTitle = "ms";
    a.bottomTitle = "Hz";
    a.chartTitle = "title";
    a.yMaxDefault = yMax;
    a.yMinDefault = yMin;
    a.xMaxDefault = xMax;
    a.xMinDefault = xMin;
    return a;
}

} // namespace

TEST(MaskChart, UpperMaskRangesAndOffEdgeLine)
{
    const TPoint one[] = {{1000, 1}};
    const MaskChartPlan p = PlanMaskChart(one, maskArgs(2, 0, 3000, 0));
    ASSERT_EQ(p.series.size(), 3u);
    for (const auto& s : p.series)
        EXPECT_TRUE(s.clear);
    EXPECT_TRUE(p.left.fixed);
    EXPECT_DOUBLE_EQ(p.left.minimum, 0);
    EXPECT_DOUBLE_EQ(p.left.maximum, 2);
    EXPECT_DOUBLE_EQ(p.bottom.minimum, 0);
    EXPECT_DOUBLE_EQ(p.bottom.maximum, 3000);
    // The single point is reached from y 3, above the top edge of 2, and the line goes back up to
    // 3 after it.
    expectPoints(p.series[1], {{1000, 3}, {1000, 1}, {1000, 3}});
    // Series 0 gets the same point with null set, so it can serve the axis labels without being
    // drawn.
    expectPoints(p.series[0], {{1000, 1, true}});
    expectPoints(p.series[2], {});
    EXPECT_EQ(p.left.labelStyle, MaskLabelStyle::Marks);
    EXPECT_EQ(p.bottom.labelStyle, MaskLabelStyle::Text);
    EXPECT_EQ(p.bottom.positionPercent, 0);
    EXPECT_EQ(p.left.title, "ms");
    EXPECT_EQ(p.bottom.title, "Hz");
    EXPECT_EQ(p.title, "title");

    // Head-room of 5 % of the largest y on both sides, also when it is negative.
    struct Case {
        TPoint a, b;
        double yMaxDefault, lo, hi;
    };
    // The pad is 5 % of the largest y, with its sign: 0.05 * 4 = 0.2 gives 1 - 0.2 = 0.8 and 4 +
    // 0.2 = 4.2; 0.05 * -1 = -0.05 gives -3 + 0.05 = -2.95 and -1 - 0.05 = -1.05, inside the
    // points.
    for (const Case& c : {Case{{0, 4}, {10, 1}, 2, 0.8, 4.2}, Case{{0, -1}, {10, -3}, -2, -2.95, -1.05}}) {
        const TPoint pts[] = {c.a, c.b};
        const MaskChartPlan q = PlanMaskChart(pts, maskArgs(c.yMaxDefault, -10, 3000, 0));
        EXPECT_NEAR(q.left.minimum, c.lo, 1e-12);
        EXPECT_NEAR(q.left.maximum, c.hi, 1e-12);
    }
}

TEST(MaskChart, LowerMaskCurveAndEmptyInput)
{
    // A list typed with decreasing x is drawn in ascending x order; the
    // margins widen both axes.
    const TPoint pts[] = {{3400, 20}, {300, 10}};
    MaskChartArgs a = maskArgs(40, 0, 3800, 0);
    a.yMargin = 1;
    a.xMargin = 100;
    // With yMargin 1, the y defaults 0 and 40 become -1 and 41; with xMargin 100, the x defaults 0
    // and 3800 become -100 and 3900.
    const MaskChartPlan lower = PlanLowerMaskChart(pts, a);
    EXPECT_DOUBLE_EQ(lower.left.minimum, -1);
    EXPECT_DOUBLE_EQ(lower.left.maximum, 41);
    EXPECT_DOUBLE_EQ(lower.bottom.minimum, -100);
    EXPECT_DOUBLE_EQ(lower.bottom.maximum, 3900);
    // The lower mask drops to y -2, below the bottom edge of -1, at both its ends.
    expectPoints(lower.series[2], {{300, -2}, {300, 10}, {3400, 20}, {3400, -2}});
    expectPoints(lower.series[1], {});
    expectPoints(lower.series[0], {{300, 10, true}, {3400, 20, true}});

    // The same points go to series 1 of a two-series chart, with no null copy.
    const MaskChartPlan curve = PlanCurveChart(pts, a);
    ASSERT_EQ(curve.series.size(), 2u);
    expectPoints(curve.series[0], {});
    expectPoints(curve.series[1], {{300, -2}, {300, 10}, {3400, 20}, {3400, -2}});
    EXPECT_EQ(curve.left.labelStyle, MaskLabelStyle::Automatic);
    EXPECT_EQ(curve.bottom.labelStyle, MaskLabelStyle::Automatic);

    // No points: the series are cleared and the axes left alone.
    const MaskChartPlan none = PlanMaskChart({}, a);
    EXPECT_TRUE(none.series[0].clear && none.series[1].clear && none.series[2].clear);
    EXPECT_FALSE(none.left.fixed);
    EXPECT_FALSE(none.bottom.fixed);
    EXPECT_FALSE(none.title.has_value());
}

TEST(MaskChart, LimitLines)
{
    const double one[] = {-65};
    // One value with margin 0: the range is -65 ± 3.25. xMax and xMin are both 1, so both points
    // of the line sit at x 1.
    const MaskChartPlan p = PlanLimitLineChart(one, 0, Qt::red, 0, "dBm0p", "t", 1, 1);
    EXPECT_DOUBLE_EQ(p.left.minimum, -68.25);
    EXPECT_DOUBLE_EQ(p.left.maximum, -61.75);
    EXPECT_DOUBLE_EQ(p.bottom.minimum, 1);
    EXPECT_DOUBLE_EQ(p.bottom.maximum, 1);
    EXPECT_EQ(p.bottom.positionPercent, 0);
    expectPoints(p.series[0], {{1, -65}});
    expectPoints(p.series[1], {{1, -65}, {1, -65}});
    expectPoints(p.series[2], {});
    EXPECT_FALSE(p.bottom.title.has_value()); // the bottom title stays as it was
    EXPECT_EQ(p.left.title, "dBm0p");

    const double two[] = {0.6, -0.6};
    // The range ends 0.36 beyond each limit, 0.3 of it the margin. Crossing 1 puts the x axis at y
    // 0, the middle of -0.96..0.96, hence 50 %.
    const MaskChartPlan q = PlanLimitLineChart(two, 0.3, Qt::blue, 1, "dB", "t", 3800, 200);
    EXPECT_NEAR(q.left.minimum, -0.96, 1e-12);
    EXPECT_NEAR(q.left.maximum, 0.96, 1e-12);
    EXPECT_NEAR(*q.bottom.positionPercent, 50, 1e-9);
    // Series 0 holds the two limits at the left edge and a point at y 0 on the right edge, none of
    // them null.
    expectPoints(q.series[0], {{200, 0.6}, {200, -0.6}, {3800, 0}});
    expectPoints(q.series[1], {{200, 0.6}, {3800, 0.6}});
    expectPoints(q.series[2], {{200, -0.6}, {3800, -0.6}});

    // A value of 0 with no margin gives a flat range: the axis stays at the bottom.
    const double zero[] = {0};
    // Value 0 with no margin gives a range of zero height.
    const MaskChartPlan z = PlanLimitLineChart(zero, 0, Qt::red, 1, "", "", 1, 1);
    EXPECT_EQ(z.bottom.positionPercent, 0);
}

TEST(MaskChart, TwoMasksWithOffEdgeEnds)
{
    const TPoint up[] = {{300, 0.5}, {2400, 0.5}, {2400, 0.9}};
    const TPoint down[] = {{300, -0.5}, {3400, -0.5}};
    // yMargin 0.2 widens the y range from 0.9 to 1.1 at the top and from -0.5 to -0.7 at the
    // bottom.
    const MaskChartPlan p = PlanTwoMaskChart(up, 0.2, 0, Qt::blue, 0, "dB", "Hz", "t", 4000, 0, down);
    EXPECT_NEAR(p.left.maximum, 1.1, 1e-12);
    EXPECT_NEAR(p.left.minimum, -0.7, 1e-12);
    EXPECT_DOUBLE_EQ(p.bottom.minimum, 0);
    EXPECT_DOUBLE_EQ(p.bottom.maximum, 4000);
    const double top = p.left.maximum;
    // The upper mask starts at the top edge, 1.1, and ends at the right edge, 4000, still at its
    // last y of 0.9.
    expectPoints(p.series[1], {{300, top}, {300, 0.5}, {2400, 0.5}, {2400, 0.9}, {4000, 0.9}});
    expectPoints(p.series[2], {{300, -0.5}, {3400, -0.5}});
    // Three null points from the upper list and two from the lower list.
    EXPECT_EQ(p.series[0].points.size(), 5u);
    EXPECT_EQ(p.bottom.positionPercent, 0);

    // A mask that begins with a vertical step starts at the left edge; flag 1
    // adds a null point beyond the right edge.
    const TPoint step[] = {{300, -5}, {300, -1}, {2000, -1}};
    // Here the x range is -60..10 and the crossing flag is 1.
    const MaskChartPlan q = PlanTwoMaskChart(up, 0, 0, Qt::blue, 1, "dB", "dBm0", "t", 10, -60, step);
    // The step mask starts at the left edge, -60, at its first y, and goes back down to -5 after
    // its last point.
    expectPoints(q.series[2], {{-60, -5}, {300, -5}, {300, -1}, {2000, -1}, {2000, -5}});
    EXPECT_TRUE(q.series[0].points.back().null);
    // The null point at x 2420 lies past the right edge of 10.
    EXPECT_DOUBLE_EQ(q.series[0].points.back().x, 2420);

    // Either list empty: nothing drawn.
    const MaskChartPlan none = PlanTwoMaskChart(up, 0, 0, Qt::blue, 0, "", "", "", 4000, 0, {});
    // An empty lower list leaves the plan untouched: no fixed axis, and every series cleared and
    // empty.
    EXPECT_FALSE(none.left.fixed);
    for (const auto& s : none.series)
        EXPECT_TRUE(s.clear && s.points.empty());

    // Two curves: no null points, automatic labels.
    const MaskChartPlan curves = PlanTwoCurveChart(up, 0.2, 0, Qt::blue, 0, "dB", "Hz", "t", 4000, 0, down);
    ASSERT_EQ(curves.series.size(), 2u);
    // These are the points the mask plan puts on series 1 and 2, moved down one series, with
    // nothing added for series 0.
    expectPoints(curves.series[0], {{300, top}, {300, 0.5}, {2400, 0.5}, {2400, 0.9}, {4000, 0.9}});
    expectPoints(curves.series[1], {{300, -0.5}, {3400, -0.5}});
    EXPECT_EQ(curves.bottom.labelStyle, MaskLabelStyle::Automatic);
}

TEST(PointList, DelimitedTextItems)
{
    struct Case {
        const char* text;
        std::vector<TPoint> want;
    };
    // Blanks end an item, so "300, 0.5" gives (300, 0) and then an item with no comma, read as (0,
    // 0.5). Quotes keep the blank.
    const Case cases[] = {
        {"300,0.5;2400,0.5", {{300, 0.5}, {2400, 0.5}}},
        {"300, 0.5", {{300, 0}, {0, 0.5}}},
        {"300,0.5;", {{300, 0.5}, {0, 0}}},
        {"  300,0.5 ; 2400,x", {{300, 0.5}, {2400, 0}}},
        {"\"300, 0.5\";4", {{300, 0.5}, {0, 4}}},
        {"1,2;;3,4", {{1, 2}, {0, 0}, {3, 4}}},
        {"-1.5e3,-0.25", {{-1500, -0.25}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The two extra slots, pre-filled with 7, show whether anything is written beyond the
        // items.
        std::vector<TPoint> out(c.want.size() + 2, TPoint{7, 7});
        EXPECT_EQ(ParsePointList(out, c.text), int(c.want.size())) << c.text;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_DOUBLE_EQ(out[i].x, c.want[i].x) << c.text << " item " << i;
            EXPECT_DOUBLE_EQ(out[i].y, c.want[i].y) << c.text << " item " << i;
        }
        EXPECT_DOUBLE_EQ(out[c.want.size()].x, 7) << c.text;
    }
}

TEST(PointList, NeverWritesPastTheArrayAndIgnoresTheLocale)
{
    // The sanitizer build catches a write past the one-element heap array.
    std::vector<TPoint> one(1);
    // The trailing ';' makes two items, but only one slot is written.
    EXPECT_EQ(ParsePointList(one, "300,0.5;"), 2);
    EXPECT_DOUBLE_EQ(one[0].x, 300);
    EXPECT_DOUBLE_EQ(one[0].y, 0.5);

    // setlocale's result may be overwritten by the next call, so it is copied before the locale
    // changes.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // This runs only where that locale is installed.
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        std::vector<TPoint> two(2);
        ParsePointList(two, "300,0.5;2400,0.5");
        EXPECT_DOUBLE_EQ(two[0].y, 0.5);
        EXPECT_DOUBLE_EQ(two[1].x, 2400);
        std::setlocale(LC_ALL, saved.c_str());
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    std::vector<TPoint> two(2);
    ParsePointList(two, "300,0.5;2400,0.5");
    // The Qt default is restored before the checks.
    QLocale::setDefault(QLocale::c());
    EXPECT_DOUBLE_EQ(two[0].y, 0.5);
    EXPECT_DOUBLE_EQ(two[1].y, 0.5);
}

TEST(PointList, MaskSizedByItsPointNumKey)
{
    // More points than items: the rest stay (0, 0).
    const TArrPoint wide = ReadMaskPoints(3, "300,0.5;2400,0.5");
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_DOUBLE_EQ(wide[2].x, 0);
    EXPECT_DOUBLE_EQ(wide[2].y, 0);
    // Fewer: the surplus items are dropped.
    const TArrPoint narrow = ReadMaskPoints(1, "300,0.5;2400,0.5");
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_DOUBLE_EQ(narrow[0].x, 300);
    // A count no list can hold, or below 0, takes the list's own item count.
    EXPECT_EQ(ReadMaskPoints(999999, "300,0.5;2400,0.5").size(), 2u);
    // The trailing ';' adds a third, empty item.
    EXPECT_EQ(ReadMaskPoints(-1, "300,0.5;2400,0.5;").size(), 3u);
    // 1024 is within range and kept, even for an empty list.
    EXPECT_EQ(ReadMaskPoints(1024, "").size(), 1024u);
}

TEST(PointList, Extremes)
{
    const TPoint pts[] = {{5, -1}, {-2, 3}, {9, 0}};
    EXPECT_DOUBLE_EQ(PointsMaxX(pts), 9);
    EXPECT_DOUBLE_EQ(PointsMinX(pts), -2);
    EXPECT_DOUBLE_EQ(PointsMaxY(pts), 3);
    EXPECT_DOUBLE_EQ(PointsMinY(pts), -1);
    // An empty span gives 0 rather than a value from an empty search.
    EXPECT_DOUBLE_EQ(PointsMaxX({}), 0);
    EXPECT_DOUBLE_EQ(PointsMinY({}), 0);
}
