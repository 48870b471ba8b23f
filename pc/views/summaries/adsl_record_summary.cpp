/*
 * Fills the record objects of the QV4730 and QV4720 summaries from a single SQL result row.
 * Constant tables pair each column name with a member pointer and a formatting kind, and one
 * generic routine per table walks them, so adding a column is a table edit. LoadQV4730Summary
 * writes the settings, the line basics, five text result groups and the three tone lists into the
 * record objects named after their types. LoadQV4720Summary reads three coded fields and then
 * thirty numeric columns. The two loader factories expose these functions through TRecordLoader's
 * summary member.
 */
#include "adsl_record_summary.h"

#include "DataFunc.h"
#include "PageFunc.h"
#include "res_strings.h"
#include "sql_query.h"
#include "summary_fields.h"
#include "u_display_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using namespace summary;

// Passed to CodeText as the table key, so a code is looked up in the vocabulary of the instrument
// that stored it.
constexpr const char* kQV4730Table = "Detail_QV4730_Struct";
constexpr const char* kQV4720Table = "Detail_QV4720_Struct";

// The string table's texts of the two line channels.
constexpr int kInterleavedText = 64826;
constexpr int kFastText = 64827;

// ---- QV4730 settings ------------------------------------------------------

enum class SetKind {
    // The column's stored text, unchanged.
    Stored,
    Code,         // Code_Def text of the integer, and the integer
    FunctionType, // Code_Def text of the stored text, and its integer
    Limit,        // "OFF" for the stored sentinel, else the unit after the value
    Unit,         // the unit after the value
    Seconds,      // hours, minutes and seconds in the language in force
    Mask,         // no column: the password is never shown
};

using AdslSummaryS = dv::TQv4730_setinnfo;

// One row of the QV4730 settings table. column is null only for Mask, which is never read. code is
// used only by Code and FunctionType. arg is the Code_Def field name for those two kinds and the
// unit suffix for Limit and Unit. off applies only to Limit.
struct SetRow {
    const char* column;
    QString AdslSummaryS::*text;
    std::int32_t AdslSummaryS::*code; // integer companion or null
    SetKind kind;
    const char* arg = nullptr; // Code_Def Field_Name, or the unit
    const char* off = nullptr; // stored text of a limit that is switched off
};

// Each row is filled independently, so the order here only sets the order of the reads. Limit
// example: down_trans_speed_limit stored as 65535 shows "OFF", and stored as 8000 shows
// "8000kbps", with no space before the unit.
constexpr std::array<SetRow, 24> kAdslSummarySettings{{
    {"s_function_type", &AdslSummaryS::function_type, &AdslSummaryS::function_type_code,
     SetKind::FunctionType, "S_Function_type"},
    {"s_adsl_stand", &AdslSummaryS::adsl_stand, &AdslSummaryS::adsl_stand_code, SetKind::Code,
     "s_adsl_stand"},
    {"s_down_trans_speed_limit", &AdslSummaryS::down_trans_speed_limit, nullptr, SetKind::Limit, "kbps",
     "65535"},
    {"s_down_noise_admit_limit", &AdslSummaryS::down_noise_admit_limit, nullptr, SetKind::Limit, "dB", "255"},
    {"s_down_chunnel_admit_limit", &AdslSummaryS::down_chunnel_admit_limit, nullptr, SetKind::Limit, "%",
     "255"},
    {"s_line_err_time", &AdslSummaryS::line_err_time, nullptr, SetKind::Seconds},
    {"s_ping_type", &AdslSummaryS::ping_type, &AdslSummaryS::ping_type_code, SetKind::Code, "s_ping_type"},
    {"s_IP_dname_mode", &AdslSummaryS::IP_dname_mode, &AdslSummaryS::IP_dname_mode_code, SetKind::Code,
     "s_IP_dname_mode"},
    {"s_protocol_type", &AdslSummaryS::protocol_type, &AdslSummaryS::protocol_type_code, SetKind::Code,
     "s_protocol_type"},
    {"s_ping_packets_len", &AdslSummaryS::ping_packets_len, nullptr, SetKind::Unit, "bytes"},
    {"s_domain_name", &AdslSummaryS::domain_name, nullptr, SetKind::Stored},
    {"s_lan_target_ip", &AdslSummaryS::lan_target_ip, nullptr, SetKind::Stored},
    {"s_lan_local_ip", &AdslSummaryS::lan_local_ip, nullptr, SetKind::Stored},
    {"s_lan_subnet_mask", &AdslSummaryS::lan_subnet_mask, nullptr, SetKind::Stored},
    {"s_wan_target_ip", &AdslSummaryS::wan_target_ip, nullptr, SetKind::Stored},
    {"s_wan_local_ip", &AdslSummaryS::wan_local_ip, nullptr, SetKind::Stored},
    {"s_wan_gateway_ip", &AdslSummaryS::wan_gateway_ip, nullptr, SetKind::Stored},
    {"s_wan_subnet_mask", &AdslSummaryS::wan_subnet_mask, nullptr, SetKind::Stored},
    {"s_wan_DNS", &AdslSummaryS::wan_DNS, nullptr, SetKind::Stored},
    {"s_vpi", &AdslSummaryS::vpi, nullptr, SetKind::Stored},
    {"s_vci", &AdslSummaryS::vci, nullptr, SetKind::Stored},
    {"s_user_name", &AdslSummaryS::user_name, nullptr, SetKind::Stored},
    {nullptr, &AdslSummaryS::password, nullptr, SetKind::Mask},
    {"s_ip_address_get_mothod", &AdslSummaryS::ip_address_get_mothod,
     &AdslSummaryS::ip_address_get_mothod_code, SetKind::Code, "s_ip_address_get_mothod"},
}};

// Writes one setting's text, plus its integer when the row has one. Mask returns before Field, so
// its null column name is never looked up.
void fillSetting(const qv::SqlQuery& q, const SetRow& row, AdslSummaryS& s)
{
    QString& text = s.*row.text;
    if (row.kind == SetKind::Mask) {
        text = QStringLiteral("********");
        return;
    }
    const QVariant v = Field(q, row.column);
    switch (row.kind) {
    case SetKind::Stored:
        text = StoredText(v);
        return;
    case SetKind::Code: {
        // Code stores the integer and looks up its decimal form, while FunctionType stores the
        // same integer but looks up the stored text itself.
        const std::int32_t code = Int32Of(v, row.column);
        s.*row.code = code;
        text = CodeText(kQV4730Table, row.arg, QString::number(code));
        return;
    }
    case SetKind::FunctionType:
        s.*row.code = Int32Of(v, row.column);
        text = CodeText(kQV4730Table, row.arg, StoredText(v));
        return;
    case SetKind::Limit: {
        const QString value = SingleText(v);
        // The comparison is against SingleText of the value, so the sentinel matches only when it
        // renders exactly as the off string: for the noise limit, 255 gives "OFF" and 30 gives
        // "30dB".
        text = value == QLatin1String(row.off) ? QStringLiteral("OFF") : value + QLatin1String(row.arg);
        return;
    }
    case SetKind::Unit:
        text = StoredText(v) + QLatin1String(row.arg);
        return;
    case SetKind::Seconds:
        // The duration is worded in the language selected by DescKey.
        text = TDataFunc::SecondsToText(Int32Of(v, row.column), DescKey());
        return;
    // Never reached, because Mask returns above; it is listed so the switch names every
    // enumerator.
    case SetKind::Mask:
        return;
    }
}

// ---- QV4730 results -------------------------------------------------------

enum class TextKind {
    Stored,
    Unit,    // the unit after the value
    Percent, // a ratio as a percentage
    Count,   // a whole count, exponent form from 10^9
    Counter, // a 64-bit counter, eight significant digits
    Sci,     // a rate, three significant digits
};

// kind defaults to Stored and unit to empty, so the link and alarm rows need to give only the
// column and the member.
template <class AdslSummaryR> struct TextRow {
    const char* column;
    QString AdslSummaryR::*field;
    TextKind kind = TextKind::Stored;
    const char* unit = "";
};

// Returns empty for an empty stored text without calling the formatter. A string column is
// formatted from its stored text and any other type from the raw variant. An invalid_argument from
// CountText becomes a TRecordFieldError that names the column.
QString countText(const QVariant& v, const QString& text, const char* column)
{
    if (text.isEmpty())
        return {};
    try {
        return TFormatDouble::CountText(v.typeId() == QMetaType::QString ? QVariant(text) : v);
    } catch (const std::invalid_argument&) {
        throw TRecordFieldError(QString::fromLatin1(column));
    }
}

template <class AdslSummaryR>
void fillTexts(const qv::SqlQuery& q, AdslSummaryR& record, std::span<const TextRow<AdslSummaryR>> rows)
{
    // Each column is read once. The stored text is the input of every kind, and the Count kind
    // also receives the raw variant.
    for (const TextRow<AdslSummaryR>& row : rows) {
        const QVariant v = Field(q, row.column);
        const QString text = StoredText(v);
        QString& out = record.*row.field;
        switch (row.kind) {
        case TextKind::Stored:
            out = text;
            break;
        case TextKind::Unit:
            out = text + QLatin1String(row.unit);
            break;
        case TextKind::Percent:
            out = TFormatDouble::PercentText(text);
            break;
        case TextKind::Count:
            // This is the only kind that can throw here, and it stops the load with the earlier
            // members already written.
            out = countText(v, text, row.column);
            break;
        case TextKind::Counter:
            out = TFormatDouble::Int64Text(text);
            break;
        case TextKind::Sci:
            out = TFormatDouble::SciText(text);
            break;
        }
    }
}

using AdslSummaryK = TextKind;
using AdslSummaryT = dv::TTrans_annlysis;
// Rates take "kbps", capacities go through PercentText, attenuation and SNR take "dB", and
// transmit power takes "dBm".
constexpr std::array<TextRow<AdslSummaryT>, 12> kTransmission{{
    {"r_lin_bit_rates_up", &AdslSummaryT::lin_bit_rates_up, AdslSummaryK::Unit, "kbps"},
    {"r_lin_bit_rates_down", &AdslSummaryT::lin_bit_rates_down, AdslSummaryK::Unit, "kbps"},
    {"r_lin_max_rates_up", &AdslSummaryT::lin_max_rates_up, AdslSummaryK::Unit, "kbps"},
    {"r_lin_max_rates_down", &AdslSummaryT::lin_max_rates_down, AdslSummaryK::Unit, "kbps"},
    {"r_line_capacity_up", &AdslSummaryT::line_capacity_up, AdslSummaryK::Percent},
    {"r_line_capacity_down", &AdslSummaryT::line_capacity_down, AdslSummaryK::Percent},
    {"r_line_atten_up", &AdslSummaryT::line_atten_up, AdslSummaryK::Unit, "dB"},
    {"r_line_atten_down", &AdslSummaryT::line_atten_down, AdslSummaryK::Unit, "dB"},
    {"r_line_SNR_up", &AdslSummaryT::line_SNR_up, AdslSummaryK::Unit, "dB"},
    {"r_line_SNR_down", &AdslSummaryT::line_SNR_down, AdslSummaryK::Unit, "dB"},
    {"r_line_tran_up", &AdslSummaryT::line_tran_up, AdslSummaryK::Unit, "dBm"},
    {"r_line_tran_down", &AdslSummaryT::line_tran_down, AdslSummaryK::Unit, "dBm"},
}};

using L = dv::TLink_analysis;
// All 32 link counters keep the default Stored kind.
constexpr std::array<TextRow<L>, 32> kLink{{
    {"r_line_LOS", &L::line_LOS},
    {"r_line_LOF", &L::line_LOF},
    {"r_line_ES_up", &L::line_ES_up},
    {"r_line_ES_down", &L::line_ES_down},
    {"r_line_SES_up", &L::line_SES_up},
    {"r_line_SES_down", &L::line_SES_down},
    {"r_line_UAS_up", &L::line_UAS_up},
    {"r_line_UAS_down", &L::line_UAS_down},
    {"r_line_SF_up", &L::line_SF_up},
    {"r_line_SF_down", &L::line_SF_down},
    {"r_line_SFErr_up", &L::line_SFErr_up},
    {"r_line_SFErr_down", &L::line_SFErr_down},
    {"r_line_RS_up", &L::line_RS_up},
    {"r_line_RS_down", &L::line_RS_down},
    {"r_line_RSCorr_up", &L::line_RSCorr_up},
    {"r_line_RSCorr_down", &L::line_RSCorr_down},
    {"r_line_RSUnCorr_up", &L::line_RSUnCorr_up},
    {"r_line_RSUnCorr_down", &L::line_RSUnCorr_down},
    {"r_line_bit_Errors_up", &L::line_bit_Errors_up},
    {"r_line_bit_Errors_down", &L::line_bit_Errors_down},
    {"r_line_CRC", &L::line_CRC},
    {"r_line_HEC_up", &L::line_HEC_up},
    {"r_line_HEC_down", &L::line_HEC_down},
    {"r_line_OCD_up", &L::line_OCD_up},
    {"r_line_OCD_down", &L::line_OCD_down},
    {"r_line_NCD_up", &L::line_NCD_up},
    {"r_line_NCD_down", &L::line_NCD_down},
    {"r_line_totoals_cells_up", &L::line_totoals_cells_up},
    {"r_line_totoals_cells_down", &L::line_totoals_cells_down},
    {"r_line_data_cells_up", &L::line_data_cells_up},
    {"r_line_data_cells_down", &L::line_data_cells_down},
    {"r_line_drop_cells_down", &L::line_drop_cells_down},
}};

using A = dv::TAlarm_analysis;
constexpr std::array<TextRow<A>, 3> kAdslSummaryAlarms{{
    {"r_down_trans_speed_count", &A::down_trans_speed_count},
    {"r_down_noise_admit_count", &A::down_noise_admit_count},
    {"r_down_chunnel_admit_count", &A::down_chunnel_admit_count},
}};

using AdslSummaryB = dv::TLine_BERT;
// Total bits use the count form, error bits the 64-bit counter form, and the error rate three
// significant digits.
constexpr std::array<TextRow<AdslSummaryB>, 3> kBert{{
    {"r_total_bits", &AdslSummaryB::total_bits, AdslSummaryK::Count},
    {"r_error_bits", &AdslSummaryB::error_bits, AdslSummaryK::Counter},
    {"r_error_bits_rate", &AdslSummaryB::error_bits_rate, AdslSummaryK::Sci},
}};

using P = dv::TSata_analysis;
constexpr std::array<TextRow<P>, 4> kPing{{
    {"r_tx_msg", &P::tx_msg},
    {"r_respond_msg", &P::respond_msg},
    {"r_no_respond_msg", &P::no_respond_msg},
    {"r_los_msg_rate", &P::los_msg_rate, AdslSummaryK::Percent},
}};

void fillLineBasics(const qv::SqlQuery& q, dv::TLine_basic_analysis& line)
{
    // The mode is copied as stored. The channel's leading letter is mapped by LineChannelText.
    line.line_mode = StoredText(Field(q, "r_line_mode"));
    line.line_channel = LineChannelText(StoredText(Field(q, "r_line_channel")));
    // The status integer is kept, and its text is looked up under the same column name used as the
    // field.
    line.line_status_code = Int32Of(Field(q, "r_line_status"), "r_line_status");
    line.line_status = CodeText(kQV4730Table, "r_line_status", QString::number(line.line_status_code));
}

void fillToneLists(const qv::SqlQuery& q, dv::TGraph& graph)
{
    // The full lists are stored first because TakeToneValues then strips the parsed prefix in
    // place. Afterwards each text member holds only the part that was not taken.
    graph.line_SNR = StoredText(Field(q, "r_line_SNR"));
    graph.line_Hlog = StoredText(Field(q, "r_line_Hlog"));
    graph.line_Bits = StoredText(Field(q, "r_line_Bits"));
    TakeToneValues(graph.line_SNR, graph.snr_values);
    TakeToneValues(graph.line_Hlog, graph.hlog_values);
    TakeToneValues(graph.line_Bits, graph.bits_values);
}

// A tone's value; 0 for a piece that is no number a single can hold.
float toneValue(QStringView piece)
{
    bool ok = false;
    const double v = piece.trimmed().toDouble(&ok); // "." whatever the locale
    // Rejects a failed parse, NaN, infinity, and any magnitude that would overflow on the cast to
    // float; for example "1e39" gives 0.
    if (!ok || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return 0;
    return static_cast<float>(v);
}

// ---- QV4720 ---------------------------------------------------------------

using AdslSummaryR = dv::TStr_4720_result;

// An integer (kbps) or a single-precision column, in the order they are read.
struct NumberRow {
    // Exactly one of integer and single is set in each row. The load loop tests integer first.
    const char* column;
    std::int32_t AdslSummaryR::*integer;
    float AdslSummaryR::*single;
};

// The configured (s_) columns come first, then the measured (r_) ones. Integer rows are rates and
// float rows are SNR, attenuation and power.
constexpr std::array<NumberRow, 30> kQV4720Numbers{{
    {"s_up_bit_rates_down", &AdslSummaryR::up_bit_rates_down, nullptr},
    {"s_up_bit_rates_up", &AdslSummaryR::up_bit_rates_up, nullptr},
    {"s_up_max_rates_down", &AdslSummaryR::up_max_rates_down, nullptr},
    {"s_up_max_rates_up", &AdslSummaryR::up_max_rates_up, nullptr},
    {"s_up_SNR_down", nullptr, &AdslSummaryR::up_SNR_down},
    {"s_up_SNR_up", nullptr, &AdslSummaryR::up_SNR_up},
    {"s_up_line_atten_down", nullptr, &AdslSummaryR::up_line_atten_down},
    {"s_up_line_atten_up", nullptr, &AdslSummaryR::up_line_atten_up},
    {"s_up_power_down", nullptr, &AdslSummaryR::up_power_down},
    {"s_up_power_up", nullptr, &AdslSummaryR::up_power_up},
    {"s_down_bit_rates_down", &AdslSummaryR::down_bit_rates_down, nullptr},
    {"s_down_bit_rates_up", &AdslSummaryR::down_bit_rates_up, nullptr},
    {"s_down_max_rates_down", &AdslSummaryR::down_max_rates_down, nullptr},
    {"s_down_max_rates_up", &AdslSummaryR::down_max_rates_up, nullptr},
    {"s_down_SNR_down", nullptr, &AdslSummaryR::down_SNR_down},
    {"s_down_SNR_up", nullptr, &AdslSummaryR::down_SNR_up},
    {"s_down_line_atten_down", nullptr, &AdslSummaryR::down_line_atten_down},
    {"s_down_line_atten_up", nullptr, &AdslSummaryR::down_line_atten_up},
    {"s_down_power_down", nullptr, &AdslSummaryR::down_power_down},
    {"s_down_power_up", nullptr, &AdslSummaryR::down_power_up},
    {"r_up_bit_rates", &AdslSummaryR::up_bit_rates, nullptr},
    {"r_up_max_rates", &AdslSummaryR::up_max_rates, nullptr},
    {"r_up_SNR", nullptr, &AdslSummaryR::up_SNR},
    {"r_up_line_atten", nullptr, &AdslSummaryR::up_line_atten},
    {"r_up_power", nullptr, &AdslSummaryR::up_power},
    {"r_down_bit_rates", &AdslSummaryR::down_bit_rates, nullptr},
    {"r_down_max_rates", &AdslSummaryR::down_max_rates, nullptr},
    {"r_down_SNR", nullptr, &AdslSummaryR::down_SNR},
    {"r_down_line_atten", nullptr, &AdslSummaryR::down_line_atten},
    {"r_down_power", nullptr, &AdslSummaryR::down_power},
}};

// Indexed by the stored protocol code, so only 0, 1 and 2 have a text.
constexpr std::array kProtocolTexts{"PPPoE", "PPPoA", "Bridge"};

} // namespace

// Zeroes every slot, then gives each slot in turn the piece before the next ";" and removes
// everything consumed from the list. Example with five slots and "1.5;2;x;7": the slots become
// 1.5, 2, 0, 0, 0, because "x" fails and "7" has no ";". The list is left as "7". If there are
// more pieces than slots, the extra text stays in the list.
void TakeToneValues(QString& list, std::span<float> values)
{
    std::fill(values.begin(), values.end(), 0.0f);
    qsizetype pos = 0;
    for (float& value : values) {
        const qsizetype end = list.indexOf(QLatin1Char(';'), pos);
        if (end < 0)
            break; // what is left has no ";": this and the later tones stay 0
        value = toneValue(QStringView(list).mid(pos, end - pos));
        pos = end + 1;
    }
    list.remove(0, pos);
}

QString LineChannelText(const QString& stored)
{
    // The match is case-sensitive and looks only at the first character. Anything else, including
    // an empty text, is returned unchanged.
    if (stored.startsWith(QLatin1Char('I')))
        return qv::ResString(kInterleavedText);
    if (stored.startsWith(QLatin1Char('F')))
        return qv::ResString(kFastText);
    return stored;
}

void LoadQV4730Summary(const qv::SqlQuery& row)
{
    // The settings go into the record object of the same name as the settings type.
    for (const SetRow& setting : kAdslSummarySettings)
        fillSetting(row, setting, TQv4730_setinnfo);
    fillLineBasics(row, TLine_basic_analysis);
    fillTexts<AdslSummaryT>(row, TTrans_annlysis, kTransmission);
    fillTexts<L>(row, TLink_analysis, kLink);
    fillTexts<A>(row, TAlarm_analysis, kAdslSummaryAlarms);
    fillTexts<AdslSummaryB>(row, TLine_BERT, kBert);
    fillTexts<P>(row, TSata_analysis, kPing);
    fillToneLists(row, TGraph);
}

void LoadQV4720Summary(const qv::SqlQuery& row)
{
    // Fields are written in place, so a read error partway leaves the earlier fields already
    // updated.
    AdslSummaryR& r = TStr_4720_result;
    const QVariant function = Field(row, "s_function_type");
    r.function_type_code = Int32Of(function, "s_function_type");
    // As in QV4730, the function type text is looked up by the stored text, under the field
    // "S_Function_type".
    r.function_type = CodeText(kQV4720Table, "S_Function_type", StoredText(function));

    r.adsl_stand_code = Int32Of(Field(row, "r_adsl_stand"), "r_adsl_stand");
    // The measured standard uses the vocabulary of the configured one.
    r.adsl_stand = CodeText(kQV4720Table, "s_adsl_stand", QString::number(r.adsl_stand_code));

    r.protocol_type_code = Int32Of(Field(row, "s_protocol_type"), "s_protocol_type");
    // A code outside 0..2, negative or too large, leaves the text empty but keeps the integer.
    const bool known = r.protocol_type_code >= 0 && r.protocol_type_code < std::ssize(kProtocolTexts);
    r.protocol_type = known ? QString::fromLatin1(kProtocolTexts[r.protocol_type_code]) : QString();

    for (const NumberRow& n : kQV4720Numbers) {
        const QVariant v = Field(row, n.column);
        // Integer rows go through Int32Of and float rows through SingleOf, each given the column
        // name.
        if (n.integer)
            r.*n.integer = Int32Of(v, n.column);
        else
            r.*n.single = SingleOf(v, n.column);
    }
}

TRecordLoader QV4730RecordLoader()
{
    // Only the summary member is set, so the loader's other members keep their defaults.
    TRecordLoader loader;
    loader.summary = &LoadQV4730Summary;
    return loader;
}

TRecordLoader QV4720RecordLoader()
{
    TRecordLoader loader;
    loader.summary = &LoadQV4720Summary;
    return loader;
}
