/*
 * Turns each QV4720 record, a packed 215-byte block, into one detail row and stores it together
 * with a master result row. WriteQV4720Record goes through the slots from first to last. For each
 * slot it lists the record's name as soon as the index byte is there, then decodes the record
 * through the fixed layout tables. It then appends a master row whose returned Bianh becomes the
 * first column set on the detail row. Numeric columns come from kQV4720Fields by kind and offset,
 * and the user name comes from the text table. The password is kept only as a mark.
 */
#include "u_parse_qv4720.h"

#include "link_globals.h"
#include "u_block_record.h"
#include "u_record_layout.h"

#include <array>

namespace {

constexpr const char* kQV4720DetailTable = "Detail_QV4720_Struct";
// The 44-byte user name at 83 ends here (83 + 44 = 127), and the password field runs up to s_lanIP
// at 171. Only its first byte is looked at.
constexpr std::size_t kQV4720PasswordAt = 127;
// This is the same byte as the r_record_index column. Any slot of 182 bytes or more therefore
// carries enough to be named.
constexpr std::size_t kRecordIndexAt = 181;
// The line-parameter test, the only one the tester records.
constexpr int kFunctionType = 0;
// Machine type 20 gives the "QV4720-" prefix. Every other code gives "QV4720C-".
constexpr std::uint8_t kFirstVariant = 20;

using Kind = TFieldKind;

// Offsets are packed byte positions, so each BigU16 takes 2 bytes and each BigF32 or BigI32 takes
// 4. For example, s_up_SNR_down sits at 17 because eight BigU16 start at 1 (1 + 8 × 2 = 17). The
// last field, r_down_power, ends at 211 + 4 = 215, which is kQV4720RecordSize.
constexpr std::array kQV4720Fields{
    TLayoutField{"s_OptionID", Kind::U8, 0},
    TLayoutField{"s_up_bit_rates_down", Kind::BigU16, 1},
    TLayoutField{"s_up_bit_rates_up", Kind::BigU16, 3},
    TLayoutField{"s_down_bit_rates_down", Kind::BigU16, 5},
    TLayoutField{"s_down_bit_rates_up", Kind::BigU16, 7},
    TLayoutField{"s_up_max_rates_down", Kind::BigU16, 9},
    TLayoutField{"s_up_max_rates_up", Kind::BigU16, 11},
    TLayoutField{"s_down_max_rates_down", Kind::BigU16, 13},
    TLayoutField{"s_down_max_rates_up", Kind::BigU16, 15},
    TLayoutField{"s_up_SNR_down", Kind::BigF32, 17},
    TLayoutField{"s_up_SNR_up", Kind::BigF32, 21},
    TLayoutField{"s_down_SNR_down", Kind::BigF32, 25},
    TLayoutField{"s_down_SNR_up", Kind::BigF32, 29},
    TLayoutField{"s_up_line_atten_down", Kind::BigF32, 33},
    TLayoutField{"s_up_line_atten_up", Kind::BigF32, 37},
    TLayoutField{"s_down_line_atten_down", Kind::BigF32, 41},
    TLayoutField{"s_down_line_atten_up", Kind::BigF32, 45},
    TLayoutField{"s_up_power_down", Kind::BigF32, 49},
    TLayoutField{"s_up_power_up", Kind::BigF32, 53},
    TLayoutField{"s_down_power_down", Kind::BigF32, 57},
    TLayoutField{"s_down_power_up", Kind::BigF32, 61},
    TLayoutField{"s_PingCount", Kind::U8, 65},
    TLayoutField{"s_lossCount", Kind::U8, 66},
    TLayoutField{"s_ping_addr1", Kind::BigI32, 67},
    TLayoutField{"s_ping_addr2", Kind::BigI32, 71},
    TLayoutField{"s_ping_addr3", Kind::BigI32, 75},
    TLayoutField{"s_protocol_type", Kind::U8, 79},
    TLayoutField{"s_vpi", Kind::U8, 80},
    TLayoutField{"s_vci", Kind::BigU16, 81},
    // 83 user name, 127 password
    TLayoutField{"s_lanIP", Kind::BigI32, 171},
    TLayoutField{"s_mask", Kind::BigI32, 175},
    TLayoutField{"s_power_off_timer", Kind::U8, 179},
    TLayoutField{"s_adsl_stand", Kind::U8, 180},
    TLayoutField{"r_record_index", Kind::U8, 181},
    TLayoutField{"r_adsl_stand", Kind::U8, 182},
    TLayoutField{"r_up_bit_rates", Kind::BigU16, 183},
    TLayoutField{"r_down_bit_rates", Kind::BigU16, 185},
    TLayoutField{"r_up_max_rates", Kind::BigU16, 187},
    TLayoutField{"r_down_max_rates", Kind::BigU16, 189},
    TLayoutField{"r_up_SNR", Kind::BigF32, 191},
    TLayoutField{"r_down_SNR", Kind::BigF32, 195},
    TLayoutField{"r_up_line_atten", Kind::BigF32, 199},
    TLayoutField{"r_down_line_atten", Kind::BigF32, 203},
    TLayoutField{"r_up_power", Kind::BigF32, 207},
    TLayoutField{"r_down_power", Kind::BigF32, 211},
};

// This covers bytes 83 to 126 and stops where the password begins.
constexpr std::array kQV4720TextFields{
    TTextField{"s_username", 83, 44},
};

// The slot area is left all zero, whatever happened to the records.
QString recordName(const TRecordReader& slot, std::uint8_t machineType)
{
    // Worked example: index byte 0 under type 20 gives "QV4720-1", and index byte 4 under any
    // other type gives "QV4720C-5". The byte is widened to int so that the + 1 is arithmetic.
    const QString model =
        machineType == kFirstVariant ? QStringLiteral("QV4720-") : QStringLiteral("QV4720C-");
    return model + QString::number(int{slot.Byte(kRecordIndexAt)} + 1);
}

} // namespace

TStr_4720_data_store DecodeQV4720Record(const TRecordReader& slot, std::uint8_t machineType)
{
    // The reader is bounded to the 215-byte record, so every read below stays inside it. A record
    // that did not all arrive makes the decode throw before any field is read.
    const TRecordReader r = slot.Layout(kQV4720RecordSize);
    TStr_4720_data_store rec;
    rec.Name = recordName(r, machineType);
    // The function type is the constant 0, not a value from the record, because the tester records
    // only one kind of test.
    rec.Detail.Set("s_function_type", kFunctionType);
    rec.Detail.Append(ReadFields(r, kQV4720Fields));
    rec.Detail.Append(ReadTextFields(r, kQV4720TextFields));
    // Log-in passwords are not kept; only whether there was one.
    rec.Detail.Set("s_password",
                   r.Byte(kQV4720PasswordAt) != 0 ? QStringLiteral("********") : QString(QLatin1String("")));
    return rec;
}

TParseResult TParse::WriteQV4720Record(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    // This is constructed before the first slot is handled, so it is held across every slot and
    // across a throw out of RunSlots.
    const TClearSlotsOnExit clear{records};
    // The model code is read once, so every slot is named and decoded under the same code.
    const std::uint8_t model = MachineType;
    // No duplicate test: the tester keeps no times, so every upload stores its records again.
    return RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const TRecordReader slot(records.Record(k));
            // A record cut short is still reported under its name when its index arrived.
            if (slot.Size() > kRecordIndexAt)
                RecordNames[k] = recordName(slot, model);
            const TStr_4720_data_store rec = DecodeQV4720Record(slot, model);
            const auto [text, englishText] =
                FunctionTypeTexts(QString::fromLatin1(kQV4720DetailTable), kFunctionType);
            // The tester keeps no times, so the master row gets single blanks for start and stop
            // and 0 test seconds. Its returned Bianh keys the detail row.
            const QString bianh = AppendMasterResult(
                {rec.Name, QStringLiteral(" "), QStringLiteral(" "), 0, text, englishText});
            TRowValues detail;
            detail.Set("Bianh", bianh);
            detail.Append(rec.Detail);
            InsertRow(kQV4720DetailTable, detail);
            return 2;
        },
        TSlotOrder::FirstToLast);
}
