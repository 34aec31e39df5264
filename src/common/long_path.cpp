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
    if (n >= 4 && isSeparator(fullPath[0]) && isSeparator(fullPath[1]) && (fullPath[2] == L'?' || fullPath[2] == L'.') &&
        isSeparator(fullPath[3]))
        return fullPath;  // already extended, or a device
    if (n >= 3 && isDriveLetter(fullPath[0]) && fullPath[1] == L':' && isSeparator(fullPath[2]))
        return L"\\\\?\\" + withSingleBackslashes(fullPath);
    if (n >= 3 && isSeparator(fullPath[0]) && isSeparator(fullPath[1]) && !isSeparator(fullPath[2]))
        return L"\\\\?\\UNC\\" + withSingleBackslashes(fullPath.substr(2));
    return fullPath;
}

std::wstring joinedPath(const std::wstring& folder, const std::wstring& name) {
    if (!folder.empty() && isSeparator(folder.back())) return folder + name;
    return folder + L"\\" + name;
}
