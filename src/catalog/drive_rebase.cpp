#include "catalog/drive_rebase.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/scan_folders.h"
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

wchar_t driveLetterOf(const std::wstring& path) {
    const size_t at = driveLetterIndex(path);
    return at == NO_DRIVE ? 0 : static_cast<wchar_t>(path[at] & ~0x20);
}

bool mayMoveFromDrive(wchar_t from, wchar_t programDrive, const DriveFacts& facts) {
    from = static_cast<wchar_t>(from & ~0x20);
    programDrive = static_cast<wchar_t>(programDrive & ~0x20);
    if (from == programDrive) return false;
    if (facts.recorded != 0) return from == static_cast<wchar_t>(facts.recorded & ~0x20);
    return facts.programDriveRemovable && facts.stateOf && facts.stateOf(from) != DriveState::Ready;
}

namespace {

// The rule of mayMoveFromDrive, asked once per letter for a whole catalogue.
class LetterRule {
public:
    LetterRule(const std::wstring& programFolder, const DriveFacts& facts)
        : programDrive_(driveLetterOf(programFolder)), facts_(facts) {}
    bool mayMove(const std::wstring& path) {
        const wchar_t letter = driveLetterOf(path);
        if (letter == 0 || programDrive_ == 0) return false;
        signed char& known = known_[letter - L'A'];
        if (known < 0) known = mayMoveFromDrive(letter, programDrive_, facts_) ? 1 : 0;
        return known == 1;
    }

private:
    wchar_t programDrive_;
    const DriveFacts& facts_;
    signed char known_[26] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Where stored moves to, or the empty string when it stays.
std::wstring movedPath(const std::wstring& stored, const std::wstring& programFolder, const PathExists& exists,
                       LetterRule& rule) {
    std::wstring moved = pathOnDriveOf(stored, programFolder);
    if (moved.empty() || !rule.mayMove(stored) || exists(stored) || !exists(moved)) return std::wstring();
    return moved;
}

}  // namespace

std::wstring pathOnProgramDrive(const std::wstring& stored, const std::wstring& programFolder, const PathExists& exists,
                                const DriveFacts& facts) {
    LetterRule rule(programFolder, facts);
    std::wstring moved = movedPath(stored, programFolder, exists, rule);
    return moved.empty() ? stored : moved;
}

PathMove driveMoveFor(const std::wstring& programFolder, const PathExists& exists, const DriveFacts& facts) {
    // Shared, so that copies of the function (a store's pass, then the next
    // store's) ask each letter and each path once between them.
    struct State {
        State(const std::wstring& folder, const DriveFacts& drive) : facts(drive), rule(folder, facts) {}
        std::wstring programFolder;
        PathExists exists;
        DriveFacts facts;
        LetterRule rule;
        std::unordered_map<std::wstring, std::wstring> answers;
    };
    auto state = std::make_shared<State>(programFolder, facts);
    state->programFolder = programFolder;
    state->exists = exists;
    return [state](const std::wstring& path) -> std::wstring {
        const auto [known, fresh] = state->answers.try_emplace(path);
        if (fresh) known->second = movedPath(path, state->programFolder, state->exists, state->rule);
        return known->second;
    };
}

bool moveCatalogueWith(const PathMove& move) {
    bool changed = false;

    std::wstring folder = move(appFolder);
    if (!folder.empty()) {
        appFolder = std::move(folder);
        changed = true;
    }
    for (std::wstring& more : moreFolders) {
        std::wstring moved = move(more);
        if (moved.empty()) continue;
        more = std::move(moved);
        changed = true;
    }

    std::set<std::wstring> hidden;
    for (const std::wstring& path : hiddenPaths) {
        std::wstring moved = move(path);
        hidden.insert(moved.empty() ? path : std::move(moved));
    }
    if (hidden != hiddenPaths) {
        hiddenPaths = std::move(hidden);
        changed = true;
    }

    // The entries are built again only when one moves: a list that stays put
    // (the usual start) costs no copy.
    std::vector<std::pair<size_t, std::wstring>> moves;
    for (size_t i = 0; i < appList.size(); ++i) {
        std::wstring moved = move(appList[i].path);
        if (!moved.empty()) moves.emplace_back(i, std::move(moved));
    }
    if (moves.empty()) return changed;
    std::vector<AppEntry> entries = appList;
    for (auto& [index, path] : moves) entries[index].path = std::move(path);
    clearCatalogue();
    std::unordered_set<std::wstring> kept;
    for (AppEntry& entry : entries)
        if (kept.insert(foldPath(entry.path)).second) appendEntry(std::move(entry));  // else an earlier one has it
    return true;
}

bool moveCatalogueToProgramDrive(const std::wstring& programFolder, const PathExists& exists, const DriveFacts& facts) {
    return moveCatalogueWith(driveMoveFor(programFolder, exists, facts));
}
