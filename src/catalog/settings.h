// "settings.ini" beside the program: the chosen folder, the language file,
// every entry and every hidden folder.
//
//   [Settings]
//   Path=<appFolder>
//   LangFile=<langFile>
//   Hotkey=<combination>               only when the file read had it (hotkey.h)
//   Search=<mode>                      only when the file read had it (search_setting.h)
//   ReleaseAfter=<seconds>             only when the file read had it (release_setting.h)
//
//   [Apps]
//   <name>=<path>|<icon path>          one line per entry, in list order
//
//   [Hidden]
//   Path=<folder>                      one line per hidden folder, ascending
//
// UTF-8 throughout, CR LF line ends, no byte-order mark. The reader also takes
// bare LF line ends and skips lines it does not understand; sections and keys
// match byte for byte, and of two entries with the same path the first wins.
// The Hotkey=, Search= and ReleaseAfter= values are kept as read, malformed
// or not, and written back after LangFile=, in that order (the last of several such lines
// wins); a file without such a line is written without it, so its bytes stay
// as they were.
//
// An entry whose plain line would not read back (a name starting with '[' or
// holding '=' or '|', or a field holding a line break) is written as
//   |<name>|<path>|<icon path>
// with '%', '=', '|', CR and LF in the fields written as %25, %3D, %7C, %0D
// and %0A. That line has no '=', so a reader of the plain layout skips it
// rather than misreading it.
//
//   saveSettings()  rewrites the file whole and crash-safe (see file_io.h); a
//                   save that fails leaves the old file as it was. After a
//                   load that found the file but could not read it (held
//                   open without sharing, a folder of that name), saves do
//                   nothing: the file holds entries the catalogue lacks.
//   loadSettings()  when the file opens, parseSettings of its bytes; in every
//                   case then loads the language of langFile.
//
// The text itself is turned into state and back by two pure functions
// (settings.cpp), which the file functions (settings_file.cpp) wrap:
//
//   formatSettings()    the bytes saveSettings writes, from the current state.
//   parseSettings(text) replaces appList, hiddenPaths, hotkeyText (see
//                       hotkey.h), searchSettingText and releaseSettingText
//                       with the text's entries, folders and lines (no
//                       icon is decoded: the window does that when their
//                       rows are drawn, see catalog.h) and sorts the list;
//                       appFolder and langFile change only where a line sets
//                       them. Formatting what it read and parsing that again
//                       gives the same state, so a second format gives the
//                       same bytes.
#pragma once

#include <string>
#include <string_view>

extern const char* const SETTINGS_FILE;

void saveSettings();
void loadSettings();

std::string formatSettings();
void parseSettings(std::string_view text);
