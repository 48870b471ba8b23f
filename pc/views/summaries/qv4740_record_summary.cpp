/*
 * Fills the global TStr_4740_result and TStr_4740A_result from one detail row. Constant tables
 * pair each column with a member of the result record, and generic readers walk them. DecimalRow
 * entries become decimal text through IntegerOf, and ValueRow entries go through ReadValues, where
 * the member's type picks the ReadValue overload. Coded columns keep their integer and get their
 * Code_Def text from the QV4740 vocabulary. The record is cleared first; the measurements are read
 * only for a trained line, while thresholds, checks and graph texts are always read. The two
 * loader functions wrap the loads into TRecordLoader values that set only summary.
 */
#include "qv4740_record_summary.h"

#include "sql_query.h"
#include "summary_fields.h"
#include "u_display_records.h"

#include <array>

namespace {

using namespace summary;

// The QV4740A's function names live in the QV4740's vocabulary.
constexpr const char* kQV4740Table = "Detail_QV4740_Struct";

using Qv4740SummaryR = dv::TStr_4740_result;
// The member type T chooses the conversion and its range: int32 goes through Int32Of, float
// through SingleOf (finite and within float range) and uint8 through ByteOf (0 to 255); anything
// else throws TRecordFieldError naming the column.
template <class T> using Qv4740SummaryRow = ValueRow<Qv4740SummaryR, T>;

// Limit-flag texts and error counters: the integer as decimal text.
struct DecimalRow {
    const char* column;
    // A QString member, because these values are shown as text: a stored 3 or a real 3.0 both
    // become "3", a real 2.5 throws, and a null column becomes "0", never empty.
    QString Qv4740SummaryR::*field;
};

constexpr std::array<DecimalRow, 10> kLimitFlags{{
    {"r_snr_up_err", &Qv4740SummaryR::snr_up_err},
    {"r_pwr_up_err", &Qv4740SummaryR::pwr_up_err},
    {"r_attn_up_err", &Qv4740SummaryR::attn_up_err},
    {"r_rate_up_err", &Qv4740SummaryR::rate_up_err},
    {"r_max_up_err", &Qv4740SummaryR::max_up_err},
    {"r_snr_down_err", &Qv4740SummaryR::snr_down_err},
    {"r_pwr_down_err", &Qv4740SummaryR::pwr_down_err},
    {"r_attn_down_err", &Qv4740SummaryR::attn_down_err},
    {"r_rate_down_err", &Qv4740SummaryR::rate_down_err},
    {"r_max_down_err", &Qv4740SummaryR::max_down_err},
}};

// A stored rate outside the 32-bit range, such as 3000000000, stops the load instead of wrapping.
constexpr std::array<Qv4740SummaryRow<std::int32_t>, 4> kRates{{
    {"r_rate_up", &Qv4740SummaryR::rate_up},
    {"r_rate_down", &Qv4740SummaryR::rate_down},
    {"r_max_up", &Qv4740SummaryR::max_up},
    {"r_max_down", &Qv4740SummaryR::max_down},
}};

constexpr std::array<Qv4740SummaryRow<float>, 8> kLineValues{{
    {"r_snr_up", &Qv4740SummaryR::snr_up},
    {"r_snr_down", &Qv4740SummaryR::snr_down},
    {"r_attn_up", &Qv4740SummaryR::attn_up},
    {"r_attn_down", &Qv4740SummaryR::attn_down},
    {"r_pwr_up", &Qv4740SummaryR::pwr_up},
    {"r_pwr_down", &Qv4740SummaryR::pwr_down},
    {"r_capacity_up", &Qv4740SummaryR::capacity_up},
    {"r_capacity_down", &Qv4740SummaryR::capacity_down},
}};

// Each counter becomes decimal text through readDecimals, so a blank counter shows "0".
constexpr std::array<DecimalRow, 22> kCounters{{
    {"r_sef_local", &Qv4740SummaryR::sef_local},
    {"r_sef_remote", &Qv4740SummaryR::sef_remote},
    {"r_los_local", &Qv4740SummaryR::los_local},
    {"r_los_remote", &Qv4740SummaryR::los_remote},
    {"r_fec_intl_local", &Qv4740SummaryR::fec_intl_local},
    {"r_fec_intl_remote", &Qv4740SummaryR::fec_intl_remote},
    {"r_fec_fast_local", &Qv4740SummaryR::fec_fast_local},
    {"r_fec_fast_remote", &Qv4740SummaryR::fec_fast_remote},
    {"r_crc_intl_local", &Qv4740SummaryR::crc_intl_local},
    {"r_crc_intl_remote", &Qv4740SummaryR::crc_intl_remote},
    {"r_crc_fast_local", &Qv4740SummaryR::crc_fast_local},
    {"r_crc_fast_remote", &Qv4740SummaryR::crc_fast_remote},
    {"r_ncd_intl_local", &Qv4740SummaryR::ncd_intl_local},
    {"r_ncd_intl_remote", &Qv4740SummaryR::ncd_intl_remote},
    {"r_ncd_fast_local", &Qv4740SummaryR::ncd_fast_local},
    {"r_ncd_fast_remote", &Qv4740SummaryR::ncd_fast_remote},
    {"r_hec_intl_local", &Qv4740SummaryR::hec_intl_local},
    {"r_hec_intl_remote", &Qv4740SummaryR::hec_intl_remote},
    {"r_hec_fast_local", &Qv4740SummaryR::hec_fast_local},
    {"r_hec_fast_remote", &Qv4740SummaryR::hec_fast_remote},
    {"r_ocd_intl_local", &Qv4740SummaryR::ocd_intl_local},
    {"r_ocd_fast_local", &Qv4740SummaryR::ocd_fast_local},
}};

// The "s_" threshold columns are read whatever the link state, so the window can show limits for a
// line that never trained.
constexpr std::array<Qv4740SummaryRow<float>, 12> kLimits{{
    {"s_snr_up_min", &Qv4740SummaryR::snr_up_min},
    {"s_snr_up_max", &Qv4740SummaryR::snr_up_max},
    {"s_snr_down_min", &Qv4740SummaryR::snr_down_min},
    {"s_snr_down_max", &Qv4740SummaryR::snr_down_max},
    {"s_attn_up_min", &Qv4740SummaryR::attn_up_min},
    {"s_attn_up_max", &Qv4740SummaryR::attn_up_max},
    {"s_attn_down_min", &Qv4740SummaryR::attn_down_min},
    {"s_attn_down_max", &Qv4740SummaryR::attn_down_max},
    {"s_pwr_up_min", &Qv4740SummaryR::pwr_up_min},
    {"s_pwr_up_max", &Qv4740SummaryR::pwr_up_max},
    {"s_pwr_down_min", &Qv4740SummaryR::pwr_down_min},
    {"s_pwr_down_max", &Qv4740SummaryR::pwr_down_max},
}};

constexpr std::array<Qv4740SummaryRow<std::int32_t>, 8> kRateLimits{{
    {"s_rate_up_min", &Qv4740SummaryR::rate_up_min},
    {"s_rate_up_max", &Qv4740SummaryR::rate_up_max},
    {"s_rate_down_min", &Qv4740SummaryR::rate_down_min},
    {"s_rate_down_max", &Qv4740SummaryR::rate_down_max},
    {"s_maxrate_up_min", &Qv4740SummaryR::maxrate_up_min},
    {"s_maxrate_up_max", &Qv4740SummaryR::maxrate_up_max},
    {"s_maxrate_down_min", &Qv4740SummaryR::maxrate_down_min},
    {"s_maxrate_down_max", &Qv4740SummaryR::maxrate_down_max},
}};

// Each check flag must be a whole number from 0 to 255; a stored 256 or -1 throws.
constexpr std::array<Qv4740SummaryRow<std::uint8_t>, 10> kChecks{{
    {"s_snr_up_check", &Qv4740SummaryR::snr_up_check},
    {"s_snr_down_check", &Qv4740SummaryR::snr_down_check},
    {"s_pwr_up_check", &Qv4740SummaryR::pwr_up_check},
    {"s_pwr_down_check", &Qv4740SummaryR::pwr_down_check},
    {"s_attn_up_check", &Qv4740SummaryR::attn_up_check},
    {"s_attn_down_check", &Qv4740SummaryR::attn_down_check},
    {"s_rate_up_check", &Qv4740SummaryR::rate_up_check},
    {"s_rate_down_check", &Qv4740SummaryR::rate_down_check},
    {"s_max_up_check", &Qv4740SummaryR::max_up_check},
    {"s_max_down_check", &Qv4740SummaryR::max_down_check},
}};

void readDecimals(const qv::SqlQuery& q, Qv4740SummaryR& r, std::span<const DecimalRow> rows)
{
    // IntegerOf turns null or blank into 0 and refuses a fractional real, so each entry is either
    // a whole decimal text or an exception.
    for (const DecimalRow& row : rows)
        r.*row.field = QString::number(IntegerOf(Field(q, row.column), row.column));
}

// The integer of a coded column and its Code_Def text.
template <class T> QString readCode(const qv::SqlQuery& q, const char* column, const char* fieldName, T& code)
{
    // The ReadValue overload for T stores the converted integer into code. Looking up its decimal
    // text rather than the raw text makes a stored " 3", "03" or 3.0 all look up "3"; a code
    // without a Code_Def row shows as that number.
    ReadValue(Field(q, column), column, code);
    return CodeText(kQV4740Table, fieldName, QString::number(code));
}

// The function code and its name; the name is looked up by the stored text.
void readFunction(const qv::SqlQuery& q, std::int32_t& code, QString& text)
{
    // The column is read once and used twice: as a 32-bit code, and as its trimmed stored text for
    // the lookup. Unlike readCode, the stored text is not normalised through the number, so the
    // key is exactly what the row holds.
    const QVariant v = Field(q, "s_function_type");
    code = Int32Of(v, "s_function_type");
    text = CodeText(kQV4740Table, "S_Function_type", StoredText(v));
}

} // namespace

void LoadQV4740Summary(const qv::SqlQuery& row)
{
    // Every write in this function goes to the global record that the window and the report read.
    Qv4740SummaryR& r = TStr_4740_result;
    // Nothing of an earlier record may stand for a measurement this line never made.
    dv::ClearRecord(r);
    readFunction(row, r.function_type_code, r.function_type);
    // Both the setting and the result standard are named through the same Code_Def field,
    // "s_adsl_stand", although they come from different columns.
    r.adsl_stand = readCode(row, "s_Line_stand_int", "s_adsl_stand", r.Line_stand_int);
    r.result_adsl_stand = readCode(row, "r_Line_stand_int", "s_adsl_stand", r.result_stand_int);
    // The link state must be read before the branch below, because it decides whether the
    // measurement columns are read at all.
    r.line_status = readCode(row, "r_line_link_state", "r_line_status", r.line_link_state);
    ReadValue(Field(row, "r_test_channels"), "r_test_channels", r.test_channels);

    // With link state 0 the flags, rates, line values and counters keep what ClearRecord left, and
    // their columns are not read, so a missing one does not stop the load.
    if (r.line_link_state != 0) {
        readDecimals(row, r, kLimitFlags);
        ReadValues<Qv4740SummaryR, std::int32_t>(row, r, kRates);
        ReadValues<Qv4740SummaryR, float>(row, r, kLineValues);
        readDecimals(row, r, kCounters);
    }

    ReadValues<Qv4740SummaryR, float>(row, r, kLimits);
    ReadValues<Qv4740SummaryR, std::int32_t>(row, r, kRateLimits);
    ReadValues<Qv4740SummaryR, std::uint8_t>(row, r, kChecks);
    // Taken as text without trimming or conversion, so the per-tone lists reach the graphs as
    // stored.
    r.graph_snr = Field(row, "r_graph_snr").toString();
    r.graph_bit = Field(row, "r_graph_bit").toString();
}

void LoadQV4740ASummary(const qv::SqlQuery& row)
{
    dv::TStr_4740A_result& r = TStr_4740A_result;
    dv::ClearRecord(r);
    // A longer blob is cut at the block's size, a shorter one leaves zeros.
    dv::CopyBlob(r.result_block, Field(row, "r_result").toByteArray());
    readFunction(row, r.function_type_code, r.function_type);
}

TRecordLoader QV4740RecordLoader()
{
    // Only summary is set; every other member of the loader keeps its default.
    TRecordLoader loader;
    loader.summary = &LoadQV4740Summary;
    return loader;
}

TRecordLoader QV4740ARecordLoader()
{
    TRecordLoader loader;
    loader.summary = &LoadQV4740ASummary;
    return loader;
}
