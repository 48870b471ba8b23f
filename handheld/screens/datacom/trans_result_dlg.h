#pragma once
// The result windows of the interface converter test (template 184), one per
// receiving side: CTransResultToDataDlg (a datacom interface),
// CTransResultToE1Dlg (E1) and CTransResultToG703Dlg (the G.703
// co-directional port). They share one frame: the pages of their column of the
// page table, one shown at a time, paged by the arrows of the title row or the
// Left and Right keys; the elapsed time; and the bottom row (settings, one
// error, save, stop/start). Live, the run control starts the test by the
// converter start settings and fills the pages once a second; for a stored
// record the pages are filled once and the bottom row opens the settings and
// the time information of the record.
#include "paged_result_dlg.h"
#include "trans_result_model.h"

#include <functional>
#include <memory>
#include <vector>

class CColorLabel;
class CDataConverterFunction;
class ModuleRegistry;

class CTransResultDlg : public PagedResultDlg {
  public:
    static constexpr int kTemplateId = 184;
    enum : int { kSingleErrorId = 1048 };

    // Kills the run's timers; the engine is neither stopped nor started.
    ~CTransResultDlg() override;

    void OnPrevPage() override;
    void OnNextPage() override;
    void OnSettings() override;
    void OnSingleError();

    TransReceiver Receiver() const { return receiver_; }
    const TransResultPages& Pages() const { return pages_; }
    int GetCurrentPage() const { return current_; }
    // The E1 frame structure the E1 pages are laid out for (0 in the other
    // windows).
    int FrameType() const { return frameType_; }
    // Page n (1 to PageCount()); null outside and before initialisation.
    HhDialog* GetPage(int n) const;
    // Null before the window is initialised.
    TestRunControl* RunControl() const override { return control_.get(); }

  protected:
    // frameType: the E1 frame structure the E1 pages are laid out for (0 for
    // the other windows); live: 1 a running test, 0 a record.
    CTransResultDlg(TransReceiver receiver, CDataConverterFunction* engine, int frameType, int live,
                    QWidget* parent);

    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void CreatePages();
    void ShowPage(int n);

    // TestRunWindow
    void RefreshPages(bool live) override;

    struct BuiltPage {
        HhDialog* page;
        // The page's figures: live the running values, otherwise the record's.
        std::function<void(bool live)> fill;
    };
    BuiltPage makePage(TransPage page);

    TransReceiver receiver_;
    CDataConverterFunction* engine_;
    int frameType_;
    TransResultPages pages_;
    int current_ = 1;
    CColorLabel* title_;

    // Children of the window, in page order: destroyed with it, after the run
    // control.
    std::vector<BuiltPage> built_;

    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};

// E1 to data.
class CTransResultToDataDlg final : public CTransResultDlg {
  public:
    CTransResultToDataDlg(CDataConverterFunction* engine, int live, QWidget* parent = nullptr);
};

// Data to E1 and G.703 to E1.
class CTransResultToE1Dlg final : public CTransResultDlg {
  public:
    CTransResultToE1Dlg(CDataConverterFunction* engine, int frameType, int live, QWidget* parent = nullptr);
};

// E1 to G.703.
class CTransResultToG703Dlg final : public CTransResultDlg {
  public:
    CTransResultToG703Dlg(CDataConverterFunction* engine, int live, QWidget* parent = nullptr);
};

// The run parameters of the converter windows.
TestRunParams ConverterRunParams(std::function<std::uint32_t()> elapsedSeconds);

// Registers the three windows' factories for the main dialog's launchers.
void RegisterTransResultPages(ModuleRegistry& modules);
