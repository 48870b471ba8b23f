#include "qv5610_record_summary.h"

#include "summary_fields.h"
#include "u_display_records.h"

void LoadQV5610Summary(const qv::SqlQuery& row)
{
    // Nothing past the image is read; an earlier record's bytes never stay.
    dv::CopyBlob(RayResult, summary::Field(row, "ray_result").toByteArray());
}

TRecordLoader QV5610RecordLoader()
{
    TRecordLoader loader;
    loader.summary = &LoadQV5610Summary;
    return loader;
}
