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

const char* const kUnframed = QT_TRANSLATE_NOOP("LoadQV4710Summary", "Бесфрэймовый");

// The instrument's own texts; entry 6 is mode 5 in an English program.
constexpr std::array<const char*, 7> kLineModes{"4W E&&M", "2W E&&M", "FXS",      "FXO",
                                                "MRD",     "非平衡",  "Unbalance"};
constexpr int kUnbalancedMode = 5;
constexpr int kUnbalancedEnglish = 6;
// The codings, then polarity texts that other callers take from the same table.
constexpr std::array<const char*, 6> kLineCodings{"HDB3", "AMI", "反转", "正常", "Inverted", "Normal"};
constexpr std::array<const char*, 4> kFrameTypes{"PCM30", "PCM30CRC", "PCM31CRC", "PCM31"};
constexpr int kEnglishLcid = 1033;

template <std::size_t N> QString entry(const std::array<const char*, N>& table, int code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return {};
    return QString::fromUtf8(table[static_cast<std::size_t>(code)]);
}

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

using R = dv::TStr_4710_result;

struct Row {
    const char* column;
    Kind kind;
    QString R::*text = nullptr;
    std::int32_t R::*integer = nullptr;
    std::int64_t R::*count = nullptr;
    double R::*real = nullptr;
};

constexpr Row text(const char* column, QString R::*field, Kind kind = Kind::Text)
{
    return {column, kind, field};
}
constexpr Row integer(const char* column, std::int32_t R::*field)
{
    return {column, Kind::Integer, nullptr, field};
}
constexpr Row real(const char* column, double R::*field)
{
    return {column, Kind::Real, nullptr, nullptr, nullptr, field};
}
constexpr Row count(const char* column, std::int64_t R::*field)
{
    return {column, Kind::Count, nullptr, nullptr, field};
}

// In the order the columns are read: device, function, receive mode, items,
// the analogue, digital and base settings, signalling words, slots, the
// measured texts, then the E1 test's settings and results.
constexpr std::array kRows{
    Row{"fs_test_device", Kind::Device, &R::test_device, &R::test_device_code},
    integer("fs_test_funciotn", &R::test_funciotn),
    integer("bs_rx_a_linemode", &R::rx_a_linemode_code),
    text("fs_test_items", &R::test_items),
    text(nullptr, &R::function_name, Kind::FunctionName),

    text("bs_tx_a_linemode", &R::tx_a_linemode, Kind::LineMode),
    text("bs_tx_a_out_r", &R::tx_a_out_r),
    text("bs_tx_a_relative_elevel", &R::tx_a_relative_elevel, Kind::RelativeLevel),
    text("bs_rx_a_linemode", &R::rx_a_linemode, Kind::LineMode),
    text("bs_rx_a_in_r", &R::rx_a_in_r),
    text("bs_rx_a_relative_elevel", &R::rx_a_relative_elevel, Kind::RelativeLevel),
    text("bs_d_out_r", &R::d_out_r, Kind::Impedance),
    text("bs_d_line_coding", &R::d_line_coding, Kind::LineCoding),
    Row{"bs_d_line_frame_type", Kind::FrameType, &R::d_line_frame_type, &R::d_line_frame_type_code},
    text("bs_base_frequency", &R::base_frequency, Kind::Frequency),
    text("bs_base_elevel", &R::base_elevel, Kind::BaseLevel),
    text("bs_tx_clk_source", &R::tx_clk_source, Kind::ClockSource),
    text("bs_pcm_coding_type", &R::pcm_coding_type, Kind::Companding),
    text("bs_signal_type", &R::signal_type, Kind::Signalling),

    text("bs_abcd_idle", &R::abcd_idle),
    text("bs_abcd_use", &R::abcd_use),
    text("bs_abcd_off_hook", &R::abcd_off_hook),
    text("bs_abcd_ring", &R::abcd_ring),
    text("fs_tx_slot", &R::tx_slot),
    text("fs_rx_slot", &R::rx_slot),

    text("r_level_values", &R::level_values),
    text("r_e_Freq_value", &R::e_Freq_value),
    text("r_freqtrait_values", &R::freqtrait_values),
    text("r_leveltrait_values", &R::leveltrait_values),
    text("r_total_dis_values", &R::total_dis_values),
    text("r_noise_values", &R::noise_values),
    text("r_crosstalk_values", &R::crosstalk_values),
    text("r_return_loss_values", &R::return_loss_values),
    text("r_conver_loss_values", &R::conver_loss_values),
    text("r_trans_loss_values", &R::trans_loss_values),
    text("r_group_delay_values", &R::group_delay_values),
    text("r_gd_dis_values", &R::gd_dis_values),
    text("r_level_pts_up", &R::level_pts_up),
    text("r_level_pts_down", &R::level_pts_down),
    text("r_freqtrait_pts_up", &R::freqtrait_pts_up),
    text("r_freqtrait_pts_down", &R::freqtrait_pts_down),
    text("r_leveltrait_pts_up", &R::leveltrait_pts_up),
    text("r_leveltrait_pts_down", &R::leveltrait_pts_down),
    text("r_total_dis_pts_up", &R::total_dis_pts_up),
    text("r_noise_pts_up", &R::noise_pts_up),
    text("r_crosstalk_pts_up", &R::crosstalk_pts_up),
    text("r_return_loss_pts_up", &R::return_loss_pts_up),
    text("r_conver_loss_pts_up", &R::conver_loss_pts_up),
    text("r_trans_loss_pts_up", &R::trans_loss_pts_up),
    text("r_group_delay_pts_up", &R::group_delay_pts_up),
    text("r_gd_dis_pts_up", &R::gd_dis_pts_up),

    integer("es_r", &R::es_r),
    integer("es_coding", &R::es_coding),
    integer("es_frame", &R::es_frame),
    integer("es_tx_clk", &R::es_tx_clk),
    integer("es_test_Pattern", &R::es_test_Pattern),
    integer("es_repeat", &R::es_repeat),
    integer("es_Pattern_type", &R::es_Pattern_type),
    integer("es_err_insert", &R::es_err_insert),
    text("es_tx_slot", &R::es_tx_slot),
    text("es_rx_slot", &R::es_rx_slot),

    integer("eR_Signal_Loss", &R::eR_Signal_Loss),
    integer("eR_Pattern_Loss", &R::eR_Pattern_Loss),
    integer("er_FRAME_LS", &R::er_FRAME_LS),
    integer("er_CAS_MF_LS", &R::er_CAS_MF_LS),
    integer("er_ais", &R::er_ais),
    integer("er_RM_MF_ALM", &R::er_RM_MF_ALM),
    integer("er_RM_ALM", &R::er_RM_ALM),
    integer("er_CRC_MF_LS", &R::er_CRC_MF_LS),
    integer("er_Line_frq", &R::er_Line_frq),
    real("er_Line_frq_dif", &R::er_Line_frq_dif),
    integer("er_signal_level", &R::er_signal_level),
    count("er_total_bits", &R::er_total_bits),
    integer("er_efs", &R::er_efs),
    real("er_cur_error_rate", &R::er_cur_error_rate),
    real("er_avg_error_rate", &R::er_avg_error_rate),
    count("er_total_bits1", &R::er_total_bits1),
    integer("er_efs1", &R::er_efs1),
    real("er_cur_error_rate1", &R::er_cur_error_rate1),
    real("er_avg_error_rate1", &R::er_avg_error_rate1),
    count("er_total_bits2", &R::er_total_bits2),
    integer("er_efs2", &R::er_efs2),
    real("er_cur_error_rate2", &R::er_cur_error_rate2),
    real("er_avg_error_rate2", &R::er_avg_error_rate2),
    count("er_total_bits3", &R::er_total_bits3),
    integer("er_efs3", &R::er_efs3),
    real("er_cur_error_rate3", &R::er_cur_error_rate3),
    real("er_avg_error_rate3", &R::er_avg_error_rate3),
    count("er_total_bits4", &R::er_total_bits4),
    integer("er_efs4", &R::er_efs4),
    real("er_cur_error_rate4", &R::er_cur_error_rate4),
    real("er_avg_error_rate4", &R::er_avg_error_rate4),
    integer("eR_Es", &R::eR_Es),
    integer("eR_Ses", &R::eR_Ses),
    integer("eR_Dm", &R::eR_Dm),
    integer("eR_Unava", &R::eR_Unava),
    real("eR_Es_Rate", &R::eR_Es_Rate),
    real("eR_Ses_Rate", &R::eR_Ses_Rate),
    real("eR_dm_rate", &R::eR_dm_rate),
    real("eR_Unava_Rate", &R::eR_Unava_Rate),
};

// StrToInt64Def: the text as a 64-bit integer, 0 when it is not one.
std::int64_t countOrZero(const QVariant& v)
{
    bool ok = false;
    const qlonglong n = record_columns::Text(v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

void fillRow(const qv::SqlQuery& q, const Row& row, bool english)
{
    R& r = TStr_4710_result;
    if (row.kind == Kind::FunctionName) {
        // The windows put their own name in its place.
        r.*row.text = TSetInfo.function_type;
        return;
    }
    const QVariant v = Value(q, row.column);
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
        r.*row.text = QV4710LineModeText(code(), english);
        return;
    case Kind::RelativeLevel:
        r.*row.text = PascalFormat(QStringLiteral("%.1f dBr"), {number()});
        return;
    case Kind::Impedance:
        r.*row.text = TSpecialValue::ImpedanceText(code());
        return;
    case Kind::LineCoding:
        r.*row.text = QV4710LineCodingText(code());
        return;
    case Kind::FrameType:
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
        r.*row.text = TSpecialValue::ClockSourceText(code(), r.*row.text);
        return;
    case Kind::Companding:
        r.*row.text = TSpecialValue::CompandingLawText(code(), r.*row.text);
        return;
    case Kind::Signalling:
        r.*row.text = TSpecialValue::SignallingText(code(), r.*row.text);
        return;
    case Kind::Device:
        r.*row.integer = code();
        r.*row.text = TSpecialValue::DeviceTypeText(r.*row.integer, r.*row.text);
        return;
    case Kind::FunctionName:
        return;
    }
}

} // namespace

QString QV4710LineModeText(int mode, bool english)
{
    return entry(kLineModes, english && mode == kUnbalancedMode ? kUnbalancedEnglish : mode);
}

QString QV4710LineCodingText(int code)
{
    return entry(kLineCodings, code);
}

QString QV4710FrameTypeText(int code)
{
    if (code >= 0 && static_cast<std::size_t>(code) < kFrameTypes.size())
        return entry(kFrameTypes, code);
    return QCoreApplication::translate("LoadQV4710Summary", kUnframed);
}

void LoadQV4710Summary(const qv::SqlQuery& row)
{
    const bool english = GetLanguageLCID() == kEnglishLcid;
    for (const Row& r : kRows)
        fillRow(row, r, english);
}

TRecordLoader QV4710RecordLoader()
{
    TRecordLoader loader;
    loader.summary = &LoadQV4710Summary;
    return loader;
}
