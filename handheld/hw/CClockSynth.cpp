#include "CClockSynth.h"

#include "CGpioRegs.h"
#include "CRegisterMaps.h"
#include "clock.h"
#include "globals.h"
#include "hw_instances.h"

#include <chrono>
#include <memory>

namespace {

constexpr std::uint32_t kReferenceHz = 16384000;
// The words of a programming sequence: two control words, the frequency word
// in two halves of 14 bits, two fixed words, the final control word (which
// differs from the first only in bit 8); and the reset word.
constexpr std::uint16_t kFirstControl = 0x2138;
constexpr std::uint16_t kSecondControl = 0x2000;
constexpr std::uint16_t kFrequencyData = 0x4000;
constexpr std::uint16_t kFixedWord1 = 0xC000;
constexpr std::uint16_t kFixedWord2 = 0xE000;
constexpr std::uint16_t kFinalControl = 0x2038;
constexpr std::uint16_t kResetWord = 0x20F8;

constexpr std::uint32_t kClock = 1u << 7;  // GPB7
constexpr std::uint32_t kData = 1u << 8;   // GPB8
constexpr std::uint32_t kSelect = 1u << 2; // GPG2, board variant 0
constexpr std::uint32_t kFourteenBits = 0x3FFF;
constexpr std::int32_t kPpm = 1000000;
constexpr auto kBitPhase = std::chrono::milliseconds(1);
constexpr auto kWordGap = std::chrono::milliseconds(10);

void wait(std::chrono::milliseconds ms)
{
    qv::clock().sleepFor(ms);
}

// f moved by the offset, truncated toward f. The product is 32-bit signed, as
// the settings' range (-999 to +999) keeps it at 2,048,000 Hz.
std::uint32_t CorrectedFrequency(std::int16_t offsetPpm, std::uint32_t frequencyHz)
{
    const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(frequencyHz) * offsetPpm);
    if (offsetPpm >= 1)
        return frequencyHz + static_cast<std::uint32_t>(product / kPpm);
    const std::uint32_t magnitude =
        product < 0 ? 0u - static_cast<std::uint32_t>(product) : static_cast<std::uint32_t>(product);
    return frequencyHz - magnitude / static_cast<std::uint32_t>(kPpm);
}

// The DDS's frequency word for a transmit clock of f Hz: its output is 2f
// (taken as 32 bits), w = 2f x 2^28 / reference.
std::uint32_t FrequencyWord(std::uint32_t frequencyHz)
{
    const std::uint32_t output = 2u * frequencyHz;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(output) << 28) / kReferenceHz);
}

} // namespace

CClockSynth& CClockSynth::GetInstance()
{
    return HwInstance<CClockSynth>::get([] { return std::unique_ptr<CClockSynth>(new CClockSynth); });
}

CClockSynth::CClockSynth() : gpio_(&CGpioRegs::GetInstance()) {}

void CClockSynth::SetFrequency(std::int16_t offsetPpm, std::uint32_t frequencyHz)
{
    WriteWord(kFirstControl);
    WriteWord(kSecondControl);
    const std::uint32_t w = FrequencyWord(CorrectedFrequency(offsetPpm, frequencyHz));
    WriteWord(static_cast<std::uint16_t>(kFrequencyData + (w & kFourteenBits)));
    // Bits 14-27: w x 16 kept to 32 bits drops bits 28-31 before the shift.
    WriteWord(static_cast<std::uint16_t>(kFrequencyData + (static_cast<std::uint32_t>(w * 16u) >> 18)));
    WriteWord(kFixedWord1);
    WriteWord(kFixedWord2);
    WriteWord(kFinalControl);
}

void CClockSynth::SendReset()
{
    WriteWord(kResetWord);
}

void CClockSynth::Select(bool selected)
{
    if (g_boardVariant != 0)
        CE1FramerRegs::GetInstance().SetReg115Bit0(selected ? 0 : 1);
    else if (selected)
        gpio_->WriteGpG(~kSelect, kWriteModeAnd);
    else
        gpio_->WriteGpG(kSelect, kWriteModeOr);
}

void CClockSynth::WriteWord(std::uint16_t word)
{
    gpio_->WriteGpB(kClock, kWriteModeOr);
    Select(true);
    // The synthesizer takes each bit on the falling clock edge.
    for (int bit = 15; bit >= 0; --bit) {
        gpio_->WriteGpB(kClock, kWriteModeOr);
        wait(kBitPhase);
        if ((word >> bit) & 1u)
            gpio_->WriteGpB(kData, kWriteModeOr);
        else
            gpio_->WriteGpB(~kData, kWriteModeAnd);
        wait(kBitPhase);
        gpio_->WriteGpB(~kClock, kWriteModeAnd);
        wait(kBitPhase);
    }
    Select(false);
    wait(kWordGap);
}
