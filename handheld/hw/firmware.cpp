/*
 * Supplies the DSP programs and FPGA images: an installed provider if one is set, otherwise
 * placeholders built on first use. Each placeholder DSP program is the laid-out number of zero
 * words. It opens with a header of the magic words, the program number and the code and tail
 * sizes, and its tail is zeros. Each placeholder FPGA image is filled with 0xFF, opens with the
 * FPGA magic bytes and holds its image number at byte 4.
 */
#include "firmware.h"

#include "sim_firmware.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

namespace {

class PlaceholderFirmware final : public FirmwareProvider {
  public:
    PlaceholderFirmware()
    {
        using namespace qv::firmware;
        for (int p = 0; p < kDspPrograms; ++p) {
            const DspProgramLayout& l = kDspProgramLayouts[p];
            code_[p].assign(l.codeWords, 0);
            const std::uint16_t header[kDspHeaderWords] = {
                kDspMagic0, kDspMagic1, static_cast<std::uint16_t>(p),
                static_cast<std::uint16_t>(l.codeWords), static_cast<std::uint16_t>(l.tailWords)};
            std::copy(std::begin(header), std::end(header), code_[p].begin());
            tail_[p].assign(l.tailWords, 0);
        }
        for (int i = 0; i < kFpgaImages; ++i) {
            images_[i].assign(kFpgaImageBytes, 0xFF);
            std::copy(std::begin(kFpgaMagic), std::end(kFpgaMagic), images_[i].begin());
            images_[i][4] = static_cast<std::uint8_t>(i);
        }
    }
    DspProgramWords DspProgram(int program) override
    {
        // An out-of-range program number falls back to program 0, so program 7 returns program 0's
        // words. An out-of-range image returns an empty span instead.
        const int p = program >= 0 && program < qv::firmware::kDspPrograms ? program : 0;
        return {code_[p], tail_[p]};
    }
    std::span<const std::uint8_t> FpgaImage(int image) override
    {
        if (image < 0 || image >= qv::firmware::kFpgaImages)
            return {};
        return images_[image];
    }

  private:
    std::array<std::vector<std::uint16_t>, qv::firmware::kDspPrograms> code_;
    std::array<std::vector<std::uint16_t>, qv::firmware::kDspPrograms> tail_;
    std::array<std::vector<std::uint8_t>, qv::firmware::kFpgaImages> images_;
};

// Null means no provider is installed. The pointer is atomic so that SetFirmware and Firmware may
// run on different threads.
std::atomic<FirmwareProvider*> g_firmware{nullptr};

} // namespace

FirmwareProvider& Firmware()
{
    if (FirmwareProvider* p = g_firmware.load())
        return *p;
    // The placeholders are built once, the first time no provider is installed, and then kept.
    static PlaceholderFirmware placeholders;
    return placeholders;
}

void SetFirmware(FirmwareProvider* provider)
{
    g_firmware.store(provider);
}
