#pragma once
// The automatic save of a running test when the battery runs low (and at
// power-off): the result goes under the name "~lowbat", replacing an earlier
// one in the same transaction, so that a failed save keeps the old record.
#include <QString>

class ActiveEngine;

inline constexpr const char* kLowBatteryRecordName = "~lowbat";
// At most this many stored records; a new record is refused beyond it.
inline constexpr int kMaxStoredRecords = 100;

enum class LowBatterySave {
    Saved,
    Full,   // 100 records stored and no "~lowbat" to replace: nothing saved
    Failed, // the database refused: an earlier "~lowbat" is kept
};

// Result indexes of the modules whose running test is saved: termination,
// monitoring, through, jitter, datacom, G.703 and the converter.
bool IsLowBatterySaveModule(int resultIndex);

LowBatterySave SaveLowBatteryResult(ActiveEngine& engine);
