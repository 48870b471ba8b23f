// Cutting captures into lines: every cut against the exact text written out
// by hand (line breaks CR LF, " \r\n " between a frame and what follows it).
#include "bwzfx.h"
#include "tc_test_frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace qv::tc;

namespace {

// The CDT frame spaced.
const std::string kCdtSpaced = "EB 90 EB 90 EB 90 71 61 02 01 02 8D 00 01 02 03 04 1C 01 05 06 07 08 FD ";
// Keeps the CDT frame's words but puts D709 three times in place of its first 12 characters, the
// EB 90 sync words.
const std::string kD709Frame = "D709D709D709" + kCdtFrame.substr(12);

const std::string kVariableSpaced = "68 09 09 68 08 01 64 01 06 01 00 00 14 89 16 ";

// A master station's command that holds no frame mark.
const std::string kCommand = "AABBCCDD";

// IEC101 is asked in the monitoring view "BW", every other protocol in "FZ". The command's length
// is passed as its size, and an empty optional becomes "not served".
std::string splitFrames(const std::string& protocol, const std::string& text, const std::string& command = {})
{
    return GetBWZFX()
        .SplitFrames(protocol, protocol == "IEC101" ? "BW" : "FZ", text, command,
                     static_cast<int>(command.size()))
        .value_or("not served");
}

// Same idea for simulation, but the arguments run length, command, text.
std::string simulation(const std::string& protocol, const std::string& view, const std::string& text,
                       const std::string& command)
{
    return GetBWZFX()
        .SplitSimulationFrames(protocol, view, static_cast<int>(command.size()), command, text)
        .value_or("not served");
}

} // namespace

// A cut happens only when the text opens with the sync words, all announced words are present and
// something follows. The result is then CR LF, the spaced frame, CR LF, then the rest spaced. A
// lone frame, a missing word, an unreadable count or text before the frame leaves everything as
// given.
TEST(TelecontrolSplit, SplitCdtFrameCutsAfterTheAnnouncedWords)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {kCdtFrame, kCdtFrame},
        {kCdtFrame + "AB", "\r\n" + kCdtSpaced + "\r\nAB "},
        {kCdtFrame + "0A0B0C0D0E0F", "\r\n" + kCdtSpaced + "\r\n0A 0B 0C 0D 0E 0F "},
        {kD709Frame + "AB", "\r\n" + SpaceHexPairs(kD709Frame) + "\r\nAB "},
        {kCdtFrame.substr(0, 36), kCdtFrame.substr(0, 36)}, // a word missing
        {"EB90EB90EB90"
         "7161",
         "EB90EB90EB907161"},
        {"EB90EB90EB90"
         "7161ZZ01028D"
         "00010203041C0105060708FDAB",
         "EB90EB90EB907161ZZ01028D00010203041C0105060708FDAB"}, // count unreadable
        {"AB" + kCdtFrame, "AB" + kCdtFrame},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().SplitCdtFrame(c.text), c.expected) << c.text;
}

TEST(TelecontrolSplit, SplitFramesSc1801AndN4f)
{
    struct Case {
        const char* protocol;
        std::string text;
        std::string expected;
    };
    // In "01020002AABBEF" the fourth byte announces the length. The "01020009" case shows that a
    // length larger than what remains stops the cutting.
    const std::string sc = "01020002AABBEF";
    // SC1801 frames are joined by bare CR LF and not spaced. A leading blank and a trailing CR LF
    // disappear, and an unreadable length leaves the text whole. For N4F, per the comments beside
    // the cases, a 3A frame takes 2L + 10 characters: in "AA3A02...", L = 2 gives 14 characters.
    // An 05 frame is likewise 2L + 10, so "AA05CC" with L = CC is too short.
    const Case cases[] = {
        {"SC1801", sc + sc + "0102", sc + "\r\n" + sc + "\r\n0102"},
        {"SC1801", " " + sc + "\r\n", sc},
        {"SC1801", sc + "01020009AABB", sc + "\r\n01020009AABB"}, // announces more than is left
        {"SC1801", "0102ZZ02AABBEF" + sc, "0102ZZ02AABBEF" + sc}, // length unreadable
        {"SC1801", "", ""},
        {"N4F", "AA06BBAA1ACCDDEE", "AA06BB\r\nAA1ACCDDEE"},
        {"N4F", "AA15BBAA05CCDDAA3A021122DD9E", "AA15BB\r\nAA05CCDD\r\nAA3A021122DD9E"},
        {"N4F", "AA05CC", "AA05CC"}, // shorter than an 05 frame: 2L + 10 with L = CC
        {"N4F", "AA3A021122DD9EAA06BB", "AA3A021122DD9E\r\nAA06BB"}, // 2 x 2 + 10 characters
        {"N4F", "AAFFZZ1122334455", "AAFFZZ1122334455"},
        {"N4F", "AA06B", "AA06B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitFrames(c.protocol, c.text), c.expected) << c.protocol << " " << c.text;
}

// The callback receives each step of the progress bar. For two SC1801 frames and a tail, the steps
// are 0 to 3, then 100 closes the run.
TEST(TelecontrolSplit, SplitFramesStepsTheBarAndWrapsAt100)
{
    const TBWZFX& e = GetBWZFX();
    std::vector<int> positions;
    const auto record = [&positions](int p) { positions.push_back(p); };
    const std::string sc = "01020002AABBEF";
    e.SplitFrames("SC1801", "FZ", sc + sc + "0102", {}, 0, record);
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 100}));

    positions.clear();
    // 101 copies of a 10-character piece give enough steps to pass 99.
    std::string many;
    for (int i = 0; i < 101; ++i)
        many += "0102000011";
    const auto lines = e.SplitFrames("N4F", "BW", many, {}, 0, record);
    // Layout of the 103 reports: 0 to 99, then a wrap back to 0 and 1, then a closing 100.
    ASSERT_EQ(positions.size(), 103u);
    EXPECT_EQ(positions[99], 99);
    EXPECT_EQ(positions[100], 0);
    EXPECT_EQ(positions[101], 1);
    EXPECT_EQ(positions.back(), 100);
}

// Only the first fixed frame is taken apart, spaced and followed by " \r\n " before the variable
// frame. A command repeated at the front stays unspaced, with CR LF before the next copy or the
// rest. Text that starts with something else is returned as given.
TEST(TelecontrolSplit, SplitFramesIec101TakesTheFirstFrameApart)
{
    struct Case {
        std::string text;
        std::string command;
        std::string expected;
    };
    const std::string command = "105B015C16";
    const Case cases[] = {
        {"107B017C", {}, "107B017C"},
        {kFixed + "E5", {}, kFixed + "E5"}, // fixed frame, no variable frame after it
        {kFixed + kVariable, {}, "10 7B 01 7C 16  \r\n " + kVariableSpaced},
        {kFixed + kVariable + "E5", {}, "10 7B 01 7C 16  \r\n " + kVariableSpaced + " \r\n E5"},
        {kVariable, {}, kVariable},
        {kVariable + "E5", {}, kVariableSpaced + " \r\n E5"},
        {kVariable + command + command, command, kVariableSpaced + " \r\n " + command + "\r\n" + command},
        {kVariable + kCommand + kCommand + "EE", kCommand,
         kVariableSpaced + " \r\n " + kCommand + kCommand + "\r\nEE"},
        {"680909670801640106010000148916E5", {}, "680909670801640106010000148916E5"},
        {"68ZZ0968080164010601000014891600", {}, "68ZZ0968080164010601000014891600"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitFrames("IEC101", c.text, c.command), c.expected) << c.text;
    // Called directly, IEC101 in "FZ" and CDT in "BW" both give an empty optional.
    EXPECT_EQ(GetBWZFX().SplitFrames("IEC101", "FZ", kVariable + "E5"), std::nullopt);
    EXPECT_EQ(GetBWZFX().SplitFrames("CDT", "BW", kCdtFrame + "AB"), std::nullopt);
}

// Both searches return the one-based position of a start mark, or -1. A fixed "10" counts only
// when "16" stands 8 characters later. No byte-pair alignment is needed: in "0107B017C16", "10" at
// index 1 gives 2. A variable "68" counts only with a second "68" where the cases show it, so
// "68AA68..." gives 5.
TEST(TelecontrolSplit, FindFixedAndVariableFrames)
{
    const TBWZFX& e = GetBWZFX();
    struct Case {
        const char* text;
        int fixed;
        int variable;
    };
    const Case cases[] = {
        {"001001020316", 3, -1},
        {"10AB107B017C16", 5, -1}, // the first "10" has no "16" 8 characters later
        {"0107B017C16", 2, -1},    // not aligned to byte pairs
        {"00680909680801", -1, 3},
        {"68AA680909680801", -1, 5},
        {"AABBCC", -1, -1},
        {"1016", -1, -1},
        {"", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.FindFixedFrame(c.text), c.fixed) << c.text;
        EXPECT_EQ(e.FindVariableFrame(c.text), c.variable) << c.text;
    }
}

// Text before and after a variable frame is cut off with " \r\n ". The frame is spaced only when
// complete. A short or unreadable one stays unspaced but is still split from preceding text, while
// a frame at the very start with nothing complete is left alone.
TEST(TelecontrolSplit, SplitVariableFrames)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {kVariable, kVariableSpaced},
        {"AABB" + kVariable + "CCDD", "AABB \r\n " + kVariableSpaced + " \r\n CCDD"},
        {"AA6809096808", "AA \r\n 6809096808"}, // ten characters from the frame on
        {"6809096808", "6809096808"},
        {"AA680909680801640106", "AA \r\n 680909680801640106"}, // shorter than announced
        {"AA68ZZ09680801640106", "AA \r\n 68ZZ09680801640106"}, // length unreadable
        {"AABBCC", "AABBCC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().SplitVariableFrames(c.text), c.expected) << c.text;
}

// Each E5 ends its own line with CR LF, and text before it on the line gets " \r\n ". Blanks
// before it vanish, and the E5 need not sit on a pair boundary ("0E50").
TEST(TelecontrolSplit, BreakAtE5)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"E5E5", "E5\r\nE5\r\n"},
        {"107B017C16E5", "107B017C16 \r\n E5\r\n"},
        {"E5AA", "E5\r\nAA"},
        {"  E5", "E5\r\n"}, // blanks before an ack are no line
        {"0E50", "0 \r\n E5\r\n0"},
        {"AABB", "AABB"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBWZFX().BreakAtE5(c.text), c.expected) << c.text;
}

// Both functions act only when the command is at least as long as the given length and stands at
// the front. SplitRepeatedCommand joins the front copies and breaks once before the rest.
// SplitCommandEchoes additionally breaks at every E5 and ends the copies with an extra CR LF. With
// no command, only the E5 breaks happen.
TEST(TelecontrolSplit, CommandEchoesAndRepeatedCommand)
{
    const TBWZFX& e = GetBWZFX();
    struct Case {
        std::string text;
        std::string command;
        int length;
        std::string echoes;
        std::string repeated;
    };
    const Case cases[] = {
        {"AAE5AAE5BB", "AAE5", 4, "AA \r\n E5\r\nAA \r\n E5\r\n\r\nBB", "AAE5AAE5\r\nBB"},
        {"AAE5", "AAE5", 4, "AA \r\n E5\r\n", "AAE5"},                         // the text is the command
        {"AAE5AAE5BB", "", 0, "AA \r\n E5\r\nAA \r\n E5\r\nBB", "AAE5AAE5BB"}, // no command
        {"AAAABB", "AA", 4, "AAAABB", "AAAABB"},             // the command is shorter than its length
        {"BBAAE5", "AAE5", 4, "BBAA \r\n E5\r\n", "BBAAE5"}, // not at the front
        {"AAE5AAE5", "AAE5", 4, "AA \r\n E5\r\nAA \r\n E5\r\n\r\n", "AAE5AAE5\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.SplitCommandEchoes(c.text, c.command, c.length), c.echoes) << c.text;
        EXPECT_EQ(e.SplitRepeatedCommand(c.text, c.command, c.length), c.repeated) << c.text;
    }
}

// In "FZ" the EB90 and D709 sync forms are both cut, and the command's copies are kept together in
// front. Monitoring ("BW") cuts only EB90, and CDT-D709 is not served there.
TEST(TelecontrolSplit, SplitSimulationFramesCdt)
{
    const std::string command = "AA55AA55AA55";
    struct Case {
        std::string protocol;
        std::string view;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"CDT", "FZ", command + command + "0102", "\r\n" + command + command + "\r\n0102"},
        {"CDT", "FZ", command, command},
        {"CDT", "FZ", kCdtFrame, kCdtFrame},
        {"CDT", "FZ", kCdtFrame + "AB", "\r\n" + kCdtSpaced + "\r\n\r\nAB "},
        {"CDT", "FZ", kCdtFrame + command + "AB", "\r\n" + kCdtSpaced + "\r\nAA 55 AA 55 AA 55 \r\nAB "},
        {"CDT-D709", "FZ", kD709Frame + command,
         "\r\n" + SpaceHexPairs(kD709Frame) + "\r\nAA 55 AA 55 AA 55 \r\n"},
        {"CDT", "FZ", "AB" + kCdtFrame, "AB" + kCdtFrame},
        {"CDT", "BW", kCdtFrame + "AB", "\r\n" + kCdtSpaced + "\r\nAB "},
        {"CDT", "BW", kD709Frame + "AB", kD709Frame + "AB"}, // monitoring knows only EB90
        {"CDT-D709", "BW", kD709Frame + "AB", "not served"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simulation(c.protocol, c.view, c.text, command), c.expected) << c.protocol << " " << c.text;
}

// Cases include whitespace-only lines between acknowledgements, which collapse away. Simulation
// serves only these frame protocols, and only in "FZ".
TEST(TelecontrolSplit, SplitSimulationFramesFixedAndVariableFrames)
{
    struct Case {
        std::string protocol;
        std::string text;
        std::string command;
        std::string expected;
    };
    const std::string command101 = "105B015C16";
    const std::string command102 = "105B01005C16";
    const Case cases[] = {
        {kEastChina101, kFixed, command101, kFixed},
        {kEastChina101, kFixed + command101, command101, kFixed + "\r\n" + command101},
        {kEastChina101, "E5" + kFixed + command101 + "E5", command101,
         "E5\r\n\r\n" + kFixed + "\r\n" + command101 + "\r\nE5\r\n"},
        {kEastChina101, kFixed + "E5", command101, kFixed + "\r\nE5\r\n"},
        {kEastChina101, command101, command101, command101},
        {kEastChina101, "E5", command101, "E5"},
        {kEastChina101, "AAE5\r\n \r\n \r\nE5", command101, "AA \r\n E5\r\nE5\r\n"}, // empty lines collapsed
        {"IEC102", "104901004A16", command102, "104901004A16"},
        {"IEC102", "104901004A16E5", command102, "104901004A16\r\nE5\r\n"},
        {"IEC102", kVariable, command102, kVariable},
        {"IEC102", kVariable + command102, command102, kVariable + "\r\n" + command102},
        {"IEC102", "E5" + kVariable, command102, "E5\r\n\r\n" + kVariable},
        {"IEC102", "68090968", command102, "68090968"},
        {"IEC102", "68ZZ0968AABB", command102, "68ZZ0968AABB"},
        {"IEC102", "E5\r\n \r\nE5", command102, "E5\r\nE5\r\n"},
        {"IEC101", kFixed, command101, kFixed},
        {"IEC101", kFixed + kFixed, command101, kFixed + "\r\n" + kFixed},
        {"IEC101", "AA" + kFixed + "E5", command101, "AA\r\n" + kFixed + "\r\n\r\nE5"},
        {"IEC101", "AA" + kFixed + "E5\r\n \r\n", command101, "AA\r\n" + kFixed + "\r\n\r\nE5\r\n"},
        {"IEC101", kCommand + kCommand + "EE", kCommand, kCommand + kCommand + "\r\nEE"},
        {"IEC101", kCommand, kCommand, kCommand},
        {"IEC101", "E5\r\n \r\nE5", kCommand, "E5\r\nE5"},
        {"IEC101", "E5", kCommand, "E5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simulation(c.protocol, "FZ", c.text, c.command), c.expected) << c.protocol << " " << c.text;
    // Called directly with length 10, the IEC101 command split gives the same two lines as through
    // SplitSimulationFrames.
    EXPECT_EQ(GetBWZFX().SplitIec101Command(kFixed + kFixed, command101, 10), kFixed + "\r\n" + kFixed);
    for (const std::string protocol : {"SC1801", "DNP", "IEC103"})
        EXPECT_EQ(simulation(protocol, "FZ", kFixed + kFixed, command101), "not served") << protocol;
    EXPECT_EQ(simulation("IEC101", "BW", kFixed + kFixed, command101), "not served");
}

TEST(TelecontrolSplit, BreakAtFixedAndVariableFrames)
{
    const TBWZFX& e = GetBWZFX();
    struct Case {
        const char* text;
        const char* fixed;
        const char* variable;
    };
    const Case cases[] = {
        {"107B017C16", "\r\n1 07B017C1 6", "107B017C16"},
        {"AA107B017C16107B", "AA\r\n1 07B017C1 61 07B", "AA107B017C16107B"},
        {"AA16", "AA16", "AA16"},
        {"680909680801", "680909680801", "\r\n6 809096 80801"},
        {"AA68BB", "AA68BB", "AA6 8BB"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.BreakAtFixedFrames(c.text), c.fixed) << c.text;
        EXPECT_EQ(e.BreakAtVariableFrames(c.text), c.variable) << c.text;
    }

    // The bar steps from where it stands, once per start mark.
    std::vector<int> positions;
    const auto record = [&positions](int p) { positions.push_back(p); };
    e.BreakAtFixedFrames("AA107B017C16107B", record, 98);
    EXPECT_EQ(positions, (std::vector<int>{99, 0}));
    positions.clear();
    e.BreakAtVariableFrames("680909680801", record, 5);
    EXPECT_EQ(positions, (std::vector<int>{6}));
}
