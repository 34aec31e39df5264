#include "ui/frame_pacing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The library's own rule for showing the caret (imgui_widgets.cpp).
bool caretShown(double clock) { return clock <= 0 || std::fmod(clock, 1.2) <= 0.8; }

}  // namespace

// Waking at the time given lands just past a change of the caret, and the
// caret looks the same all the way there: no blink is missed or drawn late.
TEST(CaretChange, WakesJustPastEachChange) {
    for (float clock : {-0.3f, -0.01f, 0.0f, 0.1f, 0.79f, 0.8f, 0.81f, 1.0f, 1.19f, 1.2f, 2.0f, 5.5f, 60.3f}) {
        const double wait = secondsToCaretChange(clock);
        EXPECT_GT(wait, 0) << clock;
        EXPECT_LE(wait, 1.2) << clock;
        const bool before = caretShown(clock);
        EXPECT_NE(caretShown(clock + wait), before) << clock;
        for (double t = 0; t < wait - 0.03; t += 0.01) EXPECT_EQ(caretShown(clock + t), before) << clock << " " << t;
    }
}

TEST(SecondsToWait, DrawsAtOnceOrSleepsAsTheStateSays) {
    FrameNeeds idle;
    FrameNeeds queued;
    queued.inputQueued = true;
    FrameNeeds held;
    held.inputHeld = true;
    FrameNeeds typing;
    typing.caretBlinks = true;
    typing.caretClock = 0.5f;  // 0.3 s to the caret's change
    FrameNeeds typingHeld = typing;
    typingHeld.inputHeld = true;
    FrameNeeds typingLate = typing;
    typingLate.caretClock = 0.79f;  // the caret changes before a held key repeats

    const struct {
        const char* what;
        int framesOwed;
        FrameNeeds needs;
        double wait;
    } cases[] = {
        {"nothing to do: sleep until a message", 0, idle, -1},
        {"frames owed after a message", 2, idle, 0},
        {"the last owed frame", 1, idle, 0},
        {"input still queued", 0, queued, 0},
        {"queued input beats a caret", 0, [] { FrameNeeds n; n.inputQueued = n.caretBlinks = true; return n; }(), 0},
        {"a key or button held", 0, held, HELD_INPUT_SECONDS},
        {"a blinking caret", 0, typing, 0.32},
        {"held input wakes sooner than the caret", 0, typingHeld, HELD_INPUT_SECONDS},
        {"the caret changes sooner than held input repeats", 0, typingLate, 0.03},
    };
    for (const auto& c : cases) EXPECT_NEAR(secondsToWait(c.framesOwed, c.needs), c.wait, 1e-6) << c.what;
}
