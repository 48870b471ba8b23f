/*
 * Turns QV4750 and QV4755 records into one detail row each. Both records share a 236-byte aligned
 * layout, and the QV4755 record adds a 53-byte packed network block after it. Each row is stored
 * with a master result unless that time span is already stored. The two TParse methods forward to
 * writeRecords with the network block off or on. writeRecords lists the name, decodes, checks for
 * a duplicate by times only, and appends a master row that carries only the local function text.
 * DecodeQV4750Record reads the shared fields, picks the address pair by rule type and adds the
 * network block. applyRules then adjusts dependent columns, and setMessageTexts hex-encodes the
 * template and the captured bytes from the graph slot.
 */
#include "u_parse_qv4750.h"

#include "PageFunc.h"
#include "link_globals.h"
#include "u_record_layout.h"

#include <QByteArray>
#include <QCoreApplication>

#include <array>
#include <string_view>

namespace {

constexpr const char* kQV4750DetailTable = "Detail_QV4750_Struct";
constexpr std::size_t kQV4750NameWidth = 8;
// Together with the network block this gives 236 + 53 = 289 bytes. That is where
// s_ping_packet_len, a U8 at 288, ends.
constexpr std::size_t kAlignedSize = 236;
constexpr std::size_t kNetworkBlockSize = 53;

// Fields that the rules read or that are no detail column.
constexpr std::size_t kRuleTypeAt = 11;
// The template occupies bytes 27 to 63 (27 + 37 = 64).
constexpr std::size_t kTemplateAt = 27;
constexpr std::size_t kTemplateWidth = 37;
// The s_msg_data_tmplen column reads this same byte.
constexpr std::size_t kTemplateCountAt = 68;
constexpr std::size_t kQV4750StartAt = 76;
constexpr std::size_t kQV4750StopAt = 84;
constexpr std::size_t kQV4750DurationAt = 92;
// The r_msg_saved_data_length column reads this same DWord.
constexpr std::size_t kCapturedCountAt = 212;

// Message rule type whose addresses are 16-bit.
constexpr int kWordAddressRule = 13;
// Function types that carry captured message bytes; the simulation also its template.
constexpr int kMonitorFunction = 3;
// Function type 3 stores only the captured bytes, while type 4 also stores the template.
constexpr int kSimulationFunction = 4;

using Kind = TFieldKind;

// The first 236 bytes, the same in both records. 27..63 is the message
// template, 76 start, 84 stop and 92 duration go to Master_Result.
constexpr std::array kQV4750Fields{
    TLayoutField{"s_function_type", Kind::U8, 8},
    TLayoutField{"s_msg_data_logic", Kind::U8, 9},
    TLayoutField{"s_msg_byte_logic", Kind::U8, 10},
    TLayoutField{"s_msg_rule_type", Kind::U8, 11},
    TLayoutField{"s_level", Kind::F32, 12},
    TLayoutField{"s_interface_type", Kind::U8, 16},
    TLayoutField{"s_sync_async_mode", Kind::U8, 17},
    TLayoutField{"s_pattern", Kind::U8, 18},
    TLayoutField{"s_polarity", Kind::U8, 19},
    TLayoutField{"s_baud", Kind::U8, 20},
    TLayoutField{"s_pkt_data_len", Kind::U8, 21},
    TLayoutField{"s_pkt_stop_bit", Kind::U8, 22},
    TLayoutField{"s_pkt_parity", Kind::U8, 23},
    TLayoutField{"s_insert_error_mode", Kind::U8, 24},
    TLayoutField{"s_insert_error_rate", Kind::U8, 25},
    TLayoutField{"s_fsk_stand", Kind::U8, 26},
    TLayoutField{"s_msg_data_tmplen", Kind::U8, 68},
    TLayoutField{"s_emulational_type", Kind::U8, 71},
    TLayoutField{"s_transmit_mode", Kind::U8, 72},
    TLayoutField{"s_transmit_command", Kind::U8, 73},
    TLayoutField{"s_transmit_space", Kind::U16, 74},
    TLayoutField{"r_frequency", Kind::U16, 96},
    TLayoutField{"r_level", Kind::F32, 100},
    TLayoutField{"r_baud", Kind::U8, 104},
    TLayoutField{"r_fsk_stand", Kind::U8, 105},
    TLayoutField{"r_upload_frq", Kind::U16, 106},
    TLayoutField{"r_upload_frq_dpt", Kind::F32, 108},
    TLayoutField{"r_dnload_frq", Kind::U16, 112},
    TLayoutField{"r_dnload_frq_dpt", Kind::F32, 116},
    TLayoutField{"r_total_bits", Kind::C64, 120},
    TLayoutField{"r_total_errors", Kind::C64, 128},
    TLayoutField{"r_efs", Kind::U32, 136},
    TLayoutField{"r_BAI_efs", Kind::F32, 140},
    TLayoutField{"r_avg_error_rate", Kind::F32, 144},
    TLayoutField{"r_ses", Kind::U32, 148},
    TLayoutField{"r_ses_rate", Kind::F32, 152},
    TLayoutField{"r_es", Kind::U32, 156},
    TLayoutField{"r_es_rate", Kind::F32, 160},
    TLayoutField{"r_dm", Kind::DivBy60, 164},
    TLayoutField{"r_dm_rate", Kind::F32, 168},
    TLayoutField{"r_unava", Kind::U32, 172},
    TLayoutField{"r_unava_rate", Kind::F32, 176},
    TLayoutField{"r_signal_loss", Kind::U32, 180},
    TLayoutField{"r_pattern_loss", Kind::U32, 184},
    TLayoutField{"r_total_t_msgs", Kind::U32, 188},
    TLayoutField{"r_total_r_msgs", Kind::U32, 192},
    TLayoutField{"r_correct_msgs", Kind::U32, 196},
    TLayoutField{"r_error_msgs", Kind::U32, 200},
    TLayoutField{"r_lost_msgs", Kind::U32, 204},
    TLayoutField{"r_msg_error_rate", Kind::F32, 208},
    TLayoutField{"r_msg_saved_data_length", Kind::U32, 212},
    TLayoutField{"s_msg_data_logic_t", Kind::U8, 216},
    TLayoutField{"r_msg_lost_rate", Kind::F32, 220},
    TLayoutField{"r_invalid_mags", Kind::U32, 224},
    TLayoutField{"s_equipment_addr_h", Kind::U8, 228},
    TLayoutField{"s_equipment_addr_l", Kind::U8, 229},
};

// The station addresses: 16-bit under message rule type 13, else 8-bit.
constexpr std::array kByteAddresses{
    TLayoutField{"s_soruce_address", Kind::U8, 69},
    TLayoutField{"s_aim_address", Kind::U8, 70},
};
// These use the same column names as the 8-bit pair, so the row gets exactly one pair, whichever
// is picked.
constexpr std::array kWordAddresses{
    TLayoutField{"s_soruce_address", Kind::U16, 232},
    TLayoutField{"s_aim_address", Kind::U16, 234},
};

// The QV4755 record's packed network block.
constexpr std::array kNetworkFields{
    TLayoutField{"s_OwerIP", Kind::BigI32, 236},           TLayoutField{"s_MaskIP", Kind::BigI32, 240},
    TLayoutField{"s_GatewayIP", Kind::BigI32, 244},        TLayoutField{"s_FollowsiteIP", Kind::BigI32, 248},
    TLayoutField{"s_PingIP", Kind::BigI32, 252},           TLayoutField{"s_HomesiteIP", Kind::BigI32, 256},
    TLayoutField{"r_SendCount", Kind::LittleI32, 260},     TLayoutField{"r_RecCount", Kind::LittleI32, 264},
    TLayoutField{"r_loss_msg_rate", Kind::LittleF32, 268}, TLayoutField{"r_max_delay", Kind::LittleI32, 272},
    TLayoutField{"r_min_delay", Kind::LittleI32, 276},     TLayoutField{"r_avg_delay", Kind::LittleI32, 280},
    TLayoutField{"r_voltag", Kind::LittleF32, 284},        TLayoutField{"s_ping_packet_len", Kind::U8, 288},
};

// Two upper-case hex digits per byte, no separators.
QString hexText(const qv::ByteReader& bytes, std::size_t offset, std::size_t count)
{
    const std::string_view b = bytes.bytes(offset, count);
    // Worked example: bytes 0x0a and 0xff give "0AFF". A count of 0 gives an empty text.
    return QString::fromLatin1(QByteArray(b.data(), static_cast<qsizetype>(b.size())).toHex().toUpper());
}

void applyRules(TRowValues& d)
{
    // Under mode 0 or 2 the stored rate is 10, whatever byte 25 held.
    const int mode = d.Get("s_insert_error_mode").toInt();
    if (mode == 0 || mode == 2)
        d.Set("s_insert_error_rate", 10);
    // The pattern standard takes the polarity as received.
    const int pattern = d.Get("s_pattern").toInt();
    d.Set("c_PBRS_Stand",
          TSpecialValue::FskStandardText(d.Get("s_polarity").toInt(), QString::number(pattern)));
    // Worked example: pattern 6 with polarity 1 builds c_PBRS_Stand from polarity 1, but stores
    // s_polarity as 10. This line must stay after the standard text is built.
    if (pattern >= 5 && pattern <= 8)
        d.Set("s_polarity", 10);
}

// s_msg_data_con and r_msg_data. A count larger than the bytes there are
// refuses the record: nothing past the template or the received data is read.
void setMessageTexts(TStr_4750_data_store& rec, const TRecordReader& r, const TGraphSlots& graphs,
                     std::size_t k)
{
    // Both columns are always set. For function types other than 3 and 4 they stay empty.
    QString templateText, capturedText;
    if (rec.FunctionType == kSimulationFunction) {
        const std::size_t n = r.Byte(kTemplateCountAt);
        // The template count may be at most 37. A count of 37 reads bytes 27 to 63 exactly.
        if (n > kTemplateWidth)
            throw TParseError(QCoreApplication::translate(
                                  "TParse", "шаблон сообщения из %1 байт не помещается в поле из %2 байт")
                                  .arg(n)
                                  .arg(kTemplateWidth));
        templateText = hexText(r.View(), kTemplateAt, n);
    }
    if (rec.FunctionType == kMonitorFunction || rec.FunctionType == kSimulationFunction) {
        const std::size_t m = r.DWord(kCapturedCountAt);
        // This is the graph slot with the same index as the record.
        const qv::ByteReader captured = graphs.Graph(k);
        // A count equal to the received size is accepted, and the whole graph slot is then
        // encoded.
        if (m > captured.size())
            throw TParseError(
                QCoreApplication::translate("TParse", "захвачено байт сообщения: %1, получено: %2")
                    .arg(m)
                    .arg(captured.size()));
        capturedText = hexText(captured, 0, m);
    }
    rec.Detail.Set("s_msg_data_con", templateText);
    rec.Detail.Set("r_msg_data", capturedText);
}

// The writer is shared by both models. networkBlock sets both the record size and whether the
// network columns are read.
TParseResult writeRecords(TParse& parse, bool networkBlock, TRecordSlots& records, const TGraphSlots& graphs,
                          std::size_t count)
{
    return parse.RunSlots(count, [&](std::size_t k) -> std::size_t {
        const TRecordReader slot(records.Record(k));
        // The name is listed first, so that a skipped or refused record shows under it.
        if (slot.Size() >= kQV4750NameWidth)
            RecordNames[k] = slot.Text(0, kQV4750NameWidth);
        const TStr_4750_data_store rec = DecodeQV4750Record(slot, networkBlock, graphs, k);
        // The name plays no part: the instrument keeps one record per time span.
        if (parse.IsAlreadyStored(rec.StartTime, rec.StopTime, nullptr))
            return 0;

        // The function texts are left empty here and filled in on the next lines.
        TMasterResultRow master{rec.Name, rec.StartTime, rec.StopTime, rec.TestSeconds, {}, {}};
        master.FunctionText =
            parse.FunctionTypeTexts(QString::fromLatin1(kQV4750DetailTable), rec.FunctionType).first;
        // This marks the master row to be stored without the English function text.
        master.WithoutEnglishFunctionText = true;
        const QString bianh = parse.AppendMasterResult(master);
        TRowValues detail;
        detail.Set("Bianh", bianh);
        detail.Append(rec.Detail);
        parse.InsertRow(kQV4750DetailTable, detail);
        return 2;
    });
}

} // namespace

// Returns 236 without the network block and 289 with it.
std::size_t QV4750RecordSize(bool networkBlock)
{
    return kAlignedSize + (networkBlock ? kNetworkBlockSize : 0);
}

TStr_4750_data_store DecodeQV4750Record(const TRecordReader& slot, bool networkBlock,
                                        const TGraphSlots& graphs, std::size_t k)
{
    // The reader is bounded to the model's full record size, so a QV4755 slot must also hold the
    // network block.
    const TRecordReader r = slot.Layout(QV4750RecordSize(networkBlock));
    TStr_4750_data_store rec;
    rec.Name = r.Text(0, kQV4750NameWidth);
    rec.Detail = ReadFields(r, kQV4750Fields);
    // Byte 11 is read directly here, although it is also the s_msg_rule_type column. Rule 13
    // selects the 16-bit pair at 232 and 234.
    const bool wordAddresses = r.Byte(kRuleTypeAt) == kWordAddressRule;
    rec.Detail.Append(wordAddresses ? ReadFields(r, kWordAddresses) : ReadFields(r, kByteAddresses));
    if (networkBlock)
        rec.Detail.Append(ReadFields(r, kNetworkFields));
    rec.FunctionType = rec.Detail.Get("s_function_type").toInt();
    rec.StartTime = RecordTimeText(r, kQV4750StartAt, QCoreApplication::translate("TParse", "начала"));
    rec.StopTime = RecordTimeText(r, kQV4750StopAt, QCoreApplication::translate("TParse", "окончания"));
    rec.TestSeconds = r.DWord(kQV4750DurationAt);
    // This runs only after all fields are read, because it reads s_insert_error_mode, s_pattern
    // and s_polarity and overwrites some of them.
    applyRules(rec.Detail);
    // This must follow the FunctionType assignment above, because the function type decides which
    // message texts are built.
    setMessageTexts(rec, r, graphs, k);
    return rec;
}

TParseResult TParse::WriteQV4750Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count)
{
    return writeRecords(*this, false, records, graphs, count);
}

TParseResult TParse::WriteQV4755Record(TRecordSlots& records, const TGraphSlots& graphs, std::size_t count)
{
    return writeRecords(*this, true, records, graphs, count);
}
