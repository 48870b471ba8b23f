/*
 * Converts one column of a detail row into text or into a number, for loaders that need the raw
 * stored form. Real-typed values are checked numerically, and any other value is parsed from its
 * trimmed text. Every value that cannot be converted goes through unreadable, which throws
 * TRecordFieldError with the column's name.
 */
#include "record_columns.h"

#include "pascal_format.h"
#include "record_opening.h"
#include "sql_query.h"

#include <cmath>
#include <limits>

namespace record_columns {

namespace {

[[noreturn]] void unreadable(const char* column)
{
    throw TRecordFieldError(QString::fromLatin1(column));
}

bool isReal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

QVariant Value(const qv::SqlQuery& row, const char* column)
{
    return RecordField(row, QString::fromLatin1(column));
}

QString Text(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (isReal(value))
        return PascalFormat(QStringLiteral("%.15g"), {value.toDouble()});
    return value.toString();
}

std::int64_t Integer(const QVariant& value, const char* column)
{
    if (value.isNull())
        return 0;
    if (isReal(value)) {
        const double d = value.toDouble();
        // A real must be whole and below 9.2e18 in size, so that the cast stays inside int64: 3.0
        // gives 3, while 2.5, NaN or 1e19 throw.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18)
            unreadable(column);
        return static_cast<std::int64_t>(d);
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // toLongLong takes no fraction, so a text "3.0" throws while a real 3.0 passes above.
    const qlonglong n = text.toLongLong(&ok);
    if (!ok)
        unreadable(column);
    return n;
}

std::int32_t Int32(const QVariant& value, const char* column)
{
    const std::int64_t n = Integer(value, column);
    // Narrows Integer's result: 3000000000 is a valid int64 but throws here.
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        unreadable(column);
    return static_cast<std::int32_t>(n);
}

double Number(const QVariant& value, const char* column)
{
    if (value.isNull())
        return 0;
    if (isReal(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            unreadable(column);
        return d;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double d = text.toDouble(&ok);
    // A text that parses to an infinite value is refused too, so every returned value is finite.
    if (!ok || !std::isfinite(d))
        unreadable(column);
    return d;
}

int LookupIndex(std::int64_t code)
{
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return -1;
    // Codes outside the int range map to -1, which the lookups treat as no entry, instead of being
    // truncated onto some valid index.
    return static_cast<int>(code);
}

} // namespace record_columns
