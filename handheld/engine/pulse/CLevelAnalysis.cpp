/*
 * Takes the positive, negative and stand levels from the pulse analysis once a second and keeps
 * them, with their ratios in decibels, for the getters, Save and Load. Every field is read and
 * written under mutex_. When neither polarity has marks, a signal loss on line A resets everything
 * to kNoLevel and zero; otherwise only the stand level is updated. Save and Load move the six
 * values through one result row named by the caller.
 */
#include "CLevelAnalysis.h"

#include "CLineStatus.h"
#include "CPulseAnalysis.h"
#include "ResultRows.h"
#include "db_bracket.h"

#include <cmath>

namespace {
constexpr float kNoLevel = 0.001f;

// Computes 20 log10 of the ratio, so a level twice the stand gives about 6.02 dB.
float decibels(double ratio)
{
    return static_cast<float>(20.0 * std::log10(ratio));
}
} // namespace

CLevelAnalysis& CLevelAnalysis::GetInstance()
{
    static CLevelAnalysis instance;
    return instance;
}

void CLevelAnalysis::Reset()
{
    const std::lock_guard lock(mutex_);
    plusLeveldb_ = negaLeveldb_ = leveldb_ = kNoLevel;
    plusLevel_ = negaLevel_ = levelStand_ = 0;
}

void CLevelAnalysis::OnSecond()
{
    std::uint16_t plus = 0, nega = 0, stand = 0;
    CPulseAnalysis::GetInstance().MeasureLevels(plus, nega, stand);
    if (plus == 0 && nega == 0) {
        if (CLineStatus::GetLineA().GetSignalLoss()) {
            // Reset takes mutex_ itself, so it is called before any guard is held here.
            Reset();
            return;
        }
        const std::lock_guard lock(mutex_);
        levelStand_ = stand;
        return;
    }
    const std::lock_guard lock(mutex_);
    levelStand_ = stand;
    // A polarity without marks is no measurement: it keeps its last value,
    // and the sum is taken only when both have one, so no log of 0 is stored.
    if (plus != 0) {
        plusLevel_ = plus;
        plusLeveldb_ = decibels(static_cast<double>(plus) / stand);
    }
    if (nega != 0) {
        negaLevel_ = nega;
        negaLeveldb_ = decibels(static_cast<double>(nega) / stand);
    }
    // The overall figure uses the mean of the two polarities; for example, 120 and 80 against a
    // stand of 100 give 20 log10(1) = 0 dB.
    if (plusLevel_ != 0 && negaLevel_ != 0)
        leveldb_ = decibels((static_cast<double>(plusLevel_) + negaLevel_) / (2.0 * stand));
}

LevelAnalysisResultRow CLevelAnalysis::Row() const
{
    const std::lock_guard lock(mutex_);
    LevelAnalysisResultRow row;
    row.PlusLeveldb = plusLeveldb_;
    row.NegaLeveldb = negaLeveldb_;
    row.Leveldb = leveldb_;
    row.PlusLevel = plusLevel_;
    row.NegaLevel = negaLevel_;
    row.LevelStand = levelStand_;
    return row;
}

int CLevelAnalysis::Save(QString name)
{
    // Row copies the fields under the lock, so the database call runs without holding it.
    const LevelAnalysisResultRow row = Row();
    DbBracket bracket;
    return bracket.open() ? bracket.db().InsertLevelAnalysisResult(row, name) : 0;
}

void CLevelAnalysis::Load(QString name)
{
    LevelAnalysisResultRow row;
    {
        DbBracket bracket;
        if (!bracket.open() || !bracket.db().SelectLevelAnalysisResult(row, name))
            return;
    }
    const std::lock_guard lock(mutex_);
    plusLeveldb_ = row.PlusLeveldb;
    negaLeveldb_ = row.NegaLeveldb;
    leveldb_ = row.Leveldb;
    plusLevel_ = row.PlusLevel;
    negaLevel_ = row.NegaLevel;
    levelStand_ = row.LevelStand;
}

float CLevelAnalysis::GetPlusLeveldb() const
{
    const std::lock_guard lock(mutex_);
    return plusLeveldb_;
}
float CLevelAnalysis::GetNegaLeveldb() const
{
    const std::lock_guard lock(mutex_);
    return negaLeveldb_;
}
float CLevelAnalysis::GetLeveldb() const
{
    const std::lock_guard lock(mutex_);
    return leveldb_;
}
float CLevelAnalysis::GetPlusLevelVolts() const
{
    const std::lock_guard lock(mutex_);
    return plusLevel_ / 100.0f;
}
float CLevelAnalysis::GetNegaLevelVolts() const
{
    const std::lock_guard lock(mutex_);
    return negaLevel_ / 100.0f;
}
std::uint16_t CLevelAnalysis::GetPlusLevel() const
{
    const std::lock_guard lock(mutex_);
    return plusLevel_;
}
std::uint16_t CLevelAnalysis::GetNegaLevel() const
{
    const std::lock_guard lock(mutex_);
    return negaLevel_;
}
std::uint16_t CLevelAnalysis::GetLevelStand() const
{
    const std::lock_guard lock(mutex_);
    return levelStand_;
}
