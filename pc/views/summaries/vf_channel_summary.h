#pragma once
// The summary loader of the PCM / VF-channel tester's detail table
// (Detail_QV4710_Struct, models 17 and 100): it turns the record's row into
// TStr_4710_result, the one record that the VF-channel windows and report
// read. Coded settings become display texts here, once; the measured point
// lists and masks stay the stored texts. It needs no window; a column that is
// missing or cannot be converted stops the load with TRecordFieldError.
#include "record_opening.h"

#include <QString>

namespace qv {
class SqlQuery;
} // namespace qv

void LoadQV4710Summary(const qv::SqlQuery& row);

// The loader of "Detail_QV4710_Struct" for the loader registry.
TRecordLoader QV4710RecordLoader();

// The line mode's text ("4W E&&M" ... "非平衡"); an English program shows
// mode 5 as "Unbalance". Empty for a code outside the table.
QString QV4710LineModeText(int mode, bool english);
// "HDB3", "AMI", ...; empty for a code outside the table.
QString QV4710LineCodingText(int code);
// "PCM30" ... "PCM31" for 0-3; any other code is unframed.
QString QV4710FrameTypeText(int code);
