/*
 * Decodes the parts of a result block that some families store whole: a zero-ended UTF-16 name,
 * times kept as day numbers since 1899-12-30, and the raw block bytes. DecodeNamedBlock ties them
 * together, reading the name at 4 and the start and stop times at 68 and 76 as little-endian
 * doubles.
 */
#include "u_block_record.h"

#include "u_parse.h"

#include <QCoreApplication>

#include <cmath>

QString Utf16NameText(const TRecordReader& r, std::size_t offset, std::size_t chars)
{
    const qv::ByteReader view = r.View();
    // All 2 x chars bytes must be in the record even when the name ends sooner: with the default
    // 32 that is 64 bytes, 4 to 67 in a named block.
    view.require(offset, 2 * chars);
    QString name;
    for (std::size_t i = 0; i < chars; ++i) {
        const char16_t c = view.u16le(offset + 2 * i);
        if (c == 0)
            break;
        name += QChar(c);
    }
    return name;
}

QDateTime DayNumberDateTime(double days, const QString& which)
{
    // Days of 0001-01-01 and 9999-12-31 from the day-number epoch.
    constexpr double kFirstDay = -693593.0;
    constexpr double kLastDay = 2958466.0;
    // NaN, infinities and days outside years 1 to 9999 are refused before any date arithmetic.
    if (!std::isfinite(days) || days < kFirstDay || days >= kLastDay)
        throw TParseError(QCoreApplication::translate("TParse", "время %1 не дата и время: %2")
                              .arg(which)
                              .arg(days, 0, 'g', 17));
    const double whole = std::trunc(days);
    qint64 day = static_cast<qint64>(whole);
    // The time of day is the fraction's size, also before the epoch.
    qint64 ms = std::llround(std::fabs(days - whole) * 86400000.0);
    // Rounding can reach a full day, as 0.9999999999 rounds to 86400000 ms. That becomes midnight
    // one day further from the epoch.
    if (ms >= 86400000) {
        ms = 0;
        day += days < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms / 1000 * 1000));
    return QDateTime(date, time, Qt::UTC);
}

QString FullDateTimeText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 SecondsBetween(const QDateTime& a, const QDateTime& b)
{
    // Both times are read as UTC, so zone and daylight-saving rules add no offset.
    const QDateTime ua(a.date(), a.time(), Qt::UTC);
    const QDateTime ub(b.date(), b.time(), Qt::UTC);
    return std::llabs(ua.secsTo(ub));
}

QByteArray BlockBytes(const TRecordReader& block)
{
    const std::string_view bytes = block.View().bytes(0, block.Size());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

TNamedBlock DecodeNamedBlock(const TRecordReader& slot, std::size_t size)
{
    const TRecordReader r = slot.Layout(size);
    TNamedBlock b;
    b.Name = Utf16NameText(r, 4);
    b.Start = DayNumberDateTime(r.View().f64(68, qv::Endian::Little),
                                QCoreApplication::translate("TParse", "начала"));
    b.Stop = DayNumberDateTime(r.View().f64(76, qv::Endian::Little),
                               QCoreApplication::translate("TParse", "окончания"));
    b.Bytes = BlockBytes(r);
    return b;
}
