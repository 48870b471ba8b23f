// Conversions between values and the texts that the database columns hold.
// They never depend on the locale: "." is always the decimal separator.
#include "DbAccess.h"

#include "DecimalText.h"

#include <QDate>

#include <cmath>
#include <ctime>

namespace {

// The array parsers' walk: one entry per call, "0" once the separators run out.
class ListReader {
  public:
    // Keeps a reference to the text, so the reader must not outlive it; each parser below uses one
    // only inside its own call.
    ListReader(const QString& text, QChar separator) : m_text(text), m_sep(separator) {}
    // The next entry's text; false when no separator is left.
    bool next(QStringView& entry)
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        // An entry counts only when a separator ends it, so "1,2" yields just 1 and then zeros;
        // the writers below end every entry, the last too, with a comma.
        const qsizetype sep = m_text.indexOf(m_sep, m_pos);
        if (sep < 0)
            return false;
        entry = QStringView(m_text).mid(m_pos, sep - m_pos);
        m_pos = sep + 1;
        return true;
    }

  private:
    const QString& m_text;
    QChar m_sep;
    qsizetype m_pos = 0;
};

} // namespace

// Rejects years before 1900, impossible dates such as 30 February (QDate checks month, day and
// leap years), and hours, minutes or seconds past their range; mktime then reads the fields as
// local time, so the value depends on the device's zone.
bool RecordTimeToValue(const RecordDateTime& t, std::int64_t& value)
{
    if (t.year < 1900 || !QDate::isValid(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return false;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1; // daylight saving as the local zone has it
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == static_cast<std::time_t>(-1))
        return false;
    value = static_cast<std::int64_t>(seconds);
    return true;
}

// When localtime_r fails the result is a default-constructed RecordDateTime.
RecordDateTime RecordTimeFromValue(std::int64_t value)
{
    const std::time_t seconds = static_cast<std::time_t>(value);
    std::tm tm{};
    RecordDateTime out;
    if (!localtime_r(&seconds, &tm))
        return out;
    out.year = static_cast<std::uint16_t>(tm.tm_year + 1900);
    out.month = static_cast<std::uint16_t>(tm.tm_mon + 1);
    out.day = static_cast<std::uint16_t>(tm.tm_mday);
    out.hour = static_cast<std::uint16_t>(tm.tm_hour);
    out.minute = static_cast<std::uint16_t>(tm.tm_min);
    out.second = static_cast<std::uint16_t>(tm.tm_sec);
    return out;
}

// out is left as it was when the conversion fails.
bool CDbAccess::TimeToText(QString& out, const RecordDateTime& t)
{
    std::int64_t seconds = 0;
    if (!RecordTimeToValue(t, seconds))
        return false;
    out = QString::number(static_cast<qint64>(seconds));
    return true;
}

RecordDateTime& CDbAccess::TextToTime(RecordDateTime& out, const QString& text)
{
    // ReadDecimal wraps a minus sign into the unsigned range and the cast takes it back: "-60"
    // gives 2^64 - 60, read as -60, one minute before 1970.
    out = RecordTimeFromValue(static_cast<std::int64_t>(ReadDecimal(text)));
    return out;
}

QString& CDbAccess::UInt64ToText(QString& out, std::uint64_t value)
{
    out = QString::number(static_cast<qulonglong>(value));
    return out;
}

std::uint64_t CDbAccess::TextToUInt64(const QString& text)
{
    return ReadDecimal(text);
}

float CDbAccess::TextToFloat(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return static_cast<float>(ReadInt32(text));
    const QStringView intText = QStringView(text).left(dot);
    const QStringView fracText = QStringView(text).mid(dot + 1);
    // Nine fraction digits, as FloatArrayToText writes them, stay below 2^31 and fit ReadInt32;
    // the divisor follows the digit count, so "2.5" and "2.500000000" both give a fraction of 0.5.
    const std::int32_t whole = ReadInt32(intText);
    // The fraction is scaled in double precision, so that a "%.9f" text reads
    // back as the nearest single-precision value.
    const double fraction = ReadInt32(fracText) / std::pow(10.0, static_cast<double>(fracText.size()));
    // When the whole part is zero the sign must come from the text: for "-0.25" ReadInt32 gives 0
    // and the fraction 0.25, and only the '-' makes -0.25; for "-3.5" the whole part -3 carries
    // it, giving -3 - 0.5.
    const bool negative = whole < 0 || (whole == 0 && intText.contains(u'-'));
    return static_cast<float>(negative ? whole - fraction : whole + fraction);
}

QString& CDbAccess::FloatArrayToText(QString& out, const float* values, int count)
{
    out.clear();
    for (int i = 0; i < count; ++i)
        out += QString::number(static_cast<double>(values[i]), 'f', 9) + QLatin1Char(',');
    return out;
}

QString& CDbAccess::UInt64ArrayToText(QString& out, const std::uint64_t* values, int count)
{
    out.clear();
    for (int i = 0; i < count; ++i)
        out += QString::number(static_cast<qulonglong>(values[i])) + QLatin1Char(',');
    return out;
}

QString& CDbAccess::UIntArrayToText(QString& out, const std::uint16_t* values, int count)
{
    out.clear();
    for (int i = 0; i < count; ++i)
        out += QString::number(values[i]) + QLatin1Char(',');
    return out;
}

void CDbAccess::TextToFloatArray(const QString& text, float* values, int count, QChar separator)
{
    ListReader list(text, separator);
    QStringView entry;
    for (int i = 0; i < count; ++i)
        values[i] = list.next(entry) ? TextToFloat(entry.toString()) : 0.0f;
}

void CDbAccess::TextToUInt64Array(const QString& text, std::uint64_t* values, int count, QChar separator)
{
    ListReader list(text, separator);
    QStringView entry;
    for (int i = 0; i < count; ++i)
        values[i] = list.next(entry) ? ReadDecimal(entry) : 0;
}

void CDbAccess::TextToUIntArray(const QString& text, std::uint16_t* values, int count, QChar separator)
{
    ListReader list(text, separator);
    QStringView entry;
    for (int i = 0; i < count; ++i)
        values[i] = list.next(entry) ? static_cast<std::uint16_t>(ReadInt32(entry)) : 0;
}
