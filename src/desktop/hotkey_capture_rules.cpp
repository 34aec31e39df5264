/*
 * Turns the stream of key events into one shortcut choice, free of platform calls: the caller
 * passes in each event's time. captureKey keeps all state in the HotkeyCapture it is given, first
 * dropping keys whose release was missed, then deciding whether the event is kept, and last what a
 * fresh press means. captureSettled reads the same table of kept keys to tell when none is left to
 * wait for.
 */
#include "desktop/hotkey_capture_rules.h"

namespace {

// The HOTKEY_MOD_* bit of a modifier key, 0 for any other key. The values
// are the Win32 virtual-key codes (VK_SHIFT, VK_LSHIFT, ...).
unsigned modifierOf(unsigned key) {
    switch (key) {
        case 0x10:
        case 0xA0:
        case 0xA1:
            return HOTKEY_MOD_SHIFT;
        case 0x11:
        case 0xA2:
        case 0xA3:
            return HOTKEY_MOD_CONTROL;
        case 0x12:
        case 0xA4:
        case 0xA5:
            return HOTKEY_MOD_ALT;
        case 0x5B:
        case 0x5C:
            return HOTKEY_MOD_WIN;
        default:
            return 0;
    }
}

constexpr unsigned VK_BACK = 0x08, VK_ESCAPE = 0x1B, VK_DELETE = 0x2E;

bool wentUpUnseen(const HotkeyCapture& capture, unsigned key, uint32_t now) {
    // Unsigned subtraction stays right when the millisecond count wraps: from 0xFFFFFF00 to 0x100
    // is 512 ms, no gap.
    return capture.kept[key] && now - capture.keptAt[key] > KEY_REPEAT_GAP_MS;
}

// The kept keys whose release the hook missed are up.
void forgetUnseenReleases(HotkeyCapture& capture, uint32_t now) {
    for (unsigned key = 0; key < capture.kept.size(); ++key) {
        if (!wentUpUnseen(capture, key, now)) continue;
        capture.kept[key] = false;
        capture.held &= ~modifierOf(key);
    }
}

}  // namespace

CaptureStep captureKey(HotkeyCapture& capture, unsigned virtualKey, bool down, uint32_t time) {
    CaptureStep step;
    if (virtualKey >= capture.kept.size()) return step;
    // Must run before keptAt takes this event's time, or a key that went up unseen would look
    // fresh and its new press would pass for a repeat.
    forgetUnseenReleases(capture, time);
    bool& kept = capture.kept[virtualKey];
    capture.keptAt[virtualKey] = time;
    const unsigned modifier = modifierOf(virtualKey);
    if (!down) {
        if (modifier) capture.held &= ~modifier;
        step.keep = kept;
        kept = false;
        return step;
    }
    if (!capture.waiting) {
        step.keep = kept;  // a repeat of a key pressed while the box waited
        return step;
    }
    // Read before kept is set below, since a key already kept is being held, not pressed anew.
    const bool repeat = kept;
    kept = true;
    step.keep = true;
    if (modifier) {
        capture.held |= modifier;
        return step;
    }
    // Holding a key down thus yields one outcome, not one for each repeat.
    if (repeat) return step;
    const unsigned held = capture.held;
    if ((held & (HOTKEY_MOD_CONTROL | HOTKEY_MOD_ALT | HOTKEY_MOD_WIN)) == 0) {
        if (held == 0 && virtualKey == VK_ESCAPE)
            step.outcome = CaptureOutcome::Cancelled;
        else if (held == 0 && (virtualKey == VK_BACK || virtualKey == VK_DELETE))
            step.outcome = CaptureOutcome::Cleared;
        else
            step.outcome = CaptureOutcome::NeedsModifier;
    } else {
        const Hotkey pressed{held, virtualKey};
        Hotkey named;
        // Only what settings.ini can hold, and reads back as the same keys.
        if (parseHotkey(formatHotkey(pressed), named) && named == pressed) {
            step.outcome = CaptureOutcome::Chosen;
            step.hotkey = pressed;
        } else {
            step.outcome = CaptureOutcome::NotAKey;
        }
    }
    // NeedsModifier and NotAKey leave the wait on for another try. After Ctrl+K is chosen, both
    // keys are still marked kept, so their releases are kept too.
    if (step.outcome == CaptureOutcome::Chosen || step.outcome == CaptureOutcome::Cancelled ||
        step.outcome == CaptureOutcome::Cleared)
        capture.waiting = false;
    return step;
}

bool captureSettled(const HotkeyCapture& capture, uint32_t now) {
    if (capture.waiting) return false;
    for (unsigned key = 0; key < capture.kept.size(); ++key)
        if (capture.kept[key] && !wentUpUnseen(capture, key, now)) return false;
    return true;
}
