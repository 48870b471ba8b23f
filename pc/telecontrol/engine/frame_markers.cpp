// The markers of a rendered capture that the detail windows colour. Positions
// count bytes of the rendered text from 0, a CR LF as two; a line starts after
// its leading blank (CR LF + 3, the first line at 1).
#include "capture_render.h"

#include "tc_texts.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

namespace qv::tc {

namespace {

constexpr int NotFound = -1;

bool isWordEdge(std::string_view text, int at)
{
    return at < 0 || at >= static_cast<int>(text.size()) || static_cast<unsigned char>(text[at]) <= 32;
}

// The first whole-word occurrence of mark that lies within count characters
// from `from`; a mark is a word when blanks or line ends stand on both sides.
int findWord(std::string_view text, std::string_view mark, int from, int count)
{
    const int size = static_cast<int>(text.size());
    if (from < 0 || from >= size || count <= 0)
        return NotFound;
    const int end = count >= size - from ? size : from + count;
    const int length = static_cast<int>(mark.size());
    for (int at = from; at + length <= end; ++at) {
        if (text.substr(static_cast<std::size_t>(at), mark.size()) == mark && isWordEdge(text, at - 1) &&
            isWordEdge(text, at + length))
            return at;
    }
    return NotFound;
}

int findToEnd(std::string_view text, std::string_view mark, int from)
{
    return findWord(text, mark, from, static_cast<int>(text.size()));
}

// The line walk: the start of every line that a CR LF ends.
template <typename F>
void forEachLineStart(std::string_view text, const RenderProgress& progress, int& bar, F&& fn)
{
    int start = 1;
    for (std::size_t crlf = text.find("\r\n", 1); crlf != std::string_view::npos;
         crlf = text.find("\r\n", static_cast<std::size_t>(start))) {
        fn(start);
        start = static_cast<int>(crlf) + 3;
        if (++bar > 99)
            bar = 0;
        if (progress.position)
            progress.position(bar);
        if (start >= static_cast<int>(text.size()))
            break;
    }
}

// The spans in colouring order; a span coloured again (a later line start
// finding the same marker) is kept once, which colours the text alike as
// whole words never overlap in part.
class Spans {
  public:
    void add(int start, int length, MarkerColour colour)
    {
        if (seen_.insert({start, length, static_cast<int>(colour)}).second)
            list_.push_back({{start, length}, colour});
    }
    std::vector<MarkerSpan> take() { return std::move(list_); }

  private:
    std::set<std::tuple<int, int, int>> seen_;
    std::vector<MarkerSpan> list_;
};

void add(Spans& spans, int start, int length, MarkerColour colour)
{
    spans.add(start, length, colour);
}

void cdtRule(std::string_view text, bool d709, const RenderProgress& progress, int& bar, Spans& spans)
{
    static constexpr std::array<std::string_view, 6> eb90 = {
        "EB 90 EB 90 EB 90", "EB 90 EB 90 EB", "EB 90 EB 90", "EB 90 EB", "EB 90", "EB"};
    static constexpr std::array<std::string_view, 6> d7 = {
        "D7 09 D7 09 D7 09", "D7 09 D7 09 D7", "D7 09 D7 09", "D7 09 D7", "D7 09", "D7"};
    const auto& pieces = d709 ? d7 : eb90;
    forEachLineStart(text, progress, bar, [&](int p) {
        for (const std::string_view piece : pieces) {
            const int at = findToEnd(text, piece, p);
            if (at != NotFound) {
                add(spans, at, static_cast<int>(piece.size()), MarkerColour::Red);
                return;
            }
        }
    });
}

void iec101Rule(std::string_view text, const RenderProgress& progress, int& bar, Spans& spans)
{
    forEachLineStart(text, progress, bar, [&](int c) {
        for (const std::string_view start : {MarkFixed, MarkVariable}) {
            const int at = findWord(text, start, c, 80);
            if (at == NotFound)
                continue;
            add(spans, at, 2, MarkerColour::Red);
            const int end = findToEnd(text, MarkEnd, at + 12);
            if (end != NotFound)
                add(spans, end, 2, MarkerColour::Blue);
        }
    });
    forEachLineStart(text, progress, bar, [&](int e) {
        const int at = findToEnd(text, MarkShortAck, e);
        if (at != NotFound)
            add(spans, at, 2, MarkerColour::Fuchsia);
    });
}

// The first byte of every frame: a run of hex lines between verdict lines.
void sc1801Rule(std::string_view text, const RenderProgress& progress, int& bar, Spans& spans)
{
    bool afterVerdict = true;
    forEachLineStart(text, progress, bar, [&](int c) {
        const bool verdict =
            text.substr(static_cast<std::size_t>(c)).starts_with(VerdictTexts[VerdictPrefix]);
        if (!verdict && afterVerdict)
            add(spans, c, 2, MarkerColour::Red);
        afterVerdict = verdict;
    });
}

// A header mark and its second mark exactly `distance` characters on.
void headerRule(std::string_view text, std::string_view first, std::string_view second, int distance,
                int window, const RenderProgress& progress, int& bar, Spans& spans)
{
    forEachLineStart(text, progress, bar, [&](int d) {
        const int at = findWord(text, first, d, window);
        if (at == NotFound || findWord(text, second, at + distance, 2) != at + distance)
            return;
        add(spans, at, 2, MarkerColour::Red);
        add(spans, at + distance, 2, MarkerColour::Red);
    });
}

} // namespace

std::vector<MarkerSpan> HighlightFrameMarkers(std::string_view protocol, std::string_view text,
                                              const RenderProgress& progress)
{
    Spans spans;
    int bar = 0;
    bool ruled = true;
    if (IsProtocol(protocol, ProtoCdt) || IsProtocol(protocol, ProtoDisa) ||
        IsProtocol(protocol, ProtoXt9702) || IsProtocol(protocol, ProtoCdtD709))
        cdtRule(text, IsProtocol(protocol, ProtoCdtD709), progress, bar, spans);
    else if (IsProtocol(protocol, ProtoIec102) || IsProtocol(protocol, ProtoIec101) ||
             IsProtocol(protocol, ProtoNational101) || IsProtocol(protocol, ProtoEastChina101) ||
             IsProtocol(protocol, ProtoGuangdong101))
        iec101Rule(text, progress, bar, spans);
    else if (IsProtocol(protocol, ProtoSc1801) || IsProtocol(protocol, ProtoN4f))
        sc1801Rule(text, progress, bar, spans);
    else if (IsProtocol(protocol, ProtoIec103))
        headerRule(text, MarkVariable, MarkVariable, 15, 40000, progress, bar, spans);
    else if (IsProtocol(protocol, ProtoDnp))
        headerRule(text, "05", "64", 3, 40000, progress, bar, spans);
    else
        ruled = false;
    if (ruled) {
        if (progress.position)
            progress.position(100);
        if (progress.close)
            progress.close();
    }
    return spans.take();
}

} // namespace qv::tc
