#pragma once
// The report windows that the telecontrol detail windows' Report buttons open
// live in the report library, which links this one: it fills these routines
// in at start-up. A window whose routine is not filled in disables its Report
// button rather than showing a stand-in.
#include <functional>

class QWidget;

enum class TelecontrolReport {
    QV4750, // the monitoring, simulation, FSK and data-channel windows
    QV4760, // the IEC 104 and ping windows
};

// Shows the report window modally with the detail window as owner.
using TelecontrolReportRoutine = std::function<void(QWidget* owner)>;

// Fills in (or, with an empty routine, takes back) the report's routine.
void SetTelecontrolReportRoutine(TelecontrolReport report, TelecontrolReportRoutine routine);
bool HasTelecontrolReportRoutine(TelecontrolReport report);
// Runs it; false when it is not filled in.
bool RunTelecontrolReport(TelecontrolReport report, QWidget* owner);
