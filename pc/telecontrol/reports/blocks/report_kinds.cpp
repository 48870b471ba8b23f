/*
 * Maps a record's function-type code to one of four report kinds and builds that kind's report
 * into a workbook. BuildKindReport finds the kind's row in kKinds by code. OpenKindTemplate loads
 * the kind's single-page template from Bin, if it has one, and builds the message pages. One of
 * two headers is then written on sheet 0, and FillKindPage runs the row's fill, looked up again by
 * name. The header and fill come last, so they write into the workbook that the template and pages
 * leave.
 */
#include "report_kinds.h"

#include "app_home.h"
#include "cell_model.h"
#include "clock.h"
#include "date_formats.h"
#include "kind_blocks.h"
#include "kind_templates.h"
#include "message_pages.h"
#include "template_texts.h"
#include "u_display_records.h"

#include <QCoreApplication>

namespace qv::tc {

namespace {

// QT_TRANSLATE_NOOP only marks the title for extraction. WriteFskPageHeader translates it at run
// time in the same "QV4750Report" context.
constexpr const char* kKindsReportTitle = QT_TRANSLATE_NOOP("QV4750Report", "测试报表 ");

// Codes and names must both stay distinct: FindReportKind returns the first row with the code, and
// FillKindPage the first with the name.
const std::array<ReportKindRow, 4> kKinds{{
    {1, kFskKind, kFskTemplate, {}, FillFskPage},
    {2, kDataChannelKind, kDataChannelTemplate, {}, FillDataChannelPage},
    {3, "baoweng_fsk", {}, "BW", FillMonitorBlocks},
    {4, "WWW_FSK", {}, "FZ", FillSimulationBlocks},
}};

QString latin(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

const std::array<ReportKindRow, 4>& ReportKinds()
{
    return kKinds;
}

const ReportKindRow* FindReportKind(std::int64_t functionTypeCode)
{
    for (const ReportKindRow& kind : kKinds)
        if (kind.code == functionTypeCode)
            return &kind;
    return nullptr;
}

void OpenKindTemplate(wb::TCell& cell, TFrameGroup& group, const ReportKindRow& kind)
{
    // A missing template leaves the workbook as it was; the fill still runs.
    if (!kind.singlePage.empty() &&
        cell.OpenFile(qv::homePath(QStringLiteral("Bin/") + latin(kind.singlePage))) == wb::StatusDone)
        TranslateTemplateTexts(cell, 0);
    // Without a message view, the kind's name goes in its place. The capture text and protocol are
    // read from the current record's globals.
    BuildMessagePages(cell, group, latin(kind.messageView.empty() ? kind.name : kind.messageView),
                      TBaoWeng.CaptureReportText, TSetInfo.msg_rule_type);
}

void WriteFskPageHeader(wb::TCell& cell)
{
    cell.SetCellText(2, 2, 0, DateTimeToStr(qv::clock().now()));
    // The model name, function type and translated title are concatenated with nothing between
    // them. With "QV4750" and "FSK误码测试" this gives "QV4750FSK误码测试测试报表 ", as the kind tests expect.
    cell.SetCellText(1, 1, 0,
                     TPublicInfo.model_name + TSetInfo.function_type +
                         QCoreApplication::translate("QV4750Report", kKindsReportTitle));
    cell.SetCellText(5, 2, 0, TPublicInfo.Bianh);
    cell.SetCellText(8, 2, 0, TPublicInfo.record_name);
    // Switches 232, 234 and 236 in that order, as on the message pages.
    cell.SetSheetSwitches(1, 0, 0, 0);
}

void FillKindPage(wb::TCell& cell, std::string_view kindName)
{
    for (const ReportKindRow& kind : kKinds)
        if (kind.name == kindName) {
            kind.fill(cell);
            return;
        }
}

bool BuildKindReport(wb::TCell& cell, TFrameGroup& group, std::int64_t functionTypeCode)
{
    const ReportKindRow* kind = FindReportKind(functionTypeCode);
    if (!kind)
        return false;
    OpenKindTemplate(cell, group, *kind);
    // Kinds with a message view get the message pages' first-page header instead of the
    // single-page one.
    if (kind->messageView.empty())
        WriteFskPageHeader(cell);
    else
        WriteFirstPageHeader(cell, true);
    FillKindPage(cell, kind->name);
    return true;
}

} // namespace qv::tc
