// Where the launcher runs from, and when that place is going away: pure
// decisions, free of platform calls (program_folder_win32.cpp and
// program_volume_win32.cpp act on them).
//
//   startedInsideZip(programFolder, tempFolder, hasLanguageFiles)
//       whether the program was started from inside a zip file without
//       extracting it. Explorer (and the common archivers) let a program
//       inside a zip be run: they copy it alone into a folder under the
//       user's temporary folder (GetTempPathW), e.g.
//       "%TEMP%\Temp1_TrayLauncher.zip", and start it there, without the
//       language files beside it; whatever it saved there would be lost with
//       that folder. So: the program folder is the temporary folder or lies
//       under it, and no language file is beside the program. Both paths are
//       full (long-name) paths; they are compared by whole components,
//       ignoring case as Windows does and a trailing '\' or '/'. An empty
//       temporary folder matches nothing.
//   programVolumeLeaving(event, kind, named, programFolderHandle)
//       whether a WM_DEVICECHANGE ends the launcher: Windows asks to remove
//       (DBT_DEVICEQUERYREMOVE), or is removing or has removed
//       (DBT_DEVICEREMOVEPENDING, DBT_DEVICEREMOVECOMPLETE), the volume a
//       handle notification (kind DBT_DEVTYP_HANDLE) was registered for, and
//       that handle (named) is the one held on the program folder. The
//       program's own file and current folder are on that volume, and
//       Windows refuses to eject a volume with files open: the launcher
//       ends, and the eject, or its second try, succeeds. A failed query, an
//       arrival, a notice of another kind or for another handle (the chosen
//       folder's watch, folder_watch.h) end nothing. A handle of 0 is none.
#pragma once

#include <string>

constexpr unsigned long long DEVICE_QUERY_REMOVE = 0x8001;
constexpr unsigned long long DEVICE_QUERY_REMOVE_FAILED = 0x8002;
constexpr unsigned long long DEVICE_REMOVE_PENDING = 0x8003;
constexpr unsigned long long DEVICE_REMOVE_COMPLETE = 0x8004;
constexpr unsigned long long DEVICE_ARRIVAL = 0x8000;
constexpr unsigned long DEVICE_KIND_VOLUME = 0x2;
constexpr unsigned long DEVICE_KIND_HANDLE = 0x6;

bool startedInsideZip(const std::wstring& programFolder, const std::wstring& tempFolder, bool hasLanguageFiles);
bool programVolumeLeaving(unsigned long long event, unsigned long kind, unsigned long long named,
                          unsigned long long programFolderHandle);
