#include "CFpgaLoader.h"

#include "CGpioRegs.h"
#include "clock.h"
#include "firmware.h"
#include "globals.h"
#include "hw_instances.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr std::uint32_t kProgram = 1u << 5; // GPE5, active low
constexpr std::uint32_t kClock = 1u << 9;   // GPE9
constexpr int kImages = 5;
constexpr int kLoaded = 1;
constexpr int kNotConfigured = 2;
constexpr std::int64_t kInitLimitMs = 100;
// INIT is polled without sleeping; after this many polls a 1 ms sleep lets the clock move.
constexpr int kPollsPerSleep = 512;
// Image bytes per run of port E writes: short enough that other users of the
// GPIO block wait well under a millisecond for it.
constexpr std::size_t kBytesPerRun = 256;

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
    static constexpr Pins pins{1u << 8, 1u << 7, 1u << 6, &CGpioRegs::ReadGpE, &CGpioRegs::ReadGpE};
    return Run(image, pins);
}

int CFpgaLoader::LoadVariant1(int image)
{
    static constexpr Pins pins{1u << 11, 1u << 4, 1u << 7, &CGpioRegs::ReadGpH, &CGpioRegs::ReadGpG};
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

void CFpgaLoader::ShiftOut(std::span<const std::uint8_t> image, std::uint32_t dataPin)
{
    // Per bit, most significant first: the data pin set to the bit, then the
    // clock high and low again; every step an OR or AND of port E.
    using Modify = qv::RegisterBus::Modify;
    const Modify one{~0u, dataPin}, zero{~dataPin, 0}, clockHigh{~0u, kClock}, clockLow{~kClock, 0};
    std::vector<Modify> run;
    run.reserve(kBytesPerRun * 8 * 3);
    for (std::size_t first = 0; first < image.size(); first += kBytesPerRun) {
        run.clear();
        for (std::uint8_t byte : image.subspan(first, std::min(kBytesPerRun, image.size() - first)))
            for (int bit = 7; bit >= 0; --bit) {
                run.push_back((byte >> bit) & 1u ? one : zero);
                run.push_back(clockHigh);
                run.push_back(clockLow);
            }
        gpio_->WriteGpERun(run);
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
    if (image >= 0 && image < kImages)
        ShiftOut(Firmware().FpgaImage(image), pins.data);
    if (((gpio_->*pins.readDone)() & pins.done) == 0) {
        loaded_.store(255);
        return kNotConfigured;
    }
    return kLoaded;
}
