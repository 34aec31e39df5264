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
// bare LF line ends and more than one CR before the LF (CR CR LF, left by an
// editor that converted line ends twice), and skips lines it does not
// understand. A section header may have blanks (spaces, tabs) after its ']';
// otherwise sections and keys match byte for byte, and nothing of a key or a
// value is trimmed (an entry's name is its key). Of two entries with the same
// path the first wins.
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
// rather than misreading it. The reader undoes any %XX but %00, which stays
// as written: no name or path holds a zero byte.
//
// An editor's "UTF-8 with BOM" reads like UTF-8 (the mark is skipped, and the
// next save writes the file without it); a file saved as UTF-16 cannot be
// read (common/text_encoding.h).
//
// "settings.ini.bak" beside it is a copy of the file as it was before a save
// that lost entries nobody removed: when a save would write fewer [Apps] lines
// than the file had when it was read (a line the reader skipped, a duplicate,
// an entry the folder's updates dropped), while no command of the user's has
// removed an entry since (noteEntriesRemovedByUser), the file is copied there
// first, crash-safe, at most once per load. When the copy cannot be made
// (settings.ini is there but cannot be read at that moment, or the .bak
// cannot be written) the save is not made either: it fails, is owed like any
// failed save, and the user is told.
//
// A save writes "settings.ini.new" and renames it over settings.ini. On a
// stick without a journal (FAT, exFAT) pulled at that moment only the .new
// may be left. So when settings.ini is absent and a settings.ini.new reads as
// complete, it is loaded instead (and told, settingsRecoveredFromNew). That
// .new is then the only copy and the save's own temporary name: the next save
// first renames it into place as settings.ini (the .bak a save that loses
// lines needs is so taken from it) and only then writes, and until then
// nothing removes or truncates it. Complete means: the three section headers
// [Settings], [Apps] and [Hidden] are there (as the reader takes headers) and
// the text ends with a line feed, which a save writes last. A .new that is
// not complete but holds an [Apps] line is moved aside to
// "settings.ini.new.bad" (replacing an older one), never overwritten; when
// that cannot be done the load counts as Unreadable (saves off). A torn .new
// without entries is ignored (and the next save writes over it). A
// settings.ini that is there but cannot be read is never replaced by the .new.
//
//   saveSettings()  rewrites the file whole and crash-safe (see file_io.h);
//                   true when the file now holds the state. A save that
//                   fails leaves the old file as it was and answers false;
//                   the program runs on from memory, and takeFailedSave
//                   tells the ui layer so that the user learns of it. After
//                   a load that found the file but could not read it (held
//                   open without sharing, a folder of that name, UTF-16
//                   text), saves write nothing and answer false: the file
//                   holds entries the catalogue lacks.
//   loadSettings()  when the file opens, parseSettings of its bytes; in every
//                   case then loads the language of langFile. Answers what
//                   it found (SettingsFileState). It may be called again to
//                   try a file that could not be read.
//   settingsRecoveredFromNew()
//                   whether the last load took a complete settings.ini.new
//                   for a missing settings.ini (the state is then Read).
//   settingsSavesOff()
//                   whether the last load left saves off (Unreadable, NotUtf8).
//   settingsFileError()
//                   the system's error code of the last failed read or write
//                   of the file (0 before any).
//   saveSettingsIfChanged(written)
//                   saves when the state differs from what the file held
//                   when it was last read or written (compared by a hash of
//                   the bytes formatSettings gives), or the last save failed,
//                   or a recovered .new is not in place yet; written tells
//                   whether it wrote. True when the file now holds the state.
//                   What catalog/saves.h calls.
//   settingsChanged()
//                   whether saveSettingsIfChanged would write (never while
//                   saves are off).
//   rewriteSettingsWithNextSave()
//                   the next saveSettingsIfChanged writes the file even if
//                   nothing changed: a scan of the folder saves the settings
//                   whatever it found (scan/folder_scan.h).
//   saveSettingsIfOwed()
//                   saves again when the last save failed (every save writes
//                   the whole state, so the next change's save retries it
//                   too): at exit, so that a change whose save was refused
//                   for a moment is not lost. True when it saved.
//   noteEntriesRemovedByUser()
//                   a command of the user's (Hide, a folder removed from the Folders list) removed
//                   entries: saves that write fewer lines are expected now.
//   takeFailedSave(systemError)
//                   true when a save failed since the last call, with the
//                   error code of the first of them.
//
// The text itself is turned into state and back by two pure functions
// (settings.cpp), which the file functions (settings_file.cpp) wrap:
//
//   formatSettings()    the bytes saveSettings writes, from the current state.
//   parseSettings(bytes)
//                       false, changing nothing, when the bytes are UTF-16;
//                       else replaces appList, hiddenPaths, hotkeyText (see
//                       hotkey.h), searchSettingText and releaseSettingText
//                       with the text's entries, folders and lines (no
//                       icon is decoded: the window does that when their
//                       rows are drawn, see catalog.h) and sorts the list;
//                       appFolder and langFile change only where a line sets
//                       them. Formatting what it read and parsing that again
//                       gives the same state, so a second format gives the
//                       same bytes.
//   settingsTextComplete(bytes)
//                       whether bytes are a whole saved file (the rule for
//                       the .new above).
//   settingsTextHasEntries(bytes)
//                       whether bytes hold a non-empty line in an [Apps]
//                       section (a torn .new that is moved aside).
//   settingsAppsLinesRead()
//                       how many non-empty lines the [Apps] sections of the
//                       last parsed text had, understood or not.
//   settingsBackupWanted(linesRead, linesToWrite, userRemovedEntries, backedUp)
//                       whether a save is to copy the file to the .bak
//                       first (the rule above).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

extern const char* const SETTINGS_FILE;
extern const char* const SETTINGS_BACKUP_FILE;  // "settings.ini.bak"

enum class SettingsFileState {
    Read,        // read and parsed
    Absent,      // no file: the first save creates it
    Unreadable,  // there, but could not be read; saves are off
    NotUtf8,     // read, but saved as UTF-16; saves are off
};

bool saveSettings();
SettingsFileState loadSettings();
bool settingsRecoveredFromNew();
bool settingsSavesOff();
unsigned long settingsFileError();
bool saveSettingsIfOwed();
bool saveSettingsIfChanged(bool& written);
bool settingsChanged();
void rewriteSettingsWithNextSave();
void noteEntriesRemovedByUser();
bool takeFailedSave(unsigned long& systemError);

std::string formatSettings();
bool parseSettings(std::string_view bytes);
bool settingsTextComplete(std::string_view bytes);
bool settingsTextHasEntries(std::string_view bytes);
size_t settingsAppsLinesRead();
bool settingsBackupWanted(size_t linesRead, size_t linesToWrite, bool userRemovedEntries, bool backedUp);
