/*
 * Takes the jitter test's per-second measurement: OnSecond smooths a bit-rate estimate from the
 * frequency counter, downloads a rate-correction table to the DSP, reads two jitter words from the
 * buffer the handshake names, and keeps their maxima and the hit counts. One mutex guards all
 * state, and every public method takes it. Save and Load move the six results through a
 * JitterAnalysisResultRow.
 */
#include "CJitterAnalysis.h"

#include "CBoardControl.h"
#include "CDspHostPort.h"
#include "CLineStatus.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "db_bracket.h"
#include "hw_instances.h"

#include <algorithm>
#include <memory>

std::uint16_t DecodeJitterWord(std::uint16_t word)
{
    // The word is read as signed and scaled from 1/96 UI to 0.01 UI: 0x0060 (96) gives 100. The
    // largest word, 32767, gives 34132, which still fits the uint16 result.
    const int scaled = static_cast<std::int16_t>(word) * 100 / 96;
    return static_cast<std::uint16_t>(std::max(scaled, 0));
}

CJitterAnalysis& CJitterAnalysis::GetInstance()
{
    return HwInstance<CJitterAnalysis>::get(
        [] { return std::unique_ptr<CJitterAnalysis>(new CJitterAnalysis()); });
}

CJitterAnalysis::CJitterAnalysis()
    : port_(&CDspHostPort::GetInstance()), board_(&CBoardControl::GetInstance()),
      status_(&CLineStatus::GetLineA())
{
    ResetLocked();
}

void CJitterAnalysis::Reset()
{
    const std::lock_guard lock(mutex_);
    ResetLocked();
}

void CJitterAnalysis::ResetLocked()
{
    rate_ = kNominalRate;
    settle_ = kSettleSeconds;
    curPeakPeak_ = curPlusPeak_ = totalPeakPeak_ = totalPlusPeak_ = 0;
    totalHitSecs_ = totalHitFreeSecs_ = 0;
    awaitingFirst_ = 1;
}

void CJitterAnalysis::OnSecond()
{
    // The line-A signal analysis, advanced before this one, selected line A's counter input.
    const std::uint32_t count = status_->GetSignalLoss() != 0 ? 0 : board_->ReadFrequencyCounter();
    const std::lock_guard lock(mutex_);
    // The estimate moves halfway to each new count: an estimate of 2048000 and a count of 2049000
    // give 2048500. A lost signal counts 0 and so halves the estimate, and the window check below
    // then resets the analysis.
    rate_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(rate_) + count) / 2);
    // While settling, only the estimate changes: no table is built and the DSP is not touched.
    if (settle_ > 0) {
        --settle_;
        return;
    }
    const std::uint32_t off = rate_ > kNominalRate ? rate_ - kNominalRate : kNominalRate - rate_;
    if (off > kRateWindow) {
        ResetLocked();
        return;
    }
    BuildTable(rate_);

    std::uint16_t peak = 0;
    std::uint16_t filtered = 0;
    {
        // Neither the download nor the read may interleave with another thread's mailbox exchange.
        auto section = port_->LockSection();
        Download();
        board_->Set906Bit3(0);
        const std::uint16_t handshake = port_->ReadWordAt(kHandshake);
        port_->SetAddress(kHandshake - 1);
        port_->WriteData(0);
        // kFirstBufferMark selects kFirstBuffer and any other value selects kSecondBuffer. The two
        // reads that follow give the peak-to-peak word, then the filtered word.
        port_->SetAddress(handshake == kFirstBufferMark ? kFirstBuffer : kSecondBuffer);
        peak = port_->ReadData();
        filtered = port_->ReadData();
    }
    // The first reading after a reset is read from the DSP but discarded.
    if (awaitingFirst_ != 0) {
        awaitingFirst_ = 0;
        return;
    }
    curPeakPeak_ = DecodeJitterWord(peak);
    curPlusPeak_ = DecodeJitterWord(filtered);
    totalPeakPeak_ = std::max(totalPeakPeak_, curPeakPeak_);
    totalPlusPeak_ = std::max(totalPlusPeak_, curPlusPeak_);
    // Dividing 0.01 UI by ten gives tenths: 250 becomes 25, which is a hit against a threshold of
    // 20. A value equal to the threshold counts as hit-free.
    if (static_cast<std::int32_t>(curPeakPeak_ / 10) > hitThreshold_)
        ++totalHitSecs_;
    else
        ++totalHitFreeSecs_;
}

void CJitterAnalysis::BuildTable(std::uint32_t rate)
{
    if (rate == 0)
        return;
    // 196608000 is 96 times kNominalRate, so at 2048000 b is 0 and every entry is 0. At 2047000, b
    // is about 12294 and entry i rounds to about 0.375*i; inside the rate window, b*i stays within
    // int32.
    const float ratio = 196608000.0f / static_cast<float>(rate);
    const auto b = static_cast<std::int32_t>((ratio - 96.0f) * 8.0f * 32768.0f);
    for (int i = 0; i < kTableSize; ++i)
        table_[i] = static_cast<std::int16_t>((b * i + 16384) >> 15);
}

void CJitterAnalysis::Download()
{
    // Only entries 0, 8, ..., 16376 are sent, 2048 words in all, written after the address is set
    // to kTableBefore.
    port_->SetAddress(kTableBefore);
    for (int k = 0; k < kTableSize / 8; ++k)
        port_->WriteData(static_cast<std::uint16_t>(table_[8 * k]));
}

void CJitterAnalysis::SetHitThreshold(std::int32_t value)
{
    const std::lock_guard lock(mutex_);
    hitThreshold_ = value;
}

std::uint8_t CJitterAnalysis::GetHitThreshold() const
{
    const std::lock_guard lock(mutex_);
    // Only the low byte is returned, so a threshold of 300 reads back as 44, while OnSecond
    // compares the full value.
    return static_cast<std::uint8_t>(hitThreshold_ & 0xFF);
}

#define QV_JITTER_GETTER(Type, Name, member)                                                                 \
    Type CJitterAnalysis::Name() const                                                                       \
    {                                                                                                        \
        const std::lock_guard lock(mutex_);                                                                  \
        return member;                                                                                       \
    }
QV_JITTER_GETTER(std::uint16_t, GetCurPeakPeak, curPeakPeak_)
QV_JITTER_GETTER(std::uint16_t, GetCurPlusPeak, curPlusPeak_)
QV_JITTER_GETTER(std::uint16_t, GetTotalPeakPeak, totalPeakPeak_)
QV_JITTER_GETTER(std::uint16_t, GetTotalPlusPeak, totalPlusPeak_)
QV_JITTER_GETTER(std::uint32_t, GetTotalHitSecs, totalHitSecs_)
QV_JITTER_GETTER(std::uint32_t, GetTotalHitFreeSecs, totalHitFreeSecs_)
QV_JITTER_GETTER(std::uint32_t, GetRateEstimate, rate_)
#undef QV_JITTER_GETTER

int CJitterAnalysis::HasResult() const
{
    const std::lock_guard lock(mutex_);
    return awaitingFirst_ == 0 ? 1 : 0;
}

JitterAnalysisResultRow CJitterAnalysis::MakeRow() const
{
    const std::lock_guard lock(mutex_);
    JitterAnalysisResultRow row;
    row.CurPeakPeak = curPeakPeak_;
    row.CurPlusPeak = curPlusPeak_;
    row.TotalPeakPeak = totalPeakPeak_;
    row.TotalPlusPeak = totalPlusPeak_;
    row.TotalHitSecs = totalHitSecs_;
    row.TotalHitFreeSecs = totalHitFreeSecs_;
    return row;
}

int CJitterAnalysis::Save(QString name)
{
    const JitterAnalysisResultRow row = MakeRow();
    const DbBracket bracket;
    return bracket.open() ? bracket.db().InsertJitterAnalysisResult(row, name) : 0;
}

void CJitterAnalysis::Load(QString name)
{
    JitterAnalysisResultRow row;
    {
        const DbBracket bracket;
        // If the open fails or the name is unknown, the results stay unchanged. The bracket closes
        // before mutex_ is taken, and rate, settle and drop-first state are never loaded.
        if (!bracket.open() || bracket.db().SelectJitterAnalysisResult(row, name) == 0)
            return;
    }
    const std::lock_guard lock(mutex_);
    curPeakPeak_ = row.CurPeakPeak;
    curPlusPeak_ = row.CurPlusPeak;
    totalPeakPeak_ = row.TotalPeakPeak;
    totalPlusPeak_ = row.TotalPlusPeak;
    totalHitSecs_ = row.TotalHitSecs;
    totalHitFreeSecs_ = row.TotalHitFreeSecs;
}
