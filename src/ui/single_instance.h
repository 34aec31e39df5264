// One running launcher per program folder. Two processes working in the same
// folder would overwrite each other's settings file; copies in different
// folders are independent launchers and run side by side.
//
//   claimProgramFolder(folder)  true when no other launcher runs from folder;
//                               this process then holds the claim until it
//                               ends. False when one does: that one has been
//                               asked to show its window (as Show does), and
//                               this process should end.
//   announceWindow(hwnd)        makes hwnd the window that later starts ask
//                               to show; call it once the window answers
//                               SHOW_REQUEST_MESSAGE (see tray.h).
//
// The claim is a named kernel object, so it goes away with the process,
// however the process ends.
#pragma once

#include <windows.h>

#include <string>

bool claimProgramFolder(const std::wstring& folder);
void announceWindow(HWND hwnd);

// The name of the claim for folder: the same for every spelling that Windows
// treats as the same folder name (ASCII letter case, '/' or '\\').
std::wstring instanceObjectName(const std::wstring& folder);
