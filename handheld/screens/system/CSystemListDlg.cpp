/*
 * The system menu page: one table gives the six buttons, their captions, their stacking 25 units
 * apart and their dispatch. A tap on a row with a page code sends that code to the main window.
 * The three rows with code 0 are handled here: the date dialog, touch-screen calibration and the
 * factory-database restore.
 */
#include "CSystemListDlg.h"

#include "CSkinButton.h"
#include "CSystemSetDataDlg.h"
#include "globals.h"
#include "shell_messages.h"
#include "system_menu_actions.h"

namespace {

struct MenuButton {
    int id;
    const char* caption;
    int pageCode; // WM_SYSTEM_MENU code, 0 for none
};

// Table order is top-to-bottom order on screen, and each row adds a button: the fourth row sits at
// y = 4 + 3 × 25 = 79.
constexpr MenuButton kButtons[] = {
    {CSystemListDlg::kCommuId, "Подключение к ПК", 19},
    {CSystemListDlg::kDateId, "Время && дата", 0},
    {CSystemListDlg::kOtherId, "Прочее", 20},
    {CSystemListDlg::kCalibrateId, "Калибровать сенсорный экран", 0},
    {CSystemListDlg::kRestoreId, "Восстановить настройки по \nумолчанию", 0},
    {CSystemListDlg::kInfoId, "Информация о приборе", 21},
};

constexpr int kButtonX = 4;
constexpr int kButtonW = 128;
constexpr int kButtonH = 23;
constexpr int kFirstY = 4;
constexpr int kStepY = 25;

} // namespace

CSystemListDlg::CSystemListDlg(QWidget* parent) : HhDialog(kTemplate, parent)
{
    SetTemplateSize(136, 158);
    int y = kFirstY;
    // Buttons land at y 4, 29, 54, 79, 104 and 129, 2 units apart at height 23.
    for (const MenuButton& b : kButtons) {
        AddButton(b.id, QString::fromUtf8(b.caption), kButtonX, y, kButtonW, kButtonH);
        y += kStepY;
    }
}

bool CSystemListDlg::OnInitDialog()
{
    for (const MenuButton& b : kButtons) {
        auto* button = Item<CSkinButton>(b.id);
        button->SetFlat(false);
        button->SetDrawBorder(true);
    }
    return true;
}

void CSystemListDlg::OnCommand(int id)
{
    for (const MenuButton& b : kButtons) {
        // Rows whose page code is 0 fall through to the switch below.
        if (b.id != id || b.pageCode == 0)
            continue;
        // Sent, so that the page is on the stack when this returns.
        qv::sendMessage(GetMainWnd(), WM_SYSTEM_MENU, 0, b.pageCode);
        return;
    }
    switch (id) {
    case kDateId: {
        // Without a parent: its full-screen template opens over the whole
        // screen, as every pop-up centred on the program's window.
        CSystemSetDataDlg dlg;
        dlg.DoModal();
        return;
    }
    case kCalibrateId:
        ConfirmAndCalibrateTouchScreen();
        return;
    case kRestoreId:
        ConfirmAndRestoreFactoryDatabase();
        return;
    default:
        // Ids outside the table, such as OK or Cancel, go to the base dialog.
        HhDialog::OnCommand(id);
    }
}
