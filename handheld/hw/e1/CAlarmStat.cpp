/*
 * Counts alarm seconds for one line. Each test second, OnSecond asks the line's CLineStatus for
 * twelve flags and adds one to the counter of each flag that is non-zero. kCounterTable ties
 * counter i to both its status getter and its AlarmStatResultRow field, so OnSecond, Save and Load
 * all walk the same table. The table's order must match the index order of the header's getters.
 * Save and Load bracket each query with Open and Close of the shared CDbAccess, keyed by record
 * name and the instance's channel.
 */
#include "CAlarmStat.h"

#include "CLineStatus.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "hw_instances.h"

#include <array>
#include <memory>

namespace {

enum Instance { kMain, kSecond };

// The status flag each counter counts, and the row field it is stored in, in
// the counters' order.
struct Counter {
    // flag is the CLineStatus getter to test, and column is the row field that stores the count.
    std::uint32_t (CLineStatus::*flag)() const;
    std::uint32_t AlarmStatResultRow::*column;
};
constexpr std::array<Counter, 12> kCounterTable{{
    {&CLineStatus::GetSignalLoss, &AlarmStatResultRow::SignalLoss},
    {&CLineStatus::GetClockLoss, &AlarmStatResultRow::ClockLoss},
    {&CLineStatus::GetAis, &AlarmStatResultRow::AIS},
    {&CLineStatus::GetPatternLoss, &AlarmStatResultRow::PatternLoss},
    {&CLineStatus::GetErrors, &AlarmStatResultRow::Errors},
    {&CLineStatus::GetClockSlip, &AlarmStatResultRow::ClockSlip},
    {&CLineStatus::GetOctetLoss, &AlarmStatResultRow::OctetLoss},
    {&CLineStatus::GetFrameLoss, &AlarmStatResultRow::FrameLoss},
    {&CLineStatus::GetCrcMfLoss, &AlarmStatResultRow::MCRCFrameLoss},
    {&CLineStatus::GetCasMfLoss, &AlarmStatResultRow::MCASFrameLoss},
    {&CLineStatus::GetRemoteAlarm, &AlarmStatResultRow::RemoteAlarm},
    {&CLineStatus::GetRemoteMfAlarm, &AlarmStatResultRow::RemoteMFAlarm},
}};

} // namespace

CAlarmStat& CAlarmStat::GetMainInstance()
{
    CAlarmStat& s = HwInstance<CAlarmStat, kMain>::get(
        [] { return std::make_unique<CAlarmStat>(&CLineStatus::GetLineA()); });
    // The channel is set on every call, not only when the instance is created.
    s.channel_ = 1;
    return s;
}

CAlarmStat& CAlarmStat::GetSecondInstance()
{
    CAlarmStat& s = HwInstance<CAlarmStat, kSecond>::get(
        [] { return std::make_unique<CAlarmStat>(&CLineStatus::GetLineB()); });
    s.channel_ = 0;
    return s;
}

CAlarmStat::CAlarmStat(CLineStatus* status) : status_(status) {}

void CAlarmStat::OnSecond()
{
    for (int i = 0; i < kCounters; ++i)
        if ((status_->*kCounterTable[static_cast<std::size_t>(i)].flag)() != 0)
            ++counts_[i];
}

void CAlarmStat::Reset()
{
    for (auto& c : counts_)
        c = 0;
}

int CAlarmStat::Save(QString name)
{
    AlarmStatResultRow row;
    for (int i = 0; i < kCounters; ++i)
        row.*kCounterTable[static_cast<std::size_t>(i)].column = counts_[i];
    CDbAccess& db = CDbAccess::GetInstance();
    // Close ends the bracket Open began, even when the file did not open.
    const int saved = db.Open() ? db.InsertAlarmStatResult(row, name, channel_) : 0;
    db.Close();
    return saved;
}

void CAlarmStat::Load(QString name)
{
    AlarmStatResultRow row;
    CDbAccess& db = CDbAccess::GetInstance();
    // When Open fails, the row is still copied into the counters as constructed.
    if (db.Open())
        db.SelectAlarmStatResult(row, name, channel_);
    db.Close();
    for (int i = 0; i < kCounters; ++i)
        counts_[i] = row.*kCounterTable[static_cast<std::size_t>(i)].column;
}
