#include "desktop/early_key_rules.h"

#include <gtest/gtest.h>

namespace {

constexpr HeldModifiers NONE{}, CTRL{true, false, false}, ALT{false, true, false}, WIN{false, false, true},
    CTRL_ALT{true, true, false}, CTRL_ALT_WIN{true, true, true};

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
        HeldModifiers held;
        bool pressCaught;
        bool catching;
        FrontWindow front;
        EarlyKeyAction action;
    } const cases[] = {
        // What is caught: keys that type, and the keys the search box answers.
        {"a letter", true, VK_B, NONE, false, true, LAUNCHER, CATCH},
        {"a letter, the asking window in front", true, VK_B, NONE, false, true, ASKED, CATCH},
        {"a letter again (repeat)", true, VK_B, NONE, true, true, LAUNCHER, CATCH},
        {"a digit", true, VK_7, NONE, false, true, ASKED, CATCH},
        {"Space", true, VK_SPACE, NONE, false, true, ASKED, CATCH},
        {"keypad 5", true, VK_NUMPAD5, NONE, false, true, ASKED, CATCH},
        {"keypad +", true, VK_ADD, NONE, false, true, ASKED, CATCH},
        {"comma", true, VK_OEM_COMMA, NONE, false, true, ASKED, CATCH},
        {"[", true, VK_OEM_4, NONE, false, true, ASKED, CATCH},
        {"the key beside left Shift", true, VK_OEM_102, NONE, false, true, ASKED, CATCH},
        {"a character sent as it is", true, VK_PACKET, NONE, false, true, ASKED, CATCH},
        {"Enter", true, VK_ENTER, NONE, false, true, ASKED, CATCH},
        {"Backspace", true, VK_BACK, NONE, false, true, ASKED, CATCH},
        {"Down", true, VK_DOWN, NONE, false, true, LAUNCHER, CATCH},
        // Keys that type nothing pass, always.
        {"F5", true, VK_F5, NONE, false, true, ASKED, PASS},
        {"F24", true, VK_F24, NONE, false, true, ASKED, PASS},
        {"Insert", true, VK_INSERT, NONE, false, true, ASKED, PASS},
        {"Print Screen", true, VK_SNAPSHOT, NONE, false, true, ASKED, PASS},
        {"Pause", true, VK_PAUSE, NONE, false, true, ASKED, PASS},
        {"the Menu key", true, VK_APPS, NONE, false, true, ASKED, PASS},
        {"volume up", true, VK_VOLUME_UP, NONE, false, true, ASKED, PASS},
        {"play/pause", true, VK_MEDIA_PLAY, NONE, false, true, ASKED, PASS},
        {"browser back", true, VK_BROWSER_BACK, NONE, false, true, ASKED, PASS},
        {"Shift", true, VK_SHIFT, NONE, false, true, ASKED, PASS},
        {"left Shift", true, VK_LSHIFT, NONE, false, true, ASKED, PASS},
        {"Ctrl", true, VK_CONTROL, NONE, false, true, ASKED, PASS},
        {"right Ctrl", true, VK_RCONTROL, NONE, false, true, ASKED, PASS},
        {"Alt", true, VK_ALT, NONE, false, true, ASKED, PASS},
        {"Win", true, VK_WIN, NONE, false, true, ASKED, PASS},
        {"Caps Lock", true, VK_CAPS, NONE, false, true, ASKED, PASS},
        // Shortcuts: Ctrl, Alt or Win held (Win+letter, Ctrl+Enter).
        {"Ctrl+B", true, VK_B, CTRL, false, true, ASKED, PASS},
        {"Win+B", true, VK_B, WIN, false, true, LAUNCHER, PASS},
        {"Ctrl+Enter", true, VK_ENTER, CTRL, false, true, LAUNCHER, PASS},
        // Another window in front ends the catching; once ended, nothing is caught.
        {"a letter, another window in front", true, VK_B, NONE, false, true, OTHER, STOP},
        {"Enter, another window in front", true, VK_ENTER, NONE, false, true, OTHER, STOP},
        {"a letter after the end", true, VK_B, NONE, false, false, LAUNCHER, PASS},
        {"a letter after the end, asking window", true, VK_B, NONE, false, false, ASKED, PASS},
        {"F5, another window, after the end", true, VK_F5, NONE, false, false, OTHER, PASS},
        // Releases follow their presses, whoever is in front by then.
        {"release of a caught letter", false, VK_B, NONE, true, true, LAUNCHER, SWALLOW},
        {"release of a caught letter, Ctrl down since", false, VK_B, CTRL, true, true, LAUNCHER, SWALLOW},
        {"release of a caught letter after the end", false, VK_B, NONE, true, false, OTHER, SWALLOW},
        {"release of an uncaught letter", false, VK_B, NONE, false, true, ASKED, PASS},
        {"release of the hotkey's Space", false, VK_SPACE, NONE, false, true, ASKED, PASS},
        {"release of Ctrl", false, VK_CONTROL, NONE, false, true, ASKED, PASS},
    };
    for (const Case& c : cases) {
        EarlyKeyEvent key;
        key.down = c.down;
        key.virtualKey = c.vk;
        key.held = c.held;
        key.pressWasCaught = c.pressCaught;
        key.catching = c.catching;
        key.front = c.front;
        EXPECT_EQ(static_cast<int>(earlyKeyAction(key)), static_cast<int>(c.action)) << c.what;
    }
}

// With Ctrl and Alt held (AltGr) a key is typing when it types a character
// under the layout of the window in front; anything else held with Ctrl, Alt
// or Win is a shortcut. The hotkey always passes; a dialog of the launcher
// in front ends the catching like any other window.
TEST(EarlyKeyAction, AltGrTypesTheHotkeyPassesADialogEnds) {
    constexpr auto PASS = EarlyKeyAction::Pass, CATCH = EarlyKeyAction::Catch, SWALLOW = EarlyKeyAction::Swallow,
                   STOP = EarlyKeyAction::Stop;
    constexpr auto LAUNCHER = FrontWindow::Launcher, ASKED = FrontWindow::AskedFrom, OTHER = FrontWindow::Other,
                   DIALOG = FrontWindow::LauncherDialog;
    constexpr unsigned VK_Q = 'Q', VK_E = 'E', VK_A = 'A', VK_Z = 'Z', VK_L = 'L', VK_F = 'F';
    struct Case {
        const char* what;
        bool down;
        unsigned vk;
        HeldModifiers held;
        unsigned answered;
        bool hotkey;
        bool pressCaught;
        FrontWindow front;
        EarlyKeyAction action;
    } const cases[] = {
        {"AltGr+Q on German and Turkish-Q: @", true, VK_Q, CTRL_ALT, '@', false, false, ASKED, CATCH},
        {"AltGr+E: euro sign", true, VK_E, CTRL_ALT, 0x20AC, false, false, ASKED, CATCH},
        {"AltGr+< on German: |", true, VK_OEM_102, CTRL_ALT, '|', false, false, LAUNCHER, CATCH},
        {"AltGr+A on Polish: a with ogonek", true, VK_A, CTRL_ALT, 0x0105, false, false, ASKED, CATCH},
        {"AltGr+Z on Polish: z with dot", true, VK_Z, CTRL_ALT, 0x017C, false, false, ASKED, CATCH},
        {"Ctrl+Alt+B answering nothing", true, VK_B, CTRL_ALT, 0, false, false, ASKED, PASS},
        {"Ctrl+Alt+A answering a control character", true, VK_A, CTRL_ALT, 0x01, false, false, ASKED, PASS},
        {"Ctrl+A answering a control character", true, VK_A, CTRL, 0x01, false, false, ASKED, PASS},
        {"Ctrl+Space answering a space", true, VK_SPACE, CTRL, ' ', false, false, ASKED, PASS},
        {"Alt+F answering f", true, VK_F, ALT, 'f', false, false, ASKED, PASS},
        {"Win with AltGr+Q", true, VK_Q, CTRL_ALT_WIN, '@', false, false, ASKED, PASS},
        {"Ctrl+Alt+Space, the hotkey, answering a space", true, VK_SPACE, CTRL_ALT, ' ', true, false, LAUNCHER, PASS},
        {"Ctrl+Alt+Q as the hotkey, answering @", true, VK_Q, CTRL_ALT, '@', true, false, ASKED, PASS},
        {"Ctrl+L, the hotkey", true, VK_L, CTRL, 0, true, false, LAUNCHER, PASS},
        {"a letter, a dialog of the launcher in front", true, VK_B, NONE, 0, false, false, DIALOG, STOP},
        {"Enter, a dialog of the launcher in front", true, VK_ENTER, NONE, 0, false, false, DIALOG, STOP},
        {"AltGr+Q, another window in front", true, VK_Q, CTRL_ALT, '@', false, false, OTHER, STOP},
        {"release of a caught AltGr+Q", false, VK_Q, CTRL_ALT, 0, false, true, LAUNCHER, SWALLOW},
        {"release of a caught letter, a dialog in front", false, VK_B, NONE, 0, false, true, DIALOG, SWALLOW},
    };
    for (const Case& c : cases) {
        EarlyKeyEvent key;
        key.down = c.down;
        key.virtualKey = c.vk;
        key.held = c.held;
        key.answered = c.answered;
        key.hotkey = c.hotkey;
        key.pressWasCaught = c.pressCaught;
        key.front = c.front;
        EXPECT_EQ(static_cast<int>(earlyKeyAction(key)), static_cast<int>(c.action)) << c.what;
    }
}

// What ToUnicodeEx answered, and the modifiers: only a printable character
// typed with Ctrl and Alt together (or with neither) is typing.
TEST(TypesWithModifiers, PrintableAnswersWithCtrlAndAltTogether) {
    struct Case {
        HeldModifiers held;
        unsigned answered;
        bool typing;
    } const cases[] = {
        {CTRL_ALT, '@', true},   {CTRL_ALT, 0x20AC, true}, {CTRL_ALT, 0x0142, true},  // l with stroke
        {CTRL_ALT, 0xB4, true},                                                       // a dead key's acute accent
        {CTRL_ALT, 0x20, true},  {CTRL_ALT, 0xA0, true},   {CTRL_ALT, 0x7E, true},     {CTRL_ALT, 0, false},
        {CTRL_ALT, 0x01, false}, {CTRL_ALT, 0x1B, false},  {CTRL_ALT, 0x1F, false},    {CTRL_ALT, 0x7F, false},
        {CTRL_ALT, 0x80, false}, {CTRL_ALT, 0x9F, false},  {CTRL, '@', false},         {CTRL, 0x01, false},
        {ALT, 'f', false},       {WIN, 'b', false},        {CTRL_ALT_WIN, '@', false}, {NONE, 'b', true},
        {NONE, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typesWithModifiers(c.held, c.answered), c.typing)
            << c.held.ctrl << c.held.alt << c.held.win << " U+" << std::hex << c.answered;
}

// A dialog of the launcher in front keeps its typing: no catching, and the
// front is left alone. Any other front starts it.
TEST(CatchAtRequest, NotWhileADialogOfTheLauncherIsInFront) {
    EXPECT_TRUE(catchAtRequest(FrontWindow::Launcher));
    EXPECT_TRUE(catchAtRequest(FrontWindow::AskedFrom));
    EXPECT_TRUE(catchAtRequest(FrontWindow::Other));
    EXPECT_FALSE(catchAtRequest(FrontWindow::LauncherDialog));
}

// The keys go back to the window in front when the window was refused the
// front, at once, or when it was not shown within the wait; a window that
// got the front keeps them, however late.
TEST(CaughtKeysFate, RefusedOrTooLateGoesBack) {
    constexpr auto KEEP = CaughtKeysFate::Keep, BACK = CaughtKeysFate::HandBack;
    struct Case {
        FrontAnswer answer;
        unsigned long ms;
        CaughtKeysFate fate;
    } const cases[] = {
        {FrontAnswer::NotShownYet, 0, KEEP},    {FrontAnswer::NotShownYet, 400, KEEP},
        {FrontAnswer::NotShownYet, 1999, KEEP},  // two seconds, as the user is promised
        {FrontAnswer::NotShownYet, 2000, BACK}, {FrontAnswer::NotShownYet, 60000, BACK},
        {FrontAnswer::Granted, 0, KEEP},        {FrontAnswer::Granted, 2500, KEEP},
        {FrontAnswer::Refused, 0, BACK},        {FrontAnswer::Refused, 300, BACK},
        {FrontAnswer::Refused, 2500, BACK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(caughtKeysFate(c.answer, c.ms)), static_cast<int>(c.fate))
            << static_cast<int>(c.answer) << " " << c.ms;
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
