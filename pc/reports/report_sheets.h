#pragma once
// What every report window does to its sheets once a report is built: the
// one naming rule for the sheet tabs, and columns wide enough for every text.
#include <QString>

namespace qv::wb {
class TCell;
}

namespace qv::reports {

// The Chinese form of the tab label: "第 N 页" (most reports) or "第N页"
// (the telecontrol reports).
enum class SheetLabelForm { Spaced, Compact };

// The tab label of a report's sheet (index from 0): the Chinese form under
// the description key "simple_chinese", "sheet" + N otherwise.
QString ReportSheetLabel(int sheet, SheetLabelForm form = SheetLabelForm::Spaced);

// Labels every sheet and widens the columns whose texts would be cut.
void FinishReportSheets(qv::wb::TCell& cell, SheetLabelForm form = SheetLabelForm::Spaced);

} // namespace qv::reports
