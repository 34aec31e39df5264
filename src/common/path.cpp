#include "common/path.h"

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Length of the root: a drive ("C:"), a "\\?\" or "\\.\" prefix with what
// follows it, or a server name ("\\server"), then one separator if there is one.
size_t rootLength(const std::wstring& path) {
    size_t i = 0;
    const size_t size = path.size();
    if (size >= 4 && isSeparator(path[0]) && isSeparator(path[1]) && (path[2] == L'?' || path[2] == L'.') &&
        isSeparator(path[3])) {
        i = 4;
    } else if (size >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
        i = 2;
        while (i < size && !isSeparator(path[i])) ++i;
    }
    if (i + 2 <= size && isDriveLetter(path[i]) && path[i + 1] == L':') i += 2;
    if (i < size && isSeparator(path[i])) ++i;
    return i;
}

}  // namespace

std::wstring parentFolder(const std::wstring& path) {
    const size_t root = rootLength(path);
    size_t end = path.size();
    while (end > root && !isSeparator(path[end - 1])) --end;
    while (end > root && isSeparator(path[end - 1])) --end;
    return path.substr(0, end);
}

std::wstring fileExtension(const std::wstring& fileName) {
    if (fileName == L"." || fileName == L"..") return std::wstring();
    const size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) return std::wstring();
    return fileName.substr(dot);
}
