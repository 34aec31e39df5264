#include "catalog/catalog.h"

#include <algorithm>
#include <unordered_map>

#include "catalog/line_fields.h"
#include "common/fold.h"
#include "common/path.h"
#include "common/text.h"

namespace {
std::vector<AppEntry> entries;
}
const std::vector<AppEntry>& appList = entries;
std::set<std::wstring> hiddenPaths;
std::wstring appFolder;

namespace {

// Where each entry is, by a hash of its folded path (foldedPathHash), so
// that containsPath, asked for every program a scan of 10,000 finds, stays a
// look-up; a match is then compared in full (samePath). A hash and a place
// rather than a folded copy of each path, which would hold every path a
// second time for the whole run. The places move with the entries: sorting
// and removing make the index again (they walk every entry anyway).
std::unordered_multimap<uint64_t, size_t> pathIndex;

uint64_t changes = 0;
bool namesPrepared = false;  // see prepareSearchNames

void indexPath(size_t index) { pathIndex.emplace(foldedPathHash(entries[index].path), index); }

void unindexPath(size_t index) {
    const auto [first, last] = pathIndex.equal_range(foldedPathHash(entries[index].path));
    for (auto it = first; it != last; ++it)
        if (it->second == index) {
            pathIndex.erase(it);
            return;
        }
}

void reindexPaths() {
    pathIndex.clear();
    pathIndex.reserve(entries.size());
    for (size_t index = 0; index < entries.size(); ++index) indexPath(index);
}

}  // namespace

bool containsPath(const std::wstring& path) {
    const auto [first, last] = pathIndex.equal_range(foldedPathHash(path));
    for (auto it = first; it != last; ++it)
        if (samePath(entries[it->second].path, path)) return true;
    return false;
}

bool nameLess(const AppEntry& a, const AppEntry& b) {
    const size_t common = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = static_cast<unsigned char>(foldAscii(a.name[i]));
        const unsigned char y = static_cast<unsigned char>(foldAscii(b.name[i]));
        if (x != y) return x < y;
    }
    return a.name.size() < b.name.size();
}

// Stable, so that names nameLess finds equivalent ("Tool", "tool") keep the
// order they were read or added in, and a saved file reloads and saves back
// to the same bytes.
void sortCatalogue() {
    std::stable_sort(entries.begin(), entries.end(), nameLess);
    // A load or scan ends with a sort: the room its appends grew, up to as
    // much again as the entries, would otherwise be held for the whole run.
    if (entries.capacity() - entries.size() > entries.size() / 4) entries.shrink_to_fit();
    reindexPaths();
}

std::vector<std::string> programPathNames(const std::wstring& path) {
    std::vector<std::string> names;
    auto add = [&](const std::wstring& name) {
        if (name.empty() || name.find(L':') != std::wstring::npos) return;  // a drive, not a folder
        std::string utf8 = wideToUtf8(name);
        for (const std::string& had : names)
            if (foldCase(had) == foldCase(utf8)) return;
        names.push_back(std::move(utf8));
    };
    const std::wstring folder = parentFolder(path);
    const size_t folderSlash = folder.find_last_of(L"\\/");
    if (folder.size() != path.size() && (folderSlash == std::wstring::npos || folderSlash + 1 < folder.size()))
        add(folderSlash == std::wstring::npos ? folder : folder.substr(folderSlash + 1));
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    add(file.substr(0, file.size() - fileExtension(file).size()));
    return names;
}

namespace {

// The entry's names, its own to change (a copy of the entry may share them).
AppEntry::Names& ownedNames(AppEntry& entry) {
    if (!entry.names)
        entry.names = std::make_shared<AppEntry::Names>();
    else if (entry.names.use_count() > 1)
        entry.names = std::make_shared<AppEntry::Names>(*entry.names);
    return *entry.names;
}

// The name and path names of entry as they stand, or none before
// prepareSearchNames. Also forgets what the other names were made from, so
// that the next setEntryExtras makes them again.
void prepareNames(AppEntry& entry) {
    if (namesPrepared) {
        AppEntry::Names& names = ownedNames(entry);
        names.search = prepareSearchName(entry.name);
        names.ownNames = prepareOwnNames(programPathNames(entry.path));
    } else
        entry.names.reset();
    entry.extrasHash = 0;
}

void preparePathNames(AppEntry& entry) {
    prepareNames(entry);
    entry.pin = 0;
    entry.started = 0;
    entry.versionRead = false;
}

}  // namespace

void setEntryExtras(size_t index, unsigned pin, bool versionRead, const std::string& description,
                    const std::string& product, const std::string& keywords) {
    AppEntry& entry = entries[index];
    entry.pin = pin;
    entry.versionRead = versionRead;
    // What the names were made from, as a 64-bit FNV-1a of the three with a
    // tab between them; none at all: 0, as preparePathNames left them.
    uint64_t source = 0;
    if (!description.empty() || !product.empty() || !keywords.empty()) {
        source = 0xcbf29ce484222325ull;
        for (const std::string* name : {&description, &product, &keywords}) {
            for (const char c : *name) source = (source ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
            source = (source ^ '\t') * 0x100000001b3ull;
        }
        if (source == 0) source = 1;
    }
    if (!namesPrepared) return;  // prepareSearchNames leaves extrasHash 0 for the next call to see
    if (source == entry.extrasHash) return;
    entry.extrasHash = source;
    std::vector<std::string> names = programPathNames(entry.path);
    for (const std::string* name : {&description, &product, &keywords})
        if (!name->empty()) names.push_back(*name);
    ownedNames(entry).ownNames = prepareOwnNames(names);
}

void setEntryStarted(size_t index, unsigned started) { entries[index].started = started; }

void appendEntry(AppEntry entry) {
    preparePathNames(entry);
    entries.push_back(std::move(entry));
    indexPath(entries.size() - 1);
    ++changes;
}

void repointEntry(size_t index, std::wstring path, std::string name, std::string iconPath) {
    AppEntry& entry = entries[index];
    unindexPath(index);
    entry.path = std::move(path);
    entry.name = std::move(name);
    preparePathNames(entry);
    entry.iconPath = std::move(iconPath);
    indexPath(index);
    ++changes;
}

void removeEntry(size_t index) {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    reindexPaths();
    ++changes;
}

void removeEntries(const std::vector<size_t>& indices) {
    if (indices.empty()) return;
    size_t kept = indices.front(), next = 0;
    for (size_t index = indices.front(); index < entries.size(); ++index) {
        if (next < indices.size() && indices[next] == index) {
            ++next;
            continue;
        }
        entries[kept++] = std::move(entries[index]);
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    reindexPaths();
    ++changes;
}

void clearCatalogue() {
    entries.clear();
    pathIndex.clear();
    ++changes;
}

void prepareSearchNames() {
    if (namesPrepared) return;
    namesPrepared = true;
    for (AppEntry& entry : entries) prepareNames(entry);
}

bool searchNamesPrepared() { return namesPrepared; }

void dropSearchNames() {
    namesPrepared = false;
    for (AppEntry& entry : entries) prepareNames(entry);
}

uint64_t catalogueVersion() { return changes; }
