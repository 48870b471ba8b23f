// Counting a rendered capture's verdict lines as the monitoring windows
// recount a live-console record.
#include "capture_render.h"
#include "capture_statistics.h"
#include "tc_texts.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv::tc;

namespace {

std::string repeat(std::string_view line, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += " 10 7B 01 7C 16  \r\n " + std::string(line) + "\r\n";
    return out;
}

} // namespace

TEST(CaptureStatistics, CountsEachVerdictAndEveryShortAcknowledgement)
{
    const std::string correct(VerdictTexts[VerdictCorrect]);
    const std::string error(VerdictTexts[VerdictError]);
    const std::string invalid(VerdictTexts[VerdictInvalid]);
    const std::string ack(VerdictTexts[VerdictShortAck]);
    struct Case {
        const char* what;
        std::string text;
        CaptureVerdictCount expected;
    };
    const Case cases[] = {
        {"mixed",
         repeat(correct, 10) + repeat(error, 2) + repeat(invalid, 1) + repeat(ack, 3),
         {10, 2, 1, 3}},
        {"spaced (DNP simulation)",
         repeat(SpacePairs(correct), 2) + repeat(SpacePairs(error), 1),
         {2, 1, 0, 0}},
        // A verdict prefix with no verdict after it counts nothing.
        {"bare prefix", repeat(VerdictTexts[VerdictPrefix], 2) + repeat(correct, 1), {1, 0, 0, 0}},
        {"nothing", " 10 7B 01 7C 16\r\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountCaptureVerdicts(c.text), c.expected) << c.what;
    EXPECT_EQ(CountCaptureVerdicts(cases[0].text).total(), 16);
}

TEST(CaptureStatistics, CountsTheVerdictsOfARenderedCapture)
{
    // Two correct fixed frames, one with a wrong sum, one short acknowledgement.
    const std::string capture = "107B017C16E5107B017D16107B017C16";
    const std::string rendered =
        RenderCaptureText(capture, ProtocolNames[ProtoEastChina101], 50, "BW", {}, 0);
    EXPECT_EQ(CountCaptureVerdicts(rendered), (CaptureVerdictCount{2, 1, 0, 1}));
}
