/*
 * Tests the two vetoes first, then needs one ground; input elsewhere cancels only the right handed
 * on.
 */
#include "desktop/foreground_right.h"

bool foregroundAllowed(const ForegroundCall& call) {
    if (call.foregroundLocked || call.menuActive) return false;
    return call.lockTimeoutPassed || call.callerIsForeground || call.startedByForeground || call.noForegroundWindow ||
           call.receivedLastInput || (call.handedTheRight && !call.inputElsewhereSince) || call.debugged;
}
