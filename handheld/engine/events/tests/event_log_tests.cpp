// The event logs under a running engine on the virtual clock: periods kept and
// reused, the last period at the stop, the low-battery save of a running test,
// the stored rows of both channels, and the PC link's event data read while a
// test runs.
#include "CEventLogAnalysis.h"
#include "CLineStatus.h"
#include "PcLinkServer.h"
#include "SerialLinkProtocol.h"
#include "pty_pair.h"
#include "recording_engine.h"
#include "tcp_client.h"

#include <functional>
#include <map>
#include <memory>

namespace {

// What line A and line B show in a counted second of the test.
struct LineSecond {
    // A field left out of a script entry stays false or zero, so an entry such as {.codeErrors =
    // 0} behaves the same as no entry for that second.
    bool ais = false;
    bool signalLoss = false;
    std::uint16_t codeErrors = 0;
    std::uint16_t fasErrors = 0;
};
using Script = std::map<int, LineSecond>; // counted second -> status

// Sets both lines' status for each counted second before the logs read it.
class ScriptAnalysis : public CAnalysis {
  public:
    // Keys are counted seconds from T0: key 0 is the first counted second and key 60 opens the
    // second 60-second period.
    Script lineA, lineB;
    // EventLogTest adds this analysis before both log analyses, so each second's status is written
    // before the logs take it in.
    void OnSecond() override
    {
        fill(CLineStatus::GetLineA(), lineA);
        fill(CLineStatus::GetLineB(), lineB);
        ++second_;
    }
    // The start clears the count, so every test's script keys count from that test's own T0.
    void Reset() override { second_ = 0; }
    // Stores nothing and reports 1, the value the tests expect from a save that worked.
    int Save(QString) override { return 1; }
    void Load(QString) override {}

  private:
    void fill(CLineStatus& s, const Script& script) const
    {
        // Clearing first makes a second missing from the script show no event at all, rather than
        // the flags and counts of the last scripted second.
        s.Clear();
        const auto it = script.find(second_);
        if (it == script.end())
            return;
        s.SetAis(it->second.ais);
        s.SetSignalLoss(it->second.signalLoss);
        s.SetCodeErrors(it->second.codeErrors);
        s.SetFasErrors(it->second.fasErrors);
    }
    int second_ = 0;
};

// A record's period and sums as the tests compare them.
struct Period {
    std::int64_t start, end;
    std::uint32_t ais, signalLoss, codeErrors, fasErrors;
    // The defaulted equality and the printer below let EXPECT_EQ compare whole vectors of periods
    // and print both sides on a mismatch.
    friend bool operator==(const Period&, const Period&) = default;
};

std::ostream& operator<<(std::ostream& os, const Period& p)
{
    return os << "{" << p.start << ".." << p.end << " AIS " << p.ais << " LOS " << p.signalLoss << " code "
              << p.codeErrors << " FAS " << p.fasErrors << "}";
}

// Takes only the first GetValidCount records. Closed records come ahead of the open one (the
// low-battery test finds the open one at index 1), so a period still running is left out.
std::vector<Period> closedPeriods(const CEventLog& log)
{
    std::vector<Period> out;
    const CEventRecordList records = log.GetRecords();
    for (int i = 0; i < records.GetValidCount(); ++i) {
        const CEventRecord& r = records.GetAt(i);
        out.push_back({r.GetStartTime(), r.GetEndTime(), r.GetAIS(), r.GetSignalLoss(), r.GetCodeError(),
                       r.GetFASError()});
    }
    return out;
}

class EventLogTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        // Mode 0 gives the 60-second periods that every expectation here is built on, with
        // boundaries at T0+60, T0+120 and so on.
        CEventLog::SetPeriodMode(0);
        engine_ = std::make_unique<RecordingEngine>(calls_, 0, &CLineStatus::GetLineA());
        engine_->AddAnalysis(&script_);
        engine_->AddAnalysis(&CEventLogAnalysis::GetInstance1());
        engine_->AddAnalysis(&CEventLogAnalysis::GetInstance2());
    }
    void TearDown() override
    {
        engine_.reset();
        // The logs and their analyses are function statics that outlive each fixture, so they are
        // emptied here for the next test.
        log1().Reset();
        log2().Reset();
        StoredEngineTest::TearDown();
    }

    static CEventLog& log1() { return CEventLog::GetInstance1(); }
    static CEventLog& log2() { return CEventLog::GetInstance2(); }
    std::int64_t wallSeconds() { return clock().now().toSecsSinceEpoch(); }

    // Starts a test; T0 is the time of its first counted second (the first
    // tick, one second after the start, is not counted).
    void start()
    {
        // For example, a start at 1000 on the virtual clock puts the uncounted tick at 1001 and T0
        // at 1002, so period boundaries fall at 1062 and 1122.
        t0_ = wallSeconds() + 2;
        engine_->Start();
    }
    // Lets `seconds` more counted seconds pass, stopping half-way to the next.
    void runSeconds(int seconds)
    {
        // The first call of a test adds 1.5 s: one second for the uncounted first tick and half a
        // second so the run stops between ticks. Later calls start from that half-second point and
        // add whole seconds. For example, runSeconds(76) after a start runs 77.5 s with ticks at 1
        // to 77 s, of which 76 are counted.
        run(static_cast<std::int64_t>(seconds) * 1000 + (counted_ == 0 ? 1500 : 0));
        counted_ += seconds;
        // A failed ASSERT in a void helper returns only from this helper.
        ASSERT_EQ(engine_->GetElapsedSeconds(), static_cast<std::uint32_t>(counted_));
    }
    // A whole test of `seconds`; returns the stop time.
    std::int64_t runTest(int seconds)
    {
        start();
        runSeconds(seconds);
        // The stop time is read before Stop, so it equals the end the log gives a period that the
        // stop closes.
        const std::int64_t stop = wallSeconds();
        engine_->Stop();
        return stop;
    }

    CallLog calls_;
    std::unique_ptr<RecordingEngine> engine_;
    ScriptAnalysis script_;
    std::int64_t t0_ = 0;
    int counted_ = 0;
};

TEST_F(EventLogTest, PeriodsWithEventsAreKeptAndTheEventFreeLastOneIsDropped)
{
    // LOS in seconds 10 to 12 sums to 1 in the first period. Code errors of 3 + 0 + 5 sum to 8 in
    // the second period. The third period (120 to 180) has no event.
    script_.lineA = {{10, {.signalLoss = true}}, {11, {.signalLoss = true}}, {12, {.signalLoss = true}},
                     {70, {.codeErrors = 3}},    {71, {.codeErrors = 0}},    {72, {.codeErrors = 5}}};
    runTest(180);
    EXPECT_EQ(closedPeriods(log1()),
              (std::vector<Period>{{t0_, t0_ + 60, 0, 1, 0, 0}, {t0_ + 60, t0_ + 120, 0, 0, 8, 0}}));
    EXPECT_EQ(log1().GetRecordCount(), 2); // nothing left of the last period
    EXPECT_EQ(log2().GetRecordCount(), 0);
    // All 180 counted seconds are counted, even though only two periods are kept.
    EXPECT_EQ(log1().GetSecondCount(), 180u);
}

TEST_F(EventLogTest, TheLastPeriodEndsAtTheStop)
{
    struct Case {
        const char* name;
        int seconds;
        Script lineA;
        // Periods as offsets from T0; -1 stands for the stop time.
        std::vector<std::array<int, 3>> periods; // start, end, AIS/LOS seen
    };
    // In the boundary case the test ends right after second 59, so its one period runs from T0 to
    // the stop. The EXPECT_NE below fails if an empty zero-length period appears.
    const Case cases[] = {
        {"AIS in both periods", 90, {{10, {.ais = true}}, {70, {.ais = true}}}, {{0, 60, 1}, {60, -1, 1}}},
        {"an event only in the reused period", 90, {{70, {.ais = true}}}, {{60, -1, 1}}},
        {"shorter than one period", 30, {{5, {.signalLoss = true}}}, {{0, -1, 1}}},
        {"no event at all", 90, {}, {}},
        {"a stop on the boundary", 60, {{59, {.ais = true}}}, {{0, -1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.lineA = c.lineA;
        // Resetting the count makes runSeconds add the 1.5 s of a fresh start. The logs are not
        // emptied between cases, so each case relies on the start to do it.
        counted_ = 0;
        const std::int64_t stop = runTest(c.seconds);
        const std::vector<Period> got = closedPeriods(log1());
        ASSERT_EQ(got.size(), c.periods.size());
        EXPECT_EQ(log1().GetRecordCount(), static_cast<int>(c.periods.size()));
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].start, t0_ + c.periods[i][0]);
            EXPECT_EQ(got[i].end, c.periods[i][1] < 0 ? stop : t0_ + c.periods[i][1]);
            EXPECT_NE(got[i].start, got[i].end);
            // Each case scripts either AIS or LOS, never both, so the OR of the two sums is 1
            // exactly when the period saw its event.
            EXPECT_EQ(got[i].ais | got[i].signalLoss, static_cast<std::uint32_t>(c.periods[i][2]));
        }
        // A second stop changes nothing.
        engine_->Stop();
        EXPECT_EQ(closedPeriods(log1()), got);
    }
}

TEST_F(EventLogTest, TheLowBatterySaveStoresTheOpenPeriodAndTheTestGoesOn)
{
    // After 76 counted seconds, the closed first period (0 to 60) holds the AIS of second 10. The
    // open period from 60 holds the AIS of second 70 and the 4 FAS errors of second 71.
    script_.lineA = {{10, {.ais = true}}, {70, {.ais = true}}, {71, {.fasErrors = 4}}};
    start();
    runSeconds(76); // seconds 0-75
    const CEventRecordList before = log1().GetRecords();
    const std::int64_t saved = wallSeconds();
    // The stored rows are the closed period plus the open one, ended at the save time and carrying
    // its sums so far.
    ASSERT_EQ(engine_->SaveResultNow(QStringLiteral("~lowbat")), 1);

    EXPECT_EQ(
        cli(QStringLiteral("select StartTime - %1, EndTime - %1, AIS, FASError from EventAnalysisResult "
                           "where NAME = '~lowbat' and MainCHI = 1 order by rowid")
                .arg(t0_)),
        QStringLiteral("0|60|1|0\n60|%1|1|4").arg(saved - t0_));
    // The running log is as it was: its open period still open.
    const CEventRecordList after = log1().GetRecords();
    // The save does not close anything: the open record keeps its start and stays not valid.
    ASSERT_EQ(after.GetCount(), before.GetCount());
    ASSERT_EQ(after.GetCount(), 2);
    EXPECT_EQ(after.GetAt(1).IsValid(), 0u);
    EXPECT_EQ(after.GetAt(1).GetStartTime(), t0_ + 60);

    // Its next boundary closes it as usual.
    runSeconds(50);
    engine_->Stop();
    EXPECT_EQ(closedPeriods(log1()),
              (std::vector<Period>{{t0_, t0_ + 60, 1, 0, 0, 0}, {t0_ + 60, t0_ + 120, 1, 0, 0, 4}}));
}

TEST_F(EventLogTest, BothChannelsAreStoredAndLoadedBack)
{
    // Channel 1's AIS lands in its first period, and channel 2's FAS and code errors land in its
    // second. The 10 seconds after T0+120 have no event and leave no record.
    script_.lineA = {{10, {.ais = true}}};
    script_.lineB = {{70, {.fasErrors = 2}}, {71, {.codeErrors = 1}}};
    runTest(130);
    ASSERT_EQ(engine_->SaveResult(QStringLiteral("rec")), 1);
    // Rows of channel 1 carry MainCHI 1 and come first; rows of channel 2 carry MainCHI 0.
    EXPECT_EQ(cli(QStringLiteral("select MainCHI, AIS, FASError, CodeError, StartTime - %1, EndTime - %1 "
                                 "from EventAnalysisResult where NAME = 'rec' order by rowid")
                      .arg(t0_)),
              QStringLiteral("1|1|0|0|0|60\n0|0|2|1|60|120"));
    CDbAccess& db = CDbAccess::GetInstance();
    ASSERT_EQ(db.Open(), 1);
    int count1 = -1, count2 = -1;
    ASSERT_EQ(db.CountEventAnalysisResult(count1, QStringLiteral("rec"), 1), 1);
    ASSERT_EQ(db.CountEventAnalysisResult(count2, QStringLiteral("rec"), 0), 1);
    db.Close();
    EXPECT_EQ(count1, 1);
    EXPECT_EQ(count2, 1);

    // Emptying both logs means whatever they hold next can only come from the stored result.
    log1().Reset();
    log2().Reset();
    engine_->LoadResult(QStringLiteral("rec"));
    // After Reset and Load, log 1 still has its own source. Every loaded record, in either log,
    // points at that channel 1 source and not at channel 2's.
    const CEventStatusSource* lineA = log1().GetLineStatus();
    ASSERT_NE(lineA, nullptr);
    EXPECT_NE(log2().GetLineStatus(), lineA);
    for (CEventLog* log : {&log1(), &log2()}) {
        const CEventRecordList loaded = log->GetRecords();
        ASSERT_EQ(loaded.GetCount(), 1);
        EXPECT_EQ(loaded.GetAt(0).IsValid(), 1u);
        EXPECT_EQ(loaded.GetAt(0).GetLineStatus(), lineA);
    }
    EXPECT_EQ(closedPeriods(log2()), (std::vector<Period>{{t0_ + 60, t0_ + 120, 0, 0, 1, 2}}));
}

// The upload entry of one closed record: marker, end time, flags, counts.
Bytes entry(std::uint8_t marker, std::int64_t end, std::uint8_t alarms, std::uint8_t mask,
            std::vector<std::uint32_t> counts)
{
    // The entry holds the marker; the end time's two-digit year, month, day, hour, minute and
    // second; the alarm byte; a zero byte; and the mask. Each count follows as four bytes, low
    // byte first. For example, a count of 2 adds 02 00 00 00, so an entry is 10 + 4 × counts bytes
    // long.
    const RecordDateTime t = RecordTimeFromValue(end);
    Bytes b{marker,
            static_cast<std::uint8_t>(t.year % 100),
            static_cast<std::uint8_t>(t.month),
            static_cast<std::uint8_t>(t.day),
            static_cast<std::uint8_t>(t.hour),
            static_cast<std::uint8_t>(t.minute),
            static_cast<std::uint8_t>(t.second),
            alarms,
            0,
            mask};
    for (std::uint32_t c : counts)
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(c >> (8 * i)));
    return b;
}

TEST_F(EventLogTest, EventDataRequestsLeaveARunningTestAlone)
{
    script_.lineA = {{10, {.ais = true}}};
    script_.lineB = {{70, {.fasErrors = 2}}};
    runTest(130);
    const std::int64_t storedT0 = t0_;
    ASSERT_EQ(engine_->SaveResult(QStringLiteral("rec")), 1);
    // The stored result's two entries, of 10 and 14 bytes, make up the 24 bytes that both link
    // replies must carry.
    Bytes expected = entry(0xFE, storedT0 + 60, 0x02, 0, {});
    const Bytes second = entry(0xFC, storedT0 + 120, 0, 0x01, {2});
    expected.insert(expected.end(), second.begin(), second.end());

    // A new test with events in both logs' closed and open periods.
    script_.lineA = {{3, {.signalLoss = true}}, {65, {.ais = true}}};
    // After 70 seconds each log holds a closed period (0 to 60) and an open one from 60, each with
    // events. This is the state the requests must leave untouched.
    script_.lineB = {{4, {.codeErrors = 9}}, {66, {.fasErrors = 1}}};
    counted_ = 0;
    start();
    runSeconds(70);
    const CEventRecordList running1 = log1().GetRecords();
    const CEventRecordList running2 = log2().GetRecords();
    ASSERT_EQ(running1.GetCount(), 2);
    ASSERT_EQ(running2.GetCount(), 2);
    // A failed ASSERT inside returns only from the lambda. The lambda compares the second counts
    // and each record's fields with the copies taken before the requests.
    const auto unchanged = [&] {
        EXPECT_EQ(log1().GetSecondCount(), 70u);
        EXPECT_EQ(log2().GetSecondCount(), 70u);
        for (auto [log, before] : {std::pair{&log1(), &running1}, std::pair{&log2(), &running2}}) {
            const CEventRecordList now = log->GetRecords();
            ASSERT_EQ(now.GetCount(), before->GetCount());
            for (int i = 0; i < now.GetCount(); ++i) {
                const CEventRecord& a = now.GetAt(i);
                const CEventRecord& b = before->GetAt(i);
                EXPECT_EQ(a.IsValid(), b.IsValid());
                EXPECT_EQ(a.GetStartTime(), b.GetStartTime());
                EXPECT_EQ(a.GetAIS(), b.GetAIS());
                EXPECT_EQ(a.GetSignalLoss(), b.GetSignalLoss());
                EXPECT_EQ(a.GetCodeError(), b.GetCodeError());
                EXPECT_EQ(a.GetFASError(), b.GetFASError());
                EXPECT_EQ(a.GetLineStatus(), b.GetLineStatus());
            }
        }
    };

    CPcLinkServer server;
    server.SetBindAddress(QStringLiteral("127.0.0.1"));
    // Port 0 lets the system pick a free port, which GetPort then reports.
    ASSERT_EQ(server.Start(0), 1) << qPrintable(server.LastError());
    {
        TcpClient pc(server.GetPort());
        ASSERT_TRUE(pc.request({12, 0, 0, 0}));
        const Bytes reply = pc.receive(1032);
        ASSERT_EQ(reply.size(), 1032u);
        // Bytes 4 and 5 hold the data length, low byte first, and the entries start at byte 6.
        ASSERT_EQ(reply[4] | reply[5] << 8, static_cast<int>(expected.size()));
        EXPECT_EQ(Bytes(reply.begin() + 6, reply.begin() + 6 + static_cast<long>(expected.size())), expected);
        EXPECT_EQ(reply[1030], 1);
    }
    server.Close();
    unchanged();

    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    CSerialLinkProtocol link;
    link.SetDevicePath(pty.terminalPath());
    ASSERT_EQ(link.Open(1), 1) << qPrintable(link.LastError());
    ASSERT_EQ(link.ResumeThreads(), 1);
    // The same data is requested over the serial link. Its 1030-byte payload starts with a
    // six-byte header whose last byte is the data length, and the entries follow it.
    ASSERT_TRUE(pty.write(pcFrame({34, 0, 0})));
    const Bytes reply = payloadOf(pty.readFrame());
    link.Close();
    ASSERT_EQ(reply.size(), 1030u);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6),
              (Bytes{34, 0, 0, 1, 0, static_cast<std::uint8_t>(expected.size())}));
    EXPECT_EQ(Bytes(reply.begin() + 6, reply.begin() + 6 + static_cast<long>(expected.size())), expected);
    unchanged();

    // The test goes on where it was.
    runSeconds(60);
    engine_->Stop();
    EXPECT_EQ(closedPeriods(log1()),
              (std::vector<Period>{{t0_, t0_ + 60, 0, 1, 0, 0}, {t0_ + 60, t0_ + 120, 1, 0, 0, 0}}));
    EXPECT_EQ(closedPeriods(log2()),
              (std::vector<Period>{{t0_, t0_ + 60, 0, 0, 9, 0}, {t0_ + 60, t0_ + 120, 0, 0, 0, 1}}));
}

} // namespace
