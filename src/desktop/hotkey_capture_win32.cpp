#include "desktop/hotkey_capture.h"

#include <windows.h>

#include "desktop/global_hotkey.h"

namespace {

bool frontIsOurs() {
    const HWND front = GetForegroundWindow();
    DWORD process = 0;
    if (front) GetWindowThreadProcessId(front, &process);
    return process == GetCurrentProcessId();
}

HHOOK hook = nullptr;
HotkeyCapture capture = [] {
    HotkeyCapture none;
    none.waiting = false;  // until a box asks
    return none;
}();
CaptureStep lastStep;  // the outcome not yet taken
bool stepPending = false;
DWORD startedAt = 0;
UINT_PTR removeTimer = 0;

void note(const CaptureStep& step) {
    if (step.outcome == CaptureOutcome::None) return;
    lastStep = step;
    stepPending = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // a frame, to show what came
}

// The wait ended without a choice (another window in front, the time): the
// hotkey set aside comes back at once, whether or not a frame follows.
void stopWaiting() {
    if (!capture.waiting) return;
    capture.waiting = false;
    useGlobalHotkey(hotkeyToUse());
    CaptureStep cancelled;
    cancelled.outcome = CaptureOutcome::Cancelled;
    note(cancelled);
}

void removeHook() {
    if (hook) UnhookWindowsHookEx(hook);
    hook = nullptr;
}

void CALLBACK removeWhenSettled(HWND, UINT, UINT_PTR, DWORD) {
    if (!captureSettled(capture, GetTickCount())) return;
    KillTimer(nullptr, removeTimer);
    removeTimer = 0;
    removeHook();
}

// The hook goes from the message loop, not from inside its own call, once
// the keys it kept are up; the timer looks until then, so that a release the
// hook never saw does not keep it for good.
void removeSoon() {
    if (!removeTimer) removeTimer = SetTimer(nullptr, 0, 10, removeWhenSettled);
}

LRESULT CALLBACK lowLevelKey(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION) return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    if (capture.waiting && (!frontIsOurs() || GetTickCount() - startedAt > HOTKEY_CAPTURE_MS)) stopWaiting();
    const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
    const CaptureStep step = captureKey(capture, key.vkCode, down, key.time);
    note(step);
    if (!capture.waiting) removeSoon();
    if (step.keep) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

unsigned long beginHotkeyCapture() {
    const std::array<bool, 256> stillDown = capture.kept;  // from a capture whose keys are not all up yet
    const std::array<uint32_t, 256> stillDownAt = capture.keptAt;
    capture = HotkeyCapture();
    capture.kept = stillDown;
    capture.keptAt = stillDownAt;
    stepPending = false;
    startedAt = GetTickCount();
    if (!hook) hook = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKey, GetModuleHandleW(nullptr), 0);
    if (hook) return 0;
    capture.waiting = false;
    const unsigned long error = GetLastError();
    return error != 0 ? error : ERROR_HOOK_NOT_INSTALLED;
}

bool takeHotkeyCapture(CaptureStep& step) {
    if (capture.waiting && (!frontIsOurs() || GetTickCount() - startedAt > HOTKEY_CAPTURE_MS)) {
        stopWaiting();
        removeSoon();
    }
    if (!stepPending) return false;
    stepPending = false;
    step = lastStep;
    return true;
}

void endHotkeyCapture() {
    capture.waiting = false;
    stepPending = false;
    removeSoon();
}

bool hotkeyCaptureWaiting() { return capture.waiting && hook != nullptr; }
