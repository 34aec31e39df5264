/*
 * Gathers changes under folded names, so spellings that fold alike make one entry with the first
 * spelling kept, until settlePendingChanges clears or holds them.
 */
#include "scan/folder_notices.h"

#include "common/fold.h"

void notePendingName(PendingChanges& pending, const std::wstring& name) {
    pending.names.emplace(foldPath(name), name);
    pending.held = false;
}

void notePendingEverything(PendingChanges& pending) {
    pending.everything = true;
    pending.held = false;
}

bool hasPendingChanges(const PendingChanges& pending) { return !pending.names.empty() || pending.everything; }

void settlePendingChanges(PendingChanges& pending, const PendingChanges& looked, bool succeeded) {
    if (!succeeded) {
        // With nothing noted there is nothing to hold, so a failed look then leaves held false.
        pending.held = hasPendingChanges(pending);
        return;
    }
    for (const auto& [folded, name] : looked.names) pending.names.erase(folded);
    if (looked.everything) pending.everything = false;
    pending.held = false;
}

// A long name may hold '~' too, so true only means the long form has to be asked for.
bool mayBeShortName(const std::wstring& name) { return name.find(L'~') != std::wstring::npos; }

NoticedName noticedName(const std::wstring& reported, const std::wstring& longName) {
    if (!mayBeShortName(reported)) return {reported, false};
    if (!longName.empty()) return {longName, false};
    return {reported, true};
}
