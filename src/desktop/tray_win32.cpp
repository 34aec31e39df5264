#include "desktop/tray.h"

#include <shellapi.h>
#include <wtsapi32.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <cwchar>
#include <string>

#include "catalog/hotkey.h"
#include "catalog/language.h"
#include "common/held_objects.h"
#include "common/text.h"
#include "scan/folder_watch.h"
#include "desktop/dpi.h"
#include "desktop/eject.h"
#include "desktop/early_keys.h"
#include "desktop/fresh_environment.h"
#include "desktop/show_failure.h"
#include "access/accessible_win32.h"
#include "desktop/global_hotkey.h"
#include "desktop/program_volume.h"
#include "desktop/icon_sizes.h"
#include "desktop/startup_choice.h"
#include "desktop/startup_entry.h"
#include "desktop/system_events.h"
#include "desktop/system_theme.h"
#include "desktop/tray_events.h"
#include "desktop/volume_exit.h"

const wchar_t* const SHOW_REQUEST_MESSAGE = L"TrayLauncher.ShowWindow";
const wchar_t* const TRAY_WINDOW_CLASS = L"TrayLauncher.Tray";
const wchar_t* const HELD_OBJECTS_MESSAGE = L"TrayLauncher.HeldObjects";
const wchar_t* const RENDERER_MESSAGE = L"TrayLauncher.Renderer";

static_assert(SYSTEM_WM_DISPLAYCHANGE == WM_DISPLAYCHANGE && SYSTEM_WM_POWERBROADCAST == WM_POWERBROADCAST &&
                  SYSTEM_WM_WTSSESSION_CHANGE == WM_WTSSESSION_CHANGE &&
                  SYSTEM_PBT_APMRESUMECRITICAL == PBT_APMRESUMECRITICAL &&
                  SYSTEM_PBT_APMRESUMESUSPEND == PBT_APMRESUMESUSPEND &&
                  SYSTEM_PBT_APMRESUMEAUTOMATIC == PBT_APMRESUMEAUTOMATIC &&
                  SYSTEM_WTS_CONSOLE_CONNECT == WTS_CONSOLE_CONNECT &&
                  SYSTEM_WTS_REMOTE_CONNECT == WTS_REMOTE_CONNECT && SYSTEM_WTS_SESSION_LOGON == WTS_SESSION_LOGON &&
                  SYSTEM_WTS_SESSION_UNLOCK == WTS_SESSION_UNLOCK,
              "system event values are those of the Win32 messages");
static_assert(TRAY_WM_CONTEXTMENU == WM_CONTEXTMENU && TRAY_WM_MOUSEMOVE == WM_MOUSEMOVE &&
                  TRAY_WM_LBUTTONDOWN == WM_LBUTTONDOWN && TRAY_WM_LBUTTONUP == WM_LBUTTONUP &&
                  TRAY_WM_LBUTTONDBLCLK == WM_LBUTTONDBLCLK && TRAY_WM_RBUTTONDOWN == WM_RBUTTONDOWN &&
                  TRAY_WM_RBUTTONUP == WM_RBUTTONUP && TRAY_NIN_SELECT == NIN_SELECT &&
                  TRAY_NIN_KEYSELECT == NIN_KEYSELECT,
              "tray callback values are those of the Win32 messages");

namespace {

constexpr int PROGRAM_ICON_ID = 101;
constexpr UINT WM_END_AT_ONCE = WM_USER + 2;  // posted to the tray window itself (volume_exit.h)
constexpr UINT_PTR TRAY_RETRY_TIMER = 0x7A11;
constexpr UINT TRAY_RETRY_MS = 1000;
// While the user moves or sizes the main window, the system runs a loop of
// its own inside the window procedure and the frame loop waits; this timer
// has the window repainted (main.cpp draws a frame for each repaint) at
// about the display's rate meanwhile.
constexpr UINT_PTR MOVE_LOOP_FRAME_TIMER = 0x7A12;
constexpr UINT MOVE_LOOP_FRAME_MS = 16;
constexpr size_t TIP_UNITS = sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t);  // with the terminating zero

// The full record, so the shell reads every field this program sets.
static_assert(sizeof(NOTIFYICONDATAW) == 976, "NOTIFYICONDATAW of the current shell");
static_assert(BALLOON_TEXT_UNITS + 1 == sizeof(NOTIFYICONDATAW::szInfo) / sizeof(wchar_t), "a balloon's text");
NOTIFYICONDATAW trayIcon{};
UINT taskbarCreatedMessage = 0;
UINT showRequestMessage = 0;
UINT heldObjectsMessage = 0;
UINT rendererMessage = 0;
LRESULT (*rendererAnswer)(WPARAM question) = nullptr;
bool hotkeyBalloonPending = false;  // the hotkey was taken and the user not yet told
bool iconAdded = false;
bool noticeBalloonPending = false;  // showTrayBalloon's, waiting for the icon
std::wstring noticeTitle, noticeText;
DWORD noticeIcon = NIIF_WARNING;
bool exitRequested = false;
bool settingsRequested = false;
bool showRequested = false;
ShowAnchor requestedAnchor = ShowAnchor::TrayIcon;
bool requestedBySecondStart = false;
bool takenBySecondStart = false;  // the request last taken
// Another program's window that was in front when the show or the tray menu
// was asked for: it gets the front back when the window cannot be made.
HWND frontBeforeShow = nullptr;

HWND mainHwnd = nullptr;  // the main window, while it exists
WNDPROC mainPrevWndProc = nullptr;
bool placingWindow = false;   // showMainWindow is moving the window
bool closeMessage = false;    // the main window is handling WM_CLOSE
bool dropPointTaken = false;  // dropPoint holds the point of the drop being handed to GLFW
POINT dropPoint{};
bool inMoveLoop = false;     // the system's move or size loop runs for the main window
unsigned lastTrayEvent = 0;  // the icon's callback event before the one being handled

int trayIconPixels = 0;                                // the side trayIcon.hIcon was loaded at
HICON mainSmallIcon = nullptr, mainBigIcon = nullptr;  // the main window's, at its DPI
int mainIconDpi = 0;

std::wstring text(const char* key) { return utf8ToWide(tr(key)); }

void setTip() {
    const std::wstring tip = cutToUnits(text("TRAY_TIP"), TIP_UNITS - 1);
    wcscpy_s(trayIcon.szTip, TIP_UNITS, tip.c_str());
}

bool isOwnWindow(HWND hwnd) {
    DWORD processId = 0;
    GetWindowThreadProcessId(hwnd, &processId);
    return processId == GetCurrentProcessId();
}

// Remembers the window in front before the launcher takes it, unless it is
// the launcher's own already (the tray menu's, then Show).
void noteFrontBeforeShow() {
    const HWND front = GetForegroundWindow();
    if (front && !isOwnWindow(front)) frontBeforeShow = front;
}

// The program's icon at a side: the resource's image of that size, or the
// next larger one scaled down (desktop/icon_sizes.h); the system's program icon
// if the resource cannot be read. Made for the caller, who destroys it.
HICON programIconAt(int pixels) {
    // Version 6 of the common controls has it (the manifest asks for that
    // one), exported by name only there: looked up at run time.
    using LoadIconWithScaleDownCall = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    static const auto loadScaledDown = reinterpret_cast<LoadIconWithScaleDownCall>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"comctl32.dll"), "LoadIconWithScaleDown")));
    HINSTANCE self = GetModuleHandleW(nullptr);
    HICON icon = nullptr;
    if (loadScaledDown && SUCCEEDED(loadScaledDown(self, MAKEINTRESOURCEW(PROGRAM_ICON_ID), pixels, pixels, &icon)))
        return icon;
    icon = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(PROGRAM_ICON_ID), IMAGE_ICON, pixels, pixels, 0));
    if (icon) return icon;
    return static_cast<HICON>(CopyImage(LoadIconW(nullptr, IDI_APPLICATION), IMAGE_ICON, pixels, pixels, 0));
}

// The tray's icon at the small size of the taskbar's DPI. The tray window
// lies on the primary monitor, where the taskbar's icons are: its DPI follows
// a change of the scaling, which LoadIconMetric, reading the metric of the
// DPI the process started at, would not see. Answers whether it changed.
bool loadTrayIconImage() {
    const int pixels = smallIconPixels(windowDpi(trayIcon.hWnd));
    if (pixels == trayIconPixels && trayIcon.hIcon) return false;
    HICON old = trayIcon.hIcon;
    trayIcon.hIcon = programIconAt(pixels);
    trayIconPixels = pixels;
    if (old) DestroyIcon(old);  // the shell keeps a copy of what it was given
    return true;
}

// The main window's small (title bar, taskbar button) and large (Alt+Tab)
// icons at its DPI, again when it moves to a monitor of another DPI.
void setMainWindowIcons(HWND hwnd, int dpi) {
    if (dpi == mainIconDpi && mainSmallIcon) return;
    HICON oldSmall = mainSmallIcon, oldBig = mainBigIcon;
    mainSmallIcon = programIconAt(smallIconPixels(dpi));
    mainBigIcon = programIconAt(bigIconPixels(dpi));
    mainIconDpi = dpi;
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(mainSmallIcon));
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(mainBigIcon));
    if (oldSmall) DestroyIcon(oldSmall);
    if (oldBig) DestroyIcon(oldBig);
}

void dropMainWindowIcons() {
    if (mainSmallIcon) DestroyIcon(mainSmallIcon);
    if (mainBigIcon) DestroyIcon(mainBigIcon);
    mainSmallIcon = mainBigIcon = nullptr;
    mainIconDpi = 0;
}

// From now on the keys typed are caught for the search box; the window is
// shown by the frame loop, which makes it first if it was released. The
// front is taken here, by the tray window, while the request's input gives
// the launcher the right to it (foreground_right.h): when the window is
// shown, 100 to 400 ms later on a cold show, the user may have typed
// elsewhere meanwhile, and Windows would refuse it then. Not while a dialog
// of the launcher is in front: its typing stays its own.
// A dialog of the launcher open behind another window holds the frame loop
// (and so the show) in its own loop: it flashes instead, the keys stay where
// the user types them, and the window follows once it is closed
// (early_keys.h).
void requestShow(ShowAnchor anchor) {
    noteFrontBeforeShow();
    requestedBySecondStart = false;
    const HWND tray = trayIcon.hWnd;
    HWND dialog = nullptr;
    const ShowRequestStep step = catchEarlyKeys(mainHwnd, tray, dialog);
    if (step.takeFront && GetForegroundWindow() != mainHwnd) SetForegroundWindow(tray);
    if (step.flashDialog && dialog) {
        FLASHWINFO flash{};
        flash.cbSize = sizeof flash;
        flash.hwnd = dialog;
        flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;  // until the user comes to it
        FlashWindowEx(&flash);
    }
    showRequested = true;
    requestedAnchor = anchor;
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

void showNoticeBalloon() {
    NOTIFYICONDATAW balloon = trayIcon;
    balloon.uFlags = NIF_INFO;
    balloon.dwInfoFlags = noticeIcon;
    const size_t titleUnits = sizeof balloon.szInfoTitle / sizeof(wchar_t);
    const size_t textUnits = sizeof balloon.szInfo / sizeof(wchar_t);
    wcscpy_s(balloon.szInfoTitle, titleUnits, cutToUnits(noticeTitle, titleUnits - 1).c_str());
    wcscpy_s(balloon.szInfo, textUnits, cutToUnits(noticeText, textUnits - 1).c_str());
    if (Shell_NotifyIconW(NIM_MODIFY, &balloon)) noticeBalloonPending = false;
}

// Adds the icon, or finds it already there (a taskbar that announces itself
// again without having lost it). On failure the retry timer keeps trying.
void addTrayIcon() {
    const bool present = Shell_NotifyIconW(NIM_ADD, &trayIcon) || Shell_NotifyIconW(NIM_MODIFY, &trayIcon);
    // The version is the icon's, not the program's: an icon added anew (a
    // new taskbar) speaks the old callback until it is told again.
    if (present) Shell_NotifyIconW(NIM_SETVERSION, &trayIcon);
    if (present)
        KillTimer(trayIcon.hWnd, TRAY_RETRY_TIMER);
    else
        SetTimer(trayIcon.hWnd, TRAY_RETRY_TIMER, TRAY_RETRY_MS, nullptr);
    iconAdded = present;
    if (present && hotkeyBalloonPending) showHotkeyBalloon();
    if (present && noticeBalloonPending) showNoticeBalloon();
}

// The menu at the point the shell named (the pointer for a right-click, the
// icon for a key). Show is its default item, drawn bold, as a double-click
// does the same.
void showTrayMenu(HWND hwnd, POINT pt, bool fromKeyboard) {
    HMENU menu = CreatePopupMenu();
    if (menu) noteMade(Held::Menu);
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, CMD_TRAY_SHOW, text("TRAY_SHOW").c_str());
    // Checked by what the system will do at logon, asked afresh each time:
    // Task Manager may have switched the entry off meanwhile.
    const UINT startupCheck = startsWithWindows() ? MF_CHECKED : MF_UNCHECKED;
    InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING | startupCheck, CMD_TRAY_STARTUP, text("TRAY_STARTUP").c_str());
    InsertMenuW(menu, 2, MF_BYPOSITION | MF_STRING, CMD_TRAY_SETTINGS, text("TRAY_SETTINGS").c_str());
    // Carried on a stick, the launcher offers to end the day with it
    // (desktop/eject.h): the item names the drive's letter and name.
    std::wstring ejectItem;
    UINT position = 3;
    if (ejectMenuText(ejectItem))
        InsertMenuW(menu, position++, MF_BYPOSITION | MF_STRING, CMD_TRAY_EJECT, ejectItem.c_str());
    InsertMenuW(menu, position, MF_BYPOSITION | MF_STRING, CMD_TRAY_EXIT, text("TRAY_EXIT").c_str());
    SetMenuDefaultItem(menu, CMD_TRAY_SHOW, FALSE);
    // Without the window in front the menu would not close when the user
    // clicks elsewhere.
    noteFrontBeforeShow();
    SetForegroundWindow(hwnd);
    const UINT cmd = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd, nullptr));
    // A message of no meaning switches tasks: without it the menu opened the
    // next time closes as soon as it opens ("TrackPopupMenu", Remarks, in
    // the Win32 reference).
    PostMessageW(hwnd, WM_NULL, 0, 0);
    if (cmd == CMD_TRAY_SHOW)
        requestShow(ShowAnchor::TrayIcon);
    else if (cmd == CMD_TRAY_STARTUP)
        chooseStartWithWindows(startupCheck == MF_UNCHECKED);
    else if (cmd == CMD_TRAY_SETTINGS) {
        settingsRequested = true;
        requestShow(ShowAnchor::TrayIcon);
    } else if (cmd == CMD_TRAY_EXIT)
        exitRequested = true;
    if (DestroyMenu(menu)) noteGone(Held::Menu);
    // After the menu is gone: the eject's questions are boxes of their own.
    // Once the helper runs, the launcher lets go of the stick and ends at
    // once, as for Windows' own query to remove it (volume_exit.h).
    bool ending = false;
    if (cmd == CMD_TRAY_EJECT && chooseEject()) {
        letGoOfProgramVolume();
        PostMessageW(hwnd, WM_END_AT_ONCE, 0, 0);
        ending = true;
    }
    if (focusBackToIcon(fromKeyboard,
                        cmd == CMD_TRAY_SHOW || cmd == CMD_TRAY_SETTINGS || cmd == CMD_TRAY_EXIT || ending))
        Shell_NotifyIconW(NIM_SETFOCUS, &trayIcon);
}

// Back from sleep, a locked or switched-away session or a change of the
// displays: the hotkey, the icon and the window's monitor may be gone.
void recheckAfterSystemEvent() {
    ScreenRect place;
    if (mainHwnd && IsWindowVisible(mainHwnd) && placeAgain(mainHwnd, place)) {
        placingWindow = true;
        SetWindowPos(mainHwnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        placingWindow = false;
    }
    const bool held = globalHotkeyHeld();
    // A hotkey taken at start was told then; one lost since is told now.
    if (!reclaimGlobalHotkey(trayIcon.hWnd) && held) hotkeyBalloonPending = true;
    loadTrayIconImage();  // a new scaling comes with a display change
    addTrayIcon();        // last: the balloon about the hotkey needs the icon
}

// The hotkey shows the window on the monitor the user is at, or hides it when
// it is already in front.
void toggleMainWindow() {
    if (mainHwnd && IsWindowVisible(mainHwnd) && !IsIconic(mainHwnd) && GetForegroundWindow() == mainHwnd)
        hideMainWindow();
    else
        requestShow(ShowAnchor::Pointer);
}

LRESULT CALLBACK trayWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TRAYICON) {
        const TrayCallback callback = readTrayCallback(wParam, lParam);
        const unsigned previous = lastTrayEvent;
        lastTrayEvent = callback.event;
        const TrayAction action = trayActionFor(callback.event);
        if (action == TrayAction::Show)
            requestShow(ShowAnchor::TrayIcon);
        else if (action == TrayAction::Menu)
            showTrayMenu(hwnd, POINT{callback.x, callback.y}, menuFromKeyboard(previous));
        return 0;
    }
    if (msg == WM_TIMER && wParam == TRAY_RETRY_TIMER) {
        addTrayIcon();
    } else if (taskbarCreatedMessage != 0 && msg == taskbarCreatedMessage) {
        loadTrayIconImage();  // the new taskbar may come with a new scaling
        addTrayIcon();
    } else if (msg == WM_DPICHANGED) {
        if (loadTrayIconImage() && iconAdded) Shell_NotifyIconW(NIM_MODIFY, &trayIcon);
        return 0;
    } else if (showRequestMessage != 0 && msg == showRequestMessage) {
        requestShow(ShowAnchor::TrayIcon);
        requestedBySecondStart = true;
    } else if (heldObjectsMessage != 0 && msg == heldObjectsMessage) {
        return heldCount(static_cast<Held>(wParam));
    } else if (rendererMessage != 0 && msg == rendererMessage) {
        return rendererAnswer ? rendererAnswer(wParam) : -1;
    } else if (isGlobalHotkey(msg, wParam)) {
        toggleMainWindow();
    } else if (recheckAfter(msg, wParam)) {
        recheckAfterSystemEvent();
    } else if (msg == WM_SETTINGCHANGE && announcesEnvironment(reinterpret_cast<const wchar_t*>(lParam))) {
        renewEnvironment();  // the next program started gets the new variables
    } else if (isSystemThemeMessage(msg, wParam, lParam)) {
        markSystemThemeChanged();  // restyled before the next frame (or when the window is made)
    } else if (msg == WM_CLOSE) {
        return 0;  // only Exit ends the program
    } else if (msg == WM_DEVICECHANGE) {
        noteDeviceChange(wParam, lParam);  // the folder watch steps aside for an eject
        // The volume the program runs from is to go: everything the launcher
        // holds there is let go before the answer, and it ends right after
        // it, also from inside a dialog's loop (desktop/volume_exit.h).
        if (programVolumeLeaving(wParam, lParam)) {
            letGoOfProgramVolume();
            PostMessageW(hwnd, WM_END_AT_ONCE, 0, 0);
        }
        return TRUE;  // the removal may go ahead
    } else if (msg == WM_END_AT_ONCE) {
        endAtOnce();
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// What the main window answers beyond GLFW's own handling.
LRESULT CALLBACK mainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DPICHANGED) setMainWindowIcons(hwnd, LOWORD(wParam));
    if (msg == WM_ENTERSIZEMOVE) {
        inMoveLoop = true;
        SetTimer(hwnd, MOVE_LOOP_FRAME_TIMER, MOVE_LOOP_FRAME_MS, nullptr);
    } else if (msg == WM_EXITSIZEMOVE) {
        inMoveLoop = false;
        KillTimer(hwnd, MOVE_LOOP_FRAME_TIMER);
    } else if (msg == WM_TIMER && wParam == MOVE_LOOP_FRAME_TIMER) {
        InvalidateRect(hwnd, nullptr, FALSE);  // GLFW hands the repaint to main.cpp's frame
        return 0;
    }
    if (msg == WM_DPICHANGED && placingWindow) {
        // Placed onto a monitor of another DPI: the place was computed for
        // that DPI already; the system's suggestion would scale it again.
        return 0;
    } else if (msg == WM_GETDPISCALEDSIZE) {
        // Moved by the user onto a monitor of another DPI: the window keeps
        // its size in points, scaled by the system with the DPI (GLFW would
        // keep its size in pixels, drawn at the new scale).
        return FALSE;
    } else if (msg == WM_DPICHANGED) {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    } else if (msg == WM_CLOSE) {
        closeMessage = true;  // onWindowClose tells a close from WM_QUIT by this
        const LRESULT result = CallWindowProcW(mainPrevWndProc, hwnd, msg, wParam, lParam);
        closeMessage = false;
        return result;
    } else if (msg == WM_DROPFILES) {
        // In client coordinates; GLFW reads the files, frees the drop and
        // calls back (main_window.cpp) before this returns.
        dropPointTaken = DragQueryPoint(reinterpret_cast<HDROP>(wParam), &dropPoint) != 0;
        const LRESULT result = CallWindowProcW(mainPrevWndProc, hwnd, msg, wParam, lParam);
        dropPointTaken = false;
        return result;
    } else if (msg == WM_GETOBJECT) {
        LRESULT object = 0;  // the window's parts for a screen reader
        if (answerAccessibleObject(hwnd, wParam, lParam, object)) return object;
    }
    return CallWindowProcW(mainPrevWndProc, hwnd, msg, wParam, lParam);
}

// GLFW asks a window to close for its WM_CLOSE, and every window for a
// WM_QUIT it finds in the queue (one that another program posted, such as
// a task manager ending the program). The first only hides the window; the
// second ends the program: the window's close flag stays set, and the frame
// loop ends on it.
void onWindowClose(GLFWwindow* window) {
    if (!closeMessage) return;
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    hideMainWindow();
}

}  // namespace

HWND installTray() {
    taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    showRequestMessage = RegisterWindowMessageW(SHOW_REQUEST_MESSAGE);
    heldObjectsMessage = RegisterWindowMessageW(HELD_OBJECTS_MESSAGE);
    rendererMessage = RegisterWindowMessageW(RENDERER_MESSAGE);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = trayWndProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = TRAY_WINDOW_CLASS;
    if (!RegisterClassExW(&windowClass)) return nullptr;
    // Never shown; a tool window, so that it has no taskbar button even then.
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, TRAY_WINDOW_CLASS, text("TITLE").c_str(), WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return nullptr;
    // Run elevated, the launcher would not hear a new taskbar from Explorer,
    // which runs with lower rights, and its icon would stay lost
    // ("Taskbar Creation Notification", Notification Area docs).
    ChangeWindowMessageFilterEx(hwnd, taskbarCreatedMessage, MSGFLT_ALLOW, nullptr);

    trayIcon.cbSize = sizeof trayIcon;
    trayIcon.hWnd = hwnd;
    trayIcon.uID = 1;
    // With the version-4 callback the shell shows the tooltip only when asked.
    trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    trayIcon.uCallbackMessage = WM_TRAYICON;
    trayIcon.uVersion = NOTIFYICON_VERSION_4;
    loadTrayIconImage();
    setTip();
    hotkeyBalloonPending = !registerGlobalHotkey(hwnd);
    addTrayIcon();
    // An unlock or a switch back to this session is told only to windows
    // that ask for it.
    WTSRegisterSessionNotification(hwnd, NOTIFY_FOR_THIS_SESSION);
    // The program folder is the current directory from the start on.
    wchar_t folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    if (length > 0 && length < MAX_PATH) watchProgramVolume(hwnd, folder);
    return hwnd;
}

void updateTrayTip() {
    setTip();
    SetWindowTextW(trayIcon.hWnd, text("TITLE").c_str());
    // While the icon is missing the retry adds it with this tip.
    Shell_NotifyIconW(NIM_MODIFY, &trayIcon);
}

void removeTray() {
    endEarlyKeys();
    unregisterGlobalHotkey();
    WTSUnRegisterSessionNotification(trayIcon.hWnd);
    stopWatchingProgramVolume();
    KillTimer(trayIcon.hWnd, TRAY_RETRY_TIMER);
    Shell_NotifyIconW(NIM_DELETE, &trayIcon);
    DestroyWindow(trayIcon.hWnd);
}

void showTrayBalloon(const std::wstring& title, const std::wstring& text) {
    noticeTitle = title;
    noticeText = text;
    noticeIcon = NIIF_WARNING;
    noticeBalloonPending = true;
    if (iconAdded) showNoticeBalloon();
}

void showTrayInfo(const std::wstring& title, const std::wstring& text) {
    noticeTitle = title;
    noticeText = text;
    noticeIcon = NIIF_INFO;
    noticeBalloonPending = true;
    if (iconAdded) showNoticeBalloon();
}

bool exitChosen() { return exitRequested; }

bool takeShowRequest(ShowAnchor& anchor) {
    if (!showRequested) return false;
    showRequested = false;
    earlyKeysShowTaken();  // the window is made and shown in this turn of the loop
    anchor = requestedAnchor;
    takenBySecondStart = requestedBySecondStart;
    return true;
}

bool showAskedBySecondStart() { return takenBySecondStart; }

EarlyKeysOutcome abandonShow() {
    // Typed from now on, keys go where the keyboard is; those caught go back
    // where they were typed, when the user is still there.
    const EarlyKeysOutcome keys = giveBackEarlyKeys();
    const HWND front = GetForegroundWindow();
    const FrontNow now = !front ? FrontNow::None : isOwnWindow(front) ? FrontNow::Launcher : FrontNow::Other;
    // A process may set the foreground while it is the foreground process
    // (SetForegroundWindow, Remarks): the launcher is, when it took the front.
    if (frontGoesBack(now, frontBeforeShow && IsWindow(frontBeforeShow))) SetForegroundWindow(frontBeforeShow);
    return keys;
}

void answerRendererMessage(LRESULT (*answer)(WPARAM question)) { rendererAnswer = answer; }

void attachMainWindow(GLFWwindow* window) {
    mainHwnd = glfwGetWin32Window(window);
    mainPrevWndProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(mainHwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mainWndProc)));
    setMainWindowIcons(mainHwnd, windowDpi(mainHwnd));
    glfwSetWindowCloseCallback(window, onWindowClose);
}

void detachMainWindow() {
    dropEarlyKeys();
    withdrawWindowView();
    SetWindowLongPtrW(mainHwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mainPrevWndProc));
    // Hidden and destroyed right after this: its icons go now, the next
    // window is given its own.
    SendMessageW(mainHwnd, WM_SETICON, ICON_SMALL, 0);
    SendMessageW(mainHwnd, WM_SETICON, ICON_BIG, 0);
    dropMainWindowIcons();
    inMoveLoop = false;
    mainHwnd = nullptr;
    mainPrevWndProc = nullptr;
}

void showMainWindow(ShowAnchor anchor) {
    earlyKeysWindowShown(mainHwnd);  // the second starts now
    const ScreenRect place = mainWindowPlace(trayIcon.hWnd, anchor);
    placingWindow = true;
    SetWindowPos(mainHwnd, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_SHOWWINDOW);
    placingWindow = false;
    ShowWindow(mainHwnd, SW_RESTORE);
    earlyKeysFrontAnswer(SetForegroundWindow(mainHwnd) != FALSE);
}

void placeMainWindowForStart(StartLayer layer) {
    if (!mainHwnd) return;
    const HWND after = layer == StartLayer::Topmost  ? HWND_TOPMOST
                       : layer == StartLayer::Bottom ? HWND_BOTTOM
                                                     : HWND_NOTOPMOST;
    SetWindowPos(mainHwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool takeDropPoint(int& x, int& y) {
    if (!dropPointTaken) return false;
    x = dropPoint.x;
    y = dropPoint.y;
    return true;
}

bool mainWindowMoveLoop() { return mainHwnd && inMoveLoop; }

void hideMainWindow() {
    dropEarlyKeys();  // keys typed after this go where the keyboard is
    if (mainHwnd) ShowWindow(mainHwnd, SW_HIDE);
}

bool takeSettingsRequest() {
    const bool requested = settingsRequested;
    settingsRequested = false;
    return requested;
}
