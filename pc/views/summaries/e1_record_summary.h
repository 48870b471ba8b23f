#pragma once
// The summary loaders of the E1 family's detail table: they turn the stored
// codes and numbers of a Detail_QV4830_Struct row into the display texts of
// the current-record view (TSetInfo, the result records, MainResult and
// SlaveResult). They need no window; a column that is missing or cannot be
// converted stops the load with TRecordFieldError naming it.
#include "record_opening.h"

#include <QString>

namespace qv {
class SqlQuery;
} // namespace qv

// One-row record: the settings, then the one-channel results.
void LoadE1Summary(const qv::SqlQuery& row);
// Two-channel record: "11" the settings of both channels and MainResult,
// "10" SlaveResult; any other mode does nothing.
void LoadE1ChannelRecord(const qv::SqlQuery& row, const QString& mode);
// The results of one channel into MainResult ("11") or SlaveResult ("10").
void LoadE1ChannelResult(const qv::SqlQuery& row, const QString& mode);

// The loader of "Detail_QV4830_Struct" for the loader registry.
TRecordLoader E1RecordLoader();
