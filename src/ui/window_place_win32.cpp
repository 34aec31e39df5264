/*
 * Works out where the main window goes: the anchor picks a monitor, and that monitor's work area
 * and DPI go to mainWindowRect(), which gives the rectangle.
 */
#include "ui/window_place.h"

#include <shellapi.h>

#include "ui/dpi.h"

namespace {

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
    // Has to equal the uID installTray() gives the icon, since the shell finds an icon by hWnd and
    // uID together.
    icon.uID = 1;
    RECT iconRect{};
    // Fails while the icon is missing (a taskbar not ready), and where the
    // shell cannot tell.
    if (SUCCEEDED(Shell_NotifyIconGetRect(&icon, &iconRect)))
        return MonitorFromRect(&iconRect, MONITOR_DEFAULTTOPRIMARY);
    return primaryMonitor();
}

}  // namespace

ScreenRect mainWindowPlace(HWND hwnd, ShowAnchor anchor) {
    HMONITOR monitor = anchorMonitor(hwnd, anchor);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ScreenRect work;
    if (GetMonitorInfoW(monitor, &info)) {
        work = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    } else {
        // Reached when the monitor cannot be queried: SPI_GETWORKAREA gives the primary monitor's
        // work area, whatever the anchor asked for.
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        work = {area.left, area.top, area.right, area.bottom};
    }
    return mainWindowRect(work, monitorDpi(monitor));
}
