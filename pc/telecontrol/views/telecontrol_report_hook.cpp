/*
 * Holds one report routine per TelecontrolReport in a function-local static array indexed by the
 * enum's value. The set, query and run functions all share that array.
 */
#include "telecontrol_report_hook.h"

#include <array>
#include <cstddef>

namespace {

std::array<TelecontrolReportRoutine, 2>& routines()
{
    static std::array<TelecontrolReportRoutine, 2> filled;
    return filled;
}

TelecontrolReportRoutine& routineOf(TelecontrolReport report)
{
    // QV4750 and QV4760 are the first two enumerators, so they index slots 0 and 1 of the array.
    return routines()[static_cast<std::size_t>(report)];
}

} // namespace

void SetTelecontrolReportRoutine(TelecontrolReport report, TelecontrolReportRoutine routine)
{
    routineOf(report) = std::move(routine);
}

bool HasTelecontrolReportRoutine(TelecontrolReport report)
{
    return static_cast<bool>(routineOf(report));
}

bool RunTelecontrolReport(TelecontrolReport report, QWidget* owner)
{
    // A copy: the report may take its routine back while it runs.
    const TelecontrolReportRoutine routine = routineOf(report);
    if (!routine)
        return false;
    routine(owner);
    return true;
}
