// Stored paths that follow the program's drive. The launcher is made to be
// carried: on a stick with its programs beside it, which one computer calls
// E: and the next F:. The settings keep full paths, so after such a move the
// chosen folder and every entry on the stick would point at a drive that is
// gone. At load, such paths are read on the program folder's drive instead.
//
// Only what travelled with the launcher moves: a folder on an external disk
// that is not plugged in now is not taken for the one of the same name on
// the launcher's drive. Which letters may move (mayMoveFromDrive):
//   - with a record of the drive the launcher ran from at the last save
//     (drive_record.h): only that letter, and only when the launcher's
//     letter is another one now;
//   - with no record yet (settings of an older version, or none saved):
//     only a letter that is absent or not ready (an empty card reader or
//     DVD slot), and only when the launcher's own drive is removable.
// Within those letters the path rules below apply.
//
//   pathOnProgramDrive(stored, programFolder, exists, facts)
//       The path to use for one stored path. stored is moved onto the drive
//       of programFolder when all of these hold: both are drive paths
//       ("C:\..." or "\\?\C:\...", the prefix kept as stored), their drive
//       letters differ (in any case), the rule above lets stored's letter
//       move (facts), exists(stored) is false, and
//       exists(the same path on the program's drive) is true. Anything else
//       comes back as stored: a path that exists where it is (a program
//       added from another drive), one with no counterpart (never dropped),
//       shares and device paths, and everything when the program folder is
//       itself on a share. exists is asked only when the letters differ
//       and the letter may move.
//
//   moveCatalogueToProgramDrive(programFolder, exists, facts)
//       Applies pathOnProgramDrive to appFolder, the other scanned folders
//       (moreFolders, scan_folders.h), every entry's path and every hidden
//       folder. Two entries that end with the same path (compared as
//       containsPath does) keep the first in list order, as the settings
//       reader does with duplicates; hidden folders that end the same are one.
//       The list keeps its order. facts.stateOf is asked once per letter at
//       most. True when anything changed. Only the catalogue moves here: the
//       records and picks move on their own paths with it in
//       catalog/list_changes.h. Nothing is saved here: the next save writes
//       the paths in use, so the settings follow the stick, and a move back
//       works the same way.
//
//   driveMoveFor(programFolder, exists, facts)
//       pathOnProgramDrive as a function for many paths: the moved path, or
//       the empty string for one that stays. It and its copies ask each
//       letter and each path once.
//   moveCatalogueWith(move)
//       moveCatalogueToProgramDrive with such a function.
//
//   mayMoveFromDrive(from, programDrive, facts)
//       the rule above for one letter (capitals or not).
//   driveLetterOf(path)
//       the drive letter of a drive path, in capitals; 0 for any other.
//
// Pure: the file system is reached only through exists and facts, so that
// the rules can be tried with a table.
#pragma once

#include <functional>
#include <string>

using PathExists = std::function<bool(const std::wstring& path)>;
// Where a stored path moves to, or the empty string when it stays.
using PathMove = std::function<std::wstring(const std::wstring& path)>;

enum class DriveState { Ready, Absent, NotReady };

// What the rule knows of the drives at start.
struct DriveFacts {
    wchar_t recorded = 0;  // the launcher's letter at the last save; 0: no record
    bool programDriveRemovable = false;
    std::function<DriveState(wchar_t letter)> stateOf;  // asked only without a record
};

bool mayMoveFromDrive(wchar_t from, wchar_t programDrive, const DriveFacts& facts);
wchar_t driveLetterOf(const std::wstring& path);

// path with its drive letter replaced by folder's (in capitals, as Windows
// spells drives, so that paths moved for one start all agree), where both are
// drive paths (as above) on different letters; else the empty string.
std::wstring pathOnDriveOf(const std::wstring& path, const std::wstring& folder);
std::wstring pathOnProgramDrive(const std::wstring& stored, const std::wstring& programFolder, const PathExists& exists,
                                const DriveFacts& facts);
bool moveCatalogueToProgramDrive(const std::wstring& programFolder, const PathExists& exists, const DriveFacts& facts);
PathMove driveMoveFor(const std::wstring& programFolder, const PathExists& exists, const DriveFacts& facts);
bool moveCatalogueWith(const PathMove& move);
