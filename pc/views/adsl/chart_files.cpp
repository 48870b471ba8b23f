/*
 * Shows the chart save dialog, keeping the caller's 1-based filter index in step with the filter
 * chosen, and gives a high-resolution printer only when the system has a default printer.
 */
#include "chart_files.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace adsl {

QString AskChartSaveName(QWidget* parent, const QString& proposed, int& filterIndex)
{
    const auto T = [](const char* text) { return QCoreApplication::translate("AdslChartFiles", text); };
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters{
        T(QT_TRANSLATE_NOOP("AdslChartFiles", "位图文件(*.bmp)")) + QStringLiteral(" (*.BMP *.bmp)"),
        T(QT_TRANSLATE_NOOP("AdslChartFiles", "元文件(*.EMF)")) + QStringLiteral(" (*.EMF *.emf)"),
        T(QT_TRANSLATE_NOOP("AdslChartFiles", "所有文件(*.*)")) + QStringLiteral(" (*)")};
    dialog.setNameFilters(filters);
    // An index outside 1..3, such as 0, selects the first filter (bitmap).
    dialog.selectNameFilter(filters.value(filterIndex - 1, filters.front()));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // If the selected filter is not found in the list, indexOf returns -1 and filterIndex becomes
    // 0.
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().front();
}

std::unique_ptr<QPrinter> DefaultChartPrinter()
{
    // Without a default printer the caller gets null and no QPrinter is made.
    if (QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace adsl
