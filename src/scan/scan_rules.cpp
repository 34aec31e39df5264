/*
 * Decides which files and subfolders the folder scan accepts, and builds the entry for a program
 * it found.
 */
#include "scan/scan_rules.h"

#include "common/path.h"
#include "common/text.h"
#include "scan/icon_cache.h"

bool isProgramFile(const std::wstring& fileName) { return fileExtension(fileName) == L".exe"; }

bool skipsSubfolder(const std::wstring& subfolderPath, bool hasHiddenMarker) {
    return hasHiddenMarker || hiddenPaths.count(subfolderPath) != 0;
}

AppEntry scannedEntry(const std::wstring& subfolderName, const std::wstring& programPath) {
    AppEntry entry;
    entry.name = wideToUtf8(subfolderName);
    entry.path = programPath;
    // iconPathFor takes the UTF-8 name, so entry.name has to be filled first.
    entry.iconPath = iconPathFor(entry.name);
    return entry;
}
