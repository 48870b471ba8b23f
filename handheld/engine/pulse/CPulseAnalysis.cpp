/*
 * Finds one positive and one negative mark in a 2048-sample FPGA capture of line A and rescales
 * each to 100 points around 128. It then judges the chosen polarity against upper and lower masks
 * built from fixed outlines. Measure repeats capture, narrow scan, shape check and mask fit for up
 * to 30 attempts, relaxing the edge test every ten attempts. It then falls back to a wide scan of
 * the last capture before Evaluate(true) fills the stored results. MeasureLevels takes one capture
 * and returns only the two peak voltages. The busy_ mutex keeps the two apart because both write
 * the same sample and wave buffers.
 */
#include "CPulseAnalysis.h"

#include "CBoardControl.h"
#include "CE1Line.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "clock.h"
#include "db_bracket.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

// A narrow scan reads back to i−12. Counting the trailing-edge search and the 50 samples taken,
// any scan reads at most 44 past i, so i = 1997 reaches index 2041 of the 2048-sample buffer.
constexpr int kScanFirst = 15;
constexpr int kScanLast = 1997;
constexpr int kMarkOffset = 13;  // mark start before the triggering step
constexpr int kTrailDistance = 25; // samples from the rise to the trailing edge
constexpr auto kCaptureWait = std::chrono::milliseconds(200);
// MeasureLevels reports a peak equal to this value as 0.
constexpr std::uint16_t kPeakMissing = 384; // what a capture without marks yields at 120 ohm

struct OutlinePoint {
    float t;
    float code;
};
// Each outline lists (t, code) corners over t from 0 to 100. buildOutline turns code c into mask
// value 108 + c, so code 20 lies on the 128 zero line and code 120 at the +100 nominal mark.
constexpr OutlinePoint kUpperOutline[] = {{0, 30},   {22, 70},  {22, 140}, {50, 130},
                                           {78, 140}, {78, 70},  {100, 30}};
constexpr OutlinePoint kLowerOutline[] = {{0, 10},   {28, 0},   {28, 70},  {31, 100}, {50, 110},
                                           {69, 100}, {72, 70},  {72, 0},   {100, 10}};

template <std::size_t N>
void buildOutline(const OutlinePoint (&outline)[N], CPulseAnalysis::Wave& mask)
{
    // Each point is sampled at its centre, t = n + 0.5, and takes the first segment that spans t.
    // Vertical segments are skipped, so the point just past a jump takes the next segment.
    // Example: upper point 10, t = 10.5 on (0,30)–(22,70), gives 30 + 40·10.5/22 = 49.09, rounded
    // up to 50, so the mask value is 158.
    for (int n = 0; n < 100; ++n) {
        const float t = static_cast<float>(n) + 0.5f;
        for (std::size_t s = 0; s + 1 < N; ++s) {
            const OutlinePoint a = outline[s];
            const OutlinePoint b = outline[s + 1];
            if (b.t <= a.t || t < a.t || t > b.t)
                continue;
            const float code = a.code + (b.code - a.code) * (t - a.t) / (b.t - a.t);
            mask[n] = static_cast<std::uint16_t>(108 + static_cast<int>(std::ceil(code)));
            break;
        }
    }
}

// Tested on the raw sample where a run of steps begins: a run may start only from a sample within
// 16 of 128.
bool inBaselineBand(int x)
{
    return x >= 112 && x <= 144;
}

} // namespace

CPulseAnalysis& CPulseAnalysis::GetInstance()
{
    static CPulseAnalysis instance;
    return instance;
}

CPulseAnalysis::CPulseAnalysis()
{
    BuildMasks();
}

void CPulseAnalysis::BuildMasks()
{
    buildOutline(kUpperOutline, upper_);
    buildOutline(kLowerOutline, lower_);
}

void CPulseAnalysis::GetWaveform(std::uint16_t* destination) const
{
    std::copy(waveform_.begin(), waveform_.end(), destination);
}

void CPulseAnalysis::ClearCaptures()
{
    counts_ = 0;
    p_.fill(0);
    n_.fill(0);
    w_.fill(0);
    avgP_.fill(0);
    avgN_.fill(0);
    waveform_.fill(0);
}

void CPulseAnalysis::Reset()
{
    waveform_.fill(0);
    widthRatio_ = 0;
    amplitudeRatio_ = 0;
    maskResult_ = 0;
    pulseVp_ = 0;
    pulseDb_ = 0;
    widthNegative_ = widthPulse_ = risingEdge_ = fallingEdge_ = overShoot_ = underShoot_ = 0;
    BuildMasks();
}

// The register writes run in this fixed order, with the 200 ms wait while bit 7 is set. The sample
// buffer is then filled by 2048 consecutive reads of the same register. The method is virtual, so
// a subclass can supply the samples instead.
void CPulseAnalysis::CaptureSamples()
{
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set906Bit2(1);
    board.Set906Bit2(0);
    board.Set906Bit7(1);
    qv::clock().sleepFor(kCaptureWait);
    board.Set906Bit7(0);
    for (auto& s : samples_)
        s = board.Read907();
}

void CPulseAnalysis::ReadImpedance()
{
    const CE1Line& line = CE1Line::GetLineA();
    const std::uint8_t termination = line.GetTermination();
    // With termination 2 the line-code byte decides the impedance. At 120 ohm k, f and d are 121,
    // 300 and 600; at 75 ohm they are 153, 237 and 474. f turns an amplitude into hundredths of a
    // volt, and d is twice f, so two nominal peaks give 0 dB.
    const bool ohm120 = termination == 1 || (termination == 2 && line.GetLineCodeByte() != 0);
    if (ohm120)
        SetScale(121, 300, 600.0);
    else
        SetScale(153, 237, 474.0);
}

// Returns the first m in [centre − halfWindow, centre + halfWindow − 1] where 3 − pass consecutive
// differences, starting at sample m−1, each move at least 4 in the edge's direction. Pass 0 needs
// three such steps; pass 2 needs only one.
bool CPulseAnalysis::FindEdge(Edge edge, int centre, int halfWindow, int pass, int& found) const
{
    const auto& s = samples_;
    auto step = [&](int a) {
        const int d = static_cast<int>(s[a]) - static_cast<int>(s[a + 1]);
        return edge == Edge::Falling ? d >= 4 : -d >= 4;
    };
    const int steps = 3 - pass;
    for (int m = centre - halfWindow; m <= centre + halfWindow - 1; ++m) {
        bool ok = true;
        for (int j = 0; j < steps && ok; ++j)
            ok = step(m - 1 + j);
        if (ok) {
            found = m;
            return true;
        }
    }
    return false;
}

void CPulseAnalysis::Scan(bool positive, bool wide, int k)
{
    const auto& s = samples_;
    // Differences taken in the direction of the mark.
    auto rise = [&](int later, int earlier) {
        const int d = static_cast<int>(s[later]) - static_cast<int>(s[earlier]);
        return positive ? d : -d;
    };
    const int needed = 3 - pass_;
    const int halfWindow = wide ? 15 : 5;
    int counter = 0;
    // A mark is accepted at the first i that completes a run of `needed` consecutive positions.
    // Each position must rise at least 4 toward the mark and have a matching trailing edge about
    // 25 samples later, and the run must start in the baseline band. Only the first mark found is
    // kept.
    for (int i = kScanFirst; i <= kScanLast; ++i) {
        int e = 0;
        const bool stepped = rise(i + 1, i) >= 4 &&
                             FindEdge(positive ? Edge::Falling : Edge::Rising, i + kTrailDistance,
                                      halfWindow, pass_, e);
        if (!stepped)
            counter = 0;
        else if (counter == 0)
            counter = inBaselineBand(s[i]) ? 1 : 0;
        else
            ++counter;
        // From pass 1 on, a narrow scan needs fewer steps, so it also requires the rise across
        // wider spans around i to exceed 6; otherwise the run restarts.
        if (!wide && pass_ >= 1 && counter >= needed) {
            if (!(rise(i + 1, i - 5) > 6 && rise(i + 3, i - 6) > 6 && rise(i + 5, i - 5) > 6))
                counter = 0;
        }
        if (counter < needed)
            continue;
        int at = i;
        // A wide scan recentres the mark on the trailing edge it found, moving `at` by half of e's
        // distance from i + 25. Example: e = i + 31 gives at = i + 3, and e = i + 20 gives at = i
        // − 2.
        if (wide) {
            (positive ? positiveEdge_ : negativeEdge_) = static_cast<std::uint16_t>(e);
            if (e > i + kTrailDistance)
                at = i + (e - i - kTrailDistance) / 2;
            else
                at = i - (i + kTrailDistance - e) / 2;
        }
        const int start = at - kMarkOffset;
        if (start < 0) {
            // A mark cut off by the start of the capture: nothing before S[0] is read.
            counter = 0;
            continue;
        }
        // The baseline b is the mean of the ten samples from start+1, taken before the mark.
        int sum = 0;
        for (int j = 1; j <= 10; ++j)
            sum += s[start + j];
        const int b = sum / 10;
        // norm maps a deviation v from b, signed toward the mark, to about 128 + v·k/100. With k =
        // 153 the offset is 128 − 195 = −67, so v = 60 gives (188·153)/100 − 67 = 220.
        const int offset = 128 - (128 * k) / 100;
        auto norm = [&](int x) {
            const int v = positive ? x - b : b - x;
            return static_cast<std::uint16_t>(((v + 128) * k) / 100 + offset);
        };
        Wave& capture = positive ? p_ : n_;
        // Fifty samples become 100 points. Odd points are samples, even points are the mean of a
        // sample and the next one, and the two end points copy their neighbours.
        for (int j = 1; j <= 49; ++j) {
            capture[2 * j - 1] = norm(s[start + j]);
            capture[2 * j] = norm((s[start + j] + s[start + j + 1]) / 2);
        }
        capture[0] = capture[1];
        capture[99] = capture[98];
        counts_ |= positive ? 0x10 : 0x01;
        break;
    }
    // The capture flags are nibbles of counts_: 0x10 for positive and 0x01 for negative. The
    // average is refreshed from the capture buffer whenever this polarity's flag is set.
    const bool captured = (counts_ & (positive ? 0xF0 : 0x0F)) != 0;
    if (!captured)
        return;
    Wave& average = positive ? avgP_ : avgN_;
    average = positive ? p_ : n_;
    // In a narrow scan, a point above 255 clears all of counts_, which also drops the other
    // polarity's flag, so Measure counts the attempt as failed.
    if (!wide && std::any_of(average.begin(), average.end(), [](std::uint16_t v) { return v > 255; }))
        counts_ = 0;
}

void CPulseAnalysis::ScanPositive(int k)
{
    Scan(true, false, k);
}
void CPulseAnalysis::ScanNegative(int k)
{
    Scan(false, false, k);
}
void CPulseAnalysis::ScanPositiveWide(int k)
{
    Scan(true, true, k);
}
void CPulseAnalysis::ScanNegativeWide(int k)
{
    Scan(false, true, k);
}

// Polarity 1 reads the positive nibble; any other value reads the negative nibble.
bool CPulseAnalysis::HasCapture(int polarity) const
{
    return polarity == 1 ? (counts_ >> 4) != 0 : (counts_ & 0x0F) != 0;
}

int CPulseAnalysis::SelectWaveform()
{
    w_.fill(0);
    if (!HasCapture(polarity_)) {
        maskResult_ = kNoPulse;
        return 0;
    }
    w_ = polarity_ == 1 ? avgP_ : avgN_;
    // If more than 10 of the 30 end points (0–14 and 85–99) lie more than 15 from 128, the capture
    // is noisy and is judged outside the mask.
    int noisy = 0;
    for (int n = 0; n < 100; ++n) {
        if ((n < 15 || n >= 85) && std::abs(static_cast<int>(w_[n]) - 128) > 15)
            ++noisy;
    }
    if (noisy > 10) {
        maskResult_ = kOutsideMask;
        return 0;
    }
    int aboveSeen = 0;
    int belowSeen = 0;
    for (int n = 0; n < 100; ++n) {
        // Here an excursion rejects the waveform only while it is among the first ten seen on its
        // side. It must also lie near an end: points 0–9 or 91–99 for the upper mask, 0–14 or
        // 86–99 for the lower. Other excursions are left to Evaluate.
        if (w_[n] > upper_[n] && aboveSeen++ < 10 && (n < 10 || n > 90)) {
            maskResult_ = kOutsideMask;
            return 0;
        }
        if (w_[n] < lower_[n] && belowSeen++ < 10 && (n < 15 || n > 85)) {
            maskResult_ = kOutsideMask;
            return 0;
        }
    }
    maskResult_ = kPass;
    return 1;
}

int CPulseAnalysis::ShapesPlausible() const
{
    // Each average must stay within 8 bits. At least 20 of its 39 end points (0–19 and 81–99) must
    // be below 143, and at least 15 of its 19 centre points (41–59) must be above 168.
    auto plausible = [](const Wave& p) {
        int low = 0;
        int high = 0;
        for (int n = 0; n < 100; ++n) {
            if (p[n] > 255)
                return false;
            if ((n <= 19 || n >= 81) && p[n] < 143)
                ++low;
            if (n >= 41 && n <= 59 && p[n] > 168)
                ++high;
        }
        return low >= 20 && high >= 15;
    };
    return plausible(avgP_) && plausible(avgN_) ? 1 : 0;
}

int CPulseAnalysis::FitsMask(const Wave& v) const
{
    for (int n = 0; n < 100; ++n) {
        // Allows one code of tolerance on each side of both masks.
        if (v[n] > upper_[n] + 1 || v[n] + 1 < lower_[n])
            return 0;
    }
    return 1;
}

void CPulseAnalysis::ShiftRight(Wave& v)
{
    // Points 0 and 1 stay put, so point 1 is copied into point 2; ShiftLeft likewise keeps points
    // 0 and 99.
    for (int n = 99; n >= 2; --n)
        v[n] = v[n - 1];
}

void CPulseAnalysis::ShiftLeft(Wave& v)
{
    for (int n = 1; n <= 98; ++n)
        v[n] = v[n + 1];
}

int CPulseAnalysis::AlignToMask(int shifts)
{
    // With shifts = 4, the offsets tried run from −4 to +3 of the starting position. On failure w_
    // is left 4 points right of where it began, with repeated end values.
    for (int i = 0; i < shifts; ++i)
        ShiftLeft(w_);
    for (int i = 0; i < 2 * shifts; ++i) {
        if (FitsMask(w_))
            return 1;
        ShiftRight(w_);
    }
    return 0;
}

void CPulseAnalysis::CentreInMask()
{
    auto freedom = [this](void (*shift)(Wave&)) {
        Wave copy = w_;
        int count = 0;
        // A waveform shifted 100 times is flat and cannot fit; the bound only guards.
        while (count < 100) {
            shift(copy);
            if (!FitsMask(copy))
                break;
            ++count;
        }
        return count;
    };
    const int r = freedom(&ShiftRight);
    const int l = freedom(&ShiftLeft);
    // Moves toward the side with more room by half the difference, rounding toward the right. r 5
    // and l 1 give 2 right shifts; l 5 and r 1 give 2 left; r 4 and l 1 give 2 right; l 4 and r 1
    // give 1 left.
    if (r > l) {
        for (int i = 0; i < (r - l + 1) / 2; ++i)
            ShiftRight(w_);
    } else if (l > r) {
        for (int i = 0; i < (l - r) / 2; ++i)
            ShiftLeft(w_);
    }
}

std::uint8_t CPulseAnalysis::CentreLevel(const Wave& p)
{
    int sum = 0;
    for (int n = 40; n <= 59; ++n)
        sum += p[n];
    return static_cast<std::uint8_t>(sum / 20);
}

// Takes the mean over 20 pairs of a centre point (40–59) minus the point 40 earlier (0–19). The
// sum is kept in unsigned 32-bit and the result in 8 bits.
std::uint8_t CPulseAnalysis::Amplitude(const Wave& p)
{
    std::uint32_t sum = 0;
    for (int n = 40; n <= 59; ++n)
        sum += static_cast<std::uint32_t>(p[n]) - static_cast<std::uint32_t>(p[n - 40]);
    return static_cast<std::uint8_t>(sum / 20u);
}

// Takes the mean of points 5–14 and 85–94, the stretches either side of the mark.
std::uint8_t CPulseAnalysis::Baseline(const Wave& p)
{
    int sum = 0;
    for (int n = 5; n <= 14; ++n)
        sum += p[n] + p[n + 80];
    return static_cast<std::uint8_t>(sum / 20);
}

// Example: baseline 128 and centre level 228 give 178.
std::uint8_t CPulseAnalysis::HalfLevel(const Wave& p)
{
    const std::uint8_t b = Baseline(p);
    const auto rise = static_cast<std::uint32_t>(static_cast<int>(CentreLevel(p)) - b);
    return static_cast<std::uint8_t>(b + rise / 2u);
}

// Gives hundredths of a volt: amplitude 100 with f = 237 gives 237, that is 2.37 V.
std::uint16_t CPulseAnalysis::PeakVoltage(const Wave& p) const
{
    return static_cast<std::uint16_t>(Amplitude(p) * f_ / 100);
}

// Splits the step between points i−1 and i into five equal levels counted up from the lower
// sample, and returns 5·i plus the first level that passes h. Example, rising: p[i−1] 150, p[i]
// 200, h 178 give levels 150, 160, 170 and 180; the first above h is level 3, so the result is 5·i
// + 3.
int CPulseAnalysis::InterpolateCrossing(Edge edge, int i, const Wave& p, int h)
{
    int lo = 5 * (edge == Edge::Rising ? p[i - 1] : p[i]);
    int hi = 5 * (edge == Edge::Rising ? p[i] : p[i - 1]);
    if (lo >= hi)
        std::swap(lo, hi);
    const int step = (hi - lo) / 5;
    int g = lo;
    int t = 0;
    bool seen = false;
    for (int m = 0; m <= 4; ++m) {
        if (5 * h == g) {
            t = m;
            break;
        }
        if (5 * h > g) {
            seen = true;
        } else if (seen) {
            t = m;
            break;
        }
        g += step;
    }
    return 5 * i + t;
}

// The result is in fifths of a point, and callers treat 0 as no crossing. An exact hit returns at
// once; otherwise a crossing counts only after a point on the approach side of h has been seen. A
// crossing found at point 99 also yields 0.
int CPulseAnalysis::Crossing(Edge edge, const Wave& p, int from, int to, int h)
{
    bool armed = false;
    for (int n = from; n <= to; ++n) {
        const int v = p[n];
        if (v == h)
            return n == 99 ? 0 : 5 * n;
        const bool before = edge == Edge::Rising ? v < h : v > h;
        if (before) {
            armed = true;
        } else if (armed) {
            return n == 99 ? 0 : InterpolateCrossing(edge, n, p, h);
        }
    }
    return 0;
}

// The width between half-level crossings is in fifths of a point, less 5, and the trailing
// crossing is searched only from point 50. Example: lead 153 and trail 352 give 194.
std::uint16_t CPulseAnalysis::PulseWidth(int polarity) const
{
    const Wave& p = polarity == 1 ? avgP_ : avgN_;
    const int h = HalfLevel(p);
    const int lead = Crossing(Edge::Rising, p, 0, 99, h);
    const int trail = Crossing(Edge::Falling, p, 50, 99, h);
    if (lead == 0 || trail == 0)
        return 0;
    return static_cast<std::uint16_t>(trail - lead - 5);
}

// Times the span between the 10% and 90% levels of the rise from 128 to the centre level; a centre
// of 228 gives levels 138 and 218. A span over 80 is reported as 70, and a missing crossing as 0.
int CPulseAnalysis::EdgeTime(Edge edge) const
{
    const int c = CentreLevel(w_);
    const int h10 = 128 + (c - 128) / 10;
    const int h90 = c - (c - 128) / 10;
    const int from = edge == Edge::Rising ? 0 : 50;
    const int to = edge == Edge::Rising ? 49 : 99;
    const int t10 = Crossing(edge, w_, from, to, h10);
    const int t90 = Crossing(edge, w_, from, to, h90);
    if (t10 == 0 || t90 == 0)
        return 0;
    const int t = std::abs(t90 - t10);
    return t > 80 ? 70 : t;
}

int CPulseAnalysis::RiseTime() const
{
    return EdgeTime(Edge::Rising);
}

int CPulseAnalysis::FallTime() const
{
    return EdgeTime(Edge::Falling);
}

// A non-final call returns 0 at the first mask excursion, and it passes only if the verdict
// already held kPass. The final call starts from kPass, keeps computing through excursions, and
// also fills the edges, overshoots and level.
int CPulseAnalysis::Evaluate(bool final)
{
    if (final) {
        maskResult_ = kPass;
        if (!HasCapture(polarity_)) {
            maskResult_ = kNoPulse;
            return 0;
        }
    }
    for (int n = 0; n < 100; ++n) {
        if (w_[n] > upper_[n] + 1 || w_[n] + 1 < lower_[n]) {
            maskResult_ = kOutsideMask;
            if (!final)
                return 0;
        }
    }
    // A zero divisor gives a ratio of 0, which never passes.
    const std::uint32_t amplitudeRatio = avgN_[49] == 0 ? 0u : avgP_[49] * 100u / avgN_[49];
    pulseVp_ = PeakVoltage(w_);
    widthPulse_ = PulseWidth(1);
    widthNegative_ = PulseWidth(0);
    if (final) {
        const Wave& p = polarity_ == 1 ? avgP_ : avgN_;
        risingEdge_ = static_cast<std::uint16_t>(RiseTime());
        fallingEdge_ = static_cast<std::uint16_t>(FallTime());
        const std::uint32_t centre = p[49];
        const std::uint32_t top = *std::max_element(p.begin(), p.end());
        const std::uint32_t bottom = *std::min_element(p.begin(), p.end());
        // Overshoot and undershoot are in hundredths of a percent of point 49. Top 240, centre
        // level 228 and p[49] 228 give 120000/228 = 526.
        overShoot_ = centre == 0 ? 0 : static_cast<std::uint16_t>((top - CentreLevel(p)) * 10000u / centre);
        underShoot_ = centre == 0 ? 0 : static_cast<std::uint16_t>((Baseline(p) - bottom) * 10000u / centre);
        // The peaks are in hundredths of a volt and are divided by d: two 237 peaks at 75 ohm give
        // 474/474, which is 0 dB.
        const double peaks = PeakVoltage(avgN_) + PeakVoltage(avgP_);
        // No peak at all has no level; 0 dB is stored rather than minus infinity.
        pulseDb_ = peaks > 0 ? static_cast<float>(20.0 * std::log10(peaks / d_)) : 0.0f;
    }
    const std::uint32_t widthRatio = widthNegative_ == 0 ? 0u : widthPulse_ * 100u / widthNegative_;
    // The stored ratios saturate at 255, but the pass test uses the unsaturated values.
    widthRatio_ = static_cast<std::uint8_t>(std::min<std::uint32_t>(widthRatio, 255));
    amplitudeRatio_ = static_cast<std::uint8_t>(std::min<std::uint32_t>(amplitudeRatio, 255));
    auto inRange = [](std::uint32_t r) { return r >= 95 && r <= 105; };
    if (inRange(widthRatio) && inRange(amplitudeRatio) && maskResult_ == kPass)
        return 1;
    // Failure codes go in this priority: a mask excursion, then width, then amplitude; any other
    // verdict that is not a pass becomes kFailMask.
    if (maskResult_ == kOutsideMask)
        maskResult_ = kFailMask;
    else if (!inRange(widthRatio))
        maskResult_ = kFailWidth;
    else if (!inRange(amplitudeRatio))
        maskResult_ = kFailAmplitude;
    else
        maskResult_ = kFailMask;
    return 0;
}

void CPulseAnalysis::Measure()
{
    std::lock_guard<std::mutex> lock(busy_);
    pass_ = 0;
    ReadImpedance();
    int attempt = 0;
    bool done = false;
    attempts_ = 0;
    // Each attempt takes a fresh capture. pass_ is attempt/10, so attempts 0–9 need three edge
    // steps, 10–19 need two and 20–29 need one. An attempt succeeds only if both polarities are
    // found, the shapes are plausible, SelectWaveform accepts the wave, and it passes Evaluate or
    // can be slid into the mask.
    while (attempt < 30 && !done) {
        Reset();
        ClearCaptures();
        CaptureSamples();
        ++attempts_;
        pass_ = static_cast<std::uint8_t>(attempt / 10);
        ScanPositive(k_);
        ScanNegative(k_);
        SelectWaveform();
        if (!HasCapture(1) || !HasCapture(0)) {
            ++attempt;
            continue;
        }
        if (ShapesPlausible() && SelectWaveform()) {
            if (Evaluate(false) || AlignToMask(4))
                done = true;
            else
                ++attempt;
        } else {
            ++attempt;
            counts_ = 0;
        }
        if (attempt > 28)
            done = true;
    }
    // Reset clears the results but not w_, the averages or counts_, so the steps after the loop
    // work on the last attempt's waveform.
    Reset();
    maskResult_ = kInProgress;
    if (!Evaluate(false))
        AlignToMask(4);
    CentreInMask();
    Evaluate(false);
    ShapesPlausible();
    // If a polarity is still missing, the wide scans rerun on the last capture's samples, which
    // ClearCaptures leaves in place. They use pass_ 2 and a ±15 edge window.
    if (!HasCapture(1) || !HasCapture(0)) {
        pass_ = 2;
        Reset();
        ClearCaptures();
        ScanPositiveWide(k_);
        ScanNegativeWide(k_);
        if (!SelectWaveform() || !ShapesPlausible()) {
            maskResult_ = kNoPulse;
            counts_ = 0;
        }
    }
    // waveform_ is what GetWaveform and SaveResult hand out; final_ keeps a second copy.
    final_ = w_;
    waveform_ = w_;
    Evaluate(true);
}

void CPulseAnalysis::MeasureLevels(std::uint16_t& positivePeak, std::uint16_t& negativePeak,
                                   std::uint16_t& factor)
{
    std::lock_guard<std::mutex> lock(busy_);
    // Takes one capture and runs narrow scans at whatever pass_ the last Measure or SetPass left;
    // no mask or shape checks are made.
    ReadImpedance();
    ClearCaptures();
    CaptureSamples();
    ScanPositive(k_);
    ScanNegative(k_);
    factor = static_cast<std::uint16_t>(f_);
    negativePeak = static_cast<std::uint16_t>(Amplitude(avgN_) * f_ / 100);
    positivePeak = static_cast<std::uint16_t>(Amplitude(avgP_) * f_ / 100);
    // A peak equal to kPeakMissing is taken as no mark and reported as 0.
    if (negativePeak == kPeakMissing)
        negativePeak = 0;
    if (positivePeak == kPeakMissing)
        positivePeak = 0;
}

int CPulseAnalysis::SaveResult(const QString& name)
{
    // Stores the last results, with waveform_ as the 100 points; the return value is the result of
    // the database insert.
    PulseResultRow row;
    row.PulsePolarity = polarity_;
    std::copy(waveform_.begin(), waveform_.end(), row.PulseValue);
    row.WidthRatio = widthRatio_;
    row.AmplitudeRatio = amplitudeRatio_;
    row.MaskResult = maskResult_;
    row.PulseVp = pulseVp_;
    row.Pulsedb = pulseDb_;
    row.WidthNegative = widthNegative_;
    row.WidthPulse = widthPulse_;
    row.RisingEdge = risingEdge_;
    row.FallingEdge = fallingEdge_;
    row.OverShoot = overShoot_;
    row.UnderShoot = underShoot_;
    DbBracket bracket;
    return bracket.db().InsertPulseResult(row, name);
}

int CPulseAnalysis::LoadResult(const QString& name)
{
    PulseResultRow row;
    int ok = 0;
    {
        // The bracket's scope ends before any member is written, and a failed select leaves every
        // result unchanged.
        DbBracket bracket;
        ok = bracket.db().SelectPulseResult(row, name);
    }
    if (!ok)
        return 0;
    polarity_ = row.PulsePolarity;
    std::copy(std::begin(row.PulseValue), std::end(row.PulseValue), waveform_.begin());
    widthRatio_ = row.WidthRatio;
    amplitudeRatio_ = row.AmplitudeRatio;
    maskResult_ = row.MaskResult;
    pulseVp_ = row.PulseVp;
    pulseDb_ = row.Pulsedb;
    widthNegative_ = row.WidthNegative;
    widthPulse_ = row.WidthPulse;
    risingEdge_ = row.RisingEdge;
    fallingEdge_ = row.FallingEdge;
    overShoot_ = row.OverShoot;
    underShoot_ = row.UnderShoot;
    return 1;
}
