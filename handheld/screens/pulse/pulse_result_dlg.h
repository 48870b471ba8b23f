#pragma once
// The pulse mask test's result window (template 247): the graph page and the
// table page, one shown at a time, paged by the arrows of the title row or
// the Left and Right keys; live, "Начать заново", Save and the settings list
// in the bottom row, and one measurement half a second after the window has
// opened; for a stored record the pages are filled once and the bottom row
// opens the settings and the time information of the record.
#include "hh_dialog.h"
#include "paged_result_dlg.h"
#include "pulse_result_flow.h"

#include <memory>

class CColorLabel;
class CPulseFunction;
class CPulseResSubDlg;
class CPulseResSubExDlg;
class DialogTimers;
class ModuleRegistry;
class PulseEnginePort;

class CPulseResultDlg final : public HhDialog, private PulseResultWindow {
  public:
    static constexpr int kTemplate = 247;
    // The title row and the bottom row as the E1 result windows have them;
    // the page area is a control of its own.
    enum : int {
        kRestartId = PagedResultDlg::kStartStopId,
        kTitleBarId = PagedResultDlg::kTitleBarId,
        kSettingsId = PagedResultDlg::kSettingsId,
        kSaveId = PagedResultDlg::kSaveId,
        kPrevId = PagedResultDlg::kPrevId,
        kNextId = PagedResultDlg::kNextId,
        kTitleId = PagedResultDlg::kTitleId,
        kPageAreaId = 1321,
    };
    static constexpr int kFirstMeasurementTimer = 1;

    // engine: the active pulse engine, kept alive by the caller; live: 1 a
    // test, 0 a stored record the engine has loaded.
    CPulseResultDlg(CPulseFunction* engine, int live, QWidget* parent = nullptr);
    ~CPulseResultDlg() override;

    int Live() const { return live_; }
    // 1 the graph page, 2 the table page.
    int GetCurrentPage() const { return page_; }
    CPulseResSubDlg* GraphPage() const { return graph_; }
    CPulseResSubExDlg* TablePage() const { return table_; }

    void OnPrevPage() { TogglePage(); }
    void OnNextPage() { TogglePage(); }
    // Live: measure again (with the save offer); a record: its time information.
    void OnRestart();
    void OnSave();
    // The read-only list of the engine's settings.
    void OnSettings();
    // Left and Right page; every key is taken (-1).
    int OnPanelKey(int key);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnWindowMessage(qv::MessageEvent& m) override;

  private:
    void TogglePage();
    void ShowPage(int page);
    void ApplyReviewLayout();

    // PulseResultWindow
    void EnableRestart(bool enabled) override;
    void EnableSave(bool enabled) override;
    void RefreshPages() override;
    void SetBusy(bool busy) override;

    CPulseFunction* engine_;
    int live_;
    int page_ = 1;
    CColorLabel* title_;
    // Children of the window, destroyed with it.
    CPulseResSubDlg* graph_ = nullptr;
    CPulseResSubExDlg* table_ = nullptr;
    DialogTimers* timers_ = nullptr;
    std::unique_ptr<PulseEnginePort> settings_;
    std::unique_ptr<PulseMeasureFlow> flow_;
};

// Registers the set-up page and the result window for the main dialog's
// launchers.
void RegisterPulsePages(ModuleRegistry& modules);
