/*
 * Turns each QV4740 text record into one detail row and stores it with a master result unless it
 * is already stored. A non-zero kind byte makes the decode return nothing, and the writer then
 * skips the slot. For kind 0, the decode reads the 81 value fields in kColumns order, converting
 * Int and Float columns leniently, and then reads two graph lists, each joined from two blocks.
 * The writer lists the name and checks for a duplicate by start, stop and name. It then derives
 * the seconds between the two time texts and appends the master and detail rows.
 */
#include "u_parse_qv4740.h"

#include "DataFunc.h"
#include "cp1251.h"
#include "u_block_record.h"
#include "u_text_record.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr const char* kQV4740DetailTable = "Detail_QV4740_Struct";

// Text keeps the field as received. Int and Float go through the lenient conversions, which give 0
// when the field is no number.
enum class TValueKind { Text, Int, Float };

struct TValueColumn {
    const char* Column;
    TValueKind Kind;
};

using V = TValueKind;

// Field k in row k; numbers are converted leniently (0 for no number).
constexpr std::array<TValueColumn, 81> kColumns{{
    {"r_record_Name", V::Text},    {"r_starttime", V::Text},       {"r_endtime", V::Text},
    {"r_test_channels", V::Int},   {"r_Line_stand_int", V::Int},   {"r_line_link_state", V::Int},
    {"r_rate_up", V::Int},         {"r_rate_down", V::Int},        {"r_max_up", V::Int},
    {"r_max_down", V::Int},        {"r_snr_up", V::Float},         {"r_snr_down", V::Float},
    {"r_attn_up", V::Float},       {"r_attn_down", V::Float},      {"r_pwr_up", V::Float},
    {"r_pwr_down", V::Float},      {"r_capacity_up", V::Float},    {"r_capacity_down", V::Float},
    {"r_snr_up_err", V::Int},      {"r_snr_down_err", V::Int},     {"r_attn_up_err", V::Int},
    {"r_rate_up_err", V::Int},     {"r_max_up_err", V::Int},       {"r_max_down_err", V::Int},
    {"r_pwr_up_err", V::Int},      {"r_pwr_down_err", V::Int},     {"r_attn_down_err", V::Int},
    {"r_rate_down_err", V::Int},   {"s_rate_up_min", V::Int},      {"s_rate_up_max", V::Int},
    {"s_rate_down_min", V::Int},   {"s_rate_down_max", V::Int},    {"s_maxrate_up_min", V::Int},
    {"s_maxrate_up_max", V::Int},  {"s_maxrate_down_min", V::Int}, {"s_maxrate_down_max", V::Int},
    {"s_snr_up_min", V::Float},    {"s_snr_up_max", V::Float},     {"s_snr_down_min", V::Float},
    {"s_snr_down_max", V::Float},  {"s_attn_up_min", V::Float},    {"s_attn_up_max", V::Float},
    {"s_attn_down_min", V::Float}, {"s_attn_down_max", V::Float},  {"s_pwr_up_min", V::Float},
    {"s_pwr_up_max", V::Float},    {"s_pwr_down_min", V::Float},   {"s_pwr_down_max", V::Float},
    {"s_snr_up_check", V::Int},    {"s_snr_down_check", V::Int},   {"s_pwr_up_check", V::Int},
    {"s_pwr_down_check", V::Int},  {"s_attn_up_check", V::Int},    {"s_attn_down_check", V::Int},
    {"s_rate_up_check", V::Int},   {"s_rate_down_check", V::Int},  {"s_max_up_check", V::Int},
    {"s_max_down_check", V::Int},  {"s_Line_stand_int", V::Int},   {"r_sef_local", V::Int},
    {"r_sef_remote", V::Int},      {"r_los_local", V::Int},        {"r_los_remote", V::Int},
    {"r_fec_intl_local", V::Int},  {"r_fec_intl_remote", V::Int},  {"r_fec_fast_local", V::Int},
    {"r_fec_fast_remote", V::Int}, {"r_crc_intl_local", V::Int},   {"r_crc_intl_remote", V::Int},
    {"r_crc_fast_local", V::Int},  {"r_crc_fast_remote", V::Int},  {"r_ncd_intl_local", V::Int},
    {"r_ncd_intl_remote", V::Int}, {"r_ncd_fast_local", V::Int},   {"r_ncd_fast_remote", V::Int},
    {"r_hec_intl_local", V::Int},  {"r_hec_intl_remote", V::Int},  {"r_hec_fast_local", V::Int},
    {"r_hec_fast_remote", V::Int}, {"r_ocd_intl_local", V::Int},   {"r_ocd_fast_local", V::Int},
}};

// Two graph blocks joined; one trailing comma removed.
QString joinBlocks(TTextFieldReader& fields)
{
    // The first block is read with size 0, unlike the value fields, which are capped at 31.
    QString list = qv::fromCp1251(fields.NextBytes(0));
    list += qv::fromCp1251(fields.NextBytes(0));
    // Worked example: "1,2," followed by "3,4," becomes "1,2,3,4". Only one trailing comma is
    // removed, even if there are more.
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    return list;
}

} // namespace

std::optional<TStr_4740_data_store> DecodeQV4740Record(const TRecordReader& slot)
{
    // An empty slot throws instead of returning nothing, so it is refused rather than skipped.
    if (slot.Size() < 1)
        throw TParseError(QCoreApplication::translate("TParse", "запись пуста"));
    if (slot.Byte(0) != 0)
        return std::nullopt;
    TStr_4740_data_store rec;
    // Field reading starts at byte 1, just past the kind byte.
    TTextFieldReader fields(slot, 1);
    for (const TValueColumn& c : kColumns) {
        // Each value field is capped at kQV4740FieldSize. The 81 calls must come before the graph
        // blocks, because the blocks are read in sequence after them.
        const QString text = fields.NextText(kQV4740FieldSize);
        switch (c.Kind) {
        case V::Text:
            rec.Detail.Set(c.Column, text);
            break;
        case V::Int:
            rec.Detail.Set(c.Column, LenientIntText(text));
            break;
        case V::Float:
            rec.Detail.Set(c.Column, LenientFloatText(text));
            break;
        }
    }
    // These three are read back from the Text columns set in the loop, so they are exactly the
    // texts received.
    rec.Name = rec.Detail.Get("r_record_Name").toString();
    rec.StartTime = rec.Detail.Get("r_starttime").toString();
    rec.StopTime = rec.Detail.Get("r_endtime").toString();
    // The first two blocks go to r_graph_bit and the next two to r_graph_snr. Swapping these calls
    // would swap the lists.
    rec.Detail.Set("r_graph_bit", joinBlocks(fields));
    rec.Detail.Set("r_graph_snr", joinBlocks(fields));
    // Kind is never set from the record and stays at its default of 0. That matches the only kind
    // byte that reaches this line.
    rec.Detail.Set("s_function_type", rec.Kind);
    return rec;
}

TParseResult TParse::WriteQV4740Record(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    const TClearSlotsOnExit clear{records};
    return RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const std::optional<TStr_4740_data_store> rec =
                DecodeQV4740Record(TRecordReader(records.Record(k)));
            // kSlotSkipped marks an undefined kind and is kept apart from the 0 returned for a
            // record that is already stored.
            if (!rec)
                return kSlotSkipped;
            // The name is listed only after a successful decode, so a record that throws is not
            // listed under a name.
            RecordNames[k] = rec->Name;
            if (IsAlreadyStored(rec->StartTime, rec->StopTime, &rec->Name))
                return 0;
            const std::optional<qint64> seconds = SecondsBetweenTexts(rec->StartTime, rec->StopTime);
            // A record without derivable seconds is still stored. The empty value goes on to the
            // master row.
            if (!seconds)
                WarnSlot(NoTestSecondsText());
            const auto [text, englishText] =
                FunctionTypeTexts(QString::fromLatin1(kQV4740DetailTable), rec->Kind);
            const QString bianh =
                AppendMasterResult({rec->Name, rec->StartTime, rec->StopTime, seconds, text, englishText});
            TRowValues detail;
            detail.Set("Bianh", bianh);
            detail.Append(rec->Detail);
            InsertRow(kQV4740DetailTable, detail);
            return 2;
        },
        TSlotOrder::FirstToLast);
}
