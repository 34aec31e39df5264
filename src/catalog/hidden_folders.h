// How the window names a hidden folder in its list of hidden folders.
//
//   hiddenFolderLabel(folder, scannedFolder)
//       UTF-8 text for one element of hiddenPaths. A folder that the scan of
//       scannedFolder meets (scannedFolder, a backslash unless it ends in '\\'
//       or '/', then one name) is named by that last name alone, the name its
//       entry had; any other folder (one of a program added by hand, or of a
//       folder chosen earlier) by its full path. The test is exact, as the
//       scan's own: case and separators must match. Showing a folder of the
//       first kind brings its entry back; one of the second kind only leaves
//       the list, because no scan meets it.
//
//   hiddenFolderLabel(folder, scannedFolders)
//       the same among several scanned folders: with one, as above; with
//       more, a folder one of them meets is named by its last name and,
//       in brackets, the name of the scanned folder it lies in ("Tools
//       (Games)"), as two of them may hold subfolders of one name.
//
//   hiddenFolderFor(programPath, scannedFolder)
//       the folder Hide puts into hiddenPaths for an entry: for a program
//       that lies inside a subfolder of scannedFolder, at any depth (an entry
//       pointed at "Foo\bin\x.exe" with Edit path), that subfolder, spelled
//       as the scan forms it (scannedFolder, a backslash unless it ends in
//       one, then the subfolder's name as programPath spells it), so that no
//       later scan or change of the folder brings the program's folder back.
//       Whether it lies inside is told as paths are compared (ASCII capitals
//       folded, '/' as '\'). Any other program (added by hand from
//       elsewhere, or lying directly in scannedFolder): its parent folder.
#pragma once

#include <string>
#include <vector>

std::string hiddenFolderLabel(const std::wstring& folder, const std::wstring& scannedFolder);
std::string hiddenFolderLabel(const std::wstring& folder, const std::vector<std::wstring>& scannedFolders);
std::wstring hiddenFolderFor(const std::wstring& programPath, const std::wstring& scannedFolder);
