#include "report_sheets.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "sheet_painter.h"

namespace qv::reports {

QString ReportSheetLabel(int sheet)
{
    const QString number = QString::number(sheet + 1);
    return DescKey() == QLatin1String("simple_chinese")
               ? QStringLiteral("第 ") + number + QStringLiteral(" 页")
               : QStringLiteral("sheet") + number;
}

void FinishReportSheets(qv::wb::TCell& cell)
{
    for (int sheet = 0; sheet < cell.GetSheetCount(); ++sheet) {
        cell.SetSheetLabel(sheet, ReportSheetLabel(sheet));
        qv::wb::fitColumnsToTexts(cell, sheet);
    }
}

} // namespace qv::reports
