// The thirteen settings tables: one column description per row structure,
// from which the insert, select and comparison of every table work.
#include "SettingsTables.h"

#include "DbAccess.h"
#include "SettingsRows.h"
#include "globals.h"

#include <array>
#include <cstring>

namespace {

// Columns of TerminalSetParam, in the table's order.
constexpr std::array kTerminalSetColumns{
    QV_COLUMN(TerminalSetParamRow, LineInterface1, U8), QV_COLUMN(TerminalSetParamRow, HDB3AIM, U8),
    QV_COLUMN(TerminalSetParamRow, FrameType, U8),      QV_COLUMN(TerminalSetParamRow, Slots0, U16),
    QV_COLUMN(TerminalSetParamRow, Slots1, U16),        QV_COLUMN(TerminalSetParamRow, Slots2, U16),
    QV_COLUMN(TerminalSetParamRow, Slots3, U16),        QV_COLUMN(TerminalSetParamRow, TxIdleWord, U8),
    QV_COLUMN(TerminalSetParamRow, Pattern, U8),        QV_COLUMN(TerminalSetParamRow, Polarity, U8),
    QV_COLUMN(TerminalSetParamRow, Pattern16bit, I32),  QV_COLUMN(TerminalSetParamRow, TxClkType, U8),
    QV_COLUMN(TerminalSetParamRow, TxClkDif, I16),      QV_COLUMN(TerminalSetParamRow, TxExternClk, U8),
    QV_COLUMN(TerminalSetParamRow, ErrorType, U8),      QV_COLUMN(TerminalSetParamRow, ErrorMode, U8),
    QV_COLUMN(TerminalSetParamRow, ErrorRatio, U8),
};
// Each column entry pairs a field of TerminalSetParamRow with its storage type. The descriptor
// adds the table name, the IsSet key column, a column count and the row size. The storage type
// need not match the field's C++ type: Pattern16bit is a uint32_t field described as I32. The
// comparison below tests such columns byte by byte, so the declared sign makes no difference
// there.
const TableDesc kTerminalSet{"TerminalSetParam", kTerminalSetColumns, "IsSet", kTerminalSetColumns.size(),
                             sizeof(TerminalSetParamRow)};

// Columns of HizThroughSetParam, in the table's order.
constexpr std::array kHizThroughSetColumns{
    QV_COLUMN(HizThroughSetParamRow, LineInterface1, U8),
    QV_COLUMN(HizThroughSetParamRow, HDB3AIM, U8),
    QV_COLUMN(HizThroughSetParamRow, FrameType, U8),
};
// Only the three line settings of channel 1 are described, so storing, loading and comparing this
// table cover nothing else.
const TableDesc kHizThroughSet{"HizThroughSetParam", kHizThroughSetColumns, "IsSet",
                               kHizThroughSetColumns.size(), sizeof(HizThroughSetParamRow)};

// Columns of LoopAspSetParam, in the table's order.
constexpr std::array kLoopAspSetColumns{
    QV_COLUMN(LoopAspSetParamRow, LineInterface1, U8), QV_COLUMN(LoopAspSetParamRow, HDB3AIM, U8),
    QV_COLUMN(LoopAspSetParamRow, FrameType, U8),      QV_COLUMN(LoopAspSetParamRow, Slots0, U16),
    QV_COLUMN(LoopAspSetParamRow, Slots1, U16),        QV_COLUMN(LoopAspSetParamRow, Slots2, U16),
    QV_COLUMN(LoopAspSetParamRow, Slots3, U16),
};
// These are the same seven columns as PCMSpeakerSetParam below, but the two are separate tables.
// Each is keyed by its own name and IsSet pair.
const TableDesc kLoopAspSet{"LoopAspSetParam", kLoopAspSetColumns, "IsSet", kLoopAspSetColumns.size(),
                            sizeof(LoopAspSetParamRow)};

// Columns of LevelSetParam, in the table's order.
constexpr std::array kLevelSetColumns{
    QV_COLUMN(LevelSetParamRow, LineInterface1, U8),
    QV_COLUMN(LevelSetParamRow, LineInterface2, U8),
};
// Both inputs' line interface settings are plain U8 columns, so two rows compare equal only when
// both bytes match.
const TableDesc kLevelSet{"LevelSetParam", kLevelSetColumns, "IsSet", kLevelSetColumns.size(),
                          sizeof(LevelSetParamRow)};

// Columns of JitterSetParam, in the table's order.
constexpr std::array kJitterSetColumns{
    QV_COLUMN(JitterSetParamRow, LineInterface1, U8),
    QV_COLUMN(JitterSetParamRow, HDB3AIM, U8),
    QV_COLUMN(JitterSetParamRow, FrameType, U8),
    QV_COLUMN(JitterSetParamRow, Slots0, U16),
    QV_COLUMN(JitterSetParamRow, Slots1, U16),
    QV_COLUMN(JitterSetParamRow, Slots2, U16),
    QV_COLUMN(JitterSetParamRow, Slots3, U16),
    QV_COLUMN(JitterSetParamRow, TxIdleWord, U8, 1, CompareRule::No),
    QV_COLUMN(JitterSetParamRow, Pattern, U8),
    QV_COLUMN(JitterSetParamRow, Polarity, U8),
    QV_COLUMN(JitterSetParamRow, Pattern16bit, I32),
    QV_COLUMN(JitterSetParamRow, TxClkType, U8),
    QV_COLUMN(JitterSetParamRow, HitThreshold, U8),
    QV_COLUMN(JitterSetParamRow, Freq, I32),
    QV_COLUMN(JitterSetParamRow, Ampl, F32),
};
// TxIdleWord is stored like the other columns but is marked CompareRule::No, so a preset whose
// idle word differs still compares equal. Ampl is this table's only F32 column and is compared
// within kFloatTolerance rather than byte by byte.
const TableDesc kJitterSet{"JitterSetParam", kJitterSetColumns, "IsSet", kJitterSetColumns.size(),
                           sizeof(JitterSetParamRow)};

// Columns of PulseSetParam, in the table's order.
constexpr std::array kPulseSetColumns{
    QV_COLUMN(PulseSetParamRow, LineInterface1, U8),
    QV_COLUMN(PulseSetParamRow, LineInterface2, U8),
    QV_COLUMN(PulseSetParamRow, Polarity, U8),
};
// Polarity sits after the two interfaces both in the row and in the table, so here the field order
// and the column order agree.
const TableDesc kPulseSet{"PulseSetParam", kPulseSetColumns, "IsSet", kPulseSetColumns.size(),
                          sizeof(PulseSetParamRow)};

// Columns of PCMSetParam, in the table's order.
constexpr std::array kPCMSetColumns{
    QV_COLUMN(PCMSetParamRow, LineInterface1, U8),
    QV_COLUMN(PCMSetParamRow, HDB3AIM, U8),
    QV_COLUMN(PCMSetParamRow, FrameType, U8),
    QV_COLUMN(PCMSetParamRow, Slots0, U16),
    QV_COLUMN(PCMSetParamRow, Slots1, U16),
    QV_COLUMN(PCMSetParamRow, Slots2, U16),
    QV_COLUMN(PCMSetParamRow, Slots3, U16),
    QV_COLUMN(PCMSetParamRow, TxIdleWord, U8),
    QV_COLUMN(PCMSetParamRow, TxClkType, U8),
    QV_COLUMN(PCMSetParamRow, TxClkDif, I16),
    QV_COLUMN(PCMSetParamRow, TxExternClk, U8),
    QV_COLUMN(PCMSetParamRow, ErrorType, U8),
    QV_COLUMN(PCMSetParamRow, ErrorMode, U8),
    QV_COLUMN(PCMSetParamRow, ErrorRatio, U8),
    QV_COLUMN(PCMSetParamRow, AlarmType, U8),
    QV_COLUMN(PCMSetParamRow, TxSignalFreq, U16),
    QV_COLUMN(PCMSetParamRow, TxSignalLevel, F32),
    QV_COLUMN(PCMSetParamRow, SyncWordMode, U8),
    QV_COLUMN(PCMSetParamRow, Even, U8),
    QV_COLUMN(PCMSetParamRow, Odd, U8),
    QV_COLUMN(PCMSetParamRow, EvenSi, U8),
    QV_COLUMN(PCMSetParamRow, OddSi, U8),
    QV_COLUMN(PCMSetParamRow, OddA, U8),
    QV_COLUMN(PCMSetParamRow, OddSa4, U8),
    QV_COLUMN(PCMSetParamRow, OddSa5, U8),
    QV_COLUMN(PCMSetParamRow, OddSa6, U8),
    QV_COLUMN(PCMSetParamRow, OddSa7, U8),
    QV_COLUMN(PCMSetParamRow, OddSa8, U8),
    QV_COLUMN(PCMSetParamRow, Ts16Mode, U8),
    QV_COLUMN(PCMSetParamRow, MFAS, U8),
    QV_COLUMN(PCMSetParamRow, NMFAS, U8),
    QV_ARRAY_COLUMN(PCMSetParamRow, Ts16Slots, U8),
    QV_ARRAY_COLUMN(PCMSetParamRow, Ts16Frames, U8),
    QV_COLUMN(PCMSetParamRow, CCS, I32, 1, CompareRule::No),
};
// Ts16Slots and Ts16Frames each take one array entry that stands for a run of numbered columns, 32
// and 17 of them. CCS is the last entry and is marked CompareRule::No. The count passed here is
// the list length minus one, which leaves that last entry out of the count.
const TableDesc kPCMSet{"PCMSetParam", kPCMSetColumns, "IsSet", kPCMSetColumns.size() - 1,
                        sizeof(PCMSetParamRow)};

// Columns of PCMSpeakerSetParam, in the table's order.
constexpr std::array kPCMSpeakerSetColumns{
    QV_COLUMN(PCMSpeakerSetParamRow, LineInterface1, U8), QV_COLUMN(PCMSpeakerSetParamRow, HDB3AIM, U8),
    QV_COLUMN(PCMSpeakerSetParamRow, FrameType, U8),      QV_COLUMN(PCMSpeakerSetParamRow, Slots0, U16),
    QV_COLUMN(PCMSpeakerSetParamRow, Slots1, U16),        QV_COLUMN(PCMSpeakerSetParamRow, Slots2, U16),
    QV_COLUMN(PCMSpeakerSetParamRow, Slots3, U16),
};
// Only the E1 line and the timeslot maps are described; nothing about audio is kept in this table.
const TableDesc kPCMSpeakerSet{"PCMSpeakerSetParam", kPCMSpeakerSetColumns, "IsSet",
                               kPCMSpeakerSetColumns.size(), sizeof(PCMSpeakerSetParamRow)};

// Columns of G703SetParam, in the table's order.
constexpr std::array kG703SetColumns{
    QV_COLUMN(G703SetParamRow, Octet, U8),         QV_COLUMN(G703SetParamRow, TxClock, U8),
    QV_COLUMN(G703SetParamRow, Pattern, U8),       QV_COLUMN(G703SetParamRow, Polarity, U8),
    QV_COLUMN(G703SetParamRow, Pattern16bit, I32), QV_COLUMN(G703SetParamRow, ErrorMode, U8),
    QV_COLUMN(G703SetParamRow, ErrorRatio, U8),
};
// The G.703 table carries no E1 line settings at all, only the octet, clock, pattern and error
// columns.
const TableDesc kG703Set{"G703SetParam", kG703SetColumns, "IsSet", kG703SetColumns.size(),
                         sizeof(G703SetParamRow)};

// Columns of DatacomSetParam, in the table's order.
constexpr std::array kDatacomSetColumns{
    QV_COLUMN(DatacomSetParamRow, LineInterface, U8), QV_COLUMN(DatacomSetParamRow, DTEDCEMode, U8),
    QV_COLUMN(DatacomSetParamRow, SyncAsyncMode, U8), QV_COLUMN(DatacomSetParamRow, DataLen, U8),
    QV_COLUMN(DatacomSetParamRow, StopBit, U8),       QV_COLUMN(DatacomSetParamRow, Parity, U8),
    QV_COLUMN(DatacomSetParamRow, TxRate, U8),        QV_COLUMN(DatacomSetParamRow, TxClkMode, U8),
    QV_COLUMN(DatacomSetParamRow, TxClkEdge, U8),     QV_COLUMN(DatacomSetParamRow, TxClkOutEdge, U8),
    QV_COLUMN(DatacomSetParamRow, RxClkMode, U8),     QV_COLUMN(DatacomSetParamRow, RxClkEdge, U8),
    QV_COLUMN(DatacomSetParamRow, SyncTxRate, U8),    QV_COLUMN(DatacomSetParamRow, SpeedN, U8),
    QV_COLUMN(DatacomSetParamRow, Pattern, U8),       QV_COLUMN(DatacomSetParamRow, Polarity, U8),
    QV_COLUMN(DatacomSetParamRow, Pattern16bit, I32), QV_COLUMN(DatacomSetParamRow, ErrorMode, U8),
    QV_COLUMN(DatacomSetParamRow, ErrorRatio, U8),
};
// The asynchronous rate (TxRate) and the synchronous rate (SyncTxRate) are kept as separate
// columns. A row holds both whatever SyncAsyncMode says, and both are compared.
const TableDesc kDatacomSet{"DatacomSetParam", kDatacomSetColumns, "IsSet", kDatacomSetColumns.size(),
                            sizeof(DatacomSetParamRow)};

// Columns of DataConverterSetParam, in the table's order.
constexpr std::array kDataConverterSetColumns{
    QV_COLUMN(DataConverterSetParamRow, TxType, U8),
    QV_COLUMN(DataConverterSetParamRow, RxType, U8),
    QV_COLUMN(DataConverterSetParamRow, Octet, U8),
    QV_COLUMN(DataConverterSetParamRow, Pattern, U8),
    QV_COLUMN(DataConverterSetParamRow, Polarity, U8),
    QV_COLUMN(DataConverterSetParamRow, Pattern16bit, I32),
    QV_COLUMN(DataConverterSetParamRow, ErrorMode, U8),
    QV_COLUMN(DataConverterSetParamRow, ErrorRatio, U8),
    QV_COLUMN(DataConverterSetParamRow, LineInterface1, U8),
    QV_COLUMN(DataConverterSetParamRow, HDB3AIM, U8),
    QV_COLUMN(DataConverterSetParamRow, FrameType, U8),
    QV_COLUMN(DataConverterSetParamRow, Slots0, U16),
    QV_COLUMN(DataConverterSetParamRow, Slots1, U16),
    QV_COLUMN(DataConverterSetParamRow, Slots2, U16),
    QV_COLUMN(DataConverterSetParamRow, Slots3, U16),
    QV_COLUMN(DataConverterSetParamRow, TxClkMode, U8),
    QV_COLUMN(DataConverterSetParamRow, TxClkEdge, U8),
    QV_COLUMN(DataConverterSetParamRow, RxClkMode, U8),
    QV_COLUMN(DataConverterSetParamRow, RxClkEdge, U8),
    QV_COLUMN(DataConverterSetParamRow, DTEDCEMode, U8),
    QV_COLUMN(DataConverterSetParamRow, SpeedN, U8),
};
// The column order differs from the field order here. DTEDCEMode is declared before TxClkMode in
// the row but is the second-to-last column. Each entry carries its field's offset, so the two
// orders are independent. When adding a field, keep this list in the table's order.
const TableDesc kDataConverterSet{"DataConverterSetParam", kDataConverterSetColumns, "IsSet",
                                  kDataConverterSetColumns.size(), sizeof(DataConverterSetParamRow)};

// Columns of DropInsertSetParam, in the table's order.
constexpr std::array kDropInsertSetColumns{
    QV_COLUMN(DropInsertSetParamRow, Mode, U8),         QV_COLUMN(DropInsertSetParamRow, TxRxType, U8),
    QV_COLUMN(DropInsertSetParamRow, Octet, U8),        QV_COLUMN(DropInsertSetParamRow, LineInterface1, U8),
    QV_COLUMN(DropInsertSetParamRow, HDB3AIM, U8),      QV_COLUMN(DropInsertSetParamRow, FrameType, U8),
    QV_COLUMN(DropInsertSetParamRow, Slots0, U16),      QV_COLUMN(DropInsertSetParamRow, Slots1, U16),
    QV_COLUMN(DropInsertSetParamRow, Slots2, U16),      QV_COLUMN(DropInsertSetParamRow, Slots3, U16),
    QV_COLUMN(DropInsertSetParamRow, TxClkOutEdge, U8), QV_COLUMN(DropInsertSetParamRow, RxClkEdge, U8),
    QV_COLUMN(DropInsertSetParamRow, E1TxClk, U8),
};
// Mode chooses insert, drop or both, and TxRxType names the tributary. As with PCMSetParam, the
// count passed is the list length minus one.
const TableDesc kDropInsertSet{"DropInsertSetParam", kDropInsertSetColumns, "IsSet",
                               kDropInsertSetColumns.size() - 1, sizeof(DropInsertSetParamRow)};

// Columns of DDNPingSetParam, in the table's order.
constexpr std::array kDDNPingSetColumns{
    QV_COLUMN(DDNPingSetParamRow, InterfaceType, U8, 1, CompareRule::UnlessBoardVariant2),
    QV_COLUMN(DDNPingSetParamRow, DTEDCEMode, U8),
    QV_COLUMN(DDNPingSetParamRow, SyncAsyncMode, U8),
    QV_COLUMN(DDNPingSetParamRow, DataLen, U8),
    QV_COLUMN(DDNPingSetParamRow, StopBit, U8),
    QV_COLUMN(DDNPingSetParamRow, Parity, U8),
    QV_COLUMN(DDNPingSetParamRow, TxRate, U8),
    QV_COLUMN(DDNPingSetParamRow, TxClkMode, U8),
    QV_COLUMN(DDNPingSetParamRow, TxClkEdge, U8),
    QV_COLUMN(DDNPingSetParamRow, TxClkOutEdge, U8),
    QV_COLUMN(DDNPingSetParamRow, RxClkMode, U8),
    QV_COLUMN(DDNPingSetParamRow, RxClkEdge, U8),
    QV_COLUMN(DDNPingSetParamRow, SyncTxRate, U8),
    QV_COLUMN(DDNPingSetParamRow, SpeedN, U8),
    QV_COLUMN(DDNPingSetParamRow, ProtocolType, U8),
    QV_COLUMN(DDNPingSetParamRow, LocalIP, I32),
    QV_COLUMN(DDNPingSetParamRow, TargetIP, I32),
    QV_COLUMN(DDNPingSetParamRow, PingDataLen, U16),
    QV_COLUMN(DDNPingSetParamRow, bFastPing, I32),
    QV_COLUMN(DDNPingSetParamRow, LineInterface, U8),
    QV_COLUMN(DDNPingSetParamRow, HDB3AIM, U8),
    QV_COLUMN(DDNPingSetParamRow, FrameType, U8),
    QV_COLUMN(DDNPingSetParamRow, Slots0, U16),
    QV_COLUMN(DDNPingSetParamRow, Slots1, U16),
    QV_COLUMN(DDNPingSetParamRow, Slots2, U16),
    QV_COLUMN(DDNPingSetParamRow, Slots3, U16),
    QV_COLUMN(DDNPingSetParamRow, TxClkType, U8),
    QV_COLUMN(DDNPingSetParamRow, TxClkDif, I16),
    QV_COLUMN(DDNPingSetParamRow, TxExternClk, U8),
    QV_COLUMN(DDNPingSetParamRow, PingNum, I32, 1, CompareRule::No),
    QV_COLUMN(DDNPingSetParamRow, Octet, U8),
    QV_COLUMN(DDNPingSetParamRow, TxClock, U8),
};
// The table begins with the datacom block, led by InterfaceType, while the row begins with the
// ping fields; offsets map each column to its field. InterfaceType is compared only while
// g_boardVariant is not 2. PingNum is never compared, so changing only the ping count does not
// make a stored setting differ.
const TableDesc kDDNPingSet{"DDNPingSetParam", kDDNPingSetColumns, "IsSet", kDDNPingSetColumns.size(),
                            sizeof(DDNPingSetParamRow)};

// This array holds all thirteen descriptors in a fixed order. Code that walks every settings table
// goes through it, so a new table must be added both here and as a SettingsTableDesc
// specialization.
const TableDesc* const kAllSettings[] = {
    &kTerminalSet,      &kHizThroughSet, &kLoopAspSet,    &kLevelSet, &kJitterSet,
    &kPulseSet,         &kPCMSet,        &kPCMSpeakerSet, &kG703Set,  &kDatacomSet,
    &kDataConverterSet, &kDropInsertSet, &kDDNPingSet,
};

// Single-precision settings count as equal within this difference.
constexpr double kFloatTolerance = 0.00001;

} // namespace

// The returned span views a namespace-scope array, so it stays valid for the whole run. Its
// element type is a const pointer, so callers cannot reseat the entries.
std::span<const TableDesc* const> AllSettingsTables()
{
    return kAllSettings;
}

// There is one specialization per row type, each returning the descriptor built above. Generic
// code can then find the table from the row type alone.
template <> const TableDesc& SettingsTableDesc<TerminalSetParamRow>()
{
    return kTerminalSet;
}
template <> const TableDesc& SettingsTableDesc<HizThroughSetParamRow>()
{
    return kHizThroughSet;
}
template <> const TableDesc& SettingsTableDesc<LoopAspSetParamRow>()
{
    return kLoopAspSet;
}
template <> const TableDesc& SettingsTableDesc<LevelSetParamRow>()
{
    return kLevelSet;
}
template <> const TableDesc& SettingsTableDesc<JitterSetParamRow>()
{
    return kJitterSet;
}
template <> const TableDesc& SettingsTableDesc<PulseSetParamRow>()
{
    return kPulseSet;
}
template <> const TableDesc& SettingsTableDesc<PCMSetParamRow>()
{
    return kPCMSet;
}
template <> const TableDesc& SettingsTableDesc<PCMSpeakerSetParamRow>()
{
    return kPCMSpeakerSet;
}
template <> const TableDesc& SettingsTableDesc<G703SetParamRow>()
{
    return kG703Set;
}
template <> const TableDesc& SettingsTableDesc<DatacomSetParamRow>()
{
    return kDatacomSet;
}
template <> const TableDesc& SettingsTableDesc<DataConverterSetParamRow>()
{
    return kDataConverterSet;
}
template <> const TableDesc& SettingsTableDesc<DropInsertSetParamRow>()
{
    return kDropInsertSet;
}
template <> const TableDesc& SettingsTableDesc<DDNPingSetParamRow>()
{
    return kDDNPingSet;
}

// The comparison walks the descriptor's columns and checks the two rows field by field, at each
// column's offset and size. It returns 0 at the first compared column that differs and 1 when none
// does. Column order matters only for which difference is found first, not for the result.
int CompareSettingsRows(const TableDesc& table, const void* stored, const void* current)
{
    // Reading the rows as raw bytes lets one routine serve every row type. Both pointers must
    // point at rows of the type this descriptor was built from, because offsets and sizes are
    // taken from the descriptor, not from the rows.
    const auto* a = static_cast<const unsigned char*>(stored);
    const auto* b = static_cast<const unsigned char*>(current);
    for (const ColumnDesc& c : table.columns) {
        // A column marked CompareRule::No is always skipped. A column marked UnlessBoardVariant2
        // is skipped only while the global board variant is 2; otherwise it is compared like any
        // other column.
        if (c.compare == CompareRule::No ||
            (c.compare == CompareRule::UnlessBoardVariant2 && g_boardVariant == 2))
            continue;
        // Float columns use a tolerance instead of a byte comparison. Two values that differ only
        // in their last bits would otherwise count as different settings.
        if (c.type == ColType::F32) {
            float x, y;
            // Copying into local floats avoids reading a float through the byte pointer at an
            // offset that may not be suitably aligned.
            std::memcpy(&x, a + c.offset, sizeof x);
            std::memcpy(&y, b + c.offset, sizeof y);
            // The subtraction is done in float and only the result is widened, so it keeps the
            // float rounding. Example: 1.5 and 1.500005 differ by about 0.000005, inside the
            // tolerance, so the column counts as equal. By contrast, -10.0 and -10.0001 differ by
            // about 0.0001, and the function returns 0.
            const double difference = static_cast<double>(x - y); // formed in single precision
            // The negated range test makes a NaN in either row count as a difference. A NaN
            // difference fails both comparisons, so the condition is true and 0 is returned. Both
            // bounds are exclusive.
            if (!(difference > -kFloatTolerance && difference < kFloatTolerance))
                return 0;
        } else if (std::memcmp(a + c.offset, b + c.offset, c.size) != 0) {
            // The first differing column ends the loop, so later columns are never examined.
            return 0; // integers: equal at their own width
        }
    }
    // This is reached only when every compared column matched. That includes a descriptor whose
    // columns were all skipped.
    return 1;
}

// Each Insert wrapper hands the row's address and its descriptor to insertRow, which takes the
// columns, offsets and sizes from that descriptor. The name and isSet select the stored row: isSet
// 1 for a named preset, 0 for the settings saved with a result record.
int CDbAccess::InsertTerminalSetParam(const TerminalSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kTerminalSet, &row, name, isSet);
}
// selectRow fills the caller's row through the descriptor's offsets. The row must therefore be the
// type the descriptor describes.
int CDbAccess::SelectTerminalSetParam(TerminalSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kTerminalSet, &row, name, isSet);
}
// Delete and Exists name the table by a string literal instead of through the descriptor. That
// literal must stay equal to the name in kTerminalSet so all four calls use the same table.
int CDbAccess::DeleteTerminalSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("TerminalSetParam"), isSet);
}
int CDbAccess::ExistsTerminalSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("TerminalSetParam"), isSet);
}

int CDbAccess::InsertHizThroughSetParam(const HizThroughSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kHizThroughSet, &row, name, isSet);
}
int CDbAccess::SelectHizThroughSetParam(HizThroughSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kHizThroughSet, &row, name, isSet);
}
int CDbAccess::DeleteHizThroughSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("HizThroughSetParam"), isSet);
}
int CDbAccess::ExistsHizThroughSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("HizThroughSetParam"), isSet);
}

// The LoopAsp wrappers follow the same pattern as the ones above, with kLoopAspSet and the name
// "LoopAspSetParam".
int CDbAccess::InsertLoopAspSetParam(const LoopAspSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kLoopAspSet, &row, name, isSet);
}
int CDbAccess::SelectLoopAspSetParam(LoopAspSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kLoopAspSet, &row, name, isSet);
}
int CDbAccess::DeleteLoopAspSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("LoopAspSetParam"), isSet);
}
int CDbAccess::ExistsLoopAspSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("LoopAspSetParam"), isSet);
}

int CDbAccess::InsertLevelSetParam(const LevelSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kLevelSet, &row, name, isSet);
}
int CDbAccess::SelectLevelSetParam(LevelSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kLevelSet, &row, name, isSet);
}
int CDbAccess::DeleteLevelSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("LevelSetParam"), isSet);
}
int CDbAccess::ExistsLevelSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("LevelSetParam"), isSet);
}

// The Jitter insert and select store TxIdleWord with the rest of the row, even though the
// comparison ignores it.
int CDbAccess::InsertJitterSetParam(const JitterSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kJitterSet, &row, name, isSet);
}
int CDbAccess::SelectJitterSetParam(JitterSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kJitterSet, &row, name, isSet);
}
int CDbAccess::DeleteJitterSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("JitterSetParam"), isSet);
}
int CDbAccess::ExistsJitterSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("JitterSetParam"), isSet);
}

int CDbAccess::InsertPulseSetParam(const PulseSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kPulseSet, &row, name, isSet);
}
int CDbAccess::SelectPulseSetParam(PulseSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kPulseSet, &row, name, isSet);
}
int CDbAccess::DeletePulseSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("PulseSetParam"), isSet);
}
int CDbAccess::ExistsPulseSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("PulseSetParam"), isSet);
}

// The PCM row is the largest and has two array runs, yet insert and select still go through the
// same generic calls, driven only by kPCMSet.
int CDbAccess::InsertPCMSetParam(const PCMSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kPCMSet, &row, name, isSet);
}
int CDbAccess::SelectPCMSetParam(PCMSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kPCMSet, &row, name, isSet);
}
int CDbAccess::DeletePCMSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("PCMSetParam"), isSet);
}
int CDbAccess::ExistsPCMSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("PCMSetParam"), isSet);
}

int CDbAccess::InsertPCMSpeakerSetParam(const PCMSpeakerSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kPCMSpeakerSet, &row, name, isSet);
}
int CDbAccess::SelectPCMSpeakerSetParam(PCMSpeakerSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kPCMSpeakerSet, &row, name, isSet);
}
int CDbAccess::DeletePCMSpeakerSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("PCMSpeakerSetParam"), isSet);
}
int CDbAccess::ExistsPCMSpeakerSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("PCMSpeakerSetParam"), isSet);
}

int CDbAccess::InsertG703SetParam(const G703SetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kG703Set, &row, name, isSet);
}
int CDbAccess::SelectG703SetParam(G703SetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kG703Set, &row, name, isSet);
}
int CDbAccess::DeleteG703SetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("G703SetParam"), isSet);
}
int CDbAccess::ExistsG703SetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("G703SetParam"), isSet);
}

int CDbAccess::InsertDatacomSetParam(const DatacomSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kDatacomSet, &row, name, isSet);
}
int CDbAccess::SelectDatacomSetParam(DatacomSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kDatacomSet, &row, name, isSet);
}
int CDbAccess::DeleteDatacomSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("DatacomSetParam"), isSet);
}
int CDbAccess::ExistsDatacomSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("DatacomSetParam"), isSet);
}

// The DataConverter wrappers rely on the offsets in kDataConverterSet, which is why its differing
// field and column orders need no special handling here.
int CDbAccess::InsertDataConverterSetParam(const DataConverterSetParamRow& row, const QString& name,
                                           int isSet)
{
    return insertRow(kDataConverterSet, &row, name, isSet);
}
int CDbAccess::SelectDataConverterSetParam(DataConverterSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kDataConverterSet, &row, name, isSet);
}
int CDbAccess::DeleteDataConverterSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("DataConverterSetParam"), isSet);
}
int CDbAccess::ExistsDataConverterSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("DataConverterSetParam"), isSet);
}

int CDbAccess::InsertDropInsertSetParam(const DropInsertSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kDropInsertSet, &row, name, isSet);
}
int CDbAccess::SelectDropInsertSetParam(DropInsertSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kDropInsertSet, &row, name, isSet);
}
int CDbAccess::DeleteDropInsertSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("DropInsertSetParam"), isSet);
}
int CDbAccess::ExistsDropInsertSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("DropInsertSetParam"), isSet);
}

// The DDN ping insert and select move all of the row's columns, including PingNum and
// InterfaceType, which the comparison may leave out.
int CDbAccess::InsertDDNPingSetParam(const DDNPingSetParamRow& row, const QString& name, int isSet)
{
    return insertRow(kDDNPingSet, &row, name, isSet);
}
int CDbAccess::SelectDDNPingSetParam(DDNPingSetParamRow& row, const QString& name, int isSet)
{
    return selectRow(kDDNPingSet, &row, name, isSet);
}
int CDbAccess::DeleteDDNPingSetParam(const QString& name, int isSet)
{
    return DeleteByNameIsSet(name, QStringLiteral("DDNPingSetParam"), isSet);
}
int CDbAccess::ExistsDDNPingSetParam(const QString& name, int isSet)
{
    return NameExistsIsSet(name, QStringLiteral("DDNPingSetParam"), isSet);
}

// The stored row goes first and the current row second, but the result is the same either way,
// since both the tolerance test and the byte comparison are symmetric. Unlike the row's defaulted
// operator==, these functions skip columns marked for no comparison and compare floats within the
// tolerance.
int CompareTerminalParam(const TerminalSetParamRow& stored, const TerminalSetParamRow& current)
{
    return CompareSettingsRows(kTerminalSet, &stored, &current);
}
int CompareHizThroughParam(const HizThroughSetParamRow& stored, const HizThroughSetParamRow& current)
{
    return CompareSettingsRows(kHizThroughSet, &stored, &current);
}
int CompareLoopAspParam(const LoopAspSetParamRow& stored, const LoopAspSetParamRow& current)
{
    return CompareSettingsRows(kLoopAspSet, &stored, &current);
}
int CompareLevelParam(const LevelSetParamRow& stored, const LevelSetParamRow& current)
{
    return CompareSettingsRows(kLevelSet, &stored, &current);
}
// This returns 1 even when only TxIdleWord differs, because that column is marked CompareRule::No.
int CompareJitterParam(const JitterSetParamRow& stored, const JitterSetParamRow& current)
{
    return CompareSettingsRows(kJitterSet, &stored, &current);
}
int ComparePulseParam(const PulseSetParamRow& stored, const PulseSetParamRow& current)
{
    return CompareSettingsRows(kPulseSet, &stored, &current);
}
// A difference in CCS alone still returns 1; every other PCM column, including each Ts16Slots and
// Ts16Frames entry, must match.
int ComparePCMParam(const PCMSetParamRow& stored, const PCMSetParamRow& current)
{
    return CompareSettingsRows(kPCMSet, &stored, &current);
}
int ComparePCMSpeakerParam(const PCMSpeakerSetParamRow& stored, const PCMSpeakerSetParamRow& current)
{
    return CompareSettingsRows(kPCMSpeakerSet, &stored, &current);
}
int CompareG703Param(const G703SetParamRow& stored, const G703SetParamRow& current)
{
    return CompareSettingsRows(kG703Set, &stored, &current);
}
int CompareDatacomParam(const DatacomSetParamRow& stored, const DatacomSetParamRow& current)
{
    return CompareSettingsRows(kDatacomSet, &stored, &current);
}
// Fields are checked in column order, not declaration order, but the result does not depend on
// which differing field is met first.
int CompareDataConverterParam(const DataConverterSetParamRow& stored, const DataConverterSetParamRow& current)
{
    return CompareSettingsRows(kDataConverterSet, &stored, &current);
}
int CompareDropInsertParam(const DropInsertSetParamRow& stored, const DropInsertSetParamRow& current)
{
    return CompareSettingsRows(kDropInsertSet, &stored, &current);
}
// The result can change with g_boardVariant alone: under variant 2, a different InterfaceType is
// ignored. A different PingNum is always ignored.
int CompareDDNPingParam(const DDNPingSetParamRow& stored, const DDNPingSetParamRow& current)
{
    return CompareSettingsRows(kDDNPingSet, &stored, &current);
}
