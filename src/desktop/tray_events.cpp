#include "desktop/tray_events.h"

namespace {
// A signed 16-bit coordinate, as GET_X_LPARAM reads one.
int signedWord(unsigned long long value) { return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF)); }
}  // namespace

TrayCallback readTrayCallback(unsigned long long wParam, long long lParam) {
    const auto bits = static_cast<unsigned long long>(lParam);
    TrayCallback callback;
    callback.event = static_cast<unsigned>(bits & 0xFFFF);
    callback.iconId = static_cast<unsigned>((bits >> 16) & 0xFFFF);
    callback.x = signedWord(wParam);
    callback.y = signedWord(wParam >> 16);
    return callback;
}

TrayAction trayActionFor(unsigned event) {
    switch (event) {
        case TRAY_WM_LBUTTONDBLCLK:
        case TRAY_NIN_KEYSELECT:
            return TrayAction::Show;
        case TRAY_WM_CONTEXTMENU:
            return TrayAction::Menu;
        default:
            return TrayAction::Nothing;
    }
}

bool menuFromKeyboard(unsigned previousEvent) { return previousEvent != TRAY_WM_RBUTTONUP; }

bool focusBackToIcon(bool fromKeyboard, bool choseShowOrExit) { return fromKeyboard && !choseShowOrExit; }
