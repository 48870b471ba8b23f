#include "e1_test_pages.h"

#include "e1_menu_pages.h"
#include "hizthrough_set_pages.h"
#include "module_registry.h"
#include "terminal_set_base_dlg.h"

void RegisterE1TestPages(ModuleRegistry& modules)
{
    // The E1 menu's launcher passes the device variant, which the menu does not use.
    modules.RegisterPage(PageKind::CE1ListDlg, [](const PageArgs&) { return new CE1ListDlg; });
    modules.RegisterPage(PageKind::CPCMListDlg, [](const PageArgs&) { return new CPCMListDlg; });
    modules.RegisterPage(PageKind::CTerminalSetBaseDlg,
                         [](const PageArgs& args) { return MakeTerminalSetBasePage(args.engine); });
    // The mode (1 monitoring, 0 through) comes first.
    modules.RegisterPage(PageKind::CHizThroughSetBaseDlg, [](const PageArgs& args) -> HhDialog* {
        return args.values.empty() ? nullptr : MakeHizThroughSetBasePage(args.engine, args.values[0]);
    });
}
