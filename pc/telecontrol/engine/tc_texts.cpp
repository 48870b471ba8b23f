/*
 * Trims blanks from text and spaces hex digits into pairs for display.
 */
#include "tc_texts.h"

namespace qv::tc {

namespace {

bool isBlank(char c)
{
    // Any code up to 32 counts as blank, so tab, CR and LF are trimmed along with spaces.
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string SpaceHexPairs(std::string_view text)
{
    std::string rest(Trimmed(text));
    if (rest.empty())
        return {};
    std::string out;
    out.reserve(rest.size() * 3 / 2 + 2);
    const auto addGroup = [&out](std::string_view group) {
        if (!out.empty())
            out += ' ';
        out += group;
    };
    while (!rest.empty()) {
        const std::string_view pair = std::string_view(rest).substr(0, 2);
        const std::string_view core = Trimmed(pair);
        if (core.size() == 2) {
            addGroup(core);
            rest.erase(0, 2);
            continue;
        }
        // A blank splits this pair: close it up with what follows and look again.
        std::string joined(core);
        joined += Trimmed(std::string_view(rest).substr(pair.size()));
        // At most one character left means the text has ended, and a lone digit becomes a group of
        // its own.
        if (joined.size() <= 1) {
            if (!joined.empty())
                addGroup(joined);
            break;
        }
        rest = std::move(joined);
    }
    out += ' ';
    return out;
}

} // namespace qv::tc
