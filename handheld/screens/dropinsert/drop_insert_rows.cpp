#include "drop_insert_rows.h"

#include "CBaseAnalysis.h"
#include "CErrorRateStat.h"
#include "printf_text.h"
#include "string_table.h"

#include <array>

namespace {

// The rows in order: label and the basic analysis' statistic index (1 code,
// 2 FAS, 3 CRC-4, 4 E-bit).
struct ErrorRow {
    int stringId;
    int index;
};
constexpr std::array<ErrorRow, 4> kRows{{{333, 1}, {334, 2}, {335, 3}, {336, 4}}};

// Code errors alone unframed; FAS too when framed; CRC-4 and E-bit with CRC-4.
std::size_t rowCount(int frameType)
{
    switch (frameType) {
    case 1:
    case 4:
        return 2;
    case 2:
    case 3:
        return 4;
    default:
        return 1;
    }
}

} // namespace

DropInsertErrorRows::DropInsertErrorRows(int frameType)
{
    for (std::size_t r = 0; r < rowCount(frameType); ++r)
        AddRow({LoadStringById(kRows[r].stringId), QStringLiteral("0"), QString()});
}

void DropInsertErrorRows::Show(CBaseAnalysis& analysis)
{
    const auto lock = analysis.LockForReading();
    for (int r = 0; r < RowCount(); ++r) {
        const CErrorRateStat& stat =
            BaseSubPageRows::StatOf(analysis, kRows[static_cast<std::size_t>(r)].index);
        SetCell(r, 1, PrintfText("%llu", static_cast<unsigned long long>(stat.GetTotalErrors())));
        SetCell(r, 2, PrintfText("%.2e", static_cast<double>(stat.GetAverageRatio())));
    }
}
