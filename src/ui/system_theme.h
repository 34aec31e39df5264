// Which of the window's colour themes (theme.h) the system asks for, and
// following it while the program runs.
//
//   readSystemTheme()          sets the theme from the system: high contrast
//                              (SPI_GETHIGHCONTRAST) with its scheme's colours,
//                              else dark when the current user's
//                              AppsUseLightTheme (...\Themes\Personalize) is
//                              0, else light.
//   isSystemThemeMessage(msg, wParam, lParam)
//                              whether a window message says the theme or the
//                              system colours changed (WM_SETTINGCHANGE with
//                              "ImmersiveColorSet" or SPI_SETHIGHCONTRAST,
//                              WM_SYSCOLORCHANGE).
//   markSystemThemeChanged()   noted by the window procedure;
//   takeSystemThemeChange()    true once after that: the frame loop then reads
//                              the theme again and restyles between frames.
//   applyTitleBarTheme(hwnd)   a dark title bar for the dark theme where the
//                              system has one (Windows 10 1809 on); elsewhere
//                              nothing.
#pragma once

#include <windows.h>

void readSystemTheme();
bool isSystemThemeMessage(UINT msg, WPARAM wParam, LPARAM lParam);
void markSystemThemeChanged();
bool takeSystemThemeChange();
void applyTitleBarTheme(HWND hwnd);
