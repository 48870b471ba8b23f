/*
 * Fills the shared TStr_6620_result from one detail-table row. The result blob is copied into the
 * record's fixed buffer, the function-type code is read and range-checked, and its display name is
 * looked up by number in the code table.
 */
#include "qv6620_summary.h"

#include "DataFunc.h"
#include "sql_query.h"
#include "summary_fields.h"
#include "u_dataview.h"

#include <limits>

namespace {

constexpr const char* kTable = "Detail_QV6620_Struct";

// Text that does not parse as an integer, or a value outside int32, throws TRecordFieldError
// naming the column instead of being truncated.
std::int32_t functionType(const qv::SqlQuery& row)
{
    const QString column = QStringLiteral("s_function_type");
    const QVariant value = RecordField(row, column);
    if (value.isNull())
        return 0;
    bool ok = false;
    const qlonglong code = value.toLongLong(&ok);
    if (!ok || code < std::numeric_limits<std::int32_t>::min() ||
        code > std::numeric_limits<std::int32_t>::max())
        throw TRecordFieldError(column);
    return static_cast<std::int32_t>(code);
}

} // namespace

void LoadQV6620Summary(const qv::SqlQuery& row)
{
    dv::TStr_6620_result& record = TStr_6620_result;
    // Cleared first so that nothing from the previously loaded record survives. If functionType
    // then throws, the record keeps the new blob with the type fields still cleared.
    record = {};
    dv::CopyBlob(record.result, RecordField(row, QStringLiteral("r_result")).toByteArray());
    record.function_type_code = functionType(row);
    record.function_type =
        summary::CodeText(kTable, "S_Function_type", QString::number(record.function_type_code));
}

TRecordLoader QV6620RecordLoader()
{
    TRecordLoader loader;
    loader.summary = &LoadQV6620Summary;
    return loader;
}
