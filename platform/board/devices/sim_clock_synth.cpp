/*
 * Turns the bit-serial pin traffic on board variant 0, or the mailbox writes of framer 1's
 * register 115 on the other variants, into 16-bit words for the synthesizer, and builds the 28-bit
 * frequency word from them. pinChanged handles GPG2 and the falling edges of the serial clock and
 * feeds the shifter; commandCarriedOut plays the select's role from carried-out commands. Each
 * completed word passes through take, which pairs two 14-bit frequency halves and records every
 * word with the current frequency word and time.
 */
#include "sim_clock_synth.h"

#include "sim_serial_device.h"

namespace qv::sim {

namespace {
constexpr std::uint8_t kFramerLineA = 1;
constexpr std::uint16_t kKindWrite = 0, kKindOr = 2, kKindAnd = 3;
constexpr unsigned kControlWord = 0, kFrequencyWord = 1; // bits 15-14
constexpr std::uint32_t kHalf = 0x3FFF;
constexpr double kTwoTo29 = 536870912.0;
} // namespace

void ClockSynth::pinChanged(Pin pin, bool level)
{
    if (pin == kSynthSelectPin) {
        if (wiring().variant() != 0)
            return;
        if (!level) {
            // The falling select edge starts a word; selectSeenHigh_ stays false until the first
            // rising edge.
            shifter_.select(selectSeenHigh_);
            return;
        }
        selectSeenHigh_ = true;
        if (const auto word = shifter_.deselect())
            take(*word);
        return;
    }
    if (pin != kSerialClockPin || level)
        return;
    if (const auto word = shifter_.bit(wiring().pinLevel(kSerialDataPin)))
        take(*word);
}

void ClockSynth::commandCarriedOut(const DspCommand& command)
{
    if (wiring().variant() == 0 || command.device != kFramerLineA)
        return;
    for (std::uint16_t record : command.words) {
        if ((record & 0xFF) != kSynthSelectRegister)
            continue;
        const bool one = (record >> 8) & 1u;
        // Only what moves bit 0: a write of either level, an OR with it, an AND without it.
        const bool clears = (command.kind == kKindWrite && !one) || (command.kind == kKindAnd && !one);
        const bool sets = (command.kind == kKindWrite && one) || (command.kind == kKindOr && one);
        if (clears)
            shifter_.select(true);
        else if (sets)
            if (const auto word = shifter_.deselect())
                take(*word);
    }
}

double ClockSynth::transmitClockHz() const
{
    // With w = 2^25 the result is 2^25 x 16,384,000 / 2^29 = 1,024,000 Hz.
    return w_ * kSynthReferenceHz / kTwoTo29;
}

void ClockSynth::take(std::uint16_t word)
{
    // Kinds 2 and 3 change nothing but are still recorded below.
    const unsigned kind = word >> 14;
    if (kind == kControlWord) {
        // A control word makes the next frequency word count as a low half again.
        lowHalfTaken_ = false;
    } else if (kind == kFrequencyWord) {
        if (!lowHalfTaken_) {
            lowHalf_ = word & kHalf;
            lowHalfTaken_ = true;
        } else {
            // Low half 0x0001 then high half 0x0002 give w = 0x2 << 14 | 0x1 = 0x8001.
            w_ = (static_cast<std::uint32_t>(word & kHalf) << 14) | lowHalf_;
            lowHalfTaken_ = false;
        }
    }
    wiring().record(SynthWord{word, w_, wiring().nowMs()});
}

} // namespace qv::sim
