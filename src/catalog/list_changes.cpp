/*
 * Applies one change of the program list to the stores that hang on it, and copies record data
 * into the entries for searching. Forgetting and moving call the record store and the pick store
 * in turn and report whether either changed. The drive move takes one rule through the catalogue,
 * the records and the picks, in that order. Syncing compares remembered version numbers to skip
 * work already done.
 */
#include "catalog/list_changes.h"

#include <unordered_map>

#include "catalog/catalog.h"
#include "catalog/program_extras.h"
#include "catalog/search_memory.h"
#include "common/fold.h"

namespace {

bool listed(const std::wstring& path) { return containsPath(path); }

// Start values meant to differ from the real versions, so that the first sync does its pass.
uint64_t syncedCatalogue = ~uint64_t{0}, syncedExtras = ~uint64_t{0};
bool syncedNames = false;  // whether the entries' search names were made at the last sync

}  // namespace

bool forgetUnlistedPrograms() {
    // Both calls are made before the results are joined; calls written directly around || would
    // skip the second store once the first had changed.
    const bool picks = forgetSearchMemoriesUnless(listed);
    const bool records = forgetProgramExtrasUnless(listed);
    return picks || records;
}

bool forgetProgram(const std::wstring& path) {
    const bool picks = forgetSearchMemoriesOf(path);
    const bool record = !takeProgramExtras(path).empty();
    return picks || record;
}

bool moveProgram(const std::wstring& from, const std::wstring& to) {
    const bool picks = moveSearchMemories(from, to);
    const bool record = moveProgramExtras(from, to);
    return picks || record;
}

bool moveStoresWithTheDrive(const std::wstring& programFolder, const PathExists& exists, const DriveFacts& facts) {
    const PathMove move = driveMoveFor(programFolder, exists, facts);
    // Where each entry ends, and which entry the catalogue keeps there: the
    // first in list order, whose record is the one to keep.
    std::unordered_map<std::wstring, std::wstring> keptFrom;
    keptFrom.reserve(appList.size());
    // Must run before moveCatalogueWith, while the entries still have their old paths. An empty
    // result of move means the path stays. try_emplace ignores later entries with the same target:
    // if the first and third both end at one path, the first one's old path is kept.
    for (const AppEntry& entry : appList) {
        const std::wstring moved = move(entry.path);
        keptFrom.try_emplace(foldPath(moved.empty() ? entry.path : moved), entry.path);
    }
    bool changed = moveCatalogueWith(move);
    // The lambda tells, for a target path, which old path's record wins; null means no entry ends
    // there.
    changed |= repathProgramExtras(move, [&](const std::wstring& to) -> const std::wstring* {
        const auto found = keptFrom.find(foldPath(to));
        return found == keptFrom.end() ? nullptr : &found->second;
    });
    changed |= repathSearchMemories(move);
    return changed;
}

void syncEntryExtras() {
    if (syncedCatalogue == catalogueVersion() && syncedExtras == programExtrasVersion() &&
        syncedNames == searchNamesPrepared())
        return;
    static const std::string NONE;
    for (size_t i = 0; i < appList.size(); ++i) {
        const ProgramExtras* record = programExtras.empty() ? nullptr : programExtrasOf(appList[i].path);
        if (record)
            setEntryExtras(i, record->pin, record->versionRead, record->description, record->product, record->keywords);
        else
            setEntryExtras(i, 0, false, NONE, NONE, NONE);
        setEntryStarted(i, record ? record->started : 0);
    }
    // Read after the loop, so that a version raised during the pass counts as synced.
    syncedCatalogue = catalogueVersion();
    syncedExtras = programExtrasVersion();
    syncedNames = searchNamesPrepared();
}
