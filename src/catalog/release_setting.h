// How long the hidden window keeps what drawing it needs, from the
// [Settings] line "ReleaseAfter=" of settings.ini:
//
//   no ReleaseAfter= line, or a value that is   the program's own choice,
//   not a whole number from 1 to 86400          which follows how often the
//                                               window is used (see
//                                               ui/release_policy.h)
//   "ReleaseAfter=<seconds>"                    always that many seconds
//                                               (blanks around it allowed)
//
// releaseSettingText keeps the value exactly as read, so that saving the
// settings writes the line back unchanged; a file without the line is
// written without it.
#pragma once

#include <optional>
#include <string>

// The value of the ReleaseAfter= line as read; empty optional = the file has none.
extern std::optional<std::string> releaseSettingText;

// The seconds a valid line sets, or 0 when there is none.
int releaseAfterSeconds();
