#include "catalog/release_setting.h"

#include <string_view>

std::optional<std::string> releaseSettingText;

int releaseAfterSeconds() {
    if (!releaseSettingText) return 0;
    std::string_view value = *releaseSettingText;
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (value.empty() || value.size() > 5) return 0;
    int seconds = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return 0;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds >= 1 && seconds <= 86400 ? seconds : 0;
}
