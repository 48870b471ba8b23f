#pragma once
// Rules of the interface-converter detail window that need no window: the
// sixteen type-dependent settings positions, the function text, the
// two-row timeslot grid, the tab choice, the signal cells and the alarm
// cells. The converter type (TSetInfo.interface_convert_type) decides most
// of what the window shows; the window copies these results into its labels.
#include "e1_detail_frame.h"

#include <QString>

#include <array>
#include <optional>

namespace e1_conver {

using e1_frame::Cell;

// The function text of the caption and of the settings: "Mux & Demux" for
// the protocol converter of the newer models (machineType from the database).
QString FunctionText(int machineType, const QString& functionText);

// The pattern-word cell of this window: pattern code 8 gives the word for
// every model, the 32-bit one for machine-type codes 34, 39, 40 and 41.
Cell PatternWordCell(int machineType, int patternCode, const dv::TSetInfo& set);

// Positions P1 to P16 of the settings box. A cell whose value rides in its
// caption has an empty value. valueX is where the value label moves to
// (pixels in the settings box), or kKeepX to leave it where the form has it.
inline constexpr int kPositionCount = 16;
inline constexpr int kKeepX = -1;
struct Position {
    Cell cell;
    int valueX = kKeepX;
    bool operator==(const Position&) const = default;
};
using Positions = std::array<Position, kPositionCount>;
// Converter types outside 0 to 3 leave every position empty.
Positions SettingPositions(int converterType, int machineType, const dv::TSetInfo& set);

// Two-row grid: row 0 the timeslot numbers, row 1 the marks.
inline constexpr int kSlotRows = 2;
struct SlotView {
    std::array<std::array<QString, e1_frame::kSlotColumns>, kSlotRows> cells;
    bool shown = true; // the grid and its two captions
};
SlotView ConverSlotGrid(int converterType, int frameTypeCode, const QString& txSlotMap,
                        const QString& rxSlotMap);

// Which of the G.826 and M.2100 tabs show; nothing for types outside 0 to 3
// (the tabs stay as they are).
struct Tabs {
    bool g826;
    bool m2100;
    bool operator==(const Tabs&) const = default;
};
std::optional<Tabs> ConverTabs(int converterType, int frameTypeCode);

// Rate, offset and level cells: each the whole text of its caption label,
// empty when the type does not show it. levelShown is false when the level
// cell is hidden (type 1 or 3 on a model without a level reading).
struct SignalCells {
    std::array<QString, 3> text;
    bool levelShown = false;
};
SignalCells ConverSignalCells(int converterType, const QString& modelName, const dv::TSignalAnalyse& signal);

// Alarm cells C1 to C8 in reading order, each caption text immediately
// followed by its value, filled from C1 without gaps.
using AlarmCells = std::array<QString, 8>;
AlarmCells ConverAlarmCells(int converterType, int frameTypeCode, int patternCode, int octetCode,
                            const dv::TWanrnSecond& alarms);

} // namespace e1_conver
