#pragma once
// Base of the E1 page builders: each builder writes one report of the current
// record straight into the workbook of its report window, on a page grid of
// 9 columns (7 for the terminal builder) by 40 rows that it lays out itself.
// Row 0 and column 0 (1 unit wide) are margins; rows 1-5 hold the header, the
// body runs from row 6, rows 33-38 hold the sign-off block, row 39 the footer.
//
// A report window calls, in this order: ResetSheets, NewSheets(columns, 40,
// 0, 0), FillPages, PageFooters(0, SheetCount - 1, SheetCount).
#include <QString>

#include <array>
#include <initializer_list>

namespace qv::wb {
class TCell;
}
using qv::wb::TCell;

namespace qv::reports {

// The page grid of one kind of builder.
struct TBuilderLayout {
    int columns;               // 9, or 7 for the terminal builder
    int rowHeight;             // of every row
    std::array<int, 9> widths; // of columns 0..columns-1
    int footerRowHeight;       // row 39's height after the footer; 0 keeps it
};

// Data, G.703 and HIZ builders.
extern const TBuilderLayout kDataLayout;
// Two-channel HIZ and pulse builders.
extern const TBuilderLayout kTwoChannelLayout;
extern const TBuilderLayout kConverterLayout;
extern const TBuilderLayout kTerminalLayout;

class TReport {
  public:
    TReport(TCell* cell, const TBuilderLayout& layout) : Cell(cell), layout_(layout) {}
    virtual ~TReport() = default;

    // Writes the report.
    virtual void FillPages() = 0;
    virtual void NewSheets(int columns, int rows, int firstSheet, int lastSheet);
    virtual void PageFooters(int firstSheet, int lastSheet, int total);
    virtual void ResetSheets();

    // Font "Arial Unicode MS", font style, size and alignment of one cell.
    void SetCellFontSpec(int col, int row, int sheet, int fontStyle, double size, int alignment);
    // The record's function name as the reports print it: "Mux & Demux" for
    // the protocol converter of the 34 and 39-41 models.
    static QString ReportFunctionName();
    // Title, print time and record, "Настройки:" and the start/stop row from
    // row `row`; the title is handed back. Returns the rows used (4).
    int WriteHeaderBlock(int row, int sheet, QString* title = nullptr);
    // "Журнал событий:" and the event count. Returns the rows used (2).
    int WriteEventLogBlock(int row, int sheet);
    // Rows 33-38: labels over columns 1-3, fill-in fields over 4-8.
    void WriteSignOffBlock(int sheet);

    // One label/value row: label column 1, value 2-3, label 4, value 5-6,
    // label 7, value 8. Texts fill the slots in that order; fewer texts leave
    // the rest of the row as laid out.
    void WriteLabelValueRow(int row, int sheet, std::initializer_list<QString> texts);
    // Columns 1 to the last merged over one row.
    void MergeSectionRow(int row, int sheet);

    int SheetCount = 0;

  protected:
    // A merge on `sheet` (the workbook merges on its current sheet).
    void MergeOn(int sheet, int col1, int row1, int col2, int row2);

    TCell* Cell;
    const TBuilderLayout& layout_;
};

} // namespace qv::reports

using qv::reports::TReport;
