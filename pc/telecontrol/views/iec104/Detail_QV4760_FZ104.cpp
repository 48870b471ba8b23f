/*
 * The IEC 104 master-station simulation detail window. It has the same base and binding scheme as
 * the monitoring window, with a larger settings table covering the command and the sending
 * settings. It also adds its own context menu on the box. ShowRecord shortens the command text in
 * the record, shows the sending mode, and shows the command and the interval only for a sending
 * mode with a nonzero code. It then appends the Ethernet addresses and lists the frames from a
 * progress of 20.
 */
#include "Detail_QV4760_FZ104.h"

#include "U_ShowStatus.h"
#include "capture_detail_texts.h"
#include "u_display_records.h"

#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>

namespace {

constexpr tcview::CaptionedLabel kFz104Settings[] = {
    {"lbls_function_type", QT_TRANSLATE_NOOP("Iec104Detail", "功能类型：仿真主站")},
    {"lbls_interface_type", QT_TRANSLATE_NOOP("Iec104Detail", "线路接口：以太网")},
    {"lbls_test_type", QT_TRANSLATE_NOOP("Iec104Detail", "测试类型：报文测试")},
    {"lbls_msg_rule_type", QT_TRANSLATE_NOOP("Iec104Detail", "规约类型：")},
    {"lbls_msg_data_con", QT_TRANSLATE_NOOP("Iec104Detail", "命令编辑：")},
    {"lbls_transmit_mode", QT_TRANSLATE_NOOP("Iec104Detail", "发送方式：[手动/自动]")},
    {"lbls_transmit_command", QT_TRANSLATE_NOOP("Iec104Detail", "发送报文：")},
    {"lbls_transmit_space", QT_TRANSLATE_NOOP("Iec104Detail", "发送间隔：")},
    {"lbl_owerIP", QT_TRANSLATE_NOOP("Iec104Detail", "本 机 IP：")},
    {"lbl_maskip", QT_TRANSLATE_NOOP("Iec104Detail", "子网掩码：")},
    {"lbl_gateway", QT_TRANSLATE_NOOP("Iec104Detail", "网 关 IP：")},
    {"lbl_followsiteIP", QT_TRANSLATE_NOOP("Iec104Detail", "从 站 IP：")},
};

const tcview::Iec104FormNames kFz104Names{
    "ToolButton7",  "btnzzz",       QT_TRANSLATE_NOOP("Iec104Detail", "保存报文(&S)"),
    "ToolButton14", "ToolButton16", "ToolButton10",
    kFz104Settings, "edtwwwfsk"};

// Shown for the command and interval when the record's sending mode code is 0.
const QString kNotSent = QStringLiteral("--");

} // namespace

TDetail_QV4760_FZ104Frm::TDetail_QV4760_FZ104Frm(QWidget* parent)
    : TIec104DetailWindow(kFz104Names, tcview::Iec104View::Simulation, parent), ToolButton7(reportButton),
      btnzzz(saveButton), ToolButton14(printButton), ToolButton16(exitButton), ToolButton10(copyButton),
      edtwwwfsk(box)
{
    setObjectName(QStringLiteral("Detail_QV4760_FZ104Frm"));
    // The box's menu offers these items; none of them has an action.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addAction(tr("保存(&S)"));
    PopupMenu->addSeparator();
    PopupMenu->addAction(tr("全选(&A)"));
    PopupMenu->addAction(tr("复制(&C)"));
    PopupMenu->addSeparator();
    PopupMenu->addAction(tr("打印(&P)"));
    // The menu opens at the click point, mapped from viewport coordinates because the edit is a
    // scroll area.
    edtwwwfsk->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edtwwwfsk, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(edtwwwfsk->viewport()->mapToGlobal(at)); });
}

void TDetail_QV4760_FZ104Frm::ResetCaptions()
{
    // Drops the "[手动/自动]" part of the design caption, leaving the plain sending-mode caption.
    settingLabel("lbls_transmit_mode")->setText(tr("发送方式："));
}

void TDetail_QV4760_FZ104Frm::ShowRecord()
{
    // The record's own command text is replaced by its first 20 characters and "...", so anything
    // reading msg_data_con afterwards gets the short form.
    TBaoWeng.msg_data_con = tcview::ShortCommandText(TBaoWeng.msg_data_con);
    showCommonSettings();
    appendValue("lbls_msg_data_con", TBaoWeng.msg_data_con);
    // Set whole rather than through appendValue, because the design caption holds the "[手动/自动]"
    // placeholder that the mode value takes the place of.
    settingLabel("lbls_transmit_mode")->setText(tr("发送方式：") + TSetInfo.transmit_mode);
    // A zero mode code shows "--" for both the command sent and the interval.
    const bool sent = TSetInfo.transmit_mode_code != 0;
    appendValue("lbls_transmit_command", sent ? TSetInfo.transmit_command : kNotSent);
    appendValue("lbls_transmit_space", sent ? TSetInfo.transmit_space : kNotSent);
    appendValue("lbl_owerIP", IEC104_Struct.OwerIP);
    appendValue("lbl_maskip", IEC104_Struct.MaskIP);
    appendValue("lbl_gateway", IEC104_Struct.GatewayIP);
    appendValue("lbl_followsiteIP", IEC104_Struct.FollowsiteIP);
    // The settings are shown at 20, and the frame listing's callback carries the bar on from
    // there.
    StepProgress(20);
    // Emptied first so that the listing replaces the previous record's frames.
    edtwwwfsk->clear();
    showListing(
        tcview::ListIec104Frames(TBaoWeng.msg_data, view_, [](int position) { StepProgress(position); }));
}

void TDetail_QV4760_FZ104Frm::ToolButton7Click()
{
    runReport();
}

void TDetail_QV4760_FZ104Frm::btnzzzClick()
{
    saveBox();
}

void TDetail_QV4760_FZ104Frm::ToolButton14Click()
{
    printBox();
}

void TDetail_QV4760_FZ104Frm::ToolButton16Click()
{
    close();
}

void TDetail_QV4760_FZ104Frm::ToolButton10Click()
{
    copyBox();
}
