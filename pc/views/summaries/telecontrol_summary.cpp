/*
 * Fills the telecontrol settings and results of a Detail_QV4750_Struct row into the global display
 * records TSetInfo, TBasicAnalyse, TWanrnSecond, TG821Analyse, TBaoWeng, TDianPing and
 * IEC104_Struct. The settings come from a table of rows whose kind picks a branch of
 * tcSummaryFillSetting. The table's order matters, because later kinds read TSetInfo fields filled
 * by earlier rows. The results come from one table per record, formatted by tcSummaryResultText.
 * The command template, the level with its voltage and the delays each need their own code. A
 * column that cannot be converted throws TRecordFieldError, and fields already written stay
 * written.
 */
#include "telecontrol_summary.h"

#include "DataFunc.h"
#include "IPEdit.h"
#include "PageFunc.h"
#include "pascal_format.h"
#include "record_columns.h"
#include "sql_query.h"
#include "summary_fields.h"
#include "u_display_records.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace {

using record_columns::Value;

constexpr const char* kTcSummaryTable = "Detail_QV4750_Struct";
// The telecontrol vocabulary has Chinese texts only: this key whatever the language.
constexpr const char* kCodeKey = "simple_chinese";

// The FSK error test and the data channel test on an FSK interface (stored 0).
constexpr int kFskInterfaceFunctions[] = {3, 4};
// The QV4755 and QV4760 measure the line voltage beside the level.
constexpr int kVoltageModels[] = {21, 22, 37};
// All three delays at this value: no answer came.
constexpr std::int64_t kNoAnswerDelay = 65535;

QString trimmedText(const QVariant& v)
{
    // record_columns::Text prints a real in its shortest form of up to 15 digits before the trim,
    // so a stored 3.0 becomes "3", not "3.0".
    return record_columns::Text(v).trimmed();
}

QString tcSummaryCodeText(const char* fieldName, const QString& value)
{
    // Always uses kCodeKey, never the current language's key, so descriptions come from the one
    // language the vocabulary holds.
    return summary::CodeText(kTcSummaryTable, fieldName, value, QString::fromLatin1(kCodeKey));
}

template <std::size_t N> bool contains(const int (&values)[N], std::int64_t v)
{
    // Each int is widened to int64 for the comparison, so a code outside the int range simply
    // matches nothing.
    for (int x : values)
        if (x == v)
            return true;
    return false;
}

// ---- Settings -------------------------------------------------------------

enum class TcSummarySetKind {
    Stored,       // trimmed text
    Code,         // code text (Field_Name = the column)
    CodeWithCode, // code text beside the integer (32- or 64-bit)
    Interface,    // "FSK" for the FSK functions' interface 0, else code text
    FskStandard,  // the standard's name from the stored baud row and code
    FskParameter, // a DianL_Stand_Parm column of the baud and standard texts
    StartBit,     // always "1"
    WithSuffix,   // trimmed text and a unit
    Command,      // the simulation command of the protocol row
};

using S = dv::TSetInfo;

struct TcSummarySetRow {
    // Every other kind needs a column; only StartBit reads none.
    const char* column; // the parameter's column for FskParameter; null for StartBit
    TcSummarySetKind kind;
    QString S::*text;
    // Only CodeWithCode and Command rows use these pointers. For CodeWithCode, code64 wins when it
    // is set; otherwise code32 must be set, as for transmit_mode.
    std::int32_t S::*code32 = nullptr;
    std::int64_t S::*code64 = nullptr;
    // Appended only by the WithSuffix kind.
    const char* suffix = "";
};

// In the order they are filled: the FSK standard needs the interface text,
// the frequencies the baud and standard texts, the command its protocol row.
const std::array<TcSummarySetRow, 30> kTcSummarySettings{{
    {"S_Function_type", TcSummarySetKind::CodeWithCode, &S::function_type, nullptr, &S::function_type_code},
    {"s_test_time_type", TcSummarySetKind::Code, &S::test_time_type},
    {"S_Interface_type", TcSummarySetKind::Interface, &S::Interface_type},
    {"S_Sync_Async_Mode", TcSummarySetKind::Code, &S::sync_async_mode},
    {"S_Pattern", TcSummarySetKind::Code, &S::pattern},
    {"S_Polarity", TcSummarySetKind::Code, &S::polarity},
    {"c_PBRS_Stand", TcSummarySetKind::Stored, &S::PBRS_Stand},
    {"S_Insert_Error_Mode", TcSummarySetKind::Code, &S::insert_error_mode},
    {"S_Insert_Error_Rate", TcSummarySetKind::Code, &S::insert_error_rate},
    {"S_Fsk_Stand", TcSummarySetKind::FskStandard, &S::Fsk_Stand},
    {"S_Baud", TcSummarySetKind::Code, &S::Baud},
    {"r_center_frq", TcSummarySetKind::FskParameter, &S::center_frq},
    {"r_tiaozp_frq", TcSummarySetKind::FskParameter, &S::tiaozp_frq},
    {nullptr, TcSummarySetKind::StartBit, &S::pkt_start_bit},
    {"S_Pkt_Parity", TcSummarySetKind::Code, &S::pkt_parity},
    {"S_Level", TcSummarySetKind::WithSuffix, &S::Level, nullptr, nullptr, "dBm"},
    {"S_Pkt_stop_Bit", TcSummarySetKind::Code, &S::pkt_stop_bit},
    {"S_Pkt_Data_Len", TcSummarySetKind::Code, &S::pkt_data_len},
    {"s_msg_byte_logic", TcSummarySetKind::Code, &S::msg_byte_logic},
    {"s_msg_rule_type", TcSummarySetKind::CodeWithCode, &S::msg_rule_type, nullptr, &S::msg_rule_type_code},
    {"s_soruce_address", TcSummarySetKind::Stored, &S::soruce_address},
    {"s_aim_address", TcSummarySetKind::Stored, &S::aim_address},
    {"s_equipment_addr_h", TcSummarySetKind::Stored, &S::equipment_addr_h},
    {"s_equipment_addr_l", TcSummarySetKind::Stored, &S::equipment_addr_l},
    {"s_msg_data_logic", TcSummarySetKind::Code, &S::msg_data_logic},
    {"s_emulational_type", TcSummarySetKind::Code, &S::emulational_type},
    {"s_transmit_mode", TcSummarySetKind::CodeWithCode, &S::transmit_mode, &S::transmit_mode_code},
    {"s_transmit_command", TcSummarySetKind::Command, &S::transmit_command, &S::transmit_command_code},
    {"s_transmit_space", TcSummarySetKind::WithSuffix, &S::transmit_space, nullptr, nullptr, "ms"},
    {"s_msg_data_logic_t", TcSummarySetKind::Code, &S::msg_data_logic_t},
}};

void tcSummaryFillSetting(const qv::SqlQuery& q, const TcSummarySetRow& row)
{
    dv::TSetInfo& s = TSetInfo;
    QString& text = s.*row.text;
    switch (row.kind) {
    case TcSummarySetKind::Stored:
        text = trimmedText(Value(q, row.column));
        return;
    case TcSummarySetKind::Code:
        text = tcSummaryCodeText(row.column, trimmedText(Value(q, row.column)));
        return;
    case TcSummarySetKind::CodeWithCode: {
        const QVariant v = Value(q, row.column);
        // The function type is kept as 64 bits and the others as 32 bits, so a value past the
        // 32-bit range throws only for the 32-bit fields.
        if (row.code64)
            s.*row.code64 = record_columns::Integer(v, row.column);
        else
            s.*row.code32 = record_columns::Int32(v, row.column);
        // The integer is only stored; the Code_Def lookup uses the trimmed text, which for a real
        // 3.0 is "3".
        text = tcSummaryCodeText(row.column, trimmedText(v));
        return;
    }
    case TcSummarySetKind::Interface: {
        const QVariant v = Value(q, row.column);
        // Relies on the first table row having filled function_type_code. For example, function 3
        // with interface 0 gives "FSK", function 3 with interface 1 gives the code text, and
        // function 5 with interface 0 gives the code text.
        const bool fsk = contains(kFskInterfaceFunctions, s.function_type_code) &&
                         record_columns::Integer(v, row.column) == 0;
        text = fsk ? QStringLiteral("FSK") : tcSummaryCodeText(row.column, trimmedText(v));
        return;
    }
    case TcSummarySetKind::FskStandard: {
        const QString standard = trimmedText(Value(q, row.column));
        // Reads the raw S_Baud column, because the Baud row comes later in the table and
        // TSetInfo.Baud is not yet filled for this record.
        const QString baud = trimmedText(Value(q, "S_Baud"));
        // The interface text comes from the earlier Interface row, so it may be the literal "FSK";
        // a function code outside the int range passes -1.
        text = FskStandardName(record_columns::LookupIndex(s.function_type_code), s.Interface_type, baud,
                               standard);
        return;
    }
    case TcSummarySetKind::FskParameter:
        // Reads nothing from the row: it looks up the parameter column by the Baud code text and
        // the standard name, both filled earlier in the table.
        text = GetDataFunc().GetFskStandParm(s.Baud, s.Fsk_Stand, QString::fromLatin1(row.column));
        return;
    case TcSummarySetKind::StartBit:
        text = QStringLiteral("1");
        return;
    case TcSummarySetKind::WithSuffix:
        // A blank stored level still yields the bare unit, such as "dBm"; "-10" gives "-10dBm".
        text = trimmedText(Value(q, row.column)) + QString::fromLatin1(row.suffix);
        return;
    case TcSummarySetKind::Command: {
        const std::int32_t command = record_columns::Int32(Value(q, row.column), row.column);
        // The command's integer is kept beside its text; the text depends on the rule type code
        // filled by the earlier s_msg_rule_type row.
        s.*row.code32 = command;
        text =
            TSpecialValue::SimulationCommandText(command, record_columns::LookupIndex(s.msg_rule_type_code));
        return;
    }
    }
}

// ---- Results --------------------------------------------------------------

enum class TcSummaryResultKind {
    Stored,   // trimmed text
    Count,    // error count: digits, or the exponent form
    Ratio,    // "%10.4e", "0" and "100%" for 0 and 1
    Percent,  // the ratio as a percentage, three decimals
    Integer,  // decimal text of the whole number
    Address,  // dotted IPv4 text
    LossRate, // the ratio times 100, "%.3f%%"
};

template <class R> struct TcSummaryResultRow {
    const char* column;
    QString R::*field;
    TcSummaryResultKind kind;
    const char* suffix = "";
};

QString tcSummaryResultText(const qv::SqlQuery& q, const char* column, TcSummaryResultKind kind)
{
    const QVariant v = Value(q, column);
    switch (kind) {
    case TcSummaryResultKind::Stored:
        return trimmedText(v);
    case TcSummaryResultKind::Count:
        // No count stored, no text.
        if (trimmedText(v).isEmpty())
            return {};
        return TFormatDouble::CountText(QVariant(static_cast<qlonglong>(record_columns::Integer(v, column))));
    case TcSummaryResultKind::Ratio:
        // The formatter gets the trimmed text, not a converted number, so these columns are never
        // checked here and cannot throw.
        return TFormatDouble::RatioText(trimmedText(v), QStringLiteral("%10.4e"));
    case TcSummaryResultKind::Percent:
        return TFormatDouble::PercentText(trimmedText(v));
    case TcSummaryResultKind::Integer:
        return QString::number(record_columns::Integer(v, column));
    case TcSummaryResultKind::Address: {
        // Stored as the signed 32-bit value of the address, high octet first.
        const std::int64_t n = record_columns::Integer(v, column);
        // The range covers both the signed and the unsigned form of an address. The cast wraps
        // negatives, so -1062731775 becomes 3232235521 (0xC0A80001), the same bits read unsigned.
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max())
            throw TRecordFieldError(QString::fromLatin1(column));
        return TIPEdit::IPToText(static_cast<std::uint32_t>(n));
    }
    case TcSummaryResultKind::LossRate:
        // The ratio is multiplied by 100: 0.0125 gives "1.250%", and a null column gives "0.000%".
        return PascalFormat(QStringLiteral("%.3f%%"), {record_columns::Number(v, column) * 100});
    }
    return {};
}

template <class R>
void tcSummaryFillResults(const qv::SqlQuery& q, R& record, std::span<const TcSummaryResultRow<R>> rows)
{
    // The suffix is appended even when the text is empty, so a blank ping length shows " bytes";
    // 64 gives "64 bytes".
    for (const TcSummaryResultRow<R>& row : rows)
        record.*row.field = tcSummaryResultText(q, row.column, row.kind) + QString::fromLatin1(row.suffix);
}

using K = TcSummaryResultKind;

using B = dv::TBasicAnalyse;
// The error count, the average error rate, and the error-free seconds with their percentage.
const std::array<TcSummaryResultRow<B>, 4> kTcSummaryBasic{{
    {"R_Total_errors", &B::Total_errors, K::Count},
    {"r_avg_error_rate", &B::avg_error_rate, K::Ratio},
    {"R_Efs", &B::Efs, K::Stored},
    {"R_Bai_Efs", &B::Bai_Efs, K::Percent},
}};

using W = dv::TWanrnSecond;
const std::array<TcSummaryResultRow<W>, 2> kTcSummaryAlarmSeconds{{
    {"R_Signal_Loss", &W::signal_loss, K::Stored},
    {"R_Pattern_Loss", &W::pattern_loss, K::Stored},
}};

using G = dv::TG821Analyse;
// The four G.821 counts keep their stored text, and their four rates are shown as percentages.
const std::array<TcSummaryResultRow<G>, 8> kTcSummaryG821{{
    {"R_Ses", &G::Ses, K::Stored},
    {"R_Es", &G::Es, K::Stored},
    {"R_Dm", &G::Dm, K::Stored},
    {"R_Unava", &G::Unava, K::Stored},
    {"R_Ses_Rate", &G::Ses_Rate, K::Percent},
    {"R_Es_Rate", &G::Es_Rate, K::Percent},
    {"r_dm_rate", &G::dm_rate, K::Percent},
    {"R_Unava_Rate", &G::Unava_Rate, K::Percent},
}};

using TcSummaryM = dv::TBaoWeng;
const std::array<TcSummaryResultRow<TcSummaryM>, 7> kMessages{{
    {"r_total_r_msgs", &TcSummaryM::total_r_msgs, K::Stored},
    {"r_error_msgs", &TcSummaryM::error_msgs, K::Stored},
    {"r_msg_error_rate", &TcSummaryM::msg_error_rate, K::Percent},
    {"r_msg_lost_rate", &TcSummaryM::msg_lost_rate, K::Percent},
    {"r_invalid_mags", &TcSummaryM::invalid_mags, K::Stored},
    {"r_lost_msgs", &TcSummaryM::lost_msgs, K::Stored},
    {"r_msg_data", &TcSummaryM::msg_data, K::Stored},
}};

using N = dv::IEC104_Struct;
// The six addresses must fit in 32 bits, or the load stops; the counts must be whole numbers.
const std::array<TcSummaryResultRow<N>, 10> kNetwork{{
    {"s_OwerIP", &N::OwerIP, K::Address},
    {"s_MaskIP", &N::MaskIP, K::Address},
    {"s_GatewayIP", &N::GatewayIP, K::Address},
    {"s_HomesiteIP", &N::HomesiteIP, K::Address},
    {"s_FollowsiteIP", &N::FollowsiteIP, K::Address},
    {"s_PingIP", &N::PingIP, K::Address},
    {"r_SendCount", &N::SendCount, K::Integer},
    {"r_RecCount", &N::RecCount, K::Integer},
    {"r_loss_msg_rate", &N::loss_msg_rate, K::LossRate},
    {"s_ping_packet_len", &N::ping_packet_len, K::Integer, " bytes"},
}};

// The simulation's command template: its length is stored in bytes, the
// text holds two hex digits a byte.
void fillTemplate(const qv::SqlQuery& q)
{
    dv::TBaoWeng& m = TBaoWeng;
    // The stored length counts bytes, and each byte is two hex characters: a length of 4 keeps the
    // first 8 characters of the text.
    m.msg_data_tmplen = record_columns::Integer(Value(q, "s_msg_data_tmplen"), "s_msg_data_tmplen") * 2;
    const QString text = trimmedText(Value(q, "s_msg_data_con"));
    // A length of zero or less leaves the text empty whatever the row stores, and a text shorter
    // than the length is kept whole.
    m.msg_data_con = m.msg_data_tmplen > 0 ? text.left(static_cast<qsizetype>(m.msg_data_tmplen)) : QString();
}

// "5.5dBm", with the line voltage "(12.000V)" on the models that measure it.
// The ratio rule would turn exactly 1 into "100%": a level is no ratio.
void tcSummaryFillLevel(const qv::SqlQuery& q)
{
    const QString level = trimmedText(Value(q, "R_Level"));
    // When the level reads as exactly 1 it is printed directly, as "1.0" after the trim; every
    // other value goes through RatioText with "%4.1f", so "5.5" gives "5.5".
    QString text = TFormatDouble::NumberValue(level) == 1
                       ? PascalFormat(QStringLiteral("%4.1f"), {1.0}).trimmed()
                       : TFormatDouble::RatioText(level, QStringLiteral("%4.1f"));
    text += QStringLiteral("dBm");
    // The machine type comes from the global TPublicInfo, not from this row; r_voltag is read only
    // for these models, so other models' rows need no such column.
    if (contains(kVoltageModels, TPublicInfo.machine_type))
        text += PascalFormat(QStringLiteral("(%.3fV)"),
                             {record_columns::Number(Value(q, "r_voltag"), "r_voltag")});
    TDianPing.Level = text;
}

void fillDelays(const qv::SqlQuery& q)
{
    static constexpr std::array<std::pair<const char*, QString N::*>, 3> kDelays{{
        {"r_max_delay", &N::max_delay},
        {"r_min_delay", &N::min_delay},
        {"r_avg_delay", &N::avg_delay},
    }};
    // All three delays are read before any text is written, because the no-answer test needs all
    // three. 65535 for each gives "****" three times, while 65535, 10 and 20 give "65535 ms", "10
    // ms" and "20 ms".
    std::array<std::int64_t, 3> delays{};
    for (std::size_t i = 0; i < kDelays.size(); ++i)
        delays[i] = record_columns::Integer(Value(q, kDelays[i].first), kDelays[i].first);
    const bool noAnswer =
        delays[0] == kNoAnswerDelay && delays[1] == kNoAnswerDelay && delays[2] == kNoAnswerDelay;
    for (std::size_t i = 0; i < kDelays.size(); ++i)
        IEC104_Struct.*kDelays[i].second =
            noAnswer ? QStringLiteral("****") : QString::number(delays[i]) + QStringLiteral(" ms");
}

} // namespace

void LoadTelecontrolSummary(const qv::SqlQuery& row)
{
    // The settings go first, in table order, because their rows depend on one another; the results
    // depend on no setting.
    for (const TcSummarySetRow& setting : kTcSummarySettings)
        tcSummaryFillSetting(row, setting);
    tcSummaryFillResults<B>(row, TBasicAnalyse, kTcSummaryBasic);
    tcSummaryFillResults<W>(row, TWanrnSecond, kTcSummaryAlarmSeconds);
    tcSummaryFillResults<G>(row, TG821Analyse, kTcSummaryG821);
    tcSummaryFillResults<TcSummaryM>(row, TBaoWeng, kMessages);
    // Runs after the message table, and writes template fields of the same TBaoWeng record.
    fillTemplate(row);
    tcSummaryFillLevel(row);
    tcSummaryFillResults<N>(row, IEC104_Struct, kNetwork);
    fillDelays(row);
}

TRecordLoader TelecontrolRecordLoader()
{
    TRecordLoader loader;
    // Only summary is set; every other member of the loader keeps its default.
    loader.summary = &LoadTelecontrolSummary;
    return loader;
}
