/*
 * Computes PPP's FCS-16 a byte at a time from the lookup table, and the Internet checksum from
 * low-byte-first words with carries folded back, then complemented.
 */
#include "Checksums.h"

std::uint16_t CalcFcs16(const std::uint8_t* data, std::size_t length)
{
    std::uint16_t fcs = kFcs16Initial;
    for (std::size_t i = 0; i < length; ++i)
        fcs = static_cast<std::uint16_t>((fcs >> 8) ^ kFcs16Table[(fcs ^ data[i]) & 0xFFu]);
    return fcs;
}

std::uint16_t CalcIpChecksum(const std::uint8_t* data, std::size_t length)
{
    // RFC 1071 4.1: a 32-bit sum of 16-bit words, its carries folded back in.
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 1 < length; i += 2)
        sum += static_cast<std::uint32_t>(data[i]) | static_cast<std::uint32_t>(data[i + 1]) << 8;
    if (i < length)
        sum += data[i];
    sum = (sum >> 16) + (sum & 0xFFFFu);
    // Needed when the first fold itself carries: 0x1FFFF folds to 0x10000, then to 0x10001.
    sum += sum >> 16;
    return static_cast<std::uint16_t>(~sum);
}
