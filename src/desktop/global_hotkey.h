// The global hotkey on the tray window (the combination: catalog/hotkey.h).
//
// Pressed anywhere, it shows the window as Show in the tray menu does, but on
// the monitor with the mouse pointer; pressed while the window is visible and
// in front, it hides it the way closing does. Held down it acts once, not once per key repeat.
//
//   registerGlobalHotkey(hwnd)  once, from installTray: registers the
//                               combination of hotkeyToUse() for hwnd. False
//                               only when another program already holds it:
//                               the launcher then runs on without a hotkey.
//                               True when registered or when none is wanted.
//   reclaimGlobalHotkey(hwnd)   after a resume, an unlock or a change of the
//                               displays (system_events.h): registers the
//                               combination again, whether or not it was
//                               lost meanwhile. False only when another
//                               program holds it now.
//   globalHotkeyHeld()          whether this launcher holds its hotkey.
//   isGlobalHotkey(msg, wParam) whether a window message is that hotkey.
//                               Its action is the tray window's (tray.h).
//   unregisterGlobalHotkey()    once at shutdown; nothing when none is held.
//
// From the Settings page (ui/settings_page.h):
//   setGlobalHotkeyAside()      gives the hotkey up while the shortcut box
//                               waits for a new one, so pressing the old one
//                               then chooses it rather than hides the window.
//   useGlobalHotkey(wanted)     registers wanted in place of the hotkey held
//                               (key 0: none). 0 when it is held now; else
//                               the system's error (ERROR_HOTKEY_ALREADY_
//                               REGISTERED for a combination another
//                               program holds) and the combination of
//                               hotkeyToUse() is registered again: the old
//                               one stays.
#pragma once

#include <windows.h>

#include "catalog/hotkey.h"

bool registerGlobalHotkey(HWND hwnd);
bool reclaimGlobalHotkey(HWND hwnd);
bool globalHotkeyHeld();
bool isGlobalHotkey(UINT msg, WPARAM wParam);
void unregisterGlobalHotkey();
void setGlobalHotkeyAside();
unsigned long useGlobalHotkey(const Hotkey& wanted);
