#include "ui/tray.h"

#include <shellapi.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <cwchar>
#include <string>

#include "catalog/hotkey.h"
#include "catalog/language.h"
#include "common/text.h"
#include "ui/early_keys.h"
#include "ui/accessible_win32.h"
#include "ui/global_hotkey.h"
#include "ui/startup_entry.h"
#include "ui/system_theme.h"

const wchar_t* const SHOW_REQUEST_MESSAGE = L"TrayLauncher.ShowWindow";

namespace {

constexpr int PROGRAM_ICON_ID = 101;
constexpr UINT_PTR TRAY_RETRY_TIMER = 0x7A11;
constexpr UINT TRAY_RETRY_MS = 1000;
constexpr size_t TIP_UNITS = sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t);  // with the terminating zero

// The full record, so the shell reads every field this program sets.
static_assert(sizeof(NOTIFYICONDATAW) == 976, "NOTIFYICONDATAW of the current shell");
NOTIFYICONDATAW trayIcon{};
WNDPROC prevWndProc = nullptr;
UINT taskbarCreatedMessage = 0;
UINT showRequestMessage = 0;
bool hotkeyBalloonPending = false;  // the hotkey was taken and the user not yet told
bool placingWindow = false;         // showMainWindow is moving the window

std::wstring text(const char* key) { return utf8ToWide(tr(key)); }

void setTip() {
    const std::wstring tip = cutToUnits(text("TRAY_TIP"), TIP_UNITS - 1);
    wcscpy_s(trayIcon.szTip, TIP_UNITS, tip.c_str());
}

// Tells the user once, in a balloon from the tray icon, that the hotkey is
// held by another program; while the icon is missing it waits for it.
void showHotkeyBalloon() {
    NOTIFYICONDATAW balloon = trayIcon;
    balloon.uFlags = NIF_INFO;  // changes nothing else of the icon
    balloon.dwInfoFlags = NIIF_WARNING;
    const size_t titleUnits = sizeof balloon.szInfoTitle / sizeof(wchar_t);
    const size_t textUnits = sizeof balloon.szInfo / sizeof(wchar_t);
    wcscpy_s(balloon.szInfoTitle, titleUnits,
             cutToUnits(utf8ToWide(formatHotkey(hotkeyToUse())), titleUnits - 1).c_str());
    wcscpy_s(balloon.szInfo, textUnits, cutToUnits(text("HOTKEY_TAKEN"), textUnits - 1).c_str());
    if (Shell_NotifyIconW(NIM_MODIFY, &balloon)) hotkeyBalloonPending = false;
}

// Adds the icon, or finds it already there (a taskbar that announces itself
// again without having lost it). On failure the retry timer keeps trying.
void addTrayIcon() {
    const bool present = Shell_NotifyIconW(NIM_ADD, &trayIcon) || Shell_NotifyIconW(NIM_MODIFY, &trayIcon);
    if (present)
        KillTimer(trayIcon.hWnd, TRAY_RETRY_TIMER);
    else
        SetTimer(trayIcon.hWnd, TRAY_RETRY_TIMER, TRAY_RETRY_MS, nullptr);
    if (present && hotkeyBalloonPending) showHotkeyBalloon();
}

void showTrayMenu(HWND hwnd) {
    POINT pt{};
    GetCursorPos(&pt);
    HMENU menu = CreatePopupMenu();
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, CMD_TRAY_SHOW, text("TRAY_SHOW").c_str());
    // Checked by what the system will do at logon, asked afresh each time:
    // Task Manager may have switched the entry off meanwhile.
    const UINT startupCheck = startsWithWindows() ? MF_CHECKED : MF_UNCHECKED;
    InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING | startupCheck, CMD_TRAY_STARTUP, text("TRAY_STARTUP").c_str());
    InsertMenuW(menu, 2, MF_BYPOSITION | MF_STRING, CMD_TRAY_EXIT, text("TRAY_EXIT").c_str());
    // Without the window in front the menu would not close when the user
    // clicks elsewhere.
    SetForegroundWindow(hwnd);
    const UINT cmd =
        static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, 0, hwnd, nullptr));
    if (cmd == CMD_TRAY_SHOW)
        showMainWindow(hwnd);
    else if (cmd == CMD_TRAY_STARTUP)
        setStartWithWindows(startupCheck == MF_UNCHECKED);
    else if (cmd == CMD_TRAY_EXIT)
        glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    DestroyMenu(menu);
}

}  // namespace

void installTray(GLFWwindow* window) {
    HWND hwnd = glfwGetWin32Window(window);
    taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    showRequestMessage = RegisterWindowMessageW(SHOW_REQUEST_MESSAGE);
    prevWndProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&trayWndProc)));

    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(PROGRAM_ICON_ID));
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    trayIcon.cbSize = sizeof trayIcon;
    trayIcon.hWnd = hwnd;
    trayIcon.uID = 1;
    trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIcon.uCallbackMessage = WM_TRAYICON;
    trayIcon.hIcon = icon;
    setTip();
    hotkeyBalloonPending = !registerGlobalHotkey(hwnd);
    addTrayIcon();

    glfwSetWindowCloseCallback(window, onWindowClose);
}

void updateTrayTip() {
    setTip();
    // While the icon is missing the retry adds it with this tip.
    Shell_NotifyIconW(NIM_MODIFY, &trayIcon);
}

void removeTray() {
    unregisterGlobalHotkey();
    KillTimer(trayIcon.hWnd, TRAY_RETRY_TIMER);
    Shell_NotifyIconW(NIM_DELETE, &trayIcon);
}

LRESULT CALLBACK trayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TRAYICON) {
        switch (LOWORD(lParam)) {
            case WM_RBUTTONUP:
                showTrayMenu(hwnd);
                break;
            case WM_LBUTTONDBLCLK:
                showMainWindow(hwnd);
                break;
            default:
                break;
        }
    } else if (msg == WM_TIMER && wParam == TRAY_RETRY_TIMER) {
        addTrayIcon();
    } else if (taskbarCreatedMessage != 0 && msg == taskbarCreatedMessage) {
        addTrayIcon();
    } else if (showRequestMessage != 0 && msg == showRequestMessage) {
        showMainWindow(hwnd);
    } else if (isGlobalHotkey(msg, wParam)) {
        catchEarlyKeys(hwnd);  // at once: the keys typed next are already on their way (a hide drops it)
        toggleMainWindow(hwnd);
    } else if (isSystemThemeMessage(msg, wParam, lParam)) {
        markSystemThemeChanged();  // restyled before the next frame
    } else if (msg == WM_DPICHANGED && placingWindow) {
        // Placed onto a monitor of another DPI: the place was computed for
        // that DPI already; the system's suggestion would scale it again.
        return 0;
    } else if (msg == WM_GETOBJECT) {
        LRESULT object = 0;  // the window's parts for a screen reader
        if (answerAccessibleObject(hwnd, wParam, lParam, object)) return object;
    }
    return CallWindowProcW(prevWndProc, hwnd, msg, wParam, lParam);
}

void showMainWindow(HWND hwnd, ShowAnchor anchor) {
    catchEarlyKeys(hwnd);  // first: keys typed from now on reach the search box
    const ScreenRect place = mainWindowPlace(hwnd, anchor);
    placingWindow = true;
    SetWindowPos(hwnd, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_SHOWWINDOW);
    placingWindow = false;
    ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
}

void onWindowClose(GLFWwindow* window) {
    dropEarlyKeys();  // keys typed after this go where the keyboard is
    glfwHideWindow(window);
    glfwSetWindowShouldClose(window, GLFW_FALSE);
}
