#pragma once
// CDelayListDlg (template 232): the menu of the loop delay and APS tests. A
// tap or OK posts the chosen code (17 loop delay, 18 APS) to the main window,
// whose launcher opens that test's set-up page.
#include "CMenuPageDlg.h"

class CDelayListDlg final : public CMenuPageDlg {
  public:
    explicit CDelayListDlg(QWidget* parent = nullptr);
    static constexpr int kTemplate = 232;
    void SelectEntry(int code) { SetSelection(code); }

  protected:
    bool OnInitDialog() override;
    int NextSelection(int key) const override;
    void ReportClick(int code) override;
    void ReportOk(int code) override;
};
