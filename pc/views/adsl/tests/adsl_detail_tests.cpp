// The QV4730 BERT and ping windows and the QV4720 line-parameter window: their
// rules headless, the windows offscreen with their controls found by name.
#include "Detail_QV4720_Lineparm.h"
#include "Detail_QV4730_LineBERT.h"
#include "Detail_QV4730_PING.h"
#include "adsl_detail_rules.h"
#include "detail_report_hook.h"
#include "detail_windows.h"
#include "u_dataview.h"
#include "u_display_records.h"
#include "utf8_text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace adsl_detail;

QString textOf(const std::vector<adsl::LabelText>& texts, const char* name)
{
    for (const adsl::LabelText& t : texts)
        if (t.name == QLatin1String(name))
            return t.text;
    return QStringLiteral("<none>");
}

// The expectations below show the protocol caption taken from the first text, the LAN protocol
// caption from the second, and the destination caption built from the third, the mode text in
// parentheses and the fourth.
const PingResourceTexts kTexts{S("Протокол:"), S("包长度："), S("Назначение"), S(")：")};

// Every field holds a distinct value, so an expected text shows which field a label came from.
// Code 1 makes the record a WAN ping. A destination mode of 0 shows the target IP and 1 the domain
// name, as the next test checks.
dv::TQv4730_setinnfo WanPing(int protocol, int destinationMode)
{
    dv::TQv4730_setinnfo s;
    s.function_type = S("PING测试");
    s.ping_type = S("WAN");
    s.ping_type_code = 1;
    s.protocol_type = S("PPPoA");
    s.protocol_type_code = protocol;
    s.IP_dname_mode = S("IP");
    s.IP_dname_mode_code = destinationMode;
    s.wan_target_ip = S("10.0.0.1");
    s.domain_name = S("example.net");
    s.wan_DNS = S("8.8.8.8");
    s.vpi = S("8");
    s.vci = S("35");
    s.ping_packets_len = S("64bytes");
    s.user_name = S("user");
    s.password = S("********");
    s.ip_address_get_mothod = S("DHCP");
    s.wan_local_ip = S("10.0.0.2");
    s.wan_subnet_mask = S("255.255.255.0");
    s.wan_gateway_ip = S("10.0.0.254");
    s.lan_target_ip = S("192.168.1.1");
    s.lan_local_ip = S("192.168.1.2");
    s.lan_subnet_mask = S("255.255.0.0");
    return s;
}

dv::TSata_analysis Stats()
{
    // In order, these are the counts the tests read as txtr_tx_msg, txtr_respond_msg and
    // txtr_no_respond_msg, then the txtr_los_msg_rate text.
    return {S("10"), S("9"), S("1"), S("10%")};
}

TEST(AdslDetailRules, PingPageByTypeAndProtocol)
{
    struct Case {
        int pingType, protocol;
        std::optional<int> page;
    };
    // With ping type 1, protocols 0 and 1 share the PPPoE page, and 5 or -1 give no page. Ping
    // types 0 and 2 both map to the LAN page whatever the protocol is.
    const Case cases[] = {
        {1, 0, kPagePppoe}, {1, 1, kPagePppoe},   {1, 2, kPageBridge},  {1, 3, kPageMer}, {1, 4, kPageIpoa},
        {1, 5, std::nullopt}, {1, -1, std::nullopt}, {0, 1, kPageLan}, {2, 4, kPageLan},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PingPageFor(c.pingType, c.protocol), c.page) << c.pingType << " " << c.protocol;
}

TEST(AdslDetailRules, WanPingFillsItsPageAndDestination)
{
    // Only record_name is set, which is enough to check that the public part reaches the values.
    dv::TPublicInfo info;
    info.record_name = S("rec");
    const PingTexts ip = PingRecordTexts(info, WanPing(1, 0), Stats(), kTexts);
    EXPECT_EQ(textOf(ip.values, "txts_function_type"), S("PING(WAN)"));
    EXPECT_EQ(textOf(ip.values, "txt_Record_Name"), S("rec"));
    EXPECT_EQ(textOf(ip.values, "txts_protocol_type"), S("PPPoA"));
    EXPECT_EQ(textOf(ip.captions, "lbls_protocol_type"), S("Протокол:"));
    EXPECT_EQ(textOf(ip.captions, "lbls_IP_dname_mode_pppoe"), S("Назначение(IP)："));
    EXPECT_EQ(textOf(ip.values, "txts_IP_dname_mode_pppoe"), S("10.0.0.1"));
    EXPECT_EQ(textOf(ip.values, "txts_user_name_pppoe"), S("user"));
    EXPECT_EQ(textOf(ip.values, "txts_password_pppoe"), S("********"));
    EXPECT_EQ(textOf(ip.values, "txtr_los_msg_rate"), S("10%"));

    const PingTexts domain = PingRecordTexts(info, WanPing(1, 1), Stats(), kTexts);
    EXPECT_EQ(textOf(domain.values, "txts_IP_dname_mode_pppoe"), S("example.net"));

    // Each page's own fields, and nothing of the other pages.
    struct Case {
        int protocol;
        const char* destination;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* absent;
    };
    // Each case names the page's destination label, the fields that page must fill, and one label
    // of another page that must be missing.
    const Case cases[] = {
        {2,
         "txts_IP_dname_mode_bridge",
         {{"txts_vpi_bridge", "8"},
          {"txts_ping_packets_len_bridge", "64bytes"},
          {"txts_ip_address_get_mothod", "DHCP"},
          {"txts_wan_subnet_mask_bridge", "255.255.255.0"}},
         "txts_user_name_pppoe"},
        {3, "txts_IP_dname_mode_mer", {{"txts_ping_packets_len_mer", "64bytes"}, {"txts_wan_DNS_mer", "8.8.8.8"}},
         "txts_vpi_ipoa"},
        {4,
         "txts_IP_dname_mode_ipoa",
         {{"txts_vci_ipoa", "35"}, {"txts_wan_gateway_ip_ipoa", "10.0.0.254"}, {"txts_wan_local_ip_ipoa", "10.0.0.2"}},
         "txts_lan_target_ip"},
    };
    for (const Case& c : cases) {
        const PingTexts t = PingRecordTexts(info, WanPing(c.protocol, 0), Stats(), kTexts);
        EXPECT_EQ(textOf(t.values, c.destination), S("10.0.0.1")) << c.protocol;
        for (const auto& [name, value] : c.fields)
            EXPECT_EQ(textOf(t.values, name), S(value)) << name;
        EXPECT_EQ(textOf(t.values, c.absent), S("<none>")) << c.protocol;
        EXPECT_EQ(textOf(t.values, "txtr_tx_msg"), S("10"));
    }

    // An unknown protocol: the protocol row only, no page labels and no results.
    const PingTexts unknown = PingRecordTexts(info, WanPing(5, 0), Stats(), kTexts);
    // Only one caption remains, the protocol caption, and the statistics are dropped along with
    // the page fields.
    EXPECT_EQ(textOf(unknown.values, "txts_protocol_type"), S("PPPoA"));
    EXPECT_EQ(textOf(unknown.values, "txts_vpi_ipoa"), S("<none>"));
    EXPECT_EQ(textOf(unknown.values, "txtr_tx_msg"), S("<none>"));
    EXPECT_EQ(unknown.captions.size(), 1u);
}

TEST(AdslDetailRules, LanPingRelabelsTheProtocolRow)
{
    dv::TQv4730_setinnfo s = WanPing(1, 0);
    // Types 0 and 2 both count as LAN. The protocol row changes caption and shows the packet
    // length, the WAN page fields are missing, and the statistics still appear.
    for (int code : {0, 2}) {
        s.ping_type_code = code;
        const PingTexts t = PingRecordTexts({}, s, Stats(), kTexts);
        EXPECT_EQ(textOf(t.captions, "lbls_protocol_type"), S("包长度："));
        EXPECT_EQ(textOf(t.values, "txts_protocol_type"), S("64bytes"));
        EXPECT_EQ(textOf(t.values, "txts_lan_target_ip"), S("192.168.1.1"));
        EXPECT_EQ(textOf(t.values, "txts_lan_subnet_mask"), S("255.255.0.0"));
        EXPECT_EQ(textOf(t.values, "txts_IP_dname_mode_pppoe"), S("<none>"));
        EXPECT_EQ(textOf(t.values, "txtr_no_respond_msg"), S("1"));
    }
}

TEST(AdslDetailRules, Qv4720RowsJudgeInclusiveLimits)
{
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    struct Case {
        std::int32_t value;
        int icon;
    };
    // The limits are inclusive. 800 and 1024 are within, and one step past either end is outside.
    // Outside values are red and all others navy. Row 0 is the upstream bit rate.
    for (const Case c : {Case{800, kIconWithin}, Case{1024, kIconWithin}, Case{1025, kIconOutside},
                         Case{799, kIconOutside}}) {
        dv::TStr_4720_result r;
        r.up_bit_rates_down = 800;
        r.up_bit_rates_up = 1024;
        r.up_bit_rates = c.value;
        const LimitRow row = Qv4720LimitRows(r)[0];
        EXPECT_EQ(row.limitText, S("800 -- 1024 kbps"));
        EXPECT_EQ(row.valueText, QString::number(c.value) + S(" kbps"));
        EXPECT_EQ(row.icon, c.icon) << c.value;
        EXPECT_EQ(row.valueColour, c.icon == kIconOutside ? red : navy) << c.value;
    }

    struct LevelCase {
        float value;
        int icon;
        const char* text;
    };
    // Levels are shown with one decimal and "dB". Row 5 is the downstream SNR, and 6.0 and 31.0
    // lie on the limits, so they count as within.
    for (const LevelCase c : {LevelCase{5.9f, kIconOutside, "5.9 dB"}, LevelCase{6.0f, kIconWithin, "6.0 dB"},
                              LevelCase{31.0f, kIconWithin, "31.0 dB"}, LevelCase{31.1f, kIconOutside, "31.1 dB"}}) {
        dv::TStr_4720_result r;
        r.down_SNR_down = 6.0f;
        r.down_SNR_up = 31.0f;
        r.down_SNR = c.value;
        const LimitRow row = Qv4720LimitRows(r)[5];
        EXPECT_EQ(row.limitText, S("6.0 -- 31.0 dB"));
        EXPECT_EQ(row.valueText, S(c.text));
        EXPECT_EQ(row.icon, c.icon) << c.value;
    }

    // Check off: "OFF", the off icon, navy whatever the value; power in dBm.
    dv::TStr_4720_result r;
    // A lower limit of 65535, whether integer or float, switches the check off. The row then shows
    // "OFF" with the off icon in navy, even for a value of 999999.
    r.down_max_rates_down = 65535;
    r.down_max_rates = 999999;
    r.up_power_down = 65535.0f;
    r.up_power = -2.5f;
    r.down_power_down = -5.0f;
    r.down_power_up = 20.0f;
    r.down_power = 12.5f;
    const LimitRows rows = Qv4720LimitRows(r);
    EXPECT_EQ(rows[3], (LimitRow{S("OFF"), S("999999 kbps"), kIconOff, navy}));
    EXPECT_EQ(rows[8], (LimitRow{S("OFF"), S("-2.5 dBm"), kIconOff, navy}));
    // The power rows format their range and value in dBm. A value inside its limits gets the
    // within icon.
    EXPECT_EQ(rows[9], (LimitRow{S("-5.0 -- 20.0 dBm"), S("12.5 dBm"), kIconWithin, navy}));
    // All-zero limits of an empty record judge zero values within.
    EXPECT_EQ(rows[6], (LimitRow{S("0.0 -- 0.0 dB"), S("0.0 dB"), kIconWithin, navy}));
}

class AdslDetailWindowTest : public ::testing::Test {
  protected:
    // The windows read these globals when shown, so they are set before each window is built.
    void SetUp() override
    {
        TPublicInfo.Bianh = QStringLiteral("12");
        TPublicInfo.record_name = QStringLiteral("rec");
        TPublicInfo.start_time = QStringLiteral("2024-05-07 10:00:00");
        TPublicInfo.stop_time = QStringLiteral("2024-05-07 10:15:00");
        TPublicInfo.test_duration = QStringLiteral("00:15:00");
    }
    void TearDown() override
    {
        // Each record global and the report routine are cleared so that state from one test never
        // reaches the next. The windows take everything from these globals.
        SetAdslReportRoutine({});
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
        dv::ClearRecord(TQv4730_setinnfo);
        dv::ClearRecord(TLine_BERT);
        dv::ClearRecord(TSata_analysis);
        dv::ClearRecord(TStr_4720_result);
    }
    static QString text(const QWidget& w, const char* name)
    {
        // A missing label is reported by name, but an empty text is returned so the test keeps
        // running.
        const QLabel* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
    static QLabel* label(const QWidget& w, const char* name)
    {
        // Used for palette and icon checks. It gives nullptr when no label has the name.
        return w.findChild<QLabel*>(QString::fromLatin1(name));
    }
};

TEST_F(AdslDetailWindowTest, BertWindowShowsSettingsAndCounts)
{
    TPublicInfo.model_name = QStringLiteral("QV4730");
    TQv4730_setinnfo.function_type = S("ADSL误码测试");
    // In order, these are the total bits, error bits and error rate, as the expectations below
    // read them.
    TLine_BERT = {S("1000000"), S("3"), S("3.0E-006")};
    TDetail_QV4730_LineBERTFrm w;
    w.show();
    // Bianh "12" from SetUp appears in brackets at the end of the title.
    EXPECT_EQ(w.windowTitle(), S("QV4730 ADSL误码Детали записи [12]"));
    EXPECT_EQ(text(w, "txtTest_start_time"), S("2024-05-07 10:00:00"));
    EXPECT_EQ(text(w, "txtTest_stop_time"), S("2024-05-07 10:15:00"));
    EXPECT_EQ(text(w, "txtr_test_seconds"), S("00:15:00"));
    EXPECT_EQ(text(w, "txt_Record_Name"), S("rec"));
    EXPECT_EQ(text(w, "txts_function_type"), S("ADSL误码测试"));
    EXPECT_EQ(text(w, "txtr_total_bits"), S("1000000"));
    EXPECT_EQ(text(w, "txtr_error_bits"), S("3"));
    EXPECT_EQ(text(w, "txtr_error_bits_rate"), S("3.0E-006"));
    EXPECT_EQ(text(w, "lblr_error_bits"), S("误码比特数："));
    EXPECT_EQ(w.frame.btnreport->text(), S("报表(&R)"));
    EXPECT_TRUE(w.frame.btnprint->isVisible());

    // ClearTexts empties the values, not the captions.
    w.ClearTexts();
    EXPECT_TRUE(text(w, "txtr_total_bits").isEmpty());
    EXPECT_EQ(text(w, "lblr_total_bits"), S("总比特数："));
}

TEST_F(AdslDetailWindowTest, PingWindowPicksItsPage)
{
    TPublicInfo.model_name = QStringLiteral("QV4730");
    TSata_analysis = Stats();
    struct Case {
        int pingType, protocol, page;
        const char* filled;
    };
    // The notebook pages are 0 PPPoE, 1 bridge, 2 MER, 3 IPoA and 4 LAN. Each case checks the page
    // shown and that one of its fields has text.
    const Case cases[] = {
        {1, 1, 0, "txts_password_pppoe"}, {1, 2, 1, "txts_wan_local_ip_bridge"}, {1, 3, 2, "txts_wan_DNS_mer"},
        {1, 4, 3, "txts_wan_gateway_ip_ipoa"}, {0, 1, 4, "txts_lan_local_ip"},    {2, 0, 4, "txts_lan_target_ip"},
    };
    for (const Case& c : cases) {
        TQv4730_setinnfo = WanPing(c.protocol, 0);
        TQv4730_setinnfo.ping_type_code = c.pingType;
        TDetail_QV4730_PINGFrm w;
        w.show();
        EXPECT_EQ(w.Notebook1->currentIndex(), c.page) << c.pingType << " " << c.protocol;
        EXPECT_FALSE(text(w, c.filled).isEmpty()) << c.filled;
        // The statistics appear on every page.
        EXPECT_EQ(text(w, "txtr_respond_msg"), S("9"));
    }

    TQv4730_setinnfo = WanPing(1, 0);
    TDetail_QV4730_PINGFrm wan;
    wan.show();
    EXPECT_EQ(wan.windowTitle(), S("QV4730 PING测试Детали записи [12]"));
    EXPECT_EQ(text(wan, "lbls_protocol_type"), S("Протокол:"));
    EXPECT_EQ(text(wan, "lbls_IP_dname_mode_pppoe"), S("Назначение(IP)："));
    EXPECT_EQ(text(wan, "txts_IP_dname_mode_pppoe"), S("10.0.0.1"));
    EXPECT_EQ(text(wan, "txts_password_pppoe"), S("********"));
    EXPECT_EQ(text(wan, "txts_function_type"), S("PING(WAN)"));

    // Protocol code 5 keeps the design page, its labels and the results empty.
    TQv4730_setinnfo = WanPing(5, 0);
    TDetail_QV4730_PINGFrm unknown;
    unknown.show();
    EXPECT_EQ(unknown.Notebook1->currentIndex(), 3);
    EXPECT_TRUE(text(unknown, "txts_vpi_ipoa").isEmpty());
    EXPECT_EQ(text(unknown, "lbls_IP_dname_mode_ipoa"), S("目的"));
    EXPECT_TRUE(text(unknown, "txtr_tx_msg").isEmpty());

    // LAN: the protocol row shows the packet length.
    TQv4730_setinnfo = WanPing(1, 0);
    TQv4730_setinnfo.ping_type_code = 0;
    TDetail_QV4730_PINGFrm lan;
    lan.show();
    EXPECT_EQ(text(lan, "lbls_protocol_type"), S("包长度："));
    EXPECT_EQ(text(lan, "txts_protocol_type"), S("64bytes"));
}

TEST_F(AdslDetailWindowTest, Qv4720WindowShowsLimitsVerdictsAndColours)
{
    TPublicInfo.model_name = QStringLiteral("QV4720");
    TStr_4720_result.function_type = S("线路参数测试");
    TStr_4720_result.adsl_stand = S("ADSL2+");
    // An empty protocol text with code 5 must leave the protocol label empty rather than fail.
    TStr_4720_result.protocol_type = QString(); // protocol code 5
    TStr_4720_result.protocol_type_code = 5;
    TStr_4720_result.up_bit_rates_down = 800;
    TStr_4720_result.up_bit_rates_up = 1024;
    // This is one above the inclusive upper limit, so the label is red with the outside icon.
    TStr_4720_result.up_bit_rates = 1025;
    // A lower limit of 65535 turns the downstream rate check off, so "OFF" with the off icon in
    // navy is expected.
    TStr_4720_result.down_bit_rates_down = 65535;
    TStr_4720_result.down_bit_rates = 5;
    TStr_4720_result.up_SNR_down = 6.0f;
    TStr_4720_result.up_SNR_up = 31.0f;
    // The value equals the lower limit and so counts as within, and the icon label must hold a
    // pixmap.
    TStr_4720_result.up_SNR = 6.0f;
    TDetail_QV4720_LineparmFrm w;
    w.show();
    EXPECT_EQ(w.windowTitle(), S("QV4720 Параметры линииДетали записи [12]"));
    EXPECT_EQ(text(w, "lbl_Record_Name_txt"), S("rec"));
    EXPECT_EQ(text(w, "lbl_function_type_txt"), S("线路参数测试"));
    EXPECT_EQ(text(w, "lbl_adsl_stand_txt"), S("ADSL2+"));
    EXPECT_TRUE(text(w, "lbl_protocol_type_txt").isEmpty());
    EXPECT_EQ(text(w, "lbl_up_bitrates_txt"), S("800 -- 1024 kbps"));
    EXPECT_EQ(text(w, "lbl_up_rate"), S("1025 kbps"));
    EXPECT_EQ(label(w, "lbl_up_rate")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(TDetail_QV4720_LineparmFrm::iconOf(label(w, "img_up_rate")), kIconOutside);
    EXPECT_EQ(text(w, "lbl_down_bitrates_txt"), S("OFF"));
    EXPECT_EQ(TDetail_QV4720_LineparmFrm::iconOf(label(w, "img_down_rate")), kIconOff);
    EXPECT_EQ(label(w, "lbl_down_rate")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(text(w, "lbl_up_snr_txt"), S("6.0 -- 31.0 dB"));
    EXPECT_EQ(text(w, "lbl_up_snr"), S("6.0 dB"));
    EXPECT_EQ(TDetail_QV4720_LineparmFrm::iconOf(label(w, "img_up_snr")), kIconWithin);
    EXPECT_FALSE(label(w, "img_up_snr")->pixmap().isNull());
    EXPECT_EQ(text(w, "Label2"), S("告警门限："));
    EXPECT_EQ(text(w, "lbl_result_snr"), S("噪声容限"));
    // This window hides the print button but keeps the exit button, unlike the BERT window.
    EXPECT_FALSE(w.frame.btnprint->isVisible());
    EXPECT_TRUE(w.frame.btnExit->isVisible());
}

TEST_F(AdslDetailWindowTest, EscapeBackAndReportButtons)
{
    TPublicInfo.model_name = QStringLiteral("QV4730");
    // Sets the machine type for the windows built in this test.
    TPublicInfo.machine_type = 16;

    // No routine filled in: the Report button is off.
    {
        // No report routine is set, so the Report button is disabled.
        TDetail_QV4730_LineBERTFrm w;
        w.show();
        EXPECT_FALSE(w.frame.btnreport->isEnabled());
    }

    int reports = 0;
    // Counts calls so the test can show each window's Report button reaching the routine exactly
    // once.
    SetAdslReportRoutine([&] { ++reports; });
    auto check = [&](QDialog& w, const adsl_detail::FrameControls& frame) {
        w.show();
        ASSERT_TRUE(frame.btnreport->isEnabled());
        frame.btnreport->click();
        frame.btnprint->click(); // does nothing
        EXPECT_TRUE(w.isVisible());
        // The Escape key press carries the ESC character as its text and is sent straight to the
        // dialog, which must hide.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        QCoreApplication::sendEvent(&w, &esc);
        EXPECT_FALSE(w.isVisible());
        w.show();
        // After Escape the window is shown again so that the Exit button gets its own check.
        frame.btnExit->click();
        EXPECT_FALSE(w.isVisible());
    };
    TDetail_QV4730_LineBERTFrm bert;
    check(bert, bert.frame);
    TDetail_QV4730_PINGFrm ping;
    check(ping, ping.frame);
    TDetail_QV4720_LineparmFrm lineparm;
    check(lineparm, lineparm.frame);
    // Three windows, one Report click each.
    EXPECT_EQ(reports, 3);
}

TEST_F(AdslDetailWindowTest, TheProgramOpensThemForAdslRecords)
{
    // The registry is looked up by class name. The test only checks that each of the three windows
    // is registered.
    const TDetailWindowRegistry registry = ProgramDetailWindows();
    for (const char* name : {"TDetail_QV4730_LineBERTFrm", "TDetail_QV4730_PINGFrm", "TDetail_QV4720_LineparmFrm"})
        EXPECT_TRUE(registry.has(QString::fromLatin1(name))) << name;
}

} // namespace
