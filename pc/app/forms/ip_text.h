#pragma once
// Text forms of IPv4 addresses as the address fields show and store them.
// Addresses are 32-bit values with the first octet in the high byte.
#include <QString>

#include <cstdint>

namespace ipv4 {

// "a.b.c.d", first octet from the high byte.
QString ToText(std::uint32_t address);
// Four dot-separated decimal parts of 0..255 each (leading zeros are decimal,
// so the padded form "010.000.000.007" reads back as 10.0.0.7). Anything else
// gives 0xFFFFFFFF, as the system address parser did for an unparsable text.
std::uint32_t Parse(const QString& text);
// Every part padded to three digits: "10.0.0.7" -> "010.000.000.007". A text
// without exactly four parts gives "000.000.000.001"; a part that is not a
// number counts as 0; a part of three characters is kept as it is.
QString FullFormat(const QString& dotted);
// Byte `field` (0 = first octet) of an address.
inline int Octet(std::uint32_t address, int field)
{
    return static_cast<int>((address >> (8 * (3 - field))) & 0xFF);
}

} // namespace ipv4
