/*
 * Two managers own the engines, indexed by FunctionType code. CTestFunctionManager holds the
 * datacom, G.703, data-converter, drop/insert and DDN engines itself. It hands every other code to
 * a CTestModuleManager, which is built from kBuildOrder and shares the same atomic active code.
 * Activating a code stops the old engine's monitor, stores the code, then sets up, configures and
 * monitors the new engine. Both destructors stop every engine's timers before releasing any
 * engine.
 */
#include "CTestFunctionManager.h"

#include "CBoardControl.h"
#include "CPatternChecker.h"
#include "engine_links.h"
#include "hw_instances.h"

namespace {

// The hand-over common to both managers: the old engine's monitor stops (a
// running test goes on), then `prepare`, then the new engine is set up,
// configured and monitored.
template <class Prepare> void switchEngines(CTestFunction* old, CTestFunction* next, const Prepare& prepare)
{
    // A null old engine skips the stop. A null next engine, meaning a code with no engine, ends
    // the hand-over before prepare, so nothing new is set up.
    if (old)
        old->StopMonitor();
    if (!next)
        return;
    prepare();
    next->SetupHardware();
    next->LoadCurrentConfig();
    next->StartMonitor();
}

} // namespace

// --- CTestModuleManager ---

CTestModuleManager::CTestModuleManager(std::atomic<std::uint8_t>* active, const EngineFactory& make)
    : active_(active)
{
    // engines_ is indexed by code. Codes absent from kBuildOrder keep no engine, and a null
    // factory leaves every slot empty.
    for (const std::uint8_t code : kBuildOrder)
        engines_[code] = make ? make(code) : nullptr;
}

CTestModuleManager::~CTestModuleManager()
{
    // All timers stop first, so no tick can reach an engine while any engine is being released.
    // The engines are then released in reverse build order.
    for (const auto& engine : engines_)
        if (engine)
            engine->StopTimers();
    for (auto it = kBuildOrder.rbegin(); it != kBuildOrder.rend(); ++it)
        engines_[*it].reset();
}

CTestFunction* CTestModuleManager::GetFunction(int code) const
{
    // Only codes in kBuildOrder index engines_, so any other code returns null instead of indexing
    // directly.
    for (const std::uint8_t c : kBuildOrder)
        if (c == code)
            return engines_[c].get();
    return nullptr;
}

void CTestModuleManager::SetActiveFunction(std::uint8_t code)
{
    // The old engine is looked up before *active_ is overwritten.
    CTestFunction* old = GetFunction(*active_);
    CTestFunction* next = GetFunction(code);
    *active_ = code;
    // No E1 module starts with the jitter test's modulation left on.
    switchEngines(old, next, [] { CBoardControl::GetInstance().Set807Bit1(0); });
}

CTestFunction* CTestModuleManager::Activate(std::uint8_t code)
{
    SetActiveFunction(code);
    return GetFunction(code);
}

CTestFunction* CTestModuleManager::ActivateTerminal()
{
    return Activate(0);
}
CTestFunction* CTestModuleManager::ActivateHizThrough()
{
    return Activate(1);
}
CTestFunction* CTestModuleManager::ActivateThrough()
{
    return Activate(2);
}
CTestFunction* CTestModuleManager::ActivateDelay()
{
    return Activate(3);
}
CTestFunction* CTestModuleManager::ActivateAps()
{
    return Activate(4);
}
CTestFunction* CTestModuleManager::ActivateLevel()
{
    return Activate(8);
}
CTestFunction* CTestModuleManager::ActivatePulse()
{
    return Activate(6);
}
CTestFunction* CTestModuleManager::ActivatePCM()
{
    return Activate(5);
}
CTestFunction* CTestModuleManager::ActivatePCMSpeaker()
{
    return Activate(15);
}
CTestFunction* CTestModuleManager::ActivateJitter()
{
    return Activate(7);
}

// --- CTestFunctionManager ---

CTestFunctionManager& CTestFunctionManager::GetInstance()
{
    return HwInstance<CTestFunctionManager>::get(
        [] { return std::make_unique<CTestFunctionManager>(MakeProgramEngine); });
}

CTestFunctionManager::CTestFunctionManager(const EngineFactory& make)
{
    InstallEngineLinks();
    const auto build = [&](std::uint8_t code) { return make ? make(code) : nullptr; };
    // Construction order is datacom, module manager, G.703, data converter, drop/insert, DDN. The
    // destructor releases them in the reverse order.
    datacom_ = build(9);
    moduleManager_ = std::make_unique<CTestModuleManager>(&active_, make);
    g703_ = build(10);
    dataConverter_ = build(12);
    dropInsert_ = build(13);
    ddnPing_ = build(14);
    // The active code is set last. The module manager holds its address and reads the same value.
    active_ = CTestFunction::kNoFunction;
}

CTestFunctionManager::~CTestFunctionManager()
{
    // A timer tick calls the engine's own overrides: stop every engine's
    // timers before the first one is taken apart.
    for (auto* engine : {ddnPing_.get(), dropInsert_.get(), dataConverter_.get(), g703_.get(), datacom_.get()})
        if (engine)
            engine->StopTimers();
    ddnPing_.reset();
    dropInsert_.reset();
    dataConverter_.reset();
    g703_.reset();
    moduleManager_.reset();
    datacom_.reset();
}

CTestFunction* CTestFunctionManager::GetFunction(int code) const
{
    // Only codes 9, 10, 12, 13 and 14 are held here. Every other code, kNoFunction included, is
    // answered by the module manager, and by null when it has no manager.
    switch (code) {
    case 9:
        return datacom_.get();
    case 10:
        return g703_.get();
    case 12:
        return dataConverter_.get();
    case 13:
        return dropInsert_.get();
    case 14:
        return ddnPing_.get();
    default:
        return moduleManager_ ? moduleManager_->GetFunction(code) : nullptr;
    }
}

void CTestFunctionManager::SetActiveFunction(std::uint8_t code)
{
    CTestFunction* old = GetFunction(active_);
    CTestFunction* next = GetFunction(code);
    active_ = code;
    // Unlike the module manager's hand-over, this one leaves the board's 0x807 bit 1 as it is.
    switchEngines(old, next, [] {});
}

CTestFunction* CTestFunctionManager::Activate(std::uint8_t code)
{
    SetActiveFunction(code);
    return GetFunction(code);
}

CTestFunction* CTestFunctionManager::ActivateDatacom()
{
    return Activate(9);
}
CTestFunction* CTestFunctionManager::ActivateG703()
{
    return Activate(10);
}
CTestFunction* CTestFunctionManager::ActivateDataConverter()
{
    return Activate(12);
}
CTestFunction* CTestFunctionManager::ActivateDropInsert()
{
    return Activate(13);
}

CTestFunction* CTestFunctionManager::ActivateDDNPing()
{
    // The DDN link takes the datacom receiver the checker drains.
    CPatternChecker::GetInstance().Stop();
    return Activate(14);
}

CTestModuleManager& CTestFunctionManager::SelectModuleManager()
{
    // Switching to kNoFunction stops the active engine's monitor and sets up nothing. The shared
    // active code tells the module manager that none is active.
    SetActiveFunction(CTestFunction::kNoFunction);
    return *moduleManager_;
}

void CTestFunctionManager::DeactivateAll()
{
    // switchEngines only stops the monitor, so a test that is running keeps its test timer.
    SetActiveFunction(CTestFunction::kNoFunction);
}
