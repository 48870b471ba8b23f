// The program's module list: the test system's selection and deactivation
// reach the one CTestFunctionManager, and only engines that are built get a
// launcher.
#include "CE1LinePairFunction.h"
#include "CTestFunctionManager.h"
#include "fresh_hardware.h"
#include "hw_links.h"
#include "module_registry.h"
#include "program_modules.h"

#include <gtest/gtest.h>

namespace {

// The engine links the test system installs, put back afterwards.
class LinksKept {
  public:
    LinksKept() : pattern_(SetPatternSetUpLink({})), frequency_(SetLineFrequencyLink({})) {}
    ~LinksKept()
    {
        SetPatternSetUpLink(std::move(pattern_));
        SetLineFrequencyLink(std::move(frequency_));
    }

  private:
    PatternSetUpLink pattern_;
    LineFrequencyLink frequency_;
};

TEST(ProgramModules, RegistersTheTestSystemAndOnlyTheEnginesItHolds)
{
    LinksKept links;
    FreshHardware hw(0);
    ModuleRegistry modules;
    StartTestSystem(modules);
    CTestFunctionManager& manager = CTestFunctionManager::GetInstance();
    for (int k = 0; k < static_cast<int>(EngineKind::Count); ++k) {
        const auto kind = static_cast<EngineKind>(k);
        EXPECT_EQ(modules.HasEngine(kind), kind == EngineKind::Terminal || kind == EngineKind::Datacom ||
                                              kind == EngineKind::HizThrough || kind == EngineKind::Through ||
                                              kind == EngineKind::Jitter || kind == EngineKind::PCM ||
                                              kind == EngineKind::PCMSpeaker || kind == EngineKind::Delay ||
                                              kind == EngineKind::Aps || kind == EngineKind::DDNPing ||
                                              kind == EngineKind::G703 || kind == EngineKind::DataConverter ||
                                              kind == EngineKind::DropInsert ||
                                              kind == EngineKind::Pulse || kind == EngineKind::Level)
            << k << ": only the built engines";
    }
    // The E1 menu's launcher: the module manager selected, then the engine.
    modules.SelectModuleManager();
    ASSERT_NE(modules.Activate(EngineKind::Terminal), nullptr);
    EXPECT_EQ(manager.GetActiveFunctionType(), 0);
    // The datacom launcher activates its engine.
    ASSERT_NE(modules.Activate(EngineKind::Datacom), nullptr);
    EXPECT_EQ(manager.GetActiveFunctionType(), 9);
    manager.ActivateG703();
    ASSERT_EQ(manager.GetActiveFunctionType(), 10);
    modules.DeactivateAll();
    EXPECT_EQ(manager.GetActiveFunctionType(), 20);
    manager.ActivateDatacom();
    modules.SelectModuleManager();
    EXPECT_EQ(manager.GetActiveFunctionType(), 20);
    // The launcher's second-line rule reaches the monitoring engine only.
    modules.SelectModuleManager();
    ActiveEngine* monitoring = modules.Activate(EngineKind::HizThrough);
    ASSERT_NE(monitoring, nullptr);
    modules.SetSecondLine(monitoring, 1);
    EXPECT_EQ(dynamic_cast<CHizThroughFunction&>(*monitoring).GetDualStatus(), 1u);
    modules.SetSecondLine(monitoring, 0);
    EXPECT_EQ(dynamic_cast<CHizThroughFunction&>(*monitoring).GetDualStatus(), 0u);
    modules.SetSecondLine(modules.Activate(EngineKind::Through), 1);
    modules.DeactivateAll();
    // The hardware layer's links lead to the engines now: nothing measured
    // yet gives line A's nominal rate (0 without a link).
    EXPECT_EQ(MeasuredLineFrequency(1), 2048000u);
}

} // namespace
