/*
 * Builds the display cells shared by the E1 detail windows from record fields and resource
 * captions: the window caption, the pattern-word cell, the receive-level rule, the three-row
 * timeslot grid, the basic-analysis count rows and the terminal window's frame-alarm cells. No
 * function keeps state between calls. Callers that build a different grid can call InitSlotGrid
 * and then MarkSlots themselves. Each count row takes its three captions from a CountKind triple
 * of string ids.
 */
#include "e1_detail_frame.h"

#include "res_strings.h"

#include <algorithm>

namespace e1_frame {

namespace {

// String ids of the three captions of a count row, per kind of count.
struct CountKind {
    // The string ids of the total-errors, EFS and average-rate captions, in that order.
    int errors, efs, rate;
};
constexpr CountKind kBitIds{65009, 65018, 64992};
constexpr CountKind kFasIds{65010, 65019, 64993};
constexpr CountKind kCodeIds{65012, 65020, 64994};
constexpr CountKind kCrc4Ids{65014, 65021, 64995};
constexpr CountKind kEbitIds{65016, 65022, 64996};

// Builds one row: the kind caption, then the errors, EFS and rate cells in that fixed order.
BasicRow countRow(int captionId, const CountKind& ids, const QString& errors, const QString& efs,
                  const QString& rate)
{
    return {qv::ResString(captionId),
            {Cell{qv::ResString(ids.errors), errors}, Cell{qv::ResString(ids.efs), efs},
             Cell{qv::ResString(ids.rate), rate}}};
}

} // namespace

QString DetailCaption(const QString& modelName, const QString& functionText, const QString& bianh)
{
    // Joins the model, a space, the function text, a resource text, bianh and a closing bracket.
    return modelName + u' ' + functionText + qv::ResString(65043) + bianh + u']';
}

int RuleMachineType(int machineType)
{
    return machineType == 35 ? 34 : machineType;
}

Cell PatternWordCell(int machineType, int patternCode, const dv::TSetInfo& set)
{
    // Wide-word models show the 32-bit word on pattern code 8, and other models show the 16-bit
    // word on code 7. Any other pair falls back to the polarity cell.
    switch (RuleMachineType(machineType)) {
    case 34:
    case 39:
    case 40:
    case 41:
        if (patternCode == 8)
            return {qv::ResString(65054), set.pattern_32bit};
        break;
    default:
        if (patternCode == 7)
            return {qv::ResString(65054), set.pattern_16bit};
        break;
    }
    return {qv::ResString(65053), set.polarity};
}

bool ReceiveLevelHidden(const QString& modelName)
{
    // The match is exact and case-sensitive against the whole model name, so a name with any
    // suffix is not hidden.
    static const char* const kHidden[] = {"QV4830", "MK5830", "QV4815", "MK5815",
                                          "QV7710", "QV7730", "QV4870", "QV4810"};
    return std::any_of(std::begin(kHidden), std::end(kHidden),
                       [&](const char* name) { return modelName == QLatin1String(name); });
}

void InitSlotGrid(SlotGrid& grid, int frameTypeCode)
{
    // Row 0 holds the slot numbers counted from 0, and rows 1 and 2 start as dots. Column 0 is
    // then set to F in both mark rows.
    for (int c = 0; c < kSlotColumns; ++c) {
        grid[0][c] = QString::number(c);
        grid[1][c] = grid[2][c] = QStringLiteral(".");
    }
    grid[1][0] = grid[2][0] = QStringLiteral("F");
    // TS16 carries the CAS signalling of PCM30 and PCM30CRC.
    if (frameTypeCode == kPcm30 || frameTypeCode == kPcm30Crc)
        grid[1][16] = grid[2][16] = QStringLiteral("S");
}

void MarkSlots(SlotGrid& grid, const QString& map, int row)
{
    if (row < 0 || row >= kSlotRows)
        return;
    // Only the first kSlotColumns characters count, so a shorter map leaves the remaining slots
    // unmarked. A character other than '*' leaves its cell as it was, so F and S survive unless a
    // star overwrites them.
    const int n = std::min<int>(kSlotColumns, map.size());
    for (int i = 0; i < n; ++i)
        if (map[i] == u'*')
            grid[row][i] = QStringLiteral("*");
}

// Row 1 carries the transmit map and row 2 the receive map.
SlotGrid ShowSlotGrid(int frameTypeCode, const QString& txSlotMap, const QString& rxSlotMap)
{
    SlotGrid grid;
    InitSlotGrid(grid, frameTypeCode);
    MarkSlots(grid, txSlotMap, 1);
    MarkSlots(grid, rxSlotMap, 2);
    return grid;
}

BasicRows BasicAnalysisRows(int frameTypeCode, const dv::TBasicAnalyse& b)
{
    BasicRows rows{};
    // Frame codes outside kUnframed to kPcm31 give all-empty rows.
    if (frameTypeCode < kUnframed || frameTypeCode > kPcm31)
        return rows;
    const BasicRow bit = countRow(65074, kBitIds, b.Total_errors_BT, b.Efs_BT, b.Avg_error_rate_BT);
    const BasicRow fas = countRow(65076, kFasIds, b.Total_errors_FAS, b.Efs_FAS, b.Avg_error_rate_FAS);
    const BasicRow code = countRow(65075, kCodeIds, b.Total_errors_CODE, b.Efs_CODE, b.Avg_error_rate_CODE);
    rows[0] = bit;
    rows[2] = code;
    // For an unframed record, row 1 holds the Eb and Bbe cells with no caption and an empty third
    // cell, and rows 3 and 4 stay empty.
    if (frameTypeCode == kUnframed) {
        rows[1] = {QString(), {Cell{qv::ResString(64997), b.Eb}, Cell{qv::ResString(64998), b.Bbe}, Cell{}}};
        return rows;
    }
    rows[1] = fas;
    // Only the CRC frame types add the CRC-4 and E-bit rows.
    if (frameTypeCode == kPcm30Crc || frameTypeCode == kPcm31Crc) {
        rows[3] = countRow(65077, kCrc4Ids, b.Total_errors_CRC4, b.Efs_CRC4, b.Avg_error_rate_CRC4);
        rows[4] = countRow(65078, kEbitIds, b.Total_errors_EBIT, b.Efs_EBIT, b.Avg_error_rate_EBIT);
    }
    return rows;
}

FrameAlarmCells TerminalFrameAlarmCells(int frameTypeCode, int patternCode, const dv::TWanrnSecond& a)
{
    // Cells are indexed by alarm slot, and any slot a frame type does not use stays empty.
    FrameAlarmCells cells{};
    const Cell remote{qv::ResString(64966), a.RM_ALM};
    const Cell frameLoss{qv::ResString(64969), a.FRAME_LS};
    switch (frameTypeCode) {
    case kUnframed:
        // An unframed record shows clock slip, in the remote-alarm slot, for pattern codes 0 to 4.
        if (patternCode <= 4)
            cells[kRM_ALM] = {qv::ResString(64965), a.clock_slip};
        break;
    case kPcm30:
    case kPcm30Crc:
        cells[kRM_MF_ALM] = {qv::ResString(64968), a.RM_MF_ALM};
        cells[kFRAME_LS] = frameLoss;
        cells[kCAS_MF_LS] = {qv::ResString(64971), a.CAS_MF_LS};
        cells[kRM_ALM] = remote;
        if (frameTypeCode == kPcm30Crc)
            cells[kCRC_MF_LS] = {qv::ResString(64970), a.CRC_MF_LS};
        break;
    case kPcm31Crc:
        cells[kFRAME_LS] = frameLoss;
        cells[kCAS_MF_LS] = {qv::ResString(64970), a.CRC_MF_LS};
        cells[kRM_ALM] = remote;
        break;
    case kPcm31:
        cells[kFRAME_LS] = frameLoss;
        cells[kRM_ALM] = remote;
        break;
    default:
        break;
    }
    return cells;
}

} // namespace e1_frame
