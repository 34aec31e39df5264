#include "desktop/dpi.h"

#include "desktop/placement.h"

namespace {

// From shellscalingapi.h, which older MinGW headers lack.
constexpr int PROCESS_DPI_UNAWARE_VALUE = 0;
constexpr int PROCESS_PER_MONITOR_DPI_AWARE_VALUE = 2;
constexpr int MDT_EFFECTIVE_DPI_VALUE = 0;
using GetProcessDpiAwarenessCall = HRESULT(WINAPI*)(HANDLE, int*);
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

template <typename Call>
Call shcoreCall(const char* name) {
    static HMODULE shcore = LoadLibraryW(L"shcore.dll");  // kept for the life of the process
    return shcore ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(shcore, name))) : nullptr;
}

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : BASE_DPI;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : BASE_DPI;
}

}  // namespace

int monitorDpi(HMONITOR monitor) {
    static const auto getAwareness = shcoreCall<GetProcessDpiAwarenessCall>("GetProcessDpiAwareness");
    static const auto getMonitorDpi = shcoreCall<GetDpiForMonitorCall>("GetDpiForMonitor");
    int awareness = -1;
    if (getAwareness && SUCCEEDED(getAwareness(nullptr, &awareness))) {
        if (awareness == PROCESS_DPI_UNAWARE_VALUE) return BASE_DPI;
        UINT x = 0, y = 0;
        if (awareness == PROCESS_PER_MONITOR_DPI_AWARE_VALUE && getMonitorDpi && monitor &&
            SUCCEEDED(getMonitorDpi(monitor, MDT_EFFECTIVE_DPI_VALUE, &x, &y)) && y > 0)
            return static_cast<int>(y);
        return systemDpi();
    }
    return IsProcessDPIAware() ? systemDpi() : BASE_DPI;
}

int windowDpi(HWND hwnd) {
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow) {
        const UINT dpi = getDpiForWindow(hwnd);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return monitorDpi(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST));
}
