// What the early-keys hook (early_keys.h) decides, free of platform calls.
//
//   earlyKeyAction(down, virtualKey, shortcutModifierHeld, pressWasCaught)
//       for one key event: a key pressed without Ctrl, Alt or Win is caught
//       (a modifier itself passes: Shift still shifts the keys caught); the
//       release of a caught press is swallowed; everything else passes.
//   stopCatching(windowVisible, msSinceCaught)
//       whether the hook goes now: EARLY_KEYS_MS have passed, or the window
//       was hidden again.
//   handOverNow(hasCaret, msSinceLastCaught)
//       whether the keys caught go to the search box now: it has the caret,
//       and no key came for EARLY_KEYS_QUIET_MS (keys reach the hook out of
//       order, a late one up to some 20 ms after those typed after it; they
//       are put in order by the time they were pressed).
//   earlyKeyName(virtualKey)
//       the key press a caught key that types no character stands for
//       (Enter, Backspace, Esc, Tab, the arrows, Page Up/Down, Home, End,
//       Delete); EarlyKey::None for any other.
#pragma once

enum class EarlyKeyAction { Pass, Catch, Swallow };
EarlyKeyAction earlyKeyAction(bool down, unsigned virtualKey, bool shortcutModifierHeld, bool pressWasCaught);

constexpr unsigned long EARLY_KEYS_MS = 1000;
bool stopCatching(bool windowVisible, unsigned long msSinceCaught);

constexpr unsigned long EARLY_KEYS_QUIET_MS = 40;
bool handOverNow(bool searchBoxHasCaret, unsigned long msSinceLastCaught);

enum class EarlyKey { None, Enter, Backspace, Escape, Tab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete };
EarlyKey earlyKeyName(unsigned virtualKey);
