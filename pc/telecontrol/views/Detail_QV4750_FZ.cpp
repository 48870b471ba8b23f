/*
 * Shows a master-station simulation record of the QV4750 family on the shared capture-detail
 * window. The constructor binds this form's widget names, adds two lost-frame labels to the base's
 * statistics grid and routes buttons and popup actions to slots that only forward to base helpers.
 * ShowRecord fills the settings (the command among them) and, when the record has a protocol, the
 * stored statistics. It then renders the capture together with the command bytes and their length,
 * once for display and once into CaptureReportText, and colours the markers. Unlike the monitoring
 * window, the statistics are not recounted and stay as stored.
 */
#include "Detail_QV4750_FZ.h"

#include "capture_detail_texts.h"
#include "link_globals.h"
#include "u_display_records.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>

#include <array>

namespace {

// Twenty-four object names of setting-value labels; std::array holds at most kSimulationSlots.
constexpr std::array<const char*, tcview::kSimulationSlots> kFzSlots{
    "lbltest_start_time",  "lblTest_stop_time",     "lblr_test_seconds",     "lblrecord_Name",
    "lbls_function_type",  "lbls_emulational_type", "lbls_interface_type",   "lbls_msg_rule_type",
    "lbls_soruce_address", "lbls_aim_address",      "lbls_msg_data_con",     "lbls_baud",
    "lbls_transmit_mode",  "lbls_transmit_command", "lbls_transmit_space",   "lbls_fsk_stand",
    "lblr_center_frq",     "lblr_tiaozp_frq",       "lbls_msg_data_logic_t", "lbls_msg_data_logic",
    "lbls_Pkt_Data_len",   "lbls_pkt_start_bit",    "lbls_pkt_stop_bit",     "lbls_pkt_parity",
};

// Same positional layout as the monitoring window's names, with its own object names, a Save
// caption carrying the &S accelerator, and a size of 648 by 523.
const CaptureFormNames kFzNames{
    "ToolButton7",  "btnzzz",       QT_TRANSLATE_NOOP("QV4750Detail", "保存报文(&S)"),
    "ToolButton14", "ToolButton16", "GroupBox13",
    kFzSlots,       "gbxBWLR",      "edtwwwfsk",
    "PopupMenu2",   QSize(648, 523)};

} // namespace

// The base is built first, so its widgets already exist when these aliases are set.
TDetail_QV4750_FZFrm::TDetail_QV4750_FZFrm(QWidget* parent)
    : TCaptureDetailWindow(kFzNames, parent), ToolButton7(reportButton), btnzzz(saveButton),
      ToolButton14(printButton), ToolButton16(exitButton), GroupBox13(settingsGroup), gbxBWLR(boxGroup),
      edtwwwfsk(box), PopupMenu2(popup)
{
    // Only this window has lost-frame labels; they go into row 1 of the statistics grid, spanning
    // columns 2–3 and 4–5.
    lblr_lost_msgs = CaptureValueLabel(gbxbw, "lblr_lost_msgs");
    lblr_msg_lost_rate = CaptureValueLabel(gbxbw, "lblr_msg_lost_rate");
    // The static_cast relies on the base giving gbxbw a QGridLayout.
    auto* stats = static_cast<QGridLayout*>(gbxbw->layout());
    stats->addWidget(lblr_lost_msgs, 1, 2, 1, 2);
    stats->addWidget(lblr_msg_lost_rate, 1, 4, 1, 2);

    connect(ToolButton7, &QToolButton::clicked, this, &TDetail_QV4750_FZFrm::ToolButton7Click);
    connect(btnzzz, &QToolButton::clicked, this, &TDetail_QV4750_FZFrm::btnzzzClick);
    connect(ToolButton14, &QToolButton::clicked, this, &TDetail_QV4750_FZFrm::ToolButton14Click);
    connect(ToolButton16, &QToolButton::clicked, this, &TDetail_QV4750_FZFrm::btnExitClick);
    connect(menuSave, &QAction::triggered, this, &TDetail_QV4750_FZFrm::btnzzzClick);
    // Select All and Copy exist only in the popup menu; no button is connected to their slots.
    connect(menuSelectAll, &QAction::triggered, this, &TDetail_QV4750_FZFrm::MenuItem3Click);
    connect(menuCopy, &QAction::triggered, this, &TDetail_QV4750_FZFrm::ToolButton10Click);
    connect(menuPrint, &QAction::triggered, this, &TDetail_QV4750_FZFrm::ToolButton14Click);
    InitialHeight();
}

void TDetail_QV4750_FZFrm::FormShow()
{
    setWindowTitle(tcview::DetailCaption(MachineType, TSetInfo.function_type, TPublicInfo.Bianh));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The outer 0-to-100 steps wrap ResetView, which moves the bar itself as well.
    setBar(0);
    ResetView();
    setBar(100);
    ShowRecord();
    QApplication::restoreOverrideCursor();
    // Rendering and colouring close it, unless no rule served the protocol.
    progress().close();
}

void TDetail_QV4750_FZFrm::ResetView()
{
    setBar(0);
    ClearSettingTexts();
    setBar(50);
    ClearStatistics();
    InitialHeight();
    setBar(100);
}

// Covers all six statistic labels, the two lost-frame ones included; ResetView calls it and so
// does ShowRecord before it sets the stored values.
void TDetail_QV4750_FZFrm::ClearStatistics()
{
    for (QLabel* label : {txtr_total_r_msgs, txtr_error_msgs, txtr_msg_error_rate, lblr_invalid_mags,
                          lblr_lost_msgs, lblr_msg_lost_rate})
        label->clear();
}

// The no-protocol layout is 65 pixels taller in both heights (246 against 181, 224 against 159).
void TDetail_QV4750_FZFrm::InitialHeight()
{
    if (tcview::IsNoProtocol(TSetInfo.msg_rule_type))
        placeMessageArea(20, 246, 18, 224, -1);
    else
        placeMessageArea(20, 181, 18, 159, 206);
}

void TDetail_QV4750_FZFrm::ShowRecord()
{
    const QString& protocolText = TSetInfo.msg_rule_type;
    setBar(0);
    // Cleared here as well, so ShowRecord starts from empty texts even when called without
    // ResetView.
    ClearSettingTexts();
    // msg_data_con is passed in so the command appears among the settings.
    const QStringList texts = tcview::SimulationSettingTexts(TPublicInfo, TSetInfo, TBaoWeng.msg_data_con);
    setBar(0);
    setSettingTexts(texts);
    setBar(50);
    setBar(100);

    // Without a protocol the box is hidden and its labels keep the values ResetView cleared.
    const bool withStatistics = !tcview::IsNoProtocol(protocolText);
    gbxbw->setVisible(withStatistics);
    if (withStatistics) {
        ClearStatistics();
        txtr_total_r_msgs->setText(TBaoWeng.total_r_msgs);
        txtr_error_msgs->setText(TBaoWeng.error_msgs);
        txtr_msg_error_rate->setText(TBaoWeng.msg_error_rate);
        lblr_invalid_mags->setText(tr("无效帧数：") + TBaoWeng.invalid_mags);
        // The lost-frame labels carry their captions in their own text, like the invalid-frame
        // count.
        lblr_lost_msgs->setText(tr("丢  帧  数：") + TBaoWeng.lost_msgs);
        lblr_msg_lost_rate->setText(tr("丢  帧  率：") + TBaoWeng.msg_lost_rate);
    }

    setBar(0);
    setBar(100);
    const std::string capture = tcview::GbkText(TBaoWeng.msg_data);
    const std::string protocol = tcview::GbkText(protocolText);
    // Unlike monitoring, which passes an empty command and 0, both renders get the command bytes
    // and msg_data_tmplen.
    const std::string command = tcview::GbkText(TBaoWeng.msg_data_con);
    const int commandLength = int(TBaoWeng.msg_data_tmplen);
    // Only the display copy reports progress; the report-width copy becomes CaptureReportText.
    const std::string rendered =
        qv::tc::RenderCaptureText(capture, protocol, tcview::DisplayWidth(protocolText), tcview::kSimulation,
                                  command, commandLength, progress());
    showRendered(rendered);
    TBaoWeng.CaptureReportText = tcview::FromGbkText(
        qv::tc::RenderCaptureText(capture, protocol, tcview::ReportWidth(tcview::kSimulation, protocolText),
                                  tcview::kSimulation, command, commandLength));
    // Colours the display copy; rendered is the text the box shows.
    colourMarkers(protocol, rendered);
}

void TDetail_QV4750_FZFrm::ToolButton7Click()
{
    runReport();
}

void TDetail_QV4750_FZFrm::btnzzzClick()
{
    // Passes kSimulation, the same kind both renders use.
    saveBox(tcview::kSimulation);
}

void TDetail_QV4750_FZFrm::ToolButton14Click()
{
    printBox();
}

void TDetail_QV4750_FZFrm::ToolButton10Click()
{
    copyBox();
}

void TDetail_QV4750_FZFrm::MenuItem3Click()
{
    selectAllBox();
}

void TDetail_QV4750_FZFrm::btnExitClick()
{
    close();
}
