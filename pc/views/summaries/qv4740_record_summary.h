#pragma once
// The summary loaders of the ADSL line testers QV4740 (codes 23, 24) and
// QV4740A (code 43): a detail row into TStr_4740_result or
// TStr_4740A_result, which the parameter window and the line report read.
// They need no window; a column that is missing or cannot be converted stops
// the load with TRecordFieldError naming it.
#include "record_opening.h"

namespace qv {
class SqlQuery;
} // namespace qv

// A Detail_QV4740_Struct row. The measurements are read only when the line
// trained (r_line_link_state not 0); thresholds, checks and the per-tone
// texts always.
void LoadQV4740Summary(const qv::SqlQuery& row);
// A Detail_QV4740A_Struct row: its result block (at most 4372 bytes, zeros
// behind a shorter one) and its function, named by the QV4740 vocabulary.
void LoadQV4740ASummary(const qv::SqlQuery& row);

// The loaders of "Detail_QV4740_Struct" and "Detail_QV4740A_Struct".
TRecordLoader QV4740RecordLoader();
TRecordLoader QV4740ARecordLoader();
