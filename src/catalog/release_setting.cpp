/*
 * Reads the setting as plain decimal seconds, giving 0 for unusable text.
 */
#include "catalog/release_setting.h"

#include <string_view>

#include "common/text.h"

std::optional<std::string> releaseSettingText;

int releaseAfterSeconds() {
    if (!releaseSettingText) return 0;
    const std::string_view value = withoutBlanks(*releaseSettingText);
    // Five digits cannot overflow the sum; "00060" still gives 60.
    if (value.empty() || value.size() > 5) return 0;
    int seconds = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return 0;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds >= 1 && seconds <= 86400 ? seconds : 0;
}
