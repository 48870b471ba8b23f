#pragma once
// The toolbar and menu commands of the report windows: printing, preview and
// page set-up of the current sheet, saving and opening workbooks, and the
// exports. Headless: the window hands in its dialogs through TReportSurface.
#include <QCoreApplication>
#include <QString>

namespace qv::wb {
class TCell;
}
using qv::wb::TCell;

namespace qv::reports {

// A file dialog's filter, in the "description|pattern|..." form, and title.
struct TFileDialogSpec {
    QString filter;
    QString title;
};

// The filter in Qt's form ("description (pattern);;...").
QString QtFileFilter(const QString& pairs);

// What the commands need of the window.
class TReportSurface {
  public:
    virtual ~TReportSurface() = default;
    // The chosen path; empty when the dialog was cancelled.
    virtual QString ChooseSaveFile(const TFileDialogSpec& spec, const QString& proposedName) = 0;
    virtual QString ChooseOpenFile(const TFileDialogSpec& spec) = 0;
    // The Cell control's own printing and dialogs.
    virtual void PrintSheet(int withDialog, int sheet) = 0;
    virtual void PreviewSheet(int withDialog, int sheet) = 0;
    virtual void PageSetupDialog() = 0;
    virtual void ExportTextDialog() = 0;
    virtual void ExportExcelDialog() = 0;
    // The name the workbook save dialog proposes; by default the model
    // name and record number of the current record.
    virtual QString ProposedSaveName() const;
};

class TReportCommands {
    Q_DECLARE_TR_FUNCTIONS(TReportCommands)
  public:
    // `htmlTitle` is the HTML save dialog's title (empty: none).
    TReportCommands(TCell& cell, TReportSurface& surface, QString htmlTitle);

    void btnprintClick();
    void btnpreviewClick();
    void btnsetClick();
    void btnsaveClick();
    void btnopenClick();
    void NoExcelClick();
    void NoTextFileClick();
    void NHTMLClick();
    void PdfClick();
    // Imports: the file asked for replaces the workbook, as opening does; a
    // refused file is named in a message and the workbook stays.
    void NExcelClick();
    void NTextFileClick();
    void btninputClick() { NExcelClick(); }

    // The workbook dialogs, the HTML and the PDF dialog.
    static TFileDialogSpec WorkbookSaveDialog();
    static TFileDialogSpec WorkbookOpenDialog();
    TFileDialogSpec HtmlSaveDialog() const;
    TFileDialogSpec PdfSaveDialog() const;
    static TFileDialogSpec TextImportDialog();
    static TFileDialogSpec ExcelImportDialog();
    // The PDF save dialog takes the HTML dialog's title.
    void SetPdfHtmlTitle(bool on) { pdfHtmlTitle_ = on; }

    // Model name + "_" + record number, without characters that would make
    // it a path.
    static QString ProposedFileName(const QString& modelName, const QString& bianh);
    // The path with the extension of its file name replaced (or, without
    // one, appended): ("r.txt", ".html") -> "r.html".
    static QString ChangeFileExt(const QString& path, const QString& extension);

  private:
    QString writeFailure(const QString& path) const;
    void importWith(const TFileDialogSpec& spec, int (TCell::*importer)(const QString&));
    void reportFailure(const QString& text, const QString& caption);

    TCell& cell_;
    TReportSurface& surface_;
    QString htmlTitle_;
    bool pdfHtmlTitle_ = false;
};

} // namespace qv::reports
