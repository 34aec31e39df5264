#include "desktop/key_hand_back.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr unsigned VK_B = 'B', VK_Q = 'Q', VK_RETURN = 0x0D, VK_LEFT = 0x25, VK_PACKET = 0xE7;
constexpr unsigned SCAN_B = 0x30, SCAN_Q = 0x10, SCAN_RETURN = 0x1C, SCAN_LEFT = 0x4B;

// The events as one line: "+B" a press, "-B" a release, modifiers by name,
// "*" for an extended key, "U+xxxx" for a character sent as it is.
std::string spelled(const std::vector<KeyInput>& inputs) {
    std::string out;
    for (const KeyInput& input : inputs) {
        if (!out.empty()) out += ' ';
        out += input.up ? '-' : '+';
        if (input.unicode) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", input.scanCode);
            out += hex;
            continue;
        }
        switch (input.virtualKey) {
            case 0xA0:
                out += input.scanCode == 0x2A ? "LShift" : "LShift?";
                break;
            case 0xA2:
                out += input.scanCode == 0x1D ? "LCtrl" : "LCtrl?";
                break;
            case 0xA5:
                out += input.scanCode == 0x38 ? "RAlt" : "RAlt?";
                break;
            case VK_RETURN:
                out += "Enter";
                break;
            case VK_LEFT:
                out += "Left";
                break;
            default:
                out += static_cast<char>(input.virtualKey);
        }
        if (input.extended) out += '*';
    }
    return out;
}

// Each key goes back as a press and a release, with the modifiers it was
// typed with made to hold around it and put back as the user holds them
// after it.
TEST(HandBackInputs, KeysWithTheirModifiersAroundThem) {
    constexpr HandBackModifiers NONE{}, SHIFT{true, false, false}, CTRL{false, true, false}, ALTGR{false, true, true},
        SHIFT_ALTGR{true, true, true};
    const HandBackKey b{VK_B, SCAN_B, false, NONE}, shiftB{VK_B, SCAN_B, false, SHIFT},
        altGrQ{VK_Q, SCAN_Q, false, ALTGR}, enter{VK_RETURN, SCAN_RETURN, false, NONE},
        left{VK_LEFT, SCAN_LEFT, true, NONE}, euro{VK_PACKET, 0x20AC, false, NONE};
    struct Case {
        const char* what;
        std::vector<HandBackKey> keys;
        HandBackModifiers heldNow;
        const char* inputs;
    } const cases[] = {
        {"nothing", {}, NONE, ""},
        {"a letter", {b}, NONE, "+B -B"},
        {"in order", {b, enter, b}, NONE, "+B -B +Enter -Enter +B -B"},
        {"an extended key", {left}, NONE, "+Left* -Left*"},
        {"Shift typed, let go since", {shiftB}, NONE, "+LShift +B -B -LShift"},
        {"Shift typed and still held", {shiftB}, SHIFT, "+B -B"},
        {"no Shift typed, held now", {b}, SHIFT, "-LShift +B -B +LShift"},
        {"AltGr typed", {altGrQ}, NONE, "+LCtrl +RAlt* +Q -Q -RAlt* -LCtrl"},
        {"AltGr typed, still held", {altGrQ}, ALTGR, "+Q -Q"},
        {"AltGr typed, Ctrl held now", {altGrQ}, CTRL, "+RAlt* +Q -Q -RAlt*"},
        {"AltGr typed, Shift held now", {altGrQ}, SHIFT, "-LShift +LCtrl +RAlt* +Q -Q -RAlt* -LCtrl +LShift"},
        {"Shift with AltGr", {altGrQ, shiftB}, SHIFT_ALTGR, "-LShift +Q -Q +LShift -LCtrl -RAlt* +B -B +RAlt* +LCtrl"},
        {"a character sent as it is", {euro}, SHIFT, "+U+20AC -U+20AC"},
    };
    for (const Case& c : cases) EXPECT_EQ(spelled(handBackInputs(c.keys, c.heldNow)), c.inputs) << c.what;
}

}  // namespace
