// The loopback, bit-error, delay-variation, interruption and loop-delay
// images, their shared texts and the bit-error window's placement rule, on
// images laid out by hand at the image offsets.
#include "qv6620_fixture.h"
#include "qv6620_results.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace {

using namespace qv6620_fixture;
using namespace qv6620;

// Each reader gets an image in which every field holds a different value at its own offset, so a
// read from the wrong offset fails that field's expectation. INT64 max, negatives and values above
// 32 bits show that the 64-bit fields are read whole and signed.
TEST(Qv6620Results, EveryFieldComesFromItsOffset)
{
    Image loopback(2);
    // LayerType is the 32-bit word at 88, and the three counters are 64-bit words spaced 8 bytes
    // apart from 108.
    loopback.i32(88, 1).i64(108, 0x0102030405060708).i64(116, -2).i64(124, 0x7FFFFFFFFFFFFFFF);
    const LoopbackImage l = ReadLoopback(loopback.stored);
    EXPECT_EQ(l.LayerType, 1);
    EXPECT_EQ(l.RXFrameCount, 0x0102030405060708);
    EXPECT_EQ(l.RXFrameRate, -2);
    EXPECT_EQ(l.RXErrFrameCount, 0x7FFFFFFFFFFFFFFF);

    Image bert(7);
    bert.i32(88, 2).i32(92, 95).i32(96, 1518).i32(100, 1).i32(104, 10).i32(108, 1).i32(116, 0xECF0);
    // 5000000000 needs more than 32 bits, so BitErrors must be read as a 64-bit field.
    // ErrorRateCode 1249999 is one of the codes that BertTexts maps to a rate text.
    bert.i32(120, 1249999).i32(132, 1).i64(136, 0x0A01A8C0).i64(148, 5000000000).i32(156, 3599);
    bert.f32(164, 0.000123f);
    // The four G.821 counts are 32-bit words from 168, and the ratios are floats from 184. For g =
    // 0..3 the counts are 10..13 and the ratios are 0.125, 0.25, 0.375 and 0.5.
    for (int g = 0; g < 4; ++g)
        bert.i32(168 + 4 * g, 10 + g).f32(184 + 4 * g, 0.125f * float(g + 1));
    const BertImage b = ReadBert(bert.stored);
    EXPECT_EQ(b.LayerType, 2);
    EXPECT_EQ(b.TransferRate, 95);
    EXPECT_EQ(b.FrameLength, 1518);
    EXPECT_EQ(b.InsertErrType, 1);
    EXPECT_EQ(b.PayLoadType, 10);
    EXPECT_EQ(b.Invert, 1);
    EXPECT_EQ(b.PatternData, 0xECF0);
    EXPECT_EQ(b.ErrorRateCode, 1249999);
    EXPECT_EQ(b.NoDestAddr, 1);
    EXPECT_EQ(b.DestAddr, 0x0A01A8C0);
    EXPECT_EQ(b.BitErrors, 5000000000);
    EXPECT_EQ(b.ErrorFreeSeconds, 3599);
    EXPECT_EQ(b.AvgErrorRatio, 0.000123f);
    EXPECT_EQ(b.G821Counts, (std::array<std::int32_t, 4>{10, 11, 12, 13}));
    EXPECT_EQ(b.G821Ratios, (std::array<float, 4>{0.125f, 0.25f, 0.375f, 0.5f}));

    Image jitter(8);
    // DestAddr is a 64-bit field at 116 that holds a six-byte value here. FrameRate is the float
    // at 92.
    jitter.i32(88, 1).f32(92, 12.5f).i32(96, 64).i32(100, 0x55AA).i32(112, 0).i64(116, 0x001122334455);
    // Hits at 10000000000 needs more than 32 bits.
    jitter.i64(136, 900).i64(144, 450).i64(152, 3).i64(160, 10000000000);
    const JitterImage j = ReadJitter(jitter.stored);
    EXPECT_EQ(j.LayerType, 1);
    EXPECT_EQ(j.FrameRate, 12.5f);
    EXPECT_EQ(j.FrameLength, 64);
    EXPECT_EQ(j.PatternData, 0x55AA);
    EXPECT_EQ(j.NoDestAddr, 0);
    EXPECT_EQ(j.DestAddr, 0x001122334455);
    EXPECT_EQ(j.MaxDelayVariation, 900);
    EXPECT_EQ(j.AvgDelayVariation, 450);
    EXPECT_EQ(j.MinDelayVariation, 3);
    EXPECT_EQ(j.Hits, 10000000000);

    // The decision time is 16 bits, and the counts follow it unaligned.
    Image interrupt(9);
    // 0xE8 is the low byte and 0xFD the high one, so the decision time reads 0xFDE8 = 65000. That
    // is above 32767, so the 16-bit read is little-endian and unsigned.
    interrupt.i32(92, 80).i32(96, 65535).i32(100, 7).u8(104, 0xE8).u8(105, 0xFD);
    interrupt.i32(106, 4).i32(110, 1200).i32(114, 50).i32(118, 2000);
    const InterruptImage n = ReadInterrupt(interrupt.stored);
    // The word at 88 is never written, so LayerType reads the zero the image starts with.
    EXPECT_EQ(n.LayerType, 0);
    EXPECT_EQ(n.TransferRate, 80);
    EXPECT_EQ(n.FrameLength, 65535);
    EXPECT_EQ(n.PatternData, 7);
    EXPECT_EQ(n.DecisionTime, 65000);
    EXPECT_EQ(n.Count, 4);
    EXPECT_EQ(n.Longest, 1200);
    EXPECT_EQ(n.Shortest, 50);
    EXPECT_EQ(n.Total, 2000);

    Image loopDelay(10);
    // Here DestAddr is a 64-bit field at 104, Iterations is the 32-bit word at 112, and the three
    // delays are 64-bit fields at 116, 124 and 132.
    loopDelay.i32(88, 2).i32(92, 100).i32(96, 512).i32(100, -1).i64(104, 0x0100007F).i32(112, 20);
    loopDelay.i64(116, 11).i64(124, 99).i64(132, 42);
    const LoopDelayImage d = ReadLoopDelay(loopDelay.stored);
    EXPECT_EQ(d.LayerType, 2);
    EXPECT_EQ(d.TransferRate, 100);
    EXPECT_EQ(d.FrameLength, 512);
    EXPECT_EQ(d.PatternData, -1);
    EXPECT_EQ(d.DestAddr, 0x0100007F);
    EXPECT_EQ(d.Iterations, 20);
    EXPECT_EQ(d.MinDelay, 11);
    EXPECT_EQ(d.MaxDelay, 99);
    EXPECT_EQ(d.AvgDelay, 42);
}

TEST(Qv6620Results, BertTexts)
{
    const struct {
        std::int32_t code;
        const char* text;
    } rates[] = {
        {124, "1.0E-3"},     {1249, "1.0E-4"},     {12499, "1.0E-5"},     {124999, "1.0E-6"},
        {1249999, "1.0E-7"}, {12499999, "1.0E-8"}, {124999999, "1.0E-9"}, {7, "1.0E-3"},
        {0, "1.0E-3"},       {-1, "1.0E-3"},       {1250000, "1.0E-3"},
    };
    // Only the seven listed codes map to their own rate. Every other code reads as the 1.0E-3 text
    // of code 124, including 0, negative codes and 1250000, which is one past 1249999.
    for (const auto& r : rates)
        EXPECT_EQ(ErrorRateText(r.code), S(r.text)) << r.code;

    const char* patterns[] = {"32BIT",  "HFPAT", "LFPAT",  "MFPAT",  "RPAT",   "CRPAT", "CSPAT",
                              "CJTPAT", "2^9-1", "2^11-1", "2^15-1", "2^23-1", "2^31-1"};
    // Indexes 0 to 12 name the thirteen payloads. Index 13 and above, and negative indexes, give a
    // null QString.
    for (int p = 0; p < 13; ++p)
        EXPECT_EQ(BertPatternName(p), S(patterns[p])) << p;
    for (int p : {13, 20, -1, 0x7FFFFFFF})
        EXPECT_EQ(BertPatternName(p), QString()) << p;

    const struct {
        std::int32_t value;
        const char* text;
    } inserts[] = {{0, "禁止插入"}, {1, "单误码"}, {2, "Тип скорости"}, {3, ""}, {-1, ""}};
    // Insert types 0 to 2 have texts, and every other value gives an empty one.
    for (const auto& i : inserts)
        EXPECT_EQ(InsertErrTypeText(i.value), S(i.text)) << i.value;

    // Only 1 gives the inverted text. Both 0 and the unwritten value 2 read as normal.
    EXPECT_EQ(PolarityText(1), S("Инвертировать:"));
    EXPECT_EQ(PolarityText(0), S("Нормальный"));
    EXPECT_EQ(PolarityText(2), S("Нормальный"));
    // The ratio is multiplied by 100 and shown with one decimal and a blank before the sign: 0.125
    // becomes "12.5 %".
    EXPECT_EQ(RatioText(0.125f), S("12.5 %"));
    EXPECT_EQ(RatioText(1.0f), S("100.0 %"));
    EXPECT_EQ(RatioText(0), S("0.0 %"));
    // Four significant digits, an upper-case E, three exponent digits, a blank.
    EXPECT_EQ(AvgErrorRatioText(0.000123f), S("1.230E-004 "));
    // Zero keeps the same layout, with mantissa 0.000 and exponent +000.
    EXPECT_EQ(AvgErrorRatioText(0), S("0.000E+000 "));
}

TEST(Qv6620Results, SharedSettingTexts)
{
    // Layers 0, 1 and 2 have names. Any other value gives an empty optional rather than an empty
    // string.
    EXPECT_EQ(LayerText(0), S("IP 层"));
    EXPECT_EQ(LayerText(1), S("MAC层"));
    EXPECT_EQ(LayerText(2), S("物理层"));
    EXPECT_EQ(LayerText(3), std::nullopt);
    EXPECT_EQ(LayerText(-1), std::nullopt);

    // Only FrameLengthText treats 65535 as the full range. BytesText prints the same value as a
    // byte count.
    EXPECT_EQ(FrameLengthText(65535), S("Полный диапазон"));
    EXPECT_EQ(FrameLengthText(1518), S("1518 字节"));
    EXPECT_EQ(FrameLengthText(0), S("0 字节"));
    EXPECT_EQ(BytesText(65535), S("65535 字节"));

    // The link is divided by 1000000 and truncated, so 99999999 shows as 99 Mbps.
    EXPECT_EQ(LinkText(99999999), S("99 Mbps"));
    EXPECT_EQ(LinkText(1000000000), S("1000 Mbps"));
    EXPECT_EQ(LinkText(0), S("0 Mbps"));

    // The hex form uses upper case with no padding, and -1 prints as its 32-bit pattern FFFFFFFF.
    EXPECT_EQ(PatternDataText(0xECF0), S("0xECF0"));
    EXPECT_EQ(PatternDataText(0), S("0x0"));
    EXPECT_EQ(PatternDataText(-1), S("0xFFFFFFFF"));

    // IP: the first four bytes in stored order. MAC: the eight bytes as a
    // little-endian number.
    const std::uint8_t ip[] = {0xC0, 0xA8, 0x01, 0x0A, 0x99, 0, 0, 0};
    const std::uint8_t mac[] = {0x55, 0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x00};
    // The eight bytes are written at 136, the BERT DestAddr offset, and read back through
    // ReadBert. The address texts therefore get the value that a stored record would give.
    const auto value = [](const std::uint8_t(&bytes)[8]) {
        Image i(7);
        for (std::size_t k = 0; k < 8; ++k)
            i.u8(136 + k, bytes[k]);
        return ReadBert(i.stored).DestAddr;
    };
    EXPECT_EQ(AddressText(kIpLayer, value(ip)), S("192.168.1.10"));
    // The bytes read little-endian give 0x001122334455, which is printed with the most significant
    // byte first.
    EXPECT_EQ(AddressText(kMacLayer, value(mac)), S("00-11-22-33-44-55"));
    EXPECT_EQ(AddressText(kIpLayer, 0), S("0.0.0.0"));
    // The physical layer has no address text.
    EXPECT_EQ(AddressText(kPhysicalLayer, value(ip)), QString());
}

// For IP and MAC layers the first place is Polarity, and the other three fill in turn with
// whatever applies, then None. In these cases DataWord applies with payload 0 (32BIT) but not 10,
// Rate only with insert type 2, and Address only when NoDestAddr is 0. The physical layer puts
// Rate, or None, in the first place, and an unknown layer leaves that place Untouched.
TEST(Qv6620Results, BertPlacesFillInTheOrderDataWordRateAddress)
{
    using I = BertItem;
    const struct {
        const char* what;
        std::int32_t layer, payload, insert, noDest;
        BertPlacement expected;
    } cases[] = {
        {"32BIT, single error, address", 0, 0, 1, 0, {I::Polarity, {I::DataWord, I::Address, I::None}}},
        {"32BIT, rate, address", 0, 0, 2, 0, {I::Polarity, {I::DataWord, I::Rate, I::Address}}},
        {"32BIT, rate, no address", 1, 0, 2, 1, {I::Polarity, {I::DataWord, I::Rate, I::None}}},
        {"32BIT, no insertion, no address", 1, 0, 0, 1, {I::Polarity, {I::DataWord, I::None, I::None}}},
        {"2^15-1, rate, address", 1, 10, 2, 0, {I::Polarity, {I::Rate, I::Address, I::None}}},
        {"2^15-1, rate, no address", 0, 10, 2, 1, {I::Polarity, {I::Rate, I::None, I::None}}},
        {"2^15-1, no rate, no address", 0, 10, 1, 1, {I::Polarity, {I::None, I::None, I::None}}},
        {"2^15-1, no rate, address", 0, 10, 0, 0, {I::Polarity, {I::Address, I::None, I::None}}},
        {"physical, rate", 2, 0, 2, 0, {I::Rate, {I::None, I::None, I::None}}},
        {"physical, single error", 2, 0, 1, 0, {I::None, {I::None, I::None, I::None}}},
        {"unknown layer", 3, 0, 2, 0, {I::Untouched, {I::None, I::None, I::None}}},
    };
    for (const auto& c : cases) {
        // Only the four fields that the placement reads are set. Everything else keeps its default
        // value.
        BertImage b;
        b.LayerType = c.layer;
        b.PayLoadType = c.payload;
        b.InsertErrType = c.insert;
        b.NoDestAddr = c.noDest;
        EXPECT_EQ(PlaceBertItems(b), c.expected) << c.what;
    }
}

// Each item's text is the same text that the matching standalone function gives. Code 12499 reads
// 1.0E-5, the MAC layer gives the dashed address, and None gives an empty string.
TEST(Qv6620Results, BertItemTexts)
{
    BertImage b;
    b.LayerType = kMacLayer;
    b.Invert = 1;
    b.PatternData = 0xECF0;
    b.ErrorRateCode = 12499;
    b.DestAddr = 0x001122334455;
    EXPECT_EQ(BertItemText(BertItem::Polarity, b), S("Инвертировать:"));
    EXPECT_EQ(BertItemText(BertItem::DataWord, b), S("0xECF0"));
    EXPECT_EQ(BertItemText(BertItem::Rate, b), S("1.0E-5"));
    EXPECT_EQ(BertItemText(BertItem::Address, b), S("00-11-22-33-44-55"));
    EXPECT_EQ(BertItemText(BertItem::None, b), QString());
}

} // namespace
