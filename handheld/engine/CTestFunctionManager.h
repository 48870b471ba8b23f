#pragma once
// The test system: CTestFunctionManager owns every test engine for the life of
// the program and makes one of them (or none) the active one, whose status
// monitor runs and whose hardware set-up is loaded. The E1 engines are held by
// its CTestModuleManager; the datacom-side engines by the manager itself. Both
// share one active FunctionType (20: none).
//
// The engines come from a factory by FunctionType (MakeProgramEngine for the
// program, a test's own for its tests); an engine the factory does not make
// is none: GetFunction gives nullptr and activating it only deactivates the
// old one. Activation runs on the UI thread.
#include "CTestFunction.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

using EngineFactory = std::function<std::unique_ptr<CTestFunction>(std::uint8_t functionType)>;

class CTestModuleManager {
  public:
    // The E1 engines in the order they are built (and destroyed in reverse):
    // terminal, monitoring, through, delay, APS, level, pulse, PCM, PCM
    // speaker, jitter.
    static constexpr std::array<std::uint8_t, 10> kBuildOrder{0, 1, 2, 3, 4, 8, 6, 5, 15, 7};

    CTestModuleManager(std::atomic<std::uint8_t>* active, const EngineFactory& make);
    ~CTestModuleManager();
    CTestModuleManager(const CTestModuleManager&) = delete;
    CTestModuleManager& operator=(const CTestModuleManager&) = delete;

    // SetActiveFunction with the engine's code, then the engine.
    CTestFunction* ActivateTerminal();
    CTestFunction* ActivateHizThrough();
    CTestFunction* ActivateThrough();
    CTestFunction* ActivateDelay();
    CTestFunction* ActivateAps();
    CTestFunction* ActivateLevel();
    CTestFunction* ActivatePulse();
    CTestFunction* ActivatePCM();
    CTestFunction* ActivatePCMSpeaker();
    CTestFunction* ActivateJitter();

    // The old engine's monitor stopped; the jitter output (0x807 bit 1)
    // switched off; the new engine set up, configured and monitored.
    void SetActiveFunction(std::uint8_t code);
    // 0-8 and 15: the E1 engine; nullptr for any other code.
    CTestFunction* GetFunction(int code) const;

    // Without switching (the record browser).
    CTestFunction* GetTerminalFunction() const { return GetFunction(0); }
    CTestFunction* GetHizThroughFunction() const { return GetFunction(1); }
    CTestFunction* GetThroughFunction() const { return GetFunction(2); }
    CTestFunction* GetLevelFunction() const { return GetFunction(8); }
    CTestFunction* GetPulseFunction() const { return GetFunction(6); }
    CTestFunction* GetJitterFunction() const { return GetFunction(7); }

  private:
    CTestFunction* Activate(std::uint8_t code);

    std::atomic<std::uint8_t>* active_;
    // By FunctionType; the slots of other codes stay empty.
    std::array<std::unique_ptr<CTestFunction>, 16> engines_;
};

class CTestFunctionManager {
  public:
    // The program's instance, built on first use with MakeProgramEngine (the
    // start-up asks for it before the main dialog runs).
    static CTestFunctionManager& GetInstance();

    // Builds datacom, the E1 module manager, G.703, data converter, drop and
    // insert and DDN ping, in this order; none active.
    explicit CTestFunctionManager(const EngineFactory& make);
    // In exactly the reverse order.
    virtual ~CTestFunctionManager();
    CTestFunctionManager(const CTestFunctionManager&) = delete;
    CTestFunctionManager& operator=(const CTestFunctionManager&) = delete;

    CTestFunction* ActivateDatacom();
    CTestFunction* ActivateG703();
    CTestFunction* ActivateDataConverter();
    CTestFunction* ActivateDropInsert();
    // Stops the character pattern checker first.
    CTestFunction* ActivateDDNPing();
    // Deactivates the active engine; the E1 launchers then activate theirs
    // through the module manager.
    CTestModuleManager& SelectModuleManager();
    void DeactivateAll();

    // The old engine's monitor stopped; the new one set up, configured and
    // monitored. A running test of the old engine goes on.
    void SetActiveFunction(std::uint8_t code);
    // 9, 10, 12, 13, 14: the member engines; other codes through the module
    // manager; nullptr for none (11, 20 ...).
    CTestFunction* GetFunction(int code) const;
    std::uint8_t GetActiveFunctionType() const { return active_; }

    CTestFunction* GetDatacomFunction() const { return GetFunction(9); }
    CTestModuleManager& GetModuleManager() { return *moduleManager_; }
    CTestFunction* GetG703Function() const { return GetFunction(10); }
    CTestFunction* GetDataConverterFunction() const { return GetFunction(12); }

  private:
    CTestFunction* Activate(std::uint8_t code);

    std::atomic<std::uint8_t> active_{CTestFunction::kNoFunction};
    std::unique_ptr<CTestFunction> datacom_;
    std::unique_ptr<CTestModuleManager> moduleManager_;
    std::unique_ptr<CTestFunction> g703_;
    std::unique_ptr<CTestFunction> dataConverter_;
    std::unique_ptr<CTestFunction> dropInsert_;
    std::unique_ptr<CTestFunction> ddnPing_;
};

// The program's engines by FunctionType: each engine's module adds its row
// (engine_table.cpp); nullptr for an engine not built.
std::unique_ptr<CTestFunction> MakeProgramEngine(std::uint8_t functionType);
