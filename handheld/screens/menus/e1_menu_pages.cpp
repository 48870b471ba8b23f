/*
 * Implements the E1 and VF-channel menu pages on CMenuPageDlg. After the base initialisation, each
 * page highlights its first code. Movement keys are mapped through the e1menu tables. Both a tap
 * and OK go to PostSelectTest, which posts WM_SUB_MENU to the main window with wParam 0 and the
 * chosen test code as lParam. Nothing is started here; the receiver of that message decides what
 * opens.
 */
#include "e1_menu_pages.h"

#include "e1_menu_tables.h"
#include "globals.h"
#include "messages.h"
#include "shell_messages.h"

void PostSelectTest(int code)
{
    qv::postMessage(GetMainWnd(), WM_SUB_MENU, 0, code);
}

CE1ListDlg::CE1ListDlg(QWidget* parent)
    : CMenuPageDlg(kTemplate, 137, 155, 65, 36, e1menu::kE1Buttons, parent)
{
}

bool CE1ListDlg::OnInitDialog()
{
    CMenuPageDlg::OnInitDialog();
    Select(e1menu::kE1First);
    return true;
}

int CE1ListDlg::NextSelection(int key) const
{
    return e1menu::E1NextCode(Selection(), key);
}

void CE1ListDlg::ReportClick(int code)
{
    PostSelectTest(code);
}

void CE1ListDlg::ReportOk(int code)
{
    PostSelectTest(code);
}

CPCMListDlg::CPCMListDlg(QWidget* parent)
    : CMenuPageDlg(kTemplate, 140, 137, 125, 44, e1menu::kPCMButtons, parent)
{
}

bool CPCMListDlg::OnInitDialog()
{
    CMenuPageDlg::OnInitDialog();
    Select(e1menu::kPCMFirst);
    return true;
}

int CPCMListDlg::NextSelection(int key) const
{
    return e1menu::PCMNextCode(Selection(), key);
}

void CPCMListDlg::ReportClick(int code)
{
    PostSelectTest(code);
}

void CPCMListDlg::ReportOk(int code)
{
    PostSelectTest(code);
}
