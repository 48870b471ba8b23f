/*
 * Implements the dialog the IEC 104 monitoring and simulation windows derive from. The constructor
 * builds every control from an Iec104FormNames, so each subclass keeps its form's object names. It
 * lays out the settings group above a result group, which holds a read-only, unwrapped message box
 * and a one-row statistics grid. On the first show, FormShow sets the title from the record's
 * machine type and calls the subclass's clearView and ShowRecord. It then takes the status
 * window's progress to 100 and closes it. Subclasses fill the view through showCommonSettings,
 * appendValue and showListing, and showListing also updates TBaoWeng.
 */
#include "iec104_detail_window.h"

#include "DataFunc.h"
#include "U_ShowStatus.h"
#include "capture_box_files.h"
#include "capture_detail_window.h"
#include "clock.h"
#include "highlight_matches.h"
#include "telecontrol_report_hook.h"
#include "u_display_records.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kIec104Margin = 4;
constexpr int kIec104GridColumns = 3;
// Milliseconds waited through qv::clock after the last progress step.
constexpr int kFinalPauseMs = 100;
const QSize kClient(640, 560);

// The save caption arrives as a pointer at run time, so it is translated here in the
// "Iec104Detail" context rather than through tr().
QString iecText(const char* text)
{
    return QCoreApplication::translate("Iec104Detail", text);
}

} // namespace

namespace tcview {

// ShowRecordLabels finds these labels by name, so the names here and there must match.
const CaptionedLabel kRecordLabels[4] = {
    {"lbltest_start_time", QT_TRANSLATE_NOOP("Iec104Detail", "开始时间：")},
    {"lblTest_stop_time", QT_TRANSLATE_NOOP("Iec104Detail", "结束时间：")},
    {"lblr_test_seconds", QT_TRANSLATE_NOOP("Iec104Detail", "测试周期：")},
    {"lblrecord_Name", QT_TRANSLATE_NOOP("Iec104Detail", "记录名称：")},
};

void ShowRecordLabels(const QWidget* group)
{
    AppendValue(NamedLabel(group, "lbltest_start_time"), TPublicInfo.start_time);
    AppendValue(NamedLabel(group, "lblTest_stop_time"), TPublicInfo.stop_time);
    AppendValue(NamedLabel(group, "lblr_test_seconds"), TPublicInfo.test_duration);
    AppendValue(NamedLabel(group, "lblrecord_Name"), TPublicInfo.record_name);
}

} // namespace tcview

TIec104DetailWindow::TIec104DetailWindow(const tcview::Iec104FormNames& names, tcview::Iec104View view,
                                         QWidget* parent)
    : QDialog(parent), view_(view)
{
    resize(kClient);
    auto* layout = new QVBoxLayout(this);
    // No top margin, so the tool bar sits at the top edge.
    layout->setContentsMargins(kIec104Margin, 0, kIec104Margin, kIec104Margin);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    reportButton = tcview::DetailToolButton(bar, names.report, tr("报表(&R)"));
    saveButton = tcview::DetailToolButton(bar, names.save, iecText(names.saveCaption));
    printButton = tcview::DetailToolButton(bar, names.print, tr("打印报文(&P)"));
    exitButton = tcview::DetailToolButton(bar, names.exit, tr("返回(&B)"));
    copyButton = tcview::DetailToolButton(bar, names.copy, tr("复制报文"));
    // Filled in by the report library; without it the button does nothing.
    reportButton->setEnabled(HasTelecontrolReportRoutine(TelecontrolReport::QV4760));

    settingsGroup = new QGroupBox(tr("设置信息"), this);
    tcview::AddCaptionedLabels(settingsGroup, {tcview::kRecordLabels, names.settings}, "Iec104Detail",
                               kIec104GridColumns);
    layout->addWidget(settingsGroup);

    resultGroup = new QGroupBox(tr("结果信息"), this);
    auto* result = new QVBoxLayout(resultGroup);
    boxGroup = new QGroupBox(tr("报文显示"), resultGroup);
    auto* boxLayout = new QVBoxLayout(boxGroup);
    box = new QTextEdit(boxGroup);
    // The box takes the subclass's form name, so code that looks it up by that name finds it.
    box->setObjectName(QString::fromLatin1(names.box));
    box->setReadOnly(true);
    box->setLineWrapMode(QTextEdit::NoWrap);
    boxLayout->addWidget(box);
    result->addWidget(boxGroup, 1);

    statsGroup = new QGroupBox(tr("报文统计"), resultGroup);
    auto* stats = new QGridLayout(statsGroup);
    txtr_total_r_msgs = CaptureValueLabel(statsGroup, "txtr_total_r_msgs");
    txtr_error_msgs = CaptureValueLabel(statsGroup, "txtr_error_msgs");
    txtr_msg_error_rate = CaptureValueLabel(statsGroup, "txtr_msg_error_rate");
    stats->addWidget(new QLabel(tr("总 帧 数："), statsGroup), 0, 0);
    stats->addWidget(txtr_total_r_msgs, 0, 1);
    stats->addWidget(new QLabel(tr("错误帧数："), statsGroup), 0, 2);
    stats->addWidget(txtr_error_msgs, 0, 3);
    stats->addWidget(new QLabel(tr("误 帧 率："), statsGroup), 0, 4);
    stats->addWidget(txtr_msg_error_rate, 0, 5);
    result->addWidget(statsGroup);
    // Stretch 1 here and for the box gives any extra height to the message box rather than to the
    // settings.
    layout->addWidget(resultGroup, 1);

    connect(reportButton, &QToolButton::clicked, this, &TIec104DetailWindow::runReport);
    connect(saveButton, &QToolButton::clicked, this, &TIec104DetailWindow::saveBox);
    connect(printButton, &QToolButton::clicked, this, &TIec104DetailWindow::printBox);
    connect(exitButton, &QToolButton::clicked, this, &QDialog::close);
    connect(copyButton, &QToolButton::clicked, this, &TIec104DetailWindow::copyBox);
    tcview::PreviewEscape(this, [this](int key) { FormKeyPress(key); });
}

TIec104DetailWindow::~TIec104DetailWindow() = default;

QLabel* TIec104DetailWindow::settingLabel(const char* name) const
{
    return tcview::NamedLabel(settingsGroup, name);
}

void TIec104DetailWindow::FormKeyPress(int key)
{
    if (key == tcview::kEscapeKey)
        close();
}

void TIec104DetailWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show of the dialog.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TIec104DetailWindow::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The machine type is read for the record number; any type but 37 titles the window "QV4760 ".
    const int machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    setWindowTitle(tcview::Iec104ModelWord(machineType) + TSetInfo.function_type + tr("明细[") +
                   TPublicInfo.Bianh + QLatin1Char(']'));
    // The subclass clears its view first, so ShowRecord appends values onto fresh captions rather
    // than onto last time's text.
    clearView();
    ShowRecord();
    if (ShowStatusFrm) {
        // Progress is set to 100 before the status window closes.
        ShowStatusFrm->ProgressBar->setValue(100);
        ShowStatusFrm->close();
    }
    QApplication::restoreOverrideCursor();
}

void TIec104DetailWindow::appendValue(const char* label, const QString& value)
{
    tcview::AppendValue(settingLabel(label), value);
}

void TIec104DetailWindow::showCommonSettings()
{
    tcview::ShowRecordLabels(settingsGroup);
    // setText replaces the caption rather than appending to it, so the protocol type appears once
    // however often this runs.
    settingLabel("lbls_msg_rule_type")->setText(tr("规约类型：") + TSetInfo.msg_rule_type);
}

void TIec104DetailWindow::showListing(const tcview::Iec104Listing& listing)
{
    box->setPlainText(listing.boxLines.join(QLatin1Char('\n')));
    // Statistics may be left unstored, as for monitoring of a non-console record. The labels below
    // read TBaoWeng, so they show either the recount or the stored values.
    tcview::StoreIec104Statistics(listing, view_);
    // The frame list is rewritten from every listed line, shown or not, even when the statistics
    // were kept.
    TBaoWeng.FrameList = tcview::JoinFrameList(listing.lines);
    txtr_total_r_msgs->setText(TBaoWeng.total_r_msgs);
    txtr_error_msgs->setText(TBaoWeng.error_msgs);
    txtr_msg_error_rate->setText(TBaoWeng.msg_error_rate);
    // characterCount includes the document's final paragraph separator, hence the minus one to get
    // the text length.
    const int length = box->document()->characterCount() - 1;
    // Every "68" in the box is coloured red, and each step position is passed on to the status
    // progress.
    HighlightAllMatches(QStringLiteral("68"), *box, length, Qt::red, false, false, length,
                        [](int position) { StepProgress(position); });
    StepProgress(101);
    qv::clock().sleepFor(std::chrono::milliseconds(kFinalPauseMs));
}

void TIec104DetailWindow::saveBox()
{
    const int machineType = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    // For example, monitoring with type 37 and record 20050430001 proposes
    // "QV4750_BW_20050430001".
    tcview::SaveCaptureBox(this, *box->document(),
                           tcview::Iec104SaveName(view_, machineType, TPublicInfo.Bianh));
}

void TIec104DetailWindow::printBox()
{
    tcview::PrintCaptureBox(*box->document());
}

void TIec104DetailWindow::copyBox()
{
    tcview::CopyCaptureSelection(*box);
}

void TIec104DetailWindow::runReport()
{
    RunTelecontrolReport(TelecontrolReport::QV4760, this);
}
