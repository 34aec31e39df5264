// The notification-area icon and the hiding of the window.
//
// The program is reached only through its tray icon: a double-click, or Show
// in the icon's right-click menu, brings the window up at the bottom right of
// the screen (500 x 700, always on top, with the focus); Exit in that menu
// sets the window's close flag, which ends the frame loop. Closing the window
// by any means only hides it. Between the two, "Start with Windows", checked
// while the system will start this copy at logon, switches that on and off
// (startup_entry.h).
//
// The icon must not get lost, or the process would be out of reach:
//   - when the shell's taskbar is created again (Explorer restarted), the
//     icon is added again with the current tooltip;
//   - when adding it fails (at logon the shell may not be ready yet), it is
//     tried again once a second by a window timer until it succeeds.
//
//   installTray(window)   once, after the settings and the window title and
//                         before the UI library: hooks the window procedure,
//                         sets the window icon (resource 101), registers the
//                         global hotkey (global_hotkey.h), adds the tray icon
//                         and installs onWindowClose. A hotkey that another
//                         program holds is told once in a balloon of the icon
//                         (HOTKEY_TAKEN), as soon as the icon is there.
//   updateTrayTip()       after a language change: the tooltip in the new
//                         language (cut to 127 UTF-16 units, never inside a
//                         character).
//   removeTray()          once at shutdown; gives the hotkey back as well.
//   showMainWindow(hwnd, anchor)
//                         places, shows and activates the window: in the
//                         bottom-right corner of the work area of the monitor
//                         with the tray icon, or with the mouse pointer for
//                         ShowAnchor::Pointer (see window_place.h).
//   onWindowClose(window) the close callback: hides instead of closing.
//
// Another start of the program from the same folder asks this one to show its
// window by posting SHOW_REQUEST_MESSAGE (registered under that name) to it.
#pragma once

#include <windows.h>

#include "ui/window_place.h"

struct GLFWwindow;

constexpr UINT WM_TRAYICON = WM_USER + 1;
constexpr UINT CMD_TRAY_EXIT = 1001;
constexpr UINT CMD_TRAY_SHOW = 1002;
constexpr UINT CMD_TRAY_STARTUP = 1003;
extern const wchar_t* const SHOW_REQUEST_MESSAGE;

void installTray(GLFWwindow* window);
void updateTrayTip();
void removeTray();
LRESULT CALLBACK trayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void showMainWindow(HWND hwnd, ShowAnchor anchor = ShowAnchor::TrayIcon);
void onWindowClose(GLFWwindow* window);
