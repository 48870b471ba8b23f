#pragma once
// The result window of the G.703 co-directional test (template 184): five
// result pages (basic, G.821, alarm seconds, received clock, events), one
// shown at a time, paged by the arrows of the title row or the Left and
// Right keys; the elapsed time; and the bottom row (settings, one error,
// save, stop/start). Live, the run control starts the test by the G.703
// start settings and refreshes pages 1 to 4 once a second; a start after a
// stop discards the unsaved result once confirmed. For a stored record the
// pages are filled once and the bottom row opens the settings and the time
// information of the record.
#include "paged_result_dlg.h"

#include <array>
#include <memory>

class CColorLabel;
class CDataResBaseDlg;
class CDataResEventDlg;
class CDataResG821Dlg;
class CG703Function;
class CG703ResWarnSecDlg;
class CTerminalResSignalDlg;
class ModuleRegistry;

class CG703ResultDlg : public PagedResultDlg {
  public:
    static constexpr int kTemplateId = 184;
    static constexpr int kPageCount = 5;
    enum : int { kSingleErrorId = 1048 };

    // engine: the G.703 engine, kept alive by the caller; live: 1 a running
    // test, 0 a record loaded into the engine.
    CG703ResultDlg(CG703Function* engine, int live, QWidget* parent = nullptr);
    // Kills the run's timers; the engine is neither stopped nor started.
    ~CG703ResultDlg() override;

    void OnPrevPage() override;
    void OnNextPage() override;
    void OnSettings() override;
    void OnSingleError();

    int GetCurrentPage() const { return current_; }
    // Page n (1 to 5), null outside; null before initialisation.
    QWidget* GetPage(int n) const;
    CDataResBaseDlg* BasePage() const { return base_; }
    CDataResG821Dlg* G821Page() const { return g821_; }
    CG703ResWarnSecDlg* AlarmPage() const { return alarms_; }
    CTerminalResSignalDlg* SignalPage() const { return signal_; }
    CDataResEventDlg* EventPage() const { return events_; }
    // Null before the window is initialised.
    TestRunControl* RunControl() const override { return control_.get(); }

    // The title of page n (1 to 5) with its indicator, "Базовый анализ(1/5)".
    static QString PageTitle(int n);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void BuildPages();
    void ShowPage(int n);

    // TestRunWindow
    void RefreshPages(bool live) override;

    CG703Function* engine_;
    int current_ = 1;
    CColorLabel* title_;

    // Children of the window: destroyed with it, after the run control.
    CDataResBaseDlg* base_ = nullptr;
    CDataResG821Dlg* g821_ = nullptr;
    CG703ResWarnSecDlg* alarms_ = nullptr;
    CTerminalResSignalDlg* signal_ = nullptr;
    CDataResEventDlg* events_ = nullptr;

    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};

// Registers the set-up page and the result window for the main dialog's
// launchers.
void RegisterG703Pages(ModuleRegistry& modules);
