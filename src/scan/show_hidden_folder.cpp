#include "scan/show_hidden_folder.h"

#include "catalog/catalog.h"
#include "catalog/saves.h"
#include "scan/folder_scan.h"

void showHiddenFolder(const std::wstring& folder) {
    if (hiddenPaths.erase(folder) == 0) return;
    // The scan saves when it runs; without a folder to scan the shorter list
    // of hidden folders must still reach the file.
    if (!rescanFolder()) saveChanges();
}
