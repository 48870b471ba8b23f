#pragma once
// Pieces of the records that testers send as one fixed result block kept
// whole: the UTF-16 record name and the day-number times of the QV4740A and
// QV6620, and the clean-up the block writers share.
#include "u_record_reader.h"
#include "u_upload_areas.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>

// The UTF-16 (little-endian) name of up to `chars` characters at the offset,
// ending at its first zero character.
QString Utf16NameText(const TRecordReader& r, std::size_t offset, std::size_t chars = 32);

// A time kept as a double of days since 1899-12-30 with the time of day as the
// fraction: rounded to the millisecond, then cut to whole seconds. Throws
// TParseError naming the time (`which`) when it is no date-time.
QDateTime DayNumberDateTime(double days, const QString& which);
// "yyyy-mm-dd hh:nn:ss", midnight included.
QString FullDateTimeText(const QDateTime& dt);
// Whole seconds between two calendar times (absolute difference).
qint64 SecondsBetween(const QDateTime& a, const QDateTime& b);

// The bytes of the block as they arrived, for a blob column.
QByteArray BlockBytes(const TRecordReader& block);

// The slot area is left all zero, whatever happened to the records.
struct TClearSlotsOnExit {
    TRecordSlots& Records;
    ~TClearSlotsOnExit() { Records.Reset(); }
};

// A result block with the UTF-16 name at 4 and the day-number start and stop
// times at 68 and 76 (QV4740A, QV6620), little-endian whatever ByteOrder says.
struct TNamedBlock {
    QString Name;
    QDateTime Start;
    QDateTime Stop;
    QByteArray Bytes; // the whole block
};
// Reads the block of `size` bytes from the start of the slot; TParseError when
// it did not all arrive or a time is no date-time.
TNamedBlock DecodeNamedBlock(const TRecordReader& slot, std::size_t size);
