/*
 * Turns the record's statistics interval and the charts' contents into time-axis ranges for the
 * event timeline. Margins, zoom windows and the widening of empty ranges are all multiples of the
 * interval, and codes other than 0 to 2 disable zooming. SpanOf, SetAlarmSpan, GetStartPos and
 * GetStopPos reduce the bars to a TimelineData. MakeFirstViews, ZoomRange and MoveView then read
 * that data without touching a widget, and ZoomButtonsFor, TrackBarRange and TrackBarHint give the
 * state of the controls.
 */
#include "event_chart_zoom.h"

#include "res_strings.h"

#include <algorithm>
#include <cstdlib>

namespace event_chart {

namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kSecond = kMinute / 60;
// Day values of whole seconds differ from their exact difference in the last
// bits; a span compared with a threshold is given this much room.
constexpr double kSpanSlack = kSecond / 1000;

// GetStartPos and GetStopPos walk the series in this order.
constexpr std::array<ErrorSeries, kErrorSeriesCount> kPositionOrder = {Series_BT, Series_CORD, Series_FAS,
                                                                       Series_CRC4, Series_EBIT};

} // namespace

double Interval(int code)
{
    switch (code) {
    case 0:
        return kMinute;
    case 1:
        return 15 * kMinute;
    case 2:
        return 60 * kMinute;
    default:
        return 0;
    }
}

bool HasInterval(int code)
{
    return code >= 0 && code <= 2;
}

double GetMargin(int code)
{
    return Interval(code);
}

// The widest window is thus 59 intervals for codes 0 and 1, and 39 hours for code 2.
int ZoomBound(int code)
{
    switch (code) {
    case 0:
    case 1:
        return 29;
    case 2:
        return 9;
    default:
        return 0;
    }
}

bool LevelApplies(int code, int level)
{
    return HasInterval(code) && level >= -ZoomBound(code) && level <= ZoomBound(code);
}

// Example, code 1: level -29 gives 15 minutes, level 0 gives 7.5 hours and level 29 gives 59
// intervals. The level is not clamped here.
double ZoomWindow(int code, int level)
{
    return (level + 30) * Interval(code);
}

Range Widened(Range r, int code)
{
    if (r.max != r.min)
        return r;
    // Example: code 1 widens a single instant by 7.5 minutes on each side; an unknown code widens
    // it by 30 seconds.
    const double half = (HasInterval(code) ? Interval(code) : kMinute) / 2;
    return {r.min - half, r.max + half};
}

SeriesSpan SpanOf(bool shown, const std::vector<ErrorBar>& bars)
{
    SeriesSpan s;
    s.shown = shown;
    s.count = int(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i == 0 || bars[i].x < s.first)
            s.first = bars[i].x;
        if (i == 0 || bars[i].x > s.last)
            s.last = bars[i].x;
    }
    return s;
}

void SetAlarmSpan(TimelineData& d, const std::vector<GanttBar>& warns, int markerCount)
{
    d.warnCount = int(warns.size());
    d.markerCount = markerCount;
    d.firstStart = 0;
    d.lastEnd = 0;
    for (size_t i = 0; i < warns.size(); ++i) {
        if (i == 0 || warns[i].start < d.firstStart)
            d.firstStart = warns[i].start;
        if (i == 0 || warns[i].end > d.lastEnd)
            d.lastEnd = warns[i].end;
    }
}

// A first x of 0 is skipped, because 0 also means no start has been found yet. Example, code 0: BT
// first 0.50 and FAS first 0.40 give 0.40 minus one minute. Shown, non-empty series whose firsts
// are all 0 give minus one interval, not -1.
double GetStartPos(const std::array<SeriesSpan, kErrorSeriesCount>& series, int code)
{
    bool any = false;
    double start = 0;
    for (ErrorSeries i : kPositionOrder) {
        const SeriesSpan& s = series[size_t(i)];
        if (!s.shown || s.count == 0)
            continue;
        any = true;
        if (s.first != 0 && (start == 0 || s.first < start))
            start = s.first;
    }
    return any ? start - GetMargin(code) : -1;
}

// Shown series whose latest x is not above 0 leave stop at 0, which returns -1 as if there were no
// bars.
double GetStopPos(const std::array<SeriesSpan, kErrorSeriesCount>& series, int code)
{
    double stop = 0;
    for (ErrorSeries i : kPositionOrder) {
        const SeriesSpan& s = series[size_t(i)];
        if (s.shown && s.count > 0 && s.last > stop)
            stop = s.last;
    }
    return stop == 0 ? -1 : stop + GetMargin(code);
}

bool AlarmSpanIsShort(const TimelineData& d)
{
    // A chart without bars has a span of 0, so it counts as short for codes 0 to 2.
    const double span = d.warnCount > 0 ? d.lastEnd - d.firstStart : 0;
    switch (d.code) {
    case 0:
        return span < 45 * kSecond - kSpanSlack; // not a whole minute
    case 1:
    case 2:
        return span < Interval(d.code) - kSpanSlack;
    default:
        return false;
    }
}

bool ErrorSpanIsShort(const TimelineData& d)
{
    return HasInterval(d.code) && d.stopPos - d.startPos < Interval(d.code) - kSpanSlack;
}

std::optional<Range> ZoomRange(TimelineChart chart, const TimelineData& d, int level)
{
    if (!HasInterval(d.code))
        return std::nullopt;
    // A level kept from a record with another interval may lie beyond this one's.
    const int bound = ZoomBound(d.code);
    const double w = ZoomWindow(d.code, std::clamp(level, -bound, bound));
    if (chart == TimelineChart::Warn) {
        // Only start markers and no real alarm bars: there is no zoom window.
        if (d.warnCount <= d.markerCount)
            return std::nullopt;
        return Range{d.firstStart, d.firstStart + w};
    }
    // An errorMin of 0 means that no error series holds bars, so the error chart is left as it is.
    if (d.errorMin == 0)
        return std::nullopt;
    return Range{d.startPos, d.startPos + w};
}

FirstViews MakeFirstViews(const TimelineData& d, int alarmLevel, int errorLevel)
{
    FirstViews v;
    if (AlarmSpanIsShort(d)) {
        v.alarmShownWhole = true;
        if (d.warnCount > 0)
            v.alarm = Widened({d.firstStart, d.lastEnd}, d.code);
    } else {
        v.alarm = ZoomRange(TimelineChart::Warn, d, alarmLevel);
    }
    if (ErrorSpanIsShort(d)) {
        if (d.stopPos != -1)
            v.error = Widened({d.startPos, d.stopPos}, d.code);
    } else if (auto r = ZoomRange(TimelineChart::Error, d, errorLevel)) {
        // Earlier times come into view by a tenth of the width.
        const double shift = (r->max - r->min) / 10;
        // Example: a window from 0.40 to 0.70 becomes 0.37 to 0.67.
        v.error = Range{r->min - shift, r->max - shift};
    }
    return v;
}

// RIGHT shifts the view toward earlier times by a tenth of its width, and LEFT toward later times.
// FIRST and LAST keep the width and pin it to the first start or the last end, and ALL spans the
// whole chart. An unknown word, or a chart with nothing to pin to, returns unset.
std::optional<Range> MoveView(const QString& word, TimelineChart chart, Range current, const TimelineData& d)
{
    const double w = current.max - current.min;
    const bool warn = chart == TimelineChart::Warn;
    std::optional<Range> r;
    if (word == QLatin1String("RIGHT")) {
        r = Range{current.min - w / 10, current.max - w / 10};
    } else if (word == QLatin1String("LEFT")) {
        r = Range{current.min + w / 10, current.max + w / 10};
    } else if (word == QLatin1String("FIRST")) {
        if (warn && d.warnCount > 0)
            r = Range{d.firstStart, d.firstStart + w};
        else if (!warn && d.startPos != -1)
            r = Range{d.startPos, d.startPos + w};
    } else if (word == QLatin1String("LAST")) {
        if (warn && d.warnCount > 0)
            r = Range{d.lastEnd - w, d.lastEnd};
        else if (!warn && d.stopPos != -1)
            r = Range{d.stopPos - w, d.stopPos};
    } else if (word == QLatin1String("ALL")) {
        if (warn && d.warnCount > 0)
            r = Range{d.firstStart, d.lastEnd};
        else if (!warn && d.stopPos != -1)
            r = Range{d.startPos, d.stopPos};
    }
    if (r)
        r = Widened(*r, d.code);
    return r;
}

std::optional<ZoomButtons> ZoomButtonsFor(int code, int level)
{
    if (!HasInterval(code))
        return std::nullopt;
    const int bound = ZoomBound(code);
    // At the closest level Zoom in is disabled, and at the widest level Zoom out. A level beyond
    // the bounds leaves both buttons as they are.
    if (level == -bound)
        return ZoomButtons{false, true};
    if (level == bound)
        return ZoomButtons{true, false};
    if (level > -bound && level < bound)
        return ZoomButtons{true, true};
    return std::nullopt;
}

std::optional<std::pair<int, int>> TrackBarRange(int code)
{
    if (!HasInterval(code))
        return std::nullopt;
    return std::pair{-ZoomBound(code), ZoomBound(code)};
}

QString TrackBarHint(int position)
{
    // Resource strings are looked up by number. A non-zero position puts its absolute value
    // between a direction word and a unit word.
    if (position == 0)
        return qv::ResString(65111);
    const QString word = qv::ResString(position > 0 ? 65113 : 65114);
    return word + u' ' + QString::number(std::abs(position)) + u' ' + qv::ResString(65115);
}

} // namespace event_chart
