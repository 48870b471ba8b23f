#include "CBatteryMonitor.h"

#include "board.h"
#include "clock.h"

#include <numeric>

namespace {

constexpr std::uint32_t kPortHData = 0x74;
constexpr std::uint32_t kMainsPresent = 1u << 7;

constexpr std::uint32_t kAdcControl = 0x00;
constexpr std::uint32_t kAdcTouchControl = 0x04;
constexpr std::uint32_t kAdcData = 0x0C;
// Prescaler enabled (bit 14), prescaler 19 (bits 6-13), input channel 3
// (bits 3-5), normal mode, not started.
constexpr std::uint32_t kAdcBatterySetup = 0x44D8;
constexpr std::uint32_t kAdcStart = 1u << 0;
constexpr std::uint32_t kAdcEndOfConversion = 1u << 15;
constexpr int kSettleLoops = 1000;
// A conversion takes microseconds; one that has not ended after this long never will.
constexpr qint64 kConversionBoundMs = 10;

// Polls until done() or the bound has passed on the program's clock; the first
// polls are tight, later ones sleep 1 ms so that a virtual clock moves on.
template <class Done> bool waitFor(Done done)
{
    qv::Clock& clock = qv::clock();
    const qint64 deadline = clock.monotonicMs() + kConversionBoundMs;
    for (int polls = 0;; ++polls) {
        if (done())
            return true;
        if (clock.monotonicMs() > deadline)
            return false;
        if (polls >= 100)
            clock.sleepFor(std::chrono::milliseconds(1));
    }
}

} // namespace

CBatteryMonitor::CBatteryMonitor()
{
    const std::uint16_t first = ReadBatteryAdc();
    ring_.assign(kRingSize, first);
}

CBatteryMonitor& CBatteryMonitor::GetInstance()
{
    static CBatteryMonitor monitor;
    return monitor;
}

std::uint8_t CBatteryMonitor::GetBatteryLevel()
{
    if (qv::board().gpio().read32(kPortHData) & kMainsPresent)
        return 0;
    ring_[next_] = ReadBatteryAdc();
    if (++next_ == ring_.size())
        next_ = 0;
    return LevelOfAverage(Average());
}

std::uint16_t CBatteryMonitor::ReadBatteryAdc()
{
    qv::RegisterBus& adc = qv::board().adc();
    const std::uint32_t saved = adc.read32(kAdcControl);
    adc.write32(kAdcControl, kAdcBatterySetup);
    // The input settles; the volatile store keeps the loop from being dropped.
    volatile int settle = 0;
    for (int i = 0; i < kSettleLoops; ++i)
        settle = i;
    (void)settle;
    adc.write32(kAdcTouchControl, adc.read32(kAdcTouchControl) & 0xFB);
    adc.setBits(kAdcControl, kAdcStart);
    const bool ended = waitFor([&] { return (adc.read32(kAdcControl) & kAdcStart) == 0; }) &&
                       waitFor([&] { return (adc.read32(kAdcControl) & kAdcEndOfConversion) != 0; });
    const auto reading = static_cast<std::uint16_t>(ended ? adc.read32(kAdcData) & 0x3FF : Average());
    adc.write32(kAdcControl, saved);
    return reading;
}

unsigned CBatteryMonitor::Average() const
{
    if (ring_.empty())
        return 0;
    return std::accumulate(ring_.begin(), ring_.end(), 0u) / static_cast<unsigned>(ring_.size());
}

std::uint8_t CBatteryMonitor::LevelOfAverage(unsigned average)
{
    if (average < 605)
        return 1;
    if (average < 620)
        return 2;
    if (average < 630)
        return 3;
    if (average < 638)
        return 4;
    return 5;
}
