/*
 * Keeps per-second error-rate records of the receive channels. OnSecond counts the second, has the
 * subclass read this second's units and errors from the line status and judge whether it was
 * error-free, then adds the units and errors to the 64-bit totals. Ratios are computed on demand
 * and give 0 when their divisor is 0. CBlockErrorStat takes its counts from the DSP instead and
 * also sums the background errors of the seconds that are not severely errored.
 */
#include "CErrorRateStat.h"

#include "CBoardControl.h"
#include "CDspData.h"
#include "CLineStatus.h"
#include "hw_instances.h"
#include "hw_links.h"

namespace {

// For example, 3 errors of 4000 FAS words give 0.00075; a zero whole gives 0 instead of a division
// by zero.
float ratio(std::uint64_t part, std::uint64_t whole)
{
    return whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole);
}

// Frame alignment words and CRC-4 sub-multiframes of an E1 second (G.704 2.3).
constexpr std::uint32_t kFasWordsPerSecond = 4000;
constexpr std::uint32_t kCrc4BlocksPerSecond = 1000;
// A second with this share of errored blocks or more is severely errored:
// its blocks are no background errors (G.826 B.1).
constexpr float kSeverelyErrored = 0.3f;

} // namespace

void CErrorRateStat::OnSecond()
{
    ++elapsedSeconds_;
    ReadUnits();
    ReadErrors();
    // CountSecond runs after both reads because it judges the ratio of this very second.
    CountSecond();
    totalUnits_ += units_;
    totalErrors_ += errors_;
}

void CErrorRateStat::Reset()
{
    units_ = 0;
    errors_ = 0;
    totalUnits_ = 0;
    totalErrors_ = 0;
    errorFreeSeconds_ = 0;
    elapsedSeconds_ = 0;
}

float CErrorRateStat::GetCurrentRatio() const
{
    return ratio(errors_, units_);
}

float CErrorRateStat::GetAverageRatio() const
{
    return ratio(totalErrors_, totalUnits_);
}

float CErrorRateStat::GetErrorFreeRatio() const
{
    return ratio(errorFreeSeconds_, elapsedSeconds_);
}

// An excluded second still counts in the elapsed seconds, so alarms lower the error-free ratio.
// Any error, even 1 in 2048000 units, makes the ratio nonzero and the second not error-free.
void CErrorRateStat::CountUnless(bool excluded)
{
    if (excluded || GetCurrentRatio() > 0)
        return;
    ++errorFreeSeconds_;
}

void CCodeErrorStat::ReadUnits()
{
    // Under signal loss the units are 0, so the current ratio is 0 whatever errors were read.
    SetUnits(status_->GetSignalLoss() ? 0 : MeasuredLineFrequency(lineA_));
}

void CCodeErrorStat::ReadErrors()
{
    SetErrors(status_->GetCodeErrors());
}

void CCodeErrorStat::CountSecond()
{
    CountUnless(status_->GetSignalLoss() != 0);
}

void CFasErrorStat::ReadUnits()
{
    SetUnits(status_->GetSignalLoss() ? 0 : kFasWordsPerSecond);
}

void CFasErrorStat::ReadErrors()
{
    SetErrors(status_->GetFasErrors());
}

void CFasErrorStat::CountSecond()
{
    CountUnless(status_->GetSignalLoss() || status_->GetAis() || status_->GetFrameLoss());
}

namespace {
// What keeps a second of the CRC-4 multiframe statistics from being error-free.
bool multiframeExcluded(const CLineStatus& s)
{
    return s.GetSignalLoss() || s.GetAis() || s.GetFrameLoss() || s.GetCasMfLoss() || s.GetCrcMfLoss();
}
} // namespace

void CCrc4ErrorStat::ReadUnits()
{
    SetUnits(status_->GetSignalLoss() ? 0 : kCrc4BlocksPerSecond);
}

void CCrc4ErrorStat::ReadErrors()
{
    SetErrors(status_->GetCrc4Errors());
}

void CCrc4ErrorStat::CountSecond()
{
    CountUnless(multiframeExcluded(*status_));
}

void CEbitErrorStat::ReadUnits()
{
    SetUnits(status_->GetSignalLoss() ? 0 : kCrc4BlocksPerSecond);
}

void CEbitErrorStat::ReadErrors()
{
    SetErrors(status_->GetEbitErrors());
}

void CEbitErrorStat::CountSecond()
{
    CountUnless(multiframeExcluded(*status_));
}

CBlockErrorStat& CBlockErrorStat::GetInstance()
{
    return HwInstance<CBlockErrorStat>::get(
        [] { return std::unique_ptr<CBlockErrorStat>(new CBlockErrorStat(&CLineStatus::GetLineA())); });
}

void CBlockErrorStat::OnSecond()
{
    // Without a signal the DSP counts nothing: the second adds nothing.
    if (status_->GetSignalLoss()) {
        // Only the errored count is zeroed: blocks_ keeps the previous second's value, so the
        // block error ratio reads 0 for this second.
        erroredBlocks_ = 0;
        return;
    }
    CDspData& dsp = CDspData::GetInstance();
    const std::uint32_t blocks = dsp.GetBlockCount();
    const std::uint32_t errored = dsp.GetErroredBlockCount();
    blocks_ = blocks;
    erroredBlocks_ = errored;
    totalBlocks_ += blocks;
    totalErrored_ += errored;
    const float r = ratio(errored, blocks);
    // With 1000 blocks, 299 errored (0.299) add to the background total and 300 (0.3) do not. An
    // error-free second adds nothing either way.
    if (r > 0 && r < kSeverelyErrored)
        totalBackground_ += errored;
}

void CBlockErrorStat::Reset()
{
    blocks_ = 0;
    erroredBlocks_ = 0;
    totalBlocks_ = 0;
    totalErrored_ = 0;
    totalBackground_ = 0;
}

float CBlockErrorStat::GetBlockErrorRatio() const
{
    return ratio(erroredBlocks_, blocks_);
}

float CBlockErrorStat::GetAverageBlockErrorRatio() const
{
    return ratio(totalErrored_, totalBlocks_);
}

void CBlockErrorStat::SetCtl901Bit7(int flag)
{
    CBoardControl::GetInstance().Set901Bit7(flag);
}
