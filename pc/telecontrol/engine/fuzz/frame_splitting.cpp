// Every cut of a capture over (protocol, view, command, text), the frame
// lists, and the text again as chunks of a live capture through the sync-word
// filter. Input: byte 0 picks the protocol, byte 1 the view ("BW", "FZ" or one
// nothing serves), byte 2 is the command length n and the next n bytes the
// command, byte 3 the chunk size; the rest is the text.
//
// A cut only moves text between lines: every character above a blank stays,
// in order, and only blanks and line breaks are added or dropped. Frame lists
// add verdict lines. The filter releases the stream without its sync words
// however it is cut into chunks. Nothing may be raised.
#include "fuzz_support.h"

#include "bwzfx.h"
#include "capture_filter.h"

#include <string>
#include <vector>

using namespace qv::tc;
using qvfuzz::require;

namespace {

std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 32)
            out += c;
    return out;
}

void requireSameCharacters(std::string_view result, std::string_view text, const char* what)
{
    require(printable(result) == printable(text), what);
}

bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The list without its verdict lines keeps the text's characters.
void checkFrameList(std::string_view list, std::string_view text)
{
    std::string rest(list);
    int verdicts = 0;
    for (const int code : {VerdictCorrect, VerdictError, VerdictInvalid}) {
        const std::string_view verdict = VerdictTexts[static_cast<std::size_t>(code)];
        for (std::size_t at; (at = rest.find(verdict)) != std::string::npos; ++verdicts)
            rest.erase(at, verdict.size());
    }
    requireSameCharacters(rest, text, "a frame list keeps every character of the text");
    require(text.empty() || verdicts >= 1, "every frame list of a text has a verdict line");
}

// One pass, left to right, as the filter removes the pattern.
std::string withoutPattern(std::string_view text, std::string_view pattern)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, pattern.size()) == pattern) {
            at += pattern.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

void checkFilter(std::string_view stream, std::size_t chunk)
{
    CaptureFilter filter;
    std::string released;
    for (std::size_t at = 0; at < stream.size(); at += chunk)
        released += filter.FilterCaptureChunk(stream.substr(at, chunk), CaptureSyncPattern, 12);
    require(filter.CaptureCarry().size() <= 2 * CaptureCarryLength, "the filter holds back little");
    released += filter.FilterCaptureChunk(std::string(CaptureCarryLength, '-'), CaptureSyncPattern, 12);
    require(released == withoutPattern(stream, CaptureSyncPattern),
            "the filter releases the stream without its sync words");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const std::string protocol(ProtocolNames[in.u8() % ProtocolNames.size()]);
    static const std::string views[] = {"BW", "FZ", "XX"};
    const std::string& view = views[in.u8() % 3];
    const int length = in.u8();
    const QByteArray commandBytes = in.take(static_cast<std::size_t>(length));
    const std::string command(commandBytes.constData(), static_cast<std::size_t>(commandBytes.size()));
    const std::size_t chunk = 1 + in.u8() % 24;
    const QByteArray rest = in.rest();
    const std::string text(rest.constData(), static_cast<std::size_t>(rest.size()));
    const TBWZFX& e = GetBWZFX();

    std::vector<int> positions;
    const SearchProgress record = [&positions](int p) { positions.push_back(p); };
    const auto checkPositions = [&positions](bool endsAt100) {
        for (const int p : positions)
            require(p >= 0 && p <= 100, "the bar stays between 0 and 100");
        if (endsAt100)
            require(!positions.empty() && positions.back() == 100, "a cut ends with the bar full");
        positions.clear();
    };

    requireSameCharacters(e.SplitCdtFrame(text), text, "SplitCdtFrame keeps the characters");
    if (const auto lines = e.SplitFrames(protocol, view, text, command, length, record)) {
        requireSameCharacters(*lines, text, "SplitFrames keeps the characters");
        checkPositions(protocol == "SC1801" || protocol == "N4F");
    }
    if (const auto lines = e.SplitSimulationFrames(protocol, view, length, command, text))
        requireSameCharacters(*lines, text, "SplitSimulationFrames keeps the characters");
    requireSameCharacters(e.SplitCommandEchoes(text, command, length), text,
                          "SplitCommandEchoes keeps the characters");
    requireSameCharacters(e.SplitRepeatedCommand(text, command, length), text,
                          "SplitRepeatedCommand keeps the characters");
    requireSameCharacters(e.BreakAtE5(text), text, "BreakAtE5 keeps the characters");
    requireSameCharacters(e.SplitIec101Command(text, command, length), text,
                          "SplitIec101Command keeps the characters");
    requireSameCharacters(e.SplitVariableFrames(text), text, "SplitVariableFrames keeps the characters");
    requireSameCharacters(e.BreakAtFixedFrames(text, record, length), text,
                          "BreakAtFixedFrames keeps the characters");
    checkPositions(false);
    requireSameCharacters(e.BreakAtVariableFrames(text, record, length), text,
                          "BreakAtVariableFrames keeps the characters");
    checkPositions(false);

    const int fixed = e.FindFixedFrame(text);
    require(fixed == -1 || (text.substr(static_cast<std::size_t>(fixed - 1), 2) == MarkFixed &&
                            text.substr(static_cast<std::size_t>(fixed + 7), 2) == MarkEnd),
            "FindFixedFrame finds 10 with 16 8 characters later");
    const int variable = e.FindVariableFrame(text);
    require(variable == -1 || (text.substr(static_cast<std::size_t>(variable - 1), 2) == MarkVariable &&
                               text.substr(static_cast<std::size_t>(variable + 5), 2) == MarkVariable),
            "FindVariableFrame finds 68 with 68 6 characters later");

    if (const auto list = e.CheckedFrameList(protocol, view, text)) {
        if (protocol != ProtocolNames[ProtoSouth103] && isAscii(text))
            checkFrameList(*list, text);
    }
    checkFilter(text, chunk);
    return 0;
}
