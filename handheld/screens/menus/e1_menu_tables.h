#pragma once
// The buttons and key tables of the E1 test menu and the VF-channel test
// menu, without a window. A key gives the code to highlight next; a code the
// table does not know stays where it is.
#include "CMenuPageDlg.h"

#include <array>

namespace e1menu {

// E1 menu: eight buttons in a 2 x 4 grid, codes 9 to 16 in reading order.
inline constexpr std::array<MenuButtonDef, 8> kE1Buttons{{
    {1201, "Терминация", 2, 3, 9, 517},
    {1209, "Мониторинг", 69, 3, 10, 518},
    {1344, "Прозрачный \nрежим", 2, 41, 11, 519},
    {1211, "Измерение \nзадержки", 69, 41, 12, 520},
    {1347, "Тестирование \nТЧ каналов", 2, 79, 13, 521},
    {1213, "Маска импульса", 69, 79, 14, 522},
    {1214, "Джиттер", 2, 117, 15, 523},
    {1215, "Уровень", 69, 117, 16, 524},
}};
inline constexpr int kE1First = 9;

// VF-channel menu: two buttons, one above the other.
inline constexpr std::array<MenuButtonDef, 2> kPCMButtons{{
    {1356, "Эмуляция ТЧ канала", 6, 6, 27, 520},
    {1359, "Говорить и слушать", 6, 54, 28, 520},
}};
inline constexpr int kPCMFirst = 27;

// Delay menu: loop delay and APS.
inline constexpr std::array<MenuButtonDef, 2> kDelayButtons{{
    {1356, "Измерение задержки", 6, 6, 17, 520},
    {1359, "Тестирование APS", 6, 54, 18, 520},
}};
inline constexpr int kDelayFirst = 17;

// The code a movement key leads to from current; current for OK, for any
// other key and for a code outside the menu.
int E1NextCode(int current, int key);
int PCMNextCode(int current, int key);
int DelayNextCode(int current, int key);

} // namespace e1menu
