/*
 * Simulates the two E1 framers behind the DSP: each framer register read is answered from a model
 * of what that line's receiver hears. The model is rebuilt on every call from the receiver's
 * source and impairments and, for a looped line, from the transmitting framer's current registers.
 * signalOf turns a source into a Signal and stateOf derives the alarm and alignment bits from it.
 * read sends each register to those, to the alarm latches, to the per-second error counts, or to
 * the payload and overhead byte helpers. advanceTo must follow the clock so rollSecond can fill
 * the held counts, and written must follow each applied mailbox write so pins, idle bytes and
 * latch clears stay in step.
 */
#include "sim_e1.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>

namespace qv::sim {

namespace {

// Framer registers the line model gives a meaning.
constexpr std::uint8_t kRegRxState = 17;
constexpr std::uint8_t kRegSignalLoss = 22;
constexpr std::uint8_t kRegAis = 24;
constexpr std::uint8_t kRegRemote = 26;
constexpr std::uint8_t kRegAlignment = 48;
constexpr std::uint8_t kRegTransmitControl = 51; // bit 3 CRC-4
constexpr std::uint8_t kRegCasWord = 80;         // 80-95: TS16 of frames 0-15
constexpr std::uint8_t kRegRxTs16 = 96;          // 96-111
constexpr std::uint8_t kRegRxFas = 198;          // 198 FAS, 199 NFAS
constexpr std::uint8_t kRegRxMultiframe = 200;   // 200-207
constexpr std::uint8_t kRegMultiframeBits = 210; // 210-217
constexpr std::uint8_t kRegTimingSelect = 112;   // bit 2: fallback timing
constexpr std::uint8_t kRegTimeslotSelect = 118;
constexpr std::uint8_t kRegTimeslotByte = 119;
constexpr std::uint8_t kRegLineControl = 120;    // bit 0 transmitter on
constexpr std::uint8_t kRegTransmitTiming = 121; // bit 4 clear: AIS
constexpr std::uint8_t kRegIdleTimeslot = 126;
constexpr std::uint8_t kRegIdleByte = 127;
constexpr std::uint8_t kRegIdleMask = 128; // 128-131
constexpr std::uint8_t kRegBusMask = 140;  // 140-143
// What a transmit timeslot on an idle system bus carries.
constexpr std::uint8_t kIdleBusByte = 0xFF;
// These are the transmit overhead registers that signalOf reads back; 211 and 212 also lie inside
// the 210-217 range that fills multiframeBits.
constexpr std::uint8_t kRegFas = 208;
constexpr std::uint8_t kRegNfas = 209;
constexpr std::uint8_t kRegSi = 211;
constexpr std::uint8_t kRegABits = 212;
// Pattern bank: the word (0-3, 0 most significant), x^n + x^t + 1 as n - 1
// and t - 1, the generator control and the inversion bits.
constexpr std::uint8_t kRegPatternLength = 4;
constexpr std::uint8_t kRegPatternTap = 5;
constexpr std::uint8_t kRegPatternControl = 6;
constexpr std::uint8_t kRegPatternInsert = 7;
constexpr std::uint8_t kSequenceLoaded = 0x20; // register 6
constexpr std::uint8_t kInvertBits = 0x30;     // register 7
// This is the largest n accepted from the pattern bank; sequence() holds tables for lengths up to
// index 23 only.
constexpr int kLongestSequence = 23;

// G.704 2.3.2: frame alignment signal x0011011 in timeslot 0.
constexpr std::uint8_t kFasMask = 0x7F;
// It is compared with the FAS byte masked by kFasMask, so the top bit, which holds Si, never
// affects alignment.
constexpr std::uint8_t kFasPattern = 0x1B;
// G.704 2.3.3.1: CRC-4 multiframe alignment 001011 in the first six Si bits.
constexpr std::uint8_t kMfasMask = 0xFC;
// 0x2C is 001011 in the top six bits; the low two bits are masked off before the compare.
constexpr std::uint8_t kMfasPattern = 0x2C;
// G.704 5.1.3.2.1: CAS multiframe alignment 0000 in the high nibble of TS16 frame 0.
constexpr std::uint8_t kCasMfRemoteBit = 0x04;

// The line's bit rate; 8 bits of a timeslot pass every 125 us.
constexpr std::int64_t kBitsPerMs = 2048;

// ITU-T O.150 test sequences of the E1 pattern list (codes 0-4): x^n + x^t + 1.
struct Prbs {
    int length;
    int tap;
};
// Indexed directly by listPattern's code, so the order must match codes 0-4 of the list.
constexpr Prbs kPatterns[] = {{23, 18}, {20, 3}, {15, 14}, {11, 9}, {9, 5}};
// Used when the pattern bank names an invalid sequence; it equals TestPattern's own default.
constexpr Prbs kDefaultPrbs = {15, 14};
// Codes 5-7: all ones, all zeros, 1010, as words of one or two bits.
struct FixedWord {
    std::uint32_t word;
    int bits;
};
// Indexed by code minus 5; 1010 is the two-bit word 10 repeated most significant bit first.
constexpr FixedWord kFixedWords[] = {{0x1, 1}, {0x0, 1}, {0x2, 2}};

// Framing codes follow E1Source: 2 (PCM30CRC) and 3 (PCM31CRC) carry CRC-4.
bool isCrc4(std::uint8_t framing)
{
    return framing == 2 || framing == 3;
}

// Codes 1 (PCM30) and 2 (PCM30CRC) carry CAS in TS16.
bool isCas(std::uint8_t framing)
{
    return framing == 1 || framing == 2;
}

int lineOf(int device)
{
    return device - 1;
}

// The sequence's bits, one period, seed all ones.
const std::vector<bool>& sequence(int length, int tap)
{
    // One table per length; a board is used by one access at a time, but
    // several boards may live in one test process.
    static std::mutex mutex;
    // Indexed by length; an entry is built on first use and never changes afterwards, so the
    // returned reference stays valid after the lock is released.
    static std::array<std::vector<bool>, 24> tables;
    const std::lock_guard lock(mutex);
    std::vector<bool>& bits = tables[static_cast<std::size_t>(length)];
    if (bits.empty()) {
        // One period of 2^n - 1 bits is stored, e.g. n = 15 gives 32767 entries; the same value
        // keeps the state to n bits.
        const std::uint32_t mask = (1u << length) - 1;
        std::uint32_t state = mask;
        bits.resize(mask);
        for (std::uint32_t i = 0; i < mask; ++i) {
            // The feedback is the XOR of stages n and t; the new bit shifts in at the bottom and
            // is also the output bit.
            const std::uint32_t bit = ((state >> (length - 1)) ^ (state >> (tap - 1))) & 1u;
            state = ((state << 1) | bit) & mask;
            bits[i] = bit != 0;
        }
    }
    return bits;
}

// Positions wrap modulo the table size, so reads past one period continue from its start; the
// first bit read becomes the byte's most significant bit.
std::uint8_t sequenceByte(const std::vector<bool>& bits, std::uint64_t position)
{
    std::uint8_t byte = 0;
    for (int i = 0; i < 8; ++i)
        byte = static_cast<std::uint8_t>(byte << 1 |
                                         bits[(position + static_cast<std::uint64_t>(i)) % bits.size()]);
    return byte;
}

// Bit i of a word pattern's stream (the word's low `length` bits, most significant first).
bool wordBit(const TestPattern& p, std::uint64_t i)
{
    // i % n picks the bit within the period, and n - 1 minus that index reads from the top used
    // bit down, e.g. length 2, word 0x2 gives 1, 0, 1, 0.
    const auto n = static_cast<std::uint64_t>(p.length);
    return ((p.word >> (n - 1 - i % n)) & 1u) != 0;
}

} // namespace

// Two sequences match only when their parameters and inversion are equal, with no phase search.
// Two words are compared bit by bit over 64 bits, after inversion, at each phase of the other's
// period.
bool TestPattern::sameAs(const TestPattern& other) const
{
    if (sequence != other.sequence)
        return false;
    if (sequence)
        return length == other.length && tap == other.tap && inverted == other.inverted;
    // Fixed words: the same 64 bits at some phase of the other's period.
    for (int shift = 0; shift < other.length; ++shift) {
        bool same = true;
        // Each side's bit is XORed with its own inversion, so the inverted one-bit word 0x0
        // matches the one-bit word 0x1.
        for (std::uint64_t i = 0; i < 64 && same; ++i)
            same = (wordBit(*this, i) != inverted) ==
                   (wordBit(other, i + static_cast<std::uint64_t>(shift)) != other.inverted);
        if (same)
            return true;
    }
    return false;
}

// A sequence never counts as all ones; a word does when every used bit differs from the inversion
// flag, e.g. word 0 of length 1 with inversion set.
bool TestPattern::allOnes() const
{
    if (sequence)
        return false;
    for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(length); ++i)
        if (wordBit(*this, i) == inverted)
            return false;
    return true;
}

// Flipping the inversion reduces the test to allOnes, so the bit logic lives in one place.
bool TestPattern::allZeros() const
{
    TestPattern flipped = *this;
    flipped.inverted = !inverted;
    return flipped.allOnes();
}

// Inversion applies to the whole byte after it is assembled; positions wrap in sequenceByte for
// sequences and in wordBit for words.
std::uint8_t TestPattern::byteAt(std::uint64_t position) const
{
    std::uint8_t byte = 0;
    if (sequence) {
        byte = sequenceByte(qv::sim::sequence(length, tap), position);
    } else {
        for (std::uint64_t i = 0; i < 8; ++i)
            byte = static_cast<std::uint8_t>(byte << 1 | (wordBit(*this, position + i) ? 1 : 0));
    }
    return inverted ? static_cast<std::uint8_t>(~byte) : byte;
}

// Register file 0 is the pattern bank; inversion needs both bits 4 and 5 of register 7, and either
// bit alone does nothing.
TestPattern generatorPattern(const DspRegisterFiles& regs)
{
    const auto& bank = regs[0];
    TestPattern p;
    p.inverted = (bank[kRegPatternInsert] & kInvertBits) == kInvertBits;
    if (bank[kRegPatternControl] & kSequenceLoaded) {
        // The registers store n - 1 and t - 1, e.g. 14 and 13 give x^15 + x^14 + 1.
        const int length = bank[kRegPatternLength] + 1;
        const int tap = bank[kRegPatternTap] + 1;
        // A pair with n outside 2-23 or t not below n falls back to 2^15-1, so sequence() only
        // ever builds tables for valid lengths.
        const bool valid = length >= 2 && length <= kLongestSequence && tap >= 1 && tap < length;
        p.length = valid ? length : kDefaultPrbs.length;
        p.tap = valid ? tap : kDefaultPrbs.tap;
        return p;
    }
    p.sequence = false;
    // The word length is register 4 plus one, capped at 32, so 0xFF still yields 32 bits.
    p.length = std::min(bank[kRegPatternLength] + 1, 32);
    // Register 0 holds the word's most significant byte.
    p.word = static_cast<std::uint32_t>(bank[0]) << 24 | static_cast<std::uint32_t>(bank[1]) << 16 |
             static_cast<std::uint32_t>(bank[2]) << 8 | bank[3];
    return p;
}

// Codes 0-4 select a sequence and 5-7 a fixed word; any other code leaves the default 2^15-1
// sequence with the requested inversion. Codes below 5 are handled first, so the unsigned
// subtraction cannot wrap.
TestPattern listPattern(std::uint8_t code, bool inverted)
{
    TestPattern p;
    p.inverted = inverted;
    if (code < std::size(kPatterns)) {
        p.length = kPatterns[code].length;
        p.tap = kPatterns[code].tap;
    } else if (code - std::size(kPatterns) < std::size(kFixedWords)) {
        const FixedWord& w = kFixedWords[code - std::size(kPatterns)];
        p.sequence = false;
        p.word = w.word;
        p.length = w.bits;
    }
    return p;
}

// Each receiver starts looped back to its own transmitter.
E1Lines::E1Lines()
{
    receivers_[0].source.kind = E1Source::Kind::LineA;
    receivers_[1].source.kind = E1Source::Kind::LineB;
}

// Files 1 and 2 are framers A and B; file 0, the pattern bank, is left untouched.
void E1Lines::powerUp(DspRegisterFiles& regs)
{
    // The transmitters start on normal timing: no AIS until the program asks for it.
    regs[1][kRegTransmitTiming] = 0x10;
    regs[2][kRegTransmitTiming] = 0x10;
}

// Lines other than 0 and 1 are ignored; the getters return default values for them.
void E1Lines::setSource(int line, const E1Source& source)
{
    if (line == 0 || line == 1)
        receivers_[static_cast<std::size_t>(line)].source = source;
}

E1Source E1Lines::source(int line) const
{
    return line == 0 || line == 1 ? receivers_[static_cast<std::size_t>(line)].source : E1Source{};
}

void E1Lines::setImpairments(int line, const E1Impairments& impairments)
{
    if (line == 0 || line == 1)
        receivers_[static_cast<std::size_t>(line)].impairments = impairments;
}

E1Impairments E1Lines::impairments(int line) const
{
    return line == 0 || line == 1 ? receivers_[static_cast<std::size_t>(line)].impairments : E1Impairments{};
}

// Values are appended after any already queued, so successive calls queue in order; read drains
// them before any other answer.
void E1Lines::queueReads(int device, std::uint8_t reg, const std::vector<std::uint8_t>& values)
{
    if (device == 1 || device == 2)
        queued_[static_cast<std::size_t>(lineOf(device))][reg].insert(
            queued_[static_cast<std::size_t>(lineOf(device))][reg].end(), values.begin(), values.end());
}

// A pinned register reads its stored value instead of the model until written clears the pin.
void E1Lines::pin(int device, std::uint8_t reg)
{
    if (device == 1 || device == 2)
        pinned_[static_cast<std::size_t>(lineOf(device))][reg] = true;
}

// Nothing is cached, so a register write shows up at the receiver on the very next read. A None
// source returns the default Signal, with present false, which stateOf reports as loss of signal.
E1Lines::Signal E1Lines::signalOf(int line, const DspRegisterFiles& regs) const
{
    const E1Source& src = receivers_[static_cast<std::size_t>(line)].source;
    Signal s;
    switch (src.kind) {
    case E1Source::Kind::None:
        return s;
    case E1Source::Kind::External: {
        // The overhead is fixed. FAS 0x9B masked matches kFasPattern, Si 0x2F masked matches
        // kMfasPattern, and CAS word 0x0B has a zero high nibble with bit 2 clear. A framed
        // external source therefore aligns on every multiframe its framing has, and aBit stays
        // false.
        s.present = true;
        s.framing = src.framing;
        s.fas = 0x9B;
        s.si = 0x2F;
        s.casWord = 0x0B;
        s.nfas = 0xDF;
        s.multiframeBits = {0x00, s.si, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        s.ts16.fill(0xAA);
        s.ts16[0] = s.casWord;
        // Timeslots outside the payload send src.idle; the default payload 0xFFFFFFFE leaves only
        // timeslot 0 idle.
        s.idleMask = ~src.payload;
        s.idleBytes.fill(src.idle);
        s.pattern = listPattern(src.pattern, src.inverted);
        s.offsetPpm = src.offsetPpm;
        // For example, +50 ppm gives 2,048,102.4 Hz, which frequency rounds to 2048102.
        s.hz = kE1NominalHz * (1.0 + src.offsetPpm * 1e-6);
        return s;
    }
    case E1Source::Kind::LineA:
    case E1Source::Kind::LineB:
        break;
    }
    // The transmitting framer's registers are in file tx + 1.
    const int tx = src.kind == E1Source::Kind::LineA ? 0 : 1;
    const auto& r = regs[static_cast<std::size_t>(tx + 1)];
    s.present = (r[kRegLineControl] & 0x01) != 0;
    // Without a clock callback, hz keeps the nominal default.
    if (transmitClock_)
        s.hz = transmitClock_(tx);
    const bool crc4 = (r[kRegTransmitControl] & 0x08) != 0;
    const bool cas = (r[kRegFraming] & 0x40) != 0;
    // Bit 7 (unframed) overrides the rest. Otherwise CAS with CRC-4 gives code 2, CAS alone 1,
    // CRC-4 alone 3, and neither 4.
    if (r[kRegFraming] & 0x80)
        s.framing = 0;
    else
        s.framing = cas ? (crc4 ? 2 : 1) : (crc4 ? 3 : 4);
    s.fas = r[kRegFas];
    if (isCrc4(s.framing)) {
        s.si = r[kRegSi];
        s.aBit = r[kRegABits] != 0;
    } else {
        s.aBit = (r[kRegNfas] & 0x20) != 0;
    }
    s.casWord = r[kRegCasWord];
    s.nfas = r[kRegNfas];
    // multiframeBits copies 210-217 and ts16 copies 80-95, which the receiver reports at 200-207
    // and 96-111.
    for (std::size_t i = 0; i < s.multiframeBits.size(); ++i)
        s.multiframeBits[i] = r[kRegMultiframeBits + i];
    for (std::size_t i = 0; i < s.ts16.size(); ++i)
        s.ts16[i] = r[kRegCasWord + i];
    // AIS is sent only when both 121 bit 4 and 112 bit 2 are clear; powerUp's 0x10 keeps it off.
    s.ais = !(r[kRegTransmitTiming] & 0x10) && !(r[kRegTimingSelect] & 0x04);
    for (int i = 0; i < 4; ++i) {
        // The mask registers are little-endian: 128 and 140 hold timeslots 0-7.
        s.idleMask |= static_cast<std::uint32_t>(r[kRegIdleMask + i]) << (8 * i);
        s.busMask |= static_cast<std::uint32_t>(r[kRegBusMask + i]) << (8 * i);
    }
    // With no bus-feed callback the bus counts as fed.
    s.busFed = !busFeed_ || busFeed_(tx);
    s.idleBytes = txIdle_[static_cast<std::size_t>(tx)];
    s.pattern = generatorPattern(regs);
    return s;
}

E1Lines::State E1Lines::stateOf(int line, const DspRegisterFiles& regs) const
{
    // Alarms nest: LOS suppresses AIS, LOS or AIS forces frame loss, and frame loss forces CRC-4
    // and CAS multiframe loss and suppresses both remote alarms.
    const Signal sig = signalOf(line, regs);
    const E1Impairments& imp = receivers_[static_cast<std::size_t>(line)].impairments;
    const bool los = !sig.present;
    const bool ais = !los && (sig.ais || imp.ais);
    const bool frameLost = los || ais || sig.framing == 0 || (sig.fas & kFasMask) != kFasPattern;
    const bool crcLost = frameLost || !isCrc4(sig.framing) || (sig.si & kMfasMask) != kMfasPattern;
    // Shifting right by four isolates the MFAS nibble, which must be 0000.
    const bool casLost = frameLost || !isCas(sig.framing) || (sig.casWord >> 4) != 0;
    const bool rai = !frameLost && (sig.aBit || imp.rai);
    const bool mfRai = !frameLost && !casLost && ((sig.casWord & kCasMfRemoteBit) || imp.mfRai);
    State st;
    // For example, a line with AIS reads 0x10 here: a signal is present but there is no alignment.
    st.r17 = static_cast<std::uint8_t>((los ? 0 : 0x10) | (frameLost ? 0 : 0x20));
    st.r22 = los ? 0x08 : 0;
    st.r24 = ais ? 0x04 : 0;
    st.r26 = static_cast<std::uint8_t>((rai ? 0x01 : 0) | (mfRai ? 0x02 : 0));
    // For example, an unframed source reads 0x07: all three alignments are lost.
    st.r48 = static_cast<std::uint8_t>((frameLost ? 0x04 : 0) | (casLost ? 0x02 : 0) | (crcLost ? 0x01 : 0));
    return st;
}

// Present alarms are ORed into the latches and stay set until written clears them, so a brief
// alarm is still seen; 17 and 48 are never latched.
void E1Lines::latch(const DspRegisterFiles& regs)
{
    for (int line = 0; line < 2; ++line) {
        const State st = stateOf(line, regs);
        auto& l = receivers_[static_cast<std::size_t>(line)].latched;
        l[0] |= st.r22;
        l[1] |= st.r24;
        l[2] |= st.r26;
    }
}

// nowMs_ is stored on every call because it positions the payload pattern. Counts roll only when a
// new whole second is reached, so a clock that goes backward only updates nowMs_.
void E1Lines::advanceTo(std::int64_t nowMs, const DspRegisterFiles& regs)
{
    nowMs_ = nowMs;
    const std::int64_t second = nowMs / 1000;
    if (second <= second_)
        return;
    // Only the last whole second is held: a long jump rolls two at most.
    if (second - second_ > 2)
        second_ = second - 2;
    for (; second_ < second; ++second_)
        rollSecond(regs);
}

// Insertions are rolled first, so every receiver hearing a transmitter adds the same second's
// counts.
void E1Lines::rollSecond(const DspRegisterFiles& regs)
{
    // What each transmitter carries this second, heard alike by every receiver on it.
    for (Insertion& in : inserted_)
        for (std::size_t k = 0; k < kE1Counts; ++k) {
            // Negative rates count as zero, and fractions carry over: a rate of 0.4 yields 0, 0, 1
            // over three seconds (0.4, 0.8, 1.2). Pending single errors are added after the cap
            // and then cleared.
            in.carry[k] += std::max(in.rate[k], 0.0);
            const double whole = std::floor(in.carry[k]);
            in.carry[k] -= whole;
            in.second[k] = static_cast<std::uint32_t>(std::min(whole, 65535.0)) + in.pending[k];
            in.pending[k] = 0;
        }
    for (int line = 0; line < 2; ++line) {
        Receiver& rx = receivers_[static_cast<std::size_t>(line)];
        // Without a signal a receiver's count is 0, and that second's whole errors are dropped
        // from its carry.
        const bool los = stateOf(line, regs).r22 != 0;
        const double rates[kE1Counts] = {rx.impairments.codeErrors, rx.impairments.fasErrors,
                                         rx.impairments.crc4Errors, rx.impairments.ebitErrors};
        // Only a looped receiver adds a transmitter's insertions; an external source or none adds
        // nothing.
        const int tx = rx.source.kind == E1Source::Kind::LineA   ? 0
                       : rx.source.kind == E1Source::Kind::LineB ? 1
                                                                 : -1;
        for (std::size_t k = 0; k < kE1Counts; ++k) {
            rx.carry[k] += std::max(rates[k], 0.0);
            double whole = std::floor(rx.carry[k]);
            rx.carry[k] -= whole;
            if (tx >= 0)
                whole += inserted_[static_cast<std::size_t>(tx)].second[k];
            // The cap at 65535 fits the two-byte count registers.
            rx.held[k] = los ? 0 : static_cast<std::uint16_t>(std::min(whole, 65535.0));
        }
    }
}

// A line or kind out of range is ignored.
void E1Lines::setTransmitErrors(int line, int kind, double perSecond)
{
    if ((line == 0 || line == 1) && kind >= 0 && kind < kE1Counts)
        inserted_[static_cast<std::size_t>(line)].rate[static_cast<std::size_t>(kind)] = perSecond;
}

// Each call adds one error to the next rolled second only.
void E1Lines::insertTransmitError(int line, int kind)
{
    if ((line == 0 || line == 1) && kind >= 0 && kind < kE1Counts)
        ++inserted_[static_cast<std::size_t>(line)].pending[static_cast<std::size_t>(kind)];
}

// Any line other than 0 or 1 gets the default: no signal and transmitter -1.
E1Lines::Reception E1Lines::reception(int line, const DspRegisterFiles& regs) const
{
    Reception r;
    if (line != 0 && line != 1)
        return r;
    const Signal sig = signalOf(line, regs);
    const E1Source::Kind kind = receivers_[static_cast<std::size_t>(line)].source.kind;
    r.present = sig.present;
    r.ais = sig.present && (sig.ais || receivers_[static_cast<std::size_t>(line)].impairments.ais);
    r.pattern = sig.pattern;
    r.transmitter = kind == E1Source::Kind::LineA ? 0 : kind == E1Source::Kind::LineB ? 1 : -1;
    return r;
}

// Any record kind unpins the register, not only a plain write.
void E1Lines::written(int device, std::uint8_t reg, std::uint8_t value, int kind,
                      const DspRegisterFiles& regs)
{
    if (device != 1 && device != 2)
        return;
    const auto line = static_cast<std::size_t>(lineOf(device));
    pinned_[line][reg] = false;
    // The timeslot comes from 126's low five bits, so 126 must be written before 127. The byte is
    // read from the already updated file, so OR and AND records store their result.
    if (reg == kRegIdleByte)
        txIdle_[line][regs[static_cast<std::size_t>(device)][kRegIdleTimeslot] & 31] =
            regs[static_cast<std::size_t>(device)][kRegIdleByte];
    // Only plain writes clear latches; OR and AND records leave them.
    if (kind == 0) {
        // Writing 1s clears those latched bits; the present state shows again.
        auto& l = receivers_[line].latched;
        if (reg == kRegSignalLoss)
            l[0] &= static_cast<std::uint8_t>(~value);
        else if (reg == kRegAis)
            l[1] &= static_cast<std::uint8_t>(~value);
        else if (reg == kRegRemote)
            l[2] &= static_cast<std::uint8_t>(~value);
    }
}

// Answers come in this order: queued values, then a pin's stored value, then the model. Registers
// the model does not cover read their stored value. device indexes the three register files, so
// callers pass 0 to 2.
std::uint8_t E1Lines::read(int device, std::uint8_t reg, const DspRegisterFiles& regs)
{
    const auto& stored = regs[static_cast<std::size_t>(device)];
    if (device != 1 && device != 2)
        return stored[reg];
    const int line = lineOf(device);
    const auto l = static_cast<std::size_t>(line);
    if (!queued_[l][reg].empty()) {
        const std::uint8_t v = queued_[l][reg].front();
        queued_[l][reg].pop_front();
        return v;
    }
    if (pinned_[l][reg])
        return stored[reg];
    const Receiver& rx = receivers_[l];
    switch (reg) {
    case kRegRxState:
        return stateOf(line, regs).r17;
    case kRegSignalLoss:
    case kRegAis:
    case kRegRemote:
        // The latches first take in the present state, so a read shows alarms active now as well
        // as past ones.
        latch(regs);
        return rx.latched[reg == kRegSignalLoss ? 0 : reg == kRegAis ? 1 : 2];
    case kRegAlignment:
        return stateOf(line, regs).r48;
    // held is ordered code, FAS, CRC-4, E-bit, but the register pairs run code, CRC-4, FAS, E-bit,
    // so held[2] comes before held[1].
    case 66:
        return static_cast<std::uint8_t>(rx.held[0] >> 8);
    case 67:
        return static_cast<std::uint8_t>(rx.held[0] & 0xFF);
    case 68:
        return static_cast<std::uint8_t>(rx.held[2] >> 8);
    case 69:
        return static_cast<std::uint8_t>(rx.held[2] & 0xFF);
    case 70:
        return static_cast<std::uint8_t>(rx.held[1] >> 8);
    case 71:
        return static_cast<std::uint8_t>(rx.held[1] & 0xFF);
    case 72:
        return static_cast<std::uint8_t>(rx.held[3] >> 8);
    case 73:
        return static_cast<std::uint8_t>(rx.held[3] & 0xFF);
    case kRegTimeslotByte:
        // Only the low five bits of 118 select the timeslot.
        return timeslotByte(line, stored[kRegTimeslotSelect] & 31, regs);
    default:
        // The TS16 bytes 96-111 and the FAS, NFAS and multiframe bits 198-207 go to overheadByte.
        if ((reg >= kRegRxTs16 && reg < kRegRxTs16 + 16) || (reg >= kRegRxFas && reg < kRegRxMultiframe + 8))
            return overheadByte(line, reg, regs);
        return stored[reg];
    }
}

// The check order sets priority: no signal or AIS, then the FAS in TS0 when framed, the CAS word
// in TS16 under CAS, idle timeslots, an unfed bus, and last the pattern.
std::uint8_t E1Lines::timeslotByte(int line, int timeslot, const DspRegisterFiles& regs)
{
    const Signal sig = signalOf(line, regs);
    const E1Impairments& imp = receivers_[static_cast<std::size_t>(line)].impairments;
    if (!sig.present || sig.ais || imp.ais)
        return 0xFF; // all ones
    if (sig.framing != 0 && timeslot == 0)
        return sig.fas;
    if (isCas(sig.framing) && timeslot == 16)
        return sig.casWord;
    const auto t = static_cast<std::size_t>(timeslot);
    if (sig.idleMask & (1u << timeslot))
        return sig.idleBytes[t];
    if ((sig.busMask & (1u << timeslot)) && !sig.busFed)
        return kIdleBusByte;
    // The pattern where the clock has it; a sequence's byte never repeats the
    // read before, as a real pattern would not stay put for a whole frame train.
    std::uint8_t& last = receivers_[static_cast<std::size_t>(line)].lastByte[t];
    // The position is the bits elapsed at the clock plus 8 per timeslot, e.g. at 2 ms timeslot 3
    // starts at bit 4120.
    std::uint64_t position =
        static_cast<std::uint64_t>(std::max<std::int64_t>(nowMs_, 0)) * kBitsPerMs + t * 8;
    std::uint8_t byte = sig.pattern.byteAt(position);
    // Up to 64 one-byte steps look for a byte that differs from the last read; fixed words repeat
    // by design and skip this.
    for (int tries = 0; sig.pattern.sequence && byte == last && tries < 64; ++tries) {
        position += 8;
        byte = sig.pattern.byteAt(position);
    }
    last = byte;
    return byte;
}

// Reached from read only for 96-111 and 198-207; any register past 199 indexes multiframeBits by
// reg - 200.
std::uint8_t E1Lines::overheadByte(int line, std::uint8_t reg, const DspRegisterFiles& regs) const
{
    const Signal sig = signalOf(line, regs);
    if (!sig.present || sig.ais || receivers_[static_cast<std::size_t>(line)].impairments.ais)
        return 0xFF; // all ones
    if (reg >= kRegRxTs16 && reg < kRegRxTs16 + 16)
        return sig.ts16[static_cast<std::size_t>(reg - kRegRxTs16)];
    if (reg == kRegRxFas)
        return sig.fas;
    if (reg == kRegRxFas + 1)
        return sig.nfas;
    return sig.multiframeBits[static_cast<std::size_t>(reg - kRegRxMultiframe)];
}

// Rounded to the nearest hertz. A looped line reports its transmitter's clock, and an external
// source reports nominal plus its offset.
std::uint32_t E1Lines::frequency(int line, const DspRegisterFiles& regs) const
{
    const Signal sig = signalOf(line, regs);
    if (!sig.present)
        return 0;
    return static_cast<std::uint32_t>(std::llround(sig.hz));
}

} // namespace qv::sim
