#include "hw_links.h"

#include <mutex>

namespace {

std::mutex& linkMutex()
{
    static std::mutex m;
    return m;
}

PatternSetUpLink& patternSetUp()
{
    static PatternSetUpLink link;
    return link;
}

LineFrequencyLink& lineFrequency()
{
    static LineFrequencyLink link;
    return link;
}

// Swaps a link under the lock; the caller gets the previous one.
template <class Link> Link exchange(Link& slot, Link link)
{
    const std::lock_guard lock(linkMutex());
    std::swap(slot, link);
    return link;
}

// A copy taken under the lock, called outside it.
template <class Link> Link copyOf(const Link& slot)
{
    const std::lock_guard lock(linkMutex());
    return slot;
}

} // namespace

PatternSetUpLink SetPatternSetUpLink(PatternSetUpLink link)
{
    return exchange(patternSetUp(), std::move(link));
}

void RunPatternSetUpLink()
{
    if (const PatternSetUpLink link = copyOf(patternSetUp()))
        link();
}

LineFrequencyLink SetLineFrequencyLink(LineFrequencyLink link)
{
    return exchange(lineFrequency(), std::move(link));
}

std::uint32_t MeasuredLineFrequency(int lineA)
{
    const LineFrequencyLink link = copyOf(lineFrequency());
    return link ? link(lineA) : 0;
}
