#pragma once
// The two pages of the pulse mask test's result window: the graph page
// (template 248: the pulse against the mask, with the polarity and the
// verdict above it) and the table page (template 249: nine measures). Both
// read the engine's last measurement, or the stored record it loaded, when
// their creator refreshes them.
#include "chart_picture.h"
#include "hh_dialog.h"
#include "pulse_result_rows.h"
#include "result_list_page.h"

class CPulseFunction;

class CPulseResSubDlg final : public HhDialog {
  public:
    static constexpr int kTemplate = 248;
    enum : int { kPolarityId = 1423, kVerdictId = 1500 };
    // The part of the page a refresh draws again (the mask and the trace).
    static constexpr ChartRect kGraphArea{48, 52, 250, 195};

    explicit CPulseResSubDlg(CPulseFunction* engine, QWidget* parent = nullptr);

    // The verdict and polarity texts, then the graph drawn again.
    void Refresh();
    const PulseGraphTexts& Texts() const { return texts_; }
    // What a paint draws now: the background, and the trace unless a
    // measurement is running.
    ChartPicture Picture() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    CPulseFunction* engine_;
    PulseGraphTexts texts_;
};

class CPulseResSubExDlg final : public CResultListPage {
  public:
    static constexpr int kTemplate = 249;
    static constexpr int kRowHeight = 24;

    explicit CPulseResSubExDlg(CPulseFunction* engine, QWidget* parent = nullptr);
    void Refresh();
    const PulseTableRows& Rows() const { return rows_; }

  protected:
    bool OnInitDialog() override;

  private:
    CPulseFunction* engine_;
    PulseTableRows rows_;
};
