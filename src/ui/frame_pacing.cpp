#include "ui/frame_pacing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CARET_PERIOD = 1.2;
constexpr double CARET_SHOWN = 0.8;
// Past the change, so that the frame drawn on waking falls on its far side
// despite the coarse timers a wait is made of.
constexpr double CARET_MARGIN = 0.02;

}  // namespace

double secondsToCaretChange(float clock) {
    if (clock < 0) return CARET_SHOWN - clock + CARET_MARGIN;
    const double phase = std::fmod(static_cast<double>(clock), CARET_PERIOD);
    const double change = phase <= CARET_SHOWN ? CARET_SHOWN : CARET_PERIOD;
    return change - phase + CARET_MARGIN;
}

double secondsToWait(int framesOwed, const FrameNeeds& needs) {
    if (framesOwed > 0 || needs.inputQueued) return 0;
    double wait = -1;
    auto atMost = [&wait](double seconds) { wait = wait < 0 ? seconds : std::min(wait, seconds); };
    if (needs.inputHeld) atMost(HELD_INPUT_SECONDS);
    if (needs.caretBlinks) atMost(secondsToCaretChange(needs.caretClock));
    return wait;
}
