// Where the main window opens: pure arithmetic on screen rectangles, free of
// platform calls (window_place_win32.cpp asks the system for the numbers).
//
// The window opens in the bottom-right corner of a monitor's work area (the
// monitor less the taskbar and other docked bars), its own bottom-right
// corner 10 px left of and 20 px above the work area's. Its outer size is
// 500 x 700. Sizes and margins are given at 96 DPI and scale with the DPI the
// window is drawn at. A work area too small for the window shrinks it to fit:
// no part of it is ever outside the work area.
//
//   scaledForDpi(pixels, dpi)
//       pixels at 96 DPI scaled to dpi, rounded to the nearest pixel (half
//       away from zero). A dpi of 0 or less counts as 96.
//   mainWindowRect(workArea, dpi)
//       the window's outer rectangle in that work area. On a 1920 x 1080
//       screen at 96 DPI with a 40-px taskbar at the bottom: (1410, 320) to
//       (1910, 1020). Margins that would leave no room at all (a work area
//       narrower or lower than the margin itself) are dropped.
#pragma once

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr int MAIN_WINDOW_WIDTH = 500;
constexpr int MAIN_WINDOW_HEIGHT = 700;
constexpr int MAIN_WINDOW_MARGIN_RIGHT = 10;
constexpr int MAIN_WINDOW_MARGIN_BOTTOM = 20;
constexpr int BASE_DPI = 96;

int scaledForDpi(int pixels, int dpi);
ScreenRect mainWindowRect(const ScreenRect& workArea, int dpi);
