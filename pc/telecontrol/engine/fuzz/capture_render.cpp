// A capture through the rendering, the marker search and the count of its
// verdict lines. Input: byte 0 picks
// the protocol (the 17 names and one without a rule), byte 1 the view ("BW" or
// "FZ"), byte 2 a width the windows use, byte 3 the command length n and the
// next n bytes the command; the rest is the capture.
//
// Every line of a rendered text begins with a blank (the unframed rule's
// first line excepted when it is never cut, and captures holding line breaks
// of their own), and every marker span lies inside the text. A rule that loops runs into the per-input
// time-out.
#include "fuzz_support.h"

#include "capture_render.h"
#include "capture_statistics.h"
#include "tc_texts.h"

#include <array>
#include <string>

using namespace qv::tc;
using qvfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::Input in(data, size);
    const std::size_t pick = in.u8() % (ProtocolNames.size() + 1);
    const std::string protocol = pick < ProtocolNames.size() ? std::string(ProtocolNames[pick]) : "TEST";
    const std::string view = in.u8() % 2 ? "FZ" : "BW";
    static constexpr std::array<int, 7> widths = {44, 63, 50, 80, 56, 54, 84};
    const int width = widths[in.u8() % widths.size()];
    const int length = in.u8();
    const QByteArray commandBytes = in.take(static_cast<std::size_t>(length));
    const std::string command(commandBytes.constData(), static_cast<std::size_t>(commandBytes.size()));
    const QByteArray rest = in.rest();
    const std::string capture(rest.constData(), static_cast<std::size_t>(rest.size()));

    int closed = 0;
    const RenderProgress progress{
        [](int p) { require(p >= 0 && p <= 100, "the bar stays between 0 and 100"); },
        [&closed] { ++closed; }};
    const std::string text = RenderCaptureText(capture, protocol, width, view, command, length, progress);
    const bool unframed = IsProtocol(protocol, ProtoNone);
    require(closed == (unframed ? 1 : 0), "only the unframed rule closes the progress window");
    // A capture is hex text; line breaks of its own may pass into the text as
    // they came (a pair "\r\n" closed up at the end), so they are left out.
    const bool noBreaks = capture.find_first_of("\r\n") == std::string::npos &&
                          command.find_first_of("\r\n") == std::string::npos;
    for (std::size_t at = 0; noBreaks && (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        require(at + 2 < text.size() && text[at + 2] == ' ', "every line begins with a blank");
    require(text.empty() || text[0] == ' ' || unframed, "the first line begins with a blank");
    require(text.empty() || text.ends_with("\r\n "), "the text ends with CR LF and a blank");

    for (const MarkerSpan& m : HighlightFrameMarkers(protocol, text, progress)) {
        require(m.span.start >= 0 && m.span.length > 0 &&
                    m.span.start + m.span.length <= static_cast<int>(text.size()),
                "every span lies inside the text");
    }
    // Counted over the text and the capture itself (a record's text as it came).
    for (const std::string* counted : {&text, &capture}) {
        const CaptureVerdictCount count = CountCaptureVerdicts(*counted);
        require(count.total() >= 0 && std::size_t(count.total()) <= counted->size(), "at most one count per byte");
    }
    return 0;
}
