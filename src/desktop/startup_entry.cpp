#include "desktop/startup_entry.h"

#include <cstdint>
#include <cstdio>

#include "common/fold.h"
#include "common/path.h"

// Twelve bytes: the state, three zero bytes, then the time it was switched
// off (zero for on).
const std::vector<unsigned char> STARTUP_APPROVED_ON = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

std::wstring startupValueName(const std::wstring& folder) {
    // FNV-1a over the folded code units: short, stable, and free of the
    // characters a path may hold.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (wchar_t unit : foldPath(folder)) {
        hash ^= static_cast<uint16_t>(unit);
        hash *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return L"TrayLauncher-" + std::wstring(hex, hex + 16);
}

std::wstring startupCommand(const std::wstring& exePath) { return L"\"" + exePath + L"\""; }

bool startupApproved(const std::vector<unsigned char>& mark) { return mark.empty() || (mark[0] & 1) == 0; }

std::wstring startupCommandPath(const std::wstring& text) {
    if (text.empty() || text[0] != L'"') return text;
    const size_t close = text.find(L'"', 1);
    return text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
}

std::vector<std::wstring> staleStartupValues(
    const std::vector<RunValue>& values, const std::wstring& ownName, const std::wstring& exePath,
    const PathExists& exists, const std::function<std::wstring(const std::wstring& folder)>& nameOfFolder) {
    static const std::wstring PREFIX = foldPath(L"TrayLauncher-");
    const std::wstring own = foldPath(ownName);
    const std::wstring ownFolder = foldPath(parentFolder(exePath));
    std::vector<std::wstring> stale;
    for (const RunValue& value : values) {
        const std::wstring name = foldPath(value.name);
        if (name.compare(0, PREFIX.size(), PREFIX) != 0 || name == own) continue;
        const std::wstring started = startupCommandPath(value.text);
        if (started.empty()) continue;
        const std::wstring here = pathOnDriveOf(started, exePath);
        const bool otherLetter = !here.empty() && foldPath(parentFolder(here)) == ownFolder;
        if (otherLetter ? !exists(started) : foldPath(nameOfFolder(parentFolder(started))) == own)
            stale.push_back(value.name);
    }
    return stale;
}
