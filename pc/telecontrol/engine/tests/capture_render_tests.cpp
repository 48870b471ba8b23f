// Rendering captures as the detail windows show them and the frame markers
// coloured over the result: golden texts per protocol, written out by hand.
#include "capture_render.h"
#include "tc_test_texts.h"
#include "tc_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace qv::tc;

namespace {

const std::string kCdtFrame = "EB90EB90EB90"
                              "71610201028D"
                              "00010203041C0105060708FD";
const std::string kFixed = "107B017C16";
const std::string kVariable = "680909680801640106010000148916";

std::string name(ProtocolIndex index)
{
    return std::string(ProtocolNames[index]);
}

QString render(const std::string& capture, const std::string& protocol, int width, const std::string& view = "BW",
               const std::string& command = {})
{
    return unicodeOf(RenderCaptureText(capture, protocol, width, view, command, static_cast<int>(command.size())));
}

} // namespace

TEST(CaptureRender, Probe)
{
    const std::pair<std::string, std::string> cases[] = {
        {"CDT", "0102" + kCdtFrame + kCdtFrame},
        {"CDT", kCdtFrame + kCdtFrame + "AB"},
        {name(ProtoNone), std::string(140, 'A')},
        {"IEC101", kVariable},
        {name(ProtoEastChina101), kFixed + "E5" + kVariable},
        {"IEC102", "AABBCC"},
        {"DNP", "05640BC401000004F45CC0C1013C020652C3"},
        {"SC1801", "EB90EB90EB900102000100AABBEF"},
        {"IEC103", "680200000068AABB680000000068CC"},
    };
    for (const auto& [p, c] : cases) {
        for (const char* view : {"BW", "FZ"}) {
            const std::string r = RenderCaptureText(c, p, 44, view, "", 0);
            std::printf("== %s %s\n[%s]\n", p.c_str(), view, unicodeOf(r).toUtf8().constData());
            for (const MarkerSpan& s : HighlightFrameMarkers(p, r))
                std::printf("  span %d %d %d '%s'\n", s.span.start, s.span.length, int(s.colour),
                            r.substr(s.span.start, s.span.length).c_str());
        }
    }
}
