#include "ui/first_start.h"

#include <gtest/gtest.h>

namespace {

// Only a start with no settings file, and none taken from a save cut short,
// is a first start; there the window comes up once a folder was chosen, and
// the balloon says where the launcher lives either way.
TEST(FirstStart, WelcomesOnlyAStartWithoutSettings) {
    struct Case {
        const char* what;
        StartFacts facts;
        bool firstStart;
        FirstStartWelcome welcome;  // showWindow, balloon, balloonNamesHotkey
    } const cases[] = {
        {"no file, a folder chosen", {false, false, true, false, true}, true, {true, true, true}},
        {"no file, the picker cancelled", {false, false, false, false, true}, true, {false, true, true}},
        {"no file, the hotkey held by another program", {false, false, true, false, false}, true, {true, true, false}},
        {"no file, Exit chosen while the picker was open",
         {false, false, true, true, true},
         true,
         {false, false, false}},
        {"a file read", {true, false, true, false, true}, false, {false, false, false}},
        {"a file there but unreadable", {true, false, false, false, true}, false, {false, false, false}},
        {"a half-written file taken instead", {false, true, true, false, true}, false, {false, false, false}},
        {"both", {true, true, true, false, true}, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFirstStart(c.facts), c.firstStart) << c.what;
        const FirstStartWelcome welcome = firstStartWelcome(c.facts);
        EXPECT_EQ(welcome.showWindow, c.welcome.showWindow) << c.what;
        EXPECT_EQ(welcome.balloon, c.welcome.balloon) << c.what;
        EXPECT_EQ(welcome.balloonNamesHotkey, c.welcome.balloonNamesHotkey) << c.what;
    }
}

}  // namespace
