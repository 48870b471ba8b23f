/*
 * Turns stored ADSL test records into label texts and limit verdicts, without touching any widget.
 * Most results are lists of object name and text pairs for ApplyTexts; the QV4720 limits come back
 * as LimitRow values with the value text, its colour, the limit text and an icon. BertRecordTexts
 * and PingRecordTexts fill the QV4730 windows, and PingRecordTexts picks the WAN page's labels
 * through PingPageFor and wanPage. Qv4720LimitRows judges ten QV4720 readings against their
 * bounds.
 */
#include "adsl_detail_rules.h"

#include "pascal_format.h"
#include "res_strings.h"
#include "view_colours.h"

#include <cstdint>

namespace adsl_detail {

namespace {

using adsl::LabelText;

LabelText L(const char* name, const QString& text)
{
    return {QString::fromLatin1(name), text};
}

// The labels of one WAN page, besides the destination pair.
struct WanPage {
    const char* destinationCaption;
    const char* destinationValue;
    // Value label and field, in the order they are filled.
    std::vector<std::pair<const char*, QString dv::TQv4730_setinnfo::*>> fields;
};

const WanPage& wanPage(int page)
{
    using S = dv::TQv4730_setinnfo;
    // The array is indexed by page with no bounds check, in the order PPPoE, bridge, MER, IPoA.
    // PingRecordTexts only calls this in the WAN branch, where PingPageFor never returns kPageLan.
    static const WanPage kPages[] = {
        {"lbls_IP_dname_mode_pppoe",
         "txts_IP_dname_mode_pppoe",
         {{"txts_wan_DNS_pppoe", &S::wan_DNS},
          {"txts_vpi_pppoe", &S::vpi},
          {"txts_vci_pppoe", &S::vci},
          {"txts_ping_packets_len_pppoe", &S::ping_packets_len},
          {"txts_user_name_pppoe", &S::user_name},
          {"txts_password_pppoe", &S::password}}},
        {"lbls_IP_dname_mode_bridge",
         "txts_IP_dname_mode_bridge",
         {{"txts_wan_DNS_bridge", &S::wan_DNS},
          {"txts_vpi_bridge", &S::vpi},
          {"txts_vci_bridge", &S::vci},
          {"txts_ping_packets_len_bridge", &S::ping_packets_len},
          {"txts_ip_address_get_mothod", &S::ip_address_get_mothod},
          {"txts_wan_local_ip_bridge", &S::wan_local_ip},
          {"txts_wan_subnet_mask_bridge", &S::wan_subnet_mask}}},
        {"lbls_IP_dname_mode_mer",
         "txts_IP_dname_mode_mer",
         {{"txts_ping_packets_len_mer", &S::ping_packets_len}, {"txts_wan_DNS_mer", &S::wan_DNS}}},
        {"lbls_IP_dname_mode_ipoa",
         "txts_IP_dname_mode_ipoa",
         {{"txts_wan_DNS_ipoa", &S::wan_DNS},
          {"txts_vpi_ipoa", &S::vpi},
          {"txts_vci_ipoa", &S::vci},
          {"txts_ping_packets_len_ipoa", &S::ping_packets_len},
          {"txts_wan_local_ip_ipoa", &S::wan_local_ip},
          {"txts_wan_gateway_ip_ipoa", &S::wan_gateway_ip},
          {"txts_wan_subnet_mask_ipoa", &S::wan_subnet_mask}}},
    };
    return kPages[page];
}

// A lower bound equal to these values means that check is switched off; only the lower bound is
// tested.
constexpr std::int32_t kOffInteger = 65535;
constexpr float kOffLevel = 65535.0f;
const QColor kRed(255, 0, 0);

QString decimal(double value)
{
    // FormatFloat("0.0"): "." whatever the locale.
    return PascalFormat(QStringLiteral("%.1f"), {value});
}

// The caller formats the value and limit texts. When the check is off, the limit reads "OFF", the
// off icon is set and the value stays navy. Otherwise a value outside the inclusive range gets the
// outside icon and turns red; a value inside keeps LimitRow's default icon. Example: 800 against
// 1000 and 8000 shows "800 kbps" in red with limit "1000 -- 8000 kbps".
template <class T> LimitRow judge(T value, T low, T high, bool off, const QString& limit, const QString& text)
{
    LimitRow row;
    row.valueText = text;
    row.valueColour = kNavy;
    if (off) {
        row.limitText = QStringLiteral("OFF");
        row.icon = kIconOff;
        return row;
    }
    row.limitText = limit;
    if (value < low || value > high) {
        row.icon = kIconOutside;
        row.valueColour = kRed;
    }
    return row;
}

LimitRow rateRow(std::int32_t value, std::int32_t low, std::int32_t high)
{
    const QString kbps = QStringLiteral(" kbps");
    return judge(value, low, high, low == kOffInteger,
                 QString::number(low) + QStringLiteral(" -- ") + QString::number(high) + kbps,
                 QString::number(value) + kbps);
}

LimitRow levelRow(float value, float low, float high, const QString& unit)
{
    // The off test is an exact float comparison with 65535.0f. Example: 12.0 against 6.0 and 30.0
    // gives "12.0 dB" within "6.0 -- 30.0 dB".
    return judge(value, low, high, low == kOffLevel, decimal(low) + QStringLiteral(" -- ") + decimal(high) + unit,
                 decimal(value) + unit);
}

} // namespace

QString DetailCaption(const QString& modelName, const QString& ownText, const QString& bianh)
{
    // The caption is model name, a space, the window's own text, resource string 65043, the number
    // and a closing ']'.
    return modelName + u' ' + ownText + qv::ResString(65043) + bianh + u']';
}

std::optional<int> PingPageFor(int pingTypeCode, int protocolCode)
{
    // Any ping type other than 1 uses the LAN page whatever the protocol. Protocol codes 0 and 1
    // share the PPPoE page, and an unknown code gives no page.
    if (pingTypeCode != 1)
        return kPageLan;
    switch (protocolCode) {
    case 0:
    case 1:
        return kPagePppoe;
    case 2:
        return kPageBridge;
    case 3:
        return kPageMer;
    case 4:
        return kPageIpoa;
    default:
        return std::nullopt;
    }
}

std::vector<LabelText> BertRecordTexts(const dv::TPublicInfo& info, const dv::TQv4730_setinnfo& set,
                                       const dv::TLine_BERT& bert)
{
    return {L("txtTest_start_time", info.start_time),
            L("txtTest_stop_time", info.stop_time),
            L("txtr_test_seconds", info.test_duration),
            L("txt_Record_Name", info.record_name),
            L("txts_function_type", set.function_type),
            L("txtr_total_bits", bert.total_bits),
            L("txtr_error_bits", bert.error_bits),
            L("txtr_error_bits_rate", bert.error_bits_rate)};
}

PingTexts PingRecordTexts(const dv::TPublicInfo& info, const dv::TQv4730_setinnfo& set,
                          const dv::TSata_analysis& stats, const PingResourceTexts& texts)
{
    PingTexts out;
    out.values = {L("txtTest_start_time", info.start_time), L("txtTest_stop_time", info.stop_time),
                  L("txtr_test_seconds", info.test_duration), L("txt_Record_Name", info.record_name),
                  L("txts_function_type", QStringLiteral("PING(") + set.ping_type + u')')};
    if (set.ping_type_code == 1) {
        out.values.push_back(L("txts_protocol_type", set.protocol_type));
        out.captions.push_back(L("lbls_protocol_type", texts.protocol));
        const std::optional<int> page = PingPageFor(set.ping_type_code, set.protocol_type_code);
        // An unknown protocol shows nothing more, results included.
        if (!page)
            return out;
        const WanPage& wan = wanPage(*page);
        out.captions.push_back(
            L(wan.destinationCaption, texts.destination + u'(' + set.IP_dname_mode + texts.closeBracket));
        out.values.push_back(
            L(wan.destinationValue, set.IP_dname_mode_code != 0 ? set.domain_name : set.wan_target_ip));
        for (const auto& [name, field] : wan.fields)
            out.values.push_back(L(name, set.*field));
    } else {
        // The LAN branch reuses the protocol-type pair to show the ping packet length under its
        // own caption.
        out.captions.push_back(L("lbls_protocol_type", texts.packetLength));
        out.values.push_back(L("txts_protocol_type", set.ping_packets_len));
        out.values.push_back(L("txts_lan_target_ip", set.lan_target_ip));
        out.values.push_back(L("txts_lan_local_ip", set.lan_local_ip));
        out.values.push_back(L("txts_lan_subnet_mask", set.lan_subnet_mask));
    }
    // The four ping counters follow both the LAN settings and a known WAN page.
    out.values.push_back(L("txtr_tx_msg", stats.tx_msg));
    out.values.push_back(L("txtr_respond_msg", stats.respond_msg));
    out.values.push_back(L("txtr_no_respond_msg", stats.no_respond_msg));
    out.values.push_back(L("txtr_los_msg_rate", stats.los_msg_rate));
    return out;
}

LimitRows Qv4720LimitRows(const dv::TStr_4720_result& r)
{
    const QString dB = QStringLiteral(" dB");
    const QString dBm = QStringLiteral(" dBm");
    // The rows come in a fixed order: actual and maximum rates with up before down, then SNR,
    // attenuation and power, each up then down.
    return {rateRow(r.up_bit_rates, r.up_bit_rates_down, r.up_bit_rates_up),
            rateRow(r.down_bit_rates, r.down_bit_rates_down, r.down_bit_rates_up),
            rateRow(r.up_max_rates, r.up_max_rates_down, r.up_max_rates_up),
            rateRow(r.down_max_rates, r.down_max_rates_down, r.down_max_rates_up),
            levelRow(r.up_SNR, r.up_SNR_down, r.up_SNR_up, dB),
            levelRow(r.down_SNR, r.down_SNR_down, r.down_SNR_up, dB),
            levelRow(r.up_line_atten, r.up_line_atten_down, r.up_line_atten_up, dB),
            levelRow(r.down_line_atten, r.down_line_atten_down, r.down_line_atten_up, dB),
            levelRow(r.up_power, r.up_power_down, r.up_power_up, dBm),
            levelRow(r.down_power, r.down_power_down, r.down_power_up, dBm)};
}

} // namespace adsl_detail
