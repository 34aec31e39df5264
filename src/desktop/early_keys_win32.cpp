#include "desktop/early_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "catalog/hotkey.h"
#include "desktop/early_key_rules.h"
#include "desktop/key_hand_back.h"

namespace {

struct CaughtKey {
    DWORD time;  // when it was pressed, by the input's own clock
    UINT virtualKey;
    UINT scanCode;
    bool extended;
    bool shift;
    bool ctrl;  // Ctrl and Alt: only together (AltGr), for a key that types a character with them
    bool alt;
    HKL layout;  // the keyboard layout of the window in front when it was pressed
};

// Marks the keys handed back to the window in front, so that the hook lets
// them through whatever it does by then.
constexpr ULONG_PTR HAND_BACK_MARK = 0x7A11EB;

// Messages to the hook's thread.
constexpr UINT SET_HOOK = WM_APP + 1;     // the catching (re)started: set the hook, rearm the deadline
constexpr UINT REMOVE_HOOK = WM_APP + 2;  // the catching ended
constexpr UINT HAND_BACK = WM_APP + 3;    // the catching ended: the keys caught go back to where they were typed

// Shared by the two threads, under `lock`. The main thread starts and ends
// the catching and takes the keys; the hook's thread adds keys and may end
// it (another window in front, the deadline).
SRWLOCK lock = SRWLOCK_INIT;
bool catching = false;
HWND launcherWindow = nullptr;  // the window the list is drawn in; null while not made
HWND trayWindow = nullptr;      // the tray window, which takes the front at the request
HWND askedFrom = nullptr;       // the window in front when the show was asked for
HWND askedFocus = nullptr;      // and its focus then (GetGUIThreadInfo), which the keys go back to
Hotkey hotkey;                  // the launcher's own, which always passes
ShowStage stage = ShowStage::Asked;
DWORD requestedAt = 0;
DWORD shownAt = 0;
FrontAnswer frontAnswer = FrontAnswer::NotShownYet;
EarlyKeysOutcome outcome = EarlyKeysOutcome::NoneCaught;  // of the keys caught since the request
DWORD lastCaughtAt = 0;
std::vector<CaughtKey> caughtKeys;
std::vector<CaughtKey> keysToHandBack;  // taken from caughtKeys when the window did not get the front

// The hook's thread: started at the first request, it waits for messages and
// runs the hook; it never waits for the main thread.
HANDLE hookThread = nullptr;
DWORD hookThreadId = 0;
HANDLE hookThreadReady = nullptr;  // set once the thread's queue exists, and after each SET_HOOK
DWORD mainThreadId = 0;

// Owned by the hook's thread alone.
HHOOK keyHook = nullptr;
HHOOK mouseHook = nullptr;
HWINEVENTHOOK frontHook = nullptr;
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

// Under the lock (launcherWindow, trayWindow, askedFrom). The desktop
// window is in front only while the front changes hands.
FrontWindow frontWindow(HWND front) {
    if (!front || front == launcherWindow || front == trayWindow || front == GetDesktopWindow())
        return FrontWindow::Launcher;
    if (front == askedFrom) return FrontWindow::AskedFrom;
    DWORD process = 0;
    GetWindowThreadProcessId(front, &process);
    return process == GetCurrentProcessId() ? FrontWindow::LauncherDialog : FrontWindow::Other;
}

// The window that has the keyboard focus in window's thread, as Windows
// keeps it for the thread (GetGUIThreadInfo): the field the user typed in.
HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    if (!thread || !GetGUIThreadInfo(thread, &info)) return nullptr;
    return info.hwndFocus;
}

HeldModifiers heldModifiers() {
    HeldModifiers mods;
    mods.ctrl = held(VK_CONTROL);
    mods.alt = held(VK_MENU);
    mods.win = held(VK_LWIN) || held(VK_RWIN);
    return mods;
}

bool isHotkey(const Hotkey& keys, UINT virtualKey, HeldModifiers mods) {
    if (keys.key == 0 || keys.key != virtualKey) return false;
    return ((keys.modifiers & HOTKEY_MOD_CONTROL) != 0) == mods.ctrl &&
           ((keys.modifiers & HOTKEY_MOD_ALT) != 0) == mods.alt &&
           ((keys.modifiers & HOTKEY_MOD_WIN) != 0) == mods.win &&
           ((keys.modifiers & HOTKEY_MOD_SHIFT) != 0) == held(VK_SHIFT);
}

// The first UTF-16 unit a key types under `layout` with Shift, Ctrl and
// Alt as they are held now (a dead key's own character too), 0 for nothing.
// Flag 0x4 leaves the keyboard's dead-key state alone: without it a dead
// key typed into the window in front would be spent here (ToUnicodeEx,
// Windows 10 1607 and later).
unsigned typedUnit(UINT virtualKey, UINT scanCode, HKL layout) {
    BYTE state[256] = {};
    for (int vk : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU})
        if (held(vk)) state[vk] = 0x80;
    wchar_t text[8] = {};
    const int units = ToUnicodeEx(virtualKey, scanCode, state, text, 8, 0x4, layout);
    return units != 0 ? text[0] : 0;
}

// The catching ends now, on the hook's thread (a key, a click or a new
// front said so, or the deadline passed): the keys caught so far stay for
// the search box when the window got the front, and go back to where they
// were typed otherwise. Under the lock.
bool endCatchingHere() {
    catching = false;
    if (caughtKeysFate(frontAnswer) == CaughtKeysFate::Keep) return false;
    keysToHandBack.insert(keysToHandBack.end(), caughtKeys.begin(), caughtKeys.end());
    caughtKeys.clear();
    return true;
}

// Asks the hook's thread to end the catching: removes the hooks, and hands
// the keys back or wakes the frame loop to take them.
void endCatchingSoon(bool handBack) {
    PostThreadMessageW(hookThreadId, handBack ? HAND_BACK : REMOVE_HOOK, 0, 0);
    if (!handBack) wakeMainThread();
}

// Runs on the hook's thread for every key pressed anywhere while the hook is
// set. It only looks, takes what it catches and returns: nothing in it waits.
// The lock is held for the shared state alone, never across a call that may
// run another hook (CallNextHookEx) or come back into this one.
LRESULT CALLBACK lowLevelKey(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HC_ACTION) return CallNextHookEx(nullptr, code, wParam, lParam);
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    if (key.dwExtraInfo == HAND_BACK_MARK) return CallNextHookEx(nullptr, code, wParam, lParam);
    EarlyKeyEvent event;
    event.down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
    event.virtualKey = key.vkCode;
    event.held = heldModifiers();
    event.pressWasCaught = std::find(pressesCaught.begin(), pressesCaught.end(), key.vkCode) != pressesCaught.end();
    const HWND front = GetForegroundWindow();
    const HKL layout = GetKeyboardLayout(front ? GetWindowThreadProcessId(front, nullptr) : 0);
    // Only a key pressed with Ctrl and Alt (AltGr) is looked up: any other
    // is decided by the key alone, or is a shortcut.
    if (event.down && event.held.ctrl && event.held.alt && !event.held.win)
        event.answered = typedUnit(key.vkCode, key.scanCode, layout);
    const CaughtKey caught{key.time,       key.vkCode,      key.scanCode,   (key.flags & LLKHF_EXTENDED) != 0,
                           held(VK_SHIFT), event.held.ctrl, event.held.alt, layout};
    EarlyKeyAction action;
    bool handBackNow = false;
    {
        Locked guard;
        event.catching = catching;
        event.frontGranted = frontAnswer == FrontAnswer::Granted;
        event.front = frontWindow(front);
        event.hotkey = isHotkey(hotkey, key.vkCode, event.held);
        action = earlyKeyAction(event);
        if (action == EarlyKeyAction::Catch) {
            caughtKeys.push_back(caught);
            lastCaughtAt = GetTickCount();
            if (outcome == EarlyKeysOutcome::NoneCaught) outcome = EarlyKeysOutcome::Pending;
        } else if (action == EarlyKeyAction::Stop) {
            handBackNow = endCatchingHere();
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
            endCatchingSoon(handBackNow);
            break;
        case EarlyKeyAction::Pass:
            break;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A mouse button pressed anywhere but on the launcher's own windows ends the
// catching at once: the user has gone elsewhere. The pointer only passes
// through: nothing of the mouse is ever held back.
LRESULT CALLBACK lowLevelMouse(int code, WPARAM wParam, LPARAM lParam) {
    const bool press = wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN || wParam == WM_MBUTTONDOWN ||
                       wParam == WM_XBUTTONDOWN || wParam == WM_NCLBUTTONDOWN || wParam == WM_NCRBUTTONDOWN;
    if (code == HC_ACTION && press) {
        const auto& mouse = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        const HWND under = WindowFromPoint(mouse.pt);
        const HWND clicked = under ? GetAncestor(under, GA_ROOT) : nullptr;
        bool ended = false, handBackNow = false;
        {
            Locked guard;
            if (catching && clicked && clickEndsCatching(frontWindow(clicked))) {
                ended = true;
                handBackNow = endCatchingHere();
            }
        }
        if (ended) endCatchingSoon(handBackNow);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Another window came to the front (a click, Alt+Tab, a program that took
// it): the catching ends at once when it is not the launcher's.
void CALLBACK frontChanged(HWINEVENTHOOK, DWORD, HWND front, LONG object, LONG, DWORD, DWORD) {
    if (object != OBJID_WINDOW) return;
    bool ended = false, handBackNow = false;
    {
        Locked guard;
        if (catching && frontChangeEndsCatching(frontWindow(front), frontAnswer == FrontAnswer::Granted)) {
            ended = true;
            handBackNow = endCatchingHere();
        }
    }
    if (ended) endCatchingSoon(handBackNow);
}

void setHooks() {
    const HMODULE self = GetModuleHandleW(nullptr);
    if (!keyHook) keyHook = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKey, self, 0);
    if (!mouseHook) mouseHook = SetWindowsHookExW(WH_MOUSE_LL, lowLevelMouse, self, 0);
    // Out of context: the events come to this thread's queue, as the
    // low-level hooks' calls do. The launcher's own are wanted too: one of
    // its dialogs coming to the front ends the catching.
    if (!frontHook)
        frontHook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, frontChanged, 0, 0,
                                    WINEVENT_OUTOFCONTEXT);
}

void removeHook() {
    if (keyHook) UnhookWindowsHookEx(keyHook);
    keyHook = nullptr;
    if (mouseHook) UnhookWindowsHookEx(mouseHook);
    mouseHook = nullptr;
    if (frontHook) UnhookWinEvent(frontHook);
    frontHook = nullptr;
    if (deadlineTimer) KillTimer(nullptr, deadlineTimer);
    deadlineTimer = 0;
    pressesCaught.clear();
}

// Where the keys go back to, from the window in front now (handBackStep).
HandBackStep nextHandBackStep(HWND returnTo, HWND returnFocus) {
    const HWND front = GetForegroundWindow();
    FrontWindow kind;
    {
        Locked guard;
        kind = frontWindow(front);
    }
    const bool there = returnTo && IsWindow(returnTo);
    return handBackStep(kind, there && focusOf(returnTo) == returnFocus, there);
}

// The keys caught go back to the window they were typed in, typed as they
// were typed, while it is in front with the same focus; when the launcher
// still holds the front (its tray window took it for a window that never
// came), that window is brought back first. Anything else in front drops
// them. With the hooks removed (or the keys marked, which they pass).
EarlyKeysOutcome handBack(std::vector<CaughtKey> keys, HWND returnTo, HWND returnFocus) {
    if (keys.empty()) return EarlyKeysOutcome::NoneCaught;
    HandBackStep step = nextHandBackStep(returnTo, returnFocus);
    if (step == HandBackStep::BringBack) {
        step = HandBackStep::Drop;
        if (SetForegroundWindow(returnTo)) {
            // The window's own thread activates it and gives its focus back
            // in its turn; a key sent before that would find no window to go
            // to (measured under Wine: the first keys were lost). Not for
            // long: a thread that does not answer gets none.
            for (int wait = 0; wait < 40; ++wait) {
                step = nextHandBackStep(returnTo, returnFocus);
                if (step == HandBackStep::TypeThere) break;
                Sleep(5);
            }
            if (step != HandBackStep::TypeThere) step = HandBackStep::Drop;
        }
    }
    if (step != HandBackStep::TypeThere) return EarlyKeysOutcome::Dropped;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CaughtKey& a, const CaughtKey& b) { return static_cast<LONG>(a.time - b.time) < 0; });
    std::vector<HandBackKey> presses;
    for (const CaughtKey& key : keys)
        presses.push_back({key.virtualKey, key.scanCode, key.extended, {key.shift, key.ctrl, key.alt}});
    HeldSides heldNow;
    heldNow.leftShift = held(VK_LSHIFT);
    heldNow.rightShift = held(VK_RSHIFT);
    heldNow.leftCtrl = held(VK_LCONTROL);
    heldNow.rightCtrl = held(VK_RCONTROL);
    heldNow.leftAlt = held(VK_LMENU);
    heldNow.rightAlt = held(VK_RMENU);
    heldNow.leftWin = held(VK_LWIN);
    heldNow.rightWin = held(VK_RWIN);
    std::vector<INPUT> inputs;
    for (const KeyInput& key : handBackInputs(presses, heldNow)) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(key.virtualKey);
        input.ki.wScan = static_cast<WORD>(key.scanCode);
        input.ki.dwFlags = (key.up ? KEYEVENTF_KEYUP : 0) | (key.extended ? KEYEVENTF_EXTENDEDKEY : 0) |
                           (key.unicode ? KEYEVENTF_UNICODE : 0);
        input.ki.dwExtraInfo = HAND_BACK_MARK;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return EarlyKeysOutcome::GivenBack;
}

// The keys to hand back, taken under the lock by whichever thread types them.
std::vector<CaughtKey> takeKeysToHandBack(HWND& returnTo, HWND& returnFocus) {
    std::vector<CaughtKey> keys;
    Locked guard;
    catching = false;
    keys.swap(keysToHandBack);
    keys.insert(keys.end(), caughtKeys.begin(), caughtKeys.end());
    caughtKeys.clear();
    returnTo = askedFrom;
    returnFocus = askedFocus;
    return keys;
}

void noteOutcome(EarlyKeysOutcome handed) {
    if (handed == EarlyKeysOutcome::NoneCaught) return;
    Locked guard;
    outcome = handed;
}

// The catching ended without the window in front: the hooks go, and the
// keys caught so far go back to where the user typed them, or nowhere.
void endAndHandBack() {
    HWND returnTo, returnFocus;
    std::vector<CaughtKey> keys = takeKeysToHandBack(returnTo, returnFocus);
    removeHook();
    noteOutcome(handBack(std::move(keys), returnTo, returnFocus));
}

// The deadline passed, or was looked at early: ends the catching when it is
// over, and looks again a little later when it is not.
void onDeadline() {
    HWND window;
    {
        Locked guard;
        window = launcherWindow;
    }
    const bool visible = window && IsWindowVisible(window);
    bool over, giveBack = false;
    {
        Locked guard;
        const DWORD now = GetTickCount();
        over = !catching || stopCatching(stage, visible, now - requestedAt, now - shownAt);
        if (over && catching) {
            giveBack = endCatchingHere();
            if (!giveBack && !visible) caughtKeys.clear();  // shown and hidden again: nobody's
        }
    }
    if (giveBack) {
        endAndHandBack();
    } else if (over) {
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
            setHooks();
            if (keyHook) deadlineTimer = SetTimer(nullptr, deadlineTimer, 50, nullptr);
            SetEvent(hookThreadReady);
        } else if (msg.message == REMOVE_HOOK) {
            removeHook();
        } else if (msg.message == HAND_BACK) {
            endAndHandBack();
        } else if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == deadlineTimer) {
            onDeadline();
        } else if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == quietTimer) {
            // The keys have been quiet long enough to be handed over.
            KillTimer(nullptr, quietTimer);
            quietTimer = 0;
            wakeMainThread();
        } else {
            DispatchMessageW(&msg);  // the window events' calls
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
    // Every key on the desktop waits for this thread while the hook is set,
    // and Windows removes a hook that does not answer within
    // LowLevelHooksTimeout without a word: it runs before the busy frame
    // loop (making the window, loading a driver) and any other program.
    SetThreadPriority(hookThread, THREAD_PRIORITY_HIGHEST);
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

// A visible, enabled window of the launcher's that is neither its window
// nor its tray window and has a caption: a dialog, whose own message loop
// holds the frame loop (and so the show) until it is closed. The tray menu
// and tooltips have no caption.
struct DialogSearch {
    HWND window, tray, found;
};
HWND openLauncherDialog(HWND window, HWND tray) {
    DialogSearch search{window, tray, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<DialogSearch*>(param);
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            if (process != GetCurrentProcessId() || hwnd == s.window || hwnd == s.tray) return TRUE;
            if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
            if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return TRUE;
            s.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The caught keys as the window would have had them: a named key as itself,
// anything else as the text it types under the keyboard layout, with Shift
// and Caps Lock as they were.
std::vector<SettledKey> settled(std::vector<CaughtKey>& keys) {
    // Keys may reach the hook out of order: under Wine those typed into the
    // window that had the keyboard come through that program, and those typed
    // once the keyboard moved here come through this one, each in its turn
    // (a press can come 20 ms after later ones). The time of the press puts
    // them back in the order they were typed, once no key came for a while.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CaughtKey& a, const CaughtKey& b) { return static_cast<LONG>(a.time - b.time) < 0; });
    std::vector<SettledKey> out;
    // Caps Lock as it is now, read on this thread, which has the keyboard's
    // state (the hook's thread gets no input of its own to keep it).
    const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    for (const CaughtKey& key : keys) {
        const EarlyKey named = earlyKeyName(key.virtualKey);
        if (named != EarlyKey::None) {
            out.push_back({named, {}});
            continue;
        }
        if (key.virtualKey == VK_PACKET) {  // a character sent as it is: the scan code holds it
            out.push_back({EarlyKey::None, std::wstring(1, static_cast<wchar_t>(key.scanCode))});
            continue;
        }
        BYTE state[256] = {};
        if (key.shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
        if (key.ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;  // with alt: AltGr
        if (key.alt) state[VK_MENU] = state[VK_RMENU] = 0x80;
        if (capsLock) state[VK_CAPITAL] = 0x01;
        wchar_t text[8] = {};
        const int units = ToUnicodeEx(key.virtualKey, key.scanCode, state, text, 8, 0, key.layout);
        SettledKey typed{EarlyKey::None, {}};
        for (int i = 0; i < units; ++i)
            if (text[i] >= 0x20) typed.text += text[i];
        out.push_back(std::move(typed));
    }
    return out;
}

}  // namespace

ShowRequestStep catchEarlyKeys(HWND window, HWND tray, HWND& dialog) {
    dialog = openLauncherDialog(window, tray);
    const HWND front = GetForegroundWindow();
    FrontWindow kind;
    {
        Locked guard;
        launcherWindow = window;
        trayWindow = tray;
        kind = frontWindow(front);
    }
    const ShowRequestStep step = showRequestStep(kind, dialog != nullptr);
    if (!step.catchKeys) return step;
    if (!startHookThread()) return step;  // nothing can be caught; the front is still the launcher's to take
    const Hotkey keys = hotkeyToUse();
    const HWND focus = focusOf(front);
    {
        Locked guard;
        if (!catching) {
            askedFrom = front;
            askedFocus = focus;
            outcome = EarlyKeysOutcome::NoneCaught;
        }
        catching = true;
        hotkey = keys;
        stage = ShowStage::Asked;
        requestedAt = GetTickCount();
        frontAnswer = FrontAnswer::NotShownYet;
    }
    // Waits (briefly) for the hooks, so that the very next key is caught.
    ResetEvent(hookThreadReady);
    if (PostThreadMessageW(hookThreadId, SET_HOOK, 0, 0)) WaitForSingleObject(hookThreadReady, 200);
    return step;
}

void earlyKeysShowTaken() {
    if (!hookThread) return;
    Locked guard;
    if (catching && stage == ShowStage::Asked) stage = ShowStage::Making;
}

void earlyKeysWindowShown(HWND window) {
    {
        Locked guard;
        launcherWindow = window;
        if (!catching) return;
        stage = ShowStage::Shown;
        shownAt = GetTickCount();  // the second starts now
    }
    PostThreadMessageW(hookThreadId, SET_HOOK, 0, 0);
}

void earlyKeysFrontAnswer(bool broughtToFront) {
    if (!hookThread) return;
    bool giveBack;
    {
        Locked guard;
        if (!catching) return;
        frontAnswer = broughtToFront ? FrontAnswer::Granted : FrontAnswer::Refused;
        // Nothing more is caught when it was refused, and none of it goes
        // to the search box: the hook's thread hands it back.
        giveBack = caughtKeysFate(frontAnswer) == CaughtKeysFate::HandBack && endCatchingHere();
    }
    if (giveBack) PostThreadMessageW(hookThreadId, HAND_BACK, 0, 0);
}

EarlyKeysOutcome giveBackEarlyKeys() {
    if (!hookThread) return EarlyKeysOutcome::NoneCaught;
    endCatching();
    HWND returnTo, returnFocus;
    std::vector<CaughtKey> keys = takeKeysToHandBack(returnTo, returnFocus);
    // Typed from here, with the hooks maybe still set: the keys carry the
    // mark the hook lets through.
    noteOutcome(handBack(std::move(keys), returnTo, returnFocus));
    Locked guard;
    const EarlyKeysOutcome told = outcome == EarlyKeysOutcome::Pending ? EarlyKeysOutcome::NoneCaught : outcome;
    outcome = EarlyKeysOutcome::NoneCaught;
    return told;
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

std::vector<SettledKey> takeEarlyKeys(bool searchBoxHasCaret) {
    if (!hookThread) return {};
    std::vector<CaughtKey> keys;
    bool ended = false, giveBack = false;
    HWND window;
    {
        Locked guard;
        window = launcherWindow;
    }
    const bool visible = window && IsWindowVisible(window);
    {
        Locked guard;
        const DWORD now = GetTickCount();
        if (catching && stopCatching(stage, visible, now - requestedAt, now - shownAt)) {
            ended = true;
            giveBack = endCatchingHere();
        }
        if (!caughtKeys.empty() && (!catching || handOverNow(searchBoxHasCaret, now - lastCaughtAt)))
            keys.swap(caughtKeys);
    }
    if (ended) PostThreadMessageW(hookThreadId, giveBack ? HAND_BACK : REMOVE_HOOK, 0, 0);
    if (keys.empty()) return {};
    return settled(keys);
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
