#include "scan/app_name.h"

#include "common/text.h"

std::string appNameFromPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (file == L"." || file == L"..") return wideToUtf8(file);
    const size_t dot = file.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) return wideToUtf8(file);
    return wideToUtf8(file.substr(0, dot));
}
