/*
 * Reads the system's colour settings into the theme that theme.cpp holds. A change is handled in
 * two steps: a recognised message only sets a flag, and whoever takes the flag reads the settings
 * again. The title bar follows the stored theme, so readSystemTheme has to run before
 * applyTitleBarTheme.
 */
#include "ui/system_theme.h"

#include <dwmapi.h>

#include <cwchar>

#include "ui/theme.h"

namespace {

// Has no lock, so marking and taking belong on one thread.
bool themeChanged = false;

Rgb systemColour(int index) {
    const COLORREF c = GetSysColor(index);
    // Bytes become fractions of 1: 51 gives 0.2, 255 gives 1.
    return {GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f};
}

bool highContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    // A failed query counts as high contrast off.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool appsUseLightTheme() {
    DWORD value = 1;
    DWORD size = sizeof value;
    // Missing (before Windows 10 1607, or never chosen): light.
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return true;
    return value != 0;
}

}  // namespace

void readSystemTheme() {
    SystemColors colours;
    colours.window = systemColour(COLOR_WINDOW);
    colours.windowText = systemColour(COLOR_WINDOWTEXT);
    colours.buttonFace = systemColour(COLOR_BTNFACE);
    colours.highlight = systemColour(COLOR_HIGHLIGHT);
    colours.highlightText = systemColour(COLOR_HIGHLIGHTTEXT);
    colours.grayText = systemColour(COLOR_GRAYTEXT);
    setTheme(chooseTheme(highContrastOn(), appsUseLightTheme()), colours);
}

bool isSystemThemeMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSCOLORCHANGE) return true;
    if (msg != WM_SETTINGCHANGE) return false;
    if (wParam == SPI_SETHIGHCONTRAST) return true;
    // This message may come with a null lParam, which wcscmp must not get.
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    return area && std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

void markSystemThemeChanged() { themeChanged = true; }

bool takeSystemThemeChange() {
    // Several changes marked before this call count as one.
    const bool changed = themeChanged;
    themeChanged = false;
    return changed;
}

void applyTitleBarTheme(HWND hwnd) {
    // Light and high contrast pass FALSE, which also undoes an earlier dark bar.
    const BOOL dark = currentTheme() == Theme::Dark;
    // The attribute is 20 from Windows 10 20H1 on and was 19 before; older
    // systems refuse both.
    if (FAILED(DwmSetWindowAttribute(hwnd, 20, &dark, sizeof dark)))
        DwmSetWindowAttribute(hwnd, 19, &dark, sizeof dark);
}
