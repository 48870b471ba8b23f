/*
 * Maps the termination window's page numbers (from 1) to page roles and title-string ids in one of
 * three fixed sets, picked by framed and live. Titles are the loaded string followed by
 * "(n/count)". Paging wraps at both ends. RefreshTerminalPages calls the refresh interface in one
 * fixed order.
 */
#include "terminal_result_model.h"

#include "printf_text.h"
#include "string_table.h"

#include <array>
#include <cstddef>

namespace {

struct PageDef {
    TerminalPage page;
    int titleId;
};

constexpr PageDef kBase{TerminalPage::Base, 259};
constexpr PageDef kSignal{TerminalPage::Signal, 260};
constexpr PageDef kG821{TerminalPage::G821, 261};
constexpr PageDef kAlarms{TerminalPage::AlarmSeconds, 262};
constexpr PageDef kEvents{TerminalPage::Events, 263};
constexpr PageDef kM2100{TerminalPage::M2100, 264};
constexpr PageDef kFrame{TerminalPage::Frame, 265};
constexpr PageDef kG826{TerminalPage::G826, 267};

// G.826 only for an unframed signal; the frame page only for a running
// framed test.
constexpr std::array<PageDef, 6> kUnframed{kBase, kG826, kG821, kAlarms, kSignal, kEvents};
// A framed record puts M2100 second and G.821 third; the live framed set swaps those two and adds
// the Frame page.
constexpr std::array<PageDef, 6> kFramedReview{kBase, kM2100, kG821, kAlarms, kSignal, kEvents};
constexpr std::array<PageDef, 7> kFramedLive{kBase, kG821, kM2100, kAlarms, kSignal, kFrame, kEvents};

} // namespace

TerminalResultPages::TerminalResultPages(int frameType, int live) : framed_(frameType != 0), live_(live != 0)
{
}

int TerminalResultPages::PageCount() const
{
    // 6 is the size of both kUnframed and kFramedReview.
    return framed_ && live_ ? static_cast<int>(kFramedLive.size()) : 6;
}

namespace {

// Returns null for n below 1 or past the end of the chosen set; PageAt turns that into Count and
// Title into an empty text.
const PageDef* defAt(bool framed, bool live, int n)
{
    if (n < 1)
        return nullptr;
    const auto i = static_cast<std::size_t>(n - 1);
    if (!framed)
        return i < kUnframed.size() ? &kUnframed[i] : nullptr;
    if (!live)
        return i < kFramedReview.size() ? &kFramedReview[i] : nullptr;
    return i < kFramedLive.size() ? &kFramedLive[i] : nullptr;
}

} // namespace

TerminalPage TerminalResultPages::PageAt(int n) const
{
    const PageDef* d = defAt(framed_, live_, n);
    return d ? d->page : TerminalPage::Count;
}

QString TerminalResultPages::Title(int n) const
{
    const PageDef* d = defAt(framed_, live_, n);
    if (!d)
        return {};
    // For example, an unframed set at n = 2 gives the G.826 title followed by "(2/6)".
    return LoadStringById(d->titleId) + PrintfText("(%d/%d)", n, PageCount());
}

int TerminalResultPages::Previous(int n) const
{
    // Any n of 1 or less, 0 included, goes to the last page.
    return n - 1 <= 0 ? PageCount() : n - 1;
}

int TerminalResultPages::Next(int n) const
{
    return n >= PageCount() ? 1 : n + 1;
}

void RefreshTerminalPages(TerminalPageRefresh& pages, bool live)
{
    pages.RefreshBase();
    pages.ShowG821(!live);
    pages.ShowM2100();
    pages.ShowAlarmSeconds();
    pages.ShowSignal();
    pages.ShowG826(!live);
}
