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
//                             and no icon decoded; with name, under that
//                             name instead (distinctEntryName).
//
// Every entry has a name of its own: icons are stored by name
// ("icons/<name>.png"), and two folders may each hold a subfolder "Tools".
//
//   EntryNames                the names in use, as file names compare them
//                             (fileNameKey, entry_name.h), each with the
//                             subfolders whose entries have it (holderOf).
//   entryNamesInUse()         those of appList.
//   noteEntryName(names, entry)
//                             adds one more entry's name (one just added).
//   holderOf(folder, subfolderName)
//                             the key of a subfolder of a scanned folder;
//                             an entry's holder is that of the subfolder
//                             it lies in (scanFolderHolding), or its
//                             program's folder for one added by hand.
//   distinctEntryName(names, subfolderName, folder)
//                             the name for an entry of folder's subfolder
//                             subfolderName: the subfolder's name, unless an
//                             entry of another subfolder (of another folder,
//                             or one added by hand) has it; then
//                             "<name> (<folder's name>)" (unless another
//                             scanned folder has that name too), then
//                             "<name> (<drive> <folder's name>)", then
//                             "<name> (<folder's name> 2)", 3, ... The first
//                             of these that no other subfolder's entry has
//                             is taken. Entries of one subfolder (a second
//                             program of it, added by Refresh) share its
//                             name, as they always did. A folder that is a
//                             drive's root is named by its letter.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/catalog.h"

bool isProgramFile(const std::wstring& fileName);
bool skipsSubfolder(const std::wstring& subfolderPath, bool hasHiddenMarker);
AppEntry scannedEntry(const std::wstring& subfolderName, const std::wstring& programPath);
AppEntry scannedEntry(const std::wstring& subfolderName, const std::wstring& programPath, const std::string& name);

struct EntryNames {
    std::unordered_map<std::u32string, std::vector<std::wstring>> holders;  // name's key -> holders, each once
};

EntryNames entryNamesInUse();
void noteEntryName(EntryNames& names, const AppEntry& entry);
std::wstring holderOf(const std::wstring& folder, const std::wstring& subfolderName);
std::string distinctEntryName(const EntryNames& names, const std::wstring& subfolderName, const std::wstring& folder);
