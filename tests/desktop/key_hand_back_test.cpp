/*
 * Checks how keys typed earlier are handed back as input events. handBackInputs gets the keys and
 * the modifiers held at that moment, and spelled writes its events as one line for the table to
 * compare, so their order counts as much as their content. In the expected lines, whatever is
 * changed before a key is undone after it in reverse order, which leaves the held modifiers as
 * they were.
 */
#include "desktop/key_hand_back.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Windows virtual-key codes. A letter's code is its capital ASCII character, which the cast in
// spelled relies on.
constexpr unsigned VK_B = 'B', VK_Q = 'Q', VK_RETURN = 0x0D, VK_LEFT = 0x25, VK_PACKET = 0xE7;
constexpr unsigned SCAN_B = 0x30, SCAN_Q = 0x10, SCAN_RETURN = 0x1C, SCAN_LEFT = 0x4B;

// The events as one line: "+B" a press, "-B" a release, modifiers by name,
// "*" for an extended key, "U+xxxx" for a character sent as it is.
std::string spelled(const std::vector<KeyInput>& inputs) {
    std::string out;
    for (const KeyInput& input : inputs) {
        if (!out.empty()) out += ' ';
        out += input.up ? '-' : '+';
        // A Unicode input carries its UTF-16 unit in scanCode instead of a key position, so it
        // must be handled before the switch on virtualKey.
        if (input.unicode) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", input.scanCode);
            out += hex;
            continue;
        }
        switch (input.virtualKey) {
            case 0xA0:
                // The question mark shows a modifier sent with a scan code that is not its own, so
                // such an event fails the comparison even though the virtual key is right.
                out += input.scanCode == 0x2A ? "LShift" : "LShift?";
                break;
            case 0xA1:
                out += input.scanCode == 0x36 ? "RShift" : "RShift?";
                break;
            case 0xA2:
                out += input.scanCode == 0x1D ? "LCtrl" : "LCtrl?";
                break;
            case 0xA3:
                // Both Ctrl keys share scan code 0x1D, as both Alt keys share 0x38. The extended
                // flag, printed as a star, sets the right one apart.
                out += input.scanCode == 0x1D ? "RCtrl" : "RCtrl?";
                break;
            case 0xA4:
                out += input.scanCode == 0x38 ? "LAlt" : "LAlt?";
                break;
            case 0xA5:
                out += input.scanCode == 0x38 ? "RAlt" : "RAlt?";
                break;
            case 0x5B:
                out += "LWin";
                break;
            case 0x5C:
                out += "RWin";
                break;
            case 0xE8:
                // A tapped key that does nothing itself. Beside the release or press of a held Alt
                // or Windows key, it keeps Windows from seeing that modifier tapped alone, which
                // would open a menu or Start.
                out += "mask";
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
// after it, each side on its own.
TEST(HandBackInputs, KeysWithTheirModifiersAroundThem) {
    constexpr HandBackModifiers NONE{}, SHIFT{true, false, false}, ALTGR{false, true, true};
    HeldSides none, leftShift, rightShift, leftCtrl, rightCtrl, rightAlt, leftAlt, bothShifts, leftWin, altGrHeld,
        shiftAltGr;
    leftShift.leftShift = true;
    rightShift.rightShift = true;
    leftCtrl.leftCtrl = true;
    rightCtrl.rightCtrl = true;
    rightAlt.rightAlt = true;
    leftAlt.leftAlt = true;
    bothShifts.leftShift = bothShifts.rightShift = true;
    leftWin.leftWin = true;
    // Windows layouts with AltGr report it as left Ctrl together with right Alt, so holding that
    // pair stands for holding AltGr.
    altGrHeld.leftCtrl = altGrHeld.rightAlt = true;
    shiftAltGr = altGrHeld;
    shiftAltGr.leftShift = true;
    const HandBackKey b{VK_B, SCAN_B, false, NONE}, shiftB{VK_B, SCAN_B, false, SHIFT},
        altGrQ{VK_Q, SCAN_Q, false, ALTGR}, enter{VK_RETURN, SCAN_RETURN, false, NONE},
        left{VK_LEFT, SCAN_LEFT, true, NONE}, euro{VK_PACKET, 0x20AC, false, NONE};
    struct Case {
        const char* what;
        std::vector<HandBackKey> keys;
        HeldSides heldNow;
        // Shift with AltGr, traced: left Shift, left Ctrl and right Alt are held. Q needs no
        // Shift, so Shift is lifted around it alone; B needs Shift but neither Ctrl nor Alt, so
        // Shift is back down before it and the other two are lifted, the Alt with a mask tap on
        // each side. The right Ctrl counts for AltGr as the left one does, so only right Alt is
        // added there.
        const char* inputs;
    } const cases[] = {
        {"nothing", {}, none, ""},
        {"a letter", {b}, none, "+B -B"},
        {"in order", {b, enter, b}, none, "+B -B +Enter -Enter +B -B"},
        {"an extended key", {left}, none, "+Left* -Left*"},
        {"Shift typed, let go since", {shiftB}, none, "+LShift +B -B -LShift"},
        {"Shift typed and still held", {shiftB}, leftShift, "+B -B"},
        {"Shift typed, the right one held now", {shiftB}, rightShift, "+B -B"},
        {"no Shift typed, the left one held now", {b}, leftShift, "-LShift +B -B +LShift"},
        {"no Shift typed, the right one held now", {b}, rightShift, "-RShift +B -B +RShift"},
        {"no Shift typed, both held now", {b}, bothShifts, "-LShift -RShift +B -B +RShift +LShift"},
        {"the left Ctrl held now", {b}, leftCtrl, "-LCtrl +B -B +LCtrl"},
        {"the right Ctrl held now: no Ctrl+B", {b}, rightCtrl, "-RCtrl* +B -B +RCtrl*"},
        {"the left Alt held now, never tapped alone",
         {enter},
         leftAlt,
         "+mask -mask -LAlt +Enter -Enter +LAlt +mask -mask"},
        {"the right Alt held now", {b}, rightAlt, "+mask -mask -RAlt* +B -B +RAlt* +mask -mask"},
        {"a Windows key held now", {b}, leftWin, "+mask -mask -LWin* +B -B +LWin* +mask -mask"},
        {"AltGr typed", {altGrQ}, none, "+LCtrl +RAlt* +Q -Q -RAlt* -LCtrl"},
        {"AltGr typed, still held", {altGrQ}, altGrHeld, "+Q -Q"},
        {"AltGr typed, the right Ctrl held now", {altGrQ}, rightCtrl, "+RAlt* +Q -Q -RAlt*"},
        {"AltGr typed, the left Alt held now", {altGrQ}, leftAlt, "+LCtrl +Q -Q -LCtrl"},
        {"AltGr typed, Shift held now", {altGrQ}, leftShift, "-LShift +LCtrl +RAlt* +Q -Q -RAlt* -LCtrl +LShift"},
        {"Shift with AltGr",
         {altGrQ, shiftB},
         shiftAltGr,
         "-LShift +Q -Q +LShift -LCtrl +mask -mask -RAlt* +B -B +RAlt* +mask -mask +LCtrl"},
        {"a character sent as it is", {euro}, leftShift, "+U+20AC -U+20AC"},
    };
    for (const Case& c : cases) EXPECT_EQ(spelled(handBackInputs(c.keys, c.heldNow)), c.inputs) << c.what;
}

}  // namespace
