/*
 * Turns one converter test record into the text the interface-converter detail window shows,
 * chosen first by converter type 0 to 3. A constant table says what each of the sixteen settings
 * positions holds for each type, and SettingPositions walks it, reading each field through a
 * member pointer. The slot grid, tab choice, signal cells and alarm cells come from separate
 * functions that use the type, the frame-type code and the record, together with the grid and
 * caption helpers of e1_frame. Functions taking a converter type return empty results, or no tabs,
 * for types outside 0 to 3.
 */
#include "e1_conver_rules.h"

#include "res_strings.h"

namespace e1_conver {

namespace {

using Field = QString dv::TSetInfo::*;

// One position of one converter type: a resource caption and a field, or
// the pattern-word cell, or nothing.
enum class Kind { Empty, Field, InCaption, PatternWord };
// One table entry. kind says how captionId and field are used, and Empty entries keep the zero id
// and a null field. valueX is copied to the output position for every kind, Empty included.
struct Slot {
    Kind kind = Kind::Empty;
    int captionId = 0;
    Field field = nullptr;
    int valueX = kKeepX;
};

// F, In and PW are constexpr builders, so kTable reads as one short entry per position. In always
// leaves valueX at kKeepX.
constexpr Slot F(int id, Field f, int x = kKeepX)
{
    return {Kind::Field, id, f, x};
}
constexpr Slot In(int id, Field f)
{
    return {Kind::InCaption, id, f, kKeepX};
}
constexpr Slot PW(int x = kKeepX)
{
    return {Kind::PatternWord, 0, nullptr, x};
}
constexpr Slot None{};

using S = dv::TSetInfo;

// P1 to P16 for converter types 0 to 3.
const Slot kTable[4][kPositionCount] = {
    // 0: E1 to datacom.
    {F(65045, &S::line_interface1), F(64950, &S::DTE_DCE_mode, 85), F(65052, &S::pattern), PW(660),
     F(65049, &S::line_interface2, 175), F(65051, &S::frame_type), F(65030, &S::Tx_slot_sum),
     F(65034, &S::tx_clk_type), F(64913, &S::Dc_lin_speed_N, 475), F(64933, &S::rx_clk_mode, 715),
     F(64935, &S::rx_clk_edge), F(64937, &S::block_len), F(65037, &S::insert_error_type, 676),
     F(65038, &S::insert_error_mode, 127), F(65008, &S::statistics_interval),
     F(65039, &S::insert_error_rate, 127)},
    // 1: datacom to E1.
    {F(65045, &S::line_interface1), F(64950, &S::DTE_DCE_mode), F(65052, &S::pattern), PW(692),
     F(65038, &S::insert_error_mode, 175), In(65039, &S::insert_error_rate), In(64913, &S::Dc_lin_speed_N),
     F(65031, &S::Tx_slot_sum, 107), F(65049, &S::line_interface2, 430), F(65051, &S::frame_type, 692),
     F(65030, &S::Tx_slot_sum, 211), F(64938, &S::block_len), F(65037, &S::insert_error_type, 692),
     F(64928, &S::tx_clk_mode), F(65008, &S::statistics_interval), In(64932, &S::tx_clk_out_edge)},
    // 2: E1 to G.703 co-directional.
    {F(65045, &S::line_interface1), F(65052, &S::pattern), PW(), F(65049, &S::line_interface2),
     F(65051, &S::frame_type), F(65030, &S::Tx_slot_sum), F(65034, &S::tx_clk_type), In(64941, &S::byte_8t),
     F(64939, &S::block_len), F(65037, &S::insert_error_type), F(65038, &S::insert_error_mode),
     F(65039, &S::insert_error_rate), F(65008, &S::statistics_interval), None, None, None},
    // 3: G.703 co-directional to E1.
    {F(65045, &S::line_interface1), F(65052, &S::pattern), PW(), In(64914, &S::Dc_lin_speed_N),
     In(64929, &S::tx_clk_mode), F(64941, &S::byte_8t), F(65049, &S::line_interface2),
     F(65051, &S::frame_type), F(65030, &S::Tx_slot_sum), F(64938, &S::block_len),
     F(65037, &S::insert_error_type), F(65038, &S::insert_error_mode), F(65039, &S::insert_error_rate),
     F(65008, &S::statistics_interval), None, None},
};

// Guards the row index of kTable. Every table read and every type-specific result sits behind this
// check, so a type of 4 or -1 never indexes past the four rows.
bool knownType(int converterType)
{
    return converterType >= 0 && converterType <= 3;
}

// RuleMachineType folds 35 into 34 first, so machine type 35 also counts as a wide-word model
// here.
bool wideWordModel(int machineType)
{
    const int type = e1_frame::RuleMachineType(machineType);
    return type == 34 || type == 39 || type == 40 || type == 41;
}

} // namespace

// Only that one resource text is swapped, and only for wide-word models. Any other function text,
// or a narrow model, comes back unchanged.
QString FunctionText(int machineType, const QString& functionText)
{
    if (wideWordModel(machineType) && functionText == qv::ResString(65149))
        return qv::ResString(65123);
    return functionText;
}

// Unlike e1_frame::PatternWordCell, code 8 selects the word cell for every model, and only the
// word's width depends on the model. For example, machine type 39 gets pattern_32bit and machine
// type 12 gets pattern_16bit. Any other code, 7 included, gives the polarity cell.
Cell PatternWordCell(int machineType, int patternCode, const dv::TSetInfo& set)
{
    if (patternCode == 8)
        return {qv::ResString(65054), wideWordModel(machineType) ? set.pattern_32bit : set.pattern_16bit};
    return {qv::ResString(65053), set.polarity};
}

Positions SettingPositions(int converterType, int machineType, const dv::TSetInfo& set)
{
    // Value-initialised, so an unknown type returns sixteen empty cells whose valueX is kKeepX
    // from Position's default.
    Positions out{};
    if (!knownType(converterType))
        return out;
    for (int i = 0; i < kPositionCount; ++i) {
        const Slot& s = kTable[converterType][i];
        switch (s.kind) {
        case Kind::Empty:
            break;
        case Kind::Field:
            // For F(65052, &S::pattern), the caption is that resource text and the value is
            // set.pattern.
            out[i].cell = {qv::ResString(s.captionId), set.*(s.field)};
            break;
        case Kind::InCaption:
            // Joins caption, a space and the value into the caption text and leaves the value
            // empty, which is how values that ride in captions are shown.
            out[i].cell = {qv::ResString(s.captionId) + u' ' + set.*(s.field), QString()};
            break;
        case Kind::PatternWord:
            out[i].cell = PatternWordCell(machineType, set.pattern_code, set);
            break;
        }
        // Set after the switch for every kind, so entries such as PW(660) or F(64950, ..., 85)
        // move their value label.
        out[i].valueX = s.valueX;
    }
    return out;
}

SlotView ConverSlotGrid(int converterType, int frameTypeCode, const QString& txSlotMap,
                        const QString& rxSlotMap)
{
    // The grid is initialised for the frame type even when the converter type is unknown. Only the
    // first two rows, the numbers and the marks, are copied into the view.
    e1_frame::SlotGrid grid{};
    e1_frame::InitSlotGrid(grid, frameTypeCode);
    SlotView view;
    if (knownType(converterType)) {
        // An unframed record has no timeslots to mark, so the grid and its captions are hidden
        // instead. Types 0 and 2 mark from the transmit map, types 1 and 3 from the receive map,
        // and both go into row 1.
        if (frameTypeCode != e1_frame::kUnframed) {
            const bool fromTx = converterType == 0 || converterType == 2;
            e1_frame::MarkSlots(grid, fromTx ? txSlotMap : rxSlotMap, 1);
        } else {
            view.shown = false;
        }
    }
    view.cells[0] = grid[0];
    view.cells[1] = grid[1];
    return view;
}

std::optional<Tabs> ConverTabs(int converterType, int frameTypeCode)
{
    // Types 0 and 2 hide both tabs. For types 1 and 3 exactly one tab shows: G.826 when unframed,
    // M.2100 for any other frame code. Unknown types give nullopt, so the caller leaves the tabs
    // untouched.
    switch (converterType) {
    case 0:
    case 2:
        return Tabs{false, false};
    case 1:
    case 3: {
        const bool unframed = frameTypeCode == e1_frame::kUnframed;
        return Tabs{unframed, !unframed};
    }
    default:
        return std::nullopt;
    }
}

SignalCells ConverSignalCells(int converterType, const QString& modelName, const dv::TSignalAnalyse& signal)
{
    SignalCells out;
    if (!knownType(converterType))
        return out;
    // The cells build up by type: type 0 shows only the rate and type 2 adds the offset. Types 1
    // and 3 also get the level unless the model is on ReceiveLevelHidden's list, in which case
    // text[2] stays empty and levelShown is false.
    out.text[0] = qv::ResString(64974) + signal.Line_frq;
    if (converterType == 0)
        return out;
    out.text[1] = qv::ResString(64944) + signal.Line_frq_dif;
    if (converterType == 2)
        return out;
    out.levelShown = !e1_frame::ReceiveLevelHidden(modelName);
    if (out.levelShown)
        out.text[2] = qv::ResString(64946) + signal.signal_level;
    return out;
}

AlarmCells ConverAlarmCells(int converterType, int frameTypeCode, int patternCode, int octetCode,
                            const dv::TWanrnSecond& alarms)
{
    AlarmCells out{};
    if (!knownType(converterType))
        return out;
    // next counts the filled cells, so each later alarm packs into the first free cell. The
    // largest case, type 1 or 3 on PCM30CRC, adds 3 + 5 = 8 cells, exactly the size of the array.
    std::size_t next = 0;
    auto add = [&](int id, const QString& value) { out[next++] = qv::ResString(id) + value; };
    // This window's clock-slip threshold: pattern codes 0 to 3.
    const bool slipPattern = patternCode < 4;

    // The first three cells are shared by all types: signal loss, then clock loss for type 0 or
    // AIS for the others, then pattern loss.
    add(64991, alarms.signal_loss);
    if (converterType == 0)
        add(64960, alarms.Clock_loss);
    else
        add(64961, alarms.ais);
    add(64963, alarms.pattern_loss);

    switch (converterType) {
    case 0:
        // Type 0 shows clock slip only when the record is unframed and the pattern code is 0 to 3.
        // A code of 4, or any framed record, leaves just three cells.
        if (frameTypeCode == e1_frame::kUnframed && slipPattern)
            add(64965, alarms.clock_slip);
        break;
    case 2:
        if (slipPattern)
            add(64965, alarms.clock_slip);
        // Octet loss is shown only when octetCode is 1, so type 2 fills at most five cells.
        if (octetCode == 1)
            add(64972, alarms.Octet_loss);
        break;
    default: // 1 and 3
        // Types 1 and 3 follow the frame type. PCM31 gets remote alarm and frame loss, PCM31CRC
        // adds CRC multiframe loss, and PCM30 adds the remote multiframe alarm and CAS multiframe
        // loss. An unknown frame code adds nothing beyond the shared three.
        switch (frameTypeCode) {
        case e1_frame::kUnframed:
            if (slipPattern)
                add(64965, alarms.clock_slip);
            break;
        case e1_frame::kPcm30:
        case e1_frame::kPcm30Crc:
            add(64966, alarms.RM_ALM);
            add(64968, alarms.RM_MF_ALM);
            add(64969, alarms.FRAME_LS);
            add(64971, alarms.CAS_MF_LS);
            if (frameTypeCode == e1_frame::kPcm30Crc)
                add(64970, alarms.CRC_MF_LS);
            break;
        case e1_frame::kPcm31Crc:
            add(64966, alarms.RM_ALM);
            add(64969, alarms.FRAME_LS);
            add(64970, alarms.CRC_MF_LS);
            break;
        case e1_frame::kPcm31:
            add(64966, alarms.RM_ALM);
            add(64969, alarms.FRAME_LS);
            break;
        default:
            break;
        }
        break;
    }
    return out;
}

} // namespace e1_conver
