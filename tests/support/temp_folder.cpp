/*
 * Moves the process into a new folder for the life of an object, and holds the byte-level file
 * helpers the tests share. The current directory belongs to the whole process, so nested folders
 * must end in reverse order to lead back to the first.
 */
#include "support/temp_folder.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static unsigned counter = 0;
    previous_ = fs::current_path();
    // The process id keeps programs running side by side apart, the counter the folders within one
    // program.
    const std::wstring name =
        L"launcher-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::current_path(path_);
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Left first, because Windows does not delete a process's current directory. Errors go to a
    // code, since a destructor must not throw.
    fs::current_path(previous_, error);
    if (_wgetenv(L"LAUNCHER_KEEP_TEMP")) return;  // for looking at what a test left
    // Read-only files left by a test would stop remove_all.
    for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(path_, error);
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path testProgramFolder() {
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // The returned length leaves out the terminating null, so the cut keeps just the path.
    buffer.resize(length);
    return fs::path(buffer).parent_path();
}
