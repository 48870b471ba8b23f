#pragma once
// Reports laid out on a fixed grid of 37 columns by 40 rows (45 for the
// template-based ones), every column 18 wide and every row 25 high. Column 0
// and row 0 stay empty. A body row is split into six zones:
//   zone 1: 1-5  2: 6-12  3: 13-17  4: 18-24  5: 25-29  6: 30-36
// A report object writes into a workbook its report window owns; it is made
// on the workbook (sheet 0 laid out), run once and dropped.
#include <QString>

namespace qv::wb {
class TCell;
}
using qv::wb::TCell;

namespace qv::reports {

// The root: the grid size and the sheet of the first layout.
class TAncestorReport {
  public:
    virtual ~TAncestorReport() = default;

    virtual void InitSheet(int columns, int rows, int sheet) = 0;
    virtual void SheetHook() = 0;

    int ColumnCount() const { return columnCount_; }
    int RowCount() const { return rowCount_; }

  protected:
    explicit TAncestorReport(int rowCount = 40) : rowCount_(rowCount) {}

    int columnCount_ = 37;
    int rowCount_ = 40;
    int firstSheet_ = 0;
};

// How a text cell looks: size in points, font style (0 regular, 2 strong),
// alignment code, the style code set on the cell and the type code (-1: none).
struct TCellStyle {
    double size;
    int fontStyle;
    int alignment;
    int styleCode;
    int typeCode;
};

class TFunctionReport : public TAncestorReport {
  public:
    // Lays out sheet 0 before anything is written.
    explicit TFunctionReport(TCell* cell, int rowCount = 40);

    void InitSheet(int columns, int rows, int sheet) override;
    void SheetHook() override {}

    virtual void WriteHeader();
    virtual void WriteBody(int machineType, int functionCode) = 0;
    virtual void WriteFooter() { WritePageFooters(); }
    // Header, body and page footers of the record in the current-record view.
    virtual void Run(int machineType, int functionCode);

    // Font (resolved by name), font style, size and alignment of one cell.
    void SetCellFontSpec(int col, int row, int sheet, const QString& fontName, int fontStyle, double size,
                         int alignment);

    void MergeColumns(int firstCol, int lastCol, int row);
    void WriteLabel(int col, int row, const QString& text, int sheet);
    void WriteSectionTitle(const QString& text);
    void WriteSubTitle(const QString& text);
    void WritePairRow(const QString& label1, const QString& value1, const QString& label2,
                      const QString& value2, const QString& label3, const QString& value3);
    // Zone 1-6 of the row cursor's row; neither cursor moves.
    void WriteZone(const QString& text, int zone);
    void WriteZoneStyled(const QString& text, int zone, bool strong);
    // Always on the current sheet; `sheet` carries the same value.
    void WriteBoldSpan(int firstCol, int lastCol, double size, const QString& text, int sheet, int row);
    // Kinds 1-6: `width` columns from the column cursor, which moves on.
    void WriteSpan(const QString& text, int kind, int width);
    void NewSheet();
    void WriteSignOffBlock(int sheet);
    void WritePageFooters();

    int RowCursor() const { return row_; }
    int ColumnCursor() const { return col_; }
    int CurrentSheet() const { return sheet_; }
    int PageCount() const { return pageCount_; }

  protected:
    // For reports whose pages come from a template: no sheet is laid out.
    struct NoInitialSheet {};
    TFunctionReport(TCell* cell, int rowCount, NoInitialSheet) : TAncestorReport(rowCount), cell_(cell) {}

    int LastColumn() const { return columnCount_ - 1; }
    void ApplyStyle(int col, int row, int sheet, const TCellStyle& style);
    // Merges `firstCol`..last column over rows `top`..`bottom` when the block is not empty.
    void MergeRest(int firstCol, int top, int bottom);

    int row_ = 1;
    int col_ = 1;
    int sheet_ = 0;
    int pageCount_ = 1;
    TCell* cell_;
};

// The jitter and level pages of the QV4830 family.
class TDetailReport : public TFunctionReport {
  public:
    explicit TDetailReport(TCell* cell) : TFunctionReport(cell) {}

    void WriteBody(int machineType, int functionCode) override;
    void WriteJitterPage();
    void WriteLevelPage();
    // Three rows from the row cursor: slot numbers, transmit and receive marks.
    void WriteSlotMap();
    // "*" into the cell when mask character column - 4 (from 1) is "*".
    void MarkSlot(int col, int row, const QString& mask, int sheet);
};

} // namespace qv::reports

using qv::reports::TAncestorReport;
using qv::reports::TDetailReport;
using qv::reports::TFunctionReport;
