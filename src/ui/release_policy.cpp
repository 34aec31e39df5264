/*
 * Plain arithmetic on the caller's times; no clock is read and no state kept here.
 */
#include "ui/release_policy.h"

#include <algorithm>

double nextKeepSeconds(double keepSeconds, bool shownWhileKept, int fixedSeconds) {
    if (fixedSeconds > 0) return fixedSeconds;
    if (!shownWhileKept) return KEEP_FIRST_SECONDS;
    // From 180: 360, 720, 1440, then 1800 instead of 2880.
    return std::min(std::max(keepSeconds, KEEP_FIRST_SECONDS) * 2, KEEP_LONGEST_SECONDS);
}

bool releaseDue(double hiddenForSeconds, double keepSeconds) { return hiddenForSeconds >= keepSeconds; }
