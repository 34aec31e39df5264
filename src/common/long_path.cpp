/*
 * Converts full Windows paths to the extended-length form and back, and joins a folder with a
 * name. Only text is handled; paths of a shape not recognised come back unchanged.
 */
#include "common/long_path.h"

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The path with '\' for every separator and no separator doubled.
std::wstring withSingleBackslashes(const std::wstring& path) {
    std::wstring result;
    result.reserve(path.size());
    for (wchar_t c : path) {
        if (isSeparator(c)) {
            // Windows does not tidy up extended-length paths, so slashes and doubled separators
            // must be gone beforehand.
            if (!result.empty() && result.back() == L'\\') continue;
            c = L'\\';
        }
        result.push_back(c);
    }
    return result;
}

}  // namespace

std::wstring extendedLengthPath(const std::wstring& fullPath) {
    const size_t n = fullPath.size();
    // This has to come before the share case below, which "\\?\" would also match.
    if (n >= 4 && isSeparator(fullPath[0]) && isSeparator(fullPath[1]) &&
        (fullPath[2] == L'?' || fullPath[2] == L'.') && isSeparator(fullPath[3]))
        return fullPath;  // already extended, or a device
    // "C:/a//b" becomes "\\?\C:\a\b"; "C:a", relative to the drive's current folder, does not
    // match.
    if (n >= 3 && isDriveLetter(fullPath[0]) && fullPath[1] == L':' && isSeparator(fullPath[2]))
        return L"\\\\?\\" + withSingleBackslashes(fullPath);
    // "\\server\share" loses its two leading separators and becomes "\\?\UNC\server\share".
    if (n >= 3 && isSeparator(fullPath[0]) && isSeparator(fullPath[1]) && !isSeparator(fullPath[2]))
        return L"\\\\?\\UNC\\" + withSingleBackslashes(fullPath.substr(2));
    return fullPath;
}

std::wstring withoutExtendedPrefix(const std::wstring& path) {
    const std::wstring prefix = L"\\\\?\\";
    if (path.compare(0, prefix.size(), prefix) != 0) return path;
    const std::wstring rest = path.substr(prefix.size());
    if (rest.size() >= 4 && (rest[0] == L'U' || rest[0] == L'u') && (rest[1] == L'N' || rest[1] == L'n') &&
        (rest[2] == L'C' || rest[2] == L'c') && rest[3] == L'\\')
        return L"\\\\" + rest.substr(4);
    // Only a drive path can stand without the prefix; other forms, such as a volume name, keep it.
    if (rest.size() >= 2 && isDriveLetter(rest[0]) && rest[1] == L':') return rest;
    return path;
}

std::wstring joinedPath(const std::wstring& folder, const std::wstring& name) {
    // A root such as "C:\" already ends in a separator, and a second one is not added.
    if (!folder.empty() && isSeparator(folder.back())) return folder + name;
    return folder + L"\\" + name;
}
