/*
 * Turns the facts of a start into what a newcomer is shown.
 */
#include "ui/first_start.h"

bool isFirstStart(const StartFacts& facts) { return !facts.settingsFileFound && !facts.unfinishedSaveTaken; }

FirstStartWelcome firstStartWelcome(const StartFacts& facts) {
    FirstStartWelcome welcome;
    // The welcome is still all false here, so nothing is shown.
    if (!isFirstStart(facts) || facts.exitChosen) return welcome;
    welcome.showWindow = facts.folderChosen;
    welcome.balloon = true;
    welcome.balloonNamesHotkey = facts.hotkeyHeld;
    return welcome;
}
