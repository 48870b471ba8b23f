#pragma once
// The one reader of uploaded records that every record writer uses. It wraps a
// bounded view of exactly one record (or one block of it) as far as it
// arrived: a field that does not lie wholly inside the view throws
// qv::BoundsError with a plain reason, so a record cut short is refused.
// Multi-byte fields follow the link state's ByteOrder, through the field
// readers of u_record_fields.h.
#include "byte_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

class TRecordReader {
  public:
    explicit TRecordReader(qv::ByteReader view) : view_(view) {}

    std::size_t Size() const { return view_.size(); }
    const qv::ByteReader& View() const { return view_; }
    // The record as its layout: the first `size` bytes. A record that arrived
    // shorter is refused (TParseError naming both lengths), never decoded
    // from bytes it does not have.
    TRecordReader Layout(std::size_t size) const;
    // A reader of exactly [offset, offset + count) of this one; TParseError as
    // above when the bytes did not all arrive.
    TRecordReader Sub(std::size_t offset, std::size_t count, std::string name = {}) const;

    std::uint8_t Byte(std::size_t offset) const;
    std::uint16_t Word(std::size_t offset) const;
    std::uint32_t DWord(std::size_t offset) const;
    std::int32_t Int32(std::size_t offset) const;
    // 16-bit exactly as stored (little-endian), whatever ByteOrder says.
    std::int16_t RawInt16(std::size_t offset) const;
    // IEEE single, handed on as a double.
    double Float(std::size_t offset) const;
    // 64-bit counter of two 32-bit halves, as a double.
    double Counter64(std::size_t offset) const;
    // A 32-bit mask kept as two 16-bit words, low word first.
    std::uint32_t WordPair(std::size_t offset) const;
    // Six bytes year (since 2000), month, day, hour, minute, second ->
    // "20yy-mm-dd hh:nn:ss".
    QString DateTime(std::size_t offset) const;
    // Windows-1251 text of the field up to its first zero byte (or its whole width).
    QString Text(std::size_t offset, std::size_t width) const;

  private:
    qv::ByteReader view_;
};
