#pragma once
// The summary loader of the Ethernet tester's detail table: the record's
// Detail_QV6620_Struct row into TStr_6620_result, which every Ethernet detail
// window and report page reads.
#include "record_opening.h"

namespace qv {
class SqlQuery;
} // namespace qv

// Empties TStr_6620_result, copies r_result (at most its 4196 bytes; the rest
// stays zero), then takes s_function_type (NULL reads as 0) and its name from
// Code_Def in the current language (its number when Code_Def has no name for
// it). A function type that is no integer stops the load with TRecordFieldError.
void LoadQV6620Summary(const qv::SqlQuery& row);

// The loader of "Detail_QV6620_Struct" for the loader registry.
TRecordLoader QV6620RecordLoader();
