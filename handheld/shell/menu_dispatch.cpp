// The main dialog's menu dispatch and page launchers: a menu code selects a
// launcher; the launcher activates the module's engine and creates its page
// through the module registry, pushes the page and sets title, indexes and
// menu flags. A module the program is built without changes nothing.
#include "CMainDlg.h"

#include "CMainListDlg.h"
#include "globals.h"
#include "module_registry.h"
#include "string_table.h"

#include <QApplication>

#include <optional>
#include <span>

namespace {

// Titles (string ids).
constexpr int kStrTerminal = 274;
constexpr int kStrMonitoring = 275;
constexpr int kStrThrough = 276;
constexpr int kStrDelayMenu = 277;
constexpr int kStrLoopDelay = 278;
constexpr int kStrAps = 279;
constexpr int kStrPCM = 280;
constexpr int kStrPulse = 281;
constexpr int kStrJitter = 282;
constexpr int kStrLevel = 283;
constexpr int kStrG703 = 284;
constexpr int kStrTransV1 = 285;
constexpr int kStrDropInsertV1 = 286;
constexpr int kStrNetMenuV1 = 287;
constexpr int kStrTrace = 288;
constexpr int kStrPing = 289;
constexpr int kStrDDNPingV1 = 290;
constexpr int kStrRecords = 291;
constexpr int kStrSystemMenu = 292;
constexpr int kStrSystemCommu = 315;
constexpr int kStrSystemOther = 316;
constexpr int kStrSystemInfo = 317;
constexpr int kStrDatacom = 485;
constexpr int kStrPCMMenu = 576;
constexpr int kStrListenSpeak = 577;
constexpr int kStrConverter = 591;
constexpr int kStrTrans = 592;
constexpr int kStrDropInsert = 593;
constexpr int kStrDDNPing = 594;
constexpr int kStrNetMenu = 595;

constexpr int kUnchanged = -1;

// Device variant 1 names some modules differently.
int ByVariant(int standardId, int variant1Id)
{
    // Any variant other than 1 (0, 2, ...) gets the standard id. For example,
    // ByVariant(kStrNetMenu, kStrNetMenuV1) yields 595, or 287 when g_deviceVariant is 1.
    return g_deviceVariant == 1 ? variant1Id : standardId;
}

// The framework's wait cursor around the slower launchers.
class WaitCursor {
  public:
    // The constructor sets the cursor and the destructor restores it, so the cursor comes back on
    // every return path of Dispatch. Copying is deleted so that each restore matches exactly one
    // set.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// One menu code and its launcher. wait selects the wait cursor for the launch. The two indexes are
// written only after the launcher returns true, so they override whatever the launcher itself set.
struct MenuRow {
    int code;
    bool (*launch)(CMainDlg&);
    bool wait;
    int setupIndex; // after the launcher; kUnchanged keeps it
    // LaunchPage never touches the help index, so for the menu launchers this field is where it is
    // set. kUnchanged (the system-menu rows) keeps the current help index.
    int helpIndex;
};

// WM_USER+1: the main-menu pages.
constexpr MenuRow kMainMenuRows[] = {
    {1, [](CMainDlg& d) { return d.ShowE1Menu(); }, false, kUnchanged, 20},
    {2, [](CMainDlg& d) { return d.ShowDatacomSetup(); }, true, 9, 9},
    {3, [](CMainDlg& d) { return d.ShowNetMenu(); }, false, kUnchanged, 23},
    {4, [](CMainDlg& d) { return d.ShowTransSetup(); }, true, 12, 11},
    {5, [](CMainDlg& d) { return d.ShowDropInsertSetup(); }, true, 13, 12},
    {6, [](CMainDlg& d) { return d.ShowG703Setup(); }, true, 10, 10},
    {7, [](CMainDlg& d) { return d.ShowRecords(); }, false, kUnchanged, 17},
    {8, [](CMainDlg& d) { return d.ShowSystemMenu(); }, false, kUnchanged, 16},
    {26, [](CMainDlg& d) { return d.ShowDDNPingSetup(); }, true, 14, 15},
    {29, [](CMainDlg& d) { return d.ShowConverterMenu(); }, false, kUnchanged, 22},
};

// WM_USER+2: the E1, delay and VF-channel menus.
constexpr MenuRow kSubMenuRows[] = {
    {9, [](CMainDlg& d) { return d.ShowTerminalSetup(); }, true, 0, 1},
    {10, [](CMainDlg& d) { return d.ShowHizThroughSetup(1); }, true, 1, 2},
    {11, [](CMainDlg& d) { return d.ShowHizThroughSetup(0); }, true, 2, 2},
    {12, [](CMainDlg& d) { return d.ShowDelayMenu(); }, false, kUnchanged, 21},
    {13, [](CMainDlg& d) { return d.ShowPCMMenu(); }, false, kUnchanged, 5},
    {14, [](CMainDlg& d) { return d.ShowPulseSetup(); }, true, 6, 6},
    {15, [](CMainDlg& d) { return d.ShowJitterSetup(); }, true, 7, 7},
    {16, [](CMainDlg& d) { return d.ShowLevelSetup(); }, true, 8, 8},
    {17, [](CMainDlg& d) { return d.ShowDelaySetup(1); }, true, 3, 3},
    {18, [](CMainDlg& d) { return d.ShowDelaySetup(0); }, true, 4, 4},
    {27, [](CMainDlg& d) { return d.ShowPCMSetup(); }, true, 5, 18},
    {28, [](CMainDlg& d) { return d.ShowListenSpeakSetup(); }, true, 15, 19},
};

// WM_USER+3: the system menu.
constexpr MenuRow kSystemMenuRows[] = {
    {19, [](CMainDlg& d) { return d.ShowSystemCommu(); }, false, kUnchanged, kUnchanged},
    {20, [](CMainDlg& d) { return d.ShowSystemOther(); }, false, kUnchanged, kUnchanged},
    {21, [](CMainDlg& d) { return d.ShowSystemInfo(); }, false, kUnchanged, kUnchanged},
};

// WM_USER+4: the IP-test menu.
constexpr MenuRow kNetMenuRows[] = {
    {24, [](CMainDlg& d) { return d.ShowTraceSetup(); }, false, kUnchanged, 13},
    {25, [](CMainDlg& d) { return d.ShowPingSetup(); }, false, kUnchanged, 14},
    {26, [](CMainDlg& d) { return d.ShowDDNPingSetup(); }, true, 14, 15},
};

// Linear search for the first row carrying the code; a code missing from the table does nothing.
// For example, code 2 in kMainMenuRows turns on the wait cursor, runs ShowDatacomSetup, then calls
// SetSetupIndex(9) and SetHelpIndex(9), and the cursor is restored on return.
void Dispatch(CMainDlg& dlg, std::span<const MenuRow> rows, int code)
{
    for (const MenuRow& row : rows) {
        if (row.code != code)
            continue;
        // The optional holds a cursor only for rows with wait set. It lives until the function
        // returns, so it covers both the launcher and the index updates.
        std::optional<WaitCursor> wait;
        if (row.wait)
            wait.emplace();
        // A launcher returns false when its module is not built or no page was created; then
        // neither index is changed.
        if (!row.launch(dlg))
            return;
        if (row.setupIndex != kUnchanged)
            dlg.SetSetupIndex(row.setupIndex);
        if (row.helpIndex != kUnchanged)
            dlg.SetHelpIndex(row.helpIndex);
        return;
    }
}

} // namespace

// What a set-up or menu launcher does, in this order: set-up index, engine,
// page, title, menu flag.
struct CMainDlg::PageLaunch {
    // Must have a registered factory, or LaunchPage returns false before anything changes.
    PageKind page;
    // When set, it must be registered as well. The activated engine becomes engine_ and is handed
    // to the page.
    std::optional<EngineKind> engine = std::nullopt;
    std::vector<int> values = {}; // the page's arguments after the engine
    int titleId = 0;              // 0: the title stays
    // Written to setupIndex_ before any engine is activated.
    int setupIndex = kUnchanged;
    // An index into menuFlags_, set true only once the page is shown. RestoreUncoveredMenu reads
    // these flags to know which menu is uncovered.
    int menuFlag = kUnchanged;
    // The E1 module manager is selected (and the active engine deactivated).
    bool selectModuleManager = false;
    // The monitoring engine's second line is set to this (kUnchanged: not).
    int secondLine = kUnchanged;
};

// Each of the four handlers searches only its own table, so a code from another menu is ignored.
// Code 26 appears in both the main and the net tables and launches the same set-up page from
// either one.
void CMainDlg::OnMenuSelect(int code)
{
    Dispatch(*this, kMainMenuRows, code);
}

void CMainDlg::OnSubMenuSelect(int code)
{
    Dispatch(*this, kSubMenuRows, code);
}

void CMainDlg::OnSystemMenuSelect(int code)
{
    Dispatch(*this, kSystemMenuRows, code);
}

void CMainDlg::OnNetMenuSelect(int code)
{
    Dispatch(*this, kNetMenuRows, code);
}

// Checks that both the page and the engine are registered first, so a module the program lacks
// returns false with no state changed. After that, the order is setup index, module-manager
// selection, engine activation and second line, page creation, title, menu flag. A factory that
// returns nullptr makes this return false after the index and engine have already changed, with no
// title or flag set.
bool CMainDlg::LaunchPage(const PageLaunch& launch)
{
    ModuleRegistry& modules = Modules();
    if (!modules.HasPage(launch.page) || (launch.engine && !modules.HasEngine(*launch.engine)))
        return false;
    if (launch.setupIndex != kUnchanged)
        setupIndex_ = launch.setupIndex;
    if (launch.selectModuleManager) {
        modules.SelectModuleManager();
        // The selection deactivates the active engine, so the stale pointer is dropped here.
        engine_ = nullptr;
    }
    if (launch.engine) {
        engine_ = modules.Activate(*launch.engine);
        // The second line is applied only together with an engine activation; a value of 0 is
        // still passed on, and only kUnchanged skips the call.
        if (launch.secondLine != kUnchanged)
            modules.SetSecondLine(engine_, launch.secondLine);
    }
    // The page gets engine_ only when this launch names an engine. Otherwise it gets nullptr, even
    // if engine_ still holds an earlier activation.
    HhDialog* page = modules.CreatePage(launch.page, {launch.engine ? engine_ : nullptr, launch.values, {}});
    if (!page)
        return false;
    ShowPage(page);
    // A titleId of 0 leaves the current title.
    if (launch.titleId)
        SetTitle(LoadStringById(launch.titleId));
    if (launch.menuFlag != kUnchanged)
        menuFlags_[static_cast<std::size_t>(launch.menuFlag)] = true;
    return true;
}

// --- Menus ---

bool CMainDlg::ShowE1Menu()
{
    // No titleId is given because the title is the fixed text "E1", set only after a successful
    // launch. The module-manager selection leaves engine_ null.
    if (!LaunchPage({.page = PageKind::CE1ListDlg,
                     .values = {g_deviceVariant},
                     .menuFlag = kE1MenuFlag,
                     .selectModuleManager = true}))
        return false;
    SetTitle(QStringLiteral("E1"));
    return true;
}

// Bypasses the registry, so it always succeeds. It sets the flag and help index itself, matching
// the converter branch of RestoreUncoveredMenu.
bool CMainDlg::ShowConverterMenu()
{
    // The converter sub-menu is the shell's own page.
    ShowPage(new CTransListDlg(this));
    SetTitle(LoadStringById(kStrConverter));
    menuFlags_[kConverterMenuFlag] = true;
    helpIndex_ = 22;
    return true;
}

bool CMainDlg::ShowDelayMenu()
{
    // No engine and no setupIndex, so the current engine and setup index stay as they are.
    return LaunchPage(
        {.page = PageKind::CDelayListDlg, .titleId = kStrDelayMenu, .menuFlag = kDelayMenuFlag});
}

bool CMainDlg::ShowPCMMenu()
{
    return LaunchPage({.page = PageKind::CPCMListDlg, .titleId = kStrPCMMenu, .menuFlag = kPCMMenuFlag});
}

bool CMainDlg::ShowNetMenu()
{
    // The page receives g_deviceVariant as its first argument, and the title follows the device
    // variant.
    return LaunchPage({.page = PageKind::CNetListDlg,
                       .values = {g_deviceVariant},
                       .titleId = ByVariant(kStrNetMenu, kStrNetMenuV1),
                       .setupIndex = kNoModule,
                       .menuFlag = kNetMenuFlag});
}

bool CMainDlg::ShowRecords()
{
    // Sets no menu flag, so RestoreUncoveredMenu has no branch of its own for this page.
    return LaunchPage({.page = PageKind::CRecordBrowserDlg, .titleId = kStrRecords, .setupIndex = kNoModule});
}

bool CMainDlg::ShowSystemMenu()
{
    return LaunchPage({.page = PageKind::CSystemListDlg,
                       .titleId = kStrSystemMenu,
                       .setupIndex = kNoModule,
                       .menuFlag = kSystemMenuFlag});
}

// --- Set-up pages ---

bool CMainDlg::ShowDatacomSetup()
{
    return LaunchPage({.page = PageKind::CSetDataFstDlg,
                       .engine = EngineKind::Datacom,
                       .titleId = kStrDatacom,
                       .setupIndex = 9});
}

bool CMainDlg::ShowTerminalSetup()
{
    return LaunchPage({.page = PageKind::CTerminalSetBaseDlg,
                       .engine = EngineKind::Terminal,
                       .titleId = kStrTerminal,
                       .setupIndex = 0});
}

bool CMainDlg::ShowHizThroughSetup(int mode)
{
    // Mode 0 uses the Through engine, the through title and setup index 2. Any other mode uses
    // HizThrough, the monitoring title and index 1.
    if (mode == 0)
        return LaunchPage({.page = PageKind::CHizThroughSetBaseDlg,
                           .engine = EngineKind::Through,
                           .values = {mode},
                           .titleId = kStrThrough,
                           .setupIndex = 2});
    // Line B is watched too, except on the variant boards and on device variant 2.
    const int secondLine = g_boardVariant == 0 && g_deviceVariant != 2 ? 1 : 0;
    // Tracing mode 1 on board variant 0: device variant 0 gives secondLine 1, and device variant 2
    // gives 0. Either value is sent through SetSecondLine, since neither is kUnchanged.
    return LaunchPage({.page = PageKind::CHizThroughSetBaseDlg,
                       .engine = EngineKind::HizThrough,
                       .values = {mode},
                       .titleId = kStrMonitoring,
                       .setupIndex = 1,
                       .secondLine = secondLine});
}

bool CMainDlg::ShowDelaySetup(int kind)
{
    // A nonzero kind selects the Delay engine, the loop-delay title and index 3; zero selects Aps,
    // the APS title and index 4. This matches codes 17 (kind 1) and 18 (kind 0).
    return LaunchPage({.page = PageKind::CDelaySetBaseDlg,
                       .engine = kind ? EngineKind::Delay : EngineKind::Aps,
                       .values = {kind},
                       .titleId = kind ? kStrLoopDelay : kStrAps,
                       .setupIndex = kind ? 3 : 4});
}

bool CMainDlg::ShowPCMSetup()
{
    return LaunchPage(
        {.page = PageKind::CPCMSetBaseDlg, .engine = EngineKind::PCM, .titleId = kStrPCM, .setupIndex = 5});
}

bool CMainDlg::ShowListenSpeakSetup()
{
    return LaunchPage({.page = PageKind::CListenSpeakSetBaseDlg,
                       .engine = EngineKind::PCMSpeaker,
                       .titleId = kStrListenSpeak,
                       .setupIndex = 15});
}

bool CMainDlg::ShowPulseSetup()
{
    return LaunchPage(
        {.page = PageKind::CPulseSetDlg, .engine = EngineKind::Pulse, .titleId = kStrPulse, .setupIndex = 6});
}

bool CMainDlg::ShowJitterSetup()
{
    return LaunchPage({.page = PageKind::CJitterSetBaseDlg,
                       .engine = EngineKind::Jitter,
                       .titleId = kStrJitter,
                       .setupIndex = 7});
}

bool CMainDlg::ShowLevelSetup()
{
    return LaunchPage(
        {.page = PageKind::CLevelSetDlg, .engine = EngineKind::Level, .titleId = kStrLevel, .setupIndex = 8});
}

bool CMainDlg::ShowG703Setup()
{
    return LaunchPage({.page = PageKind::CG703SetBaseDlg,
                       .engine = EngineKind::G703,
                       .titleId = kStrG703,
                       .setupIndex = 10});
}

bool CMainDlg::ShowDropInsertSetup()
{
    return LaunchPage({.page = PageKind::CDropInsertSetBaseDlg,
                       .engine = EngineKind::DropInsert,
                       .titleId = ByVariant(kStrDropInsert, kStrDropInsertV1),
                       .setupIndex = 13});
}

bool CMainDlg::ShowTransSetup()
{
    return LaunchPage({.page = PageKind::CTransSetBaseDlg,
                       .engine = EngineKind::DataConverter,
                       .titleId = ByVariant(kStrTrans, kStrTransV1),
                       .setupIndex = 12});
}

bool CMainDlg::ShowTraceSetup()
{
    // IP tests take no engine, so the current engine_ stays active, as RestoreUncoveredMenu also
    // expects for the net menu.
    return LaunchPage({.page = PageKind::CTraceSetBaseDlg, .titleId = kStrTrace, .setupIndex = kNoModule});
}

bool CMainDlg::ShowPingSetup()
{
    // Gives no setupIndex, so setupIndex_ keeps its earlier value.
    return LaunchPage({.page = PageKind::CPingSetBaseDlg, .titleId = kStrPing});
}

bool CMainDlg::ShowDDNPingSetup()
{
    return LaunchPage({.page = PageKind::CDDNPingSetBaseDlg,
                       .engine = EngineKind::DDNPing,
                       .titleId = ByVariant(kStrDDNPing, kStrDDNPingV1),
                       .setupIndex = 14});
}

bool CMainDlg::ShowSystemCommu()
{
    return LaunchPage(
        {.page = PageKind::CSystemSetCommuDlg, .titleId = kStrSystemCommu, .setupIndex = kNoModule});
}

bool CMainDlg::ShowSystemOther()
{
    return LaunchPage(
        {.page = PageKind::CSystemSetOtherDlg, .titleId = kStrSystemOther, .setupIndex = kNoModule});
}

bool CMainDlg::ShowSystemInfo()
{
    return LaunchPage(
        {.page = PageKind::CSystemSetInfoDlg, .titleId = kStrSystemInfo, .setupIndex = kNoModule});
}

// --- Result pages ---

bool CMainDlg::LaunchResult(PageKind kind, int resultIndex, const PageArgs& args)
{
    // resultIndex_ is set before the page is created, so a factory that returns nullptr leaves it
    // changed. resultDepth_ records top_ as it stands after ShowPage has pushed the page.
    if (!Modules().HasPage(kind))
        return false;
    resultIndex_ = resultIndex;
    HhDialog* page = Modules().CreatePage(kind, args);
    if (!page)
        return false;
    ShowPage(page);
    resultDepth_ = top_;
    return true;
}

bool CMainDlg::ShowDatacomResult(ActiveEngine* engine, int display1, int display2, int live)
{
    return LaunchResult(PageKind::CDataResultDlg, 9, {engine, {display1, display2, live}, {}});
}

bool CMainDlg::ShowTerminalResult(ActiveEngine* engine, int displayVariant, int live)
{
    return LaunchResult(PageKind::CTerminalResultDlg, 0, {engine, {displayVariant, live}, {}});
}

bool CMainDlg::ShowHizThroughResult(ActiveEngine* engine, int mode, int display, int live)
{
    // The two-line monitoring page only where line B is watched.
    const bool twoLines = mode != 0 && g_boardVariant == 0 && g_deviceVariant != 2;
    // Uses the same condition as the second line in ShowHizThroughSetup. For example, mode 1 on
    // board variant 0 with device variant 2 gives CThroughResultDlg with result index 1; mode 0
    // always gives CThroughResultDlg with index 2.
    return LaunchResult(twoLines ? PageKind::CHizThroughResultDlg : PageKind::CThroughResultDlg,
                        mode == 0 ? 2 : 1, {engine, {mode, display, live}, {}});
}

bool CMainDlg::ShowDelayResult(ActiveEngine* engine, int kind)
{
    // Nonzero kind gives 3 and zero gives 4, the same indexes the delay set-up uses.
    return LaunchResult(PageKind::CDelayResDlg, kind ? 3 : 4, {engine, {kind}, {}});
}

bool CMainDlg::ShowPCMResult(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CPCMResultDlg, 5, {engine, {live}, {}});
}

bool CMainDlg::ShowListenSpeakResult(ActiveEngine* engine)
{
    return LaunchResult(PageKind::CListenSpeakResDlg, 17, {engine, {}, {}});
}

bool CMainDlg::ShowPulseResult(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CPulseResultDlg, 6, {engine, {live}, {}});
}

bool CMainDlg::ShowJitterResult(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CJitterResultDlg, 7, {engine, {live}, {}});
}

bool CMainDlg::ShowLevelResult(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CLevelResDlg, 8, {engine, {live}, {}});
}

bool CMainDlg::ShowG703Result(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CG703ResultDlg, 10, {engine, {live}, {}});
}

// Mode 0 shows the insert page and modes 1 and 2 show the drop-insert page. Any other mode creates
// no page, yet still records result index 13 and the current depth before returning false.
bool CMainDlg::ShowDropInsertResult(ActiveEngine* engine, int mode, int live)
{
    if (mode == 0)
        return LaunchResult(PageKind::CInsertResDlg, 13, {engine, {live}, {}});
    if (mode == 1 || mode == 2)
        return LaunchResult(PageKind::CDropInsertResultDlg, 13, {engine, {live}, {}});
    resultIndex_ = 13;
    resultDepth_ = top_;
    return false;
}

bool CMainDlg::ShowTransResultToE1(ActiveEngine* engine, int displayVariant, int live)
{
    return LaunchResult(PageKind::CTransResultToE1Dlg, 12, {engine, {displayVariant, live}, {}});
}

bool CMainDlg::ShowTransResultToData(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CTransResultToDataDlg, 12, {engine, {live}, {}});
}

bool CMainDlg::ShowTransResultToG703(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CTransResultToG703Dlg, 12, {engine, {live}, {}});
}

bool CMainDlg::ShowTraceResult(const QString& target, int value)
{
    // Trace and ping results take no engine; the target address travels in PageArgs.text and the
    // numbers in values.
    return LaunchResult(PageKind::CTraceResDlg, 14, {nullptr, {value}, target});
}

bool CMainDlg::ShowPingResult(const QString& target, int value1, int value2)
{
    return LaunchResult(PageKind::CPingResDlg, 15, {nullptr, {value1, value2}, target});
}

bool CMainDlg::ShowDDNPingResult(ActiveEngine* engine, int live)
{
    return LaunchResult(PageKind::CDDNPingResultDlg, 16, {engine, {live}, {}});
}

// --- Back ---

void CMainDlg::RestoreUncoveredMenu()
{
    // Chooses by page-stack depth and menu flags, taking the first branch that matches. At depth
    // 1, the E1 flag wins over the converter, net and system flags. Any depth/flag combination
    // with no branch changes nothing.
    const int depth = top_;
    if (depth == 0) {
        // Depth 0 means no page is left above the main menu.
        ResetToMainMenu();
    } else if (depth == 1 && menuFlags_[kE1MenuFlag]) {
        DeactivateEngines();
        SetTitle(QStringLiteral("E1"));
        // Clearing the delay and PCM flags on returning to the E1 menu stops a later depth-2
        // return from picking the menu that was left.
        menuFlags_[kDelayMenuFlag] = menuFlags_[kPCMMenuFlag] = false;
        helpIndex_ = 20;
    } else if (depth == 1 && menuFlags_[kConverterMenuFlag]) {
        DeactivateEngines();
        SetTitle(LoadStringById(kStrConverter));
        helpIndex_ = 22;
    } else if (depth == 2 && menuFlags_[kDelayMenuFlag]) {
        DeactivateEngines();
        helpIndex_ = 21;
        SetTitle(LoadStringById(kStrDelayMenu));
    } else if (depth == 2 && menuFlags_[kPCMMenuFlag]) {
        DeactivateEngines();
        helpIndex_ = 5;
        SetTitle(LoadStringById(kStrPCMMenu));
    } else if (depth == 1 && menuFlags_[kNetMenuFlag]) {
        // The engine of the IP tests stays active.
        SetTitle(LoadStringById(ByVariant(kStrNetMenu, kStrNetMenuV1)));
        helpIndex_ = 23;
    } else if (depth == 1 && menuFlags_[kSystemMenuFlag]) {
        // The system-menu branch deactivates no engine, like the net-menu branch.
        SetTitle(LoadStringById(kStrSystemMenu));
        helpIndex_ = 16;
    }
}
