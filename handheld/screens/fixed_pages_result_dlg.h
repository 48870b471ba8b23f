#pragma once
// A result window whose pages never change (the VF-channel, drop/insert and
// jitter frames, templates 318, 319 and 254): the title row, the page area
// and the elapsed time; the pages laid over the area and paged with
// wrap-around by the arrows or the Left and Right keys; and the run control
// over the engine, opened on a running test or, for a stored record, on its
// one fill. Only a window with a Save button keeps records.
#include "fixed_result_pages.h"
#include "paged_result_dlg.h"

#include <memory>
#include <vector>

class CTestFunction;

class FixedPagesResultDlg : public PagedResultDlg {
  public:
    // Kills the run's timers; the engine is neither stopped nor started.
    ~FixedPagesResultDlg() override;

    void OnPrevPage() override;
    void OnNextPage() override;

    int GetCurrentPage() const { return current_; }
    // Page 1 to PageCount (null before initialisation).
    QWidget* GetPage(int n) const;
    // Null before the window is initialised.
    TestRunControl* RunControl() const override { return control_.get(); }

  protected:
    // titleIds: the pages' title strings in page order, kept alive by the caller.
    FixedPagesResultDlg(int templateId, int live, std::span<const int> titleIds, QWidget* parent);

    // The controls above the bottom row: arrows, title, the band behind
    // them, the page area and the elapsed time.
    void AddPagedControls();
    // The pages in page order: laid over the page area, page 1 shown.
    void SetPages(std::vector<HhDialog*> pages);
    // The run over engine by params (live or the stored record, by the live
    // flag), started once the window is on the page stack, not inside the
    // handler that opened it (a scheduled start runs its countdown modally).
    void OpenRun(CTestFunction& engine, TestRunParams params);

  private:
    void ShowPage(int n);

    FixedResultPages pages_;
    int current_ = 1;
    CColorLabel* title_ = nullptr;
    // Children of the window: destroyed with it, after the run control.
    std::vector<HhDialog*> pageWindows_;

    std::unique_ptr<TestFunctionRun> run_;
    std::unique_ptr<TestRunControl> control_;
};
