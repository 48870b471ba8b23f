/*
 * Keeps one std::function slot per E1Report value in a function-local static array indexed by the
 * enum's integer value. Set fills or empties a slot, Has tests it, and Run calls it when it is
 * filled.
 */
#include "e1_report_routines.h"

#include <array>

namespace {

// Pulse must stay the last enumerator, or a report added after it would index past the array.
constexpr std::size_t kRoutineCount = static_cast<std::size_t>(E1Report::Pulse) + 1;

std::array<E1ReportRoutine, kRoutineCount>& routines()
{
    static std::array<E1ReportRoutine, kRoutineCount> table;
    return table;
}

E1ReportRoutine& slot(E1Report report)
{
    return routines()[static_cast<std::size_t>(report)];
}

} // namespace

void SetE1ReportRoutine(E1Report report, E1ReportRoutine routine)
{
    slot(report) = std::move(routine);
}

bool HasE1ReportRoutine(E1Report report)
{
    return static_cast<bool>(slot(report));
}

bool RunE1Report(E1Report report)
{
    // A copy, so a routine that replaces itself while it runs stays alive.
    const E1ReportRoutine routine = slot(report);
    if (!routine)
        return false;
    routine();
    return true;
}
