// The engine base: the test timer skipping its first tick, analyses advanced
// in registration order, the status monitor, the stored record whole or not
// at all, and the module's current configuration name.
#include "CBaseAnalysis.h"
#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CDspHostPort.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "recording_engine.h"
#include "results_read_scope.h"

#include "clock.h"

#include <QDateTime>

#include <atomic>
#include <future>

namespace {

using Entries = std::vector<std::string>;

class TestFunctionTest : public StoredEngineTest {
  protected:
    // A level engine (FunctionType 8) on line A with two recording analyses.
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        // Runs before the engine is built, so each test's engine starts with the same loaded
        // program.
        CDspHostPort::GetInstance().LoadProgram(0, 1);
        // The engine's settings live in the LevelSetParam table, which is why the stored-record
        // tests look for their rows there.
        engine_ = std::make_unique<RecordingEngine>(log_, 8, &CLineStatus::GetLineA());
        // Registration order is the order in which Reset, OnSecond and Save reach the analyses, A
        // before B.
        engine_->AddAnalysis(&first_);
        engine_->AddAnalysis(&second_);
    }
    void TearDown() override
    {
        // Destroys the engine while the database, timers and board from the base fixture still
        // exist.
        engine_.reset();
        StoredEngineTest::TearDown();
    }
    // Keeps only the entries tagged A or B and drops the engine's own entries, such as
    // UpdateStatus or SetupHardware from the monitor.
    std::vector<std::string> onlyAnalyses()
    {
        std::vector<std::string> out;
        for (const auto& e : log_.entries())
            if (e.ends_with(" A") || e.ends_with(" B"))
                out.push_back(e);
        return out;
    }
    int rowsOf(const QString& table, const QString& name)
    {
        // The name goes into the SQL text unquoted, so it must not contain a single quote.
        return cli(QStringLiteral("select count(*) from %1 where NAME = '%2'").arg(table, name)).toInt();
    }

    // Declared before first_ and second_, which keep a reference to it; members are built in
    // declaration order.
    CallLog log_;
    RecordingAnalysis first_{log_, "A"};
    RecordingAnalysis second_{log_, "B"};
    std::unique_ptr<RecordingEngine> engine_;
};

// The second Start adds nothing: one Reset per analysis, one OnStart and a single armed timer.
TEST_F(TestFunctionTest, StartTwiceResetsOnceAndArmsOneTimer)
{
    engine_->Start();
    engine_->Start();
    EXPECT_TRUE(engine_->IsRunning());
    EXPECT_EQ(log_.entries(), (Entries{"Reset A", "Reset B", "OnStart engine"}));
    EXPECT_EQ(timers().ArmedCount(), 1u);
    engine_->Stop();
    EXPECT_EQ(timers().ArmedCount(), 0u);
}

TEST_F(TestFunctionTest, TheFirstTickIsNotCounted)
{
    engine_->Start();
    // The only tick, at 1000 ms, is the first one and is skipped, so 1500 ms counts nothing.
    run(1500);
    engine_->Stop();
    EXPECT_EQ(engine_->GetElapsedSeconds(), 0u);
    EXPECT_EQ(log_.count("OnSecond A"), 0);
    EXPECT_EQ(log_.count("OnSecond B"), 0);
}

TEST_F(TestFunctionTest, CountedSecondsAdvanceTheAnalysesInRegistrationOrder)
{
    engine_->Start();
    log_.clear();
    // Ticks at 1000 to 10000 ms make ten; without the first that leaves 9, each calling A and then
    // B.
    run(10500);
    engine_->Stop();
    EXPECT_EQ(engine_->GetElapsedSeconds(), 9u);
    Entries expected;
    for (int s = 0; s < 9; ++s)
        expected.insert(expected.end(), {"OnSecond A", "OnSecond B"});
    EXPECT_EQ(onlyAnalyses(), expected);
    // Stopped: nothing more.
    run(5000);
    EXPECT_EQ(engine_->GetElapsedSeconds(), 9u);
    EXPECT_FALSE(engine_->IsRunning());
}

TEST_F(TestFunctionTest, StopWithoutStartKeepsTheStopTime)
{
    // The stop time only moves on a Stop that ends a run. Here it is the clock at that Stop: 5 s
    // of waiting plus 2 s of running gives before + 7 s.
    const QDateTime before = engine_->GetStopTime();
    clock().advance(std::chrono::seconds(5));
    engine_->Stop();
    EXPECT_EQ(engine_->GetStopTime(), before);
    engine_->Start();
    run(2000);
    engine_->Stop();
    EXPECT_EQ(engine_->GetStopTime(), before.addSecs(7));
}

TEST_F(TestFunctionTest, StopClearsTheLatchedAlarmAndSwitchesPatternCheckingBack)
{
    CLineStatus& a = CLineStatus::GetLineA();
    engine_->Start();
    a.SetAis(1);
    // The 1000 ms tick is skipped and the 2000 ms tick is counted, which latches the AIS.
    run(2000); // the counted second latches the alarm
    EXPECT_EQ(a.HasLatchedAlarm(), 1);
    // Puts the BERT unit into DSP mode so that Stop has something to switch back.
    CDspPatternCmd::GetInstance().Start();
    ASSERT_EQ(CBertUnit::GetInstance().IsDspMode(), 1);
    engine_->Stop();
    EXPECT_EQ(a.HasLatchedAlarm(), 0);
    EXPECT_EQ(CBertUnit::GetInstance().IsDspMode(), 0);
}

TEST_F(TestFunctionTest, ATimedStopFromATimerCallbackEndsTheTest)
{
    engine_->Start();
    // Ticks at 1000 to 5000 ms come before the one-shot at 5500 ms; dropping the first leaves 4
    // counted seconds. A Stop from inside a timer callback must also disarm the test timer.
    timers().SetEvent(
        5500, 1, [this] { engine_->Stop(); }, CMultimediaTimer::Kind::OneShot);
    run(8000);
    EXPECT_FALSE(engine_->IsRunning());
    EXPECT_EQ(engine_->GetElapsedSeconds(), 4u);
    EXPECT_EQ(timers().ArmedCount(), 0u);
    // A scheduled start from a timer callback runs the test as well.
    timers().SetEvent(
        100, 1, [this] { engine_->Start(); }, CMultimediaTimer::Kind::OneShot);
    // The start fires at 8100 ms. Its ticks at 9100, 10100 and 11100 ms fall before 11200, and
    // without the first, 2 are counted.
    run(3200);
    EXPECT_TRUE(engine_->IsRunning());
    EXPECT_EQ(engine_->GetElapsedSeconds(), 2u);
    engine_->Stop();
}

TEST_F(TestFunctionTest, TheMonitorRefreshesTheStatusOnceASecondWhileArmed)
{
    // A second StartMonitor arms no second timer.
    engine_->StartMonitor();
    engine_->StartMonitor();
    EXPECT_EQ(timers().ArmedCount(), 1u);
    // The monitor has no skipped first tick: 3000 ms gives 3 refreshes.
    run(3000);
    EXPECT_EQ(log_.count("UpdateStatus engine"), 3);
    // Start and Stop leave the monitor alone.
    engine_->Start();
    engine_->Stop();
    EXPECT_TRUE(engine_->IsMonitorRunning());
    CLineStatus::GetLineA().SetSignalLoss(1);
    // Stopping the monitor also clears line A's signal loss, and a repeated StopMonitor does no
    // harm.
    engine_->StopMonitor();
    engine_->StopMonitor();
    EXPECT_FALSE(engine_->IsMonitorRunning());
    EXPECT_EQ(CLineStatus::GetLineA().GetSignalLoss(), 0u);
    run(3000);
    EXPECT_EQ(log_.count("UpdateStatus engine"), 3);
}

// A screen inside the read scope never sees half a second: the monitor's and
// the test timer's steps run inside it.
TEST_F(TestFunctionTest, EverySecondStepRunsInsideTheResultsReadScope)
{
    // Counts each of its seconds by whether the read scope was held when it ran.
    struct ScopeProbe : CAnalysis {
        std::atomic<int> inside{0}, outside{0};
        void OnSecond() override { ++(ResultsReadScope::Held() ? inside : outside); }
        void Reset() override {}
        int Save(QString) override { return 1; }
        void Load(QString) override {}
    } probe;
    std::atomic<int> statusInside{0}, statusOutside{0};
    engine_->statusProbe = [&] { ++(ResultsReadScope::Held() ? statusInside : statusOutside); };
    engine_->AddAnalysis(&probe);
    engine_->StartMonitor();
    engine_->Start();
    run(4000);
    engine_->Stop();
    engine_->StopMonitor();
    // Both timers start together. In 4000 ms the monitor refreshes 4 times, while the test timer's
    // 4 ticks count only 3 once the first is dropped.
    EXPECT_EQ(probe.inside.load(), 3);
    EXPECT_EQ(probe.outside.load(), 0);
    EXPECT_EQ(statusInside.load(), 4);
    EXPECT_EQ(statusOutside.load(), 0);
    // The scope is released after each step, so the test thread does not hold it afterwards.
    EXPECT_FALSE(ResultsReadScope::Held());
}

TEST_F(TestFunctionTest, ReadStatusGivesTheReadersIndications)
{
    CLineStatus& a = CLineStatus::GetLineA();
    a.SetSignalLoss(1);
    a.SetCrcMfLoss(1);
    a.SetRxState(2);
    a.LatchAlarm();
    const LineIndications s = engine_->ReadStatus();
    EXPECT_TRUE(s.signalLoss);
    EXPECT_TRUE(s.crcMfLoss);
    // With only crcMfLoss set among the multiframe inputs, MultiframeLoss already reports true.
    EXPECT_TRUE(s.MultiframeLoss());
    EXPECT_FALSE(s.ais);
    EXPECT_EQ(s.rxState, 2);
    EXPECT_TRUE(s.latchedAlarm);
}

// Fields of a summary as year-month-day hh:mm:ss.
std::string text(const RecordDateTime& t)
{
    // Year unpadded; month to second padded to two digits with zeros.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.year)
        .arg(t.month, 2, 10, QLatin1Char('0'))
        .arg(t.day, 2, 10, QLatin1Char('0'))
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'))
        .toStdString();
}

// The start is one second after the given start; the stop is the start plus the elapsed seconds,
// as a time of day on the stop date. For 08:15:45 and 3725 s the start is 08:15:46, and adding 1 h
// 2 min 5 s gives 09:17:51.
TEST(RecordSummary, StartIsTheFirstCountedSecondAndStopAddsTheElapsedSeconds)
{
    struct Case {
        const char* start;
        std::uint32_t elapsed;
        const char* stopDate;
        const char* wantStart;
        const char* wantStop;
    };
    const Case cases[] = {
        {"2026-03-10 10:59:59", 3600, "2026-03-10 12:00:01", "2026-03-10 11:00:00", "2026-03-10 12:00:00"},
        {"2026-03-10 10:20:30", 0, "2026-03-10 10:20:31", "2026-03-10 10:20:31", "2026-03-10 10:20:31"},
        {"2026-03-10 10:20:30", 59, "2026-03-10 10:21:31", "2026-03-10 10:20:31", "2026-03-10 10:21:30"},
        {"2026-03-10 08:15:45", 3725, "2026-03-10 09:17:52", "2026-03-10 08:15:46", "2026-03-10 09:17:51"},
        // Past midnight: the stop is on the stop date.
        {"2026-03-10 23:30:00", 3600, "2026-03-11 00:30:02", "2026-03-10 23:30:01", "2026-03-11 00:30:01"},
        // A start in the day's last second counts from the next day.
        {"2026-03-10 23:59:59", 10, "2026-03-11 00:00:11", "2026-03-11 00:00:00", "2026-03-11 00:00:10"},
        // Whole days show only in TestTime.
        {"2026-03-10 10:00:00", 86400 + 61, "2026-03-11 10:01:02", "2026-03-10 10:00:01",
         "2026-03-11 10:01:02"},
    };
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // "Пробная запись " takes one byte per character, 15 in all, so byte 31 is the seventeenth
        // Latin letter, Q, and the name is cut at 32 bytes.
        const RecordSummary s = CTestFunction::MakeRecordSummary(
            QStringLiteral("Пробная запись ABCDEFGHIJKLMNOPQRS"), 5,
            QDateTime::fromString(QString::fromLatin1(c.start), format), c.elapsed,
            QDateTime::fromString(QString::fromLatin1(c.stopDate), format));
        EXPECT_EQ(text(s.start), c.wantStart);
        EXPECT_EQ(text(s.stop), c.wantStop);
        EXPECT_EQ(s.TestTime, c.elapsed);
        EXPECT_EQ(s.FunctionType, 5);
        // The name's first 32 bytes in the record code page, no closing zero.
        EXPECT_EQ(std::string(s.name, 3), "\xCF\xF0\xEE");
        EXPECT_EQ(s.name[31], 'Q');
    }
}

TEST_F(TestFunctionTest, AStoredRecordCarriesTheCountedSeconds)
{
    clock().setNow(QDateTime(QDate(2026, 3, 10), QTime(10, 59, 59)));
    engine_->settings = LevelSetParamRow{1, 0};
    engine_->Start();
    // 3601 ticks, less the skipped first, give 3600 seconds. They run from 11:00:00 to 12:00:00,
    // the times that StorgeResult stores as Unix seconds.
    run(3601 * 1000 + 500);
    engine_->Stop();
    ASSERT_EQ(engine_->GetElapsedSeconds(), 3600u);
    ASSERT_EQ(engine_->SaveResult(QStringLiteral("hour")), 1);
    EXPECT_EQ(cli(QStringLiteral("select FunctionType, datetime(StartTime, 'unixepoch', 'localtime'), "
                                 "datetime(StopTime, 'unixepoch', 'localtime'), TestTime from StorgeResult "
                                 "where NAME = 'hour'")),
              QStringLiteral("8|2026-03-10 11:00:00|2026-03-10 12:00:00|3600"));
    // The settings go in with IsSet 0 as part of the record, not as a preset.
    EXPECT_EQ(cli(QStringLiteral("select LineInterface1, IsSet from LevelSetParam where NAME = 'hour'")),
              QStringLiteral("1|0"));
    // Each registered analysis saves its part exactly once.
    EXPECT_EQ(log_.count("Save A"), 1);
    EXPECT_EQ(log_.count("Save B"), 1);
    EXPECT_EQ(CTestFunction::ResultNameExists(QStringLiteral("hour")), 1);
    EXPECT_EQ(CTestFunction::ResultNameExists(QStringLiteral("other")), 0);
}

TEST_F(TestFunctionTest, SaveResultNowStopsOnTodaysDateWhileTheTestRuns)
{
    clock().setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 0)));
    engine_->Start();
    // 120 ticks less the first give 119 seconds. The start is 23:59:01 and the stop 00:01:00 on
    // the next day, the date when the save runs.
    run(120500);
    ASSERT_EQ(engine_->SaveResultNow(QStringLiteral("~lowbat")), 1);
    // Saving now does not stop the running test.
    EXPECT_TRUE(engine_->IsRunning());
    EXPECT_EQ(cli(QStringLiteral("select datetime(StartTime, 'unixepoch', 'localtime'), "
                                 "datetime(StopTime, 'unixepoch', 'localtime'), TestTime from StorgeResult")),
              QStringLiteral("2026-03-10 23:59:01|2026-03-11 00:01:00|119"));
    engine_->Stop();
}

// Every table of the record failing in turn, inside the prompt's own
// transaction and alone: nothing of the record is kept and the save says so.
TEST_F(TestFunctionTest, AFailedWriteLeavesNoRowOfTheRecord)
{
    RecordingEngine engine(log_, 8, &CLineStatus::GetLineA(), "real");
    // Registers real analyses, so a save writes 1 signal row and 2 base-analysis rows, one per
    // channel.
    engine.AddAnalysis(&CSignalAnalysis::GetInstance1());
    engine.AddAnalysis(&CBaseAnalysis::GetInstance1());
    engine.AddAnalysis(&CBaseAnalysis::GetInstance2());
    engine.Start();
    run(3500);
    engine.Stop();
    const QStringList tables{QStringLiteral("StorgeResult"), QStringLiteral("LevelSetParam"),
                             QStringLiteral("SignalAnalysisResult"), QStringLiteral("BaseAnalysisResult")};
    const QString name = QStringLiteral("rec");
    for (const QString& failing : tables) {
        for (const bool nested : {false, true}) {
            SCOPED_TRACE(failing.toStdString() + (nested ? " nested" : ""));
            // The second channel's row fails where the first one's went in.
            const QString when = failing == QStringLiteral("BaseAnalysisResult")
                                     ? QStringLiteral(" when new.MainCHI = 0")
                                     : QString();
            cli(QStringLiteral(
                    "create trigger fail before insert on %1%2 begin select raise(abort, 'forced'); end")
                    .arg(failing, when));
            if (nested) {
                // The save runs inside an outer transaction: it returns 0, and the outer Commit
                // then fails too instead of keeping part of the record.
                CDbTransaction prompt;
                EXPECT_EQ(engine.SaveResult(name), 0);
                EXPECT_EQ(prompt.Commit(), 0);
            } else {
                EXPECT_EQ(engine.SaveResult(name), 0);
            }
            cli(QStringLiteral("drop trigger fail"));
            for (const QString& table : tables)
                EXPECT_EQ(rowsOf(table, name), 0) << table.toStdString();
        }
    }
    // Once the trigger is gone, the same save writes every table: 1, 1, 1 and 2 rows.
    ASSERT_EQ(engine.SaveResult(name), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("StorgeResult"), name), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("LevelSetParam"), name), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SignalAnalysisResult"), name), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("BaseAnalysisResult"), name), 2);
}

TEST_F(TestFunctionTest, LoadingAMissingRecordShowsResetValues)
{
    RecordingEngine engine(log_, 8, &CLineStatus::GetLineA(), "real");
    engine.AddAnalysis(&first_);
    CSignalAnalysis& signal = CSignalAnalysis::GetInstance1();
    CBaseAnalysis& base = CBaseAnalysis::GetInstance1();
    engine.AddAnalysis(&signal);
    engine.AddAnalysis(&base);
    board().setFrequencyCount(0, 2048010);
    CLineStatus::GetLineA().SetCodeErrors(3);
    engine.settings = LevelSetParamRow{1, 1};
    engine.Start();
    run(5500);
    engine.Stop();
    ASSERT_EQ(engine.GetElapsedSeconds(), 4u);
    ASSERT_EQ(signal.GetFrequency(), 2048010u);
    // 3 code errors each second over 4 counted seconds gives 12.
    ASSERT_EQ(base.GetCodeErrors().GetTotalErrors(), 12u);
    log_.clear();
    const auto writes = board().events().size();

    // The entry order shows the settings lookup first, then each recording analysis's Load, then
    // OnStart. The real analyses go back to their reset values and the engine stays stopped.
    engine.LoadResult(QStringLiteral("nothing stored"));
    EXPECT_EQ(engine.GetElapsedSeconds(), 0u);
    EXPECT_EQ(log_.entries(), (Entries{"LoadResultSettings real", "Load A", "OnStart real"}));
    // With no IsSet 0 row for the name, the settings stay as they were.
    EXPECT_EQ(engine.settings, (LevelSetParamRow{1, 1})); // no settings row: kept
    EXPECT_EQ(signal.GetFrequency(), 0u);
    EXPECT_EQ(signal.GetFrequencyOffset(), 65535.0f);
    EXPECT_EQ(base.GetCodeErrors().GetTotalErrors(), 0u);
    EXPECT_FALSE(engine.IsRunning());
    // Loading writes no register (no counter restart, no DSP command).
    EXPECT_EQ(board().events().size(), writes) << traceText();
}

TEST_F(TestFunctionTest, ALoadedRecordBringsBackItsTimeAndSettings)
{
    engine_->settings = LevelSetParamRow{1, 0};
    engine_->Start();
    // 4500 ms gives 3 counted seconds, saved with the settings {1, 0}.
    run(4500);
    engine_->Stop();
    ASSERT_EQ(engine_->SaveResult(QStringLiteral("kept")), 1);
    engine_->settings = LevelSetParamRow{0, 1};
    engine_->Start();
    // A second run of 1 counted second with other settings, both replaced by the load.
    run(2500);
    engine_->Stop();
    engine_->LoadResult(QStringLiteral("kept"));
    EXPECT_EQ(engine_->GetElapsedSeconds(), 3u);
    EXPECT_EQ(engine_->settings, (LevelSetParamRow{1, 0}));
}

TEST_F(TestFunctionTest, TheCurrentConfigurationFallsBackToDefault)
{
    // The match is exact, so case and trailing spaces matter.
    EXPECT_EQ(CTestFunction::IsDefaultConfigName(QStringLiteral("Default")), 1);
    EXPECT_EQ(CTestFunction::IsDefaultConfigName(QStringLiteral("default")), 0);
    EXPECT_EQ(CTestFunction::IsDefaultConfigName(QStringLiteral("Default ")), 0);

    EXPECT_EQ(engine_->GetCurrentConfigName(), QStringLiteral("Default"));
    engine_->settings = LevelSetParamRow{1, 0};
    ASSERT_EQ(engine_->SaveConfig(QStringLiteral("Mine"), 1), 1);
    ASSERT_EQ(engine_->SetCurrentConfigName(QStringLiteral("Mine")), 1);
    // The current name is kept per module as one StorgeSet row keyed by FunctionID.
    EXPECT_EQ(cli(QStringLiteral("select Name from StorgeSet where FunctionID = 8")), QStringLiteral("Mine"));
    EXPECT_EQ(engine_->GetCurrentConfigName(), QStringLiteral("Mine"));
    // Erased as a preset: the stored name no longer counts.
    ASSERT_EQ(engine_->DeleteConfig(QStringLiteral("Mine")), 1);
    EXPECT_EQ(engine_->GetCurrentConfigName(), QStringLiteral("Default"));
    // A settings row of a stored result (IsSet 0) is no preset either.
    ASSERT_EQ(engine_->SaveConfig(QStringLiteral("Mine"), 0), 1);
    EXPECT_EQ(engine_->GetCurrentConfigName(), QStringLiteral("Default"));

    // A module without a StorgeSet row keeps answering "Default".
    RecordingEngine unknown(log_, 11, &CLineStatus::GetLineA());
    // Without a StorgeSet row for FunctionID 11, setting the name adds no row.
    unknown.SetCurrentConfigName(QStringLiteral("Mine"));
    EXPECT_EQ(cli(QStringLiteral("select count(*) from StorgeSet where FunctionID = 11")),
              QStringLiteral("0"));
    EXPECT_EQ(unknown.GetCurrentConfigName(), QStringLiteral("Default"));
}

TEST_F(TestFunctionTest, ApplyingAMissingPresetWritesNothing)
{
    // Each applied preset writes 0x902 once, so a count of 0x902 writes shows whether applying
    // happened.
    engine_->applyWrite = [](const LevelSetParamRow& row) {
        CBoardControl::GetInstance().Set902Bit2(row.LineInterface1);
    };
    engine_->StartMonitor();
    engine_->settings = LevelSetParamRow{1, 1};
    const auto before = board().events().size();
    // The lookup fails, so the apply step never runs: no write and no change to the settings.
    engine_->ApplyConfig(QStringLiteral("none"));
    EXPECT_EQ(board().events().size(), before) << traceText();
    EXPECT_EQ(engine_->settings, (LevelSetParamRow{1, 1}));
    // A name with no stored row always counts as changed.
    EXPECT_EQ(engine_->IsConfigChanged(QStringLiteral("none")), 1);
    EXPECT_TRUE(engine_->IsMonitorRunning());

    // Deletes any "Set" row and saves the current {1, 1} as a preset.
    ASSERT_EQ(engine_->OverwriteConfig(QStringLiteral("Set"), 1), 1);
    EXPECT_EQ(engine_->IsConfigChanged(QStringLiteral("Set")), 0);
    engine_->settings = LevelSetParamRow{0, 0};
    EXPECT_EQ(engine_->IsConfigChanged(QStringLiteral("Set")), 1);
    engine_->ApplyConfig(QStringLiteral("Set"));
    EXPECT_EQ(engine_->settings, (LevelSetParamRow{1, 1}));
    EXPECT_EQ(board().writesTo(qv::BusBlock::Page, 0x902).size(), 1u) << traceText();
    EXPECT_TRUE(engine_->IsMonitorRunning());
    QStringList names;
    engine_->ListConfigNames(names);
    // Lists "Default" beside the saved "Set".
    EXPECT_EQ(names, (QStringList{QStringLiteral("Default"), QStringLiteral("Set")}));
}

} // namespace

namespace {

// An analysis whose second waits until the test lets it end.
class BlockingAnalysis : public CAnalysis {
  public:
    void OnSecond() override
    {
        ++seconds;
        // A promise can be set only once, so a test may let no more than one second reach this
        // point.
        entered.set_value();
        // Blocks the timer thread until release is set or 30 s pass.
        release.get_future().wait_for(std::chrono::seconds(30));
    }
    void Reset() override {}
    int Save(QString) override { return 1; }
    void Load(QString) override {}

    std::atomic<int> seconds{0};
    std::promise<void> entered;
    std::promise<void> release;
};

TEST_F(TestFunctionTest, AStopFromTheUiWaitsForTheSecondInProgress)
{
    BlockingAnalysis blocking;
    RecordingEngine engine(log_, 8, &CLineStatus::GetLineA(), "blocking");
    engine.AddAnalysis(&blocking);
    engine.Start();
    // The 1000 ms tick is skipped; the 2000 ms tick is counted and enters the blocking second.
    clock().advance(std::chrono::milliseconds(2000)); // the first counted tick
    ASSERT_EQ(blocking.entered.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // Stop runs on another thread, because the calling thread has to stay free to release the
    // second.
    auto stop = std::async(std::launch::async, [&] {
        engine.Stop();
        return blocking.seconds.load();
    });
    // Stop cannot end while the second runs ...
    EXPECT_EQ(stop.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    blocking.release.set_value();
    // ... and ends once it has.
    ASSERT_EQ(stop.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // Exactly the one second in progress finished; none started after Stop.
    EXPECT_EQ(stop.get(), 1);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(timers().ArmedCount(), 0u);
}

// The pages read one second's values together: under the analysis's lock the
// statistics never disagree on the seconds counted.
TEST_F(TestFunctionTest, APageReadsOneSecondOfTheBasicAnalysisWhole)
{
    CBaseAnalysis& a = CBaseAnalysis::GetInstance1();
    a.SetFrameType(1);
    std::atomic<bool> done{false};
    // Runs 20000 seconds on a second thread while this thread keeps reading.
    auto seconds = std::async(std::launch::async, [&] {
        for (int s = 0; s < 20000; ++s)
            a.OnSecond();
        done = true;
    });
    int disagreements = 0;
    int reads = 0;
    while (!done) {
        // The lock is held across all three reads, so they cannot fall between the updates of one
        // second.
        const auto lock = a.LockForReading();
        const auto bit = a.GetBitErrors().GetElapsedSeconds();
        const auto fas = a.GetFasErrors().GetElapsedSeconds();
        const auto code = a.GetCodeErrors().GetElapsedSeconds();
        disagreements += bit != fas || fas != code ? 1 : 0;
        ++reads;
    }
    seconds.get();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(disagreements, 0);
    // After the writer ends, every one of the 20000 seconds has been counted.
    EXPECT_EQ(a.GetFasErrors().GetElapsedSeconds(), 20000u);
}

} // namespace
