/*
 * Maps each interface's leads to table rows and caches their states from DatacomLinesPort. Rows
 * 0-4 are data and clock leads, shown NONE/OK; rows 5-9 are control leads, shown OFF/ON, and only
 * these have buttons. The control rows a side drives and the ones it only watches never overlap,
 * so DrivenRows and RefreshRows split them between user buttons and the timed re-read. ReadAll
 * must run before State or StateText give live values, since states_ starts at zero.
 */
#include "data_set_ex3_model.h"

#include <QStringList>

namespace {

// Lead names by row, in 4-character fields: the V.24 family (V.24, V.36,
// RS-485), V.35, X.21 (7 rows), RS-449, EIA-530 and EIA-530A.
constexpr std::array<const char*, 10> kV24Names{"TD  ", "RD  ", "XTC ", "TC  ", "RC  ",
                                                "RTS ", "CTS ", "DTR ", "DSR ", "DCD "};
constexpr std::array<const char*, 10> kV35Names{"SD  ", "RD  ", "SCTE", "SCT ", "SCR ",
                                                "RS  ", "CS  ", "DTR ", "DSR ", "RLSD"};
constexpr std::array<const char*, 10> kX21Names{"T   ", "R   ", "X   ", "B   ", "S   ",
                                                "C   ", "I   ", "",     "",     ""};
// Row 4 is circuit 115's RS-449 name.
constexpr std::array<const char*, 10> kRs449Names{"SD  ", "RD  ", "TT  ", "ST  ", "RT  ",
                                                  "RS  ", "CS  ", "TR  ", "DM  ", "RR  "};
constexpr std::array<const char*, 10> kEia530Names{"BA  ", "BB  ", "DA  ", "DB  ", "DD  ",
                                                   "CA  ", "CB  ", "CD  ", "CC  ", "CF  "};
constexpr std::array<const char*, 10> kCircuits{"103 ", "104 ", "113 ", "114 ", "115 ",
                                                "105 ", "106 ", "108 ", "107 ", "109 "};
// The control-line circuit each row reads (and, from row 5, sets).
constexpr std::array<int, 10> kLineOfRow{4, 5, 11, 12, 13, 6, 7, 9, 8, 10};

constexpr int kFirstControlRow = 5;

// Codes 0, 2, 5 and any code above 7 fall to the V.24 names; RowCount keeps codes above 7 from
// reaching a table.
const std::array<const char*, 10>& namesOf(std::uint8_t code)
{
    switch (code) {
    case 1:
        return kV35Names;
    case 3:
        return kX21Names;
    case 4:
        return kRs449Names;
    case 6:
    case 7:
        return kEia530Names;
    default:
        return kV24Names;
    }
}

bool validRow(int row)
{
    return row >= 0 && row < DataSetEx3Model::kRows;
}

} // namespace

DataSetEx3Model::DataSetEx3Model(DatacomLinesPort& lines, int selector)
    : lines_(lines), interface_(selector != 0 ? lines.GetInterfaceA() : lines.GetInterfaceB()),
      side_(lines.GetDteDce())
{
}

int DataSetEx3Model::RowCount() const
{
    if (interface_ > kLastInterface)
        return 0;
    return interface_ == kX21 ? kX21Rows : kRows;
}

QString DataSetEx3Model::LeadName(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    // Row is bounded by RowCount, so X.21 never indexes its three empty trailing names.
    return QString::fromLatin1(namesOf(interface_)[static_cast<std::size_t>(row)]);
}

QString DataSetEx3Model::Circuit(int row)
{
    return validRow(row) ? QString::fromLatin1(kCircuits[static_cast<std::size_t>(row)]) : QString();
}

std::vector<int> DataSetEx3Model::DrivenRows() const
{
    if (interface_ > kLastInterface)
        return {};
    // Driven and watched control rows never overlap: a V.24-style DCE drives 6, 8 and 9 and
    // watches 5 and 7, and a DTE does the reverse. X.21 uses only rows 5 and 6, one driven and one
    // watched.
    if (interface_ == kX21)
        return IsDce() ? std::vector<int>{6} : std::vector<int>{5};
    return IsDce() ? std::vector<int>{6, 8, 9} : std::vector<int>{5, 7};
}

std::vector<int> DataSetEx3Model::RefreshRows() const
{
    std::vector<int> rows{0, 1, 2, 3, 4};
    if (interface_ == kX21)
        rows.push_back(IsDce() ? 5 : 6);
    else if (IsDce())
        rows.insert(rows.end(), {5, 7});
    else
        rows.insert(rows.end(), {6, 8, 9});
    return rows;
}

int DataSetEx3Model::ButtonId(int row)
{
    if (row < kFirstControlRow || row >= kRows)
        return 0;
    // Row 7, for instance, gives index 2 and button 1157; rows outside 5-9 give 0.
    return kRowButtons[static_cast<std::size_t>(row - kFirstControlRow)];
}

int DataSetEx3Model::RowOfButton(int id)
{
    // The reverse lookup: id 1158 sits at index 3, so it maps to row 8.
    for (std::size_t i = 0; i < kRowButtons.size(); ++i)
        if (kRowButtons[i] == id)
            return kFirstControlRow + static_cast<int>(i);
    return -1;
}

void DataSetEx3Model::ReadRow(int row)
{
    // Callers pass rows 0-9 only, the size of both arrays, so no bounds check is made here.
    states_[static_cast<std::size_t>(row)] = lines_.GetLine(kLineOfRow[static_cast<std::size_t>(row)]);
}

void DataSetEx3Model::ReadAll()
{
    for (int row = 0; row < kRows; ++row)
        ReadRow(row);
}

void DataSetEx3Model::Refresh()
{
    for (int row : RefreshRows())
        ReadRow(row);
}

QString DataSetEx3Model::StateText(int row) const
{
    if (!validRow(row))
        return {};
    static const QStringList kDataTexts{QStringLiteral("NONE"), QStringLiteral("OK"), QStringLiteral("****")};
    static const QStringList kControlTexts{QStringLiteral("OFF"), QStringLiteral("ON"),
                                           QStringLiteral("***")};
    const QStringList& texts = row < kFirstControlRow ? kDataTexts : kControlTexts;
    const std::uint8_t state = State(row);
    // A state past the list, such as 3, shows as empty text instead of indexing out of range.
    return state < texts.size() ? texts[state] : QString();
}

bool DataSetEx3Model::OnRowButton(int row, SetupPopups& popups)
{
    if (row < kFirstControlRow || row >= kRows)
        return false;
    // The lead is read again so the pop-up opens on its present state, not the last cached one.
    ReadRow(row);
    const std::optional<int> v = popups.Choose({SetupChoice::OnOff, State(row)});
    if (!v)
        return false;
    // Any non-zero choice is stored and sent as 1, so the cache holds only 0 or 1 for a lead set
    // here.
    const auto state = static_cast<std::uint8_t>(*v != 0 ? 1 : 0);
    states_[static_cast<std::size_t>(row)] = state;
    lines_.SetLine(kLineOfRow[static_cast<std::size_t>(row)], state);
    return true;
}
