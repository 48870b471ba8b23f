#pragma once
// The checksums of the DDN link's own framing: the frame check sequence of
// PPP in HDLC-like framing (RFC 1662, FCS-16) and the Internet checksum of
// IPv4 headers and ICMP messages (RFC 1071).
#include <array>
#include <cstddef>
#include <cstdint>

namespace checksum_detail {
// RFC 1662 C.2: the reflected CRC-16 of x^16 + x^12 + x^5 + 1 (0x8408), one
// entry per byte value.
constexpr std::array<std::uint16_t, 256> MakeFcs16Table()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned v = b;
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 1u) ? (v >> 1) ^ 0x8408u : v >> 1;
        table[b] = static_cast<std::uint16_t>(v);
    }
    return table;
}
} // namespace checksum_detail

inline constexpr std::array<std::uint16_t, 256> kFcs16Table = checksum_detail::MakeFcs16Table();

// RFC 1662: the initial FCS and what a good frame, FCS included, leaves.
inline constexpr std::uint16_t kFcs16Initial = 0xFFFF;
inline constexpr std::uint16_t kFcs16Good = 0xF0B8;

// The FCS register after the bytes, from 0xFFFF, not complemented: a sender
// stores its complement low byte first; a good frame with its FCS gives 0xF0B8.
std::uint16_t CalcFcs16(const std::uint8_t* data, std::size_t length);

// The Internet checksum. Words are taken low byte first (the instrument's own
// order) on any host, so the result goes back into the packet low byte first;
// an odd last byte is padded with a zero byte.
std::uint16_t CalcIpChecksum(const std::uint8_t* data, std::size_t length);
