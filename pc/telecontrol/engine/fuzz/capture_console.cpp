// Chunks of a live capture through the console's text work: the sync-word
// filter, the spacing and the Ethernet record cut. Input: byte 0 is the chunk
// size, the rest the received text.
//
// The spacing only adds blanks between the text's characters; the record cut
// returns only characters of the text and never grows what it keeps; fed in
// chunks it yields what it yields for the whole text at once. Nothing may be
// raised.
#include "fuzz_support.h"

#include "capture_console.h"
#include "capture_filter.h"

#include <cctype>
#include <string>

using namespace qv::tc;
using qvfuzz::require;

namespace {

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 32)
            out += c;
    return out;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const std::size_t chunk = 1 + in.u8() % 32;
    const QByteArray rest = in.rest();
    const std::string text(rest.constData(), static_cast<std::size_t>(rest.size()));

    CaptureFilter filter;
    std::string raw;
    std::string payloads;
    for (std::size_t at = 0; at < text.size(); at += chunk) {
        const std::string_view piece = std::string_view(text).substr(at, chunk);
        const std::string kept = filter.FilterCaptureChunk(piece, CaptureSyncPattern, 12);
        const std::string shown = FormatHexPairs(kept);
        require(withoutBlanks(shown) == withoutBlanks(kept), "the spacing keeps every character");
        require(shown.empty() || shown.front() != ' ', "the spacing starts on a character");
        raw += piece;
        const std::size_t before = raw.size();
        const std::string payload = ExtractEthernetPayload(raw);
        require(raw.size() <= before, "the record cut never grows what it keeps");
        require(payload.size() <= before, "a payload comes out of the text");
        payloads += payload;
        require(filter.CaptureCarry().size() <= 2 * CaptureCarryLength, "the filter holds back little");
    }
    std::string whole = text;
    require(ExtractEthernetPayload(whole) == payloads, "records cut in chunks come out as from the whole text");
    require(whole == upper(raw) && raw == whole, "chunks keep what the whole text keeps, upper-cased");
    return 0;
}
