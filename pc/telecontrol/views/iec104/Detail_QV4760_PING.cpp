/*
 * Builds the Ethernet ping detail dialog and fills it from the current record's globals. The
 * constructor lays out a tool bar, then a settings group of captioned labels in a three-column
 * grid: the record's times and name, followed by kPingSettings. Below that, two side-by-side
 * groups hold the value labels for the packet counts and the delays. The first showEvent runs
 * FormShow once; it sets the title and calls ClearCounts, then ShowRecord. ShowRecord appends
 * IEC104_Struct's addresses and packet length to their captions, copies the count and delay texts
 * as they stand, and closes the status window if there is one.
 */
#include "Detail_QV4760_PING.h"

#include "U_ShowStatus.h"
#include "capture_detail_window.h"
#include "iec104_detail_window.h"
#include "link_globals.h"
#include "telecontrol_report_hook.h"
#include "u_display_records.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Object names and captions of the ping settings labels. ShowRecord finds the last five by these
// names and appends a value to each; the first three keep their fixed caption.
constexpr tcview::CaptionedLabel kPingSettings[] = {
    {"lbls_function_type", QT_TRANSLATE_NOOP("Iec104Detail", "功能类型：以太网测试")},
    {"lbls_interface_type", QT_TRANSLATE_NOOP("Iec104Detail", "线路接口：以太网")},
    {"lbls_Test_type", QT_TRANSLATE_NOOP("Iec104Detail", "测试类型：PING")},
    {"lbls_owerIP", QT_TRANSLATE_NOOP("Iec104Detail", "本 机 IP：")},
    {"lbls_MaskIP", QT_TRANSLATE_NOOP("Iec104Detail", "子网掩码：")},
    {"lbls_Gateway", QT_TRANSLATE_NOOP("Iec104Detail", "网 关 IP：")},
    {"lbls_soruceIP", QT_TRANSLATE_NOOP("Iec104Detail", "目 标 IP：")},
    {"lbl_packet_len", QT_TRANSLATE_NOOP("Iec104Detail", "包 长 度：")},
};

constexpr int kPingGridColumns = 3;

// A caption and its value label, side by side in the row.
QLabel* valueRow(QGroupBox* group, int row, const QString& caption, const char* name)
{
    auto* grid = static_cast<QGridLayout*>(group->layout());
    grid->addWidget(new QLabel(caption, group), row, 0);
    QLabel* value = CaptureValueLabel(group, name);
    grid->addWidget(value, row, 1);
    return value;
}

} // namespace

TDetail_QV4760_PINGFrm::TDetail_QV4760_PINGFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Detail_QV4760_PINGFrm"));
    resize(560, 320);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    btnreport = tcview::DetailToolButton(bar, "btnreport", tr("报表(&R)"));
    btnExit = tcview::DetailToolButton(bar, "btnExit", tr("返回(&B)"));
    btnprint = tcview::DetailToolButton(bar, "btnprint", tr("打印(&P)"));
    // Filled in by the report library; without it the button does nothing.
    btnreport->setEnabled(HasTelecontrolReportRoutine(TelecontrolReport::QV4760));

    settingsGroup = new QGroupBox(tr("设置信息"), this);
    tcview::AddCaptionedLabels(settingsGroup, {tcview::kRecordLabels, kPingSettings}, "Iec104Detail",
                               kPingGridColumns);
    layout->addWidget(settingsGroup);

    auto* results = new QHBoxLayout;
    countGroup = new QGroupBox(tr("测试统计"), this);
    // valueRow static_casts the group's layout to a QGridLayout, so each group must get its grid
    // before its first row is added.
    new QGridLayout(countGroup);
    lbl_send_count = valueRow(countGroup, 0, tr("发送包数："), "lbl_send_count");
    lbl_rec_count = valueRow(countGroup, 1, tr("接收包数："), "lbl_rec_count");
    lbl_error_rate = valueRow(countGroup, 2, tr("丢包率："), "lbl_error_rate");
    delayGroup = new QGroupBox(tr("时延分析"), this);
    new QGridLayout(delayGroup);
    lbl_max_delay = valueRow(delayGroup, 0, tr("最大时延："), "lbl_max_delay");
    lbl_min_delay = valueRow(delayGroup, 1, tr("最小时延："), "lbl_min_delay");
    lbl_avg_delay = valueRow(delayGroup, 2, tr("平均时延："), "lbl_avg_delay");
    results->addWidget(countGroup);
    results->addWidget(delayGroup);
    layout->addLayout(results);

    connect(btnreport, &QToolButton::clicked, this, &TDetail_QV4760_PINGFrm::btnreportClick);
    connect(btnExit, &QToolButton::clicked, this, &TDetail_QV4760_PINGFrm::btnExitClick);
    tcview::PreviewEscape(this, [this](int key) { FormKeyPress(key); });
}

QLabel* TDetail_QV4760_PINGFrm::settingLabel(const char* name) const
{
    return tcview::NamedLabel(settingsGroup, name);
}

void TDetail_QV4760_PINGFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show loads the record; a later show of the same dialog keeps what is already
    // on screen.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TDetail_QV4760_PINGFrm::FormShow()
{
    // Paired with restoreOverrideCursor below. Override cursors stack, so without the restore the
    // wait cursor would stay up.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // PingModelWord gives nothing for machine types other than 21, 22 and 37. For type 12 the
    // title therefore starts with the function type, e.g. "以太网测试明细[20050430001]".
    setWindowTitle(tcview::PingModelWord(MachineType) + TSetInfo.function_type + tr("明细[") +
                   TPublicInfo.Bianh + QLatin1Char(']'));
    ClearCounts();
    ShowRecord();
    QApplication::restoreOverrideCursor();
}

void TDetail_QV4760_PINGFrm::FormKeyPress(int key)
{
    if (key == tcview::kEscapeKey)
        close();
}

void TDetail_QV4760_PINGFrm::ClearCounts()
{
    // Only the count labels are cleared here; ShowRecord then overwrites all six value labels.
    lbl_error_rate->clear();
    lbl_rec_count->clear();
    lbl_send_count->clear();
}

void TDetail_QV4760_PINGFrm::ShowRecord()
{
    tcview::ShowRecordLabels(settingsGroup);
    tcview::AppendValue(settingLabel("lbls_owerIP"), IEC104_Struct.OwerIP);
    tcview::AppendValue(settingLabel("lbls_MaskIP"), IEC104_Struct.MaskIP);
    tcview::AppendValue(settingLabel("lbls_Gateway"), IEC104_Struct.GatewayIP);
    tcview::AppendValue(settingLabel("lbls_soruceIP"), IEC104_Struct.PingIP);
    tcview::AppendValue(settingLabel("lbl_packet_len"), IEC104_Struct.ping_packet_len);
    // Delay and count texts go in verbatim as the loader formatted them, so a placeholder such as
    // "****" shows unchanged.
    lbl_max_delay->setText(IEC104_Struct.max_delay);
    lbl_min_delay->setText(IEC104_Struct.min_delay);
    lbl_avg_delay->setText(IEC104_Struct.avg_delay);
    lbl_rec_count->setText(IEC104_Struct.RecCount);
    lbl_send_count->setText(IEC104_Struct.SendCount);
    lbl_error_rate->setText(IEC104_Struct.loss_msg_rate);
    // The status window is closed once the labels are filled; with none open, nothing happens.
    if (ShowStatusFrm)
        ShowStatusFrm->close();
}

void TDetail_QV4760_PINGFrm::btnreportClick()
{
    RunTelecontrolReport(TelecontrolReport::QV4760, this);
}

void TDetail_QV4760_PINGFrm::btnExitClick()
{
    close();
}
