/*
 * Checks the scaling of lengths by DPI and the main window's place in a work area. Both placement
 * tests walk the same table: one compares the exact rectangle, the other checks bounds without
 * using the expected rectangle, so a wrong entry in the table cannot hide a window that leaves the
 * work area.
 */
#include "desktop/placement.h"

#include <gtest/gtest.h>

#include <ostream>

// Stands outside the unnamed namespace because GoogleTest finds it through the argument's type;
// without it a failure would print the rectangle's raw bytes.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << "(" << r.left << ", " << r.top << ") to (" << r.right << ", " << r.bottom << ")";
}

// EXPECT_EQ on two rectangles needs this; one differing edge makes them unequal.
bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

TEST(ScaledForDpi, RoundsToTheNearestPixel) {
    struct Case {
        int pixels;
        int dpi;
        int scaled;
    } const cases[] = {
        {500, 96, 500},   {700, 96, 700},  {500, 120, 625}, {500, 144, 750}, {700, 144, 1050}, {500, 192, 1000},
        {10, 144, 15},    {20, 168, 35},   {32, 120, 40},   {18, 144, 27},   {7, 120, 9},  // 8.75 rounds up
        {5, 110, 6},                                                                       // 5.73
        {1, 140, 1},                                                                       // 1.46 rounds down
        {-10, 144, -15},                    // offsets left of a point scale alike
        {500, 0, 500},    {500, -96, 500},  // no DPI known: as at 96
        {500, 960, 5000},                   // 1000 %
    };
    // The result is pixels * dpi / 96, so 20 pixels at 168 DPI are 35.
    for (const Case& c : cases) {
        EXPECT_EQ(scaledForDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " px at " << c.dpi << " DPI";
    }
}

// A work area and the DPI; the window's outer rectangle.
struct PlacementCase {
    const char* what;
    ScreenRect workArea;
    int dpi;
    ScreenRect window;
};

// At 96 DPI the window is 500 x 700 and keeps 10 pixels free at the right and 20 at the bottom: in
// the first case right is 1920 - 10 = 1910, left 1910 - 500 = 1410, bottom 1040 - 20 = 1020 and
// top 1020 - 700 = 320. Each length is scaled before use: at 120 DPI the right margin is 12.5,
// rounded to 13, hence 2560 - 13 = 2547. Where the top would fall above the work area it stops at
// the edge and the window gets shorter.
const PlacementCase PLACEMENTS[] = {
    {"1920x1080, taskbar at the bottom: where it always opened", {0, 0, 1920, 1040}, 96, {1410, 320, 1910, 1020}},
    {"1280x1024 with no taskbar", {0, 0, 1280, 1024}, 96, {770, 304, 1270, 1004}},
    {"taskbar at the left", {48, 0, 1920, 1080}, 96, {1410, 360, 1910, 1060}},
    {"taskbar at the top", {0, 40, 1920, 1080}, 96, {1410, 360, 1910, 1060}},
    {"taskbar at the right", {0, 0, 1872, 1080}, 96, {1362, 360, 1862, 1060}},
    {"1366x768 with its taskbar", {0, 0, 1366, 728}, 96, {856, 8, 1356, 708}},
    {"1280x720 with its taskbar: shorter, title bar on screen", {0, 0, 1280, 680}, 96, {770, 0, 1270, 660}},
    {"1280x720 without a taskbar", {0, 0, 1280, 720}, 96, {770, 0, 1270, 700}},
    {"1080p at 150 %: 720 logical pixels, in physical ones", {0, 0, 1920, 1020}, 144, {1155, 0, 1905, 990}},
    {"4K at 150 %", {0, 0, 3840, 2100}, 144, {3075, 1020, 3825, 2070}},
    {"1080p at 200 %: too low, shrunk", {0, 0, 1920, 1000}, 192, {900, 0, 1900, 960}},
    {"at 125 %", {0, 0, 2560, 1390}, 120, {1922, 490, 2547, 1365}},
    {"second monitor left of the primary", {-1920, 0, 0, 1040}, 96, {-510, 320, -10, 1020}},
    {"second monitor above the primary", {0, -1080, 1920, -40}, 96, {1410, -760, 1910, -60}},
    {"work area narrower and lower than the window", {0, 0, 300, 200}, 96, {0, 0, 290, 180}},
    {"work area no wider than the margins", {100, 100, 110, 120}, 96, {100, 100, 110, 120}},
    {"empty work area", {50, 50, 50, 50}, 96, {50, 50, 50, 50}},
};

TEST(MainWindowRect, BottomRightOfTheWorkArea) {
    for (const PlacementCase& c : PLACEMENTS) EXPECT_EQ(mainWindowRect(c.workArea, c.dpi), c.window) << c.what;
}

TEST(MainWindowRect, NeverOutsideTheWorkArea) {
    for (const PlacementCase& c : PLACEMENTS) {
        const ScreenRect w = mainWindowRect(c.workArea, c.dpi);
        EXPECT_GE(w.left, c.workArea.left) << c.what;
        EXPECT_GE(w.top, c.workArea.top) << c.what;
        EXPECT_LE(w.right, c.workArea.right) << c.what;
        EXPECT_LE(w.bottom, c.workArea.bottom) << c.what;
        // Equality is allowed, as an empty work area gives an empty window; an inverted rectangle
        // is not.
        EXPECT_LE(w.left, w.right) << c.what;
        EXPECT_LE(w.top, w.bottom) << c.what;
    }
}

}  // namespace
