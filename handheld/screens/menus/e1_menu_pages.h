#pragma once
// CE1ListDlg (template 202): the E1 test menu. CPCMListDlg (template 325): the
// VF-channel test menu reached from it. Neither starts anything: a tap or OK
// posts the chosen test code to the main window as WM_SUB_MENU, whose
// launcher opens the next page. The key tables live in e1_menu_tables.h.
#include "CMenuPageDlg.h"

class CE1ListDlg final : public CMenuPageDlg {
  public:
    explicit CE1ListDlg(QWidget* parent = nullptr);
    static constexpr int kTemplate = 202;
    // The previous code's button back to button-face, code's button
    // highlighted, the page repainted at once.
    void SelectItem(int code) { SetSelection(code); }

  protected:
    bool OnInitDialog() override;
    int NextSelection(int key) const override;
    void ReportClick(int code) override;
    void ReportOk(int code) override;
};

class CPCMListDlg final : public CMenuPageDlg {
  public:
    explicit CPCMListDlg(QWidget* parent = nullptr);
    static constexpr int kTemplate = 325;
    // The previous code's button back to button-face, code's button
    // highlighted, the page repainted at once.
    void SelectItem(int code) { SetSelection(code); }

  protected:
    bool OnInitDialog() override;
    int NextSelection(int key) const override;
    void ReportClick(int code) override;
    void ReportOk(int code) override;
};

// Posts the test code to the application's main window as WM_SUB_MENU.
void PostSelectTest(int code);
