/*
 * Implements the drawing steps that the E1 page builders share on a workbook cell model: grid
 * setup, page footers, merges, label/value rows, and the header, event-log and sign-off blocks.
 * NewSheets lays out blank, grey-bordered, read-only cells sized from the builder's
 * TBuilderLayout. The builders then write their rows through WriteLabelValueRow and MergeOn, and
 * PageFooters numbers each sheet on row 39. MergeOn puts the workbook's current sheet back after
 * every merge, so these writers, which address cells by sheet index, can run in any order.
 */
#include "e1_report.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "clock.h"
#include "report_models.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <algorithm>

namespace qv::reports {

// Column 0 is the 1-unit margin; only the data layout sets a footer row height (32), while the
// other three leave row 39 at the grid's row height.
const TBuilderLayout kDataLayout{9, 24, {1, 95, 65, 60, 105, 65, 60, 95, 105}, 32};
const TBuilderLayout kTwoChannelLayout{9, 25, {1, 95, 65, 60, 105, 65, 60, 95, 105}, 0};
const TBuilderLayout kConverterLayout{9, 25, {1, 95, 65, 60, 105, 65, 60, 115, 85}, 0};
// Seven columns: width entries 7 and 8 are zero and are never applied, because NewSheets skips
// every kWidthOrder index at or past layout_.columns.
const TBuilderLayout kTerminalLayout{7, 25, {1, 105, 120, 105, 120, 95, 105, 0, 0}, 0};

namespace {

const QString kE1FontName = QStringLiteral("Arial Unicode MS");
// Every builder grid is 40 rows; NewSheets clears rows 0-39 of each sheet before sizing it.
constexpr int kPageRows = 40;
constexpr int kE1FooterRow = 39;
// The sign-off rows run from 33 to 33 + 5 = 38, just above the footer row.
constexpr int kE1FirstSignOffRow = 33;
constexpr int kE1SignOffFieldColumn = 4;

// Marked for translation only; ReportFunctionName compares the record's function text with the
// ReportText form of this string.
const char* const kConverterFunction = QT_TRANSLATE_NOOP("PageFunc", "Преобразователь протоколов");
const char* const kMuxDemux = QT_TRANSLATE_NOOP("PageFunc", "Mux & Demux");
const char* const kEventLog = QT_TRANSLATE_NOOP("PageFunc", "Журнал событий:");
const char* const kEventCount = QT_TRANSLATE_NOOP("PageFunc", "Суммарное количество записей о событиях:");

// Label/value slots of a body row: first and last column of each.
struct Slot {
    int first;
    int last;
};
// Six slots over columns 1-8: label, value merged over 2-3, label, value merged over 5-6, label,
// value.
constexpr std::array<Slot, 6> kRowSlots{{{1, 1}, {2, 3}, {4, 4}, {5, 6}, {7, 7}, {8, 8}}};

// Order in which the final column widths are set.
constexpr std::array<int, 9> kWidthOrder{2, 4, 5, 6, 0, 3, 1, 7, 8};

// Label i goes on row 33 + i, so the verdict drop list on row 35 sits beside the third label and
// the underlined field on row 38 beside the last.
constexpr std::array<const char*, 6> kE1SignOffLabels{
    text::kProjectName, text::kCircuitName, text::kResultInfo,
    text::kTestSection, text::kUserName,    text::kSignature,
};

} // namespace

void TReport::SetCellFontSpec(int col, int row, int sheet, int fontStyle, double size, int alignment)
{
    // The face is set first, then style, size and alignment, so every cell this helper touches
    // ends up in the one report font whatever face it had before.
    Cell->SetCellFont(col, row, sheet, Cell->FindFontIndex(kE1FontName, 1));
    Cell->SetCellFontStyle(col, row, sheet, fontStyle);
    Cell->SetCellFontSize(col, row, sheet, static_cast<float>(size));
    Cell->SetCellAlignment(col, row, sheet, alignment);
}

void TReport::MergeOn(int sheet, int col1, int row1, int col2, int row2)
{
    // Switch over only when needed, so a one-sheet report never changes sheets.
    const int current = Cell->GetCurrentSheet();
    if (current != sheet)
        Cell->SetCurrentSheet(sheet);
    Cell->MergeCells(col1, row1, col2, row2);
    // Restoring the saved sheet keeps code that relies on the current sheet, such as bare
    // MergeCells calls, working on the sheet it expects.
    if (current != sheet)
        Cell->SetCurrentSheet(current);
}

void TReport::ResetSheets()
{
    // Sheets from index 1 on are deleted and sheet 0 is kept for reuse; SheetCount becomes 1 even
    // when it was 0 before.
    if (SheetCount > 1)
        Cell->DeleteSheets(1, SheetCount - 1);
    SheetCount = 1;
}

void TReport::NewSheets(int columns, int rows, int firstSheet, int lastSheet)
{
    const int white = Cell->FindColorIndex(0xFFFFFF, 1);
    for (int s = firstSheet; s <= lastSheet; ++s) {
        // The first 40 rows are cleared over the layout's column count before the sheet is resized
        // to `columns` by `rows`.
        Cell->ResetRange(0, 0, layout_.columns - 1, kPageRows - 1, s, wb::ResetAll);
        Cell->SetColumnCount(columns, s);
        Cell->SetRowCount(rows, s);
        // Each cell gets thin grey borders on all four edges, the layout's row height, 9-point
        // regular text, the as-written text type, a white background and the read-only style; the
        // builders then override the cells they write.
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                Cell->ResetRange(c, r, c, r, s, wb::ResetAll);
                for (int edge = 0; edge < 4; ++edge)
                    Cell->SetCellBorder(c, r, s, edge, wb::BorderThinGrey);
                Cell->SetRowHeight(1, layout_.rowHeight, r, s);
                SetCellFontSpec(c, r, s, 0, 9, 33);
                Cell->SetCellTypeCode(c, r, s, wb::TypeTextAsWritten);
                Cell->SetCellBackColor(c, r, s, white);
                Cell->SetCellStyleCode(c, r, s, wb::StyleReadOnly);
            }
            // A provisional alternating width (150 for even columns, 65 for odd ones), which the
            // kWidthOrder loop below replaces for every column the layout has.
            Cell->SetColumnWidth(1, c % 2 == 0 ? 150 : 65, c, s);
        }
        // Final widths come from the layout in kWidthOrder; with 7 columns, indexes 7 and 8 are
        // skipped, so kTerminalLayout sets only columns 0-6.
        for (int c : kWidthOrder)
            if (c < layout_.columns)
                Cell->SetColumnWidth(1, layout_.widths[static_cast<std::size_t>(c)], c, s);
        Cell->SetSheetSwitches(1, 0, 0, s);
    }
}

void TReport::PageFooters(int firstSheet, int lastSheet, int total)
{
    for (int s = firstSheet; s <= lastSheet; ++s) {
        // The footer spans column 1 to the sheet's last column on row 39, and its text goes into
        // column 1, the visible cell of the merge.
        MergeOn(s, 1, kE1FooterRow, Cell->GetColumnCount(s) - 1, kE1FooterRow);
        // Pages are numbered from 1: sheet 0 prints page 1 of `total`.
        Cell->SetCellText(1, kE1FooterRow, s, PageFooterText(s + 1, total));
        SetCellFontSpec(1, kE1FooterRow, s, 0, 10, 34);
        if (layout_.footerRowHeight > 0)
            Cell->SetRowHeight(1, layout_.footerRowHeight, kE1FooterRow, s);
    }
}

void TReport::WriteLabelValueRow(int row, int sheet, std::initializer_list<QString> texts)
{
    std::size_t i = 0;
    for (const QString& text : texts) {
        // Texts beyond the six slots are ignored, and fewer texts leave the later slots untouched.
        if (i == kRowSlots.size())
            break;
        const Slot& slot = kRowSlots[i++];
        // Only slots wider than one column are merged; the text always goes into the slot's first
        // column.
        if (slot.last > slot.first)
            MergeOn(sheet, slot.first, row, slot.last, row);
        Cell->SetCellText(slot.first, row, sheet, text);
    }
}

void TReport::MergeSectionRow(int row, int sheet)
{
    MergeOn(sheet, 1, row, Cell->GetColumnCount(sheet) - 1, row);
}

QString TReport::ReportFunctionName()
{
    const QString function = TSetInfo.function_type;
    // Both the machine type and the function text must match; any other record prints its function
    // name unchanged.
    const bool converter =
        MachineTypeIn(CurrentMachineType(), {34, 39, 40, 41}) && function == ReportText(kConverterFunction);
    return converter ? ReportText(kMuxDemux) : function;
}

int TReport::WriteHeaderBlock(int row, int sheet, QString* title)
{
    const QString text = TPublicInfo.model_name + QLatin1Char(' ') + ReportFunctionName() +
                         ReportText(text::kTest) + ReportText(text::kReport);
    if (title)
        *title = text;

    // The title spans rows `row` and `row + 1` across all content columns, in 16-point bold.
    MergeOn(sheet, 1, row, Cell->GetColumnCount(sheet) - 1, row + 1);
    Cell->SetCellStyleCode(1, row, sheet, 1);
    SetCellFontSpec(1, row, sheet, wb::FontBold, 16, 36);
    Cell->SetCellText(1, row, sheet, text);

    // Row + 2 takes the print time, read from the clock when the row is written, then the record
    // number and the record name.
    WriteLabelValueRow(row + 2, sheet,
                       {ReportText(text::kPrintTime), TDataFunc::DateTimeToText(qv::clock().now()),
                        ReportText(text::kRecordNumber), TPublicInfo.Bianh, ReportText(text::kReportName),
                        TPublicInfo.record_name});
    MergeSectionRow(row + 3, sheet);
    Cell->SetCellText(1, row + 3, sheet, ReportText(text::kSettings));
    SetCellFontSpec(1, row + 3, sheet, wb::FontBold, 12, 33);
    WriteLabelValueRow(row + 4, sheet,
                       {ReportText(text::kStartTime), TPublicInfo.start_time, ReportText(text::kStopTime),
                        TPublicInfo.stop_time, ReportText(text::kDuration), TPublicInfo.test_duration});
    // Rows row..row+4 are written but 4 is returned: callers add it to a cursor that already
    // points at the first row, so a cursor at 1 becomes 5, the last header row.
    return 4;
}

int TReport::WriteEventLogBlock(int row, int sheet)
{
    // The heading is merged over columns 1-8, the fixed last column of the 9-column grid.
    MergeOn(sheet, 1, row, 8, row);
    Cell->SetCellText(1, row, sheet, ReportText(kEventLog));
    SetCellFontSpec(1, row, sheet, wb::FontBold, 10, 33);
    MergeOn(sheet, 1, row + 1, 3, row + 1);
    Cell->SetCellText(1, row + 1, sheet, ReportText(kEventCount));
    MergeOn(sheet, 5, row + 1, 8, row + 1);
    Cell->SetCellText(4, row + 1, sheet, TEventRecord.Event_sum);
    // Two rows are used, the heading on `row` and the count on `row + 1`, so the caller's cursor
    // moves by 2.
    return 2;
}

void TReport::WriteSignOffBlock(int sheet)
{
    const int black = Cell->FindColorIndex(0x000000, 1);
    for (std::size_t i = 0; i < kE1SignOffLabels.size(); ++i) {
        const int row = kE1FirstSignOffRow + static_cast<int>(i);
        MergeOn(sheet, 1, row, 3, row);
        Cell->SetCellText(1, row, sheet, ReportText(kE1SignOffLabels[i]));
        SetCellFontSpec(1, row, sheet, wb::FontBold, 11, 32);
        // The fill-in field gets style code 0 in place of the read-only style NewSheets gave every
        // cell.
        MergeOn(sheet, kE1SignOffFieldColumn, row, 8, row);
        Cell->SetCellStyleCode(kE1SignOffFieldColumn, row, sheet, 0);
        SetCellFontSpec(kE1SignOffFieldColumn, row, sheet, wb::FontBold, 11, 33);
    }
    // Row 35, the result-info field, takes the verdict drop list; row 38, the signature field, is
    // underlined in black.
    Cell->SetCellDropList(kE1SignOffFieldColumn, 35, sheet, VerdictDropList(), 4);
    Cell->SetCellDecoration(kE1SignOffFieldColumn, 38, sheet, wb::DecorationUnderline);
    Cell->SetCellTextColor(kE1SignOffFieldColumn, 38, sheet, black);
}

} // namespace qv::reports
