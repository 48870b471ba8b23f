// The traffic pages: one port (function types 0 and 21) and two (type 1).
#include "ethernet_report_fixture.h"

namespace {

using namespace qv6620_fixture;

// A port with every counter set, ten seconds long, 100 frames: each share
// reads differently, so a value in the wrong cell shows.
void FillPort(Image& image, std::size_t filter, std::size_t stats)
{
    // A rate of 2,500,000 is expected to read "2.50 Mbps", and a capacity of 0.25 to read "25.00
    // %" in the port section.
    image.i32(stats + kRate, 2500000).f32(stats + kCapacity, 0.25f);
    // The five frame-type counts differ, so each of their shares prints a different text. 50 gives
    // "41.7 %", 20 gives "16.7 %", and so on down to 5, which gives "4.2 %".
    image.i64(stats + kUnicasts, 50).i64(stats + kMulticasts, 20).i64(stats + kBroadcasts, 10);
    image.i64(stats + kCtrlFrame, 15).i64(stats + kErrorFrame, 5);
    const std::size_t lengths[] = {kLess64,      kLen64,        kLen65To127,    kLen128To255,
                                   kLen256To511, kLen512To1023, kLen1024To1518, kOver1518};
    // The eight length buckets get counts 1 to 8. Over a total of 100 they read "1.0 %" to "8.0
    // %", one per bucket in column order.
    for (std::size_t i = 0; i < 8; ++i)
        image.i64(stats + lengths[i], std::int64_t(i + 1));
    // The total of 100 frames over ten seconds gives the "10.00 fps" frame rate. It is also the
    // base of the length and protocol shares, so 40 TCP frames read "40.0 %".
    image.i64(stats + kTotal, 100);
    image.i64(stats + kTcp, 40).i64(stats + kUdp, 30).i64(stats + kVlan, 20).i64(stats + kMpls, 10);
    // Filters: a MAC, an IP address, one unused, a VLAN ID, a kind without a name.
    image.i32(filter, 1);
    // Filter 1 has kind 1 and this value, which the table is expected to show as
    // "00-11-22-AA-BB-CC" under "目的MAC地址".
    image.i32(filter + FilterKindAt(1), 1).i64(filter + FilterValueAt(1), 0x001122AABBCC);
    image.i32(filter + FilterKindAt(2), 7).i64(filter + FilterValueAt(2), 0x0A01A8C0);
    // Filter 3 is left unset and shows as "无过滤" with empty value and statistic cells. Filter 4 has
    // kind 3 with value 100 but no count, so its statistic is the zero share.
    image.i32(filter + FilterKindAt(4), 3).i64(filter + FilterValueAt(4), 100);
    // Kind 12 gets an empty kind cell, but its value 7 and its count still print.
    image.i32(filter + FilterKindAt(5), 12).i64(filter + FilterValueAt(5), 7);
    // Counts go to filters 1, 2 and 5 only. Filter 1's 25 of the 100 frames reads "25.0 %" on the
    // terminal page, and filter 5's 3 reads "3.0 %".
    image.i64(stats + FilterCountAt(1), 25)
        .i64(stats + FilterCountAt(2), 50)
        .i64(stats + FilterCountAt(5), 3);
}

// This is a one-port image for function types 0 and 21. The link of 100,000,000 reads "100 Mbps",
// and times(kMorning, 10) sets the ten-second test.
Image TerminalImage(int function = 0)
{
    Image image(function);
    image.i32(kNetLink, 100000000).times(kMorning, 10);
    FillPort(image, kTerminalFilter, kTerminalStats);
    return image;
}

// The fixture adds two helpers. They check one port's rows against the values FillPort wrote, and
// each returns the first row below what it checked, so calls can be chained down the page.
class TrafficReportTest : public EthernetReportTest {
  protected:
    // The port section from `row` on: returns the row below it.
    int expectPortSection(int row, const char* statisticAt1, const char* statisticAt4, int sheet = 0)
    {
        // The checked section has its own layout. Titles span all 36 columns. Three pairs of label
        // and value sit at columns 1, 7, 13, 19, 25 and 31. The network row places utilisation at
        // 13 and 20 instead.
        expectCells({{row, 1, 36, "以太网统计："},
                     {row + 1, 1, 6, "速率："},
                     {row + 1, 7, 6, "2.50 Mbps"},
                     {row + 1, 13, 7, "网络利用率："},
                     {row + 1, 20, 5, "25.00 %"},
                     {row + 2, 1, 36, "帧类型统计："},
                     {row + 3, 1, 6, "单播："},
                     {row + 3, 7, 6, "41.7 %"},
                     {row + 3, 13, 6, "多播："},
                     {row + 3, 19, 6, "16.7 %"},
                     {row + 3, 25, 6, "广播："},
                     {row + 3, 31, 6, "8.3 %"},
                     {row + 4, 1, 6, "Управляющий кадр"},
                     {row + 4, 7, 6, "12.5 %"},
                     {row + 4, 13, 6, "Кадр с ошибками:"},
                     {row + 4, 19, 6, "4.2 %"},
                     {row + 5, 1, 36, "帧长统计"},
                     {row + 6, 1, 6, "< 64 字节："},
                     {row + 6, 7, 6, "1.0 %"},
                     {row + 6, 13, 6, "64 字节："},
                     {row + 6, 19, 6, "2.0 %"},
                     {row + 6, 25, 6, "65-127 字节："},
                     {row + 6, 31, 6, "3.0 %"},
                     {row + 7, 1, 6, "128-255 字节："},
                     {row + 7, 7, 6, "4.0 %"},
                     {row + 7, 13, 6, "256-511 字节："},
                     {row + 7, 19, 6, "5.0 %"},
                     {row + 7, 25, 6, "512-1023 字节："},
                     {row + 7, 31, 6, "6.0 %"},
                     {row + 8, 1, 6, "1024-1518 字节："},
                     {row + 8, 7, 6, "7.0 %"},
                     {row + 8, 13, 6, "> 1518 字节："},
                     {row + 8, 19, 6, "8.0 %"},
                     {row + 8, 25, 6, "帧速率："},
                     {row + 8, 31, 6, "10.00 fps"},
                     {row + 9, 1, 8, "总帧数："},
                     {row + 9, 9, 6, "100"},
                     {row + 10, 1, 36, "高层协议统计："}},
                    sheet);
        // After each short row, the rest of the row is merged. On row+1 the utilisation value ends
        // at column 24, so the merge starts at 25. Row+4 ends at 24 after its second share. Row+9
        // ends at 14 after the total, so its merge starts at 15.
        expectMergedRest(row + 1, 25, sheet);
        expectMergedRest(row + 4, 25, sheet);
        expectMergedRest(row + 9, 15, sheet);
        // The protocol shares begin one row below the "高层协议统计：" title at row+10.
        return expectProtocolsAndFilters(row + 11, statisticAt1, statisticAt4, sheet);
    }
    // The protocol rows, the filter title, the header and the eight filter rows fill twelve rows
    // in all. The return value is row + 12.
    int expectProtocolsAndFilters(int row, const char* statisticAt1, const char* statisticAt4, int sheet = 0)
    {
        expectCells({{row, 1, 6, "TCP 协议："},
                     {row, 7, 6, "40.0 %"},
                     {row, 13, 6, "UDP 协议："},
                     {row, 19, 6, "30.0 %"},
                     {row, 25, 6, "VLAN 协议："},
                     {row, 31, 6, "20.0 %"},
                     {row + 1, 1, 6, "MPLS 协议："},
                     {row + 1, 7, 6, "10.0 %"},
                     {row + 2, 1, 36, "过滤统计："},
                     {row + 3, 1, 2, "#"},
                     {row + 3, 3, 4, "是否过滤"},
                     {row + 3, 7, 12, "过滤类型"},
                     {row + 3, 19, 12, "过滤值"},
                     {row + 3, 31, 6, "统计"}},
                    sheet);
        // The MPLS row holds only one pair, ending at column 12, so the rest of it is merged from
        // 13.
        expectMergedRest(row + 1, 13, sheet);
        // The filter rows start below two protocol rows, the filter title and the column header.
        const int f = row + 4;
        // Filter 3 is the unset one, and filter 8 is the last row, numbered "8" and off. Filters
        // 2, 4 and 5 are checked only in the cells that differ from the others.
        expectCells({{f, 1, 2, "1"},
                     {f, 3, 4, "是"},
                     {f, 7, 12, "目的MAC地址"},
                     {f, 19, 12, "00-11-22-AA-BB-CC"},
                     {f, 31, 6, statisticAt1},
                     {f + 1, 3, 4, "是"},
                     {f + 1, 7, 12, "目的IP地址"},
                     {f + 1, 19, 12, "192.168.1.10"},
                     {f + 2, 1, 2, "3"},
                     {f + 2, 3, 4, "否"},
                     {f + 2, 7, 12, "无过滤"},
                     {f + 2, 19, 12, ""},
                     {f + 2, 31, 6, ""},
                     {f + 3, 7, 12, "VLAN ID"},
                     {f + 3, 19, 12, "100"},
                     {f + 3, 31, 6, statisticAt4},
                     // A kind without a name: its value and statistic all the same.
                     {f + 4, 3, 4, "是"},
                     {f + 4, 7, 12, ""},
                     {f + 4, 19, 12, "7"},
                     {f + 7, 1, 2, "8"},
                     {f + 7, 3, 4, "否"}},
                    sheet);
        // f + 8 is one row below filter 8.
        return f + 8;
    }
};

// On machine 33, both terminal function types put the link speed beside the function name on row
// 6. The results title goes on row 7, and the port section starts at row 8 with no "Port 1" title.
// The numbers run 8 + 11 = 19 for the protocols, then f = 23, then end = 31, all on one sheet.
TEST_F(TrafficReportTest, TerminalPageShowsThePortRowByRow)
{
    for (const int function : {0, 21}) {
        SCOPED_TRACE(function);
        cell.Clear();
        use(TerminalImage(function), 33, "Терминал");
        ASSERT_EQ(run(), QString());
        ASSERT_EQ(cell.GetSheetCount(), 1);
        expectZones(6, {"Функция:", "Терминал", "网络连接：", "100 Mbps"});
        expectMergedRest(6, 25);
        expectCells({{7, 1, 36, "Результаты:"}});
        const int end = expectPortSection(8, "25.0 %", "0.0 %");
        // Row 27 is f + 4, the unnamed kind's row, and column 31 holds its statistic.
        EXPECT_EQ(text(31, 27), S("3.0 %")); // the unnamed kind's statistic
        EXPECT_EQ(end, 31);
        expectPageEnd(end);
        EXPECT_FALSE(has(QStringLiteral("Port 1")));
    }
}

// Two images are checked. In the terminal image every filter is on with kind 8 and a count of 5.
// In the through image both ports' filters are on with kind 9 and no counts. With no frames and no
// time, the terminal page writes "0.0%" for every share, while the through page writes "0".
TEST_F(TrafficReportTest, EmptyCountersGiveEachPageItsZeroTexts)
{
    // Filters on, but no frame counted and no time passed.
    Image terminal(0);
    terminal.i32(kTerminalFilter, 1);
    for (int n = 1; n <= 8; ++n)
        terminal.i32(kTerminalFilter + FilterKindAt(n), 8).i64(kTerminalStats + FilterCountAt(n), 5);
    Image through(1);
    for (const std::size_t filter : {kThrough1Filter, kThrough2Filter}) {
        through.i32(filter, 1);
        for (int n = 1; n <= 8; ++n)
            through.i32(filter + FilterKindAt(n), 9);
    }
    const struct {
        Image image;
        int machine;
        const char* zero;
        const char* frameRate2; // of the second port
    } cases[] = {{terminal, 33, "0.0%", nullptr}, {through, 30, "0", "0"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.zero);
        cell.Clear();
        use(c.image, c.machine);
        ASSERT_EQ(run(), QString());
        const int sheets = cell.GetSheetCount();
        // Ports: (sheet, first row of the section, frame-rate zero text).
        std::vector<std::tuple<int, int, const char*>> ports{{0, c.frameRate2 ? 9 : 8, "0 fps"}};
        if (c.frameRate2)
            ports.emplace_back(0, 33, c.frameRate2);
        for (const auto& [sheet, row, frameRate] : ports) {
            SCOPED_TRACE(row);
            expectCells({{row + 1, 7, 6, "0.00 Kbps"}, {row + 1, 20, 5, "0.00 %"}, {row + 9, 9, 6, "0"}},
                        sheet);
            // Frame-type row+3 and length rows row+6 and row+7 each hold three shares, in columns
            // 7, 19 and 31.
            for (const int col : {7, 19, 31}) {
                EXPECT_EQ(text(col, row + 3, sheet), S(c.zero));
                for (int r = row + 6; r <= row + 7; ++r)
                    EXPECT_EQ(text(col, r, sheet), S(c.zero)) << "row " << r;
            }
            EXPECT_EQ(text(7, row + 4, sheet), S(c.zero));
            EXPECT_EQ(text(19, row + 4, sheet), S(c.zero));
            // Row+8 holds two length shares, then the frame rate in column 31.
            EXPECT_EQ(text(7, row + 8, sheet), S(c.zero));
            EXPECT_EQ(text(19, row + 8, sheet), S(c.zero));
            EXPECT_EQ(text(31, row + 8, sheet), S(frameRate));
        }
        // Protocol shares and every filter statistic, wherever the rows went.
        int zeros = 0;
        int statistics = 0;
        for (int s = 0; s < sheets; ++s) {
            for (int r = 4; r < 44; ++r) {
                const QString label = text(1, r, s);
                // Each port gives four protocol shares: three on the TCP row and one, in column 7,
                // on the MPLS row.
                if (label == S("TCP 协议：") || label == S("MPLS 协议："))
                    for (const int col : {7, 19, 31})
                        zeros += text(col, r, s) == S(c.zero);
                // A "是" in column 3 marks a filter that is on. All eight per port read "0", even
                // the terminal's counts of 5, because the total is zero.
                if (text(3, r, s) == S("是")) {
                    ++statistics;
                    EXPECT_EQ(text(31, r, s), QStringLiteral("0")) << "sheet " << s << " row " << r;
                }
            }
        }
        const int portCount = c.frameRate2 ? 2 : 1;
        EXPECT_EQ(zeros, 4 * portCount);
        EXPECT_EQ(statistics, 8 * portCount);
    }
}

// 25,000,000 frames in ten seconds give 2,500,000 fps. That rate prints in the scientific form
// "2.5E+006 fps", and the total prints as "2.5E+007".
TEST_F(TrafficReportTest, FastFramesShowInScientificNotation)
{
    // 25,000,000 frames in 10 s on every port.
    Image terminal = TerminalImage();
    terminal.i64(kTerminalStats + kTotal, 25000000);
    Image through(1);
    through.times(kMorning, 10).i64(kThrough1Stats + kTotal, 25000000).i64(kThrough2Stats + kTotal, 25000000);

    use(terminal, 41);
    ASSERT_EQ(run(), QString());
    // On the one-port page the section starts at 8, so the frame rate is on row 16 and the total
    // on row 17.
    EXPECT_EQ(text(31, 16), S("2.5E+006 fps"));
    EXPECT_EQ(text(9, 17), S("2.5E+007"));

    cell.Clear();
    use(through, 30);
    ASSERT_EQ(run(), QString());
    // On the two-port page, port 1 starts at 9, putting its rate on row 17. Port 2 starts at 33,
    // putting its rate on row 41.
    EXPECT_EQ(text(31, 17), S("2.5E+006 fps"));
    EXPECT_EQ(text(31, 41), S("2.5E+006 fps"));
}

// With both ports filled, the first sheet takes port 1's whole section. Port 2 fills rows 32 to
// 43, down to its protocol title at 33 + 10. Row 44 holds the "1 of 2" footer, so the protocols
// and filters continue on a second sheet.
TEST_F(TrafficReportTest, TwoPortPageBreaksAfterTheSecondProtocolTitle)
{
    Image image(1);
    image.i32(kNetLink, 1000000000).times(kMorning, 10);
    FillPort(image, kThrough1Filter, kThrough1Stats);
    FillPort(image, kThrough2Filter, kThrough2Stats);
    use(image, 30, "Сквозной");
    ASSERT_EQ(run(), QString());

    ASSERT_EQ(cell.GetSheetCount(), 2);
    expectZones(6, {"Функция:", "Сквозной", "网络连接：", "1000 Mbps"});
    expectCells({{7, 1, 36, "Результаты:"}, {8, 1, 36, "Port 1"}});
    // Port 1 in full, with the through page's statistic format.
    EXPECT_EQ(expectPortSection(9, "25.0%", "0.0%"), 32);
    expectCells({{32, 1, 36, "Port 2"}, {33, 1, 36, "以太网统计："}, {43, 1, 36, "高层协议统计："}});
    EXPECT_EQ(text(31, 41), S("10.00 fps"));
    // Nothing of port 2 below its protocol title on the first sheet.
    EXPECT_EQ(text(1, 44), qv::reports::PageFooterText(1, 2));
    EXPECT_NE(text(1, 38), qv::reports::ReportText(qv::reports::text::kProjectName).trimmed());

    // The second sheet: a page of its own, then the rest of port 2.
    EXPECT_EQ(text(1, 3, 1), qv::reports::ReportText(qv::reports::text::kPrintTime));
    // The second sheet repeats the page header through row 3. Port 2's protocols start at row 4,
    // so the filters end at 4 + 12 = 16.
    EXPECT_EQ(expectProtocolsAndFilters(4, "25.0%", "0.0%", 1), 16);
    expectPageEnd(16, 1);
    EXPECT_EQ(text(1, 44, 1), qv::reports::PageFooterText(2, 2));
}

// Models 33, 40 and 41 show only port 1 of a function type 1 record, with no port title. A rate of
// 777 on port 2 would read "0.78 Kbps", so its absence shows port 2 was skipped.
TEST_F(TrafficReportTest, OnePortModelsShowPortOneWithoutTitle)
{
    Image image(1);
    image.i32(kNetLink, 100000000).times(kMorning, 10);
    FillPort(image, kThrough1Filter, kThrough1Stats);
    // Port 2 differs, and must not show.
    image.i32(kThrough2Stats + kRate, 777);
    for (const int machine : {33, 40, 41}) {
        SCOPED_TRACE(machine);
        cell.Clear();
        use(image, machine);
        ASSERT_EQ(run(), QString());
        EXPECT_EQ(cell.GetSheetCount(), 1);
        EXPECT_FALSE(has(QStringLiteral("Port 1")));
        EXPECT_FALSE(has(QStringLiteral("Port 2")));
        EXPECT_FALSE(has(S("0.78 Kbps")));
        expectPageEnd(expectPortSection(8, "25.0%", "0.0%"));
    }
}

// With a filter switch of 2 (neither 0 nor 1), each of the eight filter rows, 23 to 30, keeps only
// its number. Nothing spills in from the other filters. The page still ends at row 31.
TEST_F(TrafficReportTest, UnknownFilterSwitchKeepsEachRowItsOwn)
{
    Image image = TerminalImage();
    image.i32(kTerminalFilter, 2);
    use(image);
    ASSERT_EQ(run(), QString());
    for (int n = 1; n <= 8; ++n) {
        const int row = 22 + n;
        EXPECT_EQ(text(1, row), QString::number(n));
        for (const int col : {3, 7, 19, 31})
            EXPECT_EQ(text(col, row), QString()) << "row " << row << " col " << col;
    }
    expectPageEnd(31);
}

} // namespace
