#pragma once
// The mask chart routines of the template viewer and the VF-channel result
// window: each works out its plan (mask_chart.h) and applies it to a chart
// whose series are addressed by index (series 0 points, 1 the upper line,
// 2 the lower line; the two-series routines use 0 and 1).
#include "mask_chart.h"

namespace qv {
class Chart;
}

void ApplyMaskChartPlan(qv::Chart& chart, const MaskChartPlan& plan);

void DrawMaskChart(qv::Chart& chart, std::span<const TPoint> points, double yMargin, double xMargin,
                   const QColor& colour, const QString& leftTitle, const QString& bottomTitle,
                   const QString& chartTitle, double yMaxDefault, double yMinDefault, double xMaxDefault,
                   double xMinDefault);
void DrawLowerMaskChart(qv::Chart& chart, std::span<const TPoint> points, double yMargin, double xMargin,
                        const QColor& colour, const QString& leftTitle, const QString& bottomTitle,
                        const QString& chartTitle, double yMaxDefault, double yMinDefault, double xMaxDefault,
                        double xMinDefault);
void DrawCurveChart(qv::Chart& chart, std::span<const TPoint> points, double yMargin, double xMargin,
                    const QColor& colour, const QString& leftTitle, const QString& bottomTitle,
                    const QString& chartTitle, double yMaxDefault, double yMinDefault, double xMaxDefault,
                    double xMinDefault);
// The bottom title is accepted and not used.
void DrawLimitLineChart(qv::Chart& chart, std::span<const double> values, double margin, const QColor& colour,
                        int crossing, const QString& leftTitle, const QString& bottomTitle,
                        const QString& chartTitle, double xMax, double xMin);
void DrawTwoMaskChart(qv::Chart& chart, std::span<const TPoint> upper, double yMargin, double xMargin,
                      const QColor& colour, int crossing, const QString& leftTitle,
                      const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                      double xMinDefault, std::span<const TPoint> lower);
void DrawTwoCurveChart(qv::Chart& chart, std::span<const TPoint> first, double yMargin, double xMargin,
                       const QColor& colour, int crossing, const QString& leftTitle,
                       const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                       double xMinDefault, std::span<const TPoint> second);
// Desired label steps of the left and bottom axes.
void SetChartIncrements(qv::Chart& chart, double leftIncrement, double bottomIncrement);
