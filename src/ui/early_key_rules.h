// What the early-keys hook (early_keys.h) decides, free of platform calls.
//
//   earlyKeyAction(key)
//       for one key event seen by the hook (EarlyKeyEvent):
//         - the release of a caught press is swallowed, always: the window
//           that has the keyboard never saw the press;
//         - nothing else is caught once the catching has ended;
//         - a window in front that is neither the launcher's nor the one
//           that was in front when the show was asked for (a program just
//           started, a click elsewhere, a dialog of the launcher) ends the
//           catching: Stop, and the key passes;
//         - a key that types no text passes (modifiers, function, media and
//           volume keys, Print Screen, Insert, the Menu key), and so does
//           any key pressed with Ctrl, Alt or Win held (a shortcut of the
//           window that has the keyboard);
//         - everything else is caught: what types a character (letters,
//           digits, punctuation, Space, the keypad's digits and signs, a
//           character sent as VK_PACKET) and the keys the search box
//           answers (earlyKeyName).
//   stopCatching(windowShown, windowVisible, msSince)
//       whether the catching ends now. Until the window is shown (it may be
//       made first: up to 400 ms at the first show) it goes on, but never
//       beyond EARLY_KEYS_WAIT_MS after the show was asked for (a window
//       that could not be made); from the show on msSince counts from the
//       show, and it ends EARLY_KEYS_MS after it, or when the window was
//       hidden again.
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

// The window in front when a key comes, as the hook tells it.
enum class FrontWindow {
    Launcher,   // the launcher's window, or none at all (the front is changing hands)
    AskedFrom,  // the window that was in front when the show was asked for
    Other,      // anything else: a program started, a dialog, another window clicked
};

struct EarlyKeyEvent {
    bool down = true;
    unsigned virtualKey = 0;
    bool shortcutModifierHeld = false;  // Ctrl, Alt or Win
    bool pressWasCaught = false;        // this key's last press was caught
    bool catching = true;               // the catching has not ended yet
    FrontWindow front = FrontWindow::Launcher;
};

enum class EarlyKeyAction { Pass, Catch, Swallow, Stop };
EarlyKeyAction earlyKeyAction(const EarlyKeyEvent& key);

constexpr unsigned long EARLY_KEYS_MS = 1000;
constexpr unsigned long EARLY_KEYS_WAIT_MS = 5000;
bool stopCatching(bool windowShown, bool windowVisible, unsigned long msSince);

constexpr unsigned long EARLY_KEYS_QUIET_MS = 40;
bool handOverNow(bool searchBoxHasCaret, unsigned long msSinceLastCaught);

enum class EarlyKey { None, Enter, Backspace, Escape, Tab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete };
EarlyKey earlyKeyName(unsigned virtualKey);
