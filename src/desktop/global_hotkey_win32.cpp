#include "desktop/global_hotkey.h"

#include "catalog/hotkey.h"

namespace {

// Any number from 0 to 0xBFFF names an application's hotkey; one is enough.
constexpr int GLOBAL_HOTKEY_ID = 0x4C;

HWND hotkeyWindow = nullptr;  // set while the hotkey is registered
HWND ownerWindow = nullptr;   // the tray window, once known: where a hotkey set aside goes back to

static_assert(HOTKEY_MOD_ALT == MOD_ALT && HOTKEY_MOD_CONTROL == MOD_CONTROL && HOTKEY_MOD_SHIFT == MOD_SHIFT &&
                  HOTKEY_MOD_WIN == MOD_WIN && HOTKEY_VK_SPACE == VK_SPACE,
              "hotkey values are those of the Win32 calls");

}  // namespace

bool registerGlobalHotkey(HWND hwnd) {
    ownerWindow = hwnd;
    const Hotkey hotkey = hotkeyToUse();
    if (hotkey.key == 0) return true;
    if (RegisterHotKey(hwnd, GLOBAL_HOTKEY_ID, hotkey.modifiers | MOD_NOREPEAT, hotkey.key)) {
        hotkeyWindow = hwnd;
        return true;
    }
    return GetLastError() != ERROR_HOTKEY_ALREADY_REGISTERED;
}

bool reclaimGlobalHotkey(HWND hwnd) {
    // Windows cannot be asked whether a hotkey is still registered; giving
    // it up and taking it again at once costs nothing when it was not lost.
    if (hotkeyWindow) UnregisterHotKey(hotkeyWindow, GLOBAL_HOTKEY_ID);
    hotkeyWindow = nullptr;
    return registerGlobalHotkey(hwnd);
}

bool globalHotkeyHeld() { return hotkeyWindow != nullptr; }

bool isGlobalHotkey(UINT msg, WPARAM wParam) { return msg == WM_HOTKEY && wParam == GLOBAL_HOTKEY_ID; }

void unregisterGlobalHotkey() {
    if (!hotkeyWindow) return;
    UnregisterHotKey(hotkeyWindow, GLOBAL_HOTKEY_ID);
    hotkeyWindow = nullptr;
}

void setGlobalHotkeyAside() { unregisterGlobalHotkey(); }

unsigned long useGlobalHotkey(const Hotkey& wanted) {
    unregisterGlobalHotkey();
    if (!ownerWindow) return ERROR_INVALID_WINDOW_HANDLE;
    if (wanted.key == 0) return 0;
    if (RegisterHotKey(ownerWindow, GLOBAL_HOTKEY_ID, wanted.modifiers | MOD_NOREPEAT, wanted.key)) {
        hotkeyWindow = ownerWindow;
        return 0;
    }
    const unsigned long error = GetLastError();
    registerGlobalHotkey(ownerWindow);  // the one the settings still name
    return error != 0 ? error : ERROR_HOTKEY_ALREADY_REGISTERED;
}
