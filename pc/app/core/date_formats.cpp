/*
 * Keeps one program-wide set of date and time patterns in the program's own notation and converts
 * them to Qt's notation on every use, so DateTimeToStr and StrToDateTime always build the same
 * pattern from the same settings.
 */
#include "date_formats.h"

TFormatSettings FormatSettings;

void SetDateTimeFormats()
{
    FormatSettings.ShortTimeFormat = FormatSettings.LongTimeFormat = QStringLiteral("hh:nn:ss");
    FormatSettings.DateSeparator = QLatin1Char('-');
    FormatSettings.ShortDateFormat = FormatSettings.LongDateFormat = QStringLiteral("yyyy-mm-dd");
}

// Each character is mapped once, so the two swaps never feed into each other: "hh:nn:ss" becomes
// "hh:mm:ss" and "yyyy-mm-dd" becomes "yyyy-MM-dd".
QString ToQtPattern(const QString& pattern)
{
    QString out;
    for (QChar c : pattern) {
        if (c == QLatin1Char('m'))
            out += QLatin1Char('M');
        else if (c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else
            out += c;
    }
    return out;
}

QString FormatDateTime(const QString& pattern, const QDateTime& dt)
{
    return dt.toString(ToQtPattern(pattern));
}

QString DateTimeToStr(const QDateTime& dt)
{
    return FormatDateTime(FormatSettings.ShortDateFormat + QLatin1Char(' ') + FormatSettings.LongTimeFormat, dt);
}

QDateTime StrToDateTime(const QString& text)
{
    // Blanks around the text are trimmed first, so they do not make the parse give an invalid
    // QDateTime.
    return QDateTime::fromString(text.trimmed(), ToQtPattern(FormatSettings.ShortDateFormat + QLatin1Char(' ') +
                                                             FormatSettings.LongTimeFormat));
}
