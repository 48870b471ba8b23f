#pragma once
// A capture as the detail windows show it: cut into frames by the protocol's
// rule, every frame as spaced hex lines wrapped to a width and followed by its
// verdict line; and the frame markers of that text to colour. Texts are 8-bit
// (hex digits, GBK verdicts); lines end in CR LF and begin with one blank.
#include "u_104Parse.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::tc {

// The progress window as the rendering drives it: bar positions 0-100 as they
// come, and the window's closing where a rule ends the fill.
struct RenderProgress {
    SearchProgress position;
    std::function<void()> close;
};

// Without every character of code 32 or less.
std::string StripBlanks(std::string_view text);
// Pairs joined by single blanks and one blank after the last full pair; a
// lone last character is kept after a blank, without a trailing blank
// ("ABC" -> "AB C", "AB C" -> "AB  C"); blank text gives "".
std::string SpacePairs(std::string_view text);
// The hex digits of text cut every `width` digits, each piece spaced on a
// line of its own (CR LF and a blank between pieces).
std::string WrapHexText(std::string_view text, int width);
// SpacePairs of every line; each line followed by CR LF and a blank, the last
// (no CR LF) by a blank.
std::string SpaceEachLine(std::string_view text);

// The rendered capture for protocol (a ProtocolNames entry), line width and
// view ("BW" or "FZ"); the command is a simulation record's command text and
// its length in characters. A protocol without a rule gives "".
std::string RenderCaptureText(std::string_view capture, std::string_view protocol, int width,
                              std::string_view view, std::string_view command, int commandLength,
                              const RenderProgress& progress = {});

enum class MarkerColour { Red, Blue, Fuchsia };

struct MarkerSpan {
    TextSpan span; // byte positions of the rendered text, from 0
    MarkerColour colour = MarkerColour::Red;
    bool operator==(const MarkerSpan&) const = default;
};

// The frame markers of a rendered capture, in the order they are coloured.
// Protocols without a rule give none. Every rule ends by setting the bar to
// 100 and closing the progress window.
std::vector<MarkerSpan> HighlightFrameMarkers(std::string_view protocol, std::string_view text,
                                              const RenderProgress& progress = {});

} // namespace qv::tc
