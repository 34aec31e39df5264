/*
 * Compares the catalogue with what was found on disk and reports the difference; appList itself is
 * not changed here. subfoldersToLookAt picks names, lookStateOf turns the kind found at a name
 * into a look's state, and folderChanges turns finished looks into entries to add, indices to
 * remove and names to look at later. Both catalogue functions match entries to subfolders by
 * folded text through subfolderOf, without touching the disk. watchStepFor stands apart: a plain
 * decision from a device notice and the watch's status.
 */
#include "scan/folder_changes.h"

#include <unordered_map>
#include <unordered_set>

#include "common/fold.h"
#include "common/long_path.h"
#include "scan/scan_rules.h"

namespace {

// The folded folder with one separator after it: what every path below it
// begins with, folded.
std::wstring foldedPrefix(const std::wstring& folder) {
    // Trailing separators are dropped first, so "C:\Apps" and "C:\Apps\" give the same prefix. The
    // one put back keeps "C:\Apps2\x.exe" from passing as lying in "C:\Apps".
    std::wstring prefix = foldPath(folder);
    while (!prefix.empty() && prefix.back() == L'\\') prefix.pop_back();
    return prefix + L'\\';
}

// The name of the subfolder of the chosen folder that holds path, as path
// spells it; empty when path lies outside the folder or directly in it.
// Compared without a copy: this runs once per entry for every change.
std::wstring subfolderOf(const std::wstring& prefix, const std::wstring& path) {
    if (path.size() <= prefix.size()) return {};
    for (size_t i = 0; i < prefix.size(); ++i) {
        const wchar_t c = path[i] == L'/' ? L'\\' : foldAscii(path[i]);
        if (c != prefix[i]) return {};
    }
    // With the folder "C:\Apps" the prefix has 8 characters: "C:\Apps\Foo\bin\x.exe" has its next
    // separator at 11 and gives "Foo", while "C:\Apps\x.exe" has none and gives nothing.
    const size_t end = path.find_first_of(L"\\/", prefix.size());
    if (end == std::wstring::npos) return {};
    return path.substr(prefix.size(), end - prefix.size());
}

}  // namespace

FolderChanges folderChanges(const std::wstring& folder, const std::vector<SubfolderLook>& looks) {
    FolderChanges changes;
    const std::wstring prefix = foldedPrefix(folder);
    std::unordered_map<std::wstring, size_t> lookOf;  // folded name -> its first look
    // emplace keeps the first index when a name comes twice, so entries are credited to that look
    // alone; the loop over the looks below passes over the repeats.
    for (size_t i = 0; i < looks.size(); ++i) lookOf.emplace(foldPath(looks[i].name), i);

    std::vector<bool> holdsEntry(looks.size(), false);
    for (size_t index = 0; index < appList.size(); ++index) {
        const std::wstring subfolder = subfolderOf(prefix, appList[index].path);
        if (subfolder.empty()) continue;
        const auto found = lookOf.find(foldPath(subfolder));
        if (found == lookOf.end()) continue;
        holdsEntry[found->second] = true;
        // These indices fit appList as it is now. Whoever erases by them must go from the last to
        // the first, or each erasure shifts the ones after it.
        if (looks[found->second].state == SubfolderLook::State::Gone) changes.removed.push_back(index);
    }

    // Made only when something is added: most changes add nothing.
    bool namesMade = false;
    EntryNames names;
    for (size_t i = 0; i < looks.size(); ++i) {
        const SubfolderLook& look = looks[i];
        if (look.state != SubfolderLook::State::Folder || holdsEntry[i]) continue;
        if (lookOf.at(foldPath(look.name)) != i) continue;  // the same subfolder named twice
        const std::wstring subfolder = joinedPath(folder, look.name);
        // A skipped subfolder is not put in waiting either, so it asks for no later look.
        if (skipsSubfolder(subfolder, look.hiddenMarker)) continue;
        bool found = false;
        for (const std::wstring& file : look.files) {
            if (!isProgramFile(file)) continue;
            const std::wstring program = joinedPath(subfolder, file);
            if (containsPath(program)) continue;
            if (!namesMade) {
                names = entryNamesInUse();
                namesMade = true;
            }
            changes.added.push_back(scannedEntry(look.name, program, distinctEntryName(names, look.name, folder)));
            // Noted at once, so that a second subfolder added in this same call is given a name
            // distinct from this one too.
            noteEntryName(names, changes.added.back());
            found = true;
            break;
        }
        if (!found) changes.waiting.push_back(look.name);
    }
    return changes;
}

std::vector<std::wstring> subfoldersToLookAt(const std::wstring& folder,
                                             const std::vector<std::wstring>& listedFolders) {
    const std::wstring prefix = foldedPrefix(folder);
    std::vector<std::wstring> holding;  // subfolders that hold an entry, in list order, each once
    std::unordered_set<std::wstring> heldFolded;
    for (const AppEntry& entry : appList) {
        const std::wstring subfolder = subfolderOf(prefix, entry.path);
        if (!subfolder.empty() && heldFolded.insert(foldPath(subfolder)).second) holding.push_back(subfolder);
    }

    std::vector<std::wstring> names;
    std::unordered_set<std::wstring> listedFolded;
    for (const std::wstring& name : listedFolders) {
        const std::wstring folded = foldPath(name);
        // Recorded before the filter, so a subfolder that is listed and holds an entry is left out
        // of both loops: it has nothing to gain or lose.
        listedFolded.insert(folded);
        if (heldFolded.count(folded) == 0 && hiddenPaths.count(joinedPath(folder, name)) == 0) names.push_back(name);
    }
    // Held but not listed: a look may find these gone, which is how their entries come to be
    // removed.
    for (const std::wstring& name : holding)
        if (listedFolded.count(foldPath(name)) == 0) names.push_back(name);
    return names;
}

SubfolderLook::State lookStateOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::Folder:
            return SubfolderLook::State::Folder;
        case ItemKind::Missing:
        case ItemKind::File:
            return SubfolderLook::State::Gone;
        case ItemKind::BrokenLink:
        case ItemKind::Unknown:
            break;
    }
    return SubfolderLook::State::Unknown;
}

WatchStep watchStepFor(DeviceNotice notice, bool namesTheWatch, WatchStatus status) {
    switch (notice) {
        case DeviceNotice::QueryRemove:
        case DeviceNotice::RemovePending:
        case DeviceNotice::RemoveComplete:
            // Several of these notices can come for one removal; once the status has left Open,
            // the later ones ask for nothing.
            return namesTheWatch && status == WatchStatus::Open ? WatchStep::Close : WatchStep::None;
        case DeviceNotice::QueryRemoveFailed:
            return namesTheWatch && status == WatchStatus::ClosedForDevice ? WatchStep::Reopen : WatchStep::None;
        case DeviceNotice::VolumeArrival:
            // namesTheWatch plays no part here, and a watch that is Unwatchable or has NoFolder is
            // not opened again by an arrival.
            return status == WatchStatus::ClosedForDevice || status == WatchStatus::Lost ? WatchStep::Reopen
                                                                                         : WatchStep::None;
        case DeviceNotice::Other:
            break;
    }
    return WatchStep::None;
}
