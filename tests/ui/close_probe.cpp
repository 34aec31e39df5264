// A program left open on the stick for the Eject end-to-end test. What it
// does when asked to close comes from its own file name:
//   plain*.exe     a plain window: closes at once ("Plain window");
//   asking*.exe    asks its user first, in a box titled "Unsaved work", and
//                  closes once that is answered ("Asking window");
//   refusing*.exe  never closes when asked: neither WM_CLOSE nor the end of a
//                  session ends it ("Refusing window").
#include <windows.h>

#include <string>

namespace {

enum class Kind { Plain, Asking, Refusing } kind = Kind::Plain;

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYENDSESSION) return kind == Kind::Refusing ? FALSE : TRUE;
    if (msg == WM_CLOSE) {
        if (kind == Kind::Refusing) return 0;
        if (kind == Kind::Asking)
            MessageBoxW(hwnd, L"Save the changes before closing?", L"Unsaved work", MB_YESNO | MB_ICONQUESTION);
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring name(buffer, length);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
    const wchar_t* title = L"Plain window";
    if (name.rfind(L"asking", 0) == 0) {
        kind = Kind::Asking;
        title = L"Asking window";
    } else if (name.rfind(L"refusing", 0) == 0) {
        kind = Kind::Refusing;
        title = L"Refusing window";
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"CloseProbe";
    RegisterClassW(&windowClass);
    HWND hwnd =
        CreateWindowW(L"CloseProbe", title, WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
