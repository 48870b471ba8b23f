#pragma once
// CMainDlg (template 102): the program's one long-lived window. Its upper part
// is the page area, where one page at a time is shown from a page stack whose
// bottom entry is the main-menu page; below it are Back, Home and Help, the
// clock, the battery icon, three line-status icons of the active test and a
// running indicator. It takes the front-panel keys and hands 7/8/16/24/32 to
// the current page (WM_PAGE_KEY), keeps clock and battery current, saves a
// running test when the battery runs low and sounds the beeper while the
// active test shows an alarm. The menu codes reach the launchers of the
// modules (menu_dispatch.cpp), which activate engines and create pages
// through the module registry; Back and Home first run the leave checks.
#include "hh_dialog.h"

#include <QBasicTimer>

#include <array>
#include <vector>

class ActiveEngine;
class CMenuPageDlg;
class ModuleRegistry;
enum class PageKind : int;
struct PageArgs;

class CMainDlg : public HhDialog {
  public:
    // Sets g_deviceVariant to 1 until the dialog initialises.
    explicit CMainDlg(QWidget* parent = nullptr);
    ~CMainDlg() override;

    static constexpr int kTemplate = 102;
    enum ControlId : int {
        kTitleId = 1457,
        kPageAreaId = 1026,
        kBackId = 1002,
        kHomeId = 1003,
        kHelpId = 1004,
        kClockId = 1015,
        kBatteryId = 1138,
        kAlarmIconId = 1139,
        kClockLossIconId = 1459,
        kRxStateIconId = 1142,
        kRunningIconId = 1147,
    };
    // Set-up and result index of no module.
    static constexpr int kNoModule = 20;
    // The menus that may lie under the current page.
    enum MenuFlag : int {
        kE1MenuFlag,
        kConverterMenuFlag,
        kDelayMenuFlag,
        kPCMMenuFlag,
        kNetMenuFlag,
        kSystemMenuFlag,
        kMenuFlagCount
    };

    // --- Page stack ---
    // Hides the page on top and shows page on top of it.
    void PushPage(HhDialog* page);
    // Removes the current page and shows the one below it; the main-menu page
    // (index 0) is never removed. The page is destroyed once the event loop
    // runs again, so a page may go back from its own handlers.
    void PopPage();
    // The launchers' common steps: page becomes a child in the page area,
    // shown and pushed.
    void ShowPage(HhDialog* page);
    HhDialog* CurrentPage() const { return current_; }
    // -1 empty, 0 only the main-menu page.
    int TopIndex() const { return top_; }
    CMenuPageDlg* MainMenuPage() const { return mainMenu_; }
    // The page area in the dialog's coordinates.
    QRect PageArea() const;

    void SetTitle(const QString& text);
    QString Title() const;
    // Shows the local time as "HH:MM" on the clock button.
    void UpdateClock();

    // --- Menu choices (WM_USER+1 to +4, lParam the code) ---
    // The launchers behind the codes; a code without one, or whose module the
    // program is built without, does nothing.
    virtual void OnMenuSelect(int code);
    virtual void OnSubMenuSelect(int code);
    virtual void OnSystemMenuSelect(int code);
    virtual void OnNetMenuSelect(int code);
    // Back (button, key 23, GoBack): after the leave check, one page back,
    // restoring title and help of a menu it uncovers; on the main-menu page
    // the screen goes to the device launcher. Home (button, key 15): after the
    // leave check, back to the main-menu page. Help (button): the help of the
    // module on screen.
    virtual void OnBack();
    virtual void OnHome();
    virtual void OnHelp();

    // --- Launchers: true when the page was shown (its module is built) ---
    bool ShowE1Menu();
    bool ShowDatacomSetup();
    bool ShowNetMenu();
    bool ShowTransSetup();
    bool ShowDropInsertSetup();
    bool ShowG703Setup();
    bool ShowRecords();
    bool ShowSystemMenu();
    bool ShowDDNPingSetup();
    bool ShowConverterMenu();
    bool ShowTerminalSetup();
    // mode: 1 monitoring, 0 through.
    bool ShowHizThroughSetup(int mode);
    bool ShowDelayMenu();
    bool ShowPCMMenu();
    bool ShowPulseSetup();
    bool ShowJitterSetup();
    bool ShowLevelSetup();
    // kind: 1 loop delay, 0 APS.
    bool ShowDelaySetup(int kind);
    bool ShowPCMSetup();
    bool ShowListenSpeakSetup();
    bool ShowSystemCommu();
    bool ShowSystemOther();
    bool ShowSystemInfo();
    bool ShowTraceSetup();
    bool ShowPingSetup();

    // --- Result launchers: the set-up pages when a test starts (live 1), the
    // record browser for a stored record (live 0). The arguments go to the
    // page unchanged. ---
    bool ShowDatacomResult(ActiveEngine* engine, int display1, int display2, int live);
    bool ShowTerminalResult(ActiveEngine* engine, int displayVariant, int live);
    bool ShowHizThroughResult(ActiveEngine* engine, int mode, int display, int live);
    bool ShowDelayResult(ActiveEngine* engine, int kind);
    bool ShowPCMResult(ActiveEngine* engine, int live);
    bool ShowListenSpeakResult(ActiveEngine* engine);
    bool ShowPulseResult(ActiveEngine* engine, int live);
    bool ShowJitterResult(ActiveEngine* engine, int live);
    bool ShowLevelResult(ActiveEngine* engine, int live);
    bool ShowG703Result(ActiveEngine* engine, int live);
    // mode 0 insert only, 1 and 2 drop (and insert); another mode records the
    // result index and shows no page.
    bool ShowDropInsertResult(ActiveEngine* engine, int mode, int live);
    bool ShowTransResultToE1(ActiveEngine* engine, int displayVariant, int live);
    bool ShowTransResultToData(ActiveEngine* engine, int live);
    bool ShowTransResultToG703(ActiveEngine* engine, int live);
    bool ShowTraceResult(const QString& target, int value);
    bool ShowPingResult(const QString& target, int value1, int value2);
    bool ShowDDNPingResult(ActiveEngine* engine, int live);

    // --- Leave checks and the result save prompt (leave_checks.h) ---
    // Run by Back and Home while no result page is recorded; the set-up index
    // is none afterwards.
    void CheckLeaveSetup();
    // fromBack: 1 Back, 0 Home. 1 cancels the navigation.
    int CheckLeaveResult(int fromBack);
    // Asks a record name and saves the active engine's result.
    void PromptSaveResult();

    // The registry the launchers use; the program's by default.
    void SetModuleRegistry(ModuleRegistry* modules);
    ModuleRegistry& Modules() const;
    bool MenuFlagSet(MenuFlag flag) const { return menuFlags_[flag]; }

    // --- The module on screen ---
    int SetupIndex() const { return setupIndex_; }
    void SetSetupIndex(int index) { setupIndex_ = index; }
    int ResultIndex() const { return resultIndex_; }
    void SetResultIndex(int index) { resultIndex_ = index; }
    int HelpIndex() const { return helpIndex_; }
    void SetHelpIndex(int index) { helpIndex_ = index; }
    ActiveEngine* GetActiveEngine() const { return engine_; }
    void SetActiveEngine(ActiveEngine* engine) { engine_ = engine; }

    // --- Timers: 1 clock and battery (1000 ms), 2 line-status icons (1000 ms),
    // 3 running icon (600 ms), 4 beeper (600 ms) ---
    void OnTimer(int id);
    // The timers run from initialisation until the program ends; tests stop
    // them to drive OnTimer themselves.
    void StopTimers();
    int ShownBatteryLevel() const { return shownLevel_; }
    int LowBatteryTicks() const { return lowBatteryTicks_; }
    bool BeeperOn() const { return beeperOn_; }

    // Power-off: a running test is stopped, and the result of a module that the
    // low-battery path saves is kept as "~lowbat".
    void StopAndSaveForPowerOff();

  protected:
    bool OnInitDialog() override;
    bool OnWindowMessage(qv::MessageEvent& m) override;
    void OnCommand(int id) override;
    // The main dialog has no way to end but power-off.
    void OnOK() override {}
    void OnCancel() override {}
    void timerEvent(QTimerEvent* e) override;
    // Closing the window is pressing the power key.
    void closeEvent(QCloseEvent* e) override;

  private:
    bool IsForeground() const;
    void DispatchKey(int code);
    void CreateMainMenuPage();
    void OnClockBatteryTimer();
    void LowBatteryWarning();
    void OnLineStatusTimer();
    void OnRunningTimer();
    void OnBeeperTimer();
    void SetBeeper(bool on);
    void SetIcon(int id, int picture);
    void ResetToMainMenu();
    void DeactivateEngines();
    // Title and help index of the menu that Back uncovered.
    void RestoreUncoveredMenu();
    void DisposePage(HhDialog* page);

    // What a set-up or menu launcher does (menu_dispatch.cpp).
    struct PageLaunch;
    bool LaunchPage(const PageLaunch& launch);
    bool LaunchResult(PageKind kind, int resultIndex, const PageArgs& args);

    // Shown battery level and the low-battery tick counter.
    int shownLevel_ = 5;
    int lowBatteryTicks_ = 0;
    // Remembered line states of the status icons.
    bool latchedAlarm_ = false;
    bool clockLoss_ = false;
    std::uint8_t rxState_ = 0;
    bool iconsBlank_ = true;
    int runningPicture_ = 0;
    bool beeperOn_ = false;

    HhDialog* current_ = nullptr;
    CMenuPageDlg* mainMenu_ = nullptr;
    std::vector<HhDialog*> stack_;
    int top_ = -1;

    int helpIndex_ = 0;
    int setupIndex_ = kNoModule;
    int resultIndex_ = kNoModule;
    ActiveEngine* engine_ = nullptr;
    std::array<bool, kMenuFlagCount> menuFlags_{};
    // Stack index of the last result page shown; Back below it leaves the
    // result, so that the set-up page's own leave check runs next.
    int resultDepth_ = -1;
    ModuleRegistry* modules_ = nullptr;

    std::array<QBasicTimer, 4> timers_;
};

// Picture ids of the status row.
namespace main_pictures {
// Battery by level: 0 external power, 1-4, 5 full.
int BatteryPicture(int level);
constexpr int kBlank = 288;
constexpr int kLatchedAlarm = 239;
constexpr int kClockLoss = 241;
constexpr int kRxState1 = 242;
constexpr int kRxState2 = 243;
constexpr int kRunning1 = 281;
constexpr int kRunning2 = 282;
constexpr int kClockIcon = 163;
} // namespace main_pictures
