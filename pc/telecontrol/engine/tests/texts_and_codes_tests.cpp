// Protocol names, verdict texts, the display form of hex text and the check
// codes, against fixed values (catalogue check values of the CRCs).
#include "bwzfx.h"
#include "check_codes.h"
#include "tc_test_texts.h"
#include "tc_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace qv::tc;

TEST(TelecontrolTexts, ProtocolNamesInTheEnginesOrder)
{
    const char* expected[] = {"IEC101", "CDT",    "无规约", "华东101",  "DISA",    "XT9702",
                              "IEC102", "SC1801", "N4F",    "CDT-D709", "国标101", "广东101",
                              "IEC103", "DNP",    "IEC104", "南方103",  "广东104"};
    ASSERT_EQ(ProtocolNames.size(), std::size(expected));
    for (std::size_t i = 0; i < ProtocolNames.size(); ++i)
        EXPECT_EQ(unicodeOf(ProtocolNames[i]), QString::fromUtf8(expected[i])) << i;
    EXPECT_EQ(ProtocolNames[ProtoIec101], "IEC101");
    EXPECT_EQ(ProtocolNames[ProtoCdt], "CDT");
    EXPECT_EQ(unicodeOf(ProtocolNames[ProtoEastChina101]), QStringLiteral("华东101"));
    EXPECT_EQ(ProtocolNames[ProtoIec102], "IEC102");
    EXPECT_EQ(ProtocolNames[ProtoSc1801], "SC1801");
    EXPECT_EQ(ProtocolNames[ProtoN4f], "N4F");
    EXPECT_EQ(ProtocolNames[ProtoCdtD709], "CDT-D709");
    EXPECT_EQ(ProtocolNames[ProtoDnp], "DNP");
    EXPECT_EQ(ProtocolNames[ProtoIec104], "IEC104");
}

TEST(TelecontrolTexts, VerdictTextsAreGbkAndCountTwoBytesPerCharacter)
{
    ASSERT_EQ(VerdictTexts.size(), 5u);
    EXPECT_EQ(unicodeOf(VerdictTexts[VerdictCorrect]), kCorrect);
    EXPECT_EQ(unicodeOf(VerdictTexts[VerdictError]), kError);
    EXPECT_EQ(unicodeOf(VerdictTexts[VerdictInvalid]), kInvalid);
    EXPECT_EQ(unicodeOf(VerdictTexts[VerdictPrefix]), QStringLiteral("结果："));
    EXPECT_EQ(unicodeOf(VerdictTexts[VerdictShortAck]), kShortAck);
    // " 结果：报文正确" is 15 characters as the capture layout counts them.
    EXPECT_EQ((" " + std::string(VerdictTexts[VerdictCorrect])).size(), 15u);
    for (int code = 0; code < 3; ++code)
        EXPECT_TRUE(VerdictTexts[code].starts_with(VerdictTexts[VerdictPrefix])) << code;
}

TEST(TelecontrolTexts, SpaceHexPairs)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"EB90EB90EB90", "EB 90 EB 90 EB 90 "},
        {"EB90", "EB 90 "},
        {"AB C DEF", "AB CD EF "},
        {"ABC", "AB C "},
        {"A", "A "},
        {"6809\r\n0968", "68 09 09 68 "}, // a line break between two pairs disappears
        {"68 0\r\n9", "68 09 "},          // and one inside a pair is closed up
        {"  107B017C16\r\n", "10 7B 01 7C 16 "},
        {"AB   CD", "AB CD "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpaceHexPairs(c.text), c.shown) << '"' << c.text << '"';
}

TEST(TelecontrolCheckCodes, TablesHoldTheCataloguePolynomials)
{
    EXPECT_EQ(CdtCrcTable[0], 0x00u);
    EXPECT_EQ(CdtCrcTable[1], 0x07u);
    EXPECT_EQ(CdtCrcTable[2], 0x0Eu);
    EXPECT_EQ(CdtCrcTable[0x80], 0x89u);
    EXPECT_EQ(Crc16Table[1], 0x8005u);
    EXPECT_EQ(Crc16Table[2], 0x800Fu);
    EXPECT_EQ(Crc16Table[3], 0x000Au);
    EXPECT_TRUE(DnpTable.built);
    EXPECT_EQ(DnpTable.entries[1], 0x365Eu);
    EXPECT_EQ(DnpTable.entries[2], 0x6CBCu);
}

TEST(TelecontrolCheckCodes, DnpCrc)
{
    const std::vector<std::uint8_t> digits = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39};
    DnpCrcTable table; // built on first use
    EXPECT_EQ(DnpCrc(digits, table), 0x82EA);
    EXPECT_TRUE(table.built);
    EXPECT_EQ(DnpCrcStep(0, 0x01, table), 0x365E);

    // A link header 05 64 05 C0 01 00 00 04 is sent with the check bytes E9 21.
    const std::vector<std::uint8_t> frame = {0xAA, 0x05, 0x64, 0x05, 0xC0, 0x01,
                                             0x00, 0x00, 0x04, 0xE9, 0x21};
    EXPECT_EQ(DnpBlockCrc(frame, 1, 8, table), 0xE921);
    // The range is cut at the array's end; an empty range is the CRC of no byte.
    const std::vector<std::uint8_t> tail(frame.begin() + 1, frame.begin() + 9);
    EXPECT_EQ(DnpBlockCrc(tail, 0, 40, table), 0xE921);
    EXPECT_EQ(DnpBlockCrc(frame, 5, 4, table), 0xFFFF);
    EXPECT_EQ(DnpBlockCrc(frame, 11, 12, table), 0xFFFF);
    // At most 255 bytes count.
    std::vector<std::uint8_t> long_block(300, 0x31);
    EXPECT_EQ(DnpCrc(long_block, table), DnpBlockCrc(long_block, 0, 254, table));
    EXPECT_NE(DnpCrc(long_block, table), DnpBlockCrc(long_block, 0, 253, table));
}

TEST(TelecontrolCheckCodes, Crc16Text)
{
    struct Case {
        const char* frame;
        bool readable;
        const char* crc;
    };
    const Case cases[] = {
        {"313233343536373839ABCD", true, "FEE8"},
        {" 313233343536373839ZZZZ\r\n", true, "FEE8"}, // trimmed; the sent CRC is not read
        {"AA3A021122DD9E", true, "9EDD"},
        {"ABCD", true, "0000"},
        {"", true, "0000"},
        {"31G23334ABCD", false, ""},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(GetBWZFX().Crc16Text(c.frame, out), c.readable) << c.frame;
        EXPECT_EQ(out, c.crc) << c.frame;
    }
}
