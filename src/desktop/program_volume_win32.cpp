/*
 * Holds one handle on the program folder and matches device notices against it. The handle, its
 * registration and the window live in three file-wide variables that the watch fills and the stop
 * empties. A matching notice runs the stop itself before answering true, so a later stop at
 * shutdown finds nothing left to do.
 */
#include "desktop/program_volume.h"

#include <dbt.h>

#include <cstddef>
#include <cstdint>

#include "desktop/run_place.h"

const wchar_t* const PROGRAM_FOLDER_PROPERTY = L"TrayLauncher.ProgramFolder";

static_assert(DEVICE_QUERY_REMOVE == DBT_DEVICEQUERYREMOVE &&
                  DEVICE_QUERY_REMOVE_FAILED == DBT_DEVICEQUERYREMOVEFAILED &&
                  DEVICE_REMOVE_PENDING == DBT_DEVICEREMOVEPENDING &&
                  DEVICE_REMOVE_COMPLETE == DBT_DEVICEREMOVECOMPLETE && DEVICE_ARRIVAL == DBT_DEVICEARRIVAL &&
                  DEVICE_KIND_VOLUME == DBT_DEVTYP_VOLUME && DEVICE_KIND_HANDLE == DBT_DEVTYP_HANDLE,
              "device notice values are those of the Win32 messages");

namespace {
HWND noticeWindow = nullptr;
HANDLE folderHandle = INVALID_HANDLE_VALUE;
HDEVNOTIFY registration = nullptr;

// INVALID_HANDLE_VALUE becomes 0, which the decision in run_place.cpp takes as no handle, so once
// the watch has stopped no notice can match.
unsigned long long handleValue(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? 0 : static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle));
}
}  // namespace

void watchProgramVolume(HWND window, const std::wstring& folder) {
    // A handle notification needs a handle on the volume's file system; one
    // on the folder, opened for nothing, is the least that gives it.
    folderHandle = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folderHandle == INVALID_HANDLE_VALUE) return;
    DEV_BROADCAST_HANDLE filter{};
    filter.dbch_size = sizeof filter;
    filter.dbch_devicetype = DBT_DEVTYP_HANDLE;
    filter.dbch_handle = folderHandle;
    registration = RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    noticeWindow = window;
    SetPropW(window, PROGRAM_FOLDER_PROPERTY, folderHandle);
}

// Each part is skipped when it is empty, so this may run after a failed watch, or twice.
void stopWatchingProgramVolume() {
    if (registration) UnregisterDeviceNotification(registration);
    registration = nullptr;
    if (folderHandle != INVALID_HANDLE_VALUE) CloseHandle(folderHandle);
    folderHandle = INVALID_HANDLE_VALUE;
    if (noticeWindow) RemovePropW(noticeWindow, PROGRAM_FOLDER_PROPERTY);
    noticeWindow = nullptr;
}

bool programVolumeLeaving(WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    unsigned long kind = 0;
    unsigned long long named = 0;
    // lParam is 0 for some events; kind then stays 0 and the notice ends nothing.
    if (header && header->dbch_size >= sizeof(DEV_BROADCAST_HDR)) kind = header->dbch_devicetype;
    // The notice's own size must reach past dbch_handle before that field is read.
    if (kind == DBT_DEVTYP_HANDLE && header->dbch_size >= offsetof(DEV_BROADCAST_HANDLE, dbch_eventguid))
        named = handleValue(reinterpret_cast<const DEV_BROADCAST_HANDLE*>(header)->dbch_handle);
    // The four-argument overload decides; this one only unpacks the message for it.
    if (!programVolumeLeaving(wParam, kind, named, handleValue(folderHandle))) return false;
    stopWatchingProgramVolume();
    return true;
}
