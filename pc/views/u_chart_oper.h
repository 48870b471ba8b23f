#pragma once
// TChartGraph: one per-tone curve of an ADSL line (bits or SNR per tone) in a
// chart of a detail window, with a tone cursor. The arithmetic (parsing the
// per-tone text, the value axis' extent and increment, the tone axis' ranges)
// is in tone_chart, which needs no window.
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qv {
class Chart;
class ChartSeries;
} // namespace qv

namespace tone_chart {

// One value per tone index 0 to 512.
constexpr int kToneSlots = 513;
using ToneValues = std::array<double, kToneSlots>;
// Shorter texts load nothing.
constexpr int kMinTextLength = 511;
// Tone axis ends in the detail view.
constexpr double kAxisStart = -1;
constexpr double kDetailEnd = 100;

// Items of a per-tone text: split at "," ";" and line breaks, empty items
// skipped, a part in single or double quotes (quotes kept) one item; a NUL
// ends the text.
QStringList splitItems(const QString& text);
// An item as a number with "." as the decimal separator whatever the locale
// (blanks around it allowed); 0 when it is not a finite number.
double itemValue(const QString& item);

struct ToneRead {
    int count = 0;      // values stored, at most kToneSlots
    double extreme = 0; // the minimum (kind 1) or the maximum (other kinds) of 0 and the values
};
// Reads the items of the text (a trailing "," or ";" dropped) into values;
// items past the 513th are neither stored nor counted in the extreme.
ToneRead readTones(const QString& text, int kind, ToneValues& values);
// The far end of the value axis: the extreme plus a tenth, capped at 20 for kind 2.
double valueExtent(double extreme, int kind);
// Desired increment of the value axis: 2 or 10.
double valueIncrement(double extent);

struct AxisRange {
    double min = 0;
    double max = 0;
};
// The range shifted by percent of its span, each end kept within -1 .. axisEnd.
AxisRange scrolledRange(AxisRange range, double percent, double axisEnd);
// Outline of bars one tone wide on tones 0 .. lastTone: 3 points per tone and
// one closing point.
std::vector<QPointF> curvePoints(const ToneValues& values, int lastTone);

} // namespace tone_chart

struct TCursorPoint {
    double Tone = 0;
    double Value = 0;
};

class TChartGraph {
  public:
    // The chart's series 0 (curve) and 1 (cursor line) must be fast-line
    // series; anything else throws std::invalid_argument. The chart is not owned.
    explicit TChartGraph(qv::Chart* chart);

    // wide 1: 512 tones, otherwise 256; kind 1 values below a reference
    // (inverted value axis), 0 and 2 ordinary values (2 caps the axis at 20).
    bool LoadTones(const QString& text, int wide, int kind);
    void Draw();
    void SetZoom(bool full);
    // x: a pixel of the chart widget.
    void CursorAt(int x);
    void StepCursor(int delta);
    void Scroll(double percent);
    TCursorPoint GetCursorPoint() const;

    bool FullView() const { return FFullView; }
    int Cursor() const { return FCursor; }
    int Kind() const { return FKind; }
    int LastTone() const { return FLastTone; }
    int AxisEnd() const { return FAxisEnd; }
    double YExtent() const { return FYExtent; }
    const tone_chart::ToneValues& Values() const { return FValues; }

  private:
    void DrawCursorLine(int tone);

    qv::Chart* FChart;
    qv::ChartSeries* FCurve;
    qv::ChartSeries* FCursorLine;
    tone_chart::ToneValues FValues{};
    int FKind = 0;
    int FLastTone = 0;
    int FAxisEnd = 0;
    bool FFullView = true;
    int FCursor = 0;
    double FYExtent = 0;
};
