// Which of the program's icon images is drawn where, free of platform calls
// (tray_win32.cpp loads them).
//
// The icon resource holds PROGRAM_ICON_SIZES, drawn at each size by
// scripts/make_icon.py. Windows' small icon (the tray, the window's title bar
// and taskbar button) is 16 pixels at 96 DPI and its large icon (Alt+Tab) 32,
// both growing with the DPI as SM_CXSMICON and SM_CXICON do ("High DPI
// Desktop Application Development on Windows", icons); an image drawn at that
// size stays sharp, one scaled to it blurs.
//
//   smallIconPixels(dpi), bigIconPixels(dpi)
//       the small and the large icon's side at a DPI (96 and below: 16 and
//       32), rounded as the system rounds its metrics.
//   iconImageFor(pixels)
//       the image of the resource that is drawn at that side: the one of
//       exactly that size, else the smallest larger one, which the system
//       scales down (LoadIconWithScaleDown), else the largest.
#pragma once

constexpr int PROGRAM_ICON_SIZES[] = {16, 20, 24, 32, 40, 48, 64, 256};

int smallIconPixels(int dpi);
int bigIconPixels(int dpi);
int iconImageFor(int pixels);
