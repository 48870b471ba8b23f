#pragma once
// What the FPGA's pulse capture sees on E1 line A: 2048 samples, 10 ns apart,
// of an all-ones AMI line. The baseline sits near 128; a mark rises in four
// steps, stays flat and falls again `width` samples after its rise; negative
// marks are the mirror image. No step lands on half the mark, where the
// rounding of the two polarities would part their widths. A full mark is 65
// counts above the baseline on a 75 ohm interface and 82 on a 120 ohm one.
#include <array>
#include <cstdint>

namespace qv::sim {

inline constexpr int kPulseSamples = 2048;
inline constexpr std::uint32_t kPulseCaptureControl = 0x906; // bit 2 arm, bit 7 capture
inline constexpr std::uint32_t kPulseCaptureData = 0x907;

struct PulseLine {
    bool ohm120 = false;
    int positivePercent = 100; // mark amplitude, percent of nominal
    int negativePercent = 100;
    int width = 25;            // samples from the start of the rise to the start of the fall
    int overshootPercent = 0;  // extra on the first top sample
    int noise = 0;             // each sample moves by up to this many counts either way
    bool positiveMissing = false;
    bool negativeMissing = false;
    int phase = 20;            // sample of the first rise
    bool signal = true;        // false: a flat line
    std::uint32_t seed = 1;
};

std::array<std::uint8_t, kPulseSamples> pulseLineSamples(const PulseLine& line, std::uint32_t capture);

} // namespace qv::sim
