// The event log on its own: the per-second update over a scripted status on
// a virtual clock (reuse, the 1500-record cap, a period change), the chart
// columns and look-ups, the class-wide period, kind flags and markers.
#include "EventLog.h"

#include "clock.h"

#include <gtest/gtest.h>

namespace {

// Status source whose reading is whatever the test last stored in second; OnSecond pulls it
// through ReadEventSecond.
class FakeStatus : public CEventStatusSource {
  public:
    EventSecond second;
    EventSecond ReadEventSecond() const override { return second; }
};

// The period mode is class-wide, so SetUp and TearDown both put it back to 0 (60 s periods) to
// keep one test's SetPeriodMode from reaching the next.
class EventLogUnitTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The tests expect the virtual clock to start at t0(), so the call of second() numbered N
        // from 0 is logged at t0() + N.
        qv::setClock(&clock_);
        CEventLog::SetPeriodMode(0);
        log_.SetLineStatus(&status_);
    }
    void TearDown() override
    {
        CEventLog::SetPeriodMode(0);
        qv::setClock(nullptr);
    }

    // One test second with the given status; the clock then moves on by 1 s.
    void second(const EventSecond& s = {})
    {
        status_.second = s;
        // The status must be stored before OnSecond reads it, and the clock moves only afterwards,
        // so each second is logged at the time it started.
        log_.OnSecond();
        clock_.advance(std::chrono::seconds(1));
    }
    std::int64_t t0() const { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)).toSecsSinceEpoch(); }

    qv::VirtualClock clock_;
    FakeStatus status_;
    CEventLog log_{CEventLog::kMarkerChannel1};
};

TEST_F(EventLogUnitTest, AccumulateKeepsFlagsAndSumsCounts)
{
    // Counts add up across seconds, while alarm seconds only set a flag. CodeError 0xFFFF + 1
    // gives 0x10000 and BitError 100000 + 1 gives 100001, but ClockSlip 7 leaves 1.
    second({.AIS = 1, .CodeError = 0xFFFF, .BitError = 100000});
    second({.ClockSlip = 7, .CodeError = 1, .EBitError = 2, .BitError = 1});
    second({});
    const CEventRecord r = *log_.GetLastRecord();
    EXPECT_EQ(r.GetAIS(), 1u);
    EXPECT_EQ(r.GetClockSlip(), 1u); // a flag, not a count
    EXPECT_EQ(r.GetSignalLoss(), 0u);
    EXPECT_EQ(r.GetCodeError(), 0x10000u);
    EXPECT_EQ(r.GetEBitError(), 2u);
    EXPECT_EQ(r.GetBitError(), 100001u);
    EXPECT_EQ(r.IsValid(), 0u); // still open
    EXPECT_EQ(r.GetStartTime(), t0());
    EXPECT_EQ(r.GetLineStatus(), &status_);
}

TEST_F(EventLogUnitTest, AnEventFreePeriodIsReusedAndAPeriodChangeTakesEffectAtTheNextSecond)
{
    // Seconds 0 to 59 carry no event, so the first 60 s period ends empty.
    for (int s = 0; s < 60; ++s)
        second();
    second({.FASError = 1}); // second 60: the empty record moves on
    // An empty period is not kept: the same record is reused, starts again at t0() + 60 and is
    // still open.
    ASSERT_EQ(log_.GetRecordCount(), 1);
    EXPECT_EQ(log_.GetFirstRecord()->GetStartTime(), t0() + 60);
    EXPECT_EQ(log_.GetFirstRecord()->IsValid(), 0u);

    // Mode 1 is 900 s long. The open record runs until the boundary at t0() + 900, not 900 s after
    // its own start at t0() + 60.
    CEventLog::SetPeriodMode(1); // 900 s: no boundary at second 120
    for (int s = 61; s < 900; ++s)
        second();
    EXPECT_EQ(log_.GetRecordCount(), 1);
    second(); // second 900
    ASSERT_EQ(log_.GetRecordCount(), 2);
    const CEventRecord closed = *log_.GetFirstRecord();
    EXPECT_EQ(closed.IsValid(), 1u);
    EXPECT_EQ(closed.GetEndTime(), t0() + 900);
    EXPECT_EQ(closed.GetFASError(), 1u);
}

TEST_F(EventLogUnitTest, TheLogFreezesPastFifteenHundredClosedRecords)
{
    // Each 60 s closes a record with AIS, 1500 in all, and the extra second opens the 1501st.
    const int seconds = CEventRecordList::kMaxRecords * 60 + 1;
    for (int s = 0; s < seconds; ++s)
        second({.AIS = 1});
    EXPECT_EQ(log_.GetRecordCount(), 1501);
    EXPECT_EQ(log_.GetSecondCount(), static_cast<std::uint32_t>(seconds));
    // Once the log is full, further seconds are ignored: neither the record count, the second
    // counter nor the open record's FAS count moves.
    second({.FASError = 5});
    EXPECT_EQ(log_.GetRecordCount(), 1501);
    EXPECT_EQ(log_.GetSecondCount(), static_cast<std::uint32_t>(seconds));
    EXPECT_EQ(log_.GetLastRecord()->GetFASError(), 0u);
    // The stop leaves the 1500 closed ones.
    log_.CloseOpenPeriod();
    EXPECT_EQ(log_.GetRecordCount(), 1500);
    EXPECT_EQ(log_.GetRecords().GetValidCount(), 1500);
    // Reset empties the records and also zeroes the second counter.
    log_.Reset();
    EXPECT_EQ(log_.GetRecordCount(), 0);
    EXPECT_EQ(log_.GetSecondCount(), 0u);
}

// A closed record whose AIS flag makes it an alarm period and whose BitError count makes it an
// error period.
CEventRecord closedRecord(std::int64_t start, std::int64_t end, bool alarm, bool error)
{
    CEventRecord r;
    r.SetValid(1);
    r.SetStartTime(start);
    r.SetEndTime(end);
    r.SetAIS(alarm ? 1 : 0);
    r.SetBitError(error ? 1 : 0);
    return r;
}

TEST_F(EventLogUnitTest, ChartColumnsCountGapsAndSkipOtherKinds)
{
    const std::int64_t t = t0();
    // The expected columns are 1, 2, 0, 4, 0 for alarms and 0, 1, 2, 0, 0 for errors. Records of
    // the other kind and the open record get 0, and the gap before the fourth record leaves alarm
    // column 3 unused.
    log_.AppendRecord(closedRecord(t, t + 60, true, false));
    log_.AppendRecord(closedRecord(t + 60, t + 120, true, true)); // touches the first
    log_.AppendRecord(closedRecord(t + 120, t + 180, false, true));
    log_.AppendRecord(closedRecord(t + 240, t + 300, true, false)); // after a gap
    CEventRecord open = closedRecord(t + 300, t + 300, true, true);
    open.SetValid(0);
    log_.AppendRecord(open);
    log_.NumberAlarmColumns();
    log_.NumberErrorColumns();
    const CEventRecordList records = log_.GetRecords();
    const std::uint16_t alarm[] = {1, 2, 0, 4, 0};
    const std::uint16_t error[] = {0, 1, 2, 0, 0};
    for (int i = 0; i < records.GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records.GetAt(i).GetAlarmColumn(), alarm[i]);
        EXPECT_EQ(records.GetAt(i).GetErrorColumn(), error[i]);
    }
    EXPECT_EQ(log_.FindAlarmRecord(4)->GetStartTime(), t + 240);
    EXPECT_FALSE(log_.FindAlarmRecord(3).has_value());
    EXPECT_EQ(log_.FindErrorRecord(2)->GetStartTime(), t + 120);
    EXPECT_EQ(log_.GetLastAlarmRecord()->GetStartTime(), t + 240); // not the open one
    EXPECT_EQ(log_.GetLastErrorRecord()->GetStartTime(), t + 120);
    // Contiguous means one record ends where the next starts: both are at t + 60 here, whereas t +
    // 180 and t + 240 are apart.
    EXPECT_EQ(CEventLog::IsContiguous(records.GetAt(0), records.GetAt(1)), 1);
    EXPECT_EQ(CEventLog::IsContiguous(records.GetAt(2), records.GetAt(3)), 0);

    // On a log with no records, the look-ups come back empty.
    CEventLog empty(CEventLog::kMarkerChannel2);
    EXPECT_FALSE(empty.GetLastAlarmRecord().has_value());
    EXPECT_FALSE(empty.FindErrorRecord(1).has_value());
}

TEST_F(EventLogUnitTest, ChartColumnOfARecordByItsLength)
{
    const std::int64_t t = t0();
    const CEventRecord first = closedRecord(t, t + 60, true, false);
    struct Case {
        std::int64_t length;
        std::int32_t column; // from a start 3598 s after the first: offset 3600
    };
    // Each expected value is the 3600 s offset divided by a unit that the length picks. The unit
    // is 60 s up to a length of 64 s (giving 60), 900 s from 65 to 949 (giving 4), and 3600 s from
    // 950 on (giving 1).
    const Case cases[] = {{0, 60}, {61, 60}, {64, 60}, {65, 4}, {900, 4}, {949, 4}, {950, 1}, {3600, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CEventRecord r = closedRecord(t + 3598, t + 3598 + c.length, true, false);
        EXPECT_EQ(CEventLog::CountChartColumns(r, first), c.column);
    }
    EXPECT_EQ(CEventLog::CountChartColumns(first, first), 0);
}

TEST(EventLogSettingsTest, PeriodModeKindFlagsAndMarkers)
{
    struct Case {
        std::uint8_t code;
        std::uint16_t length;
    };
    // Codes 1 and 5 both give 900 s, 2 gives 3600 s, and 0 and 3 give 60 s. GetPeriodMode still
    // returns the code exactly as it was set.
    const Case cases[] = {{1, 900}, {5, 900}, {2, 3600}, {0, 60}, {3, 60}};
    for (const Case& c : cases) {
        CEventLog::SetPeriodMode(c.code);
        EXPECT_EQ(CEventLog::GetPeriodMode(), c.code);
        EXPECT_EQ(CEventLog::GetPeriodLength(), c.length);
    }
    // No fixture resets the class-wide mode in this test, so it is put back by hand.
    CEventLog::SetPeriodMode(0);

    CEventLog log(CEventLog::kMarkerChannel2);
    EXPECT_EQ(log.GetMainChannelFlag(), 0);
    log.SetKindFlag1(1);
    log.SetKindFlag12(1);
    log.SetKindFlag16(1);
    log.Reset(); // keeps the flags
    for (int kind = 1; kind <= 16; ++kind)
        EXPECT_EQ(log.GetKindFlag(kind), kind == 1 || kind == 12 || kind == 16 ? 1 : 0) << kind;
    EXPECT_EQ(log.GetKindFlag16(), 1);
    log.ClearKindFlags();
    EXPECT_EQ(log.GetKindFlag1(), 0);

    // The first instance carries marker 0xFE and is the main channel.
    EXPECT_EQ(CEventLog::GetInstance1().GetChannelMarker(), 0xFE);
    EXPECT_EQ(CEventLog::GetInstance1().GetMainChannelFlag(), 1);
    // Setting 0xFE on the second instance still reads back as 0xFC.
    CEventLog::GetInstance2().SetChannelMarker(0xFE);
    EXPECT_EQ(CEventLog::GetInstance2().GetChannelMarker(), 0xFC); // stored again by the getter
    EXPECT_EQ(CEventLog::GetInstance2().GetMainChannelFlag(), 0);
}

} // namespace
