/*
 * Turns a jitter frequency and amplitude into a table of phase steps and writes it to the
 * generator registers. BuildJitterTable chooses the bit periods per entry, the count of whole
 * jitter periods that best fits 1024 entries, and the steps of the sampled sine. Apply, which both
 * Set methods call, switches the output through 0x807 and writes the divider, length and table to
 * 0x806, 0x804/0x805 and 0x803. The clamps only lower a stored value and write nothing.
 */
#include "CJitterGenerator.h"

#include "CBoardControl.h"
#include "hw_instances.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {

// SetAmplitude needs a value strictly above this, so exactly 0.00001 UI counts as off.
constexpr double kOnThreshold = 0.00001;
constexpr int kMaxLength = 1024;

struct Band {
    double low;
    double high;
    double limit;
};

// Amplitude limits by frequency band, Hz -> UI.
constexpr Band kAmplitudeA[] = {
    {200, 400, 100}, {400, 1000, 50},  {1000, 2000, 30},  {2000, 4000, 15},  {4000, 6000, 10},
    {6000, 8000, 7}, {8000, 10000, 5}, {10000, 20000, 2}, {20000, 40000, 1}, {40000, 100000, 0.6},
};
constexpr Band kAmplitudeB[] = {
    {200, 400, 100}, {400, 700, 50},  {700, 900, 30},  {900, 1000, 20},  {1000, 2000, 10},
    {2000, 4000, 5}, {4000, 6000, 3}, {6000, 8000, 2}, {8000, 10000, 1}, {10000, 100000, 0.4},
};
// Frequency limits by amplitude band, UI -> Hz, from the largest amplitudes down.
constexpr Band kFrequencyA[] = {
    {100, 200, 200}, {50, 100, 400}, {30, 50, 1000}, {15, 30, 2000},  {10, 15, 4000},   {7, 10, 6000},
    {5, 7, 8000},    {2, 5, 10000},  {1, 2, 20000},  {0.6, 1, 40000}, {0, 0.6, 100000},
};
constexpr Band kFrequencyB[] = {
    {100, 200, 200}, {50, 100, 400}, {30, 50, 700}, {20, 30, 900},   {10, 20, 1000},   {5, 10, 2000},
    {3, 5, 4000},    {2, 3, 6000},   {1, 2, 8000},  {0.4, 1, 10000}, {0, 0.4, 100000},
};

// Cuts the deciding value toward zero to three decimals (400.0009 becomes 400) and finds the band
// with low < value <= high. It lowers the partner to that band's limit only when the partner lies
// above it, and then returns 0; in every other case it returns 1. Example: 5000 Hz on kAmplitudeA
// lands in 4000-6000, so a stored 12 UI becomes 10.
template <std::size_t Size> int clamp(const Band (&bands)[Size], double deciding, double& partner)
{
    const double value = static_cast<double>(static_cast<long long>(deciding * 1000)) / 1000;
    for (const Band& b : bands) {
        if (b.low < value && value <= b.high && partner > b.limit) {
            partner = b.limit;
            return 0;
        }
    }
    return 1;
}

int toInt(double x)
{
    return static_cast<int>(x); // toward zero
}

} // namespace

JitterTable BuildJitterTable(double f, double a)
{
    JitterTable t;
    // 1999.99 / f is truncated and then 1 is added: 2000 Hz gives 0 + 1 = 1, 1999 Hz gives 2, and
    // 20 Hz gives 99 + 1 = 100.
    t.divider = toInt(1999.99 / f) + 1;
    const double n = t.divider;
    t.entries = (CJitterGenerator::kLineRate / f) / n;
    const double w = t.entries;
    const int count = toInt(1024 / w);
    // The most negative residual fits the most whole periods without running long.
    t.periods = 1;
    double best = 0;
    for (int k = 1; k <= count; ++k) {
        // For w = 20.48, k = 25 fits exactly (r = 0), but k = 24 gives 491.52 against 492 (r =
        // -0.48). The strict < keeps the smaller k when two residuals tie.
        const double r = w * k - toInt(w * k + 0.5);
        if (k == 1 || r < best) {
            best = r;
            t.periods = k;
        }
    }
    t.length = std::min(toInt(w * t.periods + 0.5), kMaxLength);
    const int length = std::max(t.length, 1);
    t.length = length;
    t.generated = (CJitterGenerator::kLineRate * t.periods / n) / length;

    const double omega = 2 * std::numbers::pi * t.generated;
    double carry = 0;
    long long sum = 0;
    for (int i = 0; i < length; ++i) {
        const double t1 = i / CJitterGenerator::kLineRate * n;
        const double t2 = (i + 1) / CJitterGenerator::kLineRate * n;
        // Adds the sine's change over the entry, in 1/96 UI with a/2 as the peak, plus the
        // fraction truncated from the previous step, so the truncations do not pile up.
        const double step = CJitterGenerator::kNoJitterStep +
                            (a / 2 * std::sin(omega * t2) * 96 - a / 2 * std::sin(omega * t1) * 96) + carry;
        t.steps[i] = toInt(step);
        carry = step - t.steps[i];
        sum += t.steps[i] - CJitterGenerator::kNoJitterStep;
    }
    // The phase has to return to its start at the end of each pass.
    const int correction = sum < 1 ? 1 : -1;
    for (long long j = 0; j < std::llabs(sum); ++j) {
        const long long at = j % 2 == 0 ? j : length - 1 - j;
        if (at >= 0 && at < length)
            t.steps[at] += correction;
    }
    return t;
}

CJitterGenerator& CJitterGenerator::GetInstance()
{
    return HwInstance<CJitterGenerator>::get(
        [] { return std::unique_ptr<CJitterGenerator>(new CJitterGenerator()); });
}

void CJitterGenerator::SetFrequency(double f)
{
    frequency_ = f;
    Apply();
}

void CJitterGenerator::SetAmplitude(double a)
{
    amplitude_ = a;
    on_ = a > kOnThreshold ? 1 : 0;
    Apply();
}

void CJitterGenerator::SwitchOff()
{
    CBoardControl::GetInstance().Set807Bit1(0);
}

void CJitterGenerator::Apply()
{
    CBoardControl& board = CBoardControl::GetInstance();
    // No table has a frequency of 0 (a stored row may hold one).
    if (on_ == 0 || !(frequency_ > 0)) {
        board.Set807Bit1(0);
        return;
    }
    board.Set807Bit1(1);
    board.Set807Bit0(1);
    board.Set807Bit0(0);
    const JitterTable t = BuildJitterTable(frequency_, amplitude_);
    length_ = t.length;
    divider_ = t.divider;
    table_ = t.steps;
    // A divider of 1 is written as 0. Length - 1 goes out as its low byte to 0x804 and its high
    // byte to 0x805, and each step goes to 0x803 as its low 8 bits.
    board.Write806(static_cast<std::uint8_t>(divider_ == 1 ? 0 : divider_));
    board.Write804(static_cast<std::uint8_t>((length_ - 1) % 256));
    board.Write805(static_cast<std::uint8_t>((length_ - 1) / 256));
    for (int i = 0; i < length_; ++i)
        board.Write803(static_cast<std::uint8_t>(table_[i]));
}

int CJitterGenerator::ClampAmplitudeMaskA(double f)
{
    return clamp(kAmplitudeA, f, amplitude_);
}

int CJitterGenerator::ClampAmplitudeMaskB(double f)
{
    return clamp(kAmplitudeB, f, amplitude_);
}

int CJitterGenerator::ClampFrequencyMaskA(double a)
{
    return clamp(kFrequencyA, a, frequency_);
}

int CJitterGenerator::ClampFrequencyMaskB(double a)
{
    return clamp(kFrequencyB, a, frequency_);
}
