/*
 * Builds RFC 2544 stored results byte by byte for tests. Image starts as a function-type-20
 * record, and its writers place little-endian values at record offsets; each offset is shifted
 * down by 8 to index the result buffer. The writers return the image, so calls chain, and the enum
 * names the offsets used.
 */
#pragma once
// RFC 2544 records laid out by hand at the record offsets of the stored
// result (record offset 8 is the image's first byte).
#include "u_display_records.h"

#include <cstdint>
#include <cstring>

namespace rfc2544_fixture {

class Image {
  public:
    // Every image starts with this type code and name; tests set only the fields they check.
    Image()
    {
        stored.function_type_code = 20;
        stored.function_type = QStringLiteral("RFC2544");
    }
    Image& u8(std::size_t at, std::uint8_t v)
    {
        // Record offset 8 maps to result index 0.
        stored.result.at(at - 8) = v;
        return *this;
    }
    Image& i32(std::size_t at, std::int32_t v)
    {
        // The low byte comes first: 0x12345678 writes 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            u8(at + std::size_t(i), std::uint8_t(std::uint32_t(v) >> (8 * i)));
        return *this;
    }
    Image& f32(std::size_t at, float v)
    {
        // The float's bit pattern is copied, so 1e8f is stored as its raw bits rather than as a
        // converted integer.
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return i32(at, std::int32_t(bits));
    }
    Image& bytes(std::size_t at, std::initializer_list<std::uint8_t> v)
    {
        // The bytes go to consecutive offsets starting at `at`.
        for (std::uint8_t b : v)
            u8(at++, b);
        return *this;
    }
    dv::TStr_6620_result stored;
};

// Offsets of the record.
enum : std::size_t {
    kThroughputOn = 100,
    kLossOn = 104,
    kLatencyOn = 108,
    kB2bOn = 112,
    kLayer = 116,
    kTestMode = 120,
    kRowMode = 128,
    kDestAddr = 132,
    kSizeOffset = 144,
    kTputFrameRate = 152,
    kTputRateMode = 156,
    kTputFrameLength = 160,
    kTputDuration = 164,
    kTputMaxDataRate = 168,
    // 8 rows × 3 columns × 4 bytes = 96 bytes, which ends at 268, where kTputThresholdOn starts.
    kTputThreshold = 172, // 8 rows of 3 columns (10, 100, 1000 Mbit/s)
    kTputThresholdOn = 268,
    kTputDirection = 272,
    kTputBothRows = 276,
    kLossFrameRate = 284,
    kLossRateMode = 288,
    // This is a single byte right after the rate-mode byte.
    kLossStep = 289,
    kLossFrameLength = 292,
    kLossDuration = 296,
    kLossMaxDataRate = 300,
    kLossThreshold = 304,
    kLossThresholdOn = 400,
    kLossDirection = 404,
    kLatFrameLength = 416,
    kLatIterations = 420,
    kLatStreamUtil = 428,
    kLatThreshold = 432,
    kLatThresholdOn = 528,
    kB2bFrameLength = 536,
    kB2bIterations = 540,
    kB2bBurstTime = 544,
    kB2bMaxRate = 548,
    kB2bThreshold = 552,
    kB2bThresholdOn = 648,
    kB2bDirection = 652,
    // Eight 4-byte values in each direction: 656 + 32 = 688.
    kTputUp = 656,
    kTputDown = 688,
    kTputUpCount = 720,
    kTputDownCount = 724,
    // 8 × 100 × 2 = 1600 bytes, so the down table starts at 728 + 1600 = 2328 and the counts at
    // 3928.
    kLossUp = 728, // 8 sizes of 100 steps, u16
    kLossDown = 2328,
    kLossUpCount = 3928,
    kLossDownCount = 3932,
    // 8 sizes × 24 bytes (three 64-bit values) = 192 bytes, ending at 4128.
    kLatency = 3936,
    kLatencyCount = 4128,
    kB2bUp = 4132,
    kB2bDown = 4164,
    kB2bUpCount = 4196,
    kB2bDownCount = 4200,
};

} // namespace rfc2544_fixture
