// The drive the launcher ran from when its settings were last saved, kept in
// "drive.txt" beside settings.ini, so that at the next start the drive rule
// (drive_rebase.h) can tell a stick that came back under another letter from
// a disk that is merely not plugged in.
//
// The file is one line: the drive letter and a colon, "E:", with or without
// a line end (CR LF written; LF read too). An empty file or none is no
// record. Anything else (another text, a second line, bytes that are no
// letter) makes it damaged: it is moved aside to "drive.txt.bad" and the
// record starts empty, and a file that cannot be read is never written over
// (catalog/side_file.h). It is written crash-safe, last, by the one save
// (catalog/saves.h): only when the letter changed, and only once the files
// it vouches for hold what memory holds.
//
//   recordedDrive()          the recorded letter in capitals, or 0 for none.
//   recordDrive(letter)      sets the record in memory (0: none); false
//                            when it was that already.
//   parseDriveRecord(text)   replaces the record with the text's; false,
//                            leaving none, when the text is damaged.
//   formatDriveRecord()      the file's bytes for the current record.
#pragma once

#include <string>
#include <string_view>

extern const char* const DRIVE_RECORD_FILE;  // "drive.txt"

wchar_t recordedDrive();
bool recordDrive(wchar_t letter);
bool parseDriveRecord(std::string_view text);
std::string formatDriveRecord();
