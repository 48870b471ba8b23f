/*
 * Builds and fills the read-only detail window for one QV4730 ping record. The constructor lays
 * out the shared frame, a settings group with the common QV4730 pairs, the protocol pair and a
 * stacked widget holding one sheet per connection kind, and a results group. The tables below
 * drive both building and captioning, so a pair added to a table is created and captioned without
 * further code. On the first show, and after a language change once shown, FormShow clears every
 * value label, fills values and captions from the global record structures, and turns the notebook
 * to the page PingPageFor picks.
 */
#include "Detail_QV4730_PING.h"

#include "adsl_detail_rules.h"
#include "u_display_records.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

using e1_frame::PairDef;

namespace {

// Translation context for every caption in the tables below; it has to equal the context string
// inside their QT_TRANSLATE_NOOP calls, since SetPairCaptions looks the texts up under this name.
constexpr const char* kPingCtx = "TDetail_QV4730_PINGFrm";

// Each entry names a caption label, its value label and the caption's source text, followed by two
// numbers passed on to e1_frame unchanged. This pair goes into the settings group's own grid, not
// into a notebook sheet.
constexpr PairDef kProtocol[] = {
    {"lbls_protocol_type", "txts_protocol_type", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "协议："), 2, 1},
};

constexpr PairDef kPppoe[] = {
    {"lbls_IP_dname_mode_pppoe", "txts_IP_dname_mode_pppoe", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "目的"), 0, 0},
    {"lbls_wan_DNS_pppoe", "txts_wan_DNS_pppoe", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "DNS："), 0, 1},
    {"lbls_vpi_pppoe", "txts_vpi_pppoe", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "VPI："), 1, 0},
    {"lbls_vci_pppoe", "txts_vci_pppoe", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "VCI："), 1, 1},
    {"lbls_ping_packets_len_pppoe", "txts_ping_packets_len_pppoe", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "包长度："), 2, 0},
    {"lbls_user_name_pppoe", "txts_user_name_pppoe", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "用户名："), 3, 0},
    {"lbls_password_pppoe", "txts_password_pppoe", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "密码："), 3, 1},
};

constexpr PairDef kBridge[] = {
    {"lbls_vpi_bridge", "txts_vpi_bridge", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "VPI："), 0, 0},
    {"lbls_vci_bridge", "txts_vci_bridge", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "VCI："), 0, 1},
    {"lbls_ping_packets_len", "txts_ping_packets_len_bridge", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "包长度："), 1, 0},
    {"lbls_wan_DNS_bridge", "txts_wan_DNS_bridge", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "DNS："), 1, 1},
    {"lbls_IP_dname_mode_bridge", "txts_IP_dname_mode_bridge", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "目的"), 2, 0},
    {"lbls_ip_address_get_mothod", "txts_ip_address_get_mothod", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "IP地址："), 2, 1},
    {"lbls_wan_local_ip_bridge", "txts_wan_local_ip_bridge", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "WAN IP："), 3, 0},
    {"lbls_wan_subnet_mask_bridge", "txts_wan_subnet_mask_bridge", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "子网掩码："), 3, 1},
};

constexpr PairDef kMer[] = {
    {"lbls_ping_packets_len_mer", "txts_ping_packets_len_mer", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "包长度："), 0, 0},
    {"lbls_wan_DNS_mer", "txts_wan_DNS_mer", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "DNS："), 0, 1},
    {"lbls_IP_dname_mode_mer", "txts_IP_dname_mode_mer", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "目的"), 1, 0},
};

constexpr PairDef kIpoa[] = {
    {"lbls_vpi_ipoa", "txts_vpi_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "VPI："), 0, 0},
    {"lbls_vci_ipoa", "txts_vci_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "VCI："), 0, 1},
    {"lbls_ping_packets_len_ipoa", "txts_ping_packets_len_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "包长度："), 1, 0},
    {"lbls_wan_DNS_ipoa", "txts_wan_DNS_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "DNS："), 1, 1},
    {"lbls_wan_local_ip_ipoa", "txts_wan_local_ip_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "WAN IP："), 2, 0},
    {"lbls_wan_subnet_mask_ipoa", "txts_wan_subnet_mask_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "子网掩码："), 2, 1},
    {"lbls_wan_gateway_ip_ipoa", "txts_wan_gateway_ip_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "网关IP："), 3, 0},
    {"lbls_IP_dname_mode_ipoa", "txts_IP_dname_mode_ipoa", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "目的"), 3, 1},
};

constexpr PairDef kLan[] = {
    {"lbls_lan_target_ip", "txts_lan_target_ip", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "目的IP："), 0, 0},
    {"lbls_lan_local_ip", "txts_lan_local_ip", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "LAN IP："), 1, 0},
    {"lbls_lan_subnet_mask", "txts_lan_subnet_mask", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "子网掩码："), 1, 1},
};

// The results group's four pairs: sent, answered and unanswered message counts and the loss rate.
constexpr PairDef kPingResults[] = {
    {"lblr_tx_msg", "txtr_tx_msg", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "发送报文："), 0, 0},
    {"lblr_respond_msg", "txtr_respond_msg", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "响应报文："), 0, 1},
    {"lblr_no_respond_msg", "txtr_no_respond_msg",
     QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "未响应报文："), 1, 0},
    {"lblr_los_msg_rate", "txtr_los_msg_rate", QT_TRANSLATE_NOOP("TDetail_QV4730_PINGFrm", "丢报率："), 1, 1},
};

// The notebook's pages in index order, with their design names.
struct Page {
    // Object name of the sheet built for this page.
    const char* name;
    std::span<const PairDef> pairs;
};
// The order here is the notebook's page order, so the index PingPageFor returns selects the sheet
// built from the entry at that same position.
const Page kPages[adsl_detail::kPingPageCount] = {
    {"wan_pppoe", kPppoe}, {"wan_bridge", kBridge}, {"wan_mer", kMer}, {"wan_ipoa", kIpoa}, {"lan_ping", kLan},
};

} // namespace

TDetail_QV4730_PINGFrm::TDetail_QV4730_PINGFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV4730_PINGFrm"));
    // The frame's body is a box layout; the two groups and a closing stretch are stacked in it.
    frame = adsl_detail::BuildFrame(this, kClientWidth, kClientHeight);
    GroupBox1 = adsl_detail::PairGroup(this, frame.body, "GroupBox1", adsl_detail::kQv4730Settings);
    // The cast relies on PairGroup having given the group a grid layout; the protocol pair and the
    // notebook are placed into that grid.
    auto* grid = static_cast<QGridLayout*>(GroupBox1->layout());
    e1_frame::AddPairs(GroupBox1, grid, kProtocol);
    Notebook1 = new QStackedWidget(GroupBox1);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    // Sheets are added in kPages order, which keeps each stacked-widget index equal to its kPages
    // index.
    for (const Page& page : kPages) {
        QWidget* sheet = e1_frame::MakePairSheet(Notebook1, page.name, page.pairs);
        Notebook1->addWidget(sheet);
    }
    // The page shown before any record is loaded; FormShow changes it only when PingPageFor
    // returns a page.
    Notebook1->setCurrentIndex(adsl_detail::kPingDesignPage);
    // The notebook takes row 3 of the settings grid, spanning four columns.
    grid->addWidget(Notebook1, 3, 0, 1, 4);
    GroupBox5 = adsl_detail::PairGroup(this, frame.body, "GroupBox5", kPingResults);
    frame.body->addStretch(1);
    // Runs last because SetPairCaptions finds the labels by name, so every label must already
    // exist.
    retranslateUi();
}

void TDetail_QV4730_PINGFrm::retranslateUi()
{
    adsl_detail::RetranslateFrame(frame);
    GroupBox1->setTitle(tr("设置信息"));
    GroupBox5->setTitle(tr("结果信息"));
    // The shared settings pairs are translated in the common "AdslDetailFrame" context, not in
    // this form's own context.
    e1_frame::SetPairCaptions(this, "AdslDetailFrame", adsl_detail::kQv4730Settings);
    e1_frame::SetPairCaptions(this, kPingCtx, kProtocol);
    for (const Page& page : kPages)
        e1_frame::SetPairCaptions(this, kPingCtx, page.pairs);
    e1_frame::SetPairCaptions(this, kPingCtx, kPingResults);
}

void TDetail_QV4730_PINGFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fills the window only on the first show; later shows keep what is already displayed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TDetail_QV4730_PINGFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Captions are reset first; FormShow then runs again because ShowData applies
        // record-specific captions that retranslateUi has just overwritten, and its own tr()
        // fragments must follow the new language.
        if (shown_)
            FormShow();
    }
}

void TDetail_QV4730_PINGFrm::FormShow()
{
    // Shows the wait cursor for the rest of this scope.
    const e1_frame::WaitCursor wait;
    setWindowTitle(adsl_detail::DetailCaption(TPublicInfo.model_name, TQv4730_setinnfo.function_type,
                                              TPublicInfo.Bianh));
    // Clearing first stops values of an earlier record from surviving in labels that the new
    // record leaves unset.
    ClearTexts();
    ShowData();
    // When no page matches the ping type and protocol codes, the notebook stays on the page it
    // already shows.
    if (const std::optional<int> page =
            adsl_detail::PingPageFor(TQv4730_setinnfo.ping_type_code, TQv4730_setinnfo.protocol_type_code))
        Notebook1->setCurrentIndex(*page);
}

void TDetail_QV4730_PINGFrm::ClearTexts()
{
    e1_frame::ClearValueLabels(this);
}

void TDetail_QV4730_PINGFrm::ShowData()
{
    // Four translated fragments, given to the rules in this order; translating them here keeps
    // them in this form's context.
    const adsl_detail::PingResourceTexts texts{tr("Протокол:"), tr("包长度："), tr("Назначение"), tr(")：")};
    const adsl_detail::PingTexts shown =
        adsl_detail::PingRecordTexts(TPublicInfo, TQv4730_setinnfo, TSata_analysis, texts);
    // Values go in first, then the captions; the captions override the table captions for this
    // record.
    adsl_detail::ApplyTexts(this, shown.values);
    adsl_detail::ApplyTexts(this, shown.captions);
}
