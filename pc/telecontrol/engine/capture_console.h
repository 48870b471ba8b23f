#pragma once
// Text work of the live capture console: the spaced form of the hex text that
// arrives, and the payloads of the Ethernet records the instrument passes on.
#include <string>
#include <string_view>

namespace qv::tc {

// Marks around one Ethernet record: start, eight header characters, the
// payload, four characters, end.
inline constexpr std::string_view EthernetRecordStart = "7B7B7B";
inline constexpr std::string_view EthernetRecordEnd = "B7B7B7";

// Groups of two characters joined by one blank; a blank inside a pair is
// closed up. A text that ends on a whole pair gets one trailing blank, a lone
// last character none ("ABCD" -> "AB CD ", "ABC" -> "AB C"); blank -> "".
std::string FormatHexPairs(std::string_view text);

// Upper-cases raw, then takes every complete record off its front and returns
// the payloads joined. What precedes an end mark without a start mark before
// it is dropped; an unfinished record stays in raw for the next chunk.
std::string ExtractEthernetPayload(std::string& raw);

} // namespace qv::tc
