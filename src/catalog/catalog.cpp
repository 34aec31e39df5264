#include "catalog/catalog.h"

#include <algorithm>
#include <unordered_map>

#include "scan/texture.h"
#include "common/fold.h"

std::vector<AppEntry> appList;
std::set<std::wstring> hiddenPaths;
std::wstring appFolder;

namespace {

// Folded paths of appList, each with the number of entries that have it.
// Two entries may share a path (Edit path does not refuse one).
std::unordered_map<std::wstring, unsigned> pathIndex;
size_t indexedEntries = 0;

std::wstring pathKey(const std::wstring& path) {
    std::wstring key = foldCase(path);
    std::replace(key.begin(), key.end(), L'/', L'\\');
    return key;
}

void indexPath(const std::wstring& path) {
    ++pathIndex[pathKey(path)];
    ++indexedEntries;
}

void unindexPath(const std::wstring& path) {
    auto found = pathIndex.find(pathKey(path));
    if (found == pathIndex.end()) return;
    if (--found->second == 0) pathIndex.erase(found);
    --indexedEntries;
}

// An entry added or removed without the functions below leaves the count
// behind; rebuild then rather than answer wrongly.
void syncPathIndex() {
    if (indexedEntries == appList.size()) return;
    pathIndex.clear();
    indexedEntries = 0;
    for (const AppEntry& entry : appList) indexPath(entry.path);
}

}  // namespace

bool containsPath(const std::wstring& path) {
    syncPathIndex();
    return pathIndex.count(pathKey(path)) != 0;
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

void sortCatalogue() { std::sort(appList.begin(), appList.end(), nameLess); }

void appendEntry(AppEntry entry) {
    syncPathIndex();
    indexPath(entry.path);
    appList.push_back(std::move(entry));
}

void setEntryPath(size_t index, std::wstring path) {
    syncPathIndex();
    unindexPath(appList[index].path);
    appList[index].path = std::move(path);
    indexPath(appList[index].path);
}

void removeEntry(size_t index) {
    syncPathIndex();
    AppEntry& entry = appList[index];
    if (entry.texture != 0) deleteTexture(entry.texture);
    unindexPath(entry.path);
    appList.erase(appList.begin() + static_cast<std::ptrdiff_t>(index));
}

void clearCatalogue() {
    for (const AppEntry& entry : appList)
        if (entry.texture != 0) deleteTexture(entry.texture);
    appList.clear();
    pathIndex.clear();
    indexedEntries = 0;
}
