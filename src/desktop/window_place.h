// Where showMainWindow puts the window, on the real screens (the arithmetic
// is in placement.h).
//
// The monitor is the one that holds the tray icon when the icon can be
// located (Shell_NotifyIconGetRect), or the one under the mouse pointer when
// the hotkey shows the window; when neither can be told, the primary one.
// It is looked up at every show, so a monitor unplugged since the last one
// is never used. The window goes into that monitor's work area, at the DPI
// the program draws at there.
//
//   mainWindowPlace(hwnd, anchor)  the window's outer rectangle, in screen
//                                  coordinates. hwnd owns the tray icon.
//   placeAgain(window, place)      whether the window lies wholly on none of
//                                  the monitors there are now (one was
//                                  unplugged, or its resolution shrank);
//                                  then `place` is where a show would put it
//                                  on the monitor nearest to it, at that
//                                  monitor's DPI (system_events.h).
#pragma once

#include <windows.h>

#include "desktop/placement.h"

enum class ShowAnchor { TrayIcon, Pointer };

ScreenRect mainWindowPlace(HWND hwnd, ShowAnchor anchor);
bool placeAgain(HWND window, ScreenRect& place);
