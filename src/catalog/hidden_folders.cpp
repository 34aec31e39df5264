/*
 * Decides which folder hiding a program hides, and turns a hidden folder into the text the list
 * shows. Both labels rest on one exact, case-sensitive test that strips the scanned folder from
 * the front and accepts a single remaining name. The lookup for a program compares folded copies
 * instead, but cuts its result from the unfolded strings, so the result can pass that exact test
 * later.
 */
#include "catalog/hidden_folders.h"

#include "common/fold.h"
#include "common/long_path.h"
#include "common/path.h"
#include "common/text.h"

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The name folder has inside scannedFolder when the scan forms it from a
// listing of scannedFolder; empty when the scan never forms folder.
std::wstring nameInScannedFolder(const std::wstring& folder, const std::wstring& scannedFolder) {
    if (scannedFolder.empty() || folder.compare(0, scannedFolder.size(), scannedFolder) != 0) return std::wstring();
    size_t start = scannedFolder.size();
    // "C:\Games\" is followed directly by the name; "C:\Games" needs a backslash next, which keeps
    // "C:\Games2" from matching.
    if (!isSeparator(scannedFolder.back())) {
        if (start >= folder.size() || folder[start] != L'\\') return std::wstring();
        ++start;
    }
    const std::wstring name = folder.substr(start);
    for (wchar_t c : name)
        if (isSeparator(c)) return std::wstring();  // deeper down: the scan lists one level only
    return name;
}

}  // namespace

std::string hiddenFolderLabel(const std::wstring& folder, const std::wstring& scannedFolder) {
    const std::wstring name = nameInScannedFolder(folder, scannedFolder);
    return wideToUtf8(name.empty() ? folder : name);
}

std::wstring hiddenFolderFor(const std::wstring& programPath, const std::wstring& scannedFolder) {
    std::wstring prefix = foldPath(scannedFolder);
    while (!prefix.empty() && prefix.back() == L'\\') prefix.pop_back();
    prefix += L'\\';
    // Positions found in folded are used on programPath below, so foldPath must keep one character
    // for each character.
    const std::wstring folded = foldPath(programPath);
    if (scannedFolder.empty() || folded.compare(0, prefix.size(), prefix) != 0) return parentFolder(programPath);
    const size_t end = folded.find(L'\\', prefix.size());
    if (end == std::wstring::npos || end == prefix.size()) return parentFolder(programPath);  // directly in it
    // With "C:\Games" and "c:/games/Foo/bin/x.exe" the prefix is 9 long and end is 12, so "Foo" is
    // cut out and joined to scannedFolder as spelled there.
    return joinedPath(scannedFolder, programPath.substr(prefix.size(), end - prefix.size()));
}

std::string hiddenFolderLabel(const std::wstring& folder, const std::vector<std::wstring>& scannedFolders) {
    if (scannedFolders.size() <= 1)
        return hiddenFolderLabel(folder, scannedFolders.empty() ? std::wstring() : scannedFolders.front());
    for (const std::wstring& scanned : scannedFolders) {
        const std::wstring name = nameInScannedFolder(folder, scanned);
        if (name.empty()) continue;
        // Trailing separators go first, or the search for the last one would leave no name:
        // "D:\Games\" gives "Games", while "D:\" gives "D:".
        std::wstring trimmed = scanned;
        while (trimmed.size() > 1 && isSeparator(trimmed.back())) trimmed.pop_back();
        const size_t separator = trimmed.find_last_of(L"\\/");
        const std::wstring last = separator == std::wstring::npos ? trimmed : trimmed.substr(separator + 1);
        return wideToUtf8(name + L" (" + last + L")");
    }
    return wideToUtf8(folder);
}
