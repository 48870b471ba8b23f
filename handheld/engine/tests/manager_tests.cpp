// The test system's managers: the engines built and destroyed in their order,
// the active engine switched (old monitor stopped, new one set up, configured
// and monitored), the jitter output switched off between E1 engines, and the
// character checker stopped before DDN ping.
#include "CBoardControl.h"
#include "CLineStatus.h"
#include "CPatternChecker.h"
#include "CTestFunctionManager.h"
#include "recording_engine.h"

#include <algorithm>

namespace {

using Entries = std::vector<std::string>;

// An engine that logs its birth and death as well.
class TracedEngine : public RecordingEngine {
  public:
    // Every engine, whatever its code, is bound to line A's status and named by its decimal code,
    // so the "build" and "destroy" entries share log_ with the RecordingEngine call entries and
    // tests pick them out with matching().
    TracedEngine(CallLog& log, std::uint8_t code)
        : RecordingEngine(log, code, &CLineStatus::GetLineA(), std::to_string(code)), log_(log), code_(code)
    {
        // The 0x902 bit 2 write set just below is the marker that firstWrite(0x902, ...) looks for
        // to place an engine's set-up in the board trace.
        log_.add("build " + std::to_string(code));
        // A set-up write of its own, to place in the trace: 0x902 bit 2.
        setUpWrite = [] { CBoardControl::GetInstance().Set902Bit2(1); };
    }
    // The extra "destroyed while armed" entry appears only if the engine's timer is still armed
    // when it is deleted; DestroyingTheManagersStopsEveryTimerFirst expects none.
    ~TracedEngine() override
    {
        log_.add("destroy " + std::to_string(code_));
        if (IsTimerArmed())
            log_.add("destroyed while armed " + std::to_string(code_));
    }

  private:
    CallLog& log_;
    int code_;
};

// Each test gets a fresh CTestFunctionManager whose factory appends each requested code to made_
// and returns a TracedEngine writing to the shared log_, so made_ shows the order in which the
// manager asked for its engines.
class ManagerTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        // The factory runs while the manager is being constructed (the first test reads made_
        // straight away), so log_ and made_ must already exist; they are declared before manager_
        // and so are initialised first.
        manager_ = std::make_unique<CTestFunctionManager>([this](std::uint8_t code) {
            made_.push_back(code);
            return std::make_unique<TracedEngine>(log_, code);
        });
    }
    void TearDown() override
    {
        // The manager goes before the base TearDown so that engine destructors, their log entries
        // and any timer kills finish while the board and timer service still exist.
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    // Keeps log order; an empty result means no entry has that prefix.
    std::vector<std::string> matching(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const auto& e : log_.entries())
            if (e.starts_with(prefix))
                out.push_back(e);
        return out;
    }
    // Index in the trace of the first write to the FPGA register after `from`.
    std::size_t firstWrite(std::uint32_t reg, std::size_t from = 0)
    {
        const auto events = board().events();
        // Only writes to the Page block count; reads, other blocks and other offsets are skipped.
        for (std::size_t i = from; i < events.size(); ++i)
            if (const auto* w = std::get_if<qv::BusWrite>(&events[i]);
                w && w->block == qv::BusBlock::Page && w->offset == reg)
                return i;
        // Not found is signalled by the trace length, which callers compare with
        // board().events().size(); that holds only if no events are added between the two calls.
        return events.size();
    }
    // std::get throws bad_variant_access if the event is not a BusWrite, so only pass indices that
    // firstWrite found below the trace length.
    std::uint32_t valueAt(std::size_t index) { return std::get<qv::BusWrite>(board().events()[index]).value; }

    CallLog log_;
    std::vector<std::uint8_t> made_;
    // Declared last so it is destroyed before log_, which its engines' destructors still write to.
    std::unique_ptr<CTestFunctionManager> manager_;
};

// Expects 15 engines, code 11 absent; 20 is the type reported with no engine active, the same as
// after DeactivateAll. Destruction runs in exactly the reverse of build order, e.g. 14 first and 9
// last.
TEST_F(ManagerTest, EnginesAreBuiltAndDestroyedInTheirOrder)
{
    const std::vector<std::uint8_t> order{9, 0, 1, 2, 3, 4, 8, 6, 5, 15, 7, 10, 12, 13, 14};
    EXPECT_EQ(made_, order);
    EXPECT_EQ(manager_->GetActiveFunctionType(), 20);
    manager_.reset();
    Entries destroyed = matching("destroy ");
    Entries expected;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        expected.push_back("destroy " + std::to_string(*it));
    EXPECT_EQ(destroyed, expected);
}

// The module manager hands out none of the codes 9, 10, 11, 12, 13, 14 or 20; those engines are
// reached only through the function manager, while its named getters return the same objects as
// GetFunction.
TEST_F(ManagerTest, EachCodeGivesItsEngineAndNoneForOthers)
{
    for (const int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}) {
        CTestFunction* engine = manager_->GetFunction(code);
        ASSERT_NE(engine, nullptr) << code;
        EXPECT_EQ(engine->GetFunctionType(), code);
    }
    for (const int code : {11, 16, 20, -1, 255})
        EXPECT_EQ(manager_->GetFunction(code), nullptr) << code;
    CTestModuleManager& modules = manager_->GetModuleManager();
    for (const int code : {9, 10, 11, 12, 13, 14, 20})
        EXPECT_EQ(modules.GetFunction(code), nullptr) << code;
    EXPECT_EQ(modules.GetTerminalFunction(), manager_->GetFunction(0));
    EXPECT_EQ(modules.GetHizThroughFunction(), manager_->GetFunction(1));
    EXPECT_EQ(modules.GetThroughFunction(), manager_->GetFunction(2));
    EXPECT_EQ(modules.GetLevelFunction(), manager_->GetFunction(8));
    EXPECT_EQ(modules.GetPulseFunction(), manager_->GetFunction(6));
    EXPECT_EQ(modules.GetJitterFunction(), manager_->GetFunction(7));
    EXPECT_EQ(manager_->GetDatacomFunction(), manager_->GetFunction(9));
    EXPECT_EQ(manager_->GetG703Function(), manager_->GetFunction(10));
    EXPECT_EQ(manager_->GetDataConverterFunction(), manager_->GetFunction(12));
}

TEST_F(ManagerTest, EachActivationMakesItsEngineActive)
{
    CTestModuleManager& m = manager_->GetModuleManager();
    struct Case {
        std::function<CTestFunction*()> activate;
        int code;
    };
    const Case cases[] = {
        {[&] { return m.ActivateTerminal(); }, 0},
        {[&] { return m.ActivateHizThrough(); }, 1},
        {[&] { return m.ActivateThrough(); }, 2},
        {[&] { return m.ActivateDelay(); }, 3},
        {[&] { return m.ActivateAps(); }, 4},
        {[&] { return m.ActivateLevel(); }, 8},
        {[&] { return m.ActivatePulse(); }, 6},
        {[&] { return m.ActivatePCM(); }, 5},
        {[&] { return m.ActivatePCMSpeaker(); }, 15},
        {[&] { return m.ActivateJitter(); }, 7},
        {[&] { return manager_->ActivateDatacom(); }, 9},
        {[&] { return manager_->ActivateG703(); }, 10},
        {[&] { return manager_->ActivateDataConverter(); }, 12},
        {[&] { return manager_->ActivateDropInsert(); }, 13},
        {[&] { return manager_->ActivateDDNPing(); }, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Selecting the module manager and clearing the log before every case means the checks
        // below see only what this one activation did, including for the function manager's own
        // engines.
        manager_->SelectModuleManager();
        log_.clear();
        CTestFunction* engine = c.activate();
        ASSERT_EQ(engine, manager_->GetFunction(c.code));
        EXPECT_EQ(manager_->GetActiveFunctionType(), c.code);
        EXPECT_TRUE(engine->IsMonitorRunning());
        const std::string tag = " " + std::to_string(c.code);
        EXPECT_EQ(matching("SetupHardware"), Entries{"SetupHardware" + tag});
        // Exactly one entry each, tagged with the new code: activation sets up and configures only
        // the incoming engine.
        EXPECT_EQ(matching("LoadCurrentConfig"), Entries{"LoadCurrentConfig" + tag});
    }
}

// Type 20 deactivates without activating another engine: the old monitor is stopped but nothing is
// set up or configured, and a started test keeps its own timer armed.
TEST_F(ManagerTest, DeactivatingOnlyStopsTheOldMonitor)
{
    CTestFunction* terminal = manager_->GetModuleManager().ActivateTerminal();
    terminal->Start();
    log_.clear();
    manager_->SetActiveFunction(20);
    EXPECT_FALSE(terminal->IsMonitorRunning());
    EXPECT_TRUE(terminal->IsRunning()); // a running test goes on
    EXPECT_EQ(manager_->GetActiveFunctionType(), 20);
    EXPECT_TRUE(matching("SetupHardware").empty());
    EXPECT_TRUE(matching("LoadCurrentConfig").empty());
    // Only the running test's timer is left.
    EXPECT_EQ(timers().ArmedCount(), 1u);
    terminal->Stop();
    manager_->ActivateG703();
    manager_->DeactivateAll();
    EXPECT_FALSE(manager_->GetFunction(10)->IsMonitorRunning());
    EXPECT_EQ(timers().ArmedCount(), 0u);
}

// At exit the program destroys the managers with engines still ticking: no
// engine may be taken apart while its timer can still call into it.
TEST_F(ManagerTest, DestroyingTheManagersStopsEveryTimerFirst)
{
    // Three engines are left with timers armed, two of them also running tests, before the manager
    // is destroyed.
    manager_->GetModuleManager().ActivateTerminal()->Start();
    manager_->ActivateG703()->Start();
    manager_->ActivateDatacom();
    manager_.reset();
    EXPECT_EQ(matching("destroy ").size(), 15u);
    EXPECT_TRUE(matching("destroyed while armed").empty());
    EXPECT_EQ(timers().ArmedCount(), 0u);
}

// The mark is taken after the second SelectModuleManager, so only writes made by ActivateTerminal
// are searched. The first 0x807 write must clear bit 0x02 and come before the terminal's 0x902
// set-up write.
TEST_F(ManagerTest, BetweenE1EnginesTheJitterOutputGoesOffBeforeTheSetUp)
{
    manager_->SelectModuleManager().ActivateJitter();
    manager_->SelectModuleManager();
    const std::size_t mark = board().events().size();
    manager_->GetModuleManager().ActivateTerminal();
    const std::size_t jitterOff = firstWrite(0x807, mark);
    const std::size_t setUp = firstWrite(0x902, mark);
    ASSERT_LT(jitterOff, board().events().size()) << traceText();
    EXPECT_EQ(valueAt(jitterOff) & 0x02, 0u);
    EXPECT_LT(jitterOff, setUp) << traceText();
    EXPECT_FALSE(manager_->GetFunction(7)->IsMonitorRunning());

    // Between two engines of the function manager the bit is left alone.
    manager_->ActivateDatacom();
    const std::size_t mark2 = board().events().size();
    manager_->ActivateG703();
    // Equal to the trace length means no 0x807 write at all, while the 0x902 check below shows
    // that set-up still happened.
    EXPECT_EQ(firstWrite(0x807, mark2), board().events().size()) << traceText();
    EXPECT_LT(firstWrite(0x902, mark2), board().events().size());
    EXPECT_FALSE(manager_->GetFunction(9)->IsMonitorRunning());
}

// SetPattern(9) leaves the checker running; activating DDN ping must stop it, with the first 0xB03
// write clearing bit 0x02 before the engine's 0x902 set-up write.
TEST_F(ManagerTest, DdnPingStopsTheCharacterCheckerFirst)
{
    CPatternChecker::GetInstance().SetPattern(9);
    ASSERT_TRUE(CPatternChecker::GetInstance().IsRunning());
    const std::size_t mark = board().events().size();
    manager_->ActivateDDNPing();
    EXPECT_FALSE(CPatternChecker::GetInstance().IsRunning());
    const std::size_t receiverOff = firstWrite(0xB03, mark);
    ASSERT_LT(receiverOff, board().events().size()) << traceText();
    EXPECT_EQ(valueAt(receiverOff) & 0x02, 0u);
    EXPECT_LT(receiverOff, firstWrite(0x902, mark)) << traceText();
}

// A second activation of the active engine reruns set-up and configuration but does not arm a
// second monitor timer: one timer stays armed, and 2000 ms of virtual time gives two UpdateStatus
// calls.
TEST_F(ManagerTest, ActivatingTheActiveEngineAgainReloadsItsConfiguration)
{
    CTestModuleManager& m = manager_->SelectModuleManager();
    CTestFunction* terminal = m.ActivateTerminal();
    m.ActivateTerminal();
    EXPECT_EQ(matching("LoadCurrentConfig"), (Entries{"LoadCurrentConfig 0", "LoadCurrentConfig 0"}));
    EXPECT_EQ(matching("SetupHardware"), (Entries{"SetupHardware 0", "SetupHardware 0"}));
    EXPECT_TRUE(terminal->IsMonitorRunning());
    EXPECT_EQ(timers().ArmedCount(), 1u);
    run(2000);
    EXPECT_EQ(log_.count("UpdateStatus 0"), 2);
}

// Uses the process-wide singleton on a local FreshHardware rather than the fixture's manager;
// codes 0 to 10 and 12 to 15 are built.
TEST(ProgramManager, HoldsOnlyTheEnginesThatAreBuilt)
{
    FreshHardware hw(0);
    CTestFunctionManager& manager = CTestFunctionManager::GetInstance();
    EXPECT_EQ(&manager, &CTestFunctionManager::GetInstance());
    ASSERT_NE(manager.GetFunction(0), nullptr);
    EXPECT_EQ(manager.GetFunction(0)->GetFunctionType(), 0) << "the terminal engine";
    for (int code = 0; code <= 20; ++code) {
        // every engine but 11, which the program has none of
        const bool built = code <= 10 || (code >= 12 && code <= 15);
        EXPECT_EQ(manager.GetFunction(code) != nullptr, built) << code;
    }
    EXPECT_EQ(manager.ActivateG703(), manager.GetG703Function());
    EXPECT_EQ(manager.GetActiveFunctionType(), 10);
    manager.DeactivateAll();
    EXPECT_EQ(manager.GetActiveFunctionType(), 20);
}

} // namespace
