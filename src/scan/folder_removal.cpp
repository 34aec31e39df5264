/*
 * Picks a folder's entries out of appList and counts those with user-made content, changing
 * nothing. The indices are used unchecked, so the count must come before appList is sorted or
 * shortened.
 */
#include "scan/folder_removal.h"

#include "catalog/program_extras.h"
#include "catalog/scan_folders.h"
#include "common/text.h"

std::vector<size_t> entriesOfFolder(const std::wstring& folder) {
    std::vector<size_t> indices;
    for (size_t index = 0; index < appList.size(); ++index) {
        const std::wstring& path = appList[index].path;
        if (subfolderHolding(path, folder).empty()) continue;
        const std::wstring holding = scanFolderHolding(path);
        // An empty holding does not exclude the entry: lying under folder is then enough.
        if (!holding.empty() && !sameFolder(holding, folder)) continue;
        indices.push_back(index);
    }
    return indices;
}

bool carriesUserMade(const AppEntry& entry, const std::wstring& folder) {
    if (entry.pin != 0) return true;
    if (const ProgramExtras* extras = programExtrasOf(entry.path))
        if (extras->pin != 0 || !extras->arguments.empty() || !extras->keywords.empty()) return true;
    const std::string scanned = wideToUtf8(subfolderHolding(entry.path, folder));
    if (entry.name == scanned) return false;
    const std::string opened = scanned + " (";
    // For subfolder Paint the bound is 8 bytes: "Paint (D)" has 9 and passes as the scan's, "Paint
    // ()" has 8 and counts as the user's.
    return !(entry.name.size() > opened.size() + 1 && entry.name.compare(0, opened.size(), opened) == 0 &&
             entry.name.back() == ')');
}

size_t entriesCarryingUserMade(const std::vector<size_t>& indices, const std::wstring& folder) {
    size_t count = 0;
    for (size_t index : indices) count += carriesUserMade(appList[index], folder) ? 1 : 0;
    return count;
}
