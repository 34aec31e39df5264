#include "catalog/drive_rebase.h"

#include <unordered_set>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/program_extras.h"
#include "catalog/search_memory.h"
#include "common/fold.h"

namespace {

constexpr size_t NO_DRIVE = std::wstring::npos;

bool isAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Where the drive letter of a full drive path sits: "C:\..." (or "C:/..."),
// or the extended-length "\\?\C:\...". NO_DRIVE for shares ("\\server\...",
// "\\?\UNC\..."), device paths ("\\.\..."), relative and drive-relative
// paths ("C:tool.exe"), and the empty path.
size_t driveLetterIndex(const std::wstring& path) {
    size_t at = 0;
    if (path.compare(0, 4, L"\\\\?\\") == 0) at = 4;
    if (path.size() < at + 3 || !isAsciiLetter(path[at]) || path[at + 1] != L':') return NO_DRIVE;
    const wchar_t separator = path[at + 2];
    if (separator == L'\\' || (at == 0 && separator == L'/')) return at;
    return NO_DRIVE;
}

}  // namespace

std::wstring pathOnDriveOf(const std::wstring& path, const std::wstring& folder) {
    const size_t pathAt = driveLetterIndex(path);
    const size_t folderAt = driveLetterIndex(folder);
    if (pathAt == NO_DRIVE || folderAt == NO_DRIVE || foldAscii(path[pathAt]) == foldAscii(folder[folderAt]))
        return std::wstring();
    std::wstring moved = path;
    moved[pathAt] = static_cast<wchar_t>(folder[folderAt] & ~0x20);  // as Windows spells drives: in capitals
    return moved;
}

namespace {

// Where stored moves to, or the empty string when it stays.
std::wstring movedPath(const std::wstring& stored, const std::wstring& programFolder, const PathExists& exists) {
    std::wstring moved = pathOnDriveOf(stored, programFolder);
    if (moved.empty() || exists(stored) || !exists(moved)) return std::wstring();
    return moved;
}

}  // namespace

std::wstring pathOnProgramDrive(const std::wstring& stored, const std::wstring& programFolder,
                                const PathExists& exists) {
    std::wstring moved = movedPath(stored, programFolder, exists);
    return moved.empty() ? stored : moved;
}

bool moveCatalogueToProgramDrive(const std::wstring& programFolder, const PathExists& exists) {
    bool changed = false;

    std::wstring folder = movedPath(appFolder, programFolder, exists);
    if (!folder.empty()) {
        appFolder = std::move(folder);
        changed = true;
    }

    std::set<std::wstring> hidden;
    for (const std::wstring& path : hiddenPaths) hidden.insert(pathOnProgramDrive(path, programFolder, exists));
    if (hidden != hiddenPaths) {
        hiddenPaths = std::move(hidden);
        changed = true;
    }

    // The entries are built again only when one moves: a list that stays put
    // (the usual start) costs no copy.
    std::vector<std::pair<size_t, std::wstring>> moves;
    for (size_t i = 0; i < appList.size(); ++i) {
        std::wstring moved = movedPath(appList[i].path, programFolder, exists);
        if (!moved.empty()) moves.emplace_back(i, std::move(moved));
    }
    if (moves.empty()) return changed;
    std::vector<AppEntry> entries = appList;
    for (auto& [index, path] : moves) {
        moveSearchMemories(entries[index].path, path);  // a remembered pick follows its program
        moveProgramExtras(entries[index].path, path);   // and so do its arguments, keywords and pin
        entries[index].path = std::move(path);
    }
    clearCatalogue();
    std::unordered_set<std::wstring> kept;
    for (AppEntry& entry : entries)
        if (kept.insert(foldPath(entry.path)).second) appendEntry(std::move(entry));  // else an earlier one has it
    return true;
}
