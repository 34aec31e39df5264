#include "desktop/icon_sizes.h"

namespace {
// As MulDiv rounds: to the nearest, halves away from zero.
int scaled(int pixelsAt96, int dpi) {
    if (dpi < 96) dpi = 96;
    return (pixelsAt96 * dpi + 48) / 96;
}
}  // namespace

int smallIconPixels(int dpi) { return scaled(16, dpi); }
int bigIconPixels(int dpi) { return scaled(32, dpi); }

int iconImageFor(int pixels) {
    for (int size : PROGRAM_ICON_SIZES)
        if (size >= pixels) return size;
    return PROGRAM_ICON_SIZES[sizeof PROGRAM_ICON_SIZES / sizeof PROGRAM_ICON_SIZES[0] - 1];
}
