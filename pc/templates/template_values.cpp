#include "template_values.h"

#include "date_formats.h"
#include "ini_file.h"
#include "pascal_format.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

constexpr qint64 kMsPerDay = 86400000;
// Day 0 of the date-time numbers.
QDate dayZero()
{
    return QDate(1899, 12, 30);
}

} // namespace

QString FloatToStr(double value)
{
    return PascalFormat(QStringLiteral("%.15g"), {value});
}

std::optional<double> TextToFloat(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString DateTimeToText(double value)
{
    // 0001-01-01 .. 9999-12-31; outside them there is no date to write, and
    // the empty text reads back as the key's default.
    if (!std::isfinite(value) || value <= -693594 || value >= 2958466)
        return {};
    // Whole days, then the time of day rounded to the millisecond; a time that
    // rounds up to 24:00 is the next day's midnight.
    double wholeDays = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - wholeDays) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        wholeDays += 1;
    }
    const QDate date = dayZero().addDays(static_cast<qint64>(wholeDays));
    QString out = FormatDateTime(FormatSettings.ShortDateFormat, QDateTime(date, QTime(0, 0)));
    if (ms != 0)
        out += QLatin1Char(' ') + FormatDateTime(FormatSettings.LongTimeFormat,
                                                 QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms))));
    return out;
}

double DateTimeToDays(const QDateTime& moment)
{
    return double(dayZero().daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / double(kMsPerDay);
}

std::optional<double> TextToDateTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(?:(\d{4})-(\d{1,2})-(\d{1,2}))?\s*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = form.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    double days = 0;
    if (!m.captured(1).isEmpty()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!date.isValid())
            return std::nullopt;
        days = static_cast<double>(dayZero().daysTo(date));
    }
    double time = 0;
    if (!m.captured(4).isEmpty()) {
        const int h = m.captured(4).toInt();
        const int n = m.captured(5).toInt();
        const int s = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
        if (h > 23 || n > 59 || s > 59)
            return std::nullopt;
        time = (h * 3600 + n * 60 + s) / 86400.0;
    }
    // Before day zero the time of day still counts forward from the day's start.
    return days < 0 ? days - time : days + time;
}

QString ReadIniString(const qv::IniFile& ini, const QString& section, const QString& key, const QString& def)
{
    return ini.readString(section, key, def);
}

int ReadIniInteger(const qv::IniFile& ini, const QString& section, const QString& key, int def)
{
    // "0x" before a hexadecimal number; a text that does not convert reads the default.
    return ini.readInteger(section, key, def);
}

double ReadIniFloat(const qv::IniFile& ini, const QString& section, const QString& key, double def)
{
    return TextToFloat(ini.readString(section, key)).value_or(def);
}

double ReadIniDateTime(const qv::IniFile& ini, const QString& section, const QString& key, double def)
{
    return TextToDateTime(ini.readString(section, key)).value_or(def);
}
