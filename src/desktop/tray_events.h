// What the tray icon's callback messages ask for, free of platform calls
// (tray_win32.cpp acts on them).
//
// The icon speaks the shell's version-4 callback (NOTIFYICON_VERSION_4, set
// after every add): the message's lParam carries the event in its low word
// and the icon's id in its high word, and its wParam the point the event is
// anchored at, in screen coordinates (the pointer for a click, the icon for a
// key). See "NOTIFYICONDATAW structure", uCallbackMessage, in the Win32
// reference.
//
//   readTrayCallback(wParam, lParam)
//       the event, the icon's id and the anchor point of one callback.
//   trayActionFor(event)
//       - a double-click (WM_LBUTTONDBLCLK) and Enter or Space on the icon
//         that has the keyboard (NIN_KEYSELECT) show the window;
//       - WM_CONTEXTMENU, which the shell sends for a right-click and for
//         Shift+F10 or the Menu key on the icon, opens the menu;
//       - everything else does nothing: a single click (NIN_SELECT, the
//         button messages), and the WM_RBUTTONUP that still comes before the
//         WM_CONTEXTMENU of a right-click (answering it too would open a
//         second menu after the first).
//   menuFromKeyboard(previousEvent)
//       whether a WM_CONTEXTMENU came from the keyboard: one from the mouse
//       follows the right button's release (WM_RBUTTONUP) of the same click.
//   focusBackToIcon(fromKeyboard, choseShowOrExit)
//       whether the keyboard goes back to the icon (NIM_SETFOCUS) after the
//       menu closed: after a menu opened from the keyboard that was
//       dismissed or left nothing new in front (the user goes on in the
//       notification area); never after a mouse menu, nor when Show puts the
//       window in front or Exit ends the program.
#pragma once

constexpr unsigned TRAY_WM_CONTEXTMENU = 0x007B;
constexpr unsigned TRAY_WM_MOUSEMOVE = 0x0200;
constexpr unsigned TRAY_WM_LBUTTONDOWN = 0x0201;
constexpr unsigned TRAY_WM_LBUTTONUP = 0x0202;
constexpr unsigned TRAY_WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned TRAY_WM_RBUTTONDOWN = 0x0204;
constexpr unsigned TRAY_WM_RBUTTONUP = 0x0205;
constexpr unsigned TRAY_NIN_SELECT = 0x0400;     // WM_USER + 0
constexpr unsigned TRAY_NIN_KEYSELECT = 0x0401;  // NIN_SELECT | NINF_KEY

enum class TrayAction { Nothing, Show, Menu };

struct TrayCallback {
    unsigned event = 0;
    unsigned iconId = 0;
    int x = 0, y = 0;  // screen coordinates, negative left of or above the primary monitor
};

TrayCallback readTrayCallback(unsigned long long wParam, long long lParam);
TrayAction trayActionFor(unsigned event);
bool menuFromKeyboard(unsigned previousEvent);
bool focusBackToIcon(bool fromKeyboard, bool choseShowOrExit);
