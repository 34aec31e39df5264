// The folder scan's decisions, apart from the listing that feeds them (see
// folder_scan.h), so that they hold the same wherever they are tested.
//
//   isProgramFile(fileName)   a file (or folder) directly in an application
//                             folder can be its program when its extension
//                             (see fileExtension in path.h) is exactly ".exe":
//                             "TOOL.EXE", "tool.exe.bak" and ".exe" are not.
//   skipsSubfolder(path, hasHiddenMarker)
//                             an application folder is passed over when it
//                             holds a ".hidden" entry, or when its full path,
//                             as the listing formed it, is in hiddenPaths:
//                             exactly, with case and separators as they are.
//   scannedEntry(subfolderName, programPath)
//                             the entry for a subfolder's program: named after
//                             the subfolder (UTF-8, dots kept), pointing at
//                             the program, with the cache path of that name
//                             and no icon decoded.
#pragma once

#include <string>

#include "catalog/catalog.h"

bool isProgramFile(const std::wstring& fileName);
bool skipsSubfolder(const std::wstring& subfolderPath, bool hasHiddenMarker);
AppEntry scannedEntry(const std::wstring& subfolderName, const std::wstring& programPath);
