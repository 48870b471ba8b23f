#pragma once
// Readers of the fields of an uploaded record. Each takes the record as a
// bounded view (a slot, or a part of one), and a byte offset; a field that does
// not lie wholly inside the view throws qv::BoundsError instead of reading past it.
// Multi-byte fields follow ByteOrder: 2 little-endian, otherwise big-endian.
#include "byte_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

std::int16_t ReadInt16Field(const qv::ByteReader& record, std::size_t offset);
// 16-bit exactly as stored (little-endian), whatever ByteOrder says.
std::int16_t ReadRawInt16Field(const qv::ByteReader& record, std::size_t offset);
std::int32_t ReadInt32Field(const qv::ByteReader& record, std::size_t offset);
// Unsigned 64-bit counter kept as two 32-bit halves: low + high x 2^32. Little-endian
// records hold the low half first, big-endian ones the high half first.
double ReadCounter64Field(const qv::ByteReader& record, std::size_t offset);
// IEEE single; ByteOrder 1 and 2 hold it little-endian, others big-endian.
float ReadFloatField(const qv::ByteReader& record, std::size_t offset);
// Six bytes year (since 2000), month, day, hour, minute, second ->
// "20yy-mm-dd hh:nn:ss", each part at least two digits.
QString ReadDateTimeField(const qv::ByteReader& record, std::size_t offset);
// Four bytes -> "010.000.000.005".
QString ReadIPField(const qv::ByteReader& record, std::size_t offset);
// The n bytes from the offset as Windows-1251 text, zero bytes included.
QString ReadStringField(const qv::ByteReader& record, std::size_t offset, std::size_t n);

// The date-time of the text (program-wide formats) minus the given time, as
// "yyyy-MM-dd HH:mm:ss". Throws std::invalid_argument when the text is no date-time.
QString ShiftDateTimeText(const QString& text, int hours, int minutes, int seconds);
// Reverses bytes 0..n of the buffer in place (n = 3 turns a 32-bit value around).
// Throws qv::BoundsError when the buffer is shorter than n + 1 bytes.
void ReverseBytes(std::span<std::uint8_t> buffer, std::size_t n);
