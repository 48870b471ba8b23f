#pragma once
// The result frame of the drop/insert test in the drop modes (template 319):
// four pages of the E1 side (errors, alarm seconds, received rate, frame and
// timeslots), one shown at a time, paged by the arrows or the Left and Right
// keys; the elapsed time; Settings and Start/Stop. It opens on the test the
// set-up page started; it keeps no records: no Save, no review, and a Start
// after a Stop runs again at once.
#include "fixed_pages_result_dlg.h"

class CDropInsertFunction;
class CDropInsertResErrorDlg;
class CDropInsertResSignalDlg;
class CDropInsertResWarnSecDlg;
class CTerminalResSlotDlg;
class ModuleRegistry;

class CDropInsertResultDlg : public FixedPagesResultDlg {
  public:
    static constexpr int kTemplateId = 319;

    // engine: the running drop/insert engine, kept alive by the caller; live:
    // handed to the frame page.
    CDropInsertResultDlg(CDropInsertFunction* engine, int live, QWidget* parent = nullptr);

    void OnSettings() override;

    CDropInsertResErrorDlg* ErrorPage() const { return errors_; }
    CDropInsertResWarnSecDlg* AlarmPage() const { return alarms_; }
    CDropInsertResSignalDlg* SignalPage() const { return signal_; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void BuildPages();

    // TestRunWindow
    void RefreshPages(bool live) override;

    CDropInsertFunction* engine_;

    // Children of the window: destroyed with it, after the run control.
    CDropInsertResErrorDlg* errors_ = nullptr;
    CDropInsertResWarnSecDlg* alarms_ = nullptr;
    CDropInsertResSignalDlg* signal_ = nullptr;
    CTerminalResSlotDlg* frame_ = nullptr;
};

// The settings list of the drop/insert engine (Settings of both screens).
void ShowDropInsertSettings(CDropInsertFunction& engine, QWidget* parent);

// Registers the factories of both drop/insert result screens for the main
// dialog's result launcher.
void RegisterDropInsertResultPages(ModuleRegistry& modules);
