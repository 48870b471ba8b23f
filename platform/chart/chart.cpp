/*
 * Builds a plotting widget on Qt Charts: `Chart` owns a `QChart` with four value axes, each
 * wrapped by a `ChartAxis`, and a list of `ChartSeries`, each wrapping a Qt line or scatter
 * series. Bars and Gantt bars live only in `ChartSeries` and are drawn by `ChartOverlay`, a
 * graphics item over the plot that also writes the labels of axes whose labels the chart draws
 * itself. Changes to data or axes call `scheduleScaling`, which merges them into one queued
 * `applyScaling` that reruns `ChartAxis::apply` to recompute automatic ranges and tick steps.
 * Anything that needs pixel geometry calls `sync` first, so that pending scaling, resizes and
 * layout are done. Mouse handling pans the horizontal axes with a right-drag and zooms every axis
 * with a left-drag rubber band.
 */
#include "chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QRubberBand>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// More labels than this on one axis never fit; a desired increment that
// would give more is raised by powers of ten.
constexpr double kMaxLabels = 100;
// Value axes write plain numbers unless told otherwise.
const QString kDefaultLabelFormat = QStringLiteral("%g");

// The smallest of 1, 2 or 5 times a power of ten that is at least x.
double niceStep(double x)
{
    // Zero, negative, NaN or infinite input gives a step of 1.
    if (!(x > 0) || !std::isfinite(x))
        return 1;
    // The power of ten at or below x; for x = 0.37 it is 0.1, and the loop returns 0.5, the first
    // of 0.1, 0.2 and 0.5 that is at least 0.37.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= x)
            return m * power;
    return 10 * power;
}

AxisSide opposite(AxisSide side)
{
    switch (side) {
    case AxisSide::Left:
        return AxisSide::Right;
    case AxisSide::Right:
        return AxisSide::Left;
    case AxisSide::Bottom:
        return AxisSide::Top;
    case AxisSide::Top:
        return AxisSide::Bottom;
    }
    return AxisSide::Bottom;
}

Qt::Alignment alignmentOf(AxisSide side)
{
    switch (side) {
    case AxisSide::Left:
        return Qt::AlignLeft;
    case AxisSide::Right:
        return Qt::AlignRight;
    case AxisSide::Bottom:
        return Qt::AlignBottom;
    case AxisSide::Top:
        return Qt::AlignTop;
    }
    return Qt::AlignBottom;
}

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// The picture drawn at every point of a series with marks.
QImage markerImage(PointStyle style, int halfWidth, int halfHeight, const QColor& colour)
{
    // Odd sizes give the marker a centre pixel: a half width of 3 gives 7 pixels, and a negative
    // half width is treated as 0 and gives 1 pixel.
    const int w = 2 * std::max(halfWidth, 0) + 1;
    const int h = 2 * std::max(halfHeight, 0) + 1;
    // The canvas is square, so one marker size fits both directions; the w by h box is centred in
    // it.
    const int side = std::max(w, h);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QRectF box((side - w) / 2.0, (side - h) / 2.0, w, h);
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    switch (style) {
    case PointStyle::Circle:
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the antialiased 1-pixel pen inside the image.
        p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case PointStyle::Rectangle:
        p.fillRect(box, colour);
        break;
    case PointStyle::Star: {
        // Eight strokes through the centre.
        const QPointF c = box.center();
        p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        p.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.bottomLeft(), box.topRight());
        break;
    }
    case PointStyle::None:
        break;
    }
    return image;
}

// Bars narrower than this many pixels are widened, so that a bar of no
// length (a start marker) still shows and can be pointed at.
constexpr double kMinBarPixels = 3;

} // namespace

// Draws what Qt Charts cannot: the bars of Gantt and bar series, their value
// marks and the labels of axes that write their own. It lies over the plot in
// the chart's coordinates, so pictures and printing include it.
class ChartOverlay : public QGraphicsItem {
  public:
    explicit ChartOverlay(Chart& chart) : chart_(chart)
    {
        // As a child of the QChart it uses the chart's coordinates, and z 1000 puts it above the
        // series and the axes.
        setParentItem(chart.chart());
        setZValue(1000);
    }
    // It covers the whole chart rather than the plot, because axis labels lie outside the plot
    // area.
    QRectF boundingRect() const override { return chart_.chart()->rect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    void paintBars(QPainter* p, const ChartSeries& s, const QRectF& area) const;
    void paintMarks(QPainter* p, const ChartSeries& s, const QRectF& area) const;
    void paintLabels(QPainter* p, const ChartAxis& axis, const QRectF& area) const;

    Chart& chart_;
};

void ChartOverlay::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF area = chart_.chart()->plotArea();
    if (area.isEmpty())
        return;
    p->save();
    // Bars and marks are cut at the plot's edge, so a bar panned partly out of range does not
    // spill over the axes.
    p->setClipRect(area);
    for (const auto& s : chart_.series_)
        if (s->visible() && s->isBars())
            paintBars(p, *s, area);
    // A second pass, so the marks of every series sit above the bars of all series.
    for (const auto& s : chart_.series_)
        if (s->visible() && s->kind() == SeriesKind::Bar && s->marksVisible())
            paintMarks(p, *s, area);
    // The clip is dropped before the labels, which lie outside the plot area.
    p->restore();
    for (const auto& a : chart_.axes_)
        if (a->visible() && a->drawsOwnLabels())
            paintLabels(p, *a, area);
}

void ChartOverlay::paintBars(QPainter* p, const ChartSeries& s, const QRectF& area) const
{
    for (int i = 0; i < s.count(); ++i) {
        const QRectF r = s.barRectIn(i, area);
        const QColor c = s.barColour(i);
        // Gantt bars are filled flat and outlined only when an outline colour is set; other bars
        // get a light-to-full gradient across their width and a darker edge.
        if (s.kind() == SeriesKind::Gantt) {
            p->setPen(s.outline_.isValid() ? QPen(s.outline_) : QPen(Qt::NoPen));
            p->setBrush(c);
        } else {
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, c.lighter(170));
            g.setColorAt(1, c);
            p->setPen(QPen(c.darker(130)));
            p->setBrush(g);
        }
        p->drawRect(r);
    }
}

void ChartOverlay::paintMarks(QPainter* p, const ChartSeries& s, const QRectF& area) const
{
    const QFontMetricsF fm(p->font());
    for (int i = 0; i < s.count(); ++i) {
        const QRectF bar = s.barRectIn(i, area);
        const QString text = QString::number(s.bars()[size_t(i)].y, 'g', 10);
        // The box is 6 px wider and 2 px taller than the text, centred over the bar and 4 px above
        // its top.
        const QSizeF size(fm.horizontalAdvance(text) + 6, fm.height() + 2);
        const QRectF box(bar.center().x() - size.width() / 2, bar.top() - size.height() - 4, size.width(),
                         size.height());
        p->setPen(Qt::black);
        p->setBrush(s.marksColour());
        p->drawRect(box);
        p->drawText(box, Qt::AlignCenter, text);
    }
}

void ChartOverlay::paintLabels(QPainter* p, const ChartAxis& axis, const QRectF& area) const
{
    constexpr double kGap = 6; // between the plot's edge and a label
    p->setFont(axis.qtAxis()->labelsFont());
    const QFontMetricsF fm(p->font());
    for (const AxisLabel& l : axis.labels()) {
        // The fraction does not depend on coordinates, so the same value maps into the chart
        // coordinates used here.
        const double f = axis.fractionOf(l.value);
        const double w = fm.horizontalAdvance(l.text);
        const double h = fm.height();
        p->setPen(l.colour);
        p->save();
        if (axis.horizontal()) {
            const double x = area.left() + f * area.width();
            const double y = axis.side() == AxisSide::Bottom ? area.bottom() + kGap : area.top() - kGap;
            p->translate(x, y);
            // Only an angle of exactly 90 turns the text; any other angle writes it level.
            if (axis.labelAngle() == 90) {
                p->rotate(-90);
                // reads upwards, ending at the plot
                const QRectF box =
                    axis.side() == AxisSide::Bottom ? QRectF(-w, -h / 2, w, h) : QRectF(0, -h / 2, w, h);
                p->drawText(box, Qt::AlignVCenter | Qt::AlignRight, l.text);
            } else {
                const QRectF box =
                    axis.side() == AxisSide::Bottom ? QRectF(-w / 2, 0, w, h) : QRectF(-w / 2, -h, w, h);
                p->drawText(box, Qt::AlignCenter, l.text);
            }
        } else {
            // Vertical fractions count up from the plot's bottom edge, as Qt's y grows downwards.
            const double y = area.bottom() - f * area.height();
            const bool left = axis.side() == AxisSide::Left;
            const double x = left ? area.left() - kGap - w : area.right() + kGap;
            p->drawText(QRectF(x, y - h / 2, w, h),
                        Qt::AlignVCenter | (left ? Qt::AlignRight : Qt::AlignLeft), l.text);
        }
        p->restore();
    }
}

// ---------------------------------------------------------------- ChartAxis

ChartAxis::ChartAxis(Chart& chart, AxisSide side, QValueAxis* axis)
    : chart_(chart), side_(side), axis_(axis), valueAxis_(axis)
{
    // With anchor 0, Qt's dynamic ticks fall on whole multiples of the interval, the same values
    // `labels()` generates from k * step.
    axis_->setTickAnchor(0);
    axis_->setLabelFormat(kDefaultLabelFormat);
}

ChartAxis::~ChartAxis()
{
    // The chart owns the axis it draws; the other one is ours.
    if (valueAxis_ != axis_)
        delete valueAxis_;
    // `pointAxis_` is compared as a `QValueAxis` pointer because that is the type of `axis_`.
    if (pointAxis_ && static_cast<QValueAxis*>(pointAxis_) != axis_)
        delete pointAxis_;
}

void ChartAxis::setLabelStyle(AxisLabelStyle style)
{
    labelStyle_ = style;
    if (style == AxisLabelStyle::Automatic) {
        chart_.swapAxis(*this, valueAxis_);
    } else {
        // The category axis is made on first use and kept, so switching styles back and forth
        // reuses it.
        if (!pointAxis_) {
            pointAxis_ = new QCategoryAxis;
            // Each label sits at its value rather than between category bounds.
            pointAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        }
        chart_.swapAxis(*this, pointAxis_);
    }
    apply();
}

void ChartAxis::setPositionPercent(double percent)
{
    positionPercent_ = std::isfinite(percent) ? percent : 0;
    placeCrossLine();
}

// Labels at the points of series 0 inside the shown range, left to right;
// a category axis takes each label text once, so a repeated text gets an
// invisible mark to tell it apart.
void ChartAxis::applyPointLabels(double lo, double hi)
{
    // All old categories go first, so the labels follow the current range and data.
    for (const QString& label : pointAxis_->categoriesLabels())
        pointAxis_->remove(label);
    pointAxis_->setStartValue(lo);
    // The start is set even with no series, so the axis still begins at lo.
    if (chart_.seriesCount() == 0)
        return;
    const std::vector<ChartPoint>& points = chart_.series(0).points();
    std::vector<std::pair<double, int>> at;
    for (int i = 0; i < int(points.size()); ++i) {
        // A horizontal axis labels the x values of series 0 and a vertical axis labels its y
        // values.
        const double v = horizontal() ? points[size_t(i)].x : points[size_t(i)].y;
        if (std::isfinite(v) && v >= lo && v <= hi)
            at.emplace_back(v, i);
    }
    std::stable_sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double last = -std::numeric_limits<double>::infinity();
    QStringList used;
    for (const auto& [v, i] : at) {
        // Values are sorted, so this skips repeats; the stable sort keeps the lowest-index point
        // as the label of a repeated value.
        if (v <= last)
            continue; // one label per place
        // The Marks style writes the value itself; any other point style starts with empty text,
        // which the chart's label hook may replace using the point's index.
        QString text = labelStyle_ == AxisLabelStyle::Marks ? labelText(v) : QString();
        if (chart_.labelHook_)
            text = chart_.labelHook_(*this, i, text);
        // For example, a second "A" becomes "A" plus one zero-width space and a third gets two, so
        // each text appears once while looking the same; empty texts are handled the same way.
        while (used.contains(text))
            text += QChar(0x200B);
        used.append(text);
        pointAxis_->append(text, v);
        last = v;
    }
}

void ChartAxis::placeCrossLine()
{
    // A position of 0 means no cross line; an existing line is hidden but kept for reuse.
    if (positionPercent_ == 0) {
        if (crossLine_)
            crossLine_->hide();
        return;
    }
    if (!crossLine_) {
        crossLine_ = new QGraphicsLineItem(chart_.chart());
        crossLine_->setZValue(1);
    }
    const QRectF area = chart_.chart()->plotArea();
    // The line is parallel to the axis at that percentage of the plot: 25 on a vertical axis gives
    // a vertical line a quarter of the way across.
    const double f = positionPercent_ / 100;
    if (horizontal()) {
        const double y = area.bottom() - f * area.height();
        crossLine_->setLine(area.left(), y, area.right(), y);
    } else {
        const double x = area.left() + f * area.width();
        crossLine_->setLine(x, area.top(), x, area.bottom());
    }
    crossLine_->setPen(axis_->linePen());
    // The line shows only while the axis is visible and the line's centre lies inside the plot
    // area.
    crossLine_->setVisible(visible_ && area.contains(crossLine_->line().center()));
}

std::pair<double, double> ChartAxis::shownRange() const
{
    // With both ends fixed, the data is not consulted at all.
    if (!autoMin_ && !autoMax_)
        return {min_, max_};
    auto [lo, hi] = followedRange();
    if (!autoMin_)
        lo = min_;
    if (!autoMax_)
        hi = max_;
    // For example, an automatic minimum following data from 10 to 20 with a fixed maximum of 5
    // gives lo = 10 and hi = 5; the fixed end holds, so both become 5, and `apply` later widens
    // that to 5..6.
    if (hi < lo) { // the fixed end holds
        if (autoMax_)
            hi = lo;
        else
            lo = hi;
    }
    return {lo, hi};
}

// What the automatic ends follow: the points drawn on this axis, or else the
// range of the axis opposite.
std::pair<double, double> ChartAxis::followedRange() const
{
    // The data of visible series that use this axis, when there are any; otherwise the opposite
    // axis.
    if (chart_.usedBySeries(*this))
        return chart_.dataRange(*this);
    const ChartAxis& other = chart_.axis(opposite(side_));
    if (other.automatic() && !chart_.usedBySeries(other))
        return {0, 0}; // nothing to follow (and no endless following back)
    return other.shownRange();
}

double ChartAxis::minimum() const
{
    return shownRange().first;
}
double ChartAxis::maximum() const
{
    return shownRange().second;
}

void ChartAxis::setAutomatic(bool on)
{
    if (!on) {
        // Switching off keeps the range the axis shows.
        const auto [lo, hi] = shownRange();
        min_ = lo;
        max_ = hi;
    }
    autoMin_ = on;
    autoMax_ = on;
    apply();
    chart_.scheduleScaling();
}

void ChartAxis::setAutomaticMinimum(bool on)
{
    // The range is captured only when the end was automatic, so an end that was already fixed
    // keeps its stored value.
    if (autoMin_ && !on)
        min_ = shownRange().first;
    autoMin_ = on;
    apply();
    chart_.scheduleScaling();
}

void ChartAxis::setAutomaticMaximum(bool on)
{
    if (autoMax_ && !on)
        max_ = shownRange().second;
    autoMax_ = on;
    apply();
    chart_.scheduleScaling();
}

void ChartAxis::setMinimum(double value)
{
    min_ = value;
    apply();
    chart_.scheduleScaling();
}

void ChartAxis::setMaximum(double value)
{
    max_ = value;
    apply();
    chart_.scheduleScaling();
}

// Both ends become fixed; `pan` and `zoomTo` use this.
void ChartAxis::setMinMax(double min, double max)
{
    min_ = min;
    max_ = max;
    autoMin_ = false;
    autoMax_ = false;
    apply();
    chart_.scheduleScaling();
}

void ChartAxis::setIncrement(double step)
{
    // Only ticks change here, so no rescaling is scheduled; a step that is not positive or not
    // finite leaves `labelStep` to pick one.
    increment_ = step;
    apply();
}

void ChartAxis::setInverted(bool on)
{
    inverted_ = on;
    axis_->setReverse(on);
}

void ChartAxis::setTitle(const QString& text)
{
    title_ = text;
    axis_->setTitleText(text);
}

void ChartAxis::setLabelFormat(const QString& format)
{
    labelFormat_ = format;
    axis_->setLabelFormat(format.isEmpty() ? kDefaultLabelFormat : format);
    apply();
}

void ChartAxis::setLabelAngle(int degrees)
{
    labelAngle_ = degrees;
    axis_->setLabelsAngle(-degrees); // Qt turns clockwise
    apply();
}

void ChartAxis::setMinorTicks(int count)
{
    // Negative counts become 0.
    minorTicks_ = std::max(count, 0);
    axis_->setMinorTickCount(minorTicks_);
}

void ChartAxis::setVisible(bool on)
{
    visible_ = on;
    axis_->setVisible(on);
    // The margin kept for the chart's own labels depends on whether the axis shows.
    reserveLabelRoom();
}

void ChartAxis::apply()
{
    // A logarithmic axis gives Qt a range in decade exponents, not in values.
    auto [lo, hi] = shownRange();
    if (logarithmic_) {
        // Whole decades around the values above 0.
        if (!(lo > 0) || !std::isfinite(lo))
            lo = hi > 0 && std::isfinite(hi) ? hi / 10 : 1;
        if (!(hi > lo) || !std::isfinite(hi))
            hi = lo * 10;
        // For example, 0.5 to 200 gives exponents -1 to 3, so the labels are 0.1, 1, 10, 100 and
        // 1000.
        const double a = std::floor(std::log10(lo));
        double b = std::ceil(std::log10(hi));
        if (b <= a)
            b = a + 1;
        axis_->setTickType(QValueAxis::TicksFixed);
        axis_->setRange(a, b);
        // At least one decade per tick, and more when over kMaxLabels decades are shown.
        axis_->setTickInterval(std::max(1.0, std::ceil((b - a) / kMaxLabels)));
        axis_->setTickType(QValueAxis::TicksDynamic);
        reserveLabelRoom();
        chart_.updateOverlay();
        return;
    }
    if (!finite(lo, hi) || lo > hi)
        return; // Qt keeps what it showed
    // For example, a single value of 7 is drawn on 7 to 8.
    if (lo == hi)
        hi = lo + 1; // an empty range still needs a scale to draw on
    // Point label styles get only the range; the category axis places the labels, so no tick step
    // is computed.
    if (labelStyle_ != AxisLabelStyle::Automatic) {
        axis_->setRange(lo, hi);
        applyPointLabels(lo, hi);
        placeCrossLine();
        return;
    }
    // Fixed ticks while the range moves, so that the old step never meets the
    // new range.
    axis_->setTickType(QValueAxis::TicksFixed);
    axis_->setRange(lo, hi);
    // The step depends on the axis' pixel length, so this runs again on resize.
    axis_->setTickInterval(labelStep(lo, hi));
    axis_->setTickType(QValueAxis::TicksDynamic);
    placeCrossLine();
    reserveLabelRoom();
    chart_.updateOverlay();
}

// Qt keeps room for the labels it writes; a side axis whose labels the chart
// writes itself (captions, scientific numbers) gets the room of its own labels.
void ChartAxis::reserveLabelRoom()
{
    // Only side axes are handled; the room horizontal axes need is left to Qt.
    if (horizontal())
        return;
    axis_->setLabelsVisible(!drawsOwnLabels());
    // A negative saved margin means none was ever taken over, so Qt's margins stay as they are.
    if (!drawsOwnLabels() && savedMargin_ < 0)
        return; // Qt's own labels, Qt's own room
    QMargins m = chart_.chart()->margins();
    const bool left = side_ == AxisSide::Left;
    // Qt's margin is saved the first time, so returning to Qt's labels restores it: `room` then
    // stays at the saved value.
    if (savedMargin_ < 0)
        savedMargin_ = left ? m.left() : m.right();
    int room = savedMargin_;
    if (drawsOwnLabels() && visible_) {
        const QFontMetricsF fm(axis_->labelsFont());
        double widest = 0;
        for (const AxisLabel& l : labels())
            widest = std::max(widest, fm.horizontalAdvance(l.text));
        // The widest label plus 8 px, and never less than the saved margin.
        room = std::max(room, int(std::ceil(widest)) + 8);
    }
    if (left)
        m.setLeft(room);
    else
        m.setRight(room);
    // The margins are set only when they differ, so an unchanged layout is not disturbed.
    if (m != chart_.chart()->margins())
        chart_.chart()->setMargins(m);
}

void ChartAxis::setLabelColour(const QColor& colour)
{
    labelColour_ = colour;
    applyLabelBrush();
    chart_.updateOverlay();
}

void ChartAxis::setLogarithmic(bool on)
{
    logarithmic_ = on;
    // Qt writes the decade exponents; room for labels as wide as ours.
    axis_->setLabelFormat(on ? QStringLiteral("%.6f")
                             : (labelFormat_.isEmpty() ? kDefaultLabelFormat : labelFormat_));
    applyLabelBrush();
    apply();
    chart_.scheduleScaling();
}

void ChartAxis::setLabelHook(AxisLabelHook hook)
{
    labelHook_ = std::move(hook);
    applyLabelBrush();
    reserveLabelRoom();
    chart_.updateOverlay();
}

// Labels the chart draws itself leave Qt's labels in place, unseen, so that
// the layout keeps room for them.
void ChartAxis::applyLabelBrush()
{
    // Qt's labels become transparent when the chart writes its own; otherwise they take the label
    // colour.
    axis_->setLabelsBrush(drawsOwnLabels() ? QBrush(Qt::transparent) : QBrush(labelColour_));
}

QString ChartAxis::formatLabel(double value) const
{
    return labelText(value);
}

std::vector<AxisLabel> ChartAxis::labels() const
{
    std::vector<AxisLabel> out;
    // The range and interval are read back from Qt, so the labels match the ticks `apply` set; on
    // a log axis these are decade exponents.
    const double lo = axis_->min();
    const double hi = axis_->max();
    const double step = axis_->tickInterval();
    if (!(step > 0) || !finite(lo, hi) || lo > hi)
        return out;
    const double slack = step * 1e-9;
    // The ticks are the multiples of step within lo..hi, with a small slack for rounding. For
    // example, lo 0.3, hi 1.0 and step 0.2 give k = 2 to 5, so the ticks are 0.4, 0.6, 0.8 and
    // 1.0.
    for (double k = std::ceil((lo - slack) / step); k * step <= hi + slack && out.size() <= kMaxLabels; ++k) {
        const double tick = k * step;
        AxisLabel l;
        // Log ticks become 10 to the power of the tick; a tick within the slack of zero becomes
        // exactly 0, so it is not written as a tiny remainder.
        l.value = logarithmic_ ? std::pow(10.0, tick) : (std::abs(tick) < slack ? 0.0 : tick);
        l.text = labelText(l.value);
        l.colour = labelColour_;
        if (labelHook_)
            labelHook_(*this, l.value, l.text, l.colour);
        out.push_back(std::move(l));
    }
    return out;
}

double ChartAxis::fractionOf(double value) const
{
    const double lo = axis_->min();
    const double hi = axis_->max();
    // On a log axis the value is turned into its exponent, and a non-positive value maps to the
    // bottom of the range. For example, range -1..3 with value 100 gives (2 + 1) / 4 = 0.75.
    const double v = logarithmic_ ? (value > 0 ? std::log10(value) : lo) : value;
    double fraction = hi > lo ? (v - lo) / (hi - lo) : 0;
    if (inverted_)
        fraction = 1 - fraction;
    return fraction;
}

double ChartAxis::labelStep(double lo, double hi) const
{
    const double span = hi - lo;
    // A positive, finite increment is the starting step; otherwise a nice step of about a tenth of
    // the span is used.
    double step = increment_ > 0 && std::isfinite(increment_) ? increment_ : niceStep(span / 10);
    // The desired step grows (1-2-5 fashion) until the labels fit side by side.
    const double length = chart_.axisLength(*this);
    const double label = labelExtent(lo, hi, step);
    static constexpr double kGrowth[] = {2, 2.5, 2};
    // The factors 2, 2.5 and 2 walk 1, 2, 5, 10 times a power of ten. For example, span 1000,
    // start step 100, length 300 px and label 50 px need 500 px, so the step grows to 200, which
    // needs 250 px and fits.
    for (int i = 0; span / step > kMaxLabels || (length > 0 && span / step * label > length); ++i)
        step *= kGrowth[i % 3];
    return step;
}

// Pixels a label takes along the axis, with a gap.
double ChartAxis::labelExtent(double lo, double hi, double step) const
{
    const QFontMetricsF fm(axis_->labelsFont());
    double width = 0;
    // Only the two ends and their neighbours are measured, as an estimate of the widest label.
    for (double v : {lo, hi, lo + step, hi - step})
        width = std::max(width, fm.horizontalAdvance(labelText(v)));
    const double along = horizontal() ? width : fm.height();
    const double across = horizontal() ? fm.height() : width;
    const double turn = labelAngle_ * M_PI / 180;
    // The label's size is projected onto the axis by its angle, plus two average character widths
    // of gap. At 90 degrees on a horizontal axis this is the text height plus the gap.
    return std::abs(std::cos(turn)) * along + std::abs(std::sin(turn)) * across + fm.averageCharWidth() * 2;
}

// A label as the axis writes it, near enough to measure.
QString ChartAxis::labelText(double value) const
{
    // Matches a printf conversion: group 1 is the precision and group 2 the conversion letter.
    static const QRegularExpression spec(QStringLiteral("%[-+ #0]*\\d*(?:\\.(\\d+))?([dieEfFgG])"));
    const QRegularExpressionMatch m = spec.match(labelFormat_.isEmpty() ? kDefaultLabelFormat : labelFormat_);
    if (!m.hasMatch())
        return QString::number(value, 'g', 6);
    // The letter is lowered, so E, F and G write like e, f and g; a missing precision means 6.
    const QChar kind = m.captured(2).at(0).toLower();
    const int precision = m.captured(1).isEmpty() ? 6 : m.captured(1).toInt();
    if (kind == u'd' || kind == u'i')
        return QString::number(std::llround(std::clamp(value, -1e18, 1e18)));
    // Precision is capped at 30. For example, "%.3E" writes 1500 as "1.500e+03".
    return QString::number(value, kind.toLatin1(), std::min(precision, 30));
}

double ChartAxis::valueAtPixel(double pixel) const
{
    // `plotRect` syncs first, so the conversion uses the current layout and range.
    const QRectF area = chart_.plotRect();
    const double lo = axis_->min();
    const double hi = axis_->max();
    const double length = horizontal() ? area.width() : area.height();
    if (length <= 0)
        return lo;
    // Fractions count right from the left edge and up from the bottom edge, the inverse of
    // `pixelOf`.
    double fraction = horizontal() ? (pixel - area.left()) / length : (area.bottom() - pixel) / length;
    if (inverted_)
        fraction = 1 - fraction;
    const double v = lo + fraction * (hi - lo);
    // On a log axis the exponent found is turned back into a value.
    return logarithmic_ ? std::pow(10.0, v) : v;
}

double ChartAxis::pixelOf(double value) const
{
    const QRectF area = chart_.plotRect();
    const double fraction = fractionOf(value);
    return horizontal() ? area.left() + fraction * area.width() : area.bottom() - fraction * area.height();
}

// -------------------------------------------------------------- ChartSeries

ChartSeries::ChartSeries(Chart& chart, SeriesKind kind, QXYSeries* series)
    : chart_(chart), kind_(kind), series_(series)
{
    // The series starts with the colour Qt gave it.
    colour_ = series_->color();
    if (kind_ == SeriesKind::Point)
        pointStyle_ = PointStyle::Circle;
}

QString ChartSeries::title() const
{
    return series_->name();
}
void ChartSeries::setTitle(const QString& text)
{
    series_->setName(text);
}

QString ChartSeries::name() const
{
    return series_->objectName();
}
void ChartSeries::setName(const QString& name)
{
    series_->setObjectName(name);
}

void ChartSeries::configurePoint(int index)
{
    const ChartPoint& p = points_[size_t(index)];
    // Only colours that differ from the series colour are set per point, which is why `setColour`
    // clears and redoes these settings.
    if (p.colour.isValid() && p.colour != colour_)
        series_->setPointConfiguration(index, QXYSeries::PointConfiguration::Color, p.colour);
    // A null point stays in the Qt series but is hidden, so index i names the same point in
    // `points_` and in Qt's series.
    if (p.null)
        series_->setPointConfiguration(index, QXYSeries::PointConfiguration::Visibility, false);
}

void ChartSeries::addNullPoint(double x, double y)
{
    ChartPoint p;
    p.x = x;
    p.y = y;
    p.null = true;
    points_.push_back(p);
    series_->append(x, y);
    configurePoint(count() - 1);
    chart_.scheduleScaling();
}

void ChartSeries::addPoint(double x, double y, const QColor& colour)
{
    points_.push_back({x, y, colour});
    series_->append(x, y);
    configurePoint(count() - 1);
    chart_.scheduleScaling();
}

void ChartSeries::setPoints(std::vector<ChartPoint> points)
{
    points_ = std::move(points);
    QList<QPointF> list;
    list.reserve(qsizetype(points_.size()));
    for (const ChartPoint& p : points_)
        list.append(QPointF(p.x, p.y));
    // Per-point settings are cleared before the points are replaced, so the settings of old points
    // do not carry over to new points at the same index.
    series_->clearPointsConfiguration();
    series_->replace(list);
    for (int i = 0; i < count(); ++i)
        configurePoint(i);
    chart_.scheduleScaling();
}

void ChartSeries::addGanttBar(double start, double end, double row, const QColor& colour,
                              const QString& label)
{
    bars_.push_back({start, end, row, colour, label});
    chart_.scheduleScaling();
}

void ChartSeries::addBar(double x, double height, const QColor& colour, const QString& label)
{
    // A plain bar stores its x as both start and end and its height as y.
    bars_.push_back({x, x, height, colour, label});
    chart_.scheduleScaling();
}

QColor ChartSeries::barColour(int index) const
{
    const QColor& c = bars_.at(size_t(index)).colour;
    return c.isValid() ? c : colour_;
}

void ChartSeries::setBarWidthPercent(int percent)
{
    // For example, 0 becomes 1 and 150 becomes 100.
    barWidthPercent_ = std::clamp(percent, 1, 100);
    chart_.updateOverlay();
}

void ChartSeries::setMarks(bool visible, const QColor& boxColour)
{
    marksVisible_ = visible;
    marksColour_ = boxColour;
    chart_.updateOverlay();
}

void ChartSeries::setShowInLegend(bool on)
{
    showInLegend_ = on;
    applyLegend();
}

void ChartSeries::applyLegend()
{
    for (QLegendMarker* m : chart_.chart()->legend()->markers(series_))
        m->setVisible(showInLegend_);
}

QRectF ChartSeries::barRectIn(int index, const QRectF& area) const
{
    const ChartBar& b = bars_.at(size_t(index));
    const ChartAxis& h = horizontalAxis();
    const ChartAxis& v = verticalAxis();
    auto px = [&](double x) { return area.left() + h.fractionOf(x) * area.width(); };
    auto py = [&](double y) { return area.bottom() - v.fractionOf(y) * area.height(); };
    if (kind_ == SeriesKind::Gantt) {
        // Start and end may come in either order; inverted axes also swap their pixels.
        double x0 = std::min(px(b.start), px(b.end));
        double x1 = std::max(px(b.start), px(b.end));
        // For example, a bar 1 px long is widened to 3 px around its centre.
        if (x1 - x0 < kMinBarPixels) {
            x0 -= (kMinBarPixels - (x1 - x0)) / 2;
            x1 = x0 + kMinBarPixels;
        }
        // Six tenths of a row high.
        const double height = std::clamp(std::abs(py(b.y + 1) - py(b.y)) * 0.6, 4.0, 40.0);
        return QRectF(x0, py(b.y) - height / 2, x1 - x0, height);
    }
    // Every bar of the series gets an equal slot across the whole plot width. For example, 600 px
    // and 4 bars give a 150 px slot, and 50% of it gives a 75 px bar.
    const double slot = area.width() / double(std::max<size_t>(bars_.size(), 1));
    const double width = std::max(kMinBarPixels, slot * barWidthPercent_ / 100);
    const double top = py(b.y);
    // Bars rise from 0, or from the plot's bottom edge on a log axis, where 0 has no place.
    const double base = v.logarithmic() ? area.bottom() : py(0);
    return QRectF(px(b.start) - width / 2, std::min(top, base), width, std::abs(base - top));
}

QRectF ChartSeries::barRect(int index) const
{
    return barRectIn(index, chart_.plotRect());
}

int ChartSeries::barAt(QPoint pos) const
{
    if (!visible_ || !isBars())
        return -1;
    const QRectF area = chart_.plotRect();
    if (!area.adjusted(-1, -1, 1, 1).contains(pos))
        return -1;
    // The search runs from the last bar, which is drawn on top, with 1 px of slack around each
    // bar.
    for (int i = count() - 1; i >= 0; --i)
        if (barRectIn(i, area).adjusted(-1, -1, 1, 1).contains(pos))
            return i;
    return -1;
}

int ChartSeries::pointAt(QPoint pos) const
{
    if (!visible_ || isBars())
        return -1;
    // The pixel positions below need the current range and layout.
    chart_.sync();
    // Reach is the marker's half size, at least 3 px, plus half a pixel.
    const double reachX = std::max(pointWidth_, 3) + 0.5;
    const double reachY = std::max(pointHeight_, 3) + 0.5;
    const ChartAxis& h = horizontalAxis();
    const ChartAxis& v = verticalAxis();
    for (int i = int(points_.size()) - 1; i >= 0; --i) {
        const ChartPoint& p = points_[size_t(i)];
        if (p.null)
            continue;
        if (std::abs(h.pixelOf(p.x) - pos.x()) <= reachX && std::abs(v.pixelOf(p.y) - pos.y()) <= reachY)
            return i;
    }
    return -1;
}

void ChartSeries::clear()
{
    points_.clear();
    bars_.clear();
    series_->clearPointsConfiguration();
    series_->clear();
    chart_.scheduleScaling();
}

void ChartSeries::setVisible(bool on)
{
    visible_ = on;
    series_->setVisible(on);
    applyLegend(); // the legend lists a series whether it is shown or not
    // Hidden series drop out of `dataRange` and `usedBySeries`, so the automatic ranges change.
    chart_.scheduleScaling();
}

void ChartSeries::setColour(const QColor& colour)
{
    colour_ = colour;
    applyPen();
    applyMarker();
    // Per-point colours are rechecked against the new series colour.
    series_->clearPointsConfiguration();
    for (int i = 0; i < count(); ++i)
        configurePoint(i);
}

void ChartSeries::setLineWidth(int pixels)
{
    lineWidth_ = std::max(pixels, 0);
    applyPen();
}

void ChartSeries::setPointStyle(PointStyle style, int width, int height)
{
    pointStyle_ = style;
    pointWidth_ = width;
    pointHeight_ = height;
    applyMarker();
}

void ChartSeries::applyPen()
{
    // Scatter series take a plain colour; line series get a pen with the line width.
    if (kind_ == SeriesKind::Point) {
        series_->setColor(colour_);
        return;
    }
    QPen pen = series_->pen();
    pen.setColor(colour_);
    pen.setWidth(lineWidth_);
    series_->setPen(pen);
}

void ChartSeries::applyMarker()
{
    if (pointStyle_ == PointStyle::None) {
        series_->setLightMarker(QImage());
        // Line series with no mark hide their points.
        if (kind_ != SeriesKind::Point)
            series_->setPointsVisible(false);
        return;
    }
    const QImage image = markerImage(pointStyle_, pointWidth_, pointHeight_, colour_);
    // The marker size is the image's side, so Qt draws the picture at its own size.
    series_->setMarkerSize(image.width());
    series_->setLightMarker(image);
    series_->setPointsVisible(true);
}

ChartAxis& ChartSeries::horizontalAxis() const
{
    return chart_.axis(hAxis_);
}
ChartAxis& ChartSeries::verticalAxis() const
{
    return chart_.axis(vAxis_);
}

void ChartSeries::setAxes(AxisSide horizontal, AxisSide vertical)
{
    // The series leaves all its axes before it is attached to the two chosen sides.
    for (QAbstractAxis* a : series_->attachedAxes())
        series_->detachAxis(a);
    hAxis_ = horizontal;
    vAxis_ = vertical;
    series_->attachAxis(horizontalAxis().qtAxis());
    series_->attachAxis(verticalAxis().qtAxis());
    chart_.scheduleScaling();
}

// -------------------------------------------------------------------- Chart

Chart::Chart(QWidget* parent) : QChartView(parent)
{
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0); // the background fills the widget
    chart->setBackgroundBrush(Qt::white);
    setChart(chart);
    // The overlay is made before the axes, because axis setup calls `updateOverlay`.
    overlay_ = new ChartOverlay(*this);
    // A moved plot area moves the bars and labels.
    connect(chart, &QChart::plotAreaChanged, this, [this] { updateOverlay(); });
    setFrameShape(QFrame::NoFrame); // pixels of the widget are pixels of the chart
    setBackgroundBrush(Qt::white);
    // A fresh `QValueAxis` is made for each side; the chart holds it while it is shown.
    for (AxisSide side : {AxisSide::Left, AxisSide::Bottom, AxisSide::Top, AxisSide::Right}) {
        auto* axis = new QValueAxis;
        chart->addAxis(axis, alignmentOf(side));
        axes_[int(side)] = std::make_unique<ChartAxis>(*this, side, axis);
    }
    // Cross lines are placed in plot-area pixels, so they must follow the plot area.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        for (const auto& a : axes_)
            a->placeCrossLine();
    });
    // The top and right axes show only when asked for.
    topAxis().setVisible(false);
    rightAxis().setVisible(false);
    // Each axis gets an initial range and ticks before any data arrives.
    for (const auto& a : axes_)
        a->apply();
}

Chart::~Chart() = default;

ChartSeries& Chart::addSeries(SeriesKind kind, const QString& title)
{
    // Only Point series become scatter series; every other kind is a line series, and bars are
    // drawn by the overlay.
    QXYSeries* s = kind == SeriesKind::Point ? static_cast<QXYSeries*>(new QScatterSeries)
                                             : static_cast<QXYSeries*>(new QLineSeries);
    s->setName(title);
    chart()->addSeries(s);
    // A new series starts on the bottom and left axes; `setAxes` moves it elsewhere.
    s->attachAxis(bottomAxis().qtAxis());
    s->attachAxis(leftAxis().qtAxis());
    series_.push_back(std::make_unique<ChartSeries>(*this, kind, s));
    ChartSeries& added = *series_.back();
    // The pen and marker are applied after the wrapper exists, since they come from its state.
    added.applyPen();
    added.applyMarker();
    return added;
}

ChartSeries* Chart::findSeries(const QString& name) const
{
    // The first series with that name is returned, or null if none has it.
    for (const auto& s : series_)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

QString Chart::title() const
{
    return chart()->title();
}
void Chart::setTitle(const QString& text)
{
    chart()->setTitle(text);
}

void Chart::setBackgroundColour(const QColor& colour)
{
    chart()->setBackgroundBrush(colour);
    setBackgroundBrush(colour);
}

void Chart::setBackgroundGradient(const QColor& start, const QColor& end, GradientDirection direction)
{
    QGradient gradient;
    switch (direction) {
    case GradientDirection::LeftRight:
        gradient = QLinearGradient(0, 0, 1, 0);
        break;
    case GradientDirection::TopBottom:
        gradient = QLinearGradient(0, 0, 0, 1);
        break;
    case GradientDirection::FromCentre:
        gradient = QRadialGradient(0.5, 0.5, 0.71);
        break;
    }
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    chart()->setBackgroundBrush(gradient);
    // The view's own background takes the end colour.
    setBackgroundBrush(end);
}

void Chart::setBackWallColour(const QColor& colour)
{
    backWall_ = colour;
    // An invalid colour turns the plot background off.
    chart()->setPlotAreaBackgroundVisible(colour.isValid());
    if (colour.isValid())
        chart()->setPlotAreaBackgroundBrush(colour);
}

bool Chart::legendVisible() const
{
    return chart()->legend()->isVisible();
}
void Chart::setLegendVisible(bool on)
{
    chart()->legend()->setVisible(on);
}

void Chart::updateOverlay()
{
    if (overlay_)
        overlay_->update();
}

void Chart::scheduleScaling()
{
    updateOverlay();
    // Many changes in a row, such as adding a thousand points, queue only one rescale; the overlay
    // still repaints at once.
    if (scalingPending_)
        return;
    scalingPending_ = true;
    QMetaObject::invokeMethod(this, &Chart::applyScaling, Qt::QueuedConnection);
}

void Chart::applyScaling()
{
    scalingPending_ = false;
    // Only axes whose range follows the data, or whose labels follow series 0, need updating.
    for (const auto& a : axes_)
        if (a->autoMin_ || a->autoMax_ || a->labelStyle_ != AxisLabelStyle::Automatic)
            a->apply();
}

void Chart::setLabelHook(LabelHook hook)
{
    labelHook_ = std::move(hook);
    scheduleScaling();
}

// Puts `next` where the axis' Qt axis was, with its looks and its series.
void Chart::swapAxis(ChartAxis& a, QValueAxis* next)
{
    QValueAxis* prev = a.axis_;
    if (prev == next)
        return;
    // The new axis takes over the old one's looks, so a style switch changes only the labels.
    next->setTitleText(prev->titleText());
    next->setTitleFont(prev->titleFont());
    next->setTitleBrush(prev->titleBrush());
    next->setLabelFormat(prev->labelFormat());
    next->setLabelsAngle(prev->labelsAngle());
    next->setLabelsFont(prev->labelsFont());
    next->setLabelsBrush(prev->labelsBrush());
    next->setLinePen(prev->linePen());
    next->setGridLinePen(prev->gridLinePen());
    next->setGridLineVisible(prev->isGridLineVisible());
    next->setMinorTickCount(prev->minorTickCount());
    next->setReverse(prev->isReverse());
    next->setVisible(prev->isVisible());
    std::vector<QXYSeries*> users;
    for (const auto& s : series_) {
        // Only the series that used the old axis move to the new one.
        if (s->series_->attachedAxes().contains(prev)) {
            s->series_->detachAxis(prev);
            users.push_back(s->series_);
        }
    }
    // Qt gives ownership of a removed axis back, which is why `ChartAxis` deletes whichever axis
    // is not in use.
    chart()->removeAxis(prev);
    chart()->addAxis(next, alignmentOf(a.side_));
    for (QXYSeries* s : users)
        s->attachAxis(next);
    a.axis_ = next;
}

bool Chart::usedBySeries(const ChartAxis& axis) const
{
    // Only visible series count.
    return std::any_of(series_.begin(), series_.end(), [&](const auto& s) {
        return s->visible() && (&s->horizontalAxis() == &axis || &s->verticalAxis() == &axis);
    });
}

std::pair<double, double> Chart::dataRange(const ChartAxis& axis) const
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const auto& s : series_) {
        if (!s->visible())
            continue;
        const bool asX = &s->horizontalAxis() == &axis;
        if (!asX && &s->verticalAxis() != &axis)
            continue;
        auto take = [&](double v) {
            // A log axis ignores values that are not positive.
            if (axis.logarithmic() && !(v > 0))
                return;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        };
        for (const ChartPoint& p : s->points())
            if (!p.null)
                take(asX ? p.x : p.y);
        for (const ChartBar& b : s->bars()) {
            if (asX) {
                take(b.start);
                take(b.end);
            } else if (s->kind() == SeriesKind::Gantt) {
                take(b.y - 0.5); // a row's bar spans half a row either side
                take(b.y + 0.5);
            } else {
                // Plain bars include 0, so their base is in range.
                take(0);
                take(b.y);
            }
        }
    }
    // With no usable data the range is 0..0, which `apply` widens to 0..1.
    if (lo > hi)
        return {0, 0};
    return {lo, hi};
}

void Chart::sync()
{
    // Scaling runs first, because label widths change margins and so the layout.
    if (scalingPending_)
        applyScaling();
    // A chart not shown yet still owes itself the resizes since: the view
    // lays out its viewport, whose resize sizes the chart.
    for (QWidget* w : {static_cast<QWidget*>(this), viewport()}) {
        if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent event(w->size(), QSize());
            QCoreApplication::sendEvent(w, &event);
        }
    }
    // Activating the layout makes `plotArea` current now rather than at the next event.
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
}

double Chart::axisLength(const ChartAxis& axis) const
{
    // The plot as last laid out; before the first layout, the widget less room for labels.
    QRectF area = chart()->plotArea();
    // For example, an 800 by 600 widget that has not been laid out yet is taken as 720 by 540.
    if (area.isEmpty())
        area = QRectF(0, 0, width() - 80, height() - 60);
    return std::max(0.0, axis.horizontal() ? area.width() : area.height());
}

QRectF Chart::plotRect()
{
    sync();
    // The plot area goes from chart coordinates through the scene to widget pixels.
    return viewportTransform().map(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

QImage Chart::picture()
{
    sync();
    const QPixmap shot = grab();
    // The grab is drawn onto opaque white, so the picture has no transparency.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(QRect(QPoint(0, 0), size()), shot);
    return image;
}

void Chart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // The layout runs before `apply`, so `labelStep` sees the new plot size.
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
    // How many labels fit depends on the size.
    for (const auto& a : axes_)
        a->apply();
    // It runs again because `apply` may have changed the label margins.
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
}

void Chart::pan(double dx)
{
    const QRectF area = plotRect();
    if (area.width() <= 0)
        return;
    bool moved = false;
    for (AxisSide side : {AxisSide::Top, AxisSide::Bottom}) {
        ChartAxis& a = axis(side);
        if (a.automatic() && !usedBySeries(a))
            continue; // it follows the axis opposite
        const double lo = a.minimum();
        const double hi = a.maximum();
        // Pixels are turned into values over the shown range. For example, 500 px showing 0..100
        // with dx = 50 gives a shift of 10, so the axis shows -10..90.
        double shift = dx * (hi - lo) / area.width();
        if (a.inverted())
            shift = -shift;
        const double newMin = lo - shift;
        const double newMax = hi - shift;
        // The scroll hook may refuse the move for each axis.
        if (allowScroll_ && !allowScroll_(a, newMin, newMax))
            continue;
        a.setMinMax(newMin, newMax);
        moved = true;
    }
    if (moved)
        emit scrolled();
}

void Chart::setZoomEnabled(bool on)
{
    zoomEnabled_ = on;
    // Turning zoom off ends any drag in progress and hides the band.
    if (!on && zoomDrag_) {
        zoomDrag_ = false;
        rubberBand_->hide();
    }
}

void Chart::zoomTo(const QRect& pixels)
{
    const QRect r = pixels.normalized();
    if (r.width() < 1 || r.height() < 1)
        return;
    sync();
    // The state is saved only on the first zoom, so `unzoom` always returns to the range before
    // any zooming.
    if (!zoomed_)
        for (std::size_t i = 0; i < axes_.size(); ++i) {
            const ChartAxis& a = *axes_[i];
            unzoomed_[i] = {a.autoMin_, a.autoMax_, a.min_, a.max_};
        }
    // Every value first, then the axes: fixing one axis may move the pixels of another.
    std::array<std::pair<double, double>, 4> ranges;
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        const ChartAxis& a = *axes_[i];
        // On side axes the band's bottom pixel gives the lower value.
        const double v0 = a.horizontal() ? a.valueAtPixel(r.left()) : a.valueAtPixel(r.bottom());
        const double v1 = a.horizontal() ? a.valueAtPixel(r.right()) : a.valueAtPixel(r.top());
        ranges[i] = {std::min(v0, v1), std::max(v0, v1)};
    }
    for (std::size_t i = 0; i < axes_.size(); ++i)
        axes_[i]->setMinMax(ranges[i].first, ranges[i].second);
    zoomed_ = true;
}

void Chart::unzoom()
{
    if (!zoomed_)
        return;
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        ChartAxis& a = *axes_[i];
        // The saved flags and ends are put back directly, so the axes return as they were,
        // automatic or fixed.
        a.autoMin_ = unzoomed_[i].autoMin;
        a.autoMax_ = unzoomed_[i].autoMax;
        a.min_ = unzoomed_[i].min;
        a.max_ = unzoomed_[i].max;
        a.apply();
    }
    zoomed_ = false;
    // Automatic ends then follow the data again.
    scheduleScaling();
}

void Chart::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A right press starts a pan only when panning is on; a left press starts a zoom band only
    // when zoom is enabled. Both can start from one event.
    if (panning_ && event->button() == Qt::RightButton) {
        dragging_ = true;
        dragFrom_ = pos;
    }
    if (zoomEnabled_ && event->button() == Qt::LeftButton) {
        zoomDrag_ = true;
        zoomFrom_ = pos;
        if (!rubberBand_)
            rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
        rubberBand_->setGeometry(QRect(pos, QSize()));
        rubberBand_->show();
    }
    // The signal is sent for every button, handled or not, before Qt's own handling.
    emit mousePressed(event->button(), pos);
    QChartView::mousePressEvent(event);
}

void Chart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Panning follows each horizontal step of the mouse and resets its origin, so the chart moves
    // with the pointer.
    if (dragging_ && pos.x() != dragFrom_.x()) {
        pan(pos.x() - dragFrom_.x());
        dragFrom_ = pos;
    }
    if (zoomDrag_)
        rubberBand_->setGeometry(QRect(zoomFrom_, pos).normalized());
    emit mouseMoved(pos);
    QChartView::mouseMoveEvent(event);
}

void Chart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        dragging_ = false;
    if (zoomDrag_ && event->button() == Qt::LeftButton) {
        zoomDrag_ = false;
        rubberBand_->hide();
        const QPoint to = event->position().toPoint();
        // A few pixels of wobble are a click, not a drag.
        constexpr int kMinDrag = 4;
        // Only a drag of at least 4 px right and 4 px down zooms; a drag of at least 4 px
        // leftwards unzooms; anything else does neither.
        if (to.x() - zoomFrom_.x() >= kMinDrag && to.y() - zoomFrom_.y() >= kMinDrag)
            zoomTo(QRect(zoomFrom_, to));
        else if (zoomFrom_.x() - to.x() >= kMinDrag)
            unzoom();
    }
    emit mouseReleased(event->button(), event->position().toPoint());
    QChartView::mouseReleaseEvent(event);
}

} // namespace qv
