/*
 * Drives the bit error pattern checker through the pattern registers. Program turns a pattern code
 * into register writes: codes 0-4 pick a sequence from the E1 or datacom list, and codes 5-8 a
 * fixed word. SetInvert sets or clears the inversion bits of register 7. Refresh fills status_,
 * secondStatus_, bits_ and errors_ from register 20 (or the DSP's pattern status in DSP mode) and
 * from counter registers 8-15. The Is... queries and GetErrorRatio only read those stored values,
 * so Refresh or ReadSync must run first. AutoDetect tries each sequence with both inversions and
 * keeps the first that synchronises.
 */
#include "CBertUnit.h"

#include "CBoardControl.h"
#include "CDspData.h"
#include "CGpioRegs.h"
#include "CRegisterMaps.h"
#include "clock.h"
#include "hw_instances.h"
#include "hw_links.h"

#include <chrono>

namespace {

constexpr std::uint8_t kLastCode = 8;
constexpr std::uint8_t kFirstFixedCode = 5;
constexpr std::uint8_t kUserWordCode = 8;
// Codes 0-4 are the sequences each list holds, and they are the only codes AutoDetect tries.
constexpr int kSearchCodes = 5; // the pseudo-random patterns
// Each AutoDetect trial waits this long before reading register 20. Ten trials take at most 5 s.
constexpr auto kTrialWait = std::chrono::milliseconds(500);

// Register 20 and its status bits.
constexpr std::uint8_t kSynchronised = 0x01;
constexpr std::uint8_t kPatternLoss = 0x10;
constexpr std::uint8_t kAllZeros = 0x20;
constexpr std::uint8_t kAllOnes = 0x40;
// Register 7: inversion bits.
constexpr std::uint8_t kInvertOn = 0x30;
constexpr std::uint8_t kInvertOff = 0xCF;
// More errors than 10 % of 2,048,000 bits in a second are no count.
constexpr std::uint32_t kMostErrors = 204800;

constexpr std::uint8_t W = kWriteModeWrite;

// kKindOfWord marks the user-word row, whose kind Program decides from the word itself.
enum Kind : std::uint8_t { kNoKind, kAllOnesKind, kAllZerosKind, kKindOfWord };

// One row of a pattern list: registers 5 and 4 (tap and length of
// x^n + x^t + 1 less one, or the word bits used less one), the word of
// registers 0-3 (the user's for code 8), whether it is a sequence (register 6
// 0xA0, 0x20) or a fixed word (0x80, 0x00), and its kind.
struct PatternRow {
    std::uint8_t reg5;
    std::uint8_t reg4;
    std::uint32_t word;
    bool sequence;
    Kind kind;
};

// ITU-T O.150 sequences: 2^23-1 x^23+x^18+1, 2^20-1 x^20+x^3+1, 2^15-1
// x^15+x^14+1, 2^11-1 x^11+x^9+1, 2^9-1 x^9+x^5+1; the datacom list's
// 2^6-1 is x^6+x^5+1. Fixed words: all ones, all zeros, 1010, the user word.
constexpr PatternRow kFixedRows[] = {
    {0, 0, 0xFFFFFFFF, false, kAllOnesKind},
    {0, 0, 0xFFFFFFFE, false, kAllZerosKind},
    {0, 1, 0xFFFFFFFE, false, kNoKind},
    {0, 31, 0, false, kKindOfWord},
};
// Tap and length are the exponents less one: x^23+x^18+1 gives reg5 17 and reg4 22.
constexpr PatternRow kE1Sequences[] = {
    {17, 22, 0xFFFFFFFF, true, kNoKind}, {2, 19, 0xFFFFFFFF, true, kNoKind},
    {13, 14, 0xFFFFFFFF, true, kNoKind}, {8, 10, 0xFFFFFFFF, true, kNoKind},
    {4, 8, 0xFFFFFFFF, true, kNoKind},
};
// This list is shifted by one against the E1 list: here code 0 is 2^20-1 and code 4 is 2^6-1.
constexpr PatternRow kDatacomSequences[] = {
    {2, 19, 0xFFFFFFFF, true, kNoKind}, {13, 14, 0xFFFFFFFF, true, kNoKind},
    {8, 10, 0xFFFFFFFF, true, kNoKind}, {4, 8, 0xFFFFFFFF, true, kNoKind},
    {4, 5, 0xFFFFFFFF, true, kNoKind},
};

// Codes 5-8 index the shared fixed rows, so code 8 is row 3. Lower codes pick from the chosen
// list. The caller keeps the code at 8 or below.
PatternRow rowOf(CBertUnit::List list, std::uint8_t code)
{
    if (code >= kFirstFixedCode)
        return kFixedRows[code - kFirstFixedCode];
    return list == CBertUnit::kE1List ? kE1Sequences[code] : kDatacomSequences[code];
}

// Returns byte i counted from the top. For 0xECF0ECF0, i = 0 gives 0xEC and i = 3 gives 0xF0.
std::uint8_t wordByte(std::uint32_t word, int i)
{
    return static_cast<std::uint8_t>(word >> (24 - 8 * i));
}

} // namespace

CBertUnit& CBertUnit::GetInstance()
{
    return HwInstance<CBertUnit>::get([] { return std::unique_ptr<CBertUnit>(new CBertUnit); });
}

CBertUnit::CBertUnit() : regs_(&CPatternRegs::GetInstance()) {}

// Only records the code and word; no register is written.
void CBertUnit::SetPatternValues(std::uint8_t code, std::uint32_t userWord)
{
    pattern_ = code;
    userWord_ = userWord;
}

void CBertUnit::SetE1Pattern(std::uint8_t code, std::uint32_t userWord)
{
    Program(kE1List, code, userWord);
}

void CBertUnit::SetDatacomPattern(std::uint8_t code, std::uint32_t userWord)
{
    Program(kDatacomList, code, userWord);
}

void CBertUnit::TryE1Pattern(std::uint8_t code, std::uint32_t userWord)
{
    Program(kE1List, code, userWord);
}

void CBertUnit::TryDatacomPattern(std::uint8_t code, std::uint32_t userWord)
{
    Program(kDatacomList, code, userWord);
}

void CBertUnit::Program(List list, std::uint8_t code, std::uint32_t userWord)
{
    // The section spans the whole method. Inside a configuration section, as the DSP tests show, a
    // read to an unavailable DSP waits instead of being dropped.
    HwConfigSection section;
    // The character pattern checker gives the bit errors back to this unit.
    CBoardControl::GetInstance().SetB03Bit4(0);
    RunPatternSetUpLink();

    // Code and word are stored and both kind flags cleared before the range check. A code above 8
    // therefore leaves that code, no kind and the pattern registers unchanged.
    pattern_ = code;
    userWord_ = userWord;
    allOnesKind_ = 0;
    allZerosKind_ = 0;
    if (code > kLastCode)
        return;
    PatternRow row = rowOf(list, code);
    // The user word's kind follows its value: 0xFFFFFFFF counts as all ones and 0 as all zeros,
    // which silences the matching loss query.
    if (row.kind == kKindOfWord) {
        row.word = userWord;
        row.kind = userWord == 0xFFFFFFFF ? kAllOnesKind : userWord == 0 ? kAllZerosKind : kNoKind;
    }
    allOnesKind_ = row.kind == kAllOnesKind ? 1 : 0;
    allZerosKind_ = row.kind == kAllZerosKind ? 1 : 0;
    {
        CCommandBatch batch(kPatternBank);
        regs_->WriteReg5(batch, row.reg5, W);
        regs_->WriteReg4(batch, row.reg4, W);
        regs_->WriteReg0(batch, wordByte(row.word, 0), W);
        regs_->WriteReg1(batch, wordByte(row.word, 1), W);
        regs_->WriteReg2(batch, wordByte(row.word, 2), W);
        regs_->WriteReg3(batch, wordByte(row.word, 3), W);
        regs_->WriteReg6(batch, row.sequence ? 0xA0 : 0x80, W);
        regs_->WriteReg6(batch, row.sequence ? 0x20 : 0x00, W);
    }
    // A sequence returns here with the inversion as it was; only a fixed word resets it.
    if (code < kFirstFixedCode)
        return;
    // A fixed word goes out plain, and the generator takes it up.
    SetInvert(0);
    // This batch is sent when the method returns, after the inversion batch.
    CCommandBatch batch(kPatternBank);
    regs_->WriteReg6(batch, 0x02, W);
    regs_->WriteReg6(batch, 0x00, W);
}

void CBertUnit::SetInvert(std::uint8_t flag)
{
    inversion_ = flag;
    // 0xCF is the complement of 0x30, so both branches touch only those two bits of register 7 and
    // leave the rest.
    CCommandBatch batch(kPatternBank);
    if (flag)
        regs_->WriteReg7(batch, kInvertOn, kWriteModeOr);
    else
        regs_->WriteReg7(batch, kInvertOff, kWriteModeAnd);
}

void CBertUnit::SetDefaults()
{
    constexpr std::uint8_t kDefaultCode = 2;
    constexpr std::uint32_t kDefaultWord = 0xECF0ECF0;
    pattern_ = kDefaultCode;
    inversion_ = 1;
    userWord_ = kDefaultWord;
    // Code 2 is an E1 sequence, so Program leaves the inversion alone and SetInvert(1) then turns
    // it on.
    SetE1Pattern(kDefaultCode, kDefaultWord);
    SetInvert(1);
}

int CBertUnit::Refresh()
{
    bool ok = true;
    std::uint8_t status = 0, second = 0;
    std::uint32_t bits = 0, errors = 0;
    // The mode is read once, so both register 20 branches agree even if the mode changes during
    // the call.
    const bool dsp = dspMode_ != 0;
    if (dsp) {
        status = CDspData::GetInstance().GetPatternStatus();
    } else {
        CRegReadRequest r(kPatternBank);
        regs_->ReadReg20(r, &status);
        // Finish comes before &&, so it always runs, even after an earlier failure.
        ok = r.Finish() && ok;
    }
    // The counters are read from registers in both modes.
    ok = ReadCounters(&bits, &errors) && ok;
    // Register 20 is read a second time after the counters. In register mode, IsSyncLoss needs the
    // loss bit in both reads.
    if (!dsp) {
        CRegReadRequest r(kPatternBank);
        regs_->ReadReg20(r, &second);
        ok = r.Finish() && ok;
    }
    // The values are stored even when a read failed. The result is 1 only if every read finished,
    // otherwise 0.
    status_ = status;
    secondStatus_ = second;
    bits_ = bits;
    errors_ = errors;
    return ok ? 1 : 0;
}

bool CBertUnit::ReadCounters(std::uint32_t* bits, std::uint32_t* errors)
{
    // Bits 11-8, then the errors 15-12 twice.
    std::uint8_t b[12] = {};
    CRegReadRequest r(kPatternBank);
    regs_->ReadReg11(r, &b[0]);
    regs_->ReadReg10(r, &b[1]);
    regs_->ReadReg9(r, &b[2]);
    regs_->ReadReg8(r, &b[3]);
    regs_->ReadReg15(r, &b[4]);
    regs_->ReadReg14(r, &b[5]);
    regs_->ReadReg13(r, &b[6]);
    regs_->ReadReg12(r, &b[7]);
    regs_->ReadReg15(r, &b[8]);
    regs_->ReadReg14(r, &b[9]);
    regs_->ReadReg13(r, &b[10]);
    regs_->ReadReg12(r, &b[11]);
    const bool ok = r.Finish();
    // The first array entry is the lowest byte, so bits run from reg8 (top) to reg11 (bottom).
    // Example: reg8 to reg11 = 00 03 12 00 gives 0x00031200.
    auto value = [&b](int first) {
        return static_cast<std::uint32_t>(b[first + 3]) << 24 |
               static_cast<std::uint32_t>(b[first + 2]) << 16 |
               static_cast<std::uint32_t>(b[first + 1]) << 8 | b[first];
    };
    *bits = value(0);
    std::uint32_t e = value(4);
    // The counter may move between the two reads: the smaller is the second's.
    if (value(8) < e)
        e = value(8);
    *errors = e > kMostErrors ? 0 : e;
    return ok;
}

float CBertUnit::GetErrorRatio() const
{
    // bits_ is read once, so the zero test and the division use the same value. No bits gives 0
    // instead of a division by zero.
    const std::uint32_t bits = bits_;
    return bits == 0 ? 0.0f : static_cast<float>(errors_) / static_cast<float>(bits);
}

int CBertUnit::IsSyncLoss() const
{
    // Register mode: only a loss both reads of the second saw.
    if (dspMode_)
        return status_ & kPatternLoss;
    return status_ & secondStatus_ & kPatternLoss;
}

int CBertUnit::IsAllZerosLoss() const
{
    // When the programmed pattern is itself all zeros, its all-zeros status is not reported as a
    // loss; IsAllOnesLoss does the same for all ones.
    return allZerosKind_ ? 0 : status_ & kAllZeros;
}

int CBertUnit::IsAllOnesLoss() const
{
    return allOnesKind_ ? 0 : status_ & kAllOnes;
}

int CBertUnit::IsAisReceived() const
{
    // With inversion on, the all-zeros bit is reported; with it off, the all-ones bit.
    return inversion_ ? status_ & kAllZeros : status_ & kAllOnes;
}

int CBertUnit::ReadSync()
{
    std::uint8_t status = 0;
    {
        CRegReadRequest r(kPatternBank);
        regs_->ReadReg20(r, &status);
    }
    // Updates status_ only; secondStatus_ keeps the value from the last Refresh.
    status_ = status;
    return status & kSynchronised;
}

int CBertUnit::AutoDetectE1Pattern()
{
    return AutoDetect(kE1List);
}

int CBertUnit::AutoDetectDatacomPattern()
{
    return AutoDetect(kDatacomList);
}

int CBertUnit::AutoDetect(List list)
{
    // The current code, inversion and word are saved, so they can be restored when no trial
    // synchronises.
    const std::uint8_t code = pattern_;
    const std::uint8_t inversion = inversion_;
    // The trials carry the stored word, so that a failed search leaves the user's word.
    const std::uint32_t word = userWord_;
    // Tries codes 0-4 with inversion 0 and then 1, ten trials at most. The first trial that reads
    // synchronised returns 1 and stays programmed.
    for (std::uint8_t k = 0; k < kSearchCodes; ++k) {
        for (std::uint8_t j = 0; j <= 1; ++j) {
            Program(list, k, word);
            // Codes 0-4 are sequences, so Program leaves the inversion untouched and this call
            // sets it for the trial.
            SetInvert(j);
            qv::clock().sleepFor(kTrialWait);
            if (ReadSync())
                return 1;
        }
    }
    // No trial synchronised, so the saved code and inversion are programmed back.
    Program(list, code, word);
    SetInvert(inversion);
    return 0;
}

CDspPatternCmd& CDspPatternCmd::GetInstance()
{
    return HwInstance<CDspPatternCmd>::get(
        [] { return std::unique_ptr<CDspPatternCmd>(new CDspPatternCmd); });
}

void CDspPatternCmd::Start()
{
    constexpr std::uint16_t kKindPatternStart = 5;
    // Kind 5 is sent only when ExchangeDspMode(1) returns 0.
    if (CBertUnit::GetInstance().ExchangeDspMode(1))
        return;
    SendDspCommand(CDspHostPort::GetInstance(), kKindPatternStart);
}

void CDspPatternCmd::Stop()
{
    constexpr std::uint16_t kKindPatternStop = 11;
    // Mirrors Start: kind 11 is sent only when ExchangeDspMode(0) returns non-zero.
    if (!CBertUnit::GetInstance().ExchangeDspMode(0))
        return;
    SendDspCommand(CDspHostPort::GetInstance(), kKindPatternStop);
}
