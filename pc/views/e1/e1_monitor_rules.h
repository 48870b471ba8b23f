#pragma once
// Rules of the E1 monitoring detail windows (one channel and two channels)
// that need no window: the error-count cells, the alarm cells, the
// single-channel layout by frame type and the machine-type rules of the
// two-channel window. The windows copy these results into their controls.
#include "e1_detail_frame.h"

#include <QString>

#include <array>

namespace e1_monitor {

using e1_frame::Cell;

// The four error-count cells, left to right. Each is one caption label:
// the resource caption runs straight into the count.
using ErrorCells = std::array<QString, 4>;
// " / " and the average error rate after each count, or nothing when empty.
ErrorCells ErrorCountCells(int frameTypeCode, const dv::TBasicAnalyse& basic, bool withRate);

// Single-channel window: alarm cells C1 to C8 in reading order, filled from
// C1 without gaps. Frame codes outside 0 to 4 fill none (C1 and C2 then keep
// the form's captions).
using AlarmCells = std::array<Cell, 8>;
AlarmCells HizAlarmCells(int frameTypeCode, const dv::TWanrnSecond& alarms);

// Single-channel window: geometry by frame type (pixels; heights outer).
struct HizLayout {
    int windowHeight;
    int panelHeight;
    int resultTop;
    int resultHeight;
    bool m2100Shown;
    int m2100Top;
    int alarmTop;
    int signalTop;
    int eventTop;
    bool operator==(const HizLayout&) const = default;
};
HizLayout HizLayoutFor(int frameTypeCode);

// Two-channel window: the eight alarm positions of a channel, each the whole
// text of its caption label; positions a frame type does not use are empty.
using AlarmPositions = std::array<QString, 8>;
AlarmPositions MsAlarmPositions(int frameTypeCode, const dv::TWanrnSecond& alarms);

enum class Channel { A, B };
// "11" is channel A (MainResult), "10" channel B (SlaveResult).
inline constexpr const char* kChannelA = "11";
inline constexpr const char* kChannelB = "10";

// Whether the channel's error cells carry the rate suffix; machineType is the
// record's code from the database.
bool MsRateSuffix(int machineType, Channel channel);
// Whether the channel's receive-level cell is hidden for the model name.
bool MsReceiveLevelHidden(const QString& modelName, Channel channel);
// The models whose two-channel window is relabelled (idle-word rule, page
// captions, settings captions of monitoring records, dialog captions).
bool MsRelabelledModel(int machineType);
// The models whose error-count sheet carries the rate in its caption.
bool MsRateCaptionModel(int machineType);
// The resource text of a channel caption with its first ":" and first "："
// removed ("канал А:" -> "канал А").
QString ChannelCaption(int resourceId);

} // namespace e1_monitor
