// Puts the process-wide catalogue and language state back to how the program
// starts, so that tests do not see each other's entries.
#pragma once

#include <cstdint>
#include <string>

#include "scan/icon_cache.h"
#include "catalog/catalog.h"
#include "catalog/hotkey.h"
#include "catalog/language.h"
#include "catalog/program_extras.h"
#include "catalog/release_setting.h"
#include "catalog/renderer_setting.h"
#include "catalog/scan_folders.h"
#include "catalog/search_memory.h"
#include "catalog/search_setting.h"

inline void resetCatalogueState() {
    clearCatalogue();
    dropSearchNames();  // as at a start: made at the first search
    hiddenPaths.clear();
    appFolder.clear();
    moreFolders.clear();
    translations.clear();
    langFile = "turkish.lng";
    hotkeyText.reset();
    searchSettingText.reset();
    releaseSettingText.reset();
    rendererSettingText.reset();
    parseSearchMemory("");  // no remembered picks
    parseProgramExtras("");
}

inline AppEntry makeEntry(std::string name, std::wstring path) {
    AppEntry entry;
    entry.name = std::move(name);
    entry.path = std::move(path);
    entry.iconPath = iconPathFor(entry.name);
    return entry;
}
