#include "ui/ui_scale.h"

#include <gtest/gtest.h>

namespace {

// The window's sizes at 96 DPI: the font, the icons and rows, the toolbar's
// language selector, the style's padding and spacing.
TEST(PixelsAtDpi, LayoutSizesAtTheCommonScalings) {
    struct Case {
        float base;
        int dpi;
        float pixels;
    } const cases[] = {
        {18, 96, 18},   {18, 120, 23},   {18, 144, 27},   {18, 168, 32}, {18, 192, 36},  // the font
        {32, 96, 32},   {32, 120, 40},   {32, 144, 48},   {32, 168, 56}, {32, 192, 64},  // icons and rows
        {140, 96, 140}, {140, 144, 210}, {140, 192, 280},                                // the selector
        {12, 144, 18},  {10, 120, 13},   {8, 120, 10},    {4, 144, 6},                   // spacing
        {13, 144, 20},                                                                   // 19.5 rounds up
        {18, 0, 18},    {18, -1, 18},                                                    // unknown: 96
    };
    for (const Case& c : cases) EXPECT_EQ(pixelsAtDpi(c.base, c.dpi), c.pixels) << c.base << " at " << c.dpi;
}

TEST(UiDpi, ScalesWhatTheWindowDraws) {
    setUiDpi(144);
    EXPECT_EQ(uiDpi(), 144);
    EXPECT_EQ(uiPixels(32), 48);
    setUiDpi(0);
    EXPECT_EQ(uiDpi(), 96);
    EXPECT_EQ(uiPixels(32), 32);
    setUiDpi(UI_BASE_DPI);
}

}  // namespace
