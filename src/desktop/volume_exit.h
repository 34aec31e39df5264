// Letting go of the stick the launcher runs from, and ending at once.
//
// Windows refuses to remove a volume on which a process holds a file or a
// folder open. What the launcher holds on its program folder's volume: the
// folder watch's handle when the chosen folder is there too (scan/
// folder_watch.h), launcher.lock with its lock (single_instance.h), the
// handle its volume notices are registered for (program_volume.h) and the
// current folder, which is the program folder. All of them go before the
// query to remove the volume is answered. The executable's own image and
// the libraries loaded from beside it stay mapped until the process has
// ended: that first query is refused by Windows however quickly the
// launcher lets go (docs/stick.md says what works at the first try).
//
//   letGoOfProgramVolume()
//       on the tray window's thread, from its window procedure (also while
//       a dialog of the launcher runs its own message loop): a save still
//       owed is made first, while the current folder, which the settings'
//       file names are relative to, is still the program folder; then the
//       watch, the lock (UnlockFileEx, then the handle: on a share a lock
//       may outlive its handle) and the notice handle are closed, and the
//       current folder moves to the system folder. Nothing is saved after
//       it. It may be called more than once.
//   endAtOnce()
//       after letGoOfProgramVolume, once the query was answered: the tray
//       icon goes and the process ends with code 0, whatever dialog is open
//       (its own loop would keep the frame loop from ever seeing an exit
//       asked for). Nothing is left to save or close. The tray window posts
//       itself a message for it when it answers: a thread takes its posted
//       messages before any input, so no command of the user's (and no
//       save, which would now be made in the system folder) runs between
//       the answer and the end.
#pragma once

#include <windows.h>

void letGoOfProgramVolume();
[[noreturn]] void endAtOnce();
