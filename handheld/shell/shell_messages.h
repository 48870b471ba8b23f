#pragma once
// Window messages between the main dialog and its pages.
#include "messages.h"

// A front-panel key for the current page: wParam the key code (7 OK, 8 up,
// 16 down, 24 left, 32 right), lParam ignored. Home (15) and Back (23) never
// reach a page. A page that handles it answers -1.
inline constexpr unsigned WM_PAGE_KEY = qv::WM_USER + 1000;

// A menu choice for the main dialog: wParam 0, lParam the menu code.
inline constexpr unsigned WM_MAIN_MENU = qv::WM_USER + 1;   // main-menu pages, posted
inline constexpr unsigned WM_SUB_MENU = qv::WM_USER + 2;    // E1, delay and VF-channel menus, posted
inline constexpr unsigned WM_SYSTEM_MENU = qv::WM_USER + 3; // system menu, sent
inline constexpr unsigned WM_NET_MENU = qv::WM_USER + 4;    // IP-test menu, posted
