/*
 * Draws template limit masks on a qv::Chart in two steps. Each Draw function passes its arguments
 * to a matching Plan function, which works out a MaskChartPlan: which series to clear, the
 * settings of each axis, the title, the colour and the points of each series. ApplyMaskChartPlan
 * then carries that plan out on the chart. The Plan functions take no chart and ApplyMaskChartPlan
 * takes no template data, so the only link between them is the plan.
 */
#include "u_ViewTemplate.h"

#include "chart.h"

namespace {

// Automatic, and any value not listed, fall through to the automatic label style.
qv::AxisLabelStyle styleOf(MaskLabelStyle s)
{
    switch (s) {
    case MaskLabelStyle::Marks:
        return qv::AxisLabelStyle::Marks;
    case MaskLabelStyle::Text:
        return qv::AxisLabelStyle::Text;
    case MaskLabelStyle::Automatic:
        break;
    }
    return qv::AxisLabelStyle::Automatic;
}

// Each setting changes the axis only when the plan holds it; a range is set only when fixed is
// true, and anything not held keeps its current value.
void applyAxis(qv::ChartAxis& axis, const MaskAxisPlan& p)
{
    if (p.fixed)
        axis.setMinMax(p.minimum, p.maximum);
    if (p.title)
        axis.setTitle(*p.title);
    if (p.labelStyle)
        axis.setLabelStyle(styleOf(*p.labelStyle));
    if (p.labelsAngle)
        axis.setLabelAngle(*p.labelsAngle);
    if (p.positionPercent)
        axis.setPositionPercent(*p.positionPercent);
}

// Brace initialisation fills MaskChartArgs in the order its members are declared, so this list
// must follow that order.
MaskChartArgs args(double yMargin, double xMargin, const QColor& colour, const QString& leftTitle,
                   const QString& bottomTitle, const QString& chartTitle, double yMaxDefault,
                   double yMinDefault, double xMaxDefault, double xMinDefault)
{
    return {yMargin,    xMargin,     colour,      leftTitle,   bottomTitle,
            chartTitle, yMaxDefault, yMinDefault, xMaxDefault, xMinDefault};
}

} // namespace

// Only the first min(chart series, plan series) are touched: extra plan entries are ignored and
// extra chart series keep their contents.
void ApplyMaskChartPlan(qv::Chart& chart, const MaskChartPlan& plan)
{
    const int n = std::min<int>(chart.seriesCount(), int(plan.series.size()));
    // All clearing happens before the axes and the title change, and before any points are set.
    for (int i = 0; i < n; ++i)
        if (plan.series[size_t(i)].clear)
            chart.series(i).clear();
    applyAxis(chart.leftAxis(), plan.left);
    applyAxis(chart.bottomAxis(), plan.bottom);
    if (plan.title)
        chart.setTitle(*plan.title);
    for (int i = 0; i < n; ++i) {
        const MaskSeriesPlan& s = plan.series[size_t(i)];
        qv::ChartSeries& series = chart.series(i);
        // A series with coloured set takes the plan's single colour.
        if (s.coloured)
            series.setColour(plan.colour);
        // A series with no points keeps whatever it held unless clear was set above, so a plan can
        // leave an earlier drawing in place.
        if (s.points.empty())
            continue;
        std::vector<qv::ChartPoint> points;
        points.reserve(s.points.size());
        for (const MaskPlanPoint& p : s.points) {
            qv::ChartPoint c;
            c.x = p.x;
            c.y = p.y;
            // The null flag of each planned point is copied along with its coordinates.
            c.null = p.null;
            points.push_back(c);
        }
        // The new list replaces the series' old points in one call.
        series.setPoints(std::move(points));
    }
}

void DrawMaskChart(qv::Chart& chart, std::span<const TPoint> points, double yMargin, double xMargin,
                   const QColor& colour, const QString& leftTitle, const QString& bottomTitle,
                   const QString& chartTitle, double yMaxDefault, double yMinDefault, double xMaxDefault,
                   double xMinDefault)
{
    ApplyMaskChartPlan(
        chart, PlanMaskChart(points, args(yMargin, xMargin, colour, leftTitle, bottomTitle, chartTitle,
                                          yMaxDefault, yMinDefault, xMaxDefault, xMinDefault)));
}

void DrawLowerMaskChart(qv::Chart& chart, std::span<const TPoint> points, double yMargin, double xMargin,
                        const QColor& colour, const QString& leftTitle, const QString& bottomTitle,
                        const QString& chartTitle, double yMaxDefault, double yMinDefault, double xMaxDefault,
                        double xMinDefault)
{
    ApplyMaskChartPlan(
        chart, PlanLowerMaskChart(points, args(yMargin, xMargin, colour, leftTitle, bottomTitle, chartTitle,
                                               yMaxDefault, yMinDefault, xMaxDefault, xMinDefault)));
}

void DrawCurveChart(qv::Chart& chart, std::span<const TPoint> points, double yMargin, double xMargin,
                    const QColor& colour, const QString& leftTitle, const QString& bottomTitle,
                    const QString& chartTitle, double yMaxDefault, double yMinDefault, double xMaxDefault,
                    double xMinDefault)
{
    ApplyMaskChartPlan(
        chart, PlanCurveChart(points, args(yMargin, xMargin, colour, leftTitle, bottomTitle, chartTitle,
                                           yMaxDefault, yMinDefault, xMaxDefault, xMinDefault)));
}

void DrawLimitLineChart(qv::Chart& chart, std::span<const double> values, double margin, const QColor& colour,
                        int crossing, const QString& leftTitle, const QString& /*bottomTitle*/,
                        const QString& chartTitle, double xMax, double xMin)
{
    // bottomTitle is not used; PlanLimitLineChart takes no bottom title.
    ApplyMaskChartPlan(
        chart, PlanLimitLineChart(values, margin, colour, crossing, leftTitle, chartTitle, xMax, xMin));
}

void DrawTwoMaskChart(qv::Chart& chart, std::span<const TPoint> upper, double yMargin, double xMargin,
                      const QColor& colour, int crossing, const QString& leftTitle,
                      const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                      double xMinDefault, std::span<const TPoint> lower)
{
    ApplyMaskChartPlan(chart, PlanTwoMaskChart(upper, yMargin, xMargin, colour, crossing, leftTitle,
                                               bottomTitle, chartTitle, xMaxDefault, xMinDefault, lower));
}

void DrawTwoCurveChart(qv::Chart& chart, std::span<const TPoint> first, double yMargin, double xMargin,
                       const QColor& colour, int crossing, const QString& leftTitle,
                       const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                       double xMinDefault, std::span<const TPoint> second)
{
    ApplyMaskChartPlan(chart, PlanTwoCurveChart(first, yMargin, xMargin, colour, crossing, leftTitle,
                                                bottomTitle, chartTitle, xMaxDefault, xMinDefault, second));
}

// Increments go straight to the axes, outside any plan, so a later plan that sets axis ranges does
// not undo them.
void SetChartIncrements(qv::Chart& chart, double leftIncrement, double bottomIncrement)
{
    chart.leftAxis().setIncrement(leftIncrement);
    chart.bottomAxis().setIncrement(bottomIncrement);
}
