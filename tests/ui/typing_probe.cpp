// A stand-in for a user's program with a window, for the end-to-end tests of
// what the launcher lets through to a program it started. Started, it appends
// one line to "started-<its own file stem>.txt" beside itself, shows a window
// titled with its file stem in front, and appends every character the window
// gets (WM_CHAR, as UTF-8, Enter as "\r") to "typed-<stem>.txt" beside
// itself, at once. It ends when its window is closed. Two numbers on its
// command line place its window there (left, top) instead of at 100, 100.
// A copy whose name begins with "Passive" stands for a program that hands a
// second start to its running copy and does not come to the front: started
// while one of that name runs, it only notes the start and ends.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::wstring folder, stem;

void append(const std::wstring& file, const std::string& bytes) {
    HANDLE handle = CreateFileW((folder + file).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR) {
        const wchar_t unit = static_cast<wchar_t>(wParam);
        char bytes[8];
        const int count = WideCharToMultiByte(CP_UTF8, 0, &unit, 1, bytes, sizeof bytes, nullptr, nullptr);
        if (count > 0) append(L"typed-" + stem + L".txt", std::string(bytes, static_cast<size_t>(count)));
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
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::wstring path(buffer, length);
    const size_t slash = path.find_last_of(L"\\/");
    folder = path.substr(0, slash + 1);
    stem = path.substr(slash + 1);
    const size_t dot = stem.find_last_of(L'.');
    if (dot != std::wstring::npos) stem.resize(dot);
    append(L"started-" + stem + L".txt", "started\r\n");
    if (stem.rfind(L"Passive", 0) == 0) {
        CreateMutexW(nullptr, FALSE, (L"TypingProbe." + stem).c_str());
        if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    }
    int left = 100, top = 100;
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args && count >= 3) {
        left = _wtoi(args[1]);
        top = _wtoi(args[2]);
    }

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"TypingProbe";
    if (!RegisterClassExW(&windowClass)) return 1;
    HWND hwnd = CreateWindowExW(0, L"TypingProbe", stem.c_str(), WS_OVERLAPPEDWINDOW, left, top, 400, 300, nullptr,
                                nullptr, instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
