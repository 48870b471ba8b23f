#include "CFpgaLoader.h"

#include "CGpioRegs.h"
#include "clock.h"
#include "firmware.h"
#include "globals.h"
#include "hw_instances.h"

#include <QtGlobal>

#include <chrono>

namespace {

constexpr std::uint32_t kProgram = 1u << 5; // GPE5, active low
constexpr std::uint32_t kClock = 1u << 9;   // GPE9
constexpr int kImages = 5;
constexpr int kLoaded = 1;
constexpr int kNotConfigured = 2;
constexpr std::int64_t kInitLimitMs = 100;
// INIT is polled without sleeping; after this many polls a 1 ms sleep lets the clock move.
constexpr int kPollsPerSleep = 512;

} // namespace

CFpgaLoader& CFpgaLoader::GetInstance()
{
    return HwInstance<CFpgaLoader>::get([] { return std::unique_ptr<CFpgaLoader>(new CFpgaLoader); });
}

CFpgaLoader::CFpgaLoader() : gpio_(&CGpioRegs::GetInstance()) {}

int CFpgaLoader::Load(int image)
{
    if (image == loaded_.load())
        return 0;
    return g_boardVariant == 0 ? LoadVariant0(image) : LoadVariant1(image);
}

int CFpgaLoader::LoadVariant0(int image)
{
    static constexpr Pins pins{
        1u << 8, 1u << 7, 1u << 6, &CGpioRegs::ReadGpE, &CGpioRegs::ReadGpE, &CGpioRegs::WriteGpE};
    return Run(image, pins);
}

int CFpgaLoader::LoadVariant1(int image)
{
    static constexpr Pins pins{
        1u << 11, 1u << 4, 1u << 7, &CGpioRegs::ReadGpH, &CGpioRegs::ReadGpG, &CGpioRegs::WriteGpE};
    return Run(image, pins);
}

bool CFpgaLoader::WaitInit(const Pins& pins, bool level)
{
    const std::int64_t start = qv::clock().monotonicMs();
    for (;;) {
        for (int i = 0; i < kPollsPerSleep; ++i)
            if ((((gpio_->*pins.readInit)() & pins.init) != 0) == level)
                return true;
        if (qv::clock().monotonicMs() - start >= kInitLimitMs) {
            const int n = faults_.fetch_add(1) + 1;
            qWarning("FPGA loader: INIT did not go %s within 100 ms (fault %d)", level ? "high" : "low", n);
            return false;
        }
        qv::clock().sleepFor(std::chrono::milliseconds(1));
    }
}

int CFpgaLoader::Run(int image, const Pins& pins)
{
    loaded_.store(image);
    gpio_->WriteGpE(~(kProgram | kClock), kWriteModeAnd);
    if (!WaitInit(pins, false)) {
        gpio_->WriteGpE(kProgram, kWriteModeOr);
        loaded_.store(255);
        return kNotConfigured;
    }
    gpio_->WriteGpE(kProgram, kWriteModeOr);
    if (!WaitInit(pins, true)) {
        loaded_.store(255);
        return kNotConfigured;
    }
    if (image >= 0 && image < kImages) {
        for (std::uint8_t byte : Firmware().FpgaImage(image)) {
            for (int bit = 7; bit >= 0; --bit) {
                if ((byte >> bit) & 1u)
                    (gpio_->*pins.writeData)(pins.data, kWriteModeOr);
                else
                    (gpio_->*pins.writeData)(~pins.data, kWriteModeAnd);
                gpio_->WriteGpE(kClock, kWriteModeOr);
                gpio_->WriteGpE(~kClock, kWriteModeAnd);
            }
        }
    }
    if (((gpio_->*pins.readDone)() & pins.done) == 0) {
        loaded_.store(255);
        return kNotConfigured;
    }
    return kLoaded;
}
