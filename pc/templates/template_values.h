#pragma once
// Numbers and date-times as the template and name files hold them: doubles
// with up to 15 significant digits and no trailing zeros, date-times as days
// since 1899-12-30 written "yyyy-mm-dd hh:nn:ss" (the time left off at
// midnight). '.' is the decimal separator whatever the locale.
#include <QDateTime>
#include <QString>

#include <optional>

namespace qv {
class IniFile;
}

// 0.6, -65, 65535, 1.23456789012346E15, 1E-6.
QString FloatToStr(double value);
std::optional<double> TextToFloat(const QString& text);
// Days since 1899-12-30; before that day the fraction still counts forward
// from the day's start (-1.25 is 1899-12-29 06:00). Empty outside the years
// 1 to 9999.
QString DateTimeToText(double value);
// The date-time number of a moment (days since 1899-12-30, the time of day as
// the fraction).
double DateTimeToDays(const QDateTime& moment);
// "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss]" or "hh:nn[:ss]".
std::optional<double> TextToDateTime(const QString& text);

// Key reads with the caller's default for a missing key and for a number or
// date-time that does not convert; a text key that is present reads as it is.
QString ReadIniString(const qv::IniFile& ini, const QString& section, const QString& key, const QString& def);
int ReadIniInteger(const qv::IniFile& ini, const QString& section, const QString& key, int def);
double ReadIniFloat(const qv::IniFile& ini, const QString& section, const QString& key, double def);
double ReadIniDateTime(const qv::IniFile& ini, const QString& section, const QString& key, double def);
