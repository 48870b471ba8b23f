#pragma once
// TPublicReport: the base of the reports whose pages are copies of the
// designed workbook "QVReport.bpl" in the program's Bin folder (37 columns by
// 45 rows) rather than a grid laid out by code. Each page is one copy of the
// template with a sheet label and the standard header; the report ends with
// the framework's page footers, the last one restyled. It adds the cell
// writers in the template's font ("Arial TUR", 9 pt) that its reports share.
#include "sheet_report.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace qv::reports {

// A report run that cannot go on; the pages made so far stay in the control.
class TReportError : public std::runtime_error {
  public:
    explicit TReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Status pictures in the Bin folder, by index.
inline constexpr std::array<const char*, 3> StatusPictureNames{"right.bmp", "Error.bmp", "off.bmp"};

class TPublicReport : public TFunctionReport {
  public:
    // Takes the creation time from the clock; lays out no sheet.
    explicit TPublicReport(TCell* cell);

    // Run: NewPage, WriteBody, Finish.
    void WriteHeader() override { NewPage(); }
    void WriteFooter() override { Finish(); }

    virtual QString TemplateFileName() const;
    // Adds one template page (loads the template for the first, appends it
    // after) and writes its header. Throws TReportError when the template is
    // missing or cannot be loaded; nothing is added then.
    void NewPage();
    // Page footers, the last restyled; progress to the end and closed.
    void Finish();

    // "Настройки:" in the template's title font and the start, stop and
    // total-time row; the cursor ends at column 1 of the row below.
    void WriteSettingsHeader();

    // Writers on the current sheet; the cursors stay.
    void WriteCaptionBlock(int col, int row, const QString& text);
    void WriteSpanText(int col, int row, const QString& text, int width);
    // An index outside StatusPictureNames places no picture.
    void PlaceStatusPicture(int col, int row, bool show, std::uint8_t picture);
    void WriteUpDownLabels(int col, int row);

    QDateTime CreationTime() const { return created_; }
    // "Arial TUR"
    static QString TemplateFontName();

  protected:
    // The template font at that size and style, with the alignment code.
    void SetTemplateFont(int col, int row, double size, int fontStyle, int alignment);

  private:
    QDateTime created_;
};

} // namespace qv::reports

using qv::reports::TPublicReport;
