#pragma once
// The generic report dispatcher (ShowGenericReportWindow) that the Report
// button of the detail-window base calls. The report library links this one,
// so it fills the routine in at start-up; a window whose routine is not filled
// in disables its Report button rather than showing a stand-in.
#include <functional>

using DetailReportRoutine = std::function<void()>;

// Fills in (or, with an empty routine, takes back) the dispatcher.
void SetGenericReportRoutine(DetailReportRoutine routine);
bool HasGenericReportRoutine();
// Runs the dispatcher; false when it is not filled in.
bool RunGenericReport();
