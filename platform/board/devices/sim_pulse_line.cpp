/*
 * Draws one capture of an alternating-mark line. Every sample starts at the baseline, and each
 * mark whose start falls inside the window gets a four-step rise, a flat top whose first sample
 * can overshoot, and a three-step fall. Seeded noise is then added and each sample is clamped to a
 * byte. The noise seed is the line's seed plus the capture number, so the same capture repeats
 * exactly while consecutive captures differ.
 */
#include "sim_pulse_line.h"

#include <algorithm>
#include <random>

namespace qv::sim {

namespace {
constexpr int kBaseline = 128;
constexpr int kRiseSteps = 4;
// All-ones AMI: one mark each 488 ns, alternating.
constexpr double kMarkSpacing = 48.828125;
} // namespace

std::array<std::uint8_t, kPulseSamples> pulseLineSamples(const PulseLine& line, std::uint32_t capture)
{
    std::array<int, kPulseSamples> level{};
    level.fill(kBaseline);
    if (line.signal) {
        const int full = line.ohm120 ? 82 : 65;
        for (int mark = 0;; ++mark) {
            // The start is truncated, so the spacing alternates between 48 and 49 samples: with
            // phase 20, the marks start at 20, 68 and 117.
            const int start = line.phase + static_cast<int>(mark * kMarkSpacing);
            if (start >= kPulseSamples)
                break;
            const bool positive = mark % 2 == 0;
            if ((positive && line.positiveMissing) || (!positive && line.negativeMissing))
                continue;
            const int height = full * (positive ? line.positivePercent : line.negativePercent) / 100;
            const int sign = positive ? 1 : -1;
            auto put = [&](int at, int value) {
                if (at >= 0 && at < kPulseSamples)
                    level[at] = kBaseline + sign * value;
            };
            for (int j = 1; j <= kRiseSteps; ++j)
                put(start + j, height * j / kRiseSteps);
            for (int j = kRiseSteps + 1; j <= line.width; ++j)
                put(start + j, height);
            // This runs after the flat top so that it overwrites the first top sample.
            put(start + kRiseSteps + 1, height + height * line.overshootPercent / 100);
            for (int j = 1; j < kRiseSteps; ++j)
                put(start + line.width + j, height - height * j / kRiseSteps);
        }
    }
    std::mt19937 random(line.seed + capture);
    std::uniform_int_distribution<int> jitter(-line.noise, line.noise);
    std::array<std::uint8_t, kPulseSamples> out{};
    for (int i = 0; i < kPulseSamples; ++i) {
        const int v = level[i] + (line.noise ? jitter(random) : 0);
        out[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
    return out;
}

} // namespace qv::sim
