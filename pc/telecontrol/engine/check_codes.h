#pragma once
// Check-code tables and the DNP 3 CRC of the telecontrol engine. The tables
// are constants built at compile time, so the engine keeps no state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qv::tc {

// CDT check code: CRC-8 with generator 0x07 (x^8 + x^2 + x + 1), MSB first,
// initial 0; entry i is the CRC of the single byte i. 32-bit entries of which
// only the low byte counts.
constexpr std::array<std::uint32_t, 256> BuildCdtCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? ((crc << 1) ^ 0x07) & 0xFF : (crc << 1) & 0xFF;
        table[i] = crc;
    }
    return table;
}
inline constexpr std::array<std::uint32_t, 256> CdtCrcTable = BuildCdtCrcTable();

// N4F check code: CRC-16 with polynomial 0x8005, MSB first (CRC-16/UMTS).
// Entry i: the register i x 256 shifted eight times.
constexpr std::array<std::uint16_t, 256> BuildCrc16Table()
{
    std::array<std::uint16_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x8005 : crc << 1;
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}
inline constexpr std::array<std::uint16_t, 256> Crc16Table = BuildCrc16Table();

// DNP 3 CRC: reflected polynomial 0xA6BC, initial 0, final complement, sent
// low byte first. Callers that keep a table of their own hand it in; it is
// built on first use (built = true).
struct DnpCrcTable {
    std::array<std::uint16_t, 256> entries{};
    bool built = false;
};

constexpr void BuildDnpCrcTable(DnpCrcTable& table)
{
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA6BC : crc >> 1;
        table.entries[i] = static_cast<std::uint16_t>(crc);
    }
    table.built = true;
}

// The table ready built, for callers that keep none.
inline constexpr DnpCrcTable DnpTable = [] {
    DnpCrcTable table;
    BuildDnpCrcTable(table);
    return table;
}();

// One byte into the running CRC; builds the table when it is not built yet.
std::uint16_t DnpCrcStep(std::uint16_t crc, std::uint8_t byte, DnpCrcTable& table);
// CRC of the bytes (at most the first 255), with its two bytes swapped: the two
// transmitted check bytes read as a big-endian number (123456789 gives 0x82EA).
std::uint16_t DnpCrc(std::span<const std::uint8_t> bytes, DnpCrcTable& table);
// DnpCrc of bytes[first..last] (0-based, inclusive), cut at the array's end and
// at 255 bytes; an empty range is the CRC of no byte.
std::uint16_t DnpBlockCrc(std::span<const std::uint8_t> bytes, std::size_t first, std::size_t last,
                          DnpCrcTable& table);

} // namespace qv::tc
