// The size the window is drawn at: every size in pixels of the window's
// layout is given at 96 DPI and scaled to the DPI of the monitor the window is
// on (150 % is 144 DPI, 200 % is 192). At 96 DPI nothing changes. Pure state
// and arithmetic, free of platform calls.
//
//   setUiDpi(dpi)     the DPI the window is drawn at from now on (0 or less:
//                     96). Set by the frame loop between frames.
//   uiDpi()           that DPI.
//   uiPixels(base)    a size of the layout at 96 DPI, scaled to uiDpi() and
//                     rounded to whole pixels, so that edges stay sharp.
//   pixelsAtDpi(base, dpi)
//                     the same for a given DPI.
#pragma once

constexpr int UI_BASE_DPI = 96;

void setUiDpi(int dpi);
int uiDpi();
float uiPixels(float base);
float pixelsAtDpi(float base, int dpi);
