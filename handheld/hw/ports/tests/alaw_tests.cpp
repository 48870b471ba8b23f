// The A-law codec against an independent G.711 decoder, and the level meter
// on blocks whose levels were worked out by hand.
#include "CALawCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// What an independent G.711 A-law decoder gives for bytes 0x00-0xFF, as
// signed 16-bit values (positive for bit 7 set).
// clang-format off
constexpr std::array<int, 256> kReferenceDecode = {
    -5504, -5248, -6016, -5760, -4480, -4224, -4992, -4736,
    -7552, -7296, -8064, -7808, -6528, -6272, -7040, -6784,
    -2752, -2624, -3008, -2880, -2240, -2112, -2496, -2368,
    -3776, -3648, -4032, -3904, -3264, -3136, -3520, -3392,
    -22016, -20992, -24064, -23040, -17920, -16896, -19968, -18944,
    -30208, -29184, -32256, -31232, -26112, -25088, -28160, -27136,
    -11008, -10496, -12032, -11520, -8960, -8448, -9984, -9472,
    -15104, -14592, -16128, -15616, -13056, -12544, -14080, -13568,
    -344, -328, -376, -360, -280, -264, -312, -296,
    -472, -456, -504, -488, -408, -392, -440, -424,
    -88, -72, -120, -104, -24, -8, -56, -40,
    -216, -200, -248, -232, -152, -136, -184, -168,
    -1376, -1312, -1504, -1440, -1120, -1056, -1248, -1184,
    -1888, -1824, -2016, -1952, -1632, -1568, -1760, -1696,
    -688, -656, -752, -720, -560, -528, -624, -592,
    -944, -912, -1008, -976, -816, -784, -880, -848,
    5504, 5248, 6016, 5760, 4480, 4224, 4992, 4736,
    7552, 7296, 8064, 7808, 6528, 6272, 7040, 6784,
    2752, 2624, 3008, 2880, 2240, 2112, 2496, 2368,
    3776, 3648, 4032, 3904, 3264, 3136, 3520, 3392,
    22016, 20992, 24064, 23040, 17920, 16896, 19968, 18944,
    30208, 29184, 32256, 31232, 26112, 25088, 28160, 27136,
    11008, 10496, 12032, 11520, 8960, 8448, 9984, 9472,
    15104, 14592, 16128, 15616, 13056, 12544, 14080, 13568,
    344, 328, 376, 360, 280, 264, 312, 296,
    472, 456, 504, 488, 408, 392, 440, 424,
    88, 72, 120, 104, 24, 8, 56, 40,
    216, 200, 248, 232, 152, 136, 184, 168,
    1376, 1312, 1504, 1440, 1120, 1056, 1248, 1184,
    1888, 1824, 2016, 1952, 1632, 1568, 1760, 1696,
    688, 656, 752, 720, 560, 528, 624, 592,
    944, 912, 1008, 976, 816, 784, 880, 848,
};
// clang-format on

float levelOf(const std::vector<std::uint8_t>& pattern)
{
    std::vector<std::uint8_t> block;
    while (block.size() < CALawCodec::kLevelBlock)
        block.push_back(pattern[block.size() % pattern.size()]);
    float level = 123;
    EXPECT_EQ(CALawCodec::GetInstance().MeasureLevel(&level, block.data()), 1);
    return level;
}

} // namespace

TEST(ALawCodecTest, EveryByteDecodesAsTheReferenceDecoderGivesIt)
{
    const CALawCodec& codec = CALawCodec::GetInstance();
    for (int b = 0; b < 256; ++b) {
        std::uint16_t sample = 0xDEAD;
        ASSERT_EQ(codec.ALawToLinear(static_cast<std::uint8_t>(b), &sample), 1);
        const int reference = kReferenceDecode[static_cast<std::size_t>(b)];
        EXPECT_EQ(sample & 0x7FFF, std::abs(reference)) << "byte " << b;
        EXPECT_EQ((sample & 0x8000) != 0, reference > 0) << "byte " << b;
    }
}

TEST(ALawCodecTest, EncodingQuantisesToTheSegmentsAndKeepsTheSign)
{
    const CALawCodec& codec = CALawCodec::GetInstance();
    struct Case {
        std::uint16_t sample;
        std::uint8_t alaw;
    };
    const Case cases[] = {
        {0x0000, 0x55},   {0x0007, 0x55},
        {0x8007, 0xD5},   {0x8000, 0xD5},         // below one step: segment 0, mantissa 0
        {0x0008, 0x55},   {0x0010, 0x54},         // 12-bit 1, 2
        {16384, 0x25},    {0x8000 | 16384, 0xA5}, // 12-bit 2048: segment 7
        {0x7FFF, 0x2A},   {0xFFFF, 0xAA},         // full scale
        {2016 * 8, 0x3A},                         // segment 6, mantissa 15
    };
    for (const Case& c : cases) {
        std::uint8_t alaw = 0;
        ASSERT_EQ(codec.LinearToALaw(c.sample, &alaw), 1);
        EXPECT_EQ(alaw, c.alaw) << "sample " << c.sample;
    }

    // 12-bit 2048 comes back as the middle of its step, 2112.
    std::uint8_t alaw = 0;
    std::uint16_t back = 0;
    codec.LinearToALaw(16384, &alaw);
    codec.ALawToLinear(alaw, &back);
    EXPECT_EQ(back, 16896);

    // Every decoded sample encodes back to its own byte.
    for (int b = 0; b < 256; ++b) {
        std::uint16_t sample = 0;
        codec.ALawToLinear(static_cast<std::uint8_t>(b), &sample);
        codec.LinearToALaw(sample, &alaw);
        EXPECT_EQ(alaw, b) << "sample " << sample;
    }
}

TEST(ALawCodecTest, LevelsOfBlocks)
{
    // The smallest step (12-bit 1): 20 log10((1.5731 / 4095) / 0.775).
    EXPECT_NEAR(levelOf({0x55}), -66.096, 0.001);
    EXPECT_NEAR(levelOf({0xD5}), -66.096, 0.001) << "the sign does not count";
    // 12-bit 2016 computes -0.006 dB, inside the band shown as 0.
    EXPECT_EQ(levelOf({0x3A}), 0.0f);
    // 2112: +0.398 dB; 1952 (segment 6, mantissa 14): -0.286 dB.
    EXPECT_NEAR(levelOf({0x25}), 0.398, 0.001);
    EXPECT_NEAR(levelOf({0x3B}), -0.286, 0.001);
    // G.711's digital milliwatt: -0.0002 dB, shown as 0.
    EXPECT_EQ(levelOf({0x34, 0x21, 0x21, 0x34, 0xB4, 0xA1, 0xA1, 0xB4}), 0.0f);
}
