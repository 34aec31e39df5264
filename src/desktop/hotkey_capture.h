// The Settings page's shortcut box reads the new shortcut here, through a
// low-level keyboard hook of its own, set only while the box waits (the
// rules: desktop/hotkey_capture_rules.h). It is a hook apart from the keys
// caught while the window comes up (early_keys.h), which has ended by the
// time a box can be chosen; set later, this one is asked first, and what it
// keeps no other hook sees.
//
// The hook runs on the UI thread, which pumps messages every frame and in
// every modal loop, and only reads, decides and returns, well inside the
// time Windows gives a low-level hook (LowLevelHooksTimeout; "LowLevelKeyboardProc"
// in the Win32 reference). So that the keyboard is never held from the user:
// the box stops waiting when another program's window comes to the front,
// and after HOTKEY_CAPTURE_MS without a choice.
//
//   beginHotkeyCapture()   sets the hook and waits; 0, or the system's error
//                          when the hook cannot be set.
//   takeHotkeyCapture(step)
//                          the last outcome since the previous call (None
//                          when nothing came); a Cancelled one also when the
//                          wait ended by the front or the time.
//   endHotkeyCapture()     the box waits no more (the page closed); the hook
//                          goes once the keys it kept are up (or unseen
//                          longer than a held key repeats: KEY_REPEAT_GAP_MS).
//   hotkeyCaptureWaiting() whether the box waits.
#pragma once

#include "desktop/hotkey_capture_rules.h"

constexpr unsigned HOTKEY_CAPTURE_MS = 15000;

unsigned long beginHotkeyCapture();
bool takeHotkeyCapture(CaptureStep& step);
void endHotkeyCapture();
bool hotkeyCaptureWaiting();
