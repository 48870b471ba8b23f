// The RFC 2544 result lists and chart points, headless, from record images.
#include "rfc2544_fixture.h"
#include "rfc2544_results.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace {

using namespace rfc2544;
using namespace rfc2544_fixture;

// Builds an expected row by passing each literal cell through S, so it compares with a page's rows
// by QStringList equality.
QStringList Row(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells)
        out << S(c);
    return out;
}

// Collects the first cell of each row. value(0) yields an empty string for an empty row instead of
// failing.
QStringList Captions(const ResultPage& page)
{
    QStringList out;
    for (const QStringList& row : page.rows)
        out << row.value(0);
    return out;
}

// A throughput test over the full range, per-direction rows.
Image Throughput()
{
    Image im;
    // Turning the test on with the full frame-length range gives one row per listed size starting
    // at 64 bytes. The tests then set only counts and values.
    im.i32(kThroughputOn, 1).i32(kTputFrameLength, kFullRange);
    return im;
}

Results Fill(const Image& im, int unit = kFps)
{
    // The record is rebuilt from its stored bytes each time, so every change made with i32 or u8
    // is seen by the next Fill.
    return ResultTables(ReadRecord(im.stored), unit);
}

TEST(Rfc2544Results, ThroughputInEachUnit)
{
    Image im = Throughput();
    // The up values sit in 4-byte slots, one per size, and the count of 3 limits the rows to 64,
    // 128 and 256 bytes.
    im.i32(kTputUp, 148809).i32(kTputUp + 4, 84459).i32(kTputUp + 8, 45289).i32(kTputUpCount, 3);
    // Worked example for 148809 fps at 64 bytes: (64 + 20) x 8 x 148809 = 99,999,648 bit/s, shown
    // as "99999.6 kbps" or "100.0 Mbps".
    struct Case {
        int unit;
        const char* text;
        double value;
    } cases[] = {{kFps, "148809 fps", 148809.0}, {kKbps, "99999.6 kbps", 99999.648}, {kMbps, "100.0 Mbps", 99.999648}};
    for (const Case& c : cases) {
        const Results r = Fill(im, c.unit);
        ASSERT_EQ(r.throughput.rows.size(), 3u) << c.unit;
        EXPECT_EQ(r.throughput.rows[0], Row({"1Вверх", "64字节", c.text}));
        ASSERT_EQ(r.throughput.up.size(), 3u);
        EXPECT_EQ(r.throughput.up[0].x, 64);
        // The relative tolerance allows for the floating conversion of the kbps and Mbps values.
        EXPECT_NEAR(r.throughput.up[0].y, c.value, c.value * 1e-6);
        EXPECT_EQ(r.throughputUnit, c.unit);
        EXPECT_TRUE(r.throughput.chartVisible);
    }
    const Results fps = Fill(im);
    EXPECT_EQ(fps.throughput.rows[1], Row({"2Вверх", "128字节", "84459 fps"}));
    EXPECT_EQ(fps.throughput.rows[2], Row({"3Вверх", "256字节", "45289 fps"}));
    // Direction 0 with the threshold off leaves both the down series and the threshold series
    // empty.
    EXPECT_TRUE(fps.throughput.down.empty());
    EXPECT_TRUE(fps.throughput.threshold.empty());

    im.i32(kRowMode, 1); // numbered
    EXPECT_EQ(Captions(Fill(im).throughput), QStringList({"1", "2", "3"}));
    // Test mode 1 also gives plain numeric captions, even with the row mode back at 0.
    im.i32(kRowMode, 0).i32(kTestMode, 1);
    EXPECT_EQ(Captions(Fill(im).throughput), QStringList({"1", "2", "3"}));
    im.i32(kTestMode, 2); // no row mode at all
    EXPECT_TRUE(Fill(im).throughput.rows.empty());

    // The size offset is added to each listed size, so 64 is shown as 68.
    im.i32(kTestMode, 0).i32(kSizeOffset, 4);
    EXPECT_EQ(Fill(im).throughput.rows[0].value(1), S("68字节"));

    im.i32(kThroughputOn, 0); // the test did not run
    // A test that is off leaves the page unfilled; it does not produce an empty table.
    EXPECT_FALSE(Fill(im).throughput.filled);
}

// The bit rate passes 2^31 - 1, so the text must come out right beyond a signed 32-bit range.
TEST(Rfc2544Results, ThroughputTextAbove31Bits)
{
    // (1518 + 20) x 8 x 300,000 = 3,691,200,000 bit/s
    EXPECT_EQ(ThroughputText(300000, 1518, kKbps), S("3691200.0 kbps"));
    EXPECT_EQ(ThroughputText(300000, 1518, kMbps), S("3691.2 Mbps"));
    Image im = Throughput();
    // Offset 28 is the eighth 4-byte slot, so row 7 is the 1518-byte size.
    im.i32(kTputUpCount, 8).i32(kTputUp + 28, 300000);
    EXPECT_EQ(Fill(im, kKbps).throughput.rows[7], Row({"8Вверх", "1518字节", "3691200.0 kbps"}));
}

TEST(Rfc2544Results, ThroughputDownAndBothDirections)
{
    Image im = Throughput();
    // Direction 1 labels its rows as down but plots them on the up series, as the check on up
    // below shows.
    im.i32(kTputDirection, 1).i32(kTputUpCount, 0).i32(kTputDownCount, 2);
    im.i32(kTputDown, 1000).i32(kTputDown + 4, 2000);
    Results r = Fill(im);
    EXPECT_EQ(r.throughput.rows, (std::vector<QStringList>{Row({"1Вниз", "64字节", "1000 fps"}),
                                                           Row({"2Вниз", "128字节", "2000 fps"})}));
    EXPECT_EQ(r.throughput.up, (std::vector<Point>{{64, 1000}, {128, 2000}}));

    // Direction 2 with both rows; a stored count past the table gives at most 8 rows.
    im.i32(kTputDirection, 2).i32(kTputBothRows, 1).i32(kTputUpCount, 3).i32(kTputDownCount, 50);
    // The first up slot is set so that the up rows carry a value. The eight down points start from
    // the 1000 and 2000 stored earlier.
    im.i32(kTputUp, 7);
    r = Fill(im);
    EXPECT_EQ(Captions(r.throughput),
              QStringList({"1Вверх", "2Вверх", "3Вверх", "1Вниз", "2Вниз", "3Вниз", "4Вниз", "5Вниз", "6Вниз",
                           "7Вниз", "8Вниз"}));
    EXPECT_EQ(r.throughput.up.size(), 3u);
    EXPECT_EQ(r.throughput.down.size(), 8u);
    EXPECT_EQ(r.throughput.down[0], (Point{64, 1000}));

    // Without both rows, direction 2 shows a single set of three rows with plain numeric captions.
    im.i32(kTputBothRows, 0);
    EXPECT_EQ(Captions(Fill(im).throughput), QStringList({"1", "2", "3"}));

    im.i32(kTputUpCount, -5).i32(kTputDownCount, 9); // neither count in 1..8: nothing filled
    EXPECT_FALSE(Fill(im).throughput.filled);
}

TEST(Rfc2544Results, ThroughputOneFrameLength)
{
    Image im;
    im.i32(kThroughputOn, 1).i32(kTputFrameLength, 512).i32(kTputUpCount, 1).i32(kTputUp, 100000);
    // The down value is ignored until direction 2 with both rows is set below.
    im.i32(kTputDown, 50000);
    // (512 + 20) x 8 x 100,000 = 425,600,000 bit/s
    Results r = Fill(im, kKbps);
    // A single frame length hides the chart and gives no points, but the rows are still filled.
    EXPECT_FALSE(r.throughput.chartVisible);
    EXPECT_EQ(r.throughput.rows, (std::vector<QStringList>{Row({"1Вверх", "512字节", "425600.0 kbps"})}));
    EXPECT_TRUE(r.throughput.up.empty());

    im.i32(kTputDirection, 2).i32(kTputBothRows, 1).i32(kTputDownCount, 1);
    r = Fill(im, kKbps);
    EXPECT_EQ(r.throughput.rows, (std::vector<QStringList>{Row({"1Вверх", "512字节", "425600.0 kbps"}),
                                                           Row({"1Вниз", "512字节", "212800.0 kbps"})}));
    // Another unit gives the same rows with the new values.
    r = Fill(im, kMbps);
    EXPECT_EQ(r.throughput.rows, (std::vector<QStringList>{Row({"1Вверх", "512字节", "425.6 Mbps"}),
                                                           Row({"1Вниз", "512字节", "212.8 Mbps"})}));
    // The page also reports the unit it was built in.
    EXPECT_EQ(r.throughputUnit, kMbps);
}

TEST(Rfc2544Results, ThresholdsByLineRateColumn)
{
    Image im = Throughput();
    // Enabling the threshold makes the page read the per-size table below, three 4-byte columns
    // per size.
    im.i32(kTputUpCount, 2).i32(kTputUp, 100).i32(kTputUp + 4, 90).i32(kTputThresholdOn, 1);
    // TputThreshold rows: 64 bytes {14880, 148809, 1488095}, 128 bytes {8445, 84459, 844594}
    for (auto [at, v] : {std::pair{0, 14880}, {4, 148809}, {8, 1488095}, {12, 8445}, {16, 84459}, {20, 844594}})
        im.i32(kTputThreshold + std::size_t(at), v);
    im.f32(kTputMaxDataRate, 100000000.0f);
    Results r = Fill(im);
    // A rate of 100e6 selects column 1, so the line runs at 148809 and 84459.
    EXPECT_EQ(r.throughput.threshold, (std::vector<Point>{{64, 148809}, {128, 84459}}));
    r = Fill(im, kKbps);
    ASSERT_EQ(r.throughput.threshold.size(), 2u);
    // The threshold is converted into the requested unit in the same way as the values: 148809 fps
    // gives 99999.648 kbps.
    EXPECT_NEAR(r.throughput.threshold[0].y, 99999.648, 0.01);
    im.f32(kTputMaxDataRate, 1000000000.0f);
    EXPECT_EQ(Fill(im).throughput.threshold, (std::vector<Point>{{64, 1488095}, {128, 844594}}));
    im.f32(kTputMaxDataRate, 50000000.0f);
    // A rate that is not one of the three columns gives no threshold line.
    EXPECT_TRUE(Fill(im).throughput.threshold.empty());

    // Latency takes the throughput rate's column too.
    im.f32(kTputMaxDataRate, 100000000.0f);
    // With count 1, only the 64-byte latency threshold is used, taken from column 1 at offset 4.
    im.i32(kLatencyOn, 1).i32(kLatFrameLength, kFullRange).i32(kLatencyCount, 1).i32(kLatThresholdOn, 1);
    im.i32(kLatThreshold + 4, 250);
    EXPECT_EQ(Fill(im).latency.threshold, (std::vector<Point>{{64, 250}}));

    // Back-to-back takes its own integer rate.
    im.i32(kB2bOn, 1).i32(kB2bFrameLength, kFullRange).i32(kB2bUpCount, 1).i32(kB2bThresholdOn, 1);
    // An integer rate of 10,000,000 selects column 0, so the line is at 11. The 22 in column 1 is
    // not used.
    im.i32(kB2bThreshold, 11).i32(kB2bThreshold + 4, 22).i32(kB2bMaxRate, 10000000);
    EXPECT_EQ(Fill(im).backToBack.threshold, (std::vector<Point>{{64, 11}}));
    im.i32(kB2bMaxRate, 50000000);
    EXPECT_TRUE(Fill(im).backToBack.threshold.empty());

    // Only the three listed rates map to a column, and 0 gives -1.
    EXPECT_EQ(RateColumn(10e6), 0);
    EXPECT_EQ(RateColumn(100e6), 1);
    EXPECT_EQ(RateColumn(1000e6), 2);
    EXPECT_EQ(RateColumn(0), -1);
}

TEST(Rfc2544Results, LossLoadSteps)
{
    struct Case {
        int step;
        std::vector<int> loads;
    } cases[] = {
        {10, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
        {30, {100, 70, 40, 10}},
        {100, {100}},
        {200, {100}},
        {0, {100}},
        {255, {100}},
        {60, {100, 40}},
    };
    // Loads start at 100 and go down by the step while they stay above 0. A step of 0, or of 100
    // or more, leaves only 100; a step of 60 gives 100 and 40.
    for (const Case& c : cases)
        EXPECT_EQ(LossLoads(std::uint8_t(c.step)), c.loads) << c.step;
    // A step of 1 lists every load from 100 down to 1.
    EXPECT_EQ(LossLoads(1).size(), 100u);
    EXPECT_EQ(LossLoads(1).back(), 1);
}

Image Loss()
{
    Image im;
    // Rate mode 1 charts the loads. A step of 30 gives the loads 100, 70, 40 and 10.
    im.i32(kLossOn, 1).i32(kLossFrameLength, kFullRange).u8(kLossRateMode, 1).u8(kLossStep, 30);
    return im;
}

TEST(Rfc2544Results, FrameLossPages)
{
    Image im = Loss();
    im.i32(kLossUpCount, 2);
    // The 32-bit word holds two 16-bit loss values, the low half for step 0 and the high half for
    // step 1. 1234 is shown as "12.3 %", and its chart point keeps the whole percent, 12.
    im.i32(kLossUp, 1234 | (500 << 16)); // size 64: steps 0 and 1
    // The 128-byte block starts 200 bytes after the 64-byte one. The bytes 0x10 and 0x27, read
    // little-endian, give 10000, which is shown as "100.0 %".
    im.u8(kLossUp + 200, 0x10).u8(kLossUp + 201, 0x27); // size 128, step 0: 10000
    Results r = Fill(im);
    const ResultPage& p64 = r.loss[0];
    EXPECT_TRUE(p64.shown);
    EXPECT_TRUE(p64.chartVisible);
    EXPECT_EQ(p64.chartTitle, S("64字节丢帧率图"));
    EXPECT_EQ(p64.rows, (std::vector<QStringList>{Row({"1Вверх", "100 %", "12.3 %"}), Row({"2Вверх", "70 %", "5.0 %"}),
                                                  Row({"3Вверх", "40 %", "0.0 %"}), Row({"4Вверх", "10 %", "0.0 %"})}));
    EXPECT_EQ(p64.up, (std::vector<Point>{{100, 12}, {70, 5}, {40, 0}, {10, 0}}));
    EXPECT_EQ(r.loss[1].chartTitle, S("128字节丢帧率图"));
    EXPECT_EQ(r.loss[1].rows[0], Row({"1Вверх", "100 %", "100.0 %"}));
    // An up count of 2 fills only the first two size pages.
    for (int i = 2; i < kSizeCount; ++i)
        EXPECT_FALSE(r.loss[std::size_t(i)].shown) << i;

    im.i32(kRowMode, 1); // numbered: every page starts at 1
    r = Fill(im);
    EXPECT_EQ(Captions(r.loss[0]), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(Captions(r.loss[1]).value(0), S("1"));

    // Thresholds: a horizontal line at the size's threshold in the rate's column.
    im.i32(kRowMode, 0).i32(kLossThresholdOn, 1).f32(kLossMaxDataRate, 10000000.0f);
    // A rate of 10e6 selects column 0. Each size's thresholds take 12 bytes, so offset 12 is the
    // 128-byte value, and the line repeats it at every load.
    im.i32(kLossThreshold, 3).i32(kLossThreshold + 12, 4);
    r = Fill(im);
    EXPECT_EQ(r.loss[0].threshold, (std::vector<Point>{{100, 3}, {70, 3}, {40, 3}, {10, 3}}));
    EXPECT_EQ(r.loss[1].threshold.front(), (Point{100, 4}));

    // Rate mode 0: chart hidden, one row at the set frame rate.
    im.u8(kLossRateMode, 0).i32(kLossFrameRate, 1000);
    r = Fill(im);
    EXPECT_FALSE(r.loss[0].chartVisible);
    EXPECT_EQ(r.loss[0].rateColumn, S("帧速率"));
    EXPECT_EQ(r.loss[0].rows, (std::vector<QStringList>{Row({"1Вверх", "1000", "12.3 %"})}));
    EXPECT_TRUE(r.loss[0].up.empty());
}

TEST(Rfc2544Results, FrameLossDirections)
{
    Image im = Loss();
    im.i32(kLossDirection, 1).i32(kLossDownCount, 1).i32(kLossDown, 700);
    Results r = Fill(im);
    EXPECT_EQ(Captions(r.loss[0]), QStringList({"1Вниз", "2Вниз", "3Вниз", "4Вниз"}));
    EXPECT_EQ(r.loss[0].rows[0].value(2), S("7.0 %"));
    EXPECT_EQ(r.loss[0].up.front(), (Point{100, 7})); // drawn on the up series

    // Direction 2: up rows then down rows on the same page; counts bounded.
    im.i32(kLossDirection, 2).i32(kLossUpCount, 1).i32(kLossDownCount, 1000).u8(kLossStep, 100);
    r = Fill(im);
    EXPECT_EQ(Captions(r.loss[0]), QStringList({"1Вверх", "1Вниз"}));
    EXPECT_EQ(r.loss[0].down, (std::vector<Point>{{100, 7}}));
    EXPECT_FALSE(r.loss[1].shown);
    EXPECT_EQ(Captions(r.loss[7]), QStringList({"1Вниз"}));
}

TEST(Rfc2544Results, FrameLossOneLength)
{
    Image im = Loss();
    // A single length gives one page whose caption and title use that length. A step of 50 gives
    // loads 100 and 50, and 250 is shown as "2.5 %".
    im.i32(kLossFrameLength, 512).i32(kLossUpCount, 1).u8(kLossStep, 50).i32(kLossUp, 250);
    Results r = Fill(im);
    EXPECT_TRUE(r.loss[0].shown);
    EXPECT_EQ(r.loss[0].pageCaption, S("512 字节"));
    EXPECT_EQ(r.loss[0].chartTitle, S("512字节丢帧率图"));
    EXPECT_EQ(r.loss[0].rows, (std::vector<QStringList>{Row({"1Вверх", "100 %", "2.5 %"}), Row({"2Вверх", "50 %", "0.0 %"})}));
    EXPECT_FALSE(r.loss[1].shown);

    // With rate mode 0 and direction 2, there is one up row and one down row; the down value 100
    // is shown as "1.0 %".
    im.u8(kLossRateMode, 0).i32(kLossFrameRate, 8000).i32(kLossDirection, 2).i32(kLossDown, 100);
    r = Fill(im);
    EXPECT_FALSE(r.loss[0].chartVisible);
    EXPECT_EQ(r.loss[0].rateColumn, S("帧速率"));
    EXPECT_EQ(r.loss[0].rows, (std::vector<QStringList>{Row({"1Вверх", "8000", "2.5 %"}), Row({"1Вниз", "8000", "1.0 %"})}));
}

TEST(Rfc2544Results, LatencyRows)
{
    Image im;
    im.i32(kLatencyOn, 1).i32(kLatFrameLength, kFullRange).i32(kLatencyCount, 2);
    // Each size holds minimum, maximum and average in slots 8 bytes apart, 24 bytes per size.
    im.i32(kLatency, 5).i32(kLatency + 8, 40).i32(kLatency + 16, 12);
    im.i32(kLatency + 24, 6).i32(kLatency + 32, 41).i32(kLatency + 40, 13);
    Results r = Fill(im);
    EXPECT_TRUE(r.latency.chartVisible);
    // Latency rows carry a plain number and no direction label.
    EXPECT_EQ(r.latency.rows, (std::vector<QStringList>{Row({"1", "64字节", "5 us", "40 us", "12 us"}),
                                                        Row({"2", "128字节", "6 us", "41 us", "13 us"})}));
    EXPECT_EQ(r.latency.minimum, (std::vector<Point>{{64, 5}, {128, 6}}));
    EXPECT_EQ(r.latency.maximum, (std::vector<Point>{{64, 40}, {128, 41}}));
    EXPECT_EQ(r.latency.average, (std::vector<Point>{{64, 12}, {128, 13}}));

    im.i32(kLatFrameLength, 1024).i32(kLatencyCount, 1);
    r = Fill(im);
    EXPECT_FALSE(r.latency.chartVisible);
    EXPECT_EQ(r.latency.rows, (std::vector<QStringList>{Row({"1", "1024字节", "5 us", "40 us", "12 us"})}));

    // A count above 8 leaves latency unfilled.
    im.i32(kLatFrameLength, kFullRange).i32(kLatencyCount, 9);
    EXPECT_FALSE(Fill(im).latency.filled);
}

TEST(Rfc2544Results, BackToBackRows)
{
    Image im;
    im.i32(kB2bOn, 1).i32(kB2bFrameLength, kFullRange).i32(kB2bUpCount, 2).i32(kB2bUp, 500).i32(kB2bUp + 4, 600);
    im.i32(kB2bDown, 50).i32(kB2bDownCount, 1);
    im.i32(kRowMode, 1); // numbered rows still carry the up label here
    Results r = Fill(im);
    EXPECT_EQ(r.backToBack.rows, (std::vector<QStringList>{Row({"1Вверх", "64字节", "500"}),
                                                           Row({"2Вверх", "128字节", "600"})}));
    EXPECT_EQ(r.backToBack.up, (std::vector<Point>{{64, 500}, {128, 600}}));

    // Direction 2 adds the down rows after the up rows. In direction 0 the down count was ignored.
    im.i32(kRowMode, 0).i32(kB2bDirection, 2);
    r = Fill(im);
    EXPECT_EQ(Captions(r.backToBack), QStringList({"1Вверх", "2Вверх", "1Вниз"}));
    EXPECT_EQ(r.backToBack.down, (std::vector<Point>{{64, 50}}));

    im.i32(kB2bFrameLength, 256).i32(kB2bUpCount, 1);
    r = Fill(im);
    EXPECT_FALSE(r.backToBack.chartVisible);
    EXPECT_EQ(r.backToBack.rows, (std::vector<QStringList>{Row({"1Вверх", "256字节", "500"}),
                                                           Row({"1Вниз", "256字节", "50"})}));
    // Direction 0 with the row mode at 1 drops the up label, unlike the earlier numbered case with
    // two sizes.
    im.i32(kB2bDirection, 0).i32(kRowMode, 1);
    EXPECT_EQ(Captions(Fill(im).backToBack), QStringList({"1"}));
}

} // namespace
