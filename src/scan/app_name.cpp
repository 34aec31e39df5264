/*
 * Cuts the folder, then the extension by its length, so a name without one stays whole.
 */
#include "scan/app_name.h"

#include "common/path.h"
#include "common/text.h"

std::string appNameFromPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    return wideToUtf8(file.substr(0, file.size() - fileExtension(file).size()));
}
