// Looks at the launcher from the Windows side for the end-to-end tests, the
// way the X side cannot: window states that Wine does not mirror to X
// (topmost, foreground), the items of an open popup menu, the texts of a
// message box, and the tray icon itself. Prints UTF-8 lines; exits 1 when
// what it was asked about does not exist.
//
//   win_probe window TITLE        one line per top-level window titled TITLE:
//                                 visible topmost foreground x y width height;
//                                 for a launcher whose main window is not
//                                 made, "0 0 0 0 0 0 0 unmade"
//   win_probe count TITLE         "N M": N top-level windows titled TITLE
//                                 (the tray windows aside), of M top-level
//                                 windows in all
//   win_probe menu                one line per item of the open popup menu:
//                                 text, then its screen rectangle
//   win_probe texts TITLE         the texts inside the window titled TITLE
//   win_probe owner TITLE         the title of the owner of the shown window
//                                 titled TITLE, or "(none)" when it has none
//   win_probe icon TITLE          whether the tray icon (uID 1) of the window
//                                 titled TITLE (the launcher's tray window,
//                                 else any) exists
//   win_probe icon-rect TITLE     that icon's screen rectangle as the shell
//                                 tells it (left top right bottom), or
//                                 "unknown" and the error code
//   win_probe version FILE        the version resource of FILE: the fixed file
//                                 and product versions, then NAME=text for
//                                 each string of the US English table
//   win_probe icon-sizes FILE     the images of FILE's icon group 101, one line
//                                 each in resource order: the side the group
//                                 names, then the width and height of the
//                                 image the system makes of it
//   win_probe temp-folder         the temporary folder (GetTempPathW)
//   win_probe renderer TITLE      what draws the window of the launcher whose
//                                 tray window is titled TITLE, and the
//                                 Direct3D devices it made so far: "Direct3D
//                                 11 2", "OpenGL 3 0", "none 0" (nothing
//                                 draws: no window, or none could be made)
//   win_probe swap-chain TITLE    the presentation model of that launcher's
//                                 Direct3D swap chain: "flip discard", "flip
//                                 sequential", "discard" or "none"
//   win_probe lose-device TITLE   has that launcher take its next present as
//                                 a lost Direct3D device; "lost", or "not
//                                 Direct3D"
//   win_probe d3d11               whether a Direct3D 11 device can be made
//                                 here (hardware driver type): "ok" and its
//                                 feature level in hex, or the HRESULT
//   win_probe drag-move TITLE     starts the system's mouse move loop of the
//                                 window titled TITLE, as a press on its title
//                                 bar does (the mouse button must be down)
//   win_probe drag-size TITLE     likewise the size loop, as a press on its
//                                 bottom-right corner starts it
//   win_probe program-folder TITLE
//                                 the handle the launcher holds on its
//                                 program folder for device notices, as a
//                                 number (0: none)
//   win_probe manifest FILE       the application manifest inside FILE
//   win_probe monitors            one line per monitor: its rectangle, then
//                                 its work area (left top right bottom each)
//   win_probe delete-icon TITLE   removes that icon, as a shell restart would
//   win_probe taskbar-created     announces a new taskbar to every window
//   win_probe setting-change AREA tells every window that the settings of
//                                 AREA changed (WM_SETTINGCHANGE), as the
//                                 system does when the user changes them
//   win_probe move TITLE X Y W H  moves and sizes the window, as a user would
//   win_probe system-event TITLE EVENT
//                                 what the system tells the windows titled
//                                 TITLE (the tray window among them) when it
//                                 comes back, which Wine never does itself.
//                                 EVENT: resume (the user woke it), wake (it
//                                 woke on its own), unlock, switch-back (to
//                                 this session at the console), display (the
//                                 monitors changed)
//   win_probe close TITLE         the system's close command, as the close
//                                 button of the frame gives it
//   win_probe quit TITLE          posts WM_QUIT to the launcher's thread (that
//                                 of its tray window), as a task manager that
//                                 ends a program does
//   win_probe answers TITLE       "answers" once the tray window titled TITLE
//                                 has handled a message sent to it: the
//                                 launcher's start-up is over and its loop
//                                 has come round once
//   win_probe spy-menu TITLE      hooks menu_spy.dll into the thread of the
//                                 window titled TITLE until the first popup
//                                 menu it opens has been written down (see
//                                 menu_spy.cpp), at most 30 s
//   win_probe busy-tray FILE      a taskbar that is not ready: a window of the
//                                 taskbar's class, found before Wine's own,
//                                 that refuses every icon. Prints "ready",
//                                 then one line per refused request, and
//                                 goes away once FILE exists
//   win_probe hold-hotkey MODS VK FILE
//                                 another program that holds a global hotkey
//                                 (MOD_* bits and virtual key, in decimal):
//                                 prints "held", keeps it until FILE exists
//   win_probe balloons            the texts of the tray's balloons on screen
//   win_probe gl-version          the OpenGL version a program of this
//                                 display gets, as a window with the first
//                                 accelerated pixel format answers it; "none"
//                                 (exit 1) when no context can be made
//   win_probe hold FOLDER FILE    holds FOLDER open, shared with nobody, so
//                                 that it cannot become a current directory;
//                                 prints "held", lets go once FILE exists
//   win_probe claim FOLDER HOW FILE
//                                 takes the launcher's claim on FOLDER (see
//                                 desktop/single_instance.h) as another launcher
//                                 would, HOW: "closing", one that is ending
//                                 (a window of its own, marked as closing);
//                                 "squat", an object of another kind under
//                                 the claim's name, which cannot be opened.
//                                 Prints "held", then "show request" for
//                                 every request to show its window, and lets
//                                 go once FILE exists
//   win_probe key-access KEY [SDDL]
//                                 the access list of the registry key KEY
//                                 under HKEY_CURRENT_USER, in SDDL; with SDDL
//                                 it is set to that first (a key the user may
//                                 not write, as a policy can make it)
//   win_probe folder-watch TITLE  the launcher's watch of its chosen folder,
//                                 as its tray window keeps it: the watched
//                                 folder's handle (0 while closed) and how
//                                 many updates have looked at the folder
//   win_probe device-change TITLE EVENT HANDLE
//                                 sends that tray window WM_DEVICECHANGE with
//                                 EVENT (a DBT_ code) about the device of
//                                 HANDLE (both decimal), as Windows does when
//                                 the device is to be removed
//   win_probe front-after TITLE HOW
//                                 asks the launcher of the tray window titled
//                                 TITLE to show its window, HOW: "hotkey"
//                                 (Ctrl+Alt+Space typed, SendInput), or
//                                 "request" (a second start's request), and
//                                 prints which window comes to the front
//                                 first: "tray" (its tray window), "window"
//                                 (its main window), "other CLASS", or
//                                 "unchanged" when none did within 20 s
//   win_probe above TITLE OTHER   whether the visible window titled TITLE
//                                 lies above the one titled OTHER in the
//                                 z-order: "above", "below", or "hidden"
//                                 when OTHER is not shown
// The ones that wait for FILE also end once FILE's folder is gone, so that
// none outlives a test that ended without releasing it.
#include <windows.h>
#include <sddl.h>
#include <shellapi.h>
#include <dbt.h>
#include <wtsapi32.h>

#include <GL/gl.h>
#include <d3d11.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/path.h"
#include "common/text.h"
#include "scan/folder_watch.h"
#include "desktop/program_volume.h"
#include "desktop/single_instance.h"
#include "desktop/tray.h"
#include "ui/renderer_choice.h"

namespace {

// The launcher's tray window carries the same title as its main window; it
// is told apart by its class.
bool isTrayWindow(HWND hwnd) {
    wchar_t className[64] = L"";
    GetClassNameW(hwnd, className, 64);
    return std::wstring(className) == TRAY_WINDOW_CLASS;
}

// The top-level windows titled `title`: the tray windows (tray = true) or
// every other (the main windows, message boxes, pickers).
std::vector<HWND> windowsTitled(const std::wstring& title, bool tray = false) {
    struct Search {
        std::wstring title;
        bool tray;
        std::vector<HWND> found;
    } search{title, tray, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t text[512];
            GetWindowTextW(hwnd, text, 512);
            if (s->title == text && isTrayWindow(hwnd) == s->tray) s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND windowTitled(const std::wstring& title, bool tray = false) {
    const std::vector<HWND> found = windowsTitled(title, tray);
    return found.empty() ? nullptr : found.front();
}

void print(const std::wstring& text) { std::printf("%s\n", wideToUtf8(text).c_str()); }

DWORD processOf(HWND hwnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process;
}

int showWindows(const std::wstring& title) {
    const std::vector<HWND> found = windowsTitled(title);
    for (HWND hwnd : found) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        const bool topmost = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        std::printf("%d %d %d %ld %ld %ld %ld\n", IsWindowVisible(hwnd) ? 1 : 0, topmost ? 1 : 0,
                    GetForegroundWindow() == hwnd ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // A launcher whose main window is not made (never shown, or released):
    // a line for it after those of the windows, hidden, at no place.
    int unmade = 0;
    for (HWND tray : windowsTitled(title, true)) {
        bool made = false;
        for (HWND hwnd : found) made = made || processOf(hwnd) == processOf(tray);
        if (!made) {
            std::printf("0 0 0 0 0 0 0 unmade\n");
            ++unmade;
        }
    }
    return found.empty() && unmade == 0 ? 1 : 0;
}

int showOwner(const std::wstring& title) {
    for (HWND hwnd : windowsTitled(title)) {
        if (!IsWindowVisible(hwnd)) continue;
        HWND owner = GetWindow(hwnd, GW_OWNER);
        if (!owner) {
            std::printf("(none)\n");
            return 0;
        }
        wchar_t text[512] = L"";
        GetWindowTextW(owner, text, 512);
        print(text);
        return 0;
    }
    return 1;
}

std::wstring versionString(const std::vector<unsigned char>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"";
    return static_cast<const wchar_t*>(value);
}

// The group is a GRPICONDIR: three 16-bit fields, then 14-byte entries of
// width, height, colours, reserved, planes, bits, bytes and the RT_ICON id.
int showIconSizes(const std::wstring& file) {
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return 1;
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    const auto* bytes = group ? static_cast<const BYTE*>(LockResource(LoadResource(module, group))) : nullptr;
    if (!bytes) return 1;
    const int count = bytes[4] | (bytes[5] << 8);
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + 6 + 14 * i;
        const int side = entry[0] == 0 ? 256 : entry[0];
        const WORD id = static_cast<WORD>(entry[12] | (entry[13] << 8));
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
        int width = 0, height = 0;
        if (image) {
            auto* data = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
            HICON icon = CreateIconFromResourceEx(data, SizeofResource(module, image), TRUE, 0x00030000, 0, 0, 0);
            ICONINFO info{};
            BITMAP bitmap{};
            if (icon && GetIconInfo(icon, &info) && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
                width = bitmap.bmWidth;
                height = bitmap.bmHeight;
            }
            if (info.hbmColor) DeleteObject(info.hbmColor);
            if (info.hbmMask) DeleteObject(info.hbmMask);
            if (icon) DestroyIcon(icon);
        }
        std::printf("%d %d %d\n", side, width, height);
    }
    return 0;
}

int showVersion(const std::wstring& file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return 1;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed) return 1;
    std::printf("FileVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    std::printf("ProductVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS));
    for (const wchar_t* name : {L"CompanyName", L"LegalCopyright", L"FileDescription", L"FileVersion", L"ProductName",
                                L"ProductVersion", L"OriginalFilename"})
        print(std::wstring(L"string ") + name + L"=" + versionString(block, name));
    return 0;
}

int showManifest(const std::wstring& file) {
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return 1;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes) std::fwrite(bytes, 1, SizeofResource(module, found), stdout);
    FreeLibrary(module);
    return bytes ? 0 : 1;
}

int showMonitors() {
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            GetMonitorInfoW(monitor, &info);
            const RECT& m = info.rcMonitor;
            const RECT& w = info.rcWork;
            std::printf("%ld %ld %ld %ld %ld %ld %ld %ld\n", m.left, m.top, m.right, m.bottom, w.left, w.top, w.right,
                        w.bottom);
            return TRUE;
        },
        0);
    return 0;
}

int showIconRect(HWND hwnd) {
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = hwnd;
    icon.uID = 1;
    RECT r{};
    const HRESULT result = Shell_NotifyIconGetRect(&icon, &r);
    if (FAILED(result)) {
        std::printf("unknown 0x%08lx\n", static_cast<unsigned long>(result));
        return 1;
    }
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
}

int showMenu() {
    HWND menuWindow = nullptr;
    while ((menuWindow = FindWindowExW(nullptr, menuWindow, L"#32768", nullptr)) != nullptr)
        if (IsWindowVisible(menuWindow)) break;
    if (!menuWindow) return 1;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    if (!menu) return 1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = L"";
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        RECT r{};
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &r);
        std::printf("%s\t%ld %ld %ld %ld\n", wideToUtf8(text).c_str(), r.left, r.top, r.right, r.bottom);
    }
    return 0;
}

int showTexts(const std::wstring& title) {
    HWND hwnd = windowTitled(title);
    if (!hwnd) return 1;
    EnumChildWindows(
        hwnd,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t text[1024] = L"";
            GetWindowTextW(child, text, 1024);
            if (text[0]) print(text);
            return TRUE;
        },
        0);
    return 0;
}

NOTIFYICONDATAW trayRecord(HWND hwnd) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uID = 1;
    return data;
}

int spyMenu(HWND hwnd) {
    HMODULE spy = LoadLibraryW(L"menu_spy.dll");
    if (!spy) return 1;
    auto hook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(spy, "menuSpyHook")));
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(spy, path, MAX_PATH);
    std::wstring result(path, length);
    result = result.substr(0, result.find_last_of(L"\\/") + 1) + L"menu_items.txt";
    DeleteFileW(result.c_str());
    HHOOK handle = SetWindowsHookExW(WH_CALLWNDPROCRET, hook, spy, GetWindowThreadProcessId(hwnd, nullptr));
    if (!handle) return 1;
    std::printf("hooked\n");
    std::fflush(stdout);
    // The hook runs in the other process; this thread only has to live.
    for (int waited = 0; waited < 30000 && GetFileAttributesW(result.c_str()) == INVALID_FILE_ATTRIBUTES;
         waited += 50) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(50);
    }
    UnhookWindowsHookEx(handle);
    return GetFileAttributesW(result.c_str()) == INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

// tray-callback TITLE EVENT X Y HOW: the icon's callback message (WM_USER + 1)
// as the shell sends it with the version-4 callback: the event and the icon's
// id (1) in lParam, the anchor point in wParam. HOW "post" posts it; "send"
// sends it and prints "answered" once the tray window has handled it, or
// "busy" when it did not within 10 s (a menu it opened waits for the user).
int trayCallback(HWND tray, wchar_t** argv) {
    const UINT event = static_cast<UINT>(_wtoi(argv[3]));
    const WPARAM anchor = MAKEWPARAM(static_cast<WORD>(_wtoi(argv[4])), static_cast<WORD>(_wtoi(argv[5])));
    const LPARAM what = MAKELPARAM(event, 1);
    if (std::wstring(argv[6]) == L"post") return PostMessageW(tray, WM_USER + 1, anchor, what) ? 0 : 1;
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutW(tray, WM_USER + 1, anchor, what, SMTO_NORMAL, 10000, &result) != 0;
    std::printf("%s\n", answered ? "answered" : "busy");
    return answered ? 0 : 1;
}

LRESULT CALLBACK refuseIcons(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        std::printf("refused %lu\n", GetTickCount());
        std::fflush(stdout);
        return FALSE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A helper started by a test holds on until its release file exists, or
// until the folder that would hold that file is gone: the test has ended
// without releasing it, and nothing of a test may outlive it.
bool released(const std::wstring& releaseFile) {
    if (GetFileAttributesW(releaseFile.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const std::wstring folder = parentFolder(releaseFile);
    return !folder.empty() && GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// Waits until released, answering this thread's messages meanwhile.
void waitForRelease(const std::wstring& releaseFile) {
    while (!released(releaseFile)) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

int busyTray(const std::wstring& releaseFile) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = refuseIcons;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Shell_TrayWnd";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND tray = CreateWindowExW(0, L"Shell_TrayWnd", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance,
                                nullptr);
    if (!tray || FindWindowW(L"Shell_TrayWnd", nullptr) != tray) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    waitForRelease(releaseFile);
    DestroyWindow(tray);
    return 0;
}

int holdHotkey(unsigned modifiers, unsigned key, const std::wstring& releaseFile) {
    if (!RegisterHotKey(nullptr, 1, modifiers, key)) {
        std::printf("refused %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    waitForRelease(releaseFile);
    UnregisterHotKey(nullptr, 1);
    return 0;
}

// A balloon is a tooltip window of the shell's process; it answers
// WM_GETTEXT with the text it shows, and the system carries that message
// across processes.
// Watched from the moment the request is sent, every millisecond, so that a
// front that changes hands twice (the tray window, then the window) shows
// its first holder.
int frontAfter(HWND tray, const std::wstring& how) {
    const HWND before = GetForegroundWindow();
    if (how == L"hotkey") {
        const WORD keys[] = {VK_CONTROL, VK_MENU, VK_SPACE};
        INPUT inputs[6] = {};
        for (int i = 0; i < 3; ++i) {
            inputs[i].type = inputs[5 - i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = inputs[5 - i].ki.wVk = keys[i];
            inputs[i].ki.wScan = inputs[5 - i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(keys[i], MAPVK_VK_TO_VSC));
            inputs[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
        }
        if (SendInput(6, inputs, sizeof(INPUT)) != 6) return 1;
    } else if (how == L"request") {
        if (!PostMessageW(tray, RegisterWindowMessageW(SHOW_REQUEST_MESSAGE), 0, 0)) return 1;
    } else {
        return 2;
    }
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (GetTickCount64() < deadline) {
        const HWND front = GetForegroundWindow();
        if (front && front != before) {
            wchar_t className[128] = L"";
            GetClassNameW(front, className, 128);
            if (front == tray)
                std::printf("tray\n");
            else if (processOf(front) == processOf(tray))
                std::printf("window\n");
            else
                std::printf("other %s\n", wideToUtf8(className).c_str());
            return 0;
        }
        Sleep(1);
    }
    std::printf("unchanged\n");
    return 0;
}

int showBalloons() {
    HWND tip = nullptr;
    bool any = false;
    while ((tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) != nullptr) {
        if (!IsWindowVisible(tip)) continue;
        wchar_t text[1024] = L"";
        SendMessageTimeoutW(tip, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
        if (!text[0]) continue;
        print(text);
        any = true;
    }
    return any ? 0 : 1;
}

// As GLFW makes a context: a pixel format with OpenGL support, double
// buffered, which is not the generic software one.
int showGlVersion() {
    HWND window = CreateWindowExW(0, L"STATIC", L"gl-version", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    HDC dc = window ? GetDC(window) : nullptr;
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    const int format = dc ? ChoosePixelFormat(dc, &wanted) : 0;
    PIXELFORMATDESCRIPTOR got{};
    const bool usable = format > 0 && DescribePixelFormat(dc, format, sizeof got, &got) &&
                        (got.dwFlags & PFD_SUPPORT_OPENGL) && !(got.dwFlags & PFD_GENERIC_FORMAT) &&
                        SetPixelFormat(dc, format, &got);
    HGLRC context = usable ? wglCreateContext(dc) : nullptr;
    const char* version =
        context && wglMakeCurrent(dc, context) ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
    std::printf("%s\n", version ? version : "none");
    if (context) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
    }
    if (dc) ReleaseDC(window, dc);
    if (window) DestroyWindow(window);
    return version ? 0 : 1;
}

int holdFolder(const std::wstring& folder, const std::wstring& releaseFile) {
    HANDLE handle =
        CreateFileW(folder.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    waitForRelease(releaseFile);
    CloseHandle(handle);
    return 0;
}

UINT showRequest = 0;

LRESULT CALLBACK countShowRequests(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == showRequest) {
        std::printf("show request\n");
        std::fflush(stdout);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int holdClaim(const std::wstring& folder, const std::wstring& how, const std::wstring& releaseFile) {
    const std::wstring name = claimName(folder);
    HANDLE held = nullptr;
    if (how == L"squat") {
        held = CreateMutexW(nullptr, FALSE, name.c_str());
    } else if (how == L"closing") {
        showRequest = RegisterWindowMessageW(SHOW_REQUEST_MESSAGE);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = countShowRequests;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ClaimHolder";
        RegisterClassW(&windowClass);
        HWND window = CreateWindowExW(0, L"ClaimHolder", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                      windowClass.hInstance, nullptr);
        held =
            CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(InstanceRecord), name.c_str());
        if (held && GetLastError() == ERROR_ALREADY_EXISTS) return 1;
        auto* record =
            held ? static_cast<InstanceRecord*>(MapViewOfFile(held, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(InstanceRecord)))
                 : nullptr;
        if (!window || !record) return 1;
        record->window = static_cast<LONG64>(reinterpret_cast<intptr_t>(window));
        record->processId = static_cast<LONG>(GetCurrentProcessId());
        record->closing = 1;
    }
    if (!held) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    waitForRelease(releaseFile);
    return 0;
}

int keyAccess(const std::wstring& path, const wchar_t* sddl) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS) return 1;
    bool done = true;
    if (sddl) {
        PSECURITY_DESCRIPTOR wanted = nullptr;
        done = ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &wanted, nullptr) &&
               RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, wanted) == ERROR_SUCCESS;
        LocalFree(wanted);
    }
    std::vector<BYTE> descriptor(4096);
    DWORD bytes = static_cast<DWORD>(descriptor.size());
    wchar_t* text = nullptr;
    done = done && RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor.data(), &bytes) == ERROR_SUCCESS &&
           ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.data(), SDDL_REVISION_1,
                                                                DACL_SECURITY_INFORMATION, &text, nullptr);
    RegCloseKey(key);
    if (!done) return 1;
    std::printf("%s\n", wideToUtf8(text).c_str());
    LocalFree(text);
    return 0;
}

}  // namespace

// The message and its wParam for a system-event name; false for none.
bool systemEvent(const std::wstring& name, UINT& message, WPARAM& wParam) {
    struct Event {
        const wchar_t* name;
        UINT message;
        WPARAM wParam;
    } const events[] = {
        {L"resume", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND},
        {L"wake", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
        {L"unlock", WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK},
        {L"switch-back", WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT},
        {L"display", WM_DISPLAYCHANGE, 32},
    };
    for (const Event& e : events) {
        if (name != e.name) continue;
        message = e.message;
        wParam = e.wParam;
        return true;
    }
    return false;
}

int tellSystemEvent(const std::wstring& title, const std::wstring& name) {
    UINT message = 0;
    WPARAM wParam = 0;
    if (!systemEvent(name, message, wParam)) return 2;
    std::vector<HWND> windows = windowsTitled(title, true);
    const std::vector<HWND> others = windowsTitled(title);
    windows.insert(windows.end(), others.begin(), others.end());
    const LPARAM size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    bool told = false;
    for (HWND hwnd : windows)
        told = PostMessageW(hwnd, message, wParam, message == WM_DISPLAYCHANGE ? size : 0) || told;
    return told ? 0 : 1;
}

int showDirect3D11() {
    ID3D11Device* device = nullptr;
    D3D_FEATURE_LEVEL level{};
    const HRESULT result = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0,
                                             D3D11_SDK_VERSION, &device, &level, nullptr);
    if (FAILED(result)) {
        std::printf("0x%08lX\n", static_cast<unsigned long>(result));
        return 1;
    }
    std::printf("ok %x\n", static_cast<unsigned>(level));
    device->Release();
    return 0;
}

// Asks the launcher's renderer (RENDERER_MESSAGE of tray.h).
LRESULT askRenderer(HWND tray, WPARAM question) {
    DWORD_PTR answer = static_cast<DWORD_PTR>(-1);
    if (!SendMessageTimeoutW(tray, RegisterWindowMessageW(RENDERER_MESSAGE), question, 0, SMTO_NORMAL, 20000, &answer))
        return -1;
    return static_cast<LRESULT>(answer);
}

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2) return 2;
    const std::wstring command = argv[1];
    const std::wstring title = argc > 2 ? argv[2] : L"";

    if (command == L"window") return showWindows(title);
    if (command == L"count") {
        int all = 0;
        EnumWindows(
            [](HWND, LPARAM param) -> BOOL {
                ++*reinterpret_cast<int*>(param);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&all));
        std::printf("%d %d\n", static_cast<int>(windowsTitled(title).size()), all);
        return 0;
    }
    if (command == L"menu") return showMenu();
    if (command == L"texts") return showTexts(title);
    if (command == L"owner") return showOwner(title);
    if (command == L"monitors") return showMonitors();
    if (command == L"version") return showVersion(title);
    if (command == L"manifest") return showManifest(title);
    if (command == L"icon-sizes") return showIconSizes(title);
    if (command == L"temp-folder") {
        wchar_t folder[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
        std::printf("%s\n", wideToUtf8(std::wstring(folder, length)).c_str());
        return length ? 0 : 1;
    }
    if (command == L"taskbar-created") {
        SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        return 0;
    }
    if (command == L"setting-change") {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(title.c_str()),
                            SMTO_ABORTIFHUNG, 5000, &ignored);
        return 0;
    }
    if (command == L"busy-tray") return busyTray(title);
    if (command == L"system-event" && argc == 4) return tellSystemEvent(title, argv[3]);
    if (command == L"hold-hotkey" && argc == 5)
        return holdHotkey(static_cast<unsigned>(_wtoi(argv[2])), static_cast<unsigned>(_wtoi(argv[3])), argv[4]);
    if (command == L"balloons") return showBalloons();
    if (command == L"gl-version") return showGlVersion();
    if (command == L"d3d11") return showDirect3D11();
    if (command == L"hold" && argc == 4) return holdFolder(argv[2], argv[3]);
    if (command == L"claim" && argc == 5) return holdClaim(argv[2], argv[3], argv[4]);
    if (command == L"key-access" && (argc == 3 || argc == 4)) return keyAccess(title, argc == 4 ? argv[3] : nullptr);
    // The tray icon, and the menus it opens, belong to the tray window.
    HWND tray = windowTitled(title, true);
    if (tray && command == L"icon") {
        // Changing nothing succeeds only for an icon that exists.
        NOTIFYICONDATAW data = trayRecord(tray);
        const bool present = Shell_NotifyIconW(NIM_MODIFY, &data);
        std::printf("%s\n", present ? "present" : "absent");
        return present ? 0 : 1;
    }
    if (tray && command == L"icon-rect") return showIconRect(tray);
    if (tray && command == L"delete-icon") {
        NOTIFYICONDATAW data = trayRecord(tray);
        return Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 1;
    }
    if (tray && command == L"spy-menu") return spyMenu(tray);
    if (tray && command == L"process-id") {
        DWORD process = 0;
        GetWindowThreadProcessId(tray, &process);
        std::printf("%lu\n", static_cast<unsigned long>(process));
        return process ? 0 : 1;
    }
    if (tray && command == L"front-after" && argc == 4) return frontAfter(tray, argv[3]);
    if (tray && command == L"answers") {
        DWORD_PTR ignored = 0;
        const bool answered = SendMessageTimeoutW(tray, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored) != 0;
        if (answered) std::printf("answers\n");
        return answered ? 0 : 1;
    }
    if (tray && command == L"renderer") {
        const LRESULT drawing = askRenderer(tray, RENDERER_DRAWING);
        if (drawing < 0) return 1;
        std::printf("%s %lld\n", rendererName(static_cast<Renderer>(drawing)),
                    static_cast<long long>(askRenderer(tray, RENDERER_DEVICES_MADE)));
        return 0;
    }
    if (tray && command == L"swap-chain") {
        const char* models[] = {"none", "flip discard", "flip sequential", "discard"};
        const LRESULT model = askRenderer(tray, RENDERER_SWAP_CHAIN);
        std::printf("%s\n", model >= 0 && model < 4 ? models[model] : "?");
        return 0;
    }
    if (tray && command == L"lose-device") {
        std::printf("%s\n", askRenderer(tray, RENDERER_LOSE_DEVICE) == 1 ? "lost" : "not Direct3D");
        return 0;
    }
    if (tray && command == L"tray-callback" && argc == 7) return trayCallback(tray, argv);
    if (tray && command == L"quit")
        return PostThreadMessageW(GetWindowThreadProcessId(tray, nullptr), WM_QUIT, 0, 0) ? 0 : 1;
    if (tray && command == L"folder-watch") {
        std::printf(
            "%llu %llu\n",
            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(GetPropW(tray, FOLDER_WATCH_PROPERTY))),
            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(GetPropW(tray, FOLDER_UPDATES_PROPERTY))));
        return 0;
    }
    if (command == L"above" && argc == 4) {
        const std::vector<HWND> mine = windowsTitled(title), others = windowsTitled(argv[3]);
        if (mine.empty() || others.empty()) return 1;
        if (!IsWindowVisible(others.front())) {
            std::printf("hidden\n");
            return 0;
        }
        // From the top of the z-order down: the first of the two met is above.
        for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
            if (hwnd == mine.front() || hwnd == others.front()) {
                std::printf("%s\n", hwnd == mine.front() ? "above" : "below");
                return 0;
            }
        }
        return 1;
    }
    if (tray && command == L"program-folder") {
        std::printf("%llu\n", static_cast<unsigned long long>(
                                  reinterpret_cast<uintptr_t>(GetPropW(tray, PROGRAM_FOLDER_PROPERTY))));
        return 0;
    }
    if (tray && command == L"device-change" && argc == 5) {
        DEV_BROADCAST_HANDLE notice{};
        notice.dbch_size = sizeof notice;
        notice.dbch_devicetype = DBT_DEVTYP_HANDLE;
        notice.dbch_handle = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(_wcstoui64(argv[4], nullptr, 10)));
        const WPARAM event = static_cast<WPARAM>(_wtoi(argv[3]));
        std::printf("%lld\n", static_cast<long long>(
                                  SendMessageW(tray, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&notice))));
        return 0;
    }
    HWND hwnd = windowTitled(title);
    if (!hwnd) return 1;
    if (command == L"icon") {
        // Changing nothing succeeds only for an icon that exists.
        NOTIFYICONDATAW data = trayRecord(hwnd);
        const bool present = Shell_NotifyIconW(NIM_MODIFY, &data);
        std::printf("%s\n", present ? "present" : "absent");
        return present ? 0 : 1;
    }
    if (command == L"icon-rect") return showIconRect(hwnd);
    if (command == L"delete-icon") {
        NOTIFYICONDATAW data = trayRecord(hwnd);
        return Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 1;
    }
    if (command == L"close") return PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    // What a press on the title bar starts: the system's move loop, inside
    // the window procedure, following the mouse until its button is let go.
    if (command == L"drag-move") return PostMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0) ? 0 : 1;
    // And a press on its bottom-right corner: the size loop.
    if (command == L"drag-size") return PostMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0) ? 0 : 1;
    if (command == L"spy-menu") return spyMenu(hwnd);
    if (command == L"move" && argc == 7) {
        const int x = _wtoi(argv[3]), y = _wtoi(argv[4]), w = _wtoi(argv[5]), h = _wtoi(argv[6]);
        return SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
    }
    return 2;
}
