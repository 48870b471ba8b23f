#pragma once
// What every report window does to its sheets once a report is built: the
// one naming rule for the sheet tabs, and columns wide enough for every text.
#include <QString>

namespace qv::wb {
class TCell;
}

namespace qv::reports {

// The tab label of a report's sheet (index from 0): "第 N 页" under the
// description key "simple_chinese", "sheet" + N otherwise.
QString ReportSheetLabel(int sheet);

// Labels every sheet and widens the columns whose texts would be cut.
void FinishReportSheets(qv::wb::TCell& cell);

} // namespace qv::reports
