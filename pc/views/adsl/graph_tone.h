#pragma once
// TGraph_tone: one per-tone chart of an ADSL record (SNR margin, Hlog or bits
// per tone over 256 or 512 tones). The value axis is fitted to the data and
// widened outward to whole tens; the tone axis shows a window of tones the
// user steps through with a cursor; scrolling stays inside the tone range.
//
// The caller (the line-parameter window) owns the view state, TToneView, and
// passes it in on every call. The chart is seen through two small interfaces,
// so that the range and stepping logic runs without a window; the second
// constructor binds it to a chart of the chart layer (left axis = values,
// bottom axis = tones). The caller draws the cursor line itself.
#include <QColor>

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {
struct TGraph;
}
namespace qv {
class Chart;
class ChartSeries;
} // namespace qv

struct TToneView {
    std::int32_t is_512 = 0;       // 1: 512 tones (last 511, axis limit 520); else 256 (255, 260)
    std::uint8_t trace = 0;        // 0 SNR, 1 Hlog, 2 bits per tone
    std::int32_t window_end = 0;   // right end of the visible tone window
    float y_top = 0;               // top of the value axis, written by the range functions
    float cursor = 0;              // tone of the cursor, a whole number
    std::int32_t x_step = 0;       // tone-axis increment and window step
    float y_step = 0;              // value-axis increment (0: the chart chooses)
    std::int32_t window_width = 0; // width of the visible tone window
    float y_span = 0;              // height of the value axis
    std::int32_t step_back = 0;    // 1 when the last step was backward, 0 forward
    std::int32_t prev_end = 0;     // window end before the last window move
    std::int32_t saved_width = 0;  // window width kept by the caller's full-view toggle
    std::uint8_t full_view = 0;    // 1 while the caller shows all tones
};

// The last tone (511 or 255) and the tone-axis limit (520 or 260) of the mode.
int LastTone(const TToneView& view);
int ToneAxisLimit(const TToneView& view);

// One axis of the chart as TGraph_tone uses it.
class TToneAxis {
  public:
    virtual ~TToneAxis() = default;
    virtual double Minimum() const = 0;
    virtual double Maximum() const = 0;
    virtual void SetMinimum(double value) = 0;
    virtual void SetMaximum(double value) = 0;
    virtual void SetIncrement(double step) = 0;
};

struct TTonePoint {
    double x = 0;
    double y = 0;
    QColor colour; // Qt::transparent: not drawn
};

// A line series as TGraph_tone fills it: points are appended, never removed.
class TToneSeries {
  public:
    virtual ~TToneSeries() = default;
    virtual void AddPoints(const std::vector<TTonePoint>& points) = 0;
};

class TToneChart {
  public:
    virtual ~TToneChart() = default;
    virtual TToneAxis& ValueAxis() = 0;
    virtual TToneAxis& ToneAxis() = 0;
};

class TGraph_tone {
  public:
    // Keeps the three references; none is owned.
    TGraph_tone(TToneChart& chart, TToneSeries& traceSeries, TToneSeries& guideSeries);
    // Over a chart of the chart layer. Every bar point is red: a trace series
    // whose own colour is red draws them without a per-point setting. The
    // guide series, holding invisible points only, is hidden.
    TGraph_tone(qv::Chart& chart, qv::ChartSeries& traceSeries, qv::ChartSeries& guideSeries);
    ~TGraph_tone();
    TGraph_tone(const TGraph_tone&) = delete;
    TGraph_tone& operator=(const TGraph_tone&) = delete;

    // The SNR value axis, then the tone axis.
    void SetSnrRange(TToneView& view, const dv::TGraph& graph);
    // By view.trace: 1 the Hlog value axis, 2 the bits value axis, each then
    // the tone axis; 0 sets nothing.
    void SetTraceRange(TToneView& view, const dv::TGraph& graph);
    // The guide points and one bar per tone of the trace chosen by view.trace;
    // the caller clears the series before.
    void DrawTrace(const TToneView& view, const dv::TGraph& graph);
    // Moves the cursor one tone, and the window where needed; only the view changes.
    static void StepWindow(TToneView& view);
    // After the user scrolled the chart: both axes back inside their bounds.
    void ClampScroll(const TToneView& view);

  private:
    struct ChartLayerBinding;
    void ApplyRange(TToneView& view, double low, double high);

    std::unique_ptr<ChartLayerBinding> binding_;
    TToneChart* chart_;
    TToneSeries* trace_;
    TToneSeries* guide_;
};
