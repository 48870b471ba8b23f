/*
 * Registers the test system with the launchers' registry. A table maps each engine kind to the
 * manager's FunctionType and an activation call, and only engines the manager holds get a
 * launcher. The module operations and every screen's pages are registered after that.
 * StartTestSystem creates the CTestFunctionManager singleton first, so the registration step can
 * ask it which functions exist.
 */
#include "program_modules.h"

#include "CE1LinePairFunction.h"
#include "CTestFunctionManager.h"
#include "datacom_result_dlg.h"
#include "delay_res_dlg.h"
#include "drop_insert_result_dlg.h"
#include "drop_insert_set_base_dlg.h"
#include "e1_test_pages.h"
#include "g703_result_dlg.h"
#include "hizthrough_result_pages.h"
#include "jitter_result_dlg.h"
#include "level_res_dlg.h"
#include "module_registry.h"
#include "network_pages.h"
#include "pcm_result_dlg.h"
#include "pcm_set_base_dlg.h"
#include "pulse_result_dlg.h"
#include "set_data_fst_dlg.h"
#include "system_pages.h"
#include "terminal_result_dlg.h"
#include "trans_set_base_dlg.h"

#include <array>

namespace {

using Activation = CTestFunction* (*)(CTestFunctionManager&);

// One row per engine: the launchers' kind, the engine's FunctionType and its
// activation. A row whose engine is not built registers nothing, so that its
// launcher stays empty.
struct EngineRow {
    EngineKind kind;
    int functionType;
    // A plain function pointer, so the table can be constexpr; the captureless lambdas below
    // convert to it.
    Activation activate;
};

// The array is sized by EngineKind::Count. FunctionType numbers are not in kind order: PCMSpeaker
// is 15, between Level 8 and Datacom 9, and 11 is not listed. The first ten rows activate through
// the module manager, the rest through CTestFunctionManager directly.
constexpr std::array<EngineRow, static_cast<std::size_t>(EngineKind::Count)> kEngines{{
    {EngineKind::Terminal, 0,
     [](CTestFunctionManager& m) { return m.GetModuleManager().ActivateTerminal(); }},
    {EngineKind::HizThrough, 1,
     [](CTestFunctionManager& m) { return m.GetModuleManager().ActivateHizThrough(); }},
    {EngineKind::Through, 2, [](CTestFunctionManager& m) { return m.GetModuleManager().ActivateThrough(); }},
    {EngineKind::Delay, 3, [](CTestFunctionManager& m) { return m.GetModuleManager().ActivateDelay(); }},
    {EngineKind::Aps, 4, [](CTestFunctionManager& m) { return m.GetModuleManager().ActivateAps(); }},
    {EngineKind::PCM, 5, [](CTestFunctionManager& m) { return m.GetModuleManager().ActivatePCM(); }},
    {EngineKind::Pulse, 6, [](CTestFunctionManager& m) { return m.GetModuleManager().ActivatePulse(); }},
    {EngineKind::Jitter, 7, [](CTestFunctionManager& m) { return m.GetModuleManager().ActivateJitter(); }},
    {EngineKind::Level, 8, [](CTestFunctionManager& m) { return m.GetModuleManager().ActivateLevel(); }},
    {EngineKind::PCMSpeaker, 15,
     [](CTestFunctionManager& m) { return m.GetModuleManager().ActivatePCMSpeaker(); }},
    {EngineKind::Datacom, 9, [](CTestFunctionManager& m) { return m.ActivateDatacom(); }},
    {EngineKind::G703, 10, [](CTestFunctionManager& m) { return m.ActivateG703(); }},
    {EngineKind::DataConverter, 12, [](CTestFunctionManager& m) { return m.ActivateDataConverter(); }},
    {EngineKind::DropInsert, 13, [](CTestFunctionManager& m) { return m.ActivateDropInsert(); }},
    {EngineKind::DDNPing, 14, [](CTestFunctionManager& m) { return m.ActivateDDNPing(); }},
}};

void registerEngines(ModuleRegistry& modules)
{
    modules.RegisterSelectModuleManager([] { CTestFunctionManager::GetInstance().SelectModuleManager(); });
    modules.RegisterDeactivateAll([] { CTestFunctionManager::GetInstance().DeactivateAll(); });
    // The launcher's second-line rule reaches the monitoring engine.
    modules.RegisterSetSecondLine([](ActiveEngine* engine, int flag) {
        // Only the monitoring engine takes the rule. For any other engine, or null, the cast
        // yields null and the flag is dropped. Any nonzero flag becomes 1.
        if (auto* monitoring = dynamic_cast<CHizThroughFunction*>(engine))
            monitoring->SetDualStatus(flag != 0 ? 1 : 0);
    });
    CTestFunctionManager& manager = CTestFunctionManager::GetInstance();
    for (const EngineRow& row : kEngines) {
        // Presence is checked once, here; the launcher then calls the activation on the singleton
        // each time it runs.
        if (!manager.GetFunction(row.functionType))
            continue;
        // The closure copies the function pointer, not a reference to the row, so it stays valid
        // after the loop.
        modules.RegisterEngine(row.kind, [activate = row.activate]() -> ActiveEngine* {
            return activate(CTestFunctionManager::GetInstance());
        });
    }
}

void registerPages(ModuleRegistry& modules)
{
    // The screens' pages, one registration per page kind.
    RegisterE1TestPages(modules);
    RegisterHizThroughResultPages(modules);
    RegisterTerminalResultPage(modules);
    RegisterDatacomResultPage(modules);
    RegisterSystemPages(modules);
    RegisterPulsePages(modules);
    RegisterPCMResultPage(modules);
    RegisterDropInsertResultPages(modules);
    RegisterLevelPages(modules);
    RegisterNetworkPages(modules);
    RegisterJitterPages(modules);
    RegisterDatacomSetupPage(modules);
    RegisterPCMSetupPage(modules);
    RegisterG703Pages(modules);
    RegisterDelayPages(modules);
    RegisterDropInsertSetupPage(modules);
    RegisterTransPages(modules);
}

} // namespace

void StartTestSystem(ModuleRegistry& modules)
{
    // Builds the singleton before anything is registered.
    CTestFunctionManager::GetInstance();
    registerEngines(modules);
    registerPages(modules);
}
