#pragma once
// The result window of the termination test (template 184): eight result
// pages of which one is shown at a time, paged by the arrows of the title row
// or the Left and Right keys; the elapsed time; and the bottom row (settings,
// one error, save, stop/start). Live, the run control starts the test by the
// start type and refreshes every page once a second; for a stored record the
// pages are filled once and the bottom row opens the settings and the time
// information of the record.
#include "paged_result_dlg.h"
#include "terminal_result_model.h"

#include <array>
#include <memory>

class CColorLabel;
class CDataResEventDlg;
class CDataResG821Dlg;
class CTerminalFunction;
class CTerminalResBaseDlg;
class CTerminalResG826Dlg;
class CTerminalResM2100Dlg;
class CTerminalResSignalDlg;
class CTerminalResSlotDlg;
class CTerminalResWarnSecDlg;
class ModuleRegistry;

class CTerminalResultDlg : public PagedResultDlg, private TerminalPageRefresh {
  public:
    static constexpr int kTemplateId = 184;
    enum : int { kSingleErrorId = 1048 };

    // engine: the active termination engine, kept alive by the caller;
    // frameType: 0 unframed to 4 PCM31; live: 1 a running test, 0 a record.
    CTerminalResultDlg(CTerminalFunction* engine, int frameType, int live, QWidget* parent = nullptr);
    // Kills the run's timers; the engine is neither stopped nor started.
    ~CTerminalResultDlg() override;

    void OnPrevPage() override;
    void OnNextPage() override;
    void OnSettings() override;
    void OnSingleError();

    int GetCurrentPage() const { return current_; }
    // A page by its role (null before initialisation).
    QWidget* GetPage(TerminalPage page) const;
    CTerminalResBaseDlg* BasePage() const { return base_; }
    CDataResG821Dlg* G821Page() const { return g821_; }
    CTerminalResSignalDlg* SignalPage() const { return signal_; }
    CDataResEventDlg* EventPage() const { return events_; }
    // Null before the window is initialised.
    TestRunControl* RunControl() const override { return control_.get(); }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void CreatePages();
    void ShowPage(int n);

    // TestRunWindow
    void RefreshPages(bool live) override;

    // TerminalPageRefresh
    void RefreshBase() override;
    void ShowG821(bool stored) override;
    void ShowM2100() override;
    void ShowAlarmSeconds() override;
    void ShowSignal() override;
    void ShowG826(bool stored) override;

    CTerminalFunction* engine_;
    int frameType_;
    TerminalResultPages pages_;
    int current_ = 1;

    CColorLabel* title_;

    // Children of the window: destroyed with it, after the run control.
    CTerminalResBaseDlg* base_ = nullptr;
    CDataResG821Dlg* g821_ = nullptr;
    CTerminalResM2100Dlg* m2100_ = nullptr;
    CTerminalResWarnSecDlg* alarms_ = nullptr;
    CTerminalResSignalDlg* signal_ = nullptr;
    CTerminalResSlotDlg* frame_ = nullptr;
    CTerminalResG826Dlg* g826_ = nullptr;
    CDataResEventDlg* events_ = nullptr;

    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};

// Registers the window's factory for the main dialog's result launcher.
void RegisterTerminalResultPage(ModuleRegistry& modules);
