/*
 * Finds the executable's path, cuts it to its folder, checks the length and only then makes that
 * folder current. Each step that fails gives its reason through refuse and returns false, with the
 * current directory left as it was. The length limit is worked out from the longest file name, so
 * the two change together.
 */
#include "ui/program_folder.h"

#include <windows.h>

#include <iterator>

#include "common/path.h"
#include "common/system_error.h"

namespace {

// Written beside settings.ini before it takes its place (see file_io.h).
const wchar_t LONGEST_OWN_FILE[] = L"\\settings.ini.new";

const wchar_t* const PROGRAM_NAME = L"Tray Launcher";

// The full path of this executable, however long it is.
std::wstring ownExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::wstring();
        // A path that does not fit is cut short and the returned length equals the buffer's size,
        // so only a smaller one proves the path whole; otherwise the buffer doubles, 260 to 520
        // and on.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

void refuse(const std::wstring& folder, const std::wstring& reason) {
    const std::wstring text = std::wstring(PROGRAM_NAME) + L" cannot start from its folder:\n\n" + folder + L"\n\n" +
                              reason + L"\n\nIts settings, language files and icons are kept in that folder, so "
                                       L"it does not start without it.";
    MessageBoxW(nullptr, text.c_str(), PROGRAM_NAME, MB_OK | MB_ICONERROR);
}

}  // namespace

// MAX_PATH is 260: less 1 for the closing null and 17 for the name with its backslash, that leaves
// 242.
const size_t MAX_PROGRAM_FOLDER_LENGTH = MAX_PATH - 1 - (std::size(LONGEST_OWN_FILE) - 1);

bool enterProgramFolder(std::wstring& folder) {
    const std::wstring executable = ownExecutablePath();
    if (executable.empty()) {
        refuse(L"?", L"The program's own path is unknown: " + systemErrorText(GetLastError()));
        return false;
    }
    folder = parentFolder(executable);
    if (folder.size() > MAX_PROGRAM_FOLDER_LENGTH) {
        refuse(folder, L"Its path is " + std::to_wstring(folder.size()) + L" characters long; Windows reaches the "
                       L"program's files there only when it has at most " +
                           std::to_wstring(MAX_PROGRAM_FOLDER_LENGTH) +
                           L". Move the program to a folder with a shorter path.");
        return false;
    }
    if (!SetCurrentDirectoryW(folder.c_str())) {
        refuse(folder, systemErrorText(GetLastError()));
        return false;
    }
    return true;
}
