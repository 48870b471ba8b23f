/*
 * Shows a message-monitoring record of the QV4750 family on the shared capture-detail window. The
 * constructor binds this form's widget names to the base's widgets and routes buttons and popup
 * actions to slots that only forward to base helpers. FormShow resets the view and then ShowRecord
 * fills the settings and stored statistics from the global record, renders the capture twice (a
 * display copy with progress, a report copy into CaptureReportText), colours it, then recounts the
 * statistics from the report text and shows them again. South103 records also show the IEC 104
 * stream text, with "68" highlighted.
 */
#include "Detail_QV4750_BW.h"

#include "U_ShowStatus.h"
#include "capture_detail_texts.h"
#include "highlight_matches.h"
#include "link_globals.h"
#include "u_104Parse.h"
#include "u_display_records.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>

#include <array>

namespace {

// Object names of the setting-value labels, passed to the base through kNames; std::array holds at
// most kMonitoringSlots of them.
constexpr std::array<const char*, tcview::kMonitoringSlots> kSlots{
    "lbltest_start_time",    "lblTest_stop_time",   "lblr_test_seconds",
    "lblrecord_Name",        "lbls_function_type",  "lbls_interface_type",
    "lbls_msg_data_logic_t", "lbls_msg_data_logic", "lbls_msg_byte_logic",
    "lbls_msg_rule_type",    "lbls_baud",           "lbls_fsk_stand",
    "lblr_center_frq",       "lblr_tiaozp_frq",     "lbls_Pkt_Data_len",
    "lbls_pkt_Start_bit",    "lbls_pkt_stop_bit",   "lbls_pkt_parity",
};

// Form names given to the base by position: the buttons, the Save caption, the settings group, the
// slot names, the box group, the text box, the popup menu and a QSize of 629 by 535.
const CaptureFormNames kNames{"ToolButton4",
                              "btnsave",
                              QT_TRANSLATE_NOOP("QV4750Detail", "保存报文"),
                              "btnpringbaoweng",
                              "ToolButton5",
                              "GroupBox6",
                              kSlots,
                              "gbxbwlr",
                              "edtbaoweng",
                              "PopupMenu1",
                              QSize(629, 535)};

// The IEC 104 stream's frame starts, coloured red.
constexpr const char* kFrameStart = "68";

} // namespace

// The base is built first, so its widgets already exist when these members are set to them.
TDetail_QV4750_BWFrm::TDetail_QV4750_BWFrm(QWidget* parent)
    : TCaptureDetailWindow(kNames, parent), ToolButton4(reportButton), btnsave(saveButton),
      btnpringbaoweng(printButton), ToolButton5(exitButton), GroupBox6(settingsGroup), gbxbwlr(boxGroup),
      edtbaoweng(box), PopupMenu1(popup)
{
    connect(ToolButton4, &QToolButton::clicked, this, &TDetail_QV4750_BWFrm::btnreportClick);
    connect(btnsave, &QToolButton::clicked, this, &TDetail_QV4750_BWFrm::btnsaveClick);
    connect(btnpringbaoweng, &QToolButton::clicked, this, &TDetail_QV4750_BWFrm::btnpringbaowengClick);
    connect(ToolButton5, &QToolButton::clicked, this, &TDetail_QV4750_BWFrm::btnExitClick);
    // The popup's Save and Print use the same slots as the buttons, so the menu and the buttons
    // act alike.
    connect(menuSave, &QAction::triggered, this, &TDetail_QV4750_BWFrm::btnsaveClick);
    connect(menuSelectAll, &QAction::triggered, this, &TDetail_QV4750_BWFrm::N2Click);
    connect(menuCopy, &QAction::triggered, this, &TDetail_QV4750_BWFrm::btncopyClick);
    connect(menuPrint, &QAction::triggered, this, &TDetail_QV4750_BWFrm::btnpringbaowengClick);
    // Also run from ResetView, because msg_rule_type can differ by the time the window is shown.
    InitialHeight();
}

void TDetail_QV4750_BWFrm::FormShow()
{
    setWindowTitle(tcview::DetailCaption(MachineType, TSetInfo.function_type, TPublicInfo.Bianh));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The reset clears the previous record's setting texts and invalid count before ShowRecord
    // fills the new ones.
    ResetView();
    ShowRecord();
    QApplication::restoreOverrideCursor();
    // The IEC 104 stream's colouring leaves it open.
    progress().close();
}

void TDetail_QV4750_BWFrm::ResetView()
{
    setBar(0);
    ClearSettingTexts();
    setBar(50);
    ClearInvalidCount();
    InitialHeight();
    setBar(100);
}

void TDetail_QV4750_BWFrm::ClearInvalidCount()
{
    lblr_invalid_mags->clear();
}

// The no-protocol layout is 49 pixels taller in both heights (286 against 237, 267 against 218),
// the room the hidden statistics would use.
void TDetail_QV4750_BWFrm::InitialHeight()
{
    // Without a protocol there are no statistics: the box takes their room.
    if (tcview::IsNoProtocol(TSetInfo.msg_rule_type))
        placeMessageArea(24, 286, 18, 267, -1);
    else
        placeMessageArea(24, 237, 18, 218, 264);
}

// Called twice in ShowRecord; the second call shows whatever RecountCaptureStatistics has left in
// TBaoWeng.
void TDetail_QV4750_BWFrm::showStatistics()
{
    txtr_total_r_msgs->setText(TBaoWeng.total_r_msgs);
    txtr_error_msgs->setText(TBaoWeng.error_msgs);
    txtr_msg_error_rate->setText(TBaoWeng.msg_error_rate);
    // The invalid-frame count has no caption label of its own, so the caption is part of the text.
    lblr_invalid_mags->setText(tr("无效帧数：") + TBaoWeng.invalid_mags);
}

void TDetail_QV4750_BWFrm::ShowRecord()
{
    // A reference into the global TSetInfo; it stays valid for the whole call.
    const QString& protocolText = TSetInfo.msg_rule_type;
    setBar(0);
    const QStringList texts = tcview::MonitoringSettingTexts(TPublicInfo, TSetInfo);
    setBar(10);
    setSettingTexts(texts);
    setBar(100);
    showStatistics();
    // Hidden for records without a protocol, which matches the taller box that InitialHeight
    // gives.
    gbxbw->setVisible(!tcview::IsNoProtocol(protocolText));

    setBar(0);
    // The renderer takes and returns GBK bytes; its results go back to QString through
    // FromGbkText.
    const std::string capture = tcview::GbkText(TBaoWeng.msg_data);
    const std::string protocol = tcview::GbkText(protocolText);
    // The display copy reports to progress(); the report-width copy below has none and becomes
    // CaptureReportText, the text that is recounted at the end.
    const std::string rendered = qv::tc::RenderCaptureText(
        capture, protocol, tcview::DisplayWidth(protocolText), tcview::kMonitoring, {}, 0, progress());
    showRendered(rendered);
    setBar(100);
    setBar(0);
    TBaoWeng.CaptureReportText = tcview::FromGbkText(
        qv::tc::RenderCaptureText(capture, protocol, tcview::ReportWidth(tcview::kMonitoring, protocolText),
                                  tcview::kMonitoring, {}, 0));

    // Other protocols only get their markers coloured; South103 replaces the box with the IEC 104
    // stream text and adds its lines to the report text.
    if (!tcview::IsSouth103(protocolText)) {
        colourMarkers(protocol, rendered);
    } else {
        std::string stream;
        qv::tc::Iec104StreamText(capture, stream);
        showRendered(stream);
        // A final newline leaves an empty last piece, which is dropped so no blank line is added.
        // Example: "68 04\n" splits to "68 04" and "", and only " 68 04\r\n" is appended.
        QStringList lines = edtbaoweng->toPlainText().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        for (const QString& line : lines)
            TBaoWeng.CaptureReportText += QLatin1Char(' ') + line + QStringLiteral("\r\n");
        // The length is read after the stream is shown, so the red highlight of kFrameStart runs
        // over the whole stream text.
        const int length = int(edtbaoweng->toPlainText().size());
        HighlightAllMatches(QString::fromLatin1(kFrameStart), *edtbaoweng, length, QColor(255, 0, 0), false,
                            false, length, progress().position);
    }
    // Counted on the report text, which for South103 already includes the appended stream lines.
    tcview::RecountCaptureStatistics(TBaoWeng.CaptureReportText);
    showStatistics();
}

// This slot and the ones below only forward to the base window's helpers.
void TDetail_QV4750_BWFrm::btnreportClick()
{
    runReport();
}

void TDetail_QV4750_BWFrm::btnsaveClick()
{
    // Passes kMonitoring, the same kind both renders use.
    saveBox(tcview::kMonitoring);
}

void TDetail_QV4750_BWFrm::btnpringbaowengClick()
{
    printBox();
}

void TDetail_QV4750_BWFrm::btncopyClick()
{
    copyBox();
}

void TDetail_QV4750_BWFrm::N2Click()
{
    selectAllBox();
}

void TDetail_QV4750_BWFrm::btnExitClick()
{
    close();
}
