// What an entry the live folder removed carried, kept for a while in memory
// so that it comes back when its subfolder does. An updater renames a
// program's folder aside (Foo -> Foo.old), unpacks the new version into a new
// Foo and deletes the old one; without this the entry would come back as a
// new one, losing the name the user gave it, the program chosen inside the
// folder with Edit path, its remembered picks and its programs.txt record.
//
// Kept per subfolder of a scanned folder (its full path compared as paths
// are, see fold.h: two folders' subfolders of one name are two), for
// REMOVED_ENTRY_KEEP_MS after the removal; only in memory, so a restart
// forgets it. A folder taken out of the Folders list keeps its entries the
// same way, so that adding it back gives them back.
//
//   keepRemovedEntries(folder, removed, nowMs)
//       before the entries at the appList indices `removed` are dropped: for
//       each whose program lies in a subfolder of folder, keeps its name,
//       icon path, the program's path within the subfolder, its picks
//       (searches.txt) and its record (programs.txt), and takes the picks and
//       the record away from the stored ones (they would point at nothing).
//       A later removal from the same subfolder replaces what was kept of it.
//       Answers which of the two stores changed.
//   giveBackRemovedEntries(folder, changes, exists, nowMs)
//       for each subfolder that returns in changes (one with an added entry,
//       or one waiting for a program) with entries kept for it: each kept
//       entry whose program is there again (exists(path), path on the
//       subfolder as now spelt) and not listed comes back, with its name
//       (the scan's, distinctEntryName, when an entry of another subfolder
//       took it meanwhile: icons are kept by name), icon path, picks (for queries that remember nothing else now) and
//       record, in place of the entry the scan would have given the
//       subfolder. The kept entries of that subfolder are forgotten then,
//       whether they came back or not. Answers which stores changed.
//   forgetRemovedEntries()  drops everything kept.
//   removedEntriesKept()    how many entries are kept now (for tests).
//
// Pure, like folder_changes.h: the file system is reached through exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scan/folder_changes.h"

constexpr uint64_t REMOVED_ENTRY_KEEP_MS = 10 * 60 * 1000;

struct KeptStores {
    bool picks = false;   // searches.txt is to be saved
    bool extras = false;  // programs.txt is to be saved
};

KeptStores keepRemovedEntries(const std::wstring& folder, const std::vector<size_t>& removed, uint64_t nowMs);
KeptStores giveBackRemovedEntries(const std::wstring& folder, FolderChanges& changes,
                                  const std::function<bool(const std::wstring& path)>& exists, uint64_t nowMs);
void forgetRemovedEntries();
size_t removedEntriesKept();
