// The PCM tester's E1 window rules without a window: the slot map, the test
// pattern's extras and the frame layouts.
#include "../../tests/utf8_text.h"
#include "pcm_e1_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace pcm_e1;

QString repeated(char c, int n)
{
    return QString(n, QChar::fromLatin1(c));
}

// Checks both ends of each table and codes just outside it, a negative one included.
TEST(PcmE1Tables, CodesOutsideTheTablesGiveEmptyTexts)
{
    EXPECT_EQ(PatternName(0), QStringLiteral("2^20-1"));
    EXPECT_EQ(PatternName(5), QStringLiteral("1111"));
    EXPECT_EQ(PatternName(8), QStringLiteral("32Bit"));
    EXPECT_EQ(SlotMark(0), QStringLiteral("."));
    EXPECT_EQ(SlotMark(1), QStringLiteral("*"));
    for (int code : {-1, 9, 1000})
        EXPECT_TRUE(PatternName(code).isEmpty()) << code;
    for (int digit : {-1, 2})
        EXPECT_TRUE(SlotMark(digit).isEmpty()) << digit;
}

// Slot 0 is '0' in tx but still shows F. Of the 31 ones, slot 16 is the signalling slot under
// frame 0, which leaves 30 counted, while the all-zero rx counts 0.
TEST(PcmE1SlotMap, FrameAndSignallingSlotsAreMarkedAndNotCounted)
{
    const QString tx = QStringLiteral("0") + repeated('1', 31);
    const QString rx = repeated('0', 32);
    const SlotMap m = BuildSlotMap(tx, rx, 0);
    ASSERT_TRUE(m.filled);
    EXPECT_EQ(m.tx[0], QStringLiteral("F"));
    EXPECT_EQ(m.rx[0], QStringLiteral("F"));
    EXPECT_EQ(m.tx[16], QStringLiteral("S"));
    EXPECT_EQ(m.rx[16], QStringLiteral("S"));
    EXPECT_EQ(m.tx[1], QStringLiteral("*"));
    EXPECT_EQ(m.rx[31], QStringLiteral("."));
    EXPECT_EQ(m.txBandwidth, QStringLiteral("30*64K"));
    EXPECT_EQ(m.rxBandwidth, QStringLiteral("0*64K"));
}

// Frames 0 and 1 reserve slot 16 and count 30 of the 32 ones; frames 2 to 4 and the unknown -1
// count it, giving 31.
TEST(PcmE1SlotMap, SlotSixteenCountsOnlyWithoutChannelAssociatedSignalling)
{
    const QString all = repeated('1', 32);
    struct Case {
        int frame;
        int sum;
        const char* slot16;
    };
    for (const Case& c : {Case{0, 30, "S"}, Case{1, 30, "S"}, Case{2, 31, "*"}, Case{3, 31, "*"},
                          Case{4, 31, "*"}, Case{-1, 31, "*"}}) {
        const SlotMap m = BuildSlotMap(all, all, c.frame);
        EXPECT_EQ(m.txSum, c.sum) << c.frame;
        EXPECT_EQ(m.rxSum, c.sum) << c.frame;
        EXPECT_EQ(m.tx[16], QString::fromLatin1(c.slot16)) << c.frame;
    }
}

// A 31-character tx or an empty rx leaves the map unfilled. In the third map, slot 0 is F, slot 1
// counts, the 'x' in slot 2 shows nothing, and slots 3 to 31 add 29, so 30 in all.
TEST(PcmE1SlotMap, ShortTextsAndStrayCharactersLeaveGapsNotReads)
{
    EXPECT_FALSE(BuildSlotMap(repeated('1', 31), repeated('1', 32), 2).filled);
    EXPECT_FALSE(BuildSlotMap(repeated('1', 32), QString(), 2).filled);
    // A longer text keeps its first 32 characters; a stray one shows and counts nothing.
    const SlotMap m = BuildSlotMap(QStringLiteral("01x") + repeated('1', 40), repeated('1', 32), 2);
    ASSERT_TRUE(m.filled);
    EXPECT_TRUE(m.tx[2].isEmpty());
    EXPECT_EQ(m.txSum, 30);
}

TEST(PcmE1Pattern, ExtrasAndTheirReportCount)
{
    struct Case {
        int pattern;
        int polarity;
        bool withPolarity;
        bool withWord;
        const char* prbs;
        int count;
    };
    // Polarity reads ITU-T for patterns 0-3 only when pattern 1 meets code 0 or another of them
    // meets code 1. Pattern 8 gets the word pair and count 20; every other code gets the default
    // 18.
    const Case cases[] = {
        {1, 0, true, false, "МСЭ-Т", 22},
        {1, 1, true, false, "не соответствует МСЭ-Т", 22},
        {0, 0, true, false, "не соответствует МСЭ-Т", 22},
        {2, 1, true, false, "МСЭ-Т", 22},
        {3, 0, true, false, "не соответствует МСЭ-Т", 22},
        {4, 0, false, false, "", 18},
        {5, 0, false, false, "", 18},
        {8, 0, false, true, "", 20},
        {-1, 0, false, false, "", 18},
        {9, 0, false, false, "", 18},
    };
    for (const Case& c : cases) {
        const PatternExtras e = BuildPatternExtras(c.pattern, c.polarity, 255, QStringLiteral("NORMAL"));
        EXPECT_EQ(e.polarity, c.withPolarity) << c.pattern;
        EXPECT_EQ(e.userWord, c.withWord) << c.pattern;
        EXPECT_EQ(e.prbs, S(c.prbs)) << c.pattern << " " << c.polarity;
        EXPECT_EQ(e.count, c.count) << c.pattern;
        if (c.withPolarity) {
            EXPECT_EQ(e.label1, S("Полярность:"));
            EXPECT_EQ(e.value1, QStringLiteral("NORMAL"));
        }
    }
}

// The repeat word is shown as unsigned 32-bit hex without padding, so -1 reads as eight Fs and 0
// as 0x0.
TEST(PcmE1Pattern, UserWordIsUpperCaseHex)
{
    for (const auto& [repeat, text] : {std::pair{255, "0xFF"}, std::pair{0, "0x0"},
                                       std::pair{0x1234ABCD, "0x1234ABCD"}, std::pair{-1, "0xFFFFFFFF"}}) {
        const PatternExtras e = BuildPatternExtras(8, 0, repeat, QString());
        EXPECT_EQ(e.label1, S("Правка (0х):"));
        EXPECT_EQ(e.value1, QString::fromLatin1(text)) << repeat;
    }
}

// Frames 5 and -1 fall to the default and must keep every alarm and page.
TEST(PcmE1Layout, EachFrameTypeHidesWhatItLacks)
{
    struct Case {
        int frame;
        std::vector<Alarm> hidden;
        std::vector<ErrorKind> hiddenPages;
        bool moveCrc;
        bool firstPage;
    };
    const Case cases[] = {
        {0, {CrcMfLoss}, {Crc4, EBit}, false, true},
        {1, {}, {}, false, true},
        {2, {CasMfLoss, RemoteMfAlarm}, {}, true, false},
        {3, {CrcMfLoss, RemoteMfAlarm, CasMfLoss}, {Crc4, EBit}, false, true},
        {4, {RemoteAlarm, FrameLoss, RemoteMfAlarm, CasMfLoss, CrcMfLoss}, {Bit, Fas, Code, Crc4, EBit}, false,
         true},
        {5, {}, {}, false, false},
        {-1, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        const FrameLayout l = FrameLayoutFor(c.frame);
        // Every alarm and page is checked, so hiding one that the table does not list fails too.
        for (int a = 0; a < kAlarmCount; ++a) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), a) != c.hidden.end();
            EXPECT_EQ(l.alarmShown[std::size_t(a)], !hidden) << c.frame << " alarm " << a;
        }
        for (int k = 0; k < kErrorKindCount; ++k) {
            const bool hidden = std::find(c.hiddenPages.begin(), c.hiddenPages.end(), k) != c.hiddenPages.end();
            EXPECT_EQ(l.pageShown[std::size_t(k)], !hidden) << c.frame << " page " << k;
        }
        EXPECT_EQ(l.crcInRemoteMfPlace, c.moveCrc) << c.frame;
        EXPECT_EQ(l.firstPage, c.firstPage) << c.frame;
        const bool unframed = c.frame == 4;
        EXPECT_EQ(l.slotPanel, !unframed) << c.frame;
        EXPECT_EQ(l.flatTabs, unframed) << c.frame;
        EXPECT_EQ(l.shrink, unframed ? 92 : 0) << c.frame;
    }
}

// Blanks are paired from the left without overlap: four blanks become two, three become two, and
// each double blank of the non-Latin caption becomes one.
TEST(PcmE1Report, FrameLabelLosesItsDoubleBlanks)
{
    EXPECT_EQ(ReportFrameLabel(S("帧  类  型：")), S("帧 类 型："));
    EXPECT_EQ(ReportFrameLabel(QStringLiteral("a    b c")), QStringLiteral("a  b c"));
    EXPECT_EQ(ReportFrameLabel(QStringLiteral("a   b")), QStringLiteral("a  b"));
}

} // namespace
