/*
 * Draws one value per tone as a bar outline in the chart's first fast-line series and a vertical
 * tone cursor in its second. It also moves that cursor and the visible tone range. The tone_chart
 * functions do the arithmetic without a window: parsing the per-tone text, sizing the value axis,
 * and computing shifted ranges and the outline. TChartGraph keeps the values, last tone, axis end
 * and extent that LoadTones sets, so LoadTones comes before Draw. Draw switches to the detail view
 * that CursorAt and StepCursor compare against.
 */
#include "u_chart_oper.h"

#include "chart.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tone_chart {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}
bool isSeparator(QChar c)
{
    return c == u',' || c == u';';
}
bool isQuote(QChar c)
{
    return c == u'\'' || c == u'"';
}

// Trunc(x) fits a 64-bit integer below this.
constexpr double kInt64Limit = 9.2e18;

} // namespace

// Each pass skips line breaks, then takes characters up to an unquoted separator or line break. A
// quote is closed only by the same character, and an unclosed one runs to the end. Example:
// "1,,'a;b'\r\n2" gives 1, 'a;b' and 2, and the empty part between the commas is dropped.
QStringList splitItems(const QString& text)
{
    QStringList items;
    qsizetype end = text.indexOf(QChar(u'\0'));
    if (end < 0)
        end = text.size();
    qsizetype tail = 0;
    for (;;) {
        while (tail < end && isLineBreak(text[tail]))
            ++tail;
        const qsizetype head = tail;
        QChar quote;
        while (tail < end) {
            const QChar c = text[tail];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (isQuote(c)) {
                quote = c;
            } else if (isSeparator(c) || isLineBreak(c)) {
                break;
            }
            ++tail;
        }
        if (tail > head)
            items.append(text.mid(head, tail - head));
        if (tail >= end)
            break;
        ++tail;
    }
    return items;
}

// The sign is captured apart from the digits because std::from_chars takes no leading '+'.
// Example: " -1.5e2 " gives -150, while "1,5" and the out-of-range "1e999" give 0.
double itemValue(const QString& item)
{
    static const QRegularExpression number(
        QStringLiteral("^ *([+-]?)((?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?) *$"));
    const QRegularExpressionMatch m = number.match(item);
    if (!m.hasMatch())
        return 0;
    const QByteArray digits = m.captured(2).toLatin1();
    double value = 0;
    // from_chars ignores the locale; a result out of range reads 0.
    const auto [ptr, ec] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.constData() + digits.size() || !std::isfinite(value))
        return 0;
    return m.captured(1) == u'-' ? -value : value;
}

ToneRead readTones(const QString& text, int kind, ToneValues& values)
{
    QString body = text;
    if (!body.isEmpty() && isSeparator(body.back()))
        body.chop(1);
    const QStringList items = splitItems(body);
    ToneRead read;
    // Slots at and past count keep what they already held, such as values from an earlier load.
    read.count = int(std::min<qsizetype>(items.size(), kToneSlots));
    for (int i = 0; i < read.count; ++i) {
        const double v = itemValue(items[i]);
        values[size_t(i)] = v;
        if (kind == 1 ? v < read.extreme : v > read.extreme)
            read.extreme = v;
    }
    return read;
}

// Example: extreme 15 gives 16.5; extreme 30 gives 33, or 20 for kind 2; a negative extreme such
// as -40 gives -44 and is never capped.
double valueExtent(double extreme, int kind)
{
    double extent = extreme + extreme * 0.1;
    if (extent > 20 && kind == 2)
        extent = 20;
    return extent;
}

// 15% of the magnitude is truncated and rounded down to a multiple of 10, so the step is 0
// (returned as 2) or 10 and above (returned as 10). Example: extent 60 gives 9, then 0, so 2;
// extent 100 gives 15, then 10.
double valueIncrement(double extent)
{
    const double scaled = std::fabs(extent * 0.15);
    std::int64_t step = 0;
    if (scaled < kInt64Limit)
        step = (std::int64_t(scaled) / 10) * 10;
    else
        step = 20; // far above 15 either way
    if (step < 2)
        return 2;
    if (step > 15)
        return 10;
    return double(step);
}

// Each end is clamped on its own, so the span shrinks at an edge. Example: -1..100 by -10% shifts
// by -10.1 to -11.1..89.9, which is clamped to -1..89.9; by +10% it becomes 9.1..110.1.
AxisRange scrolledRange(AxisRange range, double percent, double axisEnd)
{
    const double shift = (range.max - range.min) * percent / 100;
    AxisRange moved{range.min + shift, range.max + shift};
    if (moved.min < kAxisStart)
        moved.min = kAxisStart;
    if (moved.max > axisEnd)
        moved.max = axisEnd;
    return moved;
}

// Example: values 3 and 5 with lastTone 1 give (-0.5,0) (-0.5,3) (0.5,3) (0.5,0) (0.5,5) (1.5,5)
// (1.5,0); lastTone -1 gives only (-0.5,0).
std::vector<QPointF> curvePoints(const ToneValues& values, int lastTone)
{
    lastTone = std::clamp(lastTone, -1, kToneSlots - 1);
    std::vector<QPointF> points;
    points.reserve(size_t(3 * (lastTone + 1) + 1));
    for (int t = 0; t <= lastTone; ++t) {
        const double v = values[size_t(t)];
        points.emplace_back(t - 0.5, 0);
        points.emplace_back(t - 0.5, v);
        points.emplace_back(t + 0.5, v);
    }
    points.emplace_back(lastTone + 0.5, 0);
    return points;
}

} // namespace tone_chart

using namespace tone_chart;

namespace {

const QColor kCurveColour(255, 0, 0);
const QColor kCursorColour(0, 0, 255);

} // namespace

TChartGraph::TChartGraph(qv::Chart* chart) : FChart(chart)
{
    if (!chart || chart->seriesCount() < 2 || chart->series(0).kind() != qv::SeriesKind::FastLine ||
        chart->series(1).kind() != qv::SeriesKind::FastLine)
        throw std::invalid_argument("TChartGraph: series 0 and 1 of the chart must be fast-line series");
    FCurve = &chart->series(0);
    FCursorLine = &chart->series(1);
    FCurve->setColour(kCurveColour);
    FCursorLine->setColour(kCursorColour);
    FChart->bottomAxis().setAutomatic(false);
    FChart->leftAxis().setAutomatic(false);
}

bool TChartGraph::LoadTones(const QString& text, int wide, int kind)
{
    // Kind, last tone and axis end change even when the text is too short and false is returned;
    // the values and extent then stay from the last load.
    FKind = kind;
    FLastTone = wide == 1 ? 511 : 255;
    FAxisEnd = wide == 1 ? 520 : 260;
    if (text.size() < kMinTextLength)
        return false;
    const ToneRead read = readTones(text, kind, FValues);
    FYExtent = valueExtent(read.extreme, kind);
    qv::ChartAxis& valueAxis = FChart->leftAxis();
    valueAxis.setIncrement(valueIncrement(FYExtent));
    valueAxis.setInverted(kind == 1);
    FCursor = 0;
    return true;
}

void TChartGraph::Draw()
{
    // Both series are refilled whole, never edited point by point.
    DrawCursorLine(0);
    std::vector<qv::ChartPoint> curve;
    for (const QPointF& p : curvePoints(FValues, FLastTone))
        curve.push_back({p.x(), p.y(), kCurveColour});
    FCurve->setPoints(std::move(curve));
    qv::ChartAxis& valueAxis = FChart->leftAxis();
    if (FYExtent > 0)
        valueAxis.setMinMax(0, FYExtent);
    else
        valueAxis.setMinMax(FYExtent, 0);
    // FFullView starts true, so the first Draw switches the tone axis to -1..100. After that,
    // SetZoom(false) leaves an already detailed, possibly scrolled, range untouched.
    SetZoom(false);
}

void TChartGraph::SetZoom(bool full)
{
    if (full == FFullView)
        return;
    FFullView = full;
    qv::ChartAxis& toneAxis = FChart->bottomAxis();
    toneAxis.setMinMax(kAxisStart, full ? FAxisEnd : kDetailEnd);
    toneAxis.setIncrement(full ? 20 : 10);
}

void TChartGraph::CursorAt(int x)
{
    const qv::ChartAxis& toneAxis = FChart->bottomAxis();
    // Truncation toward zero maps axis value 12.8 to tone 12 and -0.4 to tone 0.
    const double t = std::trunc(toneAxis.valueAtPixel(x));
    if (!std::isfinite(t) || t < 0 || t > FLastTone)
        return;
    // Strictly inside the visible tones, compared on whole tones.
    if (!(std::trunc(toneAxis.minimum()) < t && t < std::trunc(toneAxis.maximum())))
        return;
    FCursor = int(t);
    DrawCursorLine(FCursor);
}

void TChartGraph::StepCursor(int delta)
{
    if (delta == 0)
        return;
    const std::int64_t next = std::int64_t(FCursor) + delta;
    if (next < 0 || next > FLastTone)
        return;
    const int t = int(next);
    const qv::ChartAxis& toneAxis = FChart->bottomAxis();
    // Example: with the view at -1..100, cursor 98 and delta 1 give tone 99, which is >= 99, so
    // the view first scrolls by a tenth of its span to 9.1..110.1.
    if (delta > 0 && t >= toneAxis.maximum() - 1)
        Scroll(10);
    else if (delta < 0 && t <= toneAxis.minimum() + 1)
        Scroll(-10);
    FCursor = t;
    DrawCursorLine(t);
}

void TChartGraph::Scroll(double percent)
{
    for (qv::ChartAxis* axis : {&FChart->topAxis(), &FChart->bottomAxis()}) {
        const AxisRange moved = scrolledRange({axis->minimum(), axis->maximum()}, percent, FAxisEnd);
        axis->setMinMax(moved.min, moved.max);
    }
}

TCursorPoint TChartGraph::GetCursorPoint() const
{
    // FCursor stays within 0..FLastTone through the checks in CursorAt and StepCursor and the
    // reset in LoadTones.
    return {double(FCursor), FValues[size_t(FCursor)]};
}

void TChartGraph::DrawCursorLine(int tone)
{
    FCursorLine->setPoints({{double(tone), 0, kCursorColour}, {double(tone), FYExtent, kCursorColour}});
}
