/*
 * Builds three menu pages from constant button tables that are handed to CMenuPageDlg. Each
 * OnInitDialog first lets the base class style the buttons. It then sets the first highlight and,
 * for some device or board variants, hides buttons and moves others into the rectangles they leave
 * free. Each button rectangle is read before any move, because a move changes the geometry that a
 * later ButtonRect call would return.
 */
#include "CMainListDlg.h"

#include "globals.h"
#include "key_driver.h"

#include <array>

namespace {

constexpr int kButtonW = 65, kButtonH = 36;

// Each entry is id, text, x, y, reported code and picture. The eight buttons form two columns (x 2
// and 69) and four rows (y 3, 41, 79, 117), 38 apart: the 36 button height plus a 2-unit gap.
constexpr std::array<MenuButtonDef, 8> kMainList{{
    {1008, "E1", 2, 3, 1, 153},
    {1007, "Передача данных", 69, 3, 2, 152},
    {1009, "IP тесты", 2, 41, 3, 154},
    {1010, "Mux && Demux", 69, 41, 4, 155},
    {1011, "Drop && Insert", 2, 79, 5, 156},
    {1012, "G.703 CO.", 69, 79, 6, 157},
    {1013, "Результаты \nтестов", 2, 117, 7, 158},
    {1014, "Система", 69, 117, 8, 159},
}};

// This table uses the same ids and positions as kMainList, but several ids report other codes; for
// example, 1010 reports 29 and 1012 reports 26.
constexpr std::array<MenuButtonDef, 8> kMainNewList{{
    {1008, "E1", 2, 3, 1, 153},
    {1007, "Передача данных", 69, 3, 2, 152},
    {1009, "G.703 CO.", 2, 41, 6, 157},
    {1010, "конвертер", 69, 41, 29, 155},
    {1011, "Связность LAN интерфейса", 2, 79, 3, 154},
    {1012, "Связность WAN интерфейса", 69, 79, 26, 516},
    {1013, "Результаты \nтестов", 2, 117, 7, 158},
    {1014, "Система", 69, 117, 8, 159},
}};

// The codes 4 and 5 are the only two that CTransListDlg::NextSelection toggles between.
constexpr std::array<MenuButtonDef, 2> kTransList{{
    {1356, "Тестирование конвертеров", 6, 6, 4, 155},
    {1359, "Эмуляция конвертера интерфейсов", 6, 54, 5, 156},
}};

// This is the code of button 1008, the top-left entry in both main tables.
constexpr int kFirstCode = 1; // E1

} // namespace

CMainListDlg::CMainListDlg(int deviceVariant, QWidget* parent)
    : CMenuPageDlg(kTemplate, 137, 155, kButtonW, kButtonH, kMainList, parent), deviceVariant_(deviceVariant)
{
}

bool CMainListDlg::OnInitDialog()
{
    CMenuPageDlg::OnInitDialog();
    // On device variant 1 no button is highlighted here, so the selection stays -1 and OK reports
    // nothing until a key or a click sets a selection.
    if (deviceVariant_ == 0 || deviceVariant_ == 2)
        Select(kFirstCode);
    if (deviceVariant_ == 2) {
        // After the moves, 1009 sits at (2,3), 1008 at (69,3), 1013 at (2,41) and 1014 at (69,41),
        // leaving two rows of two.
        const QRect r1007 = ButtonRect(1007), r1008 = ButtonRect(1008), r1009 = ButtonRect(1009),
                    r1010 = ButtonRect(1010);
        for (int id : {1007, 1010, 1011, 1012})
            HideButton(id);
        MoveButton(1008, r1007);
        MoveButton(1009, r1008);
        MoveButton(1013, r1009);
        MoveButton(1014, r1010);
    }
    return true;
}

CMainNewListDlg::CMainNewListDlg(int deviceVariant, QWidget* parent)
    : CMenuPageDlg(kTemplate, 137, 155, kButtonW, kButtonH, kMainNewList, parent),
      deviceVariant_(deviceVariant)
{
}

bool CMainNewListDlg::OnInitDialog()
{
    CMenuPageDlg::OnInitDialog();
    Select(kFirstCode);
    const QRect r1007 = ButtonRect(1007), r1009 = ButtonRect(1009), r1010 = ButtonRect(1010),
                r1012 = ButtonRect(1012);
    // On board variant 1, 1012 takes the place of 1010 and 1013 takes the place of 1012, leaving
    // three rows. On board variant 2 the result is 1008 and 1012 in the first row, and 1011 and
    // 1013 in the second.
    if (g_boardVariant == 1) {
        HideButton(1010);
        HideButton(1014);
        MoveButton(1012, r1010);
        MoveButton(1013, r1012);
    } else if (g_boardVariant == 2) {
        for (int id : {1010, 1014, 1007, 1009})
            HideButton(id);
        MoveButton(1011, r1009);
        MoveButton(1012, r1007);
        MoveButton(1013, r1010);
    }
    return true;
}

// OK goes straight to the main dialog, while a click still uses the base ReportClick, which posts.
void CMainNewListDlg::ReportOk(int code)
{
    CallMainMenuSelect(this, code);
}

CTransListDlg::CTransListDlg(QWidget* parent) : CMenuPageDlg(kTemplate, 140, 137, 125, 44, kTransList, parent)
{
}

bool CTransListDlg::OnInitDialog()
{
    CMenuPageDlg::OnInitDialog();
    Select(4);
    return true;
}

// Up and Down swap between 4 and 5. Every other key, or a selection outside 4 and 5, returns the
// current code, so OnWindowMessage does not reselect.
int CTransListDlg::NextSelection(int key) const
{
    const int s = Selection();
    if ((key == qv::KeyUp || key == qv::KeyDown) && (s == 4 || s == 5))
        return s == 4 ? 5 : 4;
    return s;
}

void CTransListDlg::ReportClick(int code)
{
    CallMainMenuSelect(this, code);
}

void CTransListDlg::ReportOk(int code)
{
    CallMainMenuSelect(this, code);
}
