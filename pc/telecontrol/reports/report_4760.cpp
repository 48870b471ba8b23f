/*
 * Writes the T4760Report report into a workbook. BuildReport runs the message path for the
 * monitoring and simulation codes, or the ping path, and always ends with progress at 100, a short
 * pause and the window closed. The message path turns TBaoWeng's frame list into report lines with
 * verdict rows and computes pageCount_ with ReportPageCount. It then opens the first template, or
 * grows an empty sheet to the template grid, writes the header and summary cells, and places the
 * lines row by row. PlaceMessageLines and AddPage share currentSheet_ and pageCount_. AddPage
 * captions the full sheet, appends a middle or end template sheet and writes its header, or shows
 * a message and stops at the sheet limit or on a failed append.
 */
#include "report_4760.h"

#include "DataFunc.h"
#include "capture_detail_texts.h"
#include "cell_model.h"
#include "clock.h"
#include "date_formats.h"
#include "iec104_detail_texts.h"
#include "message_box.h"
#include "report_progress.h"
#include "report_sheets.h"
#include "res_strings.h"
#include "template_texts.h"
#include "u_104Parse.h"
#include "u_display_records.h"
#include "workbook_file.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace qv::reports {

namespace {

// Page capacities used only by ReportPageCount. PlaceMessageLines breaks pages by row number
// instead, but the totals it prints come from the count computed here.
constexpr int kMiddlePageLines = 42;
constexpr int kEndPageLines = 34;
// Verdict rows are merged across columns 2 to 35. Frame rows put their first two characters in
// kHeadColumn and the rest in kRestColumn.
constexpr int kVerdictFirstColumn = 2;
constexpr int kVerdictLastColumn = 35;
constexpr int kHeadColumn = 2;
constexpr int kRestColumn = 6;
constexpr int kVerdictRowAlignment = 32;
constexpr int kFrameRowAlignment = 34;
constexpr unsigned kRed = 0xFF0000;
constexpr int kHintCaption = 65153; // "Напришивается подсказка"
constexpr unsigned kOkCancelInformation = 65;
// Tags every verdict row so WriteReportLine can tell it from frame text. WriteReportLine removes
// the tag by chopping two characters, which matches its length.
const QString kEndMark = QStringLiteral("@@");

// The verdict of each line class (0 to 5), after ten blanks and before the
// end mark.
constexpr const char* kVerdicts[] = {
    QT_TRANSLATE_NOOP("T4760Report", "结果：报文错误"), QT_TRANSLATE_NOOP("T4760Report", "结果：报文正确"),
    QT_TRANSLATE_NOOP("T4760Report", "从站：报文错误"), QT_TRANSLATE_NOOP("T4760Report", "主站：报文错误"),
    QT_TRANSLATE_NOOP("T4760Report", "从站：报文正确"), QT_TRANSLATE_NOOP("T4760Report", "主站：报文正确"),
};
// The grid the templates lay out; the empty workbook gets it when the first
// template is missing, so that the values land in the same cells.
constexpr int kGridColumns = 37;
constexpr int kGridRows = 47;

// All positions go to the object returned by ReportProgress(); a message build moves it from 3 to
// 100.
void StepProgress(int position)
{
    ReportProgress().SetPosition(position);
}

// Sleeps on qv::clock(), which tests replace through setClock.
void Pause(int ms)
{
    qv::clock().sleepFor(std::chrono::milliseconds(ms));
}

} // namespace

// One page if the only page holds the lines, two if the first plus end page do, otherwise one more
// page per kMiddlePageLines lines beyond that, rounded up. For example, monitoring (single 25,
// first 32) with 100 lines gives 2 + ceil(34 / 42) = 3.
int ReportPageCount(int lines, int single, int first)
{
    if (lines <= single)
        return 1;
    if (lines <= first + kEndPageLines)
        return 2;
    return 2 + static_cast<int>(std::ceil(double(lines - first - kEndPageLines) / kMiddlePageLines));
}

T4760Report::T4760Report(qv::wb::TCell& cell, QString binFolder, QDateTime reportTime)
    : cell_(cell), binFolder_(std::move(binFolder)), reportTime_(std::move(reportTime))
{
}

QString T4760Report::BinFile(const char* name) const
{
    return binFolder_ + QLatin1Char('/') + QLatin1String(name);
}

void T4760Report::Text(int col, int row, const QString& text)
{
    cell_.SetCellText(col, row, 0, text);
}

// The template path is remembered even when opening fails.
void T4760Report::OpenFirstTemplate(const char* name)
{
    templatePath_ = BinFile(name);
    // Without its template the report is written into the empty workbook.
    if (QFile::exists(templatePath_) && cell_.OpenFile(templatePath_, QString()) == qv::wb::StatusDone) {
        qv::tc::TranslateTemplateTexts(cell_, 0);
        return;
    }
    // Grows sheet 0 but never shrinks it, to at least kGridColumns by kGridRows, so later writes
    // land on the template's cells.
    cell_.SetColumnCount(std::max(cell_.GetColumnCount(0), kGridColumns), 0);
    cell_.SetRowCount(std::max(cell_.GetRowCount(0), kGridRows), 0);
}

void T4760Report::BuildReport(int functionCode)
{
    switch (functionCode) {
    case Monitoring4760:
    case Simulation4760:
        BuildMessageReport(functionCode);
        break;
    case Ping4760:
        BuildPingReport();
        break;
    // Other codes write nothing, but the progress below still finishes and the window closes.
    default:
        break;
    }
    StepProgress(100);
    Pause(100);
    ReportProgress().Close();
}

void T4760Report::BuildMessageReport(int functionCode)
{
    const bool monitoring = functionCode == Monitoring4760;
    StepProgress(3);
    // BuildReportLines replaces these lines in place, and its count includes verdict rows, so the
    // page count covers every row PlaceMessageLines writes.
    QStringList lines = tcview::SplitFrameList(TBaoWeng.FrameList);
    const int count = BuildReportLines(lines, functionCode);
    // Monitoring holds one line more than simulation on the only page and on the first page (25
    // and 32 against 24 and 31).
    pageCount_ = monitoring ? ReportPageCount(count, 25, 32) : ReportPageCount(count, 24, 31);
    currentSheet_ = 0;
    // The first template is chosen after counting: one page opens the only-page layout, more pages
    // open the first-page layout.
    if (monitoring)
        OpenFirstTemplate(pageCount_ == 1 ? tpl4760::kBwOnlyOne : tpl4760::kBwFirst);
    else
        OpenFirstTemplate(pageCount_ == 1 ? tpl4760::kFzOnlyOne : tpl4760::kFzFirst);
    StepProgress(16);
    WritePageHeader(0);
    if (monitoring) {
        Text(30, 6, TSetInfo.msg_rule_type);
        Text(6, 7, IEC104_Struct.OwerIP);
        Text(18, 7, IEC104_Struct.MaskIP);
        Text(30, 7, IEC104_Struct.GatewayIP);
        Text(6, 8, IEC104_Struct.HomesiteIP);
        Text(18, 8, IEC104_Struct.FollowsiteIP);
        Text(6, 11, TBaoWeng.total_r_msgs);
        Text(18, 11, TBaoWeng.error_msgs);
        Text(30, 11, TBaoWeng.msg_error_rate);
    } else {
        // Command and interval are shown only when the transmit mode code is nonzero; otherwise
        // both cells read "--".
        const bool sent = TSetInfo.transmit_mode_code != 0;
        Text(6, 7, TSetInfo.msg_rule_type);
        Text(18, 7, TBaoWeng.msg_data_con);
        Text(30, 7, IEC104_Struct.OwerIP);
        Text(6, 8, IEC104_Struct.MaskIP);
        Text(18, 8, IEC104_Struct.GatewayIP);
        Text(30, 8, IEC104_Struct.FollowsiteIP);
        Text(6, 9, TSetInfo.transmit_mode);
        Text(18, 9, sent ? TSetInfo.transmit_command : QStringLiteral("--"));
        Text(30, 9, sent ? TSetInfo.transmit_space : QStringLiteral("--"));
        Text(6, 12, TBaoWeng.total_r_msgs);
        Text(18, 12, TBaoWeng.error_msgs);
        Text(30, 12, TBaoWeng.msg_error_rate);
        Text(6, 13, TBaoWeng.invalid_mags);
        Text(18, 13, TBaoWeng.lost_msgs);
        Text(30, 13, TBaoWeng.msg_lost_rate);
    }
    StepProgress(25);
    // Progress runs from 25 to 95 while the lines are placed.
    FillMessagePages(lines, functionCode);
    StepProgress(100);
}

void T4760Report::BuildPingReport()
{
    StepProgress(15);
    OpenFirstTemplate(tpl4760::kPing);
    StepProgress(45);
    WritePageHeader(0);
    StepProgress(60);
    Text(6, 7, IEC104_Struct.PingIP);
    Text(18, 7, IEC104_Struct.OwerIP);
    Text(30, 7, IEC104_Struct.MaskIP);
    Text(6, 8, IEC104_Struct.GatewayIP);
    Text(18, 8, IEC104_Struct.ping_packet_len);
    StepProgress(75);
    Text(6, 11, IEC104_Struct.max_delay);
    Text(18, 11, IEC104_Struct.min_delay);
    Text(30, 11, IEC104_Struct.avg_delay);
    StepProgress(85);
    Text(6, 14, IEC104_Struct.SendCount);
    Text(18, 14, IEC104_Struct.RecCount);
    Text(30, 14, IEC104_Struct.loss_msg_rate);
    StepProgress(100);
}

void T4760Report::WritePageHeader(int sheet)
{
    // Every sheet gets the title in row 1. Sheet 0 carries time, serial and record name in row 3
    // and the test times in row 5; added sheets carry only the first three, in row 2.
    cell_.SetCellText(1, 1, sheet, TPublicInfo.model_name + u' ' + TSetInfo.function_type + tr("测试报表"));
    const QString time = DateTimeToStr(reportTime_);
    if (sheet == 0) {
        cell_.SetCellText(6, 3, sheet, time);
        cell_.SetCellText(18, 3, sheet, TPublicInfo.Bianh);
        cell_.SetCellText(30, 3, sheet, TPublicInfo.record_name);
        cell_.SetCellText(6, 5, sheet, TPublicInfo.start_time);
        cell_.SetCellText(18, 5, sheet, TPublicInfo.stop_time);
        cell_.SetCellText(30, 5, sheet, TPublicInfo.test_duration);
    } else {
        cell_.SetCellText(6, 2, sheet, time);
        cell_.SetCellText(18, 2, sheet, TPublicInfo.Bianh);
        cell_.SetCellText(30, 2, sheet, TPublicInfo.record_name);
    }
    cell_.SetSheetSwitches(1, 0, 0, sheet);
}

int T4760Report::BuildReportLines(QStringList& lines, int functionCode) const
{
    // directionFlag is false only for function code 4 and is passed on to ClassifyIec104Line.
    const bool directionFlag = functionCode - 4 != 0;
    QStringList report;
    for (const QString& line : lines) {
        std::string frame;
        const int lineClass = qv::tc::ClassifyIec104Line(tcview::GbkText(line), frame, directionFlag);
        const QString text = tcview::FromGbkText(frame);
        // Each frame's text is cut into rows of kReportPieceLength characters; an empty frame adds
        // none.
        for (qsizetype at = 0; at < text.size(); at += kReportPieceLength)
            report << text.mid(at, kReportPieceLength);
        // Only classes 0 to 5 get a verdict row: ten blanks, the translated verdict, then
        // kEndMark. Negative or larger classes add nothing.
        if (lineClass >= 0 && lineClass < int(std::size(kVerdicts)))
            report << QString(10, u' ') + tr(kVerdicts[lineClass]) + kEndMark;
    }
    lines = report;
    return int(lines.size());
}

void T4760Report::WriteReportLine(int row, int sheet, const QString& line)
{
    // A verdict row takes the merged span, with the tag stripped from its text.
    if (line.contains(kEndMark)) {
        cell_.MergeCells(kVerdictFirstColumn, row, kVerdictLastColumn, row);
        cell_.SetCellAlignment(kVerdictFirstColumn, row, sheet, kVerdictRowAlignment);
        cell_.SetCellText(kVerdictFirstColumn, row, sheet, line.chopped(2));
        return;
    }
    // The first two characters go to kHeadColumn, in red bold when they are exactly "68" (checked
    // before upper-casing). The rest goes to kRestColumn, and both parts are upper-cased.
    const QString head = line.left(2);
    if (head == QLatin1String("68")) {
        cell_.SetCellTextColor(kHeadColumn, row, sheet, cell_.FindColorIndex(kRed, 1));
        cell_.SetCellFontStyle(kHeadColumn, row, sheet, qv::wb::FontBold);
    }
    cell_.SetCellAlignment(kHeadColumn, row, sheet, kFrameRowAlignment);
    cell_.SetCellText(kHeadColumn, row, sheet, head.toUpper());
    cell_.SetCellText(kRestColumn, row, sheet, line.mid(2).toUpper());
}

void T4760Report::FillMessagePages(const QStringList& lines, int functionCode)
{
    PlaceMessageLines(lines, functionCode == Monitoring4760 ? kFirstRowMonitoring : kFirstRowSimulation);
    // AddPage leaves the last appended sheet current, so the view is returned to the first page.
    cell_.SetCurrentSheet(0);
}

void T4760Report::PlaceMessageLines(const QStringList& lines, int firstRow)
{
    const int n = int(lines.size());
    int row = firstRow;
    for (int i = 0; i < n; ++i) {
        // Progress runs from 25 toward 95. With n = 10, the fifth line sets 25 + round(5 * 70 /
        // 10) = 60. An empty list skips the loop, so there is no division, and only the footer is
        // written on sheet 0.
        StepProgress(int(std::lround((i + 1) * 70.0 / n)) + 25);
        WriteReportLine(row, currentSheet_, lines.at(i));
        ++row;
        // When the last line lands on the sheet just before the end page, the end page is still
        // appended so that it exists and carries the end caption, even if it is empty.
        const bool endPageMissing = i == n - 1 && pageCount_ == currentSheet_ + 2;
        if (row > kLastMessageRow || endPageMissing) {
            // A failed AddPage has already shown its message and stopped the progress; returning
            // here skips the end caption.
            if (!AddPage())
                return;
            row = kFirstRowAdded;
        }
    }
    // Reached only when every line was placed; the last sheet gets the end mark ahead of its page
    // caption.
    cell_.SetCellText(kFooterColumn, kFooterRow, currentSheet_,
                      tr("【报 表 结 束】 ") +
                          tr("【第 %1 页】【共 %2 页】 ").arg(currentSheet_ + 1).arg(pageCount_));
}

bool T4760Report::AddPage()
{
    // The sheet being left is captioned before deciding whether another sheet can follow.
    cell_.SetCellText(kFooterColumn, kFooterRow, currentSheet_,
                      tr("【第 %1 页】【共 %2 页】 ").arg(currentSheet_ + 1).arg(pageCount_));
    // The workbook holds kMaxSheets sheets; the rest of the lines are left
    // for the detail window's own printing.
    if (currentSheet_ + 1 >= qv::wb::kMaxSheets) {
        ShowMessageBox(tr("    抱歉，由于Cell报表的限制，报表最多不能超过256页！") +
                           QStringLiteral("\r\n\r\n") +
                           tr("若需打印剩下的报文，请直接使用本系统明细页面提供的打印功能！"),
                       ResString(kHintCaption), kOkCancelInformation);
        Stop();
        return false;
    }
    // The next sheet uses the end template when it will be the last page, otherwise the middle
    // one. For example, with pageCount_ 3, leaving sheet 0 appends a middle page and leaving sheet
    // 1 appends the end page.
    const QString next = BinFile(currentSheet_ + 1 == pageCount_ - 1 ? tpl4760::kEnd : tpl4760::kMiddle);
    if (cell_.AppendSheetsFromFile(next, QString(), 1) != qv::wb::StatusDone) {
        // Lines without their page would be lost without a word.
        qv::showMessage(
            {tr("Не удалось добавить страницу отчета из файла %1.\n%2").arg(next, cell_.lastError()),
             ResString(kHintCaption), qv::MsgIcon::Error, qv::MsgButtons::Ok});
        Stop();
        return false;
    }
    // currentSheet_ advances only after a successful append. The new sheet's template texts are
    // translated, it becomes current, it gets a compact label, and it gets the short header.
    ++currentSheet_;
    qv::tc::TranslateTemplateTexts(cell_, currentSheet_);
    cell_.SetCurrentSheet(currentSheet_);
    cell_.SetSheetLabel(currentSheet_, ReportSheetLabel(currentSheet_, SheetLabelForm::Compact));
    WritePageHeader(currentSheet_);
    return true;
}

void T4760Report::Stop()
{
    // Brings progress to 100, pauses briefly and closes the window when a build ends early.
    StepProgress(100);
    Pause(10);
    ReportProgress().Close();
}

} // namespace qv::reports
