/*
 * Runs two functions over tables of plain values: recheckAfter says whether a window message calls
 * for a recheck, whollyOnMonitors whether a rectangle is covered by the monitors it is given.
 * Messages and monitor rectangles are passed in as arguments, so no real window, session or
 * display takes part. The rows share no changing state and can stand in any order, and a row that
 * fails prints its text while the rest still run.
 */
#include "desktop/system_events.h"

#include <gtest/gtest.h>

namespace {

// Message and wParam are judged as a pair, except for a display change, where wParam carries the
// colour depth and so must not matter: 0 and 32 both give true.
TEST(RecheckAfter, OnlyTheReturnsFromSleepLockAndSwitchAndEveryDisplayChange) {
    struct Case {
        const char* what;
        unsigned message;
        // Kept 64 bits wide so that the last row arrives whole: (1ull << 32) | 7 is 0x100000007,
        // which cut to 32 bits would be 7, the resume code, and would match by mistake.
        unsigned long long wParam;
        bool recheck;
    } const cases[] = {
        {"resumed by the user", SYSTEM_WM_POWERBROADCAST, SYSTEM_PBT_APMRESUMESUSPEND, true},
        {"resumed on its own (a timer, the network)", SYSTEM_WM_POWERBROADCAST, SYSTEM_PBT_APMRESUMEAUTOMATIC, true},
        {"resumed after a critical suspend", SYSTEM_WM_POWERBROADCAST, SYSTEM_PBT_APMRESUMECRITICAL, true},
        {"going to sleep", SYSTEM_WM_POWERBROADCAST, 0x0004 /* PBT_APMSUSPEND */, false},
        {"power source changed", SYSTEM_WM_POWERBROADCAST, 0x000A /* PBT_APMPOWERSTATUSCHANGE */, false},
        {"session unlocked", SYSTEM_WM_WTSSESSION_CHANGE, SYSTEM_WTS_SESSION_UNLOCK, true},
        {"switched back at the console", SYSTEM_WM_WTSSESSION_CHANGE, SYSTEM_WTS_CONSOLE_CONNECT, true},
        {"switched back from a remote desktop", SYSTEM_WM_WTSSESSION_CHANGE, SYSTEM_WTS_REMOTE_CONNECT, true},
        {"logged on", SYSTEM_WM_WTSSESSION_CHANGE, SYSTEM_WTS_SESSION_LOGON, true},
        {"session locked", SYSTEM_WM_WTSSESSION_CHANGE, 0x7 /* WTS_SESSION_LOCK */, false},
        {"switched away at the console", SYSTEM_WM_WTSSESSION_CHANGE, 0x2 /* WTS_CONSOLE_DISCONNECT */, false},
        {"displays changed", SYSTEM_WM_DISPLAYCHANGE, 0, true},
        {"displays changed, any depth", SYSTEM_WM_DISPLAYCHANGE, 32, true},
        // A message of another kind with a wParam of the codes above.
        {"a timer", 0x0113 /* WM_TIMER */, SYSTEM_PBT_APMRESUMESUSPEND, false},
        {"a hotkey", 0x0312 /* WM_HOTKEY */, SYSTEM_WTS_SESSION_UNLOCK, false},
        {"a code in the high bits", SYSTEM_WM_POWERBROADCAST, (1ull << 32) | SYSTEM_PBT_APMRESUMESUSPEND, false},
    };
    for (const Case& c : cases) EXPECT_EQ(recheckAfter(c.message, c.wParam), c.recheck) << c.what;
}

// Two 1920 x 1080 monitors side by side, the second left of the primary.
const std::vector<ScreenRect> TWO_MONITORS = {{0, 0, 1920, 1080}, {-1920, 0, 0, 1080}};

TEST(WhollyOnMonitors, AWindowPartlyOrWhollyOffEveryMonitorIsNot) {
    struct Case {
        const char* what;
        // Left, top, right, bottom, the last two just past the final pixel: 1410 to 1910 is 500
        // wide, and a right edge of 1920 still fits where 1921 does not.
        ScreenRect window;
        // Coverage is judged over all monitors together, not one by one or by their bounding box.
        // The window from -250 to 250 fits neither monitor alone yet is on; the one reaching down
        // to 1050 beside a monitor that ends at 1000 is inside the box around both, yet 50 rows of
        // it show nowhere.
        std::vector<ScreenRect> monitors;
        bool on;
    } const cases[] = {
        {"in the corner where it opens", {1410, 320, 1910, 1020}, TWO_MONITORS, true},
        {"on the second monitor", {-1000, 100, -500, 800}, TWO_MONITORS, true},
        {"touching every edge of its monitor", {0, 0, 1920, 1080}, TWO_MONITORS, true},
        {"across both, as the user put it", {-250, 100, 250, 800}, TWO_MONITORS, true},
        {"on the second monitor, now unplugged", {-1000, 100, -500, 800}, {{0, 0, 1920, 1080}}, false},
        {"across both, one of them unplugged", {-250, 100, 250, 800}, {{0, 0, 1920, 1080}}, false},
        {"the monitor's resolution shrank under it", {1410, 320, 1910, 1020}, {{0, 0, 1280, 720}}, false},
        {"one pixel over the right edge", {1421, 320, 1921, 1020}, TWO_MONITORS, false},
        {"one pixel under the bottom", {1410, 381, 1910, 1081}, TWO_MONITORS, false},
        {"above the top", {1410, -1, 1910, 699}, TWO_MONITORS, false},
        {"in the gap below a shorter second monitor",
         {-600, 500, -100, 1050},
         {{0, 0, 1920, 1080}, {-1920, 0, 0, 1000}},
         false},
        {"far away", {30000, 30000, 30500, 30700}, TWO_MONITORS, false},
        {"no monitor at all", {0, 0, 500, 700}, {}, false},
        {"an empty rectangle", {100, 100, 100, 100}, TWO_MONITORS, false},
        {"an inverted rectangle", {500, 700, 0, 0}, TWO_MONITORS, false},
        {"at the ends of the coordinates", {-2147483647, -2147483647, 2147483647, 2147483647}, TWO_MONITORS, false},
    };
    for (const Case& c : cases) EXPECT_EQ(whollyOnMonitors(c.window, c.monitors), c.on) << c.what;
}

}  // namespace
