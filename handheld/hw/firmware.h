#pragma once
// Where the DSP programs and FPGA images come from. The default provider has
// no real firmware: it makes placeholders of the exact sizes, each beginning
// with a header that names it, which the simulated board recognises. A test or
// an instrument installs another provider.
#include <cstdint>
#include <span>

struct DspProgramWords {
    std::span<const std::uint16_t> code; // written from 0x0080 upward
    std::span<const std::uint16_t> tail; // written at the program's tail address
};

class FirmwareProvider {
  public:
    virtual ~FirmwareProvider() = default;
    // Program 0-3.
    virtual DspProgramWords DspProgram(int program) = 0;
    // Image 0-4, 169,216 bytes.
    virtual std::span<const std::uint8_t> FpgaImage(int image) = 0;
};

// The installed provider, else the placeholders.
FirmwareProvider& Firmware();
// nullptr goes back to the placeholders; the caller keeps ownership.
void SetFirmware(FirmwareProvider* provider);

// Sizes and tail addresses of the four DSP programs.
struct DspProgramLayout {
    std::uint32_t codeWords;
    std::uint32_t tailWords;
    std::uint16_t tailAddress;
};
inline constexpr DspProgramLayout kDspProgramLayouts[4] = {
    {4708, 26, 0x0A5A}, // terminal, monitoring, through, PCM, pulse mask, level, datacom, ...
    {5431, 56, 0x2982}, // APS switching time
    {3998, 26, 0x0A44}, // loop delay
    {4270, 26, 0x0A5A}, // jitter
};
