#include "ui/early_key_rules.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned VK_B = 'B', VK_7 = '7', VK_ENTER = 0x0D, VK_BACK = 0x08, VK_DOWN = 0x28, VK_SHIFT = 0x10,
                   VK_LSHIFT = 0xA0, VK_CONTROL = 0x11, VK_RCONTROL = 0xA3, VK_ALT = 0x12, VK_WIN = 0x5B,
                   VK_CAPS = 0x14, VK_SPACE = 0x20, VK_F5 = 0x74, VK_F24 = 0x87, VK_INSERT = 0x2D, VK_SNAPSHOT = 0x2C,
                   VK_APPS = 0x5D, VK_VOLUME_UP = 0xAF, VK_MEDIA_PLAY = 0xB3, VK_BROWSER_BACK = 0xA6, VK_NUMPAD5 = 0x65,
                   VK_ADD = 0x6B, VK_OEM_COMMA = 0xBC, VK_OEM_4 = 0xDB, VK_OEM_102 = 0xE2, VK_PACKET = 0xE7,
                   VK_PAUSE = 0x13;

// Typed keys are caught while the launcher or the window it was asked from
// is in front; keys that type nothing, modifiers and shortcuts reach the
// window that has the keyboard; a release is swallowed exactly when its press
// was caught; another window in front ends the catching.
TEST(EarlyKeyAction, CatchesTypingOnlyAndOnlyBeforeAnotherWindowComes) {
    constexpr auto PASS = EarlyKeyAction::Pass, CATCH = EarlyKeyAction::Catch, SWALLOW = EarlyKeyAction::Swallow,
                   STOP = EarlyKeyAction::Stop;
    constexpr auto LAUNCHER = FrontWindow::Launcher, ASKED = FrontWindow::AskedFrom, OTHER = FrontWindow::Other;
    struct Case {
        const char* what;
        bool down;
        unsigned vk;
        bool shortcutHeld;
        bool pressCaught;
        bool catching;
        FrontWindow front;
        EarlyKeyAction action;
    } const cases[] = {
        // What is caught: keys that type, and the keys the search box answers.
        {"a letter", true, VK_B, false, false, true, LAUNCHER, CATCH},
        {"a letter, the asking window in front", true, VK_B, false, false, true, ASKED, CATCH},
        {"a letter again (repeat)", true, VK_B, false, true, true, LAUNCHER, CATCH},
        {"a digit", true, VK_7, false, false, true, ASKED, CATCH},
        {"Space", true, VK_SPACE, false, false, true, ASKED, CATCH},
        {"keypad 5", true, VK_NUMPAD5, false, false, true, ASKED, CATCH},
        {"keypad +", true, VK_ADD, false, false, true, ASKED, CATCH},
        {"comma", true, VK_OEM_COMMA, false, false, true, ASKED, CATCH},
        {"[", true, VK_OEM_4, false, false, true, ASKED, CATCH},
        {"the key beside left Shift", true, VK_OEM_102, false, false, true, ASKED, CATCH},
        {"a character sent as it is", true, VK_PACKET, false, false, true, ASKED, CATCH},
        {"Enter", true, VK_ENTER, false, false, true, ASKED, CATCH},
        {"Backspace", true, VK_BACK, false, false, true, ASKED, CATCH},
        {"Down", true, VK_DOWN, false, false, true, LAUNCHER, CATCH},
        // Keys that type nothing pass, always.
        {"F5", true, VK_F5, false, false, true, ASKED, PASS},
        {"F24", true, VK_F24, false, false, true, ASKED, PASS},
        {"Insert", true, VK_INSERT, false, false, true, ASKED, PASS},
        {"Print Screen", true, VK_SNAPSHOT, false, false, true, ASKED, PASS},
        {"Pause", true, VK_PAUSE, false, false, true, ASKED, PASS},
        {"the Menu key", true, VK_APPS, false, false, true, ASKED, PASS},
        {"volume up", true, VK_VOLUME_UP, false, false, true, ASKED, PASS},
        {"play/pause", true, VK_MEDIA_PLAY, false, false, true, ASKED, PASS},
        {"browser back", true, VK_BROWSER_BACK, false, false, true, ASKED, PASS},
        {"Shift", true, VK_SHIFT, false, false, true, ASKED, PASS},
        {"left Shift", true, VK_LSHIFT, false, false, true, ASKED, PASS},
        {"Ctrl", true, VK_CONTROL, false, false, true, ASKED, PASS},
        {"right Ctrl", true, VK_RCONTROL, false, false, true, ASKED, PASS},
        {"Alt", true, VK_ALT, false, false, true, ASKED, PASS},
        {"Win", true, VK_WIN, false, false, true, ASKED, PASS},
        {"Caps Lock", true, VK_CAPS, false, false, true, ASKED, PASS},
        // Shortcuts: Ctrl, Alt or Win held (Win+letter, Ctrl+Enter).
        {"Ctrl+B", true, VK_B, true, false, true, ASKED, PASS},
        {"Win+B", true, VK_B, true, false, true, LAUNCHER, PASS},
        {"Ctrl+Enter", true, VK_ENTER, true, false, true, LAUNCHER, PASS},
        // Another window in front ends the catching; once ended, nothing is caught.
        {"a letter, another window in front", true, VK_B, false, false, true, OTHER, STOP},
        {"Enter, another window in front", true, VK_ENTER, false, false, true, OTHER, STOP},
        {"a letter after the end", true, VK_B, false, false, false, LAUNCHER, PASS},
        {"a letter after the end, asking window", true, VK_B, false, false, false, ASKED, PASS},
        {"F5, another window, after the end", true, VK_F5, false, false, false, OTHER, PASS},
        // Releases follow their presses, whoever is in front by then.
        {"release of a caught letter", false, VK_B, false, true, true, LAUNCHER, SWALLOW},
        {"release of a caught letter, Ctrl down since", false, VK_B, true, true, true, LAUNCHER, SWALLOW},
        {"release of a caught letter after the end", false, VK_B, false, true, false, OTHER, SWALLOW},
        {"release of an uncaught letter", false, VK_B, false, false, true, ASKED, PASS},
        {"release of the hotkey's Space", false, VK_SPACE, false, false, true, ASKED, PASS},
        {"release of Ctrl", false, VK_CONTROL, false, false, true, ASKED, PASS},
    };
    for (const Case& c : cases) {
        EarlyKeyEvent key;
        key.down = c.down;
        key.virtualKey = c.vk;
        key.shortcutModifierHeld = c.shortcutHeld;
        key.pressWasCaught = c.pressCaught;
        key.catching = c.catching;
        key.front = c.front;
        EXPECT_EQ(static_cast<int>(earlyKeyAction(key)), static_cast<int>(c.action)) << c.what;
    }
}

// Before the show the catching waits for the window (made first, it may
// take a while), but not for ever; once shown it lasts its second, never
// longer, and goes at once when the window is hidden again.
TEST(StopCatching, WaitsForTheShowThenItsSecondOrHidden) {
    struct Case {
        bool shown;
        bool visible;
        unsigned long ms;
        bool stop;
    } const cases[] = {
        {false, false, 0, false},
        {false, false, EARLY_KEYS_MS + 500, false},  // a slow first show: its keys are still wanted
        {false, false, EARLY_KEYS_WAIT_MS - 1, false},
        {false, false, EARLY_KEYS_WAIT_MS, true},  // the window never came
        {true, true, 0, false},
        {true, true, EARLY_KEYS_MS - 1, false},
        {true, true, EARLY_KEYS_MS, true},
        {true, true, 60000, true},
        {true, false, 0, true},
        {true, false, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stopCatching(c.shown, c.visible, c.ms), c.stop) << c.shown << " " << c.visible << " " << c.ms;
}

// Caught keys wait for the caret and for a pause, so that a late one is put
// back in its place before any goes to the box.
TEST(HandOverNow, CaretAndAPause) {
    struct Case {
        bool caret;
        unsigned long quietMs;
        bool now;
    } const cases[] = {
        {false, 0, false},
        {false, 5000, false},
        {true, 0, false},
        {true, EARLY_KEYS_QUIET_MS - 1, false},
        {true, EARLY_KEYS_QUIET_MS, true},
        {true, 5000, true},
    };
    for (const Case& c : cases) EXPECT_EQ(handOverNow(c.caret, c.quietMs), c.now) << c.caret << " " << c.quietMs;
}

TEST(EarlyKeyName, NamedKeysAndTheRest) {
    struct Case {
        unsigned vk;
        EarlyKey key;
    } const cases[] = {
        {0x0D, EarlyKey::Enter},  {0x08, EarlyKey::Backspace}, {0x1B, EarlyKey::Escape}, {0x09, EarlyKey::Tab},
        {0x25, EarlyKey::Left},   {0x26, EarlyKey::Up},        {0x27, EarlyKey::Right},  {0x28, EarlyKey::Down},
        {0x21, EarlyKey::PageUp}, {0x22, EarlyKey::PageDown},  {0x24, EarlyKey::Home},   {0x23, EarlyKey::End},
        {0x2E, EarlyKey::Delete}, {'B', EarlyKey::None},       {0x20, EarlyKey::None},   {0x74, EarlyKey::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(earlyKeyName(c.vk)), static_cast<int>(c.key)) << std::hex << c.vk;
}

}  // namespace
