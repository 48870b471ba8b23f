#pragma once
// Which report window a detail window's Report button opens, which page
// builder an E1 report window runs and which report class the generic window
// runs: all decided from the current record's machine-type code and function,
// here, without a window.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qv::wb {
class TCell;
}
using qv::wb::TCell;

namespace qv::reports {

class TFunctionReport;
class TReport;

// QV4760 and QV4750: the telecontrol report windows (pc/telecontrol/reports).
enum class ReportWindowKind { None, Generic, QV4810, QV4820, QV4830, QV4730, QV4720, QV4760, QV4750 };

// One dispatch routine per kind of detail window.
enum class ReportRoutine {
    E1Data,     // ShowE1DataReportWindow
    E1G703,     // ShowE1G703ReportWindow
    E1Conver,   // ShowE1ConverReportWindow
    E1HIZ,      // ShowE1HIZReportWindow
    E1Terminal, // ShowE1TerminalReportWindow
    E1HIZMS,    // ShowE1HIZMSReportWindow
    E1Jitter,   // ShowE1JitterReportWindow
    E1Pulse,    // ShowE1PulseReportWindow
    Adsl,       // ShowAdslReportWindow
    Generic,    // ShowGenericReportWindow
};

// The window the routine opens for the machine-type code; None opens nothing.
ReportWindowKind ReportWindowFor(ReportRoutine routine, int machineType);

// Milliseconds per progress step before a report window opens: 30 for the
// QV4730 codes, else 1.
int ProgressStepMs(int machineType);

// The E1 page builders, as the E1 report windows choose them.
enum class E1Builder { None, Terminal, Data, G703, Conver, HIZ, HIZMS, JitterLevel, Pulse };

// The builder of the window for a record whose function name is `functionName`:
// the window's function codes are tried in its order and the first whose
// E1 function name equals it wins. None for a name that matches none (and
// for an empty name).
E1Builder E1BuilderFor(ReportWindowKind window, const QString& functionName);
// The function codes a window tries, in its order, with their builders.
struct E1BuilderChoice {
    int functionCode;
    E1Builder builder;
};
const std::vector<E1BuilderChoice>& E1BuilderOrder(ReportWindowKind window);
// Columns of the builder's page grid: 7 for the terminal builder, else 9.
int E1BuilderColumns(E1Builder builder);

// The report classes of the generic window.
enum class GenericReportClass { None, ADSL, ADSL2z, Trait, R4740, R6620, R5610 };
// The class for the machine-type code; None when the table has no row for it
// (QV8810 and every code outside the table).
GenericReportClass GenericReportClassFor(int machineType);
// The current record's test code the generic window runs its class with:
// the function code of the model's current-record record, -1 for codes
// outside the table.
int GenericTestCode(int machineType);
// The function name of the record the generic window reports: the model's
// own current-record record where its loader keeps one, else the settings'.
QString GenericFunctionName(int machineType);

using PageBuilderFactory = std::function<std::unique_ptr<TReport>(TCell*)>;
using SheetReportFactory = std::function<std::unique_ptr<TFunctionReport>(TCell*)>;

// Where the report windows find the classes they run. An entry left empty
// (its class is not in the program yet) leaves the window's control empty.
struct TReportCatalog {
    // The E1 page builder of a window, by builder.
    std::function<PageBuilderFactory(ReportWindowKind, E1Builder)> e1Builder;
    // The QV4830 jitter and level pages.
    SheetReportFactory jitterLevel;
    // The ADSL windows' reports.
    SheetReportFactory adsl;
    SheetReportFactory adsl2z;
    // The generic window's classes.
    std::function<SheetReportFactory(GenericReportClass)> generic;
};

// The program's classes.
const TReportCatalog& ProgramReportCatalog();

// The picture files the detail windows leave for the generic reports:
// "Pic000.bmp" to "Pic011.bmp".
QStringList GenericPictureNames();

} // namespace qv::reports
