/*
 * Names every sheet tab by the description key and widens columns to fit their texts, once a
 * report's sheets exist.
 */
#include "report_sheets.h"

#include "DataFunc.h"
#include "cell_model.h"
#include "sheet_painter.h"

namespace qv::reports {

QString ReportSheetLabel(int sheet, SheetLabelForm form)
{
    // Labels count from 1: sheet 0 becomes "sheet1", or "第 1 页" in the spaced Chinese form.
    const QString number = QString::number(sheet + 1);
    if (DescKey() != QLatin1String("simple_chinese"))
        return QStringLiteral("sheet") + number;
    return form == SheetLabelForm::Compact ? QStringLiteral("第") + number + QStringLiteral("页")
                                           : QStringLiteral("第 ") + number + QStringLiteral(" 页");
}

void FinishReportSheets(qv::wb::TCell& cell, SheetLabelForm form)
{
    for (int sheet = 0; sheet < cell.GetSheetCount(); ++sheet) {
        cell.SetSheetLabel(sheet, ReportSheetLabel(sheet, form));
        qv::wb::fitColumnsToTexts(cell, sheet);
    }
}

} // namespace qv::reports
