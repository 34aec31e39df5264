// The folder scan: every direct subfolder of appFolder is one application.
//
// rescanFolder() adds, for each subfolder that has no ".hidden" entry and is
// not in hiddenPaths, the first file directly in it whose extension is exactly
// ".exe" and whose path the catalogue does not list yet. The entry is named
// after the subfolder; its icon comes from the cache, which is filled
// (extractIcon) only for names that have no cached file. No PNG is decoded here: the
// window decodes an entry's icon when its row is drawn (see catalog.h). It
// then sorts the catalogue and saves the settings.
//
// The scan only adds: it never removes entries or changes their icons.
// With no folder chosen, or a folder that no longer exists, it does nothing
// at all (no save) and returns false; otherwise it returns true. A subfolder
// that cannot be looked at or listed (access denied, held open by another
// program) is passed over, and the scan goes on with the next one; an error
// while listing the chosen folder itself ends the listing there. Either way
// what was added stays and is sorted and saved.
#pragma once

bool rescanFolder();
