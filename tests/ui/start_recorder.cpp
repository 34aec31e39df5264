// A stand-in for a user's program that tells how it was started: each start
// appends to "start-<its own file stem>.txt" beside itself the lines
//   dir=<working folder>
//   cmd=<command line>
//   var=<LAUNCHER_TEST_VAR>   (the variable's value, empty when unset)
//   gone=<LAUNCHER_GONE_VAR>
//   path=<Path>
// and exits at once, without a window. UTF-8.
#include <windows.h>

#include <string>

namespace {

std::wstring variable(const wchar_t* name) {
    wchar_t value[32768] = L"";
    const DWORD length = GetEnvironmentVariableW(name, value, 32768);
    return length > 0 && length < 32768 ? std::wstring(value, length) : std::wstring();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::wstring path(buffer, length);
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring stem = path.substr(slash + 1);
    const size_t dot = stem.find_last_of(L'.');
    if (dot != std::wstring::npos) stem.resize(dot);
    const std::wstring record = path.substr(0, slash + 1) + L"start-" + stem + L".txt";
    wchar_t current[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, current);
    const std::wstring text = L"dir=" + std::wstring(current) + L"\r\ncmd=" + GetCommandLineW() + L"\r\nvar=" +
                              variable(L"LAUNCHER_TEST_VAR") + L"\r\ngone=" + variable(L"LAUNCHER_GONE_VAR") +
                              L"\r\npath=" + variable(L"Path") + L"\r\n";
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
    HANDLE file = CreateFileW(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);
    return ok ? 0 : 1;
}
