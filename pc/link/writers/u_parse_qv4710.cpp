/*
 * Decodes and stores QV4710 records. Byte 0 of a record gives its kind, and the remaining bytes
 * are text fields of kQV4710FieldSize, one per column in the order of a column table. Kind 0
 * fields go through kVfColumns with strict number conversion, and kind 1 fields go through
 * kE1Columns with lenient conversion. Either way, the record's name, start, stop and function code
 * are pulled out by field index. WriteQV4710Record skips other kinds and duplicates, writes a
 * Master_Result row whose function texts come from the S_Function_type code descriptions, then
 * writes the detail row and a warning for each field left empty.
 */
#include "u_parse_qv4710.h"

#include "DataFunc.h"
#include "u_block_record.h"
#include "u_text_record.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr const char* kDetailTable = "Detail_QV4710_Struct";
// Kind 1 records carry no function field, so this code is stored in fs_test_funciotn and used to
// look up their function texts.
constexpr int kE1Function = 8;

// How a field's text is turned into a column value.
enum class TTextKind { Int, Float, Text };

struct TTextColumn {
    const char* Column;
    TTextKind Kind;
};

using K = TTextKind;

// Kind 0, field k in row k.
constexpr std::array<TTextColumn, 51> kVfColumns{{
    {"bs_tx_a_linemode", K::Int},
    {"bs_tx_a_out_r", K::Text},
    {"bs_tx_a_relative_elevel", K::Float},
    {"bs_rx_a_linemode", K::Int},
    {"bs_rx_a_in_r", K::Text},
    {"bs_rx_a_relative_elevel", K::Float},
    {"bs_d_out_r", K::Int},
    {"bs_d_line_coding", K::Int},
    {"bs_d_line_frame_type", K::Int},
    {"bs_base_frequency", K::Int},
    {"bs_base_elevel", K::Float},
    {"bs_tx_clk_source", K::Int},
    {"bs_pcm_coding_type", K::Int},
    {"bs_signal_type", K::Int},
    {"bs_abcd_idle", K::Text},
    {"bs_abcd_use", K::Text},
    {"bs_abcd_off_hook", K::Text},
    {"bs_abcd_ring", K::Text},
    {"fs_test_device", K::Int},
    {"fs_test_funciotn", K::Int},
    {"fs_test_items", K::Text},
    {"fs_tx_slot", K::Text},
    {"fs_rx_slot", K::Text},
    {"r_record_Name", K::Text},
    {"r_starttime", K::Text},
    {"r_endtime", K::Text},
    {"r_level_values", K::Text},
    {"r_e_Freq_value", K::Float},
    {"r_level_pts_up", K::Text},
    {"r_Noise_values", K::Text},
    {"r_Noise_pts_up", K::Text},
    {"r_Crosstalk_values", K::Text},
    {"r_Crosstalk_pts_up", K::Text},
    {"r_Group_delay_values", K::Text},
    {"r_Group_delay_pts_up", K::Text},
    {"r_freqtrait_values", K::Text},
    {"r_freqtrait_pts_up", K::Text},
    {"r_freqtrait_pts_down", K::Text},
    {"r_leveltrait_values", K::Text},
    {"r_leveltrait_pts_up", K::Text},
    {"r_leveltrait_pts_down", K::Text},
    {"r_Total_dis_values", K::Text},
    {"r_Total_dis_pts_up", K::Text},
    {"r_Return_loss_values", K::Text},
    {"r_Return_loss_pts_up", K::Text},
    {"r_Conver_loss_values", K::Text},
    {"r_Conver_loss_pts_up", K::Text},
    {"r_Trans_loss_values", K::Text},
    {"r_Trans_loss_pts_up", K::Text},
    {"r_gd_dis_values", K::Text},
    {"r_gd_dis_pts_up", K::Text},
}};
// Indices into kVfColumns: 19 is fs_test_funciotn, and 23 to 25 are r_record_Name, r_starttime and
// r_endtime.
constexpr int kVfFunctionField = 19;
constexpr int kVfNameField = 23;

// Kind 1, field k in row k.
constexpr std::array<TTextColumn, 52> kE1Columns{{
    {"r_record_Name", K::Text},
    {"r_starttime", K::Text},
    {"r_endtime", K::Text},
    {"es_r", K::Int},
    {"es_coding", K::Int},
    {"es_frame", K::Int},
    {"es_tx_clk", K::Int},
    {"es_test_Pattern", K::Int},
    {"es_repeat", K::Int},
    {"es_Pattern_type", K::Int},
    {"es_err_insert", K::Int},
    {"es_tx_slot", K::Text},
    {"es_rx_slot", K::Text},
    {"eR_Signal_Loss", K::Int},
    {"eR_Pattern_Loss", K::Int},
    {"er_FRAME_LS", K::Int},
    {"er_CAS_MF_LS", K::Int},
    {"er_ais", K::Int},
    {"er_RM_MF_ALM", K::Int},
    {"er_RM_ALM", K::Int},
    {"er_CRC_MF_LS", K::Int},
    {"er_Line_frq", K::Int},
    {"er_Line_frq_dif", K::Float},
    {"er_signal_level", K::Int},
    {"er_total_bits", K::Text},
    {"er_efs", K::Int},
    {"er_cur_error_rate", K::Float},
    {"er_avg_error_rate", K::Float},
    {"er_total_bits1", K::Text},
    {"er_efs1", K::Int},
    {"er_cur_error_rate1", K::Float},
    {"er_avg_error_rate1", K::Float},
    {"er_total_bits2", K::Text},
    {"er_efs2", K::Int},
    {"er_cur_error_rate2", K::Float},
    {"er_avg_error_rate2", K::Float},
    {"er_total_bits3", K::Text},
    {"er_efs3", K::Int},
    {"er_cur_error_rate3", K::Float},
    {"er_avg_error_rate3", K::Float},
    {"er_total_bits4", K::Text},
    {"er_efs4", K::Int},
    {"er_cur_error_rate4", K::Float},
    {"er_avg_error_rate4", K::Float},
    {"eR_Es", K::Int},
    {"eR_Ses", K::Int},
    {"eR_Dm", K::Int},
    {"eR_Unava", K::Int},
    {"eR_Es_Rate", K::Float},
    {"eR_Ses_Rate", K::Float},
    {"eR_dm_rate", K::Float},
    {"eR_Unava_Rate", K::Float},
}};
// Name, start and stop are the first three kE1Columns entries.
constexpr int kE1NameField = 0;

// The slot area is left all zero, whatever happened to the records.
// Kind 0 converts strictly: a field that is no number leaves its column empty.
// Kind 1 converts leniently: such a field is 0.
template <std::size_t N>
QStringList readColumns(TTextFieldReader& fields, const std::array<TTextColumn, N>& columns, bool strict,
                        TRowValues& row, QStringList& texts)
{
    QStringList bad;
    for (const TTextColumn& c : columns) {
        // Each column consumes the next field, so the table order is the record layout. Every raw
        // text is appended to texts, bad ones included, which keeps texts[i] aligned with
        // columns[i].
        const QString text = fields.NextText(kQV4710FieldSize);
        texts << text;
        switch (c.Kind) {
        case K::Text:
            row.Set(c.Column, text);
            break;
        case K::Int:
            // In strict mode a field that fails to convert is left out of the row, and its column
            // name is collected instead.
            if (!strict)
                row.Set(c.Column, LenientIntText(text));
            else if (const auto v = StrictIntText(text))
                row.Set(c.Column, *v);
            else
                bad << QString::fromLatin1(c.Column);
            break;
        case K::Float:
            if (!strict)
                row.Set(c.Column, LenientFloatText(text));
            else if (const auto v = StrictFloatText(text))
                row.Set(c.Column, *v);
            else
                bad << QString::fromLatin1(c.Column);
            break;
        }
    }
    // Always empty in lenient mode.
    return bad;
}

} // namespace

std::optional<TStr_4710_data_store> DecodeQV4710Record(const TRecordReader& slot)
{
    if (slot.Size() < 1)
        throw TParseError(QCoreApplication::translate("TParse", "запись пуста"));
    const int kind = slot.Byte(0);
    // Kinds other than 0 and 1 give nothing rather than an error, so the writer skips the slot.
    if (kind != 0 && kind != 1)
        return std::nullopt;
    TStr_4710_data_store rec;
    rec.Kind = kind;
    TTextFieldReader fields(slot, 1);
    QStringList texts;
    if (kind == 0) {
        rec.BadFields = readColumns(fields, kVfColumns, true, rec.Detail, texts);
        rec.Name = texts[kVfNameField];
        rec.StartTime = texts[kVfNameField + 1];
        rec.StopTime = texts[kVfNameField + 2];
        // This is the raw field text, not a converted number, so it is kept even when the strict
        // conversion put fs_test_funciotn on the bad list.
        rec.FunctionValue = texts[kVfFunctionField];
    } else {
        TRowValues row;
        // Lenient reading never reports bad fields, so its result is dropped.
        readColumns(fields, kE1Columns, false, row, texts);
        rec.Name = texts[kE1NameField];
        rec.StartTime = texts[kE1NameField + 1];
        rec.StopTime = texts[kE1NameField + 2];
        rec.FunctionValue = QString::number(kE1Function);
        // The function code follows the times, as the E1 window reads it.
        for (std::size_t i = 0; i < 3; ++i)
            rec.Detail.Set(kE1Columns[i].Column, row.Get(kE1Columns[i].Column));
        rec.Detail.Set("fs_test_funciotn", kE1Function);
        rec.Detail.Append(row);
    }
    return rec;
}

TParseResult TParse::WriteQV4710Record(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    const TClearSlotsOnExit clear{records};
    return RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const std::optional<TStr_4710_data_store> rec =
                DecodeQV4710Record(TRecordReader(records.Record(k)));
            // Slots of other kinds count as skipped, not as stored rows.
            if (!rec)
                return kSlotSkipped;
            // The name is recorded before the duplicate check, so a record already stored is still
            // reported by it.
            RecordNames[k] = rec->Name;
            // Duplicates are matched on start and stop only, since no name is passed.
            if (IsAlreadyStored(rec->StartTime, rec->StopTime, nullptr))
                return 0;
            TDataFunc& df = GetDataFunc();
            const QString table = QString::fromLatin1(kDetailTable);
            const QString field = QStringLiteral("S_Function_type");
            const std::optional<qint64> seconds = SecondsBetweenTexts(rec->StartTime, rec->StopTime);
            // Times that give no duration raise a warning, but the record is still stored with no
            // seconds.
            if (!seconds)
                WarnSlot(NoTestSecondsText());
            // Chinese and English descriptions of the raw function text, looked up for the
            // S_Function_type field of Detail_QV4710_Struct.
            const QString bianh = AppendMasterResult(
                {rec->Name, rec->StartTime, rec->StopTime, seconds,
                 df.GetCodeDesc(table, field, QStringLiteral("simple_chinese"), rec->FunctionValue),
                 df.GetCodeDesc(table, field, QStringLiteral("english_desc"), rec->FunctionValue)});
            TRowValues detail;
            // Bianh is set first, then the decoded columns in their order.
            detail.Set("Bianh", bianh);
            detail.Append(rec->Detail);
            InsertRow(kDetailTable, detail);
            // Warnings come after the row is inserted, one per column a strict conversion
            // rejected.
            for (const QString& column : rec->BadFields)
                WarnSlot(
                    QCoreApplication::translate("TParse", "поле %1 не число, оставлено пустым").arg(column));
            // Two rows: Master_Result and the detail row.
            return 2;
        },
        TSlotOrder::FirstToLast);
}
