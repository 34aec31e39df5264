#include "desktop/system_events.h"

#include <algorithm>

bool recheckAfter(unsigned message, unsigned long long wParam) {
    switch (message) {
        case SYSTEM_WM_DISPLAYCHANGE:
            return true;
        case SYSTEM_WM_POWERBROADCAST:
            // A wake without the user (automatic) comes first; one by the
            // user follows it. Either may be all there is.
            return wParam == SYSTEM_PBT_APMRESUMEAUTOMATIC || wParam == SYSTEM_PBT_APMRESUMESUSPEND ||
                   wParam == SYSTEM_PBT_APMRESUMECRITICAL;
        case SYSTEM_WM_WTSSESSION_CHANGE:
            return wParam == SYSTEM_WTS_SESSION_UNLOCK || wParam == SYSTEM_WTS_CONSOLE_CONNECT ||
                   wParam == SYSTEM_WTS_REMOTE_CONNECT || wParam == SYSTEM_WTS_SESSION_LOGON;
        default:
            return false;
    }
}

bool whollyOnMonitors(const ScreenRect& window, const std::vector<ScreenRect>& monitors) {
    if (window.right <= window.left || window.bottom <= window.top) return false;
    // Monitors do not overlap, so the parts of the window on each add up to
    // the whole window exactly when none of it is off every monitor. Sides
    // are below 2^32 and areas below 2^64, in unsigned 64 bits.
    using Wide = unsigned long long;
    const auto length = [](int from, int to) { return static_cast<Wide>(static_cast<long long>(to) - from); };
    const Wide area = length(window.left, window.right) * length(window.top, window.bottom);
    Wide covered = 0;
    for (const ScreenRect& m : monitors) {
        const int left = std::max(window.left, m.left), right = std::min(window.right, m.right);
        const int top = std::max(window.top, m.top), bottom = std::min(window.bottom, m.bottom);
        if (right <= left || bottom <= top) continue;
        covered += length(left, right) * length(top, bottom);
        if (covered >= area) return true;
    }
    return false;
}
