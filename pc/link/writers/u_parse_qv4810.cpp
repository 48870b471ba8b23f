/*
 * Decodes the records of two tester families, QV4810 and QV4820, and writes them. One decoder and
 * one writer serve both families, each driven by the family's TFamily table. That table gives the
 * result fields, time offsets, record sizes, the optional pulse block tied to one machine code,
 * the switches applyRules reads, and the event writer. decode reads the shared head and the
 * family's results, moving every offset down by 8 when the record has no name, then applies the
 * rules. writeFamily decodes each slot, skips duplicates, appends a Master_Result entry and one
 * detail row keyed by its Bianh, then writes the events.
 */
#include "u_parse_qv4810.h"

#include "PageFunc.h"
#include "link_globals.h"
#include "u_record_layout.h"

#include <QCoreApplication>

#include <array>
#include <span>

namespace {

// Both families write their detail row to this table, the same one named by kQV4830DetailTable in
// the QV4830 writer.
constexpr const char* kQV4810DetailTable = "Detail_QV4830_Struct";
// Width of the optional name at the start of a record. A nameless record lacks these bytes, so
// recordSize takes them off and decode shifts every offset down by this much.
constexpr std::size_t kQV4810NameWidth = 8;
// A record whose first byte is the character "0" or above starts with its name.
constexpr std::uint8_t kFirstNameByte = 48;

using Kind = TFieldKind;

// Offsets are those of a record with a name.

// Settings and error totals, the same in both families.
constexpr std::array kHeadFields{
    TLayoutField{"s_function_type", Kind::U8, 8},
    TLayoutField{"s_line_interface1", Kind::U8, 9},
    TLayoutField{"s_line_interface2", Kind::U8, 10},
    TLayoutField{"s_frame_type", Kind::U8, 11},
    TLayoutField{"s_is_has_frame", Kind::U8, 12},
    TLayoutField{"s_pattern", Kind::U8, 13},
    TLayoutField{"s_polarity", Kind::U8, 14},
    TLayoutField{"s_pattern_16bit", Kind::U16, 16},
    TLayoutField{"s_slot_mode", Kind::U8, 18},
    TLayoutField{"s_tx_slot", Kind::WordPair, 20},
    TLayoutField{"s_rx_slot", Kind::WordPair, 24},
    TLayoutField{"s_tx_slot_sum", Kind::U8, 28},
    TLayoutField{"s_rx_slot_sum", Kind::U8, 29},
    TLayoutField{"s_tx_clk_type", Kind::U8, 30},
    TLayoutField{"s_tx_clk_dif", Kind::RawI16, 32},
    TLayoutField{"s_insert_error_type", Kind::U8, 34},
    TLayoutField{"s_insert_error_mode", Kind::U8, 35},
    TLayoutField{"s_insert_error_rate", Kind::U8, 36},
    TLayoutField{"s_statistics_interval", Kind::U8, 37},
    // 40 start, 48 stop, 56 duration: Master_Result's
    TLayoutField{"r_Total_errors_BT", Kind::C64, 60},
    TLayoutField{"r_Total_errors_FAS", Kind::C64, 68},
    TLayoutField{"r_Total_errors_CODE", Kind::C64, 76},
    TLayoutField{"r_Total_errors_CRC4", Kind::C64, 84},
    TLayoutField{"r_Total_errors_EBIT", Kind::C64, 92},
    TLayoutField{"r_Efs_BT", Kind::U32, 100},
    TLayoutField{"r_Efs_FAS", Kind::U32, 104},
    TLayoutField{"r_Efs_CODE", Kind::U32, 108},
    TLayoutField{"r_Efs_CRC4", Kind::U32, 112},
    TLayoutField{"r_Efs_EBIT", Kind::U32, 116},
    TLayoutField{"r_BAI_efs_BT", Kind::F32, 120},
    TLayoutField{"r_BAI_efs_FAS", Kind::F32, 124},
    TLayoutField{"r_BAI_efs_CODE", Kind::F32, 128},
    TLayoutField{"r_BAI_efs_CRC4", Kind::F32, 132},
    TLayoutField{"r_BAI_efs_EBIT", Kind::F32, 136},
    TLayoutField{"r_avg_error_rate_BT", Kind::F32, 140},
    TLayoutField{"r_avg_error_rate_FAS", Kind::F32, 144},
    TLayoutField{"r_avg_error_rate_CODE", Kind::F32, 148},
    TLayoutField{"r_avg_error_rate_CRC4", Kind::F32, 152},
    TLayoutField{"r_avg_error_rate_EBIT", Kind::F32, 156},
    TLayoutField{"r_EB", Kind::C64, 160},
    TLayoutField{"r_BBE", Kind::C64, 168},
};

// QV4810 results after the shared head. The last field, r_is_error_happended at 322, ends at 323,
// which is kQV4810.Size, so a named record without the pulse block is read only up to there.
constexpr std::array kQV4810Fields{
    TLayoutField{"r_ES821", Kind::U32, 176},
    TLayoutField{"r_SES821", Kind::U32, 180},
    TLayoutField{"r_DM", Kind::DivBy60, 184},
    TLayoutField{"r_UNAVA821", Kind::U32, 188},
    TLayoutField{"r_ES826", Kind::U32, 192},
    TLayoutField{"r_SES826", Kind::U32, 196},
    TLayoutField{"r_UNAVA826", Kind::U32, 200},
    TLayoutField{"r_BBEG826", Kind::C64, 204},
    TLayoutField{"r_BBER", Kind::F32, 212},
    TLayoutField{"r_BAIES821", Kind::F32, 216},
    TLayoutField{"r_BAISES821", Kind::F32, 220},
    TLayoutField{"r_BAIUNAVA821", Kind::F32, 224},
    TLayoutField{"r_BAIDM", Kind::F32, 228},
    TLayoutField{"r_BAIES826", Kind::F32, 232},
    TLayoutField{"r_BAISES826", Kind::F32, 236},
    TLayoutField{"r_BAIUNAVA826", Kind::F32, 240},
    TLayoutField{"r_RX_ES", Kind::U32, 244},
    TLayoutField{"r_RX_SES", Kind::U32, 248},
    TLayoutField{"r_RX_UNAVA", Kind::U32, 252},
    TLayoutField{"r_TX_ES", Kind::U32, 256},
    TLayoutField{"r_TX_SES", Kind::U32, 260},
    TLayoutField{"r_TX_UNAVA", Kind::U32, 264},
    TLayoutField{"r_signal_loss", Kind::U32, 268},
    TLayoutField{"r_ais", Kind::U32, 272},
    TLayoutField{"r_pattern_loss", Kind::U32, 276},
    TLayoutField{"r_clock_slip", Kind::U32, 280},
    TLayoutField{"r_RM_ALM", Kind::U32, 284},
    TLayoutField{"r_RM_MF_ALM", Kind::U32, 288},
    TLayoutField{"r_FRAME_LS", Kind::U32, 292},
    TLayoutField{"r_CRC_MF_LS", Kind::U32, 296},
    TLayoutField{"r_CAS_MF_LS", Kind::U32, 300},
    TLayoutField{"r_line_frq", Kind::U32, 304},
    TLayoutField{"r_line_frq_dif", Kind::F32, 308},
    TLayoutField{"r_signal_level", Kind::U8, 312},
    TLayoutField{"r_event_sum", Kind::U32, 316},
    TLayoutField{"r_event_saved_data_length", Kind::U16, 320},
    TLayoutField{"r_is_error_happended", Kind::U8, 322},
    // 323 and 324 are passed over
};

// Pulse-mask, jitter and level block of code 38; the samples at 360 to 559
// become r_jp_pulse_value.
constexpr std::array kQV4810PulseFields{
    TLayoutField{"s_pulse_polarity", Kind::U8, 325},
    TLayoutField{"r_jp_cur_peak_peak", Kind::U16, 328},
    TLayoutField{"r_jp_cur_plus_peak", Kind::U16, 330},
    TLayoutField{"r_jp_cur_negative_peak", Kind::U16, 332},
    TLayoutField{"r_jp_cur_hit_count", Kind::U16, 334},
    TLayoutField{"r_jp_cur_hit_secs", Kind::U32, 336},
    TLayoutField{"r_jp_cur_hit_free_secs", Kind::U32, 340},
    TLayoutField{"r_jp_total_peak_peak", Kind::U16, 344},
    TLayoutField{"r_jp_total_plus_peak", Kind::U16, 346},
    TLayoutField{"r_jp_total_negative_peak", Kind::U16, 348},
    TLayoutField{"r_jp_total_hit_count", Kind::U16, 350},
    TLayoutField{"r_jp_total_hit_secs", Kind::U32, 352},
    TLayoutField{"r_jp_total_hit_free_secs", Kind::U32, 356},
    TLayoutField{"r_jp_width_ratio", Kind::U8, 560},
    TLayoutField{"r_jp_amplitude_ratio", Kind::U8, 561},
    TLayoutField{"r_jp_mask_result", Kind::U8, 562},
    TLayoutField{"r_jp_pulsevp", Kind::U16, 564},
    TLayoutField{"r_jp_pulse_db", Kind::F32, 568},
    TLayoutField{"r_jp_width_negative", Kind::U16, 572},
    TLayoutField{"r_jp_width_pulse", Kind::U16, 574},
    TLayoutField{"r_jp_rising_edge", Kind::U16, 576},
    TLayoutField{"r_jp_falling_edge", Kind::U16, 578},
    TLayoutField{"r_jp_over_shoot", Kind::U16, 580},
    TLayoutField{"r_jp_under_shoot", Kind::U16, 582},
    TLayoutField{"r_lr_p_level_db", Kind::F32, 584},
    TLayoutField{"r_lr_n_level_db", Kind::F32, 588},
    TLayoutField{"r_lr_level_db", Kind::F32, 592},
    TLayoutField{"r_lr_p_level", Kind::U16, 596},
    TLayoutField{"r_lr_n_level", Kind::U16, 598},
    TLayoutField{"r_lr_level_line", Kind::U16, 600},
    TLayoutField{"r_lr_signalloss", Kind::U8, 602},
};

// QV4820 results start with block counts, so the counters both families share sit 12 bytes further
// on than in kQV4810Fields (r_ES821 at 188, not 176). The datacom settings end with
// s_dc_lin_speed_N at 366, the last byte of the 367 that kQV4820.Size reads.
constexpr std::array kQV4820Fields{
    TLayoutField{"r_blockcount", Kind::C64, 176},
    TLayoutField{"r_block_avg_er", Kind::F32, 184},
    TLayoutField{"r_ES821", Kind::U32, 188},
    TLayoutField{"r_SES821", Kind::U32, 192},
    TLayoutField{"r_DM", Kind::DivBy60, 196},
    TLayoutField{"r_UNAVA821", Kind::U32, 200},
    TLayoutField{"r_ES826", Kind::U32, 204},
    TLayoutField{"r_SES826", Kind::U32, 208},
    TLayoutField{"r_UNAVA826", Kind::U32, 212},
    TLayoutField{"r_BBEG826", Kind::C64, 216},
    TLayoutField{"r_BBER", Kind::F32, 224},
    TLayoutField{"r_BAIES821", Kind::F32, 228},
    TLayoutField{"r_BAISES821", Kind::F32, 232},
    TLayoutField{"r_BAIUNAVA821", Kind::F32, 236},
    TLayoutField{"r_BAIDM", Kind::F32, 240},
    TLayoutField{"r_BAIES826", Kind::F32, 244},
    TLayoutField{"r_BAISES826", Kind::F32, 248},
    TLayoutField{"r_BAIUNAVA826", Kind::F32, 252},
    TLayoutField{"r_RX_ES", Kind::U32, 256},
    TLayoutField{"r_RX_SES", Kind::U32, 260},
    TLayoutField{"r_RX_UNAVA", Kind::U32, 264},
    TLayoutField{"r_TX_ES", Kind::U32, 268},
    TLayoutField{"r_TX_SES", Kind::U32, 272},
    TLayoutField{"r_TX_UNAVA", Kind::U32, 276},
    TLayoutField{"r_signal_loss", Kind::U32, 280},
    TLayoutField{"r_clock_loss", Kind::U32, 284},
    TLayoutField{"r_ais", Kind::U32, 288},
    TLayoutField{"r_pattern_loss", Kind::U32, 292},
    TLayoutField{"r_clock_slip", Kind::U32, 296},
    TLayoutField{"r_RM_ALM", Kind::U32, 300},
    TLayoutField{"r_RM_MF_ALM", Kind::U32, 304},
    TLayoutField{"r_FRAME_LS", Kind::U32, 308},
    TLayoutField{"r_CRC_MF_LS", Kind::U32, 312},
    TLayoutField{"r_CAS_MF_LS", Kind::U32, 316},
    TLayoutField{"r_octet_loss", Kind::U32, 320},
    TLayoutField{"r_line_frq", Kind::U32, 324},
    TLayoutField{"r_line_frq_dif", Kind::F32, 328},
    TLayoutField{"r_signal_level", Kind::U8, 332},
    TLayoutField{"r_event_sum", Kind::U32, 336},
    TLayoutField{"r_event_saved_data_length", Kind::U16, 340},
    TLayoutField{"r_is_error_happended", Kind::U8, 342},
    TLayoutField{"s_tx_extern_clk", Kind::U8, 343},
    TLayoutField{"s_insert_signal_idle_word_slave", Kind::U8, 344},
    // 345 is passed over
    TLayoutField{"s_line_interface3", Kind::U8, 346},
    TLayoutField{"s_DTE_DCE_mode", Kind::U8, 347},
    TLayoutField{"s_sync_async_mode", Kind::U8, 348},
    TLayoutField{"s_pkt_data_len", Kind::U8, 349},
    TLayoutField{"s_pkt_stop_bit", Kind::U8, 350},
    TLayoutField{"s_pkt_parity", Kind::U8, 351},
    TLayoutField{"s_pkt_tx_rate", Kind::U8, 352},
    TLayoutField{"s_tx_clk_mode", Kind::U8, 353},
    TLayoutField{"s_tx_clk_edge", Kind::U8, 354},
    TLayoutField{"s_tx_clk_out_edge", Kind::U8, 355},
    TLayoutField{"s_rx_clk_mode", Kind::U8, 356},
    TLayoutField{"s_rx_clk_edge", Kind::U8, 357},
    TLayoutField{"s_sync_tx_rate", Kind::U8, 358},
    TLayoutField{"s_block_len", Kind::U8, 359},
    TLayoutField{"s_byte_8t", Kind::U8, 360},
    TLayoutField{"s_fsk_rate", Kind::U8, 361},
    TLayoutField{"s_fsk_stand", Kind::U8, 362},
    TLayoutField{"s_interface_convert_type", Kind::U8, 363},
    TLayoutField{"s_tx_interface_type", Kind::U8, 364},
    TLayoutField{"s_rx_interface_type", Kind::U8, 365},
    TLayoutField{"s_dc_lin_speed_N", Kind::U8, 366},
};

// Neither column is in kHeadFields or kQV4810Fields, so applyRules adds both to every QV4810 row
// with the value 0.
constexpr std::array<const char*, 2> kQV4810ZeroColumns{"s_tx_extern_clk", "s_insert_signal_idle_word"};
// s_function_mode is read by neither QV4820 table, so every QV4820 row gets it with the value 0.
constexpr std::array<const char*, 1> kQV4820ZeroColumns{"s_function_mode"};

using EventWriter = std::size_t (TParse::*)(const TGraphSlots&, const TRecordSlots&, std::size_t,
                                            const QString&);

// What sets the two families apart, as data; one decoder and one writer serve both.
struct TFamily {
    const char* Model; // for the pattern standard
    // Family's result fields, read after kHeadFields with the same name shift.
    std::span<const TLayoutField> Results;
    std::size_t Start, Stop, Duration; // Master_Result's fields
    std::size_t Size;                  // bytes read of a named record
    // The pulse-mask, jitter and level block that one code adds (0: none); the
    // other codes store 0 in its columns and an empty r_jp_pulse_value.
    std::uint8_t PulseModel;
    // Read only when the machine code equals PulseModel; for any other code decode sets each of
    // these columns to 0.
    std::span<const TLayoutField> PulseFields;
    // Offset of the pulse samples handed to PulseText, and the bytes read of a named record that
    // carries the pulse block. Neither is used when PulseModel is 0.
    std::size_t PulseSamples, SizeWithPulse;
    bool FrameTypePlusOne;        // a frame type of 4 is stored as 0, any other one higher
    bool FunctionTypeAbove7Plus1; // function types above 7 are stored one higher
    // s_polarity becomes 10 when the pattern code is above the limit: one limit
    // for the E1 function types 0, 1, 2 and 10, one for the others.
    int PolarityLimitE1, PolarityLimitOther;
    std::uint32_t LineFrequencyLimit; // above it r_line_frq and r_line_frq_dif are 0; 0: no limit
    bool DuplicateByName;             // the duplicate check also compares the name
    // Set to 0 as the last step of applyRules, replacing any value read or set before.
    std::span<const char* const> ZeroColumns;
    // TParse member called after the detail row is inserted, with the record's Bianh; its result
    // is added to the two rows writeFamily counts.
    EventWriter WriteEvents;
};

// Code 38 reads 603 bytes with the pulse block, any other code 323. Frame types are renumbered,
// function types are not, and r_line_frq is never cleared.
constexpr TFamily kQV4810{
    .Model = "QV4810",
    .Results = kQV4810Fields,
    .Start = 40,
    .Stop = 48,
    .Duration = 56,
    .Size = 323,
    .PulseModel = 38,
    .PulseFields = kQV4810PulseFields,
    .PulseSamples = 360,
    .SizeWithPulse = 603,
    .FrameTypePlusOne = true,
    .FunctionTypeAbove7Plus1 = false,
    .PolarityLimitE1 = 3,
    .PolarityLimitOther = 3,
    .LineFrequencyLimit = 0,
    .DuplicateByName = false,
    .ZeroColumns = kQV4810ZeroColumns,
    .WriteEvents = &TParse::WriteQV4810Events,
};

// No pulse block and 367 bytes. Function types above 7 are renumbered, the polarity limit is 4
// outside the E1 group, and line frequencies above 3000000 are cleared. Its duplicate check also
// passes the name.
constexpr TFamily kQV4820{
    .Model = "QV4820",
    .Results = kQV4820Fields,
    .Start = 40,
    .Stop = 48,
    .Duration = 56,
    .Size = 367,
    .PulseModel = 0,
    .PulseFields = {},
    .PulseSamples = 0,
    .SizeWithPulse = 0,
    .FrameTypePlusOne = false,
    .FunctionTypeAbove7Plus1 = true,
    .PolarityLimitE1 = 3,
    .PolarityLimitOther = 4,
    .LineFrequencyLimit = 3000000,
    .DuplicateByName = true,
    .ZeroColumns = kQV4820ZeroColumns,
    .WriteEvents = &TParse::WriteQV4820Events,
};

// A nameless record starts with s_function_type, which the tables place at 8 in a named record. So
// only records whose first byte is below 48 are read as nameless.
bool isNamed(const TRecordReader& slot)
{
    return slot.Byte(0) >= kFirstNameByte;
}

// Worked sizes for QV4810: code 38 named gives 603 and nameless 595; code 9 named gives 323 and
// nameless 315. A PulseModel of 0 never selects the pulse size, so QV4820 always reads 367 or 359.
std::size_t recordSize(const TFamily& family, std::uint8_t machineType, bool named)
{
    const bool pulse = family.PulseModel != 0 && machineType == family.PulseModel;
    return (pulse ? family.SizeWithPulse : family.Size) - (named ? 0 : kQV4810NameWidth);
}

// Changes the decoded row in place, and the order of steps matters. The function type is
// renumbered first, so the pattern standard, the E1 group test and the writer's function texts all
// see the stored value. The pattern standard is computed before s_polarity may become 10.
void applyRules(TStr_4810_data_store& rec, const TFamily& family)
{
    TRowValues& d = rec.Detail;
    // QV4820 example: a function type of 8 is stored as 9, and 9 as 10; 7 and below are kept. A
    // raw 9 thus becomes 10 and falls into the E1 group below.
    if (family.FunctionTypeAbove7Plus1 && rec.FunctionType > 7) {
        ++rec.FunctionType;
        d.Set("s_function_type", rec.FunctionType);
    }
    // QV4810 only: 4 becomes 0, 0 becomes 1 and 3 becomes 4.
    if (family.FrameTypePlusOne) {
        const int frame = d.Get("s_frame_type").toInt();
        d.Set("s_frame_type", frame == 4 ? 0 : frame + 1);
    }
    // Any insert error mode other than 1 stores an insert error rate of 10 in place of the byte
    // read.
    if (d.Get("s_insert_error_mode").toInt() != 1)
        d.Set("s_insert_error_rate", 10);

    // The pattern standard takes the polarity as received.
    const int pattern = d.Get("s_pattern").toInt();
    d.Set("s_PRBS_Stand",
          TSpecialValue::FskStandardTextByModel(d.Get("s_polarity").toInt(), QString::number(pattern),
                                                rec.FunctionType, QString::fromLatin1(family.Model)));
    const int f = rec.FunctionType;
    const bool e1Group = f == 0 || f == 1 || f == 2 || f == 10;
    // Function type 0 with pattern 4 exceeds the E1 limit of 3, so the polarity becomes 10. A
    // QV4820 function type 3 with pattern 4 stays within its limit of 4, while pattern 5 gives 10.
    if (pattern > (e1Group ? family.PolarityLimitE1 : family.PolarityLimitOther))
        d.Set("s_polarity", 10);

    // Only the QV4820 limit is nonzero. A frequency of 3000001 clears both r_line_frq and
    // r_line_frq_dif; 3000000 keeps them.
    if (family.LineFrequencyLimit != 0 && d.Get("r_line_frq").toLongLong() > family.LineFrequencyLimit) {
        d.Set("r_line_frq", 0);
        d.Set("r_line_frq_dif", 0.0);
    }
    for (const char* column : family.ZeroColumns)
        d.Set(column, 0);
}

// The record is first bounded to its recordSize bytes. Every table offset, written for a named
// record, is then moved by shift, so a nameless record's r_Total_errors_BT at 60 is read at 52.
// The name comes from the first 8 bytes, or, for a nameless record, from the stop time text.
TStr_4810_data_store decode(const TRecordReader& slot, std::uint8_t machineType, const TFamily& family)
{
    const bool named = isNamed(slot);
    const TRecordReader r = slot.Sub(0, recordSize(family, machineType, named));
    const std::ptrdiff_t shift = named ? 0 : -static_cast<std::ptrdiff_t>(kQV4810NameWidth);
    // at applies the same shift to single offsets: without a name, the start time at 40 is read at
    // 32 and the duration at 56 at 48. Each offset passed here is at least 8, so the unsigned sum
    // stays in range.
    const auto at = [shift](std::size_t offset) { return static_cast<std::size_t>(offset + shift); };

    TStr_4810_data_store rec;
    rec.Nameless = !named;
    if (named)
        rec.Name = r.Text(0, kQV4810NameWidth);
    rec.Detail = ReadFields(r, kHeadFields, shift);
    rec.Detail.Append(ReadFields(r, family.Results, shift));
    // Only a family with a pulse code has pulse columns. Every QV4810 row gets them, read for code
    // 38, or 0 with an empty r_jp_pulse_value for any other code, so all of the family's rows
    // carry the same columns.
    if (family.PulseModel != 0) {
        if (machineType == family.PulseModel) {
            rec.Detail.Append(ReadFields(r, family.PulseFields, shift));
            rec.Detail.Set("r_jp_pulse_value", PulseText(r, at(family.PulseSamples)));
        } else {
            for (const TLayoutField& f : family.PulseFields)
                rec.Detail.Set(f.Column, 0);
            rec.Detail.Set("r_jp_pulse_value", QStringLiteral(""));
        }
    }
    // Both are taken from the raw bytes before applyRules, which may then raise FunctionType and
    // rewrite the column.
    rec.FunctionType = rec.Detail.Get("s_function_type").toInt();
    rec.StatisticsInterval = static_cast<std::uint8_t>(rec.Detail.Get("s_statistics_interval").toInt());
    rec.StartTime = RecordTimeText(r, at(family.Start), QCoreApplication::translate("TParse", "начала"));
    rec.StopTime = RecordTimeText(r, at(family.Stop), QCoreApplication::translate("TParse", "окончания"));
    // Duration is the raw 32-bit word at the shifted Duration offset.
    rec.TestSeconds = r.DWord(at(family.Duration));
    applyRules(rec, family);
    if (!named)
        rec.Name = TParse::NormalizeDateTimeText(rec.StopTime);
    return rec;
}

// Runs count slots through RunSlots. For slot k the callback returns the rows it wrote, or 0 for a
// duplicate. MachineType is read once and selects the pulse size for every slot of the run.
TParseResult writeFamily(TParse& parse, const TFamily& family, TRecordSlots& records,
                         const TGraphSlots& graphs, std::size_t count)
{
    const std::uint8_t model = MachineType;
    return parse.RunSlots(count, [&](std::size_t k) -> std::size_t {
        const TRecordReader slot(records.Record(k));
        // A record that cannot be read is still reported under its name.
        if (slot.Size() >= kQV4810NameWidth && isNamed(slot))
            RecordNames[k] = TParse::TrimName(slot.Text(0, kQV4810NameWidth));
        const TStr_4810_data_store rec = decode(slot, model, family);
        // Stored before the duplicate check, so it is set for skipped records too.
        records.EventPeriodCodes[k] = rec.StatisticsInterval;
        const QString name = TParse::TrimName(rec.Name);
        // For a nameless record, nothing was stored above, so the trimmed stop-time name is stored
        // here.
        RecordNames[k] = name;
        // QV4810 checks by start and stop time only; QV4820 also passes the record's name to the
        // check.
        if (parse.IsAlreadyStored(rec.StartTime, rec.StopTime, family.DuplicateByName ? &name : nullptr))
            return 0;

        const auto [text, englishText] =
            parse.FunctionTypeTexts(QString::fromLatin1(kQV4810DetailTable), rec.FunctionType);
        // The Bianh returned here keys the detail row and the event rows to this record's
        // Master_Result entry.
        const QString bianh =
            parse.AppendMasterResult({name, rec.StartTime, rec.StopTime, rec.TestSeconds, text, englishText});
        TRowValues detail;
        detail.Set("Bianh", bianh);
        detail.Append(rec.Detail);
        parse.InsertRow(kQV4810DetailTable, detail);
        // Two rows, the Master_Result entry and the detail row, plus the count the family's event
        // writer returns.
        return 2 + (parse.*family.WriteEvents)(graphs, records, k, bianh);
    });
}

} // namespace

// machineType changes the size only for code 38, the code that adds the pulse block.
std::size_t QV4810RecordSize(std::uint8_t machineType, bool named)
{
    return recordSize(kQV4810, machineType, named);
}

std::size_t QV4820RecordSize(bool named)
{
    // The QV4820 family has no pulse code, so machine type 0 leaves the size at 367 or 359.
    return recordSize(kQV4820, 0, named);
}

TStr_4810_data_store DecodeQV4810Record(const TRecordReader& slot, std::uint8_t machineType)
{
    return decode(slot, machineType, kQV4810);
}

TStr_4820_data_store DecodeQV4820Record(const TRecordReader& slot)
{
    // The machine type is 0 for the same reason as in QV4820RecordSize: no pulse block is ever
    // read.
    return decode(slot, 0, kQV4820);
}

TParseResult TParse::WriteQV4810Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count)
{
    // The two writers differ only in the family table they pass.
    return writeFamily(*this, kQV4810, records, graphs, count);
}

TParseResult TParse::WriteQV4820Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count)
{
    return writeFamily(*this, kQV4820, records, graphs, count);
}
