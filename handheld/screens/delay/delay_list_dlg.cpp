/*
 * The delay menu page selects the first delay entry on opening and steps through e1menu's delay
 * order on keys. A tap and OK both post the selected code to start its test.
 */
#include "delay_list_dlg.h"

#include "e1_menu_pages.h"
#include "e1_menu_tables.h"

CDelayListDlg::CDelayListDlg(QWidget* parent)
    : CMenuPageDlg(kTemplate, 140, 137, 125, 44, e1menu::kDelayButtons, parent)
{
}

bool CDelayListDlg::OnInitDialog()
{
    CMenuPageDlg::OnInitDialog();
    Select(e1menu::kDelayFirst);
    return true;
}

int CDelayListDlg::NextSelection(int key) const
{
    return e1menu::DelayNextCode(Selection(), key);
}

void CDelayListDlg::ReportClick(int code)
{
    PostSelectTest(code);
}

void CDelayListDlg::ReportOk(int code)
{
    PostSelectTest(code);
}
