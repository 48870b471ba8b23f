#pragma once
// Reading a frame or capture text as the telecontrol rules count it: 1-based
// character positions, byte k at characters 2k-1 and 2k, numbers as hex
// digits. A range that runs past the end is cut; a number whose characters
// are no hex digits (or none at all) reads as nothing, which the checks turn
// into an invalid frame.
#include "byte_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::tc {

// 1 to 8 hex digits of either case; nothing otherwise.
std::optional<std::uint32_t> ParseHex(std::string_view digits);

class HexText {
  public:
    explicit HexText(std::string_view text);

    std::size_t size() const { return reader_.size(); }
    std::string_view text() const { return reader_.bytes(0, reader_.size()); }

    // count characters from position pos (1-based), cut at the end.
    std::string_view copy(std::size_t pos, std::size_t count) const;
    // The last count characters (the whole text when it is shorter).
    std::string_view last(std::size_t count) const;
    // Position of the first occurrence of mark, 0 when there is none.
    std::size_t find(std::string_view mark) const;

    std::optional<std::uint32_t> number(std::size_t pos, std::size_t count) const
    {
        return ParseHex(copy(pos, count));
    }
    // Byte k (1-based).
    std::optional<std::uint32_t> byte(std::size_t k) const
    {
        return k == 0 ? std::nullopt : number(2 * k - 1, 2);
    }

  private:
    qv::ByteReader reader_;
};

} // namespace qv::tc
