/*
 * Maps page numbers to the datacom result pages. layoutOf picks one of three fixed page arrays by
 * the character-pattern flag and the transmission, and DatacomResultPages keeps a span onto that
 * array. The span stays valid because the arrays have static storage. PageAt, Title, Previous and
 * Next all count from 1 over that span.
 */
#include "datacom_result_model.h"

#include "printf_text.h"
#include "string_table.h"

#include <array>
#include <cstddef>

namespace {

using P = DatacomPage;

constexpr std::array<P, 5> kSynchronous{P::Base, P::G821, P::AlarmSeconds, P::Signal, P::Events};
constexpr std::array<P, 4> kAsynchronous{P::Base, P::G821, P::AlarmSeconds, P::Events};
constexpr std::array<P, 3> kCharacters{P::Base, P::AlarmSeconds, P::Events};

int titleId(DatacomPage page)
{
    switch (page) {
    case P::Base:
        return 259;
    case P::Signal:
        return 260;
    case P::G821:
        return 261;
    case P::AlarmSeconds:
        return 262;
    default:
        return 263;
    }
}

std::span<const DatacomPage> layoutOf(int characterPattern, int transmission)
{
    // In this order: the asynchronous bit pattern first.
    if (transmission == 1 && characterPattern == 0)
        return kAsynchronous;
    if (characterPattern == 1)
        return kCharacters;
    return kSynchronous;
}

} // namespace

DatacomResultPages::DatacomResultPages(int characterPattern, int transmission)
    : pages_(layoutOf(characterPattern, transmission))
{
}

DatacomPage DatacomResultPages::PageAt(int n) const
{
    if (n < 1 || n > PageCount())
        return P::Count;
    return pages_[static_cast<std::size_t>(n - 1)];
}

QString DatacomResultPages::Title(int n) const
{
    const DatacomPage page = PageAt(n);
    if (page == P::Count)
        return {};
    return LoadStringById(titleId(page)) + PrintfText("(%d/%d)", n, PageCount());
}

int DatacomResultPages::Previous(int n) const
{
    // Any n of 1 or less gives the last page.
    return n - 1 <= 0 ? PageCount() : n - 1;
}

int DatacomResultPages::Next(int n) const
{
    return n >= PageCount() ? 1 : n + 1;
}

bool DatacomNoClockSlip(int transmission, int patternCode)
{
    // Only transmission 0 with codes 4 to 7 inclusive returns true; asynchronous never does here.
    return transmission == 0 && patternCode >= 4 && patternCode <= 7;
}
