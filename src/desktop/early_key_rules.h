// What the early-keys hook (early_keys.h) decides, free of platform calls.
//
//   earlyKeyAction(key)
//       for one key event seen by the hook (EarlyKeyEvent):
//         - the release of a caught press is swallowed, always: the window
//           that has the keyboard never saw the press;
//         - nothing else is caught once the catching has ended;
//         - a window in front that is neither the launcher's (its window
//           or its tray window) nor the one that was in front when the show
//           was asked for (a program just started, a click elsewhere, a
//           dialog of the launcher) ends the catching: Stop, and the key
//           passes;
//         - the launcher's own hotkey passes (pressed again, it hides the
//           window);
//         - a key that types no text passes (modifiers, function, media and
//           volume keys, Print Screen, Insert, the Menu key), and so does
//           any key pressed with Ctrl, Alt or Win held (a shortcut of the
//           window that has the keyboard), unless it still types a
//           character (typesWithModifiers: AltGr);
//         - everything else is caught: what types a character (letters,
//           digits, punctuation, Space, the keypad's digits and signs, a
//           character sent as VK_PACKET) and the keys the search box
//           answers (earlyKeyName).
//   typesWithModifiers(held, answered)
//       whether a key pressed with these modifiers types a character, from
//       what ToUnicodeEx answered for it under the keyboard layout of the
//       window in front (its first UTF-16 unit, a dead key's too; 0 for
//       nothing). Ctrl and Alt together are AltGr (Windows sends Left Ctrl
//       with Right Alt for it, and takes Ctrl+Alt as AltGr): "@", "€", "|"
//       on Turkish-Q and German layouts and ą ę ł ś ż on Polish are typed
//       with it, so a printable answer is typing; a control character
//       (Ctrl+A answers U+0001) or nothing is a shortcut. Ctrl alone or
//       Alt alone is always a shortcut (Ctrl+Space answers a space), and so
//       is anything with Win.
//   catchAtRequest(front)
//       whether a show asked for while `front` is in front starts the
//       catching (and takes the foreground for the launcher): not while a
//       dialog of the launcher is in front (a picker, a message box, the
//       removable-drive notice), whose typing is the user's answer to it and
//       must reach it. The window itself is shown once the dialog is closed.
//   stopCatching(windowShown, windowVisible, msSince)
//       whether the catching ends now. Until the window is shown (it may be
//       made first: up to 400 ms at the first show) it goes on, but never
//       beyond EARLY_KEYS_WAIT_MS after the show was asked for; from the
//       show on msSince counts from the show, and it ends EARLY_KEYS_MS
//       after it, or when the window was hidden again.
//   caughtKeysFate(front, msSinceRequest)
//       what becomes of the keys caught so far (Keep for the search box, or
//       HandBack to the window in front, typed there as they were), from
//       SetForegroundWindow's answer when the window was shown
//       (FrontAnswer) and the time since the show was asked for. A window
//       that did not get the front would leave the keys typed for it in
//       nobody's hands, and so would a window that is not shown within
//       EARLY_KEYS_WAIT_MS of the request (slow to make, or held up behind
//       a dialog of the launcher): either way the user's typing goes back to
//       the program they are in.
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
    Launcher,        // the launcher's window or its tray window, or none at all (the front is changing hands)
    AskedFrom,       // the window that was in front when the show was asked for
    LauncherDialog,  // another window of the launcher's own: a picker, a message box
    Other,           // anything else: a program started, another window clicked
};

struct HeldModifiers {
    bool ctrl = false;
    bool alt = false;
    bool win = false;
};

struct EarlyKeyEvent {
    bool down = true;
    unsigned virtualKey = 0;
    HeldModifiers held;     // Ctrl, Alt, Win held at the press
    unsigned answered = 0;  // what the key types with them held (typesWithModifiers); looked up with Ctrl+Alt only
    bool hotkey = false;    // the key and the modifiers held are the launcher's hotkey
    bool pressWasCaught = false;  // this key's last press was caught
    bool catching = true;         // the catching has not ended yet
    FrontWindow front = FrontWindow::Launcher;
};

enum class EarlyKeyAction { Pass, Catch, Swallow, Stop };
EarlyKeyAction earlyKeyAction(const EarlyKeyEvent& key);

bool typesWithModifiers(HeldModifiers held, unsigned answered);
bool catchAtRequest(FrontWindow front);

constexpr unsigned long EARLY_KEYS_MS = 1000;
constexpr unsigned long EARLY_KEYS_WAIT_MS = 2000;
bool stopCatching(bool windowShown, bool windowVisible, unsigned long msSince);

enum class FrontAnswer {
    NotShownYet,  // the window has not been shown since the request
    Granted,      // shown, and SetForegroundWindow brought it to the front
    Refused,      // shown, but SetForegroundWindow answered that it did not
};
enum class CaughtKeysFate { Keep, HandBack };
CaughtKeysFate caughtKeysFate(FrontAnswer front, unsigned long msSinceRequest);

constexpr unsigned long EARLY_KEYS_QUIET_MS = 40;
bool handOverNow(bool searchBoxHasCaret, unsigned long msSinceLastCaught);

enum class EarlyKey { None, Enter, Backspace, Escape, Tab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete };
EarlyKey earlyKeyName(unsigned virtualKey);
