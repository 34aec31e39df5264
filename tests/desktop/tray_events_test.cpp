/*
 * Follows a tray icon event from the two packed callback parameters to what is done about it.
 * readTrayCallback splits them into event, icon id and anchor point, and trayActionFor turns the
 * event into an action. For a menu, menuFromKeyboard looks at the event before it to tell keyboard
 * from mouse, and focusBackToIcon uses that kind of answer once the menu has closed. Each step is
 * tested alone with plain values, so no icon or shell is needed.
 */
#include "desktop/tray_events.h"

#include <gtest/gtest.h>

namespace {

// lParam and wParam as the shell builds them for the version-4 callback.
long long callbackLParam(unsigned event, unsigned id) { return static_cast<long long>((id << 16) | event); }
// Negative coordinates keep their low 16 bits only: x -1500 becomes 0xFA24 and y -20 becomes
// 0xFFEC, packed as 0xFFECFA24.
unsigned long long anchorWParam(int x, int y) {
    // y is widened before the shift, because an unsigned short would be promoted to int, and
    // 0xFFEC moved up 16 bits there comes out negative and fills the upper half with ones.
    return (static_cast<unsigned long long>(static_cast<unsigned short>(y)) << 16) | static_cast<unsigned short>(x);
}

TEST(TrayCallback, TheEventIdAndAnchorComeApartAsTheShellPutsThemTogether) {
    struct Case {
        const char* what;
        unsigned event, id;
        int x, y;
    } const cases[] = {
        {"a right-click on the primary monitor", TRAY_WM_CONTEXTMENU, 1, 1850, 1060},
        {"a key on a monitor left of and above the primary", TRAY_NIN_KEYSELECT, 1, -1500, -20},
        {"the far corners of the coordinate range", TRAY_WM_LBUTTONDBLCLK, 0xFFFF, -32768, 32767},
        {"the origin, icon 0", TRAY_NIN_SELECT, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TrayCallback read = readTrayCallback(anchorWParam(c.x, c.y), callbackLParam(c.event, c.id));
        EXPECT_EQ(read.event, c.event) << c.what;
        EXPECT_EQ(read.iconId, c.id) << c.what;
        // Holds only if the 16 bits are read back as signed: 0xFA24 taken as unsigned would be
        // 64036, far to the right instead of left of the primary monitor.
        EXPECT_EQ(read.x, c.x) << c.what;
        EXPECT_EQ(read.y, c.y) << c.what;
    }
    // On 64-bit Windows the parameters are 64 bits wide; the shell leaves the
    // upper half alone, and whatever is there says nothing.
    const TrayCallback wide = readTrayCallback(0xABCD00000000ull | anchorWParam(-5, 7),
                                               (0x1234ll << 32) | callbackLParam(TRAY_WM_CONTEXTMENU, 1));
    EXPECT_EQ(wide.event, TRAY_WM_CONTEXTMENU);
    EXPECT_EQ(wide.iconId, 1u);
    EXPECT_EQ(wide.x, -5);
    // y is the value next to the filled upper half: shifting wParam down 16 bits without cutting
    // the result to 16 would give 0xABCD0007 instead of 7.
    EXPECT_EQ(wide.y, 7);
}

// One gesture reaches the icon as several events, and just one of them may act. A double-click
// also brings presses and releases, so acting on those would make a single click show the window
// too.
TEST(TrayActionFor, DoubleClickAndKeySelectShowTheContextMenuMessageAloneOpensTheMenu) {
    struct Case {
        const char* what;
        unsigned event;
        TrayAction action;
    } const cases[] = {
        {"double-click", TRAY_WM_LBUTTONDBLCLK, TrayAction::Show},
        {"Enter or Space on the focused icon", TRAY_NIN_KEYSELECT, TrayAction::Show},
        {"right-click, Shift+F10 or the Menu key", TRAY_WM_CONTEXTMENU, TrayAction::Menu},
        // The button release still comes before the context-menu message:
        // answering both would open the menu twice.
        {"the right button's release", TRAY_WM_RBUTTONUP, TrayAction::Nothing},
        {"the right button's press", TRAY_WM_RBUTTONDOWN, TrayAction::Nothing},
        {"a single click, as the shell names it", TRAY_NIN_SELECT, TrayAction::Nothing},
        {"the left button's press", TRAY_WM_LBUTTONDOWN, TrayAction::Nothing},
        {"the left button's release", TRAY_WM_LBUTTONUP, TrayAction::Nothing},
        {"the pointer moving over the icon", TRAY_WM_MOUSEMOVE, TrayAction::Nothing},
        {"a balloon shown (NIN_BALLOONSHOW)", 0x0402, TrayAction::Nothing},
        {"a balloon clicked (NIN_BALLOONUSERCLICK)", 0x0405, TrayAction::Nothing},
        {"the tooltip opened (NIN_POPUPOPEN)", 0x0406, TrayAction::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(trayActionFor(c.event), c.action) << c.what;
}

TEST(MenuFromKeyboard, AMenuRightAfterTheRightButtonsReleaseIsTheMouses) {
    struct Case {
        const char* what;
        // The event that came just before the context-menu message, which is the same for mouse
        // and keyboard. The caller therefore has to remember the last event; 0 stands for none yet
        // and counts as the keyboard.
        unsigned previous;
        bool keyboard;
    } const cases[] = {
        {"right-click: press, release, menu", TRAY_WM_RBUTTONUP, false},
        {"Shift+F10 after the pointer passed over the icon", TRAY_WM_MOUSEMOVE, true},
        {"the Menu key after Enter showed the window", TRAY_NIN_KEYSELECT, true},
        {"the first event the icon ever had", 0, true},
        {"the Menu key after a left click", TRAY_NIN_SELECT, true},
    };
    for (const Case& c : cases) EXPECT_EQ(menuFromKeyboard(c.previous), c.keyboard) << c.what;
}

TEST(FocusBackToIcon, OnlyAKeyboardMenuThatPutNothingInFrontGivesTheKeyboardBack) {
    struct Case {
        const char* what;
        // Back is true only for keyboard without showOrExit; handing focus to the icon after Show
        // would take the keyboard from the window just brought up.
        bool keyboard, showOrExit, back;
    } const cases[] = {
        {"keyboard menu dismissed with Esc", true, false, true},
        {"keyboard menu, Start with Windows switched", true, false, true},
        {"keyboard menu, Show: the window takes the keyboard", true, true, false},
        {"mouse menu dismissed", false, false, false},
        {"mouse menu, Show", false, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(focusBackToIcon(c.keyboard, c.showOrExit), c.back) << c.what;
}

}  // namespace
