// Telling the user that settings.ini is not kept, so that no change is lost
// without a word: a save that failed (a read-only file or stick, a folder the
// user may not write, a full disk), a file that could not be read at start,
// or one an editor saved as UTF-16. Each is told once per run, with the
// program folder, the system's reason where there is one, and that changes
// are kept only until the launcher ends; the launcher works on from memory.
// While the window is shown the message box is owned by it (it is always on
// top); while it is hidden a balloon of the tray icon says it.
//
//   noteSettingsAtStart(state)  after the start's load (and its retries,
//                               main.cpp): a file that stayed unreadable or
//                               is UTF-16 is to be told, and so, once, are
//                               settings taken from the settings.ini.new a
//                               cut-short save left (catalog/settings.h).
//   tellSettingsTrouble(windowShown)
//                               each turn of the frame loop, after whatever
//                               may have saved: tells what is waiting (the
//                               first failed save of the run, the file at
//                               start), in a message box when windowShown,
//                               else in a balloon.
#pragma once

#include "catalog/settings.h"

void noteSettingsAtStart(SettingsFileState state);
void tellSettingsTrouble(bool windowShown);
