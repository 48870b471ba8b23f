#pragma once
// The report dispatchers that the E1 detail windows' "Отчет" buttons call.
// They live in the report library, which links this one, so the report
// library fills them in at start-up; a window whose routine is not filled in
// disables its Report button rather than showing a stand-in.
#include <functional>

enum class E1Report {
    Terminal, // ShowE1TerminalReportWindow
    HIZ,      // ShowE1HIZReportWindow
    Data,     // ShowE1DataReportWindow
    G703,     // ShowE1G703ReportWindow
    Conver,   // ShowE1ConverReportWindow
    HIZMS,    // ShowE1HIZMSReportWindow
    Jitter,   // ShowE1JitterReportWindow
    Pulse,    // ShowE1PulseReportWindow
};

using E1ReportRoutine = std::function<void()>;

// Fills in (or, with an empty routine, takes back) the dispatcher.
void SetE1ReportRoutine(E1Report report, E1ReportRoutine routine);
bool HasE1ReportRoutine(E1Report report);
// Runs the dispatcher; false when it is not filled in.
bool RunE1Report(E1Report report);
