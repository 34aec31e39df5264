// Whole-file reading and crash-safe writing, by UTF-8 path.
//
//   readFile(path, bytes)           true and the file's bytes, or false when
//                                   it cannot be opened or read.
//   writeFileReplacing(path, bytes) writes bytes to path + ".new", forces them
//                                   to disk, then moves that file over path in
//                                   one step. A crash or power loss leaves the
//                                   old or the new file, never a torn one. A
//                                   move refused for a moment (another
//                                   program has a file open) is tried again
//                                   for about a second (rename_retry.h). On
//                                   any failure the old file is left as it was
//                                   (a read-only file is not replaced), the
//                                   ".new" file is removed and the result is
//                                   false.
//   fileAbsent(path)                true only when the system says there is
//                                   no such file (nor folder): a file that
//                                   cannot even be looked at counts as there.
//   lastFileError()                 the system's error code (GetLastError)
//                                   of the last of these calls that failed,
//                                   on this thread; 0 before any has.
//
// The two halves are callable on their own so that tests can stop between
// them, where a crash would.
//
// Implemented for Windows in file_io_win32.cpp. The files beside
// settings.ini are read and written only through these calls, so a host
// test links its own version (tests/support/memory_files.h) and replays any
// sequence of saves, failures and restarts without a disk.
#pragma once

#include <string>

bool readFile(const std::string& path, std::string& bytes);
bool writeFileReplacing(const std::string& path, const std::string& bytes);

bool writeNewFile(const std::string& path, const std::string& bytes);
bool replaceFile(const std::string& from, const std::string& to);
bool fileAbsent(const std::string& path);

unsigned long lastFileError();
