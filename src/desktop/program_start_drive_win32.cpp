/*
 * Sorts a path by its first two characters and then by what Windows says of that letter, returning
 * at the first match, so only a network letter reaches the UNC lookup.
 */
#include "desktop/program_start_drive.h"

#include <windows.h>
#include <winnetwk.h>

#include <vector>

DriveKind driveOfProgram(const std::wstring& path, std::wstring& universal) {
    universal.clear();
    const bool letter = path.size() >= 2 && path[1] == L':' &&
                        ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
    if (!letter) return DriveKind::Other;
    const std::wstring device = path.substr(0, 2);
    wchar_t target[MAX_PATH] = L"";
    // A subst letter's device is the folder it stands for, in the object
    // manager's spelling; a disk's is a \Device\... name.
    if (QueryDosDeviceW(device.c_str(), target, MAX_PATH) && std::wstring(target).rfind(L"\\??\\", 0) == 0)
        return DriveKind::Substituted;
    // GetDriveTypeW wants a root with its backslash (Z:\), while QueryDosDeviceW above takes the
    // bare Z: form.
    if (GetDriveTypeW((device + L"\\").c_str()) != DRIVE_REMOTE) return DriveKind::Other;
    DWORD size = 1024;
    std::vector<BYTE> buffer(size);
    DWORD result = WNetGetUniversalNameW(path.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
    // size now holds the bytes needed, so one more try follows with a larger buffer; if that fails
    // too, universal stays empty and the answer is still Mapped.
    if (result == ERROR_MORE_DATA) {
        buffer.resize(size);
        result = WNetGetUniversalNameW(path.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
    }
    if (result == NO_ERROR) {
        const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOW*>(buffer.data());
        if (info->lpUniversalName) universal = info->lpUniversalName;
    }
    return DriveKind::Mapped;
}
