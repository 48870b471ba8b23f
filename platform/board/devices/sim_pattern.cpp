/*
 * Implements the analyser side of the pattern bank over DSP register file 0. Reads of 8-15 and 20
 * are computed, and others return the stored byte. advanceTo rolls whole seconds of clock time.
 * Each roll takes what the analyser hears (datacom port first, then G.703, then line A's receiver)
 * and turns it into the second's bit and error counts. Queued reads and pinned registers take
 * precedence over computed values. written unpins a register and counts rising pulse bits.
 */
#include "sim_pattern.h"

#include <bit>
#include <cmath>

namespace qv::sim {

namespace {

constexpr std::uint8_t kRegInsert = 7;
constexpr std::uint8_t kRateBits = 0x07; // register 7: n of 10^-n
constexpr std::uint8_t kPulseBit = 0x08; // register 7: one error
constexpr std::uint8_t kRegBits = 8;     // 8-11
constexpr std::uint8_t kRegErrors = 12;  // 12-15
constexpr std::uint8_t kRegStatus = 20;
constexpr std::uint8_t kSynchronised = 0x01;
constexpr std::uint8_t kPatternLoss = 0x10;
constexpr std::uint8_t kAllZeros = 0x20;
constexpr std::uint8_t kAllOnes = 0x40;

// Framer 1 (line A's receiver): receive timeslot selection.
constexpr std::uint8_t kRegRxMask = 136; // 136-139, a clear bit selects
constexpr std::uint32_t kBitsPerTimeslot = 64000;

std::uint8_t byteOf(std::uint32_t value, std::uint8_t reg, std::uint8_t first)
{
    // Counts are spread over four registers, most significant byte first. For example, 2,048,000
    // (0x001F4000) reads 0x00, 0x1F, 0x40, 0x00 from registers 8-11.
    return static_cast<std::uint8_t>(value >> (8 * (3 - (reg - first))));
}

} // namespace

void PatternBank::powerUp(DspRegisterFiles& regs)
{
    // Only registers 0-6 of bank 0 are set; the rest keep what they held.
    auto& bank = regs[0];
    bank[0] = bank[1] = bank[2] = bank[3] = 0xFF;
    bank[4] = 14;
    bank[5] = 13;
    bank[6] = 0x20;
}

void PatternBank::queueReads(std::uint8_t reg, const std::vector<std::uint8_t>& values)
{
    // Appends, so successive calls queue behind values already waiting.
    queued_[reg].insert(queued_[reg].end(), values.begin(), values.end());
}

std::uint32_t PatternBank::bitsPerSecond(const DspRegisterFiles& regs)
{
    const auto& framer = regs[1];
    if (framer[kRegFraming] & 0x80)
        return kE1NominalHz;
    std::uint32_t selected = 0;
    // Registers 136-139 form one mask with 136 in the low byte; bit i is timeslot i, selected when
    // clear.
    for (int i = 0; i < 4; ++i)
        selected |= static_cast<std::uint32_t>(framer[kRegRxMask + i]) << (8 * i);
    selected = ~selected & ~1u; // timeslot 0 carries the frame alignment
    if (framer[kRegFraming] & 0x40)
        selected &= ~(1u << 16); // and 16 the signalling
    // Example: all four mask bytes 0 select 32 timeslots. Dropping timeslot 0 leaves 31, or
    // 1,984,000 bits. On CAS, dropping 16 as well leaves 30, or 1,920,000 bits.
    return kBitsPerTimeslot * static_cast<std::uint32_t>(std::popcount(selected));
}

PatternBank::Heard PatternBank::heard(const DspRegisterFiles& regs, const E1Lines& lines) const
{
    Heard h;
    // An unset or unrouted datacom source falls through to G.703, and an unset or unrouted G.703
    // source falls through to line A.
    if (datacomLine_) {
        const DatacomLine line = datacomLine_();
        if (line.routed) {
            h.present = line.dataActive;
            h.fromGenerator = line.looped;
            h.pattern =
                line.looped ? generatorPattern(regs) : (peerPattern_ ? peerPattern_() : TestPattern{});
            h.bitsPerSecond = line.dataActive ? line.bitsPerSecond : 0;
            return h;
        }
    }
    if (g703_) {
        const G703Reception port = g703_();
        if (port.routed) {
            h.present = port.present;
            h.ais = port.ais;
            h.fromGenerator = port.looped;
            h.pattern = port.looped ? generatorPattern(regs) : port.pattern;
            h.bitsPerSecond = port.present ? kG703ClockHz : 0;
            return h;
        }
    }
    const E1Lines::Reception rx = lines.reception(0, regs);
    h.present = rx.present;
    h.ais = rx.ais;
    h.pattern = rx.pattern;
    // Counts as hearing the generator whenever the reception names a transmitter (index 0 or
    // above).
    h.fromGenerator = rx.transmitter >= 0;
    h.bitsPerSecond = rx.present ? bitsPerSecond(regs) : 0;
    return h;
}

std::uint8_t PatternBank::status(const DspRegisterFiles& regs, const E1Lines& lines) const
{
    const Heard rx = heard(regs, lines);
    if (!rx.present)
        return kPatternLoss;
    TestPattern received = rx.pattern;
    // AIS is analysed as a one-bit non-sequence word 1, so allOnes reports it and it matches the
    // generator only if that pattern is the same.
    if (rx.ais) {
        received = TestPattern{};
        received.sequence = false;
        received.length = 1;
        received.word = 1;
    }
    // Synchronised and pattern loss exclude each other; the all-zeros and all-ones bits can add to
    // either.
    std::uint8_t s = received.sameAs(generatorPattern(regs)) ? kSynchronised : kPatternLoss;
    if (received.allZeros())
        s |= kAllZeros;
    if (received.allOnes())
        s |= kAllOnes;
    return s;
}

void PatternBank::advanceTo(std::int64_t nowMs, const DspRegisterFiles& regs, const E1Lines& lines)
{
    const std::int64_t second = nowMs / 1000;
    // Calls within the same second do nothing; only entering a new whole second rolls.
    if (second <= second_)
        return;
    // Only the last whole second is held: a long jump rolls two at most.
    if (second - second_ > 2)
        second_ = second - 2;
    for (; second_ < second; ++second_)
        rollSecond(regs, lines);
}

void PatternBank::rollSecond(const DspRegisterFiles& regs, const E1Lines& lines)
{
    const Heard rx = heard(regs, lines);
    const bool fromGenerator = rx.fromGenerator;
    bits_ = rx.bitsPerSecond;
    errors_ = 0;
    // Pulses are kept only while the generator is heard, and they reset every second either way.
    const std::uint32_t pulses = fromGenerator ? pulses_ : 0;
    pulses_ = 0;
    // Unsynchronised seconds give zero errors, but carry_ keeps its fraction for later seconds.
    if (!(status(regs, lines) & kSynchronised))
        return;
    double ratio = std::max(bitErrorRate_, 0.0);
    const int n = regs[0][kRegInsert] & kRateBits;
    if (fromGenerator && n > 0)
        ratio += std::pow(10.0, -n);
    // Fractions accumulate: 0.4 errors a second gives carries of 0.4 and 0.8, then 1.2, so one
    // error in the third second with 0.2 kept.
    carry_ += bits_ * ratio;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    // Capped at 4e9 so the conversion fits 32 bits; the pulses are added after the cap.
    errors_ = static_cast<std::uint32_t>(std::min(whole, 4e9)) + pulses;
}

void PatternBank::written(std::uint8_t reg, std::uint8_t before, const DspRegisterFiles& regs)
{
    pinned_[reg] = false;
    // Only a 0-to-1 change of bit 3 counts a pulse; rewriting it while already set adds nothing.
    if (reg == kRegInsert && !(before & kPulseBit) && (regs[0][kRegInsert] & kPulseBit))
        ++pulses_;
}

std::uint8_t PatternBank::read(std::uint8_t reg, const DspRegisterFiles& regs, const E1Lines& lines)
{
    // Precedence: queued values, then a pinned register's stored byte, then the computed counts
    // and status, then the stored byte.
    if (!queued_[reg].empty()) {
        const std::uint8_t v = queued_[reg].front();
        queued_[reg].pop_front();
        return v;
    }
    if (pinned_[reg])
        return regs[0][reg];
    if (reg >= kRegBits && reg < kRegBits + 4)
        return byteOf(bits_, reg, kRegBits);
    if (reg >= kRegErrors && reg < kRegErrors + 4)
        return byteOf(errors_, reg, kRegErrors);
    if (reg == kRegStatus)
        return status(regs, lines);
    return regs[0][reg];
}

} // namespace qv::sim
