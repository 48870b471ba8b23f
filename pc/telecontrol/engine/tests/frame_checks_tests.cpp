// Every check of the engine on a good and a malformed frame, with the exact
// verdict. Frames are written as the captures hold them (upper-case hex).
#include "bwzfx.h"
#include "tc_test_frames.h"
#include "tc_test_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace qv::tc;

namespace {

// The CDT frame's control word and its two information words (their own
// check bytes are not examined).
const std::string kCdtControl = "71610201028D";
// Twenty-four characters, two six-byte words, which is what this control word, with 02 as byte 3,
// expects.
const std::string kCdtInfo = "00010203041C0105060708FD";

// Seeds the output with a marker, so a check that writes nothing reads as "untouched". Anything
// written is converted by unicodeOf for comparison with the expected texts.
template <class F> QString textOf(F check)
{
    std::string out = "untouched";
    check(out);
    return out == "untouched" ? QStringLiteral("untouched") : unicodeOf(out);
}

} // namespace

// A CDT word passes when its last byte matches the check over the bytes before it. Blanks around
// the word are trimmed. The empty word, the unreadable word and the 3-character word all fail.
TEST(TelecontrolCdt, CheckCdtWord)
{
    struct Case {
        const char* word;
        bool good;
    };
    const Case cases[] = {
        {"3132333435363738390B", true},
        {"3132333435363738390C", false},
        {" 71610201028D\r\n", true},
        {"71610201028C", false},
        {"FF", true}, // no byte: the complement of 0
        {"FE", false},
        {"", false},
        {"3132ZZ0B", false}, // unreadable
        {"713", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().CheckCdtWord(c.word), c.good) << c.word;
}

TEST(TelecontrolCdt, CdtInfoState)
{
    const TBWZFX& e = GetBWZFX();
    // The full 24 characters give 0, blanks around them included. Twelve characters give 1, and 28
    // give 26, the announced 24 plus 2.
    EXPECT_EQ(e.CdtInfoState(kCdtControl, kCdtInfo), 0);
    EXPECT_EQ(e.CdtInfoState(kCdtControl, " " + kCdtInfo + "\r\n"), 0);
    EXPECT_EQ(e.CdtInfoState(kCdtControl, kCdtInfo.substr(0, 12)), 1);
    // More than announced: the announced length + 2.
    EXPECT_EQ(e.CdtInfoState(kCdtControl, kCdtInfo + "0203"), 26);
    // With 00 as byte 3, an empty information part is complete.
    EXPECT_EQ(e.CdtInfoState("7161000102", ""), 0);
    // An unreadable byte 3 yields no state at all rather than a number.
    EXPECT_EQ(e.CdtInfoState("7161ZZ0102", kCdtInfo), std::nullopt);
}

TEST(TelecontrolCdt, CdtFrameVerdict)
{
    struct Case {
        std::string frame;
        int verdict;
    };
    // Verdicts are 0 correct, 1 error and 2 invalid. A wrong control check byte is an error. A
    // missing word, a bad sync word, or a cut or unreadable control word makes the frame invalid.
    // A surplus word and surrounding blanks are accepted.
    const Case cases[] = {
        {kCdtFrame, 0},
        {"EB90EB90EB90"
         "71610201028C" +
             kCdtInfo,
         1},                                             // control check byte wrong
        {kCdtFrame.substr(0, kCdtFrame.size() - 12), 2}, // last information word missing
        {"D709D709D709" + kCdtControl + kCdtInfo, 0},
        {"EB90EB90EB90", 2},
        {"EB90EB90EB90" + kCdtControl.substr(0, 11), 2},
        {kCdtFrame + "020304050607", 0}, // a surplus information word
        {"EB90EB90EB91" + kCdtControl + kCdtInfo, 2},
        {"  " + kCdtFrame + "\r\n", 0},
        {"EB90EB90EB90"
         "7161020G028D" +
             kCdtInfo,
         2}, // unreadable control word
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().CdtFrameVerdict(c.frame), c.verdict) << c.frame;
}

TEST(TelecontrolCdt, CdtWordVerdictText)
{
    const TBWZFX& e = GetBWZFX();
    // A good check gives the correct text, 8E in place of 8D gives the error text, and an
    // unreadable digit gives the invalid text.
    EXPECT_EQ(textOf([&](std::string& o) { e.CdtWordVerdictText(kCdtControl, o); }), kCorrect);
    EXPECT_EQ(textOf([&](std::string& o) { e.CdtWordVerdictText("71610201028E", o); }), kError);
    EXPECT_EQ(textOf([&](std::string& o) { e.CdtWordVerdictText("71610X01028D", o); }), kInvalid);
}

TEST(TelecontrolFrameCode, CheckFrameCode)
{
    struct Case {
        std::string protocol;
        const char* view;
        const char* text;
        bool good;
    };
    // Of the pairs here, only CDT/BW, IEC101/BW and IEC102/FZ accept anything. The last two
    // compare the last byte with the sum of the others modulo 256: 7B + 01 = 7C, and FF + 02 =
    // 101, which is kept as 01. A blank inside the digits fails, while blanks at the ends are
    // trimmed.
    const Case cases[] = {
        {"CDT", "BW", "3132333435363738390B", true},
        {"CDT", "BW", "3132333435363738390C", false},
        {"CDT", "FZ", "3132333435363738390B", false}, // pair not served
        {"IEC101", "BW", "0801640106010000148 9", false},
        {"IEC101", "BW", "08016401060100001489", true},
        {"IEC101", "BW", "0801640106010000148A", false},
        {"IEC101", "BW", " 7B017C\r\n", true},
        {"IEC101", "FZ", "7B017C", false},
        {"IEC102", "FZ", "FF0201", true}, // sum modulo 256
        {"IEC102", "BW", "FF0201", false},
        {"IEC101", "BW", "7B0G7C", false},
        {"DNP", "BW", "7B017C", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().CheckFrameCode(c.protocol, c.view, c.text), c.good)
            << c.protocol << '/' << c.view << ' ' << c.text;
}

TEST(TelecontrolIec101, FrameVerdict)
{
    struct Case {
        std::string frame;
        int verdict;
    };
    // A fixed frame is 10, two bytes, their sum and 16. A variable frame is 68 L L 68, then L user
    // bytes, their sum and 16. For L = 09 the user bytes 08+01+64+01+06+01+00+00+14 sum to 89, and
    // the frame is 30 characters.
    const Case cases[] = {
        {"107B017C16", 0},
        {"107B017D16", 1},
        {"10FF020116", 0}, // C + A past 255: the sum modulo 256
        {"107B167C16", 2}, // the address reads as the end mark
        {"107B017C17", 2},
        {"107B017C1", 2},
        {"107B017C", 2},
        {"E5", 2},
        {kVariable, 0},
        {"680909670801640106010000148916", 2}, // byte 4 is not 68
        {"690909680801640106010000148916", 2},
        {"680907680801640106010000148916", 0}, // the repeated length is not compared
        {"680909680801640106010000148A16", 1},
        {"680909680801640106010000148917", 2},
        {"680909680801640106010000148A17", 1}, // the sum is judged before the end byte
        {kVariable + "FFFF", 0},               // after the end byte: ignored
        {"68090968080164010601000014891", 2},  // end byte cut
        {"6809096808016401060100001489", 2},   // CS without the end byte
        {"680909680801640106", 2},             // user data cut
        {"107G017C16", 2},                     // unreadable, and no exception
        {"680909680801640106010000G48916", 2},
        {"68GG09680801640106010000148916", 2},
    };
    // Every case runs through IEC101/BW. Unreadable digits anywhere give 2, and a wrong sum gives
    // 1 even when the end byte is also wrong.
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().FrameVerdict("IEC101", "BW", c.frame), c.verdict) << c.frame;
}

TEST(TelecontrolIec101, VerdictTexts)
{
    struct Case {
        std::string frame;
        QString iec101;
        QString fixed;
    };
    // Iec101VerdictText names E5 a short acknowledgement, also when it follows a fixed frame, and
    // judges variable frames. FixedFrameVerdictText judges only the 10-character fixed form and
    // calls the rest invalid.
    const Case cases[] = {
        {"107B017C16", kCorrect, kCorrect},
        {"107B017D16", kError, kError},
        {"E5", kShortAck, kInvalid},
        {"107B017C16E5", kShortAck, kInvalid},
        {"107B017C1", kInvalid, kInvalid},   // 9 characters
        {"107B017C16 ", kInvalid, kInvalid}, // 11 characters: not a variable frame
        {"1016017C16", kInvalid, kInvalid},
        {kVariable, kCorrect, kInvalid},
        {"680909680801640106010000148A16", kError, kInvalid},
        {"107G017C16", kInvalid, kInvalid},
    };
    const TBWZFX& e = GetBWZFX();
    for (const Case& c : cases) {
        EXPECT_EQ(textOf([&](std::string& o) { e.Iec101VerdictText(c.frame, o); }), c.iec101) << c.frame;
        EXPECT_EQ(textOf([&](std::string& o) { e.FixedFrameVerdictText(c.frame, o); }), c.fixed) << c.frame;
    }
}

TEST(TelecontrolIec101, OtherPairsAreCorrectByDefault)
{
    // Pairs without a rule of their own give 0, even for unreadable text such as "XYZ".
    EXPECT_EQ(GetBWZFX().FrameVerdict("IEC101", "FZ", "107B017D16"), 0);
    EXPECT_EQ(GetBWZFX().FrameVerdict("SC1801", "BW", "01020002AABBEE"), 0);
    EXPECT_EQ(GetBWZFX().FrameVerdict("CDT", "BW", "XYZ"), 0);
}

TEST(TelecontrolSimulation, SimulationVerdictText)
{
    struct Case {
        std::string protocol;
        std::string frame;
        QString verdict;
    };
    // IEC102 fixed frames are exactly 12 characters with the sum 49+01+00 = 4A, and FF+03+00 wraps
    // to 02. Variable frames must be exactly 2L + 12 characters, 30 for L = 09. IEC101 and CDT
    // have no simulation text, so the output stays untouched.
    const Case cases[] = {
        {"IEC102", "104901004A16", kCorrect},
        {"IEC102", "104901004B16", kError},
        {"IEC102", "1049010016", kInvalid},   // not 12 characters
        {"IEC102", "104916004A16", kInvalid}, // first 16 not 10 after the 10
        {"IEC102", "10FF0300022C", kInvalid}, // no end mark
        {"IEC102", "10FF03000216", kCorrect}, // the sum modulo 256
        {"IEC102", kVariable, kCorrect},
        {"IEC102", kVariable + "00", kInvalid}, // one byte more than 2L + 12 characters
        {"IEC102", "680909680801640106010000148A16", kError},
        {"IEC102", "680909680801640106010000148917", kInvalid},
        {"IEC102", "6809096808016401060100001489", kInvalid},
        {"IEC102", "E5", kShortAck},
        {"IEC102", "10490G004A16", kInvalid},
        {"IEC102", "6809096808016401060100G0148916", kInvalid},
        {kEastChina101, "107B017C16", kCorrect},
        {kEastChina101, "107B017D16", kError},
        {kEastChina101, "107B017C1", kInvalid},
        {kEastChina101, "107B167C16", kInvalid},
        {kEastChina101, "E5", kShortAck},
        {kEastChina101, "107B0Z7C16", kInvalid},
        {"IEC101", "107B017C16", QStringLiteral("untouched")},
        {"CDT", "E5", QStringLiteral("untouched")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf([&](std::string& o) { GetBWZFX().SimulationVerdictText(c.protocol, c.frame, o); }),
                  c.verdict)
            << unicodeOf(c.protocol).toStdString() << ' ' << c.frame;
}

TEST(TelecontrolSc1801, FrameVerdictAndItsParts)
{
    struct Case {
        std::string frame;
        int verdict;
    };
    // Length is 2N + 10 characters, where N is bytes 3 and 4. The XOR of every byte, check
    // included, must come to FF: 01^02^00^02^AA^BB = 10, and 10^EF = FF. In a longer frame the
    // last byte is the check, so 0000 after EF passes and 0011 fails.
    const Case cases[] = {
        {"01020002AABBEF", 0},
        {"01020002AABBEE", 1},
        {"01020002AABB", 2},       // shorter than announced
        {"010200", 2},             // fewer than 10 characters
        {"01020002AABBEF0011", 1}, // longer: the last byte is the check
        {"01020002AABBEF0000", 0},
        {"0102000000FC", 0},
        {"0102ZZ02AABBEF", 2},
        {"01020002AAGGEF", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().FrameVerdict("SC1801", "FZ", c.frame), c.verdict) << c.frame;

    const TBWZFX& e = GetBWZFX();
    EXPECT_EQ(e.Sc1801FrameLength("01020002AABBEF"), 14);
    // Leading blanks are skipped, and FFFF gives 2 × 65535 + 10 = 131080. Text too short to hold
    // bytes 3 and 4, or an unreadable length, gives nothing.
    EXPECT_EQ(e.Sc1801FrameLength("  0102FFFF"), 2 * 0xFFFF + 10);
    EXPECT_EQ(e.Sc1801FrameLength("0102"), std::nullopt);
    EXPECT_EQ(e.Sc1801FrameLength("0102X002"), std::nullopt);
    EXPECT_TRUE(e.CheckSc1801Xor(" 01020002AABBEF\r\n"));
    EXPECT_FALSE(e.CheckSc1801Xor("01020002AABBEE"));
    EXPECT_FALSE(e.CheckSc1801Xor(""));
}

TEST(TelecontrolN4f, N4fVerdictText)
{
    struct Case {
        const char* frame;
        QString verdict;
    };
    // Byte 2 picks the form. Types 06 and 15 take exactly 6 characters with no check. Type 05 adds
    // a CDT check byte, 8 characters in all. Type 1A is 10 characters. Type 3A is 14 characters
    // with a CRC sent low byte first. Unreadable CRC digits give an error, while other unreadable
    // digits give invalid.
    const Case cases[] = {
        {"AA06BB", kCorrect},
        {"AA06BBC", kInvalid},
        {"AA15BB", kCorrect},
        {"AA15BBCC", kInvalid},
        {"AA05BB59", kCorrect}, // CDT check byte over AA 05 BB
        {"AA05BB58", kError},
        {"AA05BB5", kInvalid},
        {"AA1ABBCCDD20", kInvalid}, // type 1A is 10 characters
        {"AA1ABBCC0B", kCorrect},
        {"AA1ABBCC5B", kError},
        {"AA3A021122DD9E", kCorrect},
        {"AA3A0211229EDD", kError}, // CRC sent high byte first
        {"AA3A021122DD9", kInvalid},
        {"AA3A021122DD9E00", kInvalid},
        {"AA3A0211", kInvalid},
        {"AA3A02112ZDD9E", kInvalid},
        {"AA3AZ21122DD9E", kInvalid},
        {"AA3A021122DDZZ", kError},
        {"  AA3A021122DD9E\r\n", kCorrect},
        {"AA06B", kInvalid},
        {"", kInvalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf([&](std::string& o) { GetBWZFX().N4fVerdictText(c.frame, o); }), c.verdict)
            << c.frame;
}

TEST(TelecontrolEngine, OneInstance)
{
    // Every call returns the same engine object.
    EXPECT_EQ(&GetBWZFX(), &GetBWZFX());
}
