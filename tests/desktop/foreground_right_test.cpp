#include "desktop/foreground_right.h"

#include <gtest/gtest.h>

namespace {

// Windows' rules for taking the front, in the launcher's own moments: the
// front is the launcher's to take in the handler of a request (the hotkey
// is its input, a second start hands the right on) and, once its tray
// window holds it, for the window shown later; a window taken to the front
// only when it is shown, after the user typed elsewhere, is refused.
TEST(ForegroundAllowed, TheLaunchersMoments) {
    struct Case {
        const char* what;
        ForegroundCall call;
        bool allowed;
    };
    auto with = [](auto set) {
        ForegroundCall call;
        set(call);
        return call;
    };
    const Case cases[] = {
        {"nothing in its favour: another program in front, the user typing there", {}, false},
        {"the hotkey's handler: the hotkey was the last input", with([](auto& c) { c.receivedLastInput = true; }),
         true},
        {"a second start's request, handed the right by the start the user made",
         with([](auto& c) { c.handedTheRight = true; }), true},
        {"handed the right, but the user typed into another program since",
         with([](auto& c) { c.handedTheRight = c.inputElsewhereSince = true; }), false},
        {"the window shown 300 ms after the hotkey, a key typed elsewhere since", {}, false},
        {"the window shown after the tray window took the front", with([](auto& c) { c.callerIsForeground = true; }),
         true},
        {"no window in front at all", with([](auto& c) { c.noForegroundWindow = true; }), true},
        {"no input for the foreground lock time-out", with([](auto& c) { c.lockTimeoutPassed = true; }), true},
        {"started by the program in front", with([](auto& c) { c.startedByForeground = true; }), true},
        {"being debugged", with([](auto& c) { c.debugged = true; }), true},
        {"in front, but a menu is open", with([](auto& c) { c.callerIsForeground = c.menuActive = true; }), false},
        {"the hotkey's handler while the program in front locked the front",
         with([](auto& c) { c.receivedLastInput = c.foregroundLocked = true; }), false},
        {"idle past the time-out, but locked", with([](auto& c) { c.lockTimeoutPassed = c.foregroundLocked = true; }),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(foregroundAllowed(c.call), c.allowed) << c.what;
}

}  // namespace
