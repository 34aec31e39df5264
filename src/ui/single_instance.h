// One running launcher per program folder. Two processes working in the same
// folder would overwrite each other's settings file; copies in different
// folders are independent launchers and run side by side.
//
//   claimProgramFolder(folder)  true when no other launcher runs from folder;
//                               this process then holds the claim until it
//                               ends. False when one does: that one has been
//                               asked to show its window (as Show does), or,
//                               when it cannot be reached, the user was told
//                               why; either way this process should end.
//   announceWindow(hwnd)        makes hwnd the window that later starts ask
//                               to show; call it once the window answers
//                               SHOW_REQUEST_MESSAGE (see tray.h). The
//                               request then reaches it even when this
//                               launcher runs as administrator.
//   releaseProgramFolder()      first thing at shutdown: from then on a new
//                               start no longer asks this launcher to show
//                               itself but waits for it to end, then runs.
//
// The claim is a named kernel object, so it goes away with the process,
// however the process ends. A start that finds it waits while its holder is
// still starting (no window announced yet) or ending, up to a minute.
#pragma once

#include <windows.h>

#include <string>

bool claimProgramFolder(const std::wstring& folder);
void announceWindow(HWND hwnd);
void releaseProgramFolder();

// The name of the claim for folder: the same for every spelling that Windows
// treats as the same folder name (ASCII letter case, '/' or '\\'). Pure.
std::wstring instanceObjectName(const std::wstring& folder);

// The claim's name for a folder on this machine: instanceObjectName of
// finalFolderPath(folder).
std::wstring claimName(const std::wstring& folder);

// The folder's final path (8.3 short names, substituted drives, junctions and
// links resolved) where the folder can be opened, else folder as given: what
// names this folder's claim and its Start with Windows value.
std::wstring finalFolderPath(const std::wstring& folder);

// What the claim holds, shared by every start from the folder.
struct InstanceRecord {
    volatile LONG64 window;   // the holder's window, 0 until it can answer
    volatile LONG processId;  // the holder
    volatile LONG closing;    // 1 once the holder has begun to shut down
};
