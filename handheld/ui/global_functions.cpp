/*
 * Implements the shared time, number, bit-string, address and file helpers; the time functions
 * read the current time through qv::clock().
 */
#include "global_functions.h"

#include "app_home.h"
#include "clock.h"

#include <QDateTime>
#include <QFileInfo>

#include <arpa/inet.h>

#include <cmath>
#include <cstring>
#include <limits>

TimeRecord GetDefaultStartTime()
{
    // Adding 300 s lets QDateTime carry into the date: 23:58:00 gives 00:03:00 of the next day.
    const QDateTime t = qv::clock().now().addSecs(300);
    const QDate d = t.date();
    const QTime h = t.time();
    auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    return {u16(d.year()), u16(d.month()), u16(d.day()), u16(h.hour()), u16(h.minute()), u16(h.second())};
}

void SplitSeconds(std::int32_t total, int& days, int& hours, int& minutes, int& seconds)
{
    // Division truncates toward zero, so a negative total gives negative parts: -90 gives 0 days,
    // 0 hours, -1 minute and -30 seconds.
    days = total / 86400;
    const std::int32_t inDay = total % 86400;
    hours = inDay / 3600;
    const std::int32_t inHour = inDay % 3600;
    minutes = inHour / 60;
    seconds = inHour % 60;
}

QString MakeDefaultRecordName()
{
    const QDateTime t = qv::clock().now();
    // The 5th at 09:07:03 gives "05090703".
    return QString::asprintf("%02d%02d%02d%02d", t.date().day(), t.time().hour(), t.time().minute(),
                             t.time().second());
}

std::int32_t TextToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(limit, value * 10 + (text[i].unicode() - '0'));
    // A negative value may reach -2^31, while a positive one stops at 2^31 - 1. So "-2147483648"
    // stays as it is, "99999999999" gives 2147483647, and "  -12abc" gives -12.
    value = negative ? -value : std::min(value, limit - 1);
    return static_cast<std::int32_t>(value);
}

float StringToFloat(const QString& text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return static_cast<float>(TextToInt(text));
    const QString integerPart = text.left(point);
    const QString fractionText = text.mid(point + 1);
    const std::int32_t whole = TextToInt(integerPart);
    // For "2.05", the fraction text "05" reads as 5 and is scaled by 10^-2 to 0.05, which is then
    // added to 2.
    const float fraction = static_cast<float>(TextToInt(fractionText)) *
                           (1.0f / std::pow(10.0f, static_cast<float>(fractionText.size())));
    const float value = static_cast<float>(whole);
    // The '-' test catches "-0.5", whose whole part reads as 0, so it gives -0.5 and not 0.5.
    if (whole < 0 || (whole == 0 && integerPart.contains(QLatin1Char('-'))))
        return value - fraction;
    return value + fraction;
}

namespace {

QString bitsOf(std::uint32_t value, int count)
{
    // The bits come out most significant first, and higher bits are dropped: bitsOf(5, 4) is
    // "0101", and bitsOf(0x1FF, 8) is "11111111".
    QString out(count, QLatin1Char('0'));
    for (int i = 0; i < count; ++i)
        if (value & (1u << (count - 1 - i)))
            out[i] = QLatin1Char('1');
    return out;
}

} // namespace

QString ByteToBitString(std::uint32_t value)
{
    return bitsOf(value, 8);
}
QString DwordToBitString(std::uint32_t value)
{
    return bitsOf(value, 32);
}
QString NibbleToBitString(std::uint32_t value)
{
    return bitsOf(value, 4);
}

std::uint8_t BitStringToByte(const QString& text)
{
    const QString bits = text.trimmed();
    std::uint32_t total = 0;
    // Position i counts from the last character; positions past 7 fall off the byte.
    for (qsizetype i = 0; i < bits.size() && i < 8; ++i)
        if (bits[bits.size() - 1 - i] == QLatin1Char('1'))
            total |= 1u << i;
    return static_cast<std::uint8_t>(total);
}

std::uint32_t BitStringToDword(const QString& text)
{
    // Only the first 32 characters count, and the first is the highest bit: "101" gives 5.
    const qsizetype n = std::min<qsizetype>(text.size(), 32);
    std::uint32_t value = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (text[i] == QLatin1Char('1'))
            value |= 1u << (n - 1 - i);
    return value;
}

QString FormatIpAddress(std::uint32_t networkOrder)
{
    unsigned char b[4];
    // The four bytes are taken in memory order, which for a value in network order is the dotted
    // order.
    std::memcpy(b, &networkOrder, 4);
    return QString::asprintf("%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

std::uint32_t ParseIpAddress(const QString& text)
{
    const QByteArray narrow = text.toLatin1();
    return inet_addr(narrow.constData());
}

QString GetAppDirectory()
{
    return qv::appHome() + QLatin1Char('/');
}

int FileExists(const QString& path)
{
    const QFileInfo info(path);
    // A folder that exists still gives 0.
    return info.exists() && info.isFile() ? 1 : 0;
}
