#include "detail_report_hook.h"

namespace {

DetailReportRoutine& routine()
{
    static DetailReportRoutine generic;
    return generic;
}

} // namespace

void SetGenericReportRoutine(DetailReportRoutine next)
{
    routine() = std::move(next);
}

bool HasGenericReportRoutine()
{
    return static_cast<bool>(routine());
}

bool RunGenericReport()
{
    // A copy, so a routine that replaces itself while it runs stays alive.
    const DetailReportRoutine run = routine();
    if (!run)
        return false;
    run();
    return true;
}
