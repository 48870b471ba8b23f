// The alarm and error chart drawings without a window: columns and period
// numbers, the cursor and its group of three, the time span, the count axis,
// rows, bars and the legend, read from the drawing steps.
#include "CAlarmEventChart.h"
#include "CErrorEventChart.h"
#include "chart_fixture.h"

#include <gtest/gtest.h>

using namespace charts_test;

namespace {

// The pages' geometry.
void placeAsAlarmPage(CEventChart& chart)
{
    chart.SetOrigin({90, 350});
    chart.SetSize(150, 270);
}

void placeAsErrorPage(CEventChart& chart)
{
    chart.SetOrigin({53, 350});
    chart.SetSize(180, 180);
}

// The period numbers under the origin and the three column borders.
std::vector<QString> borderLabels(const CEventChart& chart)
{
    const ChartPicture picture = chart.Picture();
    const int colW = chart.Width() / 3, y0 = chart.Origin().y();
    std::vector<QString> labels;
    for (int k = 0; k <= 3; ++k) {
        const int x = chart.Origin().x() + k * colW;
        labels.push_back(textIn(picture, {x - 20, y0 + 3, x + 20, y0 + 18}).value_or(QStringLiteral("-")));
    }
    return labels;
}

void logAlarmsAt(CEventLog& log, std::initializer_list<int> periods)
{
    for (int period : periods)
        log.AppendRecord(periodRecord(period, ais));
}

TEST(EventChartTest, ColumnsBorderLabelsAndTimeSpans)
{
    struct Case {
        std::initializer_list<int> periods;
        std::vector<QString> labels;
        std::uint16_t lastColumn;
    };
    const Case cases[] = {
        {{0, 1, 2}, {"0", "1", "2", "3"}, 3},
        {{0, 1, 5}, {"0", "1", "2", "5"}, 4}, // one empty column for the gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.back().toStdString());
        CEventLog log(CEventLog::kMarkerChannel1);
        enableAllKinds(log);
        logAlarmsAt(log, c.periods);
        CAlarmEventChart chart(log);
        placeAsAlarmPage(chart);
        EXPECT_EQ(chart.GetLastColumn(), c.lastColumn);
        EXPECT_EQ(borderLabels(chart), c.labels);
        EXPECT_EQ(chart.GetCursor(), 1);
        EXPECT_EQ(chart.FormatTimeLabel(), "26/12/13 10:00 - 26/12/13 10:01");
    }

    // The gap column's span runs from the end of period 1 to the start of
    // period 5, also when it is the first of its group.
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    logAlarmsAt(log, {0, 1, 5, 6, 7, 20});
    CAlarmEventChart chart(log);
    placeAsAlarmPage(chart);
    chart.MoveNext();
    chart.MoveNext();
    EXPECT_FALSE(chart.LookUp(3).has_value());
    EXPECT_EQ(chart.FormatTimeLabel(), "26/12/13 10:02 - 26/12/13 10:05");
    for (int i = 0; i < 4; ++i)
        chart.MoveNext();
    ASSERT_EQ(chart.GetCursor(), 7);
    EXPECT_EQ(chart.FormatTimeLabel(), "26/12/13 10:08 - 26/12/13 10:20");
    EXPECT_EQ(borderLabels(chart), (std::vector<QString>{"8", "20", "21", "-"}));
    // The time text sits left-aligned one pixel into its rectangle, framed
    // one pixel outside it.
    const ChartPicture picture = chart.Picture();
    EXPECT_EQ(textIn(picture, {61, 370, 250, 385}), "26/12/13 10:08 - 26/12/13 10:20");
    const auto frames = stepsOf(picture, ChartStep::Frame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, (ChartRect{59, 369, 251, 386}));
    EXPECT_EQ(frames[0].pen, MakeColorRef(0, 0, 200));
}

TEST(EventChartTest, CursorMovesByGroupsOfThreeAndStopsAtTheEnds)
{
    CEventLog log(CEventLog::kMarkerChannel2);
    enableAllKinds(log);
    logAlarmsAt(log, {0, 1, 2, 3, 4, 5, 6});
    CAlarmEventChart alarm(log);
    placeAsAlarmPage(alarm);
    CErrorEventChart error(log);
    placeAsErrorPage(error);
    using Columns = std::array<std::uint16_t, 5>;

    EXPECT_EQ(alarm.WindowColumns(), (Columns{0, 1, 2, 3, 4}));
    EXPECT_FALSE(alarm.LookUpWindow()[0].has_value());
    alarm.MovePrev(); // stays on 1
    EXPECT_EQ(alarm.GetCursor(), 1);
    const int alarmX[] = {115, 165, 215};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(alarm.CursorX(), alarmX[i]);
        alarm.MoveNext();
    }
    // Next from 3: columns 4-6 with the cursor on the first.
    EXPECT_EQ(alarm.GetCursor(), 4);
    EXPECT_EQ(alarm.GetGroupStart(), 4);
    EXPECT_EQ(alarm.WindowColumns(), (Columns{3, 4, 5, 6, 7}));
    EXPECT_EQ(alarm.CursorX(), 115);
    // Previous from 4: columns 1-3 with the cursor on the third.
    alarm.MovePrev();
    EXPECT_EQ(alarm.GetCursor(), 3);
    EXPECT_EQ(alarm.WindowColumns(), (Columns{0, 1, 2, 3, 4}));
    EXPECT_EQ(alarm.CursorX(), 215);
    for (int i = 0; i < 10; ++i)
        alarm.MoveNext();
    EXPECT_EQ(alarm.GetCursor(), 7); // the last column
    EXPECT_EQ(alarm.WindowColumns(), (Columns{6, 7, 8, 9, 10}));

    // The error page's cursor stands at 83, 143, 203; a log without errors
    // has no column to move to.
    EXPECT_EQ(error.GetLastColumn(), 0);
    EXPECT_EQ(error.CursorX(), 83);
    error.MoveNext();
    EXPECT_EQ(error.GetCursor(), 1);
    CEventLog errors(CEventLog::kMarkerChannel2);
    for (int period = 0; period < 3; ++period)
        errors.AppendRecord(periodRecord(period, [](CEventRecord& r) { bitErrors(r, 5); }));
    CErrorEventChart errorChart(errors);
    placeAsErrorPage(errorChart);
    const int errorX[] = {83, 143, 203};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(errorChart.CursorX(), errorX[i]);
        errorChart.MoveNext();
    }
    EXPECT_EQ(errorChart.GetCursor(), 3);
}

TEST(EventChartTest, RecordsGainedAfterBuildingHaveNoColumn)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    logAlarmsAt(log, {0, 1});
    CAlarmEventChart chart(log);
    placeAsAlarmPage(chart);
    logAlarmsAt(log, {2, 3, 4});
    chart.MoveNext();
    chart.MoveNext();
    EXPECT_EQ(chart.GetCursor(), 2);
    EXPECT_FALSE(chart.LookUp(3).has_value());
    EXPECT_EQ(stepsOf(chart.Picture(), ChartStep::Box).size(), 2u); // two AIS bars
}

TEST(EventChartTest, ArrowheadsAreOpenAndTenPixelsLong)
{
    // Computed in double precision and cut toward zero, so the wings of the
    // vertical axis lie 4 and 5 pixels to its sides.
    const auto up = CEventChart::ArrowWings({90, 350}, {90, 60});
    EXPECT_EQ(up[0], QPoint(86, 70));
    EXPECT_EQ(up[1], QPoint(95, 70));
    const auto right = CEventChart::ArrowWings({90, 350}, {260, 350});
    EXPECT_EQ(right[0], QPoint(250, 346));
    EXPECT_EQ(right[1], QPoint(250, 355));

    CEventLog log(CEventLog::kMarkerChannel1);
    logAlarmsAt(log, {0});
    CAlarmEventChart chart(log);
    placeAsAlarmPage(chart);
    const auto lines = stepsOf(chart.Picture(), ChartStep::Line);
    ASSERT_GE(lines.size(), 6u);
    const ChartRect expected[] = {{90, 350, 90, 60}, {90, 60, 86, 70}, {95, 70, 90, 60}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].rect, expected[i]);
}

TEST(EventChartTest, ScaleCountTakesTenUnitsADecade)
{
    struct Case {
        std::uint32_t count;
        std::uint16_t height;
    };
    const Case cases[] = {{0, 0},      {1, 1},       {10, 10},
                          {11, 10},    {100, 20},    {550, 25},
                          {999, 29},   {1000, 30},   {1001, 30},
                          {10000, 40}, {99999, 139}, {4000000000u, 65535}}; // past D: the next decade's slope
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(CErrorEventChart::ScaleCount(c.count, 3), c.height);
    }
    EXPECT_EQ(CErrorEventChart::ScaleCount(7, 0), 7);
}

TEST(EventChartTest, DecadesFollowTheLargestCountOnScreen)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    log.AppendRecord(periodRecord(0, [](CEventRecord& r) { bitErrors(r, 999); }));
    log.AppendRecord(periodRecord(1, [](CEventRecord& r) { r.SetCRC4Error(12); }));
    log.AppendRecord(periodRecord(2, [](CEventRecord& r) { r.SetFASError(7); }));
    log.AppendRecord(periodRecord(3, [](CEventRecord& r) { r.SetCodeError(1000); }));
    log.SetKindFlag(16, 0); // the largest counts whatever the flags
    CErrorEventChart chart(log);
    placeAsErrorPage(chart);
    EXPECT_EQ(chart.GetDecades(), 3);
    const ChartPicture picture = chart.Picture();
    const int ys[] = {290, 230, 170};
    const char* labels[] = {"1e+01", "1e+02", "1e+03"};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(textIn(picture, {0, ys[k] - 7, 50, ys[k] + 7}), labels[k]);
    // Column 4 comes on screen: four decades.
    for (int i = 0; i < 3; ++i)
        chart.MoveNext();
    EXPECT_EQ(chart.GetDecades(), 4);
    EXPECT_EQ(CErrorEventChart::FormatDecade(4), "1e+04");
}

TEST(EventChartTest, AlarmRowsTakeSlotsInTableOrder)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    log.SetKindFlag(1, 1); // signal loss, table row 11
    log.SetKindFlag(3, 1); // AIS, table row 10
    log.AppendRecord(periodRecord(0, [](CEventRecord& r) {
        r.SetAIS(1);
        r.SetSignalLoss(1);
        r.SetFrameLoss(1); // not charted
    }));
    log.AppendRecord(periodRecord(1, [](CEventRecord& r) { r.SetSignalLoss(1); }));
    CAlarmEventChart chart(log);
    placeAsAlarmPage(chart);
    for (int row = 1; row <= 11; ++row)
        chart.SetRowCaption(row, QString::number(row));
    const ChartPicture picture = chart.Picture();
    // Captions right-aligned beside ticks at a pitch of 270 / 9, each with
    // the room of two lines centred on its tick.
    EXPECT_EQ(textIn(picture, {0, 306, 87, 334}), "10");
    EXPECT_EQ(textIn(picture, {0, 276, 87, 304}), "11");
    EXPECT_EQ(stepsOf(picture, ChartStep::Text).size(), 2u + 3u + 1u); // rows, borders, time
    const auto boxes = stepsOf(picture, ChartStep::Box);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].rect, (ChartRect{90, 317, 140, 323})); // AIS in slot 1
    EXPECT_EQ(boxes[0].fill, MakeColorRef(0, 255, 0));
    EXPECT_EQ(boxes[1].rect, (ChartRect{90, 287, 140, 293})); // signal loss in slot 2
    EXPECT_EQ(boxes[1].fill, MakeColorRef(255, 0, 0));
    EXPECT_EQ(boxes[2].rect, (ChartRect{140, 287, 190, 293}));
    EXPECT_EQ(boxes[0].pen, MakeColorRef(0, 0, 0));

    // All eleven kinds: the tenth and eleventh rows lie above the axis's end
    // (which is 20 pixels above the plot).
    enableAllKinds(log);
    CAlarmEventChart all(log);
    placeAsAlarmPage(all);
    EXPECT_EQ(all.RowCaptionY(9), 80);
    EXPECT_EQ(all.RowCaptionY(10), 50);
    EXPECT_EQ(all.RowCaptionY(11), 20);
    EXPECT_EQ(all.BarTop(11), 17);
}

TEST(EventChartTest, ErrorBarsShareTheColumnInFifths)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    log.SetKindFlag(13, 0); // FAS, the third fifth
    log.AppendRecord(periodRecord(0, [](CEventRecord& r) {
        r.SetBitError(1);
        r.SetCodeError(10);
        r.SetFASError(500);
        r.SetCRC4Error(0);
        r.SetEBitError(999);
    }));
    CErrorEventChart chart(log);
    placeAsErrorPage(chart);
    ASSERT_EQ(chart.GetDecades(), 3);
    const auto boxes = stepsOf(chart.Picture(), ChartStep::Box);
    // Bars of bit, code, CRC-4 and E-bit errors, then the four legend squares.
    ASSERT_EQ(boxes.size(), 8u);
    const ChartRect bars[] = {
        {53, 344, 65, 350},   // 1: a tenth of a decade
        {65, 290, 77, 350},   // 10: one decade
        {89, 350, 101, 350},  // 0: no height
        {101, 176, 113, 350}, // 999: 29 tenths
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes[static_cast<std::size_t>(i)].rect, bars[i]);
    EXPECT_EQ(boxes[3].fill, MakeColorRef(0, 255, 0));

    // A chart whose decades were counted before its columns had records (the
    // log renumbered under it) draws their bars without height.
    CEventLog later(CEventLog::kMarkerChannel1);
    later.SetKindFlag(16, 1);
    CErrorEventChart early(later);
    placeAsErrorPage(early);
    later.AppendRecord(periodRecord(0, [](CEventRecord& r) { bitErrors(r, 50); }));
    later.NumberErrorColumns();
    ASSERT_TRUE(early.LookUp(1).has_value());
    EXPECT_EQ(early.GetDecades(), 0);
    EXPECT_EQ(stepsOf(early.Picture(), ChartStep::Box).size(), 1u); // the legend's square
}

TEST(EventChartTest, LegendListsEnabledKindsUpwardsWithTheCursorsCounts)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    log.SetKindFlag(12, 1); // code
    log.SetKindFlag(15, 1); // E-bit
    log.AppendRecord(periodRecord(0, [](CEventRecord& r) {
        r.SetCodeError(42);
        r.SetEBitError(7);
    }));
    log.AppendRecord(periodRecord(2, [](CEventRecord& r) { r.SetBitError(3000000000u); }));
    CErrorEventChart chart(log);
    placeAsErrorPage(chart);
    ChartPicture picture = chart.Picture();
    const auto boxes = stepsOf(picture, ChartStep::Box);
    ASSERT_EQ(boxes.size(), 6u);                             // two bars each in columns 1 and 3, two squares
    EXPECT_EQ(boxes[4].rect, (ChartRect{38, 125, 50, 137})); // the first enabled kind lowest
    EXPECT_EQ(boxes[4].fill, MakeColorRef(0, 255, 127));
    EXPECT_EQ(boxes[5].rect, (ChartRect{38, 110, 50, 122}));
    EXPECT_EQ(textIn(picture, {52, 125, 98, 137}), "CODE");
    EXPECT_EQ(textIn(picture, {100, 125, 218, 137}), "42");
    EXPECT_EQ(textIn(picture, {52, 110, 98, 122}), "E-BIT");
    EXPECT_EQ(textIn(picture, {100, 110, 218, 122}), "7");
    for (const ChartStep& s : stepsOf(picture, ChartStep::Text))
        EXPECT_EQ(s.opaque, s.rect.top >= 140); // the legend's texts leave the background
    // The empty column 2 counts "0"; a count past 2^31 stays positive.
    chart.MoveNext();
    EXPECT_EQ(chart.FormatCount(1), "0");
    EXPECT_EQ(chart.FormatTimeLabel(), "26/12/13 10:01 - 26/12/13 10:02");
    chart.MoveNext();
    EXPECT_EQ(chart.FormatCount(0), "3000000000");
}

} // namespace
