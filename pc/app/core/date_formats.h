#pragma once
// Program-wide date and time formats of the desktop program. Every conversion
// between date-times and texts without an explicit pattern uses them.
#include <QDateTime>
#include <QString>

struct TFormatSettings {
    QString ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    QString LongDateFormat = QStringLiteral("yyyy-mm-dd");
    QString ShortTimeFormat = QStringLiteral("hh:nn:ss");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DateSeparator = QLatin1Char('-');
};

extern TFormatSettings FormatSettings;

// "yyyy-mm-dd" / "hh:nn:ss", separator '-'.
void SetDateTimeFormats();
// A pattern in the program's notation (mm = month, nn = minutes) in Qt's.
QString ToQtPattern(const QString& pattern);
QString FormatDateTime(const QString& pattern, const QDateTime& dt);
// Short date + " " + long time.
QString DateTimeToStr(const QDateTime& dt);
// Inverse of DateTimeToStr; an invalid QDateTime when the text does not fit.
QDateTime StrToDateTime(const QString& text);
