#include "ui/early_keys.h"

#include <algorithm>
#include <vector>

#include "imgui.h"
#include "ui/early_key_rules.h"

namespace {

struct CaughtKey {
    DWORD time;  // when it was pressed, by the input's own clock
    UINT virtualKey;
    UINT scanCode;
    bool shift;
    bool capsLock;
};

HHOOK keyHook = nullptr;
HWND shownWindow = nullptr;
DWORD caughtSince = 0;
UINT_PTR stopTimer = 0;
UINT_PTR quietTimer = 0;
DWORD lastCaughtAt = 0;
std::vector<CaughtKey> caughtKeys;
std::vector<UINT> pressesCaught;  // keys whose release the hook still swallows

bool held(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// Only wakes the frame loop (a timer message is input to it) once the keys
// have been quiet long enough to be handed over.
void CALLBACK onQuiet(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (id == quietTimer) quietTimer = 0;
}

// Another window of this program in front (a message box or picker opened
// from the window, a menu): the user is already at it, and its keys are its
// own, however soon after the show they come.
bool ownDialogInFront() {
    const HWND front = GetForegroundWindow();
    DWORD processId = 0;
    if (front) GetWindowThreadProcessId(front, &processId);
    return front && front != shownWindow && processId == GetCurrentProcessId();
}

// Runs on this thread, inside its message handling, for every key pressed
// anywhere while the hook is set.
LRESULT CALLBACK lowLevelKey(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION || ownDialogInFront()) return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
    const bool shortcut = held(VK_CONTROL) || held(VK_MENU) || held(VK_LWIN) || held(VK_RWIN);
    bool pressCaught = false;
    for (UINT vk : pressesCaught) pressCaught = pressCaught || vk == key.vkCode;
    switch (earlyKeyAction(down, key.vkCode, shortcut, pressCaught)) {
        case EarlyKeyAction::Catch:
            caughtKeys.push_back(
                {key.time, key.vkCode, key.scanCode, held(VK_SHIFT), (GetKeyState(VK_CAPITAL) & 1) != 0});
            if (!pressCaught) pressesCaught.push_back(key.vkCode);
            lastCaughtAt = GetTickCount();
            quietTimer = SetTimer(nullptr, quietTimer, EARLY_KEYS_QUIET_MS + 5, onQuiet);
            return 1;  // the window that had the keyboard never sees it
        case EarlyKeyAction::Swallow:
            for (size_t i = 0; i < pressesCaught.size(); ++i)
                if (pressesCaught[i] == key.vkCode) pressesCaught.erase(pressesCaught.begin() + i--);
            return 1;
        case EarlyKeyAction::Pass:
            break;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void removeHook() {
    if (keyHook) UnhookWindowsHookEx(keyHook);
    keyHook = nullptr;
    if (stopTimer) KillTimer(nullptr, stopTimer);
    stopTimer = 0;
    if (quietTimer) KillTimer(nullptr, quietTimer);
    quietTimer = 0;
    pressesCaught.clear();
}

// The deadline, for when no frame comes (the window was hidden again at once).
void CALLBACK onDeadline(HWND, UINT, UINT_PTR, DWORD) {
    removeHook();
    if (!shownWindow || !IsWindowVisible(shownWindow)) caughtKeys.clear();
}

ImGuiKey imguiKey(EarlyKey key) {
    switch (key) {
        case EarlyKey::Enter:
            return ImGuiKey_Enter;
        case EarlyKey::Backspace:
            return ImGuiKey_Backspace;
        case EarlyKey::Escape:
            return ImGuiKey_Escape;
        case EarlyKey::Tab:
            return ImGuiKey_Tab;
        case EarlyKey::Left:
            return ImGuiKey_LeftArrow;
        case EarlyKey::Right:
            return ImGuiKey_RightArrow;
        case EarlyKey::Up:
            return ImGuiKey_UpArrow;
        case EarlyKey::Down:
            return ImGuiKey_DownArrow;
        case EarlyKey::PageUp:
            return ImGuiKey_PageUp;
        case EarlyKey::PageDown:
            return ImGuiKey_PageDown;
        case EarlyKey::Home:
            return ImGuiKey_Home;
        case EarlyKey::End:
            return ImGuiKey_End;
        case EarlyKey::Delete:
            return ImGuiKey_Delete;
        case EarlyKey::None:
            break;
    }
    return ImGuiKey_None;
}

// Queues the caught keys in the UI library as the window would have had
// them: a named key as a press and a release, anything else as the text it
// types under the keyboard layout, with Shift and Caps Lock as they were.
// The library takes them one frame at a time in this order.
void handOver() {
    // Keys may reach the hook out of order: under Wine those typed into the
    // window that had the keyboard come through that program, and those typed
    // once the keyboard moved here come through this one, each in its turn
    // (a press can come 20 ms after later ones). The time of the press puts
    // them back in the order they were typed, once no key came for a while.
    std::stable_sort(caughtKeys.begin(), caughtKeys.end(),
                     [](const CaughtKey& a, const CaughtKey& b) { return static_cast<LONG>(a.time - b.time) < 0; });
    ImGuiIO& io = ImGui::GetIO();
    HKL layout = GetKeyboardLayout(0);
    for (const CaughtKey& key : caughtKeys) {
        const ImGuiKey named = imguiKey(earlyKeyName(key.virtualKey));
        if (named != ImGuiKey_None) {
            io.AddKeyEvent(named, true);
            io.AddKeyEvent(named, false);
            continue;
        }
        BYTE state[256] = {};
        if (key.shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
        if (key.capsLock) state[VK_CAPITAL] = 0x01;
        wchar_t text[8] = {};
        const int units = ToUnicodeEx(key.virtualKey, key.scanCode, state, text, 8, 0, layout);
        for (int i = 0; i < units; ++i)
            if (text[i] >= 0x20) io.AddInputCharacterUTF16(text[i]);
    }
    caughtKeys.clear();
}

}  // namespace

void catchEarlyKeys(HWND hwnd) {
    shownWindow = hwnd;
    caughtSince = GetTickCount();
    if (!keyHook) keyHook = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKey, GetModuleHandleW(nullptr), 0);
    if (keyHook) stopTimer = SetTimer(nullptr, stopTimer, EARLY_KEYS_MS + 50, onDeadline);
}

void dropEarlyKeys() {
    removeHook();
    caughtKeys.clear();
}

void settleEarlyKeys(bool searchBoxHasCaret) {
    if (keyHook && stopCatching(IsWindowVisible(shownWindow), GetTickCount() - caughtSince)) removeHook();
    if (caughtKeys.empty()) return;
    if (!keyHook || handOverNow(searchBoxHasCaret, GetTickCount() - lastCaughtAt)) handOver();
}
