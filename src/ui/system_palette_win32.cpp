/*
 * Turns the system's theme state into the palette the window is drawn with, and matches the title
 * bar to it.
 */
#include "ui/system_palette.h"

#include "desktop/system_theme.h"
#include "ui/theme.h"

namespace {

// COLORREF channels run 0 to 255, Rgb's 0 to 1: 51 becomes 0.2.
Rgb rgbOf(COLORREF c) { return {GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f}; }

}  // namespace

void readSystemTheme() {
    const SystemThemeState state = systemThemeState();
    SystemColors colours;
    colours.window = rgbOf(state.colours.window);
    colours.windowText = rgbOf(state.colours.windowText);
    colours.buttonFace = rgbOf(state.colours.buttonFace);
    colours.highlight = rgbOf(state.colours.highlight);
    colours.highlightText = rgbOf(state.colours.highlightText);
    colours.grayText = rgbOf(state.colours.grayText);
    setTheme(chooseTheme(state.highContrast, state.appsUseLightTheme), colours);
}

// Follows the theme last set, so after a change readSystemTheme() goes first.
void applyTitleBarTheme(HWND hwnd) { setDarkTitleBar(hwnd, currentTheme() == Theme::Dark); }
