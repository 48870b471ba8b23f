/*
 * Builds the QV4760 report window and holds the save-name rule that the QV4750 window shares.
 * BuildReport shows the progress window, stamps reportTime_ from the program clock and hands the
 * cell, the template folder and that time to T4760Report, which fills the report for the record's
 * function-type code. Report4760SaveName puts a model prefix chosen by MachineType in front of the
 * function type and leaves the rest to ProposedFileName.
 */
#include "u_report_4760.h"

#include "app_home.h"
#include "cell_view.h"
#include "clock.h"
#include "link_globals.h"
#include "report_4760.h"
#include "report_commands.h"
#include "report_progress.h"
#include "report_window_style.h"
#include "u_display_records.h"

namespace qv::reports {

namespace {

// Same positional layout as the QV4750 style; only the kind, form name and caption differ.
const TReportWindowStyle k4760Style{ReportWindowKind::QV4760,
                                    "Tfrm_4760_report",
                                    QT_TRANSLATE_NOOP("TReportWindow", "QV4760报表"),
                                    "cellfsk",
                                    false,
                                    kChineseCaptions,
                                    kChineseCaptions.excel,
                                    false,
                                    "PDFP1",
                                    "SaveDialog1",
                                    true,
                                    &kChineseImportCaptions,
                                    true,
                                    true,
                                    SheetLabelForm::Compact};

} // namespace

QString Report4760SaveName(int machineType, const QString& functionType, const QString& bianh)
{
    QString model;
    // Types 12 and 37 share one prefix; any other type leaves model empty, so the stem is the
    // function type alone. Example: 22 with function type "X" gives the stem "QV4760_X".
    switch (machineType) {
    case 12:
    case 37:
        model = QStringLiteral("QV4750_");
        break;
    case 21:
        model = QStringLiteral("QV4755_");
        break;
    case 22:
        model = QStringLiteral("QV4760_");
        break;
    default:
        break;
    }
    return TReportCommands::ProposedFileName(model + functionType, bianh);
}

Tfrm_4760_report::Tfrm_4760_report(QWidget* parent)
    : TReportWindow(k4760Style, ProgramReportCatalog(), parent)
{
}

Tfrm_4760_report::~Tfrm_4760_report() = default;

QString Tfrm_4760_report::ProposedSaveName() const
{
    return Report4760SaveName(MachineType, TSetInfo.function_type, TPublicInfo.Bianh);
}

void Tfrm_4760_report::BuildReport()
{
    TReportProgress& progress = ReportProgress();
    progress.SetHourglass(true);
    progress.Show();
    progress.SetPosition(0);
    // Taken once per build, so ReportTime() returns the time of the most recent build.
    reportTime_ = qv::clock().now();
    // An empty binFolder_ (the default) means the Bin folder under the program's home path;
    // SetTemplateFolder must be called before a build to take effect.
    T4760Report report(Cell(), binFolder_.isEmpty() ? qv::homePath(QStringLiteral("Bin")) : binFolder_,
                       reportTime_);
    report.BuildReport(static_cast<int>(TSetInfo.function_type_code));
    // The progress goes straight from 0 to 100 around the single build call, with no steps
    // between.
    progress.SetPosition(100);
    progress.Close();
    progress.SetHourglass(false);
}

} // namespace qv::reports
