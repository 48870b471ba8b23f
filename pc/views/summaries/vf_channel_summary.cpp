/*
 * Fills the global TStr_4710_result from one query row by walking kRows, a constant table of
 * column descriptors, in order. Each descriptor pairs a column name and a Kind with member
 * pointers into the result. fillRow reads the column through record_columns and either stores the
 * value as it is or turns a code into display text, using the lookup tables here or TSpecialValue.
 * LoadQV4710Summary decides the language once from the LCID and hands it to every row.
 * QV4710RecordLoader exposes that function as a TRecordLoader summary hook. One row takes no
 * column and copies TSetInfo.function_type instead.
 */
#include "vf_channel_summary.h"

#include "DataFunc.h"
#include "PageFunc.h"
#include "pascal_format.h"
#include "record_columns.h"
#include "sql_query.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>

namespace {

using record_columns::Value;

// QT_TRANSLATE_NOOP only marks the literal for extraction under the context "LoadQV4710Summary".
// QV4710FrameTypeText translates it later with QCoreApplication::translate, so both places must
// use the same context.
const char* const kVfUnframed = QT_TRANSLATE_NOOP("LoadQV4710Summary", "Бесфрэймовый");

// The instrument's own texts; entry 6 is mode 5 in an English program.
constexpr std::array<const char*, 7> kLineModes{"4W E&&M", "2W E&&M", "FXS",      "FXO",
                                                "MRD",     "非平衡",  "Unbalance"};
// A stored mode 5 is shown from index 6 only when the program is English. For example, English
// with mode 5 gives entry 6, "Unbalance", while any other language shows entry 5. A stored mode 6
// reads entry 6 in either language.
constexpr int kUnbalancedMode = 5;
constexpr int kUnbalancedEnglish = 6;
// The codings, then polarity texts that other callers take from the same table.
constexpr std::array<const char*, 6> kLineCodings{"HDB3", "AMI", "反转", "正常", "Inverted", "Normal"};
// The index is the stored frame code, 0 to 3. Any other code is handled by QV4710FrameTypeText,
// not by this table.
constexpr std::array<const char*, 4> kFrameTypes{"PCM30", "PCM30CRC", "PCM31CRC", "PCM31"};
// Compared with GetLanguageLCID() to choose the English line-mode text.
constexpr int kEnglishLcid = 1033;

// The negative test comes before the cast, so a negative code cannot wrap to a huge unsigned
// index. Both -1 and N give an empty QString; for kLineModes, with N = 7, code 7 is already out of
// range.
template <std::size_t N> QString entry(const std::array<const char*, N>& table, int code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return {};
    return QString::fromUtf8(table[static_cast<std::size_t>(code)]);
}

// Selects which member pointer fillRow writes and how the column's value is converted before it is
// stored.
enum class Kind {
    Text,          // the column's text as stored
    Integer,       // 32-bit
    Real,          // double
    Count,         // 64-bit count stored as text: 0 when it is no integer
    LineMode,      // text of the direction's mode (the language rule)
    RelativeLevel, // "%.1f dBr"
    Impedance,     // "75Ω", "120Ω"
    LineCoding,
    FrameType, // text beside the integer
    Frequency, // the column's text and " Hz"
    BaseLevel, // "%.1f dBm0"
    ClockSource,
    Companding,
    Signalling,
    Device,       // text beside the integer
    FunctionName, // the browser's function text, no column
};

using VfSummaryR = dv::TStr_4710_result;

// A row sets only the pointers its Kind writes, and fillRow dereferences only those. Device and
// FrameType rows set both text and integer. A column of nullptr is allowed only for FunctionName,
// which returns before any column is read.
struct VfSummaryRow {
    const char* column;
    Kind kind;
    // The brace-initialisation order is text, integer, count, real. The helpers below depend on
    // it: count passes two nullptrs so its pointer lands third, and real passes three so its
    // pointer lands fourth.
    QString VfSummaryR::*text = nullptr;
    std::int32_t VfSummaryR::*integer = nullptr;
    std::int64_t VfSummaryR::*count = nullptr;
    double VfSummaryR::*real = nullptr;
};

// Most rows use this helper. The kind parameter lets a text field carry a converting Kind, such as
// LineMode or Frequency, instead of plain Text.
constexpr VfSummaryRow text(const char* column, QString VfSummaryR::*field, Kind kind = Kind::Text)
{
    return {column, kind, field};
}
constexpr VfSummaryRow integer(const char* column, std::int32_t VfSummaryR::*field)
{
    return {column, Kind::Integer, nullptr, field};
}
constexpr VfSummaryRow real(const char* column, double VfSummaryR::*field)
{
    return {column, Kind::Real, nullptr, nullptr, nullptr, field};
}
constexpr VfSummaryRow count(const char* column, std::int64_t VfSummaryR::*field)
{
    return {column, Kind::Count, nullptr, nullptr, field};
}

// In the order the columns are read: device, function, receive mode, items,
// the analogue, digital and base settings, signalling words, slots, the
// measured texts, then the E1 test's settings and results.
constexpr std::array kRows{
    VfSummaryRow{"fs_test_device", Kind::Device, &VfSummaryR::test_device, &VfSummaryR::test_device_code},
    integer("fs_test_funciotn", &VfSummaryR::test_funciotn),
    integer("bs_rx_a_linemode", &VfSummaryR::rx_a_linemode_code),
    text("fs_test_items", &VfSummaryR::test_items),
    text(nullptr, &VfSummaryR::function_name, Kind::FunctionName),

    text("bs_tx_a_linemode", &VfSummaryR::tx_a_linemode, Kind::LineMode),
    text("bs_tx_a_out_r", &VfSummaryR::tx_a_out_r),
    text("bs_tx_a_relative_elevel", &VfSummaryR::tx_a_relative_elevel, Kind::RelativeLevel),
    text("bs_rx_a_linemode", &VfSummaryR::rx_a_linemode, Kind::LineMode),
    text("bs_rx_a_in_r", &VfSummaryR::rx_a_in_r),
    text("bs_rx_a_relative_elevel", &VfSummaryR::rx_a_relative_elevel, Kind::RelativeLevel),
    text("bs_d_out_r", &VfSummaryR::d_out_r, Kind::Impedance),
    text("bs_d_line_coding", &VfSummaryR::d_line_coding, Kind::LineCoding),
    VfSummaryRow{"bs_d_line_frame_type", Kind::FrameType, &VfSummaryR::d_line_frame_type,
                 &VfSummaryR::d_line_frame_type_code},
    text("bs_base_frequency", &VfSummaryR::base_frequency, Kind::Frequency),
    text("bs_base_elevel", &VfSummaryR::base_elevel, Kind::BaseLevel),
    text("bs_tx_clk_source", &VfSummaryR::tx_clk_source, Kind::ClockSource),
    text("bs_pcm_coding_type", &VfSummaryR::pcm_coding_type, Kind::Companding),
    text("bs_signal_type", &VfSummaryR::signal_type, Kind::Signalling),

    text("bs_abcd_idle", &VfSummaryR::abcd_idle),
    text("bs_abcd_use", &VfSummaryR::abcd_use),
    text("bs_abcd_off_hook", &VfSummaryR::abcd_off_hook),
    text("bs_abcd_ring", &VfSummaryR::abcd_ring),
    text("fs_tx_slot", &VfSummaryR::tx_slot),
    text("fs_rx_slot", &VfSummaryR::rx_slot),

    text("r_level_values", &VfSummaryR::level_values),
    text("r_e_Freq_value", &VfSummaryR::e_Freq_value),
    text("r_freqtrait_values", &VfSummaryR::freqtrait_values),
    text("r_leveltrait_values", &VfSummaryR::leveltrait_values),
    text("r_total_dis_values", &VfSummaryR::total_dis_values),
    text("r_noise_values", &VfSummaryR::noise_values),
    text("r_crosstalk_values", &VfSummaryR::crosstalk_values),
    text("r_return_loss_values", &VfSummaryR::return_loss_values),
    text("r_conver_loss_values", &VfSummaryR::conver_loss_values),
    text("r_trans_loss_values", &VfSummaryR::trans_loss_values),
    text("r_group_delay_values", &VfSummaryR::group_delay_values),
    text("r_gd_dis_values", &VfSummaryR::gd_dis_values),
    text("r_level_pts_up", &VfSummaryR::level_pts_up),
    text("r_level_pts_down", &VfSummaryR::level_pts_down),
    text("r_freqtrait_pts_up", &VfSummaryR::freqtrait_pts_up),
    text("r_freqtrait_pts_down", &VfSummaryR::freqtrait_pts_down),
    text("r_leveltrait_pts_up", &VfSummaryR::leveltrait_pts_up),
    text("r_leveltrait_pts_down", &VfSummaryR::leveltrait_pts_down),
    text("r_total_dis_pts_up", &VfSummaryR::total_dis_pts_up),
    text("r_noise_pts_up", &VfSummaryR::noise_pts_up),
    text("r_crosstalk_pts_up", &VfSummaryR::crosstalk_pts_up),
    text("r_return_loss_pts_up", &VfSummaryR::return_loss_pts_up),
    text("r_conver_loss_pts_up", &VfSummaryR::conver_loss_pts_up),
    text("r_trans_loss_pts_up", &VfSummaryR::trans_loss_pts_up),
    text("r_group_delay_pts_up", &VfSummaryR::group_delay_pts_up),
    text("r_gd_dis_pts_up", &VfSummaryR::gd_dis_pts_up),

    integer("es_r", &VfSummaryR::es_r),
    integer("es_coding", &VfSummaryR::es_coding),
    integer("es_frame", &VfSummaryR::es_frame),
    integer("es_tx_clk", &VfSummaryR::es_tx_clk),
    integer("es_test_Pattern", &VfSummaryR::es_test_Pattern),
    integer("es_repeat", &VfSummaryR::es_repeat),
    integer("es_Pattern_type", &VfSummaryR::es_Pattern_type),
    integer("es_err_insert", &VfSummaryR::es_err_insert),
    text("es_tx_slot", &VfSummaryR::es_tx_slot),
    text("es_rx_slot", &VfSummaryR::es_rx_slot),

    integer("eR_Signal_Loss", &VfSummaryR::eR_Signal_Loss),
    integer("eR_Pattern_Loss", &VfSummaryR::eR_Pattern_Loss),
    integer("er_FRAME_LS", &VfSummaryR::er_FRAME_LS),
    integer("er_CAS_MF_LS", &VfSummaryR::er_CAS_MF_LS),
    integer("er_ais", &VfSummaryR::er_ais),
    integer("er_RM_MF_ALM", &VfSummaryR::er_RM_MF_ALM),
    integer("er_RM_ALM", &VfSummaryR::er_RM_ALM),
    integer("er_CRC_MF_LS", &VfSummaryR::er_CRC_MF_LS),
    integer("er_Line_frq", &VfSummaryR::er_Line_frq),
    real("er_Line_frq_dif", &VfSummaryR::er_Line_frq_dif),
    integer("er_signal_level", &VfSummaryR::er_signal_level),
    count("er_total_bits", &VfSummaryR::er_total_bits),
    integer("er_efs", &VfSummaryR::er_efs),
    real("er_cur_error_rate", &VfSummaryR::er_cur_error_rate),
    real("er_avg_error_rate", &VfSummaryR::er_avg_error_rate),
    count("er_total_bits1", &VfSummaryR::er_total_bits1),
    integer("er_efs1", &VfSummaryR::er_efs1),
    real("er_cur_error_rate1", &VfSummaryR::er_cur_error_rate1),
    real("er_avg_error_rate1", &VfSummaryR::er_avg_error_rate1),
    count("er_total_bits2", &VfSummaryR::er_total_bits2),
    integer("er_efs2", &VfSummaryR::er_efs2),
    real("er_cur_error_rate2", &VfSummaryR::er_cur_error_rate2),
    real("er_avg_error_rate2", &VfSummaryR::er_avg_error_rate2),
    count("er_total_bits3", &VfSummaryR::er_total_bits3),
    integer("er_efs3", &VfSummaryR::er_efs3),
    real("er_cur_error_rate3", &VfSummaryR::er_cur_error_rate3),
    real("er_avg_error_rate3", &VfSummaryR::er_avg_error_rate3),
    count("er_total_bits4", &VfSummaryR::er_total_bits4),
    integer("er_efs4", &VfSummaryR::er_efs4),
    real("er_cur_error_rate4", &VfSummaryR::er_cur_error_rate4),
    real("er_avg_error_rate4", &VfSummaryR::er_avg_error_rate4),
    integer("eR_Es", &VfSummaryR::eR_Es),
    integer("eR_Ses", &VfSummaryR::eR_Ses),
    integer("eR_Dm", &VfSummaryR::eR_Dm),
    integer("eR_Unava", &VfSummaryR::eR_Unava),
    real("eR_Es_Rate", &VfSummaryR::eR_Es_Rate),
    real("eR_Ses_Rate", &VfSummaryR::eR_Ses_Rate),
    real("eR_dm_rate", &VfSummaryR::eR_dm_rate),
    real("eR_Unava_Rate", &VfSummaryR::eR_Unava_Rate),
};

// StrToInt64Def: the text as a 64-bit integer, 0 when it is not one.
std::int64_t countOrZero(const QVariant& v)
{
    // The trimmed text must parse as a whole base-10 integer. For example, " 12345 " gives 12345,
    // while "1.5e3", "" or "abc" all fall back to 0 rather than failing the load.
    bool ok = false;
    const qlonglong n = record_columns::Text(v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

void fillRow(const qv::SqlQuery& q, const VfSummaryRow& row, bool english)
{
    // Every row writes into the single global result, so a load overwrites the previous record's
    // fields in place.
    VfSummaryR& r = TStr_4710_result;
    // Tested before Value because this row's column is nullptr and must never be looked up.
    if (row.kind == Kind::FunctionName) {
        // The windows put their own name in its place.
        r.*row.text = TSetInfo.function_type;
        return;
    }
    const QVariant v = Value(q, row.column);
    // The conversions are lambdas so they run only for kinds that need a number. A Text or Count
    // column is therefore never put through Int32 or Number, and text that is not numeric cannot
    // fail there.
    const auto code = [&] { return record_columns::Int32(v, row.column); };
    const auto number = [&] { return record_columns::Number(v, row.column); };
    switch (row.kind) {
    case Kind::Text:
        r.*row.text = record_columns::Text(v);
        return;
    case Kind::Integer:
        r.*row.integer = code();
        return;
    case Kind::Real:
        r.*row.real = number();
        return;
    case Kind::Count:
        r.*row.count = countOrZero(v);
        return;
    case Kind::LineMode:
        // Passes the language flag read once per load, so both directions' mode texts follow the
        // same rule.
        r.*row.text = QV4710LineModeText(code(), english);
        return;
    case Kind::RelativeLevel:
        // Formats with one decimal place; for example, 7 gives "7.0 dBr".
        r.*row.text = PascalFormat(QStringLiteral("%.1f dBr"), {number()});
        return;
    case Kind::Impedance:
        r.*row.text = TSpecialValue::ImpedanceText(code());
        return;
    case Kind::LineCoding:
        r.*row.text = QV4710LineCodingText(code());
        return;
    case Kind::FrameType:
        // The code is stored first and the text is then derived from the stored integer. For
        // example, code 1 gives "PCM30CRC", and code 9 gives the translated unframed text.
        r.*row.integer = code();
        r.*row.text = QV4710FrameTypeText(r.*row.integer);
        return;
    case Kind::Frequency:
        r.*row.text = record_columns::Text(v) + QStringLiteral(" Hz");
        return;
    case Kind::BaseLevel:
        r.*row.text = PascalFormat(QStringLiteral("%.1f dBm0"), {number()});
        return;
    case Kind::ClockSource:
        // The field's current text goes in as the second argument, so whatever the field held
        // before this row was filled reaches TSpecialValue. The same pattern holds for companding,
        // signalling and device.
        r.*row.text = TSpecialValue::ClockSourceText(code(), r.*row.text);
        return;
    case Kind::Companding:
        r.*row.text = TSpecialValue::CompandingLawText(code(), r.*row.text);
        return;
    case Kind::Signalling:
        r.*row.text = TSpecialValue::SignallingText(code(), r.*row.text);
        return;
    case Kind::Device:
        // As with FrameType, the integer is filled before the text that is derived from it.
        r.*row.integer = code();
        r.*row.text = TSpecialValue::DeviceTypeText(r.*row.integer, r.*row.text);
        return;
    // Never reached, because FunctionName returns earlier. The case keeps every enumerator listed
    // in the switch.
    case Kind::FunctionName:
        return;
    }
}

} // namespace

QString QV4710LineModeText(int mode, bool english)
{
    // The substitution happens only when both conditions hold. For example, (5, true) reads index
    // 6, (5, false) reads index 5, and (7, either) gives an empty string.
    return entry(kLineModes, english && mode == kUnbalancedMode ? kUnbalancedEnglish : mode);
}

QString QV4710LineCodingText(int code)
{
    return entry(kLineCodings, code);
}

QString QV4710FrameTypeText(int code)
{
    // This repeats entry's range test so that an out-of-range code yields the unframed text
    // instead of an empty string. For example, code 4 or -1 is shown as unframed.
    if (code >= 0 && static_cast<std::size_t>(code) < kFrameTypes.size())
        return entry(kFrameTypes, code);
    return QCoreApplication::translate("LoadQV4710Summary", kVfUnframed);
}

void LoadQV4710Summary(const qv::SqlQuery& row)
{
    // The language is read once per load rather than once per row.
    const bool english = GetLanguageLCID() == kEnglishLcid;
    // Rows run in kRows order. A field listed twice, such as bs_rx_a_linemode read as both a code
    // and a text, is read once for each listing.
    for (const VfSummaryRow& r : kRows)
        fillRow(row, r, english);
}

TRecordLoader QV4710RecordLoader()
{
    // Only the summary hook is set; the loader's other members keep their defaults.
    TRecordLoader loader;
    loader.summary = &LoadQV4710Summary;
    return loader;
}
