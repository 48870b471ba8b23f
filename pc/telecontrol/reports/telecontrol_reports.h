#pragma once
// The telecontrol detail windows reach their report windows through the
// report hook of pc/telecontrol/views; the program fills it at start-up.

namespace qv::reports {

// Fills the telecontrol report routines (start-up), beside
// InstallReportRoutines.
void InstallTelecontrolReportRoutines();

} // namespace qv::reports
