#pragma once
// The result frame of the VF-channel test (template 318): four pages (basic
// results, alarm seconds, signal, frame and timeslots), one shown at a time,
// paged by the arrows or the Left and Right keys; the elapsed time; and the
// bottom row (settings, one error, start/stop). The run control starts the
// test by the VF-channel start type and refreshes the first three pages once
// a second. The test keeps no records: no Save, no review, and a Start after
// a Stop runs again at once.
#include "fixed_pages_result_dlg.h"

class CPCMFunction;
class CPCMResBaseDlg;
class CPCMResWarnSecDlg;
class CTerminalResSignalDlg;
class CTerminalResSlotDlg;
class ModuleRegistry;

class CPCMResultDlg : public FixedPagesResultDlg {
  public:
    static constexpr int kTemplateId = 318;
    enum : int { kSingleErrorId = 1048 };

    // engine: the active VF-channel engine, kept alive by the caller;
    // frameType: 0 unframed to 4 PCM31, as the set-up page hands it over.
    CPCMResultDlg(CPCMFunction* engine, int frameType, QWidget* parent = nullptr);

    void OnSettings() override;
    void OnSingleError();

    CPCMResBaseDlg* BasePage() const { return base_; }
    CPCMResWarnSecDlg* AlarmPage() const { return alarms_; }
    CTerminalResSignalDlg* SignalPage() const { return signal_; }
    CTerminalResSlotDlg* FramePage() const { return frame_; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void CreatePages();

    // TestRunWindow
    void RefreshPages(bool live) override;

    CPCMFunction* engine_;
    int frameType_;

    // Children of the window: destroyed with it, after the run control.
    CPCMResBaseDlg* base_ = nullptr;
    CPCMResWarnSecDlg* alarms_ = nullptr;
    CTerminalResSignalDlg* signal_ = nullptr;
    CTerminalResSlotDlg* frame_ = nullptr;
};

// Registers the window's factory for the main dialog's result launcher.
void RegisterPCMResultPage(ModuleRegistry& modules);
