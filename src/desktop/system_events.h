// What the launcher checks again when the system comes back from something
// that may have taken its hotkey, its tray icon or its monitor away: pure
// decisions, free of platform calls (tray_win32.cpp acts on them).
//
// After a resume from sleep, a session unlocked or switched back to, or a
// change of the displays, three things are checked again (recheckAfter):
//   - the global hotkey is registered again when it was lost (a balloon
//     says so when another program took it meanwhile);
//   - the tray icon is added again when it is missing;
//   - a shown window that no longer lies wholly on the monitors (the one it
//     was on is gone, or smaller now) is placed anew, as a show would place
//     it, on the monitor nearest to it and at that monitor's DPI. One the
//     user put across two monitors that are both still there stays.
// The other messages of the same kinds (going to sleep, a lock, a switch
// away) change nothing the launcher holds.
//
//   recheckAfter(message, wParam)
//       whether a window message is one of those returns. The numbers are
//       those of the Win32 messages and codes below.
//   whollyOnMonitors(window, monitors)
//       whether every pixel of the rectangle lies on one of the monitors'
//       rectangles, which do not overlap (touching an edge counts as on).
//       An empty rectangle is on no monitor.
#pragma once

#include <vector>

#include "desktop/placement.h"

constexpr unsigned SYSTEM_WM_DISPLAYCHANGE = 0x007E;
constexpr unsigned SYSTEM_WM_POWERBROADCAST = 0x0218;
constexpr unsigned SYSTEM_WM_WTSSESSION_CHANGE = 0x02B1;
constexpr unsigned SYSTEM_PBT_APMRESUMECRITICAL = 0x0006;
constexpr unsigned SYSTEM_PBT_APMRESUMESUSPEND = 0x0007;
constexpr unsigned SYSTEM_PBT_APMRESUMEAUTOMATIC = 0x0012;
constexpr unsigned SYSTEM_WTS_CONSOLE_CONNECT = 0x1;
constexpr unsigned SYSTEM_WTS_REMOTE_CONNECT = 0x3;
constexpr unsigned SYSTEM_WTS_SESSION_LOGON = 0x5;
constexpr unsigned SYSTEM_WTS_SESSION_UNLOCK = 0x8;

bool recheckAfter(unsigned message, unsigned long long wParam);
bool whollyOnMonitors(const ScreenRect& window, const std::vector<ScreenRect>& monitors);
