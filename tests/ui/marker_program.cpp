// A stand-in for a user's program in the end-to-end tests: started, it
// appends one line to "started-<its own file stem>.txt" beside itself and
// exits at once, without a window. Copies under several names tell which
// entry the launcher started and how often. The line is the working folder
// it was given, which a test may ignore.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::wstring path(buffer, length);
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = path.substr(0, slash + 1);
    std::wstring stem = path.substr(slash + 1);
    const size_t dot = stem.find_last_of(L'.');
    if (dot != std::wstring::npos) stem.resize(dot);
    const std::wstring marker = folder + L"started-" + stem + L".txt";
    HANDLE file = CreateFileW(marker.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    wchar_t current[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, current);
    char line[MAX_PATH * 3 + 2];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, current, -1, line, sizeof line - 2, nullptr, nullptr);
    bytes = bytes > 0 ? bytes - 1 : 0;
    line[bytes++] = '\r';
    line[bytes++] = '\n';
    DWORD written = 0;
    const BOOL ok = WriteFile(file, line, static_cast<DWORD>(bytes), &written, nullptr);
    CloseHandle(file);
    return ok ? 0 : 1;
}
