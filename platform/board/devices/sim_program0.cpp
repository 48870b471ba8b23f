// DSP program 0 of the simulated board (sim_dsp.h).
#include "sim_dsp.h"

#include <bitset>
#include <cmath>

namespace qv::sim {

namespace {

constexpr std::uint16_t kPatternStatusWord = 0x3AF9;
constexpr std::uint16_t kErrorTypeWord = 0x3AFA;
constexpr std::uint16_t kErrorRateWord = 0x3AFC;
constexpr std::uint16_t kBlockWord = 0x3EF9;
constexpr std::uint16_t kErroredBlockWord = 0x3EFA;
constexpr std::uint16_t kClockSlipWord = 0x3EFE;

// Command kinds this program acts on; any other kind is ignored.
constexpr std::uint16_t kKindPatternStart = 5;
constexpr std::uint16_t kKindErrorsStart = 8;
constexpr std::uint16_t kKindErrorsStop = 9;
constexpr std::uint16_t kKindSingleError = 10;
constexpr std::uint16_t kKindPatternStop = 11;

// An unframed second is checked in 1000 blocks of 2048 bits.
constexpr int kBlocksPerSecond = 1000;

// Error types 1-4 of 0x3AFA: the framer count each lands in and the units of
// a second its rate is a ratio of (FAS words, CRC-4 blocks, bits).
struct InsertKind {
    int count;
    double unitsPerSecond;
};
// Entry = error type - 1. Units per second times the rate ratio gives the errors per second passed
// to setTransmitErrors.
constexpr InsertKind kInsertKinds[] = {
    {kFasCount, 4000},
    {kCodeCount, kE1NominalHz},
    {kCrc4Count, 1000},
    {kEbitCount, 1000},
};
// A rate word of 0-5 means 10^-2 to 10^-7; a larger word inserts nothing.
constexpr int kRateIndexes = 6; // 10^-2 .. 10^-7

const InsertKind* insertKind(std::uint16_t type)
{
    // Types 0 and above 4 give null, so single errors and rates with them do nothing.
    return type >= 1 && type <= std::size(kInsertKinds) ? &kInsertKinds[type - 1] : nullptr;
}

class Program0 final : public DspPersonality {
  public:
    void start(std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        checking_ = false;
        inserting_ = false;
        // Resetting applied_ to a value no pair of words has matched so far makes the next
        // applyRate act even on the same words.
        applied_ = {0xFFFF, 0xFFFF};
        stopInsertion();
        // The first update comes when the clock enters the next whole second.
        second_ = nowMs / 1000;
        for (std::uint16_t w : {kPatternStatusWord, kBlockWord, kErroredBlockWord, kClockSlipWord})
            memory[w] = 0;
    }

    void command(const DspCommand& c, std::vector<std::uint16_t>& memory, std::int64_t) override
    {
        switch (c.kind) {
        case kKindPatternStart:
            checking_ = true;
            // Published at once on start, then refreshed each second while checking.
            memory[kPatternStatusWord] = bankStatus();
            break;
        case kKindPatternStop:
            checking_ = false;
            break;
        case kKindErrorsStart:
            inserting_ = true;
            applyRate(memory);
            break;
        case kKindErrorsStop:
            inserting_ = false;
            // Together with stopInsertion, lets a later errors-start reapply the rate even if the
            // words did not change.
            applied_ = {0xFFFF, 0xFFFF};
            stopInsertion();
            break;
        case kKindSingleError:
            // The single error lands in the framer count chosen by the current type word.
            if (const InsertKind* k = insertKind(memory[kErrorTypeWord]))
                surroundings().lines->insertTransmitError(0, k->count);
            break;
        default:
            break;
        }
    }

    // The type and rate words count as they stand: the rate may change while insertion runs.
    void stored(std::uint16_t address, std::vector<std::uint16_t>& memory) override
    {
        if (inserting_ && (address == kErrorTypeWord || address == kErrorRateWord))
            applyRate(memory);
    }

    void advanceTo(std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        const std::int64_t second = nowMs / 1000;
        // Only the first call in a new second updates; seconds skipped by a long jump are not
        // published separately.
        if (second <= second_)
            return;
        second_ = second;
        DspSurroundings& s = surroundings();
        const E1Lines::Reception rx = s.lines->reception(0, *s.registers);
        const bool unframed = ((*s.registers)[1][kRegFraming] & 0x80) != 0;
        // Blocks count only when line A has a signal and framer 1 is unframed: 1000 blocks, or 0
        // otherwise.
        const bool blocks = rx.present && unframed;
        memory[kBlockWord] = blocks ? kBlocksPerSecond : 0;
        // Uses the bank's errors for its own last whole second.
        memory[kErroredBlockWord] = blocks ? erroredBlocks(s.bank->errors()) : 0;
        memory[kClockSlipWord] = s.clockSlips;
        if (checking_)
            memory[kPatternStatusWord] = bankStatus();
    }

  private:
    std::uint16_t bankStatus()
    {
        DspSurroundings& s = surroundings();
        return s.bank->status(*s.registers, *s.lines);
    }

    // The blocks that errors placed at random among the second's bits hit.
    std::uint16_t erroredBlocks(std::uint32_t errors)
    {
        std::bitset<kBlocksPerSecond> hit;
        std::uniform_int_distribution<int> block(0, kBlocksPerSecond - 1);
        std::mt19937& random = *surroundings().random;
        // Each error hits a random block, and repeats may land on a block already hit. The loop
        // stops once all 1000 are hit, so large error counts end early. For example, 2 errors give
        // 1 or 2 errored blocks.
        for (std::uint32_t i = 0; i < errors && hit.count() < kBlocksPerSecond; ++i)
            hit.set(static_cast<std::size_t>(block(random)));
        return static_cast<std::uint16_t>(hit.count());
    }

    void applyRate(const std::vector<std::uint16_t>& memory)
    {
        const std::array<std::uint16_t, 2> words = {memory[kErrorTypeWord], memory[kErrorRateWord]};
        // Skips rewrites of the same words so insertion is not restarted.
        if (words == applied_)
            return;
        applied_ = words;
        // Every count is cleared first, so at most one kind inserts at a time.
        stopInsertion();
        const InsertKind* k = insertKind(words[0]);
        if (k && words[1] < kRateIndexes)
            surroundings().lines->setTransmitErrors(0, k->count,
                                                    k->unitsPerSecond * std::pow(10.0, -(words[1] + 2)));
    }

    void stopInsertion()
    {
        for (int k = 0; k < kE1Counts; ++k)
            surroundings().lines->setTransmitErrors(0, k, 0);
    }

    bool checking_ = false;
    bool inserting_ = false;
    std::array<std::uint16_t, 2> applied_{0xFFFF, 0xFFFF};
    std::int64_t second_ = 0;
};

} // namespace

std::unique_ptr<DspPersonality> makeProgram0()
{
    return std::make_unique<Program0>();
}

} // namespace qv::sim
