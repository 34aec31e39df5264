/*
 * Keeps one DPI for the process and scales layout sizes by it.
 */
#include "ui/ui_scale.h"

#include <cmath>

namespace {

int currentDpi = UI_BASE_DPI;

}  // namespace

void setUiDpi(int dpi) { currentDpi = dpi > 0 ? dpi : UI_BASE_DPI; }

int uiDpi() { return currentDpi; }

float pixelsAtDpi(float base, int dpi) {
    if (dpi <= 0) dpi = UI_BASE_DPI;
    // Halves round away from zero: 1 at 144 DPI is 1.5 and becomes 2.
    return std::round(base * static_cast<float>(dpi) / UI_BASE_DPI);
}

float uiPixels(float base) { return pixelsAtDpi(base, currentDpi); }
