#pragma once
// The result window of the datacom bit-error test (template 184): five result
// pages of which the layout reaches five, four or three, one shown at a time,
// paged by the arrows of the title row or the Left and Right keys; the
// elapsed time; and the bottom row (settings, one error, save, stop/start).
// Live, the run control starts the test by the datacom start type and
// refreshes every page once a second; for a stored record the pages are
// filled once and the bottom row opens the settings and the time
// information of the record.
#include "datacom_result_model.h"
#include "paged_result_dlg.h"

#include <memory>

class CColorLabel;
class CDataResBaseDlg;
class CDataResEventDlg;
class CDataResG821Dlg;
class CDataResSignalDlg;
class CDataResWarnSecDlg;
class CDatacomFunction;
class CSkinButton;
class ModuleRegistry;

class CDataResultDlg : public PagedResultDlg {
  public:
    static constexpr int kTemplateId = 184;
    enum : int { kSingleErrorId = 1048 };

    // engine: the datacom engine, kept alive by the caller; characterPattern:
    // 1 for QBF1-4; transmission: 0 synchronous, 1 asynchronous; live: 1 a
    // running test, 0 a record.
    CDataResultDlg(CDatacomFunction* engine, int characterPattern, int transmission, int live,
                   QWidget* parent = nullptr);
    // Kills the run's timers; the engine is neither stopped nor started.
    ~CDataResultDlg() override;

    void OnPrevPage() override;
    void OnNextPage() override;
    void OnSettings() override;
    void OnSingleError();

    int GetCurrentPage() const { return current_; }
    const DatacomResultPages& Pages() const { return pages_; }
    // A page by its role (null before initialisation).
    QWidget* GetPage(DatacomPage page) const;
    CDataResBaseDlg* BasePage() const { return base_; }
    CDataResG821Dlg* G821Page() const { return g821_; }
    CDataResWarnSecDlg* AlarmPage() const { return alarms_; }
    CDataResSignalDlg* SignalPage() const { return signal_; }
    CDataResEventDlg* EventPage() const { return events_; }
    // Null before the window is initialised.
    TestRunControl* RunControl() const override { return control_.get(); }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    // All five in every layout; the layout decides which are reachable.
    void BuildPages();
    void ShowPage(int n);

    // TestRunWindow
    void RefreshPages(bool live) override;

    CDatacomFunction* engine_;
    int characterPattern_;
    int transmission_;
    DatacomResultPages pages_;
    int current_ = 1;
    CColorLabel* title_;

    // Children of the window: destroyed with it, after the run control.
    CDataResBaseDlg* base_ = nullptr;
    CDataResG821Dlg* g821_ = nullptr;
    CDataResWarnSecDlg* alarms_ = nullptr;
    CDataResSignalDlg* signal_ = nullptr;
    CDataResEventDlg* events_ = nullptr;

    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};

// Registers the window's factory for the main dialog's result launcher.
void RegisterDatacomResultPage(ModuleRegistry& modules);
