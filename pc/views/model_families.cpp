/*
 * Holds the one table that maps machine-type codes to model families and answers lookups from it.
 * Each row pairs a list of codes with its table names, a channel flag, an event-chart rule and
 * window names. FamilyOf scans the rows in order and returns the row whose codes hold the code,
 * and RecordTables reads that row's three table names. A compile-time check stops the build if a
 * code sits in two rows, so scan order never picks between rows. The table has static storage, so
 * the pointers and spans it hands out stay valid for the whole program.
 */
#include "model_families.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kE1Detail = "Detail_QV4830_Struct";
constexpr const char* kE1Events = "Event_QV4830_Struct";
constexpr const char* kQV6620Detail = "Detail_QV6620_Struct";

// E1 models whose records have a single channel row; their row has twoChannel false.
constexpr std::array kE1SingleCodes{9, 13, 19, 25, 26, 28, 29, 31, 32, 38};
// Model 35 stores E1 records with event logs (the link's QV4830 writer takes
// them); its monitoring and through records have two channels, as 34's do.
constexpr std::array kE1TwoChannelCodes{14, 15, 34, 35, 39};
// Only these E1 codes get the QV6620 detail table as an extra table and the combined window list.
constexpr std::array kE1EthernetCodes{40, 41};
constexpr std::array kTelecontrolCodes{12, 21, 22, 37};
constexpr std::array kQV4730Codes{16, 18};
constexpr std::array kQV4710Codes{17, 100};
constexpr std::array kQV4720Codes{20, 36};
constexpr std::array kQV4740Codes{23, 24};
constexpr std::array kQV4740ACodes{43};
constexpr std::array kQV6620Codes{30, 33};
constexpr std::array kQV5610Codes{42};
constexpr std::array kQV8810Codes{44};

// The Ethernet list below copies eight of these nine names, all but TDetail_QV4830_HIZFrm, instead
// of referring to this array, so a window added here does not reach codes 40 and 41.
constexpr std::array kE1Windows{
    "TDetail_QV4830_TERMINALFrm", "TDetail_QV4830_LevelFrm", "TDetail_QV4830_DataFrm",
    "TDetail_QV4830_CONVERFrm",   "TDetail_QV4830_G703Frm",  "TDetail_QV4830_PulseFrm",
    "TDetail_QV4830_JITTERFrm",   "TDetail_QV4830_HIZFrm",   "TDetail_QV4830_HIZMSFrm",
};
// All eight names are copied again into the E1 Ethernet list.
constexpr std::array kQV6620Windows{
    "TDetail_QV6620_TerminalFrm",      "TDetail_QV6620_ThroughFrm", "TDetail_QV6620_LoopbackFrm",
    "TDetail_QV6620_BertFrm",          "TDetail_QV6620_JitterFrm",  "TDetail_QV6620_InterruptFrm",
    "TDetail_QV6620_LoopbackdelayFrm", "TDetail_QV6620_RFC2544Frm",
};
// The E1 models that carry Ethernet tests open either kind of window.
constexpr std::array kE1EthernetWindows{
    "TDetail_QV4830_TERMINALFrm", "TDetail_QV4830_LevelFrm",     "TDetail_QV4830_DataFrm",
    "TDetail_QV4830_CONVERFrm",   "TDetail_QV4830_G703Frm",      "TDetail_QV4830_PulseFrm",
    "TDetail_QV4830_JITTERFrm",   "TDetail_QV4830_HIZMSFrm",     "TDetail_QV6620_TerminalFrm",
    "TDetail_QV6620_ThroughFrm",  "TDetail_QV6620_LoopbackFrm",  "TDetail_QV6620_BertFrm",
    "TDetail_QV6620_JitterFrm",   "TDetail_QV6620_InterruptFrm", "TDetail_QV6620_LoopbackdelayFrm",
    "TDetail_QV6620_RFC2544Frm",
};
// One family row covers both the QV4750 and the QV4760 windows.
constexpr std::array kTelecontrolWindows{
    "TDetail_QV4750_FSKFrm",   "TDetail_QV4750_DataTDFrm", "TDetail_QV4750_BWFrm",   "TDetail_QV4750_FZFrm",
    "TDetail_QV4760_BW104Frm", "TDetail_QV4760_FZ104Frm",  "TDetail_QV4760_PINGFrm",
};
constexpr std::array kQV4730Windows{"TDetail_QV4730_LineparmFrm", "TDetail_QV4730_LineBERTFrm",
                                    "TDetail_QV4730_PINGFrm"};
constexpr std::array kQV4710Windows{"TDetail_QV4710_ResultFrm", "TDetail_QV4710_E1Frm"};
constexpr std::array kQV4720Windows{"TDetail_QV4720_LineparmFrm"};
// Shared by the QV4740 and QV4740A rows, which differ only in their detail table.
constexpr std::array kQV4740Windows{"TDetail_QV4740_ParamFrm"};
constexpr std::array kQV5610Windows{"TDetail_QV5610_Frm"};
constexpr std::array kQV8810Windows{"TDetail_QV8810_ResultFrm"};

using R = EventChartRule;
using F = ModelFamily;

// The QV8810's picture table is not listed: its pictures are not tied to a record.
constexpr std::array<TModelFamily, 12> kModelFamilies{{
    {F::E1, kE1SingleCodes, kE1Detail, kE1Events, nullptr, false, R::E1, kE1Windows},
    {F::E1, kE1TwoChannelCodes, kE1Detail, kE1Events, nullptr, true, R::E1, kE1Windows},
    {F::E1, kE1EthernetCodes, kE1Detail, kE1Events, kQV6620Detail, true, R::E1, kE1EthernetWindows},
    {F::Telecontrol, kTelecontrolCodes, "Detail_QV4750_Struct", nullptr, nullptr, false, R::Hidden,
     kTelecontrolWindows},
    {F::QV4730, kQV4730Codes, "Detail_QV4730_Struct", nullptr, nullptr, false, R::Hidden, kQV4730Windows},
    {F::QV4710, kQV4710Codes, "Detail_QV4710_Struct", nullptr, nullptr, false, R::Hidden, kQV4710Windows},
    {F::QV4720, kQV4720Codes, "Detail_QV4720_Struct", nullptr, nullptr, false, R::Hidden, kQV4720Windows},
    {F::QV4740, kQV4740Codes, "Detail_QV4740_Struct", nullptr, nullptr, false, R::Hidden, kQV4740Windows},
    {F::QV4740A, kQV4740ACodes, "Detail_QV4740A_Struct", nullptr, nullptr, false, R::Hidden, kQV4740Windows},
    {F::QV6620, kQV6620Codes, kQV6620Detail, nullptr, nullptr, false, R::Hidden, kQV6620Windows},
    // The optical power meter's records leave the event-chart command as it was.
    {F::QV5610, kQV5610Codes, "Detail_QV5610_Struct", nullptr, nullptr, false, R::Unchanged, kQV5610Windows},
    {F::QV8810, kQV8810Codes, "Detail_QV8810_Struct", nullptr, nullptr, false, R::Hidden, kQV8810Windows},
}};

// Compares each code only with the codes of later rows, so each pair of rows is checked once, and
// repeats inside one row are not checked.
constexpr bool codesUnique()
{
    for (std::size_t i = 0; i < kModelFamilies.size(); ++i)
        for (int code : kModelFamilies[i].codes)
            for (std::size_t j = i + 1; j < kModelFamilies.size(); ++j)
                for (int other : kModelFamilies[j].codes)
                    if (code == other)
                        return false;
    return true;
}
// Example: adding 43 to kQV4740Codes makes row 7 and row 8 both hold 43, codesUnique returns false
// and the build fails.
static_assert(codesUnique(), "a machine-type code belongs to one family row");

} // namespace

// A linear search over every code of every row. The pointer it returns points into the static
// table. Codes such as 0 or 27 are in no row and give nullptr.
const TModelFamily* FamilyOf(int machineType)
{
    for (const TModelFamily& row : kModelFamilies)
        if (std::find(row.codes.begin(), row.codes.end(), machineType) != row.codes.end())
            return &row;
    return nullptr;
}

// All twelve rows, in the order of the table literal.
std::span<const TModelFamily> ModelFamilies()
{
    return kModelFamilies;
}

// Null table names are skipped, so the vector's length varies with the family.
std::vector<const char*> RecordTables(int machineType)
{
    std::vector<const char*> tables;
    const TModelFamily* row = FamilyOf(machineType);
    if (!row)
        return tables;
    // Example: code 40 gives the detail, event and QV6620 detail tables; code 42 gives only
    // Detail_QV5610_Struct.
    for (const char* table : {row->detailTable, row->eventTable, row->extraDetailTable})
        if (table)
            tables.push_back(table);
    return tables;
}
