#pragma once
// Base of the menu pages shown in the main dialog's page area: a grid of large
// picture buttons, one per menu code. A click or the OK key chooses a button;
// the arrow keys move a highlight over the visible buttons (WM_PAGE_KEY).
#include "hh_dialog.h"

#include <span>
#include <vector>

class CSkinButton;
class MenuGrid;

struct MenuButtonDef {
    int id;
    const char* text; // UTF-8 template text
    int x, y;         // dialog units
    int code;         // menu code reported for it
    int icon;         // picture id, 72 x 36 pixels
};

class CMenuPageDlg : public HhDialog {
  public:
    // Menu code of the highlighted button, -1 for none.
    int Selection() const { return selection_; }
    int PreviousSelection() const { return previous_; }
    CSkinButton* ButtonOfCode(int code) const;
    // The visible buttons' codes row by row, left before right.
    std::vector<std::vector<int>> VisibleGrid() const;

    // The highlight colour (background of the chosen button).
    static constexpr quint32 kSelectionColor = 0x996633;

  protected:
    CMenuPageDlg(int templateId, int width, int height, int buttonW, int buttonH,
                 std::span<const MenuButtonDef> buttons, QWidget* parent);

    bool OnInitDialog() override;
    bool OnWindowMessage(qv::MessageEvent& m) override;
    void OnCommand(int id) override;
    // A page never ends by itself.
    void OnOK() override {}
    void OnCancel() override {}

    // Highlights the button of code and un-highlights the previous selection's.
    void SetSelection(int code);
    void Select(int code);
    void HideButton(int id);
    // Moves button id to the rectangle another button has now.
    void MoveButton(int id, const QRect& to);
    QRect ButtonRect(int id) const;

    // The selection a key moves to; the grid of the visible buttons by default.
    virtual int NextSelection(int key) const;
    // Reports a choice made by a click, or by the OK key: posted to the main
    // window unless a page says otherwise.
    virtual void ReportClick(int code);
    virtual void ReportOk(int code);

  private:
    MenuGrid Grid() const;

    std::vector<MenuButtonDef> defs_;
    int selection_ = -1;
    int previous_ = -1;
};

// The main dialog's menu handler for code (what the variant-1 page and the
// converter sub-menu call directly instead of posting).
void CallMainMenuSelect(QWidget* page, int code);
// Posts the menu code to the application's main window as WM_MAIN_MENU.
void PostMainMenuCode(int code);
