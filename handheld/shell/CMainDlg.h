#pragma once
// CMainDlg (template 102): the program's one long-lived window. Its upper part
// is the page area, where one page at a time is shown from a page stack whose
// bottom entry is the main-menu page; below it are Back, Home and Help, the
// clock, the battery icon, three line-status icons of the active test and a
// running indicator. It takes the front-panel keys and hands 7/8/16/24/32 to
// the current page (WM_PAGE_KEY), keeps clock and battery current, saves a
// running test when the battery runs low and sounds the beeper while the
// active test shows an alarm.
#include "hh_dialog.h"

#include <QBasicTimer>

#include <array>
#include <vector>

class ActiveEngine;
class CMenuPageDlg;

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

    // --- Page stack ---
    // Hides the page on top and shows page on top of it.
    void PushPage(HhDialog* page);
    // Removes and destroys the current page and shows the one below it; the
    // main-menu page (index 0) is never removed.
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
    // The launchers behind the codes; a code without one does nothing.
    virtual void OnMenuSelect(int code);
    virtual void OnSubMenuSelect(int code);
    virtual void OnSystemMenuSelect(int code);
    virtual void OnNetMenuSelect(int code);
    // Back (button, key 23): one page back; on the main-menu page the screen
    // goes to the device launcher. Home (button, key 15): back to the
    // main-menu page. Help (button).
    virtual void OnBack();
    virtual void OnHome();
    virtual void OnHelp();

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
