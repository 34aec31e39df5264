/*
 * Judges the setting texts as they were read and replaces them when the user chooses. An empty
 * optional means the file has no such line, while one holding "" is a line without a value, so the
 * two are kept apart.
 */
#include "catalog/setting_choices.h"

#include "catalog/release_setting.h"
#include "catalog/search_setting.h"
#include "common/fold.h"
#include "common/text.h"

std::string unreadableHotkeyLine() {
    if (!hotkeyText || withoutBlanks(*hotkeyText).empty()) return "";
    Hotkey hotkey;
    return parseHotkey(*hotkeyText, hotkey) ? "" : *hotkeyText;
}

std::string unreadableSearchLine() {
    if (!searchSettingText) return "";
    // Only the comparison uses the trimmed and folded copy; the caller gets the text untouched.
    const std::string value = foldCase(std::string(withoutBlanks(*searchSettingText)));
    return value == "prefix" || value == "anywhere" ? "" : *searchSettingText;
}

std::string unreadableReleaseLine() {
    if (!releaseSettingText || releaseAfterSeconds() != 0) return "";
    return *releaseSettingText;
}

void chooseHotkey(const Hotkey& hotkey) { hotkeyText = hotkey.key == 0 ? "" : formatHotkey(hotkey); }

void chooseSearchFromStart(bool on) { searchSettingText = on ? "prefix" : "anywhere"; }

void chooseReleaseAfter(int seconds) {
    if (seconds <= 0)
        releaseSettingText.reset();
    else
        releaseSettingText = std::to_string(seconds);
}
