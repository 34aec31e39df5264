#include "ui/between_frames.h"

#include <cstddef>
#include <cstdint>

#include "catalog/catalog.h"
#include "catalog/saves.h"
#include "scan/folder_watch.h"
#include "scan/version_names.h"
#include "ui/main_window.h"

namespace {

// Executables read for their names in one turn of the loop that owes no
// frame: a few milliseconds each under Wine.
constexpr size_t VERSION_NAMES_PER_TURN = 4;

bool shownOnce = false;      // a frame was ever drawn: no executable is read before
bool caughtUp = false;       // with the folder's changes made while the launcher was off
bool lookAtShowDue = false;  // the folder is looked at after the first frame of a show
bool showDrawn = false;      // the current show has drawn its first frame
bool namesLeft = true;
uint64_t namesCatalogue = ~uint64_t{0};

}  // namespace

void noteShowBegins() {
    // What the watch cannot see (programs arrived in new subfolders, a folder
    // that cannot be watched) is looked at once the window has been drawn: a
    // share that answers slowly or a disk that spins up never holds back a show.
    lookAtShowDue = true;
    showDrawn = false;
}

void noteFrameDrawn() {
    shownOnce = true;
    showDrawn = true;
}

bool runBetweenFrames() {
    bool changed = false;
    followChosenFolder();
    if (!caughtUp && shownOnce) {
        caughtUp = true;
        holdListPlace();
        changed |= catchUpWithFolder();
    }
    if (lookAtShowDue && showDrawn) {
        lookAtShowDue = false;
        holdListPlace();
        changed |= lookAgainAtShow();
    }
    if (secondsToFolderUpdate() == 0) {
        holdListPlace();
        changed |= updateFromFolder();
    }
    saveChangesIfDue();
    return changed;
}

// Entries whose executables' names programs.txt lacks get them after the
// window was first shown, so that a start reads no executable, and a few at
// a time in turns that owe no frame, so that no keystroke waits for a file.
bool readNamesBetweenFrames() {
    if (namesCatalogue != catalogueVersion()) namesLeft = true;  // entries came: they may lack them
    namesCatalogue = catalogueVersion();
    if (!shownOnce || !namesLeft) return false;
    namesLeft = readMissingVersionNames(VERSION_NAMES_PER_TURN);
    return true;
}
