// The Ethernet traffic image and the quantities every view derives from it,
// on images laid out by hand.
#include "byte_reader.h"
#include "qv6620_fixture.h"
#include "qv6620_traffic.h"
#include "utf8_text.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace qv6620_fixture;
using namespace qv6620;

// Both through ports are written in one image, so an overlap between their blocks would show in
// the other port's fields.
TEST(Qv6620Image, HeaderAndBothPortsOfAThroughImageComeFromTheirOffsets)
{
    Image img(1);
    const char16_t name[] = u"Uplink";
    // Only the low byte of each UTF-16 unit is written, and the high byte stays zero. StoredName
    // therefore has to decode the field as 16-bit units.
    for (std::size_t i = 0; i < 6; ++i)
        img.u8(kStoredName + 2 * i, std::uint8_t(name[i]));
    img.times(kMorning, 60).i32(kNetLink, 100000000);
    // Port 1 on an odd 4-byte boundary for its 64-bit fields, port 2 too.
    img.i32(kThrough1Filter, 1).i32(kThrough1Filter + FilterKindAt(8), 11);
    // FilterKindAt and FilterValueAt take the filter number from 1. Filter 8 is index 7 in the
    // arrays that are read back.
    img.i64(kThrough1Filter + FilterValueAt(8), 0x0102030405060708);
    img.i32(kThrough1Stats + qv6620_fixture::kRate, 123)
        .f32(kThrough1Stats + qv6620_fixture::kCapacity, 0.25f);
    img.i64(kThrough1Stats + qv6620_fixture::kUnicasts, -7).i64(kThrough1Stats + kMpls, 0x7FFFFFFFFFFFFFFF);
    img.i64(kThrough1Stats + FilterCountAt(8), 88);
    img.i32(kThrough2Filter + FilterKindAt(1), 3).i64(kThrough2Filter + FilterValueAt(1), 4094);
    img.i64(kThrough2Stats + kTotal, 5).i64(kThrough2Stats + FilterCountAt(1), 4);

    const Header h = ReadHeader(img.stored);
    EXPECT_EQ(h.TestType, 1);
    EXPECT_EQ(h.StoredName, S("Uplink"));
    EXPECT_EQ(h.TestStart, kMorning);
    EXPECT_EQ(h.NetLink, 100000000);

    const Port p1 = ReadPort(img.stored, kThroughPort1);
    EXPECT_EQ(p1.filter.FilterSwitch, 1);
    EXPECT_EQ(p1.filter.FilterKind[7], 11);
    EXPECT_EQ(p1.filter.FilterValue[7], 0x0102030405060708);
    EXPECT_EQ(p1.stats.Rate, 123);
    EXPECT_EQ(p1.stats.Capacity, 0.25f);
    EXPECT_EQ(p1.stats.Unicasts, -7);
    EXPECT_EQ(p1.stats.MPLSFrameCount, 0x7FFFFFFFFFFFFFFF);
    EXPECT_EQ(p1.stats.FilterFrameCount[7], 88);

    const Port p2 = ReadPort(img.stored, kThroughPort2);
    EXPECT_EQ(p2.filter.FilterKind[0], 3);
    EXPECT_EQ(p2.filter.FilterValue[0], 4094);
    EXPECT_EQ(p2.stats.TotalFrameCount, 5);
    EXPECT_EQ(p2.stats.FilterFrameCount[0], 4);
    // Port 2's Unicasts is never written and reads 0, so port 1's value at the same place within
    // its block does not leak into port 2.
    EXPECT_EQ(p2.stats.Unicasts, 0);
}

TEST(Qv6620Image, TheLastBlockEndsAtTheRecordsEnd)
{
    Image img(1);
    img.i64(kThrough2Stats + FilterCountAt(8), 31);
    // A statistics block is read whole, 952 bytes. Starting it at 4196 − 952 still fits the
    // record, but starting one byte later throws BoundsError instead of reading past the end.
    EXPECT_EQ(ReadStatistics(img.stored, 4196 - 952).FilterFrameCount, (std::array<std::int64_t, 8>{}));
    EXPECT_EQ(ReadPort(img.stored, kThroughPort2).stats.FilterFrameCount[7], 31);
    EXPECT_THROW(ReadStatistics(img.stored, 4196 - 951), qv::BoundsError);
}

TEST(Qv6620Derived, LinkSpeedRateAndUtilisation)
{
    // The speed is truncated toward zero, so -1999999 gives -1 and not -2.
    EXPECT_EQ(LinkSpeedMbps(99999999), 99);
    EXPECT_EQ(LinkSpeedMbps(1000000000), 1000);
    EXPECT_EQ(LinkSpeedMbps(-1999999), -1);

    const struct {
        std::int32_t rate;
        const char* text;
    } rates[] = {
        {0, "0.00 Kbps"},      {1000000, "1000.00 Kbps"},    {1000001, "1.00 Mbps"}, {999999, "1000.00 Kbps"},
        {12345, "12.35 Kbps"}, {2147483647, "2147.48 Mbps"}, {-5000, "-5.00 Kbps"},
    };
    for (const auto& r : rates)
        EXPECT_EQ(RateText(r.rate), S(r.text)) << r.rate;
    // Utilisation is the stored fraction times 100.
    EXPECT_DOUBLE_EQ(UtilisationPercent(0.5f), 50.0);
}

TEST(Qv6620Derived, SharesAndTheirDenominators)
{
    Statistics s;
    // With every counter at zero, no share has a denominator, so each function gives an empty
    // result.
    EXPECT_FALSE(FrameTypeShares(s));
    EXPECT_FALSE(FrameLengthShares(s));
    EXPECT_FALSE(ProtocolShares(s));

    // Control frames only: the type shares exist, the others do not.
    s.CtrlFrame = 10;
    // The type shares divide by TotalFrameCount + CtrlFrame + ErrorFrame. Here that is 0 + 10 + 0
    // = 10, so control frames are 100.
    EXPECT_EQ(FrameTypeShares(s), (std::array<double, 5>{0, 0, 0, 100, 0}));
    EXPECT_FALSE(FrameLengthShares(s));

    s = {};
    s.TotalFrameCount = 150;
    s.CtrlFrame = 30;
    s.ErrorFrame = 20;
    s.Unicasts = 100;
    s.Len64 = 75;
    s.Over1518 = 150;
    s.UDPFrameCount = 3;
    // The type denominator is 150 + 30 + 20 = 200, so that 100 unicasts give 50, 30 control frames
    // give 15 and 20 errors give 10. The length and protocol shares divide by the total of 150
    // alone: 75 give 50, 150 give 100 and 3 UDP frames give 2.
    EXPECT_EQ(FrameTypeShares(s), (std::array<double, 5>{50, 0, 0, 15, 10}));
    EXPECT_EQ(FrameLengthShares(s), (std::array<double, 8>{0, 50, 0, 0, 0, 0, 0, 100}));
    EXPECT_EQ(ProtocolShares(s), (std::array<double, 4>{0, 2, 0, 0}));

    // Counters that cancel out make no denominator; extreme ones do not overflow.
    s = {};
    s.TotalFrameCount = -10;
    s.CtrlFrame = 10;
    // -10 + 10 = 0 leaves no denominator.
    EXPECT_FALSE(FrameTypeShares(s));
    s.TotalFrameCount = std::numeric_limits<std::int64_t>::max();
    s.CtrlFrame = s.ErrorFrame = std::numeric_limits<std::int64_t>::max();
    ASSERT_TRUE(FrameTypeShares(s));
    // The sum of three INT64 max values would overflow an integer, yet each third still comes out
    // as 100/3. The sum is therefore formed without integer overflow.
    EXPECT_NEAR((*FrameTypeShares(s))[3], 100.0 / 3, 1e-9);
}

TEST(Qv6620Derived, ElapsedSecondsAreTheMillisecondsTruncated)
{
    const struct {
        double start, seconds;
        float elapsed;
    } cases[] = {
        {45000.5, 0.5, 0},   {45000.5, 3600, 3600}, {45000.5, 1, 1},      {kMorning, 86400, 86400},
        {kMorning, -60, 60}, {45000.5, 1.4, 1},     {45000.5, 0.9994, 0},
    };
    for (const auto& c : cases) {
        Header h;
        h.TestStart = c.start;
        h.TestStop = c.start + c.seconds / 86400.0;
        EXPECT_EQ(ElapsedSeconds(h), c.elapsed) << c.start << " + " << c.seconds;
    }
    // A NaN or infinite start, or a difference that overflows a double, gives 0.
    Header bad;
    bad.TestStart = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ElapsedSeconds(bad), 0);
    bad.TestStart = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ElapsedSeconds(bad), 0);
    bad.TestStart = 1e308;
    bad.TestStop = -1e308;
    EXPECT_EQ(ElapsedSeconds(bad), 0);
    bad.TestStart = 0;
    bad.TestStop = 1e35; // 8.64e39 s: beyond a single
    EXPECT_EQ(ElapsedSeconds(bad), 0);
    // 1e33 days is 8.64e37 s, which still fits a single.
    bad.TestStop = 1e33;
    EXPECT_FLOAT_EQ(ElapsedSeconds(bad), 8.64e37f);
}

TEST(Qv6620Derived, FrameRateAndTotalTexts)
{
    Statistics s;
    s.TotalFrameCount = 9000000000;
    // The rate is the total divided by the seconds, so zero seconds gives no rate. 9000000000 /
    // 3600 = 2500000.
    EXPECT_FALSE(FrameRate(s, 0));
    ASSERT_TRUE(FrameRate(s, 3600));
    EXPECT_EQ(*FrameRate(s, 3600), 2500000);

    const struct {
        double fps;
        const char* text;
    } rates[] = {
        {2500000, "2.5E+006 fps"}, {999999, "999999.00 fps"}, {999999.5, "1.0E+006 fps"},
        {0, "0.00 fps"},           {12.3456, "12.35 fps"},
    };
    for (const auto& r : rates)
        EXPECT_EQ(FrameRateText(r.fps), S(r.text)) << r.fps;

    const struct {
        std::int64_t total;
        const char* text;
    } totals[] = {
        {0, "0"},
        {999999, "999999"},
        {1000000, "1.0E+006"},
        {1234567, "1.2E+006"},
        {-3, "-3"},
        {9000000000000000000, "9.0E+018"},
    };
    for (const auto& t : totals)
        EXPECT_EQ(TotalFramesText(t.total), S(t.text)) << t.total;
}

TEST(Qv6620Derived, FilterValueTexts)
{
    const struct {
        std::int32_t kind;
        std::int64_t value;
        const char* text;
    } cases[] = {
        {1, 0x00112233AABB, "00-11-22-33-AA-BB"},
        {2, 0, "00-00-00-00-00-00"},
        {1, 0x123456789ABCDE, "12-34-56-78-9A-BCDE"},
        {2, -1, "FF-FF-FF-FF-FF-FFFFFF"},
        {6, 0x050201A8C0, "192.168.1.2"}, // bytes C0 A8 01 02 05: the fifth is not shown
        {7, 0x0100007F, "127.0.0.1"},
        {3, 4094, "4094"},
        {11, -1, "-1"},
        {12, 77, "77"},
        {40, 5, "5"},
        {0, 99, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterValueText(c.kind, c.value), S(c.text)) << c.kind;
}

TEST(Qv6620Derived, FilterRowsFollowTheSwitchAndEachKind)
{
    Image img(0);
    const std::size_t f = kTerminalFilter, st = kTerminalStats;
    // Filtering is switched on with 1 in the port's first word.
    img.i32(f, 1);
    img.i32(f + FilterKindAt(1), 1).i64(f + FilterValueAt(1), 0x00112233AABB);
    img.i32(f + FilterKindAt(2), 6);
    // The IP bytes are written one by one at the value's offset, so the expected text shows the
    // stored byte order.
    const std::uint8_t ip[] = {0xC0, 0xA8, 0x01, 0x02};
    for (std::size_t i = 0; i < 4; ++i)
        img.u8(f + FilterValueAt(2) + i, ip[i]);
    // kind 3 stays 0: not in use although filtering is on
    img.i32(f + FilterKindAt(4), 3).i64(f + FilterValueAt(4), 100);
    img.i32(f + FilterKindAt(5), 12).i64(f + FilterValueAt(5), 4096);
    img.i32(f + FilterKindAt(6), -2).i64(f + FilterValueAt(6), 9);
    img.i32(f + FilterKindAt(8), 11).i64(f + FilterValueAt(8), 80);
    img.i64(st + kTotal, 200).i64(st + FilterCountAt(1), 50).i64(st + FilterCountAt(2), 1);
    img.i64(st + FilterCountAt(8), 200);

    const Port port = ReadPort(img.stored, kTerminalPort);
    // The statistic is the filter's count over TotalFrameCount times 100, in the given format.
    // 50/200 gives 25.0 % and 1/200 gives 0.5 %.
    const auto rows = FilterRows(port, QStringLiteral("%.1f %%"));
    const struct {
        FilterRowState state;
        const char *used, *kind, *value, *statistic;
    } expected[] = {
        {FilterRowState::InUse, "是", "目的MAC地址", "00-11-22-33-AA-BB", "25.0 %"},
        {FilterRowState::InUse, "是", "源IP地址", "192.168.1.2", "0.5 %"},
        {FilterRowState::NotInUse, "否", "无过滤", "", ""},
        {FilterRowState::InUse, "是", "VLAN ID", "100", "0.0 %"},
        {FilterRowState::InUse, "是", "", "4096", "0.0 %"},
        {FilterRowState::InUse, "是", "", "9", "0.0 %"},
        {FilterRowState::NotInUse, "否", "无过滤", "", ""},
        {FilterRowState::InUse, "是", "TCP目的端口", "80", "100.0 %"},
    };
    for (int n = 0; n < 8; ++n) {
        const FilterRow& r = rows[std::size_t(n)];
        EXPECT_EQ(r.number, n + 1);
        EXPECT_EQ(r.state, expected[n].state) << n + 1;
        EXPECT_EQ(r.used, S(expected[n].used)) << n + 1;
        EXPECT_EQ(r.kind, S(expected[n].kind)) << n + 1;
        EXPECT_EQ(r.value, S(expected[n].value)) << n + 1;
        EXPECT_EQ(r.statistic, S(expected[n].statistic)) << n + 1;
    }

    // Without frames every statistic reads "0"; the through port 2 format.
    Port empty = port;
    empty.stats.TotalFrameCount = 0;
    EXPECT_EQ(FilterRows(empty, QStringLiteral("%.1f%%"))[0].statistic, S("0"));
    empty.stats.TotalFrameCount = 3;
    // Filter 8's count of 200 over a total of 3 gives 6666.7%, so a share is not capped at 100.
    EXPECT_EQ(FilterRows(empty, QStringLiteral("%.1f%%"))[7].statistic, S("6666.7%"));

    // Filtering off, and a switch the instrument never writes.
    for (std::int32_t sw : {0, 2, -1}) {
        Port other = port;
        other.filter.FilterSwitch = sw;
        for (const FilterRow& r : FilterRows(other, QStringLiteral("%.1f %%"))) {
            EXPECT_EQ(r.state, sw == 0 ? FilterRowState::NotInUse : FilterRowState::NumberOnly) << sw;
            EXPECT_EQ(r.used, sw == 0 ? S("否") : QString()) << sw;
            EXPECT_TRUE(r.value.isEmpty() && r.statistic.isEmpty());
        }
    }
}

} // namespace
