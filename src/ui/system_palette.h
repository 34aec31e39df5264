// The window's colours and title bar following the system's theme, as
// desktop/system_theme.h reports it.
//
//   readSystemTheme()          sets the theme (theme.h) from the system's
//                              state: high contrast with its scheme's colours,
//                              else dark when apps are to use the dark theme,
//                              else light.
//   applyTitleBarTheme(hwnd)   a dark title bar for the dark theme where the
//                              system has one; elsewhere nothing.
#pragma once

#include <windows.h>

void readSystemTheme();
void applyTitleBarTheme(HWND hwnd);
