// What the chosen folder's change notices leave to be looked at, kept apart
// from the watch that reads them (folder_watch_win32.cpp) so that it holds
// the same wherever it is tested. Pure logic.
//
//   PendingChanges  the names notices reported that have not been looked at
//                   yet (folded name -> the name as reported), and whether
//                   every subfolder is to be looked at (notices were lost,
//                   or the watch was closed meanwhile).
//   notePendingName(pending, name), notePendingEverything(pending)
//                   note a change; either lets go of a hold (below).
//   hasPendingChanges(pending)
//                   whether anything is noted.
//   settlePendingChanges(pending, looked, succeeded)
//       after a look at what `looked` held (a copy of pending taken before
//       the look). One that succeeded lets go of the names it looked at, and
//       of "everything" when it looked at everything; what was noted besides
//       stays. One that failed (the chosen folder out of reach, its listing
//       broken off) keeps all of it for the next look, and holds it: it is
//       not due by itself again until something new is noted (a notice, the
//       watch opened again) or the window is shown, so that a folder out of
//       reach is not looked at again and again.
//
//   noticedName(reported, longName)
//       the name a notice's top-level name is noted under. Windows may name
//       a subfolder in a notice by its 8.3 short name ("MYPROG~1"): of a
//       file with both a short and a long name, a notice holds one, and
//       Microsoft does not say which (ReadDirectoryChangesW,
//       FILE_NOTIFY_INFORMATION). Such a name would
//       be a second entry for a subfolder that has one, or keep one that was
//       deleted. A generated short name always holds '~'; longName is the
//       last element of what GetLongPathNameW gave for such a name (empty
//       when it failed, as it does for a name that is gone). A name without
//       '~' is taken as it is; one with '~' in its long form; and when that
//       form cannot be had, as it was reported, with every subfolder to be
//       looked at: an entry's subfolder deleted under its short name is found
//       missing from the listing.
#pragma once

#include <map>
#include <string>

struct PendingChanges {
    std::map<std::wstring, std::wstring> names;  // folded name -> name as reported
    bool everything = false;                     // every subfolder is to be looked at
    bool held = false;                           // the last look failed: not due until something new
};

void notePendingName(PendingChanges& pending, const std::wstring& name);
void notePendingEverything(PendingChanges& pending);
bool hasPendingChanges(const PendingChanges& pending);
void settlePendingChanges(PendingChanges& pending, const PendingChanges& looked, bool succeeded);

struct NoticedName {
    std::wstring name;
    bool lookAtEverything = false;
};

bool mayBeShortName(const std::wstring& name);
NoticedName noticedName(const std::wstring& reported, const std::wstring& longName);
