/*
 * Decodes single fields from a bounded qv::ByteReader: integers, floats, 64-bit counters, times,
 * addresses and text. It also shifts date-time texts and reverses bytes in place. The global
 * ByteOrder is read again on every call, so a change takes effect on the next field. Bounds are
 * enforced by the view's own accessors.
 */
#include "u_record_fields.h"

#include "cp1251.h"
#include "date_formats.h"
#include "link_globals.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

qv::Endian recordOrder()
{
    // Only ByteOrder 2 selects little-endian for integers; float fields also treat 1 as
    // little-endian.
    return ByteOrder == 2 ? qv::Endian::Little : qv::Endian::Big;
}

QString twoDigits(unsigned v)
{
    // Values below 100 are built digit by digit: 7 gives "07" and 123 gives "123".
    if (v < 100) {
        const QChar digits[2] = {QChar(u'0' + v / 10), QChar(u'0' + v % 10)};
        return QString(digits, 2);
    }
    return QString::number(v);
}

} // namespace

std::int16_t ReadInt16Field(const qv::ByteReader& record, std::size_t offset)
{
    return record.i16(offset, recordOrder());
}

std::int16_t ReadRawInt16Field(const qv::ByteReader& record, std::size_t offset)
{
    return record.i16(offset, qv::Endian::Little);
}

std::int32_t ReadInt32Field(const qv::ByteReader& record, std::size_t offset)
{
    return record.i32(offset, recordOrder());
}

double ReadCounter64Field(const qv::ByteReader& record, std::size_t offset)
{
    // Both halves are checked together, so a counter cut short fails before either half is read.
    record.require(offset, 8);
    const qv::Endian order = recordOrder();
    const std::uint32_t first = record.u32(offset, order);
    const std::uint32_t second = record.u32(offset + 4, order);
    const bool little = order == qv::Endian::Little;
    const double low = little ? first : second;
    const double high = little ? second : first;
    // Little-endian halves first = 1 and second = 2 give 1 + 2 × 4294967296 = 8589934593; a double
    // keeps this exact only up to 2^53.
    return low + high * 4294967296.0;
}

float ReadFloatField(const qv::ByteReader& record, std::size_t offset)
{
    // ByteOrder 1 reads floats little-endian but integers big-endian.
    const bool little = ByteOrder == 1 || ByteOrder == 2;
    return record.f32(offset, little ? qv::Endian::Little : qv::Endian::Big);
}

QString ReadDateTimeField(const qv::ByteReader& record, std::size_t offset)
{
    const qv::ByteReader f = record.sub(offset, 6);
    return QStringLiteral("20") + twoDigits(f.u8(0)) + QLatin1Char('-') + twoDigits(f.u8(1)) +
           QLatin1Char('-') + twoDigits(f.u8(2)) + QLatin1Char(' ') + twoDigits(f.u8(3)) + QLatin1Char(':') +
           twoDigits(f.u8(4)) + QLatin1Char(':') + twoDigits(f.u8(5));
}

QString ReadIPField(const qv::ByteReader& record, std::size_t offset)
{
    const qv::ByteReader f = record.sub(offset, 4);
    QStringList parts;
    for (std::size_t i = 0; i < 4; ++i)
        parts << QStringLiteral("%1").arg(unsigned{f.u8(i)}, 3, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char('.'));
}

QString ReadStringField(const qv::ByteReader& record, std::size_t offset, std::size_t n)
{
    const std::string_view raw = record.bytes(offset, n);
    return qv::fromCp1251(raw.data(), static_cast<int>(raw.size()));
}

QString ShiftDateTimeText(const QString& text, int hours, int minutes, int seconds)
{
    const QDateTime dt = StrToDateTime(text);
    if (!dt.isValid())
        throw std::invalid_argument("\"" + text.toStdString() + "\" is not a valid date and time");
    // The shift is widened to 64 bits before multiplying and then subtracted; 3 h 30 min 0 s moves
    // the time 12600 seconds earlier.
    const qint64 shift = qint64{hours} * 3600 + qint64{minutes} * 60 + seconds;
    return dt.addSecs(-shift).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void ReverseBytes(std::span<std::uint8_t> buffer, std::size_t n)
{
    // n is the index of the last byte reversed, so the buffer needs n + 1 bytes; with a size of 4,
    // n = 3 reverses all four and n = 4 is refused.
    if (n >= buffer.size())
        throw qv::BoundsError("cannot reverse bytes 0.." + std::to_string(n) + " of a buffer of " +
                              std::to_string(buffer.size()));
    std::reverse(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n) + 1);
}
