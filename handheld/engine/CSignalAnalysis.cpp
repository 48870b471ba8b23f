/*
 * Measures one line's frequency each second. OnSecond reads the shared counter for this line, then
 * stores the count and its ppm offset together under the instance lock. When the line status
 * reports signal loss, the values are cleared and the counter gate is pulsed. Save and Load move
 * frequency, offset and level between the instance and a database row keyed by the name and this
 * line's MainCHI.
 */
#include "CSignalAnalysis.h"

#include "CBoardControl.h"
#include "CLineStatus.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "hw_instances.h"

namespace {

// The one frequency counter serves both lines: an input selection and its
// read belong together.
std::mutex& counterMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

CSignalAnalysis& CSignalAnalysis::GetInstance1()
{
    return HwInstance<CSignalAnalysis, 1>::get(
        [] { return std::unique_ptr<CSignalAnalysis>(new CSignalAnalysis(1, &CLineStatus::GetLineA(), 1)); });
}

CSignalAnalysis& CSignalAnalysis::GetInstance2()
{
    return HwInstance<CSignalAnalysis, 2>::get(
        [] { return std::unique_ptr<CSignalAnalysis>(new CSignalAnalysis(2, &CLineStatus::GetLineB(), 0)); });
}

CSignalAnalysis::CSignalAnalysis(int channel, CLineStatus* status, int mainChi)
    : channel_(channel), status_(status), mainChi_(mainChi), board_(&CBoardControl::GetInstance())
{
}

float CSignalAnalysis::OffsetPpm(std::uint32_t frequency, std::uint32_t nominal)
{
    if (nominal == 0)
        return kNoOffset;
    const float f = static_cast<float>(frequency);
    const float n = static_cast<float>(nominal);
    // Worked example: a count of 2048100 against the nominal 2048000 gives 100 x 1,000,000 /
    // 2048000 = 48.828125 ppm. Every step of this is exact in single precision.
    return (f - n) * 1000000.0f / n;
}

float CSignalAnalysis::StoredOffset(float offset)
{
    // The cast truncates toward zero. 48.828125 becomes 4882, which is 48.82, and -48.828125
    // becomes -48.82. kNoOffset stays 65535.0, since 6553500 fits in int32.
    const auto hundredths = static_cast<std::int32_t>(offset * 100.0f);
    return static_cast<float>(hundredths / 100.0);
}

void CSignalAnalysis::OnSecond()
{
    std::uint32_t count = 0;
    {
        const std::lock_guard lock(counterMutex());
        // Channel 2 selects counter input 1 and channel 1 selects input 0. The shared lock spans
        // the select and the read, so the other line's OnSecond cannot switch the input between
        // them.
        board_->SelectCounterInput(channel_ == 2 ? 1 : 0);
        count = board_->ReadFrequencyCounter();
    }
    bool lost = false;
    {
        const std::lock_guard lock(mutex_);
        frequency_ = count;
        offset_ = OffsetPpm(count, nominal_);
        lost = status_->GetSignalLoss() != 0;
    }
    // Reset is called only after mutex_ is released, because Reset locks mutex_ itself and
    // std::mutex is not recursive.
    if (lost)
        Reset();
}

void CSignalAnalysis::ClearValuesLocked()
{
    frequency_ = 0;
    offset_ = kNoOffset;
    level_ = kResetLevel;
}

void CSignalAnalysis::Reset()
{
    {
        const std::lock_guard lock(mutex_);
        ClearValuesLocked();
    }
    // Restarts the counter's gate.
    board_->Set906Bit6(1);
    board_->Set906Bit6(0);
}

int CSignalAnalysis::Save(QString name)
{
    SignalAnalysisResultRow row;
    {
        const std::lock_guard lock(mutex_);
        row.Freq = frequency_;
        row.FreqDif = StoredOffset(offset_);
        row.Level = level_;
    }
    CDbAccess& db = CDbAccess::GetInstance();
    // A failed Open skips the insert and returns 0, but Close is still called.
    const int saved = db.Open() ? db.InsertSignalAnalysisResult(row, name, mainChi_) : 0;
    db.Close();
    return saved;
}

void CSignalAnalysis::Load(QString name)
{
    SignalAnalysisResultRow row;
    CDbAccess& db = CDbAccess::GetInstance();
    const bool found = db.Open() && db.SelectSignalAnalysisResult(row, name, mainChi_);
    db.Close();
    // The instance lock is taken only after the database is closed, so getters never wait on
    // database work.
    const std::lock_guard lock(mutex_);
    if (!found) {
        ClearValuesLocked();
        return;
    }
    frequency_ = row.Freq;
    // FreqDif was truncated when saved, so a loaded offset has at most two decimals. A row saved
    // from an unmeasured second restores 65535.
    offset_ = row.FreqDif;
    level_ = row.Level;
}

void CSignalAnalysis::SetNominalFrequency(std::uint32_t hz)
{
    const std::lock_guard lock(mutex_);
    nominal_ = hz == 0 ? kE1Frequency : hz;
}

std::uint32_t CSignalAnalysis::GetNominalFrequency() const
{
    const std::lock_guard lock(mutex_);
    return nominal_;
}

std::uint32_t CSignalAnalysis::GetFrequency() const
{
    const std::lock_guard lock(mutex_);
    return frequency_;
}

float CSignalAnalysis::GetFrequencyOffset() const
{
    const std::lock_guard lock(mutex_);
    return offset_;
}

std::uint8_t CSignalAnalysis::GetLevel() const
{
    const std::lock_guard lock(mutex_);
    // After Reset the level is 0x10, so this returns 0.
    return static_cast<std::uint8_t>(level_ & 0x0F);
}
