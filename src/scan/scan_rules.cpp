/*
 * Turns a subfolder and the program found in it into an entry, and finds that entry a name no
 * other subfolder's entry has. Names in use map to the folded paths of the subfolders holding
 * them, and a candidate is free when nobody but the asking subfolder holds it. The map is a
 * snapshot of appList, so a caller adding several entries must note each one before naming the
 * next, or two may get the same name.
 */
#include "scan/scan_rules.h"

#include <algorithm>

#include "catalog/entry_name.h"
#include "catalog/scan_folders.h"
#include "common/fold.h"
#include "common/long_path.h"
#include "common/path.h"
#include "common/text.h"
#include "scan/icon_cache.h"

bool isProgramFile(const std::wstring& fileName) { return fileExtension(fileName) == L".exe"; }

bool skipsSubfolder(const std::wstring& subfolderPath, bool hasHiddenMarker) {
    return hasHiddenMarker || hiddenPaths.count(subfolderPath) != 0;
}

AppEntry scannedEntry(const std::wstring& subfolderName, const std::wstring& programPath) {
    AppEntry entry;
    entry.name = wideToUtf8(subfolderName);
    entry.path = programPath;
    entry.iconPath = iconPathFor(entry.name);
    return entry;
}

AppEntry scannedEntry(const std::wstring& subfolderName, const std::wstring& programPath, const std::string& name) {
    // The shorter overload derives the icon path from the subfolder's name, so it is set again
    // here to follow the given name.
    AppEntry entry = scannedEntry(subfolderName, programPath);
    entry.name = name;
    entry.iconPath = iconPathFor(entry.name);
    return entry;
}

namespace {

// The holder of an entry: see holderOf.
std::wstring holderOfEntry(const AppEntry& entry) {
    const std::wstring folder = scanFolderHolding(entry.path);
    // Built by holderOf, as in distinctEntryName, so that the two keys compare equal for one
    // subfolder.
    if (!folder.empty()) return holderOf(folder, subfolderHolding(entry.path, folder));
    return foldPath(parentFolder(entry.path));
}

// The folder's own name, for telling its entries apart: its last element, or
// the drive letter of a root.
std::string folderLabel(const std::wstring& folder) {
    std::wstring trimmed = folder;
    while (!trimmed.empty() && (trimmed.back() == L'\\' || trimmed.back() == L'/')) trimmed.pop_back();
    const size_t separator = trimmed.find_last_of(L"\\/");
    std::wstring last = separator == std::wstring::npos ? trimmed : trimmed.substr(separator + 1);
    if (last.size() == 2 && last[1] == L':') last.pop_back();
    return wideToUtf8(last);
}

// The drive letter of a drive path ("E:\\..." or "\\\\?\\E:\\..."), or none.
std::string driveOf(const std::wstring& folder) {
    std::wstring path = folder;
    if (path.rfind(L"\\\\?\\", 0) == 0) path = path.substr(4);
    // A network path has no letter and colon at its start and gives none. Clearing bit 0x20 turns
    // e (0x65) into E (0x45).
    if (path.size() >= 2 && path[1] == L':' &&
        ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')))
        return std::string(1, static_cast<char>(path[0] & ~0x20));
    return {};
}

}  // namespace

std::wstring holderOf(const std::wstring& folder, const std::wstring& subfolderName) {
    return foldPath(joinedPath(folder, subfolderName));
}

void noteEntryName(EntryNames& names, const AppEntry& entry) {
    std::vector<std::wstring>& holders = names.holders[fileNameKey(entry.name)];
    std::wstring holder = holderOfEntry(entry);
    if (std::find(holders.begin(), holders.end(), holder) == holders.end()) holders.push_back(std::move(holder));
}

EntryNames entryNamesInUse() {
    EntryNames names;
    names.holders.reserve(appList.size());
    for (const AppEntry& entry : appList) noteEntryName(names, entry);
    return names;
}

std::string distinctEntryName(const EntryNames& names, const std::wstring& subfolderName, const std::wstring& folder) {
    const std::wstring holder = holderOf(folder, subfolderName);
    const auto free = [&](const std::string& name) {
        const auto found = names.holders.find(fileNameKey(name));
        if (found == names.holders.end()) return true;
        for (const std::wstring& other : found->second)
            if (other != holder) return false;
        return true;
    };
    const std::string base = wideToUtf8(subfolderName);
    if (free(base)) return base;
    const std::string label = folderLabel(folder);
    // Named after a folder whose name another scanned folder shares, the
    // entry would not tell which of the two it is of.
    bool labelShared = false;
    for (const std::wstring& other : scanFolders())
        labelShared |= !sameFolder(other, folder) && sameFileName(folderLabel(other), label);
    std::string name = base + " (" + label + ")";
    // For Tools in E:\Games with D:\Games also scanned, the label Games is shared, so Tools
    // (Games) is passed over for Tools (E Games).
    if (!labelShared && free(name)) return name;
    const std::string drive = driveOf(folder);
    if (!drive.empty() && drive != label) {
        name = base + " (" + drive + " " + label + ")";
        if (free(name)) return name;
    }
    // Ends because the names in use are finite. A shared label can get here too, and then the
    // number alone tells the entries apart.
    for (unsigned n = 2;; ++n) {
        name = base + " (" + label + " " + std::to_string(n) + ")";
        if (free(name)) return name;
    }
}
