/*
 * Reads one column of a detail row for the summary loaders. The number readers parse the trimmed
 * stored text, or take a real-typed value directly, and then check the target type's range. A
 * value outside that range goes through refuse and throws TRecordFieldError naming the column.
 * CodeText turns a stored code into its Code_Def description and falls back to the value itself.
 */
#include "summary_fields.h"

#include "DataFunc.h"
#include "sql_query.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace summary {

namespace {

[[noreturn]] void refuse(const char* column)
{
    throw TRecordFieldError(QString::fromLatin1(column));
}

bool isFloating(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

QVariant Field(const qv::SqlQuery& row, const char* column)
{
    return RecordField(row, QString::fromLatin1(column));
}

QString StoredText(const QVariant& value)
{
    return value.toString().trimmed();
}

QString SingleText(const QVariant& value)
{
    if (!isFloating(value))
        return StoredText(value);
    const double d = value.toDouble();
    // Only a finite double that a float holds exactly is printed in single-precision form. A float
    // 0.1 widened to 0.100000001490116 reads as "0.1", while a true double 0.1 fails the
    // round-trip test and keeps its stored text.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return StoredText(value);
    const auto f = static_cast<float>(d);
    if (static_cast<double>(f) != d)
        return StoredText(value);
    char buffer[32];
    // std::to_chars for a float writes the shortest text that reads back as the same float; 32
    // bytes are ample for it, and the error check only guards the fallback.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc())
        return StoredText(value);
    return QString::fromLatin1(buffer, end - buffer);
}

std::int64_t IntegerOf(const QVariant& value, const char* column)
{
    if (value.isNull())
        return 0;
    if (isFloating(value)) {
        const double d = value.toDouble();
        // The bound of 9.2e18 lies just below the int64 maximum, so the cast cannot overflow; 4.0
        // gives 4, and 4.5 refuses.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return static_cast<std::int64_t>(d);
        refuse(column);
    }
    const QString text = StoredText(value);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // A blank text is 0 above, but "12abc" or "1.5" refuse here.
    if (!ok)
        refuse(column);
    return n;
}

std::int32_t Int32Of(const QVariant& value, const char* column)
{
    const std::int64_t n = IntegerOf(value, column);
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        refuse(column);
    return static_cast<std::int32_t>(n);
}

std::uint8_t ByteOf(const QVariant& value, const char* column)
{
    const std::int64_t n = IntegerOf(value, column);
    // A value of 255 passes and 256 refuses, so the cast never wraps.
    if (n < 0 || n > 255)
        refuse(column);
    return static_cast<std::uint8_t>(n);
}

float SingleOf(const QVariant& value, const char* column)
{
    if (value.isNull())
        return 0;
    double d = 0;
    if (isFloating(value)) {
        d = value.toDouble();
    } else {
        const QString text = StoredText(value);
        if (text.isEmpty())
            return 0;
        bool ok = false;
        d = text.toDouble(&ok); // "." whatever the locale
        if (!ok)
            refuse(column);
    }
    // A value a single cannot hold is not one the instrument stored.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        refuse(column);
    return static_cast<float>(d);
}

QString CodeText(const char* table, const char* fieldName, const QString& value)
{
    // Uses the description key of the current language, DescKey().
    return CodeText(table, fieldName, value, DescKey());
}

QString CodeText(const char* table, const char* fieldName, const QString& value, const QString& descKey)
{
    const QString text =
        GetDataFunc().GetCodeDesc(QString::fromLatin1(table), QString::fromLatin1(fieldName), descKey, value).trimmed();
    // A blank or missing description falls back to the trimmed stored value, so the field never
    // shows empty for a stored code.
    return text.isEmpty() ? value.trimmed() : text;
}

} // namespace summary
