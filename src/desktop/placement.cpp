#include "desktop/placement.h"

#include <algorithm>

int scaledForDpi(int pixels, int dpi) {
    if (dpi <= 0) dpi = BASE_DPI;
    // 64 bits: a huge dpi must not overflow on the way.
    const long long scaled = static_cast<long long>(pixels) * dpi;
    const long long half = BASE_DPI / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / BASE_DPI : -((-scaled + half) / BASE_DPI));
}

namespace {

// One axis: the window's [start, end) within [areaStart, areaEnd), ending
// `margin` before areaEnd, at most `size` long.
void placeOnAxis(int areaStart, int areaEnd, int size, int margin, int& start, int& end) {
    const int room = std::max(0, areaEnd - areaStart);
    if (margin >= room) margin = 0;
    end = areaEnd - margin;
    start = end - std::min(size, room - margin);
}

}  // namespace

ScreenRect mainWindowRect(const ScreenRect& workArea, int dpi) {
    ScreenRect window;
    placeOnAxis(workArea.left, workArea.right, scaledForDpi(MAIN_WINDOW_WIDTH, dpi),
                scaledForDpi(MAIN_WINDOW_MARGIN_RIGHT, dpi), window.left, window.right);
    placeOnAxis(workArea.top, workArea.bottom, scaledForDpi(MAIN_WINDOW_HEIGHT, dpi),
                scaledForDpi(MAIN_WINDOW_MARGIN_BOTTOM, dpi), window.top, window.bottom);
    return window;
}
