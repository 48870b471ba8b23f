// The termination result window without a window: its three page sets with
// their titles, the wrap-around paging, and the order in which one refresh
// reads the pages.
#include "terminal_result_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using P = TerminalPage;

// One page set to check: the window's frame type and live flag, with the expected pages and titles
// in order. Entry n-1 of both vectors belongs to page n.
struct PageSetCase {
    const char* name;
    int frameType;
    int live;
    std::vector<P> pages;
    std::vector<QString> titles;
};

// The cases named unframed use frame type 0, and the framed ones use 3 and 1. A framed live window
// adds the Frame page for seven pages. A framed review puts M2100 before G.821 and has no Frame
// page. Both unframed sets have the same six pages, with G.826 second.
const PageSetCase kPageSets[] = {
    {"unframed live",
     0,
     1,
     {P::Base, P::G826, P::G821, P::AlarmSeconds, P::Signal, P::Events},
     {"Базовый анализ(1/6)", "Анализ G.826(2/6)", "Анализ G.821(3/6)", "Сек. с ошибками(4/6)",
      "Анализ сигнала(5/6)", "Записи о событиях(6/6)"}},
    {"unframed review",
     0,
     0,
     {P::Base, P::G826, P::G821, P::AlarmSeconds, P::Signal, P::Events},
     {"Базовый анализ(1/6)", "Анализ G.826(2/6)", "Анализ G.821(3/6)", "Сек. с ошибками(4/6)",
      "Анализ сигнала(5/6)", "Записи о событиях(6/6)"}},
    {"framed live",
     3,
     1,
     {P::Base, P::G821, P::M2100, P::AlarmSeconds, P::Signal, P::Frame, P::Events},
     {"Базовый анализ(1/7)", "Анализ G.821(2/7)", "Анализ M2100(3/7)", "Сек. с ошибками(4/7)",
      "Анализ сигнала(5/7)", "Анализ цикла(6/7)", "Записи о событиях(7/7)"}},
    {"framed review",
     1,
     0,
     {P::Base, P::M2100, P::G821, P::AlarmSeconds, P::Signal, P::Events},
     {"Базовый анализ(1/6)", "Анализ M2100(2/6)", "Анализ G.821(3/6)", "Сек. с ошибками(4/6)",
      "Анализ сигнала(5/6)", "Записи о событиях(6/6)"}},
};

} // namespace

TEST(TerminalResultPages, EachModeHasItsPagesAndTitles)
{
    for (const PageSetCase& c : kPageSets) {
        SCOPED_TRACE(c.name);
        const TerminalResultPages pages(c.frameType, c.live);
        const int count = static_cast<int>(c.pages.size());
        // Asserted rather than expected, so the loop below cannot index past the vectors when the
        // count is wrong.
        ASSERT_EQ(pages.PageCount(), count);
        for (int n = 1; n <= count; ++n) {
            EXPECT_EQ(pages.PageAt(n), c.pages[static_cast<std::size_t>(n - 1)]) << n;
            EXPECT_EQ(pages.Title(n), c.titles[static_cast<std::size_t>(n - 1)]) << n;
        }
        // Outside the set: no page and no title.
        for (int n : {0, -1, count + 1}) {
            // P::Count is the answer for any number outside 1..count, including 0 and negatives.
            EXPECT_EQ(pages.PageAt(n), P::Count) << n;
            EXPECT_TRUE(pages.Title(n).isEmpty()) << n;
        }
    }
}

TEST(TerminalResultPages, PagingWrapsAtBothEnds)
{
    for (const PageSetCase& c : kPageSets) {
        SCOPED_TRACE(c.name);
        const TerminalResultPages pages(c.frameType, c.live);
        const int last = pages.PageCount();
        // Wrap-around at both ends: Next on the last page gives 1, and Previous on 1 gives the
        // last page.
        EXPECT_EQ(pages.Next(last), 1);
        EXPECT_EQ(pages.Previous(1), last);
        EXPECT_EQ(pages.Next(1), 2);
        EXPECT_EQ(pages.Previous(last), last - 1);
        // Round trips visit every page once.
        std::vector<int> seen;
        // Starts at 1 and steps with Next once fewer than the count. With six pages, seen collects
        // 1 to 6, so its final entry must equal the page count.
        for (int n = 1, i = 0; i < last; ++i, n = pages.Next(n))
            seen.push_back(n);
        EXPECT_EQ(static_cast<int>(seen.size()), last);
        EXPECT_EQ(seen.back(), last);
    }
}

namespace {

// Logs each refresh call as text, so the test sees both the order RefreshTerminalPages calls them
// in and the stored flag it passes.
class RecordingPages final : public TerminalPageRefresh {
  public:
    std::vector<std::string> calls;
    void RefreshBase() override { calls.push_back("base"); }
    void ShowG821(bool stored) override { calls.push_back(stored ? "g821 stored" : "g821 live"); }
    void ShowM2100() override { calls.push_back("m2100"); }
    void ShowAlarmSeconds() override { calls.push_back("alarms"); }
    void ShowSignal() override { calls.push_back("signal"); }
    // A live G.826 refresh logs plain "g826", unlike G.821, which logs "g821 live".
    void ShowG826(bool stored) override { calls.push_back(stored ? "g826 stored" : "g826"); }
};

} // namespace

TEST(TerminalResultPages, ARefreshReadsTheSixPagesInOrder)
{
    RecordingPages live;
    // Passing true gives stored=false to both G.821 and G.826. Passing false, as below, gives
    // stored=true to both. The other four calls take no flag and run in the same order either way.
    RefreshTerminalPages(live, true);
    EXPECT_EQ(live.calls,
              (std::vector<std::string>{"base", "g821 live", "m2100", "alarms", "signal", "g826"}));
    RecordingPages stored;
    RefreshTerminalPages(stored, false);
    EXPECT_EQ(stored.calls,
              (std::vector<std::string>{"base", "g821 stored", "m2100", "alarms", "signal", "g826 stored"}));
}
