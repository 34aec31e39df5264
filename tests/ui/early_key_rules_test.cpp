#include "ui/early_key_rules.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned VK_B = 'B', VK_ENTER = 0x0D, VK_SHIFT = 0x10, VK_LSHIFT = 0xA0, VK_CONTROL = 0x11,
                   VK_RCONTROL = 0xA3, VK_ALT = 0x12, VK_WIN = 0x5B, VK_CAPS = 0x14, VK_SPACE = 0x20, VK_F5 = 0x74;

// Typed keys are caught; modifiers and shortcuts reach the window that had
// the keyboard; a release is swallowed exactly when its press was caught.
TEST(EarlyKeyAction, CatchesTypingAndPassesShortcuts) {
    constexpr auto PASS = EarlyKeyAction::Pass, CATCH = EarlyKeyAction::Catch, SWALLOW = EarlyKeyAction::Swallow;
    struct Case {
        const char* what;
        bool down;
        unsigned vk;
        bool shortcutHeld;
        bool pressCaught;
        EarlyKeyAction action;
    } const cases[] = {
        {"a letter", true, VK_B, false, false, CATCH},
        {"a letter again (repeat)", true, VK_B, false, true, CATCH},
        {"Enter", true, VK_ENTER, false, false, CATCH},
        {"Space", true, VK_SPACE, false, false, CATCH},
        {"F5", true, VK_F5, false, false, CATCH},
        {"Ctrl+B", true, VK_B, true, false, PASS},
        {"Shift", true, VK_SHIFT, false, false, PASS},
        {"left Shift", true, VK_LSHIFT, false, false, PASS},
        {"Ctrl", true, VK_CONTROL, false, false, PASS},
        {"right Ctrl", true, VK_RCONTROL, false, false, PASS},
        {"Alt", true, VK_ALT, false, false, PASS},
        {"Win", true, VK_WIN, false, false, PASS},
        {"Caps Lock", true, VK_CAPS, false, false, PASS},
        {"release of a caught letter", false, VK_B, false, true, SWALLOW},
        {"release of a caught letter, Ctrl down since", false, VK_B, true, true, SWALLOW},
        {"release of the hotkey's Space", false, VK_SPACE, false, false, PASS},
        {"release of Ctrl", false, VK_CONTROL, false, false, PASS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(earlyKeyAction(c.down, c.vk, c.shortcutHeld, c.pressCaught)),
                  static_cast<int>(c.action))
            << c.what;
}

// The hook stays for its second while the window is shown, never longer,
// and goes at once when the window is hidden again.
TEST(StopCatching, DeadlineOrHidden) {
    struct Case {
        bool visible;
        unsigned long ms;
        bool stop;
    } const cases[] = {
        {true, 0, false},
        {true, EARLY_KEYS_MS - 1, false},
        {true, EARLY_KEYS_MS, true},
        {true, 60000, true},
        {false, 0, true},
        {false, 10, true},
    };
    for (const Case& c : cases) EXPECT_EQ(stopCatching(c.visible, c.ms), c.stop) << c.visible << " " << c.ms;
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
