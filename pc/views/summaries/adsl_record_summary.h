#pragma once
// The summary loaders of the ADSL tester QV4730 (codes 16, 18) and the
// ADSL2+ tester QV4720 (codes 20, 36): they turn a detail row into the
// display texts and numbers of the current-record view that the ADSL
// windows and reports read. They need no window; a column that is missing or
// cannot be converted stops the load with TRecordFieldError naming it.
#include "record_opening.h"

#include <QString>

#include <span>

namespace qv {
class SqlQuery;
} // namespace qv

// A Detail_QV4730_Struct row into TQv4730_setinnfo, TLine_basic_analysis,
// TTrans_annlysis, TLink_analysis, TAlarm_analysis, TLine_BERT,
// TSata_analysis and TGraph.
void LoadQV4730Summary(const qv::SqlQuery& row);
// A Detail_QV4720_Struct row into TStr_4720_result.
void LoadQV4720Summary(const qv::SqlQuery& row);

// Splits a per-tone list ("12.5;13;...", "." the decimal separator whatever
// the locale) into values: tone i takes the number before the list's i-th
// ";", 0 when it is no number; tones without a ";" of their own stay 0.
// At most values.size() entries are read; the list keeps what follows them.
void TakeToneValues(QString& list, std::span<float> values);

// "Внутренняя" for a stored text starting with "I", "FAST" for one starting
// with "F" (case counts); any other text as it is.
QString LineChannelText(const QString& stored);

// The loaders of "Detail_QV4730_Struct" and "Detail_QV4720_Struct".
TRecordLoader QV4730RecordLoader();
TRecordLoader QV4720RecordLoader();
