/*
 * Writes the one-page optical power meter report: the settings header, a results title, the
 * kResultGroup and kThresholdGroup captions, the PASS/WARNING/FAIL heads, then one row per entry
 * of optical::kWavelengths filled from optical::RowOf(RayResult, ...). row_ is the write cursor
 * shared with the base class: each step writes at it and then moves it down. After the last
 * wavelength, the rest of the body is merged into one block and the sign-off block is written
 * below it.
 */
#include "report_5610.h"

#include "cell_model.h"
#include "optical_power.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <QCoreApplication>

namespace qv::reports {

namespace {

// Has to match the context given to QT_TRANSLATE_NOOP, or translate finds none of the marked
// strings.
constexpr const char* k5610Context = "TReport5610";
constexpr const char* kResultGroup = QT_TRANSLATE_NOOP("TReport5610", "结果");
constexpr const char* kThresholdGroup = QT_TRANSLATE_NOOP("TReport5610", "阀值");
constexpr const char* kPass = QT_TRANSLATE_NOOP("TReport5610", "PASS");
constexpr const char* kWarning = QT_TRANSLATE_NOOP("TReport5610", "WARNING");
constexpr const char* kFail = QT_TRANSLATE_NOOP("TReport5610", "FAIL");

QString tr5610(const char* source)
{
    return QCoreApplication::translate(k5610Context, source);
}

// The right and bottom edges of the block merged after the table.
constexpr int k5610LastColumn = 36;
constexpr int k5610LastBodyRow = 37;
constexpr int kWidth = 6;
// Each threshold cell is kWidth columns wide, so the three cover 19-24, 25-30 and 31-36. Together
// they fill the 18 columns under the threshold caption exactly.
constexpr int kThresholdColumns[3] = {19, 25, 31};

} // namespace

void TReport5610::WriteBody(int, int)
{
    WriteOpticalPage();
}

void TReport5610::WriteOpticalPage()
{
    WriteSettingsHeader();
    WriteSectionTitle(ReportText(text::kResults));
    WriteSpanText(1, row_, tr5610(kResultGroup), 18);
    WriteSpanText(19, row_, tr5610(kThresholdGroup), 18);
    ++row_;
    // The row under the result caption carries no heads, so its 18 columns are merged into one
    // empty block.
    MergeColumns(1, 18, row_);
    const char* heads[3] = {kPass, kWarning, kFail};
    for (int i = 0; i < 3; ++i)
        WriteSpanText(kThresholdColumns[i], row_, tr5610(heads[i]), kWidth);
    // Each wavelength row puts its caption at columns 1-6, the power at 7-12 and the verdict at
    // 13-18.
    for (const optical::Wavelength& wavelength : optical::kWavelengths) {
        ++row_;
        const optical::RowTexts texts = optical::RowOf(RayResult, wavelength);
        WriteSpanText(1, row_, texts.caption, kWidth);
        WriteSpanText(7, row_, texts.power, kWidth);
        // No verdict: the cells stay as they are, unmerged.
        if (!texts.verdict.isEmpty())
            WriteSpanText(13, row_, texts.verdict, kWidth);
        for (int i = 0; i < 3; ++i)
            WriteSpanText(kThresholdColumns[i], row_, texts.thresholds[std::size_t(i)], kWidth);
    }
    ++row_;
    // Spans all 36 columns, from the row after the last wavelength down to row 37.
    cell_->MergeCells(1, row_, k5610LastColumn, k5610LastBodyRow);
    // The sign-off block starts at the left edge.
    col_ = 1;
    WriteSignOffBlock(sheet_);
}

} // namespace qv::reports
