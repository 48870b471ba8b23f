/*
 * Builds report pages from a template workbook in the Bin folder. NewPage opens the template into
 * the cell control for the first page and appends a copy for each later one. It checks that the
 * new sheet exists, then writes a title line and a six-cell header line in the template font and
 * sets the cursors to column 1, row 4. The writers below merge, style and fill cells on the
 * current sheet without moving the cursors. Finish writes the page footers and restyles the last
 * sheet's footer cell. A missing or unloadable template throws TReportError before any header text
 * is written.
 */
#include "public_report.h"

#include "DataFunc.h"
#include "U_ShowStatus.h"
#include "app_home.h"
#include "cell_model.h"
#include "clock.h"
#include "report_dispatch.h"
#include "report_progress.h"
#include "report_sheets.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qv::reports {

namespace {

constexpr const char* kPublicContext = "TPublicReport";
constexpr const char* kCannotFind = QT_TRANSLATE_NOOP("TPublicReport", "Can not find file");
constexpr const char* kCannotLoad = QT_TRANSLATE_NOOP("TPublicReport", "Can not load file %1: %2");
constexpr const char* kNoSheet = QT_TRANSLATE_NOOP("TPublicReport", "the file holds no sheet");
constexpr const char* kUp = QT_TRANSLATE_NOOP("TPublicReport", "Вверх");
constexpr const char* kDown = QT_TRANSLATE_NOOP("TPublicReport", "Вниз");

// Looks the text up in the same TPublicReport context the QT_TRANSLATE_NOOP entries above were
// marked with, so their translations are found.
QString trPublic(const char* source)
{
    return QCoreApplication::translate(kPublicContext, source);
}

// Template page size, copied into columnCount_ and rowCount_ by the constructor; the footer lands
// on row 44, one above the last row.
constexpr int kTemplateColumns = 37;
constexpr int kTemplateRows = 45;
constexpr double kTemplateSize = 9;
constexpr double kTitleSize = 22;
constexpr double kSettingsTitleSize = 12;
// Style and alignment codes are passed straight to SetCellFontSpec; the tests read them back
// unchanged as fontStyle and alignment.
constexpr int kPublicStrong = 2;
constexpr int kPublicAlignLeft = 33;
constexpr int kAlignRight = 34;
constexpr int kAlignCentre = 36;
// The header line sits on row 3, under the title on row 1, and body writing starts on row 4.
constexpr int kHeaderRow = 3;
// Columns of the header line's six cells (the template merges their zones).
constexpr std::array<int, 6> kHeaderColumns{1, 6, 13, 18, 25, 30};

// Path under the Bin folder of the program home, used both for the template and for the status
// pictures.
QString BinPath(const QString& name)
{
    return qv::homePath(QStringLiteral("Bin/") + name);
}

} // namespace

// sheet_ starts at -1 so that the first NewPage opens the template rather than appending, and
// lands on sheet 0. The creation time is read once here, so every page header prints the same time
// even if the clock moves on between pages.
TPublicReport::TPublicReport(TCell* cell)
    : TFunctionReport(cell, kTemplateRows, NoInitialSheet{}), created_(qv::clock().now())
{
    columnCount_ = kTemplateColumns;
    rowCount_ = kTemplateRows;
    sheet_ = -1;
    pageCount_ = 0;
    row_ = 0;
    col_ = 0;
}

QString TPublicReport::TemplateFontName()
{
    return QStringLiteral("Arial TUR");
}

QString TPublicReport::TemplateFileName() const
{
    return QStringLiteral("QVReport.bpl");
}

void TPublicReport::SetTemplateFont(int col, int row, double size, int fontStyle, int alignment)
{
    SetCellFontSpec(col, row, sheet_, TemplateFontName(), fontStyle, size, alignment);
}

void TPublicReport::NewPage()
{
    const QString path = BinPath(TemplateFileName());
    // Checked before the control is touched, so a missing template leaves the workbook exactly as
    // it was.
    if (!QFileInfo(path).isFile())
        throw TReportError(trPublic(kCannotFind));
    // The sheet this page will occupy: 0 on the first call, then one past the current sheet.
    const int index = sheet_ + 1;
    // The first page replaces the control's content by opening the file; later pages append sheets
    // from the same file and keep the earlier pages.
    const int status =
        sheet_ < 0 ? cell_->OpenFile(path, QString()) : cell_->AppendSheetsFromFile(path, QString(), 1);
    // A template that does not load ends the run like a missing one: the
    // header must never go into a sheet that is not there.
    if (status != wb::StatusDone)
        throw TReportError(trPublic(kCannotLoad).arg(path, cell_->lastError()));
    // Catches a file that loads but has too few sheets: with sheet_ at 0, index 1 needs a sheet
    // count of at least 2.
    if (cell_->GetSheetCount() <= index)
        throw TReportError(trPublic(kCannotLoad).arg(path, trPublic(kNoSheet)));
    // The counter and the current sheet change only after every check has passed, so a failed page
    // leaves pageCount_ and sheet_ at the last good page.
    ++pageCount_;
    sheet_ = index;
    cell_->SetCurrentSheet(sheet_);

    cell_->SetSheetLabel(sheet_, ReportSheetLabel(sheet_));

    // Title: the model name, a space, the function name for the record's machine type, then the
    // two report texts; for example QV4710 with A-A gives the row-1 title the tests expect.
    const QString title = TPublicInfo.model_name + QLatin1Char(' ') + GenericFunctionName(TPublicInfo.machine_type) +
                          ReportText(text::kTest) + ReportText(text::kReport);
    SetTemplateFont(1, 1, kTitleSize, 0, kAlignCentre);
    cell_->SetCellText(1, 1, sheet_, title);

    // Label/value pairs spread across kHeaderColumns: each even index holds a label and the next
    // odd index holds its value.
    const std::array<QString, 6> texts{
        ReportText(text::kPrintTime),    TDataFunc::DateTimeToText(created_),
        ReportText(text::kRecordNumber), TPublicInfo.Bianh,
        ReportText(text::kReportName),   TPublicInfo.record_name,
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        cell_->SetCellText(kHeaderColumns[i], kHeaderRow, sheet_, texts[i]);
        SetTemplateFont(kHeaderColumns[i], kHeaderRow, kTemplateSize, 0, kPublicAlignLeft);
    }
    cell_->SetSheetSwitches(0, 0, 1, sheet_);
    // Body writing starts at column 1 of the row below the header line.
    col_ = 1;
    row_ = 4;
}

void TPublicReport::Finish()
{
    WritePageFooters();
    // Restyles the cell at the cursor column on the sheet's second-to-last row (row 44 of 45),
    // where the last page's footer sits; earlier pages keep the footer font they were given.
    SetCellFontSpec(col_, cell_->GetRowCount(sheet_) - 1, sheet_, TemplateFontName(), 0, kTemplateSize,
                    kAlignRight);
    StepProgress(101);
    ReportProgress().Close();
}

void TPublicReport::WriteSettingsHeader()
{
    WriteSectionTitle(ReportText(text::kSettings));
    // The title in the template's font rather than the grid's.
    SetTemplateFont(col_, row_ - 1, kSettingsTitleSize, kPublicStrong, kPublicAlignLeft);
    WritePairRow(ReportText(text::kStartTime), TPublicInfo.start_time, ReportText(text::kStopTime),
                 TPublicInfo.stop_time, ReportText(text::kTotalTime), TPublicInfo.test_duration);
}

void TPublicReport::WriteCaptionBlock(int col, int row, const QString& text)
{
    // The caption covers five columns and two rows from (col, row); for example (7, 20) merges
    // through (11, 21).
    cell_->MergeCells(col, row, col + 4, row + 1);
    cell_->SetCellStyleCode(col, row, sheet_, wb::StyleReadOnly);
    SetTemplateFont(col, row, kTemplateSize, 0, kAlignCentre);
    cell_->SetCellText(col, row, sheet_, text);
}

void TPublicReport::WriteSpanText(int col, int row, const QString& text, int width)
{
    // Merges width columns on one row; for example (2, 23) with width 4 merges through column 5.
    cell_->MergeCells(col, row, col + width - 1, row);
    cell_->SetCellStyleCode(col, row, sheet_, wb::StyleReadOnly);
    SetTemplateFont(col, row, kTemplateSize, 0, kPublicAlignLeft);
    cell_->SetCellText(col, row, sheet_, text);
}

void TPublicReport::PlaceStatusPicture(int col, int row, bool show, std::uint8_t picture)
{
    // The three-column merge is made even when no picture is placed, so the row layout does not
    // depend on the status.
    cell_->MergeCells(col, row, col + 2, row);
    // The array holds three names, so indices 3 and up return here; uint8_t cannot be negative, so
    // this one check bounds the index.
    if (!show || picture >= StatusPictureNames.size())
        return;
    const int image = cell_->AddImageFile(BinPath(QString::fromLatin1(StatusPictureNames[picture])));
    // The picture is added to the workbook's image list and bound to the merged cell; nothing is
    // added when show is false.
    cell_->SetCellImage(col, row, sheet_, image, wb::PlaceFit, 2, 2);
}

void TPublicReport::WriteUpDownLabels(int col, int row)
{
    // Two labels on consecutive rows, each merged across two columns; for example (20, 25) covers
    // columns 20-21 on rows 25 and 26.
    const std::array<const char*, 2> texts{kUp, kDown};
    for (int i = 0; i < 2; ++i) {
        cell_->MergeCells(col, row + i, col + 1, row + i);
        cell_->SetCellStyleCode(col, row + i, sheet_, wb::StyleReadOnly);
        SetTemplateFont(col, row + i, kTemplateSize, 0, kAlignCentre);
        cell_->SetCellText(col, row + i, sheet_, trPublic(texts[std::size_t(i)]));
    }
}

} // namespace qv::reports
