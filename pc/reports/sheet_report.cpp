/*
 * Lays out report pages as a fixed grid in a workbook through TCell calls, and writes text into
 * them with a row cursor, a column cursor, a current sheet and a page count. The constructor lays
 * out sheet 0, NewSheet appends and lays out each further sheet, and Run writes the header, the
 * body of the subclass and the footers in that order. Title and pair-row writers move the row
 * cursor down and put the column cursor back to 1. WriteSpan moves only the column cursor, and
 * WriteZone leaves both cursors where they were.
 */
#include "sheet_report.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "clock.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <array>

namespace qv::reports {

namespace {

const QString kFontName = QStringLiteral("Arial Unicode MS");
constexpr int kColumnWidth = 18;
constexpr int kRowHeight = 25;
constexpr int kBorderGrid = 2;

// The text styles of the grid.
constexpr TCellStyle kTitle{18, 2, 36, 1, -1};
constexpr TCellStyle kSectionTitle{12, 2, 33, 5, -1};
constexpr TCellStyle kSubTitle{10, 2, 33, 5, -1};
constexpr TCellStyle kLabel{9, 0, 33, 5, 2};
constexpr TCellStyle kPageFooter{9, 0, 34, 5, -1};

struct Zone {
    int first;
    int last;
};
// Inclusive column ranges, indexed by zone minus 1; together they cover columns 1 to 36, which is
// 1..LastColumn() for the default 37 columns.
constexpr std::array<Zone, 6> kZones{{{1, 5}, {6, 12}, {13, 17}, {18, 24}, {25, 29}, {30, 36}}};

// Sign-off lines from R-7 down: label and the style code set on column 3.
struct SignOffLine {
    const char* label;
    int codeOnColumn3;
};
// Line i goes on row rowCount_ - 7 + i, so with 40 rows the block fills rows 33 to 38 and row 39
// is left for the page footer.
constexpr std::array<SignOffLine, 6> kSignOffLines{{
    {text::kProjectName, 5},
    {text::kCircuitName, 5},
    {text::kResultInfo, 4},
    {text::kTestSection, 3},
    {text::kUserName, 3},
    {text::kSignature, 3},
}};
// Indexes into kSignOffLines: the kResultInfo line gets the verdict drop list and the kSignature
// line is underlined in black.
constexpr int kSignOffVerdictLine = 2;
constexpr int kSignOffSignatureLine = 5;
constexpr int kSignOffFieldColumn = 10;

} // namespace

TFunctionReport::TFunctionReport(TCell* cell, int rowCount) : TAncestorReport(rowCount), cell_(cell)
{
    // Uses the default 37 columns and the given row count, so the template constructor is the only
    // way to skip this layout.
    InitSheet(columnCount_, rowCount_, firstSheet_);
}

void TFunctionReport::InitSheet(int columns, int rows, int sheet)
{
    cell_->ResetRange(0, 0, columns - 1, rows - 1, sheet, wb::ResetAll);
    cell_->SetColumnCount(columns, sheet);
    cell_->SetRowCount(rows, sheet);
    // Looked up once and then applied to every cell below.
    const int white = cell_->FindColorIndex(0xFFFFFF, 1);
    // Every cell gets four grid borders, the as-written text type, a white background and the
    // read-only style.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            cell_->SetColumnWidth(1, kColumnWidth, c, sheet);
            cell_->SetRowHeight(1, kRowHeight, r, sheet);
            cell_->ResetRange(c, r, c, r, sheet, wb::ResetAll);
            for (int edge = 0; edge < 4; ++edge)
                cell_->SetCellBorder(c, r, sheet, edge, kBorderGrid);
            cell_->SetCellTypeCode(c, r, sheet, wb::TypeTextAsWritten);
            cell_->SetCellBackColor(c, r, sheet, white);
            cell_->SetCellStyleCode(c, r, sheet, wb::StyleReadOnly);
        }
    }
    cell_->SetSheetSwitches(1, 0, 0, sheet);
}

void TFunctionReport::SetCellFontSpec(int col, int row, int sheet, const QString& fontName, int fontStyle,
                                      double size, int alignment)
{
    cell_->SetCellFont(col, row, sheet, cell_->FindFontIndex(fontName, 1));
    cell_->SetCellFontStyle(col, row, sheet, fontStyle);
    cell_->SetCellFontSize(col, row, sheet, static_cast<float>(size));
    cell_->SetCellAlignment(col, row, sheet, alignment);
}

void TFunctionReport::ApplyStyle(int col, int row, int sheet, const TCellStyle& style)
{
    // Every style is written in kFontName; a type code of -1 leaves the type that InitSheet set.
    SetCellFontSpec(col, row, sheet, kFontName, style.fontStyle, style.size, style.alignment);
    cell_->SetCellStyleCode(col, row, sheet, style.styleCode);
    if (style.typeCode >= 0)
        cell_->SetCellTypeCode(col, row, sheet, style.typeCode);
}

void TFunctionReport::MergeRest(int firstCol, int top, int bottom)
{
    // An empty block, where top is below bottom, merges nothing.
    if (top <= bottom)
        cell_->MergeCells(firstCol, top, LastColumn(), bottom);
}

void TFunctionReport::MergeColumns(int firstCol, int lastCol, int row)
{
    cell_->MergeCells(firstCol, row, lastCol, row);
}

void TFunctionReport::WriteLabel(int col, int row, const QString& text, int sheet)
{
    SetCellFontSpec(col, row, sheet, kFontName, kLabel.fontStyle, kLabel.size, kLabel.alignment);
    cell_->SetCellStyleCode(col, row, sheet, kLabel.styleCode);
    cell_->SetCellText(col, row, sheet, text);
    cell_->SetCellTypeCode(col, row, sheet, kLabel.typeCode);
}

void TFunctionReport::WriteSectionTitle(const QString& text)
{
    // The merge starts at the column cursor, not at column 1, so a title written after WriteSpan
    // is indented.
    MergeColumns(col_, LastColumn(), row_);
    ApplyStyle(col_, row_, sheet_, kSectionTitle);
    cell_->SetCellText(col_, row_, sheet_, text);
    ++row_;
    col_ = 1;
}

void TFunctionReport::WriteSubTitle(const QString& text)
{
    MergeColumns(col_, LastColumn(), row_);
    ApplyStyle(col_, row_, sheet_, kSubTitle);
    cell_->SetCellText(col_, row_, sheet_, text);
    ++row_;
    col_ = 1;
}

void TFunctionReport::WritePairRow(const QString& label1, const QString& value1, const QString& label2,
                                   const QString& value2, const QString& label3, const QString& value3)
{
    // The six texts go to zones 1 to 6 in argument order, so each label is followed by its value
    // in the next zone.
    const std::array<const QString*, 6> texts{&label1, &value1, &label2, &value2, &label3, &value3};
    for (std::size_t i = 0; i < kZones.size(); ++i) {
        MergeColumns(kZones[i].first, kZones[i].last, row_);
        WriteLabel(kZones[i].first, row_, *texts[i], sheet_);
    }
    ++row_;
    col_ = 1;
}

void TFunctionReport::WriteZone(const QString& text, int zone)
{
    // A zone outside 1..6 writes nothing and leaves the cursors alone.
    if (zone < 1 || zone > static_cast<int>(kZones.size()))
        return;
    const Zone& z = kZones[static_cast<std::size_t>(zone - 1)];
    const int keptColumn = col_;
    MergeColumns(z.first, z.last, row_);
    WriteLabel(z.first, row_, text, sheet_);
    col_ = keptColumn;
}

void TFunctionReport::WriteZoneStyled(const QString& text, int zone, bool strong)
{
    if (!strong) {
        WriteZone(text, zone);
        return;
    }
    if (zone < 1 || zone > static_cast<int>(kZones.size()))
        return;
    const Zone& z = kZones[static_cast<std::size_t>(zone - 1)];
    // A strong zone is written bold at 9 points on the row cursor's row, with the label alignment
    // but no type code.
    WriteBoldSpan(z.first, z.last, 9, text, sheet_, row_);
}

void TFunctionReport::WriteBoldSpan(int firstCol, int lastCol, double size, const QString& text, int sheet,
                                    int row)
{
    MergeColumns(firstCol, lastCol, row);
    SetCellFontSpec(firstCol, row, sheet, kFontName, wb::FontBold, size, kLabel.alignment);
    cell_->SetCellStyleCode(firstCol, row, sheet, wb::StyleReadOnly);
    cell_->SetCellText(firstCol, row, sheet, text);
}

void TFunctionReport::WriteSpan(const QString& text, int kind, int width)
{
    // The kind is only range-checked; for example, col_ 1 with width 5 merges columns 1 to 5 and
    // leaves col_ at 6.
    if (kind < 1 || kind > 6)
        return;
    MergeColumns(col_, col_ + width - 1, row_);
    WriteLabel(col_, row_, text, sheet_);
    col_ += width;
}

void TFunctionReport::NewSheet()
{
    row_ = 1;
    col_ = 1;
    // Both counters grow together, so from the defaults pageCount_ stays sheet_ + 1.
    ++pageCount_;
    ++sheet_;
    // The new sheet is inserted right after the last one, becomes current and gets the full grid
    // layout.
    cell_->InsertSheets(sheet_, 1);
    cell_->SetCurrentSheet(sheet_);
    InitSheet(columnCount_, rowCount_, sheet_);
}

void TFunctionReport::WriteHeader()
{
    // The title spans rows 1 and 2 across every column except column 0.
    cell_->MergeCells(1, 1, LastColumn(), 2);
    const QString title = TPublicInfo.model_name + QLatin1Char(' ') + TSetInfo.function_type +
                          ReportText(text::kTest) + ReportText(text::kReport);
    ApplyStyle(1, 1, sheet_, kTitle);
    cell_->SetCellText(1, 1, sheet_, title);

    const int row = 3;
    const std::array<QString, 6> texts{
        ReportText(text::kPrintTime),    TDataFunc::DateTimeToText(qv::clock().now()),
        ReportText(text::kRecordNumber), TPublicInfo.Bianh,
        ReportText(text::kReportName),   TPublicInfo.record_name,
    };
    // Row 3 holds print time, record number and report name, each label followed by its value in
    // the next zone.
    for (std::size_t i = 0; i < kZones.size(); ++i) {
        MergeColumns(kZones[i].first, kZones[i].last, row);
        WriteLabel(kZones[i].first, row, texts[i], sheet_);
    }
    // The body starts on row 4, column 1.
    row_ = 4;
    col_ = 1;
}

void TFunctionReport::Run(int machineType, int functionCode)
{
    WriteHeader();
    WriteBody(machineType, functionCode);
    // The footers come last because each one prints the final page count.
    WriteFooter();
}

void TFunctionReport::WriteSignOffBlock(int sheet)
{
    const int black = cell_->FindColorIndex(0x000000, 1);
    for (std::size_t i = 0; i < kSignOffLines.size(); ++i) {
        // The label takes columns 1 to 9 and the field takes column 10 to the last column; column
        // 3 lies inside the merged label.
        const int row = rowCount_ - 7 + static_cast<int>(i);
        MergeColumns(1, kSignOffFieldColumn - 1, row);
        SetCellFontSpec(1, row, sheet, kFontName, wb::FontBold, 12, 33);
        cell_->SetCellText(1, row, sheet, ReportText(kSignOffLines[i].label).trimmed());
        MergeColumns(kSignOffFieldColumn, LastColumn(), row);
        SetCellFontSpec(kSignOffFieldColumn, row, sheet, kFontName, wb::FontBold, 12, 33);
        cell_->SetCellStyleCode(kSignOffFieldColumn, row, sheet, 1);
        cell_->SetCellStyleCode(3, row, sheet, kSignOffLines[i].codeOnColumn3);
        if (static_cast<int>(i) == kSignOffVerdictLine)
            cell_->SetCellDropList(kSignOffFieldColumn, row, sheet, VerdictDropList(), 4);
        if (static_cast<int>(i) == kSignOffSignatureLine) {
            cell_->SetCellDecoration(kSignOffFieldColumn, row, sheet, wb::DecorationUnderline);
            cell_->SetCellTextColor(kSignOffFieldColumn, row, sheet, black);
        }
    }
}

void TFunctionReport::WritePageFooters()
{
    // With 40 rows, the footer is row 39 on each sheet from 0 to sheet_; for example, sheet 1 of 3
    // pages gets PageFooterText(2, 3).
    const int lastRow = rowCount_ - 1;
    for (int s = 0; s <= sheet_; ++s) {
        cell_->SetCurrentSheet(s);
        col_ = 1;
        MergeColumns(1, LastColumn(), lastRow);
        cell_->SetRowHeight(1, kRowHeight, lastRow, s);
        ApplyStyle(1, lastRow, s, kPageFooter);
        cell_->SetCellText(1, lastRow, s, PageFooterText(s + 1, pageCount_));
        // The project-name field of the sign-off block.
        cell_->SelectCell(kSignOffFieldColumn, rowCount_ - 7);
        cell_->RefreshView();
    }
    // The workbook is left showing the first sheet.
    cell_->SetCurrentSheet(0);
    cell_->RefreshView();
}

} // namespace qv::reports
