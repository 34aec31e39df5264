/*
 * Checks two steps that follow one another: the DPI gives an icon's size in pixels, and that size
 * picks the image to draw it from. The first test runs both in a row, the second feeds the picker
 * sizes directly.
 */
#include "desktop/icon_sizes.h"

#include <gtest/gtest.h>

namespace {

TEST(IconSizes, EveryCommonScalingHasItsOwnImageForBothIcons) {
    struct Case {
        const char* what;
        // At 168 DPI the small icon is 16 * 168 / 96 = 28 pixels and the big one 32 * 168 / 96 =
        // 56.
        int dpi, small, smallImage, big, bigImage;
    } const cases[] = {
        {"100 %", 96, 16, 16, 32, 32},
        {"125 %", 120, 20, 20, 40, 40},
        {"150 %", 144, 24, 24, 48, 48},
        {"175 %: no 28-pixel image, the 32 scaled down", 168, 28, 32, 56, 64},
        {"200 %", 192, 32, 32, 64, 64},
        {"250 %", 240, 40, 40, 80, 256},
        {"300 %", 288, 48, 48, 96, 256},
        {"below 96 DPI counts as 96", 72, 16, 16, 32, 32},
        {"a DPI between (16 * 100 / 96 = 16.7)", 100, 17, 20, 33, 40},
        {"half a pixel rounds up (16 * 99 / 96 = 16.5)", 99, 17, 20, 33, 40},
        {"just below half rounds down (16 * 98 / 96 = 16.33)", 98, 16, 16, 33, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(smallIconPixels(c.dpi), c.small) << c.what;
        EXPECT_EQ(iconImageFor(smallIconPixels(c.dpi)), c.smallImage) << c.what;
        EXPECT_EQ(bigIconPixels(c.dpi), c.big) << c.what;
        EXPECT_EQ(iconImageFor(bigIconPixels(c.dpi)), c.bigImage) << c.what;
    }
}

TEST(IconImageFor, ExactElseTheSmallestLargerElseTheLargest) {
    struct Case {
        // 64 still has its own image while 65 jumps to 256; 512 has nothing larger and falls back
        // to 256.
        int pixels, image;
    } const cases[] = {{1, 16}, {16, 16}, {17, 20}, {33, 40}, {64, 64}, {65, 256}, {256, 256}, {512, 256}};
    for (const Case& c : cases) EXPECT_EQ(iconImageFor(c.pixels), c.image) << c.pixels;
}

}  // namespace
