// The window that the program's pickers and message boxes belong to.
//
// The launcher's window is always on top. A dialog without an owner can open
// below it, where the user does not see it, while the window waits for an
// answer; a dialog it owns stays above it. While the window is hidden (first
// use, the folder picker at start-up) a dialog has no owner, so it comes to
// the front on its own.
//
//   setDialogOwnerWindow(hwnd)  once, when the main window exists.
//   dialogOwner()               the window while it is visible, else null: the
//                               owner to pass to a dialog shown now.
#pragma once

#include <windows.h>

void setDialogOwnerWindow(HWND hwnd);
HWND dialogOwner();
