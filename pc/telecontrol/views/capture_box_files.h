#pragma once
// What the telecontrol detail windows do with their message box: save it as
// rich text under a proposed name, print it after asking, copy its selection.
// Tests answer the save dialog and stand in for the printer.
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace tcview {

// The chosen file name, or nothing when the user cancels.
using SaveNameAsker = std::function<QString(QWidget* parent, const QString& proposed)>;
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
// An empty asker or factory restores the dialog or the default printer.
void SetSaveNameAsker(SaveNameAsker asker);
void SetPrinterFactory(PrinterFactory factory);

// The save dialog (default extension "doc", filter "Word File(*.doc)" over
// *.RTF) with the proposed name; on confirmation the document as rich text. A
// file that cannot be written is reported with its name and reason. True when
// saved.
bool SaveCaptureBox(QWidget* parent, const QTextDocument& document, const QString& proposedName);
// Asks "确实要打印报文吗？"; unless cancelled prints the document as a job
// titled " ". A missing printer is reported. True when printed.
bool PrintCaptureBox(const QTextDocument& document);
// Empties the clipboard, then copies the box's selection to it.
void CopyCaptureSelection(QTextEdit& box);

} // namespace tcview
