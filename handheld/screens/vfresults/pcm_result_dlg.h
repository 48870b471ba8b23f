#pragma once
// The result frame of the VF-channel test (template 318): four pages (basic
// results, alarm seconds, signal, frame and timeslots), one shown at a time,
// paged by the arrows or the Left and Right keys; the elapsed time; and the
// bottom row (settings, one error, start/stop). The run control starts the
// test by the VF-channel start type and refreshes the first three pages once
// a second. The test keeps no records: no Save, no review, and a Start after
// a Stop runs again at once.
#include "fixed_result_pages.h"
#include "paged_result_dlg.h"

#include <memory>

class CColorLabel;
class CPCMFunction;
class CPCMResBaseDlg;
class CPCMResWarnSecDlg;
class CTerminalResSignalDlg;
class CTerminalResSlotDlg;
class ModuleRegistry;

class CPCMResultDlg : public PagedResultDlg {
  public:
    static constexpr int kTemplateId = 318;
    enum : int { kSingleErrorId = 1048 };

    // engine: the active VF-channel engine, kept alive by the caller;
    // frameType: 0 unframed to 4 PCM31, as the set-up page hands it over.
    CPCMResultDlg(CPCMFunction* engine, int frameType, QWidget* parent = nullptr);
    // Kills the run's timers; the engine is neither stopped nor started.
    ~CPCMResultDlg() override;

    void OnPrevPage() override;
    void OnNextPage() override;
    void OnSettings() override;
    void OnSingleError();

    int GetCurrentPage() const { return current_; }
    // Page 1 to 4 (null before initialisation).
    QWidget* GetPage(int n) const;
    CPCMResBaseDlg* BasePage() const { return base_; }
    CPCMResWarnSecDlg* AlarmPage() const { return alarms_; }
    CTerminalResSignalDlg* SignalPage() const { return signal_; }
    CTerminalResSlotDlg* FramePage() const { return frame_; }
    // Null before the window is initialised.
    TestRunControl* RunControl() const override { return control_.get(); }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void AddControls();
    void CreatePages();
    void ShowPage(int n);

    // TestRunWindow
    void RefreshPages(bool live) override;

    CPCMFunction* engine_;
    int frameType_;
    FixedResultPages pages_;
    int current_ = 1;
    CColorLabel* title_ = nullptr;

    // Children of the window: destroyed with it, after the run control.
    CPCMResBaseDlg* base_ = nullptr;
    CPCMResWarnSecDlg* alarms_ = nullptr;
    CTerminalResSignalDlg* signal_ = nullptr;
    CTerminalResSlotDlg* frame_ = nullptr;

    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};

// Registers the window's factory for the main dialog's result launcher.
void RegisterPCMResultPage(ModuleRegistry& modules);
