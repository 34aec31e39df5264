#include "common/file_io.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/fs_path.h"
#include "common/rename_retry.h"
#include "common/text.h"

namespace {

thread_local DWORD lastError = 0;

// Keeps the reason of a failure before cleaning up can overwrite it.
bool failed() {
    lastError = GetLastError();
    return false;
}

}  // namespace

unsigned long lastFileError() { return lastError; }

// bytes changes only on success; a failure halfway leaves the caller's content alone.
bool readFile(const std::string& path, std::string& bytes) {
    HANDLE file = CreateFileW(utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    std::string data;
    bool ok = true;
    char chunk[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &read, nullptr)) {
            ok = failed();
            break;
        }
        // A successful read of zero bytes is how ReadFile reports the end of a file.
        if (read == 0) break;
        data.append(chunk, read);
    }
    CloseHandle(file);
    if (ok) bytes.swap(data);
    return ok;
}

bool writeNewFile(const std::string& path, const std::string& bytes) {
    HANDLE file =
        CreateFileW(utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB.
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        ok = WriteFile(file, bytes.data() + done, want, &written, nullptr) || failed();
        if (ok && written != want) {
            // WriteFile reported success here, so a reason has to be set for failed() to pick up.
            SetLastError(ERROR_WRITE_FAULT);
            ok = failed();
        }
        done += written;
    }
    // The flush comes before the rename in writeFileReplacing, so the new name cannot reach the
    // disk ahead of the data.
    ok = ok && (FlushFileBuffers(file) || failed());
    // CloseHandle stands left of && so that the handle is closed after an earlier failure too.
    ok = (CloseHandle(file) || failed()) && ok;
    return ok;
}

bool replaceFile(const std::string& from, const std::string& to) {
    const std::wstring source = utf8ToWide(from), target = utf8ToWide(to);
    // Refused for a moment while another program has one of the files open
    // (common/rename_retry.h): tried again for about a second.
    for (int failedTries = 1;; ++failedTries) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const int pause = renameRetryDelayMs(failedTries, error);
        if (pause < 0) return failed();
        Sleep(static_cast<DWORD>(pause));
    }
}

bool writeFileReplacing(const std::string& path, const std::string& bytes) {
    // A rename may replace a read-only file where writing to it would not; the
    // user marked it read-only to keep it as it is.
    const DWORD attributes = GetFileAttributesW(utf8ToWide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);  // what replacing it would answer on Windows
        return failed();
    }
    const std::string fresh = path + ".new";
    if (writeNewFile(fresh, bytes) && replaceFile(fresh, path)) return true;
    // The result is ignored and failed() is not called, so lastFileError still tells why the write
    // or the move failed.
    DeleteFileW(utf8ToWide(fresh).c_str());
    return false;
}

bool fileAbsent(const std::string& path) {
    std::error_code error;
    return !std::filesystem::exists(fsPath(path), error) && !error;
}
