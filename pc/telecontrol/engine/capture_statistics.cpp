/*
 * Counts verdict lines by searching for the verdict prefix, trying its spaced form only when no
 * plain prefix is left in the rest. It strips blanks from a slice of the verdict's length and
 * matches the result against the three verdict texts. Short acknowledgements are counted
 * separately over the whole text.
 */
#include "capture_statistics.h"

#include "capture_render.h"
#include "tc_texts.h"

#include <string>

namespace qv::tc {

namespace {

// A verdict is 14 bytes; spaced ("结 果 ： ...") it takes 20 for the same
// seven characters.
constexpr std::size_t kVerdictBytes = 14;
constexpr std::size_t kSpacedVerdictBytes = 20;
// The text is cut this far past a found prefix before the next search.
constexpr std::size_t kSkipPastPrefix = 7;

int countOccurrences(std::string_view text, std::string_view pattern)
{
    int n = 0;
    // Restarting one byte past each hit counts overlapping occurrences too.
    for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + 1))
        ++n;
    return n;
}

} // namespace

CaptureVerdictCount CountCaptureVerdicts(std::string_view text)
{
    const std::string_view prefix = VerdictTexts[VerdictPrefix];
    const std::string spacedPrefix = SpacePairs(prefix);
    CaptureVerdictCount count;
    std::string_view rest = text;
    for (;;) {
        bool spaced = false;
        std::size_t at = rest.find(prefix);
        if (at == std::string_view::npos) {
            at = rest.find(spacedPrefix);
            spaced = true;
        }
        if (at == std::string_view::npos)
            break;
        // substr cuts the slice at the text's end, so a verdict truncated there matches none of
        // the three and is not counted.
        const std::string verdict =
            StripBlanks(rest.substr(at, spaced ? kSpacedVerdictBytes : kVerdictBytes));
        if (verdict == VerdictTexts[VerdictCorrect])
            ++count.correct;
        else if (verdict == VerdictTexts[VerdictError])
            ++count.error;
        else if (verdict == VerdictTexts[VerdictInvalid])
            ++count.invalid;
        // Cutting past the found prefix keeps the same verdict from being counted again; min keeps
        // the cut within rest.
        rest.remove_prefix(std::min(rest.size(), at + kSkipPastPrefix));
    }
    count.shortAcks = countOccurrences(text, VerdictTexts[VerdictShortAck]);
    return count;
}

} // namespace qv::tc
