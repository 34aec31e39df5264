/*
 * Loads and saves folders.txt by handing the folder list's parser and text to the side-file code.
 */
#include "catalog/scan_folders.h"
#include "catalog/side_file.h"

namespace {

SideFile storedFile{SCAN_FOLDERS_FILE};

}  // namespace

void loadScanFolders() { loadSideFile(storedFile, parseScanFolders); }

bool saveScanFolders() { return saveSideFile(storedFile, formatScanFolders()); }
