#include "scan/version_names.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <unordered_set>

#include "catalog/catalog.h"
#include "catalog/list_changes.h"
#include "catalog/program_extras.h"
#include "catalog/saves.h"
#include "common/fold.h"
#include "common/text.h"

namespace {

// One string of the chosen translation's block, as UTF-8; empty when the
// block has none. "\StringFileInfo\<language><code page>\<name>", as
// VerQueryValueW documents it.
std::string versionString(const void* block, const VersionTranslation& translation, const wchar_t* name) {
    wchar_t query[96];
    std::swprintf(query, sizeof query / sizeof query[0], L"\\StringFileInfo\\%04x%04x\\%ls", translation.language,
                  translation.codePage, name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block, query, &value, &length) || value == nullptr || length == 0) return {};
    // The length counts characters, the ending zero among them.
    std::wstring text(static_cast<const wchar_t*>(value), length);
    text.resize(wcsnlen(text.c_str(), text.size()));
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return {};
    text = text.substr(first, text.find_last_not_of(L" \t") - first + 1);
    for (wchar_t& c : text)
        if (c < 0x20) c = L' ';  // one line of text, as programs.txt keeps it
    return wideToUtf8(text);
}

std::unordered_set<std::wstring> triedThisRun;  // folded paths

}  // namespace

bool readVersionNames(const std::wstring& path, std::string& description, std::string& product) {
    description.clear();
    product.clear();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return false;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return false;
    std::vector<VersionTranslation> listed;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) && value != nullptr) {
        const auto* pairs = static_cast<const WORD*>(value);
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) listed.push_back({pairs[i], pairs[i + 1]});
    }
    // Without a list, the block most resources carry: US English, Unicode.
    if (listed.empty()) listed.push_back({0x0409, 1200});
    const VersionTranslation chosen = listed[chosenTranslation(listed, GetUserDefaultUILanguage())];
    description = versionString(block.data(), chosen, L"FileDescription");
    product = versionString(block.data(), chosen, L"ProductName");
    return true;
}

bool takeVersionNames(const std::wstring& path) {
    triedThisRun.insert(foldPath(path));
    std::string description, product;
    const bool read = readVersionNames(path, description, product);
    // A file that is not there now (an unplugged drive) is tried again next time.
    if (!read && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    const ProgramExtras* found = programExtrasOf(path);
    ProgramExtras record = found ? *found : ProgramExtras{};
    record.path = path;
    record.description = description;
    record.product = product;
    record.versionRead = true;
    return putProgramExtras(std::move(record));
}

namespace {

// Where the fill walks on from, for the list as it was then.
size_t fillNext = 0;
uint64_t fillCatalogue = ~uint64_t{0};
bool fillRunning = false;
bool namesOwed = false;  // read into the records, not written yet
uint64_t lastNamesWrite = 0;

bool readAlready(const AppEntry& entry) {
    const ProgramExtras* record = programExtrasOf(entry.path);
    return (record && record->versionRead) || triedThisRun.count(foldPath(entry.path)) != 0;
}

}  // namespace

bool readMissingVersionNames(size_t most) {
    const uint64_t now = GetTickCount64();
    if (!fillRunning) {
        fillRunning = true;
        lastNamesWrite = now;  // the first batch waits its five seconds too
    }
    if (fillCatalogue != catalogueVersion()) {
        fillCatalogue = catalogueVersion();
        fillNext = 0;
    }
    std::vector<std::wstring> due;
    while (fillNext < appList.size() && due.size() < most) {
        const AppEntry& entry = appList[fillNext++];
        if (!readAlready(entry)) due.push_back(entry.path);
    }
    // Entries skipped above already have their names: what is left is what
    // the rest of the list lacks.
    while (fillNext < appList.size() && readAlready(appList[fillNext])) ++fillNext;
    const bool left = fillNext < appList.size();
    for (const std::wstring& path : due) namesOwed |= takeVersionNames(path);
    if (namesWriteDue(namesOwed, left, now, lastNamesWrite)) {
        // A failed write stays owed (catalog/saves.h) and is tried with the
        // next batch, the next change, or at exit.
        if (saveChanges()) namesOwed = false;
        lastNamesWrite = now;
        syncEntryExtras();  // here, between frames, rather than in the next frame's search
    }
    if (!left) fillRunning = false;
    return left;
}
