/*
 * Answers whether a machine-type code is in a list, with 35 also matching 34, and reads the
 * current record's stored code.
 */
#include "report_models.h"

#include "DataFunc.h"
#include "u_display_records.h"

namespace qv::reports {

bool MachineTypeIn(int machineType, std::initializer_list<int> codes)
{
    const int asked = machineType == kOwnHandheldType ? kQv4830Type : machineType;
    for (int code : codes)
        if (code == asked || code == machineType)
            return true;
    return false;
}

int CurrentMachineType()
{
    return GetDataFunc().GetMachineType(TPublicInfo.Bianh);
}

} // namespace qv::reports
