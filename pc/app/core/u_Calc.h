#pragma once
// Small text utilities: hexadecimal text of bytes, the reversible password
// scrambling of the option files, a ceiling and two number texts.
#include <QByteArray>
#include <QString>

#include <cstdint>

// Two upper-case hexadecimal digits per byte, in order.
QString StrToHexText(const QByteArray& bytes);
// Pairs of hexadecimal digits (either case) back to bytes; a lone last digit
// gives a byte of its own. Throws std::invalid_argument naming the first
// character that is not a hexadecimal digit.
QByteArray HexTextToStr(const QString& hex);

// Scrambling hides a stored password from a casual look at the file; it is
// obfuscation, not protection: anyone with the key (the options window uses
// 4679) or this code reads it back. The text goes through the files' code
// page, Windows-1251; a character it lacks becomes '?'.
QString ScrambleToHex(const QString& text, std::uint16_t key);
// The inverse of ScrambleToHex with the same key. Throws like HexTextToStr.
QString UnscrambleFromHex(const QString& hex, std::uint16_t key);

// The smallest whole number not below the value. Throws std::out_of_range
// when that is not a 32-bit integer (or the value is not a number).
int CeilToInt(double value);

// "0" for 0, three decimals for 1 to 999999999, the exponent form otherwise.
QString FormatValue3(double value);
// "0%" for 0, "100%" for exactly 1, else the ratio as a percentage with three
// decimals.
QString FormatRatioPercent(double ratio);
