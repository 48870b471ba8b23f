/*
 * Picks the modules whose running test is saved when the battery runs low, and stores that result
 * under one fixed name. This happens in one database transaction that removes any earlier record
 * first and is committed only after the new result is stored.
 */
#include "low_battery.h"

#include "DbAccess.h"
#include "active_engine.h"
#include "results_read_scope.h"

bool IsLowBatterySaveModule(int resultIndex)
{
    switch (resultIndex) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 9:
    case 10:
    case 12:
        return true;
    default:
        return false;
    }
}

LowBatterySave SaveLowBatteryResult(ActiveEngine& engine)
{
    const QString name = QString::fromLatin1(kLowBatteryRecordName);
    CDbAccess& db = CDbAccess::GetInstance();
    CDbTransaction transaction;
    if (db.ExistsStorgeResult(name)) {
        RecordSummary old;
        db.GetRecordSummary(old, name);
        if (!db.DeleteRecord(name, old.FunctionType))
            return LowBatterySave::Failed;
    } else if (db.GetRecordCount() >= kMaxStoredRecords) {
        return LowBatterySave::Full;
    }
    // The test may still run: its per-second steps must not move the totals
    // while they are read.
    bool stored = false;
    {
        const ResultsReadScope scope;
        stored = engine.SaveResultNow(name) != 0;
    }
    if (!stored)
        return LowBatterySave::Failed;
    return transaction.Commit() ? LowBatterySave::Saved : LowBatterySave::Failed;
}
