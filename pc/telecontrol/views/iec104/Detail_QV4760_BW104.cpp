/*
 * The IEC 104 message-monitoring detail window. A table of captioned labels and the form's control
 * names go to TIec104DetailWindow. The constructor then binds the form-named members to the
 * widgets that base already built. ShowRecord appends the record's Ethernet addresses to their
 * captions and then lists the captured frames, with the progress bar starting at 20.
 */
#include "Detail_QV4760_BW104.h"

#include "U_ShowStatus.h"
#include "u_display_records.h"

#include <QLabel>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The function and interface values are fixed for this view, so they sit in the captions; the IP
// captions get their values appended in ShowRecord.
constexpr tcview::CaptionedLabel kBw104Settings[] = {
    {"lbls_function_type", QT_TRANSLATE_NOOP("Iec104Detail", "功能类型：报文监测")},
    {"lbls_interface_type", QT_TRANSLATE_NOOP("Iec104Detail", "线路接口：以太网")},
    {"lbls_msg_rule_type", QT_TRANSLATE_NOOP("Iec104Detail", "规约类型：")},
    {"lbl_zsIP", QT_TRANSLATE_NOOP("Iec104Detail", "本 机 IP：")},
    {"lbl_gatewayIP", QT_TRANSLATE_NOOP("Iec104Detail", "网 关 IP：")},
    {"lbl_MaskIP", QT_TRANSLATE_NOOP("Iec104Detail", "子网掩码：")},
    {"lbl_zzIP", QT_TRANSLATE_NOOP("Iec104Detail", "主 站 IP：")},
    {"lbl_czIP", QT_TRANSLATE_NOOP("Iec104Detail", "从 站 IP：")},
};

const tcview::Iec104FormNames kBw104Names{
    "ToolButton4",     "btnsave",     QT_TRANSLATE_NOOP("Iec104Detail", "保存报文"),
    "btnpringbaoweng", "ToolButton5", "btncopy",
    kBw104Settings,    "edtbaoweng"};

} // namespace

// The base is constructed first, so its widget pointers exist before these members copy them; the
// form names and the base names point to the same widgets.
TDetail_QV4760_BW104Frm::TDetail_QV4760_BW104Frm(QWidget* parent)
    : TIec104DetailWindow(kBw104Names, tcview::Iec104View::Monitoring, parent), ToolButton4(reportButton),
      btnsave(saveButton), btnpringbaoweng(printButton), ToolButton5(exitButton), btncopy(copyButton),
      edtbaoweng(box)
{
    setObjectName(QStringLiteral("Detail_QV4760_BW104Frm"));
}

void TDetail_QV4760_BW104Frm::ClearCounts()
{
    // Totals start at "0" while the error rate is left empty.
    txtr_total_r_msgs->setText(QStringLiteral("0"));
    txtr_error_msgs->setText(QStringLiteral("0"));
    txtr_msg_error_rate->clear();
}

void TDetail_QV4760_BW104Frm::ShowRecord()
{
    showCommonSettings();
    appendValue("lbl_zsIP", IEC104_Struct.OwerIP);
    appendValue("lbl_gatewayIP", IEC104_Struct.GatewayIP);
    appendValue("lbl_MaskIP", IEC104_Struct.MaskIP);
    appendValue("lbl_zzIP", IEC104_Struct.HomesiteIP);
    appendValue("lbl_czIP", IEC104_Struct.FollowsiteIP);
    // The bar reaches 20 with the settings shown, and the listing's callback steps it on from
    // there.
    StepProgress(20);
    // Emptied first so that the listing does not add to the previous record's frames.
    edtbaoweng->clear();
    showListing(
        tcview::ListIec104Frames(TBaoWeng.msg_data, view_, [](int position) { StepProgress(position); }));
}

void TDetail_QV4760_BW104Frm::ToolButton4Click()
{
    runReport();
}

void TDetail_QV4760_BW104Frm::btnsaveClick()
{
    saveBox();
}

void TDetail_QV4760_BW104Frm::btnpringbaowengClick()
{
    printBox();
}

void TDetail_QV4760_BW104Frm::ToolButton5Click()
{
    close();
}

void TDetail_QV4760_BW104Frm::btncopyClick()
{
    copyBox();
}
