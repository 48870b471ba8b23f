#pragma once
// The short progress run before a report window opens, and the progress
// window as the report windows drive it. Tests put a recorder in its place.
namespace qv::reports {

class TReportProgress {
  public:
    virtual ~TReportProgress() = default;
    // Bar to 0, window shown and repainted.
    virtual void Show() = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetHourglass(bool on) = 0;
    // Closes the window; nothing when it is not shown.
    virtual void Close() = 0;
};

// The program's progress window (TShowStatusFrm), or the one set for tests.
TReportProgress& ReportProgress();
// nullptr goes back to the program's window. The caller keeps ownership.
void SetReportProgress(TReportProgress* progress);

// Shows the progress window and runs its bar to 100 in 100 steps, each after
// a wait on the clock of 30 ms for the QV4730 codes and 1 ms for the others,
// then waits 50 ms and closes the window.
void WaitWithProgress(int machineType);

} // namespace qv::reports
