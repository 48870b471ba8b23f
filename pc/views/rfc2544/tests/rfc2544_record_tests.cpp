// The RFC 2544 record and the detail window's rules, headless.
#include "rfc2544_fixture.h"
#include "rfc2544_record.h"
#include "utf8_text.h"

#include <QStringList>

#include <map>

#include <gtest/gtest.h>

namespace {

using namespace rfc2544;
using namespace rfc2544_fixture;

// The texts by label name; a label named twice keeps the last.
std::map<QString, LabelText> byName(const std::vector<LabelText>& texts)
{
    std::map<QString, LabelText> m;
    for (const LabelText& t : texts)
        m[t.name] = t;
    return m;
}

// Record information for the settings texts; the record name and total time are checked against
// these values.
dv::TPublicInfo info()
{
    dv::TPublicInfo i;
    i.record_name = QStringLiteral("Office uplink");
    i.start_time = QStringLiteral("2026-03-01 10:00:00");
    i.stop_time = QStringLiteral("2026-03-01 10:05:00");
    i.test_duration = QStringLiteral("00:05:00");
    return i;
}

TEST(Rfc2544Record, FieldsAreReadAtTheirRecordOffsets)
{
    Image img;
    // Offset 144 gets -4, which must read back as a signed value.
    img.i32(kThroughputOn, 1).i32(kLayer, 1).i32(144, -4).i32(kTputFrameRate, 148809).u8(kTputRateMode, 1);
    // Threshold row 7, column 2 sits at 172 + (7 × 3 + 2) × 4. The 4-byte zero at 288 also covers
    // 289, so the step byte is written after it.
    img.f32(kTputMaxDataRate, 1e8f).i32(172 + 23 * 4, 1488095).i32(kLossStep - 1, 0).u8(kLossStep, 10);
    img.i32(kTputUp + 7 * 4, 8127).i32(kTputUpCount, 8).i32(kTputDownCount, 2);
    // Size 1 starts 200 bytes in (100 steps × 2) and step 1 is 2 bytes further. The low byte comes
    // first, so 0x34 then 0x12 reads as 0x1234.
    img.u8(kLossUp + 200 + 2, 0x34).u8(kLossUp + 200 + 3, 0x12);  // size 2, step 1
    // 7 × 200 + 99 × 2 = 1598: the down table's last size and last step.
    img.u8(2328 + 1598, 0x01);                                    // down, last size, last step (low byte)
    // Size index 1 starts 24 bytes in; its average is at +16, and a 1 at +20 sets the high word,
    // giving 1234 + 2^32.
    img.i32(kLatency + 24 + 16, 1234).i32(kLatency + 24 + 20, 1); // size 2 average, high word set
    // 4164 + 28 is back-to-back down index 7.
    img.i32(kLatencyCount, 3).i32(4164 + 28, 77).i32(kB2bUpCount, 5).i32(kB2bDownCount, 6);
    const Record r = ReadRecord(img.stored);
    EXPECT_EQ(r.iThroughputOn, 1);
    EXPECT_EQ(r.iLayerType, 1);
    EXPECT_EQ(r.iSizeOffset, -4);
    EXPECT_EQ(r.iTputFrameRate, 148809);
    EXPECT_EQ(r.bTputRateMode, 1);
    EXPECT_EQ(r.fTputMaxDataRate, 1e8f);
    EXPECT_EQ(r.TputThreshold[7][2], 1488095);
    EXPECT_EQ(r.bLossStep, 10);
    EXPECT_EQ(r.TputUp[7], 8127);
    EXPECT_EQ(r.TputUpCount, 8);
    EXPECT_EQ(r.TputDownCount, 2);
    EXPECT_EQ(r.LossUp[1][1], 0x1234);
    EXPECT_EQ(r.LossDown[7][99], 1);
    EXPECT_EQ(r.Latency[1].average, 1234 + (std::int64_t(1) << 32));
    EXPECT_EQ(r.LatencyCount, 3);
    EXPECT_EQ(r.B2bDown[7], 77);
    EXPECT_EQ(r.B2bUpCount, 5);
    EXPECT_EQ(r.B2bDownCount, 6); // the image's last four bytes
}

// Layer 0 reads an IPv4 address from the first four bytes and ignores the rest. Layer 1 reads a
// MAC with the bytes reversed. Layer 2, or test mode 1, gives an empty text.
TEST(Rfc2544Record, DestinationAddressByLayerAndTestMode)
{
    struct Case {
        int layer, testMode;
        std::initializer_list<std::uint8_t> bytes;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, {192, 168, 1, 10, 0xEE, 0xEE, 0xEE, 0xEE}, "192.168.1.10"},
        {1, 0, {0x55, 0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x00}, "00-11-22-33-44-55"},
        {1, 0, {0x0F, 0xA0, 0xFF, 0xEE, 0xDD, 0xCC, 0x00, 0x00}, "CC-DD-EE-FF-A0-0F"},
        {2, 0, {192, 168, 1, 10}, ""},
        {0, 1, {192, 168, 1, 10}, ""},
        {1, 1, {0x55, 0x44, 0x33, 0x22, 0x11, 0x00}, ""},
    };
    for (const Case& c : cases) {
        Image img;
        img.i32(kLayer, c.layer).i32(kTestMode, c.testMode).bytes(kDestAddr, c.bytes);
        EXPECT_EQ(DestinationAddress(ReadRecord(img.stored)), S(c.expected)) << c.layer << "/" << c.testMode;
    }
}

// Throughput's page needs both its on flag and rate mode 1. A layer value with no test on shows no
// page at all.
TEST(Rfc2544Record, PageVisibility)
{
    struct Case {
        int tput, rateMode, loss, latency, b2b, layer;
        Pages expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, {false, false, false, false, false, false}},
        {1, 1, 0, 0, 0, 0, {true, false, false, false, true, false}},
        {0, 1, 1, 1, 1, 2, {false, true, true, true, false, true}},
        {0, 0, 0, 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        Image img;
        img.i32(kThroughputOn, c.tput).u8(kTputRateMode, std::uint8_t(c.rateMode)).i32(kLossOn, c.loss);
        img.i32(kLatencyOn, c.latency).i32(kB2bOn, c.b2b).i32(kLayer, c.layer);
        EXPECT_EQ(PageVisibility(ReadRecord(img.stored)), c.expected) << c.tput << c.rateMode << c.loss;
    }
}

// Rate mode 0 shows the frame rate in fps: 999999 is shown plainly, while 1000000 switches to
// exponent form. Length 0xFFFF gives the full-range text. Rate mode 1 shows the maximum data rate
// in Mbps with three decimals.
TEST(Rfc2544Settings, ThroughputPaneTexts)
{
    struct Case {
        int rateMode, frameRate;
        float maxRate;
        int length;
        const char* value;
        const char* lengthText;
    };
    const Case cases[] = {
        {0, 999999, 0, 1518, "999999 fps", "1518 字节"},
        {0, 1000000, 0, 0xFFFF, "1.0E+006 fps", "Полный диапазон"},
        {1, 0, 100000000.0f, 64, "100.000 Mbps", "64 字节"},
    };
    for (const Case& c : cases) {
        Image img;
        img.i32(kThroughputOn, 1)
            .u8(kTputRateMode, std::uint8_t(c.rateMode))
            .i32(kTputFrameRate, c.frameRate);
        img.f32(kTputMaxDataRate, c.maxRate).i32(kTputFrameLength, c.length).i32(kTputDuration, 60);
        img.i32(kLayer, 1);
        const auto t = byName(SettingsTexts(ReadRecord(img.stored), info(), QStringLiteral("RFC2544")));
        EXPECT_EQ(t.at("lbl_MaxDataRate1").text, S(c.value));
        EXPECT_EQ(t.at("lbl_FrameLength1").text, S(c.lengthText));
        EXPECT_EQ(t.at("lbl_Duration1").text, QStringLiteral("60 s"));
        EXPECT_EQ(t.at("lbl_Layer1").text, S("MAC层"));
        EXPECT_EQ(t.at("lbl_FunctionType1").text, S("RFC2544-吞吐量"));
        EXPECT_EQ(t.at("lbl_RecordName1").text, QStringLiteral("Office uplink"));
        EXPECT_EQ(t.at("lbl_TotalTime1").text, QStringLiteral("00:05:00"));
        // Rate mode 0 moves the frame-rate caption onto the rate's own caption.
        EXPECT_EQ(t.count("lbl_fMaxDataRate") == 1, c.rateMode == 0);
        if (c.rateMode == 0)
            EXPECT_EQ(t.at("lbl_fMaxDataRate").text, S("帧速率："));
        // The address (all zero MAC here) shows in the single-rate pair.
        EXPECT_EQ(t.at("lbl_SingleRate1").text, QStringLiteral("00-00-00-00-00-00"));
        EXPECT_EQ(t.at("lbl_wSingleRate1").text, S("目的地址： "));
        EXPECT_EQ(t.at("lbl_wSingleRate1").visible, true);
    }
}

// With only latency on, only pane 3's texts exist. Layer 0 gives the IP-layer text, and a zero
// frame length is still shown with its unit. A record with no test on yields no texts at all.
TEST(Rfc2544Settings, OnlyPanesOfTestsThatRanAreFilled)
{
    Image img;
    img.i32(kLatencyOn, 1).i32(kLayer, 0).i32(kLatIterations, 20).i32(kLatStreamUtil, 50);
    const auto t = byName(SettingsTexts(ReadRecord(img.stored), info(), QStringLiteral("RFC2544")));
    EXPECT_EQ(t.count("lbl_FunctionType1"), 0u);
    EXPECT_EQ(t.count("lbl_FunctionType2"), 0u);
    EXPECT_EQ(t.count("lbl_FunctionType4"), 0u);
    EXPECT_EQ(t.at("lbl_FunctionType3").text, S("RFC2544-时延"));
    EXPECT_EQ(t.at("lbl_Layer3").text, S("IP 层"));
    EXPECT_EQ(t.at("lbl_Iterations3").text, QStringLiteral("20"));
    EXPECT_EQ(t.at("lbl_FrameLength3").text, S("0 字节"));
    Image none;
    EXPECT_TRUE(SettingsTexts(ReadRecord(none.stored), info(), QString()).empty());
}

// Without throughput, the pair shows the stream utilisation, and the latency address label exists
// only for layer 0. With throughput on, layer 0 puts the address in the pair, and layer 2 hides
// both labels.
TEST(Rfc2544Settings, LatencyShowsStreamUtilisationOnlyWithoutThroughput)
{
    for (int tput : {0, 1}) {
        for (int layer : {0, 2}) {
            Image img;
            img.i32(kThroughputOn, tput).i32(kLatencyOn, 1).i32(kLatStreamUtil, 75).i32(kLayer, layer);
            img.bytes(kDestAddr, {10, 0, 0, 1});
            const auto t = byName(SettingsTexts(ReadRecord(img.stored), info(), QString()));
            const std::string where = "tput " + std::to_string(tput) + " layer " + std::to_string(layer);
            if (tput == 0) {
                EXPECT_EQ(t.at("lbl_StreamUtil3").text, QStringLiteral("75 %")) << where;
                EXPECT_EQ(t.count("lbl_DestAddr3") == 1, layer == 0) << where;
            } else if (layer == 0) {
                EXPECT_EQ(t.at("lbl_StreamUtil3").text, QStringLiteral("10.0.0.1")) << where;
                EXPECT_EQ(t.at("lbl_iStreamUtil").text, S("目的地址： ")) << where;
            } else {
                EXPECT_EQ(t.at("lbl_StreamUtil3").visible, false) << where;
                EXPECT_EQ(t.at("lbl_iStreamUtil").visible, false) << where;
            }
        }
    }
}

TEST(Rfc2544Settings, FrameLossAndBackToBackPanes)
{
    Image img;
    img.i32(kLossOn, 1).u8(kLossRateMode, 0).i32(kLossFrameRate, 14880).i32(kLossDuration, 2);
    // The back-to-back maximum rate is an integer field, so 1000000000 appears as 1000.000 Mbps.
    img.i32(kB2bOn, 1).i32(kB2bMaxRate, 1000000000).i32(kB2bIterations, 50).i32(kB2bBurstTime, 2);
    img.i32(kB2bFrameLength, 0xFFFF).i32(kLayer, 1).bytes(kDestAddr, {0x55, 0x44, 0x33, 0x22, 0x11, 0x00});
    auto t = byName(SettingsTexts(ReadRecord(img.stored), info(), QStringLiteral("RFC2544")));
    EXPECT_EQ(t.at("lbl_MaxDataRate2").text, QStringLiteral("14880 fps"));
    EXPECT_EQ(t.at("Label15").text, S("帧速率："));
    EXPECT_EQ(t.at("lbl_Step2").text, QStringLiteral("00-11-22-33-44-55"));
    EXPECT_EQ(t.at("lbl_iStep2").text, S("目的地址： "));
    EXPECT_EQ(t.at("lbl_FunctionType2").text, S("RFC2544-丢帧率"));
    EXPECT_EQ(t.at("lbl_MaxFrameRate4").text, QStringLiteral("1000.000 Mbps"));
    EXPECT_EQ(t.at("lbl_Iterations4").text, QStringLiteral("50"));
    EXPECT_EQ(t.at("lbl_iDuration4").text, QStringLiteral("2 s"));
    EXPECT_EQ(t.at("lbl_FrameLength4").text, S("Полный диапазон"));
    EXPECT_EQ(t.at("lbl_FunctionType4").text, S("RFC2544-背靠背"));
    EXPECT_EQ(t.at("lbl_DestAddr4").text, QStringLiteral("00-11-22-33-44-55"));
    EXPECT_EQ(t.at("lbl_iDestAddr4").visible, true);

    // Rate mode 1 puts the step into lbl_Step2, and 1.5e6 appears as 1.500 Mbps. Test mode 1
    // removes the address labels from both panes.
    img.u8(kLossRateMode, 1).u8(kLossStep, 10).f32(kLossMaxDataRate, 1.5e6f).i32(kTestMode, 1);
    t = byName(SettingsTexts(ReadRecord(img.stored), info(), QString()));
    EXPECT_EQ(t.at("lbl_MaxDataRate2").text, QStringLiteral("1.500 Mbps"));
    EXPECT_EQ(t.at("lbl_Step2").text, QStringLiteral("10"));
    EXPECT_EQ(t.count("Label15"), 0u);
    EXPECT_EQ(t.count("lbl_DestAddr2"), 0u);
    EXPECT_EQ(t.count("lbl_DestAddr4"), 0u);
}

TEST(Rfc2544Record, HintText)
{
    // Each coordinate has one decimal, joined by "\n\r": 1518.25 becomes 1518.3 and 0.04 becomes
    // 0.0.
    EXPECT_EQ(PointHint(64, 148809), QStringLiteral("X:64.0\n\rY:148809.0"));
    EXPECT_EQ(PointHint(1518.25, 0.04), QStringLiteral("X:1518.3\n\rY:0.0"));
}

TEST(Rfc2544Record, PicturesOnlyForTestsThatRanWithMoreThanOneResult)
{
    const auto names = [](const std::vector<Picture>& pictures) {
        QStringList l;
        for (const Picture& p : pictures)
            l << p.fileName;
        return l.join(u' ');
    };
    std::array<bool, kSizeCount> lossPages{};
    lossPages[0] = lossPages[7] = true;
    Image img;
    // Each test that ran with more than one result in either direction gets a picture. Throughput
    // gives Pic000, the visible loss pages 0 and 7 give Pic001 and Pic008, latency gives Pic009
    // and back-to-back gives Pic010.
    img.i32(kThroughputOn, 1).i32(kTputDownCount, 2).i32(kLossOn, 1).i32(kLossUpCount, 2);
    img.i32(kLatencyOn, 1).i32(kLatencyCount, 2).i32(kB2bOn, 1).i32(kB2bUpCount, 1).i32(kB2bDownCount, 3);
    EXPECT_EQ(names(ReportPictures(ReadRecord(img.stored), lossPages)),
              QStringLiteral("Pic000.bmp Pic001.bmp Pic008.bmp Pic009.bmp Pic010.bmp"));
    // With every count at 1 and loss off, no picture is written.
    img.i32(kTputDownCount, 1).i32(kLatencyCount, 1).i32(kB2bDownCount, 1).i32(kLossOn, 0);
    EXPECT_EQ(names(ReportPictures(ReadRecord(img.stored), lossPages)), QString());
    // Eight throughput results give no picture while throughput is off.
    img.i32(kTputUpCount, 8).i32(kThroughputOn, 0);
    EXPECT_EQ(names(ReportPictures(ReadRecord(img.stored), lossPages)), QString());
}

} // namespace
