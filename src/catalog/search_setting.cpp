/*
 * Turns the kept setting text into a yes or no, ignoring blanks and ASCII case.
 */
#include "catalog/search_setting.h"

#include <string_view>

#include "common/fold.h"
#include "common/text.h"

std::optional<std::string> searchSettingText;

bool prefixSearchOnly() {
    if (!searchSettingText) return false;
    return foldCase(std::string(withoutBlanks(*searchSettingText))) == "prefix";
}
