// The program's own folder, where it keeps settings.ini, the language files
// and the icon cache. Every file name the program uses is relative to it.
//
//   enterProgramFolder(folder)  makes the folder of this executable the
//                               current directory and returns true, with
//                               folder set. When that cannot be done it tells
//                               the user why in a message box (in English:
//                               the language files are in that very folder)
//                               and returns false; the program must then end
//                               without touching a file, rather than read and
//                               write those of the folder it was started from.
//                               Started from inside a zip file (a folder
//                               under the temporary folder without the
//                               language files, desktop/run_place.h), it says so
//                               and asks for the zip to be extracted first,
//                               and returns false too.
//
// Windows finds a file by a relative name only while its full path stays
// under MAX_PATH, as this program is not long-path aware. So a folder is
// refused when the longest file the program writes there,
// "settings.ini.new", would not fit, even where setting the current directory
// itself still works: the program would start, silently read no settings and
// never save any.
#pragma once

#include <cstddef>
#include <string>

// The longest program folder, in UTF-16 units, whose files all fit.
extern const size_t MAX_PROGRAM_FOLDER_LENGTH;

bool enterProgramFolder(std::wstring& folder);
