#pragma once
// Reading one column of a detail row for a summary loader: the stored text,
// whole numbers and single-precision values, and Code_Def texts. A column
// that is missing or holds what the field cannot take stops the load with
// TRecordFieldError naming it; a null or blank value reads as 0.
#include "record_opening.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <span>

namespace qv {
class SqlQuery;
} // namespace qv

namespace summary {

QVariant Field(const qv::SqlQuery& row, const char* column);

// The value as text, surrounding blanks removed.
QString StoredText(const QVariant& value);
// As StoredText, but a value kept in single precision reads as the shortest
// text of that single ("6.5", not the digits of its double).
QString SingleText(const QVariant& value);

std::int64_t IntegerOf(const QVariant& value, const char* column);
std::int32_t Int32Of(const QVariant& value, const char* column);
std::uint8_t ByteOf(const QVariant& value, const char* column);
float SingleOf(const QVariant& value, const char* column);

inline void ReadValue(const QVariant& v, const char* column, std::int32_t& out)
{
    out = Int32Of(v, column);
}
inline void ReadValue(const QVariant& v, const char* column, std::uint8_t& out)
{
    out = ByteOf(v, column);
}
inline void ReadValue(const QVariant& v, const char* column, float& out)
{
    out = SingleOf(v, column);
}

// The Code_Def text of the table's field and value under the description key
// of the current language (or the key given), trimmed. A code without a row
// (or with a blank text) shows as its stored value, never as an empty field.
QString CodeText(const char* table, const char* fieldName, const QString& value);
QString CodeText(const char* table, const char* fieldName, const QString& value, const QString& descKey);

// One number column into one field of a record.
template <class R, class T> struct ValueRow {
    const char* column;
    T R::*field;
};

template <class R, class T>
void ReadValues(const qv::SqlQuery& row, R& record, std::span<const ValueRow<R, T>> rows)
{
    for (const ValueRow<R, T>& r : rows)
        ReadValue(Field(row, r.column), r.column, record.*r.field);
}

} // namespace summary
