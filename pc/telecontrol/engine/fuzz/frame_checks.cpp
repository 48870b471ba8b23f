// Every frame check over (protocol, view, text): input byte 0 picks the
// protocol name, byte 1 the view ("BW", "FZ" or one no check serves), the rest
// is the frame text. Each verdict must be a code 0-2 or one of VerdictTexts,
// and nothing may be raised.
#include "fuzz_support.h"

#include "bwzfx.h"

#include <span>
#include <string>
#include <vector>

using namespace qv::tc;
using qvfuzz::require;

namespace {

bool isVerdictText(const std::string& text)
{
    for (const std::string_view v : VerdictTexts)
        if (text == v)
            return true;
    return false;
}

// Every byte up to 32 counts as a blank, CR and LF included, and bytes from 0x80 up count as
// characters because of the unsigned cast.
bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Blanks are stripped from the input, but only ' ' is stripped from SpaceHexPairs's output, so any
// other blank byte it keeps makes the two differ.
void checkSpacing(const std::string& text)
{
    const std::string shown = SpaceHexPairs(text);
    std::string kept, expected;
    for (const char c : text)
        if (!isBlank(c))
            expected += c;
    for (const char c : shown)
        if (c != ' ')
            kept += c;
    require(kept == expected, "display form keeps every character but blanks");
    require(shown.empty() == expected.empty(), "display form is empty only for a blank text");
    if (shown.empty())
        return;
    require(shown.back() == ' ', "display form ends in a blank");
    // Groups of two characters; only the last may be a lone one.
    std::size_t group = 0;
    bool lone = false;
    // A group is closed at each blank, and the output must end in one, so the last group is
    // checked too: "AB CD E " passes as 2, 2, 1, while "A BC " fails because a lone group is
    // followed by another.
    for (const char c : shown) {
        if (c != ' ') {
            ++group;
            continue;
        }
        require(!lone, "only the last group is a lone character");
        require(group == 1 || group == 2, "groups of one or two characters");
        lone = group == 1;
        group = 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    // The byte is taken modulo the name count, so every protocol name can be picked; the view "XX"
    // is one that no check serves.
    const std::string protocol(ProtocolNames[in.u8() % ProtocolNames.size()]);
    static const std::string views[] = {"BW", "FZ", "XX"};
    const std::string& view = views[in.u8() % 3];
    const QByteArray rest = in.rest();
    const std::string text(rest.constData(), static_cast<std::size_t>(rest.size()));
    const TBWZFX& e = GetBWZFX();
    std::string out;

    const int frame = e.FrameVerdict(protocol, view, text);
    require(frame >= 0 && frame <= 2, "FrameVerdict is a verdict code");
    const int cdt = e.CdtFrameVerdict(text);
    require(cdt >= 0 && cdt <= 2, "CdtFrameVerdict is a verdict code");

    e.CdtWordVerdictText(text, out);
    require(isVerdictText(out), "CdtWordVerdictText is a verdict text");
    require((out == VerdictTexts[VerdictCorrect]) == e.CheckCdtWord(text), "CDT word text follows its check");
    e.FixedFrameVerdictText(text, out);
    require(isVerdictText(out), "FixedFrameVerdictText is a verdict text");
    e.Iec101VerdictText(text, out);
    require(isVerdictText(out), "Iec101VerdictText is a verdict text");
    // Texts ending in MarkShortAck are left out; for all others the IEC 101 text must be the entry
    // of VerdictTexts at the IEC101/BW verdict code.
    if (!text.ends_with(MarkShortAck))
        require(out == VerdictTexts[e.FrameVerdict("IEC101", "BW", text)], "IEC 101 text and code agree");
    e.N4fVerdictText(text, out);
    require(isVerdictText(out), "N4fVerdictText is a verdict text");

    // The sentinel shows whether the call wrote anything: only IEC102 and the East China 101 name
    // must replace it.
    out = "untouched";
    e.SimulationVerdictText(protocol, text, out);
    const bool simulated = protocol == "IEC102" || protocol == ProtocolNames[ProtoEastChina101];
    require(simulated ? isVerdictText(out) : out == "untouched", "SimulationVerdictText is a verdict text");

    e.CheckFrameCode(protocol, view, text);
    // A failed XOR rules out verdict 0 for the SC1801 "FZ" check.
    if (!e.CheckSc1801Xor(text))
        require(e.FrameVerdict("SC1801", "FZ", text) != 0, "a correct SC1801 frame passes its XOR");
    if (const auto length = e.Sc1801FrameLength(text))
        require(*length >= 10, "an SC1801 frame announces at least its header");
    // The first 12 characters go in as the header and the remainder as the body; std::min keeps
    // both substr calls in range, so a 5-character text gives the whole text and an empty rest.
    if (const auto state = e.CdtInfoState(text.substr(0, std::min<std::size_t>(12, text.size())),
                                          text.substr(std::min<std::size_t>(12, text.size()))))
        require(*state >= 0, "CdtInfoState is not negative");

    if (e.Crc16Text(text, out)) {
        require(out.size() == 4, "a CRC-16 text has four digits");
        for (const char c : out)
            require((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'), "upper-case hex digits");
    } else {
        // out still holds the previous verdict text here, so this also requires Crc16Text to clear
        // it on failure.
        require(out.empty(), "an unreadable frame gives no CRC text");
    }

    checkSpacing(text);

    // The DNP CRC over the text's raw bytes, and a block of it named by two bytes.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    // One table serves both the whole CRC and the block CRCs below.
    DnpCrcTable table;
    const std::uint16_t whole = DnpCrc(bytes, table);
    // The block end is inclusive: for 3 bytes the block 0 to 2 covers everything and must equal
    // the whole CRC.
    if (!bytes.empty())
        require(DnpBlockCrc(bytes, 0, bytes.size() - 1, table) == whole,
                "a block over everything is the CRC");
    // The first two bytes become block bounds that may be reversed or lie past the end; the result
    // is unused, and only the absence of an exception is checked.
    if (bytes.size() >= 2)
        DnpBlockCrc(bytes, bytes[0], bytes[1], table);
    return 0;
}
