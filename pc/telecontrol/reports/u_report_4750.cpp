/*
 * Builds the QV4750 report window on the shared report-window body and picks its caption and save
 * name by MachineType. The constructor passes the k4750Style constant and the program's report
 * catalog to TReportWindow. BuildReport closes the frame group, asks BuildKindReport to fill the
 * cell for the record's function-type code and, only on success, lays the tool bar over the
 * control bar. Machine types without a model caption keep the base window's caption.
 */
#include "u_report_4750.h"

#include "capture_detail_texts.h"
#include "link_globals.h"
#include "report_kinds.h"
#include "report_progress.h"
#include "report_window_style.h"
#include "u_display_records.h"
#include "u_report_4760.h"

#include <QCoreApplication>
#include <QToolBar>

namespace qv::reports {

namespace {

// QT_TRANSLATE_NOOP only marks the text; it is translated later under the "TReportWindow" context,
// the same context Report4750Caption uses.
constexpr const char* kFormCaption = QT_TRANSLATE_NOOP("TReportWindow", "QV4750报表");
// The captions as the form spells them for the models ("表报").
constexpr const char* kModelCaption = QT_TRANSLATE_NOOP("TReportWindow", "%1表报");

// Aggregate-initialised by position, so the order of these values must follow the field order of
// TReportWindowStyle.
const TReportWindowStyle k4750Style{ReportWindowKind::QV4750,
                                    "Tfrm_4750_report",
                                    kFormCaption,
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

QString Report4750Caption(int machineType)
{
    // An empty model name is the signal to return an empty caption; for 21 the header's rule gives
    // "QV4755表报".
    const QString model = tcview::ModelName(machineType);
    return model.isEmpty() ? QString()
                           : QCoreApplication::translate("TReportWindow", kModelCaption).arg(model);
}

Tfrm_4750_report::Tfrm_4750_report(QWidget* parent)
    : TReportWindow(k4750Style, ProgramReportCatalog(), parent)
{
}

Tfrm_4750_report::~Tfrm_4750_report() = default;

void Tfrm_4750_report::ArrangeToolBar(const QString& name)
{
    // rect() is in the control bar's own coordinates, so the tool bar gets the bar's size at
    // offset 0,0.
    if (name == QLatin1String("fsk"))
        ToolBar1->setGeometry(ControlBar1->rect());
}

QString Tfrm_4750_report::ShownCaption() const
{
    // An empty caption means the machine type has none, so the base window's caption is kept.
    const QString caption = Report4750Caption(MachineType);
    return caption.isEmpty() ? TReportWindow::ShownCaption() : caption;
}

// Shares the QV4760 helper so both windows propose the same file name for the same record.
QString Tfrm_4750_report::ProposedSaveName() const
{
    // The same rule as the QV4760 window's.
    return Report4760SaveName(MachineType, TSetInfo.function_type, TPublicInfo.Bianh);
}

void Tfrm_4750_report::BuildReport()
{
    TReportProgress& progress = ReportProgress();
    progress.SetHourglass(true);
    // group_ is a member kept between builds; clearing the flag first makes each build start with
    // the group closed.
    group_.FrameGroupOpen = false;
    // On failure the tool bar stays where it was, but the hourglass is still turned off below.
    if (qv::tc::BuildKindReport(Cell(), group_, TSetInfo.function_type_code))
        ArrangeToolBar(QStringLiteral("fsk"));
    progress.SetHourglass(false);
}

} // namespace qv::reports
