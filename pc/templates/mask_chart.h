#pragma once
// The mask charts of a template, worked out without a window: which series
// are cleared, the ranges, titles and label styles of the two axes, and the
// points each series receives. The drawing routines (u_ViewTemplate.h) apply
// such a plan to a chart; tests read the plan itself.
#include <QColor>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// A point of a mask or curve, x first.
struct TPoint {
    double x = 0;
    double y = 0;
};
using TArrPoint = std::vector<TPoint>;

enum class MaskLabelStyle { Automatic, Marks, Text };

struct MaskAxisPlan {
    bool fixed = false; // automatic range off, minimum..maximum shown
    double minimum = 0;
    double maximum = 0;
    std::optional<QString> title;
    std::optional<MaskLabelStyle> labelStyle;
    std::optional<int> labelsAngle;
    std::optional<double> positionPercent;
};

struct MaskPlanPoint {
    double x = 0;
    double y = 0;
    bool null = false; // kept for the axis labels, not drawn
};

struct MaskSeriesPlan {
    bool clear = false;
    bool coloured = false;             // takes the plan's colour
    std::vector<MaskPlanPoint> points; // ascending x; equal x in the order added
};

struct MaskChartPlan {
    MaskAxisPlan left;
    MaskAxisPlan bottom;
    std::optional<QString> title;
    QColor colour;
    std::vector<MaskSeriesPlan> series; // by series index
};

// The arguments shared by the one-set routines, in the callers' order.
struct MaskChartArgs {
    double yMargin = 0;
    double xMargin = 0;
    QColor colour;
    QString leftTitle;
    QString bottomTitle;
    QString chartTitle;
    double yMaxDefault = 0;
    double yMinDefault = 0;
    double xMaxDefault = 0;
    double xMinDefault = 0;
};

// Upper mask on series 1 (null points on series 0), starting and ending
// above the top edge.
MaskChartPlan PlanMaskChart(std::span<const TPoint> points, const MaskChartArgs& a);
// Lower mask on series 2, starting and ending below the bottom edge.
MaskChartPlan PlanLowerMaskChart(std::span<const TPoint> points, const MaskChartArgs& a);
// A curve on series 1 of a two-series chart with automatic labels.
MaskChartPlan PlanCurveChart(std::span<const TPoint> points, const MaskChartArgs& a);
// One or two constant limits as horizontal lines; crossing flag 1 runs the
// x axis through y = 0. The bottom title is not touched.
MaskChartPlan PlanLimitLineChart(std::span<const double> values, double margin, const QColor& colour,
                                 int crossing, const QString& leftTitle, const QString& chartTitle,
                                 double xMax, double xMin);
// Upper and lower mask together (series 1 and 2); nothing with either empty.
MaskChartPlan PlanTwoMaskChart(std::span<const TPoint> upper, double yMargin, double xMargin,
                               const QColor& colour, int crossing, const QString& leftTitle,
                               const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                               double xMinDefault, std::span<const TPoint> lower);
// Two curves on a two-series chart with automatic labels.
MaskChartPlan PlanTwoCurveChart(std::span<const TPoint> first, double yMargin, double xMargin,
                                const QColor& colour, int crossing, const QString& leftTitle,
                                const QString& bottomTitle, const QString& chartTitle, double xMaxDefault,
                                double xMinDefault, std::span<const TPoint> second);

// Fills points[0..] from a list "x,y;x,y": the items are split at ';' as a
// delimited text (blanks and control characters end an item, a quoted item
// runs to its closing quote, a ';' at the very end adds an empty item); an
// item's x is the text before its first ',', y the rest, each 0 unless a
// number ('.' the decimal separator). Items beyond the array are dropped.
// Returns the number of items in the text.
int ParsePointList(std::span<TPoint> points, const QString& text);
// The number of items ParsePointList finds in a text.
int PointListItemCount(const QString& text);
// A mask as the viewer reads it: an array of `declaredCount` points (the
// "_point_num" key), or of the list's own item count when that key is below
// 0 or above 1024, filled from the list.
TArrPoint ReadMaskPoints(int declaredCount, const QString& text);

// 0 for an empty array.
double PointsMaxX(std::span<const TPoint> points);
double PointsMinX(std::span<const TPoint> points);
double PointsMaxY(std::span<const TPoint> points);
double PointsMinY(std::span<const TPoint> points);
