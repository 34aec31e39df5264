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
// front. The window in front and its focus (GetGUIThreadInfo) are noted at
// the request: the place the user was typing in.
//
// When it ends. At once when the user goes anywhere else: a mouse button
// pressed on a window that is not the launcher's (a low-level mouse hook,
// which only looks), Alt+Tab, Alt+Esc, Ctrl+Esc or a Windows key, or any
// other window coming to the front (a window event hook), a dialog of the
// launcher's own included. The window the show was asked from is let in
// front only until the launcher's window got the front: from then on, the
// front back there is the user back there, and what they type there is its
// own. Starting a program from the window (Enter, a double-click, the row
// menu) ends it too, so the keys typed into that program are its own.
// Otherwise it ends one second after the window is shown (EARLY_KEYS_MS).
// It cannot end as soon as the search box has the caret: under Wine the
// caret and the foreground come well before the keyboard itself (measured
// with openbox: keys sent right after the caret still went to the window
// that had the keyboard and were lost), so keys that come while the
// launcher's window is in front are caught and typed into the box, even
// those still on their way to the window the user came from. Keys typed
// before the hotkey reached the program (while it wakes up: measured, 2 to
// 4 bursts in 10 sent with no pause at all lost keys) are beyond reach.
// Before the show, the catching lasts as long as the window is being made,
// up to EARLY_KEYS_MAKE_MS (early_key_rules.h says why that long), and not
// beyond EARLY_KEYS_TAKE_MS when the frame loop does not even take the
// request.
//
// A dialog of the launcher. A show asked for while one is in front (a
// picker, a message box) catches nothing: what the user types is the
// dialog's. One open behind another window holds the frame loop in its own
// message loop, so the window cannot come until it is closed: nothing is
// caught then either, the keys reach the window the user types in, and the
// dialog's taskbar button flashes (tray.h), telling what the launcher waits
// for. The window is shown once the dialog is closed.
//
// Keys for a window that does not come. Windows lets a process take the
// front only while it holds the right (foreground_right.h), so the tray
// window takes it in the handler of the request, and the window shown later
// takes it from there. Should SetForegroundWindow still answer that the
// window did not come to the front, should the catching end before the show
// (too slow, the user went elsewhere) or should the window not be made at
// all, the keys caught so far go back where they were typed, as the presses
// they were (SendInput: key_hand_back.h), and only there: to the window
// noted at the request, while it is in front with the same focus (brought
// back first when the launcher's tray window still holds the front).
// Anything else in front drops them: typed into another window or another
// field they could send a message or fill a password field.
//
// Its own thread. Low-level hooks run on the thread that set them, and every
// key and mouse event on the whole desktop waits until that thread has
// looked at it (after LowLevelHooksTimeout Windows drops a hook without a
// word). The frame loop's thread is busy for 100 to 400 ms when it makes the
// window (context, font), and setting the hook only after that would lose
// the keys typed meanwhile. So the hooks live on a small thread of its own,
// started at the first show and kept to the end, that only waits for
// messages, looks at each event, takes what it catches into a list under a
// lock and wakes the frame loop (a posted message) once the keys have been
// quiet a while; it never waits for the frame loop, and runs at a high
// priority. This is the program's only other thread.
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
//   catchEarlyKeys(hwnd, tray, dialog)
//                               the show was asked for: what to do at once
//                               (showRequestStep), with dialog the open
//                               dialog of the launcher (or null); when the
//                               catching starts, the hooks are set before
//                               this returns. hwnd is the window, or null
//                               while it is not made; tray the tray window.
//   earlyKeysShowTaken()        the frame loop took the request: the window
//                               is being made (and then shown).
//   earlyKeysWindowShown(hwnd)  the window is being shown now: its second
//                               starts.
//   earlyKeysFrontAnswer(front) SetForegroundWindow's answer for the window
//                               just shown: when it did not come to the
//                               front, the keys go back.
//   giveBackEarlyKeys()         the window asked for cannot be made: the
//                               catching ends, the keys go back (or are
//                               dropped) now, and the answer says what
//                               became of the keys caught since the request,
//                               for the user to be told.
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
//   endEarlyKeys()              at exit: ends the hooks' thread.
//
// The decisions are pure, in early_key_rules.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "desktop/early_key_rules.h"

ShowRequestStep catchEarlyKeys(HWND hwnd, HWND tray, HWND& dialog);
void earlyKeysShowTaken();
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
EarlyKeysOutcome giveBackEarlyKeys();
void dropEarlyKeys();
void endEarlyKeys();
