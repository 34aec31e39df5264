#include "desktop/system_theme.h"

#include <dwmapi.h>

#include <cwchar>

namespace {

bool themeChanged = false;

bool highContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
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

SystemThemeState systemThemeState() {
    SystemThemeState state;
    state.highContrast = highContrastOn();
    state.appsUseLightTheme = appsUseLightTheme();
    state.colours.window = GetSysColor(COLOR_WINDOW);
    state.colours.windowText = GetSysColor(COLOR_WINDOWTEXT);
    state.colours.buttonFace = GetSysColor(COLOR_BTNFACE);
    state.colours.highlight = GetSysColor(COLOR_HIGHLIGHT);
    state.colours.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    state.colours.grayText = GetSysColor(COLOR_GRAYTEXT);
    return state;
}

bool isSystemThemeMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSCOLORCHANGE) return true;
    if (msg != WM_SETTINGCHANGE) return false;
    if (wParam == SPI_SETHIGHCONTRAST) return true;
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    return area && std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

void markSystemThemeChanged() { themeChanged = true; }

bool takeSystemThemeChange() {
    const bool changed = themeChanged;
    themeChanged = false;
    return changed;
}

void setDarkTitleBar(HWND hwnd, bool darkBar) {
    const BOOL dark = darkBar;
    // The attribute is 20 from Windows 10 20H1 on and was 19 before; older
    // systems refuse both.
    if (FAILED(DwmSetWindowAttribute(hwnd, 20, &dark, sizeof dark)))
        DwmSetWindowAttribute(hwnd, 19, &dark, sizeof dark);
}
