/*
 * Runs tables of small hand-written RGBA images through alphaFromMask, which fills in missing
 * alpha from an icon's mask, and everyAlphaZero, which tells whether an image has no visible
 * pixel.
 */
#include "scan/icon_alpha.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

TEST(AlphaFromMask, AnImageWithoutAlphaTakesItsShapeFromTheMask) {
    struct Case {
        const char* what;
        // Four rgba bytes go with one mask byte, so the 16-byte first case has a 4-byte mask; 8
        // bytes with a 1-byte mask is a size mismatch and is refused.
        Bytes rgba, mask, expected;
        // The expected return value, which means the mask was applied, not that bytes differ: mask
        // {0xFF, 0x80} leaves both alphas at 0 and still gives true.
        bool changed;
    } const cases[] = {
        {"16 colours: mask set is transparent, clear is opaque",
         {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 9, 9, 9, 0},
         {0, 1, 0, 1},
         {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 9, 9, 9, 0},
         true},
        {"any non-zero mask byte counts as set",
         {1, 2, 3, 0, 4, 5, 6, 0},
         {0xFF, 0x80},
         {1, 2, 3, 0, 4, 5, 6, 0},
         true},
        {"an opaque mask: every pixel shows", {1, 2, 3, 0, 4, 5, 6, 0}, {0, 0}, {1, 2, 3, 255, 4, 5, 6, 255}, true},
        {"a pixel set in the mask over a colour (inverts on Windows) stays out",
         {200, 200, 200, 0},
         {1},
         {200, 200, 200, 0},
         true},
        // An icon with an alpha channel keeps it, whatever its mask says:
        // its mask may be all clear, and the alpha is the truth.
        {"one pixel with alpha of its own keeps the whole image",
         {1, 2, 3, 0, 4, 5, 6, 1},
         {0, 0},
         {1, 2, 3, 0, 4, 5, 6, 1},
         false},
        {"a 32-bit icon with full alpha", {1, 2, 3, 255, 4, 5, 6, 128}, {1, 1}, {1, 2, 3, 255, 4, 5, 6, 128}, false},
        {"a mask of another size is not applied", {1, 2, 3, 0, 4, 5, 6, 0}, {0}, {1, 2, 3, 0, 4, 5, 6, 0}, false},
        {"an empty image", {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        // alphaFromMask rewrites its argument in place, and the cases are const.
        Bytes rgba = c.rgba;
        EXPECT_EQ(alphaFromMask(rgba, c.mask), c.changed) << c.what;
        // Checked after a false return too: a refused image must keep its bytes.
        EXPECT_EQ(rgba, c.expected) << c.what;
    }
}

TEST(EveryAlphaZero, OnlyAnImageWithNoVisiblePixel) {
    struct Case {
        const char* what;
        Bytes rgba;
        // An image without pixels counts as blank here, though alphaFromMask returns false for
        // one.
        bool blank;
    } const cases[] = {
        {"black, all transparent", {0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"coloured, all transparent (a 16-colour icon cached without its mask)", {255, 0, 0, 0, 0, 255, 0, 0}, true},
        {"the last pixel barely shows", {255, 0, 0, 0, 0, 255, 0, 1}, false},
        {"the first pixel opaque", {0, 0, 0, 255, 0, 0, 0, 0}, false},
        {"no pixels", {}, true},
    };
    // The size is in bytes, 8 for two pixels; for the empty case it is 0 and data() may be null.
    for (const Case& c : cases) EXPECT_EQ(everyAlphaZero(c.rgba.data(), c.rgba.size()), c.blank) << c.what;
}

}  // namespace
