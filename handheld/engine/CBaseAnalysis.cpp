/*
 * Builds the two per-channel analyses over the line status and E1 line of lines A and B; both
 * share one block statistic, one CBertUnit and one pattern checker. OnSecond advances the
 * statistics that the frame type allows, Reset and Load clear them, and MakeRow snapshots them
 * into the row that Save inserts and Load reads back by record name and MainCHI. Every step that
 * reads or writes the statistics holds the instance's mutex, and database work is done outside it.
 */
#include "CBaseAnalysis.h"

#include "CBertUnit.h"
#include "CE1Line.h"
#include "CLineStatus.h"
#include "CPatternChecker.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "hw_instances.h"

namespace {

constexpr std::uint8_t kUnframed = 0;
constexpr std::uint8_t kPcm30Crc = 2;
constexpr std::uint8_t kPcm31Crc = 3;

// True for the two CRC-4 framings, codes 2 and 3; codes 1 and 4 are framed without CRC-4.
bool hasCrc4(std::uint8_t frameType)
{
    return frameType == kPcm30Crc || frameType == kPcm31Crc;
}

} // namespace

// --- CBitErrorStat ---

CBitErrorStat::CBitErrorStat(CBertUnit* bert, CPatternChecker* checker, CLineStatus* status)
    : bert_(bert), checker_(checker), status_(status)
{
}

void CBitErrorStat::ReadUnits()
{
    // Units follow the same switch as the errors, so a second's ratio never mixes characters with
    // bits.
    SetUnits(usePatternChecker_ ? checker_->GetCharsThisSecond() : bert_->GetBitCount());
}

void CBitErrorStat::ReadErrors()
{
    SetErrors(usePatternChecker_ ? checker_->GetErrorsThisSecond() : status_->GetBitErrors());
}

void CBitErrorStat::CountSecond()
{
    // Signal loss, AIS or pattern loss on this line is the condition handed to CountUnless.
    CountUnless(status_->GetSignalLoss() || status_->GetAis() || status_->GetPatternLoss());
}

// --- CBaseAnalysis ---

CBaseAnalysis& CBaseAnalysis::GetInstance1()
{
    return HwInstance<CBaseAnalysis, 1>::get([] {
        return std::unique_ptr<CBaseAnalysis>(
            new CBaseAnalysis(&CLineStatus::GetLineA(), &CE1Line::GetLineA(), 1));
    });
}

CBaseAnalysis& CBaseAnalysis::GetInstance2()
{
    return HwInstance<CBaseAnalysis, 2>::get([] {
        return std::unique_ptr<CBaseAnalysis>(
            new CBaseAnalysis(&CLineStatus::GetLineB(), &CE1Line::GetLineB(), 0));
    });
}

CBaseAnalysis::CBaseAnalysis(CLineStatus* status, CE1Line* line, int mainChi)
    : block_(&CBlockErrorStat::GetInstance()),
      bit_(&CBertUnit::GetInstance(), &CPatternChecker::GetInstance(), status), code_(status, line),
      fas_(status, line), crc4_(status, line), ebit_(status, line), mainChi_(mainChi)
{
    code_.SetLineA(mainChi);
}

CErrorRateStat& CBaseAnalysis::GetStat(Stat which)
{
    switch (which) {
    case kFas:
        return fas_;
    case kCode:
        return code_;
    case kCrc4:
        return crc4_;
    case kEbit:
        return ebit_;
    // kBit and any out-of-range value, kStatCount included, fall to the bit statistic.
    default:
        return bit_;
    }
}

void CBaseAnalysis::OnSecond()
{
    const std::lock_guard lock(mutex_);
    // Read once so that a SetFrameType from another thread cannot split one step between two
    // framings: code 2 advances all five statistics, code 4 skips CRC-4 and E-bit.
    const std::uint8_t frameType = frameType_;
    bit_.OnSecond();
    code_.OnSecond();
    if (frameType == kUnframed) {
        if (OwnsBlockStat())
            block_->OnSecond();
    } else {
        fas_.OnSecond();
    }
    if (hasCrc4(frameType)) {
        crc4_.OnSecond();
        ebit_.OnSecond();
    }
}

void CBaseAnalysis::ClearLocked()
{
    for (int s = 0; s < kStatCount; ++s) {
        CErrorRateStat& stat = GetStat(static_cast<Stat>(s));
        stat.Reset();
        stat.SetStoredEfsRatio(0);
        stat.SetStoredAvgRatio(0);
    }
    if (OwnsBlockStat())
        block_->Reset();
}

void CBaseAnalysis::Reset()
{
    {
        const std::lock_guard lock(mutex_);
        for (int s = 0; s < kStatCount; ++s)
            GetStat(static_cast<Stat>(s)).Reset();
        // Unlike ClearLocked, both instances reset the shared block statistic here.
        block_->Reset();
    }
    // Sent once however many instances reset: it does nothing while the DSP
    // checks the pattern already.
    if (frameType_ == kUnframed)
        CDspPatternCmd::GetInstance().Start();
}

BaseAnalysisResultRow CBaseAnalysis::MakeRow()
{
    // Channel 2's row also carries the shared block figures, which only channel 1 advances.
    BaseAnalysisResultRow row;
    const std::lock_guard lock(mutex_);
    for (int s = 0; s < kStatCount; ++s) {
        const CErrorRateStat& stat = GetStat(static_cast<Stat>(s));
        row.TotalError[s] = stat.GetTotalErrors();
        row.EFS[s] = stat.GetErrorFreeSeconds();
        row.BaiscEFS[s] = stat.GetErrorFreeRatio();
        row.AvgErrorRatio[s] = stat.GetAverageRatio();
    }
    row.TotalBlock = block_->GetTotalBlocks();
    row.TotalEB = block_->GetTotalErroredBlocks();
    row.TotalBBE = block_->GetTotalBackgroundErrors();
    row.AvgErrorRatioB = block_->GetAverageBlockErrorRatio();
    return row;
}

int CBaseAnalysis::Save(QString name)
{
    // The row is made first, so the lock is released before the database opens; Close runs even
    // when Open fails, and 0 is returned then.
    const BaseAnalysisResultRow row = MakeRow();
    CDbAccess& db = CDbAccess::GetInstance();
    const int saved = db.Open() ? db.InsertBaseAnalysisResult(row, name, mainChi_) : 0;
    db.Close();
    return saved;
}

void CBaseAnalysis::Load(QString name)
{
    BaseAnalysisResultRow row;
    CDbAccess& db = CDbAccess::GetInstance();
    // A failed open counts as not found; the database is read before the lock is taken.
    const bool found = db.Open() && db.SelectBaseAnalysisResult(row, name, mainChi_);
    db.Close();
    const std::lock_guard lock(mutex_);
    // What the last test left never shows beside a loaded record.
    ClearLocked();
    if (!found)
        return;
    for (int s = 0; s < kStatCount; ++s)
        GetStat(static_cast<Stat>(s)).SetTotalErrors(row.TotalError[s]);
    for (int s = 0; s < kStatCount; ++s)
        GetStat(static_cast<Stat>(s)).SetErrorFreeSeconds(row.EFS[s]);
    // Ratios are stored as read, not derived from the loaded counts.
    for (int s = 0; s < kStatCount; ++s)
        GetStat(static_cast<Stat>(s)).SetStoredEfsRatio(row.BaiscEFS[s]);
    for (int s = 0; s < kStatCount; ++s)
        GetStat(static_cast<Stat>(s)).SetStoredAvgRatio(row.AvgErrorRatio[s]);
    if (OwnsBlockStat()) {
        block_->SetTotalBlocks(row.TotalBlock);
        block_->SetTotalErroredBlocks(row.TotalEB);
        block_->SetTotalBackgroundErrors(row.TotalBBE);
    }
}
