#include <windows.h>

#include "common/fold.h"
#include "common/path.h"
#include "ui/startup_entry.h"

namespace {

const wchar_t* const RUN_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const APPROVED_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

std::wstring exePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        // A path that does not fit is cut off and the buffer's full size returned, so only a
        // smaller length means the whole path arrived. Otherwise the buffer grows, 260 to 520 and
        // on. A failed call returns 0 and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring valueName() { return startupValueName(parentFolder(exePath())); }

// The text of the Run value, or empty when there is none.
std::wstring runValue(const std::wstring& name) {
    DWORD bytes = 0;
    // The first call only asks for the size, the second fetches the text. Should the value grow in
    // between, the second call fails and the value counts as absent. RRF_NOEXPAND keeps variables
    // such as %TEMP% as written.
    if (RegGetValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
        bytes < sizeof(wchar_t))
        return std::wstring();
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, &text[0], &bytes) != ERROR_SUCCESS)
        return std::wstring();
    // The byte count includes the terminator, which must not stay in the string: it would spoil
    // the comparison in startsWithWindows.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// The StartupApproved mark, or no bytes when there is none.
std::vector<unsigned char> approvalMark(const std::wstring& name) {
    DWORD bytes = 0;
    // A mark that cannot be read comes back empty too, and startupApproved takes empty as switched
    // on.
    if (RegGetValueW(HKEY_CURRENT_USER, APPROVED_KEY, name.c_str(), RRF_RT_REG_BINARY, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes == 0)
        return {};
    std::vector<unsigned char> mark(bytes);
    if (RegGetValueW(HKEY_CURRENT_USER, APPROVED_KEY, name.c_str(), RRF_RT_REG_BINARY, nullptr, mark.data(), &bytes) !=
        ERROR_SUCCESS)
        return {};
    mark.resize(bytes);
    return mark;
}

}  // namespace

bool startsWithWindows() {
    const std::wstring name = valueName();
    const std::wstring command = runValue(name);
    // A value left by this folder's copy under another file name starts
    // something else.
    return !command.empty() && foldPath(command) == foldPath(startupCommand(exePath())) &&
           startupApproved(approvalMark(name));
}

bool setStartWithWindows(bool on) {
    const std::wstring name = valueName();
    if (!on) {
        const LSTATUS removed = RegDeleteKeyValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str());
        RegDeleteKeyValueW(HKEY_CURRENT_USER, APPROVED_KEY, name.c_str());  // a mark of a gone entry means nothing
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    }
    const std::wstring command = startupCommand(exePath());
    if (RegSetKeyValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str(), REG_SZ, command.c_str(),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        return false;
    if (!startupApproved(approvalMark(name)))
        return RegSetKeyValueW(HKEY_CURRENT_USER, APPROVED_KEY, name.c_str(), REG_BINARY, STARTUP_APPROVED_ON.data(),
                               static_cast<DWORD>(STARTUP_APPROVED_ON.size())) == ERROR_SUCCESS;
    return true;
}
