// The loop delay test on the simulated board: a DSP program 2 that times the
// loop as a scenario says, the engine's readings and its result rule.
#include "CApsFunction.h"
#include "CDelayFunction.h"
#include "CE1Line.h"
#include "CLineStatus.h"
#include "CTestFunctionManager.h"
#include "SettingsRows.h"
#include "recording_engine.h"
#include "sim_dsp.h"

#include <cmath>
#include <memory>

using qv::sim::E1Source;

namespace {

// Word addresses in the simulated DSP memory, and the status mask that stays set while a
// measurement runs.
constexpr std::uint16_t kStatus = 0x3A01;
constexpr std::uint16_t kMeasuringBit = 4;
constexpr std::uint16_t kParameter = 0x3AFF;

// DSP program 2: command 4 holds status bit 2 for 2 ms, then leaves the
// reading in 39.3216 MHz ticks at 0x3EF7/0x3EF8 (rounded up, so that d in
// 0.1 us reads back as d): 46.0 us on the framer's internal loop, that plus
// the loop delay on the external path.
struct DelayScenario {
    // The default of 124.0 us is what AFramedLoopOf124UsMeasures124 reads back as 124.
    std::uint32_t loopDelay = 1240; // 0.1 us
    // The default of -1 makes the external path use 460 plus loopDelay.
    std::int64_t externalRef = -1;  // parameter 0 on the external path, when >= 0
    bool result = true;
    // Keeps the measuring bit set, so the engine's wait for the reading runs out.
    bool neverDone = false;
};

class DelayProgram final : public qv::sim::DspPersonality {
  public:
    // The scenario stays the test's, to change while the program runs.
    explicit DelayProgram(const DelayScenario& s) : s_(s) {}
    void start(std::vector<std::uint16_t>& memory, std::int64_t) override
    {
        // Clears the measuring bit and any pending measurement, so a reloaded program has nothing
        // left to report.
        memory[kStatus] = static_cast<std::uint16_t>(memory[kStatus] & ~kMeasuringBit);
        busy_ = false;
    }
    void command(const qv::DspCommand& c, std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        // Only command kind 4 starts a measurement; delayCommands counts the same kind.
        if (c.kind != 4)
            return;
        memory[kStatus] = static_cast<std::uint16_t>(memory[kStatus] | kMeasuringBit);
        busy_ = true;
        doneAt_ = nowMs + 2;
    }
    void advanceTo(std::vector<std::uint16_t>& memory, std::int64_t nowMs) override
    {
        if (!busy_ || s_.neverDone || nowMs < doneAt_)
            return;
        busy_ = false;
        // The path is taken from one simulated framer register; when it holds 0x08 the fixed 46.0
        // us is reported.
        const bool internal = (*surroundings().registers)[1][74] == 0x08;
        std::uint32_t d = 460;
        if (!internal)
            d = memory[kParameter] == 0 && s_.externalRef >= 0 ? static_cast<std::uint32_t>(s_.externalRef)
                                                                : 460 + s_.loopDelay;
        const std::uint32_t count =
            s_.result ? static_cast<std::uint32_t>(std::ceil(d * 196.608 / 50.0)) : 0xFFFFFFFF;
        // Low half at 0x3EF7, high half at 0x3EF8.
        memory[0x3EF7] = static_cast<std::uint16_t>(count & 0xFFFF);
        memory[0x3EF8] = static_cast<std::uint16_t>(count >> 16);
        memory[kStatus] = static_cast<std::uint16_t>(memory[kStatus] & ~kMeasuringBit);
    }

  private:
    // Held by reference, so the fixture's scenario_ must outlive the program, and scenario()
    // during a test changes the next reading.
    const DelayScenario& s_;
    bool busy_ = false;
    std::int64_t doneAt_ = 0;
};

class DelayTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        // The line is looped back before the engine is activated.
        loop();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        // The scenario program is installed as DSP program 2 before activation, unless a
        // BoardDelayTest keeps the board's own.
        if (!boardProgram_)
            board().setDspPersonality(2, std::make_unique<DelayProgram>(scenario_));
        delay_ = static_cast<CDelayFunction*>(manager_->SelectModuleManager().ActivateDelay());
        ASSERT_NE(delay_, nullptr);
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    void loop()
    {
        E1Source looped;
        looped.kind = E1Source::Kind::LineA;
        board().setE1Source(0, looped);
    }
    void scenario(const DelayScenario& s) { scenario_ = s; }
    CDelayFunction& d() { return *delay_; }
    // Counts the kind-4 commands in the board's trace.
    int delayCommands()
    {
        int n = 0;
        for (const qv::DspCommand& c : board().eventsOf<qv::DspCommand>())
            n += c.kind == 4 ? 1 : 0;
        return n;
    }
    // Settles the line, starts one measurement and lets it run.
    void measure(std::uint8_t framing)
    {
        d().SetFrameType(framing);
        run(3000);
        board().clearTrace();
        d().Start();
        run(100);
    }

    DelayScenario scenario_;
    bool boardProgram_ = false; // the simulated board's own program 2, not the scenario's
    std::unique_ptr<CTestFunctionManager> manager_;
    CDelayFunction* delay_ = nullptr;
};

class BoardDelayTest : public DelayTest {
  protected:
    void SetUp() override
    {
        // Set before DelayTest::SetUp runs, so no scenario program is installed.
        boardProgram_ = true;
        DelayTest::SetUp();
    }
};

} // namespace

TEST(DelayResult, TheCountAndTheResultRule)
{
    // 100000000 ticks times 50 / 196.608 is 25431315.1, and 100000000 times 50 needs more than 32
    // bits; the all-ones count passes through unchanged as the time-out value.
    EXPECT_EQ(CDelayFunction::CountToTenthsUs(100000000), 25431315u) << "in 64 bits, not wrapped";
    EXPECT_EQ(CDelayFunction::CountToTenthsUs(0xFFFFFFFF), 0xFFFFFFFFu);
    struct Case {
        CDelayFunction::Readings r; // internal delay, internal ref, loop ref, loop delay
        std::uint32_t us;
    };
    // A loop reference within 10 of the internal reference, either way round, gives 0, and so does
    // a loop delay below the internal delay; 1700 and 1250 give (1700 - 460) / 10 = 124 and (1250
    // - 460) / 10 = 79.
    const Case cases[] = {
        {{460, 460, 1700, 1700}, 124},
        {{460, 460, 470, 1660}, 0},  // the framer's own loop
        {{460, 470, 460, 1660}, 0},  // the references apart the other way
        {{460, 460, 1700, 1250}, 79}, // 125.0 us excluded
        {{460, 460, 1700, 400}, 0},  // below the reference
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDelayFunction::ResultUs(c.r), c.us) << c.r.loopDelay;
}

TEST_F(DelayTest, AFramedLoopOf124UsMeasures124)
{
    // Activation loads DSP program 2, and the delay engine reports function type 3.
    EXPECT_EQ(board().dspProgram(), 2);
    EXPECT_EQ(d().GetFunctionType(), 3);
    measure(CE1Line::kPcm31);
    ASSERT_EQ(d().GetMeasureState(), CDelayFunction::kMeasured);
    // A framed measurement sends four kind-4 commands; the unframed one below sends two.
    EXPECT_EQ(delayCommands(), 4);
    const CDelayFunction::Readings r = d().GetReadings();
    EXPECT_EQ(r.loopDelay, 1700u);
    EXPECT_EQ(r.internalDelay, 460u);
    EXPECT_EQ(d().GetDelayResult(), 124u);
    EXPECT_EQ(d().GetMeasureState(), CDelayFunction::kDone);
    EXPECT_TRUE(d().IsMonitorRunning());
}

TEST_F(DelayTest, UnframedSubtractsTheFixedReference)
{
    // The external reading is 460 + 3000 = 3460, and (3460 - 460) / 10 = 300.
    scenario({.loopDelay = 3000});
    measure(CE1Line::kUnframed);
    ASSERT_EQ(d().GetMeasureState(), CDelayFunction::kMeasured);
    EXPECT_EQ(delayCommands(), 2);
    EXPECT_EQ(d().GetReadings().internalDelay, 460u);
    EXPECT_EQ(d().GetDelayResult(), 300u);
}

TEST_F(DelayTest, NoResultAndADspThatNeverEndsGiveTheTimeOut)
{
    scenario({.result = false});
    measure(CE1Line::kUnframed);
    EXPECT_EQ(d().GetDelayResult(), 0xFFFFFFFFu);
    EXPECT_EQ(d().GetMeasureState(), CDelayFunction::kTimeOut);

    // The scenario is changed in place; the running program reads it through its reference.
    scenario({.neverDone = true});
    d().SetFrameType(CE1Line::kUnframed);
    run(2000);
    const std::int64_t t0 = now();
    d().Start();
    run(100);
    // Two readings, each given up after 10 s.
    EXPECT_GE(now() - t0, 20000);
    EXPECT_LT(now() - t0, 21000);
    EXPECT_EQ(d().GetDelayResult(), 0xFFFFFFFFu);
    EXPECT_EQ(d().GetMeasureState(), CDelayFunction::kTimeOut);
}

TEST_F(BoardDelayTest, TheBoardsOwnProgramTimesItsLoopDelay)
{
    // The board's own program times the loop it is given, with the same results as the scenario
    // program.
    board().setLoopDelay(3000);
    measure(CE1Line::kUnframed);
    ASSERT_EQ(d().GetMeasureState(), CDelayFunction::kMeasured);
    EXPECT_EQ(d().GetDelayResult(), 300u);
    board().setLoopDelay(1240);
    measure(CE1Line::kPcm31);
    EXPECT_EQ(d().GetDelayResult(), 124u);
}

TEST_F(DelayTest, NoSignalMeasuresNothing)
{
    // An empty source gives no signal, so no delay command is sent.
    board().setE1Source(0, E1Source{});
    measure(CE1Line::kPcm31);
    EXPECT_EQ(d().GetMeasureState(), CDelayFunction::kNoSignal);
    EXPECT_EQ(delayCommands(), 0);
}

namespace {

class ApsTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        E1Source looped;
        looped.kind = E1Source::Kind::LineA;
        board().setE1Source(0, looped);
        // The switch time set here reads back from GetSwitchTime as 123456 in the test below.
        board().setApsSwitchTime(1234567);
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        aps_ = static_cast<CApsFunction*>(manager_->SelectModuleManager().ActivateAps());
        ASSERT_NE(aps_, nullptr);
        // The looped line gets 3 s to settle before each test.
        run(3000);
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    int delayCommands()
    {
        int n = 0;
        for (const qv::DspCommand& c : board().eventsOf<qv::DspCommand>())
            n += c.kind == 4 ? 1 : 0;
        return n;
    }
    std::unique_ptr<CTestFunctionManager> manager_;
    CApsFunction* aps_ = nullptr;
};

} // namespace

TEST_F(ApsTest, TheLiveStateFollowsTheDspUntilTheSwitchingTime)
{
    EXPECT_EQ(aps_->GetFunctionType(), 4);
    EXPECT_EQ(board().dspProgram(), 1);
    ASSERT_EQ(aps_->GetMeasureState(), CDelayFunction::kReady);
    aps_->Start();
    EXPECT_EQ(aps_->IsMeasureDone(), 0);
    // The live state reads 5 at Start, 2 while the DSP measures, and 4 once the measurement is
    // done.
    EXPECT_EQ(aps_->GetLiveState(), 5);
    run(150);
    EXPECT_EQ(aps_->GetLiveState(), 2);
    run(100);
    ASSERT_EQ(aps_->IsMeasureDone(), 1);
    EXPECT_EQ(aps_->GetSwitchTime(), 123456u);
    EXPECT_EQ(aps_->GetLiveState(), 4);
}

TEST_F(ApsTest, NoSignalSendsNothingAndStopReloadsProgramOne)
{
    board().setE1Source(0, E1Source{});
    run(2000);
    board().clearTrace();
    aps_->Start();
    EXPECT_EQ(delayCommands(), 0);
    EXPECT_EQ(aps_->GetLiveState(), CDelayFunction::kNoSignal);
    board().clearTrace();
    aps_->Stop();
    // Stop downloads one DSP program, leaves program 1 loaded and keeps the monitor running.
    EXPECT_EQ(board().eventsOf<qv::DspDownload>().size(), 1u);
    EXPECT_EQ(board().dspProgram(), 1);
    EXPECT_TRUE(aps_->IsMonitorRunning());
}
