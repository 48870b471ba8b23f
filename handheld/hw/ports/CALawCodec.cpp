#include "CALawCodec.h"

#include "hw_instances.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

// G.711 table 1a, on the 12-bit magnitude: the top of each segment, its
// quantisation shift and the decoder's value for mantissa 0 (half a step above
// the segment's start).
struct Segment {
    std::uint16_t top;
    int shift;
    std::uint16_t base;
};
constexpr std::array<Segment, 8> kSegments{{
    {31, 1, 1},
    {63, 1, 33},
    {127, 2, 66},
    {255, 3, 132},
    {511, 4, 264},
    {1023, 5, 528},
    {2047, 6, 1056},
    {4095, 7, 2112},
}};

// G.711: the even bits of the code are inverted on the line.
constexpr std::uint8_t kEvenBitInversion = 0x55;
constexpr std::uint16_t kSignFlag = 0x8000;
constexpr std::uint8_t kByteSign = 0x80;

// The level meter: full-scale magnitude 4095 stands for 1.5731 V; 0 dB is 0.775 V.
constexpr double kFullScaleVolts = 1.5731;
constexpr double kFullScaleMagnitude = 4095.0;
constexpr double kReferenceVolts = 0.775;
constexpr double kZeroBand = 0.1;

} // namespace

CALawCodec& CALawCodec::GetInstance()
{
    return HwInstance<CALawCodec>::get([] { return std::unique_ptr<CALawCodec>(new CALawCodec); });
}

int CALawCodec::LinearToALaw(std::uint16_t sample, std::uint8_t* alaw) const
{
    const std::uint16_t m = (sample & 0x7FFFu) >> 3;
    unsigned segment = 0;
    while (m > kSegments[segment].top)
        ++segment;
    const unsigned mantissa = (m >> kSegments[segment].shift) & 0x0Fu;
    unsigned code = segment << 4 | mantissa;
    if (sample & kSignFlag)
        code |= kByteSign;
    *alaw = static_cast<std::uint8_t>(code ^ kEvenBitInversion);
    return 1;
}

int CALawCodec::ALawToLinear(std::uint8_t alaw, std::uint16_t* sample) const
{
    const unsigned c = alaw ^ kEvenBitInversion;
    const Segment& segment = kSegments[(c & 0x70u) >> 4];
    const unsigned m = segment.base + ((c & 0x0Fu) << segment.shift);
    unsigned value = (m << 3) & 0xFFFFu;
    value = (alaw & kByteSign) ? value | kSignFlag : value & ~static_cast<unsigned>(kSignFlag);
    *sample = static_cast<std::uint16_t>(value);
    return 1;
}

int CALawCodec::MeasureLevel(float* level, const std::uint8_t* block) const
{
    double sum = 0;
    for (int i = 0; i < kLevelBlock; ++i) {
        std::uint16_t sample = 0;
        ALawToLinear(block[i], &sample);
        const double volts = ((sample >> 3) & 0x0FFFu) * kFullScaleVolts / kFullScaleMagnitude;
        sum += volts * volts;
    }
    const double rms = std::sqrt(sum / kLevelBlock);
    float dB = static_cast<float>(20.0 * std::log10(rms / kReferenceVolts));
    if (dB > -kZeroBand && dB < kZeroBand)
        dB = 0;
    *level = dB;
    return 1;
}
