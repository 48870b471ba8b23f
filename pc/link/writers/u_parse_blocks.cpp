/*
 * Stores records that each carry one named result block. Every slot is decoded into a TNamedBlock
 * and written as a Master_Result row plus one detail row holding the block bytes, name and times.
 * The QV4740A writer decodes a block of fixed size, while the QV6620 writer reads the test kind
 * from byte 0 and takes the block size from a kind table. Both walk the slots first to last
 * through RunSlots, while a TClearSlotsOnExit guard over the record slots lives for the whole run.
 */
#include "u_parse_blocks.h"

#include "u_parse.h"

#include <QCoreApplication>

#include <array>

namespace {

struct TKindSize {
    int Kind;
    std::size_t Size;
};

// Kinds 11 to 19 and any kind above 21 have no entry, so QV6620BlockSize gives nothing for them
// and the QV6620 writer throws.
constexpr std::array kQV6620Sizes{
    TKindSize{0, 1152}, TKindSize{1, 2204},  TKindSize{2, 132},   TKindSize{3, 292}, TKindSize{4, 3428},
    TKindSize{5, 404},  TKindSize{6, 284},   TKindSize{7, 200},   TKindSize{8, 168}, TKindSize{9, 122},
    TKindSize{10, 140}, TKindSize{20, 4196}, TKindSize{21, 1152},
};

} // namespace

std::optional<std::size_t> QV6620BlockSize(int kind)
{
    // Linear search over the table: kind 20 gives 4196, and kind 11 runs off the end and gives
    // nullopt.
    for (const TKindSize& k : kQV6620Sizes)
        if (k.Kind == kind)
            return k.Size;
    return std::nullopt;
}

namespace {

// A record refused later is still reported under its name when that arrived.
void nameRefused(const TRecordReader& slot, std::size_t k)
{
    // A slot shorter than 68 bytes gets no name entry at all.
    if (slot.Size() >= 68)
        RecordNames[k] = Utf16NameText(slot, 4);
}

// One Master_Result row and one detail row for a named block.
std::size_t storeNamedBlock(TParse& parse, std::size_t k, const TNamedBlock& b, const char* detailTable,
                            const char* functionTable, int kind)
{
    RecordNames[k] = b.Name;
    const QString start = FullDateTimeText(b.Start);
    const QString stop = FullDateTimeText(b.Stop);
    // A block already stored gives 0 rows, after its name has been recorded.
    if (parse.IsAlreadyStored(start, stop, &b.Name))
        return 0;
    const auto [text, englishText] = parse.FunctionTypeTexts(QString::fromLatin1(functionTable), kind);
    const QString bianh =
        parse.AppendMasterResult({b.Name, start, stop, SecondsBetween(b.Start, b.Stop), text, englishText});
    TRowValues detail;
    detail.Set("r_result", b.Bytes);
    detail.Set("r_record_Name", b.Name);
    detail.Set("r_starttime", start);
    detail.Set("r_endtime", stop);
    detail.Set("s_function_type", kind);
    detail.Set("Bianh", bianh);
    parse.InsertRow(detailTable, detail);
    // Two rows: the Master_Result row and the detail row.
    return 2;
}

} // namespace

TParseResult TParse::WriteQV4740ARecord(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    const TClearSlotsOnExit clear{records};
    return RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const TRecordReader slot(records.Record(k));
            nameRefused(slot, k);
            const TNamedBlock b = DecodeNamedBlock(slot, kQV4740ARecordSize);
            // The function texts are those of the QV4740's table.
            return storeNamedBlock(*this, k, b, "Detail_QV4740A_Struct", "Detail_QV4740_Struct", 0);
        },
        TSlotOrder::FirstToLast);
}

TParseResult TParse::WriteQV6620Record(TRecordSlots& records, const TGraphSlots&, std::size_t count)
{
    const TClearSlotsOnExit clear{records};
    return RunSlots(
        count,
        [&](std::size_t k) -> std::size_t {
            const TRecordReader slot(records.Record(k));
            if (slot.Size() < 1)
                throw TParseError(QCoreApplication::translate("TParse", "запись пуста"));
            const int kind = slot.Byte(0);
            // This is read before the size check, so a record of unknown kind is still reported
            // under its name.
            nameRefused(slot, k);
            const std::optional<std::size_t> size = QV6620BlockSize(kind);
            if (!size)
                throw TParseError(
                    QCoreApplication::translate("TParse", "неизвестный вид теста %1").arg(kind));
            const TNamedBlock b = DecodeNamedBlock(slot, *size);
            return storeNamedBlock(*this, k, b, "Detail_QV6620_Struct", "Detail_QV6620_Struct", kind);
        },
        TSlotOrder::FirstToLast);
}
