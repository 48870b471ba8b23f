#include "capture_filter.h"

#include <algorithm>

namespace qv::tc {

std::string CaptureFilter::FilterCaptureChunk(std::string_view received, std::string_view pattern,
                                              int patternLength)
{
    std::string joined = carry_;
    joined += received;
    const std::string_view mark = pattern.substr(0, static_cast<std::size_t>(std::max(patternLength, 0)));
    const std::size_t hold = std::max(CaptureCarryLength, mark.size());
    if (joined.size() < hold) {
        carry_ = std::move(joined);
        return {};
    }
    // Occurrences are removed left to right; one that starts before the
    // held-back tail but runs into it is held back whole, or its halves would
    // be released apart and never found.
    std::size_t cut = joined.size() - hold;
    std::string out;
    out.reserve(cut);
    std::size_t from = 0;
    if (!mark.empty())
        for (std::size_t found = joined.find(mark); found != std::string::npos && found < cut;
             found = joined.find(mark, from)) {
            out.append(joined, from, found - from);
            if (found + mark.size() > cut) {
                cut = found;
                from = found;
                break;
            }
            from = found + mark.size();
        }
    if (from < cut)
        out.append(joined, from, cut - from);
    carry_ = joined.substr(cut);
    return out;
}

} // namespace qv::tc
