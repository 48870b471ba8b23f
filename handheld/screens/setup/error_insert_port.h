#pragma once
// The error insertion of an E1 engine, as its setting pages set it: type
// (0 BIT, 1 FAS, 2 CODE, 3 CRC-4, 4 E-BIT, 5 none), mode (0 single, 1 rate,
// 2 off) and rate code (0-5 for 1E-2 to 1E-7).
#include <cstdint>

class ErrorInsertPort {
  public:
    virtual ~ErrorInsertPort() = default;
    virtual std::uint8_t GetErrorType() = 0;
    virtual void SetErrorType(std::uint8_t value) = 0;
    virtual std::uint8_t GetErrorMode() = 0;
    virtual void SetErrorMode(std::uint8_t value) = 0;
    virtual std::uint8_t GetErrorRatio() = 0;
    virtual void SetErrorRatio(std::uint8_t value) = 0;
};
