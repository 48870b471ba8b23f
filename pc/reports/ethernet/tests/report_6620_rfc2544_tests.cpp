// The RFC 2544 sections: settings rows, result tables, step tables, the
// pictures the window leaves and the sheets the sections take.
#include "Detail_QV6620_RFC2544.h"
#include "ethernet_report_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace qv6620_fixture;

// Image offsets.
constexpr std::size_t kThroughputOn = 92, kFrameLossOn = 96, kLatencyOn = 100, kBackToBackOn = 104,
                      kLayerType = 108, kAddressOff = 112, kOneColumn = 120, kDestAddr = 124, kSizeAddend = 136,
                      kTputRateMode = 148, kTputFrameLength = 152, kTputDuration = 156, kTputMaxRate = 160,
                      kTputDirection = 264, kThroughputBoth = 268, kLossFrameRate = 276, kLossRateMode = 280,
                      kLossStep = 281, kLossFrameLength = 284, kLossDuration = 288, kLossMaxRate = 292,
                      kLatFrameLength = 408, kLatIterations = 412, kB2bFrameLength = 528, kB2bIterations = 532,
                      kB2bBurstTime = 536, kB2bMaxRate = 540, kTputUpCount = 712, kTputDownCount = 716,
                      kLossUpCount = 3920, kLossDownCount = 3924, kLatCount = 4120, kB2bUpCount = 4188,
                      kB2bDownCount = 4192;
// Entries are 4 bytes apart and the callers count from 1, so TputUp(1) is offset 648 and TputUp(8)
// is 676.
std::size_t TputUp(int i)
{
    return 644 + 4 * std::size_t(i);
}
std::size_t TputDown(int i)
{
    return 676 + 4 * std::size_t(i);
}
// Each frame length j takes 200 bytes and each step entry k takes 2 bytes from k = 1, so LossUp(0,
// 1) is 720. A 32-bit write of 1234 there leaves entry 2's bytes at 0.
std::size_t LossUp(int j, int k)
{
    return 720 + 200 * std::size_t(j) + 2 * std::size_t(k - 1);
}
// Each entry holds three 64-bit values at +0, +8 and +16, which appear in the latency table's
// three value columns. LatResult(1) is 3928.
std::size_t LatResult(int i)
{
    return 3904 + 24 * std::size_t(i);
}
// Like TputUp, this is counted from 1: B2bUp(1) is 4124.
std::size_t B2bUp(int i)
{
    return 4120 + 4 * std::size_t(i);
}

// Settings rows start below the settings block; the title, heading and
// first table row follow.
constexpr int kRow1 = 6, kRow2 = 7, kTitle = 8, kHeading = 9, kFirst = 10;

class Rfc2544ReportTest : public EthernetReportTest {
  protected:
    // ThroughputUnit and any saved pictures are reset before and after each test. Otherwise a unit
    // or a chart file left by one test would change the next one's output.
    void SetUp() override
    {
        EthernetReportTest::SetUp();
        ThroughputUnit = 0;
        RemovePictures();
    }
    void TearDown() override
    {
        RemovePictures();
        ThroughputUnit = 0;
        EthernetReportTest::TearDown();
    }
    // Throughput alone, single column, one row of `length` bytes.
    static Image Throughput(std::int32_t length, std::int32_t upCount = 1)
    {
        // The helper turns throughput on with a rate-mode byte of 1 and no address. Duration 60 is
        // expected as "60 s" and the float 100000000 as "100.000 Mbps".
        Image image(20);
        image.i32(kThroughputOn, 1).u8(kTputRateMode, 1).i32(kAddressOff, 1);
        image.i32(kTputFrameLength, length).i32(kTputDuration, 60).f32(kTputMaxRate, 100000000.0f);
        image.i32(kTputUpCount, upCount);
        return image;
    }
    // Frame loss alone, maximum-rate mode, one length of 64 bytes.
    static Image FrameLoss(std::uint8_t step)
    {
        Image image(20);
        // The loss step is the percentage decrement between entries. It sets how many entries the
        // table has, from 100 % down.
        image.i32(kFrameLossOn, 1).u8(kLossRateMode, 1).u8(kLossStep, step).i32(kAddressOff, 1);
        image.i32(kLossFrameLength, 64).i32(kLossDuration, 5).f32(kLossMaxRate, 10000000.0f);
        image.i32(kLossUpCount, 1).i32(kLossDownCount, 0);
        return image;
    }
    int pages() const { return cell.GetSheetCount(); }
};

TEST_F(Rfc2544ReportTest, ThroughputValuesFollowTheUnit)
{
    const struct {
        int unit;
        std::int32_t length, fps;
        const char* value;
    } cases[] = {
        {0, 64, 148809, "148809 fps"},         {1, 64, 148809, "99999.6 kbps"},
        {2, 64, 148809, "100.0 Mbps"},         {1, 1518, 8127, "99994.6 kbps"},
        {1, 64, 14880952, "9999999.7 kbps"},   {2, 64, 14880952, "10000.0 Mbps"},
    };
    // The sheet is not cleared between cases. Each run rewrites the same cells, so the settings
    // checks after the loop see the last case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Image image = Throughput(c.length);
        image.i32(TputUp(1), c.fps);
        use(image, 33, "RFC2544");
        // The unit is set after the record is stored and is read while run() writes the rows.
        ThroughputUnit = c.unit;
        ASSERT_EQ(run(), QString());
        expectCells({{kFirst, 1, 4, "1"},
                     {kFirst, 5, 16, std::to_string(c.length).c_str()},
                     {kFirst, 21, 16, c.value}});
    }
    expectZones(kRow1, {"Функция:", "吞吐量", "Продолжительность:", "60 s", "测试层：", "IP 层"});
    expectZones(kRow2, {"帧长度：", "64 字节", "最大传输率：", "100.000 Mbps"}); // the last case
    expectMergedRest(kRow2, 25);
    expectCells({{kTitle, 1, 36, "Результаты:"},
                 {kHeading, 1, 4, "#"},
                 {kHeading, 5, 16, "帧长度"},
                 {kHeading, 21, 16, "吞吐量"}});
    expectPageEnd(kFirst + 1);
    EXPECT_EQ(pages(), 1);
}

TEST_F(Rfc2544ReportTest, FullRangeRowsAddTheSizeAddendAndPlaceTheChart)
{
    // With full range, each row's length is a standard length plus the addend: 64 + 4 = 68 up to
    // 1518 + 4 = 1522.
    Image image = Throughput(65535, 8);
    image.i32(kSizeAddend, 4);
    for (int i = 1; i <= 8; ++i)
        image.i32(TputUp(i), 1000 * i);
    use(image, 33, "RFC2544");
    ThroughputUnit = 1;
    // This stands in for the chart file the window saves. The report places it and the file is
    // gone afterwards.
    SavePicture(QStringLiteral("Pic000.bmp"));
    ASSERT_EQ(run(), QString());
    expectZones(kRow2, {"帧长度：", "Полный диапазон"});
    const int lengths[] = {68, 132, 260, 516, 772, 1028, 1284, 1522};
    for (int i = 0; i < 8; ++i) {
        // For row 1: 1000 × 88 × 8 / 1000 gives "704.0 kbps".
        const QString kbps = QString::number(1000.0 * (i + 1) * (lengths[i] + 20) * 8 / 1000, 'f', 1);
        EXPECT_EQ(text(1, kFirst + i), QString::number(i + 1));
        EXPECT_EQ(text(5, kFirst + i), QString::number(lengths[i]) + S("字节"));
        EXPECT_EQ(text(21, kFirst + i), kbps + QStringLiteral(" kbps"));
    }
    const int picture = kFirst + 8;
    // The chart takes an 11-row block across all 36 columns, rows 18-28, and the sign-off follows
    // at row 29.
    EXPECT_EQ(block(1, picture), span(1, picture, 36, picture + 10));
    EXPECT_FALSE(PictureExists(QStringLiteral("Pic000.bmp")));
    expectPageEnd(picture + 11);
}

TEST_F(Rfc2544ReportTest, MissingChartEndsTheRunOnlyWhereTheWindowSavesOne)
{
    Image image = Throughput(65535, 2);
    image.i32(TputUp(1), 5).i32(TputUp(2), 6);
    use(image, 33, "RFC2544");
    // Two full-range rows need a chart, and none was saved, so the run ends with this message on
    // one sheet.
    EXPECT_EQ(run(), S("load bitmap error!"));
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(text(21, kFirst + 1), S("6 fps")); // the rows written stay

    // One row: the window saves no chart and the report is whole.
    Image one = Throughput(65535, 1);
    one.i32(TputUp(1), 5);
    use(one, 33, "RFC2544");
    ASSERT_EQ(run(), QString());
    // A full-range row shows "64字节" without the space, unlike the settings row's "64 字节".
    EXPECT_EQ(text(5, kFirst), S("64字节"));
    expectPageEnd(kFirst + 1);
}

TEST_F(Rfc2544ReportTest, BothDirectionsWithoutDownRowsPrintUpValues)
{
    Image image = Throughput(64);
    // Turning the address on with two columns puts the MAC in row 2's last zones. Direction 2 with
    // the both-values flag at 0 shows up/down in the heading but only the up value in the row.
    image.i32(kAddressOff, 0).i32(kOneColumn, 0).i32(kTputDirection, 2).i32(kThroughputBoth, 0);
    image.i32(kLayerType, 1).i64(kDestAddr, 0x001122AABBCC);
    image.i32(TputUp(1), 100).i32(TputDown(1), 200).i32(kTputDownCount, 1);
    use(image, 33, "RFC2544");
    ASSERT_EQ(run(), QString());
    expectZones(kRow2, {"帧长度：", "64 字节", "最大传输率：", "100.000 Mbps", "目的地址：", "00-11-22-AA-BB-CC"});
    expectCells({{kHeading, 21, 16, "吞吐量  Вверх/Вниз"}, {kFirst, 21, 16, "100 fps"}});

    // Reusing the image with the flag set prints up and down values joined by a slash.
    image.i32(kThroughputBoth, 1);
    use(image, 33, "RFC2544");
    ASSERT_EQ(run(), QString());
    expectCells({{kFirst, 21, 16, "100 fps/200 fps"}});
}

TEST_F(Rfc2544ReportTest, FrameLossStepTables)
{
    // Step 10: ten entries in four rows, the last holding entry 10 alone.
    Image image = FrameLoss(10);
    image.i32(LossUp(0, 1), 1234); // step 2 stays 0
    use(image, 33, "RFC2544");
    ASSERT_EQ(run(), QString()); // one row of results: no picture wanted
    expectZones(kRow1, {"Функция:", "丢帧率", "测试层：", "IP 层", "Продолжительность:", "5 s"});
    expectZones(kRow2, {"帧长度：", "64 字节", "最大传输率：", "10.000 Mbps", "步长：", "10"});
    // The length heading spans the row at kHeading. Each result row holds three entries of 12
    // columns: number (2 columns), step (3) and loss (7). With ten entries, rows kFirst+1 to
    // kFirst+3 are full and row kFirst+4 holds entry 10 alone.
    expectCells({{kTitle, 1, 36, "Результаты:"},
                 {kHeading, 1, 36, "64 字节"},
                 {kHeading + 1, 1, 2, "#"},
                 {kHeading + 1, 3, 3, "步长%"},
                 {kHeading + 1, 6, 7, "丢帧率%"},
                 {kHeading + 1, 25, 2, "#"},
                 {kFirst + 1, 1, 2, "1"},
                 {kFirst + 1, 3, 3, "100%"},
                 {kFirst + 1, 6, 7, "12.3 %"},
                 {kFirst + 1, 13, 2, "2"},
                 {kFirst + 1, 15, 3, "90%"},
                 {kFirst + 1, 27, 3, "80%"},
                 {kFirst + 4, 1, 2, "10"},
                 {kFirst + 4, 3, 3, "10%"}});
    expectMergedRest(kFirst + 4, 13);
    expectPageEnd(kFirst + 5);

    // Step 30: 100, 70, 40 and 10 % in two rows.
    use(FrameLoss(30), 33, "RFC2544");
    // Step 30 gives 100, 70, 40 and 10 %. Entry 4 wraps to the second row and its loss stays "0.0
    // %".
    ASSERT_EQ(run(), QString());
    expectCells({{kFirst + 1, 3, 3, "100%"},
                 {kFirst + 1, 15, 3, "70%"},
                 {kFirst + 1, 27, 3, "40%"},
                 {kFirst + 2, 3, 3, "10%"},
                 {kFirst + 2, 6, 7, "0.0 %"}});
    expectMergedRest(kFirst + 2, 13);
    expectPageEnd(kFirst + 3);

    // Step 0: settings, title and sign-off block alone.
    use(FrameLoss(0), 33, "RFC2544");
    // Step 0 gives no entries and no length heading, so the sign-off starts right after the title.
    ASSERT_EQ(run(), QString());
    EXPECT_EQ(text(1, kTitle), S("Результаты:"));
    expectPageEnd(kHeading);
}

TEST_F(Rfc2544ReportTest, PhysicalLayerAddressRowStillMerges)
{
    Image image = FrameLoss(50);
    // Address shown with one column puts the address on its own row after row 2. The physical
    // layer leaves its value cell empty, and the title moves down one row.
    image.i32(kAddressOff, 0).i32(kOneColumn, 1).i32(kLayerType, 2);
    use(image, 33, "RFC2544");
    ASSERT_EQ(run(), QString());
    expectZones(kRow1, {"Функция:", "丢帧率", "测试层：", "物理层"});
    expectCells({{kRow2 + 1, 1, 5, "目的地址："}, {kRow2 + 1, 6, 7, ""}});
    expectMergedRest(kRow2 + 1, 13);
    EXPECT_EQ(text(1, kTitle + 1), S("Результаты:"));
}

TEST_F(Rfc2544ReportTest, SectionsTakeASheetEachAfterTheFirstWritten)
{
    Image all(20);
    all.i32(kThroughputOn, 1).u8(kTputRateMode, 1).i32(kFrameLossOn, 1).i32(kLatencyOn, 1);
    all.i32(kBackToBackOn, 1).i32(kAddressOff, 1).u8(kLossStep, 50).u8(kLossRateMode, 1);
    all.i32(kTputFrameLength, 64).i32(kTputUpCount, 1).i32(kLossFrameLength, 64).i32(kLossUpCount, 1);
    all.i32(kLatFrameLength, 128).i32(kLatIterations, 20).i32(kLatCount, 1);
    all.i64(LatResult(1), -3).i64(LatResult(1) + 8, 9).i64(LatResult(1) + 16, 4);
    all.i32(kB2bFrameLength, 256).i32(kB2bIterations, 3).i32(kB2bBurstTime, 2).i32(kB2bMaxRate, 1000000000);
    all.i32(kB2bUpCount, 1).i32(B2bUp(1), 777);
    use(all, 33, "RFC2544");
    // With every section enabled, each one starts its own sheet with the settings heading, its
    // function name and the sign-off text.
    ASSERT_EQ(run(), QString());
    ASSERT_EQ(pages(), 4);
    const char* const functions[] = {"吞吐量", "丢帧率", "时延", "背靠背"};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(text(1, 4, s), qv::reports::ReportText(qv::reports::text::kSettings)) << s;
        EXPECT_EQ(text(6, kRow1, s), S(functions[s])) << s;
        EXPECT_EQ(text(1, 38, s), qv::reports::ReportText(qv::reports::text::kProjectName).trimmed()) << s;
    }
    // Sheet 2 is latency: iterations alone in row 2, and one table row with length 128 and the
    // three stored values -3, 9 and 4.
    expectZones(kRow2, {"迭代：", "20", nullptr, nullptr}, 2);
    expectMergedRest(kRow2, 13, 2);
    expectCells({{kFirst, 3, 7, "128"}, {kFirst, 10, 9, "-3us"}, {kFirst, 19, 9, "9us"}, {kFirst, 28, 9, "4us"}},
                2);
    // Sheet 3 is back-to-back: the 32-bit 1000000000 shows "1000.000 Mbps" and the iteration count
    // keeps a trailing space.
    expectZones(kRow2, {"最大传输率：", "1000.000 Mbps", "迭代：", "3 ", "突发时间：", "2 s"}, 3);
    expectCells({{kFirst, 5, 16, "256"}, {kFirst, 21, 16, "777"}}, 3);

    // Throughput in frame-rate mode writes nothing: latency takes sheet 0.
    Image latency(20);
    // A rate-mode byte of 0 makes throughput write nothing, so latency becomes the first and only
    // sheet.
    latency.i32(kThroughputOn, 1).u8(kTputRateMode, 0).i32(kLatencyOn, 1).i32(kAddressOff, 1);
    latency.i32(kLatFrameLength, 65535).i32(kLatCount, 1);
    use(latency, 33, "RFC2544");
    ASSERT_EQ(run(), QString());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(text(6, kRow1), S("时延"));
    // The stored length 65535 appears as "64字节", and the unset results print as "0 us".
    expectCells({{kFirst, 3, 7, "64字节"}, {kFirst, 10, 9, "0 us"}});
    expectPageEnd(kFirst + 1);
}

} // namespace
