/*
 * The report window's commands become calls on the cell control and on the window's
 * TReportSurface. Each save, open, import and export asks the surface for a path and stops quietly
 * on an empty one. It then calls the cell and, for any status other than StatusDone, shows an
 * error naming the path and the cell's lastError. Dialog filters are kept in "description|pattern"
 * pairs, which QtFileFilter turns into Qt's form. HTML and PDF paths have their extension forced,
 * while workbook saves use the name exactly as chosen.
 */
#include "report_commands.h"

#include "cell_model.h"
#include "message_box.h"
#include "u_display_records.h"

#include <QStringList>

#include <algorithm>

namespace qv::reports {

// Parts are taken two at a time. "报表文件(*.cll)|*.cll|所有文件(*.*)|*.*" becomes
// "报表文件(*.cll);;所有文件(*.*)", and "*.html|*.html" becomes "*.html". A description without
// parentheses gets " (pattern)" appended.
QString QtFileFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    // If the count of parts is odd, the last part has no pattern and is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        // Qt reads the patterns from the parentheses of the description.
        if (description.contains(u'('))
            filters << description;
        else if (description == pattern)
            filters << pattern;
        else
            filters << description + QStringLiteral(" (") + pattern + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

TReportCommands::TReportCommands(TCell& cell, TReportSurface& surface, QString htmlTitle)
    : cell_(cell), surface_(surface), htmlTitle_(std::move(htmlTitle))
{
}

TFileDialogSpec TReportCommands::WorkbookSaveDialog()
{
    return {tr("报表文件(*.cll)|*.cll|所有文件(*.*)|*.*"), {}};
}

TFileDialogSpec TReportCommands::WorkbookOpenDialog()
{
    return WorkbookSaveDialog();
}

TFileDialogSpec TReportCommands::HtmlSaveDialog() const
{
    return {QStringLiteral("*.html|*.html"), htmlTitle_};
}

TFileDialogSpec TReportCommands::PdfSaveDialog() const
{
    // The PDF dialog reuses the HTML title only after SetPdfHtmlTitle(true). Otherwise it has no
    // title.
    return {QStringLiteral("*.pdf|*.pdf"), pdfHtmlTitle_ ? htmlTitle_ : QString()};
}

TFileDialogSpec TReportCommands::TextImportDialog()
{
    return {tr("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"), {}};
}

TFileDialogSpec TReportCommands::ExcelImportDialog()
{
    return {tr("Excel文件(*.xlsx *.xls)|*.xlsx;*.xls|所有文件(*.*)|*.*"), {}};
}

QString TReportSurface::ProposedSaveName() const
{
    // The name comes from the global TPublicInfo of the current record.
    return TReportCommands::ProposedFileName(TPublicInfo.model_name, TPublicInfo.Bianh);
}

QString TReportCommands::ProposedFileName(const QString& modelName, const QString& bianh)
{
    QString name = modelName + u'_' + bianh;
    // Slashes, backslashes, colons and control characters below 0x20 are removed. Model "A/B" with
    // record "7:1" gives "AB_71".
    name.removeIf([](QChar c) { return c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20; });
    // Nothing but dots would name a folder.
    if (name.count(u'.') == name.size())
        name.clear();
    return name;
}

QString TReportCommands::ChangeFileExt(const QString& path, const QString& extension)
{
    // The extension is looked for only after the last slash of either kind, so dots in folder
    // names are ignored. "out.v2/r" with ".pdf" gives "out.v2/r.pdf", and with no slash nameStart
    // is -1 + 1 = 0.
    const qsizetype nameStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot >= nameStart ? path.left(dot) : path) + extension;
}

void TReportCommands::btnprintClick()
{
    // Printing and preview always act on the cell's current sheet. The first argument is the
    // withDialog flag, passed as 1.
    surface_.PrintSheet(1, cell_.GetCurrentSheet());
}

void TReportCommands::btnpreviewClick()
{
    surface_.PreviewSheet(1, cell_.GetCurrentSheet());
}

void TReportCommands::btnsetClick()
{
    surface_.PageSetupDialog();
}

void TReportCommands::btnsaveClick()
{
    const QString path = surface_.ChooseSaveFile(WorkbookSaveDialog(), surface_.ProposedSaveName());
    if (path.isEmpty())
        return;
    // The name is used as chosen: no extension is added.
    if (cell_.SaveFile(path, 0) != wb::StatusDone)
        reportFailure(writeFailure(path), tr("Сохранить"));
}

void TReportCommands::btnopenClick()
{
    const QString path = surface_.ChooseOpenFile(WorkbookOpenDialog());
    if (path.isEmpty())
        return;
    // A refused file leaves the report in the control as it was.
    if (cell_.OpenFile(path, QString()) != wb::StatusDone)
        reportFailure(tr("Не удалось открыть файл %1.\n%2").arg(path, cell_.lastError()), tr("Открыть"));
}

void TReportCommands::NoExcelClick()
{
    surface_.ExportExcelDialog();
}

void TReportCommands::NoTextFileClick()
{
    surface_.ExportTextDialog();
}

void TReportCommands::NHTMLClick()
{
    const QString chosen = surface_.ChooseSaveFile(HtmlSaveDialog(), {});
    if (chosen.isEmpty())
        return;
    // A chosen "report.txt" is saved as "report.html", and a name without an extension gets
    // ".html" appended.
    const QString path = ChangeFileExt(chosen, QStringLiteral(".html"));
    if (cell_.ExportHtml(path) != wb::StatusDone) {
        reportFailure(writeFailure(path), QStringLiteral("HTML"));
        return;
    }
    // The completion message shows only after a successful export. Failures return before reaching
    // it.
    qv::showMessage({tr("Конец"), QString(), qv::MsgIcon::None, qv::MsgButtons::Ok});
}

void TReportCommands::PdfClick()
{
    const QString chosen = surface_.ChooseSaveFile(PdfSaveDialog(), {});
    if (chosen.isEmpty())
        return;
    const QString path = ChangeFileExt(chosen, QStringLiteral(".pdf"));
    if (cell_.ExportPdf(path, -1, 0, 0) != wb::StatusDone) {
        reportFailure(writeFailure(path), QStringLiteral("PDF"));
        return;
    }
    qv::showMessage({tr("Конец"), QString(), qv::MsgIcon::None, qv::MsgButtons::Ok});
}

void TReportCommands::NExcelClick()
{
    importWith(ExcelImportDialog(), &TCell::ImportExcel);
}

void TReportCommands::NTextFileClick()
{
    importWith(TextImportDialog(), &TCell::ImportText);
}

// The member pointer lets the Excel and text imports share the same dialog, cancel and failure
// handling. Each import differs only in its filter and the TCell method called.
void TReportCommands::importWith(const TFileDialogSpec& spec, int (TCell::*importer)(const QString&))
{
    const QString path = surface_.ChooseOpenFile(spec);
    if (path.isEmpty())
        return;
    // The message reads the cell's lastError after the failed call, so it reports that call's
    // error.
    if ((cell_.*importer)(path) != wb::StatusDone)
        reportFailure(tr("Не удалось открыть файл %1.\n%2").arg(path, cell_.lastError()), tr("输入文件"));
}

QString TReportCommands::writeFailure(const QString& path) const
{
    return tr("Не удалось записать файл %1.\n%2").arg(path, cell_.lastError());
}

void TReportCommands::reportFailure(const QString& text, const QString& caption)
{
    qv::showMessage({text, caption, qv::MsgIcon::Error, qv::MsgButtons::Ok});
}

} // namespace qv::reports
