/*
 * Computes chart plans (axis ranges, titles, label styles, colour and point lists per series) for
 * mask, curve and limit-line charts, and parses ';'-separated point lists into TPoint arrays. Each
 * plan starts with its series created and flagged clear, then fixes the left and bottom axes,
 * colours every series and fills in the points. Series 0 often carries copies flagged as null
 * points, while series 1 and 2 carry the drawn lines. Every series is stable-sorted by x at the
 * end, so edge points appended out of order end up in place.
 */
#include "mask_chart.h"

#include "template_values.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest list a "_point_num" key may ask for: a 2047-byte list holds no
// more items.
constexpr int kMaxDeclaredPoints = 1024;

struct Range {
    double minimum;
    double maximum;
};

// The head-room is 5 % of the largest y on both sides (negative when it is).
Range yRange(std::span<const TPoint> p, const MaskChartArgs& a)
{
    // Example: y from -10 to 40, with yMaxDefault 30 and yMargin 1. Since 40 > 30, the range is
    // -10 - 2 - 1 = -13 to 40 + 2 + 1 = 43. If the largest y does not exceed yMaxDefault, the
    // default range plus margins is used, and the points' minimum is ignored.
    const double maxY = PointsMaxY(p);
    const double minY = PointsMinY(p);
    if (maxY > a.yMaxDefault)
        return {minY - 0.05 * maxY - a.yMargin, maxY + 0.05 * maxY + a.yMargin};
    return {a.yMinDefault - a.yMargin, a.yMaxDefault + a.yMargin};
}

Range xRange(double minX, double maxX, double xMargin, double xMaxDefault, double xMinDefault)
{
    // The default x range is always included; for example, points from 5 to 50 with defaults
    // 0..100 and margin 2 give -2..102.
    return {std::min(xMinDefault, minX) - xMargin, std::max(xMaxDefault, maxX) + xMargin};
}

void fix(MaskAxisPlan& axis, Range r)
{
    axis.fixed = true;
    axis.minimum = r.minimum;
    axis.maximum = r.maximum;
}

// Where the x axis crosses: through y = 0 with flag 1, at the bottom with 0.
double crossingPercent(const MaskAxisPlan& left, int crossing)
{
    const double span = left.maximum - left.minimum;
    if (!(span > 0) || !std::isfinite(span))
        return 0; // a flat range has no height to place the axis in
    // The share of the height below y = 0, in percent: a left range of -20..80 gives 20 × 100 /
    // 100 = 20, and crossing 0 gives 0.
    return std::fabs(left.minimum) * 100 / span * crossing;
}

MaskChartPlan cleared(int seriesCount, int clearCount)
{
    MaskChartPlan plan;
    // Creates seriesCount series and flags the first clearCount as clear; every caller in this
    // file passes the same number for both.
    plan.series.resize(size_t(seriesCount));
    for (int i = 0; i < clearCount; ++i)
        plan.series[size_t(i)].clear = true;
    return plan;
}

void colourAll(MaskChartPlan& plan, const QColor& colour)
{
    plan.colour = colour;
    for (MaskSeriesPlan& s : plan.series)
        s.coloured = true;
}

// The series keep their points in ascending x order; points of equal x stay
// in the order they were added.
void sortSeries(MaskChartPlan& plan)
{
    for (MaskSeriesPlan& s : plan.series)
        std::stable_sort(s.points.begin(), s.points.end(),
                         [](const MaskPlanPoint& a, const MaskPlanPoint& b) { return a.x < b.x; });
}

// Mask and curve on one point set: `line` takes the points between two that
// run off the edge at `edgeY`; series 0 gets them as null points when `nulls`.
MaskChartPlan oneSet(std::span<const TPoint> p, const MaskChartArgs& a, int seriesCount, int line, bool top,
                     bool pointLabels)
{
    MaskChartPlan plan = cleared(seriesCount, seriesCount);
    // Empty input returns only the cleared series, with the axes left at MaskChartPlan's defaults.
    if (p.empty())
        return plan;
    fix(plan.left, yRange(p, a));
    fix(plan.bottom, xRange(PointsMinX(p), PointsMaxX(p), a.xMargin, a.xMaxDefault, a.xMinDefault));
    plan.left.title = a.leftTitle;
    plan.bottom.title = a.bottomTitle;
    plan.title = a.chartTitle;
    plan.left.labelStyle = pointLabels ? MaskLabelStyle::Marks : MaskLabelStyle::Automatic;
    plan.bottom.labelStyle = pointLabels ? MaskLabelStyle::Text : MaskLabelStyle::Automatic;
    plan.bottom.labelsAngle = 0;
    plan.bottom.positionPercent = 0;
    colourAll(plan, a.colour);
    // The line begins and ends one unit beyond the plotted range, so its ends run off the edge;
    // for example, a left maximum of 43 with top gives edgeY 44.
    const double edgeY = top ? plan.left.maximum + 1 : plan.left.minimum - 1;
    auto& out = plan.series[size_t(line)].points;
    // At equal x, the stable sort keeps this leading edge point ahead of the data point, and keeps
    // the trailing edge point after it.
    out.push_back({PointsMinX(p), edgeY});
    for (const TPoint& q : p) {
        // With pointLabels, each point is also copied into series 0 as a null point.
        if (pointLabels)
            plan.series[0].points.push_back({q.x, q.y, true});
        out.push_back({q.x, q.y});
    }
    out.push_back({PointsMaxX(p), edgeY});
    sortSeries(plan);
    return plan;
}

// A mask of three or more points that begins with a vertical step starts at
// the left edge; one that begins with a horizontal run starts at `edgeY`
// (the top or bottom of the plot). Its end is handled the same way.
void addMaskLine(std::vector<MaskPlanPoint>& out, std::vector<MaskPlanPoint>* nulls,
                 std::span<const TPoint> m, const MaskChartPlan& plan, double edgeY)
{
    const size_t n = m.size();
    // Example: the mask (10,-3), (10,-1), (50,-1). The first two points share x, so (bottom
    // minimum, -3) comes first; the last two share y, so (50, edgeY) ends the line. A mask of
    // fewer than three points gets no extra points.
    if (n >= 3) {
        if (m[0].x == m[1].x)
            out.push_back({plan.bottom.minimum, m[0].y});
        else if (m[0].y == m[1].y)
            out.push_back({m[0].x, edgeY});
    }
    for (const TPoint& q : m) {
        if (nulls)
            nulls->push_back({q.x, q.y, true});
        out.push_back({q.x, q.y});
    }
    if (n >= 3) {
        if (m[n - 1].x == m[n - 2].x)
            out.push_back({plan.bottom.maximum, m[n - 1].y});
        else if (m[n - 1].y == m[n - 2].y)
            out.push_back({m[n - 1].x, edgeY});
    }
}

MaskChartPlan twoSets(std::span<const TPoint> u, double yMargin, double xMargin, const QColor& colour,
                      int crossing, const QString& leftTitle, const QString& bottomTitle,
                      const QString& chartTitle, double xMaxDefault, double xMinDefault,
                      std::span<const TPoint> l, bool mask)
{
    const int seriesCount = mask ? 3 : 2;
    MaskChartPlan plan = cleared(seriesCount, seriesCount);
    if (u.empty() || l.empty())
        return plan;
    // Both sets are covered. The y range is only their extremes plus yMargin, without the
    // head-room and defaults that yRange applies.
    const double maxX = std::max(PointsMaxX(u), PointsMaxX(l));
    const double minX = std::min(PointsMinX(u), PointsMinX(l));
    const double maxY = std::max(PointsMaxY(u), PointsMaxY(l));
    const double minY = std::min(PointsMinY(u), PointsMinY(l));
    fix(plan.left, {minY - yMargin, maxY + yMargin});
    fix(plan.bottom, xRange(minX, maxX, xMargin, xMaxDefault, xMinDefault));
    plan.left.title = leftTitle;
    plan.bottom.title = bottomTitle;
    plan.title = chartTitle;
    plan.left.labelStyle = mask ? MaskLabelStyle::Marks : MaskLabelStyle::Automatic;
    plan.bottom.labelStyle = mask ? MaskLabelStyle::Text : MaskLabelStyle::Automatic;
    // Must follow fix, because it reads the left range just set.
    plan.bottom.positionPercent = crossingPercent(plan.left, crossing);
    if (mask && crossing == 1)
        plan.series[0].points.push_back({plan.bottom.maximum + 20, 0, true});
    colourAll(plan, colour);
    plan.bottom.labelsAngle = 0;
    if (mask) {
        // The upper set runs off the top edge and the lower set off the bottom; both also leave
        // null copies in series 0.
        addMaskLine(plan.series[1].points, &plan.series[0].points, u, plan, plan.left.maximum);
        addMaskLine(plan.series[2].points, &plan.series[0].points, l, plan, plan.left.minimum);
    } else {
        // Curve mode uses two series and makes no null copies.
        addMaskLine(plan.series[0].points, nullptr, u, plan, plan.left.maximum);
        addMaskLine(plan.series[1].points, nullptr, l, plan, plan.left.minimum);
    }
    sortSeries(plan);
    return plan;
}

// Blanks and control characters, as a delimited text skips them.
bool isBlank(QChar c)
{
    // Codes 1 to 32. Code 0 is handled separately: splitItems cuts the text at the first NUL.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// The items of a delimited text with ';' between them and '"' around a
// quoted item (a doubled quote inside it stands for one).
template <typename Add> void splitItems(const QString& text, Add add)
{
    // Anything after a NUL character is ignored.
    const qsizetype zero = text.indexOf(QChar(0));
    const qsizetype end = zero < 0 ? text.size() : zero;
    qsizetype i = 0;
    while (i < end && isBlank(text[i]))
        ++i;
    while (i < end) {
        QString item;
        // A quoted item runs to its closing quote, and an unclosed quote takes the rest of the
        // text. A character right after the closing quote starts the next item.
        if (text[i] == u'"') {
            ++i;
            while (i < end) {
                if (text[i] == u'"') {
                    if (i + 1 < end && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // An unquoted item ends at a blank or ';', so "1, 2" splits into "1," and "2".
            const qsizetype from = i;
            while (i < end && !isBlank(text[i]) && text[i] != u';')
                ++i;
            item = text.mid(from, i - from);
        }
        // The callback can stop the split by returning false.
        if (!add(item))
            return;
        while (i < end && isBlank(text[i]))
            ++i;
        if (i < end && text[i] == u';') {
            // A ';' that is the very last character adds one empty item, so "a;" gives "a" and "".
            // With a blank after it, "a; " gives only "a".
            if (i + 1 == end && !add(QString()))
                return;
            do
                ++i;
            while (i < end && isBlank(text[i]));
        }
    }
}

double number(const QString& text)
{
    // Text that TextToFloat rejects counts as 0.
    return TextToFloat(text).value_or(0);
}

} // namespace

MaskChartPlan PlanMaskChart(std::span<const TPoint> points, const MaskChartArgs& a)
{
    // Upper mask: three series, with the line in series 1 running off the top and null copies in
    // series 0.
    return oneSet(points, a, 3, 1, true, true);
}

MaskChartPlan PlanLowerMaskChart(std::span<const TPoint> points, const MaskChartArgs& a)
{
    // Lower mask: the line goes in series 2 and runs off the bottom.
    return oneSet(points, a, 3, 2, false, true);
}

MaskChartPlan PlanCurveChart(std::span<const TPoint> points, const MaskChartArgs& a)
{
    // Curve: two series, with the line in series 1 running off the bottom, no null copies and
    // automatic labels.
    return oneSet(points, a, 2, 1, false, false);
}

MaskChartPlan PlanLimitLineChart(std::span<const double> v, double margin, const QColor& colour, int crossing,
                                 const QString& leftTitle, const QString& chartTitle, double xMax,
                                 double xMin)
{
    MaskChartPlan plan = cleared(3, 3);
    if (v.empty())
        return plan;
    const double maxV = *std::max_element(v.begin(), v.end());
    const double minV = *std::min_element(v.begin(), v.end());
    // Example: v = {2, 6} with margin 1 gives d = 4 × 0.05 + 1 = 1.2 and a range of 0.8..7.2. With
    // equal values, the head-room is 5 % of the value's magnitude instead; for example, {5} with
    // margin 1 gives 3.75..6.25.
    if (maxV != minV) {
        const double d = std::fabs(maxV - minV) * 0.05 + margin;
        fix(plan.left, {minV - d, maxV + d});
    } else {
        fix(plan.left, {minV - std::fabs(minV) * 0.05 - margin, maxV + std::fabs(maxV) * 0.05 + margin});
    }
    fix(plan.bottom, {xMin, xMax});
    plan.bottom.positionPercent = crossingPercent(plan.left, crossing);
    plan.left.title = leftTitle;
    plan.title = chartTitle;
    plan.left.labelStyle = MaskLabelStyle::Marks;
    plan.bottom.labelStyle = MaskLabelStyle::Text;
    plan.bottom.labelsAngle = 0;
    colourAll(plan, colour);
    // Only the first and last values are drawn, as horizontal lines across the x range; the values
    // between them only widen the y range.
    const double first = v.front();
    const double last = v.back();
    if (crossing == 1) {
        // With crossing 1, series 2 draws the last value; otherwise series 2 stays empty and only
        // the first value is drawn.
        plan.series[0].points = {{xMin, first}, {xMin, last}, {xMax, 0}};
        plan.series[1].points = {{xMin, first}, {xMax, first}};
        plan.series[2].points = {{xMin, last}, {xMax, last}};
    } else {
        plan.series[0].points = {{xMin, first}};
        plan.series[1].points = {{xMin, first}, {xMax, first}};
    }
    sortSeries(plan);
    return plan;
}

MaskChartPlan PlanTwoMaskChart(std::span<const TPoint> upper, double yMargin, double xMargin,
                               const QColor& colour, int crossing, const QString& leftTitle,
                               const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                               double xMinDefault, std::span<const TPoint> lower)
{
    return twoSets(upper, yMargin, xMargin, colour, crossing, leftTitle, bottomTitle, chartTitle, xMaxDefault,
                   xMinDefault, lower, true);
}

MaskChartPlan PlanTwoCurveChart(std::span<const TPoint> first, double yMargin, double xMargin,
                                const QColor& colour, int crossing, const QString& leftTitle,
                                const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                                double xMinDefault, std::span<const TPoint> second)
{
    return twoSets(first, yMargin, xMargin, colour, crossing, leftTitle, bottomTitle, chartTitle, xMaxDefault,
                   xMinDefault, second, false);
}

int ParsePointList(std::span<TPoint> points, const QString& text)
{
    // Every item is counted, even past the span's size, so the return value is the full item count
    // while only the first points.size() entries are written. An item without a comma gives (0,
    // value), for example "5" gives (0, 5), while "1,2" gives (1, 2).
    int count = 0;
    splitItems(text, [&](const QString& item) {
        if (size_t(count) < points.size()) {
            const qsizetype comma = item.indexOf(u',');
            TPoint& p = points[size_t(count)];
            if (comma < 0) {
                p = {0, number(item)};
            } else {
                p = {number(item.left(comma)), number(item.mid(comma + 1))};
            }
        }
        ++count;
        return true;
    });
    return count;
}

int PointListItemCount(const QString& text)
{
    // With an empty span, ParsePointList writes nothing and only counts.
    return ParsePointList({}, text);
}

TArrPoint ReadMaskPoints(int declaredCount, const QString& text)
{
    // A declared count outside 0..kMaxDeclaredPoints is replaced by the list's own item count. A
    // valid count that differs from the item count drops the extra items, or leaves the remaining
    // points as the array's constructor made them.
    const int count =
        declaredCount < 0 || declaredCount > kMaxDeclaredPoints ? PointListItemCount(text) : declaredCount;
    TArrPoint points(static_cast<size_t>(count));
    ParsePointList(points, text);
    return points;
}

// Defines the four extremes over one coordinate. An empty span gives 0, which the plan functions
// never reach because they return early on empty input.
#define QV_POINTS_EXTREME(name, field, pick)                                                                 \
    double name(std::span<const TPoint> points)                                                              \
    {                                                                                                        \
        if (points.empty())                                                                                  \
            return 0;                                                                                        \
        double v = points.front().field;                                                                     \
        for (const TPoint& p : points)                                                                       \
            v = pick(v, p.field);                                                                            \
        return v;                                                                                            \
    }
QV_POINTS_EXTREME(PointsMaxX, x, std::max)
QV_POINTS_EXTREME(PointsMinX, x, std::min)
QV_POINTS_EXTREME(PointsMaxY, y, std::max)
QV_POINTS_EXTREME(PointsMinY, y, std::min)
#undef QV_POINTS_EXTREME
