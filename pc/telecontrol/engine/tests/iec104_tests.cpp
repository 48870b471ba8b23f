// IEC 104 captures: records cut into frame lines, their classes, the verdicts
// of a bare APDU stream, the spaced forms and the backward search, against
// captures and lines written out by hand.
#include "tc_test_texts.h"
#include "u_104Parse.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv::tc;

namespace {

// Two APDUs: an I-frame of four bytes (68 04 01 02 03 04) and STARTDT act.
const std::string kPayload = "680401020304"
                             "680407000000";
const std::string kTrailer = "0000b7b7b7";
const std::string kHeader02 = "7b7b7b02000001"; // direction byte 01: the outstation
const std::string kHeader03 = "7b7b7b030000";

QStringList unicodeLines(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const std::string& line : lines)
        out << unicodeOf(line);
    return out;
}

std::vector<std::string> extracted(const std::string& capture)
{
    std::vector<std::string> list;
    ExtractIec104Records(capture, list);
    return list;
}

} // namespace

TEST(Iec104Search, FindTextBackward)
{
    struct Case {
        const char* pattern;
        const char* text;
        int pos;
        bool wholeWord;
        bool matchCase;
        int found;
    };
    const Case cases[] = {
        {"68", "6868", 4, false, false, 3},
        {"68", "6868", 3, false, false, 1}, // the occurrence must end by the start position
        {"68", "6868", 1, false, false, 0}, // start before the pattern's length
        {"", "6868", 4, false, false, 0},
        {"6868", "68", 2, false, false, 0}, // text shorter than the pattern
        {"AB", "ABC", 3, true, false, 0},
        {"AB", "X AB", 4, true, false, 3},
        {"AB", "AB1", 3, true, false, 0},
        {"AB", "ABC", 3, false, false, 1},
        {"ab", "X AB", 4, false, false, 3},
        {"ab", "X AB", 4, false, true, 0},
        {"E5", "68e5", 4, false, false, 3},
        {"68", "6868", 99, false, false, 3}, // a start beyond the text counts from its end
        {"6", "16", 2, false, false, 2},
        {"686", "68686", 5, false, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTextBackward(c.pattern, c.text, c.pos, c.wholeWord, c.matchCase, 4), c.found)
            << c.pattern << " in " << c.text << " from " << c.pos;
}

TEST(Iec104Search, GbkBytesAreNotFolded)
{
    // 结果 in GBK: BD E1 B9 FB. Folding them as letters of a locale would match
    // other bytes; only ASCII letters fold.
    const std::string text = "\xBD\xE1\xB9\xFB";
    EXPECT_EQ(FindTextBackward("\xBD\xE1", text, 4, false, false, 4), 1);
    EXPECT_EQ(FindTextBackward("\x9D\xE1", text, 4, false, false, 4), 0);
    EXPECT_EQ(FindTextBackward("\xBD\xC1", text, 4, false, false, 4), 0);
}

TEST(Iec104Search, ProgressRunsFrom60TowardsTheStart)
{
    std::vector<int> steps;
    const auto record = [&steps](int position) { steps.push_back(position); };
    // Ten characters, no match: end positions 10 down to 2 give 60, 64, ... 92.
    EXPECT_EQ(FindTextBackward("ZZ", "0123456789", 10, false, false, 10, record), 0);
    EXPECT_EQ(steps, (std::vector<int>{60, 64, 68, 72, 76, 80, 84, 88, 92}));

    // A found match stops the steps at its end position; each value comes once.
    steps.clear();
    EXPECT_EQ(FindTextBackward("68", std::string(200, '0') + "68" + std::string(198, '0'), 400, false, false,
                               400, record),
              201);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 60);
    EXPECT_EQ(steps.back(), 80); // end position 202: 60 + 40 x 198 / 400 = 79.8
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], steps[i - 1] + 1);

    // A total below the text's length starts the bar lower, never below 0.
    steps.clear();
    EXPECT_EQ(FindTextBackward("ZZ", "0123456789", 10, false, false, 1, record), 0);
    EXPECT_EQ(steps, (std::vector<int>{0, 20}));
}

TEST(Iec104Search, AllMatchesAreFoundBackwardWithoutOverlap)
{
    std::vector<int> steps;
    const auto spans =
        FindAllMatchesBackward(u"68", u"6868", 4, false, false, 4, [&steps](int p) { steps.push_back(p); });
    EXPECT_EQ(spans, (std::vector<TextSpan>{{2, 2}, {0, 2}}));
    // End positions 4 (found), then 2 (found): 60, then 80.
    EXPECT_EQ(steps, (std::vector<int>{60, 80}));

    EXPECT_EQ(FindAllMatchesBackward(u"88", u"888", 3, false, false, 3), (std::vector<TextSpan>{{1, 2}}));
    EXPECT_EQ(FindAllMatchesBackward(u"68", u" 68 04 结果：68", 12, false, false, 12),
              (std::vector<TextSpan>{{10, 2}, {1, 2}}));
    EXPECT_TRUE(FindAllMatchesBackward(u"68", u"6868", 1, false, false, 4).empty());
}

TEST(Iec104Text, SpacedForms)
{
    struct Case {
        const char* text;
        const char* hex;   // SpaceHexText
        const char* pairs; // SpaceCharPairs
    };
    const Case cases[] = {
        {"68123", "68 12", "68 12 "},     {"681234", "68 12 34", "68 12 34 "}, {"6", "", ""}, {"", "", ""},
        {"6812  ", "68 12", "68 12    "}, // a blank pair is trimmed away at the end
        {"68\r\n", "68", "68 \r\n "},     // trailing control characters are blanks too
        {"zz GG", "zz  G", "zz  G "},     // whatever characters come
    };
    for (const Case& c : cases) {
        std::string out = "old";
        SpaceHexText(c.text, out);
        EXPECT_EQ(out, c.hex) << c.text;
        SpaceCharPairs(c.text, out);
        EXPECT_EQ(out, c.pairs) << c.text;
    }
}

TEST(Iec104Text, CheckIec104Length)
{
    struct Case {
        const char* frame;
        bool right;
        const char* spaced;
    };
    const Case cases[] = {
        {"680401020304", true, "68 04 01 02 03 04"},
        {"680501020304", false, "68 05 01 02 03 04"},
        {"0068020102", false, "00 68 02 01 02"},      // the whole text counts: 5 bytes, not 4
        {"006802010", true, "00 68 02 01"},           // 9 characters are 4 bytes
        {"680G01020304", false, "68 0G 01 02 03 04"}, // no number: 0
        {"6800", true, "68 00"},
        {"040102030405", false, "04 01 02 03 04 05"}, // no "68"
        {"68", false, "68"},
    };
    for (const Case& c : cases) {
        std::string frame = c.frame;
        EXPECT_EQ(CheckIec104Length(frame), c.right) << c.frame;
        EXPECT_EQ(frame, c.spaced) << c.frame;
    }
}

TEST(Iec104Records, ClassifyIec104Line)
{
    struct Case {
        std::string line;
        bool direction;
        int lineClass;
        const char* out;
    };
    const Case cases[] = {
        // Whole records.
        {kHeader02 + "680401020304" + kTrailer, true, 4, "68 04 01 02 03 04"},
        {"7b7b7b02000000680401020304" + kTrailer, true, 5, "68 04 01 02 03 04"},
        {kHeader02 + "680501020304" + kTrailer, true, 2, "68 05 01 02 03 04"},
        {"7b7b7b020000ff680501020304" + kTrailer, true, 3, "68 05 01 02 03 04"},
        {kHeader03 + "680401020304" + kTrailer, false, 1, "68 04 01 02 03 04"},
        {kHeader03 + "6804010203" + kTrailer, false, 0, "68 04 01 02 03"},
        // Without the flag a type 02 record's direction byte is read as payload.
        {kHeader02 + "680401020304" + kTrailer, false, 0, "01 68 04 01 02 03 04"},
        // Only the end marker: from the first "68" to the trailer.
        {"0001680401020304" + kTrailer, false, 1, "68 04 01 02 03 04"},
        {"000102" + kTrailer, false, 2, "00 01 02"},
        // Only the start marker at 1: from the first "68" to the end.
        {"7b7b7b030000680401020304", false, 1, "68 04 01 02 03 04"},
        {"7b7b7b0300000102", false, 2, "7b 7b 7b 03 00 00 01 02"},
        // No markers, or the start marker elsewhere.
        {"680401020304", false, 1, "68 04 01 02 03 04"},
        {"0102", false, 1, "01 02"},
        {"007b7b7b680401020304", true, 1, "68 04 01 02 03 04"},
        {"", true, 1, ""},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(ClassifyIec104Line(c.line, out, c.direction), c.lineClass) << c.line;
        EXPECT_EQ(out, c.out) << c.line;
    }
}

TEST(Iec104Records, ExtractCutsRecordsAndFrames)
{
    // Two frames of one type 02 record: the same header and trailer on both lines.
    const std::string record02 = kHeader02 + kPayload + kTrailer;
    const std::vector<std::string> lines = extracted(record02);
    const std::vector<std::string> expected = {kHeader02 + "680401020304" + kTrailer,
                                               kHeader02 + "680407000000" + kTrailer};
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines) {
        std::string out;
        EXPECT_EQ(ClassifyIec104Line(line, out, true), LineOutstationLengthRight) << line;
        const std::string master = "7b7b7b02000000" + line.substr(14);
        EXPECT_EQ(ClassifyIec104Line(master, out, true), LineMasterLengthRight) << master;
    }

    // The same payload in a type 03 record; no direction byte.
    const std::vector<std::string> lines03 = extracted(kHeader03 + kPayload + kTrailer);
    ASSERT_EQ(lines03.size(), 2u);
    EXPECT_EQ(lines03[1], kHeader03 + "680407000000" + kTrailer);
    for (const std::string& line : lines03) {
        std::string out;
        EXPECT_EQ(ClassifyIec104Line(line, out, false), LineLengthRight) << line;
    }

    // Upper case becomes lower case; what stands before the first record and
    // after the last end marker is dropped; a type 04 record gives no line.
    const std::string capture = "FFEE7B7B7B0300006804070A0B0C" + kTrailer + "7b7b7b04000001" + kPayload +
                                kTrailer + kHeader03 + "680407";
    EXPECT_EQ(extracted(capture), (std::vector<std::string>{kHeader03 + "6804070a0b0c" + kTrailer}));

    // Only text before the first record is dropped: what stands between two
    // records opens the second, whose type is then read from the wrong place.
    EXPECT_EQ(extracted(record02 + "ffff" + record02).size(), 2u);

    EXPECT_TRUE(extracted("").empty());
    EXPECT_TRUE(extracted("680401020304" + kTrailer).empty()); // no start marker
    EXPECT_TRUE(extracted(kHeader03 + kPayload).empty());      // no end marker

    // The list's earlier lines are kept (split like the new ones).
    std::vector<std::string> list = {kHeader03 + "680407000000" + kTrailer};
    ExtractIec104Records(record02, list);
    EXPECT_EQ(list.size(), 3u);
}

TEST(Iec104Records, SplitKeepsWhatDoesNotFitWithItsFrame)
{
    struct Case {
        std::string record;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A frame longer than what is left takes the rest.
        {kHeader03 + "680401020304680907" + kTrailer,
         {kHeader03 + "680401020304" + kTrailer, kHeader03 + "680907" + kTrailer}},
        // Bytes after a frame that are no frame stay with it, and end the record.
        {kHeader03 + "68040102030400116804" + kTrailer, {kHeader03 + "68040102030400116804" + kTrailer}},
        // A payload that does not start with a frame gives no line.
        {kHeader03 + "0011680401020304" + kTrailer, {}},
        // A length that is no hex number: the frame does not fit.
        {kHeader03 + "680401020304" + "68GG0102" + kTrailer,
         {kHeader03 + "680401020304" + kTrailer, kHeader03 + "68GG0102" + kTrailer}},
        {kHeader03 + "68" + kTrailer, {kHeader03 + "68" + kTrailer}},
        {kHeader02 + kTrailer, {}}, // no payload
        {"7b7b", {}},               // too short for a type
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = {c.record};
        SplitIec104Records(list);
        EXPECT_EQ(list, c.lines) << c.record;
    }
}

TEST(Iec104Stream, CheckIec104Stream)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"0011680401020304", {"68 04 01 02 03 04 ", kCorrect}},
        {"68040102", {"68 04 01 02 ", kInvalid}},
        {"680407000000680e0000000064010600010000000014",
         {"68 04 07 00 00 00 ", kCorrect, "68 0E 00 00 00 00 64 01 06 00 01 00 00 00 00 14 ", kCorrect}},
        {"680407000000AABB680400000000", // bytes between frames are a line of their own
         {"68 04 07 00 00 00 ", kCorrect, "AA BB ", kInvalid, "68 04 00 00 00 00 ", kCorrect}},
        {"680407000000AAB", {"68 04 07 00 00 00 ", kCorrect, "AA ", kInvalid}},
        {"00112", {"00 11 ", kInvalid}}, // no "68" at all
        {"", {"", kInvalid}},
        {"681", {"68 ", kInvalid}},
        {"68GG01020304", {"68 GG 01 02 03 04 ", kInvalid}}, // no length: invalid, nothing raised
        {"680401020304", {"68 04 01 02 03 04 ", kCorrect}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = {"old line"};
        CheckIec104Stream(c.text, list);
        EXPECT_EQ(unicodeLines(list), c.lines) << c.text;
    }
}

TEST(Iec104Stream, StreamTextEndsEveryLineWithCrLf)
{
    std::string out = "old";
    Iec104StreamText("0011680401020304", out);
    EXPECT_EQ(unicodeOf(out), QStringLiteral("68 04 01 02 03 04 \r\n结果：报文正确\r\n"));
    Iec104StreamText("6804", out);
    EXPECT_EQ(unicodeOf(out), QStringLiteral("68 04 \r\n结果：报文无效\r\n"));
}
