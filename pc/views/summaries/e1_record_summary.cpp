/*
 * Fills the E1 part of the current-record view from a "Detail_QV4830_Struct" row, turning stored
 * columns into display texts and numbers. LoadE1Summary handles a one-row record: it walks the
 * settings table into TSetInfo in order, then the result tables into the basic, G.821, G.826,
 * M.2100, alarm-second, signal, event, pulse and level structures. For a two-channel record,
 * LoadE1ChannelRecord reads the channel settings only for mode "11", then LoadE1ChannelResult
 * writes into MainResult ("11") or SlaveResult ("10"). Several settings read fields set by earlier
 * rows, so table order matters. A failed conversion throws TRecordFieldError naming the column,
 * and fields already written keep their new values.
 */
#include "e1_record_summary.h"

#include "DataFunc.h"
#include "PageFunc.h"
#include "pascal_format.h"
#include "picture_folder.h"
#include "sql_query.h"
#include "summary_fields.h"
#include "u_dataview.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>

namespace {

// Passed to summary::CodeText so that each code text is looked up in this table's vocabulary.
constexpr const char* kE1SummaryTable = "Detail_QV4830_Struct";

// The analysers that store a 32-bit pattern, jitter settings and a line-rate
// deviation to be shown as a whole number.
bool isNewAnalyser(int machineType)
{
    // Only these five codes count; any other code takes the older formats: no 32-bit pattern, no
    // jitter settings, and the deviation shown as stored.
    switch (machineType) {
    case 34:
    case 35:
    case 39:
    case 40:
    case 41:
        return true;
    default:
        return false;
    }
}

// The models whose records carry an idle word.
bool hasIdleWord(const QString& model)
{
    // The match is exact and case-sensitive against each of the eight names in turn.
    static constexpr std::array kModels{"QV4830", "MK5830", "QV4815", "MK5815",
                                        "QV7710", "QV4870", "QV4810", "QV7730"};
    for (const char* name : kModels)
        if (model == QLatin1String(name))
            return true;
    return false;
}

// The function text equals the name of the code in the current language; a
// name the language lacks never matches.
bool e1SummaryIsFunction(const QString& text, int code)
{
    // The name depends on the current language, so the same stored text can match in one language
    // and not in another.
    const QString name = TSpecialValue::E1FunctionName(code);
    return !name.isEmpty() && text == name;
}

QVariant raw(const qv::SqlQuery& q, const char* column)
{
    return RecordField(q, QString::fromLatin1(column));
}

QString storedText(const QVariant& v)
{
    return v.toString().trimmed();
}

QString stored(const qv::SqlQuery& q, const char* column)
{
    return storedText(raw(q, column));
}

// The value as a whole number: a null or blank value is 0; anything else
// that is not an integer stops the load.
std::int64_t integerOf(const QVariant& v, const char* column)
{
    // Null gives 0. Double and Float values must be finite, whole and under 9.2e18 in size, which
    // keeps the cast inside int64: 3.0 gives 3, while 3.5 or NaN throws. Every other type goes
    // through its trimmed text: "" gives 0, " 42 " gives 42, and "4.0" throws because toLongLong
    // takes no decimals.
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return static_cast<std::int64_t>(d);
        throw TRecordFieldError(QString::fromLatin1(column));
    }
    const QString text = storedText(v);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok)
        throw TRecordFieldError(QString::fromLatin1(column));
    return n;
}

std::int32_t int32Of(const QVariant& v, const char* column)
{
    const std::int64_t n = integerOf(v, column);
    // Out-of-range values stop the load rather than wrapping: 3000000000 throws.
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        throw TRecordFieldError(QString::fromLatin1(column));
    return static_cast<std::int32_t>(n);
}

// A number that must be one: a text that is not stops the load.
double numberOf(const QVariant& v, const char* column)
{
    // Unlike integerOf there is no type check; a null value has empty text and so gives 0. Text
    // that does not parse, or parses to infinity or NaN, throws.
    const QString text = storedText(v);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw TRecordFieldError(QString::fromLatin1(column));
    return d;
}

QString codeText(const char* fieldName, const QString& value)
{
    return summary::CodeText(kE1SummaryTable, fieldName, value);
}

// Shortest general form, 15 significant digits.
QString generalText(double v)
{
    // For example, 1234 / 100 gives "12.34". The 15 digits hide binary noise such as 245 * 0.01 =
    // 2.4500000000000002, which prints as "2.45".
    return PascalFormat(QStringLiteral("%.15g"), {v});
}

// Stored hundredths as a number with two decimals.
QString scaledText(const QString& text)
{
    // Stored "1234" becomes 12.34 and "5" becomes 0.05. Going through generalText first drops
    // floating noise before Fixed2Text formats the value.
    return TFormatDouble::Fixed2Text(generalText(TFormatDouble::NumberValue(text) / 100));
}

// A one-character number gets a leading "0".
QString padded(const QString& text)
{
    // "5" gives "05"; "" and "12" are returned unchanged.
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

QString noneText()
{
    // Code 1 with an empty text asks NoneIfOne for the text it gives code 1, the same one
    // ClockOffset shows for a clock type of 1.
    return TSpecialValue::NoneIfOne(QString(), 1);
}

// ---- Settings -------------------------------------------------------------

enum class E1SummarySetKind {
    // Each kind selects one branch of e1SummaryFillSetting; Stored keeps the trimmed column text.
    Stored,
    Code,          // Code_Def text; integer companion when the row names one
    FunctionType,  // code text with its 64-bit companion
    ConverterType, // the column's own integer
    Pattern,       // code text of the data or the E1 pattern vocabulary
    Bits16,        // 16 bits, most significant first
    Pattern32,     // hexadecimal, analysers with the 32-bit pattern only
    ClockOffset,   // "PPM", or "Нет" for the clock type without one
    SlotMap,       // one character per time slot
    BlockLength,   // the nominal rate of the function
    IdleWord,      // 8 bits, models with an idle word only
    LineSpeed,     // "05*64kb/s"
    SyncRate,      // code text below 7, else n - 6 channels of 64 Kb/s
    StartBit,      // always "1"
    Bandwidth,     // rx_slot_sum padded; Tx_slot_sum becomes the bandwidth
    HitThreshold,  // tenths of a UI
    JitterFreq,    // analysers with jitter settings only
    JitterAmpl,
    ChannelIdle, // 8 bits, or "Нет" unframed and the column unread
    SlaveIdle,
};

// A row of a settings table. Pattern, LineSpeed and ConverterType rows must name a code member,
// because their branches write through it without checking.
struct E1SummarySetRow {
    // Null only for StartBit, whose branch reads nothing.
    const char* column;
    // Null only for ConverterType, whose branch then writes into a local that is thrown away.
    QString dv::TSetInfo::*text;
    std::int32_t dv::TSetInfo::*code; // integer companion or null
    E1SummarySetKind kind;
    // Null for kinds that look up no code text, or that pick their own vocabulary as Pattern does.
    const char* fieldName; // Code_Def Field_Name
};

using S = dv::TSetInfo;

// The one-row record's settings, in the order they are read.
constexpr std::array<E1SummarySetRow, 48> kSummarySettings{{
    {"s_function_type", &S::function_type, nullptr, E1SummarySetKind::FunctionType, "S_Function_type"},
    {"s_interface_convert_type", nullptr, &S::interface_convert_type, E1SummarySetKind::ConverterType,
     nullptr},
    {"s_line_interface1", &S::line_interface1, &S::line_interface1_code, E1SummarySetKind::Code,
     "s_line_interface1"},
    {"s_line_interface2", &S::line_interface2, &S::line_interface2_code, E1SummarySetKind::Code,
     "s_line_interface2"},
    {"s_frame_type", &S::frame_type, &S::frame_type_code, E1SummarySetKind::Code, "s_frame_type"},
    {"s_pattern", &S::pattern, &S::pattern_code, E1SummarySetKind::Pattern, nullptr},
    {"s_pattern_16bit", &S::pattern_16bit, nullptr, E1SummarySetKind::Bits16, nullptr},
    {"s_pattern_32bit", &S::pattern_32bit, nullptr, E1SummarySetKind::Pattern32, nullptr},
    {"s_polarity", &S::polarity, nullptr, E1SummarySetKind::Code, "s_polarity"},
    {"s_PRBS_Stand", &S::PRBS_Stand, nullptr, E1SummarySetKind::Stored, nullptr},
    {"s_insert_error_type", &S::insert_error_type, nullptr, E1SummarySetKind::Code, "s_insert_error_type"},
    {"s_insert_error_mode", &S::insert_error_mode, nullptr, E1SummarySetKind::Code, "s_insert_error_mode"},
    {"s_insert_error_rate", &S::insert_error_rate, nullptr, E1SummarySetKind::Code, "s_insert_error_rate"},
    {"s_tx_clk_type", &S::tx_clk_type, &S::tx_clk_type_code, E1SummarySetKind::Code, "s_tx_clk_type"},
    {"s_Tx_clk_dif", &S::Tx_clk_dif, nullptr, E1SummarySetKind::ClockOffset, nullptr},
    {"s_statistics_interval", &S::statistics_interval, &S::statistics_interval_code, E1SummarySetKind::Code,
     "s_statistics_interval"},
    {"s_slot_mode", &S::slot_mode, nullptr, E1SummarySetKind::Code, "s_slot_mode"},
    {"s_rx_slot", &S::rx_slot, nullptr, E1SummarySetKind::SlotMap, nullptr},
    {"s_tx_slot", &S::tx_slot, nullptr, E1SummarySetKind::SlotMap, nullptr},
    {"s_line_interface3", &S::line_interface3, &S::line_interface3_code, E1SummarySetKind::Code,
     "s_line_interface3"},
    {"s_DTE_DCE_mode", &S::DTE_DCE_mode, nullptr, E1SummarySetKind::Code, "s_DTE_DCE_mode"},
    {"s_sync_async_mode", &S::sync_async_mode, &S::sync_async_mode_code, E1SummarySetKind::Code,
     "s_sync_async_mode"},
    {"s_block_len", &S::block_len, nullptr, E1SummarySetKind::BlockLength, nullptr},
    {"s_tx_clk_mode", &S::tx_clk_mode, &S::tx_clk_mode_code, E1SummarySetKind::Code, "s_tx_clk_mode"},
    {"s_tx_clk_out_edge", &S::tx_clk_out_edge, nullptr, E1SummarySetKind::Code, "s_tx_clk_out_edge"},
    {"s_tx_clk_edge", &S::tx_clk_edge, nullptr, E1SummarySetKind::Code, "s_tx_clk_edge"},
    {"s_rx_clk_mode", &S::rx_clk_mode, nullptr, E1SummarySetKind::Code, "s_rx_clk_mode"},
    {"s_rx_clk_edge", &S::rx_clk_edge, nullptr, E1SummarySetKind::Code, "s_rx_clk_edge"},
    {"s_insert_signal_idle_word", &S::insert_signal_idle_word, nullptr, E1SummarySetKind::IdleWord, nullptr},
    {"s_Dc_lin_speed_N", &S::Dc_lin_speed_N, &S::Dc_lin_speed_N_code, E1SummarySetKind::LineSpeed, nullptr},
    {"s_sync_tx_rate", &S::sync_tx_rate, nullptr, E1SummarySetKind::SyncRate, "s_sync_tx_rate"},
    {"s_pkt_data_len", &S::pkt_data_len, nullptr, E1SummarySetKind::Code, "s_pkt_data_len"},
    {nullptr, &S::pkt_start_bit, nullptr, E1SummarySetKind::StartBit, nullptr},
    {"s_pkt_stop_bit", &S::pkt_stop_bit, nullptr, E1SummarySetKind::Code, "s_pkt_stop_bit"},
    {"s_pkt_parity", &S::pkt_parity, nullptr, E1SummarySetKind::Code, "s_pkt_parity"},
    {"s_pkt_tx_rate", &S::pkt_tx_rate, nullptr, E1SummarySetKind::Code, "s_pkt_tx_rate"},
    {"s_tx_interface_type", &S::tx_interface_type, nullptr, E1SummarySetKind::Code, "s_tx_interface_type"},
    // The receive side uses the transmit side's vocabulary.
    {"s_rx_interface_type", &S::rx_interface_type, nullptr, E1SummarySetKind::Code, "s_tx_interface_type"},
    {"s_Tx_slot_sum", &S::Tx_slot_sum, nullptr, E1SummarySetKind::Stored, nullptr},
    {"s_rx_slot_sum", &S::rx_slot_sum, nullptr, E1SummarySetKind::Bandwidth, nullptr},
    {"s_byte_8t", &S::byte_8t, &S::byte_8t_code, E1SummarySetKind::Code, "s_byte_8t"},
    {"s_range", &S::range, nullptr, E1SummarySetKind::Code, "s_range"},
    {"s_hit_threshold", &S::hit_threshold, nullptr, E1SummarySetKind::HitThreshold, nullptr},
    {"s_filter", &S::filter, nullptr, E1SummarySetKind::Code, "s_filter"},
    {"s_pulse_polarity", &S::pulse_polarity, &S::pulse_polarity_code, E1SummarySetKind::Code,
     "s_pulse_polarity"},
    {"s_jitter_freq", &S::jitter_freq, nullptr, E1SummarySetKind::JitterFreq, nullptr},
    {"s_jitter_ampl", &S::jitter_ampl, nullptr, E1SummarySetKind::JitterAmpl, nullptr},
    {"s_di_insert_drop_mode", &S::di_insert_drop_mode, nullptr, E1SummarySetKind::Code,
     "s_di_insert_drop_mode"},
}};

// The two-channel record's settings, both channels, from its main row.
constexpr std::array<E1SummarySetRow, 11> kChannelSettings{{
    {"s_function_type", &S::function_type, nullptr, E1SummarySetKind::FunctionType, "S_Function_type"},
    {"s_is_double_inspect", &S::is_double_inspect, &S::is_double_inspect_code, E1SummarySetKind::Code,
     "s_is_double_inspect"},
    {"s_line_interface1", &S::line_interface1, nullptr, E1SummarySetKind::Code, "s_line_interface1"},
    {"s_line_interface2", &S::line_interface2, nullptr, E1SummarySetKind::Code, "s_line_interface2"},
    {"s_frame_type", &S::frame_type, &S::frame_type_code, E1SummarySetKind::Code, "s_frame_type"},
    {"s_insert_signal_idle_word", &S::insert_signal_idle_word, nullptr, E1SummarySetKind::ChannelIdle,
     nullptr},
    {"s_line_interface1_slave", &S::line_interface1_slave, nullptr, E1SummarySetKind::Code,
     "s_line_interface1_slave"},
    {"s_line_interface2_slave", &S::line_interface2_slave, nullptr, E1SummarySetKind::Code,
     "s_line_interface2_slave"},
    // The second channel uses the main channel's vocabulary.
    {"s_frame_type_slave", &S::frame_type_slave, &S::frame_type_slave_code, E1SummarySetKind::Code,
     "s_frame_type"},
    {"s_insert_signal_idle_word_slave", &S::insert_signal_idle_word_slave, nullptr,
     E1SummarySetKind::SlaveIdle, nullptr},
    {"s_statistics_interval", &S::statistics_interval, &S::statistics_interval_code, E1SummarySetKind::Code,
     "s_statistics_interval"},
}};

// "01*64Kb/s" for 7 up: n - 6 channels.
QString syncRateText(std::int64_t n)
{
    // n = 8 gives padded("2") + "*64Kb/s" = "02*64Kb/s".
    return padded(QString::number(n - 6)) + QStringLiteral("*64Kb/s");
}

// Runs when the rx_slot_sum row is read, which is after the Tx_slot_sum row has been stored and
// after frame_type_code and interface_convert_type have been set. Both sums get their leading zero
// first. Converter types 0 and 2 keep the transmit count, and types 1 and 3 take the receive
// count. For example, type 1, framed, with rx "5" gives Tx_slot_sum "05*64kb/s".
void fillBandwidth(dv::TSetInfo& s)
{
    s.Tx_slot_sum = padded(s.Tx_slot_sum);
    s.rx_slot_sum = padded(s.rx_slot_sum);
    const QString unit = QStringLiteral("*64kb/s");
    // An unframed line uses all 32 slots whatever count was stored; any other converter type
    // leaves the padded transmit count without a unit.
    const bool framed = s.frame_type_code != 0;
    switch (s.interface_convert_type) {
    case 0:
    case 2:
        s.Tx_slot_sum = framed ? s.Tx_slot_sum + unit : QStringLiteral("32") + unit;
        break;
    case 1:
    case 3:
        s.Tx_slot_sum = framed ? s.rx_slot_sum + unit : QStringLiteral("32") + unit;
        break;
    default:
        break;
    }
}

QString hitThresholdText(const QString& text)
{
    // Stored "15" becomes 1.5, and "%6.1f" gives "   1.5", trimmed to "1.5UI".
    const double tenths = TFormatDouble::NumberValue(generalText(TFormatDouble::NumberValue(text) / 10));
    return PascalFormat(QStringLiteral("%6.1f"), {tenths}).trimmed() + QStringLiteral("UI");
}

// Writes one setting into the global TSetInfo. Several branches read fields that earlier rows of
// the same table have already set. The Pattern32, IdleWord and jitter branches leave their field
// as it was when they do not apply.
void e1SummaryFillSetting(const qv::SqlQuery& q, const E1SummarySetRow& row, int machineType)
{
    dv::TSetInfo& s = TSetInfo;
    QString unused; // the converter type has no text
    QString& text = row.text ? s.*row.text : unused;
    // Reading is deferred so that branches which skip the column never touch it. For example,
    // Pattern32 on an older analyser cannot fail on a bad stored value.
    const auto value = [&] { return raw(q, row.column); };
    switch (row.kind) {
    case E1SummarySetKind::Stored:
        text = stored(q, row.column);
        return;
    case E1SummarySetKind::Code: {
        const QVariant v = value();
        if (row.code)
            s.*row.code = int32Of(v, row.column);
        text = codeText(row.fieldName, storedText(v));
        return;
    }
    case E1SummarySetKind::FunctionType: {
        const QVariant v = value();
        // Stored with integerOf's full 64-bit range; no int32 check here.
        s.function_type_code = integerOf(v, row.column);
        text = codeText(row.fieldName, storedText(v));
        return;
    }
    case E1SummarySetKind::ConverterType:
        s.*row.code = int32Of(value(), row.column);
        return;
    case E1SummarySetKind::Pattern: {
        const QVariant v = value();
        s.*row.code = int32Of(v, row.column);
        // Tests the function_type text written by the first row, so the function type row must
        // come before the pattern row. Functions 9 and 12 use the "s_pattern_Data" vocabulary.
        const bool data = e1SummaryIsFunction(s.function_type, 9) || e1SummaryIsFunction(s.function_type, 12);
        text = codeText(data ? "s_pattern_Data" : "s_pattern", storedText(v));
        return;
    }
    case E1SummarySetKind::Bits16: {
        const QVariant v = value();
        // A blank column gives empty text; otherwise only the low 16 bits are shown, so 0x1ABCD
        // shows as the bits of 0xABCD.
        text = storedText(v).isEmpty() ? QString()
                                       : TSpecialValue::BitsText(integerOf(v, row.column) & 0xFFFF, 16);
        return;
    }
    case E1SummarySetKind::Pattern32:
        if (isNewAnalyser(machineType)) {
            // The cast keeps the low 32 bits, so -1 gives "0xFFFFFFFF" and 48879 gives "0xBEEF".
            const auto bits = static_cast<std::uint32_t>(integerOf(value(), row.column));
            text = QStringLiteral("0x") + QString::number(bits, 16).toUpper();
        }
        return;
    case E1SummarySetKind::ClockOffset:
        // Uses tx_clk_type_code from the tx_clk_type row just before this one.
        text = TSpecialValue::NoneIfOne(stored(q, row.column) + QStringLiteral(" PPM"), s.tx_clk_type_code);
        return;
    case E1SummarySetKind::SlotMap:
        text = TSpecialValue::SlotMapText(static_cast<std::uint32_t>(integerOf(value(), row.column)));
        return;
    case E1SummarySetKind::BlockLength: {
        // The column is read and its value dropped; the shown length comes from
        // TRecordOpener::E1RateText.
        value(); // read, never shown
        QString rate;
        TRecordOpener::E1RateText(rate);
        text = rate;
        return;
    }
    case E1SummarySetKind::IdleWord:
        // Models without an idle word never read the column and keep the field's previous text.
        if (hasIdleWord(TPublicInfo.model_name))
            text = TSpecialValue::BitsText(integerOf(value(), row.column), 8);
        return;
    case E1SummarySetKind::LineSpeed: {
        const QVariant v = value();
        s.*row.code = int32Of(v, row.column);
        // Stored "5" gives code 5 and "05*64kb/s".
        text = padded(storedText(v)) + QStringLiteral("*64kb/s");
        return;
    }
    case E1SummarySetKind::SyncRate: {
        const QVariant v = value();
        const std::int64_t n = integerOf(v, row.column);
        // Values below 7, including blank (0), are code texts; 7 and above count channels through
        // syncRateText.
        text = n < 7 ? codeText(row.fieldName, storedText(v)) : syncRateText(n);
        return;
    }
    case E1SummarySetKind::StartBit:
        text = QStringLiteral("1");
        return;
    case E1SummarySetKind::Bandwidth:
        // The stored receive count goes in first, because fillBandwidth pads it and may copy it
        // into Tx_slot_sum.
        text = stored(q, row.column);
        fillBandwidth(s);
        return;
    case E1SummarySetKind::HitThreshold:
        text = hitThresholdText(stored(q, row.column));
        return;
    case E1SummarySetKind::JitterFreq:
        if (isNewAnalyser(machineType))
            text = stored(q, row.column) + QStringLiteral("Hz");
        return;
    case E1SummarySetKind::JitterAmpl:
        if (isNewAnalyser(machineType))
            text =
                PascalFormat(QStringLiteral("%.2f"), {numberOf(value(), row.column)}) + QStringLiteral("UI");
        return;
    case E1SummarySetKind::ChannelIdle:
    case E1SummarySetKind::SlaveIdle: {
        // The main channel's idle word depends on frame_type_code, and the second channel's on
        // frame_type_slave_code. Both are read by earlier rows of kChannelSettings. An unframed
        // channel never reads its idle column.
        const int frame =
            row.kind == E1SummarySetKind::ChannelIdle ? s.frame_type_code : s.frame_type_slave_code;
        text = frame != 0 ? TSpecialValue::BitsText(integerOf(value(), row.column), 8) : noneText();
        return;
    }
    }
}

void fillSettings(const qv::SqlQuery& q, std::span<const E1SummarySetRow> rows, int machineType)
{
    // Rows are filled strictly in table order, which the dependencies between settings rely on.
    for (const E1SummarySetRow& row : rows)
        e1SummaryFillSetting(q, row, machineType);
}

// ---- Results --------------------------------------------------------------

enum class ResultKind { Stored, Count, Ratio, Percent, Fixed, Scaled, Code };

// One result column. The prefix and suffix wrap the formatted text even when it is empty.
template <class R> struct ResultRow {
    const char* column;
    QString R::*field;
    ResultKind kind;
    const char* fieldName = nullptr; // Code_Def Field_Name of a code text
    const char* prefix = "";
    const char* suffix = "";
    // Set only for r_Bbe in the shown tables.
    bool oneRowOnly = false; // not read for a channel of a two-channel record
};

QString resultText(const qv::SqlQuery& q, const char* column, ResultKind kind, const char* fieldName)
{
    const QVariant v = raw(q, column);
    const QString text = storedText(v);
    switch (kind) {
    case ResultKind::Stored:
        return text;
    // Text columns are passed as their trimmed text and other types unchanged. An invalid_argument
    // from CountText becomes TRecordFieldError with the column's name.
    case ResultKind::Count:
        // A blank count is no count; a double keeps counts above 2^53 exact enough.
        if (text.isEmpty())
            return {};
        try {
            return TFormatDouble::CountText(v.typeId() == QMetaType::QString ? QVariant(text) : v);
        } catch (const std::invalid_argument&) {
            throw TRecordFieldError(QString::fromLatin1(column));
        }
    case ResultKind::Ratio:
        return TFormatDouble::RatioText(text, QStringLiteral("%10.4e"));
    case ResultKind::Percent:
        return TFormatDouble::PercentText(text);
    case ResultKind::Fixed:
        return TFormatDouble::Fixed2Text(text);
    case ResultKind::Scaled:
        return scaledText(text);
    case ResultKind::Code:
        return codeText(fieldName, text);
    }
    // Reached only for a value outside the enum; it returns the trimmed text.
    return text;
}

template <class R>
void fillResults(const qv::SqlQuery& q, R& record, std::span<const ResultRow<R>> rows, bool channel)
{
    for (const ResultRow<R>& row : rows) {
        // Channel reads skip these rows, so the field keeps what it held before.
        if (channel && row.oneRowOnly)
            continue;
        // For example, cur_negative_peak stored "25" becomes "-" + "0.25" + "UI".
        record.*row.field = QString::fromUtf8(row.prefix) +
                            resultText(q, row.column, row.kind, row.fieldName) +
                            QString::fromUtf8(row.suffix);
    }
}

using K = ResultKind;
using B = dv::TBasicAnalyse;
using BRow = ResultRow<B>;

// r_Bbe is the only row here that channel reads skip.
constexpr std::array<BRow, 20> kE1SummaryBasic{{
    {"r_Blockcount", &B::Blockcount, K::Stored},
    {"r_Eb", &B::Eb, K::Stored},
    {"r_Bbe", &B::Bbe, K::Stored, nullptr, "", "", true},
    {"r_Block_avg_er", &B::Block_avg_er, K::Ratio},
    {"r_Bai_efs_BT", &B::Bai_efs_BT, K::Percent},
    {"r_Total_errors_BT", &B::Total_errors_BT, K::Count},
    {"r_Efs_BT", &B::Efs_BT, K::Stored},
    {"r_Avg_error_rate_BT", &B::Avg_error_rate_BT, K::Ratio},
    {"r_Total_errors_FAS", &B::Total_errors_FAS, K::Count},
    {"r_Efs_FAS", &B::Efs_FAS, K::Stored},
    {"r_Avg_error_rate_FAS", &B::Avg_error_rate_FAS, K::Ratio},
    {"r_Total_errors_CODE", &B::Total_errors_CODE, K::Count},
    {"r_Efs_CODE", &B::Efs_CODE, K::Stored},
    {"r_Avg_error_rate_CODE", &B::Avg_error_rate_CODE, K::Ratio},
    {"r_Total_errors_CRC4", &B::Total_errors_CRC4, K::Count},
    {"r_Efs_CRC4", &B::Efs_CRC4, K::Stored},
    {"r_Avg_error_rate_CRC4", &B::Avg_error_rate_CRC4, K::Ratio},
    {"r_Total_errors_EBIT", &B::Total_errors_EBIT, K::Count},
    {"r_Efs_EBIT", &B::Efs_EBIT, K::Stored},
    {"r_Avg_error_rate_EBIT", &B::Avg_error_rate_EBIT, K::Ratio},
}};

using G1 = dv::TG821Analyse;
constexpr std::array<ResultRow<G1>, 8> kE1SummaryG821{{
    {"r_es821", &G1::es821, K::Stored},
    {"r_Ses821", &G1::Ses821, K::Stored},
    {"r_Dm", &G1::Dm, K::Stored},
    {"r_Baies821", &G1::Baies821, K::Percent},
    {"r_Baises821", &G1::Baises821, K::Percent},
    {"r_Baidm", &G1::Baidm, K::Percent},
    {"r_Unava821", &G1::Unava821, K::Stored},
    {"r_Baiunava821", &G1::Baiunava821, K::Percent},
}};

using G6 = dv::TG826Analyse;
constexpr std::array<ResultRow<G6>, 8> kE1SummaryG826{{
    {"r_es826", &G6::es826, K::Stored},
    {"r_Ses826", &G6::Ses826, K::Stored},
    {"r_Bbeg826", &G6::Bbeg826, K::Stored},
    {"r_Baies826", &G6::Baies826, K::Percent},
    {"r_Baises826", &G6::Baises826, K::Percent},
    {"r_Bber", &G6::Bber, K::Percent},
    {"r_Unava826", &G6::Unava826, K::Stored},
    {"r_Baiunava826", &G6::Baiunava826, K::Percent},
}};

using M = dv::TM2100Analyse;
constexpr std::array<ResultRow<M>, 6> kE1SummaryM2100{{
    {"r_Tx_es", &M::Tx_es, K::Stored},
    {"r_Tx_ses", &M::Tx_ses, K::Stored},
    {"r_Tx_unava", &M::Tx_unava, K::Stored},
    {"r_Rx_es", &M::Rx_es, K::Stored},
    {"r_Rx_ses", &M::Rx_ses, K::Stored},
    {"r_Rx_unava", &M::Rx_unava, K::Stored},
}};

using W = dv::TWanrnSecond;
constexpr std::array<ResultRow<W>, 11> kAlarmSeconds{{
    {"r_signal_loss", &W::signal_loss, K::Stored},
    {"r_ais", &W::ais, K::Stored},
    {"r_pattern_loss", &W::pattern_loss, K::Stored},
    {"r_RM_MF_ALM", &W::RM_MF_ALM, K::Stored},
    {"r_FRAME_LS", &W::FRAME_LS, K::Stored},
    {"r_CAS_MF_LS", &W::CAS_MF_LS, K::Stored},
    {"r_RM_ALM", &W::RM_ALM, K::Stored},
    {"r_CRC_MF_LS", &W::CRC_MF_LS, K::Stored},
    {"r_clock_slip", &W::clock_slip, K::Stored},
    {"r_Clock_loss", &W::Clock_loss, K::Stored},
    {"r_Octet_loss", &W::Octet_loss, K::Stored},
}};

using SA = dv::TSignalAnalyse;
// The signal level is a code text with " dB" appended.
constexpr std::array<ResultRow<SA>, 1> kSignalLevel{{
    {"r_signal_level", &SA::signal_level, K::Code, "r_signal_level", "", " dB"},
}};

using E = dv::TEventRecord;
constexpr std::array<ResultRow<E>, 1> kE1SummaryEvents{{{"r_Event_sum", &E::Event_sum, K::Stored}}};

using J = dv::TJITTER_PULSE;
// The jitter rows up to the pulse shape; the amplitude, decibel and width
// rules follow them by hand.
constexpr std::array<ResultRow<J>, 15> kJitter{{
    {"r_jp_cur_peak_peak", &J::cur_peak_peak, K::Scaled, nullptr, "", "UI"},
    {"r_jp_cur_plus_peak", &J::cur_plus_peak, K::Scaled, nullptr, "", "UI"},
    {"r_jp_cur_negative_peak", &J::cur_negative_peak, K::Scaled, nullptr, "-", "UI"},
    {"r_jp_cur_hit_count", &J::cur_hit_count, K::Stored},
    {"r_jp_total_peak_peak", &J::total_peak_peak, K::Scaled, nullptr, "", "UI"},
    {"r_jp_total_plus_peak", &J::total_plus_peak, K::Scaled, nullptr, "", "UI"},
    {"r_jp_total_negative_peak", &J::total_negative_peak, K::Scaled, nullptr, "-", "UI"},
    {"r_jp_total_hit_count", &J::total_hit_count, K::Stored},
    {"r_jp_total_hit_secs", &J::total_hit_secs, K::Stored},
    {"r_jp_total_hit_free_secs", &J::total_hit_free_secs, K::Stored},
    {"r_jp_pulse_value", &J::pulse_value, K::Stored},
    {"r_jp_width_ratio", &J::width_ratio, K::Scaled},
    {"r_jp_amplitude_ratio", &J::amplitude_ratio, K::Scaled},
    {"r_jp_mask_result", &J::mask_result, K::Code, "r_jp_mask_result"},
    {"r_jp_pulsevp", &J::pulsevp, K::Scaled, nullptr, "", "V"},
}};

// Read after the width, as the last step of fillPulse.
constexpr std::array<ResultRow<J>, 4> kPulseEdges{{
    {"r_jp_rising_edge", &J::rising_edge, K::Stored, nullptr, "", "ns"},
    {"r_jp_falling_edge", &J::falling_edge, K::Stored, nullptr, "", "ns"},
    {"r_jp_over_shoot", &J::over_shoot, K::Scaled, nullptr, "", "%"},
    {"r_jp_under_shoot", &J::under_shoot, K::Scaled, nullptr, "", "%"},
}};

using E1SummaryL = dv::TLevel;
// The volt fields are filled by hand between this table and kLevelState.
constexpr std::array<ResultRow<E1SummaryL>, 3> kLevelDb{{
    {"r_lr_p_level_db", &E1SummaryL::p_level_db, K::Fixed, nullptr, "", "dB"},
    {"r_lr_n_level_db", &E1SummaryL::n_level_db, K::Fixed, nullptr, "", "dB"},
    {"r_lr_level_db", &E1SummaryL::level_db, K::Fixed, nullptr, "", "dB"},
}};
constexpr std::array<ResultRow<E1SummaryL>, 2> kLevelState{{
    {"r_lr_level_line", &E1SummaryL::level_line, K::Stored},
    {"r_lr_signalloss", &E1SummaryL::signalloss, K::Stored},
}};

// Line rate in Hz and its deviation in PPM; nothing measured reads no deviation.
void fillLineRate(const qv::SqlQuery& q, dv::TSignalAnalyse& signal, int machineType)
{
    // A zero, blank or null rate gives "N/A" for both texts, and the deviation column is not read.
    const QVariant rate = raw(q, "r_Line_frq");
    signal.Line_frq_value = int32Of(rate, "r_Line_frq");
    if (signal.Line_frq_value == 0) {
        signal.Line_frq = QStringLiteral("N/A Hz");
        signal.Line_frq_dif = QStringLiteral("N/A PPM");
        return;
    }
    signal.Line_frq = storedText(rate) + QStringLiteral(" Hz");
    const QVariant deviation = raw(q, "r_Line_frq_dif");
    // Newer analysers round the deviation to a whole number ("12.6" gives "13 PPM"); others show
    // the text as stored.
    const QString text = isNewAnalyser(machineType)
                             ? PascalFormat(QStringLiteral("%.0f"), {numberOf(deviation, "r_Line_frq_dif")})
                             : storedText(deviation);
    signal.Line_frq_dif = text + QStringLiteral(" PPM");
}

// M.2100, alarm seconds, line rate, level and events: both paths.
void fillLineResults(const qv::SqlQuery& q, dv::TM2100Analyse& m2100, dv::TWanrnSecond& alarms,
                     dv::TSignalAnalyse& signal, dv::TEventRecord& events, int machineType, bool channel)
{
    // None of these tables marks a row oneRowOnly, so both paths read the same columns here.
    fillResults<M>(q, m2100, kE1SummaryM2100, channel);
    fillResults<W>(q, alarms, kAlarmSeconds, channel);
    fillLineRate(q, signal, machineType);
    fillResults<SA>(q, signal, kSignalLevel, channel);
    fillResults<E>(q, events, kE1SummaryEvents, channel);
}

void fillPulse(const qv::SqlQuery& q)
{
    // kJitter must come first: pulse_summary joins the pulsevp it fills. The width reads
    // TSetInfo.pulse_polarity_code, so the settings must be loaded before this runs.
    dv::TJITTER_PULSE& j = TJITTER_PULSE;
    fillResults<J>(q, j, kJitter, false);
    // No per-interval hit seconds are stored, so both show a dash.
    j.cur_hit_secs = QStringLiteral("-");
    j.cur_hit_free_secs = QStringLiteral("-");
    j.pulse_graph_file = DetailPicturePath(QStringLiteral("TempPulseGraph.bmp"));
    j.pulse_db =
        QStringLiteral("(") + TFormatDouble::Fixed2Text(stored(q, "r_jp_pulse_db")) + QStringLiteral(" dB)");
    // For example, "2.37V" and "(1.50 dB)" give "2.37V(1.50 dB)".
    j.pulse_summary = j.pulsevp + j.pulse_db;
    j.width_negative = stored(q, "r_jp_width_negative");
    const QString width = stored(q, "r_jp_width_pulse");
    // The negative pulse's width for an inverted pulse.
    j.width_pulse = (TSetInfo.pulse_polarity_code == 0 ? j.width_negative : width) + QStringLiteral("ns");
    fillResults<J>(q, j, kPulseEdges, false);
}

QString levelVolts(const QString& text)
{
    // Stored hundredths of a volt: "245" gives 2.45 and "2.45V".
    return generalText(TFormatDouble::NumberValue(text) * 0.01) + QStringLiteral("V");
}

void fillLevel(const qv::SqlQuery& q)
{
    dv::TLevel& l = TLevel;
    fillResults<E1SummaryL>(q, l, kLevelDb, false);
    l.p_level = levelVolts(stored(q, "r_lr_p_level"));
    l.n_level = levelVolts(stored(q, "r_lr_n_level"));
    fillResults<E1SummaryL>(q, l, kLevelState, false);
    l.level_graph_file = DetailPicturePath(QStringLiteral("TempLevelGraph.bmp"));
}

} // namespace

void LoadE1Summary(const qv::SqlQuery& row)
{
    // Every part reads the same row. Settings go first because fillPulse depends on them. A throw
    // part way through leaves the earlier parts filled.
    const int machineType = TPublicInfo.machine_type;
    fillSettings(row, kSummarySettings, machineType);
    fillResults<B>(row, TBasicAnalyse, kE1SummaryBasic, false);
    fillResults<G1>(row, TG821Analyse, kE1SummaryG821, false);
    fillResults<G6>(row, TG826Analyse, kE1SummaryG826, false);
    fillLineResults(row, TM2100Analyse, TWanrnSecond, TSignalAnalyse, TEventRecord, machineType, false);
    fillPulse(row);
    fillLevel(row);
}

void LoadE1ChannelRecord(const qv::SqlQuery& row, const QString& mode)
{
    // The channel settings cover both channels and are read only from the main row ("11"); a "10"
    // row supplies results only.
    if (mode == QLatin1String("11"))
        fillSettings(row, kChannelSettings, TPublicInfo.machine_type);
    LoadE1ChannelResult(row, mode);
}

void LoadE1ChannelResult(const qv::SqlQuery& row, const QString& mode)
{
    // Modes other than "11" and "10" fill nothing.
    dv::TResult* result = nullptr;
    if (mode == QLatin1String("11"))
        result = &MainResult;
    else if (mode == QLatin1String("10"))
        result = &SlaveResult;
    else
        return;
    // Channels get only basic and line results; r_Bbe is skipped, and there are no G.821, G.826,
    // pulse or level results.
    fillResults<B>(row, result->BasicAnalyse, kE1SummaryBasic, true);
    fillLineResults(row, result->M2100Analyse, result->WanrnSecond, result->SignalAnalyse,
                    result->EventRecord, TPublicInfo.machine_type, true);
}

TRecordLoader E1RecordLoader()
{
    // Only the summary and channel entry points are set; any other loader member keeps its
    // default.
    TRecordLoader loader;
    loader.summary = &LoadE1Summary;
    loader.channel = &LoadE1ChannelRecord;
    return loader;
}
