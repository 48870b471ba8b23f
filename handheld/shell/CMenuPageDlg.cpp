/*
 * Provides the base menu page. The constructor copies the button table and adds one button per
 * entry, and OnInitDialog later styles those buttons, so construction must come first. Buttons are
 * found by control id, but the highlight is kept as a menu code in selection_, with previous_
 * holding the code before it. Both a click (OnCommand) and a WM_PAGE_KEY arrow key go through
 * Select, which updates both codes and recolours the buttons. A choice is reported through the
 * virtual ReportClick and ReportOk; by default both post WM_MAIN_MENU to the main window.
 */
#include "CMenuPageDlg.h"

#include "CMainDlg.h"
#include "CSkinButton.h"
#include "globals.h"
#include "key_driver.h"
#include "menu_grid.h"
#include "shell_messages.h"
#include "sys_colors.h"

// The entries are copied into defs_, so the caller's array only has to supply them during
// construction; the text pointers inside the entries are copied as pointers.
CMenuPageDlg::CMenuPageDlg(int templateId, int width, int height, int buttonW, int buttonH,
                           std::span<const MenuButtonDef> buttons, QWidget* parent)
    : HhDialog(templateId, parent), defs_(buttons.begin(), buttons.end())
{
    SetTemplateSize(width, height);
    for (const MenuButtonDef& d : defs_)
        AddButton(d.id, QString::fromUtf8(d.text), d.x, d.y, buttonW, buttonH);
}

bool CMenuPageDlg::OnInitDialog()
{
    // Giving the focus and in-focus backgrounds the plain face colour leaves the out background,
    // which SetSelection sets, as the only visible highlight.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const MenuButtonDef& d : defs_) {
        auto* b = Item<CSkinButton>(d.id);
        b->SetFlat(false);
        b->SetAlign(1);
        b->SetDrawBorder(true);
        b->SetColor(CSkinButton::kColorBkFocus, face);
        b->SetColor(CSkinButton::kColorBkIn, face);
        b->SetIconIds(d.icon, 72, 36, d.icon, 72, 36, d.icon, 72, 36);
    }
    return true;
}

// This is a linear search that returns the first entry with that code. It returns nullptr for -1
// or for a code that no entry has.
CSkinButton* CMenuPageDlg::ButtonOfCode(int code) const
{
    for (const MenuButtonDef& d : defs_)
        if (d.code == code)
            return Item<CSkinButton>(d.id);
    return nullptr;
}

// Only buttons that exist and are not hidden are included, each at its current position, so a
// button moved in OnInitDialog counts at its new place.
MenuGrid CMenuPageDlg::Grid() const
{
    std::vector<MenuGrid::Entry> entries;
    for (const MenuButtonDef& d : defs_)
        if (const QWidget* b = GetDlgItem(d.id); b && !b->isHidden())
            entries.push_back({d.code, b->pos()});
    return MenuGrid(std::move(entries));
}

std::vector<std::vector<int>> CMenuPageDlg::VisibleGrid() const
{
    return Grid().Rows();
}

int CMenuPageDlg::NextSelection(int key) const
{
    // selection_ may still be -1 here, when nothing has been highlighted yet.
    return Grid().Move(selection_, key);
}

// The button of previous_ is un-highlighted, so previous_ must already hold the old code, which
// Select arranges. The repaint is skipped while the page is not visible.
void CMenuPageDlg::SetSelection(int code)
{
    setFocus();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (CSkinButton* old = ButtonOfCode(previous_))
        old->SetColor(CSkinButton::kColorBkOut, face);
    if (CSkinButton* now = ButtonOfCode(code))
        now->SetColor(CSkinButton::kColorBkOut, kSelectionColor);
    if (isVisible())
        repaint();
}

// Selecting the current code again sets previous_ to that same code; SetSelection then restores it
// to the face colour and highlights it again, so the highlight stays.
void CMenuPageDlg::Select(int code)
{
    previous_ = selection_;
    selection_ = code;
    SetSelection(code);
}

void CMenuPageDlg::HideButton(int id)
{
    if (QWidget* b = GetDlgItem(id))
        b->hide();
}

void CMenuPageDlg::MoveButton(int id, const QRect& to)
{
    if (QWidget* b = GetDlgItem(id))
        b->setGeometry(to);
}

QRect CMenuPageDlg::ButtonRect(int id) const
{
    const QWidget* b = GetDlgItem(id);
    return b ? b->geometry() : QRect();
}

void CMenuPageDlg::ReportClick(int code)
{
    PostMainMenuCode(code);
}

void CMenuPageDlg::ReportOk(int code)
{
    PostMainMenuCode(code);
}

// Ids that are not in the button table go to HhDialog unchanged.
void CMenuPageDlg::OnCommand(int id)
{
    for (const MenuButtonDef& d : defs_) {
        if (d.id == id) {
            Select(d.code);
            ReportClick(d.code);
            return;
        }
    }
    HhDialog::OnCommand(id);
}

// A page key is always treated as handled. OK reports the selection only when there is one, and
// any other key reselects only when NextSelection returns a different code, so previous_ is kept
// when nothing moves.
bool CMenuPageDlg::OnWindowMessage(qv::MessageEvent& m)
{
    if (m.message != WM_PAGE_KEY)
        return HhDialog::OnWindowMessage(m);
    const int key = static_cast<int>(m.wParam);
    if (key == qv::KeyOk) {
        if (selection_ != -1)
            ReportOk(selection_);
    } else if (const int next = NextSelection(key); next != selection_) {
        Select(next);
    }
    m.result = -1;
    return true;
}

// The page's parent is tried first, then the registered main window; if neither is a CMainDlg, the
// code is dropped.
void CallMainMenuSelect(QWidget* page, int code)
{
    CMainDlg* main = page ? dynamic_cast<CMainDlg*>(page->parentWidget()) : nullptr;
    if (!main)
        main = dynamic_cast<CMainDlg*>(GetMainWnd());
    if (main)
        main->OnMenuSelect(code);
}

// The code travels in lParam, and wParam is always 0.
void PostMainMenuCode(int code)
{
    qv::postMessage(GetMainWnd(), WM_MAIN_MENU, 0, code);
}
