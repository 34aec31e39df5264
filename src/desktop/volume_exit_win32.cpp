#include "desktop/volume_exit.h"

#include "catalog/saves.h"
#include "desktop/program_volume.h"
#include "desktop/single_instance.h"
#include "desktop/tray.h"
#include "scan/folder_watch.h"

void letGoOfProgramVolume() {
    static bool done = false;
    if (done) return;
    done = true;
    saveChanges();  // while the relative names still lead to the program folder
    stopFollowingFolder();
    releaseProgramFolder();
    stopWatchingProgramVolume();
    // The current folder is a handle on the program folder too.
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length > 0 && length < MAX_PATH) SetCurrentDirectoryW(system);
}

void endAtOnce() {
    letGoOfProgramVolume();
    removeTray();
    // Not ExitProcess: it would run every library's detach code, and one
    // waiting for a thread of an open dialog would keep the process, and its
    // image, on the volume.
    TerminateProcess(GetCurrentProcess(), 0);
    for (;;) Sleep(INFINITE);
}
