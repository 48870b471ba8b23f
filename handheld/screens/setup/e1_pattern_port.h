#pragma once
// The E1 test pattern and its inversion of an engine, as the pattern,
// inversion and standard controls of a setting page set them.
#include <cstdint>

class E1PatternPort {
  public:
    virtual ~E1PatternPort() = default;

    // Pattern code 0-8 (8 the user word) and the 32-bit user word.
    virtual std::uint32_t GetPattern() = 0;
    virtual std::uint32_t GetPattern16bit() = 0;
    virtual void SetPattern(std::uint8_t code, std::uint32_t userWord) = 0;
    // Inversion: 0 off, 1 on.
    virtual std::uint32_t GetPolarity() = 0;
    virtual void SetPolarity(std::uint8_t value) = 0;
};
