#pragma once
// The time-axis views of the event timeline, without widgets: the range each
// chart's bottom axis shows at first, after a navigation word and after a
// zoom step, the limits of the zoom levels, the state of the zoom buttons and
// the track bar's range and hint. Everything is scaled by the record's
// statistics interval; times are day values (one minute = 1/1440).
#include "event_chart_logic.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace event_chart {

// The statistics interval of a code: 0 one minute, 1 fifteen minutes, 2 one
// hour; 0 for any other code (no margins and no zoom windows then).
double Interval(int code);
bool HasInterval(int code);
// The margin added before the first and after the last error bar.
double GetMargin(int code);

// Zoom levels run from -Bound to Bound (29 for codes 0 and 1, 9 for code 2);
// a lower level is a closer view. Another code has no applied levels.
int ZoomBound(int code);
bool LevelApplies(int code, int level);
// W(L) = (L + 30) intervals.
double ZoomWindow(int code, int level);

struct Range {
    double min = 0;
    double max = 0;
    bool operator==(const Range&) const = default;
};
// A range of zero width gets one interval (a minute without one) centred on it,
// so that no axis has its minimum equal to its maximum.
Range Widened(Range r, int code);

// The charts' contents as the views need them.
struct SeriesSpan {
    bool shown = false;
    int count = 0;
    double first = 0; // earliest x
    double last = 0;  // latest x
};
SeriesSpan SpanOf(bool shown, const std::vector<ErrorBar>& bars);

struct TimelineData {
    int code = 0;
    int warnCount = 0;
    int markerCount = 0;
    double firstStart = 0; // earliest start over the alarm bars, markers included
    double lastEnd = 0;    // latest end over the alarm bars
    double startPos = -1;  // GetStartPos
    double stopPos = -1;   // GetStopPos
    double errorMin = 0;
};
// The alarm chart's part of TimelineData.
void SetAlarmSpan(TimelineData& d, const std::vector<GanttBar>& warns, int markerCount);

// Over the shown series (in the order BT, CORD, FAS, CRC4, EBIT): the smallest
// non-zero earliest x minus one interval; -1 when they are all empty.
double GetStartPos(const std::array<SeriesSpan, kErrorSeriesCount>& series, int code);
// The latest x of the shown series plus one interval; -1 when that is 0.
double GetStopPos(const std::array<SeriesSpan, kErrorSeriesCount>& series, int code);

bool AlarmSpanIsShort(const TimelineData& d);
bool ErrorSpanIsShort(const TimelineData& d);

enum class TimelineChart { Warn, Error };

// The views when the window opens. Unset: the chart is left as it is.
struct FirstViews {
    std::optional<Range> alarm;
    bool alarmShownWhole = false; // then Zoom in enabled, Zoom out disabled
    std::optional<Range> error;
};
FirstViews MakeFirstViews(const TimelineData& d, int alarmLevel, int errorLevel);

// The chart's zoom window at a level; unset when none applies.
std::optional<Range> ZoomRange(TimelineChart chart, const TimelineData& d, int level);

// "FIRST", "LEFT", "RIGHT", "LAST", "ALL" from the chart's current range;
// unset when the chart is to stay as it is.
std::optional<Range> MoveView(const QString& word, TimelineChart chart, Range current, const TimelineData& d);

// The zoom buttons for a level; unset when they are left as they are.
struct ZoomButtons {
    bool zoomIn = true;
    bool zoomOut = true;
    bool operator==(const ZoomButtons&) const = default;
};
std::optional<ZoomButtons> ZoomButtonsFor(int code, int level);

// The track bar's range at show; unset: the designed range stays.
std::optional<std::pair<int, int>> TrackBarRange(int code);
// The designed range of the track bar.
constexpr int kTrackBarBound = 29;

// The hint of the track bar at a position.
QString TrackBarHint(int position);

} // namespace event_chart
