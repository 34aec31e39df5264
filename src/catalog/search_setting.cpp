#include "catalog/search_setting.h"

#include <string_view>

#include "common/fold.h"

std::optional<std::string> searchSettingText;

bool prefixSearchOnly() {
    if (!searchSettingText) return false;
    std::string_view value = *searchSettingText;
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    return foldCase(std::string(value)) == "prefix";
}
