/*
 * TRecordReader forwards every field read to the u_record_fields readers over its one view. Layout
 * and Sub check the range first and refuse a short record with TParseError naming both lengths.
 * Field reads rely on the view's own bounds checks.
 */
#include "u_record_reader.h"

#include "cp1251.h"
#include "u_parse.h"
#include "u_record_fields.h"

#include <QCoreApplication>

TRecordReader TRecordReader::Layout(std::size_t size) const
{
    return Sub(0, size);
}

TRecordReader TRecordReader::Sub(std::size_t offset, std::size_t count, std::string name) const
{
    // With a 30-byte view, Sub(9, 40) is refused as "30 байт из 49".
    if (!view_.fits(offset, count))
        throw TParseError(
            QCoreApplication::translate("TRecordReader", "запись пришла не полностью: %1 байт из %2")
                .arg(view_.size())
                .arg(qulonglong{offset} + count));
    return TRecordReader(view_.sub(offset, count, std::move(name)));
}

std::uint8_t TRecordReader::Byte(std::size_t offset) const
{
    return view_.u8(offset);
}

std::uint16_t TRecordReader::Word(std::size_t offset) const
{
    // The signed 16-bit value is reinterpreted as unsigned, so -1 becomes 65535; DWord does the
    // same at 32 bits.
    return static_cast<std::uint16_t>(ReadInt16Field(view_, offset));
}

std::uint32_t TRecordReader::DWord(std::size_t offset) const
{
    return static_cast<std::uint32_t>(ReadInt32Field(view_, offset));
}

std::int32_t TRecordReader::Int32(std::size_t offset) const
{
    return ReadInt32Field(view_, offset);
}

std::int16_t TRecordReader::RawInt16(std::size_t offset) const
{
    return ReadRawInt16Field(view_, offset);
}

double TRecordReader::Float(std::size_t offset) const
{
    return ReadFloatField(view_, offset);
}

double TRecordReader::Counter64(std::size_t offset) const
{
    return ReadCounter64Field(view_, offset);
}

std::uint32_t TRecordReader::WordPair(std::size_t offset) const
{
    // Both words are checked first; words 0x0001 and 0x0002 give 0x00020001, and each word follows
    // ByteOrder.
    view_.require(offset, 4);
    return std::uint32_t{Word(offset)} | (std::uint32_t{Word(offset + 2)} << 16);
}

QString TRecordReader::DateTime(std::size_t offset) const
{
    return ReadDateTimeField(view_, offset);
}

QString TRecordReader::Text(std::size_t offset, std::size_t width) const
{
    // Bytes up to the first zero within the width are decoded as Windows-1251.
    const std::string raw = view_.cstring(offset, width);
    return qv::fromCp1251(raw.data(), static_cast<int>(raw.size()));
}
