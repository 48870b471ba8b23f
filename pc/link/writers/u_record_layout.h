#pragma once
// Record layouts as data: each field is a column, the way it is read and its
// offset, and one loop reads a whole table of them through the bounded record
// reader. Shared by the record writers of every family.
#include "u_parse.h"
#include "u_record_reader.h"

#include <QString>
#include <QVariant>

#include <cstddef>

enum class TFieldKind {
    U8,
    HighNibble, // the high nibble of its byte
    U16,
    RawI16, // signed, always little-endian
    WordPair,
    U32,
    I32,
    DivBy60, // stored in seconds, kept in minutes
    F32,
    C64,
    Address, // four bytes as "192.168.001.010"
    // Packed blocks of a fixed byte order, whatever ByteOrder says.
    BigU16,    // most significant byte first
    BigI32,    // signed, most significant byte first (IPv4 addresses)
    BigF32,    // IEEE single, most significant byte first
    LittleI32, // signed, least significant byte first
    LittleF32, // IEEE single, least significant byte first
};

// A field of a single-layout record.
struct TLayoutField {
    const char* Column;
    TFieldKind Kind;
    int Offset;
};

// The column value of a field of the kind at the offset.
QVariant ReadFieldValue(const TRecordReader& r, TFieldKind kind, std::size_t offset);

// Reads every field of the table at offsetOf(field) + shift; a negative offset
// marks a field the layout does not have. A negative shift serves a record
// that lacks a leading block (the nameless records).
template <class Fields, class OffsetOf>
TRowValues ReadFields(const TRecordReader& r, const Fields& fields, OffsetOf offsetOf,
                      std::ptrdiff_t shift = 0)
{
    TRowValues row;
    for (const auto& f : fields) {
        const int offset = offsetOf(f);
        if (offset >= 0)
            row.Set(f.Column, ReadFieldValue(r, f.Kind, static_cast<std::size_t>(offset + shift)));
    }
    return row;
}

template <class Fields>
TRowValues ReadFields(const TRecordReader& r, const Fields& fields, std::ptrdiff_t shift = 0)
{
    return ReadFields(
        r, fields, [](const TLayoutField& f) { return f.Offset; }, shift);
}

// A fixed-width text field: Windows-1251 up to its first zero byte.
struct TTextField {
    const char* Column;
    int Offset;
    int Width;
};

template <class Fields> TRowValues ReadTextFields(const TRecordReader& r, const Fields& fields)
{
    TRowValues row;
    for (const TTextField& f : fields)
        row.Set(f.Column, r.Text(static_cast<std::size_t>(f.Offset), static_cast<std::size_t>(f.Width)));
    return row;
}

// The 100 pulse-shape points from the offset, each as four upper-case hex
// digits of its unsigned 16-bit value: 400 characters.
QString PulseText(const TRecordReader& r, std::size_t offset);

// The six time bytes at the offset as "yyyy-mm-dd hh:nn:ss". `which` names the
// time in the refusal ("начала" or "окончания"); throws TParseError when the
// bytes are no date and time.
QString RecordTimeText(const TRecordReader& r, std::size_t offset, const QString& which);
