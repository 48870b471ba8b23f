#pragma once
// The common frame of the QV4830 family of detail windows, as rules that need
// no window: the caption, the pattern-word cell, the receive-level cell, the
// timeslot grid, the basic-analysis rows by frame type and the frame-alarm
// cells of the termination layout. Each window holds the controls and copies
// these results into them.
#include "u_display_records.h"

#include <QString>

#include <array>

namespace e1_frame {

// TSetInfo.frame_type_code.
enum FrameTypeCode { kUnframed = 0, kPcm30 = 1, kPcm30Crc = 2, kPcm31Crc = 3, kPcm31 = 4 };

// A caption label and its value label.
struct Cell {
    QString caption;
    QString value;
    bool operator==(const Cell&) const = default;
};

// Model name, blank, function text, "Детали записи [", record number, "]":
// the function text runs straight into the resource text.
QString DetailCaption(const QString& modelName, const QString& functionText, const QString& bianh);

// The machine-type code the family's rules compare: our own handheld on
// device variant 1 (35) counts as 34.
int RuleMachineType(int machineType);

// The pattern-word cell of the termination and G.703 windows. machineType is
// the record's code from the database (GetMachineType), not the view's.
Cell PatternWordCell(int machineType, int patternCode, const dv::TSetInfo& set);

// True when the receive-level cell (caption and value) is hidden for the model.
bool ReceiveLevelHidden(const QString& modelName);

// The timeslot grid: row 0 the timeslot numbers, row 1 transmit, row 2 receive.
inline constexpr int kSlotColumns = 32;
inline constexpr int kSlotRows = 3;
using SlotGrid = std::array<std::array<QString, kSlotColumns>, kSlotRows>;

void InitSlotGrid(SlotGrid& grid, int frameTypeCode);
// "*" at position i (1-based) of the map marks column i - 1 of the row.
void MarkSlots(SlotGrid& grid, const QString& map, int row);
SlotGrid ShowSlotGrid(int frameTypeCode, const QString& txSlotMap, const QString& rxSlotMap);

// One row of the basic-analysis sheet: row caption and three pairs.
struct BasicRow {
    QString caption;
    std::array<Cell, 3> cells;
    bool operator==(const BasicRow&) const = default;
};
inline constexpr int kBasicRowCount = 6;
using BasicRows = std::array<BasicRow, kBasicRowCount>;

// The six rows, top to bottom, for the frame-type code; rows a frame type
// does not use are empty.
BasicRows BasicAnalysisRows(int frameTypeCode, const dv::TBasicAnalyse& basic);

// The five frame-alarm cells of rows 2 and 3 of the alarm-seconds sheet, by
// the name of the cell's controls.
enum FrameAlarmCell { kRM_ALM, kFRAME_LS, kCAS_MF_LS, kRM_MF_ALM, kCRC_MF_LS, kFrameAlarmCellCount };
using FrameAlarmCells = std::array<Cell, kFrameAlarmCellCount>;

// The termination window's layout: the clock slip of an unframed record
// (pattern code 4 or less) sits in the RM_ALM cell; PCM31CRC shows its CRC
// multiframe loss in the CAS_MF_LS cell.
FrameAlarmCells TerminalFrameAlarmCells(int frameTypeCode, int patternCode, const dv::TWanrnSecond& alarms);

} // namespace e1_frame
