// Keys the launcher caught for its search box, typed back into the window
// they were typed in when its own window did not come to the front after all
// (early_keys.h): as the key presses they were, so that the window reads
// them under its own keyboard layout, Caps Lock and dead keys, as it would
// have had they never been caught.
//
//   handBackInputs(keys, heldNow)
//       the key events to send (SendInput), in order: for each key a press
//       and a release, with the Shift, Ctrl and Alt it was typed with held
//       around it. heldNow is the keyboard as the user holds it now, each
//       side of each modifier read on its own (GetAsyncKeyState of the left
//       and the right key, as SendInput's documentation advises checking
//       the keyboard's state: learn.microsoft.com/windows/win32/api/winuser/
//       nf-winuser-sendinput). A modifier the key was typed with and that
//       neither side holds now is pressed before it (Left Shift, Left Ctrl,
//       and Right Alt, as an AltGr key sends Ctrl with Alt) and released
//       after it; every held side of a modifier it was typed without (and
//       of the Windows keys, which no caught key was typed with) is
//       released before it and pressed again after it, so that a key held
//       back on the right is not a shortcut (Ctrl+W closes a tab). An Alt
//       or Windows key released or pressed again by itself would open the
//       window's menu or the Start menu when the user lets it go: an
//       unassigned key (0xE8) is pressed and released just before such a
//       release and just after such a press, so that the modifier is never
//       tapped alone. A character that came as it is (VK_PACKET) goes back
//       as that character.
#pragma once

#include <vector>

struct HandBackModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Each side of each modifier, as held now.
struct HeldSides {
    bool leftShift = false, rightShift = false;
    bool leftCtrl = false, rightCtrl = false;
    bool leftAlt = false, rightAlt = false;
    bool leftWin = false, rightWin = false;
};

struct HandBackKey {
    unsigned virtualKey = 0;
    unsigned scanCode = 0;  // for VK_PACKET, the character
    bool extended = false;  // the scan code's E0 prefix (arrows, keypad Enter, Right Ctrl and Alt)
    HandBackModifiers held;
};

struct KeyInput {
    unsigned virtualKey = 0;  // 0 with `unicode`
    unsigned scanCode = 0;    // the character with `unicode`
    bool up = false;
    bool extended = false;
    bool unicode = false;
};

std::vector<KeyInput> handBackInputs(const std::vector<HandBackKey>& keys, HeldSides heldNow);
