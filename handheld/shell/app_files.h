#pragma once
// The identity files beside the program and the files a first start needs.
#include <QString>

#include <cstdint>

// Longest product name the name file may hold, in bytes; the rest is not read.
inline constexpr int kProductNameBytes = 51;

// Text of a fixed-size field of a file: Windows-1251 up to its first zero
// byte, without trailing white space.
QString FixedTextFromBytes(const QByteArray& bytes);

// The product name from the name file (g_nameFileName beside the program):
// Windows-1251 text up to its first zero byte, without trailing white space.
// Empty when the file is missing.
QString ReadProductName();
QString ProductNameFromBytes(const QByteArray& bytes);

// Device variant of a control-ID word: 2 when bit 15 is set, else 1 when bit 0
// is set, else 0.
int DeviceVariantFromWord(std::uint16_t word);
// The device variant from the control-ID file (g_controlIdFileName beside the
// program, first two bytes, little-endian); 0 when the file is missing or
// shorter than the word, and then `note` (when given) says so.
int ReadDeviceVariant(QString* note = nullptr);

// Puts what is missing beside the program: the pictures, the name files, the
// board settings and the registry file from the program's data, and the database
// (g_databaseFileName) and its factory copy in backup/ built from its schema. Files that are there are kept;
// a database that is there gets the schema steps it has not had yet.
// False with a plain reason when something could not be written.
bool InstallMissingFiles(QString* error);
