#include "desktop/key_hand_back.h"

namespace {

// Virtual-key codes and scan codes, as Win32 numbers them (winuser.h).
constexpr unsigned VK_LSHIFT_ = 0xA0, VK_LCONTROL_ = 0xA2, VK_RMENU_ = 0xA5, VK_PACKET_ = 0xE7;
constexpr unsigned SCAN_LSHIFT = 0x2A, SCAN_LCONTROL = 0x1D, SCAN_ALT = 0x38;

struct Modifier {
    bool HandBackModifiers::*held;
    KeyInput press;
};
const Modifier MODIFIERS[] = {
    {&HandBackModifiers::shift, {VK_LSHIFT_, SCAN_LSHIFT, false, false, false}},
    {&HandBackModifiers::ctrl, {VK_LCONTROL_, SCAN_LCONTROL, false, false, false}},
    {&HandBackModifiers::alt, {VK_RMENU_, SCAN_ALT, false, true, false}},
};
constexpr int MODIFIER_COUNT = sizeof MODIFIERS / sizeof MODIFIERS[0];

KeyInput flipped(KeyInput input, bool up) {
    input.up = up;
    return input;
}

}  // namespace

std::vector<KeyInput> handBackInputs(const std::vector<HandBackKey>& keys, HandBackModifiers heldNow) {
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
        bool change[MODIFIER_COUNT];
        for (int i = 0; i < MODIFIER_COUNT; ++i) {
            const bool wanted = key.held.*MODIFIERS[i].held;
            change[i] = wanted != heldNow.*MODIFIERS[i].held;
            if (change[i]) inputs.push_back(flipped(MODIFIERS[i].press, !wanted));
        }
        inputs.push_back({key.virtualKey, key.scanCode, false, key.extended, false});
        inputs.push_back({key.virtualKey, key.scanCode, true, key.extended, false});
        for (int i = MODIFIER_COUNT - 1; i >= 0; --i)
            if (change[i]) inputs.push_back(flipped(MODIFIERS[i].press, key.held.*MODIFIERS[i].held));
    }
    return inputs;
}
