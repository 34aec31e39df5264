// A filesystem path from UTF-8 text. The conversion never throws: malformed
// bytes become U+FFFD (see text.h), so the path simply does not exist.
#pragma once

#include <filesystem>
#include <string>

#include "common/text.h"

inline std::filesystem::path fsPath(const std::string& utf8) { return std::filesystem::path(utf8ToWide(utf8)); }
