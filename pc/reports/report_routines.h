#pragma once
// The report dispatchers the detail windows' Report buttons call: each picks
// the report window for the current record's machine-type code (a code
// outside its list opens nothing), runs the short progress, shows the window
// modally and frees it.
#include "report_dispatch.h"

#include <functional>

class QDialog;

void ShowE1DataReportWindow();
void ShowE1G703ReportWindow();
void ShowE1ConverReportWindow();
void ShowE1HIZReportWindow();
void ShowE1TerminalReportWindow();
void ShowE1HIZMSReportWindow();
void ShowE1JitterReportWindow();
void ShowE1PulseReportWindow();
void ShowAdslReportWindow();
void ShowGenericReportWindow();

namespace qv::reports {

// The routine's work; returns the kind of window it showed (None: none).
ReportWindowKind ShowReportWindow(ReportRoutine routine);

// How a made window is shown: modally by default; tests show it and close it.
using ReportWindowShower = std::function<void(QDialog& window)>;
// An empty shower goes back to the modal one.
void SetReportWindowShower(ReportWindowShower shower);
// Shows a made window the way the shower says.
void ShowReportDialog(QDialog& window);

// Fills the detail windows' report hooks with the E1, ADSL and generic
// routines (start-up).
void InstallReportRoutines();

} // namespace qv::reports
