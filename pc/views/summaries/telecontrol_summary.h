#pragma once
// The summary loader of the telecontrol testers' detail table
// (Detail_QV4750_Struct: QV4750, QV4755, QV4760): it turns the stored codes
// and numbers of the record's row into the display texts of the
// current-record view (TSetInfo, TBasicAnalyse, TWanrnSecond, TG821Analyse,
// TBaoWeng, TDianPing, IEC104_Struct) that the telecontrol windows and
// reports read. It needs no window; a column that is missing or cannot be
// converted stops the load with TRecordFieldError naming it.
#include "record_opening.h"

namespace qv {
class SqlQuery;
} // namespace qv

// The settings, then the results, in this order: later texts build on earlier ones.
void LoadTelecontrolSummary(const qv::SqlQuery& row);

// The loader of "Detail_QV4750_Struct" for the loader registry.
TRecordLoader TelecontrolRecordLoader();
