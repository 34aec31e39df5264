#include "scan/folder_listing.h"

#include <windows.h>

#include "common/long_path.h"

namespace {

bool isNotFound(DWORD error) {
    // Any other error, such as access denied, ends up as Unknown.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_BAD_NETPATH ||
           error == ERROR_BAD_NET_NAME || error == ERROR_INVALID_NAME || error == ERROR_INVALID_DRIVE;
}

ItemKind kindOfAttributes(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ItemKind::Folder : ItemKind::File;
}

// A link's own attributes say nothing of its target: open the target. The
// link itself is there, so a target that is not found is a broken link, not
// a gone one.
ItemKind kindOfLinkTarget(const std::wstring& path) {
    HANDLE target = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) return isNotFound(GetLastError()) ? ItemKind::BrokenLink : ItemKind::Unknown;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(target, &information);
    CloseHandle(target);
    return known ? kindOfAttributes(information.dwFileAttributes) : ItemKind::Unknown;
}

struct FindHandle {
    HANDLE handle;
    ~FindHandle() {
        if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
    }
};

}  // namespace

std::wstring fullExtendedPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    // needed counts the terminating null, the later length does not: 8 and 7 for "C:\apps".
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return extendedLengthPath(full);
}

ItemKind itemKind(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return isNotFound(GetLastError()) ? ItemKind::Missing : ItemKind::Unknown;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return kindOfLinkTarget(path);
    return kindOfAttributes(attributes);
}

bool listFolder(const std::wstring& folder, const std::function<bool(const std::wstring& name, ItemKind kind)>& visit,
                const wchar_t* pattern) {
    WIN32_FIND_DATAW found{};
    FindHandle find{FindFirstFileExW(joinedPath(folder, pattern).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH)};
    // Nothing in it at all, or nothing that matches the pattern.
    if (find.handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const ItemKind kind = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                                  ? kindOfLinkTarget(joinedPath(folder, name))
                                  : kindOfAttributes(found.dwFileAttributes);
        if (!visit(name, kind)) return true;
    } while (FindNextFileW(find.handle, &found));
    return GetLastError() == ERROR_NO_MORE_FILES;
}

DriveState driveLetterState(wchar_t letter) {
    const wchar_t root[] = {letter, L':', L'\\', 0};
    // A letter no volume is mounted at has no root directory.
    // https://learn.microsoft.com/windows/win32/api/fileapi/nf-fileapi-getdrivetypew
    if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) return DriveState::Absent;
    // A drive without its medium answers ERROR_NOT_READY to any look at it.
    // The error box Windows would show for that is not wanted here.
    DWORD errorMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &errorMode);
    const bool read = GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const DWORD error = read ? 0 : GetLastError();
    SetThreadErrorMode(errorMode, nullptr);
    if (error == ERROR_NOT_READY) return DriveState::NotReady;
    if (!read && isNotFound(error)) return DriveState::Absent;
    return DriveState::Ready;
}

bool driveRemovable(wchar_t letter) {
    const wchar_t root[] = {letter, L':', L'\\', 0};
    return GetDriveTypeW(root) == DRIVE_REMOVABLE;
}
