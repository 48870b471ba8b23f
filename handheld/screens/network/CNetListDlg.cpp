/*
 * Drives the IP test menu by handing the button table to CMenuPageDlg. The base then calls back
 * NextSelection on arrow keys, and ReportClick or ReportOk when a test is chosen. Both report
 * paths post the same code, so a tap and OK start the same test.
 */
#include "CNetListDlg.h"

#include "globals.h"
#include "key_driver.h"
#include "messages.h"
#include "shell_messages.h"

#include <array>

namespace {

// The WAN row carries id kWanButton so OnInitDialog can hide it by id on variant 2.
constexpr std::array<MenuButtonDef, 3> kButtons{{
    {1356, "Traceroute", 7, 6, CNetListDlg::kTraceRoute, 170},
    {1359, "Ping (Ethernet интерфейс)", 7, 55, CNetListDlg::kEthernetPing, 516},
    {CNetListDlg::kWanButton, "Ping (WAN интерфейс)", 7, 104, CNetListDlg::kWanPing, 516},
}};

void postNetTest(int code)
{
    qv::postMessage(GetMainWnd(), WM_NET_MENU, 0, code);
}

} // namespace

CNetListDlg::CNetListDlg(int variant, QWidget* parent)
    : CMenuPageDlg(kTemplate, 137, 155, 123, 45, kButtons, parent), variant_(variant)
{
}

bool CNetListDlg::OnInitDialog()
{
    CMenuPageDlg::OnInitDialog();
    // Selecting runs after the base set-up, so the first row starts highlighted.
    Select(kTraceRoute);
    if (variant_ == 2)
        HideButton(kWanButton);
    return true;
}

// Example with WAN: Up from 24 gives 26, Up from 26 gives 25, and Down from 25 gives 26. On
// variant 2, Down from 25 wraps to 24. Any other key keeps code.
int CNetListDlg::NextCode(int code, int key, int variant)
{
    const bool noWan = variant == 2;
    if (key == qv::KeyUp) {
        if (code == kTraceRoute)
            return noWan ? kEthernetPing : kWanPing;
        return code == kEthernetPing ? kTraceRoute : kEthernetPing;
    }
    if (key == qv::KeyDown) {
        if (code == kTraceRoute)
            return kEthernetPing;
        return code == kEthernetPing && !noWan ? kWanPing : kTraceRoute;
    }
    return code;
}

int CNetListDlg::NextSelection(int key) const
{
    return NextCode(Selection(), key, variant_);
}

void CNetListDlg::ReportClick(int code)
{
    postNetTest(code);
}

void CNetListDlg::ReportOk(int code)
{
    postNetTest(code);
}
