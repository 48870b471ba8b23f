#pragma once
// Instrument records, the record package and the INI files carry texts in the
// Windows-1251 code page; inside the programs text is Unicode.
#include <QByteArray>
#include <QString>

namespace qv {

QString fromCp1251(const QByteArray& bytes);
QString fromCp1251(const char* data, int size);
// Characters the code page cannot hold become '?'.
QByteArray toCp1251(const QString& text);

} // namespace qv
