#include "catalog/hotkey.h"

#include <gtest/gtest.h>

#include <string>

#include "support/catalog_state.h"

// Found by the test library next to Hotkey, for readable failures.
static void PrintTo(const Hotkey& hotkey, std::ostream* os) {
    *os << "{modifiers " << hotkey.modifiers << ", key 0x" << std::hex << hotkey.key << std::dec << "}";
}

namespace {

constexpr unsigned CTRL = HOTKEY_MOD_CONTROL, ALT = HOTKEY_MOD_ALT, SHIFT = HOTKEY_MOD_SHIFT, WIN = HOTKEY_MOD_WIN;

struct ParseCase {
    const char* text;
    bool valid;
    Hotkey expected;  // when valid
};

const ParseCase PARSE_CASES[] = {
    // What the program documents, and case does not matter.
    {"Ctrl+Alt+Space", true, {CTRL | ALT, 0x20}},
    {"Ctrl+Shift+L", true, {CTRL | SHIFT, 'L'}},
    {"Win+Alt+K", true, {WIN | ALT, 'K'}},
    {"ctrl+alt+space", true, {CTRL | ALT, 0x20}},
    {"CONTROL+aLt+SPACE", true, {CTRL | ALT, 0x20}},
    {"alt+ctrl+space", true, {CTRL | ALT, 0x20}},  // modifiers in any order
    {"Ctrl+Alt+Shift+Win+Z", true, {CTRL | ALT | SHIFT | WIN, 'Z'}},
    {" Ctrl + Alt\t+ Space ", true, {CTRL | ALT, 0x20}},  // blanks around names
    // Digits, letters, F-keys and named keys.
    {"Ctrl+0", true, {CTRL, '0'}},
    {"Alt+9", true, {ALT, '9'}},
    {"Win+a", true, {WIN, 'A'}},
    {"Ctrl+F1", true, {CTRL, 0x70}},
    {"Alt+f12", true, {ALT, 0x7B}},
    {"Win+F24", true, {WIN, 0x87}},
    {"Shift+Ctrl+F", true, {CTRL | SHIFT, 'F'}},  // the letter F, not an F-key
    {"Ctrl+Enter", true, {CTRL, 0x0D}},
    {"Ctrl+Return", true, {CTRL, 0x0D}},
    {"Alt+Esc", true, {ALT, 0x1B}},
    {"Ctrl+Del", true, {CTRL, 0x2E}},
    {"Ctrl+PageDown", true, {CTRL, 0x22}},
    {"Win+Up", true, {WIN, 0x26}},
    {"Ctrl+Pause", true, {CTRL, 0x13}},
    // No modifier, or Shift alone, would take a key away from typing.
    {"Space", false, {}},
    {"F5", false, {}},
    {"Shift+A", false, {}},
    // Empty names, modifiers only, duplicates, keys in the wrong place.
    {"", false, {}},
    {"   ", false, {}},
    {"+", false, {}},
    {"Ctrl+", false, {}},
    {"+Ctrl+A", false, {}},
    {"Ctrl++A", false, {}},
    {"Ctrl+Alt", false, {}},
    {"Ctrl+Ctrl+A", false, {}},
    {"Ctrl+Control+A", false, {}},
    {"ctrl+Alt+CTRL+A", false, {}},
    {"Ctrl+A+B", false, {}},
    {"A+Ctrl", false, {}},
    // Names that are no keys.
    {"Ctrl+Alt+Spacebar", false, {}},
    {"Ctrl+F0", false, {}},
    {"Ctrl+F25", false, {}},
    {"Ctrl+F01", false, {}},
    {"Ctrl+F1x", false, {}},
    {"Ctrl+AB", false, {}},
    {"Ctrl+%", false, {}},
    {"Ctrl+\xC3\x87", false, {}},
    {"Strg+A", false, {}},
    {"Ctrl Alt Space", false, {}},
    {"Ctrl-Alt-Space", false, {}},
};

TEST(HotkeyParser, AcceptsOnlyWhatItDocuments) {
    for (const ParseCase& c : PARSE_CASES) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        const Hotkey untouched{0x77, 0x99};
        Hotkey parsed = untouched;
        ASSERT_EQ(parseHotkey(c.text, parsed), c.valid);
        EXPECT_EQ(parsed, c.valid ? c.expected : untouched);
    }
}

// The readable form parses back to the same combination, and names the
// modifiers in one order whatever order the user wrote.
TEST(HotkeyParser, ReadableFormReadsBack) {
    for (const ParseCase& c : PARSE_CASES) {
        if (!c.valid) continue;
        SCOPED_TRACE(c.text);
        const std::string text = formatHotkey(c.expected);
        Hotkey again;
        ASSERT_TRUE(parseHotkey(text, again)) << text;
        EXPECT_EQ(again, c.expected) << text;
    }
    EXPECT_EQ(formatHotkey(DEFAULT_HOTKEY), "Ctrl+Alt+Space");
    EXPECT_EQ(formatHotkey({WIN | SHIFT | ALT | CTRL, 0x7B}), "Ctrl+Alt+Shift+Win+F12");
    EXPECT_EQ(formatHotkey({ALT | WIN, 'K'}), "Alt+Win+K");
    EXPECT_EQ(formatHotkey({CTRL, 0x0D}), "Ctrl+Enter");
}

// What the Hotkey= line, or its absence, asks for.
TEST(HotkeyParser, SettingsValueChoosesTheHotkey) {
    struct Case {
        const char* label;
        std::optional<std::string> text;
        Hotkey expected;
    };
    const Case cases[] = {
        {"no line: the default", std::nullopt, DEFAULT_HOTKEY},
        {"a combination", std::string("Win+Alt+K"), {WIN | ALT, 'K'}},
        {"empty: none", std::string(""), {0, 0}},
        {"blanks only: none", std::string(" \t "), {0, 0}},
        {"malformed: the default", std::string("Ctrl+Alt+Spacebar"), DEFAULT_HOTKEY},
        {"no modifier: the default", std::string("L"), DEFAULT_HOTKEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        hotkeyText = c.text;
        EXPECT_EQ(hotkeyToUse(), c.expected);
        EXPECT_EQ(hotkeyText, c.text);  // deciding never rewrites the user's text
    }
    resetCatalogueState();
}

}  // namespace
