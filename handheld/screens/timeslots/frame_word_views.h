#pragma once
// The two modal views of template 226 over a line's frame analysis: the
// FAS/NFAS words (CTerminalResFrameDlg) and the MFAS/NMFAS words with the CAS
// bits or the TS16 bytes (CTerminalResMFrameDlg). Each fills its list once when
// it opens; while live it refreshes every second until one refresh after the
// test has stopped, and then keeps the last values.
#include "frame_view_model.h"
#include "hh_dialog.h"

#include <optional>

class CColorLabel;
class CSkinButton;
class DialogTimers;
class HhListCtrl;

class FrameWordsViewDlg : public HhDialog {
  public:
    static constexpr int kTemplate = 226;
    static constexpr int kTitleId = 1190;
    static constexpr int kListId = 1206;
    static constexpr int kRefreshTimer = 1;
    static constexpr qint64 kRefreshMs = 1000;

    SlotFrameAnalysis* Analysis() const { return analysis_; }
    int Live() const { return live_; }
    bool Refreshing() const;
    HhListCtrl* List() const { return list_; }
    CColorLabel* Title() const { return title_; }

    // Reads the frame analysis and shows its words.
    virtual void ShowResult() = 0;

  protected:
    // analysis: the line's frame analysis, kept alive by the caller; live: 1
    // for a running test, 0 for a stored record.
    FrameWordsViewDlg(SlotFrameAnalysis* analysis, int live, QWidget* parent);

    bool OnInitDialog() override;
    // Chooses the layout from the framing; its title, columns and rows.
    virtual const FrameViewTable& ChooseLayout() = 0;
    void ShowTable(const FrameViewTable& table);

    SlotFrameAnalysis* analysis_;

  private:
    void onTimer(int id);

    int live_;
    CColorLabel* title_;
    HhListCtrl* list_;
    CSkinButton* close_;
    DialogTimers* timers_;
};

class CTerminalResFrameDlg : public FrameWordsViewDlg {
  public:
    CTerminalResFrameDlg(SlotFrameAnalysis* analysis, int live, QWidget* parent = nullptr)
        : FrameWordsViewDlg(analysis, live, parent)
    {
    }
    void ShowResult() override;

  protected:
    const FrameViewTable& ChooseLayout() override;

  private:
    std::optional<FasNfasTable> table_;
};

class CTerminalResMFrameDlg : public FrameWordsViewDlg {
  public:
    CTerminalResMFrameDlg(SlotFrameAnalysis* analysis, int live, QWidget* parent = nullptr)
        : FrameWordsViewDlg(analysis, live, parent)
    {
    }
    void ShowResult() override;

  protected:
    const FrameViewTable& ChooseLayout() override;

  private:
    std::optional<MultiframeTable> table_;
};
