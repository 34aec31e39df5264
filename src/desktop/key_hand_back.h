// Keys the launcher caught for its search box, typed back into the window in
// front when its own window did not come to the front after all
// (early_keys.h): as the key presses they were, so that the window in front
// reads them under its own keyboard layout, Caps Lock and dead keys, as it
// would have had they never been caught.
//
//   handBackInputs(keys, heldNow)
//       the key events to send (SendInput), in order: for each key a press
//       and a release, with the Shift, Ctrl and Alt it was typed with held
//       around it (pressed before it and released after it when the user no
//       longer holds them, released before it and pressed again after it
//       when the user holds one it was typed without). Ctrl with Alt is
//       sent as Left Ctrl with Right Alt, as an AltGr key sends them. A
//       character that came as it is (VK_PACKET) goes back as that
//       character.
#pragma once

#include <vector>

struct HandBackModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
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

std::vector<KeyInput> handBackInputs(const std::vector<HandBackKey>& keys, HandBackModifiers heldNow);
