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
//
// Such an object is seen only within one Windows session, so two users on
// one PC (fast user switching) or two PCs on one shared program folder would
// each take one and overwrite each other's settings. So the launcher also
// holds FOLDER_LOCK_FILE ("launcher.lock") in the program folder: an
// exclusive LockFileEx lock on one byte at FOLDER_LOCK_OFFSET, past the end
// of the file's text (a lock may lie past a file's end), taken right after
// the claim and given back at releaseProgramFolder, or by the system when the
// process ends however it ends. The file's text, outside the locked byte so
// that any start can read it, says who holds it: "User=<user name>" and
// "Computer=<computer name>" lines (desktop/folder_holder.h), UTF-8, at most
// FOLDER_HOLDER_BYTES read. It is written in place by the launcher that has
// just taken the lock, not replaced as settings.ini is: a lock is on the file
// itself, and a new file would not carry it. So a launcher that ended while
// writing it leaves a damaged text; the text is read only while the lock is
// held, by a start that then names what it can read and "?" for the rest,
// and the next holder writes it anew. A start that finds the lock held (after
// waiting a moment: the system may give back the lock of a process that has
// just ended a little late) tells the user who holds it, and ends. A folder
// where the file can be neither made nor opened (a read-only stick, a folder
// this user may only read) never stops a start: the session's claim is then
// all there is.
#pragma once

#include <windows.h>

#include <string>

#include "desktop/folder_holder.h"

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

extern const wchar_t* const FOLDER_LOCK_FILE;  // "launcher.lock", in the program folder
extern const DWORD FOLDER_LOCK_OFFSET;         // the locked byte

// takeFolderLock(path, lockFile, holder): Taken, with lockFile the open and
// locked file (its text now naming this user and computer when it could be
// written); Held by another handle, with holder what the file's text says;
// Unavailable when the file can be neither made nor opened, or not locked at
// all. lockFile is null unless Taken; closing it gives the lock back.
enum class FolderLock { Taken, Held, Unavailable };
FolderLock takeFolderLock(const std::wstring& path, HANDLE& lockFile, FolderHolder& holder);
