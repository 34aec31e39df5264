/*
 * Chooses a monitor and turns its work area and DPI into the window's rectangle through
 * mainWindowRect. A show starts from the tray icon or the pointer, a later check from where the
 * window lies now; both end in placeOn, so the same monitor gives the same kind of place. Nothing
 * is remembered between calls.
 */
#include "desktop/window_place.h"

#include <shellapi.h>

#include <vector>

#include "desktop/dpi.h"
#include "desktop/system_events.h"

namespace {

// The primary monitor's top left corner is the origin of screen coordinates, so this point lies on
// it.
HMONITOR primaryMonitor() { return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY); }

HMONITOR anchorMonitor(HWND hwnd, ShowAnchor anchor) {
    if (anchor == ShowAnchor::Pointer) {
        POINT pointer{};
        if (GetCursorPos(&pointer)) return MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY);
        return primaryMonitor();
    }
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = hwnd;
    // The shell finds the icon by hWnd and uID together, so both must match the values it was
    // added with.
    icon.uID = 1;
    RECT iconRect{};
    // Fails while the icon is missing (a taskbar not ready), and where the
    // shell cannot tell.
    if (SUCCEEDED(Shell_NotifyIconGetRect(&icon, &iconRect)))
        return MonitorFromRect(&iconRect, MONITOR_DEFAULTTOPRIMARY);
    return primaryMonitor();
}

ScreenRect placeOn(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ScreenRect work;
    if (GetMonitorInfoW(monitor, &info)) {
        work = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    } else {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        work = {area.left, area.top, area.right, area.bottom};
    }
    return mainWindowRect(work, monitorDpi(monitor));
}

BOOL CALLBACK addMonitor(HMONITOR, HDC, LPRECT area, LPARAM list) {
    reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back({area->left, area->top, area->right, area->bottom});
    return TRUE;
}

}  // namespace

ScreenRect mainWindowPlace(HWND hwnd, ShowAnchor anchor) { return placeOn(anchorMonitor(hwnd, anchor)); }

bool placeAgain(HWND window, ScreenRect& place) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return false;
    std::vector<ScreenRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    // An empty list gives no ground for a move, so it counts as well placed; place is left
    // untouched on every false return.
    if (monitors.empty() || whollyOnMonitors({r.left, r.top, r.right, r.bottom}, monitors)) return false;
    place = placeOn(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    return true;
}
