// The pulse shape analysis: the template, the alignment, the verdict rules on
// crafted averages, and whole measurements of simulated lines.
#include "CE1Line.h"
#include "CPulseAnalysis.h"
#include "engine_fixture.h"
#include "sim_pulse_line.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Wave = CPulseAnalysis::Wave;

// The templates are given value by value, so any change to UpperMask or LowerMask fails this test.
constexpr Wave kUpper = {139, 141, 143, 145, 147, 148, 150, 152, 154, 156, 158, 159, 161, 163, 165,
                         167, 168, 170, 172, 174, 176, 178, 248, 248, 248, 247, 247, 247, 246, 246,
                         245, 245, 245, 244, 244, 244, 243, 243, 243, 242, 242, 242, 241, 241, 240,
                         240, 240, 239, 239, 239, 239, 239, 239, 240, 240, 240, 241, 241, 242, 242,
                         242, 243, 243, 243, 244, 244, 244, 245, 245, 245, 246, 246, 247, 247, 247,
                         248, 248, 248, 178, 176, 174, 172, 170, 168, 167, 165, 163, 161, 159, 158,
                         156, 154, 152, 150, 148, 147, 145, 143, 141, 139};
constexpr Wave kLower = {118, 118, 118, 117, 117, 117, 116, 116, 115, 115, 115, 114, 114, 114, 113,
                         113, 113, 112, 112, 112, 111, 111, 110, 110, 110, 109, 109, 109, 183, 193,
                         203, 209, 209, 210, 210, 211, 211, 212, 212, 213, 213, 214, 215, 215, 216,
                         216, 217, 217, 218, 218, 218, 218, 217, 217, 216, 216, 215, 215, 214, 213,
                         213, 212, 212, 211, 211, 210, 210, 209, 209, 203, 193, 183, 109, 109, 109,
                         110, 110, 110, 111, 111, 112, 112, 112, 113, 113, 113, 114, 114, 114, 115,
                         115, 115, 116, 116, 117, 117, 117, 118, 118, 118};

// An analysis whose captures come straight from a described line, without
// the board and its 200 ms wait.
class LineAnalysis : public CPulseAnalysis {
  public:
    qv::sim::PulseLine line;
    int captures = 0;

  protected:
    void CaptureSamples() override
    {
        // Each capture asks for the next numbered capture of the simulated line, so successive
        // attempts can differ.
        const auto s = qv::sim::pulseLineSamples(line, static_cast<std::uint32_t>(captures++));
        std::copy(s.begin(), s.end(), Samples().begin());
    }
};

// A mark on a 128 baseline: rising over 2 points from `rise`, `top` high,
// falling over 2 points at `fall`.
Wave mark(int rise, int fall, int top = 228)
{
    Wave w;
    w.fill(128);
    for (int n = rise; n < fall; ++n)
        w[n] = static_cast<std::uint16_t>(top);
    // Both edge points sit halfway: with top 228 they are (128 + 228) / 2 = 178.
    w[rise] = w[fall] = static_cast<std::uint16_t>((128 + top) / 2);
    return w;
}

class PulseAnalysisAlign : public EngineTest {};
class PulseAnalysisBoard : public EngineTest {};
class PulseAnalysisEdges : public EngineTest {};
class PulseAnalysisEvaluate : public EngineTest {};
class PulseAnalysisLevels : public EngineTest {};
class PulseAnalysisMasks : public EngineTest {};
class PulseAnalysisMeasure : public EngineTest {};
class PulseAnalysisScan : public EngineTest {};
class PulseAnalysisSelect : public EngineTest {};

TEST_F(PulseAnalysisMasks, AreTheTemplateAndAllowOnePointOfSlack)
{
    CPulseAnalysis a;
    EXPECT_EQ(a.UpperMask(), kUpper);
    EXPECT_EQ(a.LowerMask(), kLower);

    struct Case {
        int index;
        int offset; // from the mask edge, outward
        bool upper;
        int fits;
    };
    // At points 0, 28, 50 and 99, one count beyond the mask still fits and two counts do not.
    // Point 28 is where the lower template steps from 109 up to 183.
    const Case cases[] = {{50, 1, true, 1}, {50, 2, true, 0}, {50, 1, false, 1}, {50, 2, false, 0},
                          {0, 1, true, 1},  {99, 2, true, 0}, {28, 1, false, 1}, {28, 2, false, 0}};
    for (const Case& c : cases) {
        Wave v = kLower;
        // Each case starts from the lower template, which fits, and moves one point outward past
        // the chosen edge.
        v[c.index] = static_cast<std::uint16_t>(c.upper ? kUpper[c.index] + c.offset : kLower[c.index] - c.offset);
        EXPECT_EQ(a.FitsMask(v), c.fits) << c.index << " " << c.offset << " " << c.upper;
    }
}

TEST_F(PulseAnalysisAlign, TriesOffsetsMinusFourToPlusThree)
{
    for (int needed = 0; needed <= 5; ++needed) {
        CPulseAnalysis a;
        // The lower template with flat edges fits at its own place only.
        Wave v = kLower;
        // Points before 28 and from 72 on become 118, so only the raised body is left to align.
        std::fill(v.begin(), v.begin() + 28, 118);
        std::fill(v.begin() + 72, v.end(), 118);
        a.Working() = v;
        for (int i = 0; i < needed; ++i)
            CPulseAnalysis::ShiftLeft(a.Working());
        // Each ShiftLeft moves the wave one point earlier. AlignToMask(4) recovers up to three
        // shifts, while four or five fail.
        EXPECT_EQ(a.AlignToMask(4), needed <= 3 ? 1 : 0) << needed;
        if (needed <= 3) {
            EXPECT_TRUE(a.FitsMask(a.Working()));
        }
    }
}

TEST_F(PulseAnalysisSelect, RejectsMoreThanTenNoisyBaselinePoints)
{
    const std::pair<int, int> cases[] = {{10, 1}, {11, 0}};
    for (const auto& [noisy, selected] : cases) {
        CPulseAnalysis a;
        a.SetPolarity(1);
        a.SetCaptureCounts(0x11);
        Wave w = mark(24, 74);
        // Off by 16 where the template leaves room for it.
        for (int i = 0; i < noisy; ++i)
            w[i % 2 ? 94 - i / 2 : 5 + i / 2] = 144;
        a.AveragePositive() = w;
        EXPECT_EQ(a.SelectWaveform(), selected) << noisy;
        // A selected waveform gives verdict 1 and a rejected one gives 3. With polarity 0 and
        // nothing captured, the verdict is 2.
        EXPECT_EQ(a.GetMaskResult(), selected ? 1 : 3) << noisy;
    }
    CPulseAnalysis none;
    none.SetPolarity(0);
    none.SetCaptureCounts(0x10);
    EXPECT_EQ(none.SelectWaveform(), 0);
    EXPECT_EQ(none.GetMaskResult(), 2);
}

TEST_F(PulseAnalysisEdges, SlowRiseReadsSeventy)
{
    CPulseAnalysis a;
    Wave slow;
    slow.fill(128);
    for (int n = 10; n < 100; ++n)
        slow[n] = static_cast<std::uint16_t>(n < 40 ? 128 + (n - 10) * 100 / 30 : 228);
    a.Working() = slow;
    EXPECT_EQ(a.RiseTime(), 70);
    a.Working() = mark(24, 74);
    EXPECT_GT(a.RiseTime(), 0);
    EXPECT_LE(a.RiseTime(), 10);
}

// Verdicts of a final evaluation on crafted averages, judged positive.
TEST_F(PulseAnalysisEvaluate, RatiosAreJudgedInFullAndStoredSaturated)
{
    struct Case {
        const char* what;
        Wave positive;
        Wave negative;
        int verdict;
        int widthRatio;
    };
    Wave flat;
    flat.fill(128);
    // 245 against 75 ns is a width ratio of 245 / 75 ≈ 327 percent. It is judged in full and fails
    // with 6, but is stored saturated at 255. With no negative width the stored ratio is 0 and the
    // verdict is still 6.
    const Case cases[] = {
        {"equal marks", mark(24, 74), mark(24, 74), 1, 100},
        {"245 ns against 75 ns", mark(24, 74), mark(40, 55), 6, 255},
        {"no negative width", mark(24, 74), flat, 6, 0},
    };
    for (const Case& c : cases) {
        CPulseAnalysis a;
        a.SetPolarity(1);
        a.SetCaptureCounts(0x11);
        a.AveragePositive() = c.positive;
        a.AverageNegative() = c.negative;
        a.Working() = c.positive;
        a.Evaluate(true);
        EXPECT_EQ(a.GetMaskResult(), c.verdict) << c.what;
        EXPECT_EQ(a.GetWidthRatio(), c.widthRatio) << c.what;
    }
    // The crafted widths themselves.
    CPulseAnalysis a;
    a.AveragePositive() = mark(24, 74);
    a.AverageNegative() = mark(40, 55);
    // Spans of 50 and 15 points at half height read 245 and 75 ns.
    EXPECT_EQ(a.PulseWidth(1), 245);
    EXPECT_EQ(a.PulseWidth(0), 75);
}

TEST_F(PulseAnalysisEvaluate, ZeroCentreSampleGivesNoRatioAndNoPass)
{
    CPulseAnalysis a;
    a.SetPolarity(1);
    a.SetCaptureCounts(0x11);
    a.AveragePositive() = mark(24, 74);
    Wave negative = mark(24, 74);
    // A zero at the centre point 49 of the negative average leaves no amplitude ratio. Evaluate
    // then returns 0 and the verdict is 7.
    negative[49] = 0;
    a.AverageNegative() = negative;
    a.Working() = a.AveragePositive();
    EXPECT_EQ(a.Evaluate(true), 0);
    EXPECT_EQ(a.GetAmplitudeRatio(), 0);
    EXPECT_EQ(a.GetMaskResult(), 7);
}

TEST_F(PulseAnalysisScan, WideTriggerBeforeTheCaptureIsSkipped)
{
    CPulseAnalysis a;
    auto& s = a.Samples();
    std::fill(s.begin(), s.end(), 128);
    // A step at 15 whose trailing edge lies only 10 samples later: the mark
    // would start 5 samples before the capture.
    std::fill(s.begin() + 16, s.begin() + 25, 200);
    // A proper mark further on.
    const auto line = qv::sim::pulseLineSamples({.positiveMissing = false, .negativeMissing = true, .phase = 300}, 0);
    // Samples 300..359 of a simulated line with phase 300 place one whole positive mark at the
    // same spot.
    std::copy(line.begin() + 300, line.begin() + 360, s.begin() + 300);
    a.SetPass(2);
    // Only the later mark is averaged: point 0 of the average stays at the 128 baseline and its
    // middle is above 200.
    a.ScanPositiveWide(153);
    EXPECT_EQ(a.GetCaptureCounts(), 0x10);
    EXPECT_EQ(a.AveragePositive()[0], 128);
    EXPECT_GT(a.AveragePositive()[50], 200);
}

TEST_F(PulseAnalysisMeasure, CleanMarksPassOnTheFirstAttempt)
{
    for (int polarity : {1, 0}) {
        LineAnalysis a;
        a.SetPolarity(static_cast<std::uint8_t>(polarity));
        // A clean line passes on the first attempt under both polarities.
        a.Measure();
        EXPECT_EQ(a.GetMaskResult(), 1) << polarity;
        EXPECT_EQ(a.GetAttempts(), 1);
        // The half-sample points round down, which widens an inverted mark a little.
        EXPECT_NEAR(a.GetWidthRatio(), 100, 5);
        EXPECT_NEAR(a.GetAmplitudeRatio(), 100, 2);
        EXPECT_NEAR(a.GetPulseVp(), 237, 3);
        EXPECT_NEAR(a.GetWidthPulse(), 244, 6);
        EXPECT_NEAR(a.GetPulseDb(), 0.0, 0.2);
    }
}

TEST_F(PulseAnalysisMeasure, FailuresGiveTheirVerdicts)
{
    struct Case {
        const char* what;
        qv::sim::PulseLine line;
        int verdict;
    };
    const Case cases[] = {
        {"flat line", {.signal = false}, 2},
        {"no negative marks", {.negativeMissing = true}, 2},
        {"low negative marks", {.negativePercent = 85}, 7},
    };
    for (const Case& c : cases) {
        LineAnalysis a;
        a.line = c.line;
        a.SetPolarity(1);
        a.Measure();
        EXPECT_EQ(a.GetMaskResult(), c.verdict) << c.what;
        if (!c.line.signal) {
            std::uint16_t wave[100];
            a.GetWaveform(wave);
            EXPECT_TRUE(std::all_of(wave, wave + 100, [](std::uint16_t v) { return v == 0; })) << c.what;
            // A flat line uses all thirty attempts and leaves every waveform point at zero.
            EXPECT_EQ(a.GetAttempts(), 30) << c.what;
        }
    }
}

TEST_F(PulseAnalysisBoard, CapturesThroughTheFpgaAndScalesByTheLine)
{
    CPulseAnalysis a;
    a.SetPolarity(1);
    a.Measure();
    EXPECT_EQ(board().pulseCaptures(), 1);
    EXPECT_EQ(a.GetMaskResult(), 1);
    EXPECT_NEAR(a.GetPulseVp(), 237, 3);

    // Balanced monitor: 120 ohm marks, 3.00 V for a full mark.
    CE1Line::GetLineA().SetTerminationValue(2);
    CE1Line::GetLineA().SetLineCodeValue(1);
    board().setPulseLine({.ohm120 = true});
    a.Measure();
    EXPECT_EQ(a.GetMaskResult(), 1);
    EXPECT_EQ(a.GetPulseVp(), CPulseAnalysis::Amplitude(a.Working()) * 3);
    EXPECT_NEAR(a.GetPulseVp(), 300, 4);

    std::uint16_t positive = 1, negative = 1, factor = 0;
    board().setPulseLine({.ohm120 = true, .negativePercent = 50});
    a.MeasureLevels(positive, negative, factor);
    // At 120 ohm the factor is 300, and negative marks at half height read about 150.
    EXPECT_EQ(factor, 300);
    EXPECT_NEAR(positive, 300, 4);
    EXPECT_NEAR(negative, 150, 4);
}

TEST_F(PulseAnalysisLevels, APeakOf384ReadsZero)
{
    // 384 is what Amplitude 128 gives at 120 ohm; noisy marks reach it now and then.
    int seen = 0;
    // Seeds are tried until one noisy capture reaches 384, at most 399 of them, and the loop stops
    // at the first hit.
    for (std::uint32_t seed = 1; seed < 400 && seen == 0; ++seed) {
        LineAnalysis a;
        a.line = {.ohm120 = true, .positivePercent = 128, .noise = 2, .seed = seed};
        CE1Line::GetLineA().SetTerminationValue(1);
        std::uint16_t positive = 0, negative = 0, factor = 0;
        a.MeasureLevels(positive, negative, factor);
        // 128 × 300 / 100 = 384, and a peak of exactly that reads 0.
        if (CPulseAnalysis::Amplitude(a.AveragePositive()) * 300 / 100 == 384) {
            EXPECT_EQ(positive, 0);
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

} // namespace
