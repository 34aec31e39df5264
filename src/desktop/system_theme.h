// The system's theme as Windows reports it, and following it while the
// program runs. The window makes its palette from it (ui/system_palette.h).
//
//   systemThemeState()         the system's state: high contrast
//                              (SPI_GETHIGHCONTRAST) with its scheme's colours,
//                              and whether the current user's
//                              AppsUseLightTheme (...\Themes\Personalize) is
//                              not 0 (missing: light).
//   isSystemThemeMessage(msg, wParam, lParam)
//                              whether a window message says the theme or the
//                              system colours changed (WM_SETTINGCHANGE with
//                              "ImmersiveColorSet" or SPI_SETHIGHCONTRAST,
//                              WM_SYSCOLORCHANGE).
//   markSystemThemeChanged()   noted by the window procedure;
//   takeSystemThemeChange()    true once after that: the frame loop then reads
//                              the theme again and restyles between frames.
//   setDarkTitleBar(hwnd, dark)
//                              a dark title bar where the system has one
//                              (Windows 10 1809 on); elsewhere nothing.
#pragma once

#include <windows.h>

// GetSysColor's colours of the high-contrast scheme (used only while it is on).
struct SystemThemeColours {
    COLORREF window = 0;         // COLOR_WINDOW
    COLORREF windowText = 0;     // COLOR_WINDOWTEXT
    COLORREF buttonFace = 0;     // COLOR_BTNFACE
    COLORREF highlight = 0;      // COLOR_HIGHLIGHT
    COLORREF highlightText = 0;  // COLOR_HIGHLIGHTTEXT
    COLORREF grayText = 0;       // COLOR_GRAYTEXT
};

struct SystemThemeState {
    bool highContrast = false;
    bool appsUseLightTheme = true;
    SystemThemeColours colours;
};

SystemThemeState systemThemeState();
bool isSystemThemeMessage(UINT msg, WPARAM wParam, LPARAM lParam);
void markSystemThemeChanged();
bool takeSystemThemeChange();
void setDarkTitleBar(HWND hwnd, bool dark);
