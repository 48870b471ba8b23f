/*
 * Keeps two process-wide report routines, generic and ADSL, each in a function-local static built
 * on first use. Set* replaces or clears a routine, Has* reports whether one is present, and Run*
 * calls it through run, which returns false when the slot is empty.
 */
#include "detail_report_hook.h"

namespace {

DetailReportRoutine& generic()
{
    static DetailReportRoutine routine;
    return routine;
}

DetailReportRoutine& adsl()
{
    static DetailReportRoutine routine;
    return routine;
}

bool run(const DetailReportRoutine& slot)
{
    // A copy, so a routine that replaces itself while it runs stays alive.
    const DetailReportRoutine routine = slot;
    if (!routine)
        return false;
    routine();
    return true;
}

} // namespace

void SetGenericReportRoutine(DetailReportRoutine next)
{
    generic() = std::move(next);
}

bool HasGenericReportRoutine()
{
    return static_cast<bool>(generic());
}

bool RunGenericReport()
{
    return run(generic());
}

void SetAdslReportRoutine(DetailReportRoutine next)
{
    adsl() = std::move(next);
}

bool HasAdslReportRoutine()
{
    return static_cast<bool>(adsl());
}

bool RunAdslReport()
{
    return run(adsl());
}
