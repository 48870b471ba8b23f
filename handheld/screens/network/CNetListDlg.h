#pragma once
// CNetListDlg (template 285): the IP test menu. Trace route (24), Ethernet
// ping (25) and WAN ping (26); device variant 2 has no WAN ping. A tap or OK
// posts the test code to the main window as WM_NET_MENU.
#include "CMenuPageDlg.h"

class CNetListDlg final : public CMenuPageDlg {
  public:
    explicit CNetListDlg(int variant, QWidget* parent = nullptr);
    static constexpr int kTemplate = 285;
    static constexpr int kTraceRoute = 24;
    static constexpr int kEthernetPing = 25;
    static constexpr int kWanPing = 26;
    static constexpr int kWanButton = 1473;

    // The code Up (8) or Down (16) moves to from code on variant.
    static int NextCode(int code, int key, int variant);

  protected:
    bool OnInitDialog() override;
    int NextSelection(int key) const override;
    void ReportClick(int code) override;
    void ReportOk(int code) override;

  private:
    int variant_;
};
