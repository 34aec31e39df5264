#include "scan/folder_scan.h"

#include <filesystem>
#include <system_error>

#include "scan/folder_listing.h"
#include "scan/icon_cache.h"
#include "scan/scan_rules.h"
#include "scan/version_names.h"
#include "catalog/catalog.h"
#include "catalog/program_extras.h"
#include "catalog/saves.h"
#include "catalog/scan_folders.h"
#include "catalog/settings.h"
#include "common/fs_path.h"
#include "common/long_path.h"

namespace fs = std::filesystem;

namespace {

EntryNames namesInUse;  // during a scan: the names taken, with the entries added so far

// Adds the first executable of one application folder that is not listed yet.
// subfolder is the path the entry is formed from; listed is the same folder
// in the form the listing takes. False when the folder cannot be listed.
bool addFirstNewExecutable(const std::wstring& folder, const std::wstring& subfolder, const std::wstring& listed,
                           const std::wstring& name) {
    return listFolder(listed, [&](const std::wstring& fileName, ItemKind) {
        // The type is not looked at: a folder named "x.exe" is taken too.
        if (!isProgramFile(fileName)) return true;
        const std::wstring file = joinedPath(subfolder, fileName);
        if (containsPath(file)) return true;

        AppEntry entry = scannedEntry(name, file, distinctEntryName(namesInUse, name, folder));
        noteEntryName(namesInUse, entry);
        if (!fs::exists(fsPath(entry.iconPath))) extractIcon(entry.path, entry.iconPath);
        takeVersionNames(entry.path);  // saved with the entry
        appendEntry(std::move(entry));
        return false;
    });
}

// Visits one entry of a scanned folder. A subfolder that cannot be looked at or
// listed is passed over and the scan goes on with the next: at the root of an
// NTFS drive "System Volume Information" refuses every look, and ending there
// would leave out every subfolder listed after it.
void visitApplicationFolder(const std::wstring& folder, const std::wstring& root, const std::wstring& name,
                            ItemKind kind) {
    if (kind != ItemKind::Folder) return;  // links followed; files in the folder itself are never taken
    const std::wstring listed = joinedPath(root, name);
    const ItemKind marker = itemKind(joinedPath(listed, L".hidden"));
    if (marker == ItemKind::Unknown) return;
    const std::wstring subfolder = joinedPath(folder, name);
    if (skipsSubfolder(subfolder, marker == ItemKind::File || marker == ItemKind::Folder)) return;
    addFirstNewExecutable(folder, subfolder, listed, name);
}

// Scans one folder; false when it is gone or cannot even be looked at.
bool scanOneFolder(const std::wstring& folder) {
    // Listed through its extended-length form: folders past 260 units list too.
    const std::wstring root = fullExtendedPath(folder);
    const ItemKind kind = itemKind(root);
    if (kind != ItemKind::Folder && kind != ItemKind::File) return false;

    // Without a cache folder new entries simply get no icon.
    std::error_code error;
    const fs::path icons(L"icons");
    if (!fs::exists(icons, error) && !error) fs::create_directory(icons, error);

    try {
        // A chosen folder whose listing breaks off ends the listing there;
        // what was found so far is sorted and saved.
        listFolder(root, [&](const std::wstring& name, ItemKind entryKind) {
            try {
                visitApplicationFolder(folder, root, name, entryKind);
            } catch (const std::exception&) {
                // This subfolder's program could not be taken (its cached
                // icon could not be looked at); the others still are.
            }
            return true;
        });
    } catch (const std::exception&) {
        // Listing stopped here; the entries added so far are kept.
    }
    return true;
}

}  // namespace

bool rescanFolder() {
    namesInUse = entryNamesInUse();
    bool any = false;
    for (const std::wstring& folder : scanFolders()) any |= scanOneFolder(folder);
    namesInUse = EntryNames{};
    if (!any) return false;
    sortCatalogue();
    rewriteSettingsWithNextSave();  // the file shows the scan was made, found it anything or not
    saveChanges();
    return true;
}
