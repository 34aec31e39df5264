#include "scan/add_application.h"

#include <windows.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/program_extras.h"
#include "catalog/saves.h"
#include "common/dialog_owner.h"
#include "common/text.h"
#include "scan/app_name.h"
#include "scan/icon_cache.h"
#include "scan/version_names.h"
#include "shell/pickers.h"

namespace fs = std::filesystem;

void addApplication() {
    const std::wstring picked = pickExecutable(appFolder);
    if (!picked.empty()) addProgramFile(picked);
}

void addProgramFile(const std::wstring& picked) {
    if (containsPath(picked)) {
        MessageBoxW(dialogOwner(), utf8ToWide(tr("ALREADY_EXISTS_MSG")).c_str(), utf8ToWide(tr("WARNING")).c_str(),
                    MB_OK | MB_ICONWARNING);
        return;
    }

    AppEntry entry;
    entry.path = picked;
    entry.name = appNameFromPath(picked);
    entry.iconPath = iconPathFor(entry.name);

    // Without a cache folder (or with a file in its place) the entry simply
    // gets no icon; the list and the settings file stay in step either way.
    std::error_code error;
    const fs::path icons(L"icons");
    if (!fs::exists(icons, error) && !error) fs::create_directory(icons, error);
    // The window decodes the fresh PNG when the entry's row is drawn. When
    // the shell has no icon the entry stays without one, even if an older
    // PNG of the same name is cached.
    if (!extractIcon(entry.path, entry.iconPath)) entry.iconMissing = true;
    takeVersionNames(entry.path);  // saved with the entry

    appendEntry(std::move(entry));
    sortCatalogue();
    saveChanges();
}
