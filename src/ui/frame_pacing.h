// When the frame loop draws while the window is open.
//
// An idle launcher must not keep a core busy, so the loop draws only when
// something happened and otherwise sleeps until the next window message:
//
//   - any message (input, a tray click, a second start's show request, a
//     resize, a repaint) earns FRAMES_AFTER_EVENT frames, drawn at once; the
//     UI library settles some changes a frame late (a popup opens the frame
//     after the click that asked for it, a list lays itself out again);
//   - events still waiting in the UI library's input queue (it hands on at
//     most one press and one release of a button per frame) are drawn without
//     waiting;
//   - while a key or mouse button is held the library repeats keys and
//     scrolls by time, so the loop wakes at least every HELD_INPUT_SECONDS;
//   - while a text box has the focus its caret blinks, so the loop wakes when
//     the caret turns on or off, and at no other time.
//
// Pure logic, no platform or UI library calls: main.cpp reads the state and
// waits as told.
#pragma once

constexpr int FRAMES_AFTER_EVENT = 3;
constexpr double HELD_INPUT_SECONDS = 0.05;

struct FrameNeeds {
    bool inputQueued = false;  // events the UI library has not handed on yet
    bool inputHeld = false;    // a key or mouse button is down
    bool caretBlinks = false;  // a text box has the focus, with a blinking caret
    float caretClock = 0;      // that caret's blink clock, in seconds
};

// Seconds the loop may wait for a message before it draws the next frame:
// 0 draws at once, a negative value waits for a message however long it takes.
// framesOwed counts the frames still due after the last message.
double secondsToWait(int framesOwed, const FrameNeeds& needs);

// Seconds until a caret whose blink clock reads `clock` turns on or off; a
// little past the moment, so the frame drawn then shows the change. The UI
// library shows the caret while the clock is at most 0 (just after typing)
// and in the first 0.8 s of every 1.2 s.
double secondsToCaretChange(float clock);
