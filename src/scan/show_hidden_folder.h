// Showing a hidden folder again.
//
// showHiddenFolder(folder) takes folder out of hiddenPaths and runs the folder
// scan, exactly as Refresh does: a folder of appFolder gets its entry back
// (the first program in it not yet listed, named after the folder, with its
// cached icon) at its sorted place, together with anything else Refresh
// would add. The settings are saved in every case, also when there is no
// folder to scan. A folder outside appFolder (a program added by hand) only
// leaves the list, since no scan meets it. A folder that is not hidden
// changes nothing and nothing is saved.
#pragma once

#include <string>

void showHiddenFolder(const std::wstring& folder);
