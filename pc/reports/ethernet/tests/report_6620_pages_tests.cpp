// The loopback, bit-error, delay-variation, interruption and loop-delay pages.
#include "ethernet_report_fixture.h"

#include <array>
#include <vector>

namespace {

using namespace qv6620_fixture;

// Offsets of the five images.
constexpr std::size_t kLayer = 88;
namespace bert {
// These are byte offsets into the bit-error image. The settings run up to kDestAddr and the
// results start at kBitErrors. kCounts holds four 4-byte counts and kRatios four 4-byte floats, as
// BertResults fills them.
constexpr std::size_t kTransferRate = 92, kFrameLength = 96, kInsertErrType = 100, kPayLoadType = 104,
                      kInvert = 108, kPatternData = 116, kErrorRateCode = 120, kNoDestAddr = 132,
                      kDestAddr = 136, kBitErrors = 148, kErrorFreeSeconds = 156, kAvgErrorRatio = 164,
                      kCounts = 168, kRatios = 184;
}

// The report is expected to print this value as "00-11-22-AA-BB-CC", its six low bytes taken from
// high to low.
constexpr std::int64_t kMac = 0x001122AABBCC;
// The page prints the bytes lowest first: C0 A8 01 0A gives 192, 168, 1 and 10.
constexpr std::int64_t kIp = 0x0A01A8C0; // 192.168.1.10

// All the single-test pages share this layout, with settings rows 1-3 on sheet rows 6-8.
class TestPagesTest : public EthernetReportTest {
  protected:
    // The page's settings rows start below the settings block.
    static constexpr int kRow1 = 6, kRow2 = 7, kRow3 = 8;
};

TEST_F(TestPagesTest, LoopbackPage)
{
    Image image(2);
    // The 1000000000 link is expected as "1000 Mbps", and layer 1 as the MAC-layer text.
    image.i32(kNetLink, 1000000000).i32(kLayer, 1);
    // By the expected cells, offset 108 holds the total frames, 116 the frame rate and 124 the
    // error frames. 5000000000 needs the 64-bit write because it exceeds 32 bits.
    image.i64(108, 5000000000).i64(116, 148809).i64(124, 3);
    use(image, 30, "Шлейф");
    // run() returns an empty string when no exception escaped. ASSERT stops here, so the cell
    // checks never read a half-written sheet.
    ASSERT_EQ(run(), QString());
    // The loopback page has a single settings row, so the results title already falls on row 7.
    expectZones(kRow1, {"Функция:", "Шлейф", "环回层：", "MAC层", "网络连接：", "1000 Mbps"});
    expectCells({{7, 1, 36, "Результаты:"},
                 {8, 1, 7, "环回帧率："},
                 {8, 8, 5, "148809 fps"},
                 {8, 13, 10, "环回总帧数："},
                 {8, 23, 7, "5000000000"},
                 {9, 1, 7, "Количество кадров с ошибками:"},
                 {9, 8, 5, "3"}});
    // Row 8's last written cell ends at column 29 (23 + 7 - 1), so columns 30-36 form the merged
    // rest. Row 9 ends at column 12, so its rest starts at column 13.
    expectMergedRest(8, 30);
    expectMergedRest(9, 13);
    // The sign-off block starts right after the last body row.
    expectPageEnd(10);
}

// A bit-error image with the settings that choose the third settings row.
Image BertImage(int layer, int payload, int insert, bool address)
{
    // The fields are: a 100 Mbps link, 80 % rate, 1518-byte frames and invert on. Error-rate code
    // 1249999 is expected as "1.0E-7". kNoDestAddr is inverted, so a wanted address writes 0. The
    // destination is the IP for layer 0 and the MAC for every other layer.
    Image image(7);
    image.i32(kNetLink, 100000000).i32(kLayer, layer);
    image.i32(bert::kTransferRate, 80).i32(bert::kFrameLength, 1518);
    image.i32(bert::kInsertErrType, insert).i32(bert::kPayLoadType, payload).i32(bert::kInvert, 1);
    image.i32(bert::kPatternData, 0x1234ABCD).i32(bert::kErrorRateCode, 1249999);
    image.i32(bert::kNoDestAddr, address ? 0 : 1).i64(bert::kDestAddr, layer == 0 ? kIp : kMac);
    return image;
}

TEST_F(TestPagesTest, BertSettingsRowsFollowTheItemsGiven)
{
    // 0 "32BIT", 11 "2^23-1"; insertion 1 "单误码", 2 "Тип скорости".
    const char* const mac = "00-11-22-AA-BB-CC";
    // Each case gives the settings and the expected third and optional fourth rows, plus the row
    // where the results title lands.
    const struct {
        const char* name;
        int layer, payload, insert;
        bool address;
        std::vector<const char*> row3; // zones of row 3
        int merge3;                    // first merged column of row 3, 0: none
        std::vector<const char*> row4; // zones 1-2 of an address row
        int title;                     // row of "Результаты:"
    } cases[] = {
        {"data word and address",
         1,
         0,
         1,
         true,
         {"数据极性：", "Инвертировать:", "净荷数据：", "0x1234ABCD", "目的地址：", mac},
         0,
         {},
         9},
        {"rate and address",
         1,
         11,
         2,
         true,
         {"数据极性：", "Инвертировать:", "Скорость:", "1.0E-7", "目的地址：", mac},
         0,
         {},
         9},
        {"address alone", 1, 11, 1, true, {"数据极性：", "Инвертировать:", "目的地址：", mac}, 25, {}, 9},
        {"IP address alone",
         0,
         11,
         0,
         true,
         {"数据极性：", "Инвертировать:", "目的地址：", "192.168.1.10"},
         25,
         {},
         9},
        {"nothing", 1, 11, 1, false, {"数据极性：", "Инвертировать:"}, 13, {}, 9},
        {"data word alone",
         0,
         0,
         0,
         false,
         {"数据极性：", "Инвертировать:", "净荷数据：", "0x1234ABCD"},
         25,
         {},
         9},
        {"data word, rate and address",
         0,
         0,
         2,
         true,
         {"数据极性：", "Инвертировать:", "净荷数据：", "0x1234ABCD", "Скорость:", "1.0E-7"},
         0,
         {"目的地址：", "192.168.1.10"},
         10},
        {"data word and rate",
         1,
         0,
         2,
         false,
         {"数据极性：", "Инвертировать:", "净荷数据：", "0x1234ABCD", "Скорость:", "1.0E-7"},
         0,
         {},
         9},
        {"physical layer with rate", 2, 0, 2, true, {"Скорость:", "1.0E-7"}, 13, {}, 9},
        {"physical layer without rate", 2, 0, 1, true, {}, 0, {}, 8},
        {"unknown layer", 5, 0, 2, true, {}, 0, {}, 8},
    };
    // Each case clears the sheet and stores a new record under a fresh numbered name, so no cell
    // left by an earlier case can satisfy a check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell.Clear();
        use(BertImage(c.layer, c.payload, c.insert, c.address), 33, "BERT");
        ASSERT_EQ(run(), QString());
        expectZones(kRow2, {"帧长度：", "1518 字节", "网络传输率：", "80 %", "净荷数据类型：",
                            c.payload == 0 ? "32BIT" : "2^23-1"});
        // An empty row3 means the case has no third settings row. Its title row of 8 confirms
        // this, and the zone loop is skipped.
        if (!c.row3.empty()) {
            // Only zone texts are compared here. The spans of partly filled rows are covered by
            // the merged-rest check below.
            for (std::size_t z = 0; z < c.row3.size(); ++z)
                EXPECT_EQ(text(std::array{1, 6, 13, 18, 25, 30}[z], kRow3), S(c.row3[z])) << "zone " << z + 1;
            // merge3 of 0 marks a row whose zones are all written, so there is no merged rest to
            // check.
            if (c.merge3)
                expectMergedRest(kRow3, c.merge3);
        }
        // A fourth row appears only when the data word and the rate fill row 3 and an address is
        // still wanted. The address moves down and the title goes to row 10.
        if (!c.row4.empty()) {
            expectZones(kRow3 + 1, {c.row4[0], c.row4[1]});
            expectMergedRest(kRow3 + 1, 13);
        }
        // The title sits on row 8, 9 or 10 depending on how many settings rows came before it, and
        // the basic-statistics sub-title follows it directly.
        EXPECT_EQ(text(1, c.title), S("Результаты:"));
        EXPECT_EQ(text(1, c.title + 1), S("基本统计"));
        // Fails if the MAC text appears in any case whose layer is not 1. Layers 2 and 5 store the
        // MAC but must not print it.
        EXPECT_FALSE(has(S(mac)) && c.layer != 1);
    }
}

TEST_F(TestPagesTest, BertResults)
{
    Image image = BertImage(1, 11, 0, false);
    // The bit count 123456789012 exceeds 32 bits, hence the i64 write.
    image.i64(bert::kBitErrors, 123456789012).i32(bert::kErrorFreeSeconds, 3590);
    // Expected as "1.230E-004 ", trailing space included.
    image.f32(bert::kAvgErrorRatio, 0.000123f);
    // ES, SES, DM, UAS and their ratios.
    image.i32(bert::kCounts, 11)
        .i32(bert::kCounts + 4, 22)
        .i32(bert::kCounts + 8, 33)
        .i32(bert::kCounts + 12, 44);
    // The ratios are stored as fractions and printed as percentages: 0.5 becomes "50.0 %" for ES
    // and 0.125 becomes "12.5 %" for UAS.
    image.f32(bert::kRatios, 0.5f).f32(bert::kRatios + 4, 0.25f).f32(bert::kRatios + 8, 0.75f);
    image.f32(bert::kRatios + 12, 0.125f);
    use(image, 40, "BERT");
    ASSERT_EQ(run(), QString());
    expectZones(kRow1, {"Функция:", "BERT", "测试层：", "MAC层", "Тип ошибок:", "禁止插入"});
    // The page reorders the stored counts: DM, UAS and ES in row 13, their ratios in row 14, and
    // SES with its ratio in row 15.
    expectCells({{9, 1, 36, "Результаты:"},
                 {10, 1, 36, "基本统计"},
                 {11, 1, 5, "误码："},
                 {11, 6, 7, "123456789012"},
                 {11, 13, 5, "无误码秒："},
                 {11, 18, 7, "3590"},
                 {11, 25, 5, "Средняя скорость:"},
                 {11, 30, 7, "1.230E-004 "},
                 {12, 1, 36, "Статистика по G.821"},
                 {13, 1, 5, "DM:"},
                 {13, 6, 7, "33"},
                 {13, 13, 5, "UAS"},
                 {13, 18, 7, "44"},
                 {13, 25, 5, "误码秒数："},
                 {13, 30, 7, "11"},
                 {14, 1, 5, "DM%:"},
                 {14, 6, 7, "75.0 %"},
                 {14, 13, 5, "UAS%"},
                 {14, 18, 7, "12.5 %"},
                 {14, 25, 5, "误码秒数%："},
                 {14, 30, 7, "50.0 %"},
                 {15, 1, 5, "SES:"},
                 {15, 6, 7, "22"},
                 {15, 13, 5, "SES%:"},
                 {15, 18, 7, "25.0 %"}});
    // Row 15 ends at column 24 (18 + 7 - 1), so the merged rest starts at 25.
    expectMergedRest(15, 25);
    expectPageEnd(16);
}

TEST_F(TestPagesTest, DelayVariationPage)
{
    Image image(8);
    // Offset 92 is a float frame rate expected as "1488.1". Offset 96 is the length 65535, shown
    // on this page as the full-range text.
    image.i32(kNetLink, 100000000).i32(kLayer, 0).f32(92, 1488.1f).i32(96, 65535);
    // Offset 112 is the no-destination flag: 0 keeps the address row. Offset 116 holds the layer-0
    // IP.
    image.i32(100, 0xAA55).i32(112, 0).i64(116, kIp);
    // By the expected cells, these offsets hold the maximum, average, minimum and sample count, in
    // that order.
    image.i64(136, 250).i64(144, -12).i64(152, 5).i64(160, 100000);
    use(image, 30, "Джиттер");
    ASSERT_EQ(run(), QString());
    expectZones(kRow1, {"Функция:", "Джиттер", "测试层：", "IP 层", "帧长度：", "Полный диапазон"});
    expectZones(kRow2, {"帧数据：", "0xAA55", "帧速率：", "1488.1", "网络连接：", "100 Mbps"});
    expectZones(kRow3, {"目的地址：", "192.168.1.10"});
    expectMergedRest(kRow3, 13);
    expectCells({{9, 1, 36, "Результаты:"},
                 {10, 1, 6, "Количество образцов:"},
                 {10, 7, 6, "100000"},
                 {10, 13, 6, "最大时延变化值"},
                 {10, 19, 6, "250 us"},
                 {10, 25, 6, "最小时延变化值"},
                 {10, 31, 6, "5 us"},
                 {11, 1, 6, "时延变化平均值"},
                 {11, 7, 6, "-12 us"}});
    expectMergedRest(11, 13);
    expectPageEnd(12);

    // No destination: no address row; on the physical layer an address row
    // carries no address.
    cell.Clear();
    // The same image is reused with only the flag changed. Setting it to 1 drops the address row,
    // and the title moves up into row 8.
    image.i32(112, 1);
    use(image, 30);
    ASSERT_EQ(run(), QString());
    EXPECT_EQ(text(1, kRow3), S("Результаты:"));
    EXPECT_FALSE(has(S("目的地址：")));

    cell.Clear();
    // Layer 2 with the flag back at 0 keeps the address label but leaves its value cell empty. The
    // title then lands on row 9.
    image.i32(112, 0).i32(kLayer, 2);
    use(image, 30);
    ASSERT_EQ(run(), QString());
    EXPECT_EQ(text(1, kRow3), S("目的地址："));
    EXPECT_EQ(text(6, kRow3), QString());
    EXPECT_EQ(text(1, 9), S("Результаты:"));
}

TEST_F(TestPagesTest, InterruptionPage)
{
    Image image(9);
    image.i32(kNetLink, 10000000).i32(kLayer, 1).i32(92, 50).i32(96, 64).i32(100, 0xFF);
    // The two bytes are read low first: 0x2C + 0x01 × 256 = 300.
    image.u8(104, 0x2C).u8(105, 0x01); // 300 ms
    // These 32-bit fields start at unaligned offsets right after the 2-byte time. They hold the
    // count, maximum, minimum and total, in that order.
    image.i32(106, 4).i32(110, 1200).i32(114, 15).i32(118, 2000);
    use(image, 41, "Прерывание");
    ASSERT_EQ(run(), QString());
    expectZones(kRow1, {"Функция:", "Прерывание", "帧长度：", "64 字节", "Данные:", "0xFF"});
    expectZones(kRow2, {"网络传输率：", "50 %", "测试层：", "MAC层", "中断判定时间：", "300 ms"});
    expectZones(kRow3, {"网络连接：", "10 Mbps"});
    expectMergedRest(kRow3, 13);
    expectCells({{9, 1, 36, "Результаты:"},
                 {10, 1, 7, "中断次数："},
                 {10, 8, 5, "4"},
                 {10, 13, 7, "最大中断时间："},
                 {10, 20, 5, "1200 ms"},
                 {10, 25, 7, "最小中断时间："},
                 {10, 32, 5, "15 ms"},
                 {11, 1, 7, "累计中断时间："},
                 {11, 8, 5, "2000 ms"}});
    expectMergedRest(11, 13);
    expectPageEnd(12);
}

TEST_F(TestPagesTest, LoopDelayPage)
{
    Image image(10);
    image.i32(kNetLink, 100000000).i32(kLayer, 1).i32(92, 100).i32(96, 65535).i32(100, 0x1);
    // After the MAC come iterations at 112, then minimum, maximum and average at 116, 124 and 132,
    // matching the table's column order.
    image.i64(104, kMac).i32(112, 20).i64(116, 10).i64(124, 30).i64(132, 20);
    use(image, 33, "Задержка");
    ASSERT_EQ(run(), QString());
    expectZones(kRow1, {"Функция:", "Задержка", "网络传输率：", "100 %", "测试层：", "MAC层"});
    // The full-range length is a number here.
    expectZones(kRow2, {"帧数据：", "0x1", "帧长度：", "65535 字节", "迭代：", "20"});
    expectZones(kRow3, {"网络连接：", "100 Mbps", "目的地址：", "00-11-22-AA-BB-CC"});
    // The address fills zones 3-4 (columns 13-24), so the merged rest begins at 25.
    expectMergedRest(kRow3, 25);
    expectCells({{9, 1, 36, "Результаты:"},
                 {10, 1, 4, "#"},
                 {10, 5, 8, "帧长度"},
                 {10, 13, 8, "最小时延变化值"},
                 {10, 21, 8, "最大时延变化值"},
                 {10, 29, 8, "时延变化平均值"},
                 {11, 1, 4, "1"},
                 {11, 5, 8, "65535"},
                 {11, 13, 8, "10 us"},
                 {11, 21, 8, "30 us"},
                 {11, 29, 8, "20 us"}});
    expectPageEnd(12);

    // The physical layer: the link alone.
    cell.Clear();
    // On this page the physical layer drops the address row entirely, whereas the delay-variation
    // page keeps an empty one.
    image.i32(kLayer, 2);
    use(image, 33);
    ASSERT_EQ(run(), QString());
    expectZones(kRow3, {"网络连接：", "100 Mbps"});
    expectMergedRest(kRow3, 13);
    EXPECT_FALSE(has(S("目的地址：")));
}

} // namespace
