/*
 * Turns analysis readings into the text cells of the two result tables. JitterValues::Read copies
 * the jitter counters and decides whether they are valid. JitterRows has a header row, four value
 * rows and three blank rows, and its Show writes either stars with a starting message or the
 * formatted values. SignalValues and JitterSignalRows do the same for rate and frequency offset,
 * and show N/A when the rate is below 10 Hz.
 */
#include "jitter_result_rows.h"

#include "CJitterAnalysis.h"
#include "CSignalAnalysis.h"
#include "printf_text.h"
#include "string_table.h"

namespace {

enum : int {
    kStrMaximum = 380,     // "Макс."
    kStrCurrent = 381,     // "Текущ"
    kStrPeakPeak = 382,    // "Джиттер пик-пик (UI)"
    kStrFiltered = 383,    // "Фильтр  (18-100 кГц UI"
    kStrHitSecs = 384,     // "Сек. с событиями"
    kStrHitFreeSecs = 385, // "Сек. без событий"
    kStrStarting = 355,    // "Состояние: идет запуск теста"
    kStrRate = 374,        // "Скорость"
    kStrOffset = 387,      // "Смещение частоты"
};

// Below this the counter saw no signal.
constexpr std::uint32_t kNoSignalBelowHz = 10;

// Counts are in hundredths: 1234 gives "12.34" and 5 gives "0.05".
QString hundredths(std::uint16_t v)
{
    return PrintfText("%4.2f", static_cast<double>(v) / 100.0);
}

QString star()
{
    return QStringLiteral("*");
}

} // namespace

JitterValues JitterValues::Read(const CJitterAnalysis& a, bool stored)
{
    JitterValues v;
    // A stored record is always treated as valid; live values become valid only once the analysis
    // reports a result.
    v.valid = stored || a.HasResult() != 0;
    v.maxPeakPeak = a.GetTotalPeakPeak();
    v.curPeakPeak = a.GetCurPeakPeak();
    // The filtered row is filled from the plus-peak getters.
    v.maxFiltered = a.GetTotalPlusPeak();
    v.curFiltered = a.GetCurPlusPeak();
    v.hitSeconds = a.GetTotalHitSecs();
    v.hitFreeSeconds = a.GetTotalHitFreeSecs();
    return v;
}

JitterRows::JitterRows()
{
    const QString dash = QStringLiteral("-");
    AddRow({QStringLiteral("     "), LoadStringById(kStrMaximum), LoadStringById(kStrCurrent)});
    AddRow({LoadStringById(kStrPeakPeak), star(), star()});
    AddRow({LoadStringById(kStrFiltered), star(), star()});
    // Hit and hit-free seconds have only a total, so their current column is a fixed dash.
    AddRow({LoadStringById(kStrHitSecs), star(), dash});
    AddRow({LoadStringById(kStrHitFreeSecs), star(), dash});
    AddRow({QString(), QString(), QString()});
    AddRow({QString(), QString(), QString()});
    AddRow({QString(), QString(), QString()});
}

void JitterRows::Show(const JitterValues& v)
{
    if (!v.valid) {
        // These are the six cells that start as stars; the dash cells are never touched.
        for (auto [row, col] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {4, 1}})
            SetCell(row, col, star());
        SetCell(kStatusRow, 0, LoadStringById(kStrStarting));
        return;
    }
    SetCell(1, 1, hundredths(v.maxPeakPeak));
    SetCell(1, 2, hundredths(v.curPeakPeak));
    SetCell(2, 1, hundredths(v.maxFiltered));
    SetCell(2, 2, hundredths(v.curFiltered));
    SetCell(3, 1, PrintfText("%u", static_cast<unsigned>(v.hitSeconds)));
    SetCell(4, 1, PrintfText("%u", static_cast<unsigned>(v.hitFreeSeconds)));
    // Valid values clear the starting message from the status row.
    SetCell(kStatusRow, 0, QString());
}

SignalValues SignalValues::Read(const CSignalAnalysis& a)
{
    return {a.GetFrequency(), a.GetFrequencyOffset()};
}

JitterSignalRows::JitterSignalRows()
{
    AddRow({LoadStringById(kStrRate), QStringLiteral("0")});
    AddRow({LoadStringById(kStrOffset), QStringLiteral("0")});
}

void JitterSignalRows::Show(const SignalValues& v)
{
    // A rate of 9 Hz shows N/A in both rows, while 10 Hz shows "10 Hz" and the offset.
    if (v.hz < kNoSignalBelowHz) {
        SetCell(0, 1, QStringLiteral("N/A"));
        SetCell(1, 1, QStringLiteral("N/A"));
        return;
    }
    SetCell(0, 1, PrintfText("%u Hz", static_cast<unsigned>(v.hz)));
    // Whole ppm: "%1.f" has no decimals.
    SetCell(1, 1, PrintfText("%1.f PPM", static_cast<double>(v.offsetPpm)));
}
