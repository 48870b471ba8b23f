// The pulse mask engine on the simulated board: activated through the module
// manager, one synchronous measurement per Start, the bridged impedance as
// line A's line-code byte, presets and the stored record.
#include "CE1Line.h"
#include "CLineStatus.h"
#include "CPulseAnalysis.h"
#include "CPulseFunction.h"
#include "CTestFunctionManager.h"
#include "DbAccess.h"
#include "recording_engine.h"

#include <algorithm>
#include <memory>

using qv::DspCommand;

namespace {

// Each test builds a fresh module manager and activates the pulse engine through it. The manager
// goes before the base fixture tears down.
class PulseEngineTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        pulse_ = static_cast<CPulseFunction*>(manager_->SelectModuleManager().ActivatePulse());
        ASSERT_NE(pulse_, nullptr);
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CPulseFunction& p() { return *pulse_; }
    CPulseAnalysis& analysis() { return *p().GetPulseAnalysis(); }
    // Collects, as text, only the DSP mailbox commands issued after the given event mark.
    std::vector<std::string> commandsSince(std::size_t mark)
    {
        std::vector<std::string> out;
        const auto events = board().events();
        for (std::size_t i = mark; i < events.size(); ++i)
            if (const auto* c = std::get_if<DspCommand>(&events[i]))
                out.push_back(qv::mailboxText(*c));
        return out;
    }
    // True if any bus write or DSP command came after the mark. Other events do not count.
    bool anyWriteSince(std::size_t mark)
    {
        const auto events = board().events();
        return std::any_of(
            events.begin() + static_cast<std::ptrdiff_t>(mark), events.end(), [](const auto& e) {
                return std::holds_alternative<qv::BusWrite>(e) || std::holds_alternative<DspCommand>(e);
            });
    }
    std::array<std::uint16_t, 100> waveform()
    {
        std::array<std::uint16_t, 100> w{};
        p().GetWaveform(w.data());
        return w;
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CPulseFunction* pulse_ = nullptr;
};

TEST_F(PulseEngineTest, ActivationRoutesTheBoardForTheCapture)
{
    EXPECT_EQ(manager_->GetActiveFunctionType(), 6);
    EXPECT_EQ(p().GetFunctionType(), 6);
    EXPECT_EQ(board().dspProgram(), 0);
    // 0x800 routing bits are 1 for the pulse test; the level test has 0.
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x800) & 0x07, 1u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x906) & 0x02, 0u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x900) & 0x0F, 0u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0x903), 0xE5u);
}

TEST_F(PulseEngineTest, CleanMarksPassAtSeventyFiveOhm)
{
    p().SetLineInterface1(0);
    p().SetLineInterface2(0);
    p().SetPolarity(1);
    const int captures = board().pulseCaptures();
    p().Start();
    // A single capture means the first of the up to thirty attempts passed.
    EXPECT_EQ(board().pulseCaptures() - captures, 1) << "the first attempt passes";
    EXPECT_EQ(p().GetMaskResult(), 1);
    // The engine gives ratios as fractions and volts where the analysis gives 100 and 237, so
    // these read 1.00 and 2.37 V.
    EXPECT_NEAR(p().GetWidthRatio(), 1.00, 0.02);
    EXPECT_NEAR(p().GetAmplitudeRatio(), 1.00, 0.02);
    EXPECT_NEAR(p().GetPulseVp(), 2.37, 0.03);
    EXPECT_NEAR(p().GetWidth(), 244, 6);
    // Start returns with the verdict already set and no timer running.
    EXPECT_FALSE(p().IsRunning()) << "no test timer";

    ASSERT_EQ(p().SaveResult(QStringLiteral("P1")), 1);
    EXPECT_EQ(cli("SELECT FunctionType FROM StorgeResult WHERE NAME='P1'"), QStringLiteral("6"));
    EXPECT_EQ(
        cli("SELECT LineInterface1, LineInterface2, Polarity, IsSet FROM PulseSetParam WHERE NAME='P1'"),
        QStringLiteral("0|0|1|0"));
    const QString values = cli("SELECT PulseValue FROM PulseResult WHERE NAME='P1'");
    // PulseValue holds 100 points, each followed by a comma. The empty piece after the last comma
    // is dropped before the compare.
    EXPECT_EQ(values.count(QLatin1Char(',')), 100);
    EXPECT_TRUE(values.endsWith(QLatin1Char(',')));
    QStringList points = values.split(QLatin1Char(','));
    points.removeLast();
    const auto w = waveform();
    ASSERT_EQ(points.size(), 100);
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(points[n].toUInt(), w[static_cast<std::size_t>(n)]) << n;
}

TEST_F(PulseEngineTest, BalancedMonitorIsStoredAsTwoAndOneAndJudgedAtOneHundredTwentyOhm)
{
    p().SetLineInterface1(2);
    const std::size_t mark = board().events().size();
    p().SetLineInterface2(1);
    // Setting the balanced monitor sends exactly these three commands in this order. It also
    // stores 1 as line A's line-code byte.
    EXPECT_EQ(commandsSince(mark), (std::vector<std::string>{"A1 51=DF", "A1 53=FB", "W1 65=10"}))
        << "the AMI values";
    EXPECT_EQ(CE1Line::GetLineA().GetLineCodeByte(), 1);
    ASSERT_EQ(p().SaveConfig(QStringLiteral("BM"), 1), 1);
    EXPECT_EQ(cli("SELECT LineInterface1, LineInterface2 FROM PulseSetParam WHERE NAME='BM' AND IsSet=1"),
              QStringLiteral("2|1"));

    board().setPulseLine({.ohm120 = true});
    p().SetPolarity(1);
    p().Start();
    EXPECT_EQ(p().GetMaskResult(), 1);
    // Vp is exactly Amplitude times 3, which gives 3.00 V for a full 120 ohm mark.
    EXPECT_EQ(analysis().GetPulseVp(), CPulseAnalysis::Amplitude(analysis().Working()) * 3);
    EXPECT_NEAR(p().GetPulseVp(), 3.00, 0.04);
}

TEST_F(PulseEngineTest, SignalLossGivesNoPulseWithoutACapture)
{
    p().SetPolarity(1);
    p().Start();
    ASSERT_EQ(p().GetMaskResult(), 1);
    board().setE1Source(0, qv::sim::E1Source{});
    // After the empty source, 2500 ms gives the line monitor time to flag the loss.
    run(2500);
    ASSERT_NE(CLineStatus::GetLineA().GetSignalLoss(), 0u) << traceText();

    const int captures = board().pulseCaptures();
    const std::size_t mark = board().events().size();
    // Start under loss gives verdict 2 and a zero waveform. It makes no capture and writes nothing
    // to 0x906 with bit 7 set.
    p().Start();
    EXPECT_EQ(p().GetMaskResult(), 2);
    const auto w = waveform();
    EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](std::uint16_t v) { return v == 0; }));
    EXPECT_EQ(board().pulseCaptures(), captures);
    const auto events = board().events();
    for (std::size_t i = mark; i < events.size(); ++i)
        if (const auto* write = std::get_if<qv::BusWrite>(&events[i]))
            EXPECT_FALSE(write->block == qv::BusBlock::Page && write->offset == 0x906 &&
                         (write->value & 0x80) != 0)
                << "capture enabled: " << traceText();
}

TEST_F(PulseEngineTest, ElapsedSecondsUseTheSecondsFieldsAcrossAMinute)
{
    struct Case {
        int start, stop;
        std::uint32_t elapsed;
    };
    const QDate day(2024, 3, 5);
    // 58 to 3 across the minute gives 3 + 60 - 58 = 5. 0 to 59 gives 59, although the minutes
    // differ, because only the seconds fields count.
    for (const Case c : {Case{58, 3, 5}, Case{10, 10, 0}, Case{0, 59, 59}, Case{59, 0, 1}}) {
        const QDateTime start(day, QTime(9, 30, c.start, 900));
        const QDateTime stop(day, QTime(9, 31, c.stop, 100));
        EXPECT_EQ(CPulseFunction::ElapsedSeconds(start, stop), c.elapsed) << c.start << " " << c.stop;
    }

    // A measurement of one capture (200 ms) begun 100 ms before the minute.
    clock().setNow(QDateTime(day, QTime(9, 30, 59, 900)));
    p().SetPolarity(1);
    p().Start();
    EXPECT_EQ(p().GetElapsedSeconds(), 1u);
    EXPECT_EQ(p().GetStartTime().time(), QTime(9, 30, 59, 900));
    EXPECT_EQ(p().GetStopTime().time(), QTime(9, 31, 0, 100));
}

TEST_F(PulseEngineTest, ConfigChangedFollowsThePolarity)
{
    p().SetLineInterface1(1);
    p().SetPolarity(1);
    ASSERT_EQ(p().SaveConfig(QStringLiteral("Pol"), 1), 1);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("Pol")), 0);
    // The polarity is part of the comparison: changing it marks the preset changed, and setting it
    // back clears that.
    p().SetPolarity(0);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("Pol")), 1);
    p().SetPolarity(1);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("Pol")), 0);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("missing")), 1);

    p().SetLineInterface1(0);
    p().SetPolarity(0);
    p().ApplyConfig(QStringLiteral("Pol"));
    EXPECT_EQ(p().GetLineInterface1(), 1);
    EXPECT_EQ(p().GetPolarity(), 1);
    QStringList names;
    p().ListConfigNames(names);
    // Default is listed before the saved preset.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Default"), QStringLiteral("Pol")}));
    EXPECT_EQ(p().DeleteConfig(QStringLiteral("Pol")), 1);
    EXPECT_EQ(p().ConfigExists(QStringLiteral("Pol")), 0);
}

TEST_F(PulseEngineTest, LoadResultRestoresTheMeasurementWithoutRegisterWrites)
{
    p().SetLineInterface1(0);
    p().SetPolarity(1);
    p().Start();
    ASSERT_EQ(p().GetMaskResult(), 1);
    const auto saved = waveform();
    const std::uint16_t vp = analysis().GetPulseVp();
    const std::uint16_t width = p().GetWidth();
    const std::uint16_t rise = p().GetRisingEdge();
    ASSERT_EQ(p().SaveResult(QStringLiteral("R")), 1);

    p().SetLineInterface1(1);
    p().SetPolarity(0);
    analysis().Reset();
    analysis().ClearCaptures();
    // Each value is disturbed before the reload. The 42 seconds must survive, since the elapsed
    // time is not reloaded.
    p().SetElapsedSeconds(42);
    const std::size_t mark = board().events().size();
    p().LoadResult(QStringLiteral("R"));
    // The reload makes no bus write and no DSP command.
    EXPECT_FALSE(anyWriteSince(mark)) << traceText();
    EXPECT_EQ(p().GetLineInterface1(), 0);
    EXPECT_EQ(p().GetPolarity(), 1);
    EXPECT_EQ(waveform(), saved);
    EXPECT_EQ(p().GetMaskResult(), 1);
    EXPECT_EQ(analysis().GetPulseVp(), vp);
    EXPECT_EQ(p().GetWidth(), width);
    EXPECT_EQ(p().GetRisingEdge(), rise);
    EXPECT_EQ(p().GetElapsedSeconds(), 42u) << "not reloaded";
}

// Each part of the record fails in turn: nothing of it is kept.
TEST_F(PulseEngineTest, AFailedWriteLeavesNoRowOfTheRecord)
{
    p().SetPolarity(1);
    p().Start();
    for (const char* table : {"StorgeResult", "PulseSetParam", "PulseResult"}) {
        SCOPED_TRACE(table);
        // A trigger aborts inserts into one table at a time. SaveResult must then return 0 and
        // leave no row of the record in any of the three tables.
        cli(QStringLiteral("create trigger fail before insert on %1 begin select raise(abort, 'forced'); end")
                .arg(QLatin1String(table)));
        EXPECT_EQ(p().SaveResult(QStringLiteral("W")), 0);
        cli(QStringLiteral("drop trigger fail"));
        for (const char* t : {"StorgeResult", "PulseSetParam", "PulseResult"})
            EXPECT_EQ(cli(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NAME='W'").arg(QLatin1String(t))),
                      QStringLiteral("0"))
                << t;
    }
    // Once the trigger is dropped, the same name saves and gives exactly one PulseResult row.
    EXPECT_EQ(p().SaveResult(QStringLiteral("W")), 1);
    EXPECT_EQ(cli("SELECT COUNT(*) FROM PulseResult WHERE NAME='W'"), QStringLiteral("1"));
}

} // namespace
