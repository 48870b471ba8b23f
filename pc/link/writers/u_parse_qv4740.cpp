#include "u_parse_qv4740.h"

#include "DataFunc.h"
#include "cp1251.h"
#include "u_text_record.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr const char* kDetailTable = "Detail_QV4740_Struct";

enum class TValueKind { Text, Int, Float };

struct TValueColumn {
    const char* Column;
    TValueKind Kind;
};

using K = TValueKind;

// Field k in row k; numbers are converted leniently (0 for no number).
constexpr std::array<TValueColumn, 81> kColumns{{
    {"r_record_Name", K::Text},    {"r_starttime", K::Text},       {"r_endtime", K::Text},
    {"r_test_channels", K::Int},   {"r_Line_stand_int", K::Int},   {"r_line_link_state", K::Int},
    {"r_rate_up", K::Int},         {"r_rate_down", K::Int},        {"r_max_up", K::Int},
    {"r_max_down", K::Int},        {"r_snr_up", K::Float},         {"r_snr_down", K::Float},
    {"r_attn_up", K::Float},       {"r_attn_down", K::Float},      {"r_pwr_up", K::Float},
    {"r_pwr_down", K::Float},      {"r_capacity_up", K::Float},    {"r_capacity_down", K::Float},
    {"r_snr_up_err", K::Int},      {"r_snr_down_err", K::Int},     {"r_attn_up_err", K::Int},
    {"r_rate_up_err", K::Int},     {"r_max_up_err", K::Int},       {"r_max_down_err", K::Int},
    {"r_pwr_up_err", K::Int},      {"r_pwr_down_err", K::Int},     {"r_attn_down_err", K::Int},
    {"r_rate_down_err", K::Int},   {"s_rate_up_min", K::Int},      {"s_rate_up_max", K::Int},
    {"s_rate_down_min", K::Int},   {"s_rate_down_max", K::Int},    {"s_maxrate_up_min", K::Int},
    {"s_maxrate_up_max", K::Int},  {"s_maxrate_down_min", K::Int}, {"s_maxrate_down_max", K::Int},
    {"s_snr_up_min", K::Float},    {"s_snr_up_max", K::Float},     {"s_snr_down_min", K::Float},
    {"s_snr_down_max", K::Float},  {"s_attn_up_min", K::Float},    {"s_attn_up_max", K::Float},
    {"s_attn_down_min", K::Float}, {"s_attn_down_max", K::Float},  {"s_pwr_up_min", K::Float},
    {"s_pwr_up_max", K::Float},    {"s_pwr_down_min", K::Float},   {"s_pwr_down_max", K::Float},
    {"s_snr_up_check", K::Int},    {"s_snr_down_check", K::Int},   {"s_pwr_up_check", K::Int},
    {"s_pwr_down_check", K::Int},  {"s_attn_up_check", K::Int},    {"s_attn_down_check", K::Int},
    {"s_rate_up_check", K::Int},   {"s_rate_down_check", K::Int},  {"s_max_up_check", K::Int},
    {"s_max_down_check", K::Int},  {"s_Line_stand_int", K::Int},   {"r_sef_local", K::Int},
    {"r_sef_remote", K::Int},      {"r_los_local", K::Int},        {"r_los_remote", K::Int},
    {"r_fec_intl_local", K::Int},  {"r_fec_intl_remote", K::Int},  {"r_fec_fast_local", K::Int},
    {"r_fec_fast_remote", K::Int}, {"r_crc_intl_local", K::Int},   {"r_crc_intl_remote", K::Int},
    {"r_crc_fast_local", K::Int},  {"r_crc_fast_remote", K::Int},  {"r_ncd_intl_local", K::Int},
    {"r_ncd_intl_remote", K::Int}, {"r_ncd_fast_local", K::Int},   {"r_ncd_fast_remote", K::Int},
    {"r_hec_intl_local", K::Int},  {"r_hec_intl_remote", K::Int},  {"r_hec_fast_local", K::Int},
    {"r_hec_fast_remote", K::Int}, {"r_ocd_intl_local", K::Int},   {"r_ocd_fast_local", K::Int},
}};

struct TClearOnExit {
    TRecordSlots& Records;
    ~TClearOnExit() { Records.Reset(); }
};

// Two graph blocks joined; one trailing comma removed.
QString joinBlocks(TTextFieldReader& fields)
{
    QString list = qv::fromCp1251(fields.NextBytes(0));
    list += qv::fromCp1251(fields.NextBytes(0));
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    return list;
}

} // namespace

std::optional<TStr_4740_data_store> DecodeQV4740Record(const TRecordReader& slot)
{
    if (slot.Size() < 1)
        throw TParseError(QCoreApplication::translate("TParse", "запись пуста"));
    if (slot.Byte(0) != 0)
        return std::nullopt;
    TStr_4740_data_store rec;
    TTextFieldReader fields(slot, 1);
    for (const TValueColumn& c : kColumns) {
        const QString text = fields.NextText(kQV4740FieldSize);
        switch (c.Kind) {
        case K::Text:
            rec.Detail.Set(c.Column, text);
            break;
        case K::Int:
            rec.Detail.Set(c.Column, LenientIntText(text));
            break;
        case K::Float:
            rec.Detail.Set(c.Column, LenientFloatText(text));
            break;
        }
    }
    rec.Name = rec.Detail.Get("r_record_Name").toString();
    rec.StartTime = rec.Detail.Get("r_starttime").toString();
    rec.StopTime = rec.Detail.Get("r_endtime").toString();
    rec.Detail.Set("r_graph_bit", joinBlocks(fields));
    rec.Detail.Set("r_graph_snr", joinBlocks(fields));
    rec.Detail.Set("s_function_type", rec.Kind);
    return rec;
}

TParseResult TParse::WriteQV4740Record(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    const TClearOnExit clear{records};
    return RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const std::optional<TStr_4740_data_store> rec =
                DecodeQV4740Record(TRecordReader(records.Record(k)));
            if (!rec)
                return kSlotSkipped;
            RecordNames[k] = rec->Name;
            if (IsAlreadyStored(rec->StartTime, rec->StopTime, &rec->Name))
                return 0;
            const std::optional<qint64> seconds = SecondsBetweenTexts(rec->StartTime, rec->StopTime);
            if (!seconds)
                WarnSlot(NoTestSecondsText());
            const auto [text, englishText] = FunctionTypeTexts(QString::fromLatin1(kDetailTable), rec->Kind);
            const QString bianh =
                AppendMasterResult({rec->Name, rec->StartTime, rec->StopTime, seconds, text, englishText});
            TRowValues detail;
            detail.Set("Bianh", bianh);
            detail.Append(rec->Detail);
            InsertRow(kDetailTable, detail);
            return 2;
        },
        TSlotOrder::FirstToLast);
}
