// Stored paths that follow the program's drive. The launcher is made to be
// carried: on a stick with its programs beside it, which one computer calls
// E: and the next F:. The settings keep full paths, so after such a move the
// chosen folder and every entry on the stick would point at a drive that is
// gone. At load, such paths are read on the program folder's drive instead.
//
//   pathOnProgramDrive(stored, programFolder, exists)
//       The path to use for one stored path. stored is moved onto the drive
//       of programFolder when all of these hold: both are drive paths
//       ("C:\..." or "\\?\C:\...", the prefix kept as stored), their drive
//       letters differ (in any case), exists(stored) is false, and
//       exists(the same path on the program's drive) is true. Anything else
//       comes back as stored: a path that exists where it is (a program
//       added from another drive), one with no counterpart (never dropped),
//       shares and device paths, and everything when the program folder is
//       itself on a share. exists is asked only when the letters differ.
//
//   moveCatalogueToProgramDrive(programFolder, exists)
//       Applies pathOnProgramDrive to appFolder, every entry's path and every
//       hidden folder. Two entries that end with the same path (compared as
//       containsPath does) keep the first in list order, as the settings
//       reader does with duplicates; hidden folders that end the same are one.
//       The list keeps its order, and remembered picks (search_memory.h)
//       follow their programs. True when anything changed. Nothing is
//       saved here: the next save writes the paths in use, so the settings
//       follow the stick, and a move back works the same way.
//
// Pure: the file system is reached only through exists, so that the rules
// can be tried with a table.
#pragma once

#include <functional>
#include <string>

using PathExists = std::function<bool(const std::wstring& path)>;

// path with its drive letter replaced by folder's (in capitals, as Windows
// spells drives, so that paths moved for one start all agree), where both are
// drive paths (as above) on different letters; else the empty string.
std::wstring pathOnDriveOf(const std::wstring& path, const std::wstring& folder);
std::wstring pathOnProgramDrive(const std::wstring& stored, const std::wstring& programFolder,
                                const PathExists& exists);
bool moveCatalogueToProgramDrive(const std::wstring& programFolder, const PathExists& exists);
