// Following the chosen folder while the launcher runs, one subfolder at a
// time: what a change of the folder's subfolders does to the catalogue,
// decided from what was found on disk (scan/folder_watch.h watches and
// looks). Pure logic over appList and hiddenPaths.
//
// The folder is never scanned again for this: the scan takes the first
// program of a subfolder that is not listed yet, so a second scan of a
// subfolder that holds several programs would add the next one.
//
//   SubfolderLook     what was found at one name of the chosen folder: a
//                     Folder (with its ".hidden" marker and the names of its
//                     entries in listing order), Gone (nothing there, or a
//                     file), or Unknown (it could not be looked at).
//   folderChanges(folder, looks)
//       what the catalogue gains and loses. A Folder that the scan would not
//       skip (marker, hiddenPaths) and that holds no entry's program,
//       directly or deeper down, gets the entry the scan would give it: its
//       first ".exe" that is not listed yet. Without one its name is
//       `waiting`: it is worth a later look. A subfolder that holds an entry
//       never gets a second one. A Gone name loses every entry whose program
//       lay in it or below it; an Unknown one changes nothing, and neither
//       do entries outside the named subfolders. Names compare as paths do
//       (ASCII capitals folded, '/' as '\'). The caller makes sure that the
//       chosen folder itself is still there: that it cannot be reached is
//       never a reason to drop anything.
//   subfoldersToLookAt(folder, listedFolders)
//       when the notices of changes were lost (too many at once, the watch
//       closed for a while, a folder that cannot be watched): from a listing
//       of the folder's subfolders, the names worth looking at. Each listed
//       subfolder without an entry that is not in hiddenPaths, then each
//       subfolder that holds an entry and is not listed, in list order.
//   isIconCacheFolder(folder, name, iconCache)
//       whether the subfolder name of the chosen folder is the launcher's
//       own icon cache (iconCache: that folder's full path), as it is when
//       the launcher lives in the folder it follows, as on a stick beside
//       the programs. The cache holds one image per entry and never a
//       program, so it is never looked into: a look would list thousands of
//       files, and as a subfolder without a program it would be looked at
//       again at every show. Names compare as paths do, a trailing
//       separator aside.
//   lookStateOf(kind)
//       what itemKind (folder_listing.h) of a name says for the changes: a
//       Folder is looked into; Gone only when nothing or a file is there.
//       A link or junction whose target cannot be reached (its disk
//       unplugged, its share away) is Unknown, as a name that cannot be
//       looked at is: its entry stays until the link is deleted.
//
// The watch itself is opened, closed and opened again as devices come and go:
//
//   watchStepFor(notice, namesTheWatch, status)
//       what a device notice means for the watch. Windows asking to remove
//       (or removing) the device the open watch is on closes it, so that the
//       device can be ejected; a removal that was refused after all opens it
//       again, and so does any volume that arrives while the watch is closed
//       or lost (its folder may be back). Everything else changes nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "scan/folder_listing.h"

struct SubfolderLook {
    enum class State { Gone, Folder, Unknown };
    std::wstring name;  // as the chosen folder's listing or a change notice gave it
    State state = State::Unknown;
    bool hiddenMarker = false;
    std::vector<std::wstring> files;  // Folder only: the names of its entries, in listing order
};

struct FolderChanges {
    std::vector<AppEntry> added;        // in the order of the looks; icons not looked for yet
    std::vector<size_t> removed;        // indices into appList, ascending
    std::vector<std::wstring> waiting;  // Folder names without an entry and without a program
};

FolderChanges folderChanges(const std::wstring& folder, const std::vector<SubfolderLook>& looks);
std::vector<std::wstring> subfoldersToLookAt(const std::wstring& folder,
                                             const std::vector<std::wstring>& listedFolders);
bool isIconCacheFolder(const std::wstring& folder, const std::wstring& name, const std::wstring& iconCache);
SubfolderLook::State lookStateOf(ItemKind kind);

enum class DeviceNotice { QueryRemove, QueryRemoveFailed, RemovePending, RemoveComplete, VolumeArrival, Other };
enum class WatchStatus { Open, ClosedForDevice, Lost, Unwatchable, NoFolder };
enum class WatchStep { None, Close, Reopen };

WatchStep watchStepFor(DeviceNotice notice, bool namesTheWatch, WatchStatus status);
