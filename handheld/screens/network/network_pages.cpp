#include "network_pages.h"

#include "CNetListDlg.h"
#include "CPingSetBaseDlg.h"
#include "CTraceSetBaseDlg.h"
#include "ddn_ping_pages.h"
#include "module_registry.h"
#include "net_console_page.h"

void RegisterNetworkPages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CNetListDlg, [](const PageArgs& a) {
        return new CNetListDlg(a.values.empty() ? 0 : a.values[0]);
    });
    modules.RegisterPage(PageKind::CPingSetBaseDlg, [](const PageArgs&) { return new CPingSetBaseDlg; });
    // The launcher hands the target, then the length and the count.
    modules.RegisterPage(PageKind::CPingResDlg, [](const PageArgs& a) {
        return new CPingResDlg(a.text, a.values.size() > 0 ? a.values[0] : 0, a.values.size() > 1 ? a.values[1] : 0);
    });
    modules.RegisterPage(PageKind::CTraceSetBaseDlg, [](const PageArgs&) { return new CTraceSetBaseDlg; });
    // The launcher hands the target and the time-out in ms.
    modules.RegisterPage(PageKind::CTraceResDlg, [](const PageArgs& a) {
        return new CTraceResDlg(a.text, a.values.empty() ? 0 : a.values[0]);
    });
    RegisterDDNPingPages(modules);
}
