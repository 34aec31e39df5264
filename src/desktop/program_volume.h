// The volume the program runs from, watched so that it can be ejected.
//
// Windows refuses to eject a volume on which a process has files open, and
// the launcher's own executable and current folder lie on the volume of its
// program folder (a stick it is carried on). So when Windows asks to remove
// that volume, the launcher lets go of what it holds there and ends at once
// (desktop/volume_exit.h; everything is saved when it is made, so nothing is
// lost). Its image is mapped until the process has ended, so Windows refuses
// that first query; the user's second try succeeds.
// The decision is programVolumeLeaving (desktop/run_place.h).
//
//   watchProgramVolume(window, folder)
//                         once at start: holds a handle on the folder (read
//                         nothing, shares everything) and registers it for
//                         handle notifications to window (WM_DEVICECHANGE).
//                         The handle is published on window as the property
//                         PROGRAM_FOLDER_PROPERTY, for tests. A folder that
//                         cannot be opened is not watched.
//   programVolumeLeaving(wParam, lParam)
//                         for a WM_DEVICECHANGE of window: whether it asks
//                         for the program folder's volume to go; then the
//                         handle is let go at once (it would hold up the
//                         removal) and the caller lets go of the rest and
//                         ends the program (volume_exit.h).
//   stopWatchingProgramVolume()
//                         at shutdown.
#pragma once

#include <windows.h>

#include <string>

extern const wchar_t* const PROGRAM_FOLDER_PROPERTY;

void watchProgramVolume(HWND window, const std::wstring& folder);
bool programVolumeLeaving(WPARAM wParam, LPARAM lParam);
void stopWatchingProgramVolume();
