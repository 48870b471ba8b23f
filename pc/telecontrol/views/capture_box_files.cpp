/*
 * Saves, prints and copies the contents of a telecontrol capture message box. Saving gets a file
 * name from the replaceable asker or, when that is empty, from a save dialog, then writes rich
 * text through SaveRichText and reports a write failure in a message box. Printing asks for
 * confirmation first, then takes a printer from the replaceable factory or the system default and
 * reports when none is usable. The two hooks are process-wide statics shared by every call until
 * they are set again.
 */
#include "capture_box_files.h"

#include "DataFunc.h"
#include "message_box.h"
#include "res_strings.h"
#include "rich_text_writer.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextEdit>

namespace tcview {

namespace {

constexpr const char* kContext = "QV4750Detail";
constexpr int kHintCaption = 65153; // "Напришивается подсказка"
constexpr int kNoPrinter = 65110;   // "Не выбран принтер по умолчанию."
constexpr unsigned kOkCancelQuestion = 0x21;
constexpr unsigned kErrorOk = 0x10;
// The job title the spooler shows.
constexpr const char* kJobName = " ";

// Function-local static, created on first use and empty until SetSaveNameAsker stores a routine.
SaveNameAsker& asker()
{
    static SaveNameAsker routine;
    return routine;
}

// Empty until SetPrinterFactory stores one; an empty factory means the default printer is used.
PrinterFactory& printerFactory()
{
    static PrinterFactory factory;
    return factory;
}

// Returns an empty string on cancel or when no file was selected, which SaveCaptureBox treats as a
// silent cancel.
QString askSaveName(QWidget* parent, const QString& proposed)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("doc"));
    // Shown as "Word File(*.doc)", listing the *.RTF files.
    dialog.setNameFilter(QStringLiteral("Word File(*.doc) (*.RTF)"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Null when the system reports no default printer; otherwise a QPrinter that uses the default
// printer at high resolution.
std::unique_ptr<QPrinter> defaultPrinter()
{
    if (QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace

void SetSaveNameAsker(SaveNameAsker routine)
{
    asker() = std::move(routine);
}

void SetPrinterFactory(PrinterFactory factory)
{
    printerFactory() = std::move(factory);
}

bool SaveCaptureBox(QWidget* parent, const QTextDocument& document, const QString& proposedName)
{
    const QString path = asker() ? asker()(parent, proposedName) : askSaveName(parent, proposedName);
    // A cancelled name returns false with no message.
    if (path.isEmpty())
        return false;
    QString error;
    // SaveRichText fills error with the reason when it fails; that reason goes into the message.
    if (SaveRichText(document, path, &error))
        return true;
    ShowMessageBox(
        QCoreApplication::translate("QV4750Detail", "Не удалось записать файл %1: %2").arg(path, error),
        qv::ResString(kHintCaption), kErrorOk);
    return false;
}

bool PrintCaptureBox(const QTextDocument& document)
{
    const QString question = QCoreApplication::translate("QV4750Detail", "确实要打印报文吗？");
    // Cancelling returns before any printer is created.
    if (ShowMessageBox(question, qv::ResString(kHintCaption), kOkCancelQuestion) == qv::IdCancel)
        return false;
    const std::unique_ptr<QPrinter> printer = printerFactory() ? printerFactory()() : defaultPrinter();
    // A null printer or an invalid one both end with the no-printer message and false.
    if (!printer || !printer->isValid()) {
        ShowMessageBox(qv::ResString(kNoPrinter), qv::ResString(kHintCaption), kErrorOk);
        return false;
    }
    printer->setDocName(QString::fromLatin1(kJobName));
    // The document's own print lays it out over the printer's pages.
    document.print(printer.get());
    return true;
}

void CopyCaptureSelection(QTextEdit& box)
{
    // The clipboard is cleared first, so text from before the copy does not remain alongside it.
    QApplication::clipboard()->clear();
    box.copy();
}

} // namespace tcview
