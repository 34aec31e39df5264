#include "ui/early_keys.h"

#include <algorithm>
#include <utility>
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

// Messages to the hook's thread.
constexpr UINT SET_HOOK = WM_APP + 1;     // the catching (re)started: set the hook, rearm the deadline
constexpr UINT REMOVE_HOOK = WM_APP + 2;  // the catching ended

// Shared by the two threads, under `lock`. The main thread starts and ends
// the catching and takes the keys; the hook's thread adds keys and may end
// it (another window in front, the deadline).
SRWLOCK lock = SRWLOCK_INIT;
bool catching = false;
bool windowShown = false;       // shown since the show was asked for
HWND launcherWindow = nullptr;  // the window the list is drawn in; null while not made
HWND askedFrom = nullptr;       // the window in front when the show was asked for
DWORD caughtSince = 0;          // the request, then the show (stopCatching)
DWORD lastCaughtAt = 0;
std::vector<CaughtKey> caughtKeys;

// The hook's thread: started at the first request, it waits for messages and
// runs the hook; it never waits for the main thread.
HANDLE hookThread = nullptr;
DWORD hookThreadId = 0;
HANDLE hookThreadReady = nullptr;  // set once the thread's queue exists, and after each SET_HOOK
DWORD mainThreadId = 0;

// Owned by the hook's thread alone.
HHOOK keyHook = nullptr;
UINT_PTR deadlineTimer = 0;
UINT_PTR quietTimer = 0;
std::vector<UINT> pressesCaught;  // keys whose release the hook still swallows

struct Locked {
    Locked() { AcquireSRWLockExclusive(&lock); }
    ~Locked() { ReleaseSRWLockExclusive(&lock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

bool held(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// A posted message wakes the frame loop, which then settles the keys.
void wakeMainThread() { PostThreadMessageW(mainThreadId, WM_NULL, 0, 0); }

FrontWindow frontWindow(HWND front) {
    if (!front || front == launcherWindow) return FrontWindow::Launcher;
    return front == askedFrom ? FrontWindow::AskedFrom : FrontWindow::Other;
}

// Runs on the hook's thread for every key pressed anywhere while the hook is
// set. It only looks, takes what it catches and returns: nothing in it waits.
// The lock is held for the shared state alone, never across a call that may
// run another hook (CallNextHookEx) or come back into this one.
LRESULT CALLBACK lowLevelKey(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION) return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    EarlyKeyEvent event;
    event.down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
    event.virtualKey = key.vkCode;
    event.shortcutModifierHeld = held(VK_CONTROL) || held(VK_MENU) || held(VK_LWIN) || held(VK_RWIN);
    event.pressWasCaught = std::find(pressesCaught.begin(), pressesCaught.end(), key.vkCode) != pressesCaught.end();
    const CaughtKey caught{key.time, key.vkCode, key.scanCode, held(VK_SHIFT), (GetKeyState(VK_CAPITAL) & 1) != 0};
    const HWND front = GetForegroundWindow();
    EarlyKeyAction action;
    {
        Locked guard;
        event.catching = catching;
        event.front = frontWindow(front);
        action = earlyKeyAction(event);
        if (action == EarlyKeyAction::Catch) {
            caughtKeys.push_back(caught);
            lastCaughtAt = GetTickCount();
        } else if (action == EarlyKeyAction::Stop) {
            catching = false;  // what was caught before still goes to the search box
        }
    }
    switch (action) {
        case EarlyKeyAction::Catch:
            if (!event.pressWasCaught) pressesCaught.push_back(key.vkCode);
            quietTimer = SetTimer(nullptr, quietTimer, EARLY_KEYS_QUIET_MS + 5, nullptr);
            return 1;  // the window that has the keyboard never sees it
        case EarlyKeyAction::Swallow:
            pressesCaught.erase(std::remove(pressesCaught.begin(), pressesCaught.end(), key.vkCode),
                                pressesCaught.end());
            return 1;
        case EarlyKeyAction::Stop:
            PostThreadMessageW(hookThreadId, REMOVE_HOOK, 0, 0);
            break;
        case EarlyKeyAction::Pass:
            break;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void removeHook() {
    if (keyHook) UnhookWindowsHookEx(keyHook);
    keyHook = nullptr;
    if (deadlineTimer) KillTimer(nullptr, deadlineTimer);
    deadlineTimer = 0;
    pressesCaught.clear();
}

// The deadline passed, or was looked at early: ends the catching when it is
// over (a window that was never shown, or hidden again, gets no keys), and
// looks again a little later when it is not.
void onDeadline() {
    HWND window;
    {
        Locked guard;
        window = launcherWindow;
    }
    const bool visible = window && IsWindowVisible(window);
    bool over;
    {
        Locked guard;
        over = !catching || stopCatching(windowShown, visible, GetTickCount() - caughtSince);
        if (over) {
            catching = false;
            if (!visible) caughtKeys.clear();
        }
    }
    if (over) {
        removeHook();
        wakeMainThread();
    } else {
        deadlineTimer = SetTimer(nullptr, deadlineTimer, 50, nullptr);
    }
}

DWORD WINAPI hookThreadMain(void*) {
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the queue
    SetEvent(hookThreadReady);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == SET_HOOK) {
            if (!keyHook) keyHook = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKey, GetModuleHandleW(nullptr), 0);
            if (keyHook) deadlineTimer = SetTimer(nullptr, deadlineTimer, EARLY_KEYS_MS + 50, nullptr);
            SetEvent(hookThreadReady);
        } else if (msg.message == REMOVE_HOOK) {
            removeHook();
        } else if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == deadlineTimer) {
            onDeadline();
        } else if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == quietTimer) {
            // The keys have been quiet long enough to be handed over.
            KillTimer(nullptr, quietTimer);
            quietTimer = 0;
            wakeMainThread();
        }
    }
    removeHook();
    return 0;
}

bool startHookThread() {
    if (hookThread) return true;
    mainThreadId = GetCurrentThreadId();
    hookThreadReady = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!hookThreadReady) return false;
    hookThread =
        CreateThread(nullptr, 64 * 1024, hookThreadMain, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, &hookThreadId);
    if (!hookThread) return false;
    WaitForSingleObject(hookThreadReady, INFINITE);
    return true;
}

void endCatching() {
    {
        Locked guard;
        if (!catching) return;
        catching = false;
    }
    PostThreadMessageW(hookThreadId, REMOVE_HOOK, 0, 0);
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
void handOver(std::vector<CaughtKey>& keys) {
    // Keys may reach the hook out of order: under Wine those typed into the
    // window that had the keyboard come through that program, and those typed
    // once the keyboard moved here come through this one, each in its turn
    // (a press can come 20 ms after later ones). The time of the press puts
    // them back in the order they were typed, once no key came for a while.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CaughtKey& a, const CaughtKey& b) { return static_cast<LONG>(a.time - b.time) < 0; });
    ImGuiIO& io = ImGui::GetIO();
    HKL layout = GetKeyboardLayout(0);
    for (const CaughtKey& key : keys) {
        const ImGuiKey named = imguiKey(earlyKeyName(key.virtualKey));
        if (named != ImGuiKey_None) {
            io.AddKeyEvent(named, true);
            io.AddKeyEvent(named, false);
            continue;
        }
        if (key.virtualKey == VK_PACKET) {  // a character sent as it is: the scan code holds it
            io.AddInputCharacterUTF16(static_cast<ImWchar16>(key.scanCode));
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
}

}  // namespace

void catchEarlyKeys(HWND window) {
    if (!startHookThread()) return;
    const HWND front = GetForegroundWindow();
    {
        Locked guard;
        if (!catching) {
            askedFrom = front;
            windowShown = false;
        }
        catching = true;
        launcherWindow = window;
        caughtSince = GetTickCount();
    }
    // Waits (briefly) for the hook, so that the very next key is caught.
    ResetEvent(hookThreadReady);
    if (PostThreadMessageW(hookThreadId, SET_HOOK, 0, 0)) WaitForSingleObject(hookThreadReady, 200);
}

void earlyKeysWindowShown(HWND window) {
    {
        Locked guard;
        launcherWindow = window;
        if (!catching) return;
        windowShown = true;
        caughtSince = GetTickCount();  // the second starts now
    }
    PostThreadMessageW(hookThreadId, SET_HOOK, 0, 0);
}

void stopEarlyKeys() {
    if (hookThread) endCatching();
}

void dropEarlyKeys() {
    if (!hookThread) return;
    endCatching();
    Locked guard;
    caughtKeys.clear();
}

void settleEarlyKeys(bool searchBoxHasCaret) {
    if (!hookThread) return;
    std::vector<CaughtKey> keys;
    bool ended = false;
    HWND window;
    {
        Locked guard;
        window = launcherWindow;
    }
    const bool visible = window && IsWindowVisible(window);
    {
        Locked guard;
        const DWORD now = GetTickCount();
        if (catching && stopCatching(windowShown, visible, now - caughtSince)) {
            catching = false;
            ended = true;
        }
        if (!caughtKeys.empty() && (!catching || handOverNow(searchBoxHasCaret, now - lastCaughtAt)))
            keys.swap(caughtKeys);
    }
    if (ended) PostThreadMessageW(hookThreadId, REMOVE_HOOK, 0, 0);
    if (!keys.empty()) handOver(keys);
}

void endEarlyKeys() {
    if (!hookThread) return;
    endCatching();
    PostThreadMessageW(hookThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(hookThread, 1000);
    CloseHandle(hookThread);
    CloseHandle(hookThreadReady);
    hookThread = hookThreadReady = nullptr;
}
