#pragma once
// Reading one column of a detail row the way the summary loaders read it:
// as text, or converted to a number. A column that is missing, or that holds
// something that is no number where one is needed, throws TRecordFieldError
// naming the column, so the browser reports it and opens no window.
#include <QString>
#include <QVariant>

#include <cstdint>

namespace qv {
class SqlQuery;
} // namespace qv

namespace record_columns {

// The column's value; TRecordFieldError when the row has no such column.
QVariant Value(const qv::SqlQuery& row, const char* column);

// The value as the database hands it out as text: empty for null, a real
// number in its shortest form of at most 15 significant digits ("-10", "5.5",
// "1E-5"), anything else as it is stored (not trimmed).
QString Text(const QVariant& value);

// A whole number: null or a blank text is 0; a real number must be whole.
std::int64_t Integer(const QVariant& value, const char* column);
// The same within the 32-bit range.
std::int32_t Int32(const QVariant& value, const char* column);
// A real number: null or a blank text is 0.
double Number(const QVariant& value, const char* column);

// An int64 code narrowed for a table lookup: -1 (no entry) outside the int range.
int LookupIndex(std::int64_t code);

} // namespace record_columns
