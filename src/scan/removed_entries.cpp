#include "scan/removed_entries.h"

#include <map>
#include <optional>
#include <unordered_set>

#include "catalog/catalog.h"
#include "catalog/entry_name.h"
#include "catalog/program_extras.h"
#include "catalog/search_memory.h"
#include "common/fold.h"
#include "common/long_path.h"
#include "scan/icon_cache.h"
#include "scan/scan_rules.h"

namespace {

struct KeptEntry {
    std::string name;
    std::string iconPath;
    std::wstring inSubfolder;  // the program's path below its subfolder: "foo.exe", "bin\foo.exe"
    std::vector<std::string> picks;
    ProgramExtras extras;
};

struct KeptSubfolder {
    uint64_t removedAt = 0;
    std::vector<KeptEntry> entries;
};

// Folded full path of the subfolder (holderOf) -> what its entries carried:
// each scanned folder's subfolders are their own.
std::map<std::wstring, KeptSubfolder> kept;

void dropExpired(uint64_t nowMs) {
    for (auto it = kept.begin(); it != kept.end();)
        it = nowMs - it->second.removedAt > REMOVED_ENTRY_KEEP_MS ? kept.erase(it) : std::next(it);
}

struct PlaceInFolder {
    std::wstring subfolder;  // as path spells it
    std::wstring rest;       // what follows it, without the separator
};

// Where path lies below folder: its subfolder and the rest; none when it
// lies outside or directly in the folder.
std::optional<PlaceInFolder> placeOf(const std::wstring& folder, const std::wstring& path) {
    std::wstring prefix = foldPath(folder);
    while (!prefix.empty() && prefix.back() == L'\\') prefix.pop_back();
    prefix += L'\\';
    if (path.size() <= prefix.size() || foldPath(path.substr(0, prefix.size())) != prefix) return std::nullopt;
    const size_t end = path.find_first_of(L"\\/", prefix.size());
    if (end == std::wstring::npos || end == prefix.size() || end + 1 >= path.size()) return std::nullopt;
    return PlaceInFolder{path.substr(prefix.size(), end - prefix.size()), path.substr(end + 1)};
}

}  // namespace

KeptStores keepRemovedEntries(const std::wstring& folder, const std::vector<size_t>& removed, uint64_t nowMs) {
    dropExpired(nowMs);
    KeptStores changed;
    // The picks and records of all of them leave their stores in one pass
    // each: a reorganised folder removes every entry at once.
    std::vector<std::wstring> paths;
    paths.reserve(removed.size());
    for (size_t index : removed) paths.push_back(appList[index].path);
    std::vector<std::vector<std::string>> picks = takeSearchMemoriesOf(paths);
    std::vector<ProgramExtras> records = takeProgramExtrasAll(paths);
    std::map<std::wstring, KeptSubfolder> now;
    for (size_t i = 0; i < removed.size(); ++i) {
        const AppEntry& entry = appList[removed[i]];
        changed.picks |= !picks[i].empty();
        changed.extras |= !records[i].empty();
        const std::optional<PlaceInFolder> place = placeOf(folder, entry.path);
        if (!place) continue;
        KeptEntry keep;
        keep.picks = std::move(picks[i]);
        keep.extras = std::move(records[i]);
        keep.name = entry.name;
        keep.iconPath = entry.iconPath;
        keep.inSubfolder = place->rest;
        KeptSubfolder& subfolder = now[holderOf(folder, place->subfolder)];
        subfolder.removedAt = nowMs;
        subfolder.entries.push_back(std::move(keep));
    }
    for (auto& [name, subfolder] : now) kept[name] = std::move(subfolder);
    return changed;
}

KeptStores giveBackRemovedEntries(const std::wstring& folder, FolderChanges& changes,
                                  const std::function<bool(const std::wstring& path)>& exists, uint64_t nowMs) {
    dropExpired(nowMs);
    KeptStores changed;
    if (kept.empty()) return changed;
    // The subfolders that are back, as the looks spelt them.
    std::vector<std::wstring> returning;
    for (const AppEntry& entry : changes.added)
        if (const std::optional<PlaceInFolder> place = placeOf(folder, entry.path))
            returning.push_back(place->subfolder);
    returning.insert(returning.end(), changes.waiting.begin(), changes.waiting.end());

    // The names in use, with those the scan is adding now: a kept name that
    // another subfolder's entry took meanwhile gives way to the scan's.
    EntryNames names;
    bool namesMade = false;
    const auto nameTakenByAnother = [&](const std::string& entryName, const std::wstring& holder) {
        if (!namesMade) {
            names = entryNamesInUse();
            for (const AppEntry& entry : changes.added) noteEntryName(names, entry);
            namesMade = true;
        }
        const auto found = names.holders.find(fileNameKey(entryName));
        if (found == names.holders.end()) return false;
        for (const std::wstring& other : found->second)
            if (other != holder) return true;
        return false;
    };

    std::vector<AppEntry> restored;
    std::unordered_set<std::wstring> restoredPaths;    // folded
    std::unordered_set<std::wstring> restoredFolders;  // folded names of the subfolders that got entries back
    for (const std::wstring& name : returning) {
        const auto found = kept.find(holderOf(folder, name));
        if (found == kept.end()) continue;
        const std::wstring subfolder = joinedPath(folder, name);
        bool any = false;
        for (KeptEntry& keep : found->second.entries) {
            AppEntry entry;
            entry.path = joinedPath(subfolder, keep.inSubfolder);
            if (containsPath(entry.path) || !exists(entry.path)) continue;
            // Two kept entries of one program: the first comes back.
            if (!restoredPaths.insert(foldPath(entry.path)).second) continue;
            entry.name = std::move(keep.name);
            entry.iconPath = std::move(keep.iconPath);
            if (nameTakenByAnother(entry.name, holderOf(folder, name))) {
                entry.name = distinctEntryName(names, name, folder);
                entry.iconPath = iconPathFor(entry.name);
            }
            noteEntryName(names, entry);
            for (const std::string& query : keep.picks)
                if (!rememberedPath(query) && rememberPick(query, entry.path)) changed.picks = true;
            if (!keep.extras.empty()) {
                keep.extras.path = entry.path;
                changed.extras |= putProgramExtras(std::move(keep.extras));
            }
            restored.push_back(std::move(entry));
            any = true;
        }
        kept.erase(found);
        if (any) restoredFolders.insert(foldPath(name));
    }
    if (restored.empty()) return changed;

    // What the scan would have given those subfolders gives way to them.
    const auto isRestored = [&](const std::wstring& name) { return restoredFolders.count(foldPath(name)) != 0; };
    std::vector<AppEntry> added;
    for (AppEntry& entry : changes.added) {
        const std::optional<PlaceInFolder> place = placeOf(folder, entry.path);
        if (!place || !isRestored(place->subfolder)) added.push_back(std::move(entry));
    }
    for (AppEntry& entry : restored) added.push_back(std::move(entry));
    changes.added = std::move(added);
    std::vector<std::wstring> waiting;
    for (std::wstring& name : changes.waiting)
        if (!isRestored(name)) waiting.push_back(std::move(name));
    changes.waiting = std::move(waiting);
    return changed;
}

void forgetRemovedEntries() { kept.clear(); }

size_t removedEntriesKept() {
    size_t count = 0;
    for (const auto& [name, subfolder] : kept) count += subfolder.entries.size();
    return count;
}
