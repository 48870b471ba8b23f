/*
 * Tests how option values become the device's fixed 181-byte parameter block and how that block
 * decodes again. The tests cover field offsets and byte order, the off markers, zero-terminated
 * texts, reply framing and length checks, the power-off list mapping, and the two write frames
 * sent to the tester. Most tests start from sampleValues, build the block with
 * BuildParameterBlock, and compare slices of it with byte lists parsed by hex.
 */
#include "option_block.h"

#include "link_globals.h"

#include <QList>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every pair on, every field distinct and exact in single precision.
TIniOptionValues sampleValues()
{
    TIniOptionValues v;
    v.UpRateCheck = v.DownRateCheck = v.UpMaxRateCheck = v.DownMaxRateCheck = true;
    v.UpSnrCheck = v.DownSnrCheck = v.UpAttenCheck = v.DownAttenCheck = v.UpPowerCheck = v.DownPowerCheck =
        true;
    v.UpRateLeft = 0, v.UpRateRight = 3584, v.DownRateLeft = 8000, v.DownRateRight = 30720;
    v.UpMaxRateLeft = 500, v.UpMaxRateRight = 1024, v.DownMaxRateLeft = 12, v.DownMaxRateRight = 12000;
    v.UpSnrLeft = 0.5, v.UpSnrRight = 50, v.DownSnrLeft = 1.25, v.DownSnrRight = 49;
    v.UpAttenLeft = 0, v.UpAttenRight = 63.5, v.DownAttenLeft = 2, v.DownAttenRight = 60;
    v.UpPowerLeft = 0.75, v.UpPowerRight = 21, v.DownPowerLeft = 3, v.DownPowerRight = 20.5;
    // The address fields are int32, so the cast keeps a value above INT32_MAX as its bit pattern.
    v.LanIP = static_cast<std::int32_t>(0xC0A80001);
    v.SubMask = static_cast<std::int32_t>(0xFFFFFF00);
    v.IpOne = 0x0A000001, v.IpTwo = 0x0A000002, v.IpThree = 0x08080808;
    v.UserName = QStringLiteral("user@isp");
    // A non-Latin password makes the conversion to single-byte text run, which the byte check at
    // offset 127 then covers.
    v.Password = QStringLiteral("Пароль1");
    v.Protocol = 1, v.PingCount = 20, v.LossCount = 19, v.PowerOff = 60, v.Id = 7;
    v.Vci = 0x1234, v.Vpi = 255, v.AdslStand = 7;
    return v;
}

// Parses space-separated hex bytes and skips the empty parts that doubled spaces leave. A part
// that is not hex becomes 0, because toUInt returns 0 when it fails.
std::vector<std::uint8_t> hex(const char* text)
{
    std::vector<std::uint8_t> out;
    for (const QByteArray& part : QByteArray(text).split(' '))
        if (!part.isEmpty())
            out.push_back(static_cast<std::uint8_t>(part.toUInt(nullptr, 16)));
    return out;
}

// Copies `count` bytes starting at `from`. The caller must keep from + count inside the block.
std::vector<std::uint8_t> slice(const OptionBlockBytes& b, std::size_t from, std::size_t count)
{
    return {b.begin() + static_cast<std::ptrdiff_t>(from),
            b.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

TEST(OptionBlock, OffPairsCarryTheMarker)
{
    TIniOptionValues v = sampleValues();
    v.UpRateCheck = v.DownRateCheck = v.UpMaxRateCheck = v.DownMaxRateCheck = false;
    v.UpSnrCheck = v.DownSnrCheck = v.UpAttenCheck = v.DownAttenCheck = v.UpPowerCheck = v.DownPowerCheck =
        false;
    const OptionBlockBytes b = BuildParameterBlock(v);
    // Bytes 1 to 16 hold the four rate pairs, two bounds of two bytes each, so when all of them
    // are off this is sixteen FF bytes.
    EXPECT_EQ(slice(b, 1, 16), std::vector<std::uint8_t>(16, 0xFF));
    // Offsets 17 to 64 hold twelve four-byte float bounds (six pairs of two), and every off bound
    // carries the same marker bytes.
    for (std::size_t f = 17; f < 65; f += 4)
        EXPECT_EQ(slice(b, f, 4), hex("47 7F FF 00")) << f;
}

TEST(OptionBlock, FieldsSitAtTheirOffsetsBigEndian)
{
    const OptionBlockBytes b = BuildParameterBlock(sampleValues());
    struct Field {
        std::size_t offset;
        const char* bytes;
    };
    // Each entry pins the bytes of one field or a run of fields at a fixed offset. Values of more
    // than one byte are most significant byte first.
    const Field fields[] = {
        {0, "07"},
        {1, "00 00 0E 00 1F 40 78 00 01 F4 04 00 00 0C 2E E0"},
        {17, "3F 00 00 00 42 48 00 00"}, // 0.5, 50
        {37, "42 7E 00 00"},             // 63.5
        {61, "41 A4 00 00"},             // 20.5
        {65, "14 13 0A 00 00 01 0A 00 00 02 08 08 08 08 01 FF 12 34"},
        {83, "75 73 65 72 40 69 73 70 00"},
        {127, "CF E0 F0 EE EB FC 31 00"}, // the password in the 8-bit code page
        {171, "C0 A8 00 01 FF FF FF 00 3C 07"},
    };
    // want.size() sets how many bytes are compared, so one entry can cover several adjacent
    // fields.
    for (const Field& f : fields) {
        const std::vector<std::uint8_t> want = hex(f.bytes);
        EXPECT_EQ(slice(b, f.offset, want.size()), want) << "offset " << f.offset;
    }
}

TEST(OptionBlock, TextsKeepAZeroByte)
{
    TIniOptionValues v = sampleValues();
    // Each text field is 44 bytes, 43 of text and a zero. A 43-character text fills it exactly and
    // a 50-character one is cut to 43, yet both keep the zero at 126 and 170.
    for (int length : {43, 50}) {
        v.UserName = QString(length, QLatin1Char('u'));
        v.Password = QString(length, QLatin1Char('p'));
        const OptionBlockBytes b = BuildParameterBlock(v);
        EXPECT_EQ(slice(b, 83, 43), std::vector<std::uint8_t>(43, 'u')) << length;
        EXPECT_EQ(b[126], 0) << length;
        EXPECT_EQ(slice(b, 127, 43), std::vector<std::uint8_t>(43, 'p')) << length;
        EXPECT_EQ(b[170], 0) << length;
    }
}

TEST(OptionBlock, DecodingABuiltBlockGivesEveryFieldBack)
{
    const TIniOptionValues on = sampleValues();
    OptionParameterBlock block;
    const OptionBlockBytes bytes = BuildParameterBlock(on);
    ASSERT_TRUE(DecodeParameterBlock(bytes.data(), bytes.size(), block));
    // The decoded block must equal the in-memory block, and converting it back must restore every
    // input value. This only works because the sample values are exact in single precision.
    EXPECT_EQ(block, BlockFromValues(on));
    EXPECT_EQ(ValuesFromBlock(block), on);

    // Off pairs come back off, their bounds the marker.
    TIniOptionValues off = on;
    off.DownRateCheck = off.UpSnrCheck = off.DownPowerCheck = false;
    const OptionBlockBytes offBytes = BuildParameterBlock(off);
    ASSERT_TRUE(DecodeParameterBlock(offBytes.data(), offBytes.size(), block));
    const TIniOptionValues back = ValuesFromBlock(block);
    EXPECT_FALSE(back.DownRateCheck);
    EXPECT_FALSE(back.UpSnrCheck);
    EXPECT_FALSE(back.DownPowerCheck);
    EXPECT_TRUE(back.UpRateCheck);
    // An off bound comes back as 65535 for rate and float pairs alike, on the left or right side.
    EXPECT_EQ(back.DownRateLeft, 65535);
    EXPECT_EQ(back.UpSnrRight, 65535.0);
    EXPECT_EQ(back.DownPowerLeft, 65535.0);
}

TEST(OptionBlock, DecodingRefusesShortInputAndOtherReplies)
{
    const OptionBlockBytes bytes = BuildParameterBlock(sampleValues());
    OptionParameterBlock block, untouched;
    block.OptionID = 99;
    untouched = block;
    QString error;
    // 180 bytes is one short of the block size. Decoding fails, names both counts in the message,
    // and leaves block as it was.
    EXPECT_FALSE(DecodeParameterBlock(bytes.data(), 180, block, &error));
    EXPECT_EQ(error, QStringLiteral("Блок параметров неполный: 180 байт вместо 181"));
    EXPECT_EQ(block, untouched);

    // The reply is a 7-byte header whose byte 6 must be 36, then the whole block, then two closing
    // bytes.
    std::vector<std::uint8_t> reply = {0xFD, 0xFF, 0, 0, 0x00, 0xB6, 36};
    reply.insert(reply.end(), bytes.begin(), bytes.end());
    reply.push_back(0x00);
    reply.push_back(0xFE);
    ASSERT_TRUE(DecodeReadReply(reply.data(), reply.size(), block, &error));
    EXPECT_EQ(block, BlockFromValues(sampleValues()));
    reply[6] = 35;
    EXPECT_FALSE(DecodeReadReply(reply.data(), reply.size(), block, &error));
    EXPECT_EQ(error, QStringLiteral("Ответ прибора не содержит параметров"));
    reply[6] = 36;
    // When the input is cut to 107 bytes the block is incomplete, so the reply is refused.
    EXPECT_FALSE(DecodeReadReply(reply.data(), 7 + 100, block, &error));
}

TEST(OptionBlock, DecidingBounds)
{
    OptionParameterBlock b;
    // PairIsOn reads the marker from a different bound for each pair. For UpSnr it reads the lower
    // bound, for DownSnr and UpRate the upper one, so equal bounds can give different answers.
    b.setBounds(OptionPair::UpSnr, 65535, 10);
    b.setBounds(OptionPair::DownSnr, 65535, 10);
    b.setBounds(OptionPair::UpRate, 0, 65535);
    EXPECT_FALSE(PairIsOn(b, OptionPair::UpSnr)); // the lower bound decides this one
    EXPECT_TRUE(PairIsOn(b, OptionPair::DownSnr));
    EXPECT_FALSE(PairIsOn(b, OptionPair::UpRate));
    EXPECT_TRUE(PairIsOn(b, OptionPair::UpPower));
    // The viewer looks at the lower bound of every pair.
    EXPECT_TRUE(PairShownOff(b, OptionPair::UpSnr));
    EXPECT_TRUE(PairShownOff(b, OptionPair::DownSnr));
    // The lower bound of UpRate is 0, so the viewer shows it as on even though PairIsOn calls it
    // off.
    EXPECT_FALSE(PairShownOff(b, OptionPair::UpRate));
}

TEST(OptionBlock, PowerOffItems)
{
    // 5, 10, 30, 60 and 255 minutes map to items 0 to 4. Any other value, 0, 7 and 254 included,
    // falls to item 0.
    const std::pair<int, int> toItem[] = {{5, 0},  {7, 0},  {0, 0},   {10, 1},
                                          {30, 2}, {60, 3}, {255, 4}, {254, 0}};
    for (auto [minutes, item] : toItem)
        EXPECT_EQ(PowerOffToItem(minutes), item) << minutes;
    // An item outside 0 to 4 maps back to 5 minutes, the value of item 0.
    const std::pair<int, int> toMinutes[] = {{0, 5}, {1, 10}, {2, 30}, {3, 60}, {4, 255}, {5, 5}, {-1, 5}};
    for (auto [item, minutes] : toMinutes)
        EXPECT_EQ(ItemToPowerOff(item), minutes) << item;
}

TEST(OptionBlock, WriteFrames)
{
    const OptionParameterBlock block = BlockFromValues(sampleValues());
    const std::vector<std::uint8_t> params = WriteParamsFrame(block);
    // 190 bytes: a 7-byte header, the 181-byte block, and two closing bytes FF FE.
    ASSERT_EQ(params.size(), 190u);
    EXPECT_EQ(std::vector<std::uint8_t>(params.begin(), params.begin() + 7), hex("FD FF FF FF 00 BE 23"));
    const OptionBlockBytes bytes = EncodeParameterBlock(block);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), params.begin() + 7));
    EXPECT_EQ(params[188], 0xFF);
    EXPECT_EQ(params[189], 0xFE);
    ASSERT_TRUE(LoadOptionFrame(params));
    // LoadOptionFrame sets the globals FrameLen and WireLen. The wire form of this frame is 377
    // bytes, longer than the 190 of the frame.
    EXPECT_EQ(FrameLen, 190);
    EXPECT_EQ(WireLen, 377);

    TextBitmap glyphs{};
    ASSERT_TRUE(RenderTextBitmap(QByteArray("Quorvane"), glyphs));
    // 281 bytes: the header, a 16-byte zero-padded text field at 7, the 256-byte glyph bitmap at
    // 23, and the two closing bytes.
    const std::vector<std::uint8_t> company = CompanyTextFrame(QByteArray("Quorvane"), glyphs);
    ASSERT_EQ(company.size(), 281u);
    EXPECT_EQ(std::vector<std::uint8_t>(company.begin(), company.begin() + 7), hex("FD FF FF FF 01 19 25"));
    EXPECT_EQ(std::memcmp(company.data() + 7, "Quorvane\0\0\0\0\0\0\0\0", 16), 0);
    EXPECT_TRUE(std::equal(glyphs.begin(), glyphs.end(), company.begin() + 23));
    EXPECT_EQ(company[279], 0xFF);
    EXPECT_EQ(company[280], 0xFE);
    ASSERT_TRUE(LoadOptionFrame(company));
    EXPECT_EQ(WireLen, 559);

    // A text longer than the 16-byte field gives an empty frame instead of a cut one.
    EXPECT_TRUE(CompanyTextFrame(QByteArray(17, 'x'), glyphs).empty());
}

} // namespace
