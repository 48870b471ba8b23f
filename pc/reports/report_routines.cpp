/*
 * Sends every detail window's Report routine through one flow. The routine and the current machine
 * type choose a window kind, and the window is made. The progress sweep runs unless the window is
 * the generic one, and the window is shown through a replaceable shower. InstallReportRoutines
 * hands the global entry points below to the detail windows' hooks.
 */
#include "report_routines.h"

#include "detail_report_hook.h"
#include "e1_report_routines.h"
#include "report_progress.h"
#include "report_windows.h"
#include "u_display_records.h"

namespace qv::reports {

namespace {

ReportWindowShower& shower()
{
    // Function-local static, empty until SetReportWindowShower fills it; an empty one makes
    // ShowReportDialog fall back to exec.
    static ReportWindowShower s;
    return s;
}

} // namespace

void ShowReportDialog(QDialog& window)
{
    if (shower())
        shower()(window);
    else
        window.exec();
}

void SetReportWindowShower(ReportWindowShower s)
{
    shower() = std::move(s);
}

ReportWindowKind ShowReportWindow(ReportRoutine routine)
{
    const int machineType = TPublicInfo.machine_type;
    const ReportWindowKind kind = ReportWindowFor(routine, machineType);
    std::unique_ptr<TReportWindow> window = CreateReportWindow(kind);
    // Null for None and for the telecontrol kinds, so those return None without a progress sweep.
    if (!window)
        return ReportWindowKind::None;
    // The generic window's caller has run the progress already.
    if (kind != ReportWindowKind::Generic)
        WaitWithProgress(machineType);
    // The unique_ptr deletes the window once the shower or exec returns.
    ShowReportDialog(*window);
    return kind;
}

void InstallReportRoutines()
{
    SetE1ReportRoutine(E1Report::Terminal, ShowE1TerminalReportWindow);
    SetE1ReportRoutine(E1Report::HIZ, ShowE1HIZReportWindow);
    SetE1ReportRoutine(E1Report::Data, ShowE1DataReportWindow);
    SetE1ReportRoutine(E1Report::G703, ShowE1G703ReportWindow);
    SetE1ReportRoutine(E1Report::Conver, ShowE1ConverReportWindow);
    SetE1ReportRoutine(E1Report::HIZMS, ShowE1HIZMSReportWindow);
    SetE1ReportRoutine(E1Report::Jitter, ShowE1JitterReportWindow);
    SetE1ReportRoutine(E1Report::Pulse, ShowE1PulseReportWindow);
    SetGenericReportRoutine(ShowGenericReportWindow);
    SetAdslReportRoutine(ShowAdslReportWindow);
}

} // namespace qv::reports

using qv::reports::ReportRoutine;
using qv::reports::ShowReportWindow;

// Each entry point only forwards its ReportRoutine, so the hooks can hold plain functions.
void ShowE1DataReportWindow()
{
    ShowReportWindow(ReportRoutine::E1Data);
}

void ShowE1G703ReportWindow()
{
    ShowReportWindow(ReportRoutine::E1G703);
}

void ShowE1ConverReportWindow()
{
    ShowReportWindow(ReportRoutine::E1Conver);
}

void ShowE1HIZReportWindow()
{
    ShowReportWindow(ReportRoutine::E1HIZ);
}

void ShowE1TerminalReportWindow()
{
    ShowReportWindow(ReportRoutine::E1Terminal);
}

void ShowE1HIZMSReportWindow()
{
    ShowReportWindow(ReportRoutine::E1HIZMS);
}

void ShowE1JitterReportWindow()
{
    ShowReportWindow(ReportRoutine::E1Jitter);
}

void ShowE1PulseReportWindow()
{
    ShowReportWindow(ReportRoutine::E1Pulse);
}

void ShowAdslReportWindow()
{
    ShowReportWindow(ReportRoutine::Adsl);
}

void ShowGenericReportWindow()
{
    ShowReportWindow(ReportRoutine::Generic);
}
