// The layout operations of the message engine: cutting a capture into frames,
// one per line, with the master station's command copies and the
// acknowledgements on lines of their own, and the frame lists of IEC 103 and
// DNP with a verdict line after every frame.
#include "bwzfx.h"

#include "hex_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace qv::tc;

namespace {

constexpr std::string_view CrLf = "\r\n";
// Between a frame and what follows it on the next line.
constexpr std::string_view FrameBreak = " \r\n ";
// Lines that only hold a blank, as the simulation records store them.
constexpr std::string_view EmptyLine = "\r\n \r\n";

bool isBlankText(std::string_view text)
{
    return Trimmed(text).empty();
}

// count characters from the 0-based pos, cut at the end (none past it).
std::string_view at(std::string_view text, std::size_t pos, std::size_t count)
{
    return pos > text.size() ? std::string_view() : text.substr(pos, count);
}

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (const std::string_view part : parts)
        out += part;
    return out;
}

// The master station's command of a simulation record.
class Command {
  public:
    Command(std::string_view text, int length)
        : text_(text), length_(length > 0 ? static_cast<std::size_t>(length) : 0)
    {
    }

    // The first `length` characters of text are the command (neither empty).
    // Returns how many characters that copy takes.
    std::size_t leads(std::string_view text) const
    {
        const std::string_view head = text.substr(0, length_);
        return !head.empty() && !text_.empty() && head == text_ ? head.size() : 0;
    }
    // The whole text is the command.
    bool is(std::string_view text) const { return length_ > 0 && text.size() == length_ && text == text_; }

    // Removes the leading copies of the command, handing each to `each`.
    template <class Each> std::string_view takeCopies(std::string_view text, Each each) const
    {
        while (const std::size_t n = leads(text)) {
            each(text.substr(0, n));
            text.remove_prefix(n);
        }
        return text;
    }

  private:
    std::string_view text_;
    std::size_t length_;
};

// The progress window's bar as the cuts drive it: positions 0 to 100, a step
// past 99 wrapping to 0.
class Bar {
  public:
    Bar(const SearchProgress& progress, int position) : progress_(progress), position_(position) {}

    void set(int position)
    {
        position_ = position;
        report();
    }
    void step()
    {
        ++position_;
        if (position_ >= 100 || position_ < 0)
            position_ = 0;
        report();
    }

  private:
    void report() const
    {
        if (progress_)
            progress_(position_);
    }

    const SearchProgress& progress_;
    int position_;
};

std::string breakAtE5(std::string_view text)
{
    std::string out;
    for (std::size_t found; (found = text.find(MarkShortAck)) != std::string_view::npos;) {
        const std::string_view before = text.substr(0, found);
        if (!isBlankText(before))
            out.append(before).append(FrameBreak);
        out.append(MarkShortAck).append(CrLf);
        text.remove_prefix(found + MarkShortAck.size());
    }
    return out.append(text);
}

std::string commandEchoes(std::string_view text, const Command& command)
{
    if (command.is(text))
        return breakAtE5(text);
    std::string echoes;
    const std::string_view rest =
        command.takeCopies(text, [&](std::string_view copy) { echoes += breakAtE5(copy); });
    if (isBlankText(echoes))
        return breakAtE5(rest);
    return echoes.append(CrLf).append(breakAtE5(rest));
}

std::string repeatedCommand(std::string_view text, const Command& command)
{
    if (command.is(text))
        return std::string(text);
    std::string echoes;
    const std::string_view rest = command.takeCopies(text, [&](std::string_view copy) { echoes += copy; });
    if (isBlankText(echoes))
        return std::string(rest);
    return echoes.append(CrLf).append(rest);
}

// Each CR LF, blank, CR LF becomes one CR LF, also where such lines follow
// each other, so no empty line (and no lone line feed) is left.
std::string collapseEmptyLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (out.ends_with(EmptyLine))
            out.resize(out.size() - (EmptyLine.size() - CrLf.size()));
    }
    return out;
}

// 1-based position of the first `mark` that has `second` `distance`
// characters after its start; -1 when there is none.
int findFramePair(std::string_view text, std::string_view mark, std::string_view second, std::size_t distance)
{
    for (std::size_t found = text.find(mark); found != std::string_view::npos;
         found = text.find(mark, found + 1))
        if (at(text, found + distance, second.size()) == second)
            return static_cast<int>(found) + 1;
    return -1;
}

// Characters of the CDT frame at the start of text (sync word, control word,
// the information words it announces) when more characters follow them;
// nothing when the text is no CDT frame, is exactly one, or falls short.
std::optional<std::size_t> cdtSurplusCut(std::string_view text, bool acceptD709)
{
    if (text.size() <= CdtSyncEb90.size())
        return std::nullopt;
    const std::string_view sync = text.substr(0, CdtSyncEb90.size());
    if (sync != CdtSyncEb90 && !(acceptD709 && sync == CdtSyncD709))
        return std::nullopt;
    const std::string_view rest = text.substr(sync.size());
    if (rest.size() <= 12)
        return std::nullopt;
    const auto state = GetBWZFX().CdtInfoState(rest.substr(0, 12), rest.substr(12));
    if (!state || *state <= 1)
        return std::nullopt;
    return sync.size() + 12 + static_cast<std::size_t>(*state - 2);
}

std::string cdtLines(std::string_view text, std::size_t frame)
{
    return joined({CrLf, SpaceHexPairs(text.substr(0, frame)), CrLf, SpaceHexPairs(text.substr(frame))});
}

std::string cdtSimulation(std::string_view text, const Command& command)
{
    if (text.size() <= 12 || command.is(text))
        return std::string(text);
    std::string echoes;
    const auto collect = [&echoes](std::string_view copy) { echoes += copy; };
    std::string_view rest = command.takeCopies(text, collect);
    if (!isBlankText(echoes))
        return joined({CrLf, echoes, CrLf, rest});
    const auto frame = cdtSurplusCut(rest, true);
    if (!frame)
        return std::string(rest);
    const std::string_view cdt = rest.substr(0, *frame);
    rest = command.takeCopies(rest.substr(*frame), collect);
    return joined({CrLf, SpaceHexPairs(cdt), CrLf, SpaceHexPairs(echoes), CrLf, SpaceHexPairs(rest)});
}

// A station frame of `frame` characters at the 0-based `start`: what precedes
// it on a line of its own (acknowledgements broken out), the frame, then the
// command copies and the rest. When too few characters are left for the frame
// (`upToFrame`: no more than a frame), they follow unsplit.
std::string splitAtStationFrame(std::string_view text, std::size_t start, std::size_t frame, bool upToFrame,
                                const Command& command)
{
    std::string acc;
    if (start > 0) {
        acc = breakAtE5(text.substr(0, start));
        acc += CrLf;
        text.remove_prefix(start);
    }
    if (upToFrame ? text.size() <= frame : text.size() < frame)
        return acc.append(text);
    acc.append(text.substr(0, frame));
    text.remove_prefix(frame);
    if (text.empty())
        return acc;
    return acc.append(CrLf).append(commandEchoes(text, command));
}

// The 0-based start of a fixed frame whose first "16" lies `span` characters
// after its first "10" (positions counted as the plain search finds them).
std::optional<std::size_t> fixedFrameStart(const HexText& t, std::size_t span, bool needStart)
{
    const std::size_t p = t.find(MarkFixed), q = t.find(MarkEnd);
    if (q == 0 || q != p + span || (needStart && p == 0))
        return std::nullopt;
    return p == 0 ? 0 : p - 1;
}

std::string eastChinaSimulation(std::string_view original, const Command& command)
{
    if (original.size() <= 2)
        return std::string(original);
    const std::string text = collapseEmptyLines(original);
    if (const auto start = fixedFrameStart(HexText(text), 8, false)) {
        if (text.size() == 10)
            return text;
        if (text.size() > 10)
            return splitAtStationFrame(text, *start, 10, false, command);
    }
    return commandEchoes(text, command);
}

std::string iec102Simulation(std::string_view original, const Command& command)
{
    if (original.size() <= 2)
        return std::string(original);
    const std::string text = collapseEmptyLines(original);
    const HexText t(text);
    const std::size_t r = t.find(MarkVariable);
    if (r != 0 && t.copy(r + 6, 2) == MarkVariable) {
        const auto length = t.number(r + 2, 2);
        if (text.size() == 8 || !length)
            return text;
        const std::size_t frame = 2 * static_cast<std::size_t>(*length) + 12;
        if (text.size() <= frame)
            return text;
        return splitAtStationFrame(text, r - 1, frame, true, command);
    }
    if (const auto start = fixedFrameStart(t, 10, true)) {
        if (text.size() == 12)
            return text;
        if (text.size() > 12)
            return splitAtStationFrame(text, *start, 12, false, command);
    }
    return commandEchoes(text, command);
}

std::string iec101Simulation(std::string_view original, const Command& command)
{
    if (original.size() <= 2)
        return std::string(original);
    const std::string text = collapseEmptyLines(original);
    const auto start = fixedFrameStart(HexText(text), 8, false);
    if (!start || text.size() < 10)
        return repeatedCommand(text, command);
    if (text.size() == 10)
        return text;
    std::string acc;
    std::string_view rest = text;
    if (*start > 0) {
        acc.append(rest.substr(0, *start)).append(CrLf);
        rest.remove_prefix(*start);
    }
    if (rest.size() < 10)
        return acc.append(rest);
    // Frames of 10 characters, whatever they hold.
    while (rest.size() >= 10) {
        acc.append(rest.substr(0, 10));
        rest.remove_prefix(10);
        if (!rest.empty())
            acc.append(CrLf);
    }
    if (!isBlankText(rest))
        acc.append(CrLf).append(rest);
    return acc;
}

std::string splitVariableFrames(std::string_view text)
{
    const int v = findFramePair(text, MarkVariable, MarkVariable, 6);
    if (v < 1)
        return std::string(text);
    std::string out;
    if (v > 1)
        out.append(text.substr(0, static_cast<std::size_t>(v - 1))).append(FrameBreak);
    text.remove_prefix(static_cast<std::size_t>(v - 1));
    if (text.size() <= 10)
        return out.append(text);
    const std::string_view header = text.substr(0, 8);
    const auto length = HexText(header).byte(2);
    const std::size_t body = length ? 2 * static_cast<std::size_t>(*length) + 4 : 0;
    if (!length || text.size() - 8 < body)
        return out.append(text); // header and rest unsplit
    out += SpaceHexPairs(text.substr(0, 8 + body));
    text.remove_prefix(8 + body);
    if (!text.empty())
        out.append(FrameBreak).append(text);
    return out;
}

// IEC101/"BW": only the first frame of the text is taken apart.
std::string iec101FirstFrame(std::string_view text, const Command& command)
{
    if (text.size() <= 8)
        return std::string(text);
    const HexText t(text);
    if (text.size() >= 10 && t.copy(1, 2) == MarkFixed && t.copy(9, 2) == MarkEnd) {
        const int v = findFramePair(text, MarkVariable, MarkVariable, 6);
        if (v < 1)
            return std::string(text);
        const std::string_view head = text.substr(0, static_cast<std::size_t>(v - 1));
        const std::string part = splitVariableFrames(text.substr(head.size()));
        return head.empty() ? part : joined({SpaceHexPairs(head), FrameBreak, part});
    }
    if (t.copy(1, 2) != MarkVariable || t.copy(7, 2) != MarkVariable)
        return std::string(text);
    const auto length = t.byte(2);
    if (!length)
        return std::string(text);
    const std::size_t frame = 8 + 2 * static_cast<std::size_t>(*length) + 4;
    if (text.size() <= frame)
        return std::string(text);
    return joined(
        {SpaceHexPairs(text.substr(0, frame)), FrameBreak, iec101Simulation(text.substr(frame), command)});
}

// Cuts the trimmed text into lines; `next` gives the characters of the line at
// the front (at least one). The bar starts at 0, steps per line and ends at 100.
template <class Next> std::string cutLines(std::string_view text, const SearchProgress& progress, Next next)
{
    text = Trimmed(text);
    Bar bar(progress, 0);
    bar.set(0);
    std::string out;
    while (!text.empty()) {
        const std::size_t n = std::clamp<std::size_t>(next(text), 1, text.size());
        if (!out.empty())
            out.append(CrLf);
        out.append(text.substr(0, n));
        text.remove_prefix(n);
        bar.step();
    }
    bar.set(100);
    return out;
}

std::size_t sc1801Line(std::string_view rest)
{
    if (rest.size() > 9)
        if (const auto length = GetBWZFX().Sc1801FrameLength(rest);
            length && static_cast<std::size_t>(*length) < rest.size())
            return static_cast<std::size_t>(*length);
    return rest.size();
}

// Acks 06/15 of 6 characters, 05 of 8 and 1A of 10, else 2L + 10.
std::size_t n4fLine(std::string_view rest)
{
    if (rest.size() <= 5)
        return rest.size();
    const HexText t(rest);
    const std::string_view type = t.copy(3, 2);
    if (type == "06" || type == "15")
        return 6;
    if (type == "05" && rest.size() >= 8)
        return 8;
    if (type == "1A" && rest.size() >= 10)
        return 10;
    const auto length = t.byte(3);
    if (!length)
        return rest.size();
    const std::size_t frame = 2 * static_cast<std::size_t>(*length) + 10;
    return frame >= rest.size() ? rest.size() : frame;
}

// Every `mark` written with a blank inside; where `second` follows `distance`
// characters after it in the given text, that one too, and the frame starts a
// line. The bar steps per mark that starts a frame search.
std::string breakAtFrames(std::string_view text, std::string_view mark, std::string_view second,
                          std::size_t distance, const SearchProgress& progress, int position)
{
    Bar bar(progress, position);
    std::vector<bool> closing(text.size(), false);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const auto split = [&out](std::string_view pair) {
        out += pair[0];
        out += ' ';
        out += pair[1];
    };
    for (std::size_t i = 0; i < text.size();) {
        if (closing[i]) {
            split(second);
            i += 2;
        } else if (at(text, i, 2) == mark) {
            bar.step();
            if (at(text, i + distance, 2) == second) {
                closing[i + distance] = true;
                out += CrLf;
            }
            split(mark);
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string frameWithVerdict(std::string_view frame, int verdict)
{
    return joined({SpaceHexPairs(frame), CrLf, VerdictTexts[static_cast<std::size_t>(verdict)]});
}

// 68, the length low byte first, two further bytes, 68, then 2 x length
// characters.
std::string iec103FrameList(std::string_view text)
{
    std::string out;
    const auto add = [&out](std::string_view frame, int verdict) {
        if (!out.empty())
            out += CrLf;
        out += frameWithVerdict(frame, verdict);
    };
    while (text.size() > 12) {
        const HexText t(text);
        const auto low = t.byte(2), high = t.byte(3);
        const std::size_t data = low && high ? 2 * static_cast<std::size_t>(*high << 8 | *low) : 0;
        if (t.copy(1, 2) != MarkVariable || t.copy(11, 2) != MarkVariable || !low || !high ||
            text.size() - 12 < data) {
            add(text, VerdictInvalid);
            return out;
        }
        add(text.substr(0, 12 + data), VerdictCorrect);
        text.remove_prefix(12 + data);
    }
    if (!text.empty())
        add(text, VerdictInvalid);
    return out;
}

// A DNP link frame: 05 64 LEN CTRL DEST SRC CRC, then LEN - 5 bytes of user
// data in blocks of at most 16, each followed by its CRC. frameLength is set
// once the frame's bytes are all present.
int dnpVerdict(const std::vector<std::uint8_t>& b, std::optional<std::size_t>& frameLength)
{
    if (b.size() < 10 || b[0] != 0x05 || b[1] != 0x64)
        return VerdictInvalid;
    // A LEN below 5 would make the frame no longer than its header.
    if (b[2] < 5)
        return VerdictInvalid;
    const std::size_t user = b[2] - 5u;
    const std::size_t frame = 10 + user + 2 * (user / 16) + (user % 16 != 0 ? 2 : 0);
    if (b.size() < frame)
        return VerdictInvalid;
    frameLength = frame;
    DnpCrcTable table;
    // The CRC is sent low byte first: the two bytes read big-endian.
    const auto crcGood = [&](std::size_t first, std::size_t last) {
        return DnpBlockCrc(b, first, last, table) == (b[last + 1] << 8 | b[last + 2]);
    };
    if (!crcGood(0, 7))
        return VerdictError;
    for (std::size_t r = frame - 10; r > 0;) {
        const std::size_t first = frame - r;
        if (r >= 18) {
            if (!crcGood(first, first + 15))
                return VerdictError;
            r -= 18;
            continue;
        }
        if (r < 3)
            return VerdictInvalid;
        return crcGood(first, frame - 3) ? VerdictCorrect : VerdictError;
    }
    return VerdictCorrect;
}

std::string dnpFrameList(std::string_view text)
{
    if (text.empty())
        return std::string(CrLf);
    std::vector<std::uint8_t> bytes;
    bool readable = true;
    for (std::size_t i = 0; readable && i + 1 < text.size(); i += 2) {
        const auto b = ParseHex(text.substr(i, 2));
        readable = b.has_value();
        bytes.push_back(static_cast<std::uint8_t>(b.value_or(0)));
    }
    std::optional<std::size_t> frameLength;
    const int verdict = readable ? dnpVerdict(bytes, frameLength) : VerdictInvalid;
    const std::string spaced = SpaceHexPairs(text);
    if (!frameLength || bytes.size() <= *frameLength)
        return joined({spaced, CrLf, VerdictTexts[static_cast<std::size_t>(verdict)]});
    // All bytes are hex pairs, so byte F ends at character 3F - 1 of the spaced text.
    const std::size_t cut = 3 * *frameLength - 1;
    return joined({std::string_view(spaced).substr(0, cut), CrLf,
                   VerdictTexts[static_cast<std::size_t>(verdict)], CrLf,
                   std::string_view(spaced).substr(cut), CrLf, VerdictTexts[VerdictInvalid]});
}

} // namespace

std::string TBWZFX::SplitCdtFrame(std::string_view text) const
{
    const auto frame = cdtSurplusCut(text, true);
    return frame ? cdtLines(text, *frame) : std::string(text);
}

std::optional<std::string> TBWZFX::SplitFrames(std::string_view protocol, std::string_view view,
                                               std::string_view text, std::string_view command,
                                               int commandLength, const SearchProgress& progress) const
{
    if (IsProtocol(protocol, ProtoSc1801))
        return cutLines(text, progress, sc1801Line);
    if (IsProtocol(protocol, ProtoN4f))
        return cutLines(text, progress, n4fLine);
    if (IsProtocol(protocol, ProtoIec101) && view == ViewMonitoring)
        return iec101FirstFrame(text, Command(command, commandLength));
    return std::nullopt;
}

std::optional<std::string> TBWZFX::SplitSimulationFrames(std::string_view protocol, std::string_view view,
                                                         int commandLength, std::string_view command,
                                                         std::string_view text) const
{
    const Command c(command, commandLength);
    if (IsProtocol(protocol, ProtoCdt) && view == ViewMonitoring) {
        const auto frame = cdtSurplusCut(text, false);
        return frame ? cdtLines(text, *frame) : std::string(text);
    }
    if (view != ViewSimulation)
        return std::nullopt;
    if (IsProtocol(protocol, ProtoCdt) || IsProtocol(protocol, ProtoCdtD709))
        return cdtSimulation(text, c);
    if (IsProtocol(protocol, ProtoEastChina101))
        return eastChinaSimulation(text, c);
    if (IsProtocol(protocol, ProtoIec102))
        return iec102Simulation(text, c);
    if (IsProtocol(protocol, ProtoIec101))
        return iec101Simulation(text, c);
    return std::nullopt;
}

std::string TBWZFX::SplitCommandEchoes(std::string_view text, std::string_view command,
                                       int commandLength) const
{
    return commandEchoes(text, Command(command, commandLength));
}

std::string TBWZFX::SplitRepeatedCommand(std::string_view text, std::string_view command,
                                         int commandLength) const
{
    return repeatedCommand(text, Command(command, commandLength));
}

std::string TBWZFX::BreakAtE5(std::string_view text) const
{
    return breakAtE5(text);
}

std::string TBWZFX::SplitIec101Command(std::string_view text, std::string_view command,
                                       int commandLength) const
{
    return iec101Simulation(text, Command(command, commandLength));
}

int TBWZFX::FindFixedFrame(std::string_view text) const
{
    return findFramePair(text, MarkFixed, MarkEnd, 8);
}

int TBWZFX::FindVariableFrame(std::string_view text) const
{
    return findFramePair(text, MarkVariable, MarkVariable, 6);
}

std::string TBWZFX::SplitVariableFrames(std::string_view text) const
{
    return splitVariableFrames(text);
}

std::string TBWZFX::BreakAtFixedFrames(std::string_view text, const SearchProgress& progress,
                                       int position) const
{
    return breakAtFrames(text, MarkFixed, MarkEnd, 8, progress, position);
}

std::string TBWZFX::BreakAtVariableFrames(std::string_view text, const SearchProgress& progress,
                                          int position) const
{
    return breakAtFrames(text, MarkVariable, MarkVariable, 6, progress, position);
}

std::optional<std::string> TBWZFX::CheckedFrameList(std::string_view protocol, std::string_view view,
                                                    std::string_view text) const
{
    if (view != ViewMonitoring)
        return std::nullopt;
    if (IsProtocol(protocol, ProtoSouth103)) {
        std::string out;
        Iec104StreamText(text, out);
        return out;
    }
    if (IsProtocol(protocol, ProtoIec103))
        return iec103FrameList(text);
    if (IsProtocol(protocol, ProtoDnp))
        return dnpFrameList(text);
    return std::nullopt;
}
