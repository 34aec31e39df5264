// Keys typed between the hotkey (or a double-click on the tray icon) and the
// moment the search box has the caret: caught, and typed into the search box
// in order, so that a fast "hotkey, b, e, t, Enter" starts what "bet" finds,
// as it would had the keys come later. Without this they would go to the
// window that had the keyboard before the launcher came to the front.
//
// What is caught, and when. A low-level keyboard hook is set when the show
// is asked for, and not a moment while the window is hidden. It catches only
// keys that type text, and the keys the search box answers (Enter,
// Backspace, Esc, the arrows and the like); function, media and volume keys,
// Print Screen, Insert, the launcher's own hotkey and shortcuts (Ctrl, Alt or
// Win held) pass, as always; a key typed with AltGr (Ctrl and Alt) is text
// when it types a character under the keyboard layout of the window in
// front. It catches only while the window in front is the launcher's (its
// window, or the tray window, which takes the front at the request) or the
// one that was in front when the show was asked for: the moment another
// window comes to the front (a program just started, a click elsewhere, a
// dialog) nothing more is caught, and starting a program from the window
// (Enter, a double-click, the row menu) ends the catching at once, so the
// keys typed into that program are its own. Otherwise it ends one second
// after the window is shown (EARLY_KEYS_MS). It cannot end as soon as the
// search box has the caret: under Wine the caret and the foreground come
// well before the keyboard itself (measured with openbox: keys sent right
// after the caret still went to the window that had the keyboard and were
// lost), so keys caught after the caret are typed into the box too. Keys
// typed before the hotkey reached the program (while it wakes up: measured,
// 2 to 4 bursts in 10 sent with no pause at all lost keys) are beyond reach.
// A show asked for while a dialog of the launcher is in front (a picker, a
// message box) catches nothing: what the user types is the dialog's.
//
// Keys for a window that does not come. Windows lets a process take the
// front only while it holds the right (foreground_right.h), so the tray
// window takes it in the handler of the request, and the window shown later
// takes it from there. Should SetForegroundWindow still answer that the
// window did not come to the front, or should the window not be shown within
// EARLY_KEYS_WAIT_MS of the request (slow to make, or held up behind a
// dialog of the launcher), the catching ends and the keys caught so far are
// typed back into the window in front (SendInput, as the presses they were:
// key_hand_back.h), the front first given back to the window that had it
// when the tray window still holds it.
//
// Its own thread. A low-level hook runs on the thread that set it, and every
// key on the whole desktop waits until that thread has looked at it (after
// LowLevelHooksTimeout Windows drops the hook without a word). The frame
// loop's thread is busy for 100 to 400 ms when it makes the window (context,
// font), and setting the hook only after that would lose the keys typed
// meanwhile. So the hook lives on a small thread of its own, started at the
// first show and kept to the end, that only waits for messages, looks at
// each key, takes what it catches into a list under a lock and wakes the
// frame loop (a posted message) once the keys have been quiet a while; it
// never waits for the frame loop, and runs at a high priority. This is the
// program's only other thread.
//
// Order: under Wine the keys typed into the window that had the keyboard
// reach the hook through that program, and once the keyboard has moved here,
// through this one; a press can come some 20 ms after keys typed after it.
// Caught keys therefore wait for a pause of EARLY_KEYS_QUIET_MS and are put
// in the order of their press times. Those times come from each program's
// own clock, which can differ by a few milliseconds, so keys typed less than
// that apart while the keyboard moves can still come out of order.
//
// All of these are called on the frame loop's thread:
//   catchEarlyKeys(hwnd, tray)  the show was asked for: the catching starts
//                               (the hook is set before this returns). hwnd
//                               is the window, or null while it is not made;
//                               tray the tray window. False when a dialog
//                               of the launcher is in front: nothing is
//                               caught, and the launcher leaves the front
//                               alone.
//   earlyKeysWindowShown(hwnd)  the window is being shown now: its second
//                               starts.
//   earlyKeysFrontAnswer(front) SetForegroundWindow's answer for the window
//                               just shown: when it did not come to the
//                               front, the keys go back.
//   stopEarlyKeys()             a program is being started from the window:
//                               nothing more is caught; what was caught
//                               before still goes to the search box.
//   takeEarlyKeys(hasCaret)     once per frame, after the search box: the
//                               keys caught, in order, once the box has the
//                               caret (Enter, Backspace, Esc, the arrows and
//                               the like by name, anything else as the text
//                               it types), for the window to type into the
//                               box (ui/early_key_handover.h); ends the
//                               catching when its second is up.
//   dropEarlyKeys()             the window is hidden (or released): the
//                               catching ends and what it caught is
//                               forgotten.
//   endEarlyKeys()              at exit: ends the hook's thread.
//
// The decisions are pure, in early_key_rules.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "desktop/early_key_rules.h"

bool catchEarlyKeys(HWND hwnd, HWND tray);
void earlyKeysWindowShown(HWND hwnd);
void earlyKeysFrontAnswer(bool broughtToFront);
void stopEarlyKeys();
// A caught key: named (typed as a press and a release), else the text it
// types (which may be empty).
struct SettledKey {
    EarlyKey named;
    std::wstring text;
};
std::vector<SettledKey> takeEarlyKeys(bool searchBoxHasCaret);
void dropEarlyKeys();
void endEarlyKeys();
