/*
 * Fills the telecontrol report hook with one routine per report, QV4760 and QV4750. Each routine
 * builds that report's window on the given owner and shows it through ShowReportDialog.
 */
#include "telecontrol_reports.h"

#include "report_routines.h"
#include "telecontrol_report_hook.h"
#include "u_report_4750.h"
#include "u_report_4760.h"

namespace qv::reports {

void InstallTelecontrolReportRoutines()
{
    SetTelecontrolReportRoutine(TelecontrolReport::QV4760, [](QWidget* owner) {
        Tfrm_4760_report window(owner);
        ShowReportDialog(window);
    });
    SetTelecontrolReportRoutine(TelecontrolReport::QV4750, [](QWidget* owner) {
        Tfrm_4750_report window(owner);
        ShowReportDialog(window);
    });
}

} // namespace qv::reports
