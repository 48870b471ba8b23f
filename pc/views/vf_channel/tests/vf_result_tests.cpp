// The VF-channel result window's rules without a window: item pages,
// measured triples and swept charts, single items, port labels, report slots,
// the printout and the point blink.
#include "../../tests/utf8_text.h"
#include "DataFunc.h"
#include "PageFunc.h"
#include "vf_result_items.h"
#include "vf_result_ports.h"
#include "vf_result_printout.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace vf_result;

// Runs a test under a language and puts the old one back.
class Language {
  public:
    // Stores the global LanguageName before replacing it, so the destructor can restore it even
    // when an assertion ends the test early.
    explicit Language(const char* name) : saved_(LanguageName) { LanguageName = QString::fromLatin1(name); }
    ~Language() { LanguageName = saved_; }

  private:
    // The language in force before this object was built.
    QString saved_;
};

// A page is shown only when its digit in the test-item string is above zero and the machine type
// allows the item. Active is the lowest shown page, or -1 when none is shown.
TEST(VfResultPages, TestedDigitsShowPagesAndTheLowestIsActive)
{
    // items is the test-item string, shown the expected visibility per page, and active the
    // expected active page.
    struct Case {
        const char* items;
        int machineType;
        std::array<bool, kItemCount> shown;
        int active;
    };
    // Row five: "00000000111" under type 100 shows only item 8, because items 9 and 10 are refused
    // for that type. Under type 34 the same digits shown at 9 and 10 stay visible.
    const Case cases[] = {
        {"11100000000", 17, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"11111", 17, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 0}, // short: missing digits read 0
        {"00000000011", 17, {}, -1},                         // the QV4710 never shows items 9 and 10
        {"00000000011", 100, {}, -1},
        {"00000000111", 100, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 8},
        {"00000000011", 34, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 9},
        {"0x201000000", 17, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}, 2}, // a non-digit reads 0
        {"", 17, {}, -1},
    };
    // Each failure message names the input string and machine type of its row.
    for (const Case& c : cases) {
        const Pages p = ItemPages(QString::fromLatin1(c.items), c.machineType);
        EXPECT_EQ(p.shown, c.shown) << c.items << " " << c.machineType;
        EXPECT_EQ(p.active, c.active) << c.items << " " << c.machineType;
    }
    // Returns the digit's value, not a yes/no, so callers can tell 2 from 1.
    EXPECT_EQ(ItemDigit(QStringLiteral("00020000000"), 3), 2);
    // Only items 9 and 10 depend on the machine type; item 8 is allowed even under type 17.
    EXPECT_TRUE(ItemAllowed(9, 34));
    EXPECT_FALSE(ItemAllowed(10, 100));
    EXPECT_TRUE(ItemAllowed(8, 17));
}

// Triples come from splitting on comma or semicolon and taking whole groups of three. Text that
// does not read as a number keeps its string but reads 0 as a value.
TEST(VfResultTriples, OnlyCompleteTriplesCountAndNonNumbersReadZero)
{
    // Seven values give two full triples, so the trailing "3400" is dropped.
    const std::vector<Triple> t = ParseTriples(QStringLiteral("300,-0.5,1;1020,abc,0;3400"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].sent, QStringLiteral("300"));
    EXPECT_EQ(t[0].receivedValue, -0.5);
    EXPECT_EQ(t[0].verdict, 1);
    EXPECT_EQ(t[1].received, QStringLiteral("abc"));
    EXPECT_EQ(t[1].receivedValue, 0);
    EXPECT_EQ(t[1].sentValue, 1020);

    // Empty text gives no triples, not one empty triple.
    EXPECT_TRUE(ParseTriples(QString()).empty());
    // A trailing ";" adds a single empty value, which cannot complete a third triple.
    EXPECT_EQ(ParseTriples(QStringLiteral("1,2,1;3,4,0;")).size(), 2u);
    EXPECT_EQ(ParseTriples(QStringLiteral("1,2,1,3,4,0")).size(), 2u); // either separator
    // An index past the end gives an empty string.
    EXPECT_EQ(ValueAt(QStringLiteral("a,b"), 2), QString());
}

// Return loss has one upper mask, a fixed 0..60 left axis and label steps of 10 and 300. Verdict 1
// gets blue and the "within" text, verdict 0 red and the "exceed" text.
TEST(VfResultSwept, SevenValuesGiveTwoRowsWithVerdictTextsAndColours)
{
    const Language english("ENGLISH");
    dv::TStr_4710_result r;
    r.test_items = QStringLiteral("00000010000");
    r.return_loss_values = QStringLiteral("300,20,1;1020,15,0;3400");
    r.return_loss_pts_up = QStringLiteral("300,14;3400,14");
    // The caption becomes the chart title unchanged, because only total distortion appends a
    // method.
    const SweptView v = BuildSweptItem(kReturnLoss, r, QStringLiteral("RETURN LOSS"));
    ASSERT_EQ(v.rows.size(), 2u);
    EXPECT_EQ(v.rows[0], (QStringList{"300", "20", "Within The Mask"}));
    EXPECT_EQ(v.rows[1], (QStringList{"1020", "15", "Exceed The Mask"}));
    // Colours belong to the shown points, not to the exact ones.
    EXPECT_EQ(v.shown[0].colour, QColor(Qt::blue));
    EXPECT_EQ(v.shown[1].colour, QColor(Qt::red));
    EXPECT_EQ(v.leftIncrement, 10);
    EXPECT_EQ(v.bottomIncrement, 300);
    // The one mask on series 1, from below the plot to below it again.
    EXPECT_EQ(v.plan.title, QStringLiteral("RETURN LOSS"));
    EXPECT_EQ(v.plan.left.minimum, 0);
    EXPECT_EQ(v.plan.left.maximum, 60);
    EXPECT_EQ(v.plan.bottom.maximum, 3800);
    ASSERT_EQ(v.plan.series.size(), 2u);
    ASSERT_EQ(v.plan.series[1].points.size(), 4u);
    EXPECT_EQ(v.plan.series[1].points[0].y, -1);
    EXPECT_EQ(v.plan.series[1].points[1].y, 14);
}

// Each case sets one item's values on a record that holds masks for every swept item. shownY is
// where the point is drawn; exactY is what it keeps for the hint.
TEST(VfResultSwept, ReceivedValuesOutsideTheAxisSitAtTheClampButKeepTheirValue)
{
    struct Case {
        int item;
        const char* values;
        double shownY;
        double exactY;
    };
    dv::TStr_4710_result r;
    r.test_items = QStringLiteral("11110011001");
    r.freqtrait_pts_up = QStringLiteral("300,1;3400,1");
    r.freqtrait_pts_down = QStringLiteral("300,-1;3400,-1");
    r.leveltrait_pts_up = QStringLiteral("-60,2;10,2");
    r.leveltrait_pts_down = QStringLiteral("-60,-2;10,-2");
    r.total_dis_pts_up = QStringLiteral("-60,20;0,35");
    r.conver_loss_pts_up = QStringLiteral("300,40;3400,40");
    r.gd_dis_pts_up = QStringLiteral("500,1.5;2800,1.5");
    // The clamp bounds are the axis ends moved inward by the item's margin. For example, total
    // distortion's 0..60 with margin 1 puts 75 at 59 and -4 at 1.
    const Case cases[] = {
        {kFreqTrait, "1020,-3.5,0", -1.15, -3.5}, // axis -1.2..1.2, margin 0.05
        {kFreqTrait, "1020,9,1", 1.15, 9},
        {kFreqTrait, "1020,0.5,1", 0.5, 0.5},
        {kLevelTrait, "-10,7,1", 2.3, 7}, // axis -2.4..2.4, margin 0.1
        {kTotalDis, "-10,75,1", 59, 75},  // axis 0..60, margin 1
        {kTotalDis, "-10,-4,1", 1, -4},
        {kConverLoss, "1020,95,1", 89, 95}, // axis 0..90
        {kGdDis, "1020,3,0", 1, 3},         // axis 0..2
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one case's values out of the next.
        dv::TStr_4710_result rec = r;
        // Writes through the item's member pointer, so the same loop covers every swept item's
        // values field.
        rec.*ItemInfo(c.item).values = QString::fromLatin1(c.values);
        const SweptView v = BuildSweptItem(c.item, rec, QStringLiteral("T"));
        ASSERT_EQ(v.shown.size(), 1u) << c.item;
        EXPECT_NEAR(v.shown[0].y, c.shownY, 1e-9) << c.item << " " << c.values;
        EXPECT_EQ(v.exact[0].y, c.exactY) << c.item;
        // Clamping moves only y; x is never changed.
        EXPECT_EQ(v.shown[0].x, v.exact[0].x);
    }
    // No mask: the axis follows the points and nothing is clamped.
    dv::TStr_4710_result bare;
    // The record has no mask text for this item, so the plan leaves the left axis unfixed.
    bare.trans_loss_values = QStringLiteral("1020,500,1");
    const SweptView v = BuildSweptItem(kTransLoss, bare, QString());
    EXPECT_FALSE(v.clamped);
    EXPECT_EQ(v.shown[0].y, 500);
}

// The level-trait chart takes its bottom range from its def (-65..15). Total distortion's title
// suffix follows its own test digit.
TEST(VfResultSwept, TheLevelChartRunsItsBottomAxisThroughZeroAndTotalDistortionNamesItsMethod)
{
    const Language english("ENGLISH");
    dv::TStr_4710_result r;
    // Digit 2 at index 3 selects the noise method for total distortion later in this test.
    r.test_items = QStringLiteral("00020000000");
    r.leveltrait_pts_up = QStringLiteral("-60,2;10,2");
    r.leveltrait_pts_down = QStringLiteral("-60,-2;10,-2");
    const SweptView level = BuildSweptItem(kLevelTrait, r, QStringLiteral("L"));
    // The position is optional, and only this chart is expected to set it.
    ASSERT_TRUE(level.plan.bottom.positionPercent);
    EXPECT_NEAR(*level.plan.bottom.positionPercent, 50, 1e-9);
    EXPECT_EQ(level.plan.bottom.minimum, -65);
    EXPECT_EQ(level.plan.bottom.maximum, 15);
    EXPECT_EQ(level.plan.left.title, QStringLiteral("dB"));
    EXPECT_EQ(level.plan.bottom.title, QStringLiteral("dBm0"));

    r.total_dis_pts_up = QStringLiteral("-60,20;0,35");
    EXPECT_EQ(BuildSweptItem(kTotalDis, r, QStringLiteral("TOTAL DISTORTION")).plan.title,
              QStringLiteral("TOTAL DISTORTION(noise)"));
    // Changing the digit to 1 switches the appended method text.
    r.test_items[3] = u'1';
    EXPECT_EQ(BuildSweptItem(kTotalDis, r, QStringLiteral("T")).plan.title, QStringLiteral("T(sine_wave)"));

    r.gd_dis_pts_up = QStringLiteral("500,1.5;2800,1.5");
    const SweptView gd = BuildSweptItem(kGdDis, r, QString());
    EXPECT_EQ(gd.plan.left.title, S("△t(ms)"));
    // The mask routine yields three series where the curve routines above yield two.
    EXPECT_EQ(gd.plan.series.size(), 3u); // the mask routine clears the shown points too
}

// Hints print X with one decimal and Y with two. Verdicts other than 0 and 1 read grey and "--".
TEST(VfResultSwept, HintShowsTheUnclampedValues)
{
    const Language english("ENGLISH");
    EXPECT_EQ(PointHint(1020, -3.5), QStringLiteral("X:1020.0\n\rY:-3.50"));
    // The expected texts show rounding done by the format: -10.25 prints as -10.3 and 59.999 as
    // 60.00.
    EXPECT_EQ(PointHint(-10.25, 59.999), QStringLiteral("X:-10.3\n\rY:60.00"));
    EXPECT_EQ(VerdictColour(7), QColor(Qt::gray));
    EXPECT_EQ(TSpecialValue::MaskVerdictText(7), QStringLiteral("--"));
}

// Level reformats its numbers with units. Noise, crosstalk and group delay append units to the
// stored text unchanged.
TEST(VfResultSingle, LabelTextsOfTheFourSingleItems)
{
    const Language english("ENGLISH");
    dv::TStr_4710_result r;
    r.level_values = QStringLiteral("-10,-10.25,1");
    r.e_Freq_value = QStringLiteral("1020");
    r.noise_values = QStringLiteral("0,-65.3,0");
    r.crosstalk_values = QStringLiteral("0,-70,1");
    r.base_frequency = QStringLiteral("1020 Hz");
    r.group_delay_values = QStringLiteral("1020,350,1");
    const SingleTexts level = BuildSingleItem(kLevel, r);
    EXPECT_EQ(level.sent, QStringLiteral("-10.0 dBm0"));
    EXPECT_EQ(level.received, QStringLiteral("-10.25 dBm0"));
    EXPECT_EQ(level.verdict, QStringLiteral("Within The Mask"));
    EXPECT_EQ(level.sentFrequency, QStringLiteral("1020 Hz"));
    // Noise has no sent value, so its sent text stays empty.
    const SingleTexts noise = BuildSingleItem(kNoise, r);
    EXPECT_EQ(noise.sent, QString());
    EXPECT_EQ(noise.received, QStringLiteral("-65.3 dBm0p"));
    EXPECT_EQ(noise.verdict, QStringLiteral("Exceed The Mask"));
    // Crosstalk takes its frequency text from base_frequency as stored, with no unit added.
    const SingleTexts cross = BuildSingleItem(kCrosstalk, r);
    EXPECT_EQ(cross.sent, QStringLiteral("0 dBm0"));
    EXPECT_EQ(cross.sentFrequency, QStringLiteral("1020 Hz"));
    EXPECT_EQ(cross.received, QStringLiteral("-70 dBm0"));
    const SingleTexts gd = BuildSingleItem(kGroupDelay, r);
    EXPECT_EQ(gd.sent, QStringLiteral("1020 Hz"));
    EXPECT_EQ(gd.received, S("350 μs"));

    // A short or non-numeric text reads 0, the verdict "outside".
    r.level_values = QStringLiteral("x");
    const SingleTexts bad = BuildSingleItem(kLevel, r);
    EXPECT_EQ(bad.sent, QStringLiteral("0.0 dBm0"));
    EXPECT_EQ(bad.verdict, QStringLiteral("Exceed The Mask"));

    // The verdict text follows the global language, so it changes with the language alone.
    const Language russian("RUSSIAN");
    r.level_values = QStringLiteral("-10,-10.25,1");
    EXPECT_EQ(BuildSingleItem(kLevel, r).verdict, S("符合模板"));
}

// Gives every port field a distinct value so each label can be traced to its source. frameCode is
// the only field that varies between tests.
dv::TStr_4710_result portRecord(int frameCode)
{
    dv::TStr_4710_result r;
    // The doubled "&" is expected back as a single "&" in the line-mode labels.
    r.tx_a_linemode = QStringLiteral("4W E&&M");
    r.tx_a_out_r = S("600Ω");
    r.tx_a_relative_elevel = QStringLiteral("0.0 dBr");
    r.rx_a_linemode = QStringLiteral("FXS");
    r.rx_a_in_r = S("高阻");
    r.rx_a_relative_elevel = QStringLiteral("-3.5 dBr");
    r.d_out_r = S("120Ω");
    r.d_line_frame_type = QStringLiteral("PCM30");
    r.d_line_frame_type_code = frameCode;
    r.pcm_coding_type = QStringLiteral("A-Law");
    r.d_line_coding = QStringLiteral("HDB3");
    r.tx_clk_source = QStringLiteral("Internal");
    r.signal_type = QStringLiteral("CAS");
    r.abcd_idle = QStringLiteral("1001");
    r.abcd_use = QStringLiteral("0001");
    r.abcd_off_hook = QStringLiteral("0101");
    r.abcd_ring = QStringLiteral("1101");
    r.tx_slot = QStringLiteral("TX");
    r.rx_slot = QStringLiteral("RX");
    return r;
}

// Function 1 picks the D page and names the A tab as sending and the D tab as receiving. Pair 5
// becomes the receive clock, and pairs 8 to 11 carry the signalling words.
TEST(VfResultPorts, AnalogueToDigitalLabelsTheTabsAndTheReceiveClock)
{
    // english_desc does not change these captions; they stay as the window designs them.
    const PortView v = BuildPorts(portRecord(0), 1, QStringLiteral("english_desc"));
    EXPECT_EQ(v.page, PortPage::D);
    EXPECT_EQ(v.aTab, S("AПередатчик"));
    EXPECT_EQ(v.dTab, S("DПриемник"));
    EXPECT_FALSE(v.aTabSecond);
    EXPECT_EQ(v.texts.at("lblds5"), S("Тактовая частота приемника:"));
    EXPECT_EQ(v.texts.at("lblA3"), S("Выходное сопротивление:"));
    EXPECT_EQ(v.texts.at("lblA2"), QStringLiteral("4W E&M"));
    EXPECT_EQ(v.texts.at("lblA4"), S("600Ω"));
    EXPECT_EQ(v.texts.at("lbldr1"), S("120Ω"));
    EXPECT_EQ(v.texts.at("lbldr6"), QStringLiteral("CAS"));
    // Pair 7 is the receive slots; the signalling words move up into pairs 8-11.
    EXPECT_EQ(v.texts.at("lblds7"), S("Таймслоты приемника:"));
    EXPECT_EQ(v.texts.at("lbldr7"), QStringLiteral("RX"));
    EXPECT_EQ(v.texts.at("lblds8"), S("ABCD свободно:"));
    EXPECT_EQ(v.texts.at("lbldr8"), QStringLiteral("1001"));
    EXPECT_EQ(v.texts.at("lblds11"), S("ABCD вызов:"));
    EXPECT_EQ(v.texts.at("lbldr11"), QStringLiteral("1101"));
    EXPECT_TRUE(v.visible.at("lbldr11"));
    EXPECT_FALSE(v.visible.at("lblds12"));

    // Function 5 gives the same layout as 1. Frame code 2 hides pairs 8 to 12.
    const PortView crc = BuildPorts(portRecord(2), 5, QStringLiteral("english_desc"));
    for (int i = 8; i <= 12; ++i)
        EXPECT_FALSE(crc.visible.at(QStringLiteral("lbldr%1").arg(i))) << i;
}

// Function 2 reverses the tabs, selects the second A tab, and labels the receive side with its
// input impedance.
TEST(VfResultPorts, DigitalToAnalogueShowsTheReceivingSideAndItsImpedance)
{
    // The stored high-impedance word is shown as HI-Z under english_desc.
    const PortView v = BuildPorts(portRecord(3), 2, QStringLiteral("english_desc"));
    EXPECT_EQ(v.aTab, S("AПриемник"));
    EXPECT_EQ(v.dTab, S("DПередатчик"));
    EXPECT_TRUE(v.aTabSecond);
    EXPECT_EQ(v.texts.at("lblA3"), S("Входное сопротивление:"));
    EXPECT_EQ(v.texts.at("lblA2"), QStringLiteral("FXS"));
    EXPECT_EQ(v.texts.at("lblA4"), QStringLiteral("HI-Z"));
    EXPECT_EQ(v.texts.at("lblds7"), S("Таймслоты передатчика:"));
    EXPECT_EQ(v.texts.at("lbldr7"), QStringLiteral("TX"));
    EXPECT_EQ(v.texts.at("lblds5"), S("Источник синхронизации:"));
    EXPECT_FALSE(v.visible.at("lbldr8"));
}

// Function 3 hides the A tab. Pair 7 shows the send slots, pair 8 the receive slots, and the
// signalling words shift to pairs 9 to 12.
TEST(VfResultPorts, DigitalToDigitalHidesTheAnalogueTabAndShowsTheWordsUnderTheirOwnCaptions)
{
    const PortView v = BuildPorts(portRecord(0), 3, QStringLiteral("simple_chinese"));
    EXPECT_FALSE(v.aTabVisible);
    EXPECT_EQ(v.dTab, S("D口"));
    EXPECT_EQ(v.texts.at("lbldr7"), QStringLiteral("TX"));
    EXPECT_EQ(v.texts.at("lbldr8"), QStringLiteral("RX"));
    EXPECT_TRUE(v.visible.at("lbldr8"));
    EXPECT_EQ(v.texts.at("lblds9"), S("ABCD свободно:"));
    EXPECT_EQ(v.texts.at("lbldr9"), QStringLiteral("1001"));
    EXPECT_EQ(v.texts.at("lbldr12"), QStringLiteral("1101"));
    for (int i = 9; i <= 12; ++i)
        EXPECT_TRUE(v.visible.at(QStringLiteral("lbldr%1").arg(i))) << i;

    // Function 7 lays out like 3. Frame code 2 keeps pair 8 but hides pair 9.
    const PortView crc = BuildPorts(portRecord(2), 7, QStringLiteral("simple_chinese"));
    EXPECT_TRUE(crc.visible.at("lbldr8"));
    EXPECT_FALSE(crc.visible.at("lbldr9"));
}

// Function 4 opens the A-A page. Its six labels hold the send side's mode, impedance and level,
// then the receive side's.
TEST(VfResultPorts, AnalogueToAnalogueFillsBothDirections)
{
    const PortView v = BuildPorts(portRecord(0), 4, QStringLiteral("simple_chinese"));
    EXPECT_EQ(v.page, PortPage::AA);
    EXPECT_EQ(v.texts.at("lblAAr1"), QStringLiteral("4W E&M"));
    EXPECT_EQ(v.texts.at("lblAAr2"), S("600Ω"));
    EXPECT_EQ(v.texts.at("lblAAr3"), QStringLiteral("0.0 dBr"));
    EXPECT_EQ(v.texts.at("lblAAr4"), QStringLiteral("FXS"));
    EXPECT_EQ(v.texts.at("lblAAr5"), S("高阻"));
    EXPECT_EQ(v.texts.at("lblAAr6"), QStringLiteral("-3.5 dBr"));
}

// Only the two high-impedance words are swapped to match the language key, and the other
// impedances pass through unchanged. A high-impedance word under an empty key returns the caller's
// previous text.
TEST(VfResultPorts, ReceiveImpedanceFollowsTheLanguageOnlyForTheHighImpedanceWords)
{
    struct Case {
        const char* stored;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"高阻", "english_desc", "HI-Z"},
        {"HI-Z", "simple_chinese", "高阻"},
        {"HI-Z", "english_desc", "HI-Z"},
        {"高阻", "simple_chinese", "高阻"},
        {"高阻", "", "before"},
        {"600Ω", "english_desc", "600Ω"},
        {"600Ω", "", "600Ω"},
    };
    // The third argument is the text used when the key names no language.
    for (const Case& c : cases)
        EXPECT_EQ(ReceiveImpedanceText(S(c.stored), QString::fromLatin1(c.key), QStringLiteral("before")),
                  S(c.text))
            << c.stored << " " << c.key;
}

// The report sees the captions as the window shows them.
struct Captions {
    // Takes a copy of the view, so the captions outlive the temporary PortView built for them.
    explicit Captions(const PortView& v) : view(v) {}
    // Looks names up in order: the two tab names, other "ts_" page names from the design captions,
    // then the view's label texts. Any other name comes back unchanged.
    QString operator()(const QString& name) const
    {
        if (name == QLatin1String("ts_A_out_in"))
            return view.aTab;
        if (name == QLatin1String("ts_D_out_in"))
            return view.dTab;
        if (name.startsWith(QLatin1String("ts_")))
            return PortDesignCaption(name);
        const auto it = view.texts.find(name);
        return it != view.texts.end() ? it->second : name; // settings pairs by their name
    }
    PortView view;
};

// The slot count and the position of each caption/value pair depend on function and frame code.
// Slots 48 and 49 always hold the two tab captions with a colon added.
TEST(VfResultReport, SlotLayoutPerModeAndFrame)
{
    // D-D with frame code 0 fills 42 slots.
    const Captions dd(BuildPorts(portRecord(0), 3, QStringLiteral("simple_chinese")));
    dv::TShareData d = BuildReportSlots(3, 0, dd);
    // count is the number of slots used, not the size of texts; slots 48 and 49 lie beyond it.
    EXPECT_EQ(d.count, 42);
    EXPECT_EQ(d.texts[48], S("D口:"));
    EXPECT_EQ(d.texts[49], S("D口:"));
    EXPECT_EQ(d.texts[0], QStringLiteral("lbliStart"));
    EXPECT_EQ(d.texts[13], QStringLiteral("lblBaseFreq"));
    // Slots 14 to 17 are left empty in this layout.
    for (int i = 14; i <= 17; ++i)
        EXPECT_TRUE(d.texts[std::size_t(i)].isEmpty()) << i;
    EXPECT_EQ(d.texts[18], S("Сопротивление:"));
    EXPECT_EQ(d.texts[19], S("120Ω"));
    EXPECT_EQ(d.texts[32], S("Таймслоты приемника:"));
    EXPECT_EQ(d.texts[33], QStringLiteral("RX"));
    EXPECT_EQ(d.texts[34], S("ABCD свободно:"));
    EXPECT_EQ(d.texts[41], QStringLiteral("1101"));

    // Frame code 2 in D-D drops the last signalling pair, so the count falls to 36 and slots 34
    // and 35 stay empty.
    d = BuildReportSlots(7, 2, Captions(BuildPorts(portRecord(2), 7, QString())));
    EXPECT_EQ(d.count, 36);
    EXPECT_TRUE(d.texts[34].isEmpty());
    EXPECT_TRUE(d.texts[35].isEmpty());

    // A-D with frame code 2: analogue pairs start at slot 18, and the digital pairs follow.
    const Captions ad(BuildPorts(portRecord(2), 1, QStringLiteral("english_desc")));
    d = BuildReportSlots(1, 2, ad);
    EXPECT_EQ(d.count, 42);
    EXPECT_EQ(d.texts[18], S("Режим линии:"));
    EXPECT_EQ(d.texts[19], QStringLiteral("4W E&M"));
    EXPECT_EQ(d.texts[20], S("Выходное сопротивление:"));
    EXPECT_EQ(d.texts[24], S("Сопротивление:"));
    EXPECT_EQ(d.texts[37], QStringLiteral("RX"));
    // Slots 38 to 47 stay empty in this layout, even though the count is 42.
    for (int i = 38; i <= 47; ++i)
        EXPECT_TRUE(d.texts[std::size_t(i)].isEmpty()) << i;
    EXPECT_EQ(d.texts[48], S("AПередатчик:"));
    EXPECT_EQ(d.texts[49], S("DПриемник:"));

    // Function 6 with frame code 1 uses 48 slots, with signalling words from 38 to 45.
    d = BuildReportSlots(6, 1, Captions(BuildPorts(portRecord(1), 6, QString())));
    EXPECT_EQ(d.count, 48);
    EXPECT_EQ(d.texts[38], S("ABCD свободно:"));
    EXPECT_EQ(d.texts[45], QStringLiteral("1101"));
    EXPECT_TRUE(d.texts[46].isEmpty());
    EXPECT_TRUE(d.texts[47].isEmpty());

    // A-A: twelve slots, the tab captions; a doubled "&" left in a line-mode label reads as one.
    d = BuildReportSlots(0, 0, [](const QString& name) {
        return name == QLatin1String("lblAAr4") ? QStringLiteral("2W E&&M") : PortDesignCaption(name);
    });
    EXPECT_EQ(d.count, 30);
    EXPECT_EQ(d.texts[24], S("Режим линии:"));
    EXPECT_EQ(d.texts[25], QStringLiteral("2W E&M"));
    EXPECT_EQ(d.texts[48], S("Передатчик:"));
    EXPECT_EQ(d.texts[49], S("Приемник:"));
    EXPECT_TRUE(d.texts[30].isEmpty());
}

// Each item prints as a banner, a "\r" line, a header row and one row per value row, followed by
// another "\r" line. Columns are 15 wide, left-justified, joined by one space after a two-space
// indent.
TEST(VfResultPrintout, LinesOfAnItemAndOfNoItem)
{
    std::vector<PrintItem> items{
        {QStringLiteral("LEVEL"), {{"-10.0 dBm0", "-10.25 dBm0", "Within The Mask"}}},
        {QStringLiteral("RETURN LOSS"), {{"300", "20", "x"}, {"1020", "15", "y"}}}};
    // The title line is printed as given, followed by one empty line.
    const QStringList lines =
        PrintoutLines(QStringLiteral("QV4710 Детали записи [7]"), items, "english_desc");
    const QStringList expected{
        S("QV4710 Детали записи [7]"),
        QString(),
        QStringLiteral("=============== LEVEL           ================"),
        QStringLiteral("\r"),
        QStringLiteral("  Send            Receive         Result         "),
        QStringLiteral("  -10.0 dBm0      -10.25 dBm0     Within The Mask"),
        QStringLiteral("\r"),
        QStringLiteral("=============== RETURN LOSS     ================"),
        QStringLiteral("\r"),
        QStringLiteral("  Send            Receive         Result         "),
        QStringLiteral("  300             20              x              "),
        QStringLiteral("  1020            15              y              "),
        QStringLiteral("\r"),
    };
    EXPECT_EQ(lines, expected);
    // With no items, only the title and the empty line remain.
    EXPECT_EQ(PrintoutLines(QStringLiteral("C"), {}, "english_desc"), (QStringList{"C", ""}));
    // Under simple_chinese the header words change, but the column widths stay the same.
    EXPECT_EQ(PrintoutLines(QStringLiteral("C"), {items[0]}, "simple_chinese")[4],
              QStringLiteral("  ") + S("发送").leftJustified(15) + u' ' + S("接收").leftJustified(15) + u' ' +
                  S("结果").leftJustified(15));
}

// Each expected name keeps only what cannot leave the folder: path separators, drive colons,
// control characters and runs of dots are gone. A dot inside a number such as "1.5" stays.
TEST(VfResultPrintout, FileNameKeepsTheNumberInsideTheHomeFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"20260101001", "Result20260101001.txt"},
        {"../7", "Result7.txt"},
        {"..\\..\\7", "Result7.txt"},
        {"C:7", "ResultC7.txt"},
        {"1\n2\t3", "Result123.txt"},
        {"....", "Result.txt"},
        {"1.5", "Result1.5.txt"},
    };
    for (const auto& [number, file] : cases)
        EXPECT_EQ(PrintoutFileName(QString::fromLatin1(number)), QString::fromLatin1(file)) << number;
}

// Lines are written as UTF-8, each followed by "\n", so a "\r" line ends as "\r\n".
TEST(VfResultPrintout, WrittenAsUtf8LinesEndingInLineFeeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Result7.txt"));
    // A null error pointer is accepted when the caller does not need the message.
    ASSERT_TRUE(WritePrintout(path, {S("Детали"), QString(), QStringLiteral("\r")}, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xD0\x94\xD0\xB5\xD1\x82\xD0\xB0\xD0\xBB\xD0\xB8\n\n\r\n"));

    QString error;
    // The parent folder does not exist, so opening fails; the call returns false and fills the
    // message.
    EXPECT_FALSE(WritePrintout(dir.filePath(QStringLiteral("missing/Result7.txt")), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A blink lasts eight ticks, alternating white and the saved colour, and ends on the saved colour.
TEST(VfResultBlink, EightTicksWhiteOnEvenOnesThenTheSavedColour)
{
    PointBlink b;
    // Before start, the blink points at no index.
    EXPECT_EQ(b.index(), -1);
    // Starts on item 6, point 2, remembering blue.
    b.start(6, 2, Qt::blue);
    std::vector<QColor> seen;
    while (b.running())
        seen.push_back(b.tick());
    // running() becomes false after exactly eight ticks.
    ASSERT_EQ(seen.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(seen[std::size_t(i)], i % 2 == 0 ? QColor(Qt::white) : QColor(Qt::blue)) << i;
    // Ticks after the end keep returning the saved colour, and the item and index stay set.
    EXPECT_EQ(b.tick(), QColor(Qt::blue));
    EXPECT_EQ(b.item(), 6);
    EXPECT_EQ(b.index(), 2);
}

} // namespace
