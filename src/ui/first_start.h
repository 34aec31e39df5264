// What the launcher does when its first-use step (the folder picker and the
// scan, main.cpp) is over, so that a newcomer sees it started at all.
//
// On Windows 10 and 11 a new tray icon is first put out of sight, in the
// overflow behind the ^ arrow of the taskbar; a launcher that started with
// only its icon would show nothing at all. So on a first start the window is
// shown once, when a folder was chosen and scanned, and a balloon of the tray
// icon says where the launcher lives from now on and how it is opened.
//
// A first start is one without settings.ini, and without a complete
// half-written one taken in its place (a save cut short, taken as the
// settings): a file that is there, read or not, was made by an earlier run.
//
//   firstStartWelcome(facts)
//       - not a first start, or Exit chosen meanwhile (the program ends):
//         nothing;
//       - a folder chosen (and scanned): the window and the balloon;
//       - the picker cancelled: the balloon alone (the user said no to the
//         picker; the window would only ask again);
//       - the balloon names the hotkey only while the launcher holds it (one
//         another program holds was told at start, hotkey.h).
#pragma once

struct StartFacts {
    bool settingsFileFound = false;    // settings.ini was there at start, read or not
    bool unfinishedSaveTaken = false;  // none was, but a complete half-written one was taken instead
    bool folderChosen = false;         // the first-use picker gave a folder, and it was scanned
    bool exitChosen = false;           // Exit was chosen in the tray menu meanwhile
    bool hotkeyHeld = false;           // the global hotkey is the launcher's
};

struct FirstStartWelcome {
    bool showWindow = false;
    bool balloon = false;
    bool balloonNamesHotkey = false;
};

bool isFirstStart(const StartFacts& facts);
FirstStartWelcome firstStartWelcome(const StartFacts& facts);
