#pragma once
// A-law bytes of a 64 kbit/s timeslot and 16-bit samples, by the segment
// tables of ITU-T G.711, and the level of a block of 800 A-law bytes in dB
// relative to 0.775 V.
//
// A sample is sign and magnitude: bit 15 the sign flag, bits 0-14 the
// magnitude. The codec works on its 12-bit magnitude (bits 3-14). The sign
// flag of a sample is bit 7 of its byte (G.711 A-law: bit 7 set is positive).
#include <cstdint>

class CALawCodec {
  public:
    static CALawCodec& GetInstance();
    virtual ~CALawCodec() = default;
    CALawCodec(const CALawCodec&) = delete;
    CALawCodec& operator=(const CALawCodec&) = delete;

    // Blocks that MeasureLevel takes.
    static constexpr int kLevelBlock = 800;

    // Each returns 1.
    int LinearToALaw(std::uint16_t sample, std::uint8_t* alaw) const;
    int ALawToLinear(std::uint8_t alaw, std::uint16_t* sample) const;
    // The level of kLevelBlock A-law bytes; within 0.1 dB of 0 it is 0.
    int MeasureLevel(float* level, const std::uint8_t* block) const;

  private:
    CALawCodec() = default;
};
