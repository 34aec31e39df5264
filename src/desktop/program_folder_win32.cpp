/*
 * Makes the executable's own folder the current directory, or tells the user why not.
 * enterProgramFolder finds the folder from the executable's path, then checks its length, then
 * whether it lies inside an opened zip, and changes directory only when both checks pass. Each
 * failure shows one message box and returns false, leaving the current directory as it was.
 */
#include "desktop/program_folder.h"

#include <windows.h>

#include <iterator>

#include "common/path.h"
#include "common/system_error.h"
#include "desktop/run_place.h"

namespace {

// Written beside settings.ini before it takes its place (see file_io.h).
const wchar_t LONGEST_OWN_FILE[] = L"\\settings.ini.new";

const wchar_t* const PROGRAM_NAME = L"Tray Launcher";

// The full path of this executable, however long it is.
std::wstring ownExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the buffer's full size returned, so only a length
        // below the size is a whole path. Otherwise the buffer doubles, 260 to 520 and so on, and
        // the call is made again.
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::wstring();
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Blocks until the user closes the box, so the caller returns false only after the reason was
// read.
void refuse(const std::wstring& folder, const std::wstring& reason) {
    const std::wstring text = std::wstring(PROGRAM_NAME) + L" cannot start from its folder:\n\n" + folder + L"\n\n" +
                              reason +
                              L"\n\nIts settings, language files and icons are kept in that folder, so "
                              L"it does not start without it.";
    MessageBoxW(nullptr, text.c_str(), PROGRAM_NAME, MB_OK | MB_ICONERROR);
}

// The long form of a full path (the temporary folder is often given in 8.3
// form); the path as it is when that cannot be had.
std::wstring longPath(const std::wstring& path) {
    // Asked without a buffer, the call answers the size with the terminating null; the second call
    // answers the length without it. A second result of needed or more therefore means the path
    // grew in between, and the path given is used.
    const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0) return path;
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), buffer.data(), needed);
    if (length == 0 || length >= needed) return path;
    buffer.resize(length);
    return buffer;
}

std::wstring temporaryFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // Empty when the system gives no folder or one that does not fit the buffer.
    return length > 0 && length <= MAX_PATH ? longPath(std::wstring(buffer, length)) : std::wstring();
}

bool languageFilesIn(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*.lng").c_str(), &found);
    // One match is enough. A search that fails for another reason counts as no language files too.
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

// Run from inside a zip (desktop/run_place.h): told in English, as the language
// files are not there.
void refuseInsideZip() {
    const std::wstring text = std::wstring(PROGRAM_NAME) +
                              L" was started from inside a zip file.\n\n"
                              L"Extract the zip file to a folder first (in Explorer: right-click it and choose "
                              L"Extract All), then start TrayLauncher.exe from that folder. Inside the zip it has no "
                              L"language files, and the settings it saved there would be lost.";
    MessageBoxW(nullptr, text.c_str(), PROGRAM_NAME, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// Room for the terminating null and for the longest file name with its backslash: 260 - 1 - 17 =
// 242. The inner - 1 takes off the null that std::size counts in the array.
const size_t MAX_PROGRAM_FOLDER_LENGTH = MAX_PATH - 1 - (std::size(LONGEST_OWN_FILE) - 1);

bool enterProgramFolder(std::wstring& folder) {
    const std::wstring executable = ownExecutablePath();
    if (executable.empty()) {
        refuse(L"?", L"The program's own path is unknown: " + systemErrorText(GetLastError()));
        return false;
    }
    // Set before the checks, so the caller's folder is changed even when false is returned later;
    // only an unknown executable path leaves it alone.
    folder = parentFolder(executable);
    if (folder.size() > MAX_PROGRAM_FOLDER_LENGTH) {
        refuse(folder, L"Its path is " + std::to_wstring(folder.size()) +
                           L" characters long; Windows reaches the "
                           L"program's files there only when it has at most " +
                           std::to_wstring(MAX_PROGRAM_FOLDER_LENGTH) +
                           L". Move the program to a folder with a shorter path.");
        return false;
    }
    // Both paths are passed in long form, as an 8.3 name on one side alone would not match the
    // same folder on the other.
    if (startedInsideZip(longPath(folder), temporaryFolder(), languageFilesIn(folder))) {
        refuseInsideZip();
        return false;
    }
    if (!SetCurrentDirectoryW(folder.c_str())) {
        refuse(folder, systemErrorText(GetLastError()));
        return false;
    }
    return true;
}
