/*
 * Reads capture text by 1-based character position over a ByteReader. copy cuts a range at the end
 * of the text and returns an empty view for position 0 or past the end, so number and byte then
 * yield nothing. ParseHex takes 1 to 8 digits.
 */
#include "hex_text.h"

#include <algorithm>

namespace qv::tc {

std::optional<std::uint32_t> ParseHex(std::string_view digits)
{
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        std::uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        else
            return std::nullopt;
        // Eight digits at most keep the shifts within 32 bits: "1A" gives 1, then 1 << 4 | 10 =
        // 26.
        value = value << 4 | d;
    }
    return value;
}

HexText::HexText(std::string_view text) : reader_(text.data(), text.size(), "frame text") {}

std::string_view HexText::copy(std::size_t pos, std::size_t count) const
{
    if (pos == 0 || pos > size())
        return {};
    const std::size_t offset = pos - 1;
    return reader_.bytes(offset, std::min(count, size() - offset));
}

std::string_view HexText::last(std::size_t count) const
{
    const std::size_t n = std::min(count, size());
    return reader_.bytes(size() - n, n);
}

std::size_t HexText::find(std::string_view mark) const
{
    const std::size_t at = text().find(mark);
    return at == std::string_view::npos ? 0 : at + 1;
}

} // namespace qv::tc
