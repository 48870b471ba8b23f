/*
 * Drives report progress through one TReportProgress, which is a test-set object when one is given
 * and otherwise a wrapper over the program's status form, and runs the fixed bar sweep that comes
 * before a report window.
 */
#include "report_progress.h"

#include "U_ShowStatus.h"
#include "clock.h"
#include "report_dispatch.h"

#include <QApplication>
#include <QProgressBar>

namespace qv::reports {

namespace {

class StatusWindowProgress final : public TReportProgress {
  public:
    void Show() override
    {
        // Every method checks the status form first, so without it the run only waits and toggles
        // the cursor.
        if (!ShowStatusFrm)
            return;
        ShowStatusFrm->ProgressBar->setValue(0);
        ShowStatusFrm->show();
        ShowStatusFrm->repaint();
    }
    void SetPosition(int position) override
    {
        if (ShowStatusFrm)
            ShowStatusFrm->ProgressBar->setValue(position);
    }
    void SetHourglass(bool on) override
    {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void Close() override
    {
        if (ShowStatusFrm)
            ShowStatusFrm->close();
    }
};

TReportProgress* g_progress = nullptr;

} // namespace

TReportProgress& ReportProgress()
{
    static StatusWindowProgress program;
    // The pointer set by SetReportProgress wins; the static wrapper is made on the first call.
    return g_progress ? *g_progress : program;
}

void SetReportProgress(TReportProgress* progress)
{
    g_progress = progress;
}

void WaitWithProgress(int machineType)
{
    TReportProgress& progress = ReportProgress();
    progress.Show();
    progress.SetHourglass(true);
    progress.SetPosition(0);
    progress.SetHourglass(false);
    // Example: QV4730 codes wait 100 × 30 ms, about 3 s, plus 50 ms; other codes wait 100 × 1 ms
    // plus 50 ms.
    const std::chrono::milliseconds step(ProgressStepMs(machineType));
    for (int position = 1; position <= 100; ++position) {
        qv::clock().sleepFor(step);
        progress.SetPosition(position);
    }
    qv::clock().sleepFor(std::chrono::milliseconds(50));
    progress.SetPosition(100);
    progress.Close();
}

} // namespace qv::reports
