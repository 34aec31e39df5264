// Keys typed between the hotkey (or a double-click on the tray icon) and the
// moment the search box has the caret: caught, and typed into the search box
// in order, so that a fast "hotkey, b, e, t, Enter" starts what "bet" finds,
// as it would had the keys come later. Without this they would go to the
// window that had the keyboard before the launcher came to the front.
//
// While the window is being brought up a low-level keyboard hook takes every
// key pressed without Ctrl, Alt or Win (those are shortcuts of the window
// that has the keyboard, and pass), and keeps it from the other window. The
// hook is there for one second after the show (EARLY_KEYS_MS), and not a
// moment while the window is hidden; nothing watches the keyboard at any
// other time. Keys pressed while another window of the program is in front
// (a warning or a picker opened from the window in that second) are left to
// it. It cannot go as soon as the search box has the caret: under
// Wine the caret and the foreground come well before the keyboard itself
// (measured with openbox: keys sent right after the caret still went to the
// window that had the keyboard and were lost), so keys caught after the caret
// are typed into the box too. Keys typed before the hotkey reached the
// program (while it wakes up: measured, about half of the bursts sent with
// no pause at all) are beyond reach.
//
// Order: under Wine the keys typed into the window that had the keyboard
// reach the hook through that program, and once the keyboard has moved here,
// through this one; a press can come some 20 ms after keys typed after it.
// Caught keys therefore wait for a pause of EARLY_KEYS_QUIET_MS and are put
// in the order of their press times. Those times come from each program's
// own clock, which can differ by a few milliseconds, so keys typed less than
// that apart while the keyboard moves can still come out of order.
//
//   catchEarlyKeys(hwnd)      when the window is about to be shown: sets the
//                             hook (again: the second starts anew).
//   settleEarlyKeys(hasCaret) once per frame, after the search box: hands the
//                             keys caught to the UI library, in order, once
//                             the box has the caret (characters as typed
//                             text; Enter, Backspace, Esc, the arrows and the
//                             like as key presses), and removes the hook when
//                             its second is up.
//   dropEarlyKeys()           when the window is hidden: removes the hook and
//                             forgets what it caught.
//
// The decisions are pure, in early_key_rules.h.
#pragma once

#include <windows.h>

void catchEarlyKeys(HWND hwnd);
void settleEarlyKeys(bool searchBoxHasCaret);
void dropEarlyKeys();
