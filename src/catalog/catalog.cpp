#include "catalog/catalog.h"

#include <algorithm>
#include <unordered_map>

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

// Folded paths of the entries, each with the number of entries that have it,
// so that the index stays right even if two entries ever share a path.
std::unordered_map<std::wstring, unsigned> pathIndex;

uint64_t changes = 0;

void indexPath(const std::wstring& path) { ++pathIndex[foldPath(path)]; }

void unindexPath(const std::wstring& path) {
    auto found = pathIndex.find(foldPath(path));
    if (found == pathIndex.end()) return;
    if (--found->second == 0) pathIndex.erase(found);
}

}  // namespace

bool containsPath(const std::wstring& path) { return pathIndex.count(foldPath(path)) != 0; }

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
void sortCatalogue() { std::stable_sort(entries.begin(), entries.end(), nameLess); }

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

void preparePathNames(AppEntry& entry) {
    entry.ownNames = prepareOwnNames(programPathNames(entry.path));
    entry.extrasHash = 0;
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
    if (source == entry.extrasHash) return;
    entry.extrasHash = source;
    std::vector<std::string> names = programPathNames(entry.path);
    for (const std::string* name : {&description, &product, &keywords})
        if (!name->empty()) names.push_back(*name);
    entry.ownNames = prepareOwnNames(names);
}

void setEntryStarted(size_t index, unsigned started) { entries[index].started = started; }

void appendEntry(AppEntry entry) {
    entry.search = prepareSearchName(entry.name);
    preparePathNames(entry);
    indexPath(entry.path);
    entries.push_back(std::move(entry));
    ++changes;
}

void repointEntry(size_t index, std::wstring path, std::string name, std::string iconPath) {
    AppEntry& entry = entries[index];
    unindexPath(entry.path);
    entry.path = std::move(path);
    entry.name = std::move(name);
    entry.search = prepareSearchName(entry.name);
    preparePathNames(entry);
    entry.iconPath = std::move(iconPath);
    indexPath(entry.path);
    ++changes;
}

void removeEntry(size_t index) {
    unindexPath(entries[index].path);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    ++changes;
}

void removeEntries(const std::vector<size_t>& indices) {
    if (indices.empty()) return;
    size_t kept = indices.front(), next = 0;
    for (size_t index = indices.front(); index < entries.size(); ++index) {
        if (next < indices.size() && indices[next] == index) {
            unindexPath(entries[index].path);
            ++next;
            continue;
        }
        entries[kept++] = std::move(entries[index]);
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    ++changes;
}

void clearCatalogue() {
    entries.clear();
    pathIndex.clear();
    ++changes;
}

uint64_t catalogueVersion() { return changes; }
