/*
 * Classifies each second of an unframed test under G.826, from the block statistic's errored-block
 * ratio and line A's defects. It counts errored and severely errored seconds, background block
 * errors, available and unavailable time, and the blocks of available and severe seconds. OnSecond
 * feeds CAvailability. Three rings of recent seconds (errored flags, background errored blocks and
 * block counts) let a run's counts move between available and unavailable time when CAvailability
 * reports a transition. The frame type is an atomic, read without the lock; all other state is
 * guarded by mutex_. MakeRow, Save and Load carry the counts and ratios to and from one database
 * row.
 */
#include "CG826Analysis.h"

#include "CE1Line.h"
#include "CErrorRateStat.h"
#include "CLineStatus.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "hw_instances.h"

namespace {

// G.826: a second with 30 % or more errored blocks is severely errored.
constexpr double kSevereBlockRatio = 0.3;

bool isSevereBlockSecond(double ratio, bool defect)
{
    // The bound is inclusive: 30 errored blocks out of 100 make a severe second, 29 do not.
    return ratio >= kSevereBlockRatio || defect;
}

bool isErroredBlockSecond(double ratio, bool defect)
{
    return ratio > 0 || defect;
}

} // namespace

CG826Analysis& CG826Analysis::GetInstance()
{
    return HwInstance<CG826Analysis>::get([] {
        return std::unique_ptr<CG826Analysis>(
            new CG826Analysis(&CBlockErrorStat::GetInstance(), &CLineStatus::GetLineA()));
    });
}

void CG826Analysis::OnSecond()
{
    // With any framed type the block statistic is not read, and every count keeps its value until
    // the test is unframed again.
    if (frameType_ != CE1Line::kUnframed)
        return;
    // The ratio of the float the block statistic gives, compared as a double.
    const double ratio = blocks_->GetBlockErrorRatio();
    // These counts are summed, while the ratio above is only compared.
    const std::uint32_t blocks = blocks_->GetBlocksThisSecond();
    const std::uint32_t errored = blocks_->GetErroredBlocksThisSecond();
    const bool defect = status_->GetSignalLoss() || status_->GetAis() || status_->GetPatternLoss();
    const bool severe = isSevereBlockSecond(ratio, defect);

    const std::lock_guard lock(mutex_);
    const CAvailability::Transition transition = availability_.Track(severe);
    const bool available = availability_.IsAvailable();
    if (available)
        ++available_;
    else
        ++unavailable_;
    if (severe && available)
        ++ses_;
    const bool erroredSecond = isErroredBlockSecond(ratio, defect);
    erroredRing_.Put(erroredSecond ? 1 : 0);
    if (erroredSecond && available)
        ++es_;
    // Background block errors are the errored blocks of seconds that were not
    // severely errored.
    if (!severe) {
        // The cast keeps the low 16 bits, so 70000 errored blocks are stored as 4464.
        backgroundRing_.Put(static_cast<std::uint16_t>(errored));
        if (available)
            bbe_ += errored;
    } else {
        // A severe second puts 0 in the ring, so its errored blocks never reach bbe_ when the run
        // leaves unavailable time.
        backgroundRing_.Put(0);
    }
    if (available)
        availableBlocks_ += blocks;
    // severeBlocks_ holds only the blocks of available severe seconds. BBERatioLocked takes them
    // out of the denominator.
    if (severe && available)
        severeBlocks_ += blocks;
    blockRing_.Put(static_cast<std::uint16_t>(blocks));

    if (transition == CAvailability::kLeaveUnavailable) {
        // The last ten seconds were not severe: they become available time.
        available_ += CAvailability::kRunLength;
        unavailable_ -= CAvailability::kRunLength;
        es_ += static_cast<std::uint32_t>(erroredRing_.Sum());
        bbe_ += backgroundRing_.Sum();
        // The run that ends unavailable time had no severe second, so only the available blocks
        // grow and severeBlocks_ stays as it was.
        availableBlocks_ += blockRing_.Sum();
        availability_.Leave();
    } else if (transition == CAvailability::kEnterUnavailable) {
        // The last ten seconds were severe and available: each was counted
        // as SES and ES, with its blocks in both block totals.
        available_ -= CAvailability::kRunLength;
        unavailable_ += CAvailability::kRunLength;
        ses_ -= CAvailability::kRunLength;
        es_ -= CAvailability::kRunLength;
        // This takes back the background errors and blocks that the run added while it was still
        // counted as available.
        bbe_ -= backgroundRing_.Sum();
        availableBlocks_ -= blockRing_.Sum();
        severeBlocks_ -= blockRing_.Sum();
        availability_.Enter();
    }
}

void CG826Analysis::ClearLocked()
{
    es_ = ses_ = available_ = unavailable_ = 0;
    availability_.Reset();
    bbe_ = availableBlocks_ = severeBlocks_ = 0;
    erroredRing_.Reset();
    backgroundRing_.Reset();
    blockRing_.Reset();
}

void CG826Analysis::Reset()
{
    const std::lock_guard lock(mutex_);
    ClearLocked();
}

float CG826Analysis::BBERatioLocked() const
{
    // This avoids an unsigned wrap when severe seconds hold all the available blocks; for example,
    // 8000 and 8000 give 0.
    if (availableBlocks_ <= severeBlocks_)
        return 0.0f;
    // For example, 40 background errors over 8000 available and 0 severe blocks give
    // PerformanceRatio(40, 8000).
    return PerformanceRatio(bbe_, availableBlocks_ - severeBlocks_);
}

G826AnalysisResultRow CG826Analysis::MakeRow() const
{
    const std::lock_guard lock(mutex_);
    G826AnalysisResultRow row;
    row.ES = es_;
    row.SES = ses_;
    row.UnavailTime = unavailable_;
    row.BBE = bbe_;
    row.ESPercent = PerformanceRatio(es_, available_);
    row.SESPercent = PerformanceRatio(ses_, available_);
    // The sum is widened to 64 bits before the division, so it cannot wrap.
    row.UnavailTimePercent = PerformanceRatio(unavailable_, std::uint64_t{unavailable_} + available_);
    row.BBER = BBERatioLocked();
    return row;
}

int CG826Analysis::Save(QString name)
{
    const G826AnalysisResultRow row = MakeRow();
    CDbAccess& db = CDbAccess::GetInstance();
    // Returns 0 when Open fails. Close runs in both cases.
    const int saved = db.Open() ? db.InsertG826AnalysisResult(row, name) : 0;
    db.Close();
    return saved;
}

void CG826Analysis::Load(QString name)
{
    G826AnalysisResultRow row;
    CDbAccess& db = CDbAccess::GetInstance();
    // Select runs only when Open succeeds, and the lock is taken only after the database work.
    const bool found = db.Open() && db.SelectG826AnalysisResult(row, name);
    db.Close();
    const std::lock_guard lock(mutex_);
    // What the last test left never shows beside a loaded record.
    ClearLocked();
    if (!found)
        row = G826AnalysisResultRow{};
    es_ = row.ES;
    ses_ = row.SES;
    unavailable_ = row.UnavailTime;
    bbe_ = row.BBE;
    storedES_ = row.ESPercent;
    storedSES_ = row.SESPercent;
    storedUnavail_ = row.UnavailTimePercent;
    // The block totals are not in the row and stay 0, so GetBBERatio returns 0 after a Load; the
    // loaded ratio is in storedBBE_.
    storedBBE_ = row.BBER;
}

std::uint32_t CG826Analysis::GetES() const
{
    const std::lock_guard lock(mutex_);
    return es_;
}

std::uint32_t CG826Analysis::GetSES() const
{
    const std::lock_guard lock(mutex_);
    return ses_;
}

std::uint32_t CG826Analysis::GetUnavailTime() const
{
    const std::lock_guard lock(mutex_);
    return unavailable_;
}

std::uint32_t CG826Analysis::GetAvailableTime() const
{
    const std::lock_guard lock(mutex_);
    return available_;
}

std::uint64_t CG826Analysis::GetBBE() const
{
    const std::lock_guard lock(mutex_);
    return bbe_;
}

std::uint64_t CG826Analysis::GetAvailableBlocks() const
{
    const std::lock_guard lock(mutex_);
    return availableBlocks_;
}

std::uint64_t CG826Analysis::GetSevereBlocks() const
{
    const std::lock_guard lock(mutex_);
    return severeBlocks_;
}

float CG826Analysis::GetESRatio() const
{
    const std::lock_guard lock(mutex_);
    return PerformanceRatio(es_, available_);
}

float CG826Analysis::GetSESRatio() const
{
    const std::lock_guard lock(mutex_);
    return PerformanceRatio(ses_, available_);
}

float CG826Analysis::GetUnavailRatio() const
{
    const std::lock_guard lock(mutex_);
    return PerformanceRatio(unavailable_, std::uint64_t{unavailable_} + available_);
}

float CG826Analysis::GetBBERatio() const
{
    const std::lock_guard lock(mutex_);
    return BBERatioLocked();
}

float CG826Analysis::GetStoredESRatio() const
{
    const std::lock_guard lock(mutex_);
    return storedES_;
}

float CG826Analysis::GetStoredSESRatio() const
{
    const std::lock_guard lock(mutex_);
    return storedSES_;
}

float CG826Analysis::GetStoredUnavailRatio() const
{
    const std::lock_guard lock(mutex_);
    return storedUnavail_;
}

float CG826Analysis::GetStoredBBERatio() const
{
    const std::lock_guard lock(mutex_);
    return storedBBE_;
}
