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
#pragma once

#include <string>

std::string hiddenFolderLabel(const std::wstring& folder, const std::wstring& scannedFolder);
