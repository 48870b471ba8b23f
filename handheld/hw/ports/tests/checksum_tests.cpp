// FCS-16 and the Internet checksum against published values and hand-laid
// frames and packets.
#include "Checksums.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

std::uint16_t fcsOf(const std::vector<std::uint8_t>& bytes)
{
    return CalcFcs16(bytes.data(), bytes.size());
}

std::uint16_t ipOf(const std::vector<std::uint8_t>& bytes)
{
    return CalcIpChecksum(bytes.data(), bytes.size());
}

} // namespace

TEST(ChecksumTest, Fcs16TableAndKnownAnswers)
{
    // RFC 1662 C.2's table.
    EXPECT_EQ(kFcs16Table[0], 0x0000);
    EXPECT_EQ(kFcs16Table[1], 0x1189);
    EXPECT_EQ(kFcs16Table[2], 0x2312);
    EXPECT_EQ(kFcs16Table[255], 0x0F78);

    EXPECT_EQ(CalcFcs16(nullptr, 0), 0xFFFF);
    constexpr std::string_view kCheck = "123456789";
    EXPECT_EQ(CalcFcs16(reinterpret_cast<const std::uint8_t*>(kCheck.data()), kCheck.size()), 0x6F91)
        << "the register before its complement (the complement is the X.25 check 0x906E)";
}

TEST(ChecksumTest, AFrameWithItsComplementedFcsLowByteFirstGivesTheGoodValue)
{
    // An LCP configure-request laid out by hand: FF 03 C0 21 09 01 00 08, a
    // magic number, then the FCS 96 9E low byte first.
    const std::vector<std::uint8_t> frame = {0xFF, 0x03, 0xC0, 0x21, 0x09, 0x01, 0x00,
                                             0x08, 0x12, 0x34, 0x56, 0x78, 0x9E, 0x96};
    EXPECT_EQ(fcsOf(frame), 0xF0B8);
    EXPECT_EQ(fcsOf({frame.begin(), frame.end() - 2}), 0x6961) << "~0x969E";

    std::vector<std::uint8_t> damaged = frame;
    damaged[9] ^= 0x01;
    EXPECT_NE(fcsOf(damaged), 0xF0B8);
}

TEST(ChecksumTest, InternetChecksumTakesWordsLowByteFirst)
{
    // RFC 1071 3's example bytes: words 0x0100 0x03F2 0xF5F4 0xF7F6 low byte
    // first sum to 0x1F2DC, fold to 0xF2DD, complement 0x0D22.
    const std::vector<std::uint8_t> data = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
    EXPECT_EQ(ipOf(data), 0x0D22);
    EXPECT_EQ(ipOf({}), 0xFFFF);

    // Stored low byte first into its field, the buffer checks to 0.
    std::vector<std::uint8_t> withSum = data;
    withSum.push_back(0x22);
    withSum.push_back(0x0D);
    EXPECT_EQ(ipOf(withSum), 0x0000);

    // An IPv4 header laid out by hand, its checksum field 0.
    std::vector<std::uint8_t> header = {0x45, 0x00, 0x00, 0x54, 0x1C, 0x46, 0x40, 0x00, 0x40, 0x01,
                                        0x00, 0x00, 0xC0, 0xA8, 0x00, 0x01, 0xC0, 0xA8, 0x00, 0xC7};
    const std::uint16_t sum = ipOf(header);
    EXPECT_EQ(sum, 0x4A9C) << "9C 4A on the wire: the big-endian sum 0x9C4A";
    header[10] = static_cast<std::uint8_t>(sum & 0xFF);
    header[11] = static_cast<std::uint8_t>(sum >> 8);
    EXPECT_EQ(ipOf(header), 0x0000);
}

TEST(ChecksumTest, AnOddLengthCountsAsIfAZeroByteFollowed)
{
    const std::vector<std::uint8_t> odd = {0x12, 0x34, 0xAB};
    EXPECT_EQ(ipOf(odd), ipOf({0x12, 0x34, 0xAB, 0x00}));
    EXPECT_EQ(ipOf(odd), 0xCB42) << "~(0x3412 + 0x00AB)";
    EXPECT_EQ(ipOf({0xFF}), 0xFF00);
}
