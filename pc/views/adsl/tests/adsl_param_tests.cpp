// The ADSL window's rules without a window: verdicts, texts, counters by
// path, the QV4740A image, report texts and file names.
#include "adsl_fixture.h"
#include "adsl_param.h"
#include "u_chart_oper.h"
#include "utf8_text.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

using namespace adsl;
using namespace adsl_fixture;

namespace {

// Lets the test check a NaN measurement against both a checked and an unchecked window.
const float kNan = std::numeric_limits<float>::quiet_NaN();

// Any nonzero flag turns the check on, so flag 7 behaves like flag 1. Both bounds are inclusive:
// 6.0 and 30.0 are inside and 30.1 is outside. NaN fails a checked window, and flag 0 gives
// unchecked whatever the value.
TEST(AdslVerdicts, InsideOutsideAndUnchecked)
{
    struct Case {
        std::uint8_t flag;
        float value, min, max;
        Verdict expected;
    } const floats[] = {
        {1, 5.5f, 6.0f, 30.0f, kOutside},   {0, 5.5f, 6.0f, 30.0f, kUnchecked},
        {1, 6.0f, 6.0f, 30.0f, kInside},    {1, 30.0f, 6.0f, 30.0f, kInside},
        {1, 30.1f, 6.0f, 30.0f, kOutside},  {1, kNan, 6.0f, 30.0f, kOutside},
        {0, kNan, 6.0f, 30.0f, kUnchecked}, {7, 10.0f, 6.0f, 30.0f, kInside},
    };
    // Streaming the value and the flag names the row that failed.
    for (const Case& c : floats)
        EXPECT_EQ(CheckFloat(c.flag, c.value, c.min, c.max), c.expected)
            << c.value << " flag " << int(c.flag);
    // Integer checks are inclusive too: 800 and 1000 pass, 799 and 1001 fail, and with flag 0 even
    // 1001 is only unchecked.
    EXPECT_EQ(CheckInt(1, 800, 800, 1000), kInside);
    EXPECT_EQ(CheckInt(1, 1000, 800, 1000), kInside);
    EXPECT_EQ(CheckInt(1, 799, 800, 1000), kOutside);
    EXPECT_EQ(CheckInt(1, 1001, 800, 1000), kOutside);
    EXPECT_EQ(CheckInt(0, 1001, 800, 1000), kUnchecked);
}

// Slots in ranges, values and verdicts run SNR, power, attenuation, rate and maximum rate, each up
// then down, so index 3 is power down and index 9 is maximum rate down.
TEST(AdslQv4740, ThresholdTextsValuesAndVerdictsInTheirOrder)
{
    dv::TStr_4740_result r = Qv4740Record();
    r.pwr_down_check = 1;
    r.pwr_down_min = -2.5f;
    // With one decimal, 12.25 is expected as 12.3, and the negative minimum keeps its sign.
    r.pwr_down_max = 12.25f;
    r.pwr_down = 13.0f;
    r.attn_up_check = 1;
    r.attn_up_min = 0;
    r.attn_up_max = 60;
    // 20.04 shows as 20.0, and it is inside the 0 to 60 window.
    r.attn_up = 20.04f;
    r.max_down_check = 1;
    r.maxrate_down_min = 8000;
    r.maxrate_down_max = 24000;
    // One below the 8000 minimum, so maximum rate down is outside.
    r.max_down = 7999;
    // 87.25 shows as 87.3%, and capacity down, left unset, shows 0.0%.
    r.capacity_up = 87.25f;
    const ParamView v = FromQV4740(r);
    ASSERT_TRUE(v.connected);
    EXPECT_EQ(v.ranges[0], S("6.0 - 30.0 dB"));
    // SNR down has no check flag set in the record, so its range reads OFF.
    EXPECT_EQ(v.ranges[1], S("OFF"));
    EXPECT_EQ(v.ranges[3], S("-2.5 - 12.3 dBm"));
    EXPECT_EQ(v.ranges[4], S("0.0 - 60.0 dB"));
    EXPECT_EQ(v.ranges[6], S("800 - 1000 kbps"));
    EXPECT_EQ(v.ranges[9], S("8000 - 24000 kbps"));
    EXPECT_EQ(v.values[0], S("5.5 dB"));
    EXPECT_EQ(v.values[3], S("13.0 dBm"));
    EXPECT_EQ(v.values[4], S("20.0 dB"));
    EXPECT_EQ(v.values[6], S("800 kbps"));
    EXPECT_EQ(v.values[9], S("7999 kbps"));
    EXPECT_EQ(v.capacity[0], S("87.3%"));
    EXPECT_EQ(v.capacity[1], S("0.0%"));
    // SNR, power, attenuation, rate, maximum rate; up before down.
    const std::array<Verdict, kCheckCount> expected{kOutside,   kUnchecked, kUnchecked, kOutside,   kInside,
                                                    kUnchecked, kInside,    kUnchecked, kUnchecked, kOutside};
    EXPECT_EQ(v.verdicts, expected);
    // Writes the verdicts back into the record's *_verdict bytes.
    StoreVerdicts(v, r);
    const std::array<std::uint8_t, kCheckCount> bytes{
        r.snr_up_verdict,    r.snr_down_verdict, r.pwr_up_verdict,    r.pwr_down_verdict, r.attn_up_verdict,
        r.attn_down_verdict, r.rate_up_verdict,  r.rate_down_verdict, r.max_up_verdict,   r.max_down_verdict};
    // Set beside the verdicts, the bytes give the encoding: inside 0, outside 1, unchecked 2.
    EXPECT_EQ(bytes, (std::array<std::uint8_t, kCheckCount>{1, 2, 2, 1, 0, 2, 0, 2, 2, 1}));
    // Alarm counts are the record's error texts, passed through unchanged.
    EXPECT_EQ(v.alarmCounts[0], S("snr_up_err"));
    EXPECT_EQ(v.alarmCounts[3], S("pwr_down_err"));
    EXPECT_EQ(v.alarmCounts[9], S("max_down_err"));
    EXPECT_EQ(v.mode, S("ADSL2"));
    EXPECT_EQ(v.status, S("OK"));
    EXPECT_EQ(v.standard, S("G.DMT"));
}

// test_channels 0 selects the interleaved counter texts and 1 the fast ones. LOS and SEF have no
// path variant, so both paths show the same texts for them.
TEST(AdslQv4740, CountersComeFromTheTestedPath)
{
    // A name-to-text map makes the comparison ignore order and catch any missing or extra label.
    const auto counters = [](int channels) {
        dv::TStr_4740_result r = Qv4740Record();
        r.test_channels = channels;
        std::map<QString, QString> out;
        for (const LabelText& t : FromQV4740(r).counters)
            out[t.name] = t.text;
        return out;
    };
    // OCD has only local texts, so no lbl_OCD_down entry appears.
    const std::map<QString, QString> interleaved{
        {"lbl_los_up", "los_local"},      {"lbl_los_down", "los_remote"},
        {"lbl_SEF_up", "sef_local"},      {"lbl_SEF_down", "sef_remote"},
        {"lbl_CRC_up", "crc_intl_local"}, {"lbl_CRC_down", "crc_intl_remote"},
        {"lbl_HEC_up", "hec_intl_local"}, {"lbl_HEC_down", "hec_intl_remote"},
        {"lbl_RS_up", "fec_intl_local"},  {"lbl_RS_down", "fec_intl_remote"},
        {"lbl_NCD_up", "ncd_intl_local"}, {"lbl_NCD_down", "ncd_intl_remote"},
        {"lbl_OCD_up", "ocd_intl_local"},
    };
    EXPECT_EQ(counters(0), interleaved);
    const std::map<QString, QString> fast{
        {"lbl_los_up", "los_local"},      {"lbl_los_down", "los_remote"},
        {"lbl_SEF_up", "sef_local"},      {"lbl_SEF_down", "sef_remote"},
        {"lbl_CRC_up", "crc_fast_local"}, {"lbl_CRC_down", "crc_fast_remote"},
        {"lbl_HEC_up", "hec_fast_local"}, {"lbl_HEC_down", "hec_fast_remote"},
        {"lbl_RS_up", "fec_fast_local"},  {"lbl_RS_down", "fec_fast_remote"},
        {"lbl_NCD_up", "ncd_fast_local"}, {"lbl_NCD_down", "ncd_fast_remote"},
        {"lbl_OCD_up", "ocd_fast_local"},
    };
    EXPECT_EQ(counters(1), fast);
    // Left at its default, test_channels gives the interleaved path's name.
    EXPECT_EQ(FromQV4740(Qv4740Record()).channels, S("Внутренняя"));
    dv::TStr_4740_result r = Qv4740Record();
    r.test_channels = 1;
    EXPECT_EQ(FromQV4740(r).channels, S("FAST"));
}

TEST(AdslQv4740, AnUntrainedLineShowsDashesAndNoValues)
{
    dv::TStr_4740_result r = Qv4740Record();
    r.line_link_state = 0;
    // With result_stand_int 1 the tone range would be 512, yet with link state 0 toneMaximum stays
    // 255.
    r.result_stand_int = 1;
    const ParamView v = FromQV4740(r);
    EXPECT_FALSE(v.connected);
    EXPECT_EQ(v.mode, S("--"));
    EXPECT_EQ(v.channels, S("--"));
    EXPECT_EQ(v.status, S("OK")) << "the loader's status text";
    EXPECT_EQ(v.ranges[0], S("6.0 - 30.0 dB")) << "the settings show all the same";
    EXPECT_TRUE(v.values[0].isEmpty());
    EXPECT_TRUE(v.counters.empty());
    EXPECT_EQ(v.toneMaximum, 255) << "512 tones, but not connected";
    EXPECT_EQ(v.wide, 1);
    // A connected record gives 511 even though it carries only 256 tones.
    EXPECT_EQ(FromQV4740(Qv4740Record()).toneMaximum, 511) << "connected, 256 tones";
}

// Collecting the texts into a map means any missing or extra label fails the comparison.
TEST(AdslTexts, ZeroTexts)
{
    std::map<QString, QString> zero;
    for (const LabelText& t : ZeroTexts())
        zero[t.name] = t.text;
    const std::map<QString, QString> expected{
        {"lbl_snr_up", "0 dB"},         {"lbl_snr_down", "0 dB"},    {"lbl_atten_up", "0 dB"},
        {"lbl_atten_down", "0 dB"},     {"lbl_pwr_up", "0 dBm"},     {"lbl_pwr_down", "0 dBm"},
        {"lbl_rate_up", "0 kbps"},      {"lbl_rate_down", "0 kbps"}, {"lbl_maxrate_up", "0 kbps"},
        {"lbl_maxrate_down", "0 kbps"}, {"lbl_capacity_up", "0%"},   {"lbl_capacity_down", "0%"},
    };
    EXPECT_EQ(zero, expected);
}

// A connected QV4740A image with a threshold of each kind.
Image Qv4740AImage()
{
    // Standard 3 and line mode 1 read back as G.DMT and ADSL2+, and channel 0 reads as the
    // interleaved name.
    Image img;
    img.u8(kStandard, 3).u8(kLineMode, 1).u8(kLinkState, 1).u8(kChannel, 0);
    // SNR up of 5.5 is below the 6.0 minimum, so that check is outside.
    img.u8(kSnrUpCheck, 1).f32(kSnrUpCheck + 1, 6.0f).f32(kSnrUpCheck + 5, 30.0f).f32(kSnrUp, 5.5f);
    // Power down of 19.5 lies inside -1.0 to 20.0.
    img.u8(kPwrDownCheck, 1).f32(kPwrDownCheck + 1, -1.0f).f32(kPwrDownCheck + 5, 20.0f).f32(kPwrDown, 19.5f);
    // Rate up equals its 1000 maximum, so it is inside.
    img.u8(kRateUpCheck, 1).u16(kRateUpCheck + 1, 800).u16(kRateUpCheck + 3, 1000).u16(kRateUp, 1000);
    // Maximum rate down is 24001, one over 24000, so it is outside.
    img.u8(kMaxDownCheck, 1).u16(kMaxDownCheck + 1, 8000).u16(kMaxDownCheck + 3, 24000).u16(kMaxDown, 24001);
    img.f32(kAttnUp, 12.5f).f32(kAttnDown, 30.25f).f32(kSnrDown, 9.0f).f32(kPwrUp, 11.0f);
    img.u16(kMaxUp, 1100).u16(kRateDown, 20000).f32(kCapacityUp, 50.0f).f32(kCapacityDown, 99.75f);
    // Distinct counter values show which offset feeds which label.
    img.u32(kFecUp, 1).u32(kFecDown, 2).u32(kOcdUp, 3).u32(kOcdDown, 4).u32(kLosUp, 5).u32(kLosDown, 6);
    // 4000000000 needs all 32 bits, so the expected text shows that the count is read as unsigned.
    img.u32(kHecUp, 7).u32(kHecDown, 8).u32(kCrcDown, 4000000000u);
    img.u16(kMaxAlarmsUp, 11).u16(kMaxAlarmsDown, 12).u16(kRateAlarmsUp, 13).u16(kRateAlarmsDown, 14);
    img.u16(kSnrAlarmsUp, 15).u16(kSnrAlarmsDown, 16).u16(kAttnAlarmsUp, 17).u16(kAttnAlarmsDown, 18);
    // 65535 fills the u16 completely.
    img.u16(kPwrAlarmsUp, 19).u16(kPwrAlarmsDown, 65535);
    // Tone t holds t / 4 dB and t % 16 bits, so tone 5 is 1.25 dB and tone 511 is 127.75 dB.
    for (std::size_t t = 0; t < 512; ++t) {
        img.f32(kSnrTones + 4 * t, float(t) / 4);
        img.f32(kBitTones + 4 * t, float(t % 16));
    }
    return img;
}

TEST(AdslQv4740A, TheImageReadAtItsOffsets)
{
    const ParamView v = FromQV4740A(Qv4740AImage().stored);
    EXPECT_EQ(v.standard, S("G.DMT"));
    EXPECT_EQ(v.mode, S("ADSL2+"));
    EXPECT_EQ(v.channels, S("Внутренняя"));
    EXPECT_EQ(v.status, S("成功"));
    EXPECT_EQ(v.wide, 1);
    EXPECT_EQ(v.toneMaximum, 511);
    // Only the four checks whose flag is set show a range; every other slot reads OFF.
    EXPECT_EQ(v.ranges, (std::array<QString, kCheckCount>{
                            S("6.0 - 30.0 dB"), S("OFF"), S("OFF"), S("-1.0 - 20.0 dBm"), S("OFF"), S("OFF"),
                            S("800 - 1000 kbps"), S("OFF"), S("OFF"), S("8000 - 24000 kbps")}));
    EXPECT_EQ(v.values, (std::array<QString, kCheckCount>{
                            S("5.5 dB"), S("9.0 dB"), S("11.0 dBm"), S("19.5 dBm"), S("12.5 dB"),
                            S("30.3 dB"), S("1000 kbps"), S("20000 kbps"), S("1100 kbps"), S("24001 kbps")}));
    EXPECT_EQ(v.capacity, (std::array<QString, 2>{S("50.0%"), S("99.8%")}));
    EXPECT_EQ(v.verdicts,
              (std::array<Verdict, kCheckCount>{kOutside, kUnchecked, kUnchecked, kInside, kUnchecked,
                                                kUnchecked, kInside, kUnchecked, kUnchecked, kOutside}));
    // The image's alarm fields are reordered into slot order: SNR (15, 16) first, then power (19,
    // 65535), attenuation (17, 18), rate (13, 14) and maximum rate (11, 12).
    EXPECT_EQ(v.alarmCounts, (std::array<QString, kCheckCount>{"15", "16", "19", "65535", "17", "18", "13",
                                                               "14", "11", "12"}));
    // The QV4740A feeds its counts to other labels: LOS up goes to lbl_los_up, FEC to NCD, OCD to
    // CRC and HEC to SEF, and only the down side adds CRC, shown in lbl_HEC_down. Since this is a
    // vector, the order of the labels is checked as well.
    const std::vector<LabelText> counters{
        {"lbl_los_up", "5"},   {"lbl_NCD_up", "1"},   {"lbl_CRC_up", "3"},
        {"lbl_SEF_up", "7"},   {"lbl_los_down", "6"}, {"lbl_NCD_down", "2"},
        {"lbl_CRC_down", "4"}, {"lbl_SEF_down", "8"}, {"lbl_HEC_down", "4000000000"},
    };
    EXPECT_EQ(v.counters, counters);

    // The QV4740A verdict bytes use the same encoding: outside 1, inside 0, unchecked 2.
    TQV4740AVerdicts stored;
    StoreVerdicts(v, stored);
    EXPECT_EQ(stored.snr_up, 1);
    EXPECT_EQ(stored.pwr_down, 0);
    EXPECT_EQ(stored.max_down, 1);
    EXPECT_EQ(stored.attn_up, 2);
}

// Link states 0, 1 and 2 map to three status texts, while 3 gives nullopt, which leaves the label
// untouched. Only state 1 counts as connected.
TEST(AdslQv4740A, LinkStatesAndCodesOutsideTheList)
{
    struct Case {
        std::uint8_t link;
        std::optional<QString> status;
    } const cases[] = {{0, S("失败")}, {1, S("成功")}, {2, S("--")}, {3, std::nullopt}};
    for (const Case& c : cases) {
        Image img = Qv4740AImage();
        img.u8(kLinkState, c.link);
        const ParamView v = FromQV4740A(img.stored);
        EXPECT_EQ(v.status, c.status) << int(c.link);
        EXPECT_EQ(v.connected, c.link == 1);
        if (c.link != 1) {
            EXPECT_EQ(v.mode, S("--"));
            EXPECT_EQ(v.channels, S("--"));
            EXPECT_TRUE(v.counters.empty());
            EXPECT_TRUE(v.alarmCounts[0].isEmpty());
            EXPECT_EQ(v.toneMaximum, 255);
        }
    }
    Image img = Qv4740AImage();
    // An unknown standard (8) or line mode (255) gives nullopt, while channel 9 still reads FAST.
    img.u8(kStandard, 8).u8(kLineMode, 255).u8(kChannel, 9);
    const ParamView v = FromQV4740A(img.stored);
    EXPECT_EQ(v.standard, std::nullopt) << "the label keeps its text";
    EXPECT_EQ(v.mode, std::nullopt);
    EXPECT_EQ(v.channels, S("FAST"));
    EXPECT_EQ(StandardName(0), S("AUTO"));
    EXPECT_EQ(StandardName(5), S("ANSI T1.413"));
    EXPECT_EQ(StandardName(6), S("READSL(AnnexL)"));
    EXPECT_EQ(StandardName(7), S("AnnexM"));
}

// The default locale is switched to one with a comma decimal separator and restored right after
// the call, so no later code runs under it. The tone text must still parse with readTones.
TEST(AdslQv4740A, ToneTextsReadBackWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const ParamView v = FromQV4740A(Qv4740AImage().stored);
    QLocale::setDefault(before);
    // Tone text drops trailing zeros, giving 0, 0.25 and 1 rather than fixed decimals.
    EXPECT_TRUE(v.snrText.startsWith(S("0,0.25,0.5,0.75,1,1.25,"))) << v.snrText.left(40).toStdString();
    EXPECT_TRUE(v.bitText.endsWith(S(",14,15,")));
    tone_chart::ToneValues values{};
    // Reading from offset 0 gets all 512 values back, and tone 511 is 511 / 4 = 127.75.
    const tone_chart::ToneRead read = tone_chart::readTones(v.snrText, 0, values);
    EXPECT_EQ(read.count, 512);
    EXPECT_DOUBLE_EQ(values[5], 1.25);
    EXPECT_DOUBLE_EQ(values[511], 127.75);
    // No exponent is used for 123456 and no decimals for -2, and each value is followed by a
    // comma.
    EXPECT_EQ(ToneText({0.5f, 123456.0f, -2.0f}), S("0.5,123456,-2,"));
}

// Each link caption is followed by its up and down values, so caption k sits at 3k. The last link
// caption, at 18, has only value 12 after it, so the alarm rows start at 20 and their fifth
// caption lands at 32, followed by c8 and c9. The first ASCII colon and the first full-width colon
// of a link caption are each removed once, so "A:b：c:" becomes "Abc:". Alarm captions are kept as
// they are.
TEST(AdslReport, CaptionsLoseTheirFirstColonsAndValuesFollow)
{
    ReportInput in;
    in.linkCaptions = {S("信号丢失："), S("FEC误码："), S("OCD:"),     S("A:b：c:"),
                       S("HEC误码："),  S("RS误码："),  S("OCD误码：")};
    for (std::size_t i = 0; i < in.linkValues.size(); ++i)
        in.linkValues[i] = QString::number(i);
    in.alarmCaptions = {S("实际速率超限"), S("最大速率超限"), S("噪声容限超限"), S("线路衰减超限"),
                        S("发送功率超限：")};
    for (std::size_t i = 0; i < in.alarmCounts.size(); ++i)
        in.alarmCounts[i] = QStringLiteral("c%1").arg(i);
    const auto out = ReportTexts(in);
    EXPECT_EQ(out[0], S("信号丢失"));
    EXPECT_EQ(out[1], S("0"));
    EXPECT_EQ(out[2], S("1"));
    EXPECT_EQ(out[6], S("OCD"));
    EXPECT_EQ(out[9], S("Abc:"));
    EXPECT_EQ(out[17], S("11"));
    EXPECT_EQ(out[18], S("OCD误码"));
    EXPECT_EQ(out[19], S("12"));
    EXPECT_EQ(out[20], S("实际速率超限"));
    EXPECT_EQ(out[21], S("c0"));
    EXPECT_EQ(out[22], S("c1"));
    EXPECT_EQ(out[32], S("发送功率超限：")) << "alarm captions as they stand";
    EXPECT_EQ(out[34], S("c9"));
}

// The proposed name trims the title and drops slashes and backslashes from every part. Filter 2
// gives .EMF, while 1 and 3 give .bmp. The format follows only the last dot of the file name, in
// any case: a dot in a directory is ignored, and no dot means not a bitmap.
TEST(AdslSave, ProposedNamesAndTheFormatByTheLastDot)
{
    EXPECT_EQ(ProposedSaveName("QV4740", "17", S(" 子信道SNR图 "), 2), S("QV4740_17_子信道SNR图.EMF"));
    EXPECT_EQ(ProposedSaveName("QV4740", "17", S("子信道比特图"), 1), S("QV4740_17_子信道比特图.bmp"));
    EXPECT_EQ(ProposedSaveName("QV/47\\40", "a/b", S("x/y"), 3), S("QV4740_ab_xy.bmp"));
    struct Case {
        const char* path;
        bool bitmap;
    } const cases[] = {{"d.x/chart.bmp", true}, {"chart.BmP", true}, {"d.bmp/chart.emf", false},
                       {"chart.EMF", false},    {"chart", false},    {"chart.bmp.emf", false}};
    for (const Case& c : cases)
        EXPECT_EQ(SavesAsBitmap(S(c.path)), c.bitmap) << c.path;
}

} // namespace
