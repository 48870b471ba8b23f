#pragma once
// The result windows of the two-line E1 tests (template 254): the monitoring
// window CHizThroughResultDlg shows lines A and B, the through window
// CThroughResultDlg channel 1 of the through or the monitoring engine. One
// window class serves both: a title row with the page arrows, the page area
// with the six pages of line_pair_pages.h, the elapsed-time display and the
// bottom row (settings, Save, Start/Stop). The run itself (start types,
// timers, stop, restart, save, the time text) is the run control's; a
// stored record (live flag 0) is shown once and never run.
#include "line_pair_pages.h"
#include "paged_result_dlg.h"
#include "view_set_engines.h"

#include <array>
#include <memory>

class ActiveEngine;
class CColorLabel;

class LinePairResultDlg : public PagedResultDlg {
  public:
    static constexpr int kTemplate = 254;

    // What a window is made of; the engine windows build it from the engine,
    // tests from fakes.
    struct Setup {
        LineSet lines = LineSet::ChannelOne();
        int frameType = 0;
        int live = 1;
        // Test type of the settings list: 1 monitoring, 2 through.
        int settingsType = 1;
        LinePairSourcePtr source;
        // Null: the window shows its pages and runs nothing.
        std::unique_ptr<TestRunEngine> run;
        std::unique_ptr<SettingsEngine> settings;
        TestRunParams params;
    };

    ~LinePairResultDlg() override;

    void OnPrevPage() override;
    void OnNextPage() override;
    void ShowPage(int n);
    const LinePairPageSet& Pages() const { return pages_; }
    // The page of that kind (null before initialisation).
    HhDialog* Page(LinePairPage page) const { return page_[static_cast<std::size_t>(page)]; }
    // Null without an engine.
    TestRunControl* RunControl() const override { return run_.get(); }
    int FrameType() const { return frameType_; }

    // TestRunWindow
    void RefreshPages(bool live) override;

  protected:
    LinePairResultDlg(Setup setup, QWidget* parent);

    // The six pages, in creation order, as children of this window.
    struct PageSet {
        LinePairErrorPage* error;
        LinePairM2100Page* m2100;
        LinePairAlarmPage* alarms;
        LinePairSignalPage* signal;
        LinePairSlotMenu* slotMenu;
        LinePairEventMenu* eventMenu;
    };
    virtual PageSet MakePages(const LinePairSourcePtr& source) = 0;

    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void CreatePages();
    void LayOutReview();
    void OnSettings() override;

    LineSet lines_;
    int frameType_;
    int settingsType_;
    LinePairSourcePtr source_;
    std::unique_ptr<TestRunEngine> engine_;
    std::unique_ptr<SettingsEngine> settings_;
    std::unique_ptr<TestRunControl> run_;
    LinePairPageSet pages_;
    PageSet set_{};
    std::array<HhDialog*, kLinePairPageCount> page_{};
    CColorLabel* title_;
};

// The monitoring window: lines A and B of the monitoring engine; Start 100 ms
// after a manual start, a timed test ends 1.5 s after its length.
class CHizThroughResultDlg : public LinePairResultDlg {
  public:
    // engine: the monitoring engine (mode 1); another engine runs nothing.
    CHizThroughResultDlg(ActiveEngine* engine, int mode, int frameType, int live, QWidget* parent = nullptr);
    explicit CHizThroughResultDlg(Setup setup, QWidget* parent = nullptr);

  protected:
    PageSet MakePages(const LinePairSourcePtr& source) override;
};

// The through window: channel 1 of the through engine, or of the monitoring
// engine when the monitoring flag is set; a timed test ends after exactly its
// length.
class CThroughResultDlg : public LinePairResultDlg {
  public:
    CThroughResultDlg(ActiveEngine* engine, int monitoring, int frameType, int live,
                      QWidget* parent = nullptr);
    explicit CThroughResultDlg(Setup setup, QWidget* parent = nullptr);

  protected:
    PageSet MakePages(const LinePairSourcePtr& source) override;
};

// The window setups from an engine (monitoring flag as the launcher gives it).
LinePairResultDlg::Setup HizThroughWindowSetup(ActiveEngine* engine, int frameType, int live);
LinePairResultDlg::Setup ThroughWindowSetup(ActiveEngine* engine, int monitoring, int frameType, int live);
