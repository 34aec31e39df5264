#include "scan/folder_scan.h"

#include <filesystem>
#include <system_error>

#include "scan/icon_cache.h"
#include "scan/scan_rules.h"
#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/fs_path.h"

namespace fs = std::filesystem;

namespace {

// Adds the first executable of one application folder that is not listed yet.
void addFirstNewExecutable(const fs::path& subfolder) {
    for (const fs::directory_entry& item : fs::directory_iterator(subfolder)) {
        const fs::path& file = item.path();
        if (!isProgramFile(file.filename().native())) continue;
        if (containsPath(file.native())) continue;

        AppEntry entry = scannedEntry(subfolder.filename().native(), file.native());
        if (!fs::exists(fsPath(entry.iconPath))) extractIcon(entry.path, entry.iconPath);
        // The texture is made when the row is first drawn (ensureEntryIcon).
        appendEntry(std::move(entry));
        return;
    }
}

}  // namespace

bool rescanFolder() {
    if (appFolder.empty()) return false;
    std::error_code error;
    const fs::path folder(appFolder);
    if (!fs::exists(folder, error)) return false;  // gone, or cannot even be looked at

    // Without a cache folder new entries simply get no icon.
    const fs::path icons(L"icons");
    if (!fs::exists(icons, error) && !error) fs::create_directory(icons, error);

    try {
        for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
            if (!item.is_directory()) continue;  // follows links; files in appFolder are never taken
            const fs::path& subfolder = item.path();
            if (skipsSubfolder(subfolder.native(), fs::exists(subfolder / L".hidden"))) continue;
            addFirstNewExecutable(subfolder);
        }
    } catch (const std::exception&) {
        // Listing stopped here; the entries added so far are kept.
    }
    sortCatalogue();
    saveSettings();
    return true;
}
