/*
 * Draws one per-tone trace as bars, picking SNR, Hlog or bits by view.trace. It also sets the
 * value-axis and tone-axis ranges, steps a cursor through a movable tone window, and pulls
 * scrolled axes back into range. TGraph_tone reaches the chart only through the TToneChart and
 * TToneSeries interfaces; the qv constructor binds these to the chart layer through adapters it
 * owns. TToneView is the shared state: ApplyRange records y_top, the bits range rewrites y_span,
 * and StepWindow moves cursor, window_end and prev_end. ClampScroll reads y_top and y_span back,
 * so a range call must come before it.
 */
#include "graph_tone.h"

#include "chart.h"
#include "u_display_records.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using ToneValues = std::array<float, dv::kToneCount>;

// Axis ends are widened to multiples of this value.
constexpr double kFullTens = 10;
// Fixed value ranges: SNR margins that are all positive, Hlog values that are
// all at or below 0 dB, and the lowest top of the bits axis.
constexpr double kSnrTop = 90;
constexpr double kHlogBottom = -90;
constexpr double kBitsLowestTop = 22.5;

// The whole part (toward zero); 0 for a value that is no finite number, so
// that a damaged list cannot make an axis or a bar unbounded.
double WholePart(double value)
{
    // Truncation goes toward zero: -3.7 gives -3 and 3.7 gives 3.
    return std::isfinite(value) ? std::trunc(value) : 0;
}

// |x| widened outward to whole tens: 23.7 -> 30, 20.4 -> 20.
double WidenToTens(double value)
{
    // The sign is dropped, and callers negate the result where needed. For 23.7, m = 23 and rest =
    // 3, giving 30. For 20.4, m = 20 and rest = 0, giving 20.
    const double m = WholePart(std::fabs(value));
    const double rest = std::fmod(m, kFullTens);
    return rest == 0 ? m : m - rest + kFullTens;
}

const ToneValues& TraceValues(const TToneView& view, const dv::TGraph& graph)
{
    // Trace 1 is Hlog and trace 2 is bits. Any other trace, including 0, uses SNR.
    switch (view.trace) {
    case 1:
        return graph.hlog_values;
    case 2:
        return graph.bits_values;
    default:
        return graph.snr_values;
    }
}

// Minimum and maximum over the tones of the mode.
std::pair<double, double> Extremes(const TToneView& view, const ToneValues& values)
{
    // Only tones 0..LastTone are scanned, so the unused upper half of a 256-tone list does not
    // affect the axis. The extremes are raw values, not truncated.
    const auto end = values.begin() + LastTone(view) + 1;
    const auto [lo, hi] = std::minmax_element(values.begin(), end);
    return {*lo, *hi};
}

// The chart layer's axis and series behind the interfaces.
class LayerAxis final : public TToneAxis {
  public:
    explicit LayerAxis(qv::ChartAxis& axis) : axis_(axis) {}
    double Minimum() const override { return axis_.minimum(); }
    double Maximum() const override { return axis_.maximum(); }
    void SetMinimum(double value) override
    {
        // Automatic scaling is switched off first so that the chart layer keeps the bound just
        // set.
        axis_.setAutomatic(false);
        axis_.setMinimum(value);
    }
    void SetMaximum(double value) override
    {
        axis_.setAutomatic(false);
        axis_.setMaximum(value);
    }
    void SetIncrement(double step) override { axis_.setIncrement(step); }

  private:
    qv::ChartAxis& axis_;
};

class LayerSeries final : public TToneSeries {
  public:
    explicit LayerSeries(qv::ChartSeries& series) : series_(series) {}
    void AddPoints(const std::vector<TTonePoint>& points) override
    {
        // One refill, one redraw, however many points.
        std::vector<qv::ChartPoint> all = series_.points();
        all.reserve(all.size() + points.size());
        for (const TTonePoint& p : points)
            all.push_back({p.x, p.y, p.colour, false});
        // The chart layer draws the line through every point whatever the
        // points' colours: a series of invisible points alone is hidden.
        const bool anyShown = std::any_of(all.begin(), all.end(),
                                          [](const qv::ChartPoint& p) { return p.colour.alpha() != 0; });
        series_.setPoints(std::move(all));
        series_.setVisible(anyShown);
    }

  private:
    qv::ChartSeries& series_;
};

class LayerChart final : public TToneChart {
  public:
    // The value axis is the chart's left axis and the tone axis is its bottom axis.
    explicit LayerChart(qv::Chart& chart) : value_(chart.leftAxis()), tone_(chart.bottomAxis()) {}
    TToneAxis& ValueAxis() override { return value_; }
    TToneAxis& ToneAxis() override { return tone_; }

  private:
    LayerAxis value_;
    LayerAxis tone_;
};

} // namespace

int LastTone(const TToneView& view)
{
    // is_512 equal to 1 means 512 tones (0..511); any other value means 256 tones.
    return view.is_512 == 1 ? 511 : 255;
}

int ToneAxisLimit(const TToneView& view)
{
    // The limit lies a few tones past the last tone, leaving room for the last bar, which reaches
    // LastTone + 0.5.
    return view.is_512 == 1 ? 520 : 260;
}

struct TGraph_tone::ChartLayerBinding {
    ChartLayerBinding(qv::Chart& chart, qv::ChartSeries& trace, qv::ChartSeries& guide)
        : chart(chart), trace(trace), guide(guide)
    {
    }
    LayerChart chart;
    LayerSeries trace;
    LayerSeries guide;
};

// Nothing is owned here, so the caller's chart and series must outlive this object.
TGraph_tone::TGraph_tone(TToneChart& chart, TToneSeries& traceSeries, TToneSeries& guideSeries)
    : chart_(&chart), trace_(&traceSeries), guide_(&guideSeries)
{
}

// chart_, trace_ and guide_ point into binding_, which lives as long as this object.
TGraph_tone::TGraph_tone(qv::Chart& chart, qv::ChartSeries& traceSeries, qv::ChartSeries& guideSeries)
    : binding_(std::make_unique<ChartLayerBinding>(chart, traceSeries, guideSeries)),
      chart_(&binding_->chart), trace_(&binding_->trace), guide_(&binding_->guide)
{
}

TGraph_tone::~TGraph_tone() = default;

void TGraph_tone::ApplyRange(TToneView& view, double low, double high)
{
    TToneAxis& value = chart_->ValueAxis();
    // The window shown on the tone axis is [window_end - window_width, window_end]. For example,
    // end 260 and width 64 show tones 196..260.
    value.SetIncrement(view.y_step);
    // The top is recorded for ClampScroll, which keeps later scrolling under it.
    view.y_top = static_cast<float>(high);
    value.SetMinimum(low);
    value.SetMaximum(high);
    TToneAxis& tone = chart_->ToneAxis();
    tone.SetIncrement(view.x_step);
    tone.SetMinimum(static_cast<double>(view.window_end) - view.window_width);
    tone.SetMaximum(view.window_end);
}

void TGraph_tone::SetSnrRange(TToneView& view, const dv::TGraph& graph)
{
    const double lowest = Extremes(view, graph.snr_values).first;
    // If every SNR value is at or above zero, the range is the fixed 0..90.
    if (lowest >= 0) {
        ApplyRange(view, 0, kSnrTop);
        return;
    }
    // If the lowest value is -23.7, low is -30, and a y_span of 100 makes the range -30..70.
    const double low = -WidenToTens(lowest);
    ApplyRange(view, low, low + view.y_span);
}

void TGraph_tone::SetTraceRange(TToneView& view, const dv::TGraph& graph)
{
    if (view.trace == 1) {
        const double highest = Extremes(view, graph.hlog_values).second;
        // If every Hlog value is at or below 0 dB, the range is the fixed -90..0.
        if (highest <= 0) {
            ApplyRange(view, kHlogBottom, 0);
            return;
        }
        // If the highest value is 4.2, high is 10 and the range is (10 - y_span)..10.
        const double high = WidenToTens(highest);
        ApplyRange(view, high - view.y_span, high);
    } else if (view.trace == 2) {
        // The bits top is the whole part of the maximum, but never below 22.5. A maximum of 14.9
        // gives 22.5, and 30.2 gives 30. y_span is set to that top, so ClampScroll keeps the same
        // 0..top window. The SNR trace is handled by SetSnrRange and is ignored here.
        double high = WholePart(Extremes(view, graph.bits_values).second);
        if (high <= kBitsLowestTop)
            high = kBitsLowestTop;
        view.y_span = static_cast<float>(high);
        ApplyRange(view, 0, high);
    }
}

void TGraph_tone::DrawTrace(const TToneView& view, const dv::TGraph& graph)
{
    // Invisible ends that make the guide series span the whole tone range.
    guide_->AddPoints({{0, 0, QColor(Qt::transparent)},
                       {static_cast<double>(ToneAxisLimit(view)), 0, QColor(Qt::transparent)}});

    const ToneValues& values = TraceValues(view, graph);
    const bool rounded = view.trace != 2; // bits are cut to whole bits, dB rounded
    const QColor red(255, 0, 0);
    const int last = LastTone(view);
    std::vector<TTonePoint> bars;
    bars.reserve(static_cast<std::size_t>(last + 1) * 4);
    for (int i = 0; i <= last; ++i) {
        const double value = values[static_cast<std::size_t>(i)];
        // dB values are rounded by adding 0.5 and truncating: 12.5 gives 13. Because truncation
        // goes toward zero, -3.6 gives -3 as well. Bits are only truncated, so 9.9 gives 9. A
        // non-finite value gives a bar of height 0.
        const double v = WholePart(rounded ? value + 0.5 : value);
        // Each tone gets four points tracing a bar from i - 0.5 to i + 0.5 at height v, returning
        // to 0. Because the line runs through every point, this draws adjacent bars.
        bars.push_back({i - 0.5, 0, red});
        bars.push_back({i - 0.5, v, red});
        bars.push_back({i + 0.5, v, red});
        bars.push_back({i + 0.5, 0, red});
    }
    trace_->AddPoints(bars);
}

void TGraph_tone::StepWindow(TToneView& view)
{
    const int last = LastTone(view);
    const int limit = ToneAxisLimit(view);
    const double c = view.cursor;
    const double end = view.window_end;
    const double start = end - view.window_width;
    const bool back = view.step_back == 1;

    // The comparisons are exact. A cursor that lies neither inside the window nor on one of its
    // edges is left unchanged.
    if (start < c && c < end) {
        if (back)
            view.cursor -= 1;
        else if (c < last)
            view.cursor += 1;
        else if (c == last) {
            // Past the last tone: back to the first, the window to the start.
            view.cursor = 0;
            view.prev_end = view.window_end;
            view.window_end = view.window_width;
        }
    } else if (c == end) {
        if (back)
            view.cursor -= 1;
        else if (end + view.x_step <= limit) {
            view.prev_end = view.window_end;
            view.window_end += view.x_step;
            view.cursor += 1;
        }
    } else if (c == start) {
        if (!back)
            view.cursor += 1;
        else if (c == 0) {
            // Before the first tone: on to the last, the window to the end.
            view.cursor = static_cast<float>(last);
            view.prev_end = view.window_end;
            view.window_end = limit;
        } else {
            view.prev_end = view.window_end;
            view.window_end -= view.x_step;
            view.cursor -= 1;
        }
    }
}

void TGraph_tone::ClampScroll(const TToneView& view)
{
    TToneAxis& value = chart_->ValueAxis();
    const double top = view.y_top;
    const double bottom = top - static_cast<double>(view.y_span);
    // If the value axis was scrolled above y_top or below y_top - y_span, both bounds are reset to
    // that range.
    if (value.Maximum() > top || value.Minimum() < bottom) {
        value.SetMaximum(top);
        value.SetMinimum(bottom);
    }

    TToneAxis& tone = chart_->ToneAxis();
    const int limit = ToneAxisLimit(view);
    // A tone axis scrolled past the limit wraps to the first window [0, window_width].
    if (tone.Maximum() > limit) {
        tone.SetMinimum(0);
        tone.SetMaximum(view.window_width);
    } else if (tone.Minimum() < 0) {
        // A tone axis scrolled below zero wraps to the last window. For example, limit 260 and
        // width 64 give 196..260.
        tone.SetMinimum(static_cast<double>(limit) - view.window_width);
        tone.SetMaximum(limit);
    }
}
