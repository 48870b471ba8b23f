#pragma once
// The machine-type questions the report classes ask of a record ("is it 34,
// 39, 40 or 41"), answered in one place.
#include <initializer_list>

namespace qv::reports {

// Our own handheld (35) is an E1 model of the QV4830 group: every rule that
// names 34 holds for it too.
inline constexpr int kOwnHandheldType = 35;
inline constexpr int kQv4830Type = 34;

// True when the machine-type code is one of the codes (35 counting as 34).
bool MachineTypeIn(int machineType, std::initializer_list<int> codes);

// The machine-type code stored for the current record's number
// (TPublicInfo.Bianh); 0 when the record is not in the database.
int CurrentMachineType();

} // namespace qv::reports
