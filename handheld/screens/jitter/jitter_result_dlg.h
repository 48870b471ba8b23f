#pragma once
// The jitter test's result frame (template 254): the jitter page and the
// signal page, paged by the arrows or the Left and Right keys; the elapsed
// time; Settings, Save and Start/Stop. It opens on the test the set-up page
// started, which runs until stopped (no test length, no scheduled start). For
// a stored record the pages are filled once and the bottom row opens the
// settings and the time information of the record.
#include "fixed_pages_result_dlg.h"
#include "jitter_result_rows.h"
#include "result_list_page.h"

class CJitterAnalysis;
class CJitterFunction;
class CSignalAnalysis;
class ModuleRegistry;

// Both pages use template 200: one list filling the page, rows 25 pixels high.
class CJitterResJitterDlg final : public CResultListPage {
  public:
    static constexpr int kTemplate = 200;
    static constexpr int kRowHeight = 25;

    explicit CJitterResJitterDlg(CJitterAnalysis* analysis, QWidget* parent = nullptr);
    // live 0: the stored values of a record.
    void ShowResult(bool live = true);
    const JitterRows& Rows() const { return rows_; }

  protected:
    bool OnInitDialog() override;

  private:
    void showStatus();

    CJitterAnalysis* analysis_;
    JitterRows rows_;
};

class CJitterResSignalDlg final : public CResultListPage {
  public:
    static constexpr int kTemplate = 200;
    static constexpr int kRowHeight = 25;

    explicit CJitterResSignalDlg(CSignalAnalysis* analysis, QWidget* parent = nullptr);
    void ShowResult();
    const JitterSignalRows& Rows() const { return rows_; }

  protected:
    bool OnInitDialog() override;

  private:
    CSignalAnalysis* analysis_;
    JitterSignalRows rows_;
};

class CJitterResultDlg final : public FixedPagesResultDlg {
  public:
    static constexpr int kTemplateId = 254;
    // The settings list's test type of the jitter test.
    static constexpr int kJitterTestType = 7;

    // engine: the jitter engine, kept alive by the caller; live: 1 the
    // running test, 0 a stored record the engine has loaded.
    CJitterResultDlg(CJitterFunction* engine, int live, QWidget* parent = nullptr);

    void OnSettings() override;

    CJitterResJitterDlg* JitterPage() const { return jitter_; }
    CJitterResSignalDlg* SignalPage() const { return signal_; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void BuildPages();

    // TestRunWindow
    void RefreshPages(bool live) override;

    CJitterFunction* engine_;
    // Children of the window: destroyed with it, after the run control.
    CJitterResJitterDlg* jitter_ = nullptr;
    CJitterResSignalDlg* signal_ = nullptr;
};

// Registers the set-up page and the result frame for the main dialog's launchers.
void RegisterJitterPages(ModuleRegistry& modules);
