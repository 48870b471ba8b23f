#pragma once
// The summary loader of the optical power meter QV5610 (code 42): the
// detail row's 40-byte result image into RayResult, which the optical power
// window and its report read.
#include "record_opening.h"

namespace qv {
class SqlQuery;
} // namespace qv

// A Detail_QV5610_Struct row: "ray_result" from its first byte, at most 40
// bytes, zeros behind a shorter or missing one.
void LoadQV5610Summary(const qv::SqlQuery& row);

// The loader of "Detail_QV5610_Struct".
TRecordLoader QV5610RecordLoader();
