/*
 * Reads the length-prefixed text fields of one uploaded record in order, and turns field texts
 * into numbers and durations. NextBytes checks the 2-byte length and then the field bytes against
 * the record view before it moves the read position, and NextText decodes a field from
 * Windows-1251 up to its first zero byte. The lenient number helpers are built on the strict ones
 * and fall back to 0.
 */
#include "u_text_record.h"

#include "cp1251.h"
#include "date_formats.h"
#include "u_parse.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>

QByteArray TTextFieldReader::NextBytes(std::size_t maxLength)
{
    // Captured before the count moves, so an error names the field being read (0 for the first).
    const int field = fields_;
    const auto refuse = [&](const QString& why) {
        return TParseError(QCoreApplication::translate("TParse", "поле %1: %2").arg(field).arg(why));
    };
    if (!record_.View().fits(position_, 2))
        throw refuse(QCoreApplication::translate("TParse", "запись кончилась раньше длины поля"));
    // The cast to uint16_t makes a length with its high bit set count as large rather than
    // negative, e.g. a raw -1 becomes 65535.
    const std::size_t n = static_cast<std::uint16_t>(record_.RawInt16(position_));
    if (!record_.View().fits(position_ + 2, n))
        throw refuse(QCoreApplication::translate("TParse", "длина %1 выходит за конец записи").arg(n));
    // maxLength 0 disables the limit. A field that is both too long and past the end is reported
    // as past the end, because that test comes first.
    if (maxLength > 0 && n > maxLength)
        throw refuse(
            QCoreApplication::translate("TParse", "длина %1 больше допустимой %2").arg(n).arg(maxLength));
    const std::string_view bytes = record_.View().bytes(position_ + 2, n);
    // Position and count move only after every check has passed, so a refused field leaves the
    // reader where it was.
    position_ += 2 + n;
    ++fields_;
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString TTextFieldReader::NextText(std::size_t maxLength)
{
    const QByteArray bytes = NextBytes(maxLength);
    // Fields may be zero-padded, so decoding stops at the first zero; a field with no zero byte is
    // decoded whole.
    const qsizetype zero = bytes.indexOf('\0');
    return qv::fromCp1251(zero < 0 ? bytes : bytes.left(zero));
}

std::optional<std::int32_t> StrictIntText(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok); // C locale: no group separators
    // An empty text, a non-numeric one or one outside the int range gives nullopt.
    return ok ? std::optional<std::int32_t>(v) : std::nullopt;
}

std::optional<double> StrictFloatText(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok); // C locale: "." whatever the PC's settings
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::int32_t LenientIntText(const QString& text)
{
    // "abc" and "" both give 0, so a 0 here cannot be told apart from a missing number.
    return StrictIntText(text).value_or(0);
}

double LenientFloatText(const QString& text)
{
    return StrictFloatText(text).value_or(0.0);
}

std::optional<qint64> SecondsBetweenTexts(const QString& start, const QString& stop)
{
    const QDateTime a = StrToDateTime(start);
    const QDateTime b = StrToDateTime(stop);
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    // Calendar values: a change of daylight saving between them adds no hour.
    const QDateTime ua(a.date(), a.time(), Qt::UTC);
    const QDateTime ub(b.date(), b.time(), Qt::UTC);
    // Absolute value, so swapped times give the same count, e.g. 10:00:00 to 09:59:30 gives 30.
    return std::llabs(ua.secsTo(ub));
}

QString NoTestSecondsText()
{
    return QCoreApplication::translate(
        "TParse", "время начала или окончания не дата и время: длительность не записана");
}
