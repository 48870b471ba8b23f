/*
 * Maps five system PageKinds to factories. Each factory ignores the PageArgs it is given and
 * creates a new dialog of its page on every call, so no page instance is shared between launches.
 */
#include "system_pages.h"

#include "CRecordDlg.h"
#include "CSystemListDlg.h"
#include "CSystemSetCommuDlg.h"
#include "CSystemSetInfoDlg.h"
#include "CSystemSetOtherDlg.h"
#include "module_registry.h"

void RegisterSystemPages(ModuleRegistry& modules)
{
    modules.RegisterPage(PageKind::CSystemSetOtherDlg,
                         [](const PageArgs&) { return new CSystemSetOtherDlg; });
    modules.RegisterPage(PageKind::CSystemSetInfoDlg, [](const PageArgs&) { return new CSystemSetInfoDlg; });
    modules.RegisterPage(PageKind::CSystemSetCommuDlg,
                         [](const PageArgs&) { return new CSystemSetCommuDlg; });
    modules.RegisterPage(PageKind::CSystemListDlg, [](const PageArgs&) { return new CSystemListDlg; });
    modules.RegisterPage(PageKind::CRecordBrowserDlg, [](const PageArgs&) { return new CRecordBrowserDlg; });
}
