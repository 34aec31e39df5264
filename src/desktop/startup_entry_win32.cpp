#include <windows.h>
#include <winioctl.h>

#include "common/fold.h"
#include "common/path.h"
#include "scan/folder_listing.h"
#include "desktop/single_instance.h"
#include "desktop/startup_entry.h"

namespace {

const wchar_t* const RUN_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const APPROVED_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

std::wstring exePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring valueName() { return startupValueNameOnDisk(parentFolder(exePath())); }

// The text of the Run value, or empty when there is none.
std::wstring runValue(const std::wstring& name) {
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
        bytes < sizeof(wchar_t))
        return std::wstring();
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, &text[0], &bytes) != ERROR_SUCCESS)
        return std::wstring();
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// The StartupApproved mark, or no bytes when there is none.
std::vector<unsigned char> approvalMark(const std::wstring& name) {
    DWORD bytes = 0;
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

// Every string value of the Run key.
std::vector<RunValue> runValues() {
    std::vector<RunValue> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return values;
    std::wstring name(16384, L'\0');  // the longest value name there is
    std::vector<BYTE> data(4096);
    for (DWORD index = 0;; ++index) {
        DWORD nameUnits = static_cast<DWORD>(name.size());
        DWORD type = 0;
        DWORD bytes = static_cast<DWORD>(data.size());
        LSTATUS status = RegEnumValueW(key, index, name.data(), &nameUnits, nullptr, &type, data.data(), &bytes);
        if (status == ERROR_MORE_DATA) {
            data.resize(bytes + sizeof(wchar_t));
            nameUnits = static_cast<DWORD>(name.size());
            bytes = static_cast<DWORD>(data.size());
            status = RegEnumValueW(key, index, name.data(), &nameUnits, nullptr, &type, data.data(), &bytes);
        }
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), bytes / sizeof(wchar_t));
        text.resize(wcsnlen(text.c_str(), text.size()));
        values.push_back({name.substr(0, nameUnits), std::move(text)});
    }
    RegCloseKey(key);
    return values;
}

// A path that cannot be looked at now counts as there: a value is removed
// only when its executable is surely gone.
bool pathExists(const std::wstring& path) { return itemKind(fullExtendedPath(path)) != ItemKind::Missing; }

void removeStaleValues(const std::wstring& ownName) {
    for (const std::wstring& name :
         staleStartupValues(runValues(), ownName, exePath(), pathExists, startupValueNameOnDisk)) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str());
        RegDeleteKeyValueW(HKEY_CURRENT_USER, APPROVED_KEY, name.c_str());
    }
}

// Whether the volume is on a bus whose disks are plugged in and out: a USB
// disk reports itself as fixed, yet its letter changes like a stick's.
bool onHotPluggedBus(const std::wstring& root) {
    const std::wstring device = L"\\\\.\\" + root.substr(0, 2);
    HANDLE volume =
        CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (volume == INVALID_HANDLE_VALUE) return false;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    STORAGE_DEVICE_DESCRIPTOR descriptor{};
    DWORD bytes = 0;
    const bool known = DeviceIoControl(volume, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &descriptor,
                                       sizeof descriptor, &bytes, nullptr) &&
                       bytes >= offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType) + sizeof descriptor.BusType;
    CloseHandle(volume);
    return known && (descriptor.BusType == BusTypeUsb || descriptor.BusType == BusTypeSd ||
                     descriptor.BusType == BusTypeMmc || descriptor.BusType == BusType1394);
}

}  // namespace

std::wstring startupValueNameOnDisk(const std::wstring& folder) { return startupValueName(finalFolderPath(folder)); }

bool startsWithWindows() {
    const std::wstring name = valueName();
    const std::wstring command = runValue(name);
    // A value left by this folder's copy under another file name starts
    // something else.
    return !command.empty() && foldPath(command) == foldPath(startupCommand(exePath())) &&
           startupApproved(approvalMark(name));
}

long setStartWithWindows(bool on) {
    const std::wstring name = valueName();
    removeStaleValues(name);
    if (!on) {
        const LSTATUS removed = RegDeleteKeyValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str());
        RegDeleteKeyValueW(HKEY_CURRENT_USER, APPROVED_KEY, name.c_str());  // a mark of a gone entry means nothing
        return removed == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : removed;
    }
    const std::wstring command = startupCommand(exePath());
    const LSTATUS written = RegSetKeyValueW(HKEY_CURRENT_USER, RUN_KEY, name.c_str(), REG_SZ, command.c_str(),
                                            static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    if (written != ERROR_SUCCESS || startupApproved(approvalMark(name))) return written;
    return RegSetKeyValueW(HKEY_CURRENT_USER, APPROVED_KEY, name.c_str(), REG_BINARY, STARTUP_APPROVED_ON.data(),
                           static_cast<DWORD>(STARTUP_APPROVED_ON.size()));
}

std::wstring removableProgramDrive() {
    const std::wstring path = exePath();
    const size_t at = path.compare(0, 4, L"\\\\?\\") == 0 ? 4 : 0;
    if (path.size() < at + 3 || path[at + 1] != L':' || path[at + 2] != L'\\') return std::wstring();  // a share
    const std::wstring root = path.substr(at, 3);
    const UINT type = GetDriveTypeW(root.c_str());
    return type == DRIVE_REMOVABLE || (type == DRIVE_FIXED && onHotPluggedBus(root)) ? root : std::wstring();
}
