#pragma once
// The report workbook: sheets of cells with formats, merges and pictures, as
// the report windows fill it. Headless (no widget header): the view, printing
// and the dialogs live in cell_view.h. Columns, rows and sheets count from 0;
// an address outside the sheets changes nothing and reads as a default.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace qv::wb {

// Codes the report code passes (the control's own numbering).
enum Align : int { AlignLeft = 1, AlignRight = 2, AlignCentre = 4, AlignVCentre = 32 };
enum FontStyleCode : int { FontBold = 2 };
enum BorderCode : int { BorderNone = 0, BorderThinBlack = 1, BorderThinGrey = 2 };
enum DecorationCode : int { DecorationUnderline = 3 };
enum TypeCode : int { TypeTextAsWritten = 2 };
// Style codes 0-4 take typed text; 5, the default, is read-only.
enum StyleCode : int { StyleReadOnly = 5 };
// ResetTexts clears the texts of a block and keeps its formats and merges.
enum ResetCode : int { ResetTexts = 1, ResetAll = 32 };
enum Placement : int { PlaceFit = 2, PlaceStretch = 7 };
// Status of the file operations and exports.
enum Status : int { StatusFailed = 0, StatusDone = 1 };

struct Cell {
    QString text;
    int font = 0;        // index into the font table
    int fontStyle = 0;   // 0 or FontBold
    double fontSize = 9; // points
    int alignment = 0;   // 0 = left, at the bottom
    int typeCode = 0;
    int styleCode = StyleReadOnly;
    int textColor = 0;                     // index into the colour table
    int backColor = -1;                    // -1: none
    std::array<int, 4> border{0, 0, 0, 0}; // left, top, right, bottom
    int decoration = 0;
    QString note;
    QString dropList; // items separated by "\n", as set
    int image = -1;   // index into the image table, -1: none
    int placement = 0;

    bool operator==(const Cell&) const = default;
    bool isDefault() const { return *this == Cell{}; }
};

struct Sheet {
    QString label;
    std::vector<int> widths;  // pixels, one per column
    std::vector<int> heights; // pixels, one per row
    std::array<int, 3> switches{1, 0, 0};
    std::vector<QRect> merges;                 // in cells, left/top/right/bottom inclusive
    std::map<std::pair<int, int>, Cell> cells; // (row, col)
    // Rows that do not show: they keep their number, height and cells and can
    // still be written; the view, printing and every export leave them out.
    std::set<int> hiddenRows;

    int columns() const { return static_cast<int>(widths.size()); }
    int rows() const { return static_cast<int>(heights.size()); }
    bool isRowHidden(int row) const { return hiddenRows.count(row) != 0; }
    // The height the row takes on screen and paper: 0 when hidden.
    int shownHeight(int row) const { return isRowHidden(row) ? 0 : heights[static_cast<std::size_t>(row)]; }
    bool operator==(const Sheet&) const = default;
};

// Everything a workbook file holds.
struct Book {
    std::vector<Sheet> sheets;
    QStringList fonts;
    std::vector<unsigned> colors; // 0xRRGGBB
    std::vector<QImage> images;
    int currentSheet = 0;
    int selCol = 0;
    int selRow = 0;
};

inline constexpr int kDefaultColumnWidth = 64;
inline constexpr int kDefaultRowHeight = 20;

// The drop-list items of a cell: split at "\n", a trailing empty item dropped.
QStringList dropListItems(const QString& items);

class TCell : public QObject {
    Q_OBJECT
  public:
    explicit TCell(QObject* parent = nullptr);

    // A new workbook: one sheet of 10 x 20 cells.
    void Clear();

    void SetColumnCount(int count, int sheet);
    void SetRowCount(int count, int sheet);
    int GetColumnCount(int sheet) const;
    int GetRowCount(int sheet) const;
    int GetSheetCount() const { return static_cast<int>(book_.sheets.size()); }
    void InsertSheets(int index, int count);
    // A workbook keeps at least one sheet.
    void DeleteSheets(int index, int count);

    void SetCellAlignment(int col, int row, int sheet, int code);
    void SetCellTypeCode(int col, int row, int sheet, int code);
    void SetCellDecoration(int col, int row, int sheet, int code);
    void SetCellTextColor(int col, int row, int sheet, int color);
    void SetCellBackColor(int col, int row, int sheet, int color);
    void SetCellFont(int col, int row, int sheet, int font);
    void SetCellFontStyle(int col, int row, int sheet, int style);
    void SetCellFontSize(int col, int row, int sheet, double size);
    void SetCellBorder(int col, int row, int sheet, int edge, int code);
    void SetCellStyleCode(int col, int row, int sheet, int code);
    void SetCellText(int col, int row, int sheet, const QString& text);
    void SetCellNote(int col, int row, int sheet, const QString& text);
    void SetCellDropList(int col, int row, int sheet, const QString& items, int mode = 4);
    // Placement PlaceFit keeps the picture's proportions inside the cell's
    // merged block, PlaceStretch fills it. Image -1 places nothing.
    void SetCellImage(int col, int row, int sheet, int image, int placement, int = 2, int = 2);
    // Clears content, format and merges of the block (code ResetAll), or
    // only the texts of its cells (code ResetTexts).
    void ResetRange(int col1, int row1, int col2, int row2, int sheet, int code);
    // Hides the rows of the range (in any order) on the sheet; rows outside
    // the sheet are left alone.
    void HideRows(int row1, int row2, int sheet);
    bool IsRowHidden(int row, int sheet) const;

    void SetRowHeight(int mode, int size, int row, int sheet);
    void SetColumnWidth(int mode, int size, int col, int sheet);
    int GetRowHeight(int row) const; // of the current sheet
    int GetColumnWidth(int col, int sheet) const;
    void SetSheetSwitches(int first, int second, int third, int sheet);
    void SetSheetLabel(int sheet, const QString& text);
    QString GetSheetLabel(int sheet) const;

    void SelectCell(int col, int row);
    void SetCurrentSheet(int sheet);
    int GetCurrentSheet() const { return book_.currentSheet; }
    int selectedColumn() const { return book_.selCol; }
    int selectedRow() const { return book_.selRow; }
    void RefreshView() { emit changed(); }
    // On the current sheet; a merge over merges replaces them.
    void MergeCells(int col1, int row1, int col2, int row2);

    // Table look-ups; a missing entry is added; indexes never change.
    int FindFontIndex(const QString& name, int add = 1);
    int FindColorIndex(unsigned rgb, int add = 1);
    // -1 when the file is not a readable picture.
    int AddImageFile(const QString& path);
    int addImage(const QImage& image);

    // Files. The password is not used. StatusDone or StatusFailed with
    // lastError(); a refused file leaves the workbook as it was.
    int OpenFile(const QString& path, const QString& password = {});
    int SaveFile(const QString& path, int = 0);
    int AppendSheetsFromFile(const QString& path, const QString& password = {}, int = 1);
    // OpenFile over bytes already read (name for the reason).
    int openBytes(const QByteArray& bytes, const QString& name);

    // Imports: a tab-separated UTF-8 text (as ExportText writes it, an empty
    // line between sheets) or an Excel workbook (through LibreOffice) replaces
    // the workbook, as OpenFile does; a refused file leaves it as it was.
    int ImportText(const QString& path);
    int ImportExcel(const QString& path);

    // Exports of all sheets.
    int ExportText(const QString& path);
    int ExportHtml(const QString& path);
    int ExportExcel(const QString& path);
    int ExportPdf(const QString& path, int sheet = -1, int = 0, int = 0);

    QString lastError() const { return error_; }

    // Queries for the view, the painter, the exports and tests.
    const Book& book() const { return book_; }
    const Sheet* sheet(int sheet) const;
    // The cell, or a default one outside the sheet.
    const Cell& cell(int col, int row, int sheet) const;
    QString cellText(int col, int row, int sheet) const { return cell(col, row, sheet).text; }
    // The merged block that holds the cell (a 1 x 1 block when none).
    QRect blockAt(int col, int row, int sheet) const;
    // True for a cell inside a merged block other than its first cell.
    bool isCovered(int col, int row, int sheet) const;
    // Every setting of the workbook as text, in a fixed order.
    QString dump() const;

  signals:
    void changed();

  private:
    Cell* at(int col, int row, int sheet);
    Sheet* sheetAt(int sheet);
    void touch() { emit changed(); }

    Book book_;
    QString error_;
};

} // namespace qv::wb

using qv::wb::TCell;
