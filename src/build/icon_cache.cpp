/*
 * Builds icon paths from names and tests them on disk, where an error counts as absent.
 */
#include "build/icon_cache.h"

#include <system_error>

#include "common/fs_path.h"

std::string iconPathFor(const std::string& name) { return "icons/" + name + ".png"; }

bool iconFileExists(const std::string& iconPath) {
    std::error_code error;
    return std::filesystem::exists(fsPath(iconPath), error);
}
