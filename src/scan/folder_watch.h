// Every scanned folder (catalog/scan_folders.h) followed live, each with a
// watch of its own and by the same rules: a program folder put into one
// shows in the list within about two seconds, without Refresh, and one removed or renamed
// away goes. Only the folder's top level is watched (the names of its
// subfolders: created, deleted, renamed), as one more handle in the loop's
// wait, so programs writing their own files inside their folders never wake
// the launcher, and nothing runs at rest. Each change is applied one
// subfolder at a time (folder_changes.h), never by scanning again.
//
// Notices are gathered until the folder has been quiet for half a second (at
// most two seconds after the first), so a burst (a program unzipped, a
// folder of folders copied in) is one update and one save. A new subfolder
// with no program in it yet (its files are still arriving, and they are not
// reported: the subfolders' insides are not watched) is looked at once more
// three seconds later, and again whenever the window is shown until it has an
// entry. Removals happen only while the chosen folder itself is there: when
// it (or its drive) is gone, nothing is dropped. What a removed entry
// carried is kept for ten minutes and given back when its subfolder returns
// (scan/removed_entries.h).
//
// The watch keeps the folder open, so it steps aside for an eject: when
// Windows asks to remove the device it lies on, the watch is closed, and it is
// opened again when the removal is refused, when a volume arrives, or at the
// latest at the next show, then looking at every subfolder for what changed
// meanwhile. A folder that cannot be watched (a network share without change
// notices) is looked at the same way each time the window is shown.
//
// All of it runs on the loop's thread and outside a frame: the window
// procedure only closes the watch or asks for it to be opened again, and
// never touches the catalogue (it also runs inside pickers and menus).
//
//   startFollowingFolder(window)  once, after the tray window is made: device
//                         notices for the watch go to window, and the
//                         watch's state is kept on it for the tests
//                         (FOLDER_WATCH_PROPERTY: the watched folder's handle
//                         while open, FOLDER_UPDATES_PROPERTY: how many
//                         updates looked at the folder).
//   followChosenFolder()  every turn of the loop: opens a watch for each
//                         folder added to scanFolders() and closes those of
//                         folders taken out; the others keep theirs.
//   folderWatchEvents(events, capacity)
//                         the events (HANDLEs) to wait on, one per open
//                         watch, at most capacity; answers how many.
//   takeFolderNotices()   once one of them is signalled: notes the reported
//                         names of every watch that has some and waits for
//                         the next notices.
//   secondsToFolderUpdate()
//                         how long until the noted changes are due: 0 when
//                         they are, negative when nothing waits.
//   updateFromFolder()    when due: looks at the noted subfolders and changes
//                         the catalogue, sorted and saved once. True when the
//                         catalogue changed.
//   lookAgainAtShow()     once a show has drawn the window: opens a
//                         closed watch again and looks at the subfolders that
//                         wait for a program (or at every subfolder, after
//                         the watch was closed or for a folder that cannot be
//                         watched). True when the catalogue changed.
//   catchUpWithFolder()   once, after the window was first shown: looks at
//                         every subfolder of every folder (as after lost
//                         notices), so that folders added or deleted while
//                         the launcher was not running are caught up, by the
//                         same rules and only while that folder is there.
//                         True when the catalogue changed.
//   catchUpWithAddedFolder(folder)
//                         the same for one folder just added to the list:
//                         its programs come in, and those it had when it
//                         was taken out a short while ago come back with
//                         what they carried (scan/removed_entries.h).
//   folderReach(folder)   what the Folders list says of a folder: There,
//                         Away (nothing there: its drive or share not
//                         plugged in, or it was deleted) or CannotList (it
//                         is there but cannot be listed: access denied).
//   noteDeviceChange(event, data)
//                         WM_DEVICECHANGE of that window (wParam, lParam).
//   stopFollowingFolder() at exit.
//   folderUpdates()       how many updates have looked at the folder so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern const wchar_t* const FOLDER_WATCH_PROPERTY;
extern const wchar_t* const FOLDER_UPDATES_PROPERTY;

void startFollowingFolder(void* window);
void followChosenFolder();
size_t folderWatchEvents(void** events, size_t capacity);
void takeFolderNotices();
double secondsToFolderUpdate();
bool updateFromFolder();
bool lookAgainAtShow();
bool catchUpWithFolder();
bool catchUpWithAddedFolder(const std::wstring& folder);

enum class FolderReach { There, Away, CannotList };
FolderReach folderReach(const std::wstring& folder);
void noteDeviceChange(uintptr_t event, intptr_t data);
void stopFollowingFolder();
uintptr_t folderUpdates();
