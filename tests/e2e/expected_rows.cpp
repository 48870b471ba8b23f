/*
 * Builds the rows the desktop should hold for each fixture record, then compares them with rows
 * read back from it. ExpectedMaster fills the master row from the record's name, times and
 * function texts. ExpectedDetails builds one detail row per channel by running settingsColumns,
 * then mainOnlyColumns for the main channel only, then channelColumns, all into one Columns map.
 * ExpectedEvents makes one row per stored event, main channel first. Differences checks each
 * expected column against a row and, unless onlyNamed is set, also flags any other non-zero
 * column.
 */
#include "expected_rows.h"

#include "fixture_records.h"

#include <QDateTime>

namespace e2e {
namespace {

// Error kinds in the order of Channel's five-element arrays; each name becomes the suffix of four
// columns in channelColumns, so index 1 gives r_Efs_FAS.
const char* const kErrorKinds[5] = {"BT", "FAS", "CODE", "CRC4", "EBIT"};

QString timeText(const Time& t)
{
    return TimeText(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Keeps the value a float-typed QVariant, so same() compares it in single precision instead of as
// a double.
QVariant f(float v)
{
    return QVariant::fromValue(v);
}

QVariant c64(std::uint64_t v)
{
    return static_cast<double>(v);
}

// The E1 settings that the termination and the jitter test both send.
void e1Columns(const Settings& s, Columns& c)
{
    c["s_line_interface1"] = s.LineInterface1;
    c["s_line_interface2"] = s.HDB3AIM;
    c["s_frame_type"] = s.FrameType;
    c["s_pattern"] = s.Pattern;
    c["s_polarity"] = s.Polarity;
    // Two 16-bit slot words go into one column, low word first: for record 0, 0xFFFE and 0x7FFF
    // give 0x7FFFFFFE. The shift is done in 64 bits, so a high word of 0x8000 or more stays
    // positive.
    c["s_tx_slot"] = s.Slots[0] | qlonglong{s.Slots[1]} << 16;
    c["s_rx_slot"] = s.Slots[2] | qlonglong{s.Slots[3]} << 16;
    c["s_tx_clk_type"] = s.TxClkType;
    c["s_function_mode"] = 1; // the E1 settings kind
}

// The settings block and the jitter results: the same in both rows.
void settingsColumns(std::size_t k, Columns& c)
{
    // Columns a function type does not set stay absent here, so under Differences' default the row
    // must hold NULL or 0 in them.
    const Record& r = kRecords[k];
    const Settings s = SettingsOf(k);
    c["s_function_type"] = r.FunctionType;
    // The handheld sends no pulse shape with these records.
    c["r_jp_pulse_value"] = QString(400, QLatin1Char('0'));
    // Without an error mode of 1 the desktop shows the rate as 10.
    c["s_insert_error_rate"] = 10;
    // A type other than 0, 1, 7 or 9 adds only the function type, pulse-shape and rate columns set
    // above.
    switch (r.FunctionType) {
    case 0: // termination
        e1Columns(s, c);
        c["s_tx_clk_dif"] = s.TxClkDif;
        c["s_insert_error_type"] = s.ErrorType;
        c["s_insert_error_mode"] = s.ErrorMode;
        // Replaces the default 10 set above; SettingsOf gives ErrorMode 1 to every record, so the
        // stored ratio 4 + k is expected, e.g. 4 for record 0.
        c["s_insert_error_rate"] = s.ErrorRatio;
        c["s_tx_extern_clk"] = s.TxExternClk;
        c["s_insert_signal_idle_word"] = s.TxIdleWord;
        break;
    case 1: // monitoring, both inputs alike
        // The chained assignment writes one value to both the master and the slave column of each
        // pair.
        c["s_line_interface1"] = c["s_line_interface1_slave"] = s.LineInterface1;
        c["s_line_interface2"] = c["s_line_interface2_slave"] = s.HDB3AIM;
        c["s_frame_type"] = c["s_frame_type_slave"] = s.FrameType;
        c["s_function_mode"] = 1;
        c["s_is_double_inspect"] = 1;
        break;
    case 9: // datacom
        c["s_pattern"] = s.Pattern;
        c["s_polarity"] = s.Polarity;
        c["s_insert_error_mode"] = s.ErrorMode;
        c["s_insert_error_rate"] = s.ErrorRatio;
        c["s_function_mode"] = 0;
        {
            // Names follow the order of Settings::Datacom, so block[i] takes Datacom[i]; the 13
            // names must match its 13 entries.
            const char* block[] = {"s_line_interface3", "s_DTE_DCE_mode", "s_sync_async_mode",
                                   "s_pkt_data_len",    "s_pkt_stop_bit", "s_pkt_parity",
                                   "s_pkt_tx_rate",     "s_tx_clk_mode",  "s_tx_clk_edge",
                                   "s_tx_clk_out_edge", "s_rx_clk_mode",  "s_rx_clk_edge",
                                   "s_sync_tx_rate"};
            for (std::size_t i = 0; i < std::size(block); ++i)
                c[QString::fromLatin1(block[i])] = s.Datacom[i];
        }
        c["s_dc_lin_speed_N"] = s.SpeedN;
        break;
    case 7: { // jitter
        // Jitter records also carry the main channel's jitter results in the detail row.
        const MainResults m = MainResultsOf(k);
        e1Columns(s, c);
        c["s_hit_threshold"] = s.HitThreshold;
        c["s_insert_signal_idle_word"] = s.TxIdleWord;
        c["r_jp_cur_peak_peak"] = m.CurPeakPeak;
        c["r_jp_cur_plus_peak"] = m.CurPlusPeak;
        c["r_jp_total_peak_peak"] = m.TotalPeakPeak;
        c["r_jp_total_plus_peak"] = m.TotalPlusPeak;
        c["r_jp_total_hit_secs"] = m.TotalHitSecs;
        c["r_jp_total_hit_free_secs"] = m.TotalHitFreeSecs;
        break;
    }
    }
}

// The main row's own columns: the 32-bit pattern word and the jitter generator.
void mainOnlyColumns(std::size_t k, Columns& c)
{
    // Called only for channel 0. The cast to qint32 makes record 0's 0x8000A5C3 a negative number,
    // and same() compares it through toLongLong.
    const Settings s = SettingsOf(k);
    const int type = kRecords[k].FunctionType;
    if (type == 0 || type == 7 || type == 9)
        c["s_pattern_32bit"] = static_cast<qint32>(s.Pattern32);
    if (type == 7) {
        c["s_jitter_freq"] = s.JitterFreq;
        c["s_jitter_ampl"] = f(s.JitterAmpl);
    }
}

// r_event_sum is the channel's own event count; for record 1 it is 2 on the main row and 4 on the
// second.
void channelColumns(std::size_t k, int channel, Columns& c)
{
    const Channel ch = ChannelOf(k, channel);
    for (int i = 0; i < 5; ++i) {
        const QString kind = QString::fromLatin1(kErrorKinds[i]);
        // Prefix and kind build the name: i = 3 gives r_Total_errors_CRC4, holding ((k + 1) << 32)
        // + 1000 * (k + 1) + 100 * channel + 33.
        c["r_Total_errors_" + kind] = c64(ch.TotalError[i]);
        c["r_Efs_" + kind] = ch.Efs[i];
        c["r_BAI_efs_" + kind] = f(ch.BaiscEfs[i]);
        c["r_avg_error_rate_" + kind] = f(ch.AvgErrorRatio[i]);
    }
    c["r_EB"] = c64(ch.TotalEB);
    c["r_BBE"] = c64(ch.TotalBBE);
    c["r_blockcount"] = c64(ch.TotalBlock);
    c["r_block_avg_er"] = f(ch.AvgErrorRatioB);
    c["r_RX_ES"] = ch.RxES;
    c["r_RX_SES"] = ch.RxSES;
    c["r_RX_UNAVA"] = ch.RxUnavail;
    c["r_TX_ES"] = ch.TxES;
    c["r_TX_SES"] = ch.TxSES;
    c["r_TX_UNAVA"] = ch.TxUnavail;
    // Names follow the order of Channel::Alarms, so alarms[i] takes Alarms[i].
    const char* alarms[] = {"r_signal_loss", "r_clock_loss", "r_ais",       "r_pattern_loss",
                            "r_clock_slip",  "r_RM_ALM",     "r_RM_MF_ALM", "r_FRAME_LS",
                            "r_CRC_MF_LS",   "r_CAS_MF_LS",  "r_octet_loss"};
    for (std::size_t i = 0; i < std::size(alarms); ++i)
        c[QString::fromLatin1(alarms[i])] = ch.Alarms[i];
    c["r_line_frq"] = ch.Freq;
    c["r_line_frq_dif"] = f(ch.FreqDif);
    c["r_signal_level"] = ch.Level;
    c["r_event_sum"] = kRecords[k].EventCount[channel];
    if (channel != 0)
        return; // the G.821 and G.826 results belong to the main channel
    const MainResults m = MainResultsOf(k);
    c["r_ES821"] = m.Es821;
    c["r_SES821"] = m.Ses821;
    // Seconds are expected as whole minutes by integer division: record 0's 600 seconds give 10.
    c["r_DM"] = m.Dm821Seconds / 60;
    c["r_UNAVA821"] = m.Unavail821;
    c["r_ES826"] = m.Es826;
    c["r_SES826"] = m.Ses826;
    c["r_UNAVA826"] = m.Unavail826;
    c["r_BBEG826"] = c64(m.Bbe826);
    c["r_BBER"] = f(m.Bber);
    c["r_BAIES821"] = f(m.Es821Percent);
    c["r_BAISES821"] = f(m.Ses821Percent);
    c["r_BAIUNAVA821"] = f(m.Unavail821Percent);
    c["r_BAIDM"] = f(m.Dm821Percent);
    c["r_BAIES826"] = f(m.Es826Percent);
    c["r_BAISES826"] = f(m.Ses826Percent);
    c["r_BAIUNAVA826"] = f(m.Unavail826Percent);
}

// Pairs a function type with its Russian and English descriptions; a type missing from the table
// leaves both master columns out.
struct FunctionTexts {
    int type;
    const char* russian;
    const char* english;
};
constexpr FunctionTexts kFunctionTexts[] = {
    {0, "Е1 ПРД/ПРМ", "E1 TX/RX"},
    {1, "Мониторинг Е1", "E1 RX HI-Z"},
    {7, "Джиттер Е1", "E1 JITTER"},
    {9, "ДАТАКОМ", "DataCom"},
};

// A null actual value never matches. The expected value's type picks the comparison: a float
// compares the actual rounded to float, a double and a text compare exactly, and anything else
// goes through toLongLong, so an actual 10.0 or text "10" equals an expected 10.
bool same(const QVariant& expected, const QVariant& actual)
{
    if (actual.isNull())
        return false;
    switch (expected.typeId()) {
    case QMetaType::Float:
        return static_cast<float>(actual.toDouble()) == expected.value<float>();
    case QMetaType::Double:
        return actual.toDouble() == expected.toDouble();
    case QMetaType::QString:
        return actual.toString() == expected.toString();
    default:
        return actual.toLongLong() == expected.toLongLong();
    }
}

} // namespace

// Zero-padded, 24-hour clock; an invalid date or time yields an empty string.
QString TimeText(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Here s_function_type is the Russian text, while the detail rows hold the function type's number
// under the same column.
Columns ExpectedMaster(std::size_t k, int model, const QString& softwareVersion)
{
    const Record& r = kRecords[k];
    Columns c;
    c["record_Name"] = QString::fromUtf8(r.Name);
    c["Machine_type"] = model;
    c["Test_start_time"] = timeText(r.Start);
    c["Test_stop_time"] = timeText(r.Stop);
    c["r_test_seconds"] = r.TestSeconds;
    c["Software_ver"] = softwareVersion;
    c["Hardware_ver"] = QStringLiteral("0");
    for (const FunctionTexts& t : kFunctionTexts)
        if (t.type == r.FunctionType) {
            c["s_function_type"] = QString::fromUtf8(t.russian);
            c["English_function_Desc"] = QString::fromUtf8(t.english);
        }
    return c;
}

std::vector<Columns> ExpectedDetails(std::size_t k)
{
    // Only monitoring records (type 1) get a second row; the main row is marked 11 and the second
    // 10.
    const bool twoChannels = kRecords[k].FunctionType == 1;
    std::vector<Columns> rows;
    for (int channel = 0; channel < (twoChannels ? 2 : 1); ++channel) {
        Columns c;
        c["Is_reslut_main"] = channel == 0 ? 11 : 10;
        // Both rows carry the same settings block; only the main row gets the pattern word and
        // jitter generator columns.
        settingsColumns(k, c);
        if (channel == 0)
            mainOnlyColumns(k, c);
        channelColumns(k, channel, c);
        rows.push_back(std::move(c));
    }
    return rows;
}

// Walks both channels for each record type, so record 3 with counts {0, 0} gives no rows, and
// record 1 gives two main rows, then four second-channel rows.
std::vector<Columns> ExpectedEvents(std::size_t k)
{
    std::vector<Columns> rows;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kRecords[k].EventCount[channel]; ++i) {
            const Event e = EventOf(k, channel, i);
            const QDateTime end(QDate(e.end.year, e.end.month, e.end.day),
                                QTime(e.end.hour, e.end.minute, e.end.second));
            Columns c;
            // One-minute periods: the handheld sends the period code 0.
            c["event_start_time"] = end.addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            c["event_stop_time"] = timeText(e.end);
            // Alarm columns are 0/1 flags, so an AIS count of 2 gives 1; the error counts below
            // are expected as they are.
            c["signal_loss_event"] = e.SignalLoss != 0 ? 1 : 0;
            c["ais_event"] = e.AIS != 0 ? 1 : 0;
            c["frame_ls_event"] = e.FrameLoss != 0 ? 1 : 0;
            c["clock_slip_event"] = e.ClockSlip != 0 ? 1 : 0;
            c["Fas_event"] = e.Fas;
            c["Crc4_event"] = e.Crc4;
            c["E_bit_event"] = e.EBit;
            c["Cord_event"] = e.Code;
            c["Error_count_event"] = e.Bit;
            c["Is_reslut_main"] = channel == 0 ? 11 : 10;
            rows.push_back(std::move(c));
        }
    return rows;
}

// Every expected column is reported either as missing from the row or with both the row's value
// and the expected one.
QStringList Differences(const Columns& expected, const std::map<QString, QVariant>& row, bool onlyNamed)
{
    QStringList out;
    for (const auto& [column, value] : expected) {
        const auto it = row.find(column);
        if (it == row.end())
            out << column + QStringLiteral(": no such column");
        else if (!same(value, it->second))
            out << QStringLiteral("%1: %2, expected %3").arg(column, it->second.toString(), value.toString());
    }
    if (onlyNamed)
        return out;
    for (const auto& [column, value] : row)
        if (!expected.count(column) && !value.isNull() && value.toDouble() != 0)
            out << QStringLiteral("%1: %2, expected 0").arg(column, value.toString());
    return out;
}

} // namespace e2e
