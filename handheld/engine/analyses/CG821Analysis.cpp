/*
 * Classifies each second of a bit-error test under G.821, using the pattern unit's error ratio and
 * line A's defects, and counts errored, severely errored, degraded, available and unavailable
 * seconds. OnSecond gives each second's severity to CAvailability. When CAvailability reports a
 * transition, the counts already made for that run of seconds are moved between available and
 * unavailable time. Two rings keep the recent errored and degraded flags that this correction
 * needs. Every counter is changed and read under mutex_, so a UI getter never sees a half-applied
 * transition. MakeRow, Save and Load carry the counts and ratios to and from one database row.
 */
#include "CG821Analysis.h"

#include "CBertUnit.h"
#include "CLineStatus.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "hw_instances.h"

namespace {

// G.821: a second with a bit error ratio of 1e-3 or worse is severely
// errored; one of 1e-6 or worse (and better than 1e-3) is degraded.
constexpr double kSevereBer = 1e-3;
constexpr double kDegradedBer = 1e-6;
constexpr std::uint32_t kSecondsPerMinute = 60;

bool isSevere(double ber, bool defect)
{
    // A defect makes the second severe whatever the ratio: a ber of 2e-3 is severe, and so is a
    // ber of 0 with AIS.
    return ber >= kSevereBer || defect;
}

bool isErrored(double ber, bool defect)
{
    // Any nonzero ratio counts, so 1e-9 gives an errored second and every severe second is also
    // errored.
    return ber > 0 || defect;
}

// A defect alone makes no degraded second.
bool isDegraded(double ber)
{
    // The range is half-open: 1e-6 is degraded, but 1e-3 is severe and not degraded, so no second
    // is both.
    return ber >= kDegradedBer && ber < kSevereBer;
}

} // namespace

CG821Analysis& CG821Analysis::GetInstance()
{
    return HwInstance<CG821Analysis>::get([] {
        return std::unique_ptr<CG821Analysis>(
            new CG821Analysis(&CBertUnit::GetInstance(), &CLineStatus::GetLineA()));
    });
}

void CG821Analysis::OnSecond()
{
    // The ratio of the float the pattern unit gives, compared as a double.
    const double ber = bert_->GetErrorRatio();
    const bool defect = status_->GetSignalLoss() || status_->GetAis() || status_->GetPatternLoss();
    const bool severe = isSevere(ber, defect);
    const bool errored = isErrored(ber, defect);
    const bool degraded = isDegraded(ber);

    // Classification happens before the lock, so only the counter updates hold the mutex that the
    // UI getters wait on.
    const std::lock_guard lock(mutex_);
    // This second is first counted under the current state. A reported transition takes effect
    // only in Leave or Enter below, after the run's counts have been corrected.
    const CAvailability::Transition transition = availability_.Track(severe);
    const bool available = availability_.IsAvailable();
    if (available)
        ++available_;
    else
        ++unavailable_;
    if (severe && available)
        ++ses_;
    // The rings record every second, available or not, so when unavailable time ends the errored
    // and degraded seconds of the run can be added back.
    erroredRing_.Put(errored ? 1 : 0);
    if (errored && available)
        ++es_;
    degradedRing_.Put(degraded ? 1 : 0);
    if (degraded && available)
        ++degraded_;

    if (transition == CAvailability::kLeaveUnavailable) {
        // The last ten seconds were not severe: they become available time.
        available_ += CAvailability::kRunLength;
        unavailable_ -= CAvailability::kRunLength;
        es_ += static_cast<std::uint32_t>(erroredRing_.Sum());
        degraded_ += static_cast<std::uint32_t>(degradedRing_.Sum());
        // Applied only after the corrections, so the next second is counted under the new state.
        availability_.Leave();
    } else if (transition == CAvailability::kEnterUnavailable) {
        // The last ten seconds were severe, and each was counted as SES and ES.
        available_ -= CAvailability::kRunLength;
        unavailable_ += CAvailability::kRunLength;
        ses_ -= CAvailability::kRunLength;
        es_ -= CAvailability::kRunLength;
        degraded_ -= static_cast<std::uint32_t>(degradedRing_.Sum());
        availability_.Enter();
    }
}

void CG821Analysis::ClearLocked()
{
    // The caller must hold mutex_; Reset and Load do.
    es_ = ses_ = degraded_ = available_ = unavailable_ = 0;
    availability_.Reset();
    degradedRing_.Reset();
    erroredRing_.Reset();
}

void CG821Analysis::Reset()
{
    const std::lock_guard lock(mutex_);
    ClearLocked();
}

float CG821Analysis::DMRatioLocked() const
{
    // Severe seconds are left out of the minutes. For example, 3600 available and 120 SES give
    // 3480 / 60 = 58 minutes. When SES is not below available, the result is 0 minutes.
    const std::uint32_t minutes = available_ > ses_ ? (available_ - ses_) / kSecondsPerMinute : 0;
    // Integer division truncates, so 150 degraded seconds count as 2 DM and 59 count as 0. The
    // example above becomes PerformanceRatio(2, 58).
    return PerformanceRatio(degraded_ / kSecondsPerMinute, minutes);
}

G821AnalysisResultRow CG821Analysis::MakeRow() const
{
    const std::lock_guard lock(mutex_);
    G821AnalysisResultRow row;
    row.ES = es_;
    row.SES = ses_;
    row.DM = degraded_;
    row.UnavailTime = unavailable_;
    row.ESPercent = PerformanceRatio(es_, available_);
    row.SESPercent = PerformanceRatio(ses_, available_);
    row.DMPercent = DMRatioLocked();
    // The sum is widened to 64 bits, so two large 32-bit counts do not wrap before the division.
    row.UnavailTimePercent = PerformanceRatio(unavailable_, std::uint64_t{unavailable_} + available_);
    return row;
}

int CG821Analysis::Save(QString name)
{
    const G821AnalysisResultRow row = MakeRow();
    CDbAccess& db = CDbAccess::GetInstance();
    // Returns 0 when Open fails, and otherwise the insert's result. Close runs in both cases.
    const int saved = db.Open() ? db.InsertG821AnalysisResult(row, name) : 0;
    db.Close();
    return saved;
}

void CG821Analysis::Load(QString name)
{
    G821AnalysisResultRow row;
    CDbAccess& db = CDbAccess::GetInstance();
    // Select runs only when Open succeeds.
    const bool found = db.Open() && db.SelectG821AnalysisResult(row, name);
    db.Close();
    // The database is done before the lock is taken, so a slow query does not hold up the timer
    // thread's OnSecond.
    const std::lock_guard lock(mutex_);
    // What the last test left never shows beside a loaded record.
    ClearLocked();
    if (!found)
        row = G821AnalysisResultRow{};
    es_ = row.ES;
    ses_ = row.SES;
    degraded_ = row.DM;
    // available_ is not in the row and stays at the 0 that ClearLocked set. The loaded ratios are
    // therefore kept apart, in the stored fields.
    unavailable_ = row.UnavailTime;
    storedES_ = row.ESPercent;
    storedSES_ = row.SESPercent;
    storedDM_ = row.DMPercent;
    storedUnavail_ = row.UnavailTimePercent;
}

std::uint32_t CG821Analysis::GetES() const
{
    const std::lock_guard lock(mutex_);
    return es_;
}

std::uint32_t CG821Analysis::GetSES() const
{
    const std::lock_guard lock(mutex_);
    return ses_;
}

std::uint32_t CG821Analysis::GetUnavailTime() const
{
    const std::lock_guard lock(mutex_);
    return unavailable_;
}

std::uint32_t CG821Analysis::GetDM() const
{
    const std::lock_guard lock(mutex_);
    return degraded_ / kSecondsPerMinute;
}

std::uint32_t CG821Analysis::GetDegradedSeconds() const
{
    const std::lock_guard lock(mutex_);
    return degraded_;
}

std::uint32_t CG821Analysis::GetAvailableTime() const
{
    const std::lock_guard lock(mutex_);
    return available_;
}

float CG821Analysis::GetESRatio() const
{
    const std::lock_guard lock(mutex_);
    return PerformanceRatio(es_, available_);
}

float CG821Analysis::GetSESRatio() const
{
    const std::lock_guard lock(mutex_);
    return PerformanceRatio(ses_, available_);
}

float CG821Analysis::GetDMRatio() const
{
    const std::lock_guard lock(mutex_);
    return DMRatioLocked();
}

float CG821Analysis::GetUnavailRatio() const
{
    const std::lock_guard lock(mutex_);
    return PerformanceRatio(unavailable_, std::uint64_t{unavailable_} + available_);
}

float CG821Analysis::GetStoredESRatio() const
{
    const std::lock_guard lock(mutex_);
    return storedES_;
}

float CG821Analysis::GetStoredSESRatio() const
{
    const std::lock_guard lock(mutex_);
    return storedSES_;
}

float CG821Analysis::GetStoredDMRatio() const
{
    const std::lock_guard lock(mutex_);
    return storedDM_;
}

float CG821Analysis::GetStoredUnavailRatio() const
{
    const std::lock_guard lock(mutex_);
    return storedUnavail_;
}
