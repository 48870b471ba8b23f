// The console's spacing of arriving hex text and its cut of Ethernet records.
#include "capture_console.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv::tc;

TEST(FormatHexPairs, SpacesPairsAndLeavesALoneCharacterBare)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"  \r\n", ""},
        {"EB90EB", "EB 90 EB "},
        {"  6809 ", "68 09 "},
        {"ABC", "AB C"},
        {"A", "A"},
        {"AB C DEF", "AB CD EF "},
        {"AB C DE", "AB CD E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHexPairs(c.text), c.shown) << '"' << c.text << '"';
}

TEST(ExtractEthernetPayload, TakesEveryWholeRecordAndKeepsTheUnfinishedOne)
{
    // start, eight header characters, payload, four characters, end
    const std::string record = "7b7b7b" "01020304" "680E0000" "AAAA" "b7b7b7";
    std::string raw = record + "7B7B7B" "0102";
    EXPECT_EQ(ExtractEthernetPayload(raw), "680E0000");
    EXPECT_EQ(raw, "7B7B7B0102");

    raw += std::string("0304") + "1122" + "BBBB" + "B7B7B7" + record;
    EXPECT_EQ(ExtractEthernetPayload(raw), "1122680E0000");
    EXPECT_EQ(raw, "");
}

TEST(ExtractEthernetPayload, DropsWhatEndsBeforeAStartAndShortRecords)
{
    // An end mark first: everything up to it goes, the record after it counts.
    std::string raw = "00B7B7B7" "7B7B7B" "01020304" "CC" "AAAA" "B7B7B7";
    EXPECT_EQ(ExtractEthernetPayload(raw), "CC");
    EXPECT_EQ(raw, "");

    // Too short to hold a payload: removed, nothing taken.
    raw = "7B7B7B0102B7B7B7";
    EXPECT_EQ(ExtractEthernetPayload(raw), "");
    EXPECT_EQ(raw, "");

    // Only a start mark: kept whole.
    raw = "7B7B7B01020304";
    EXPECT_EQ(ExtractEthernetPayload(raw), "");
    EXPECT_EQ(raw, "7B7B7B01020304");
}
