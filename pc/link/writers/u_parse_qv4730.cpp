/*
 * Turns each QV4730 record and the tone arrays of its graph slot into one detail row. The row is
 * stored with a master result unless the same test is already stored. WriteQV4730Record decides
 * once from the software version whether bits per tone are present. For each slot it then lists
 * the trimmed name, decodes the record, checks for a duplicate by start, stop and name, and
 * appends a master row whose Bianh keys the detail row. DecodeQV4730Record fills columns from the
 * two field tables, then overrides unset addresses and the password. It builds the SNR, Hlog and
 * bits lists with ToneValueList.
 */
#include "u_parse_qv4730.h"

#include "link_globals.h"
#include "pascal_format.h"
#include "single_decimal.h"
#include "u_record_layout.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr const char* kQV4730DetailTable = "Detail_QV4730_Struct";
// The name occupies bytes 0 to 7, and s_function_type follows at 8.
constexpr std::size_t kQV4730NameWidth = 8;
constexpr std::size_t kQV4730StartAt = 204;
constexpr std::size_t kQV4730StopAt = 212;
// These are the record's last four bytes: 2672 + 4 = 2676.
constexpr std::size_t kQV4730DurationAt = 2672;
// The user name at 112 is 44 bytes long and ends here (112 + 44 = 156).
constexpr std::size_t kQV4730PasswordAt = 156;
// There are 512 floats of 4 bytes each: 568 + 2048 = 2616, which is where r_down_trans_speed_count
// begins.
constexpr std::size_t kSnrAt = 568;
// In the graph slot.
constexpr std::size_t kHlogAt = 0;
// The Hlog floats fill 512 × 4 = 2048 bytes, so the bytes holding bits per tone start right after
// them.
constexpr std::size_t kBitsAt = 2048;

// Software versions from this one on send bits per tone (compared as text).
constexpr const char* kFirstVersionWithBits = "1.2";

using Kind = TFieldKind;

// Byte 9 is read by the instrument's own software only.
constexpr std::array kQV4730Fields{
    TLayoutField{"s_function_type", Kind::U8, 8},
    TLayoutField{"s_adsl_stand", Kind::U8, 10},
    TLayoutField{"s_down_trans_speed_limit", Kind::U16, 12},
    TLayoutField{"s_down_noise_admit_limit", Kind::F32, 16},
    TLayoutField{"s_down_chunnel_admit_limit", Kind::U8, 20},
    TLayoutField{"s_line_err_time", Kind::U16, 22},
    TLayoutField{"s_ping_type", Kind::U8, 24},
    TLayoutField{"s_IP_dname_mode", Kind::U8, 25},
    TLayoutField{"s_protocol_type", Kind::U8, 26},
    TLayoutField{"s_ping_packets_len", Kind::U16, 28},
    TLayoutField{"s_lan_target_ip", Kind::Address, 76},
    TLayoutField{"s_lan_local_ip", Kind::Address, 80},
    TLayoutField{"s_lan_subnet_mask", Kind::Address, 84},
    TLayoutField{"s_wan_target_ip", Kind::Address, 88},
    TLayoutField{"s_wan_local_ip", Kind::Address, 92},
    TLayoutField{"s_wan_gateway_ip", Kind::Address, 96},
    TLayoutField{"s_wan_subnet_mask", Kind::Address, 100},
    TLayoutField{"s_wan_DNS", Kind::Address, 104},
    TLayoutField{"s_vpi", Kind::U8, 108},
    TLayoutField{"s_vci", Kind::U16, 110},
    TLayoutField{"s_ip_address_get_mothod", Kind::U8, 200},
    TLayoutField{"r_line_capacity_up", Kind::F32, 272},
    TLayoutField{"r_line_capacity_down", Kind::F32, 276},
    TLayoutField{"r_down_trans_speed_count", Kind::U32, 2616},
    TLayoutField{"r_down_noise_admit_count", Kind::U32, 2620},
    TLayoutField{"r_down_chunnel_admit_count", Kind::U32, 2624},
    TLayoutField{"r_total_bits", Kind::C64, 2628},
    TLayoutField{"r_error_bits", Kind::C64, 2636},
    TLayoutField{"r_error_bits_rate", Kind::F32, 2644},
    TLayoutField{"r_line_over_range_flag", Kind::U8, 2648},
    TLayoutField{"r_tx_msg", Kind::U32, 2652},
    TLayoutField{"r_respond_msg", Kind::U32, 2656},
    TLayoutField{"r_no_respond_msg", Kind::U32, 2660},
    TLayoutField{"r_los_msg_rate", Kind::F32, 2664},
    TLayoutField{"r_line_status", Kind::U8, 2668},
};

// Line figures arrive as short texts packed end to end. For example, 243 + 6 = 249 is where the
// next field starts.
constexpr std::array kQV4730TextFields{
    TTextField{"s_domain_name", 30, 44},
    TTextField{"s_user_name", 112, 44},
    TTextField{"r_line_mode", 220, 12},
    TTextField{"r_line_channel", 232, 11},
    TTextField{"r_lin_bit_rates_up", 243, 6},
    TTextField{"r_lin_bit_rates_down", 249, 6},
    TTextField{"r_lin_max_rates_up", 255, 7},
    TTextField{"r_lin_max_rates_down", 262, 7},
    TTextField{"r_line_atten_up", 280, 5},
    TTextField{"r_line_atten_down", 285, 5},
    TTextField{"r_line_SNR_up", 290, 6},
    TTextField{"r_line_SNR_down", 296, 6},
    TTextField{"r_line_tran_up", 302, 6},
    TTextField{"r_line_tran_down", 308, 6},
    TTextField{"r_line_LOS", 314, 5},
    TTextField{"r_line_LOF", 319, 5},
    TTextField{"r_line_ES_up", 324, 6},
    TTextField{"r_line_ES_down", 330, 6},
    TTextField{"r_line_SES_up", 336, 6},
    TTextField{"r_line_SES_down", 342, 6},
    TTextField{"r_line_UAS_up", 348, 6},
    TTextField{"r_line_UAS_down", 354, 6},
    TTextField{"r_line_SF_up", 360, 10},
    TTextField{"r_line_SF_down", 370, 10},
    TTextField{"r_line_SFErr_up", 380, 10},
    TTextField{"r_line_SFErr_down", 390, 10},
    TTextField{"r_line_RS_up", 400, 10},
    TTextField{"r_line_RS_down", 410, 10},
    TTextField{"r_line_RSCorr_up", 420, 7},
    TTextField{"r_line_RSCorr_down", 427, 7},
    TTextField{"r_line_RSUnCorr_up", 434, 7},
    TTextField{"r_line_RSUnCorr_down", 441, 7},
    TTextField{"r_line_bit_Errors_up", 448, 10},
    TTextField{"r_line_bit_Errors_down", 458, 10},
    TTextField{"r_line_CRC", 468, 7},
    TTextField{"r_line_HEC_up", 475, 7},
    TTextField{"r_line_HEC_down", 482, 7},
    TTextField{"r_line_OCD_up", 489, 7},
    TTextField{"r_line_OCD_down", 496, 7},
    TTextField{"r_line_NCD_up", 503, 7},
    TTextField{"r_line_NCD_down", 510, 7},
    TTextField{"r_line_totoals_cells_up", 517, 10},
    TTextField{"r_line_totoals_cells_down", 527, 10},
    TTextField{"r_line_data_cells_up", 537, 10},
    TTextField{"r_line_data_cells_down", 547, 10},
    TTextField{"r_line_drop_cells_down", 557, 10},
};

// An address of four zero bytes that the instrument leaves unset shows as stars.
struct TUnsetAddress {
    // This is the detail column that is overwritten.
    const char* Column;
    // This must match the column's Address offset in kQV4730Fields.
    std::size_t Offset;
    // This is the text stored in place of the address.
    const char* Text;
};
// Both entries repeat the offsets of their columns in kQV4730Fields, so they replace the value
// that ReadFields produced.
constexpr std::array kUnsetAddresses{
    TUnsetAddress{"s_wan_local_ip", 92, "***.***.***.***"},
    TUnsetAddress{"s_wan_subnet_mask", 100, "***.****.***.***"},
};

// Log-in passwords are not kept; only whether there was one.
QString passwordMark(const TRecordReader& r, std::size_t offset)
{
    // A non-zero first byte gives eight stars, and a zero byte gives an empty column.
    return r.Byte(offset) != 0 ? QStringLiteral("********") : QString(QLatin1String(""));
}

} // namespace

// Always produces exactly 512 entries. A byte value is printed as an integer. A float is passed
// through SingleAsDecimal and then printed with up to 15 significant digits. For example, bytes 3
// and 0 start the list as "3;0;".
QString ToneValueList(const TRecordReader& r, std::size_t offset, bool bytes)
{
    // The whole span is checked once before the loop: 512 bytes for byte values, or 512 × 4 = 2048
    // bytes for floats.
    r.View().require(offset, kQV4730Tones * (bytes ? 1 : 4));
    QString list;
    for (std::size_t i = 0; i < kQV4730Tones; ++i) {
        if (bytes)
            list += QString::number(r.Byte(offset + i));
        else
            list += PascalFormat(QStringLiteral("%.15g"), {SingleAsDecimal(r.Float(offset + 4 * i))});
        list += QLatin1Char(';');
    }
    return list;
}

TStr_4730_data_store DecodeQV4730Record(const TRecordReader& slot, const TRecordReader& graph,
                                        bool bitsPerTone)
{
    const TRecordReader r = slot.Layout(kQV4730RecordSize);
    TStr_4730_data_store rec;
    rec.Name = r.Text(0, kQV4730NameWidth);
    // This assignment starts the row afresh, and every later column is appended or set over it.
    rec.Detail = ReadFields(r, kQV4730Fields);
    rec.Detail.Append(ReadTextFields(r, kQV4730TextFields));
    // This runs after ReadFields, so for an address of four zero bytes the star text replaces what
    // was read.
    for (const TUnsetAddress& a : kUnsetAddresses)
        if (r.DWord(a.Offset) == 0)
            rec.Detail.Set(a.Column, QString::fromLatin1(a.Text));
    rec.Detail.Set("s_password", passwordMark(r, kQV4730PasswordAt));
    // The function type is taken back from the parsed column, which is read from byte 8.
    rec.FunctionType = rec.Detail.Get("s_function_type").toInt();
    rec.StartTime = RecordTimeText(r, kQV4730StartAt, QCoreApplication::translate("TParse", "начала"));
    rec.StopTime = RecordTimeText(r, kQV4730StopAt, QCoreApplication::translate("TParse", "окончания"));
    rec.TestSeconds = r.DWord(kQV4730DurationAt);
    // The SNR values come from the record itself, unlike Hlog and bits, which come from the graph
    // slot.
    rec.Detail.Set("r_line_SNR", ToneValueList(r, kSnrAt, false));
    // Tone data that did not all arrive refuses the record: no list is made of
    // bytes from another upload.
    const std::size_t toneBytes = bitsPerTone ? kBitsAt + kQV4730Tones : kBitsAt;
    if (graph.Size() < toneBytes)
        throw TParseError(
            QCoreApplication::translate("TParse", "данные по тонам пришли не полностью: %1 байт из %2")
                .arg(graph.Size())
                .arg(toneBytes));
    rec.Detail.Set("r_line_Hlog", ToneValueList(graph, kHlogAt, false));
    rec.Detail.Set("r_line_Bits",
                   bitsPerTone ? ToneValueList(graph, kBitsAt, true) : QString(QLatin1String("")));
    return rec;
}

TParseResult TParse::WriteQV4730Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count)
{
    // The versions are compared as text, so "1.2" and "1.3" get bits and "1.1" does not.
    const bool bitsPerTone = Ttest_machine_inf.SoftwareVer >= QLatin1String(kFirstVersionWithBits);
    return RunSlots(count, [&](std::size_t k) -> std::size_t {
        const TRecordReader slot(records.Record(k));
        // The name is listed only once all 8 name bytes have arrived, and it is trimmed for the
        // list. rec.Name keeps its blanks.
        if (slot.Size() >= kQV4730NameWidth)
            RecordNames[k] = TrimName(slot.Text(0, kQV4730NameWidth));
        // The tone arrays lie at fixed places in what the graph slot received.
        const TStr_4730_data_store rec = DecodeQV4730Record(slot, TRecordReader(graphs.Data(k)), bitsPerTone);
        // Names are kept with their blanks but compared without them.
        if (IsAlreadyStored(rec.StartTime, rec.StopTime, &rec.Name, true))
            return 0;

        // The local and English texts come from the detail table name and the record's function
        // type.
        const auto [text, englishText] =
            FunctionTypeTexts(QString::fromLatin1(kQV4730DetailTable), rec.FunctionType);
        const QString bianh =
            AppendMasterResult({rec.Name, rec.StartTime, rec.StopTime, rec.TestSeconds, text, englishText});
        TRowValues detail;
        detail.Set("Bianh", bianh);
        detail.Append(rec.Detail);
        InsertRow(kQV4730DetailTable, detail);
        return 2;
    });
}
