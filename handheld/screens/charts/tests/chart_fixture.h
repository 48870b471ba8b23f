#pragma once
// Event logs of closed period records for the chart tests, and look-ups in a
// chart's drawing steps.
#include "EventLog.h"
#include "chart_picture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace charts_test {

// 2026-12-13 10:00:00 local time, as a record time value.
inline std::int64_t baseTime()
{
    std::int64_t value = 0;
    RecordTimeToValue(RecordDateTime{2026, 12, 13, 10, 0, 0}, value);
    return value;
}

using Fill = std::function<void(CEventRecord&)>;

// A closed record of statistics period `period` (of `length` seconds, counted
// from baseTime()), filled by `fill`.
inline CEventRecord periodRecord(int period, const Fill& fill, int length = 60)
{
    CEventRecord r;
    r.SetValid(1);
    r.SetStartTime(baseTime() + std::int64_t{period} * length);
    r.SetEndTime(baseTime() + std::int64_t{period + 1} * length);
    fill(r);
    return r;
}

inline void ais(CEventRecord& r)
{
    r.SetAIS(1);
}

inline void bitErrors(CEventRecord& r, std::uint32_t n)
{
    r.SetBitError(n);
}

// Every kind charted.
inline void enableAllKinds(CEventLog& log)
{
    for (int kind = 1; kind <= CEventLog::kKindFlagCount; ++kind)
        log.SetKindFlag(kind, 1);
}

inline std::vector<ChartStep> stepsOf(const ChartPicture& picture, ChartStep::Kind kind)
{
    std::vector<ChartStep> out;
    for (const ChartStep& s : picture.Steps())
        if (s.kind == kind)
            out.push_back(s);
    return out;
}

// The text drawn into exactly this rectangle, if any.
inline std::optional<QString> textIn(const ChartPicture& picture, const ChartRect& r)
{
    for (const ChartStep& s : picture.Steps())
        if (s.kind == ChartStep::Text && s.rect == r)
            return s.text;
    return std::nullopt;
}

} // namespace charts_test
