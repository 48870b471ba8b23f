/*
 * Checks a received character stream against one of four fixed rows. SetPattern picks the row,
 * programs and strobes the board, clears the ring positions and starts the drain. DrainTick then
 * empties the board's character FIFO into rxRing_ every 100 ms on the timer thread, and OnSecond
 * copies the new bytes into checkRing_ and counts characters, errors and pattern loss for the
 * second. One mutex guards the rings, the positions and the counts between those threads and the
 * getters.
 */
#include "CPatternChecker.h"

#include "CBaseAnalysis.h"
#include "CBoardControl.h"
#include "hw_instances.h"

#include "clock.h"

#include <algorithm>
#include <chrono>
#include <string_view>

namespace {

constexpr auto kStrobeWait = std::chrono::milliseconds(5);
constexpr std::uint32_t kDrainPeriodMs = 100;
constexpr std::uint32_t kDrainResolutionMs = 1;
constexpr int kPrefixLength = 4;
// Four prefix bytes plus the text: 4 + 54 = 58 for the short text, 4 + 58 = 62 for the long one.
constexpr std::array<int, CPatternChecker::kRowCount> kLengths{58, 62, 58, 62};
constexpr std::string_view kShortText = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890";
constexpr std::string_view kLongText = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890 DE ";

// Code page 037 of the characters the rows use.
constexpr std::uint8_t toCp037(char c)
{
    if (c == ' ')
        return 0x40;
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(0xF0 + (c - '0'));
    // Letters fall in three runs, so 'J' gives 0xD1, not 0xCA.
    if (c >= 'A' && c <= 'I')
        return static_cast<std::uint8_t>(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R')
        return static_cast<std::uint8_t>(0xD1 + (c - 'J'));
    return static_cast<std::uint8_t>(0xE2 + (c - 'S'));
}

constexpr std::array<std::uint8_t, CPatternChecker::kRowSize> makeRow(std::array<std::uint8_t, 4> prefix,
                                                                      std::string_view text, bool ebcdic)
{
    // Bytes past the prefix and text stay 0; rows 2 and 3 hold the converted text.
    std::array<std::uint8_t, CPatternChecker::kRowSize> row{};
    for (int i = 0; i < kPrefixLength; ++i)
        row[i] = prefix[i];
    for (std::size_t i = 0; i < text.size(); ++i)
        row[kPrefixLength + i] = ebcdic ? toCp037(text[i]) : static_cast<std::uint8_t>(text[i]);
    return row;
}

constexpr std::array<std::array<std::uint8_t, CPatternChecker::kRowSize>, CPatternChecker::kRowCount> kRows{
    makeRow({0x0A, 0x0D, 0x0A, 0x0D}, kShortText, false),
    makeRow({0x0D, 0x0A, 0x03, 0x02}, kLongText, false),
    makeRow({0x25, 0x0D, 0x25, 0x0D}, kShortText, true),
    makeRow({0x0D, 0x25, 0x03, 0x02}, kLongText, true),
};

std::uint16_t nextPos(std::uint16_t pos)
{
    return static_cast<std::uint16_t>(pos + 1 == CPatternChecker::kRingSize ? 0 : pos + 1);
}

} // namespace

const std::array<std::array<std::uint8_t, CPatternChecker::kRowSize>, CPatternChecker::kRowCount>&
CPatternChecker::PatternRows()
{
    return kRows;
}

int CPatternChecker::PatternLength(int kind)
{
    // 0 for a kind outside 0 to 3.
    return kind >= 0 && kind < kRowCount ? kLengths[kind] : 0;
}

CPatternChecker& CPatternChecker::GetInstance()
{
    return HwInstance<CPatternChecker>::get(
        [] { return std::unique_ptr<CPatternChecker>(new CPatternChecker); });
}

CPatternChecker::CPatternChecker()
    : board_(&CBoardControl::GetInstance()),
      drain_(kDrainPeriodMs, kDrainResolutionMs, [this] { DrainTick(); })
{
}

void CPatternChecker::SetPattern(int code)
{
    // Channel 1's bit errors now come from this checker.
    CBaseAnalysis::GetInstance1().GetBitErrors().SetUsePatternChecker(1);
    board_->SetB03Bit4(1);
    // Codes 9 to 12 select rows 0 to 3; any other code still turns the checker on, clears it and
    // restarts it, but keeps the previous row.
    if (code >= 9 && code <= 12) {
        const auto kind = static_cast<std::uint8_t>(code - 9);
        {
            const std::lock_guard lock(mutex_);
            kind_ = kind;
        }
        board_->SetB04Low2Bits(kind);
        qv::clock().sleepFor(kStrobeWait);
        board_->SetB03Bit6(1);
        board_->SetB03Bit6(0);
        board_->SetB03Bit5(1);
        qv::clock().sleepFor(kStrobeWait);
        board_->SetB03Bit5(0);
    }
    qv::clock().sleepFor(kStrobeWait);
    {
        const std::lock_guard lock(mutex_);
        // All three positions return to 0 together, so bytes received under the old pattern are
        // neither copied nor checked.
        copyPos_ = checkPos_ = rxWritePos_ = 0;
        synced_ = 0;
        matchIndex_ = 0;
    }
    // When the drain already runs this does nothing, and the checker keeps its timer.
    Start();
}

void CPatternChecker::Start()
{
    drain_.Start([this] { board_->SetB03Bit1(1); });
}

void CPatternChecker::Stop()
{
    drain_.Stop([this] { board_->SetB03Bit1(0); });
}

void CPatternChecker::DrainTick()
{
    const std::lock_guard lock(mutex_);
    // No count of overruns: older characters are overwritten unchecked.
    CFifoDrain::Empty([this] { return !board_->IsB07Bit3Clear(); }, [this] { return board_->GetB06(); },
                      [this](std::uint8_t c) {
                          rxRing_[rxWritePos_] = c;
                          rxWritePos_ = nextPos(rxWritePos_);
                      });
}

void CPatternChecker::OnSecond()
{
    const std::lock_guard lock(mutex_);
    patternLoss_ = 0;
    const std::uint16_t end = rxWritePos_;
    // rxWritePos_ is where the drain writes next, copyPos_ how far bytes were copied, and
    // checkPos_ how far they were checked; each wraps round the ring with nextPos.
    while (copyPos_ != end) {
        checkRing_[copyPos_] = rxRing_[copyPos_];
        copyPos_ = nextPos(copyPos_);
    }

    const auto& row = kRows[kind_];
    const int length = kLengths[kind_];
    charsThisSecond_ = 0;
    errorsThisSecond_ = 0;
    bool seen = synced_ != 0;
    // A prefix partly matched in the last second starts over.
    if (!synced_)
        matchIndex_ = 0;
    while (checkPos_ != copyPos_) {
        const std::uint8_t c = checkRing_[checkPos_];
        ++charsThisSecond_;
        if (!synced_) {
            if (c == row[matchIndex_]) {
                if (++matchIndex_ == kPrefixLength) {
                    mismatches_ = 0;
                    synced_ = 1;
                    seen = true;
                }
            } else {
                matchIndex_ = 0;
            }
            // Every character before sync counts as an error, the four matching prefix characters
            // included.
            ++errorsThisSecond_;
        } else {
            const bool equal = c == row[matchIndex_];
            // In sync the index advances on every character, matched or not, so one wrong
            // character does not shift the comparison.
            ++matchIndex_;
            if (equal) {
                mismatches_ = 0;
            } else {
                ++mismatches_;
                ++errorsThisSecond_;
                if (mismatches_ == kLossMismatches) {
                    patternLoss_ = 1;
                    synced_ = 0;
                    mismatches_ = 0;
                    // Those of the 16 counted in an earlier second stay counted there.
                    errorsThisSecond_ -= std::min<std::uint32_t>(errorsThisSecond_, kLossMismatches);
                    matchIndex_ = 0;
                }
            }
        }
        checkPos_ = nextPos(checkPos_);
        // After 58 characters of row 0 the index returns to 0 and the prefix is expected again.
        if (matchIndex_ == length)
            matchIndex_ = 0;
    }
    // Loss is also set when the second ends with sync neither held at its start nor reached,
    // including a second with no characters.
    if (!seen)
        patternLoss_ = 1;
}

std::uint32_t CPatternChecker::GetCharsThisSecond() const
{
    const std::lock_guard lock(mutex_);
    return charsThisSecond_;
}

std::uint32_t CPatternChecker::GetErrorsThisSecond() const
{
    const std::lock_guard lock(mutex_);
    return errorsThisSecond_;
}

int CPatternChecker::IsPatternLost() const
{
    const std::lock_guard lock(mutex_);
    return patternLoss_;
}

bool CPatternChecker::IsRunning() const
{
    return drain_.IsRunning();
}

int CPatternChecker::GetKind() const
{
    const std::lock_guard lock(mutex_);
    return kind_;
}
