// What the benchmarks that start the real program share.
//
//   makeProgramFolder(folder, launcher, iconProgram, count)
//       a copy of the ready-to-run folder at folder holding a settings.ini
//       with count entries ("Application 00000", ...), every icon cached (the
//       icon of iconProgram), saved by the program's own writer; its scanned
//       folder exists, so the program asks nothing and scans nothing. Leaves
//       folder as the current directory and the catalogue empty.
//   trayWindow(processId)
//       the program's tray window in that process (it has the tray icon and
//       takes the show request), or null.
//   launcherWindow(processId)
//       the program's main window ("Tray Launcher") in that process, or null
//       while it is not made.
//   hasTrayIcon(window)
//       whether the taskbar holds the program's tray icon for that window.
#pragma once

#include <windows.h>

#include <filesystem>

void makeProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& launcher,
                       const std::filesystem::path& iconProgram, int count);
HWND trayWindow(DWORD processId);
HWND launcherWindow(DWORD processId);
bool hasTrayIcon(HWND window);
