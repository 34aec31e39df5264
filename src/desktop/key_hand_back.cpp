#include "desktop/key_hand_back.h"

namespace {

// Virtual-key codes and scan codes, as Win32 numbers them (winuser.h).
constexpr unsigned VK_PACKET_ = 0xE7, VK_MASK = 0xE8;  // 0xE8 is unassigned

struct Side {
    bool HeldSides::*held;
    KeyInput press;
};

// A modifier: the key it is pressed with when it is wanted, its two sides,
// and whether a lone tap of it does something (Alt: the menu; Win: Start).
struct Modifier {
    bool HandBackModifiers::*wanted;  // null: never wanted (the Windows keys)
    int pressedSide;                  // which of `sides` is pressed when it is wanted
    Side sides[2];
    bool tapMeansSomething;
};

const Modifier MODIFIERS[] = {
    {&HandBackModifiers::shift,
     0,
     {{&HeldSides::leftShift, {0xA0, 0x2A, false, false, false}},
      {&HeldSides::rightShift, {0xA1, 0x36, false, false, false}}},
     false},
    {&HandBackModifiers::ctrl,
     0,
     {{&HeldSides::leftCtrl, {0xA2, 0x1D, false, false, false}},
      {&HeldSides::rightCtrl, {0xA3, 0x1D, false, true, false}}},
     false},
    {&HandBackModifiers::alt,
     1,
     {{&HeldSides::leftAlt, {0xA4, 0x38, false, false, false}},
      {&HeldSides::rightAlt, {0xA5, 0x38, false, true, false}}},
     true},
    {nullptr,
     0,
     {{&HeldSides::leftWin, {0x5B, 0x5B, false, true, false}},
      {&HeldSides::rightWin, {0x5C, 0x5C, false, true, false}}},
     true},
};
constexpr int MODIFIER_COUNT = sizeof MODIFIERS / sizeof MODIFIERS[0];

KeyInput flipped(KeyInput input, bool up) {
    input.up = up;
    return input;
}

void mask(std::vector<KeyInput>& inputs) {
    inputs.push_back({VK_MASK, 0, false, false, false});
    inputs.push_back({VK_MASK, 0, true, false, false});
}

// One modifier's change around a key: the side pressed for it, or the sides
// released for it (each as a bit).
struct Change {
    bool press = false;
    bool release[2] = {false, false};
};

Change changeFor(const Modifier& m, const HandBackKey& key, HeldSides heldNow) {
    Change change;
    const bool wanted = m.wanted && key.held.*m.wanted;
    const bool held[2] = {heldNow.*m.sides[0].held, heldNow.*m.sides[1].held};
    if (wanted)
        change.press = !held[0] && !held[1];
    else
        for (int side = 0; side < 2; ++side) change.release[side] = held[side];
    return change;
}

}  // namespace

std::vector<KeyInput> handBackInputs(const std::vector<HandBackKey>& keys, HeldSides heldNow) {
    std::vector<KeyInput> inputs;
    for (const HandBackKey& key : keys) {
        if (key.virtualKey == VK_PACKET_) {
            inputs.push_back({0, key.scanCode, false, false, true});
            inputs.push_back({0, key.scanCode, true, false, true});
            continue;
        }
        // Each modifier the key wants otherwise than the user holds it:
        // changed before the key, in order, and changed back after it, in
        // the opposite order.
        Change changes[MODIFIER_COUNT];
        for (int i = 0; i < MODIFIER_COUNT; ++i) {
            const Modifier& m = MODIFIERS[i];
            changes[i] = changeFor(m, key, heldNow);
            if (changes[i].press) inputs.push_back(m.sides[m.pressedSide].press);
            for (int side = 0; side < 2; ++side) {
                if (!changes[i].release[side]) continue;
                if (m.tapMeansSomething) mask(inputs);
                inputs.push_back(flipped(m.sides[side].press, true));
            }
        }
        inputs.push_back({key.virtualKey, key.scanCode, false, key.extended, false});
        inputs.push_back({key.virtualKey, key.scanCode, true, key.extended, false});
        for (int i = MODIFIER_COUNT - 1; i >= 0; --i) {
            const Modifier& m = MODIFIERS[i];
            for (int side = 1; side >= 0; --side) {
                if (!changes[i].release[side]) continue;
                inputs.push_back(m.sides[side].press);
                if (m.tapMeansSomething) mask(inputs);
            }
            if (changes[i].press) inputs.push_back(flipped(m.sides[m.pressedSide].press, true));
        }
    }
    return inputs;
}
