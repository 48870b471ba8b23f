#pragma once
// The one door from the main dialog's launchers to the test system and to the
// pages of the test modules, which live in libraries built on top of the
// shell. Each module registers what it has: the activation of its engine and
// the factories of its pages. A launcher whose page (or engine) is not
// registered shows nothing and changes nothing, so the program runs with the
// modules that are built.
//
// The program fills its registry once at start-up, before the main dialog
// runs, from one explicit list of the modules it is built with.
#include <QString>

#include <array>
#include <functional>
#include <vector>

class ActiveEngine;
class HhDialog;

// The test engines, by the activation that makes them the active one.
enum class EngineKind : int {
    // Activations of the E1 module manager.
    Terminal,
    HizThrough,
    Through,
    Delay,
    Aps,
    PCM,
    Pulse,
    Jitter,
    Level,
    PCMSpeaker,
    // Activations of the test system.
    Datacom,
    G703,
    DataConverter,
    DropInsert,
    DDNPing,
    Count
};

// The pages the launchers create, by class.
enum class PageKind : int {
    // Menus.
    CE1ListDlg,
    CDelayListDlg,
    CPCMListDlg,
    CNetListDlg,
    CSystemListDlg,
    CRecordBrowserDlg,
    // Set-up and settings pages.
    CSetDataFstDlg,
    CTerminalSetBaseDlg,
    CHizThroughSetBaseDlg,
    CDelaySetBaseDlg,
    CPCMSetBaseDlg,
    CListenSpeakSetBaseDlg,
    CPulseSetDlg,
    CJitterSetBaseDlg,
    CLevelSetDlg,
    CG703SetBaseDlg,
    CDropInsertSetBaseDlg,
    CTransSetBaseDlg,
    CTraceSetBaseDlg,
    CPingSetBaseDlg,
    CDDNPingSetBaseDlg,
    CSystemSetCommuDlg,
    CSystemSetOtherDlg,
    CSystemSetInfoDlg,
    // Result pages.
    CDataResultDlg,
    CTerminalResultDlg,
    CHizThroughResultDlg,
    CThroughResultDlg,
    CDelayResDlg,
    CPCMResultDlg,
    CListenSpeakResDlg,
    CPulseResultDlg,
    CJitterResultDlg,
    CLevelResDlg,
    CG703ResultDlg,
    CInsertResDlg,
    CDropInsertResultDlg,
    CTransResultToE1Dlg,
    CTransResultToDataDlg,
    CTransResultToG703Dlg,
    CTraceResDlg,
    CPingResDlg,
    CDDNPingResultDlg,
    Count
};

// The class name of a page kind ("CE1ListDlg"...), for messages and tests.
const char* PageKindName(PageKind kind);

// What a page's constructor receives: the engine (for the pages that take
// one), then its further arguments in constructor order (device variant,
// mode, display arguments, live flag...), and the target address text of the
// trace-route and ping results.
struct PageArgs {
    ActiveEngine* engine = nullptr;
    std::vector<int> values;
    QString text;
};

class ModuleRegistry {
  public:
    // Makes the engine the active one (the previous one's status monitor
    // stopped, the hardware set up, the current configuration loaded) and
    // returns it.
    using Activation = std::function<ActiveEngine*()>;
    // Builds the page; the main dialog makes it a child in its page area.
    using PageFactory = std::function<HhDialog*(const PageArgs&)>;

    void RegisterEngine(EngineKind kind, Activation activate);
    void RegisterPage(PageKind kind, PageFactory create);
    // The test system's own operations: the E1 module manager's selection
    // (deactivates the active engine), the deactivation of every engine, and
    // the monitoring engine's second line.
    void RegisterSelectModuleManager(std::function<void()> select);
    void RegisterDeactivateAll(std::function<void()> deactivate);
    void RegisterSetSecondLine(std::function<void(ActiveEngine*, int)> setSecondLine);
    // Forgets everything registered.
    void Clear();

    bool HasEngine(EngineKind kind) const;
    bool HasPage(PageKind kind) const;

    // nullptr when the engine is not registered.
    ActiveEngine* Activate(EngineKind kind) const;
    // nullptr when the page is not registered.
    HhDialog* CreatePage(PageKind kind, const PageArgs& args) const;
    // Each does nothing when not registered.
    void SelectModuleManager() const;
    void DeactivateAll() const;
    void SetSecondLine(ActiveEngine* engine, int flag) const;

  private:
    std::array<Activation, static_cast<std::size_t>(EngineKind::Count)> engines_;
    std::array<PageFactory, static_cast<std::size_t>(PageKind::Count)> pages_;
    std::function<void()> selectModuleManager_;
    std::function<void()> deactivateAll_;
    std::function<void(ActiveEngine*, int)> setSecondLine_;
};

// The program's registry, which the main dialog uses unless given another.
ModuleRegistry& ProgramModules();
