#pragma once
// Free functions every handheld screen calls: times, text to number, '0'/'1'
// bit strings (most significant bit first), IPv4 address text, the program
// folder and a file test. LoadStringById is in string_table.h.
#include "string_table.h"

#include <QString>

#include <cstdint>

// Six 16-bit fields of a local date and time.
struct TimeRecord {
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    friend bool operator==(const TimeRecord&, const TimeRecord&) = default;
};

// The local time plus 5 minutes: the proposed scheduled start.
TimeRecord GetDefaultStartTime();
// Days, hours, minutes and seconds of a number of seconds (signed division).
void SplitSeconds(std::int32_t total, int& days, int& hours, int& minutes, int& seconds);
// Day of month, hour, minute and second of the local time as eight digits.
QString MakeDefaultRecordName();

// The C library's text-to-integer rule on wide text: leading white space, an
// optional sign, decimal digits up to the first other character; 0 when there
// are none. Saturates at the 32-bit limits.
std::int32_t TextToInt(const QString& text);
// "-0.5", "2.05" ... as a float; the part after the first '.' is read as an
// integer scaled by its length (see the function).
float StringToFloat(const QString& text);

QString ByteToBitString(std::uint32_t value);
QString DwordToBitString(std::uint32_t value);
QString NibbleToBitString(std::uint32_t value);
// White space at both ends is removed; a character other than '1' counts as
// 0; only the last 8 positions count.
std::uint8_t BitStringToByte(const QString& text);
// At most 32 characters; a character other than '1' counts as 0.
std::uint32_t BitStringToDword(const QString& text);

// The address as it lies in memory (network byte order), first byte first.
QString FormatIpAddress(std::uint32_t networkOrder);
// The dotted address in network byte order; 0xFFFFFFFF for an invalid text.
std::uint32_t ParseIpAddress(const QString& text);

// The program's folder with a trailing separator.
QString GetAppDirectory();
// 1 when path names an existing file, else 0.
int FileExists(const QString& path);
