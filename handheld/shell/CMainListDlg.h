#pragma once
// The main-menu pages and the converter sub-menu.
// CMainListDlg (template 137): device variants 0 and 2; on variant 2 four
// buttons are hidden and the others moved into two rows. Clicks and OK post
// the code to the main window.
// CMainNewListDlg (template 327): device variant 1; the board variant hides
// and moves buttons. Clicks post the code; OK calls the main dialog's
// OnMenuSelect directly.
// CTransListDlg (template 328): the two-button converter sub-menu; clicks and
// OK call OnMenuSelect directly; Up and Down swap its two entries.
#include "CMenuPageDlg.h"

class CMainListDlg final : public CMenuPageDlg {
  public:
    CMainListDlg(int deviceVariant, QWidget* parent = nullptr);
    static constexpr int kTemplate = 137;
    int DeviceVariant() const { return deviceVariant_; }

  protected:
    bool OnInitDialog() override;

  private:
    int deviceVariant_;
};

class CMainNewListDlg final : public CMenuPageDlg {
  public:
    CMainNewListDlg(int deviceVariant, QWidget* parent = nullptr);
    static constexpr int kTemplate = 327;
    int DeviceVariant() const { return deviceVariant_; }

  protected:
    bool OnInitDialog() override;
    void ReportOk(int code) override;

  private:
    int deviceVariant_;
};

class CTransListDlg final : public CMenuPageDlg {
  public:
    explicit CTransListDlg(QWidget* parent = nullptr);
    static constexpr int kTemplate = 328;

  protected:
    bool OnInitDialog() override;
    int NextSelection(int key) const override;
    void ReportClick(int code) override;
    void ReportOk(int code) override;
};
