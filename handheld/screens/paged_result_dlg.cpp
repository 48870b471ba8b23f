#include "paged_result_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "key_driver.h"
#include "save_prompts.h"
#include "shell_messages.h"
#include "sys_colors.h"
#include "time_info_dlg.h"

void StyleArrowButton(CSkinButton& button, int iconId)
{
    button.SetFlat(false);
    button.SetAlign(1);
    button.SetDrawBorder(true);
    button.SetIconIds(iconId, 16, 16, iconId, 16, 16, iconId, 16, 16);
}

PagedResultDlg::PagedResultDlg(int templateId, int live, QWidget* parent)
    : HhDialog(templateId, parent), live_(live)
{
}

void PagedResultDlg::StyleControls(std::initializer_list<int> raised)
{
    auto* title = Item<CColorLabel>(kTitleId);
    title->SetTextColor(GetSysColor(COLOR_BTNTEXT), true);
    title->SetBkColor(GetSysColor(COLOR_BTNFACE), true);
    for (int id : raised) {
        auto* button = Item<CSkinButton>(id);
        button->SetFlat(false);
        button->SetDrawBorder(true);
    }
    auto* elapsed = Item<CSkinButton>(kElapsedId);
    elapsed->SetCheckBoxMode(true);
    elapsed->SetCheckBoxNoToggle(true);
    elapsed->SetCheck(1);
    GetDlgItem(kSaveId)->setEnabled(false);
    StyleArrowButton(*Item<CSkinButton>(kPrevId), kPrevIcon);
    StyleArrowButton(*Item<CSkinButton>(kNextId), kNextIcon);
}

void PagedResultDlg::PlacePage(HhDialog& page)
{
    page.Create();
    page.setMinimumSize(0, 0);
    page.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    page.setGeometry(GetDlgItem(kPageAreaId)->geometry());
    page.hide();
}

void PagedResultDlg::OnStartStop()
{
    if (!live_) {
        CViewTimeInfoDlg info(this);
        info.DoModal();
        return;
    }
    if (TestRunControl* control = RunControl())
        control->OnStartStop();
}

void PagedResultDlg::OnSave()
{
    if (TestRunControl* control = RunControl())
        control->OnSave();
}

bool PagedResultDlg::PageCommand(int id)
{
    switch (id) {
    case kPrevId:
        OnPrevPage();
        return true;
    case kNextId:
        OnNextPage();
        return true;
    case kStartStopId:
        OnStartStop();
        return true;
    case kSettingsId:
        OnSettings();
        return true;
    case kSaveId:
        OnSave();
        return true;
    default:
        return false;
    }
}

int PagedResultDlg::OnPanelKey(int key)
{
    if (key == qv::KeyLeft)
        OnPrevPage();
    else if (key == qv::KeyRight)
        OnNextPage();
    return -1;
}

bool PagedResultDlg::OnWindowMessage(qv::MessageEvent& m)
{
    if (m.message != WM_PAGE_KEY)
        return HhDialog::OnWindowMessage(m);
    m.result = OnPanelKey(static_cast<int>(m.wParam));
    return true;
}

// --- TestRunWindow ---

void PagedResultDlg::SetStartStopText(const QString& text)
{
    SetDlgItemText(kStartStopId, text);
}

void PagedResultDlg::EnableSave(bool enabled)
{
    GetDlgItem(kSaveId)->setEnabled(enabled);
}

void PagedResultDlg::SetElapsedText(const QString& text)
{
    SetDlgItemText(kElapsedId, text);
}

int PagedResultDlg::RunStartWait(const TimeRecord& start, int delaySeconds)
{
    return RunStartCountdown(start, delaySeconds, this);
}

void PagedResultDlg::GoBack()
{
    ::GoBack();
}
