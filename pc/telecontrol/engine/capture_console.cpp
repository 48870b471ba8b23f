/*
 * Formats the hex text the live capture console shows and takes the payloads out of the Ethernet
 * records it receives, consuming raw as records complete.
 */
#include "capture_console.h"

#include "tc_texts.h"

#include <cctype>

namespace qv::tc {

std::string FormatHexPairs(std::string_view text)
{
    std::string out = SpaceHexPairs(text);
    if (out.empty())
        return out;
    // SpaceHexPairs ends every text on a blank; a lone last character keeps none.
    const std::size_t lastBlank = out.find_last_of(' ', out.size() - 2);
    // Length of the last group: "AB C " has lastBlank 2, so 5 - 1 - 3 = 1 and the trailing blank
    // goes; a single group such as "A " counts npos as 0.
    const std::size_t lastGroup = out.size() - 1 - (lastBlank == std::string::npos ? 0 : lastBlank + 1);
    if (lastGroup == 1)
        out.pop_back();
    return out;
}

std::string ExtractEthernetPayload(std::string& raw)
{
    for (char& c : raw)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string payload;
    for (;;) {
        const std::size_t start = raw.find(EthernetRecordStart);
        const std::size_t end = raw.find(EthernetRecordEnd);
        if (start == std::string::npos || end == std::string::npos)
            break;
        // Skips the start mark and eight header characters: a record with start 0 and end 22
        // yields characters 14-17, leaving out the four before the end mark.
        const std::size_t from = start + EthernetRecordStart.size() + 8;
        if (start < end && end >= from + 4)
            payload.append(raw, from, end - 4 - from);
        raw.erase(0, end + EthernetRecordEnd.size());
    }
    return payload;
}

} // namespace qv::tc
