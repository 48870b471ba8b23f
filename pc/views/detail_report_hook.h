#pragma once
// The report dispatchers that detail windows' Report buttons call and that
// live in the report library, which links this one: the generic one
// (ShowGenericReportWindow) of the detail-window base and the ADSL one
// (ShowAdslReportWindow) of the QV4730 and QV4720 windows. The report library
// fills them in at start-up; a window whose routine is not filled in disables
// its Report button rather than showing a stand-in.
#include <functional>

using DetailReportRoutine = std::function<void()>;

// Fills in (or, with an empty routine, takes back) the dispatcher.
void SetGenericReportRoutine(DetailReportRoutine routine);
bool HasGenericReportRoutine();
// Runs the dispatcher; false when it is not filled in.
bool RunGenericReport();

void SetAdslReportRoutine(DetailReportRoutine routine);
bool HasAdslReportRoutine();
bool RunAdslReport();
