/*
 * Turns a captured hex text into the text of the capture view. RenderCaptureText picks a renderer
 * by protocol, and each renderer cuts the capture into frame lines over several eachLine passes.
 * It hands those lines to the GetBWZFX() engine for splitting and verdicts, then spaces the hex
 * and wraps it to the given width. Every pass drives the progress callback through a Pass, so the
 * bar restarts with each pass. Rendered lines end in CR LF and a blank, and finalForm frames the
 * collected text with a leading blank and a closing line end.
 */
#include "capture_render.h"

#include "bwzfx.h"
#include "tc_texts.h"

#include <algorithm>
#include <optional>

namespace qv::tc {

namespace {

constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view LineEnd = "\r\n "; // CR LF and the next line's blank

bool isBlankChar(char c)
{
    // Every control character counts as a blank, so StripBlanks also drops CR and LF and turns a
    // multi-line text into one run of digits.
    return static_cast<unsigned char>(c) <= 32;
}

// One pass of the progress bar: 0, one step per line (back to 0 past 99), 100.
class Pass {
  public:
    explicit Pass(const RenderProgress& progress) : progress_(progress) { set(0); }
    void step()
    {
        // After 99 steps the bar shows 99; the 100th step shows 0 again.
        if (++position_ > 99)
            position_ = 0;
        set(position_);
    }
    // Reports 100 whenever a pass's scope is left, early returns included.
    ~Pass() { set(100); }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

  private:
    void set(int position) const
    {
        if (progress_.position)
            progress_.position(position);
    }
    // Held by reference: the RenderProgress must outlive the Pass.
    const RenderProgress& progress_;
    int position_ = 0;
};

// The line loop: every CR LF-terminated line in order; the text after the
// last CR LF is returned as the remainder.
template <typename F> std::string_view forEachLine(std::string_view text, F&& fn)
{
    for (std::size_t at; (at = text.find(CrLf)) != std::string_view::npos;) {
        fn(text.substr(0, at));
        // Only CR LF is consumed; the blank that LineEnd puts after it stays as the next line's
        // first character, which is why callers trim or strip each line.
        text.remove_prefix(at + CrLf.size());
    }
    return text;
}

// A pass whose output is the concatenation of what each line becomes. The
// remainder is treated as a line when it holds more than blanks (a text the
// rule did not end with CR LF and a blank).
template <typename F> std::string eachLine(std::string_view text, const RenderProgress& progress, F&& fn)
{
    Pass pass(progress);
    std::string out;
    const std::string_view rest = forEachLine(text, [&](std::string_view line) {
        out += fn(line);
        pass.step();
    });
    // Drops the lone blank left after a final LineEnd: "AB\r\n " gives the line "AB" and the rest
    // " ", which adds nothing.
    if (!Trimmed(rest).empty()) {
        out += fn(rest);
        pass.step();
    }
    return out;
}

// A pass that gives every frame its block: a blank line is no frame and gets
// no verdict, unless the whole text is blank (an empty capture still shows
// one verdict line).
template <typename F> std::string eachFrame(std::string_view text, const RenderProgress& progress, F&& fn)
{
    bool anyFrame = false;
    const std::string_view rest =
        forEachLine(text, [&](std::string_view line) { anyFrame = anyFrame || !Trimmed(line).empty(); });
    if (!anyFrame && Trimmed(rest).empty()) {
        // An all-blank text: only its first line is judged, once; without any CR LF nothing is
        // shown.
        const std::size_t end = text.find(CrLf);
        if (end == std::string_view::npos)
            return {};
        // A pass of its own, so the bar still goes to 0 and then 100.
        Pass pass(progress);
        return fn(text.substr(0, end));
    }
    return eachLine(text, progress,
                    [&](std::string_view line) { return Trimmed(line).empty() ? std::string() : fn(line); });
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    for (std::size_t at = 0;;) {
        // Matches do not overlap: the search resumes after each replaced occurrence, so "AA" in
        // "AAA" is replaced once.
        const std::size_t hit = text.find(from, at);
        if (hit == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        out.append(text.substr(at, hit - at));
        out.append(to);
        at = hit + from.size();
    }
}

bool markAt(std::string_view text, std::size_t at, std::string_view mark)
{
    // substr throws when at exceeds the size, so the size test makes a mark sought past the end
    // (at + 6 near it) simply not match.
    return at <= text.size() && text.substr(at, mark.size()) == mark;
}

// Every position where `starts` holds begins a line (CR LF before it); the
// text before the first such position is dropped, or kept whole when there
// is none.
template <typename Starts> std::string breakAtStarts(std::string_view text, Starts&& starts)
{
    std::string out;
    bool found = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (starts(text, at)) {
            // No CR LF goes before the first start, so the result never begins with an empty line.
            if (found)
                out += CrLf;
            found = true;
        }
        if (found)
            out += text[at];
    }
    return found ? out : std::string(text);
}

// Sync split with sync word Y: every frame on a line of its own, beginning
// with the spaced sync word.
std::string syncSplit(std::string_view text, std::string_view sync)
{
    const std::size_t first = text.find(sync);
    // A text without the sync word stays whole, on one line.
    if (first != std::string_view::npos)
        text.remove_prefix(first);
    // The CR LF this puts before the first frame is removed next; no CR LF follows the last frame,
    // so callers meet it as forEachLine's remainder or end it with LineEnd themselves.
    std::string out = replaceAll(text, sync, std::string(CrLf) + SpacePairs(sync));
    if (out.starts_with(CrLf))
        out.erase(0, CrLf.size());
    return out;
}

std::string finalForm(std::string_view collected)
{
    // Trimming removes the blanks and line ends the passes left at both ends.
    return " " + std::string(Trimmed(collected)) + std::string(LineEnd);
}

std::string hexOfLine(std::string_view line, int width)
{
    // Width counts the characters of the line as given, blanks included.
    return static_cast<int>(line.size()) > width ? WrapHexText(line, width) : SpacePairs(line);
}

std::string frameBlock(std::string_view line, int width, std::string_view verdict)
{
    return SpaceEachLine(hexOfLine(line, width)) + std::string(LineEnd) + std::string(verdict) +
           std::string(LineEnd);
}

std::string verdictText(int code)
{
    // Codes outside 0-2 take the nearest text: -1 shows the text of 0, and 5 shows that of 2
    // (invalid).
    return std::string(VerdictTexts[static_cast<std::size_t>(std::clamp(code, 0, 2))]);
}

// The closing wrap of the simulation views: verdict lines (verdictLength
// characters, "结果：" in the first seven) pass trimmed, hex lines are wrapped
// and spaced.
std::string finalWrap(std::string_view text, int width, std::size_t verdictLength,
                      const RenderProgress& progress)
{
    return eachLine(text, progress, [&](std::string_view line) {
        // As forEachLine hands it on, a verdict line still begins with the blank of the preceding
        // LineEnd, and verdictLength counts that blank.
        if (line.size() == verdictLength && Trimmed(line.substr(0, 7)) == VerdictTexts[VerdictPrefix])
            return std::string(Trimmed(line)) + std::string(LineEnd);
        const std::string hex =
            static_cast<int>(line.size()) > width ? WrapHexText(line, width) : std::string(line);
        return SpaceEachLine(hex) + std::string(LineEnd);
    });
}

std::string orText(const std::optional<std::string>& cut, std::string_view text)
{
    // The engine answers nothing for pairs it does not serve, and the line then stays as it was.
    return cut ? *cut : std::string(text);
}

std::string renderCdt(std::string_view capture, std::string_view protocol, int width, std::string_view view,
                      std::string_view command, int commandLength, const RenderProgress& progress)
{
    const TBWZFX& e = GetBWZFX();
    // DISA and XT9702 also come through here; they use the EB90 sync and are simulated under the
    // CDT name.
    const bool d709 = IsProtocol(protocol, ProtoCdtD709);
    const std::string split = syncSplit(capture, d709 ? CdtSyncD709 : CdtSyncEb90);
    const auto block = [&](std::string_view line) {
        return frameBlock(line, width, verdictText(e.CdtFrameVerdict(StripBlanks(line))));
    };
    // The last frame, which syncSplit leaves without CR LF, comes back as the remainder and is
    // handled apart.
    if (view == ViewMonitoring) {
        std::string out;
        std::string_view rest;
        {
            Pass pass(progress);
            rest = forEachLine(split, [&](std::string_view line) {
                if (!Trimmed(line).empty())
                    out += block(line);
                pass.step();
            });
        }
        if (!Trimmed(rest).empty()) {
            // Only this last frame is searched for surplus characters. The CR LF that
            // SplitCdtFrame puts first is dropped, and the appended blank and LineEnd terminate
            // every part, so a frame with surplus becomes two blocks.
            std::string r = e.SplitCdtFrame(StripBlanks(rest)) + " " + std::string(LineEnd);
            if (r.starts_with(CrLf))
                r.erase(0, CrLf.size());
            out += eachFrame(r, progress, block);
            out += LineEnd;
        }
        return finalForm(out);
    }
    const std::string_view simulated = d709 ? ProtocolNames[ProtoCdtD709] : ProtocolNames[ProtoCdt];
    // The appended LineEnd terminates the last frame, which syncSplit leaves open.
    const std::string lines = eachLine(split + std::string(LineEnd), progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        return SpaceEachLine(
                   orText(e.SplitSimulationFrames(simulated, ViewSimulation, commandLength, command, digits),
                          digits)) +
               std::string(LineEnd);
    });
    // The verdict line is left unwrapped here; finalWrap recognizes it by its length and passes it
    // through while wrapping the hex.
    const std::string blocks = eachFrame(lines, progress, [&](std::string_view line) {
        return SpaceEachLine(line) + std::string(LineEnd) +
               verdictText(e.CdtFrameVerdict(StripBlanks(line))) + std::string(LineEnd);
    });
    return finalForm(finalWrap(blocks, width, 15, progress));
}

std::string renderSc1801(std::string_view capture, std::string_view protocol, int width,
                         const RenderProgress& progress)
{
    const TBWZFX& e = GetBWZFX();
    const bool sc1801 = IsProtocol(protocol, ProtoSc1801);
    const std::string split = syncSplit(capture, CdtSyncEb90) + std::string(LineEnd);
    const std::string frames = eachLine(split, progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        // The first 12 digits of each line are dropped; a line of 12 digits or fewer yields
        // nothing and disappears.
        const std::string_view data =
            std::string_view(digits).substr(std::min<std::size_t>(12, digits.size()));
        return Trimmed(data).empty() ? std::string() : SpaceEachLine(data) + std::string(LineEnd);
    });
    const std::string cut = eachLine(frames, progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        // SC1801 and N4F cut by their announced lengths whatever the view; the engine's cut
        // reports to the same position callback.
        return SpaceEachLine(orText(e.SplitFrames(protocol, ViewSimulation, digits, {}, 0, progress.position),
                                    digits)) +
               std::string(LineEnd);
    });
    const std::string blocks = eachFrame(cut, progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        std::string verdict;
        if (sc1801)
            verdict = verdictText(e.FrameVerdict(ProtocolNames[ProtoSc1801], ViewSimulation, digits));
        else
            e.N4fVerdictText(digits, verdict);
        // The trailing blank makes each verdict line one character longer than in the CDT view,
        // which matches the 16 given to finalWrap here against 15 there.
        return frameBlock(line, width, verdict + " ");
    });
    return finalForm(finalWrap(blocks, width, 16, progress));
}

std::string renderIec101(std::string_view capture, std::string_view protocol, int width,
                         const RenderProgress& progress)
{
    const TBWZFX& e = GetBWZFX();
    // Of the four protocols the dispatcher sends here, this holds for ProtoEastChina101 and
    // ProtoGuangdong101.
    const bool ruleC = !IsProtocol(protocol, ProtoIec101) && !IsProtocol(protocol, ProtoNational101);
    const int variable = e.FindVariableFrame(capture);
    const int fixed = e.FindFixedFrame(capture);
    std::string first;
    // Positions are 1-based, with -1 for none, so the variable-first cut needs both kinds, e.g. 3
    // and 17. With no fixed frame (-1) the other branch runs: it finds no fixed start and hands
    // the whole text to BreakAtVariableFrames as one line.
    if (variable > 0 && variable < fixed) {
        const std::string lines = breakAtStarts(capture, [](std::string_view t, std::size_t at) {
            return markAt(t, at, MarkVariable) && markAt(t, at + 6, MarkVariable);
        });
        first = eachLine(lines, progress, [&](std::string_view line) {
            // A variable-frame line may still hold fixed frames, which BreakAtFixedFrames moves
            // onto lines of their own for the next pass.
            return e.BreakAtFixedFrames(StripBlanks(line)) + " " + std::string(LineEnd);
        });
    } else {
        const std::string lines = breakAtStarts(capture, [](std::string_view t, std::size_t at) {
            return markAt(t, at, MarkFixed) && markAt(t, at + 8, MarkEnd);
        });
        first = eachLine(lines, progress, [&](std::string_view line) {
            return e.BreakAtVariableFrames(StripBlanks(line)) + " " + std::string(LineEnd);
        });
    }
    const std::string_view iec101 = ProtocolNames[ProtoIec101];
    std::string frames = eachLine(first, progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        // The cut always applies IEC101's monitoring rules, whichever 101 variant was chosen.
        const std::string cut = orText(e.SplitFrames(iec101, ViewMonitoring, digits), digits);
        // Lines under ruleC are spaced here and have their E5 acknowledgements split off in the
        // next pass; the other lines stay as digits until frameBlock spaces them.
        return ruleC ? SpaceEachLine(cut) + std::string(LineEnd) : cut + " " + std::string(LineEnd);
    });
    if (ruleC)
        frames = eachLine(frames, progress, [&](std::string_view line) {
            return SpaceEachLine(e.BreakAtE5(line)) + std::string(LineEnd);
        });
    const std::string blocks = eachFrame(frames, progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        std::string verdict;
        if (ruleC)
            e.Iec101VerdictText(digits, verdict);
        else
            verdict = verdictText(e.FrameVerdict(iec101, ViewMonitoring, digits));
        return frameBlock(line, width, verdict);
    });
    return finalForm(blocks);
}

bool iec102Fixed(std::string_view t, std::size_t at)
{
    // An IEC 102 fixed frame: MarkFixed with MarkEnd 10 characters later, 12 characters in all.
    return markAt(t, at, MarkFixed) && markAt(t, at + 10, MarkEnd);
}

bool iec102Variable(std::string_view t, std::size_t at)
{
    return markAt(t, at, MarkVariable) && markAt(t, at + 6, MarkVariable);
}

// The text from its first frame start. Without any frame start the text
// stays whole (it is shown as one frame).
std::string_view iec102FirstFrame(std::string_view text)
{
    bool any = false;
    for (std::size_t at = 0; at < text.size() && !any; ++at)
        any = iec102Fixed(text, at) || iec102Variable(text, at);
    while (any) {
        const std::size_t p10 = text.find(MarkFixed);
        const std::size_t p68 = text.find(MarkVariable);
        // Only the first occurrence of each mark is tested; when neither is a frame start, the
        // text is cut past one of them and both marks are sought again.
        const bool fixedKnown = p10 != std::string_view::npos && iec102Fixed(text, p10);
        const bool variableKnown = p68 != std::string_view::npos && iec102Variable(text, p68);
        if (fixedKnown || variableKnown) {
            const std::size_t start = fixedKnown && variableKnown ? std::min(p10, p68)
                                      : fixedKnown                ? p10
                                                                  : p68;
            return text.substr(start);
        }
        // Past the first character of the "10" (of the "68" when no "10" is
        // left, which would otherwise never move on).
        if (p10 != std::string_view::npos)
            text.remove_prefix(p10 + 1);
        else if (p68 != std::string_view::npos)
            text.remove_prefix(p68 + 1);
        else
            break;
    }
    return text;
}

std::string renderIec102(std::string_view capture, int width, std::string_view command, int commandLength,
                         const RenderProgress& progress)
{
    // Unlike the other renderers, an empty capture gives no verdict line at all.
    if (capture.empty())
        return {};
    const TBWZFX& e = GetBWZFX();
    const std::string_view iec102 = ProtocolNames[ProtoIec102];
    std::string lines = breakAtStarts(iec102FirstFrame(capture), [](std::string_view t, std::size_t at) {
        return iec102Fixed(t, at) || iec102Variable(t, at);
    });
    // Terminates the last frame, which breakAtStarts leaves open.
    lines += LineEnd;
    const std::string cut = eachLine(lines, progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        return SpaceEachLine(orText(
                   e.SplitSimulationFrames(iec102, ViewSimulation, commandLength, command, digits), digits)) +
               std::string(LineEnd);
    });
    // Collapses each line holding only a blank into the line end before it.
    const std::string compact = replaceAll(cut, "\r\n \r\n", CrLf);
    const std::string blocks = eachFrame(compact, progress, [&](std::string_view line) {
        std::string verdict;
        // SimulationVerdictText itself tells fixed frames of 12 characters from variable frames.
        e.SimulationVerdictText(iec102, StripBlanks(line), verdict);
        return frameBlock(line, width, verdict);
    });
    return finalForm(blocks);
}

// IEC103 and DNP: the frame list of each line, then every line spaced.
std::string renderFrameList(std::string_view capture, std::string_view protocol, int width,
                            std::string_view view, const RenderProgress& progress)
{
    const TBWZFX& e = GetBWZFX();
    const bool dnp = IsProtocol(protocol, ProtoDnp);
    // DNP3 frames start with the bytes 05 64; IEC103 lines break at MarkVariable with another
    // MarkVariable 10 characters later.
    std::string lines =
        dnp ? breakAtStarts(capture, [](std::string_view t, std::size_t at) { return markAt(t, at, "0564"); })
            : breakAtStarts(capture, [](std::string_view t, std::size_t at) {
                  return markAt(t, at, MarkVariable) && markAt(t, at + 10, MarkVariable);
              });
    lines += LineEnd;
    const std::string listed = eachLine(lines, progress, [&](std::string_view line) {
        const std::string digits = StripBlanks(line);
        // The list is always built with the monitoring rules, whatever the view; its lines, frames
        // and verdicts alike, are then spaced one by one.
        return orText(e.CheckedFrameList(protocol, ViewMonitoring, digits), digits) + std::string(LineEnd);
    });
    const std::string spaced = eachLine(listed, progress, [&](std::string_view line) {
        std::string shown;
        // Any line longer than width is wrapped as hex. Only the DNP monitoring view passes
        // verdict lines through as they are; elsewhere they are spaced in pairs like the hex.
        if (static_cast<int>(line.size()) > width)
            shown = WrapHexText(line, width);
        else if (dnp && view == ViewMonitoring &&
                 line.find(VerdictTexts[VerdictPrefix]) != std::string_view::npos)
            shown = line;
        else
            shown = SpacePairs(line);
        return shown + std::string(LineEnd);
    });
    return finalForm(spaced);
}

std::string renderUnframed(std::string_view capture, int width, const RenderProgress& progress)
{
    std::string s = SpacePairs(Trimmed(capture));
    // At least 1, so a zero or negative width cannot stall the loop.
    const std::size_t cut = static_cast<std::size_t>(std::max(width, 1));
    std::string out;
    {
        Pass pass(progress);
        // Width counts the characters of the spaced text: "AABBCCDD" at width 6 gives " AA BB" and
        // "CC DD " on two lines, and an odd width can split a pair.
        for (bool first = true; s.size() > cut; first = false) {
            out += (first ? " " : "") + std::string(Trimmed(std::string_view(s).substr(0, cut))) +
                   std::string(LineEnd);
            s.erase(0, cut);
            pass.step();
        }
    }
    out += s + std::string(LineEnd);
    // This renderer alone closes the progress window, and it skips finalForm.
    if (progress.close)
        progress.close();
    return out;
}

} // namespace

std::string StripBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (!isBlankChar(c))
            out += c;
    return out;
}

std::string SpacePairs(std::string_view text)
{
    std::string rest(Trimmed(text));
    std::string out;
    if (rest.empty())
        return out;
    // "A B" gives the pair "A ", whose blank is closed up to leave "AB" and the result "AB ";
    // "ABC" ends on the lone "C" as "AB C", with no trailing blank.
    while (!rest.empty()) {
        const std::string pair = rest.substr(0, 2);
        rest.erase(0, std::min<std::size_t>(2, rest.size()));
        if (Trimmed(pair).size() == 2) {
            if (!out.empty())
                out += ' ';
            out += pair;
            continue;
        }
        // A blank inside the pair: close it up with what follows, unless too
        // little follows to make another pair.
        std::string joined = std::string(Trimmed(pair)) + std::string(Trimmed(rest));
        if (joined.size() >= 2) {
            rest = std::move(joined);
            continue;
        }
        // A lone last character gets a blank before it even when nothing precedes it: "A" gives "
        // A".
        out += ' ';
        out += pair;
        return out;
    }
    out += ' ';
    return out;
}

std::string WrapHexText(std::string_view text, int width)
{
    // Blanks and line ends are stripped first, so width counts digits only: width 4 turns "AABBCC"
    // into "AA BB " and "CC ", joined by LineEnd.
    std::string t = StripBlanks(text);
    const std::size_t cut = static_cast<std::size_t>(std::max(width, 1));
    std::string out;
    std::string_view rest = t;
    while (rest.size() > cut) {
        out += SpacePairs(Trimmed(rest.substr(0, cut))) + std::string(LineEnd);
        rest.remove_prefix(cut);
    }
    out += SpacePairs(rest);
    return out;
}

std::string SpaceEachLine(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    std::string out;
    if (trimmed.empty())
        return out;
    // Lines after the first keep LineEnd's blank at their start, which SpacePairs trims away.
    const std::string_view last = forEachLine(
        trimmed, [&out](std::string_view line) { out += SpacePairs(line) + std::string(LineEnd); });
    // One more blank follows the trailing blank that SpacePairs already gives a last line ending
    // on a whole pair.
    out += SpacePairs(last) + " ";
    return out;
}

std::string RenderCaptureText(std::string_view capture, std::string_view protocol, int width,
                              std::string_view view, std::string_view command, int commandLength,
                              const RenderProgress& progress)
{
    if (IsProtocol(protocol, ProtoCdt) || IsProtocol(protocol, ProtoCdtD709) ||
        IsProtocol(protocol, ProtoDisa) || IsProtocol(protocol, ProtoXt9702))
        return renderCdt(capture, protocol, width, view, command, commandLength, progress);
    if (IsProtocol(protocol, ProtoSc1801) || IsProtocol(protocol, ProtoN4f))
        return renderSc1801(capture, protocol, width, progress);
    if (IsProtocol(protocol, ProtoIec101) || IsProtocol(protocol, ProtoEastChina101) ||
        IsProtocol(protocol, ProtoNational101) || IsProtocol(protocol, ProtoGuangdong101))
        return renderIec101(capture, protocol, width, progress);
    if (IsProtocol(protocol, ProtoIec102))
        return renderIec102(capture, width, command, commandLength, progress);
    if (IsProtocol(protocol, ProtoIec103) || IsProtocol(protocol, ProtoDnp))
        return renderFrameList(capture, protocol, width, view, progress);
    if (IsProtocol(protocol, ProtoNone))
        return renderUnframed(capture, width, progress);
    // Protocols matched by none of the tests above render as an empty text.
    return {};
}

} // namespace qv::tc
