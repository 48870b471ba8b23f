/*
 * Computes the DNP CRC one byte at a time through a caller's table, which is built on first use.
 * DnpCrc complements and byte-swaps the register, and DnpBlockCrc clamps a range before handing it
 * on.
 */
#include "check_codes.h"

#include <algorithm>

namespace qv::tc {

std::uint16_t DnpCrcStep(std::uint16_t crc, std::uint8_t byte, DnpCrcTable& table)
{
    if (!table.built)
        BuildDnpCrcTable(table);
    return static_cast<std::uint16_t>(table.entries[(crc ^ byte) & 0xFF] ^ (crc >> 8));
}

std::uint16_t DnpCrc(std::span<const std::uint8_t> bytes, DnpCrcTable& table)
{
    std::uint16_t crc = 0;
    for (const std::uint8_t b : bytes.first(std::min<std::size_t>(bytes.size(), 255)))
        crc = DnpCrcStep(crc, b, table);
    crc = static_cast<std::uint16_t>(~crc);
    return static_cast<std::uint16_t>((crc << 8) | (crc >> 8));
}

std::uint16_t DnpBlockCrc(std::span<const std::uint8_t> bytes, std::size_t first, std::size_t last,
                          DnpCrcTable& table)
{
    // An empty or reversed range gives the CRC of no byte: 0 complemented is 0xFFFF, unchanged by
    // the swap.
    if (first >= bytes.size() || first > last)
        return DnpCrc({}, table);
    const std::size_t end = std::min(last, bytes.size() - 1);
    return DnpCrc(bytes.subspan(first, end - first + 1), table);
}

} // namespace qv::tc
