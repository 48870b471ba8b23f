#pragma once
// The result screen of the drop/insert test in the insert mode (template
// 234): one row, the received line rate ("0 Hz" without signal), then
// Settings and Start/Stop. No pages, no elapsed time, no Save, no review; it
// opens on the test the set-up page started, and a Start after a Stop runs
// again at once.
#include "result_list_page.h"
#include "result_rows.h"
#include "test_run_control.h"

#include <memory>

class CDropInsertFunction;
class ModuleRegistry;

class CInsertResDlg : public CResultListPage, public TestRunWindow {
  public:
    static constexpr int kTemplateId = 234;
    enum : int { kStartStopId = 1017, kSettingsId = 1019 };

    // engine: the running drop/insert engine, kept alive by the caller; the
    // live flag plays no part here.
    CInsertResDlg(CDropInsertFunction* engine, int live, QWidget* parent = nullptr);
    // Kills the run's timers; the engine is neither stopped nor started.
    ~CInsertResDlg() override;

    // The rate, from the engine's signal analysis.
    void ShowResult();
    void OnStartStop();
    void OnSettings();

    // Null before the window is initialised.
    TestRunControl* RunControl() const { return control_.get(); }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    // TestRunWindow
    void SetStartStopText(const QString& text) override;
    void EnableSave(bool) override {}
    void SetElapsedText(const QString&) override {}
    void RefreshPages(bool live) override;
    int RunStartWait(const TimeRecord& start, int delaySeconds) override;
    void GoBack() override;

    CDropInsertFunction* engine_;
    DataSignalRows rows_;
    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};
