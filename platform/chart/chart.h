#pragma once
// The charts of the desktop windows, over Qt Charts: a chart widget with four
// value axes (left, bottom, top, right) and line, fast-line and point series,
// plus what Qt Charts lacks and the chart draws itself: Gantt bars with a
// colour each, bars at numeric x, logarithmic axes and labels set by a callback.
// The chart keeps its own copy of every series' points and of every axis'
// settings, so that windows and tests read back what they set; Qt Charts only
// draws them.
#include <QChartView>
#include <QColor>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCategoryAxis;
class QGraphicsLineItem;
class QValueAxis;
class QXYSeries;

namespace qv {

class Chart;
class ChartAxis;

// One label of an axis as drawn: the value at its tick, its text and colour.
struct AxisLabel {
    double value = 0;
    QString text;
    QColor colour;
};
// Sees each label before it is drawn and may change its text and colour.
using AxisLabelHook = std::function<void(const ChartAxis& axis, double value, QString& text, QColor& colour)>;

enum class AxisSide { Left, Bottom, Top, Right };

// Where an axis puts its labels: evenly spaced (Automatic), or at the points
// of series 0 — x for a horizontal axis, y for a vertical one — written as
// values (Marks) or with the text the chart's label hook supplies (Text).
enum class AxisLabelStyle { Automatic, Marks, Text };

class ChartAxis {
  public:
    ChartAxis(Chart& chart, AxisSide side, QValueAxis* axis);
    ~ChartAxis();

    AxisSide side() const { return side_; }
    bool horizontal() const { return side_ == AxisSide::Bottom || side_ == AxisSide::Top; }

    // Automatic: the range follows the points of the series drawn on this axis;
    // an automatic axis that no series uses follows the axis opposite it.
    // Either end may be fixed by itself (a minimum held at 0 under a maximum
    // that follows the points); automatic() is true when neither is.
    bool automatic() const { return autoMin_ && autoMax_; }
    void setAutomatic(bool on);
    bool automaticMinimum() const { return autoMin_; }
    bool automaticMaximum() const { return autoMax_; }
    // Fixing an end keeps the value it shows until setMinimum/setMaximum.
    void setAutomaticMinimum(bool on);
    void setAutomaticMaximum(bool on);
    // The range shown. Setting one end keeps the other (and shows only while
    // that end is fixed); setMinMax sets both at once and turns automatic
    // scaling off. Where a fixed end passes the automatic one, the fixed end holds.
    double minimum() const;
    double maximum() const;
    void setMinimum(double value);
    void setMaximum(double value);
    void setMinMax(double min, double max);
    // Desired distance between labels; 0 lets the chart choose. When the labels
    // would not fit side by side, the chart takes a larger step (1-2-5 fashion).
    double increment() const { return increment_; }
    void setIncrement(double step);
    // Inverted: the maximum at the left (horizontal) or at the bottom (vertical).
    bool inverted() const { return inverted_; }
    void setInverted(bool on);
    QString title() const { return title_; }
    void setTitle(const QString& text);
    // printf-style, as "%.1f"; empty gives the chart's default, "%g".
    QString labelFormat() const { return labelFormat_; }
    void setLabelFormat(const QString& format);
    // Degrees counter-clockwise (90: labels read upwards).
    int labelAngle() const { return labelAngle_; }
    void setLabelAngle(int degrees);
    int minorTicks() const { return minorTicks_; }
    void setMinorTicks(int count);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    QColor labelColour() const { return labelColour_; }
    void setLabelColour(const QColor& colour);
    // Logarithmic: ticks at powers of ten; only values above 0 are shown.
    bool logarithmic() const { return logarithmic_; }
    void setLogarithmic(bool on);
    // With a hook (or on a logarithmic axis) the chart writes the labels itself.
    void setLabelHook(AxisLabelHook hook);
    // The label text before the hook: the label format applied to the value.
    QString formatLabel(double value) const;
    // The labels of the range shown, after the hook.
    std::vector<AxisLabel> labels() const;
    AxisLabelStyle labelStyle() const { return labelStyle_; }
    void setLabelStyle(AxisLabelStyle style);
    // Where the axis line runs across the plot, in percent of the plot's
    // height (horizontal axis, from the bottom) or width (vertical axis, from
    // the left); 0 keeps it at its own edge. Labels stay at the edge.
    double positionPercent() const { return positionPercent_; }
    void setPositionPercent(double percent);

    // The axis value at a pixel of the chart widget (x for a horizontal axis,
    // y for a vertical one) and the pixel of a value.
    double valueAtPixel(double pixel) const;
    double pixelOf(double value) const;

    // The Qt axis drawn now: a QCategoryAxis while the labels sit at points.
    QValueAxis* qtAxis() const { return axis_; }

  private:
    friend class Chart;
    friend class ChartSeries;
    friend class ChartOverlay;
    void apply();
    void applyPointLabels(double lo, double hi);
    void placeCrossLine();
    std::pair<double, double> shownRange() const;
    std::pair<double, double> followedRange() const;
    double labelStep(double lo, double hi) const;
    double labelExtent(double lo, double hi, double step) const;
    QString labelText(double value) const;
    bool drawsOwnLabels() const { return logarithmic_ || bool(labelHook_); }
    void applyLabelBrush();
    void reserveLabelRoom();
    // Where a value lies along the axis, 0 at its start and 1 at its end.
    double fractionOf(double value) const;

    Chart& chart_;
    AxisSide side_;
    QValueAxis* axis_;
    bool autoMin_ = true;
    bool autoMax_ = true;
    double min_ = 0;
    double max_ = 0;
    double increment_ = 0;
    bool inverted_ = false;
    QString title_;
    QString labelFormat_;
    int labelAngle_ = 0;
    int minorTicks_ = 0;
    bool visible_ = true;
    QColor labelColour_ = Qt::black;
    bool logarithmic_ = false;
    AxisLabelHook labelHook_;
    int savedMargin_ = -1; // the chart's margin on this side before own labels took room
    AxisLabelStyle labelStyle_ = AxisLabelStyle::Automatic;
    double positionPercent_ = 0;
    QValueAxis* valueAxis_ = nullptr;        // the axis of automatic labels
    QCategoryAxis* pointAxis_ = nullptr;     // the axis of labels at points, made when first asked for
    QGraphicsLineItem* crossLine_ = nullptr; // the axis line drawn across the plot
};

// Gantt: bars from start to end in a row. Bar: bars at x reaching from the
// axis to a height, gradient-filled, a given percent of the slot wide.
enum class SeriesKind { Line, FastLine, Point, Gantt, Bar };
enum class PointStyle { None, Circle, Rectangle, Star };

struct ChartPoint {
    double x = 0;
    double y = 0;
    QColor colour;     // invalid: the series' own colour
    bool null = false; // kept (and labelled at) but not drawn, nor counted in automatic ranges
};

// A bar of a Gantt or bar series. Gantt: start..end in row y. Bar: at start
// (end equal), height y.
struct ChartBar {
    double start = 0;
    double end = 0;
    double y = 0;
    QColor colour; // invalid: the series' own colour
    QString label;
};

class ChartSeries {
  public:
    ChartSeries(Chart& chart, SeriesKind kind, QXYSeries* series);

    SeriesKind kind() const { return kind_; }
    QString title() const;
    void setTitle(const QString& text);
    // The series' own name (its object name), by which a window finds it.
    QString name() const;
    void setName(const QString& name);

    void addPoint(double x, double y, const QColor& colour = QColor());
    void addNullPoint(double x, double y);
    // Clears and refills in one step (one redraw).
    void setPoints(std::vector<ChartPoint> points);
    void clear();
    int count() const { return isBars() ? int(bars_.size()) : int(points_.size()); }
    const std::vector<ChartPoint>& points() const { return points_; }
    // The point under a pixel of the chart widget: within its mark's half
    // size (at least 3 pixels) of the point, the last drawn when points
    // overlap; -1 for none, a null point or a hidden series.
    int pointAt(QPoint pos) const;

    bool isBars() const { return kind_ == SeriesKind::Gantt || kind_ == SeriesKind::Bar; }
    void addGanttBar(double start, double end, double row, const QColor& colour, const QString& label);
    void addBar(double x, double height, const QColor& colour = QColor(), const QString& label = QString());
    const std::vector<ChartBar>& bars() const { return bars_; }
    QColor barColour(int index) const;
    // The bar under a pixel of the chart widget (the last drawn when bars
    // overlap); -1 for none.
    int barAt(QPoint pos) const;
    // The bar's rectangle in pixels of the chart widget.
    QRectF barRect(int index) const;
    // Bar series: the bar's width as a percent of its slot (the plot width
    // shared among the series' bars) and the value marks above the bars.
    int barWidthPercent() const { return barWidthPercent_; }
    void setBarWidthPercent(int percent);
    bool marksVisible() const { return marksVisible_; }
    QColor marksColour() const { return marksColour_; }
    void setMarks(bool visible, const QColor& boxColour);
    // Gantt: the outline of every bar.
    void setOutline(const QColor& colour) { outline_ = colour; }

    // Listed in the legend (independently of being shown).
    bool showInLegend() const { return showInLegend_; }
    void setShowInLegend(bool on);

    bool visible() const { return visible_; }
    void setVisible(bool on);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    int lineWidth() const { return lineWidth_; }
    void setLineWidth(int pixels);
    // Marks drawn at the points; width and height are half sizes in pixels.
    PointStyle pointStyle() const { return pointStyle_; }
    void setPointStyle(PointStyle style, int width = 2, int height = 2);

    // The axes it is drawn on: bottom and left unless told otherwise.
    ChartAxis& horizontalAxis() const;
    ChartAxis& verticalAxis() const;
    void setAxes(AxisSide horizontal, AxisSide vertical);

    QXYSeries* qtSeries() const { return series_; }

  private:
    friend class Chart;
    void applyPen();
    void applyMarker();
    void applyLegend();
    QRectF barRectIn(int index, const QRectF& area) const;
    friend class ChartOverlay;
    void configurePoint(int index);

    Chart& chart_;
    SeriesKind kind_;
    QXYSeries* series_;
    std::vector<ChartPoint> points_;
    std::vector<ChartBar> bars_;
    int barWidthPercent_ = 70;
    bool marksVisible_ = false;
    QColor marksColour_ = Qt::yellow;
    QColor outline_;
    bool showInLegend_ = true;
    bool visible_ = true;
    QColor colour_;
    int lineWidth_ = 1;
    PointStyle pointStyle_ = PointStyle::None;
    int pointWidth_ = 2;
    int pointHeight_ = 2;
    AxisSide hAxis_ = AxisSide::Bottom;
    AxisSide vAxis_ = AxisSide::Left;
};

enum class GradientDirection { LeftRight, TopBottom, FromCentre };

class Chart : public QChartView {
    Q_OBJECT
  public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    ChartSeries& addSeries(SeriesKind kind, const QString& title = QString());
    int seriesCount() const { return int(series_.size()); }
    ChartSeries& series(int index) const { return *series_.at(index); }
    // The series of that name; null when there is none.
    ChartSeries* findSeries(const QString& name) const;

    ChartAxis& axis(AxisSide side) const { return *axes_[int(side)]; }
    ChartAxis& leftAxis() const { return axis(AxisSide::Left); }
    ChartAxis& bottomAxis() const { return axis(AxisSide::Bottom); }
    ChartAxis& topAxis() const { return axis(AxisSide::Top); }
    ChartAxis& rightAxis() const { return axis(AxisSide::Right); }

    QString title() const;
    void setTitle(const QString& text);
    void setBackgroundColour(const QColor& colour);
    void setBackgroundGradient(const QColor& start, const QColor& end, GradientDirection direction);
    // The back wall: the plot area behind the series; invalid for none (the
    // chart's background shows through).
    QColor backWallColour() const { return backWall_; }
    void setBackWallColour(const QColor& colour);
    bool legendVisible() const;
    void setLegendVisible(bool on);

    // The text of a label that an axis of style Text or Marks puts at point
    // `index` of series 0; `text` is what it would show (the value for
    // Marks, empty for Text).
    using LabelHook = std::function<QString(const ChartAxis& axis, int index, const QString& text)>;
    void setLabelHook(LabelHook hook);

    // Dragging with the right mouse button shifts the horizontal axes. The
    // hook sees each axis' new range first and may refuse it.
    using ScrollHook = std::function<bool(ChartAxis& axis, double newMin, double newMax)>;
    bool horizontalPanning() const { return panning_; }
    void setHorizontalPanning(bool on) { panning_ = on; }
    void setAllowScroll(ScrollHook hook) { allowScroll_ = std::move(hook); }

    // Zoom: with it on, dragging a rectangle with the left mouse button
    // towards the lower right shows only what lies inside it (all four axes
    // fixed to it); dragging towards the left restores the axes as they were
    // before the first zoom. Off at creation.
    bool zoomEnabled() const { return zoomEnabled_; }
    void setZoomEnabled(bool on);
    bool zoomed() const { return zoomed_; }
    // A rectangle in pixels of the chart widget.
    void zoomTo(const QRect& pixels);
    void unzoom();

    // Brings the axes and the layout up to date now (pixel look-ups, pictures
    // and printing call it themselves).
    void sync();
    // The chart as it shows, on white, at its own size (through QWidget::grab).
    QImage picture();

  signals:
    void mouseMoved(QPoint pos);
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    // The user panned the chart.
    void scrolled();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class ChartAxis;
    friend class ChartSeries;
    friend class ChartOverlay;
    // Axes changed or points moved: automatic axes are brought up to date once
    // the event loop runs (or at sync()).
    void scheduleScaling();
    void applyScaling();
    void updateOverlay();
    bool usedBySeries(const ChartAxis& axis) const;
    std::pair<double, double> dataRange(const ChartAxis& axis) const;
    QRectF plotRect();
    double axisLength(const ChartAxis& axis) const;
    void pan(double dx);
    void swapAxis(ChartAxis& axis, QValueAxis* next);

    std::array<std::unique_ptr<ChartAxis>, 4> axes_;
    std::vector<std::unique_ptr<ChartSeries>> series_;
    bool scalingPending_ = false;
    QColor backWall_;
    bool zoomEnabled_ = false;
    bool zoomed_ = false;
    bool zoomDrag_ = false;
    QPoint zoomFrom_;
    class QRubberBand* rubberBand_ = nullptr;
    struct AxisState {
        bool autoMin, autoMax;
        double min, max;
    };
    std::array<AxisState, 4> unzoomed_{};
    bool panning_ = false;
    bool dragging_ = false;
    QPoint dragFrom_;
    ScrollHook allowScroll_;
    class ChartOverlay* overlay_ = nullptr;
    LabelHook labelHook_;
};

} // namespace qv
