// What the early-keys hook (early_keys.h) decides, free of platform calls.
//
//   earlyKeyAction(key)
//       for one key event seen by the hook (EarlyKeyEvent):
//         - the release of a caught press is swallowed, always: the window
//           that has the keyboard never saw the press;
//         - nothing else is caught once the catching has ended;
//         - a window in front that is not the launcher's (its window or its
//           tray window) ends the catching: Stop, and the key passes. The
//           window the show was asked from counts as the launcher's only
//           until the launcher's window got the front (frontGranted): before
//           that, Windows may leave it in front while the tray window's
//           claim is under way; after it, the front back there means the
//           user went back to it (a click, Alt+Tab), and what they type
//           there is its own;
//         - a key that switches windows ends the catching and passes:
//           Alt+Tab, Alt+Esc, Ctrl+Esc and a first press of a Windows key
//           (switchesWindows), whatever window is in front;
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
//           answers (earlyKeyName). Once the front was granted, a key that
//           comes while the launcher's window is in front is caught even
//           when the system still had it on its way to the window the user
//           came from (the keyboard moves after the front under Wine, and a
//           burst typed right after the hotkey is split between the two).
//   switchesWindows(virtualKey, held)
//       whether a key press is one of the system's ways to go to another
//       window: Tab or Esc with Alt, Esc with Ctrl (the Start menu), or a
//       Windows key pressed while neither was held (a repeat of one held
//       since the hotkey is not a new press).
//   clickEndsCatching(clicked)
//       whether a mouse button pressed on a window ends the catching at
//       once: on any window but the launcher's own (its window, the tray
//       window), the one the show was asked from and the launcher's dialogs
//       included. The user has gone elsewhere; their next keys are for what
//       they clicked.
//   frontChangeEndsCatching(front, frontGranted)
//       whether a new window in front ends the catching at once: the same
//       rule as for a key.
//   showRequestStep(front, dialogOpen)
//       what a show asked for does at once: while a dialog of the launcher
//       is in front (a picker, a message box, the removable-drive notice),
//       nothing is caught and the front is left alone: its typing is the
//       user's answer to it. While one is open behind another window, the
//       frame loop is inside that dialog's own loop and cannot make or show
//       the window until the dialog is closed: nothing is caught either (the
//       keys would only wait for a window that is not coming, and the user
//       goes on typing where they are), the front is left alone, and the
//       dialog's taskbar button flashes, so that the user sees what holds
//       the launcher up. The window itself is shown once the dialog is
//       closed. Otherwise the catching starts and the tray window takes the
//       front.
//   stopCatching(stage, windowVisible, msSinceRequest, msSinceShown)
//       whether the catching ends now, by the show's stage (ShowStage):
//         - asked, and the frame loop has not taken the request yet: it
//           takes it in its next turn, so not within EARLY_KEYS_TAKE_MS
//           means the loop is held up (a long save to a slow stick, a
//           system dialog of the shell): the catching ends;
//         - the window is being made: as long as that goes on, up to
//           EARLY_KEYS_MAKE_MS after the request. Making it loads the
//           graphics driver at the first show of a run: under Wine 100 to
//           400 ms, but on Windows the driver's user-mode part is one to
//           several files of 20 to 60 MB, read cold from a hard disk at
//           some 50 to 100 MB/s and scanned by the antivirus on its first
//           load in the session at a like rate, which on a slow PC busy
//           with its logon comes to 2 to 4 s; the limit leaves half as much
//           again. Past it the window is taken as not coming soon enough:
//           a person who waits that long for nothing has moved on;
//         - shown: EARLY_KEYS_MS after the show, or at once when the window
//           was hidden again.
//   caughtKeysFate(front)
//       what becomes of the keys caught so far when the catching ends: Keep
//       for the search box when the window got the front (FrontAnswer);
//       otherwise (refused, or not shown: too slow, a click elsewhere, the
//       window could not be made) HandBack: they go back to the window they
//       were typed in, if the user is still there (handBackStep).
//   handBackStep(front, sameFocus, askedFromThere)
//       where keys going back go, from the window in front now: the window
//       the show was asked from with the same focus as at the request gets
//       them typed (TypeThere); while the launcher still holds the front
//       (its tray window took it, or nothing is in front), that window is
//       brought back first and asked again (BringBack); anything else drops
//       them (Drop): another window, the same window with the focus moved
//       (another field, another tab), or a window that is gone. Typed into
//       anything but the field they were meant for, they could send a
//       message, run a command or land in a password field.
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
    bool frontGranted = false;    // the launcher's window was shown and got the front
    FrontWindow front = FrontWindow::Launcher;
};

enum class EarlyKeyAction { Pass, Catch, Swallow, Stop };
EarlyKeyAction earlyKeyAction(const EarlyKeyEvent& key);

bool typesWithModifiers(HeldModifiers held, unsigned answered);
bool switchesWindows(unsigned virtualKey, HeldModifiers held);
bool clickEndsCatching(FrontWindow clicked);
bool frontChangeEndsCatching(FrontWindow front, bool frontGranted);

struct ShowRequestStep {
    bool catchKeys = false;
    bool takeFront = false;    // the tray window takes the front
    bool flashDialog = false;  // the launcher's open dialog flashes (FlashWindowEx)
};
ShowRequestStep showRequestStep(FrontWindow front, bool dialogOpen);

enum class ShowStage {
    Asked,   // the frame loop has not taken the request yet
    Making,  // the frame loop took it: the window is being made (and then shown)
    Shown,
};
constexpr unsigned long EARLY_KEYS_MS = 1000;
constexpr unsigned long EARLY_KEYS_TAKE_MS = 1000;
constexpr unsigned long EARLY_KEYS_MAKE_MS = 6000;
bool stopCatching(ShowStage stage, bool windowVisible, unsigned long msSinceRequest, unsigned long msSinceShown);

enum class FrontAnswer {
    NotShownYet,  // the window has not been shown since the request
    Granted,      // shown, and SetForegroundWindow brought it to the front
    Refused,      // shown, but SetForegroundWindow answered that it did not
};
enum class CaughtKeysFate { Keep, HandBack };
CaughtKeysFate caughtKeysFate(FrontAnswer front);

enum class HandBackStep { TypeThere, BringBack, Drop };

// What became of the keys caught since the last show was asked for.
enum class EarlyKeysOutcome {
    NoneCaught,
    Pending,    // caught, and not given back (they are for the search box, or still held)
    GivenBack,  // typed back into the window and field they were typed in
    Dropped,    // the user had gone elsewhere: typed nowhere
};
HandBackStep handBackStep(FrontWindow front, bool sameFocus, bool askedFromThere);

constexpr unsigned long EARLY_KEYS_QUIET_MS = 40;
bool handOverNow(bool searchBoxHasCaret, unsigned long msSinceLastCaught);

enum class EarlyKey { None, Enter, Backspace, Escape, Tab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete };
EarlyKey earlyKeyName(unsigned virtualKey);
