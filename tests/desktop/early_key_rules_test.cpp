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
        {"Win, a repeat of one held since the hotkey", true, VK_WIN, WIN, false, true, ASKED, PASS},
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

// The window the show was asked from counts as the launcher's only until the
// launcher's window got the front: from then on, a key typed there is the
// user back there, and ends the catching. Keys that switch windows end it,
// wherever they are typed; a click or a new front on anything but the
// launcher's own windows ends it at once.
TEST(EarlyKeyAction, TheGrantedFrontAndWindowSwitchesEndIt) {
    constexpr auto PASS = EarlyKeyAction::Pass, CATCH = EarlyKeyAction::Catch, STOP = EarlyKeyAction::Stop,
                   SWALLOW = EarlyKeyAction::Swallow;
    constexpr auto LAUNCHER = FrontWindow::Launcher, ASKED = FrontWindow::AskedFrom, OTHER = FrontWindow::Other;
    constexpr unsigned VK_TAB = 0x09, VK_ESCAPE = 0x1B, VK_RWIN = 0x5C;
    struct Case {
        const char* what;
        bool down;
        unsigned vk;
        HeldModifiers held;
        bool granted;
        bool pressCaught;
        FrontWindow front;
        EarlyKeyAction action;
    } const cases[] = {
        {"a letter, the asking window in front before the grant", true, VK_B, NONE, false, false, ASKED, CATCH},
        {"a letter, the asking window in front after the grant", true, VK_B, NONE, true, false, ASKED, STOP},
        {"Enter, the asking window in front after the grant", true, VK_ENTER, NONE, true, false, ASKED, STOP},
        {"F5, the asking window in front after the grant", true, VK_F5, NONE, true, false, ASKED, STOP},
        {"a late letter, the launcher in front after the grant", true, VK_B, NONE, true, false, LAUNCHER, CATCH},
        {"a late Enter, the launcher in front after the grant", true, VK_ENTER, NONE, true, false, LAUNCHER, CATCH},
        {"release of a caught letter, the asking window in front", false, VK_B, NONE, true, true, ASKED, SWALLOW},
        {"release of an uncaught letter, the asking window", false, VK_B, NONE, true, false, ASKED, PASS},
        {"Alt+Tab, the launcher in front", true, VK_TAB, ALT, true, false, LAUNCHER, STOP},
        {"Alt+Tab before the show", true, VK_TAB, ALT, false, false, LAUNCHER, STOP},
        {"Ctrl+Alt+Tab", true, VK_TAB, CTRL_ALT, true, false, LAUNCHER, STOP},
        {"Alt+Esc", true, VK_ESCAPE, ALT, false, false, ASKED, STOP},
        {"Ctrl+Esc, the Start menu", true, VK_ESCAPE, CTRL, true, false, LAUNCHER, STOP},
        {"left Win pressed", true, VK_WIN, NONE, false, false, LAUNCHER, STOP},
        {"right Win pressed", true, VK_RWIN, CTRL, true, false, LAUNCHER, STOP},
        {"Tab alone, for the search box", true, VK_TAB, NONE, true, false, LAUNCHER, CATCH},
        {"Esc alone, for the search box", true, VK_ESCAPE, NONE, false, false, ASKED, CATCH},
        {"Ctrl+Tab, a shortcut", true, VK_TAB, CTRL, true, false, LAUNCHER, PASS},
        {"Alt+Tab after the end", true, VK_TAB, ALT, true, false, OTHER, STOP},
    };
    for (const Case& c : cases) {
        EarlyKeyEvent key;
        key.down = c.down;
        key.virtualKey = c.vk;
        key.held = c.held;
        key.frontGranted = c.granted;
        key.pressWasCaught = c.pressCaught;
        key.front = c.front;
        EXPECT_EQ(static_cast<int>(earlyKeyAction(key)), static_cast<int>(c.action)) << c.what;
    }
    EXPECT_EQ(earlyKeyAction({true, VK_TAB, ALT, 0, false, false, false, false, OTHER}), PASS)
        << "once ended, Alt+Tab passes";
}

TEST(EndsCatching, AClickOrANewFrontAnywhereButTheLauncher) {
    struct Case {
        FrontWindow window;
        bool granted;
        bool click, front;
    } const cases[] = {
        {FrontWindow::Launcher, false, false, false},    {FrontWindow::Launcher, true, false, false},
        {FrontWindow::AskedFrom, false, true, false},  // Windows may leave it in front until the show
        {FrontWindow::AskedFrom, true, true, true},      {FrontWindow::LauncherDialog, false, true, true},
        {FrontWindow::LauncherDialog, true, true, true}, {FrontWindow::Other, false, true, true},
        {FrontWindow::Other, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clickEndsCatching(c.window), c.click) << static_cast<int>(c.window);
        EXPECT_EQ(frontChangeEndsCatching(c.window, c.granted), c.front)
            << static_cast<int>(c.window) << " " << c.granted;
    }
}

// A dialog of the launcher in front keeps its typing: no catching, and the
// front is left alone. One open behind another window holds the show up: it
// flashes, nothing is caught and the front is left alone. Otherwise the
// catching starts and the tray window takes the front.
TEST(ShowRequestStep, ADialogOfTheLauncherCatchesNothing) {
    struct Case {
        FrontWindow front;
        bool dialogOpen;
        bool catchKeys, takeFront, flashDialog;
    } const cases[] = {
        {FrontWindow::Launcher, false, true, true, false},
        {FrontWindow::AskedFrom, false, true, true, false},
        {FrontWindow::Other, false, true, true, false},
        {FrontWindow::LauncherDialog, true, false, false, false},
        {FrontWindow::LauncherDialog, false, false, false, false},
        {FrontWindow::Other, true, false, false, true},
        {FrontWindow::Launcher, true, false, false, true},  // the main window in front, its message box behind
    };
    for (const Case& c : cases) {
        const ShowRequestStep step = showRequestStep(c.front, c.dialogOpen);
        EXPECT_EQ(step.catchKeys, c.catchKeys) << static_cast<int>(c.front) << " " << c.dialogOpen;
        EXPECT_EQ(step.takeFront, c.takeFront) << static_cast<int>(c.front) << " " << c.dialogOpen;
        EXPECT_EQ(step.flashDialog, c.flashDialog) << static_cast<int>(c.front) << " " << c.dialogOpen;
    }
}

// Only a window that got the front keeps the keys for its search box.
TEST(CaughtKeysFate, OnlyTheGrantedFrontKeepsThem) {
    EXPECT_EQ(caughtKeysFate(FrontAnswer::Granted), CaughtKeysFate::Keep);
    EXPECT_EQ(caughtKeysFate(FrontAnswer::Refused), CaughtKeysFate::HandBack);
    EXPECT_EQ(caughtKeysFate(FrontAnswer::NotShownYet), CaughtKeysFate::HandBack);
}

// Keys go back only to the window and field they were typed in.
TEST(HandBackStep, OnlyWhereTheyWereTyped) {
    constexpr auto TYPE = HandBackStep::TypeThere, BRING = HandBackStep::BringBack, DROP = HandBackStep::Drop;
    struct Case {
        const char* what;
        FrontWindow front;
        bool sameFocus;
        bool there;
        HandBackStep step;
    } const cases[] = {
        {"the window and its field in front", FrontWindow::AskedFrom, true, true, TYPE},
        {"the window in front, another field has the focus", FrontWindow::AskedFrom, false, true, DROP},
        {"the launcher's tray window still in front", FrontWindow::Launcher, false, true, BRING},
        {"the launcher's tray window in front, the field as it was", FrontWindow::Launcher, true, true, BRING},
        {"the window is gone", FrontWindow::Launcher, false, false, DROP},
        {"the window is gone, another in front", FrontWindow::Other, false, false, DROP},
        {"another program clicked into", FrontWindow::Other, false, true, DROP},
        {"another program in front, the field unchanged", FrontWindow::Other, true, true, DROP},
        {"a dialog of the launcher in front", FrontWindow::LauncherDialog, true, true, DROP},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(handBackStep(c.front, c.sameFocus, c.there)), static_cast<int>(c.step)) << c.what;
}

// Before the show the catching lasts as long as the window is being made,
// up to its limit, and only briefly while the request waits to be taken;
// once shown it lasts its second, never longer, and goes at once when the
// window is hidden again.
TEST(StopCatching, ByTheShowsStage) {
    constexpr auto ASKED = ShowStage::Asked, MAKING = ShowStage::Making, SHOWN = ShowStage::Shown;
    struct Case {
        ShowStage stage;
        bool visible;
        unsigned long sinceRequest, sinceShown;
        bool stop;
    } const cases[] = {
        {ASKED, false, 0, 0, false},
        {ASKED, false, EARLY_KEYS_TAKE_MS - 1, 0, false},
        {ASKED, false, EARLY_KEYS_TAKE_MS, 0, true},  // the loop is held up: nothing is coming soon
        {MAKING, false, 0, 0, false},
        {MAKING, false, 2000, 0, false},  // a first driver load on a slow PC
        {MAKING, false, 4000, 0, false},
        {MAKING, false, EARLY_KEYS_MAKE_MS - 1, 0, false},
        {MAKING, false, EARLY_KEYS_MAKE_MS, 0, true},
        {MAKING, false, 60000, 0, true},
        {SHOWN, true, 5000, 0, false},  // a slow show still gets its second
        {SHOWN, true, 100, EARLY_KEYS_MS - 1, false},
        {SHOWN, true, 100, EARLY_KEYS_MS, true},
        {SHOWN, true, 60000, 60000, true},
        {SHOWN, false, 10, 0, true},
        {SHOWN, false, 10, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stopCatching(c.stage, c.visible, c.sinceRequest, c.sinceShown), c.stop)
            << static_cast<int>(c.stage) << " " << c.visible << " " << c.sinceRequest << " " << c.sinceShown;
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
