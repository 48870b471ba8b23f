#include "u_104Parse.h"

#include "hex_text.h"
#include "tc_texts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::tc {

namespace {

template <class Char> Char foldAscii(Char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <class Char> bool isAsciiAlnum(Char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reports each bar position once; the positions of one highlight never go back.
class ProgressSteps {
  public:
    ProgressSteps(const SearchProgress& progress, int total) : progress_(progress), total_(total) {}

    // The bar runs from 60 to 100 as the end position e moves towards the start.
    void at(int e)
    {
        if (!progress_ || total_ <= 0)
            return;
        // Ties go to the even value, as the run-time's rounding does. (A text
        // longer than the total would start below 60.)
        const double share = static_cast<double>(total_ - e) / static_cast<double>(total_);
        const int position = static_cast<int>(std::nearbyint(std::max(0.0, 60.0 + 40.0 * share)));
        if (position == last_)
            return;
        last_ = position;
        progress_(position);
    }

  private:
    const SearchProgress& progress_;
    int total_;
    int last_ = -1;
};

template <class Char>
int findBackward(std::basic_string_view<Char> pattern, std::basic_string_view<Char> text, int pos,
                 bool wholeWord, bool matchCase, ProgressSteps& steps)
{
    const int m = static_cast<int>(pattern.size());
    const int n = static_cast<int>(text.size());
    if (m == 0 || pos < m || n < m)
        return 0;
    const auto same = [matchCase](Char a, Char b) {
        return matchCase ? a == b : foldAscii(a) == foldAscii(b);
    };
    for (int e = std::min(pos, n); e >= m; --e) {
        steps.at(e);
        const int first = e - m; // 0-based start of the match
        if (!same(text[static_cast<std::size_t>(e - 1)], pattern.back()) ||
            !same(text[static_cast<std::size_t>(first)], pattern.front()))
            continue;
        bool equal = true;
        for (int i = 1; equal && i < m - 1; ++i)
            equal = same(text[static_cast<std::size_t>(first + i)], pattern[static_cast<std::size_t>(i)]);
        if (!equal)
            continue;
        if (wholeWord && ((first > 0 && isAsciiAlnum(text[static_cast<std::size_t>(first - 1)])) ||
                          (e < n && isAsciiAlnum(text[static_cast<std::size_t>(e)]))))
            continue;
        return first + 1;
    }
    return 0;
}

template <class Char>
std::vector<TextSpan> allBackward(std::basic_string_view<Char> pattern, std::basic_string_view<Char> text,
                                  int start, bool wholeWord, bool matchCase, int total,
                                  const SearchProgress& progress)
{
    ProgressSteps steps(progress, total);
    std::vector<TextSpan> spans;
    int from = start;
    // Each search starts where the last match begins, so the next match ends before it.
    while (const int found = findBackward(pattern, text, from, wholeWord, matchCase, steps)) {
        spans.push_back({found - 1, static_cast<int>(pattern.size())});
        from = found - 1;
    }
    return spans;
}

// Every whole pair of characters followed by one blank.
void spacePairs(std::string_view text, std::string& out)
{
    const std::size_t pairs = text.size() / 2;
    out.resize(3 * pairs);
    char* to = out.data();
    for (std::size_t i = 0; i < pairs; ++i, to += 3) {
        to[0] = text[2 * i];
        to[1] = text[2 * i + 1];
        to[2] = ' ';
    }
}

void trimRight(std::string& text)
{
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.pop_back();
}

// count characters from pos1 (1-based); none for a count below 1.
std::string_view slice(const HexText& text, std::size_t pos1, std::ptrdiff_t count)
{
    return text.copy(pos1, count < 0 ? 0 : static_cast<std::size_t>(count));
}

std::string pairs(std::string_view text)
{
    std::string out;
    SpaceCharPairs(text, out);
    return out;
}

// CheckIec104Length's answer, read from the frame as it stands.
// (frame is a view the caller's reader handed out.)
bool lengthRight(std::string_view frame)
{
    const std::size_t at = frame.find(MarkVariable);
    if (at == std::string_view::npos)
        return false;
    const std::uint32_t length = ParseHex(frame.substr(at + 2, 2)).value_or(0);
    return frame.size() / 2 == static_cast<std::size_t>(length) + 2;
}

// CheckIec104Length as a class, the spaced frame in out (whose buffer is reused).
int lengthClass(std::string_view frame, std::string& out)
{
    const bool right = lengthRight(frame);
    SpaceHexText(frame, out);
    return right ? LineLengthRight : LineLengthWrong;
}

std::string asciiCase(std::string_view text, bool upper)
{
    std::string out(text);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The APDU at the start of text ("68" already there): its 2L + 4 characters,
// or nothing when its length byte is missing, no hex number or more than is left.
std::optional<std::size_t> apduLength(std::string_view text)
{
    const auto length = ParseHex(text.substr(2, std::min<std::size_t>(2, text.size() - 2)));
    if (!length)
        return std::nullopt;
    const std::size_t n = 2 * static_cast<std::size_t>(*length) + 4;
    if (n > text.size())
        return std::nullopt;
    return n;
}

} // namespace

int FindTextBackward(std::string_view pattern, std::string_view text, int pos, bool wholeWord, bool matchCase,
                     int total, const SearchProgress& progress)
{
    ProgressSteps steps(progress, total);
    return findBackward(pattern, text, pos, wholeWord, matchCase, steps);
}

int FindTextBackward(std::u16string_view pattern, std::u16string_view text, int pos, bool wholeWord,
                     bool matchCase, int total, const SearchProgress& progress)
{
    ProgressSteps steps(progress, total);
    return findBackward(pattern, text, pos, wholeWord, matchCase, steps);
}

std::vector<TextSpan> FindAllMatchesBackward(std::u16string_view pattern, std::u16string_view text, int start,
                                             bool wholeWord, bool matchCase, int total,
                                             const SearchProgress& progress)
{
    return allBackward(pattern, text, start, wholeWord, matchCase, total, progress);
}

void SpaceHexText(std::string_view text, std::string& out)
{
    if (!out.empty() && text.data() >= out.data() && text.data() < out.data() + out.size()) {
        SpaceHexText(std::string(text), out); // text is part of out
        return;
    }
    spacePairs(text, out);
    trimRight(out);
}

void SpaceCharPairs(std::string_view text, std::string& out)
{
    if (!out.empty() && text.data() >= out.data() && text.data() < out.data() + out.size()) {
        SpaceCharPairs(std::string(text), out); // text is part of out
        return;
    }
    spacePairs(text, out);
}

bool CheckIec104Length(std::string& frame)
{
    const HexText t(frame);
    std::string out;
    const int lineClass = lengthClass(t.text(), out);
    frame = std::move(out);
    return lineClass == LineLengthRight;
}

int ClassifyIec104Line(std::string_view record, std::string& out, bool directionFlag)
{
    const HexText t(record);
    const std::size_t start = t.find(RecordStart);
    const bool end = t.find(RecordEnd) != 0;
    // Characters before the trailer: two bytes and the end marker.
    const auto bodyEnd = static_cast<std::ptrdiff_t>(t.size()) - 10;

    if (start == 1 && end) { // a whole record
        if (!directionFlag)
            return lengthClass(slice(t, 13, bodyEnd - 12), out);
        const bool outstation = t.copy(13, 2) == DirectionOutstation;
        if (lengthClass(slice(t, 15, bodyEnd - 14), out) == LineLengthRight)
            return outstation ? LineOutstationLengthRight : LineMasterLengthRight;
        return outstation ? LineOutstationLengthWrong : LineMasterLengthWrong;
    }
    const std::size_t frameAt = t.find(MarkVariable);
    if (start == 0 && end) {
        if (frameAt)
            return lengthClass(slice(t, frameAt, bodyEnd - static_cast<std::ptrdiff_t>(frameAt) + 1), out);
        SpaceHexText(slice(t, 1, bodyEnd), out);
        return LineOutstationLengthWrong;
    }
    if (frameAt) // from the first "68" to the end
        return lengthClass(t.copy(frameAt, t.size()), out);
    SpaceHexText(record, out);
    // Only the start marker: part of a record; no marker where it belongs: plain text.
    return start == 1 ? LineOutstationLengthWrong : LineLengthRight;
}

namespace {

// The frame lines of one record, appended to lines.
void splitRecord(std::string_view record, std::vector<std::string>& lines)
{
    const HexText t(record);
    const std::string_view type = t.copy(7, 2);
    const std::string_view trailer = t.last(10);
    const auto bodyEnd = static_cast<std::ptrdiff_t>(t.size()) - 10;
    std::string_view header, payload;
    if (type == RecordWithDirection) {
        header = t.copy(1, 14);
        payload = slice(t, 15, bodyEnd - 14);
    } else if (type == RecordWithoutDirection) {
        header = t.copy(1, 12);
        payload = slice(t, 13, bodyEnd - 12);
    }
    const auto add = [&](std::string_view frame, std::string_view rest) {
        std::string line;
        line.reserve(header.size() + frame.size() + rest.size() + trailer.size());
        line.append(header).append(frame).append(rest).append(trailer);
        lines.push_back(std::move(line));
    };
    while (payload.starts_with(MarkVariable)) {
        const auto n = apduLength(payload);
        if (!n) { // does not fit: the rest goes with it
            add(payload, {});
            break;
        }
        const std::string_view frame = payload.substr(0, *n);
        payload.remove_prefix(*n);
        if (!payload.starts_with(MarkVariable)) {
            add(frame, payload);
            break;
        }
        add(frame, {});
    }
}

} // namespace

void SplitIec104Records(std::vector<std::string>& list)
{
    std::vector<std::string> lines;
    lines.reserve(list.size());
    for (const std::string& record : list)
        splitRecord(record, lines);
    list = std::move(lines);
}

void ExtractIec104Records(std::string_view capture, std::vector<std::string>& list)
{
    if (capture.empty())
        return;
    const std::string lower = asciiCase(capture, false);
    const std::string_view text(lower);
    std::size_t at = text.find(RecordStart);
    if (at == std::string_view::npos)
        return;
    // Lines already in the list are split as well, before the new records.
    SplitIec104Records(list);
    for (std::size_t end; (end = text.find(RecordEnd, at)) != std::string_view::npos;) {
        const std::size_t next = end + RecordEnd.size();
        splitRecord(text.substr(at, next - at), list);
        at = next;
    }
}

void CheckIec104Stream(std::string_view text, std::vector<std::string>& list)
{
    list.clear();
    const std::string upper = asciiCase(text, true);
    std::string_view rest(upper);
    const auto invalid = [&list](std::string_view what) {
        list.push_back(pairs(what));
        list.emplace_back(VerdictTexts[VerdictInvalid]);
    };
    const std::size_t first = rest.find(MarkVariable);
    if (first == std::string_view::npos) {
        invalid(rest);
        return;
    }
    rest.remove_prefix(first);
    while (!rest.empty()) {
        const std::size_t at = rest.find(MarkVariable);
        if (at == std::string_view::npos) {
            invalid(rest);
            return;
        }
        if (at > 0) {
            invalid(rest.substr(0, at));
            rest.remove_prefix(at);
            continue;
        }
        const auto n = rest.size() < 4 ? std::nullopt : apduLength(rest);
        if (!n) {
            invalid(rest);
            return;
        }
        list.push_back(pairs(rest.substr(0, *n)));
        list.emplace_back(VerdictTexts[VerdictCorrect]);
        rest.remove_prefix(*n);
    }
}

void Iec104StreamText(std::string_view text, std::string& out)
{
    std::vector<std::string> lines;
    CheckIec104Stream(text, lines);
    out.clear();
    for (const std::string& line : lines)
        out.append(line).append("\r\n");
}

} // namespace qv::tc
