#pragma once
// How the simulated board knows the firmware it is given. The real DSP
// programs and FPGA images are opaque; the placeholders the handheld makes
// when it has no real firmware start with a header naming them, and the
// simulated DSP and FPGA recognise a program or an image by that header.
#include <cstddef>
#include <cstdint>

namespace qv::firmware {

// A DSP program's code begins with these words: two magic words, the program
// number, the code and tail word counts.
inline constexpr std::uint16_t kDspMagic0 = 0x5156; // "QV"
inline constexpr std::uint16_t kDspMagic1 = 0x4450; // "DP"
inline constexpr int kDspHeaderWords = 5;
inline constexpr int kDspPrograms = 4;

// An FPGA image begins with "QVFG" and the image number.
inline constexpr std::uint8_t kFpgaMagic[4] = {'Q', 'V', 'F', 'G'};
inline constexpr int kFpgaHeaderBytes = 5;
inline constexpr int kFpgaImages = 5;
inline constexpr std::size_t kFpgaImageBytes = 169216;
inline constexpr std::uint32_t kFpgaImageBits = kFpgaImageBytes * 8; // 1,353,728

} // namespace qv::firmware
