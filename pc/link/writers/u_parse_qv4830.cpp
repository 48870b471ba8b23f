/*
 * Decodes QV4830-style records in one of two byte layouts and writes one or two detail rows for
 * each. The machine code picks the layout: A, with a 32-byte name and 984 bytes, for the handheld
 * codes 34, 35, 39, 40 and 41; B, with an 8-byte name and 939 bytes, for any other code. Each
 * field table carries both offsets. DecodeQV4830Record reads the settings, derives values from
 * them, then reads the pulse text, times and channel 1 results, and channel 2 only for two-channel
 * tests. WriteQV4830Record skips duplicates, appends a Master_Result entry, and writes the rows
 * and events under its Bianh.
 */
#include "u_parse_qv4830.h"

#include "PageFunc.h"
#include "link_globals.h"
#include "u_record_layout.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr const char* kQV4830DetailTable = "Detail_QV4830_Struct";

using Kind = TFieldKind;

// A column with its offset in each layout; readFields picks the one for the record's layout. An
// OffsetB of -1 occurs only in kMainOnlyFields, which are read for layout A alone.
struct Field {
    const char* Column;
    TFieldKind Kind;
    int OffsetA;
    int OffsetB; // -1: layout A only
};

// Settings, then the jitter, pulse-mask and level results (both layouts).
constexpr std::array kSettingFields{
    Field{"s_function_type", Kind::U8, 32, 8},
    Field{"s_line_interface1", Kind::U8, 33, 9},
    Field{"s_line_interface2", Kind::U8, 34, 10},
    Field{"s_frame_type", Kind::U8, 35, 11},
    Field{"s_pattern", Kind::U8, 36, 12},
    Field{"s_polarity", Kind::U8, 37, 13},
    Field{"s_pattern_16bit", Kind::U16, 38, 14},
    Field{"s_slot_mode", Kind::U8, 40, 16},
    Field{"s_tx_slot", Kind::WordPair, 42, 18},
    Field{"s_rx_slot", Kind::WordPair, 46, 22},
    Field{"s_tx_slot_sum", Kind::U8, 50, 26},
    Field{"s_rx_slot_sum", Kind::U8, 51, 27},
    Field{"s_tx_clk_type", Kind::U8, 52, 28},
    Field{"s_tx_clk_dif", Kind::RawI16, 54, 30},
    Field{"s_insert_error_type", Kind::U8, 56, 32},
    Field{"s_insert_error_mode", Kind::U8, 57, 33},
    Field{"s_insert_error_rate", Kind::U8, 58, 34},
    Field{"s_statistics_interval", Kind::U8, 59, 35},
    Field{"s_function_mode", Kind::U8, 60, 36},
    Field{"s_line_interface3", Kind::U8, 61, 37},
    Field{"s_DTE_DCE_mode", Kind::U8, 62, 38},
    Field{"s_sync_async_mode", Kind::U8, 63, 39},
    Field{"s_pkt_data_len", Kind::U8, 64, 40},
    Field{"s_pkt_stop_bit", Kind::U8, 65, 41},
    Field{"s_pkt_parity", Kind::U8, 66, 42},
    Field{"s_pkt_tx_rate", Kind::U8, 67, 43},
    Field{"s_tx_clk_mode", Kind::U8, 68, 44},
    Field{"s_tx_clk_edge", Kind::U8, 69, 45},
    Field{"s_tx_clk_out_edge", Kind::U8, 70, 46},
    Field{"s_rx_clk_mode", Kind::U8, 71, 47},
    Field{"s_rx_clk_edge", Kind::U8, 72, 48},
    Field{"s_sync_tx_rate", Kind::U8, 73, 49},
    Field{"s_block_len", Kind::U8, 74, 50},
    Field{"s_byte_8t", Kind::U8, 75, 51},
    Field{"s_fsk_rate", Kind::U8, 76, 52},
    Field{"s_fsk_stand", Kind::U8, 77, 53},
    Field{"s_interface_convert_type", Kind::U8, 78, 54},
    Field{"s_tx_interface_type", Kind::U8, 79, 55},
    Field{"s_rx_interface_type", Kind::U8, 80, 56},
    Field{"s_dc_lin_speed_N", Kind::U8, 81, 57},
    Field{"s_is_double_inspect", Kind::HighNibble, 82, 58},
    Field{"s_line_interface1_slave", Kind::U8, 83, 59},
    Field{"s_line_interface2_slave", Kind::U8, 84, 60},
    Field{"s_frame_type_slave", Kind::U8, 85, 61},
    Field{"s_is_has_frame_slave", Kind::U8, 86, 62},
    Field{"s_insert_signal_idle_word_Slave", Kind::U8, 87, 63},
    Field{"s_range", Kind::U8, 88, 64},
    Field{"s_hit_threshold", Kind::U8, 89, 65},
    Field{"s_filter", Kind::U8, 90, 66},
    Field{"s_pulse_polarity", Kind::U8, 91, 67},
    Field{"s_di_insert_drop_mode", Kind::U8, 92, 68},
    Field{"r_jp_cur_peak_peak", Kind::U16, 96, 72},
    Field{"r_jp_cur_plus_peak", Kind::U16, 98, 74},
    Field{"r_jp_cur_negative_peak", Kind::U16, 100, 76},
    Field{"r_jp_cur_hit_count", Kind::U16, 102, 78},
    Field{"r_jp_cur_hit_secs", Kind::U32, 104, 80},
    Field{"r_jp_cur_hit_free_secs", Kind::U32, 108, 84},
    Field{"r_jp_total_peak_peak", Kind::U16, 112, 88},
    Field{"r_jp_total_plus_peak", Kind::U16, 114, 90},
    Field{"r_jp_total_negative_peak", Kind::U16, 116, 92},
    Field{"r_jp_total_hit_count", Kind::U16, 118, 94},
    Field{"r_jp_total_hit_secs", Kind::U32, 120, 96},
    Field{"r_jp_total_hit_free_secs", Kind::U32, 124, 100},
    Field{"r_jp_width_ratio", Kind::U8, 328, 304},
    Field{"r_jp_amplitude_ratio", Kind::U8, 329, 305},
    Field{"r_jp_mask_result", Kind::U8, 330, 306},
    Field{"r_jp_pulsevp", Kind::U16, 332, 308},
    Field{"r_jp_pulse_db", Kind::F32, 336, 312},
    Field{"r_jp_width_negative", Kind::U16, 340, 316},
    Field{"r_jp_width_pulse", Kind::U16, 342, 318},
    Field{"r_jp_rising_edge", Kind::U16, 344, 320},
    Field{"r_jp_falling_edge", Kind::U16, 346, 322},
    Field{"r_jp_over_shoot", Kind::U16, 348, 324},
    Field{"r_jp_under_shoot", Kind::U16, 350, 326},
    Field{"r_lr_p_level_db", Kind::F32, 352, 328},
    Field{"r_lr_n_level_db", Kind::F32, 356, 332},
    Field{"r_lr_level_db", Kind::F32, 360, 336},
    Field{"r_lr_p_level", Kind::U16, 364, 340},
    Field{"r_lr_n_level", Kind::U16, 366, 342},
    Field{"r_lr_level_line", Kind::U16, 368, 344},
    Field{"r_lr_signalloss", Kind::U8, 370, 346},
    Field{"s_tx_extern_clk", Kind::U8, 388, 368},
    Field{"s_insert_signal_idle_word", Kind::U8, 389, 369},
};

// Layout A only, first row only.
constexpr std::array kMainOnlyFields{
    Field{"s_jitter_freq", Kind::I32, 968, -1},
    Field{"s_jitter_ampl", Kind::F32, 972, -1},
    Field{"s_pattern_32bit", Kind::I32, 976, -1},
};

// A channel's result block, at the offsets of channel 1; channel 2's block
// follows one block length later.
constexpr std::array kChannelFields{
    Field{"r_Total_errors_BT", Kind::C64, 392, 372},
    Field{"r_Total_errors_FAS", Kind::C64, 400, 380},
    Field{"r_Total_errors_CODE", Kind::C64, 408, 388},
    Field{"r_Total_errors_CRC4", Kind::C64, 416, 396},
    Field{"r_Total_errors_EBIT", Kind::C64, 424, 404},
    Field{"r_Efs_BT", Kind::U32, 432, 412},
    Field{"r_Efs_FAS", Kind::U32, 436, 416},
    Field{"r_Efs_CODE", Kind::U32, 440, 420},
    Field{"r_Efs_CRC4", Kind::U32, 444, 424},
    Field{"r_Efs_EBIT", Kind::U32, 448, 428},
    Field{"r_BAI_efs_BT", Kind::F32, 452, 432},
    Field{"r_BAI_efs_FAS", Kind::F32, 456, 436},
    Field{"r_BAI_efs_CODE", Kind::F32, 460, 440},
    Field{"r_BAI_efs_CRC4", Kind::F32, 464, 444},
    Field{"r_BAI_efs_EBIT", Kind::F32, 468, 448},
    Field{"r_avg_error_rate_BT", Kind::F32, 472, 452},
    Field{"r_avg_error_rate_FAS", Kind::F32, 476, 456},
    Field{"r_avg_error_rate_CODE", Kind::F32, 480, 460},
    Field{"r_avg_error_rate_CRC4", Kind::F32, 484, 464},
    Field{"r_avg_error_rate_EBIT", Kind::F32, 488, 468},
    Field{"r_EB", Kind::C64, 496, 472},
    Field{"r_BBE", Kind::C64, 504, 480},
    Field{"r_blockcount", Kind::C64, 512, 488},
    Field{"r_block_avg_er", Kind::F32, 520, 496},
    Field{"r_ES821", Kind::U32, 524, 500},
    Field{"r_SES821", Kind::U32, 528, 504},
    Field{"r_DM", Kind::DivBy60, 532, 508},
    Field{"r_UNAVA821", Kind::U32, 536, 512},
    Field{"r_ES826", Kind::U32, 540, 516},
    Field{"r_SES826", Kind::U32, 544, 520},
    Field{"r_UNAVA826", Kind::U32, 548, 524},
    Field{"r_BBEG826", Kind::C64, 552, 528},
    Field{"r_BBER", Kind::F32, 560, 536},
    Field{"r_BAIES821", Kind::F32, 564, 540},
    Field{"r_BAISES821", Kind::F32, 568, 544},
    Field{"r_BAIUNAVA821", Kind::F32, 572, 548},
    Field{"r_BAIDM", Kind::F32, 576, 552},
    Field{"r_BAIES826", Kind::F32, 580, 556},
    Field{"r_BAISES826", Kind::F32, 584, 560},
    Field{"r_BAIUNAVA826", Kind::F32, 588, 564},
    Field{"r_RX_ES", Kind::U32, 592, 568},
    Field{"r_RX_SES", Kind::U32, 596, 572},
    Field{"r_RX_UNAVA", Kind::U32, 600, 576},
    Field{"r_TX_ES", Kind::U32, 604, 580},
    Field{"r_TX_SES", Kind::U32, 608, 584},
    Field{"r_TX_UNAVA", Kind::U32, 612, 588},
    Field{"r_signal_loss", Kind::U32, 616, 592},
    Field{"r_clock_loss", Kind::U32, 620, 596},
    Field{"r_ais", Kind::U32, 624, 600},
    Field{"r_pattern_loss", Kind::U32, 628, 604},
    Field{"r_clock_slip", Kind::U32, 632, 608},
    Field{"r_RM_ALM", Kind::U32, 636, 612},
    Field{"r_RM_MF_ALM", Kind::U32, 640, 616},
    Field{"r_FRAME_LS", Kind::U32, 644, 620},
    Field{"r_CRC_MF_LS", Kind::U32, 648, 624},
    Field{"r_CAS_MF_LS", Kind::U32, 652, 628},
    Field{"r_octet_loss", Kind::U32, 656, 632},
    Field{"r_line_frq", Kind::U32, 660, 636},
    Field{"r_line_frq_dif", Kind::F32, 664, 640},
    Field{"r_signal_level", Kind::U8, 668, 644},
    Field{"r_event_sum", Kind::U32, 672, 648},
    Field{"r_event_saved_data_length", Kind::U16, 676, 652},
    Field{"r_is_error_happended", Kind::U8, 678, 654},
};

// Per-layout positions that lie outside the field tables.
struct LayoutOffsets {
    std::size_t Size;
    std::size_t NameWidth;
    std::size_t Pulse, Start, Stop, Duration;
    std::size_t ChannelStep; // channel 2 block minus channel 1 block
};

// Layout A: channel 2's r_Total_errors_BT is at 392 + 288 = 680 and its r_is_error_happended at
// 678 + 288 = 966. The main-only fields follow at 968 to 979, inside the 984 bytes.
constexpr LayoutOffsets kLayoutA{984, 32, 128, 372, 378, 384, 288};
// Layout B: channel 2's last field is at 654 + 284 = 938, so the 939 bytes end right after it.
constexpr LayoutOffsets kLayoutB{939, 8, 104, 348, 356, 364, 284};

const LayoutOffsets& offsetsOf(TQV4830Layout layout)
{
    return layout == TQV4830Layout::A ? kLayoutA : kLayoutB;
}

// Reads a table at the layout's offsets, each moved by shift. The channel 2 read passes
// ChannelStep; every other read passes 0.
TRowValues readFields(const TRecordReader& r, const auto& fields, TQV4830Layout layout, std::size_t shift = 0)
{
    const auto offsetOf = [layout](const Field& f) {
        return layout == TQV4830Layout::A ? f.OffsetA : f.OffsetB;
    };
    return ReadFields(r, fields, offsetOf, static_cast<std::ptrdiff_t>(shift));
}

// Handheld analysers: their own names for the pattern standard and for function 12.
bool isHandheldModel(std::uint8_t machineType)
{
    // These five codes use layout A; every other code uses layout B.
    return machineType == 34 || machineType == 35 || machineType == 39 || machineType == 40 ||
           machineType == 41;
}

// Model name handed to the pattern standard lookup. Any code not listed, including every layout B
// code, uses QV4830.
QString standardModelName(std::uint8_t machineType)
{
    switch (machineType) {
    case 40:
        return QStringLiteral("QV7710");
    case 41:
        return QStringLiteral("QV7730");
    case 34:
    case 35:
        return QStringLiteral("QV4870");
    case 39:
        return QStringLiteral("QV4810");
    default:
        return QStringLiteral("QV4830");
    }
}

// Derived values 1 to 4 of the settings, in their order; the pattern standard
// is taken from the polarity byte before its change.
void deriveSettings(TQV4830Record& rec, std::uint8_t machineType)
{
    // Works on Settings in place. s_PRBS_Stand goes into MainOnly, so only the first row carries
    // it. The raw function type is used, since nothing here renumbers it.
    TRowValues& s = rec.Settings;
    if (s.Get("s_insert_error_mode").toInt() != 1)
        s.Set("s_insert_error_rate", 10);
    const int pattern = s.Get("s_pattern").toInt();
    rec.MainOnly.Set("s_PRBS_Stand", TSpecialValue::FskStandardTextByModel(
                                         s.Get("s_polarity").toInt(), QString::number(pattern),
                                         rec.FunctionType, standardModelName(machineType)));
    const int f = rec.FunctionType;
    // Unlike the QV4810 families, function type 7 counts in the E1 group. Function 7 with pattern
    // 4 exceeds 3 and stores polarity 10, while function 3 with pattern 4 keeps its polarity.
    const bool e1Group = f == 0 || f == 1 || f == 2 || f == 7 || f == 10;
    if (pattern > (e1Group ? 3 : 4))
        s.Set("s_polarity", 10);
    // Codes 39, 40 and 41 always store s_is_double_inspect as 0, so their records decode with one
    // channel. This depends on deriveSettings running before TwoChannels is computed.
    if (machineType == 39 || machineType == 40 || machineType == 41)
        s.Set("s_is_double_inspect", 0);
}

} // namespace

TQV4830Layout QV4830LayoutOf(std::uint8_t machineType)
{
    // The layout follows the machine code alone; the record's bytes are not inspected.
    return isHandheldModel(machineType) ? TQV4830Layout::A : TQV4830Layout::B;
}

std::size_t QV4830RecordSize(TQV4830Layout layout)
{
    return offsetsOf(layout).Size;
}

std::size_t QV4830NameWidth(TQV4830Layout layout)
{
    return offsetsOf(layout).NameWidth;
}

// Bounds the record to the layout's Size, then reads in the order the derived values need.
// deriveSettings changes s_insert_error_rate, s_polarity and s_is_double_inspect before the
// two-channel test reads the last of these.
TQV4830Record DecodeQV4830Record(const TRecordReader& record, std::uint8_t machineType)
{
    const TQV4830Layout layout = QV4830LayoutOf(machineType);
    const LayoutOffsets& at = offsetsOf(layout);
    const TRecordReader r = record.Layout(at.Size);

    TQV4830Record rec;
    rec.Name = r.Text(0, at.NameWidth);
    rec.Settings = readFields(r, kSettingFields, layout);
    rec.FunctionType = rec.Settings.Get("s_function_type").toInt();
    rec.StatisticsInterval = static_cast<std::uint8_t>(rec.Settings.Get("s_statistics_interval").toInt());
    deriveSettings(rec, machineType);
    // Stored in Settings, so both rows carry the pulse text.
    rec.Settings.Set("r_jp_pulse_value", PulseText(r, at.Pulse));
    rec.StartTime = RecordTimeText(r, at.Start, QCoreApplication::translate("TParse", "начала"));
    rec.StopTime = RecordTimeText(r, at.Stop, QCoreApplication::translate("TParse", "окончания"));
    rec.TestSeconds = r.DWord(at.Duration);

    // Two channels only for function type 1 or 2 with s_is_double_inspect equal to 1. Any other
    // function type or stored value gives a single detail row.
    rec.TwoChannels = (rec.FunctionType == 1 || rec.FunctionType == 2) &&
                      rec.Settings.Get("s_is_double_inspect").toInt() == 1;
    rec.Channel1 = readFields(r, kChannelFields, layout);
    if (rec.TwoChannels)
        rec.Channel2 = readFields(r, kChannelFields, layout, at.ChannelStep);
    // The main-only fields have no layout B offset, so they are read for layout A only.
    if (layout == TQV4830Layout::A)
        rec.MainOnly.Append(readFields(r, kMainOnlyFields, layout));
    return rec;
}

std::pair<QString, QString> QV4830FunctionTexts(TParse& parse, const TQV4830Record& record,
                                                std::uint8_t machineType)
{
    // Handheld codes report function 12 with a fixed text in both languages; every other case uses
    // the table's function texts.
    if (isHandheldModel(machineType) && record.FunctionType == 12)
        return {QStringLiteral("Mux & Demux"), QStringLiteral("Mux & Demux")};
    return parse.FunctionTypeTexts(QString::fromLatin1(kQV4830DetailTable), record.FunctionType);
}

TParseResult TParse::WriteQV4830Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count)
{
    // Read once; the layout and decoding of every slot in this run follow it.
    const std::uint8_t model = MachineType;
    const TQV4830Layout layout = QV4830LayoutOf(model);
    return RunSlots(count, [&](std::size_t k) -> std::size_t {
        const TRecordReader slot(records.Record(k));
        // A record too short to hold its name is refused by its layout below.
        if (slot.View().fits(0, QV4830NameWidth(layout)))
            RecordNames[k] = TrimName(slot.Text(0, QV4830NameWidth(layout)));
        const TQV4830Record rec = DecodeQV4830Record(slot, model);
        records.EventPeriodCodes[k] = rec.StatisticsInterval;
        // The trimmed name stored above, not rec.Name; the duplicate check here always compares
        // it.
        const QString name = RecordNames[k];
        if (IsAlreadyStored(rec.StartTime, rec.StopTime, &name))
            return 0;

        const auto [text, englishText] = QV4830FunctionTexts(*this, rec, model);
        const QString bianh =
            AppendMasterResult({name, rec.StartTime, rec.StopTime, rec.TestSeconds, text, englishText});
        TRowValues first;
        first.Set("Bianh", bianh);
        // 11 marks the first row, holding settings, channel 1 and main-only values; 10 marks the
        // channel 2 row.
        first.Set("Is_reslut_main", 11);
        first.Append(rec.Settings);
        first.Append(rec.Channel1);
        first.Append(rec.MainOnly);
        InsertRow(kQV4830DetailTable, first);
        // Counts the Master_Result entry and the first row; a second row adds one.
        std::size_t rows = 2;
        if (rec.TwoChannels) {
            TRowValues second;
            second.Set("Bianh", bianh);
            second.Set("Is_reslut_main", 10);
            second.Append(rec.Settings);
            second.Append(rec.Channel2);
            InsertRow(kQV4830DetailTable, second);
            ++rows;
        }
        // Events are written for every stored record, whether it has one channel or two.
        return rows + WriteQV4830Events(graphs, records, k, bianh);
    });
}
