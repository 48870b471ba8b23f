#pragma once
// The save dialog and the printer of the ADSL chart windows.
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace adsl {

// The save dialog with the filters bitmap, metafile and all files; the
// proposed name preset and filterIndex (1-based) selected, and on acceptance
// set to the filter chosen. Empty when the user cancels.
QString AskChartSaveName(QWidget* parent, const QString& proposed, int& filterIndex);
// The default printer; none when the system has no default printer.
std::unique_ptr<QPrinter> DefaultChartPrinter();

} // namespace adsl
